#pragma once

#include "QuestionType.h"

#include <QList>
#include <QString>
#include <QVariant>

// Rules of an item's answers and of its question type that the item editor applies:
// answer numbers (AnsCode), the right/wrong check of a choice item, and when a type change
// discards the answers.
namespace bank {

// Whether changing an item from one type to another discards its answers: the types differ
// once 0 is read as 1.
bool questTypeChanged(int typeAtEditStart, int currentType);

// The type a value chosen in the type column stands for: a whole number as it is; an empty
// value, or one that is not a whole number, is 1.
int questTypeFromChoice(const QVariant& choice);

// The number of a new answer. rowsBefore: the answers the grid it is added to held (for a
// matching item, the answers of that side only); storedCodes: every stored answer number of
// the item (both sides). The next place (rowsBefore + 1) unless it is taken, then the
// largest stored number + 1.
int newAnsCode(int rowsBefore, const QList<int>& storedCodes);

struct AnsCodeChoice
{
    int ansCode = 0;
    bool collided = false; // the typed number was taken: tell the user (ansCodeTakenMessage)
};

// The number of an answer whose number the user changed, when it is posted. ownStored: the
// answer's stored number (null for a new answer); storedCodes: every stored answer number of
// the item, the answer's own included. The answer's own number is never a collision; a
// number another answer has becomes the largest stored number + 1.
AnsCodeChoice chooseAnsCode(int typed, const int* ownStored, const QList<int>& storedCodes);

// The message shown when a typed answer number is taken; caption "Внимание", information icon.
QString ansCodeTakenMessage(int ansCode);

// The warning after an answer of a choice item is posted, empty when none: given for type 1
// only (not for a stored 0) with more than one answer that are all wrong or all right.
// correctSum adds up the answers' Correct values. Caption "Внимание!", information icon.
QString choiceAnswersWarning(int questType, int answerCount, int correctSum);

} // namespace bank
