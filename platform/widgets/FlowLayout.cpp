/*
 * Lays out its items left to right and wraps them into further lines. arrange() both measures (for
 * heightForWidth) and places (for setGeometry), so the height reported for a width is the one the
 * placement then fills. The layout owns the items in m_items: takeAt hands one back, and the
 * destructor deletes those still held. Empty items take no place and no gap.
 */
#include "FlowLayout.h"

#include <QStyle>
#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items << item;
    invalidate();
}

void FlowLayout::addLayout(QLayout* layout)
{
    addChildLayout(layout);
    addItem(layout);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // QList::value gives nullptr for an out-of-range index, which is how QLayout learns where the
    // items end.
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// As narrow as its widest item, one line high.
QSize FlowLayout::minimumSize() const
{
    QSize least;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty())
            least = least.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return least.grownBy(m);
}

// Every item in one line.
QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += (width > 0 ? gap() : 0) + hint.width();
        height = qMax(height, hint.height());
    }
    return QSize(width, height).grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::gap() const
{
    // A negative spacing means none was set; the style's horizontal layout spacing is used
    // instead, and 6 pixels when there is no parent or the style gives none.
    if (spacing() >= 0)
        return spacing();
    const QWidget* parent = parentWidget();
    const int styled =
        parent ? parent->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, parent)
               : -1;
    return styled >= 0 ? styled : 6;
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int spacing = gap();
    int top = area.top();
    QList<QPair<QLayoutItem*, QSize>> line;
    int lineWidth = 0;
    int lineHeight = 0;
    const auto endLine = [&] {
        if (place) {
            int left = area.left();
            for (const auto& [item, size] : line) {
                item->setGeometry(
                    QRect(QPoint(left, top + (lineHeight - size.height()) / 2), size));
                left += size.width() + spacing;
            }
        }
        top += lineHeight + spacing;
        line.clear();
        lineWidth = 0;
        lineHeight = 0;
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint().expandedTo(item->minimumSize());
        // An item wider than the area is narrowed to the area, but not below its own minimum
        // width: area 200, hint 300 and minimum 250 give 250.
        size.setWidth(qMin(size.width(), qMax(area.width(), item->minimumSize().width())));
        const int needed = line.isEmpty() ? size.width() : lineWidth + spacing + size.width();
        // The first item of a line stays in it however wide it is; a later item wraps when line,
        // gap and item together would pass the area's width.
        if (!line.isEmpty() && needed > area.width())
            endLine();
        lineWidth = line.isEmpty() ? size.width() : lineWidth + spacing + size.width();
        lineHeight = qMax(lineHeight, size.height());
        line.append({item, size});
    }
    if (!line.isEmpty())
        endLine();
    // top has run one gap past the last line, and that gap is taken back: two lines of 20 with gap
    // 6 from top 0 end at top 52, so 46 is used.
    const int used = top - area.top() - (top > area.top() ? spacing : 0);
    const QMargins m = contentsMargins();
    return used + m.top() + m.bottom();
}
