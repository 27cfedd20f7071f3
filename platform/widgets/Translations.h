#pragma once

#include <QLocale>

// Loads Qt's own Russian texts (the captions of standard buttons such as Да, Нет, ОК,
// Отмена, and of the file dialogs), with the few that Qt's catalogue lacks, into the running
// application. The programs call it at start, after the application object exists. Returns
// false when the translation file could not be loaded; the buttons then keep their English
// captions.
bool installQtTranslations();

// The locale the programs show and read numbers in: the system's, or Russian where the
// system's names no language of its own (C, POSIX), as every text of the programs is
// Russian. The programs make it the default locale at start.
QLocale programLocale(const QLocale& system = QLocale::system());
