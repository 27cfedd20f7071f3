// Scoring: the outcome, flags and counts of each question type, and the result of the
// three scoring types.
#include "Scoring.h"
#include "TestMain.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// A question from a line of its slots:
//   choice:   R / r a right answer ticked / not ticked, W / w a wrong one;
//   sequence: code:entered, "-" for nothing entered;
//   matching: S a statement, correct:entered an association;
//   numeric:  right~deviation=entered, or right~deviation with nothing entered.
TQuestEl question(int type, const QString& line, bool answered)
{
    TQuestEl q;
    q.QuestType = type;
    q.Answered = answered;
    // Tokens are split on blanks with empty ones skipped, so an empty line gives a question with
    // no answer slots, as the row "numeric without an answer row" needs.
    for (const QString& token : line.split(' ', Qt::SkipEmptyParts)) {
        TAnsEl a;
        if (type == qtChoice) {
            // Only "R" or "r" marks a right answer, and the case of the letter says whether it is
            // ticked: "R" is a right answer ticked, "w" a wrong one left unticked.
            a.Correct = token.toUpper() == "R" ? 1 : 0;
            a.Chosen = token[0].isUpper();
        } else if (type == qtNumeric) {
            // The "=entered" part is optional; "2.5~0.1=2.6" gives the right value 2.5, the
            // deviation 0.1 and the entry 2.6.
            const auto m = QRegularExpression("(.+)~([^=]+)(?:=(.+))?").match(token);
            a.AnsNumber = m.captured(1).toDouble();
            a.Prec = m.captured(2).toDouble();
            // Without "=..." only two groups match, so the slot counts as not entered, and
            // AnsNumSet reads the empty third capture as 0.
            a.Chosen = m.lastCapturedIndex() == 3;
            a.AnsNumSet = m.captured(3).toDouble();
        } else if (token == "S") {
            // A statement slot of a matching question keeps Correct, Chosen and AnsNum at their
            // defaults.
            a.AnsType = 1;
        } else {
            // The text after the first colon is the entry; "-" means nothing was entered, which
            // leaves Chosen false and AnsNum -1.
            const QString entered = token.section(':', 1);
            (type == qtSequence ? a.AnsCode : a.Correct) = token.section(':', 0, 0).toInt();
            a.AnsType = type == qtMatching ? 2 : 0;
            a.Chosen = entered != "-";
            a.AnsNum = a.Chosen ? entered.toInt() : -1;
        }
        q.Answers << a;
    }
    return q;
}

// The slots' flags flCorrAns, flSelAns, flSelCorrAns as three digits each.
QString flags(const TQuestEl& q)
{
    // Each answer slot adds one group of three digits, in slot order and separated by blanks, so a
    // question without slots gives an empty string.
    QStringList result;
    for (const TAnsEl& a : q.Answers)
        result << QStringLiteral("%1%2%3").arg(a.flCorrAns).arg(a.flSelAns).arg(a.flSelCorrAns);
    return result.join(' ');
}

// Questions from outcome letters: R right, I incomplete (2 of 3 right answers ticked),
// W wrong, S not answered, T a choice ticked and unticked again.
QList<TQuestEl> questions(const QString& outcomes)
{
    QList<TQuestEl> result;
    for (QChar c : outcomes) {
        // The letters S and T both give "r w", with nothing ticked; only the answered flag tells
        // them apart, so T is answered but has no tick.
        const QString line = c == 'R' ? "R w" : c == 'I' ? "R R r w" : c == 'W' ? "R W" : "r w";
        result << question(qtChoice, line, c != 'S');
    }
    return result;
}

} // namespace

// Two data-driven checks: question scores one question at a time, and mark scores a list of
// questions and checks the mark and each question's points.
class ScoringTest : public QObject
{
    Q_OBJECT

private slots:
    void question_data();
    void question();
    void mark_data();
    void mark();
};

void ScoringTest::question_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("flags");
    // Each expected list gives the three counts in the order shown in this column's comment.
    QTest::addColumn<QList<int>>("counts"); // CorrAnsCnt, SelAnsCnt, SelCorrAnsCnt

    using C = QList<int>;
    QTest::newRow("choice: every right answer ticked")
        << int(qtChoice) << "R R w" << true << int(qoRight) << "111 111 000" << C{2, 2, 2};
    QTest::newRow("choice: some right answers ticked")
        << int(qtChoice) << "R r r w" << true << int(qoIncomplete) << "111 100 100 000"
        << C{3, 1, 1};
    QTest::newRow("choice: a wrong answer ticked")
        << int(qtChoice) << "R R W" << true << int(qoWrong) << "111 111 010" << C{2, 3, 2};
    QTest::newRow("choice: ticked and unticked again")
        << int(qtChoice) << "r r w" << true << int(qoSkipped) << "100 100 000" << C{2, 0, 0};
    QTest::newRow("choice without right answers, none ticked")
        << int(qtChoice) << "w w" << true << int(qoRight) << "000 000" << C{0, 0, 0};
    QTest::newRow("choice not answered")
        << int(qtChoice) << "R R w" << false << int(qoSkipped) << "111 111 000" << C{2, 2, 2};
    QTest::newRow("sequence in order")
        << int(qtSequence) << "1:1 2:2 3:3" << true << int(qoRight) << "111 111 111" << C{3, 3, 3};
    QTest::newRow("sequence with one out of place")
        << int(qtSequence) << "1:1 2:3 3:2" << true << int(qoWrong) << "111 110 110" << C{3, 3, 1};
    QTest::newRow("sequence with one not numbered")
        << int(qtSequence) << "1:1 2:2 3:-" << true << int(qoWrong) << "111 111 100" << C{3, 2, 2};
    QTest::newRow("matching, every association right")
        << int(qtMatching) << "S S 1:1 2:2" << true << int(qoRight) << "000 000 111 111"
        << C{2, 2, 2};
    QTest::newRow("matching, one association wrong")
        << int(qtMatching) << "S S 1:2 2:2 1:-" << true << int(qoWrong) << "000 000 110 111 100"
        << C{3, 2, 1};
    QTest::newRow("numeric 2.6 for 2.5 ± 0.1")
        << int(qtNumeric) << "2.5~0.1=2.6" << true << int(qoRight) << "111" << C{1, 1, 1};
    QTest::newRow("numeric 2.4 for 2.5 ± 0.1")
        << int(qtNumeric) << "2.5~0.1=2.4" << true << int(qoRight) << "111" << C{1, 1, 1};
    QTest::newRow("numeric just outside the bound")
        << int(qtNumeric) << "2.5~0.1=2.61" << true << int(qoWrong) << "110" << C{1, 1, 0};
    QTest::newRow("numeric exact, no deviation")
        << int(qtNumeric) << "-1000.3~0=-1000.3" << true << int(qoRight) << "111" << C{1, 1, 1};
    QTest::newRow("numeric not answered, 0 within the bound")
        << int(qtNumeric) << "0.05~0.1" << false << int(qoSkipped) << "101" << C{1, 0, 1};
    QTest::newRow("numeric without an answer row")
        << int(qtNumeric) << "" << true << int(qoSkipped) << "" << C{0, 0, 0};
}

void ScoringTest::question()
{
    QFETCH(int, type);
    QFETCH(QString, line);
    QFETCH(bool, answered);
    QFETCH(int, outcome);
    QFETCH(QString, flags);
    QFETCH(QList<int>, counts);

    // The :: prefix picks the namespace helpers, because this slot is also named question and the
    // fetched string is named flags.
    TQuestEl q = ::question(type, line, answered);
    // ScoreQuestion changes q in place, setting the outcome, the slots' flags and the counts that
    // are read back below.
    ScoreQuestion(q);
    QCOMPARE(q.Outcome, outcome);
    QCOMPARE(::flags(q), flags);
    QCOMPARE((QList<int>{q.CorrAnsCnt, q.SelAnsCnt, q.SelCorrAnsCnt}), counts);
}

void ScoringTest::mark_data()
{
    QTest::addColumn<int>("testType");
    QTest::addColumn<QString>("outcomes");
    QTest::addColumn<QList<double>>("balls");
    QTest::addColumn<double>("mark");

    // Type 1: shares for 5, 4 and 3 of 0.9, 0.75 and 0.5; no points.
    const QList<double> none(10, 0.0);
    // Type 1 takes the share of right questions: 8 of 10 is 0.8, below 0.9 but not below 0.75, so
    // the mark is 4.
    QTest::newRow("1: 8 of 10 right") << 1 << "RRRRRRRRWS" << none << 4.0;
    // The incomplete question does not count as right, so 9 of 10 gives 0.9, which equals the
    // share for 5.
    QTest::newRow("1: share equal to the one for 5") << 1 << "RRRRRRRRRI" << none << 5.0;
    // 5 of 10 is 0.5, exactly the share for 3; in the next row 4 of 10 is below every share and
    // gives 2.
    QTest::newRow("1: half right") << 1 << "RRRRRWWWWT" << none << 3.0;
    QTest::newRow("1: below every share") << 1 << "RRRRIIWWSS" << none << 2.0;
    // Type 2: 2 points right, 1 for an incomplete one by the share of right answers ticked.
    QTest::newRow("2: points for right and incomplete")
        << 2 << "RIWST" << QList<double>{2, 2.0 / 3, 0, 0, 0} << 2 + 2.0 / 3;
    // Type 3: 2 right, -1 wrong, 0.5 incomplete or skipped.
    QTest::newRow("3: points and penalties")
        << 3 << "RIWST" << QList<double>{2, 0.5, -1, 0.5, 0.5} << 2.5;
    // Any other scoring type gives a mark of 0 and no points.
    QTest::newRow("other scoring type") << 0 << "RW" << QList<double>{0, 0} << 0.0;
}

void ScoringTest::mark()
{
    QFETCH(int, testType);
    QFETCH(QString, outcomes);
    QFETCH(QList<double>, balls);
    QFETCH(double, mark);

    // Values go in by position: right 2, wrong -1, then 0.5 for type 3 (an incomplete or skipped
    // question) or 1 otherwise (an incomplete one in type 2, scaled by its share), then the three
    // shares of type 1.
    const TScoring scoring{testType, 2, -1, testType == 3 ? 0.5 : 1, 0.9, 0.75, 0.5};
    QList<TQuestEl> quests = questions(outcomes);
    // ScoreExam also writes each question's Ball; for type 3, "RIWST" gives 2 + 0.5 - 1 + 0.5 +
    // 0.5 = 2.5.
    QCOMPARE(ScoreExam(quests, scoring), mark);
    QList<double> scored;
    for (const TQuestEl& q : quests)
        scored << q.Ball;
    QCOMPARE(scored, balls);
}

DODO_TEST_GUILESS_MAIN(ScoringTest)
#include "tst_Scoring.moc"
