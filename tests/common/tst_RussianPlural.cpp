/*
 * Checks countOf with the one, few and many noun forms, in words meaning correct answers. Rows
 * show 1, 21, 101 and 1001 taking the one form. 2 to 4 and 22 take the few form, while 0, 5 to 20,
 * 25, 111, 112 and 1013 take the many form. Negative counts choose like their absolute value and
 * keep their minus sign in the text.
 */
#include "RussianPlural.h"
#include "TestMain.h"

#include <QTest>

// The form a noun takes after a number: the last two digits decide, 11 to 14 always take the
// many form, and a sign changes nothing.
class tst_RussianPlural : public QObject
{
    Q_OBJECT

private slots:
    void formByCount_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        // 111, 112 and 1013 end in 11 to 14 and take the many form despite their last digit.
        const QList<std::pair<qint64, const char*>> cases{
            {0, "0 правильных ответов"},     {1, "1 правильный ответ"},
            {2, "2 правильных ответа"},      {4, "4 правильных ответа"},
            {5, "5 правильных ответов"},     {11, "11 правильных ответов"},
            {12, "12 правильных ответов"},   {14, "14 правильных ответов"},
            {21, "21 правильный ответ"},     {22, "22 правильных ответа"},
            {25, "25 правильных ответов"},   {101, "101 правильный ответ"},
            {111, "111 правильных ответов"}, {112, "112 правильных ответов"},
            {1001, "1001 правильный ответ"}, {1013, "1013 правильных ответов"},
            {-1, "-1 правильный ответ"},     {-3, "-3 правильных ответа"},
            {-12, "-12 правильных ответов"}, {-121, "-121 правильный ответ"},
        };
        // Each row is named after its count, so a failure names the number.
        for (const auto& [n, text] : cases)
            QTest::newRow(qPrintable(QString::number(n))) << n << QString::fromUtf8(text);
    }
    void formByCount()
    {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(countOf(n, QStringLiteral("правильный ответ"), QStringLiteral("правильных ответа"),
                         QStringLiteral("правильных ответов")),
                 text);
    }
};

DODO_TEST_GUILESS_MAIN(tst_RussianPlural)
#include "tst_RussianPlural.moc"
