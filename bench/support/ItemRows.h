#pragma once

// Items of the question bank kept as a careful hand-written program keeps the items it shows:
// read unordered (an ORDER BY would make the engine carry every item's long texts through its
// sort), every value straight into a plain structure per item, then ordered in memory.
#include <utility>
#include <vector>

namespace fb {
class Statement;
} // namespace fb

namespace bench {

// The columns of an item as a list shows it: every column of Quest but the picture, whose
// bytes are read only when it is shown. A select of KeptItems names them first, in this order.
extern const char* const ItemColumns;

// The answers of one item, every column, by :SysQuestCode and :SysQuestLevel.
extern const char* const ItemAnswersSelect;

class KeptItems
{
public:
    KeptItems();
    ~KeptItems();
    KeptItems(const KeptItems&) = delete;
    KeptItems& operator=(const KeptItems&) = delete;

    // Executes st, a select of ItemColumns, and keeps its rows after those kept already, every
    // value read straight into its item (numbers unboxed, a null as 0; texts into QStrings,
    // without a QVariant between); returns the rows it read.
    int read(fb::Statement& st);
    // Orders the items kept by their address (RazdCode, GlavaCode, ParaCode, QuestCode) in
    // memory, keeping the order of equal ones.
    void orderByAddress();
    void clear();
    int size() const;
    // The key (SysQuestCode, SysQuestLevel) of an item kept.
    std::pair<int, int> key(int index) const;

private:
    struct Item;
    std::vector<Item> m_items;
};

} // namespace bench
