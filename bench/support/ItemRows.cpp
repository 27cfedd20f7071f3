/*
 * Keeps question items in fixed structures read straight from a select. read() maps columns by
 * position: the first 11 as integers and the next 4 as texts, matching ItemColumns. Items are
 * appended across calls. orderByAddress() sorts them by the four address numbers, and key()
 * returns an item's first two numbers.
 */
#include "ItemRows.h"

#include "FbStatement.h"

#include <QString>
#include <algorithm>

namespace bench {

// Positions 0 to 10 are integers, with RazdCode at 6 to QuestCode at 9, then QuestType. Positions
// 11 to 14 are the four texts that Item stores.
const char* const ItemColumns =
    "SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, RazdCode, GlavaCode, "
    "ParaCode, QuestCode, QuestType, QuestText, HelpFile, PictFile, PictComment";

const char* const ItemAnswersSelect =
    "select * from Answer where SysQuestCode = :SysQuestCode and SysQuestLevel = :SysQuestLevel";

struct KeptItems::Item
{
    static constexpr int Numbers = 11; // ItemColumns' first, then the texts
    static constexpr int Address = 6;  // RazdCode, GlavaCode, ParaCode, QuestCode from here
    static constexpr int Texts = 4;
    int numbers[Numbers];
    QString texts[Texts];
};

KeptItems::KeptItems() = default;
KeptItems::~KeptItems() = default;

int KeptItems::read(fb::Statement& st)
{
    // At least 15 columns are needed; any columns past them are ignored.
    if (st.columnCount() < Item::Numbers + Item::Texts)
        qFatal("the select names %d columns, not the item's", st.columnCount());
    st.execute();
    int rows = 0;
    qint64 number = 0;
    while (st.fetch()) {
        ++rows;
        Item& item = m_items.emplace_back();
        for (int c = 0; c < Item::Numbers; ++c)
            item.numbers[c] = st.readInteger(c, &number) ? int(number) : 0;
        for (int t = 0; t < Item::Texts; ++t) {
            const int c = Item::Numbers + t;
            const qsizetype length = st.textLength(c);
            // A null text leaves an empty QString. A non-null value that is not text is fatal.
            if (length < 0) {
                if (!st.isNull(c))
                    qFatal("item column %d holds no text", c);
                continue;
            }
            item.texts[t] = QString(length, Qt::Uninitialized);
            st.readText(c, reinterpret_cast<char16_t*>(item.texts[t].data()));
        }
    }
    return rows;
}

void KeptItems::orderByAddress()
{
    // The four numbers compare left to right, so (1,2,3,10) comes before (1,2,4,1). The stable
    // sort keeps equal addresses in the order they were read.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        return std::lexicographical_compare(
            a.numbers + Item::Address, a.numbers + Item::Address + 4, b.numbers + Item::Address,
            b.numbers + Item::Address + 4);
    });
}

int KeptItems::size() const
{
    return int(m_items.size());
}

void KeptItems::clear()
{
    m_items.clear();
}

std::pair<int, int> KeptItems::key(int index) const
{
    // at() throws std::out_of_range for an index outside the items kept.
    const Item& item = m_items.at(size_t(index));
    return {item.numbers[0], item.numbers[1]};
}

} // namespace bench
