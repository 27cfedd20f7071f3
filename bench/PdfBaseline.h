#pragma once

// The baseline the report benchmarks compare with: the same text printed to an A4 PDF by
// QTextDocument, its page count, and the median of repeated runs.
#include "ReportDocument.h"
#include "RichText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QList>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QString>
#include <QTextDocument>

#include <algorithm>

namespace bench {

// Prints plain text in Arial 10 to an A4 PDF at path, as a simple report would be printed.
inline void printTextDocumentPdf(const QString& text, const QString& path)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    document.setPlainText(text);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(QStringLiteral("ПРОТОКОЛ"));
    document.print(&writer);
}

// The number of page objects in a PDF file (0 when it cannot be read).
inline int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int(QString::fromLatin1(file.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// Every written line of a prepared report, without its markup: the text the baseline prints.
inline QString documentText(const report::Document& doc)
{
    QStringList lines;
    for (const report::Page& page : doc.pages)
        for (const report::Item& item : page.items)
            if (item.kind == report::Item::Kind::Text && item.text)
                for (const report::Paragraph& p : item.text->slice(item.lineFrom, item.lineTo))
                    lines << p.text;
    return lines.join(u'\n');
}

// Prints the text as printTextDocumentPdf() does; the milliseconds it took, and the pages of
// the file in *pages.
inline double textDocumentRun(const QString& text, const QString& path, int* pages)
{
    QElapsedTimer timer;
    timer.start();
    printTextDocumentPdf(text, path);
    const double ms = timer.nsecsElapsed() / 1e6;
    *pages = pdfPageCount(path);
    return ms;
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace bench
