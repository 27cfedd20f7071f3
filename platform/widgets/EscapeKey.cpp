#include "EscapeKey.h"

#include "DBNavigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A text of many lines that takes typing.
bool typesText(const QWidget* widget)
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return false;
}

// Sees a key press at the window only when none of its controls took it.
class EscapeFilter : public QObject
{
public:
    explicit EscapeFilter(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return false;
        if (cancelEdits())
            return true;
        const QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == m_window && typesText(focus);
    }

private:
    // Presses Cancel of every navigator shown in the window (not in the windows it opened)
    // whose record is in edit; false when there was none.
    bool cancelEdits()
    {
        bool cancelled = false;
        for (DBNavigator* navigator : m_window->findChildren<DBNavigator*>()) {
            if (navigator->window() != m_window || !navigator->isVisible() ||
                !navigator->isEnabled() || !navigator->buttonEnabled(DBNavigator::Button::Cancel))
                continue;
            navigator->click(DBNavigator::Button::Cancel);
            cancelled = true;
        }
        return cancelled;
    }

    QWidget* m_window;
};

} // namespace

void cancelEditsOnEscape(QWidget* window)
{
    window->installEventFilter(new EscapeFilter(window));
}
