#pragma once

#include <QString>

// The outcome of one examination question (TQuestEl::Outcome, stored in ProtQuest.Correct).
// The values are the stored ones.
enum QuestionOutcome : int
{
    qoSkipped = 0,    // "Пропущен"
    qoRight = 1,      // "Верный"
    qoWrong = 2,      // "Неверный"
    qoIncomplete = 3, // "Неполный"
};

// The name of a stored outcome; empty for a value that is no outcome.
QString questionOutcomeName(int outcome);
