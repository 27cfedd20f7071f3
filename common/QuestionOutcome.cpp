/*
 * Maps each stored question outcome from 0 to 3 to its display name, and any other value to an
 * empty string.
 */
#include "QuestionOutcome.h"

QString questionOutcomeName(int outcome)
{
    switch (outcome) {
    case qoSkipped:
        return QStringLiteral("Пропущен");
    case qoRight:
        return QStringLiteral("Верный");
    case qoWrong:
        return QStringLiteral("Неверный");
    case qoIncomplete:
        return QStringLiteral("Неполный");
    default:
        return {};
    }
}
