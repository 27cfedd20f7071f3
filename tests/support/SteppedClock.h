#pragma once

#include "Clock.h"

#include <QHash>
#include <QPointer>

class SteppedClock;

// Ticks that come only when a test steps them.
class SteppedTicks : public TickSource
{
    Q_OBJECT

public:
    SteppedTicks(SteppedClock* clock, int intervalMs, QObject* parent);

    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    // Up to n ticks, each moving the clock on by the interval; a tick that stops the
    // source ends the steps. Returns the ticks emitted.
    int step(int n = 1);

private:
    SteppedClock* m_clock;
    int m_intervalMs;
    bool m_active = false;
};

// A clock for tests: a set moment that moves only when told or when its ticks are stepped.
class SteppedClock : public Clock
{
public:
    explicit SteppedClock(const QDateTime& now) : m_now(now) {}

    QDateTime now() const override { return m_now; }
    TickSource* newTicks(const QString& name, int intervalMs, QObject* parent) override;

    void setNow(const QDateTime& now) { m_now = now; }
    void advance(qint64 msecs) { m_now = m_now.addMSecs(msecs); }
    // The last tick source made under that name while it exists; nullptr otherwise.
    SteppedTicks* ticks(const QString& name) const { return m_ticks.value(name); }

private:
    QDateTime m_now;
    QHash<QString, QPointer<SteppedTicks>> m_ticks;
};
