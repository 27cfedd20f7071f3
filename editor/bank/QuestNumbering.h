#pragma once

#include <QHashFunctions>
#include <QString>

// Numbering of test items. An item's address is its theme-document pair and, within the
// document, its section, chapter and paragraph; its number (QuestCode) orders the items of
// one address and should be unique there. The rules here decide numbers from what the
// database holds; QuestNumberLookup reads that.
namespace bank {

// A theme-document pair: the theme and document an item belongs to.
struct TemaDocPair
{
    int temaCode = 0;
    int temaLevel = 0;
    int docCode = 0;
    int docLevel = 0;
};

struct QuestAddress
{
    int temaCode = 0;
    int temaLevel = 0;
    int docCode = 0;
    int docLevel = 0;
    int razdCode = 0;
    int glavaCode = 0;
    int paraCode = 0;
    bool operator==(const QuestAddress&) const = default;
};

inline size_t qHash(const QuestAddress& a, size_t seed = 0)
{
    return qHashMulti(seed, a.temaCode, a.temaLevel, a.docCode, a.docLevel, a.razdCode, a.glavaCode,
                      a.paraCode);
}

// The key of a Quest row.
struct QuestKey
{
    int sysQuestCode = 0;
    int sysQuestLevel = 0;
    bool operator==(const QuestKey&) const = default;
};

// An item's address and number together.
struct QuestPlace
{
    QuestAddress address;
    int questCode = 0;
    bool operator==(const QuestPlace&) const = default;
};

// Whether an item being posted is numbered: only when the user changed one of the number
// columns, and then not when address and number are still the stored ones (a new item has
// no stored place).
bool needsNumbering(bool numberEdited, const QuestPlace* stored, const QuestPlace& posted);

struct NumberChoice
{
    int questCode = 0;
    bool collided = false; // the typed number was taken: tell the user (questCodeTakenMessage)
};

// The number of an edited item. typed: the number the user typed; taken: another stored item
// of the address has it (the item's own stored row never counts); largest: the largest
// stored number of the address, 0 when it holds no item.
//   taken                    -> largest + 1, collided
//   the address holds none   -> 1 (the first item of an address is always number 1)
//   otherwise                -> typed
NumberChoice chooseQuestCode(int typed, bool taken, int largest);

// The number of an item moved into another theme: kept unless taken there, then the
// address's largest number + 1.
int movedQuestCode(int number, bool taken, int largest);

// The message shown when a typed number is taken; caption "Внимание", information icon.
QString questCodeTakenMessage(int questCode);

} // namespace bank
