/*
 * Implements manual ticks. step moves the owning SteppedClock on by the interval before emitting
 * each tick, so handlers already see the new time. newTicks records each source by name, replacing
 * an earlier source of the same name.
 */
#include "SteppedClock.h"

SteppedTicks::SteppedTicks(SteppedClock* clock, int intervalMs, QObject* parent)
    : TickSource(parent), m_clock(clock), m_intervalMs(intervalMs)
{
}

int SteppedTicks::step(int n)
{
    const QPointer<SteppedTicks> self(this); // a tick may free its owner and the source
    int emitted = 0;
    while (emitted < n && self && m_active) {
        m_clock->advance(m_intervalMs);
        ++emitted;
        emit tick();
    }
    return emitted;
}

TickSource* SteppedClock::newTicks(const QString& name, int intervalMs, QObject* parent)
{
    auto* ticks = new SteppedTicks(this, intervalMs, parent);
    ticks->setObjectName(name);
    m_ticks.insert(name, ticks);
    return ticks;
}
