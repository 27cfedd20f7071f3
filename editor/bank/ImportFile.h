#pragma once

#include "ImportParser.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace bank {

// The longest line a loaded item file may hold, in characters. The longest line the import
// stores is about 10 000 characters (a question of 4000 and a reference of 1000, every
// character a doubled quote); the notepad lays out a line whole, and one of millions of
// characters would stop the program for seconds at every paint.
inline constexpr qsizetype MaxImportLine = 32768;

// The text of a loaded item file, or why it cannot be loaded.
struct ImportFileText
{
    QString text;                     // its lines joined by LF
    std::optional<ImportError> error; // the line that stops the load (text empty then)
    bool cancelled = false;           // stopped by the caller's progress (text empty then)
};

// Reads an item file, its lines broken at CR LF, LF or CR and counted from 1:
//   - a file that begins with the UTF-8 byte-order mark is UTF-8 (the mark is left out);
//   - otherwise the first line with a byte above 127 decides: UTF-8 when its bytes are mostly
//     UTF-8 sequences, windows-1251 when they are not;
//   - the first line that does not keep to the file's encoding stops the load (a line that is
//     not valid UTF-8 in a UTF-8 file, a line of UTF-8 sequences in a windows-1251 file), and
//     so does a NUL byte or a line longer than MaxImportLine characters; the error's message
//     names the line.
// progress, when given, is told after each line how many bytes have been read; when it
// answers false the reading stops as cancelled.
ImportFileText decodeImportFile(const QByteArray& bytes,
                                const std::function<bool(qsizetype)>& progress = {});

} // namespace bank
