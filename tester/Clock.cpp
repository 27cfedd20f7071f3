/*
 * Supplies the system clock, QTimer-driven tick sources and a replaceable program-wide clock.
 * programClock() gives the installed clock while one is set, otherwise a function-static system
 * clock.
 */
#include "Clock.h"

#include <QTimer>

namespace {
Clock* installedClock = nullptr;
} // namespace

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

TickSource* Clock::newTicks(const QString& name, int intervalMs, QObject* parent)
{
    auto* ticks = new TimerTicks(intervalMs, parent);
    ticks->setObjectName(name);
    return ticks;
}

TimerTicks::TimerTicks(int intervalMs, QObject* parent)
    : TickSource(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(intervalMs);
    // The timer's timeout is forwarded straight to the tick signal, so each interval emits tick()
    // once.
    connect(m_timer, &QTimer::timeout, this, &TickSource::tick);
}

void TimerTicks::start()
{
    m_timer->start();
}

void TimerTicks::stop()
{
    m_timer->stop();
}

bool TimerTicks::isActive() const
{
    return m_timer->isActive();
}

Clock& programClock()
{
    static Clock system;
    return installedClock ? *installedClock : system;
}

void setProgramClock(Clock* clock)
{
    // The pointer is not owned: the caller keeps the clock alive while it is installed and passes
    // nullptr before destroying it.
    installedClock = clock;
}
