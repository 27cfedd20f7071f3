/*
 * Maps stored scoring type values to whether they sum points and to display names; an unknown
 * value gives false and an empty name.
 */
#include "ScoringType.h"

bool scoresPoints(int type)
{
    return type == stPoints || type == stPointsAndPenalties;
}

QString scoringTypeName(int type)
{
    switch (type) {
    case stMarks:
        return QStringLiteral("4-х балльная оценка");
    case stPoints:
        return QStringLiteral("Сумма баллов за правильные ответы");
    case stPointsAndPenalties:
        return QStringLiteral("Сумма баллов и штрафов");
    default:
        return {};
    }
}
