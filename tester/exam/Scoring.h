#pragma once

#include "QuestEl.h"
#include "ScoringType.h"

// The regulation's values the scoring uses.
struct TScoring
{
    int TestType = 0;   // ScoringType
    double Correct = 0; // points of a right answer
    double Wrong = 0;   // points of a wrong answer (type 3; may be negative)
    double Missed = 0;  // points of an incomplete answer (type 2: per share of the right
                        // answers ticked), of an incomplete or skipped one (type 3)
    double Ex = 0;      // shares of right answers for the marks 5, 4, 3 (type 1)
    double Good = 0;
    double Satisf = 0;
};

// Flags of the slots, counts and outcome of one question, from what was entered:
//   choice: wrong when a wrong answer is ticked, else right when every right answer is
//     ticked, else incomplete when some are; a question with right answers of which none is
//     ticked (every tick taken back) is skipped;
//   sequence, matching (associations only): right when every slot's number is right, else
//     wrong;
//   numeric: right when the value lies within the allowed deviation, the bound included;
//   any question not answered is skipped, its flags and counts computed all the same.
void ScoreQuestion(TQuestEl& quest);

// Scores every question and the whole: the points of each question (Ball) and the result,
// a mark 2..5 by the share of right questions (type 1, no points), the sum of the points
// for right and incomplete answers (type 2), or the sum of points and penalties (type 3);
// 0 for any other type.
double ScoreExam(QList<TQuestEl>& quests, const TScoring& scoring);
