/*
 * Computes where the picture window goes around the form on one screen. PlacePicture first tries
 * the sides in the order of Sides and takes the first free strip of screen that holds the whole
 * window. Failing that, it shrinks the form on each side by what the window lacks there, ranks the
 * results, and places the window, cut to the room it has, beside the chosen smaller form.
 */
#include "PicturePlacement.h"

#include <algorithm>
#include <tuple>

namespace {

enum Side
{
    Right,
    Left,
    Below,
    Above
};

// The order here is the order in which sides are tried, and it decides ties later.
constexpr Side Sides[] = {Right, Left, Below, Above};

// The part of the screen on one side of r.
QRect strip(Side side, const QRect& r, const QRect& screen)
{
    QRect result = screen;
    switch (side) {
    case Right:
        // QRect's right() is left() + width() - 1, so the strip starts one pixel past the form: a
        // form at x 0 with width 800 has right 799, and its right strip starts at 800.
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
    // Clips to the screen; a form that reaches past the screen edge on that side leaves an invalid
    // or empty strip, which the caller rejects.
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
    const auto clamp = [](int value, int low, int high) {
        return std::max(low, std::min(value, high));
    };
    QPoint topLeft;
    switch (side) {
    case Right:
    case Left:
        topLeft.setX(side == Right ? area.left() : area.right() - size.width() + 1);
        // Clamped so the window is level with the form's top but stays inside the strip: for a
        // strip spanning y 0 to 1079, a window 600 high and a form top of 700, the result is y
        // 480.
        topLeft.setY(clamp(r.top(), area.top(), area.bottom() - size.height() + 1));
        break;
    case Below:
    case Above:
        topLeft.setX(
            clamp(r.right() - size.width() + 1, area.left(), area.right() - size.width() + 1));
        topLeft.setY(side == Below ? area.top() : area.bottom() - size.height() + 1);
        break;
    }
    return QRect(topLeft, size);
}

qint64 areaOf(const QSize& size)
{
    // Negative sizes count as zero; the 64-bit product cannot overflow for large sizes.
    return qint64(std::max(0, size.width())) * std::max(0, size.height());
}

// The form with the edge on one side moved in by as much as the window lacks there, never
// below least.
QRect madeSmaller(Side side, const QRect& form, const QSize& window, const QSize& least,
                  const QRect& screen)
{
    const QRect room = strip(side, form, screen);
    QRect smaller = form;
    switch (side) {
    case Right:
        // The width shrinks by the shortfall (window width minus room width), but never below
        // least, or below the form's own width where least is wider: form 1000, room 300, window
        // 500 and least 700 give 800.
        smaller.setWidth(std::max(std::min(least.width(), form.width()),
                                  form.width() - (window.width() - room.width())));
        break;
    case Left:
        // The same width as on the right, reached by moving the left edge so the right edge stays
        // put.
        smaller.setLeft(form.right() + 1 -
                        std::max(std::min(least.width(), form.width()),
                                 form.width() - (window.width() - room.width())));
        break;
    case Below:
        smaller.setHeight(std::max(std::min(least.height(), form.height()),
                                   form.height() - (window.height() - room.height())));
        break;
    case Above:
        smaller.setTop(form.bottom() + 1 -
                       std::max(std::min(least.height(), form.height()),
                                form.height() - (window.height() - room.height())));
        break;
    }
    return smaller;
}

} // namespace

PicturePlace PlacePicture(const QSize& window, const QRect& form, const QSize& least,
                          const QRect& screen)
{
    for (Side side : Sides) {
        const QRect area = strip(side, form, screen);
        // isValid rejects the inverted strip left when the form touches the screen edge on that
        // side.
        if (area.isValid() && holds(area, window))
            return {placeIn(area, side, window, form), form};
    }
    // Fallback when no side has room even with the form made smaller: the window at the screen's
    // top-left, cut to the screen, and the form unchanged.
    PicturePlace best{QRect(screen.topLeft(), window.boundedTo(screen.size())), form};
    // Tuples compare element by element: a window shown whole beats any cut one, then a larger
    // shown window wins, then a larger remaining form; the -1 values let the first usable side
    // win.
    std::tuple<bool, qint64, qint64> bestValue{false, -1, -1};
    for (Side side : Sides) {
        const QRect smaller = madeSmaller(side, form, window, least, screen);
        const QRect area = strip(side, smaller, screen);
        if (!area.isValid() || area.isEmpty())
            continue;
        const QSize fitted = window.boundedTo(area.size());
        const std::tuple<bool, qint64, qint64> value{fitted == window, areaOf(fitted),
                                                     areaOf(smaller.size())};
        // Strictly greater, so among equal values the earlier side in Sides is kept.
        if (value > bestValue) {
            bestValue = value;
            best = {placeIn(area, side, fitted, smaller), smaller};
        }
    }
    return best;
}
