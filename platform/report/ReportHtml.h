#pragma once

#include "ReportDocument.h"

namespace report {

// The document as one HTML page (UTF-8): each page a fixed-size block with its objects
// absolutely positioned in centimetres, pictures embedded as PNG data URIs.
QByteArray toHtml(const Document& document, const Progress& progress = {});

// Writes toHtml() to a file; false when it could not be written.
bool writeHtml(const Document& document, const QString& path, const Progress& progress = {});

} // namespace report
