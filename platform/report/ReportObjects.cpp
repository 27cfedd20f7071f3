/*
 * Implements the memo's text handling and its size measurements. The text is stored as a list of
 * lines. Both measurements run the same markup parsing and paragraph splitting as the layout, but
 * on the text as written.
 */
#include "ReportObjects.h"

#include "RichText.h"

#include <QRegularExpression>

namespace report {

Memo::Memo(double left, double top, double width, double height, const QString& text)
    : Object(Kind::Memo, left, top, width, height)
{
    setText(text);
}

QString Memo::text() const
{
    return lines.join(QStringLiteral("\r\n"));
}

// Empty text leaves no lines at all, not one empty line. Example: "a\r\nb\n" gives ["a","b"], and
// "\n" gives [""].
void Memo::setText(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    lines.clear();
    if (text.isEmpty())
        return;
    lines = text.split(breaks);
    if (lines.size() > 1 && lines.last().isEmpty()) // a closing line break ends the last line
        lines.removeLast();
}

double Memo::textWidth() const
{
    // Measured left-aligned, without wrapping and at width 0, so each written line is measured at
    // its full natural width.
    const MeasuredText measured(splitParagraphs(parseMarkup(lines.join(u'\n'), html)), font,
                                Align::Left, false, 0);
    return dotsToCm(measured.naturalWidth() + 2 * kTextGapX);
}

double Memo::textHeight() const
{
    // Field references are not expanded here, so a memo whose values are longer than the
    // references will grow when the report is laid out.
    const MeasuredText measured(splitParagraphs(parseMarkup(lines.join(u'\n'), html)), font, align,
                                wordWrap, cmToDots(width) - 2 * kTextGapX);
    return dotsToCm(measured.height() + 2 * kTextGapY);
}

} // namespace report
