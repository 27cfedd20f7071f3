#pragma once

#include "ReportDocument.h"

class QPainter;
class QPrinter;

namespace report {

// Paints one page in layout dots (1/1200 inch) from the paper's top left; the caller
// scales the painter to its device.
void paintPage(QPainter& painter, const Document& document, int page);

// Prints the pages the printer's range asks for (all when none is set) on the printer's
// paper, page size and orientation taken from the document. False when printing could not
// start.
bool printDocument(QPrinter* printer, const Document& document);

// Writes a PDF file (version 1.6, the newest QPdfWriter offers; the title set). The file is
// replaced only when it was written completely.
bool writePdf(const Document& document, const QString& path, const Progress& progress = {});

} // namespace report
