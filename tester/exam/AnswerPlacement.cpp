/*
 * Turns a question's stored answer rows into the slots the examination shows, shuffling through
 * RandomOrder where the type asks for it. slotOf copies one row into a slot, shuffled applies a
 * random order to a list of rows, and PlaceAnswers picks the layout by question type and sets each
 * slot's number.
 */
#include "AnswerPlacement.h"

#include "QuestionDraw.h"

namespace {

TAnsEl slotOf(const TAnswerRow& row, int ansType)
{
    TAnsEl slot;
    slot.AnsCode = row.AnsCode;
    slot.AnsText = row.AnsText;
    slot.Correct = row.Correct;
    slot.AnsType = ansType;
    return slot;
}

// The rows' slots in a random order.
QList<TAnsEl> shuffled(const QList<TAnswerRow>& rows, int ansType, Random& random)
{
    QList<TAnsEl> placed;
    for (int i : RandomOrder(int(rows.size()), random))
        placed << slotOf(rows.at(i), ansType);
    return placed;
}

} // namespace

QList<TAnsEl> PlaceAnswers(int questType, const QList<TAnswerRow>& rows, Random& random)
{
    QList<TAnsEl> placed;
    switch (questType) {
    case qtChoice:
    case qtSequence:
        placed = shuffled(rows, 0, random);
        for (int k = 0; k < placed.size(); ++k)
            placed[k].AnsNum = questType == qtChoice ? k + 1 : -1;
        break;
    case qtMatching: {
        QList<TAnswerRow> associations;
        for (const TAnswerRow& row : rows) {
            if (row.AnsType == msStatement) {
                placed << slotOf(row, msStatement);
                // The number is set after appending, so the first statement gets 1 and the second
                // 2.
                placed.last().AnsNum = int(placed.size());
            } else if (row.AnsType == msAssociation) {
                associations << row;
            }
        }
        // The associations are shuffled apart from the statements, so the statements keep their
        // stored order ahead of them.
        for (TAnsEl& slot : shuffled(associations, msAssociation, random)) {
            slot.AnsNum = -1;
            placed << slot;
        }
        break;
    }
    case qtNumeric:
        if (!rows.isEmpty()) {
            TAnsEl slot;
            slot.AnsNum = 1;
            slot.AnsCode = rows.first().AnsCode;
            slot.AnsNumber = rows.first().AnsNumber;
            slot.Prec = rows.first().Prec;
            placed << slot;
        }
        break;
    default:
        break;
    }
    return placed;
}
