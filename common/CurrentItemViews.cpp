/*
 * Two helpers act on the current row of a list's dataset. Each returns quietly unless the dataset
 * is open and has a row, then passes that row's fields to OpenLibRef or ShowQuestPicture.
 */
#include "CurrentItemViews.h"

#include "DataSetBase.h"
#include "OpenLibRef.h"
#include "QuestPicture.h"

namespace {

bool hasCurrentItem(const data::DataSetBase* items)
{
    return items->active() && !items->isEmpty();
}

} // namespace

void showCurrentItemLibRef(QWidget* owner, const data::DataSetBase* items, bool reuseShownDocument)
{
    if (!hasCurrentItem(items))
        return;
    OpenLibRef(owner, items->fieldByName(QStringLiteral("HELPFILE")).asString(),
               reuseShownDocument);
}

void showCurrentItemPicture(QWidget* owner, const data::DataSetBase* items)
{
    if (!hasCurrentItem(items))
        return;
    // The code and level are read as integers and the picture both by file name and as stored
    // bytes, all from the same current row.
    ShowQuestPicture(owner, items->fieldByName(QStringLiteral("SYSQUESTCODE")).asInteger(),
                     items->fieldByName(QStringLiteral("SYSQUESTLEVEL")).asInteger(),
                     items->fieldByName(QStringLiteral("PICTFILE")).asString(),
                     items->fieldByName(QStringLiteral("PICTBODY")).asBytes());
}
