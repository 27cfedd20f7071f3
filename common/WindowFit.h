#pragma once

#include <QMargins>

class QWidget;

// Keeps a top-level window, before it is shown, within the available area of a screen (its
// screen, or for a window that has a position the screen under its centre): a window larger
// than the area is shrunk to it, its minimum size lowered only as far as that needs, and a
// window that has a position is moved into the area, so that its title and its menu are in
// reach whatever the screen's size and scale factor. frame: the margins the window system
// puts around the window (none where that is not known yet). Returns true when the window
// was shrunk.
bool fitWindowToScreen(QWidget* window, const QMargins& frame = {});
