#pragma once

#include "QuestEl.h"

class Random;

// One Answer row of a test item as the bank stores it.
struct TAnswerRow
{
    int AnsCode = 0;
    QString AnsText;
    int Correct = 0;
    int AnsType = 0; // MatchingSide of a matching item's answer
    double AnsNumber = 0;
    double Prec = 0;
};

// The answer slots of a question of the given type from its answer rows in AnsCode order:
//   choice, sequence: every row, in a random order; a choice slot is numbered 1..n in the
//     order shown, a sequence slot carries no number yet (-1);
//   matching: the statements (msStatement) first in stored order, numbered 1..S, then the
//     associations (msAssociation) in a random order, without a number; rows of neither side
//     get no slot;
//   numeric: one slot of the first row's right value and deviation;
//   any other type, or no rows: no slot.
QList<TAnsEl> PlaceAnswers(int questType, const QList<TAnswerRow>& rows, Random& random);
