#include "FocusKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Sees a key press at the window only when none of its controls took it.
class CtrlTabFilter : public QObject
{
public:
    explicit CtrlTabFilter(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
            !(key->modifiers() & Qt::ControlModifier))
            return false;
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        // The window moves the focus from the control that has it, as for a plain Tab.
        QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &tab);
        return true;
    }

private:
    QWidget* m_window;
};

} // namespace

void passCtrlTabOn(QWidget* window)
{
    window->installEventFilter(new CtrlTabFilter(window));
}
