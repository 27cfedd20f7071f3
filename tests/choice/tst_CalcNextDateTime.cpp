// The next-test date: whole years to the day before, 29 February, fractional years rounded
// to even days, a weekend moved back to Friday.
#include "CalcNextDateTime.h"
#include "TestMain.h"

#include <QTest>

class CalcNextDateTimeTest : public QObject
{
    Q_OBJECT

private slots:
    void nextDate_data();
    void nextDate();
};

// Each row gives a start date, the years and the expected date. Fractional years become years ×
// 365 days rounded half to even, then the day before is taken: 0.3 years is 109.5 days, rounded to
// 110, so 10 January 2024 plus 110 days is 29 April, the day before is Sunday 28 April, and the
// weekend moves it back to Friday 26 April.
void CalcNextDateTimeTest::nextDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("years");
    QTest::addColumn<QDate>("next");

    QTest::newRow("3 years ending on a Sunday") << QDate(2024, 3, 15) << 3.0 << QDate(2027, 3, 12);
    QTest::newRow("29 February in a year without it")
        << QDate(2024, 3, 1) << 1.0 << QDate(2025, 2, 28);
    QTest::newRow("29 February kept in a leap year")
        << QDate(2024, 3, 1) << 4.0 << QDate(2028, 2, 29);
    QTest::newRow("ending on a Saturday") << QDate(2024, 6, 1) << 1.0 << QDate(2025, 5, 30);
    QTest::newRow("0 years: the day before") << QDate(2024, 6, 4) << 0.0 << QDate(2024, 6, 3);
    // The day before a Monday is a Sunday, so 0 years from 3 June lands on Friday 31 May.
    QTest::newRow("0 years on a Monday") << QDate(2024, 6, 3) << 0.0 << QDate(2024, 5, 31);
    QTest::newRow("half a year: 182.5 days to 182")
        << QDate(2024, 1, 10) << 0.5 << QDate(2024, 7, 9);
    QTest::newRow("1.5 years: 547.5 days to 548")
        << QDate(2024, 1, 10) << 1.5 << QDate(2025, 7, 10);
    QTest::newRow("2.5 years: 912.5 days to 912") << QDate(2024, 1, 10) << 2.5 << QDate(2026, 7, 9);
    QTest::newRow("0.3 years: 109.5 days to 110, ending on a Sunday")
        << QDate(2024, 1, 10) << 0.3 << QDate(2024, 4, 26);
}

void CalcNextDateTimeTest::nextDate()
{
    QFETCH(QDate, date);
    QFETCH(double, years);
    QFETCH(QDate, next);

    QCOMPARE(CalcNextDateTime(date, years), next);
}

DODO_TEST_GUILESS_MAIN(CalcNextDateTimeTest)
#include "tst_CalcNextDateTime.moc"
