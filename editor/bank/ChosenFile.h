#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QWidget;

// The bytes of a file the user chose; nothing, after an error box naming the file (what it is:
// "файл рисунка", "файл") and why, when it cannot be read.
std::optional<QByteArray> readChosenFile(const QString& path, const QString& what, QWidget* owner);
