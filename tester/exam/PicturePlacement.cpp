#include "PicturePlacement.h"

#include <QList>
#include <algorithm>

namespace {

enum Side
{
    Right,
    Left,
    Below,
    Above
};

// The part of the screen on one side of r.
QRect strip(Side side, const QRect& r, const QRect& screen)
{
    QRect result = screen;
    switch (side) {
    case Right:
        result.setLeft(r.right() + 1);
        break;
    case Left:
        result.setRight(r.left() - 1);
        break;
    case Below:
        result.setTop(r.bottom() + 1);
        break;
    case Above:
        result.setBottom(r.top() - 1);
        break;
    }
    return result.intersected(screen);
}

bool holds(const QRect& area, const QSize& size)
{
    return area.width() >= size.width() && area.height() >= size.height();
}

// A window of size in the strip on one side of r, against r, level with its top (right,
// left) or its right edge (below, above) as far as the strip allows.
QRect placeIn(const QRect& area, Side side, const QSize& size, const QRect& r)
{
    const auto clamp = [](int value, int low, int high) { return std::max(low, std::min(value, high)); };
    QPoint topLeft;
    switch (side) {
    case Right:
    case Left:
        topLeft.setX(side == Right ? area.left() : area.right() - size.width() + 1);
        topLeft.setY(clamp(r.top(), area.top(), area.bottom() - size.height() + 1));
        break;
    case Below:
    case Above:
        topLeft.setX(clamp(r.right() - size.width() + 1, area.left(),
                           area.right() - size.width() + 1));
        topLeft.setY(side == Below ? area.top() : area.bottom() - size.height() + 1);
        break;
    }
    return QRect(topLeft, size);
}

qint64 areaOf(const QSize& size)
{
    return qint64(std::max(0, size.width())) * std::max(0, size.height());
}

// The largest window up to size beside r among the sides where it can be at least least.
QRect largestBeside(const QRect& r, const QSize& size, const QSize& least, const QRect& screen)
{
    QRect best;
    for (Side side : {Right, Left, Below, Above}) {
        const QRect area = strip(side, r, screen);
        if (!area.isValid() || !holds(area, least))
            continue;
        const QSize fitted = size.boundedTo(area.size());
        if (areaOf(fitted) > areaOf(best.size()))
            best = placeIn(area, side, fitted, r);
    }
    return best;
}

} // namespace

QRect PlacePicture(const QSize& window, const QSize& picture, const QRect& form,
                   const QRect& answers, const QRect& screen)
{
    for (Side side : {Right, Left, Below, Above}) {
        const QRect area = strip(side, form, screen);
        if (area.isValid() && holds(area, window))
            return placeIn(area, side, window, form);
    }
    QRect placed = largestBeside(form, window, picture.boundedTo(window), screen);
    if (placed.isEmpty())
        placed = largestBeside(answers, window, QSize(1, 1), screen);
    if (placed.isEmpty()) // the answers fill the screen: nothing but to cover them
        placed = QRect(screen.topLeft(), window.boundedTo(screen.size()));
    return placed;
}
