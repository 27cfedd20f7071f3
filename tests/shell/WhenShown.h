#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

// For the programs the termination tests start: uses the main form as a user would, once it
// first shows, and says on standard output whether that got the program where the test wants
// it ("ready") or not ("not ready").
namespace shown {

// Runs use once the form shows, from the event loop.
inline void whenShown(QWidget* form, std::function<void()> use)
{
    class Filter : public QObject
    {
    public:
        explicit Filter(std::function<void()> use) : m_use(std::move(use)) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, watched, m_use);
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_use;
    };
    form->installEventFilter(new Filter(std::move(use)));
}

// Runs step inside the event loop of the modal form that open shows: open returns only when
// that form has closed.
inline void insideModal(const std::function<void()>& open, const std::function<void()>& step)
{
    QTimer::singleShot(0, step);
    open();
}

inline void report(bool ready)
{
    std::printf(ready ? "ready\n" : "not ready\n");
    std::fflush(stdout);
}

} // namespace shown
