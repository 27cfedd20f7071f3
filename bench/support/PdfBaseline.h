#pragma once

// The baseline of the report benchmarks: the same text's lines drawn straight onto the pages
// of an A4 PDF with QPainter, the least work of printing it.
#include "Timing.h"

#include <QString>

#include <functional>

namespace report {
struct Document;
} // namespace report

namespace bench {

// Prints plain text in Arial 10 to an A4 PDF at path: each paragraph broken into lines of
// the page's width, each line drawn where it falls, a new page when the last is full.
void printLinesPdf(const QString& text, const QString& path);

// The number of page objects in a PDF file (0 when it cannot be read).
int pdfPageCount(const QString& path);

// Every written line of a prepared report, without its markup: the text the baseline prints.
// Texts placed side by side on one line (an item's address, a label and its value) make one
// line of it, as they do in the report.
QString documentText(const report::Document& doc);

// Compares ours, which writes a report to the PDF file at the path it is given, with the
// baseline printing the text that text() gives (called in the time taken) to a PDF by
// printLinesPdf(), both files in dir: a warm-up run each, then runs alternate runs. Prints
// what, the pages of both files and the ratio of the medians against the goal.
std::pair<Figure, Figure> comparePdf(const char* what, const QString& dir, int runs,
                                     const std::function<void(const QString&)>& ours,
                                     const std::function<QString()>& text, double goal);

} // namespace bench
