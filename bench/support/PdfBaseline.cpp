#include "PdfBaseline.h"

#include "ReportDocument.h"
#include "RichText.h"
#include "Verdict.h"

#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>

#include <cstdio>

namespace bench {

void printTextDocumentPdf(const QString& text, const QString& path)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    document.setPlainText(text);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(QStringLiteral("ПРОТОКОЛ"));
    document.print(&writer);
}

int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int(QString::fromLatin1(file.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

QString documentText(const report::Document& doc)
{
    QStringList lines;
    for (const report::Page& page : doc.pages)
        for (const report::Item& item : page.items)
            if (item.kind == report::Item::Kind::Text && item.text)
                for (const report::Paragraph& p : item.text->slice(item.lineFrom, item.lineTo))
                    lines << p.text;
    return lines.join(u'\n');
}

std::pair<Figure, Figure> comparePdf(const char* what, const QString& dir, int runs,
                                     const std::function<void(const QString&)>& ours,
                                     const std::function<QString()>& text, double goal)
{
    const QString reportPdf = dir + QStringLiteral("/report.pdf");
    const QString documentPdf = dir + QStringLiteral("/document.pdf");
    const auto base = [&] { printTextDocumentPdf(text(), documentPdf); };
    const auto report = [&] { ours(reportPdf); };
    // The warm-up loads the fonts and plugins and prepares the statements.
    report();
    base();
    // Each run exports the report first, then prints the baseline.
    const auto [reportFigure, baseFigure] = compare(runs, report, base);
    const std::pair<Figure, Figure> figures{baseFigure, reportFigure};
    std::printf("%s: report %d pages, QTextDocument %d pages of the same text\n", what,
                pdfPageCount(reportPdf), pdfPageCount(documentPdf));
    print("  build, lay out and export to PDF (ours)",
          {"QTextDocument", "the same text printed to an A4 PDF by QTextDocument"}, figures, goal);
    return figures;
}

} // namespace bench
