/*
 * Caches item counts per theme and per theme-document pair in two ordered maps, read through two
 * read-only views on the data module's database and reading transaction. readAll refills both maps
 * from one grouped query over all items. readTheme re-reads a single theme, replacing its pairs
 * and its total. themeShown skips the first re-read after readAll through m_fresh. theme and pair
 * answer 0 for any key not in the maps.
 */
#include "ItemCounts.h"

#include "DataSet.h"
#include "ListColumns.h"
#include "dmMain.h"

#include <limits>

namespace {

// Items grouped by their pair: nulls (an item without a document) group as well, and count for
// their theme only.
const QString AllSelect = QStringLiteral(
    "select TemaCode, TemaLevel, DocCode, DocLevel, count(*) from Quest "
    "group by TemaCode, TemaLevel, DocCode, DocLevel");
const QString ThemeSelect = QStringLiteral(
    "select DocCode, DocLevel, count(*) from Quest where TemaCode = :TemaCode and "
    "TemaLevel = :TemaLevel group by DocCode, DocLevel");

} // namespace

namespace bank {

ItemCounts::ItemCounts(QObject* owner)
    : m_all(listcols::viewDataSet(owner, "dstItemCounts", AllSelect,
                                  {dm->DB_BTZ, dm->IBTransaction1})),
      m_theme(listcols::viewDataSet(owner, "dstThemeItemCounts", ThemeSelect,
                                    {dm->DB_BTZ, dm->IBTransaction1}))
{
}

ItemCounts::~ItemCounts() = default;

void ItemCounts::readAll()
{
    m_themes.clear();
    m_pairs.clear();
    m_all->open();
    for (int row = 0; row < m_all->recordCount(); ++row) {
        // Rows with a null theme code or level are left out of both maps.
        if (m_all->isNullAt(row, 0) || m_all->isNullAt(row, 1))
            continue;
        const int code = m_all->valueAt(row, 0).toInt();
        const int level = m_all->valueAt(row, 1).toInt();
        const int count = m_all->valueAt(row, 4).toInt();
        // Added, not assigned, because one theme spans several rows: (3,1,10,1,5) and
        // (3,1,null,null,2) give theme 3,1 a count of 7 and pair 3,1,10,1 a count of 5.
        m_themes[{code, level}] += count;
        if (!m_all->isNullAt(row, 2) && !m_all->isNullAt(row, 3))
            m_pairs[{code, level, m_all->valueAt(row, 2).toInt(), m_all->valueAt(row, 3).toInt()}] =
                count;
    }
    m_all->close();
    // The next themeShown call then uses these counts instead of reading them again.
    m_fresh = true;
}

void ItemCounts::readTheme(int temaCode, int temaLevel)
{
    constexpr int Least = std::numeric_limits<int>::min();
    constexpr int Most = std::numeric_limits<int>::max();
    int total = 0;
    m_theme->setParam(QStringLiteral("TemaCode"), temaCode);
    m_theme->setParam(QStringLiteral("TemaLevel"), temaLevel);
    m_theme->open(); // counts that cannot be read keep the ones shown
    // Tuples compare field by field, so every pair of this theme lies between (code, level, min,
    // min) and (code, level, max, max), and only those pairs are erased.
    m_pairs.erase(m_pairs.lower_bound({temaCode, temaLevel, Least, Least}),
                  m_pairs.upper_bound({temaCode, temaLevel, Most, Most}));
    for (int row = 0; row < m_theme->recordCount(); ++row) {
        const int count = m_theme->valueAt(row, 2).toInt();
        total += count;
        if (!m_theme->isNullAt(row, 0) && !m_theme->isNullAt(row, 1))
            m_pairs[{temaCode, temaLevel, m_theme->valueAt(row, 0).toInt(),
                     m_theme->valueAt(row, 1).toInt()}] = count;
    }
    m_theme->close();
    // The total includes items without a document, and it is set even when no row came back, so a
    // theme emptied of items shows 0.
    m_themes[{temaCode, temaLevel}] = total;
}

void ItemCounts::themeShown(int temaCode, int temaLevel)
{
    // Only the first themeShown call after readAll is skipped; every later one reads the theme
    // again.
    if (m_fresh)
        m_fresh = false;
    else
        readTheme(temaCode, temaLevel);
}

int ItemCounts::theme(int temaCode, int temaLevel) const
{
    const auto it = m_themes.find({temaCode, temaLevel});
    return it == m_themes.end() ? 0 : it->second;
}

int ItemCounts::pair(int temaCode, int temaLevel, int docCode, int docLevel) const
{
    const auto it = m_pairs.find({temaCode, temaLevel, docCode, docLevel});
    return it == m_pairs.end() ? 0 : it->second;
}

} // namespace bank
