#pragma once

#include "ReportTypes.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace report {

// Character styles that the markup of a memo can switch on.
enum StyleBit : quint8
{
    Bold = 1,
    Italic = 2,
    Underline = 4
};

// A piece of text in one style; its text may hold line breaks.
struct Run
{
    QString text;
    quint8 style = 0;
};

// A styled stretch of a paragraph's text.
struct Span
{
    int start = 0;
    int length = 0;
    quint8 style = 0;
};

// One line of the memo as written (before wrapping), with its styled spans in order.
struct Paragraph
{
    QString text;
    QList<Span> spans;
};

// Reads the small markup of memo texts: <b>, <i>, <u> and their closing tags (any case,
// nested, a style staying on across lines until closed). Without html, or for any other
// "<...>", the text is taken as written.
QList<Run> parseMarkup(const QString& text, bool html);

// Cuts runs into paragraphs at "\r\n", "\n" or "\r".
QList<Paragraph> splitParagraphs(const QList<Run>& runs);

// Space between a memo's edge and its text, in dots.
inline constexpr double kTextGapX = 25.0;
inline constexpr double kTextGapY = 12.5;

// One visual line of a measured text.
struct TextLine
{
    int paragraph = 0;
    int index = 0; // line number within its paragraph
    int start = 0; // character range within the paragraph
    int length = 0;
    double y = 0; // top, from the top of the first line, in dots
    double height = 0;
};

// A memo's text laid out at a given width (dots), wrapped into lines. Measured once and
// shared by the layout, the painter and the file writers.
class MeasuredText
{
public:
    MeasuredText(QList<Paragraph> paragraphs, const Font& font, Align align, bool wordWrap,
                 double width);
    ~MeasuredText();
    MeasuredText(const MeasuredText&) = delete;
    MeasuredText& operator=(const MeasuredText&) = delete;

    const QList<Paragraph>& paragraphs() const { return m_paragraphs; }
    const QList<TextLine>& lines() const { return m_lines; }
    const Font& font() const { return m_font; }
    Align align() const { return m_align; }
    bool wordWrap() const { return m_wordWrap; }
    double width() const { return m_width; }

    double height() const; // of all lines
    // Height of the lines [from, to).
    double height(int from, int to) const;
    double naturalWidth() const { return m_naturalWidth; }

    // The written text behind lines [from, to): one paragraph (or the part of it those
    // lines show) per paragraph they touch, with its spans.
    QList<Paragraph> slice(int from, int to) const;

    // Draws lines [from, to) with the top of line `from` at origin.y and the text
    // column starting at origin.x.
    void draw(QPainter* painter, const QPointF& origin, int from, int to) const;

private:
    QList<Paragraph> m_paragraphs;
    QList<TextLine> m_lines;
    Font m_font;
    Align m_align;
    bool m_wordWrap;
    double m_width;
    double m_naturalWidth = 0;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
};

} // namespace report
