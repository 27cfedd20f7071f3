#include "RowSort.h"

#include <QChar>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <string_view>

namespace data {

namespace {

template <typename T> int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Sets flag[pos], a vector that stays empty while every flag is clear.
void setFlag(std::vector<quint8>& flags, size_t pos, bool on)
{
    if (!on && flags.empty())
        return;
    if (flags.size() < pos)
        flags.resize(pos, 0);
    flags.push_back(on ? 1 : 0);
}

bool flagAt(const std::vector<quint8>& flags, size_t pos)
{
    return pos < flags.size() && flags[pos] != 0;
}

// The order of the sort: the columns one after the other, each as its kind compares.
class Order
{
public:
    Order(const std::vector<SortColumn>& columns, const CellCompare& cells)
        : m_columns(columns), m_cells(cells)
    {
    }

    bool operator()(int a, int b) const
    {
        for (const SortColumn& column : m_columns) {
            const int c = compare(column, size_t(a), size_t(b));
            if (c != 0)
                return column.descending ? c > 0 : c < 0;
        }
        return false;
    }

private:
    int compare(const SortColumn& c, size_t a, size_t b) const
    {
        if (c.kind == SortColumn::Kind::Cells)
            return m_cells(c.key, int(a), int(b));
        if (!c.nulls.empty()) {
            const bool nullA = flagAt(c.nulls, a);
            const bool nullB = flagAt(c.nulls, b);
            if (nullA || nullB)
                return nullA == nullB ? 0 : (nullA ? -1 : 1);
        }
        switch (c.kind) {
        case SortColumn::Kind::Integers:
            return threeWay(c.integers[a], c.integers[b]);
        case SortColumn::Kind::Reals:
            return threeWay(c.reals[a], c.reals[b]);
        case SortColumn::Kind::Texts:
            if (!c.unfolded.empty() && (flagAt(c.unfolded, a) || flagAt(c.unfolded, b)))
                return m_cells(c.key, int(a), int(b));
            return compareTexts(c, a, b);
        case SortColumn::Kind::Cells:
            break;
        }
        return 0;
    }

    static int compareTexts(const SortColumn& c, size_t a, size_t b)
    {
        const char16_t* textA = c.chars.data() + (a ? c.ends[a - 1] : 0);
        const char16_t* textB = c.chars.data() + (b ? c.ends[b - 1] : 0);
        const size_t lengthA = size_t(c.chars.data() + c.ends[a] - textA);
        const size_t lengthB = size_t(c.chars.data() + c.ends[b] - textB);
        const size_t common = std::min(lengthA, lengthB);
        const auto [atA, atB] = std::mismatch(textA, textA + common, textB);
        if (atA != textA + common)
            return *atA < *atB ? -1 : 1;
        return threeWay(lengthA, lengthB);
    }

    const std::vector<SortColumn>& m_columns;
    const CellCompare& m_cells;
};

} // namespace

void SortColumn::reserve(size_t n, size_t characters)
{
    chars.reserve(characters);
    switch (kind) {
    case Kind::Integers:
        integers.reserve(n);
        break;
    case Kind::Reals:
        reals.reserve(n);
        break;
    case Kind::Texts:
        ends.reserve(n);
        break;
    case Kind::Cells:
        break;
    }
}

void SortColumn::addNull()
{
    setFlag(nulls, count, true);
    setFlag(unfolded, count, false);
    switch (kind) {
    case Kind::Integers:
        integers.push_back(0);
        break;
    case Kind::Reals:
        reals.push_back(0);
        break;
    case Kind::Texts:
        ends.push_back(quint32(chars.size()));
        break;
    case Kind::Cells:
        break;
    }
    ++count;
}

void SortColumn::addInteger(qint64 value)
{
    setFlag(nulls, count, false);
    integers.push_back(value);
    ++count;
}

void SortColumn::addReal(double value)
{
    setFlag(nulls, count, false);
    reals.push_back(value);
    ++count;
}

namespace {

// The folded form of every character of the basic plane as a comparison without case folds
// it, or a surrogate where it has none of its own (the surrogates themselves).
const std::vector<char16_t>& foldTable()
{
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c) {
            const char32_t f = QChar::isSurrogate(c) ? 0xD800 : QChar::toCaseFolded(c);
            t[c] = f > 0xFFFF ? char16_t(0xD800) : char16_t(f);
        }
        return t;
    }();
    return table;
}

} // namespace

// Each character is folded as a comparison without case folds it, so that the folded texts
// compare as plain characters in the same order. A text with surrogates keeps no folded form
// (a pair folds to one code point, which a comparison weighs whole): it compares as a cell.
void SortColumn::addText(QStringView text)
{
    setFlag(nulls, count, false);
    const char16_t* fold = foldTable().data();
    const size_t start = chars.size();
    chars.resize(start + size_t(text.size()));
    char16_t* out = chars.data() + start;
    bool folded = true;
    for (const QChar ch : text) {
        const char16_t f = fold[ch.unicode()];
        if (QChar::isSurrogate(f)) {
            folded = false;
            break;
        }
        *out++ = f;
    }
    if (!folded)
        chars.resize(start);
    setFlag(unfolded, count, !folded);
    ends.push_back(quint32(chars.size()));
    ++count;
}

// Each record's head: the leading columns of the order packed into 64 bits, each as a code
// that never orders two records against the columns (a record before another never gets a
// larger code), so that most comparisons of a sort weigh two numbers held side by side. A
// column whose codes fit whole takes its bits and lets the next one follow; one that does not
// fit (or has no code) ends the head, and records with equal heads are weighed by the columns.
class RowSorter::Heads
{
public:
    explicit Heads(size_t n) : m_heads(n, 0) {}

    quint64 operator[](size_t record) const { return m_heads[record]; }

    // Puts the column after the columns before it; true when it was put whole, so that equal
    // heads mean equal values of it.
    bool add(const SortColumn& c)
    {
        if (!m_open)
            return false;
        const bool whole = addColumn(c);
        m_open = whole && m_free > 0;
        return whole;
    }

private:
    // Puts the column's codes of bits bits after the head's. True when the codes were put
    // whole and are whole, telling every two different values of the column apart.
    template <typename Code> bool put(const SortColumn& c, int bits, bool whole, const Code& code)
    {
        const int kept = std::min(bits, m_free);
        const quint64 mask = kept == 64 ? ~quint64(0) : (quint64(1) << kept) - 1;
        for (size_t r = 0; r < m_heads.size(); ++r) {
            quint64 v = flagAt(c.nulls, r) ? 0 : code(r);
            v >>= bits - kept;
            if (c.descending)
                v = mask - v;
            m_heads[r] = (kept == 64 ? 0 : m_heads[r] << kept) | v;
        }
        m_free -= kept;
        return whole && kept == bits;
    }

    bool addColumn(const SortColumn& c)
    {
        switch (c.kind) {
        case SortColumn::Kind::Integers:
            return addIntegers(c);
        case SortColumn::Kind::Reals:
            return addReals(c);
        case SortColumn::Kind::Texts:
            return addTexts(c);
        case SortColumn::Kind::Cells:
            break;
        }
        return false;
    }

    // A number's code is its distance from the smallest, plus 1 (0 is null).
    bool addIntegers(const SortColumn& c)
    {
        qint64 low = 0;
        qint64 high = 0;
        bool any = false;
        for (size_t r = 0; r < c.count; ++r) {
            if (flagAt(c.nulls, r))
                continue;
            const qint64 v = c.integers[r];
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
        const quint64 span = quint64(high) - quint64(low);
        if (span >= ~quint64(0) >> 1) // no room for the null: the smallest two share a code
            return put(c, 64, false, [&](size_t r) {
                return std::max<quint64>(quint64(c.integers[r]) - quint64(low), 1);
            });
        return put(c, int(std::bit_width(span + 1)), true,
                   [&](size_t r) { return quint64(c.integers[r]) - quint64(low) + 1; });
    }

    // The bits of a double, turned so that they order as the numbers (both zeros as one);
    // a NaN equals every number, so a column holding one has no code.
    bool addReals(const SortColumn& c)
    {
        for (size_t r = 0; r < c.count; ++r)
            if (!flagAt(c.nulls, r) && std::isnan(c.reals[r]))
                return false;
        return put(c, 64, true, [&](size_t r) {
            const double v = c.reals[r] == 0 ? 0.0 : c.reals[r];
            const quint64 b = std::bit_cast<quint64>(v);
            return b >> 63 ? ~b : b | (quint64(1) << 63); // never 0: that is the null
        });
    }

    // The characters past what every text of the column begins with, each as its rank among
    // the characters the column uses there (0 past a text's end), as many as fit after a
    // leading 1; a text without a folded form leaves the column no code.
    bool addTexts(const SortColumn& c)
    {
        if (std::find(c.unfolded.begin(), c.unfolded.end(), 1) != c.unfolded.end())
            return false;
        const auto text = [&](size_t r) {
            const quint32 begin = r ? c.ends[r - 1] : 0;
            return std::u16string_view(c.chars.data() + begin, c.ends[r] - begin);
        };
        std::u16string_view common;
        bool any = false;
        for (size_t r = 0; r < c.count; ++r) {
            if (flagAt(c.nulls, r))
                continue;
            const std::u16string_view t = text(r);
            if (!any) {
                common = t;
                any = true;
                continue;
            }
            const size_t n = std::min(common.size(), t.size());
            size_t same = 0;
            while (same < n && common[same] == t[same])
                ++same;
            common = common.substr(0, same);
        }
        std::vector<quint16> rank(0x10000, 0);
        size_t longest = 0;
        for (size_t r = 0; r < c.count; ++r) {
            if (flagAt(c.nulls, r))
                continue;
            const std::u16string_view t = text(r).substr(common.size());
            longest = std::max(longest, t.size());
            for (const char16_t ch : t)
                rank[ch] = 1;
        }
        int used = 0;
        for (quint16& r : rank)
            if (r != 0)
                r = quint16(++used);
        // A leading 1 tells every text from the null, even an empty one.
        const int bitsPerChar = std::max(1, int(std::bit_width(unsigned(used))));
        const size_t fit = size_t(63 / bitsPerChar);
        const size_t taken = std::min(longest, fit);
        return put(c, 1 + int(taken) * bitsPerChar, longest <= fit, [&](size_t r) {
            const std::u16string_view t = text(r).substr(common.size());
            quint64 v = 1;
            for (size_t i = 0; i < taken; ++i)
                v = v << bitsPerChar | (i < t.size() ? rank[t[i]] : 0);
            return v;
        });
    }

    std::vector<quint64> m_heads;
    int m_free = 64;
    bool m_open = true;
};

namespace {

struct HeadedRecord
{
    quint64 head;
    int record;
};

} // namespace

RowSorter::RowSorter(size_t records, CellCompare cells)
    : m_cells(std::move(cells)), m_heads(std::make_unique<Heads>(records))
{
}

RowSorter::~RowSorter() = default;
RowSorter::RowSorter(RowSorter&&) noexcept = default;

void RowSorter::addColumn(SortColumn column)
{
    column.key = m_added++;
    // Records with equal heads have equal values of a column held whole: it has nothing to
    // weigh between them.
    if (!m_heads->add(column))
        m_columns.push_back(std::move(column));
}

void RowSorter::sort(std::vector<int>& records) const
{
    if (m_added == 0)
        return;
    std::vector<HeadedRecord> rows;
    rows.reserve(records.size());
    for (int r : records)
        rows.push_back(HeadedRecord{(*m_heads)[size_t(r)], r});
    if (m_columns.empty()) {
        std::stable_sort(
            rows.begin(), rows.end(),
            [](const HeadedRecord& a, const HeadedRecord& b) { return a.head < b.head; });
    } else {
        const Order order(m_columns, m_cells);
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const HeadedRecord& a, const HeadedRecord& b) {
                             return a.head != b.head ? a.head < b.head : order(a.record, b.record);
                         });
    }
    for (size_t i = 0; i < rows.size(); ++i)
        records[i] = rows[i].record;
}

} // namespace data
