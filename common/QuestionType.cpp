/*
 * Reads stored question types, treating 0 as a choice item, checks whether a read type is one of
 * the four, and names it. For example, questionTypeName(0) and questionTypeName(1) both give
 * "Множественный выбор".
 */
#include "QuestionType.h"

int readQuestionType(int stored)
{
    return stored == 0 ? qtChoice : stored;
}

bool isQuestionType(int type)
{
    return type >= qtChoice && type <= qtNumeric;
}

QString questionTypeName(int stored)
{
    switch (readQuestionType(stored)) {
    case qtChoice:
        return QStringLiteral("Множественный выбор");
    case qtSequence:
        return QStringLiteral("Восстановление последовательности");
    case qtMatching:
        return QStringLiteral("Установление соответствия");
    case qtNumeric:
        return QStringLiteral("Ввод числового ответа");
    default:
        return {};
    }
}
