/*
 * Binds window-wide shortcuts, parented to the button's window, that click the button only while
 * it is visible and enabled, and adds the first key to its hint. An empty key list changes
 * nothing.
 */
#include "ButtonKey.h"

#include <QAbstractButton>
#include <QShortcut>

void giveButtonKeys(QAbstractButton* button, const QList<QKeySequence>& keys)
{
    if (keys.isEmpty())
        return;
    auto* shortcut = new QShortcut(button->window());
    shortcut->setKeys(keys);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
    button->setToolTip(QStringLiteral("%1 (%2)").arg(
        button->toolTip(), keys.first().toString(QKeySequence::NativeText)));
}
