/*
 * Applies the numbering rules to values already read from the database: whether a posted item
 * needs numbering, which number an edited or moved item gets, and the message shown when a typed
 * number is taken.
 */
#include "QuestNumbering.h"

namespace bank {

bool needsNumbering(bool numberEdited, const QuestPlace* stored, const QuestPlace& posted)
{
    return numberEdited && !(stored && *stored == posted);
}

// largest + 1 == 1 holds only for largest 0, an empty address: typed 7 there gives 1, while typed
// 7 taken with largest 5 gives 6, collided.
NumberChoice chooseQuestCode(int typed, bool taken, int largest)
{
    if (taken)
        return {largest + 1, true};
    if (largest + 1 == 1)
        return {1, false};
    return {typed, false};
}

int movedQuestCode(int number, bool taken, int largest)
{
    return taken ? largest + 1 : number;
}

QString questCodeTakenMessage(int questCode)
{
    return QStringLiteral("Для выбранных \"Раздела\", \"Главы\" и \"Параграфа\" тестовое "
                          "задание с № п/п %1 уже существует.\r\nАвтоматически "
                          "устанавливается доступный номер.")
        .arg(questCode);
}

} // namespace bank
