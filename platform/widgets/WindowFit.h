#pragma once

#include <QMargins>
#include <QRect>
#include <QShowEvent>

class QScreen;
class QWidget;

// Windows that keep to the screen they open on, whatever its size and scale factor: no window
// is larger than the screen's room, and none lies past it, so that its title, its menu and its
// buttons are in reach. A window whose layout cannot shrink that far is still cut: its form
// lets a list, a memo or a page view give way first (docs/forms.md).

// The part of a screen windows may take: its available area, cut to the pixels the screen
// surely has. At a fractional scale factor Qt rounds the area to the nearest device-independent
// pixel, which may be half a pixel more than the screen holds: a window that large would end a
// pixel past the screen.
QRect screenRoom(const QScreen* screen);

// The margins the window system puts around a window: its own once it has a frame, else those
// of the window it belongs to (the same system frames both alike), else none.
QMargins windowFrame(const QWidget* window);

// Before a window is shown: a window larger than the room of its screen (for a window that has
// a position, the screen under its centre) is shrunk to it, its minimum size lowered only as
// far as that needs, and a window that has a position is moved into the room, frame included.
// Returns true when the window was shrunk.
bool fitWindowToScreen(QWidget* window);

// While a window is being shown, wherever Qt or its owner placed it: fitWindowToScreen(), the
// window then moved into the room, frame included. Returns true when the window was shrunk.
bool keepWindowOnScreen(QWidget* window);

// Makes a window, frame included, as large as the room of its screen (its owner's, for a
// window that belongs to one).
void fillScreen(QWidget* window);

// A window that keeps to its screen each time it is shown (keepWindowOnScreen()). Base is the
// window's Qt class:  class Preview : public FittedWindow<QDialog>
template <class Base> class FittedWindow : public Base
{
public:
    using Base::Base;

protected:
    void showEvent(QShowEvent* event) override
    {
        Base::showEvent(event);
        if (!event->spontaneous())
            keepWindowOnScreen(this);
    }
};
