#pragma once

#include <QString>

// How a regulation scores an examination (TestOpt.TestType, copied to Protocol.TestType).
// The values are the stored ones.
enum ScoringType : int
{
    stMarks = 1,              // "4-х балльная оценка"
    stPoints = 2,             // "Сумма баллов за правильные ответы"
    stPointsAndPenalties = 3, // "Сумма баллов и штрафов"
};

// Whether the result is a sum of points (types 2 and 3) rather than a mark.
bool scoresPoints(int type);

// The name of a stored scoring type; empty for a value that is no type.
QString scoringTypeName(int type);
