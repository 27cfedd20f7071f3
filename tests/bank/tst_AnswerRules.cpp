// Answer numbers, the right/wrong warnings of choice items and the type change that discards
// an item's answers.
#include "AnswerRules.h"
#include "TestMain.h"

#include <QTest>

using namespace bank;

// Each test slot has a matching _data slot that fills the rows; QFETCH reads that row's columns by
// name, so the names in addColumn and QFETCH must agree.
class TestAnswerRules : public QObject
{
    Q_OBJECT

private slots:
    void newAnswerNumber_data();
    void newAnswerNumber();
    void editedAnswerNumber_data();
    void editedAnswerNumber();
    void typeChange_data();
    void typeChange();
    void typeChoice_data();
    void typeChoice();
    void choiceWarning_data();
    void choiceWarning();
};

// In every row the number is rowsBefore + 1 when no stored answer holds it, and a larger free
// number when one does. For example, with 2 rows and 1, 3 stored, 3 is taken and the row expects
// 4. With 0 rows and statements 1, 2 stored, 1 is taken and the row expects 3.
void TestAnswerRules::newAnswerNumber_data()
{
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("number");

    QTest::newRow("first answer") << 0 << QList<int>{} << 1;
    QTest::newRow("next in order") << 3 << QList<int>{1, 2, 3} << 4;
    QTest::newRow("after deleting 2 of 1, 2, 3") << 2 << QList<int>{1, 3} << 4;
    QTest::newRow("after deleting the last") << 2 << QList<int>{1, 2} << 3;
    // Matching: the side being extended counts its own rows, the numbers are shared.
    QTest::newRow("first association after statements 1, 2") << 0 << QList<int>{1, 2} << 3;
    QTest::newRow("second statement after 1 and association 3") << 1 << QList<int>{1, 3} << 2;
}

void TestAnswerRules::newAnswerNumber()
{
    QFETCH(int, rowsBefore);
    QFETCH(QList<int>, stored);
    QFETCH(int, number);
    QCOMPARE(newAnsCode(rowsBefore, stored), number);
}

// With 1, 2 and 4 stored, a typed number is kept when it is the answer's own or is free. One held
// by another answer gives 5, one past the largest stored, and is flagged as a collision. This
// holds even when the answer being edited owns 4, the largest.
void TestAnswerRules::editedAnswerNumber_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("own"); // 0: a new answer
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("collided");

    const QList<int> stored{1, 2, 4};
    QTest::newRow("own number retyped") << 2 << 2 << stored << 2 << false;
    QTest::newRow("free number kept") << 3 << 2 << stored << 3 << false;
    QTest::newRow("another's number") << 4 << 2 << stored << 5 << true;
    QTest::newRow("largest onto another's") << 1 << 4 << stored << 5 << true;
    QTest::newRow("new answer, taken number") << 1 << 0 << stored << 5 << true;
    QTest::newRow("new answer, free number") << 7 << 0 << stored << 7 << false;
}

void TestAnswerRules::editedAnswerNumber()
{
    QFETCH(int, typed);
    QFETCH(int, own);
    QFETCH(QList<int>, stored);
    QFETCH(int, number);
    QFETCH(bool, collided);
    // An own number of 0 in the rows is passed as a null pointer, which is how a new answer
    // without a number of its own is asked for.
    const AnsCodeChoice choice = chooseAnsCode(typed, own ? &own : nullptr, stored);
    QCOMPARE(choice.ansCode, number);
    QCOMPARE(choice.collided, collided);
}

// Going between stored type 0 and type 1 (choice) does not count as a change in either direction.
// Any other pair of different types does, and only those rows expect the item's answers to be
// discarded.
void TestAnswerRules::typeChange_data()
{
    QTest::addColumn<int>("atEditStart");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("changed");

    QTest::newRow("stored 0 shown as choice, choice picked") << 0 << 1 << false;
    QTest::newRow("choice to 0") << 1 << 0 << false;
    QTest::newRow("0 to sequence") << 0 << 2 << true;
    QTest::newRow("choice to sequence") << 1 << 2 << true;
    QTest::newRow("matching to numeric") << 3 << 4 << true;
    QTest::newRow("unchanged") << 4 << 4 << false;
}

void TestAnswerRules::typeChange()
{
    QFETCH(int, atEditStart);
    QFETCH(int, current);
    QFETCH(bool, changed);
    QCOMPARE(questTypeChanged(atEditStart, current), changed);
}

// The type key is read from an int or from its text. An empty string, a null variant or text that
// is not a number all give type 1.
void TestAnswerRules::typeChoice_data()
{
    QTest::addColumn<QVariant>("choice");
    QTest::addColumn<int>("type");

    QTest::newRow("key") << QVariant(3) << 3;
    QTest::newRow("key as text") << QVariant("2") << 2;
    QTest::newRow("empty") << QVariant(QString()) << 1;
    QTest::newRow("null") << QVariant() << 1;
    QTest::newRow("not a number") << QVariant("Число") << 1;
}

void TestAnswerRules::typeChoice()
{
    QFETCH(QVariant, choice);
    QFETCH(int, type);
    QCOMPARE(questTypeFromChoice(choice), type);
}

// Warnings come only for type 1 with more than one answer. A sum of 0 means no right answer, and a
// sum equal to the count means no wrong one. A single answer, stored type 0 and a sequence (type
// 2) all give an empty string, even when every answer is wrong.
void TestAnswerRules::choiceWarning_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("sum");
    QTest::addColumn<QString>("warning");

    const QString noRight = QStringLiteral("Не указано ни одного верного ответа.");
    const QString noWrong = QStringLiteral("Не указано ни одного неверного ответа.");
    QTest::newRow("one answer, wrong") << 1 << 1 << 0 << QString();
    QTest::newRow("one answer, right") << 1 << 1 << 1 << QString();
    QTest::newRow("all wrong") << 1 << 2 << 0 << noRight;
    QTest::newRow("all right") << 1 << 3 << 3 << noWrong;
    QTest::newRow("mixed") << 1 << 3 << 1 << QString();
    QTest::newRow("stored 0, all wrong") << 0 << 2 << 0 << QString();
    QTest::newRow("sequence") << 2 << 3 << 0 << QString();
}

void TestAnswerRules::choiceWarning()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(int, sum);
    QFETCH(QString, warning);
    QCOMPARE(choiceAnswersWarning(type, count, sum), warning);
}

DODO_TEST_GUILESS_MAIN(TestAnswerRules)
#include "tst_AnswerRules.moc"
