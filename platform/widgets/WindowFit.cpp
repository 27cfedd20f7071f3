#include "WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

// The largest extent, in device-independent pixels, whose device pixels surely lie within an
// extent Qt rounded from the screen's: the screen has at least the fewest device pixels that
// round to it.
int surely(int extent, double ratio)
{
    if (ratio == 1.0)
        return extent;
    const double fewest = std::ceil((extent - 0.5) * ratio - 1e-9);
    int fitting = extent;
    while (fitting > 0 && qRound(fitting * ratio) > fewest)
        --fitting;
    return fitting;
}

QMargins frameOf(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

QWidget* ownerOf(const QWidget* window)
{
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

bool fit(QWidget* window, bool placed)
{
    const QMargins frame = windowFrame(window);
    // The position of a window is that of its frame.
    QRect outer(window->pos(), window->size().grownBy(frame));
    QScreen* screen = placed ? QGuiApplication::screenAt(outer.center()) : nullptr;
    if (!screen)
        screen = window->screen();
    if (!screen)
        return false;
    const QRect area = screenRoom(screen);
    const QSize room = area.size().shrunkBy(frame);
    bool shrunk = false;
    if (window->width() > room.width() || window->height() > room.height()) {
        const QSize fitted = window->size().boundedTo(room);
        window->setMinimumSize(window->minimumSize().boundedTo(fitted));
        window->resize(fitted);
        outer.setSize(window->size().grownBy(frame));
        shrunk = true;
    }
    // A window that its own minimum keeps larger than the area shows its top left.
    if (placed && !area.contains(outer))
        window->move(qMax(area.left(), qMin(outer.left(), area.right() + 1 - outer.width())),
                     qMax(area.top(), qMin(outer.top(), area.bottom() + 1 - outer.height())));
    return shrunk;
}

} // namespace

QRect screenRoom(const QScreen* screen)
{
    const QRect area = screen->availableGeometry();
    const double ratio = screen->devicePixelRatio();
    return QRect(area.topLeft(), QSize(surely(area.width(), ratio), surely(area.height(), ratio)));
}

QMargins windowFrame(const QWidget* window)
{
    const QMargins own = frameOf(window);
    if (!own.isNull())
        return own;
    const QWidget* owner = ownerOf(window);
    return owner && owner->isVisible() ? frameOf(owner) : QMargins();
}

bool fitWindowToScreen(QWidget* window)
{
    return fit(window, window->testAttribute(Qt::WA_Moved));
}

bool keepWindowOnScreen(QWidget* window)
{
    return fit(window, true);
}

void fillScreen(QWidget* window)
{
    const QWidget* owner = ownerOf(window);
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return;
    const QRect room = screenRoom(screen);
    window->resize(room.size().shrunkBy(windowFrame(window)));
    window->move(room.topLeft());
}
