#pragma once

#include <QByteArray>
#include <QString>

namespace fb {

// Windows-1251, the connection character set: every text crosses the client library in it.
// toWin1251 throws ClientError naming the first character that windows-1251 cannot hold.
QByteArray toWin1251(const QString& text);
QString fromWin1251(const QByteArray& bytes);
QString fromWin1251(const char* bytes, qsizetype size);
// Decodes size bytes into out, which has room for size characters (one per byte).
void fromWin1251(const char* bytes, qsizetype size, char16_t* out);

} // namespace fb
