#include "QuestMove.h"

#include "FbStatement.h"
#include "QuestNumberLookup.h"

#include <QHash>
#include <QList>
#include <algorithm>

namespace bank {

namespace {

// The items of a pair, and the same in address order (section, chapter, paragraph, number,
// then key).
const QString PairItemsSql = QStringLiteral(
    "select SysQuestCode, SysQuestLevel, RazdCode, GlavaCode, ParaCode, QuestCode from Quest"
    " where TemaCode = :TemaCode and TemaLevel = :TemaLevel and DocCode = :DocCode"
    " and DocLevel = :DocLevel");
const QString OrderedPairItemsSql = QStringLiteral(
    "select SysQuestCode, SysQuestLevel, RazdCode, GlavaCode, ParaCode, QuestCode from Quest"
    " where TemaCode = :TemaCode and TemaLevel = :TemaLevel and DocCode = :DocCode"
    " and DocLevel = :DocLevel"
    " order by RazdCode, GlavaCode, ParaCode, QuestCode, SysQuestCode, SysQuestLevel");
// One item into the theme :TemaCode, :TemaLevel with the number :QuestCode.
const QString MoveItemSql = QStringLiteral(
    "update Quest set TemaCode = :TemaCode, TemaLevel = :TemaLevel, QuestCode = :QuestCode"
    " where SysQuestCode = :SysQuestCode and SysQuestLevel = :SysQuestLevel");

struct PairItem
{
    QuestKey key;
    QuestAddress address;
    int questCode = 0;
};

// The items of the pair; in address order when ordered.
QList<PairItem> itemsOf(fb::Transaction* transaction, const TemaDocPair& pair, bool ordered)
{
    fb::Statement select(transaction);
    select.prepare(ordered ? OrderedPairItemsSql : PairItemsSql);
    bindPair(select, pair);
    select.execute();
    QList<PairItem> items;
    while (select.fetch())
        items.append({{select.value(0).toInt(), select.value(1).toInt()},
                      {pair.temaCode, pair.temaLevel, pair.docCode, pair.docLevel,
                       select.value(2).toInt(), select.value(3).toInt(), select.value(4).toInt()},
                      select.value(5).toInt()});
    return items;
}

// The numbers held at each address of a pair, kept up to date as items move in and out.
class PairNumbers
{
public:
    void add(const QuestAddress& address, int questCode)
    {
        Held& held = m_held[address];
        ++held.count[questCode];
        held.largest = std::max(held.largest, questCode);
    }
    void remove(const QuestAddress& address, int questCode)
    {
        Held& held = m_held[address];
        if (--held.count[questCode] == 0)
            held.count.remove(questCode);
    }
    bool taken(const QuestAddress& address, int questCode) const
    {
        return m_held.value(address).count.contains(questCode);
    }
    // The largest number the address has held, 0 when it never held one: a number only
    // leaves an address for a larger one, so it is the largest it holds.
    int largest(const QuestAddress& address) const { return m_held.value(address).largest; }

private:
    struct Held
    {
        QHash<int, int> count; // number -> items holding it
        int largest = 0;
    };
    QHash<QuestAddress, Held> m_held;
};

} // namespace

int moveQuestsToTema(fb::Transaction* transaction, const TemaDocPair& from, int toTemaCode,
                     int toTemaLevel)
{
    // Read first: the updates below take the rows out of the source pair. The target's
    // numbers are read once and the moves numbered against them in memory.
    const QList<PairItem> items = itemsOf(transaction, from, true);
    const TemaDocPair to{toTemaCode, toTemaLevel, from.docCode, from.docLevel};
    const bool samePair = to.temaCode == from.temaCode && to.temaLevel == from.temaLevel;
    PairNumbers numbers;
    for (const PairItem& held : samePair ? items : itemsOf(transaction, to, false))
        numbers.add(held.address, held.questCode);

    fb::Statement update(transaction);
    update.prepare(MoveItemSql);
    update.setParam(QStringLiteral("TemaCode"), toTemaCode);
    update.setParam(QStringLiteral("TemaLevel"), toTemaLevel);
    for (const PairItem& item : items) {
        QuestAddress target = item.address;
        target.temaCode = toTemaCode;
        target.temaLevel = toTemaLevel;
        // An item moved within its own pair is no collision with itself.
        if (samePair)
            numbers.remove(target, item.questCode);
        const bool isTaken = numbers.taken(target, item.questCode);
        const int number =
            movedQuestCode(item.questCode, isTaken, isTaken ? numbers.largest(target) : 0);
        numbers.add(target, number);
        update.setParam(QStringLiteral("QuestCode"), number);
        update.setParam(QStringLiteral("SysQuestCode"), item.key.sysQuestCode);
        update.setParam(QStringLiteral("SysQuestLevel"), item.key.sysQuestLevel);
        update.execute();
    }
    return int(items.size());
}

} // namespace bank
