/*
 * Keeps three question types of the editor's items: at edit start, now, and before the last move.
 * choose() and changed() decide through questTypeChanged, so returning to an equivalent type
 * clears the change.
 */
#include "QuestTypes.h"

#include "AnswerRules.h"

int QuestTypes::forNewItem() const
{
    return readQuestionType(m_previous);
}

void QuestTypes::follow(int type, bool editing)
{
    m_current = type;
    // Edit start follows the record only outside an edit and while no changed type waits to be
    // posted.
    if (!editing && !m_changed)
        m_atEditStart = type;
}

bool QuestTypes::choose(int chosen)
{
    if (readQuestionType(m_current) == chosen)
        return false;
    m_current = chosen;
    m_changed = bank::questTypeChanged(m_atEditStart, m_current);
    return true;
}

bool QuestTypes::changed() const
{
    return m_changed && bank::questTypeChanged(m_atEditStart, m_current);
}

void QuestTypes::restart(int type)
{
    m_current = type;
    m_atEditStart = type;
    m_changed = false;
}
