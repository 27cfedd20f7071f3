#pragma once

#include <map>
#include <memory>
#include <tuple>

class QObject;
namespace data {
class DataSet;
}

namespace bank {

// How many items each theme and each theme-document pair holds, as the item editor's theme
// and document lists show them: a theme counts every item with its TemaCode and TemaLevel,
// whatever its document; a pair, the items of that theme and document. One grouped read of
// the items counts every theme and pair at once (readAll()), where a count per list row would
// read the items once for the themes and again for the documents; a theme's counts are read
// again alone (readTheme(): its items once) when its documents are shown anew or its items
// changed. Read on the item editor's reading transaction.
class ItemCounts
{
public:
    explicit ItemCounts(QObject* owner);
    ~ItemCounts();

    void readAll();
    void readTheme(int temaCode, int temaLevel);
    // The documents of a theme are shown: their counts are read again, unless readAll() has
    // just read them and no theme was shown since.
    void themeShown(int temaCode, int temaLevel);

    int theme(int temaCode, int temaLevel) const;
    int pair(int temaCode, int temaLevel, int docCode, int docLevel) const;

private:
    using Theme = std::tuple<int, int>;
    using Pair = std::tuple<int, int, int, int>;

    data::DataSet* m_all;
    data::DataSet* m_theme;
    std::map<Theme, int> m_themes;
    std::map<Pair, int> m_pairs;
    bool m_fresh = false;
};

} // namespace bank
