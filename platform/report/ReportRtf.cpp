/*
 * Turns a laid-out report Document into one RTF byte string, with one section per page. A Writer
 * first collects every text font into the font table. For each page it groups objects into lines
 * by vertical overlap. A line holding one object becomes indented paragraphs. A line holding
 * several objects becomes a table row whose cells are built from horizontal overlap. All positions
 * are layout dots, converted to twips on output, and measured from the content rectangle's
 * top-left.
 */
#include "ReportRtf.h"

#include "RichText.h"

#include <QBuffer>
#include <QSaveFile>

#include <algorithm>

namespace report {

namespace {

// At the layout resolution of kLayoutDpi, 1440 twips per inch gives 1.2 twips per dot; for
// example, 1200 dots become 1440 twips.
int twips(double dots)
{
    return qRound(dots * 1440.0 / kLayoutDpi);
}

// The Windows-1251 byte of a character outside ASCII, or 0 when it has none.
unsigned char cp1251(char16_t c)
{
    // This block maps by offset: U+0410 gives 0xC0 and U+044F gives 0xC0 + 0x3F = 0xFF.
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    switch (c) {
    case 0x0401:
        return 0xA8; // Ё
    case 0x0451:
        return 0xB8; // ё
    case 0x2116:
        return 0xB9; // №
    case 0x00A0:
        return 0xA0;
    case 0x00A7:
        return 0xA7;
    case 0x00AB:
        return 0xAB;
    case 0x00B0:
        return 0xB0;
    case 0x00B1:
        return 0xB1;
    case 0x00BB:
        return 0xBB;
    case 0x2013:
        return 0x96;
    case 0x2014:
        return 0x97;
    case 0x2026:
        return 0x85;
    case 0x201C:
        return 0x93;
    case 0x201D:
        return 0x94;
    case 0x201E:
        return 0x84;
    default:
        return 0;
    }
}

QByteArray escape(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else if (c >= 0x80) {
            out += "\\u" + QByteArray::number(int(qint16(c)));
            if (const unsigned char b = cp1251(c))
                out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
            else
                out += '?';
        }
    }
    return out;
}

QByteArray border(const char* side, const Frame& frame)
{
    // Every border is 15 twips wide; only the line style follows the frame.
    return QByteArray(side) + (frame.style == Frame::Dotted ? "\\brdrdot" : "\\brdrs") +
           "\\brdrw15";
}

QByteArray paragraphBorders(const Frame& frame)
{
    QByteArray out;
    if (frame.has(Frame::Top))
        out += border("\\brdrt", frame);
    if (frame.has(Frame::Bottom))
        out += border("\\brdrb", frame);
    if (frame.has(Frame::Left))
        out += border("\\brdrl", frame);
    if (frame.has(Frame::Right))
        out += border("\\brdrr", frame);
    return out;
}

QByteArray cellBorders(const Frame& frame)
{
    QByteArray out;
    if (frame.has(Frame::Top))
        out += border("\\clbrdrt", frame);
    if (frame.has(Frame::Bottom))
        out += border("\\clbrdrb", frame);
    if (frame.has(Frame::Left))
        out += border("\\clbrdrl", frame);
    if (frame.has(Frame::Right))
        out += border("\\clbrdrr", frame);
    return out;
}

// A table cell's horizontal extent in dots and the objects drawn in it.
struct Cell
{
    double left = 0;
    double right = 0;
    QList<const Item*> items;
};

// One line of objects: the vertical extent in dots of all of its objects together.
struct Row
{
    double top = 0;
    double bottom = 0;
    QList<const Item*> items;
};

class Writer
{
public:
    explicit Writer(const Document& document) : m_doc(document) {}

    QByteArray run()
    {
        // The font table must be complete before the body is written. This pass registers every
        // text font so that fontIndex later only finds existing entries.
        for (const Page& page : m_doc.pages)
            for (const Item& item : page.items)
                if (item.kind == Item::Kind::Text && item.text)
                    fontIndex(item.text->font().family);

        m_out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\n{\\fonttbl";
        // A font's number in \fN is its position in m_fonts, the same index fontIndex returns.
        for (int i = 0; i < m_fonts.size(); ++i)
            m_out +=
                "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 " + escape(m_fonts[i]) + ";}";
        m_out += "}\n{\\info{\\title " + escape(m_doc.title) + "}}\n";
        // Right and bottom margins are the paper size minus the content rectangle's far edges.
        m_out += "\\paperw" + QByteArray::number(twips(m_doc.paper.width())) + "\\paperh" +
                 QByteArray::number(twips(m_doc.paper.height())) + "\\margl" +
                 QByteArray::number(twips(m_doc.content.left())) + "\\margr" +
                 QByteArray::number(twips(m_doc.paper.width() - m_doc.content.right())) +
                 "\\margt" + QByteArray::number(twips(m_doc.content.top())) + "\\margb" +
                 QByteArray::number(twips(m_doc.paper.height() - m_doc.content.bottom()));
        if (m_doc.orientation == QPageLayout::Landscape)
            m_out += "\\landscape";
        m_out += '\n';
        // Pages after the first are separated by \sect, and \sbkpage makes each section start on a
        // new page.
        for (int i = 0; i < m_doc.pageCount(); ++i) {
            if (i > 0)
                m_out += "\\sect";
            m_out += "\\sectd\\sbkpage";
            if (m_doc.pageFrame)
                m_out += "\\pgbrdrt\\brdrs\\brdrw15\\pgbrdrb\\brdrs\\brdrw15"
                         "\\pgbrdrl\\brdrs\\brdrw15\\pgbrdrr\\brdrs\\brdrw15";
            m_out += '\n';
            writePage(m_doc.pages[i]);
        }
        m_out += "}\n";
        return m_out;
    }

private:
    // Gives the family's position in m_fonts, appending it when it is new, so equal families share
    // one number.
    int fontIndex(const QString& family)
    {
        int i = int(m_fonts.indexOf(family));
        if (i < 0) {
            i = int(m_fonts.size());
            m_fonts.append(family);
        }
        return i;
    }

    // previous holds the bottom of the line just written, starting at the content top. Each line's
    // space above is the distance from there, clamped at 0 when lines overlap.
    void writePage(const Page& page)
    {
        QList<const Item*> items;
        for (const Item& item : page.items)
            items.append(&item);
        double previous = m_doc.content.top();
        for (const Row& row : rowsOf(items)) {
            const int gap = qMax(0, twips(row.top - previous));
            if (row.items.size() == 1)
                writeAlone(*row.items.first(), gap);
            else
                writeTableRow(row, gap);
            previous = row.bottom;
        }
    }

    // Only text objects carry an alignment; images and anything else stay left-aligned.
    QByteArray alignment(const Item& item) const
    {
        if (item.kind == Item::Kind::Text && item.text) {
            if (item.text->align() == Align::Center)
                return "\\qc";
            if (item.text->align() == Align::Right)
                return "\\qr";
        }
        return "\\ql";
    }

    // The character formatting of a memo's font.
    QByteArray fontCodes(const Font& font)
    {
        // \fs counts half-points, so a 10-point font gives \fs20; the trailing space ends the last
        // control word.
        QByteArray out = "\\f" + QByteArray::number(fontIndex(font.family)) + "\\fs" +
                         QByteArray::number(qRound(font.size * 2));
        if (font.bold)
            out += "\\b";
        if (font.italic)
            out += "\\i";
        return out + ' ';
    }

    // Unstyled spans are written bare and inherit the paragraph's font codes. Styled spans are
    // wrapped in a group so that their bold, italic or underline ends at the closing brace.
    QByteArray runs(const Paragraph& paragraph)
    {
        QByteArray out;
        for (const Span& span : paragraph.spans) {
            const QByteArray text =
                escape(QStringView(paragraph.text).mid(span.start, span.length));
            if (!span.style) {
                out += text;
                continue;
            }
            out += '{';
            if (span.style & Bold)
                out += "\\b";
            if (span.style & Italic)
                out += "\\i";
            if (span.style & Underline)
                out += "\\ul";
            out += ' ' + text + '}';
        }
        return out;
    }

    QByteArray picture(const Item& item)
    {
        // The image is encoded as PNG in memory. \picw and \pich give its pixel size, and the goal
        // sizes give its printed size in twips from imageRect.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        item.image.save(&buffer, "PNG");
        QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(item.image.width()) +
                         "\\pich" + QByteArray::number(item.image.height()) + "\\picwgoal" +
                         QByteArray::number(twips(item.imageRect.width())) + "\\pichgoal" +
                         QByteArray::number(twips(item.imageRect.height())) + '\n';
        const QByteArray hex = png.toHex();
        // The hex is split into lines of 128 digits, that is 64 bytes each; RTF readers ignore
        // line breaks inside picture data.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        return out + '}';
    }

    // The paragraphs of one object, each opened by `prefix` (the first also by `first`)
    // and not yet closed.
    QList<QByteArray> paragraphsOf(const Item& item, const QByteArray& prefix,
                                   const QByteArray& first = {})
    {
        // An image always yields one paragraph. It is left empty when the image is null or its
        // rectangle is empty.
        if (item.kind == Item::Kind::Image) {
            QByteArray body = prefix + first + ' ';
            if (!item.image.isNull() && !item.imageRect.isEmpty())
                body += picture(item);
            return {body};
        }
        const QList<Paragraph> paragraphs =
            item.text ? item.text->slice(item.lineFrom, item.lineTo) : QList<Paragraph>{};
        // With no text, a 1-point (\fs2) empty paragraph keeps the object's place while taking
        // almost no height.
        if (paragraphs.isEmpty())
            return {prefix + first + "\\fs2 "};
        const QByteArray font = fontCodes(item.text->font());
        QList<QByteArray> out;
        for (int i = 0; i < paragraphs.size(); ++i)
            out.append(prefix + (i == 0 ? first : QByteArray()) + font + runs(paragraphs[i]));
        return out;
    }

    // An object's text as one group, for a line shared with other objects.
    QByteArray inlineText(const Item& item)
    {
        // Only the first paragraph is written, so callers use this for items that singleLine
        // accepts.
        QByteArray out = "{";
        if (item.text) {
            out += fontCodes(item.text->font());
            const QList<Paragraph> paragraphs = item.text->slice(item.lineFrom, item.lineTo);
            if (!paragraphs.isEmpty())
                out += runs(paragraphs.first());
        }
        return out + '}';
    }

    // Images are never single-line, so a line holding an image is never set with tab stops.
    static bool singleLine(const Item& item)
    {
        return item.kind == Item::Kind::Text &&
               (!item.text || item.text->slice(item.lineFrom, item.lineTo).size() <= 1);
    }

    // Groups objects into lines: objects whose heights overlap stand on one line.
    static QList<Row> rowsOf(QList<const Item*> items)
    {
        // items is taken by value because it is sorted here: top to bottom, and left to right for
        // equal tops.
        std::stable_sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
            return a->rect.top() < b->rect.top() ||
                   (a->rect.top() == b->rect.top() && a->rect.left() < b->rect.left());
        });
        QList<Row> rows;
        for (const Item* item : items) {
            // An object joins the last line when its top is more than 1 dot above that line's
            // bottom, so edges that merely touch start a new line. For a line from 100 to 300, a
            // top of 298 joins it and a top of 299.5 does not.
            if (!rows.isEmpty() && item->rect.top() < rows.last().bottom - 1.0) {
                rows.last().items.append(item);
                rows.last().bottom = qMax(rows.last().bottom, item->rect.bottom());
            } else {
                rows.append({item->rect.top(), item->rect.bottom(), {item}});
            }
        }
        for (Row& row : rows)
            std::stable_sort(row.items.begin(), row.items.end(), [](const Item* a, const Item* b) {
                return a->rect.left() < b->rect.left();
            });
        return rows;
    }

    void writeAlone(const Item& item, int gap)
    {
        // \pard\plain clears the previous paragraph's formatting. The indents place the paragraph
        // at the object's left edge and its right edge; the right indent is clamped at 0 when the
        // object runs past the content.
        const QByteArray prefix =
            "\\pard\\plain\\li" +
            QByteArray::number(twips(item.rect.left() - m_doc.content.left())) + "\\ri" +
            QByteArray::number(qMax(0, twips(m_doc.content.right() - item.rect.right()))) +
            alignment(item) + paragraphBorders(item.frame);
        for (const QByteArray& paragraph :
             paragraphsOf(item, prefix, "\\sb" + QByteArray::number(gap)))
            m_out += paragraph + "\\par\n";
    }

    // The contents of a table cell: its objects line by line; objects sharing a line are
    // put on one paragraph at tab stops when each holds a single line of text.
    void writeCell(const Cell& cell)
    {
        QList<QByteArray> paragraphs;
        for (const Row& line : rowsOf(cell.items)) {
            // Tab stops are used only when every object on the line is one line of text; otherwise
            // a tab would not keep the objects side by side.
            bool tabs = line.items.size() > 1;
            for (const Item* item : line.items)
                tabs = tabs && singleLine(*item);
            if (tabs) {
                QByteArray p =
                    "\\pard\\plain\\intbl\\li" +
                    QByteArray::number(twips(line.items.first()->rect.left() - cell.left));
                // The first object's position comes from the left indent, and each later object
                // gets a tab stop at its own left edge, relative to the cell.
                for (int i = 1; i < line.items.size(); ++i)
                    p += "\\tx" + QByteArray::number(twips(line.items[i]->rect.left() - cell.left));
                for (int i = 0; i < line.items.size(); ++i)
                    p += (i > 0 ? "\\tab" : "") + inlineText(*line.items[i]);
                paragraphs.append(p);
                continue;
            }
            for (const Item* item : line.items) {
                QByteArray prefix = "\\pard\\plain\\intbl\\li" +
                                    QByteArray::number(twips(item->rect.left() - cell.left)) +
                                    alignment(*item);
                if (cell.items.size() > 1) // the cell's own borders are drawn for one object only
                    prefix += paragraphBorders(item->frame);
                paragraphs += paragraphsOf(*item, prefix);
            }
        }
        // Each cell's last paragraph must end with \cell instead of \par, or the cell would not
        // close.
        for (int i = 0; i < paragraphs.size(); ++i)
            m_out += paragraphs[i] + (i + 1 == paragraphs.size() ? "\\cell\n" : "\\par\n");
    }

    void writeTableRow(const Row& row, int gap)
    {
        // Cells: objects that overlap sideways share one.
        QList<Cell> cells;
        for (const Item* item : row.items) {
            // An object that overlaps the previous cell by more than 1 dot widens that cell
            // instead of starting a new one.
            if (!cells.isEmpty() && item->rect.left() < cells.last().right - 1.0) {
                cells.last().right = qMax(cells.last().right, item->rect.right());
                cells.last().items.append(item);
                continue;
            }
            const double from = cells.isEmpty() ? item->rect.left() : cells.last().right;
            // Only gaps wider than 10 dots get an empty cell. A narrower gap is taken into the
            // next cell, because cells are placed by their right edges alone. For example, objects
            // at 0–500 and 520–900 get an empty cell from 500 to 520.
            if (!cells.isEmpty() && item->rect.left() - from > 10.0)
                cells.append({from, item->rect.left(), {}}); // the space between two objects
            cells.append({item->rect.left(), item->rect.right(), {item}});
        }
        // When every object shares one cell, no table is written. They go out as lone paragraphs,
        // and only the first keeps the space above.
        if (cells.size() == 1) { // objects over each other: one after another
            for (const Row& line : rowsOf(row.items))
                for (const Item* item : line.items) {
                    writeAlone(*item, gap);
                    gap = 0;
                }
            return;
        }
        // A table row has no space-before, so a gap over 20 twips is made by an empty paragraph of
        // exactly that height (a negative \sl with \slmult0). Smaller gaps are dropped.
        if (gap > 20)
            m_out += "\\pard\\plain\\sl-" + QByteArray::number(gap) + "\\slmult0\\fs2\\par\n";
        // Every row starts at the margin, an empty cell before an indented first object:
        // word processors join rows that follow each other into one table with one left edge.
        const double origin = m_doc.content.left();
        if (cells.first().left - origin > 10.0)
            cells.prepend({origin, cells.first().left, {}});
        else
            cells.first().left = qMin(cells.first().left, origin);
        // \trgaph0 removes cell padding. \trrh sets the least row height to the line's height.
        m_out += "\\trowd\\trgaph0\\trleft" +
                 QByteArray::number(twips(cells.first().left - origin)) + "\\trrh" +
                 QByteArray::number(twips(row.bottom - row.top)) + '\n';
        for (const Cell& cell : cells) {
            // Cell borders are drawn only for one-object cells; writeCell frames the objects of
            // shared cells separately.
            if (cell.items.size() == 1)
                m_out += cellBorders(cell.items.first()->frame);
            m_out += "\\cellx" + QByteArray::number(twips(cell.right - origin)) + '\n';
        }
        for (const Cell& cell : cells) {
            // An empty spacer cell still needs a paragraph ending in \cell, set in a 1-point font.
            if (cell.items.isEmpty())
                m_out += "\\pard\\plain\\intbl\\fs2\\cell\n";
            else
                writeCell(cell);
        }
        m_out += "\\row\n";
    }

    const Document& m_doc;
    QStringList m_fonts;
    QByteArray m_out;
};

} // namespace

QByteArray toRtf(const Document& document)
{
    return Writer(document).run();
}

// QSaveFile writes to a temporary file and replaces the target only at commit. A failed open or
// write leaves any existing file as it was and returns false.
bool writeRtf(const Document& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toRtf(document));
    return file.commit();
}

} // namespace report
