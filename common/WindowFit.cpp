/*
 * Fits a window into one screen's available area by first shrinking it and then moving it. The
 * frame margins are added to the window's size for the outer rectangle and taken off the area for
 * the room left to the client.
 */
#include "WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool fitWindowToScreen(QWidget* window, const QMargins& frame)
{
    // WA_Moved tells whether the window was given a position; only then are its screen taken from
    // its centre and the window moved.
    const bool placed = window->testAttribute(Qt::WA_Moved);
    QRect outer(window->pos(), window->size().grownBy(frame));
    QScreen* screen = placed ? QGuiApplication::screenAt(outer.center()) : nullptr;
    if (!screen)
        screen = window->screen();
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    const QSize room = area.size().shrunkBy(frame);
    bool shrunk = false;
    if (window->width() > room.width() || window->height() > room.height()) {
        const QSize fitted = window->size().boundedTo(room);
        // The minimum is lowered only where it exceeds the fitted size. For example, a minimum of
        // 800x600 with room for 1024x500 becomes 800x500, so the resize is not refused.
        window->setMinimumSize(window->minimumSize().boundedTo(fitted));
        window->resize(fitted);
        // outer is recomputed from the size actually reached, which the minimum may keep above
        // fitted.
        outer.setSize(window->size().grownBy(frame));
        shrunk = true;
    }
    // A window that its own minimum keeps larger than the area shows its top left.
    if (placed && !area.contains(outer))
        window->move(qMax(area.left(), qMin(outer.left(), area.right() + 1 - outer.width())),
                     qMax(area.top(), qMin(outer.top(), area.bottom() + 1 - outer.height())));
    return shrunk;
}
