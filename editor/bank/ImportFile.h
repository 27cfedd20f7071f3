#pragma once

#include <QByteArray>
#include <QString>

namespace bank {

// The text of a loaded item file: UTF-8 when the bytes are valid UTF-8 (a byte-order mark
// removed), otherwise windows-1251. Line breaks are left as they are.
QString decodeImportFile(const QByteArray& bytes);

} // namespace bank
