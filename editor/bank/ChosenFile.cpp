/*
 * Reads the whole of a chosen file into memory, or shows an error box saying why it could not be
 * read and gives back nothing.
 */
#include "ChosenFile.h"

#include "Dialogs.h"

#include <QDir>
#include <QFile>

std::optional<QByteArray> readChosenFile(const QString& path, const QString& what, QWidget* owner)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // A file that opened but then failed while being read also counts as unreadable, and
    // errorString() then gives the read error.
    if (file.isOpen() && file.error() == QFileDevice::NoError)
        return bytes;
    dlg::message(dlg::ErrorCaption,
                 QStringLiteral("Не удалось прочитать ") + what + QStringLiteral("\r\n") +
                     QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + file.errorString(),
                 dlg::Icon::Error, dlg::Buttons::Ok, owner);
    return std::nullopt;
}
