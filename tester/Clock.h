#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>

class QTimer;

// A periodic tick, the examination's one-second timers. Started, it emits tick() once per
// interval until stopped.
class TickSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void tick();
};

// The testing program's time: the current moment and date, and the ticks of its timers.
// The program uses the system's; a test installs one it steps (SteppedClock).
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const;
    QDate today() const { return now().date(); }
    // A stopped tick source of the given interval, owned by parent. The name (the timer's
    // component name, such as tTime) lets a test find it.
    virtual TickSource* newTicks(const QString& name, int intervalMs, QObject* parent);
};

// Ticks of a QTimer.
class TimerTicks : public TickSource
{
    Q_OBJECT

public:
    TimerTicks(int intervalMs, QObject* parent);

    void start() override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer* m_timer;
};

// The program's clock; a test may set its own (nullptr restores the system's).
Clock& programClock();
void setProgramClock(Clock* clock);
