/*
 * Turns memo text into laid-out lines. parseMarkup reads <b>, <i> and <u> tags into styled runs,
 * and splitParagraphs cuts those runs at line breaks into paragraphs with spans. MeasuredText lays
 * out each paragraph with QTextLayout, using a font resolved at 1200 dpi so every measure is in
 * dots. It stacks all lines into one list with a running top. slice and draw both work on
 * half-open ranges of that line list, so the layout and the writers can show any page's part of a
 * memo.
 */
#include "RichText.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

namespace report {

namespace {

// Tag name -> style bit, or 0 when the text at `pos` is not one of our tags.
// `closing` tells whether it is the closing form; `length` the tag's length.
quint8 tagAt(const QString& text, qsizetype pos, bool& closing, int& length)
{
    // Shortest tag "<b>", longest "</u>".
    if (pos + 2 >= text.size() || text[pos] != u'<')
        return 0;
    // For example, "</b>" at pos 0 gives i = 2, a '>' at index 3, and length 4; "<b>" gives length
    // 3.
    qsizetype i = pos + 1;
    closing = text[i] == u'/';
    if (closing)
        ++i;
    if (i + 1 >= text.size() || text[i + 1] != u'>')
        return 0;
    length = int(i + 2 - pos);
    // The letter compares without case, so "<B>" and "<b>" are the same tag.
    switch (text[i].toLower().unicode()) {
    case 'b':
        return Bold;
    case 'i':
        return Italic;
    case 'u':
        return Underline;
    default:
        return 0;
    }
}

// A memo's font at the layout resolution, looked up once per distinct font.
QFont layoutFont(const Font& font)
{
    // Fonts are cached by family, size, bold and italic, the same fields that build the QFont
    // below.
    static QHash<QString, QFont> cache;
    const QString key = font.family + u'|' + QString::number(font.size) + u'|' +
                        QChar(font.bold ? u'b' : u'-') + QChar(font.italic ? u'i' : u'-');
    auto it = cache.constFind(key);
    if (it != cache.cend())
        return *it;

    // A 1×1 image whose resolution is set to kLayoutDpi acts as the paint device. Fonts resolved
    // against it report metrics in layout dots, about 47244 dots per metre.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    QFont f(font.family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // Without hinting, glyph widths scale linearly with size instead of snapping to device pixels.
    f.setHintingPreference(QFont::PreferNoHinting);
    QFont resolved(f, &device);
    cache.insert(key, resolved);
    return resolved;
}

} // namespace

QList<Run> parseMarkup(const QString& text, bool html)
{
    QList<Run> runs;
    if (!html) {
        if (!text.isEmpty())
            runs.append({text, 0});
        return runs;
    }
    // Depth counters let the same tag nest: in "<b><b>x</b>y</b>", y stays bold. An extra closing
    // tag is clamped at 0.
    int bold = 0, italic = 0, underline = 0;
    auto style = [&] {
        return quint8((bold > 0 ? Bold : 0) | (italic > 0 ? Italic : 0) |
                      (underline > 0 ? Underline : 0));
    };
    QString current;
    quint8 currentStyle = 0;
    for (qsizetype i = 0; i < text.size();) {
        bool closing = false;
        int length = 0;
        if (const quint8 bit = tagAt(text, i, closing, length)) {
            int& depth = bit == Bold ? bold : bit == Italic ? italic : underline;
            depth = closing ? qMax(0, depth - 1) : depth + 1;
            i += length;
            continue;
        }
        // A run is cut only before a character whose style differs, so tags with no text between
        // them create no empty runs. For example, "a<b>b</b>" gives ("a", 0) and ("b", Bold).
        if (style() != currentStyle) {
            if (!current.isEmpty())
                runs.append({current, currentStyle});
            current.clear();
            currentStyle = style();
        }
        current.append(text[i]);
        ++i;
    }
    if (!current.isEmpty())
        runs.append({current, currentStyle});
    return runs;
}

QList<Paragraph> splitParagraphs(const QList<Run>& runs)
{
    // Starts with one empty paragraph so that text before the first break has a place to go.
    QList<Paragraph> paragraphs(1);
    bool afterCr = false;
    for (const Run& run : runs) {
        qsizetype from = 0;
        auto flush = [&](qsizetype to) {
            if (to > from) {
                Paragraph& p = paragraphs.last();
                // A span's start is the paragraph's length before the append, so spans stay in
                // text order and do not overlap.
                p.spans.append({int(p.text.size()), int(to - from), run.style});
                p.text.append(QStringView(run.text).mid(from, to - from));
            }
        };
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            const QChar c = run.text[i];
            // afterCr persists across runs, so a "\r" ending one run and a "\n" starting the next
            // still count as one break.
            if (c == u'\n' && afterCr) { // second half of "\r\n"
                afterCr = false;
                from = i + 1;
                continue;
            }
            afterCr = false;
            if (c == u'\r' || c == u'\n') {
                flush(i);
                paragraphs.append(Paragraph{});
                from = i + 1;
                afterCr = c == u'\r';
            }
        }
        flush(run.text.size());
    }
    // No runs gives no paragraphs. A trailing break still leaves a final empty paragraph; for
    // example, "a\n" gives "a" and "".
    if (runs.isEmpty())
        paragraphs.clear();
    return paragraphs;
}

MeasuredText::MeasuredText(QList<Paragraph> paragraphs, const Font& font, Align align,
                           bool wordWrap, double width)
    : m_paragraphs(std::move(paragraphs)), m_font(font), m_align(align), m_wordWrap(wordWrap),
      m_width(qMax(0.0, width))
{
    // Design metrics keep advances free of screen rounding, so the widths match at any output
    // resolution.
    const QFont base = layoutFont(font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(align == Align::Center  ? Qt::AlignHCenter
                        : align == Align::Right ? Qt::AlignRight
                                                : Qt::AlignLeft);

    double y = 0;
    m_layouts.reserve(m_paragraphs.size());
    // y runs on across paragraphs, so each line's top is measured from the first line of the whole
    // text.
    for (int p = 0; p < m_paragraphs.size(); ++p) {
        const Paragraph& paragraph = m_paragraphs[p];
        auto layout = std::make_unique<QTextLayout>(paragraph.text, base);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        QList<QTextLayout::FormatRange> formats;
        // Unstyled spans need no format; styled ones become format ranges over the paragraph's
        // base font.
        for (const Span& span : paragraph.spans) {
            if (span.style == 0)
                continue;
            QTextLayout::FormatRange range;
            range.start = span.start;
            range.length = span.length;
            if (span.style & Bold)
                range.format.setFontWeight(QFont::Bold);
            if (span.style & Italic)
                range.format.setFontItalic(true);
            if (span.style & Underline)
                range.format.setFontUnderline(true);
            formats.append(range);
        }
        if (!formats.isEmpty())
            layout->setFormats(formats);

        layout->beginLayout();
        for (int index = 0;; ++index) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(m_width);
            line.setPosition(QPointF(0, y));
            m_lines.append({p, index, line.textStart(), line.textLength(), y, line.height()});
            m_naturalWidth = qMax(m_naturalWidth, line.naturalTextWidth());
            y += line.height();
        }
        layout->endLayout();
        // The layouts are kept after layout, because draw paints through their lines.
        m_layouts.push_back(std::move(layout));
    }
}

MeasuredText::~MeasuredText() = default;

double MeasuredText::height() const
{
    return height(0, int(m_lines.size()));
}

double MeasuredText::height(int from, int to) const
{
    // Precondition: from and to are within 0..lines().size(). An empty range has height 0.
    // Otherwise the height runs from line from's top to the bottom of line to − 1.
    if (to <= from)
        return 0;
    const TextLine& last = m_lines[to - 1];
    return last.y + last.height - m_lines[from].y;
}

QList<Paragraph> MeasuredText::slice(int from, int to) const
{
    QList<Paragraph> result;
    int current = -1;
    int start = 0, end = 0;
    // A paragraph's lines are consecutive, so they merge into one piece from the first line's
    // start to the last line's end. Spans are clipped to that piece and rebased; for example, span
    // 5..15 in piece 10..20 becomes start 0, length 5.
    auto flush = [&] {
        if (current < 0)
            return;
        const Paragraph& source = m_paragraphs[current];
        Paragraph piece;
        piece.text = source.text.mid(start, end - start);
        for (const Span& span : source.spans) {
            const int a = qMax(span.start, start), b = qMin(span.start + span.length, end);
            if (b > a)
                piece.spans.append({a - start, b - a, span.style});
        }
        result.append(std::move(piece));
    };
    for (int i = from; i < to; ++i) {
        const TextLine& line = m_lines[i];
        if (line.paragraph != current) {
            flush();
            current = line.paragraph;
            start = line.start;
        }
        end = line.start + line.length;
    }
    flush();
    return result;
}

void MeasuredText::draw(QPainter* painter, const QPointF& origin, int from, int to) const
{
    if (from >= to)
        return;
    // Lines keep their laid-out y, so subtracting line from's y puts that line at origin.y.
    const QPointF shift(origin.x(), origin.y() - m_lines[from].y);
    for (int i = from; i < to; ++i) {
        const TextLine& line = m_lines[i];
        m_layouts[line.paragraph]->lineAt(line.index).draw(painter, shift);
    }
}

} // namespace report
