#pragma once

#include <QString>
#include <QStringList>

namespace testenv {

// True when each piece occurs in text after the end of the previous one; otherwise false,
// with the first piece not found in missing.
inline bool inOrder(const QString& text, const QStringList& pieces, QString* missing)
{
    qsizetype at = 0;
    for (const QString& piece : pieces) {
        const qsizetype found = text.indexOf(piece, at);
        if (found < 0) {
            *missing = piece;
            return false;
        }
        at = found + piece.size();
    }
    return true;
}

} // namespace testenv
