/*
 * Reads the current record of an item dataset into QuestKey and QuestPlace by column name, every
 * column as an integer. typeOf and belowCurLevel return their neutral answers when there is no
 * record to read.
 */
#include "QuestRecord.h"

#include "DataSetBase.h"
#include "dmMain.h"

namespace bank {

namespace {

int value(const data::DataSetBase& items, const char* name)
{
    return items.fieldByName(QLatin1String(name)).asInteger();
}

} // namespace

QuestKey keyOf(const data::DataSetBase& items)
{
    return {value(items, "SYSQUESTCODE"), value(items, "SYSQUESTLEVEL")};
}

QuestPlace placeOf(const data::DataSetBase& items)
{
    QuestPlace place;
    place.address = {value(items, "TEMACODE"), value(items, "TEMALEVEL"), value(items, "DOCCODE"),
                     value(items, "DOCLEVEL"), value(items, "RAZDCODE"),  value(items, "GLAVACODE"),
                     value(items, "PARACODE")};
    place.questCode = value(items, "QUESTCODE");
    return place;
}

int typeOf(const data::DataSetBase& items)
{
    // Guarded so that an empty dataset yields 0 instead of reading a field with no row.
    return items.isEmpty() ? 0 : value(items, "QUESTTYPE");
}

bool belowCurLevel(const data::DataSetBase& items)
{
    if (!items.active() || items.isEmpty())
        return false;
    // An inactive or empty dataset answers false above, never reaching this comparison.
    return value(items, "SYSQUESTLEVEL") < CurLevel;
}

} // namespace bank
