#pragma once

#include <QString>

class QWidget;
class QSettings;

// The folder part of a path or connection string, with its separator ("/" or "\\");
// empty when there is none.
QString folderOfPath(const QString& path);

// Writes the settings to disk; when that fails, tells the user that the INI file cannot be
// written (the values stay in memory). Returns whether the write succeeded.
bool syncIniFile(QSettings& ini, QWidget* parent);
