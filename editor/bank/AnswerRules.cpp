/*
 * Small rules for editing answers: question type changes and parsing, choosing a free answer
 * number, and warnings for choice questions.
 */
#include "AnswerRules.h"

#include <algorithm>

namespace bank {

namespace {

int largestOf(const QList<int>& codes)
{
    // An empty list gives 0, so the first free number becomes 1.
    return codes.isEmpty() ? 0 : *std::max_element(codes.begin(), codes.end());
}

} // namespace

bool questTypeChanged(int typeAtEditStart, int currentType)
{
    return readQuestionType(typeAtEditStart) != readQuestionType(currentType);
}

int questTypeFromChoice(const QVariant& choice)
{
    bool ok = false;
    const int type = choice.toString().trimmed().toInt(&ok);
    // E.g. " 3 " gives 3; text that is not a number falls back to qtChoice.
    return ok ? type : qtChoice;
}

int newAnsCode(int rowsBefore, const QList<int>& storedCodes)
{
    const int candidate = rowsBefore + 1;
    // E.g. rowsBefore 2 with stored {1,3}: 3 is taken, so 4; with {1,2} the result is 3.
    return storedCodes.contains(candidate) ? largestOf(storedCodes) + 1 : candidate;
}

AnsCodeChoice chooseAnsCode(int typed, const int* ownStored, const QList<int>& storedCodes)
{
    // ownStored is null for a new answer; keeping one's own number is never a clash.
    if (ownStored && *ownStored == typed)
        return {typed, false};
    QList<int> others = storedCodes;
    if (ownStored)
        others.removeOne(*ownStored);
    // E.g. typed 2, own 5, stored {1,2,5}: 2 belongs to another answer, so {6, true}.
    if (others.contains(typed))
        return {largestOf(storedCodes) + 1, true};
    return {typed, false};
}

QString ansCodeTakenMessage(int ansCode)
{
    return QStringLiteral("Для выбранного тестового задания, ответ с №п/п %1 уже существует."
                          "\r\nАвтоматически устанавливается доступный номер.")
        .arg(ansCode);
}

QString choiceAnswersWarning(int questType, int answerCount, int correctSum)
{
    // Only choice questions with two or more answers are checked; e.g. 3 answers all marked
    // correct warn that none is wrong.
    if (questType != qtChoice || answerCount <= 1)
        return {};
    if (correctSum == 0)
        return QStringLiteral("Не указано ни одного верного ответа.");
    if (correctSum == answerCount)
        return QStringLiteral("Не указано ни одного неверного ответа.");
    return {};
}

} // namespace bank
