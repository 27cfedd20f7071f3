// The ticket draw over the random source: every ticket of a set equally likely, the same
// seed the same ticket, a set without tickets gives none; the ticket's name.
#include "Random.h"
#include "TestMain.h"
#include "TicketDraw.h"

#include <QTest>

class TicketDrawTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTicketEquallyLikely();
    void fixedSeedRepeats();
    void emptySet();
    void name();
};

void TicketDrawTest::everyTicketEquallyLikely()
{
    // As the program draws: a new seed for every examination, one draw.
    QList<int> drawn(5, 0);
    for (quint32 seed = 1; seed <= 5000; ++seed) {
        Random random(seed);
        const int ticket = DrawTicket(5, random);
        QVERIFY(ticket >= 0 && ticket < 5);
        ++drawn[ticket];
    }
    for (int ticket = 0; ticket < 5; ++ticket) {
        QVERIFY2(
            drawn[ticket] >= 900 && drawn[ticket] <= 1100,
            qPrintable(QStringLiteral("ticket %1 drawn %2 times").arg(ticket).arg(drawn[ticket])));
    }
}

void TicketDrawTest::fixedSeedRepeats()
{
    Random random(42);
    QList<int> first;
    for (int i = 0; i < 20; ++i)
        first << DrawTicket(7, random);
    random.Randomize();
    QList<int> again;
    for (int i = 0; i < 20; ++i)
        again << DrawTicket(7, random);
    QCOMPARE(again, first);
}

void TicketDrawTest::emptySet()
{
    Random random(1);
    QCOMPARE(DrawTicket(0, random), -1);
    QCOMPARE(random.rnd(0), 0);
}

void TicketDrawTest::name()
{
    QCOMPARE(TicketName(QStringLiteral("Охрана труда"), 3),
             QStringLiteral("Охрана труда. Билет № 3"));
}

DODO_TEST_GUILESS_MAIN(TicketDrawTest)
#include "tst_TicketDraw.moc"
