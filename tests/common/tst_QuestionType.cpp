/*
 * A table-driven test of readQuestionType, isQuestionType and questionTypeName. Stored 0 and 1
 * both read as qtChoice, and 2 to 4 as sequence, matching and numeric, each with its Russian name.
 * Values outside 0 to 4, as 5 and -1 show, pass through unchanged, are not types and have an empty
 * name.
 */
#include "QuestionType.h"
#include "TestMain.h"

#include <QTest>

// Every reader of a stored question type reads 0 as a choice item and nothing else as
// another value.
class TestQuestionType : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
};

void TestQuestionType::reading_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read");
    QTest::addColumn<bool>("isType");
    QTest::addColumn<QString>("name");
    // Zero, the value an empty document holds, is read as a choice item like 1.
    QTest::newRow("empty document") << 0 << int(qtChoice) << true << "Множественный выбор";
    QTest::newRow("choice") << 1 << int(qtChoice) << true << "Множественный выбор";
    QTest::newRow("sequence") << 2 << int(qtSequence) << true
                              << "Восстановление последовательности";
    QTest::newRow("matching") << 3 << int(qtMatching) << true << "Установление соответствия";
    QTest::newRow("numeric") << 4 << int(qtNumeric) << true << "Ввод числового ответа";
    // Out-of-range values come back as they are, not clamped to a known type.
    QTest::newRow("above") << 5 << 5 << false << "";
    QTest::newRow("below") << -1 << -1 << false << "";
}

void TestQuestionType::reading()
{
    QFETCH(int, stored);
    QFETCH(int, read);
    QFETCH(bool, isType);
    QFETCH(QString, name);
    QCOMPARE(readQuestionType(stored), read);
    QCOMPARE(isQuestionType(readQuestionType(stored)), isType);
    QCOMPARE(questionTypeName(stored), name);
}

DODO_TEST_GUILESS_MAIN(TestQuestionType)
#include "tst_QuestionType.moc"
