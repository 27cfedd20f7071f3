// The stepped clock the examination tests use: its ticks come only when stepped, each
// moving the clock on, and end as soon as a tick stops them.
#include "SteppedClock.h"
#include "TestMain.h"

#include <QTest>

class ClockTest : public QObject
{
    Q_OBJECT

private slots:
    void steppedTicks();
    void programClock();
};

void ClockTest::steppedTicks()
{
    const QDateTime start(QDate(2024, 5, 6), QTime(9, 0));
    SteppedClock clock(start);
    QObject owner;
    TickSource* ticks = clock.newTicks(QStringLiteral("tTime"), 1000, &owner);
    QCOMPARE(clock.ticks(QStringLiteral("tTime")), ticks);

    int seen = 0;
    QObject::connect(ticks, &TickSource::tick, [&] {
        if (++seen == 3)
            ticks->stop();
    });
    QCOMPARE(clock.ticks(QStringLiteral("tTime"))->step(5), 0); // not started
    ticks->start();
    QCOMPARE(clock.ticks(QStringLiteral("tTime"))->step(10), 3);
    QVERIFY(!ticks->isActive());
    QCOMPARE(clock.now(), start.addSecs(3));
    QCOMPARE(clock.today(), QDate(2024, 5, 6));

    delete ticks;
    QCOMPARE(clock.ticks(QStringLiteral("tTime")), nullptr);
}

void ClockTest::programClock()
{
    SteppedClock clock(QDateTime(QDate(2030, 1, 2), QTime(8, 0)));
    setProgramClock(&clock);
    QCOMPARE(::programClock().today(), QDate(2030, 1, 2));
    setProgramClock(nullptr);
    QVERIFY(qAbs(::programClock().now().secsTo(QDateTime::currentDateTime())) < 5);
}

DODO_TEST_GUILESS_MAIN(ClockTest)
#include "tst_Clock.moc"
