/*
 * Scores the answered questions and the examination. ScoreQuestion zeroes, then fills, each slot's
 * flags and each question's counts, and picks an outcome by the question's type. ScoreExam runs
 * ScoreQuestion over every question, turns outcomes into points by the regulation's type, and
 * returns the mark or the sum. Ball and the flags hold their values only after ScoreExam.
 */
#include "Scoring.h"

#include <algorithm>
#include <cmath>

namespace {

// Decimal values read from text and from the bank differ from their binary doubles by a
// few units in the last place; the bound of a numeric answer allows for that much.
bool withinBound(double entered, double right, double prec)
{
    // Example: right 0.3, prec 0.1, entered 0.4: the binary difference is slightly above 0.1. The
    // 1e-12 allowance, scaled by the largest magnitude or by 1, lets it pass.
    const double scale = std::max({1.0, std::abs(entered), std::abs(right), std::abs(prec)});
    return std::abs(entered - right) <= prec + 1e-12 * scale;
}

int scoreChoice(TQuestEl& q)
{
    bool wrongTicked = false;
    for (TAnsEl& a : q.Answers) {
        // Counts add onto the totals ScoreQuestion zeroed. A single wrong tick decides the
        // outcome, whatever else is ticked.
        a.flCorrAns = a.Correct == 1 ? 1 : 0;
        q.CorrAnsCnt += a.flCorrAns;
        if (a.Chosen) {
            a.flSelCorrAns = a.flCorrAns;
            q.SelCorrAnsCnt += a.flSelCorrAns;
            wrongTicked = wrongTicked || a.flCorrAns == 0;
        }
    }
    if (wrongTicked)
        return qoWrong;
    if (q.SelCorrAnsCnt == q.CorrAnsCnt)
        return qoRight;
    return q.SelCorrAnsCnt > 0 ? qoIncomplete : qoSkipped;
}

// Sequence and matching: the slots from first on are scored by the number entered.
int scoreOrder(TQuestEl& q, int first, bool byCorrect)
{
    for (int k = first; k < q.Answers.size(); ++k) {
        TAnsEl& a = q.Answers[k];
        a.flCorrAns = 1;
        ++q.CorrAnsCnt;
        // Sequence compares the number entered with AnsCode, its right position; matching compares
        // it with Correct, the matching code. Every slot counts as one right answer, so one
        // mismatch makes the question wrong.
        a.flSelCorrAns = a.AnsNum == (byCorrect ? a.Correct : a.AnsCode) ? 1 : 0;
        q.SelCorrAnsCnt += a.flSelCorrAns;
    }
    return q.SelCorrAnsCnt == q.CorrAnsCnt ? qoRight : qoWrong;
}

int scoreNumeric(TQuestEl& q)
{
    // Only the first slot is read; any further slot is left with zero flags.
    if (q.Answers.isEmpty())
        return qoSkipped;
    TAnsEl& a = q.Answers.first();
    a.flCorrAns = 1;
    q.CorrAnsCnt = 1;
    a.flSelCorrAns = withinBound(a.AnsNumSet, a.AnsNumber, a.Prec) ? 1 : 0;
    q.SelCorrAnsCnt = a.flSelCorrAns;
    return a.flSelCorrAns ? qoRight : qoWrong;
}

} // namespace

void ScoreQuestion(TQuestEl& q)
{
    q.Ball = 0;
    q.CorrAnsCnt = q.SelAnsCnt = q.SelCorrAnsCnt = 0;
    // Matching statements lead the slots and only the associations take an entry, so only slots
    // from first on can count as selected.
    const int first = q.QuestType == qtMatching ? statementCount(q) : 0;
    for (int k = 0; k < q.Answers.size(); ++k) {
        TAnsEl& a = q.Answers[k];
        a.flCorrAns = a.flSelCorrAns = 0;
        a.flSelAns = k >= first && a.Chosen ? 1 : 0;
        q.SelAnsCnt += a.flSelAns;
    }

    int outcome = qoSkipped;
    switch (q.QuestType) {
    case qtChoice:
        outcome = scoreChoice(q);
        break;
    case qtSequence:
        outcome = scoreOrder(q, 0, false);
        break;
    case qtMatching:
        outcome = scoreOrder(q, first, true);
        break;
    case qtNumeric:
        outcome = scoreNumeric(q);
        break;
    default:
        break;
    }
    // The flags and counts stay as computed, for the protocol, even when the outcome becomes
    // skipped.
    q.Outcome = q.Answered ? outcome : qoSkipped;
}

double ScoreExam(QList<TQuestEl>& quests, const TScoring& s)
{
    int right = 0;
    double sum = 0;
    for (TQuestEl& q : quests) {
        ScoreQuestion(q);
        if (q.Outcome == qoRight)
            ++right;
        switch (s.TestType) {
        case stPoints:
            if (q.Outcome == qoRight)
                q.Ball = s.Correct;
            else if (q.Outcome == qoIncomplete)
                q.Ball = q.SelCorrAnsCnt * s.Missed / q.CorrAnsCnt;
            break;
        case stPointsAndPenalties:
            // Skipped questions get Missed as well as incomplete ones.
            q.Ball = q.Outcome == qoRight ? s.Correct : q.Outcome == qoWrong ? s.Wrong : s.Missed;
            break;
        default:
            break;
        }
        sum += q.Ball;
    }
    switch (s.TestType) {
    case stMarks: {
        const double share = quests.isEmpty() ? 0 : double(right) / double(quests.size());
        // Example: 8 right of 10 with Ex 0.9 and Good 0.75 gives share 0.8, so mark 4.
        return share >= s.Ex ? 5 : share >= s.Good ? 4 : share >= s.Satisf ? 3 : 2;
    }
    case stPoints:
    case stPointsAndPenalties:
        return sum;
    default:
        return 0;
    }
}
