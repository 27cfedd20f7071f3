// Answer slots of the four question types: choice and sequence shuffled, matching with its
// statements in stored order and its associations shuffled, numeric from its first row;
// rows of neither matching side and items without answers give no slot.
#include "AnswerPlacement.h"
#include "Random.h"
#include "TestMain.h"

#include <QSet>
#include <QTest>

namespace {

// Builds a stored answer row whose text is "ответ" plus its code, so each slot's text can be
// checked against its code. The two trailing zeros sit where the numeric test puts the number and
// the precision.
TAnswerRow row(int code, int correct = 0, int ansType = 0)
{
    return TAnswerRow{code, QStringLiteral("ответ %1").arg(code), correct, ansType, 0, 0};
}

// Collects the answer codes of the slots from index `from` onward. The matching test passes 2 to
// take only the associations that follow the two statements.
QList<int> codes(const QList<TAnsEl>& placed, int from = 0)
{
    QList<int> result;
    for (int k = from; k < placed.size(); ++k)
        result << placed[k].AnsCode;
    return result;
}

} // namespace

class AnswerPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void choiceAndSequenceShuffled();
    void matching();
    void numericTakesTheFirstRow();
    void noSlots();
};

void AnswerPlacementTest::choiceAndSequenceShuffled()
{
    // Odd codes are the correct rows, so each slot's Correct must equal its code modulo 2. This
    // shows that a row's flag travels with it through the shuffle.
    const QList<TAnswerRow> rows = {row(1, 1), row(2, 0), row(3, 1), row(4, 0), row(5, 1)};
    for (int type : {int(qtChoice), int(qtSequence)}) {
        QSet<QList<int>> orders;
        for (quint32 seed = 1; seed <= 30; ++seed) {
            Random random(seed);
            const QList<TAnsEl> placed = PlaceAnswers(type, rows, random);
            QList<int> order = codes(placed);
            orders << order;
            std::sort(order.begin(), order.end());
            QCOMPARE(order, (QList<int>{1, 2, 3, 4, 5}));
            for (int k = 0; k < placed.size(); ++k) {
                const TAnsEl& s = placed[k];
                // Choice slots are numbered 1, 2, ... in shown order, while sequence slots start
                // unplaced at -1.
                QCOMPARE(s.AnsNum, type == qtChoice ? k + 1 : -1);
                QCOMPARE(s.AnsText, QStringLiteral("ответ %1").arg(s.AnsCode));
                QCOMPARE(s.Correct, s.AnsCode % 2);
                QCOMPARE(s.AnsType, 0);
                QVERIFY(!s.Chosen);
            }
            // A generator made with the same seed must give the same order, so the placement
            // follows only from the generator's state.
            Random again(seed);
            QCOMPARE(codes(PlaceAnswers(type, rows, again)), codes(placed));
        }
        // Five answers have 120 orders. More than 10 distinct ones among 30 seeds shows that the
        // order really varies with the seed.
        QVERIFY(orders.size() > 10);
    }
}

void AnswerPlacementTest::matching()
{
    // Statements 1 and 3, associations 2, 4 and 5 matching code 1 or 3, and a row of
    // neither side.
    const QList<TAnswerRow> rows = {row(1, 1, 1), row(2, 3, 2), row(3, 3, 1),
                                    row(4, 1, 2), row(5, 1, 2), row(6, 0, 0)};
    QSet<QList<int>> orders;
    for (quint32 seed = 1; seed <= 30; ++seed) {
        Random random(seed);
        const QList<TAnsEl> placed = PlaceAnswers(qtMatching, rows, random);
        // Row 6, of neither side, is dropped, so six rows give five slots.
        QCOMPARE(placed.size(), 5);
        QCOMPARE(codes(placed).mid(0, 2), (QList<int>{1, 3}));
        QCOMPARE((QList<int>{placed[0].AnsNum, placed[1].AnsNum}), (QList<int>{1, 2}));
        // The second statement keeps its own Correct of 3; the draw does not change it.
        QCOMPARE(placed[1].Correct, 3);
        QList<int> associations = codes(placed, 2);
        orders << associations;
        std::sort(associations.begin(), associations.end());
        QCOMPARE(associations, (QList<int>{2, 4, 5}));
        for (int k = 0; k < placed.size(); ++k) {
            QCOMPARE(placed[k].AnsType, k < 2 ? 1 : 2);
            if (k >= 2)
                QCOMPARE(placed[k].AnsNum, -1);
        }
    }
    // Three associations have six possible orders. More than three among 30 seeds shows that they
    // are shuffled.
    QVERIFY(orders.size() > 3);
}

void AnswerPlacementTest::numericTakesTheFirstRow()
{
    TAnswerRow first{7, QStringLiteral("не показывается"), 1, 0, 2.5, 0.1};
    TAnswerRow second{8, QString(), 0, 0, 99, 1};
    Random random(1);
    const QList<TAnsEl> placed = PlaceAnswers(qtNumeric, {first, second}, random);
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed[0].AnsNum, 1);
    QCOMPARE(placed[0].AnsCode, 7);
    QCOMPARE(placed[0].AnsNumber, 2.5);
    QCOMPARE(placed[0].Prec, 0.1);
    // The slot starts with nothing entered, with Correct 0 and with empty text, even though the
    // row had 1 and a text. The second row adds nothing.
    QCOMPARE(placed[0].AnsNumSet, 0.0);
    QCOMPARE(placed[0].Correct, 0);
    QVERIFY(placed[0].AnsText.isEmpty());
    QVERIFY(!placed[0].Chosen);
}

void AnswerPlacementTest::noSlots()
{
    Random random(1);
    for (int type : {int(qtChoice), int(qtSequence), int(qtMatching), int(qtNumeric)})
        QVERIFY(PlaceAnswers(type, {}, random).isEmpty());
    // Type 7 is none of the four, and matching rows of types 0 and 5 belong to neither side, so
    // both give no slots.
    QVERIFY(PlaceAnswers(7, {row(1, 1)}, random).isEmpty());
    QVERIFY(PlaceAnswers(qtMatching, {row(1, 0, 0), row(2, 0, 5)}, random).isEmpty());
    // Stored types map to exam types: 0 and negative values count as choice, and 4 is numeric.
    QCOMPARE(examQuestionType(0), int(qtChoice));
    QCOMPARE(examQuestionType(-2), int(qtChoice));
    QCOMPARE(examQuestionType(4), int(qtNumeric));
}

DODO_TEST_GUILESS_MAIN(AnswerPlacementTest)
#include "tst_AnswerPlacement.moc"
