#pragma once

#include <QString>

class QLineEdit;
class QWidget;
class QSettings;

// The "..." button of a settings dialog: asks for an existing file ("Открыть существующий
// файл") in the folder of the path or connection string that the edit holds, proposing
// fileName, and puts the chosen file's path into the edit; a cancelled choice leaves it.
void chooseExistingFile(QLineEdit* path, const QString& filter, const QString& defaultExt,
                        const QString& fileName, QWidget* parent);

// Writes the settings to disk; when that fails, tells the user that the INI file cannot be
// written (the values stay in memory). Returns whether the write succeeded.
bool syncIniFile(QSettings& ini, QWidget* parent);
