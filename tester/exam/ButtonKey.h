#pragma once

#include <QKeySequence>
#include <QList>

class QAbstractButton;

// Gives a button keys that press it from anywhere in its window while it can be pressed
// (shown and enabled), as a click does, leaving the focus where it is; the button's hint
// names the first of them. A box open over the window takes the keys for itself.
void giveButtonKeys(QAbstractButton* button, const QList<QKeySequence>& keys);
