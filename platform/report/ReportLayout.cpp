/*
 * Lays a report out into pages measured in dots. The Engine derives the paper and content
 * rectangles from the page settings. run prints every Title band, then every Data band, then every
 * Summary band. print goes over each band's dataset rows. fill turns one row into a BandImage,
 * expanding fields, growing memos and pushing down the objects below them. place puts the result
 * at m_y on the last page, opening new pages or cutting the band with split. m_doc's last page and
 * m_y are shared state that only newPage, put and place advance.
 */
#include "ReportLayout.h"

#include "Report.h"
#include "ReportFields.h"
#include "RichText.h"

#include <algorithm>

namespace report {

namespace {

constexpr double kEps = 1.0; // dots; positions closer than this count as equal

// 25.4 mm make one inch.
double mmToDots(double mm)
{
    return mm / 25.4 * kLayoutDpi;
}

// A band filled with one row of data: its height and its items, in dots from the band's
// top (x already from the paper's left).
struct BandImage
{
    // This can be more than the lowest item's bottom, because space left below the objects in the
    // design is kept.
    double height = 0;
    QList<Item> items;
};

bool hasLines(const Item& item)
{
    return item.kind == Item::Kind::Text && item.lineTo > item.lineFrom;
}

// Bottom (band coordinates) of the shown lines [lineFrom, lineFrom + count) of a text item.
double linesBottom(const Item& item, int count)
{
    // The lines are measured from the item's first shown line, below the textTop gap.
    return item.rect.top() + item.textTop + item.text->height(item.lineFrom, item.lineFrom + count);
}

// How many of the item's lines end at or above `cut`.
int linesAbove(const Item& item, double cut)
{
    // Counts from the first shown line and stops at the first line that ends more than kEps below
    // the cut.
    int count = 0;
    while (item.lineFrom + count < item.lineTo && linesBottom(item, count + 1) <= cut + kEps)
        ++count;
    return count;
}

// The image rect is positioned on its own, so it has to move together with the object rect.
void translate(Item& item, double dy)
{
    item.rect.translate(0, dy);
    item.imageRect.translate(0, dy);
}

class Engine
{
public:
    // QPageSize reports portrait sizes, which is why landscape swaps width and height. The content
    // area is the paper less the four margins, all converted from millimetres.
    explicit Engine(const Report& report) : m_report(report)
    {
        const PageSettings& page = report.page;
        m_doc.title = report.title;
        m_doc.pageSize = QPageSize(page.size);
        m_doc.orientation = page.orientation;
        QSizeF mm = m_doc.pageSize.size(QPageSize::Millimeter);
        if (page.orientation == QPageLayout::Landscape)
            mm.transpose();
        m_doc.paper = QSizeF(mmToDots(mm.width()), mmToDots(mm.height()));
        m_doc.content = QRectF(QPointF(mmToDots(page.margins.left()), mmToDots(page.margins.top())),
                               QPointF(m_doc.paper.width() - mmToDots(page.margins.right()),
                                       m_doc.paper.height() - mmToDots(page.margins.bottom())));
        m_doc.pageFrame = page.frame;
        // The lambda captures this, so m_context can look up datasets only while this Engine
        // exists.
        m_context.dataset = [this](const QString& name) { return m_report.dataset(name); };
    }

    Document run()
    {
        // The first page is opened before anything is printed, so pages.last() and m_y are valid
        // for place.
        newPage();
        // Within each kind, bands print in the order bands() returns them. A band of any other
        // kind is never printed.
        for (Band::Kind kind : {Band::Kind::Title, Band::Kind::Data, Band::Kind::Summary})
            for (const auto& band : m_report.bands())
                if (band->kind() == kind)
                    print(*band);
        // The document is moved out, so run can be called only once per Engine.
        return std::move(m_doc);
    }

private:
    void print(const Band& band)
    {
        Cursor* cursor = band.dataset().isEmpty() ? nullptr : m_report.dataset(band.dataset());
        if (!cursor) {
            place(fill(band, 1));
            for (const auto& detail : band.details())
                print(*detail);
            return;
        }
        int line = 1;
        // Each row prints the band and then its detail bands, recursively. The line number runs 1,
        // 2, 3 and so on for [Line#].
        for (cursor->first(); !cursor->eof(); cursor->next(), ++line) {
            place(fill(band, line));
            for (const auto& detail : band.details())
                print(*detail);
        }
    }

    // Fills the band's memos with the current rows, measures them and lets them grow.
    BandImage fill(const Band& band, int line)
    {
        // designTop and designBottom are the design positions used to decide what lies below what.
        // growth is how much the memo grew, and shift is how far the entry is pushed down.
        struct Entry
        {
            Item item;
            double designTop;
            double designBottom;
            double growth = 0;
            double shift = 0;
            Stretch stretch = Stretch::None;
        };
        std::vector<Entry> entries;
        entries.reserve(band.objects().size());
        // The line number is set before any fields are expanded, so [Line#] in this band's memos
        // shows this row's number.
        m_context.line = line;
        // x is taken from the paper's left edge, while y stays relative to the band's top.
        const double left = m_doc.content.left();

        for (const auto& object : band.objects()) {
            Entry e;
            e.designTop = cmToDots(object->top);
            e.designBottom = cmToDots(object->bottom());
            e.item.rect = QRectF(left + cmToDots(object->left), e.designTop,
                                 cmToDots(object->width), cmToDots(object->height));
            e.item.frame = object->frame;
            if (object->kind() == Object::Kind::Memo) {
                const auto& memo = static_cast<const Memo&>(*object);
                e.stretch = memo.stretch;
                e.item.kind = Item::Kind::Text;
                // Fields are expanded after the markup has been parsed, so each value keeps its
                // run's style and is not read as markup.
                QList<Run> runs = parseMarkup(memo.lines.join(u'\n'), memo.html);
                // The context is shared by all memos, so each memo sets its own display format
                // before its fields are expanded.
                m_context.displayFormat = memo.displayFormat;
                for (Run& run : runs)
                    run.text = expandFields(run.text, m_context);
                auto text = std::make_shared<MeasuredText>(splitParagraphs(runs), memo.font,
                                                           memo.align, memo.wordWrap,
                                                           e.item.rect.width() - 2 * kTextGapX);
                e.item.textTop = kTextGapY;
                e.item.lineTo = int(text->lines().size());
                const double textHeight = text->height() + 2 * kTextGapY;
                if (memo.stretch == Stretch::None) {
                    // Only the lines that fit are shown (at least the first one).
                    int shown = 0;
                    while (shown < e.item.lineTo && text->height(0, shown + 1) + 2 * kTextGapY <=
                                                        e.item.rect.height() + kEps)
                        ++shown;
                    e.item.lineTo = qMax(shown, qMin(1, e.item.lineTo));
                } else if (textHeight > e.item.rect.height()) {
                    e.growth = textHeight - e.item.rect.height();
                    e.item.rect.setHeight(textHeight);
                }
                e.item.text = std::move(text);
            } else {
                const auto& picture = static_cast<const Picture&>(*object);
                e.item.kind = Item::Kind::Image;
                e.item.image = picture.image;
                QSizeF size = picture.image.size();
                // For an empty image no imageRect is made, and both painters then skip the
                // picture.
                if (!size.isEmpty()) {
                    size.scale(e.item.rect.size(), Qt::KeepAspectRatio);
                    e.item.imageRect = QRectF(QPointF(), size);
                    e.item.imageRect.moveCenter(e.item.rect.center());
                }
            }
            entries.push_back(std::move(e));
        }

        // Objects below a grown memo move down by its growth (and by what moved it).
        std::vector<Entry*> byTop;
        for (Entry& e : entries)
            byTop.push_back(&e);
        std::stable_sort(byTop.begin(), byTop.end(), [](const Entry* a, const Entry* b) {
            return a->designTop < b->designTop;
        });
        // An entry is pushed down by every entry that ends above its top, taking the largest shift
        // plus growth among them. Example: A spans 0–100 and grows 50, so B at 100 shifts 50. C at
        // 200, below both, gets max(0+50, 50+0)=50. Objects beside a grown memo are not moved.
        for (size_t i = 0; i < byTop.size(); ++i) {
            Entry& e = *byTop[i];
            for (size_t j = 0; j < i; ++j) {
                const Entry& above = *byTop[j];
                if (above.designBottom <= e.designTop + kEps)
                    e.shift = qMax(e.shift, above.shift + above.growth);
            }
        }

        BandImage image;
        const double designHeight = cmToDots(band.height);
        // designBottom is the lowest design bottom, and bottom is the lowest bottom after growth
        // and shifting.
        double designBottom = 0, bottom = 0;
        for (Entry& e : entries) {
            translate(e.item, e.shift);
            designBottom = qMax(designBottom, e.designBottom);
            bottom = qMax(bottom, e.item.rect.bottom());
        }
        // Growing keeps the space the band had below its lowest object.
        image.height = qMax(designHeight, bottom + qMax(0.0, designHeight - designBottom));
        for (Entry& e : entries) {
            // This runs only once the band's final height is known, so a ToBand object reaches the
            // grown bottom. It is lengthened, never shortened.
            if (e.stretch == Stretch::ToBand && e.item.rect.bottom() < image.height)
                e.item.rect.setBottom(image.height);
            image.items.append(std::move(e.item));
        }
        return image;
    }

    void newPage()
    {
        m_doc.pages.append(Page{});
        m_y = m_doc.content.top();
    }

    // Moves band coordinates to page coordinates by adding m_y. m_y then advances by the band's
    // height, not by its lowest item.
    void put(BandImage& image)
    {
        Page& page = m_doc.pages.last();
        for (Item& item : image.items) {
            translate(item, m_y);
            page.items.append(std::move(item));
        }
        m_y += image.height;
    }

    void place(BandImage image)
    {
        const double top = m_doc.content.top(), bottom = m_doc.content.bottom();
        // A band that fits on a page starts a new one when it does not fit on this one;
        // a taller band is cut anyway, so it starts right here.
        if (m_y + image.height > bottom + kEps && m_y > top + kEps &&
            image.height <= bottom - top + kEps)
            newPage();
        // Each pass puts what fits above the page's bottom and carries the rest to a new page.
        // When nothing can be cut here but the page already holds something, a fresh page is tried
        // with its full height.
        while (m_y + image.height > bottom + kEps) {
            BandImage first, rest;
            if (split(image, bottom - m_y, first, rest)) {
                put(first);
                newPage();
                image = std::move(rest);
            } else if (m_y > top + kEps) {
                newPage();
            } else {
                break; // nothing can be cut even from a whole page: it runs past the bottom
            }
        }
        put(image);
    }

    // Cuts a band at `cut` (or higher, at a line or object boundary). False when nothing
    // would stay above the cut.
    static bool split(const BandImage& image, double cut, BandImage& first, BandImage& rest)
    {
        // Move the cut up until no line and no picture crosses it.
        double at = cut;
        // Raising the cut can make it cross other items, so the scan repeats until one pass
        // changes nothing. Pictures send the cut to their top. A text goes to its top when no line
        // fits above the cut, or to the bottom of its last fitting line. A text without lines is
        // cut through wherever the cut falls.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Item& item : image.items) {
                if (item.rect.bottom() <= at + kEps || item.rect.top() >= at - kEps)
                    continue;
                double limit = at;
                if (item.kind == Item::Kind::Image) {
                    limit = item.rect.top();
                } else if (hasLines(item)) {
                    const int above = linesAbove(item, at);
                    if (above == 0)
                        limit = item.rect.top();
                    else if (item.lineFrom + above < item.lineTo)
                        limit = linesBottom(item, above);
                }
                // The cut moves only when it rises by at least half of kEps, so differences of a
                // fraction of a dot cannot keep the loop going.
                if (limit < at - kEps / 2) {
                    at = limit;
                    moved = true;
                }
            }
        }
        // A cut at the band's top would leave the upper part empty.
        if (at <= kEps)
            return false;

        // Items wholly above the cut stay where they are. Items wholly below move up by the cut,
        // so they sit at the same place relative to the rest of the band.
        for (const Item& item : image.items) {
            if (item.rect.bottom() <= at + kEps) {
                first.items.append(item);
                continue;
            }
            if (item.rect.top() >= at - kEps) {
                Item moved = item;
                translate(moved, -at);
                rest.items.append(std::move(moved));
                continue;
            }
            // A text crossing the cut: its upper lines stay, the others continue.
            Item upper = item, lower = item;
            // The frame stays open where the item is cut, so the two parts read as one box across
            // the page break.
            upper.frame.sides &= ~unsigned(Frame::Bottom);
            lower.frame.sides &= ~unsigned(Frame::Top);
            upper.rect.setBottom(at);
            double lowerTop = at;
            // The lower part holds the lines not kept above and starts where the last kept line
            // ends. When every line stays above, it keeps only the rest of the box and its frame.
            if (hasLines(item)) {
                const int above = linesAbove(item, at);
                upper.lineTo = item.lineFrom + above;
                lower.lineFrom = upper.lineTo;
                lower.textTop = 0;
                if (lower.lineFrom < lower.lineTo)
                    lowerTop = linesBottom(item, above);
            }
            lower.rect.setTop(lowerTop);
            translate(lower, -at);
            first.items.append(std::move(upper));
            rest.items.append(std::move(lower));
        }
        first.height = at;
        // The two heights together equal the band's height.
        rest.height = image.height - at;
        return true;
    }

    const Report& m_report;
    Document m_doc;
    FieldContext m_context;
    // This is the next free y on the last page, in dots from the paper's top.
    double m_y = 0;
};

} // namespace

// A new Engine is made for each call, so no layout state is carried over between reports.
Document layoutReport(const Report& report)
{
    return Engine(report).run();
}

} // namespace report
