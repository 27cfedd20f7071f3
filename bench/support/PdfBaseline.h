#pragma once

// The baseline of the report benchmarks: the same text printed to an A4 PDF by QTextDocument.
#include "Timing.h"

#include <QString>

#include <functional>

namespace report {
struct Document;
} // namespace report

namespace bench {

// Prints plain text in Arial 10 to an A4 PDF at path, as a simple report would be printed.
void printTextDocumentPdf(const QString& text, const QString& path);

// The number of page objects in a PDF file (0 when it cannot be read).
int pdfPageCount(const QString& path);

// Every written line of a prepared report, without its markup: the text the baseline prints.
QString documentText(const report::Document& doc);

// Compares ours, which writes a report to the PDF file at the path it is given, with the
// baseline printing the text that text() gives (called in the time taken) to a PDF by
// QTextDocument, both files in dir: a warm-up run each, then runs alternate runs. Prints
// what, the pages of both files and the ratio of the medians against the goal.
std::pair<Figure, Figure> comparePdf(const char* what, const QString& dir, int runs,
                                     const std::function<void(const QString&)>& ours,
                                     const std::function<QString()>& text, double goal);

} // namespace bench
