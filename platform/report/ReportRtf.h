#pragma once

#include "ReportDocument.h"

namespace report {

// The document as RTF: a section per page; an object standing alone on its line becomes
// paragraphs indented to its position, objects side by side become one table row with a
// cell per object; text as \uN escapes with a Windows-1251 fallback character; bold,
// italic, underline; frame lines as borders; pictures as PNG (\pngblip).
QByteArray toRtf(const Document& document);

// Writes toRtf() to a file; false when it could not be written.
bool writeRtf(const Document& document, const QString& path);

} // namespace report
