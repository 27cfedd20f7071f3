#pragma once

#include "QuestNumbering.h"

#include <QHash>
#include <memory>

namespace fb {
class Statement;
class Transaction;
} // namespace fb

namespace bank {

// Sets the parameters :TemaCode, :TemaLevel, :DocCode and :DocLevel of a statement on the
// items of one theme-document pair.
void bindPair(fb::Statement& statement, const TemaDocPair& pair);

// What the database holds at an item address, read through statements prepared once and
// run in the given transaction (so a caller's own uncommitted rows take part). The
// transaction must be active when a question is asked; it is never started or ended here.
class QuestNumberLookup
{
public:
    explicit QuestNumberLookup(fb::Transaction* transaction);
    ~QuestNumberLookup();
    QuestNumberLookup(const QuestNumberLookup&) = delete;
    QuestNumberLookup& operator=(const QuestNumberLookup&) = delete;

    // The largest stored number of the address, 0 when it holds no item.
    int largest(const QuestAddress& address);
    // The largest stored number of every address of the pair that holds an item, read at once.
    QHash<QuestAddress, int> largestOfPair(const TemaDocPair& pair);
    // Whether a stored item of the address other than except has the number.
    bool taken(const QuestAddress& address, int questCode, const QuestKey* except = nullptr);
    // The number an edited item gets when it is posted (chooseQuestCode); own is the item's
    // stored key, null for a new item.
    NumberChoice numberFor(const QuestPlace& posted, const QuestKey* own);

private:
    fb::Transaction* m_transaction;
    std::unique_ptr<fb::Statement> m_largest;
    std::unique_ptr<fb::Statement> m_taken;
};

} // namespace bank
