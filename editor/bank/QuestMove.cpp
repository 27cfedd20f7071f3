#include "QuestMove.h"

#include "FbStatement.h"
#include "QuestNumbers.h"

#include <QList>

namespace bank {

namespace {

struct SourceItem
{
    QuestKey key;
    int razdCode = 0;
    int glavaCode = 0;
    int paraCode = 0;
    int questCode = 0;
};

QList<SourceItem> itemsOf(fb::Transaction* transaction, const TemaDocPair& pair)
{
    fb::Statement select(transaction);
    select.prepare(
        QStringLiteral("select SysQuestCode, SysQuestLevel, RazdCode, GlavaCode, ParaCode,"
                       " QuestCode from Quest") +
        QLatin1String(PairCondition) +
        QStringLiteral(" order by RazdCode, GlavaCode, ParaCode, QuestCode, SysQuestCode,"
                       " SysQuestLevel"));
    bindPair(select, pair);
    select.execute();
    QList<SourceItem> items;
    while (select.fetch())
        items.append({{select.value(0).toInt(), select.value(1).toInt()},
                      select.value(2).toInt(),
                      select.value(3).toInt(),
                      select.value(4).toInt(),
                      select.value(5).toInt()});
    return items;
}

} // namespace

int moveQuestsToTema(fb::Transaction* transaction, const TemaDocPair& from, int toTemaCode,
                     int toTemaLevel)
{
    // Read first: the updates below take the rows out of the source pair.
    const QList<SourceItem> items = itemsOf(transaction, from);

    QuestNumbers numbers(transaction);
    fb::Statement update(transaction);
    update.prepare(QStringLiteral("update Quest set TemaCode = :TemaCode, TemaLevel = :TemaLevel,"
                                  " QuestCode = :QuestCode where SysQuestCode = :SysQuestCode"
                                  " and SysQuestLevel = :SysQuestLevel"));
    update.setParam(QStringLiteral("TemaCode"), toTemaCode);
    update.setParam(QStringLiteral("TemaLevel"), toTemaLevel);
    for (const SourceItem& item : items) {
        const QuestAddress target{toTemaCode,    toTemaLevel,    from.docCode, from.docLevel,
                                  item.razdCode, item.glavaCode, item.paraCode};
        const bool isTaken = numbers.taken(target, item.questCode, &item.key);
        const int number =
            movedQuestCode(item.questCode, isTaken, isTaken ? numbers.largest(target) : 0);
        update.setParam(QStringLiteral("QuestCode"), number);
        update.setParam(QStringLiteral("SysQuestCode"), item.key.sysQuestCode);
        update.setParam(QStringLiteral("SysQuestLevel"), item.key.sysQuestLevel);
        update.execute();
    }
    return int(items.size());
}

} // namespace bank
