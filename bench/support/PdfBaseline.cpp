/*
 * Measures report PDF export against a plain baseline. printLinesPdf() lays out and draws text
 * lines straight onto A4 pages. documentText() rebuilds a report document's text line by line, so
 * the baseline prints the same words. comparePdf() warms both up, times them through compare(),
 * then prints the page counts of the last files written and the figures.
 */
#include "PdfBaseline.h"

#include "ReportDocument.h"
#include "RichText.h"
#include "Verdict.h"

#include <QFile>
#include <QFont>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QStringTokenizer>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>

namespace bench {

// Each paragraph is broken into lines at the full page width. The lines are then drawn one after
// another down the page, starting a new page when the next line would overflow.
void printLinesPdf(const QString& text, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("ПРОТОКОЛ"));
    QPainter painter(&writer);
    const QFont font(QStringLiteral("Arial"), 10);
    painter.setFont(font);
    const qreal width = writer.width();
    const qreal height = writer.height();
    qreal y = 0;
    QTextLayout layout(QString(), font, &writer);
    for (const QStringView paragraph : QStringTokenizer(text, u'\n')) {
        layout.setText(paragraph.toString());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            // The y > 0 test keeps a line taller than the page from producing an empty page before
            // it.
            if (y + line.height() > height && y > 0) {
                writer.newPage();
                y = 0;
            }
            // Subtracting line.y() places the line at the running y, whatever its offset inside
            // its own layout.
            line.draw(&painter, QPointF(0, y - line.y()));
            y += line.height();
        }
    }
}

int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Latin-1 maps each file byte to one character. The lookahead counts page objects but not the
    // /Pages tree nodes; a file that cannot be opened gives 0.
    return int(QString::fromLatin1(file.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// Only text items that have text and at least one line are used. Texts whose tops round to the
// same hundredth share a line: tops 10.004 and 10.001 both give 1000.
QString documentText(const report::Document& doc)
{
    QStringList lines;
    for (const report::Page& page : doc.pages) {
        // The texts of a page by their line: those that begin at one height, left to right,
        // give one line of their first paragraphs; a text's further paragraphs follow it.
        const auto lineOf = [](const report::Item* item) {
            return qRound64((item->rect.top() + item->textTop) * 100);
        };
        QList<const report::Item*> texts;
        for (const report::Item& item : page.items)
            if (item.kind == report::Item::Kind::Text && item.text && item.lineTo > item.lineFrom)
                texts << &item;
        std::stable_sort(texts.begin(), texts.end(), [&](const auto* a, const auto* b) {
            return lineOf(a) != lineOf(b) ? lineOf(a) < lineOf(b) : a->rect.left() < b->rect.left();
        });
        // Within one line, the first paragraphs join with spaces and the later paragraphs follow
        // as lines of their own. For example, item A ("a1", "a2") and item B ("b1") give "a1 b1"
        // and then "a2".
        for (qsizetype i = 0; i < texts.size();) {
            const qint64 line = lineOf(texts.at(i));
            QStringList first;
            QStringList after;
            for (; i < texts.size() && lineOf(texts.at(i)) == line; ++i) {
                const report::Item& item = *texts.at(i);
                const QList<report::Paragraph> paragraphs =
                    item.text->slice(item.lineFrom, item.lineTo);
                first << paragraphs.first().text;
                for (qsizetype p = 1; p < paragraphs.size(); ++p)
                    after << paragraphs.at(p).text;
            }
            lines << first.join(u' ') << after;
        }
    }
    return lines.join(u'\n');
}

// text() is called inside every baseline run, so building the text is timed as part of the
// baseline.
std::pair<Figure, Figure> comparePdf(const char* what, const QString& dir, int runs,
                                     const std::function<void(const QString&)>& ours,
                                     const std::function<QString()>& text, double goal)
{
    const QString reportPdf = dir + QStringLiteral("/report.pdf");
    const QString baselinePdf = dir + QStringLiteral("/baseline.pdf");
    const auto base = [&] { printLinesPdf(text(), baselinePdf); };
    const auto report = [&] { ours(reportPdf); };
    // The warm-up loads the fonts and plugins and prepares the statements.
    report();
    base();
    // Each run exports the report first, then prints the baseline.
    const auto [reportFigure, baseFigure] = compare(runs, report, base);
    // compare() returns the report's figure first; the pair is swapped so print() and the caller
    // get the baseline first.
    const std::pair<Figure, Figure> figures{baseFigure, reportFigure};
    std::printf("%s: report %d pages, the baseline %d pages of the same text\n", what,
                pdfPageCount(reportPdf), pdfPageCount(baselinePdf));
    print("  build, lay out and export to PDF (ours)",
          {"QPainter lines",
           "the same text's lines drawn with QPainter straight onto the pages of an A4 PDF"},
          figures, goal);
    return figures;
}

} // namespace bench
