#pragma once

// Loads Qt's own Russian texts (the captions of standard buttons such as Да, Нет, ОК,
// Отмена, and of the file dialogs) into the running application. The programs call it
// at start, after the application object exists. Returns false when the translation
// file could not be loaded; the buttons then keep their English captions.
bool installQtTranslations();
