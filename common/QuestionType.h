#pragma once

#include <QString>

// The kind of a test item (Quest.QuestType, copied to ProtQuest.QuestType): which answers it
// has and how they are shown and scored. The values are the stored ones.
enum QuestionType : int
{
    qtChoice = 1,   // "Множественный выбор"
    qtSequence = 2, // "Восстановление последовательности"
    qtMatching = 3, // "Установление соответствия"
    qtNumeric = 4,  // "Ввод числового ответа"
};

// The type a stored QuestType is read as: 0 (an item made in an empty document) is a choice
// item, every other value is itself. Every reader of a stored type goes through it; a value
// that is no type (below 0, above 4) stays what it is, and its reader shows or scores nothing
// for it.
int readQuestionType(int stored);

// Whether a value read by readQuestionType() is one of the four types.
bool isQuestionType(int type);

// The name of the type a stored value is read as ("Множественный выбор" for 0 and 1); empty
// for a value that is no type.
QString questionTypeName(int stored);
