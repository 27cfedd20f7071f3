/*
 * Keeps a dataset's rows column by column. Each field gets a Column chosen by its FieldType in
 * makeColumn(), which holds one cell per slot beside two bit vectors, nulls and unread.
 * allocSlot() hands out slots, reusing freed ones first and giving each allocation a fresh row id,
 * and grows every column by whole chunks whose extra cells start null. All writes go through
 * RecordStore, which keeps the bits in step with the cells: a column's set() and copy() see only
 * values that are not null, and release() runs when a cell turns null. compare(), sorter(),
 * matches() and hash() serve sorting, locate and hashing; null is ordered first and hashed to
 * NullHash.
 */
#include "RecordStore.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QTime>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace data {

// Stores the cell values of one type. RecordStore keeps the nulls and unread bits, so a subclass
// handles values only and may leave stale data in a cell that the bits hide.
struct RecordStore::Column
{
    virtual ~Column() = default;

    std::vector<bool> nulls;
    // An unread cell is not null, yet value() gives a null QVariant and number() gives 0 until a
    // value is stored.
    std::vector<bool> unread; // not null, value still to be read

    virtual void resize(size_t n) = 0;
    virtual void reserve(size_t n) = 0;
    virtual void squeeze() = 0;
    virtual QVariant get(size_t slot) const = 0;
    // The default goes through a QVariant; PodColumn reads integers and doubles directly.
    virtual double number(size_t slot) const { return get(slot).toDouble(); }
    virtual void set(size_t slot, const QVariant& v) = 0; // v not null
    virtual void release(size_t slot) { Q_UNUSED(slot); } // the cell became null
    virtual void copy(size_t from, size_t to) = 0;        // from not null
    virtual int compare(size_t a, size_t b, Qt::CaseSensitivity cs) const = 0;
    virtual bool equals(size_t slot, const QVariant& v, bool ci, bool partial) const = 0;
    virtual size_t hash(size_t slot) const = 0;
    virtual size_t hashOf(const QVariant& v) const = 0; // v not null
    virtual qint64 memory() const = 0;
    // How a sort reads the column, and the value of a cell that is not null for it.
    virtual SortColumn::Kind sortKind() const { return SortColumn::Kind::Cells; }
    virtual size_t sortCharacters(size_t cells) const
    {
        Q_UNUSED(cells);
        return 0;
    }
    virtual void addSortValue(size_t slot, SortColumn& keys) const
    {
        Q_UNUSED(slot);
        Q_UNUSED(keys);
    }
    // Stores an integer without a QVariant between; false for a column of another kind.
    virtual bool setInteger(size_t slot, qint64 value)
    {
        Q_UNUSED(slot);
        Q_UNUSED(value);
        return false;
    }

    // Converts bits to bytes.
    qint64 nullMemory() const { return qint64((nulls.capacity() + unread.capacity()) / 8); }
};

namespace {

using Column = RecordStore::Column;

// This is 24 * 60 * 60 * 1000, the unit DateTimeTraits packs days in.
constexpr qint64 MsecsPerDay = 86400000;

template <typename T> int threeWay(T a, T b)
{
    // Uses < alone; a NaN against anything gives 0.
    return a < b ? -1 : (b < a ? 1 : 0);
}

template <typename T> size_t hashValue(T x)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (x == 0)
            return 0; // 0.0 and -0.0 are equal
    }
    return std::hash<T>{}(x);
}

// Numbers, dates and times kept unboxed in one vector.
template <typename Traits> struct PodColumn : Column
{
    using T = typename Traits::T;
    std::vector<T> values;

    void resize(size_t n) override { values.resize(n); }
    void reserve(size_t n) override { values.reserve(n); }
    void squeeze() override { values.shrink_to_fit(); }
    QVariant get(size_t slot) const override { return Traits::toVariant(values[slot]); }
    double number(size_t slot) const override
    {
        // Booleans, dates and times are not plain numbers, so they go through their QVariant.
        if constexpr (Traits::Integer || std::is_floating_point_v<T>)
            return double(values[slot]);
        else
            return get(slot).toDouble();
    }
    void set(size_t slot, const QVariant& v) override { values[slot] = Traits::fromVariant(v); }
    void copy(size_t from, size_t to) override { values[to] = values[from]; }
    int compare(size_t a, size_t b, Qt::CaseSensitivity) const override
    {
        // Dates, times and time stamps compare by their stored integers, which keep the order of
        // the values.
        return threeWay(values[a], values[b]);
    }
    bool equals(size_t slot, const QVariant& v, bool, bool) const override
    {
        // The case and prefix flags have no effect on these types.
        return values[slot] == Traits::fromVariant(v);
    }
    size_t hash(size_t slot) const override { return hashValue(values[slot]); }
    size_t hashOf(const QVariant& v) const override { return hashValue(Traits::fromVariant(v)); }
    qint64 memory() const override { return qint64(values.capacity() * sizeof(T)); }
    SortColumn::Kind sortKind() const override
    {
        // Booleans, dates, times and time stamps sort as integers, like the integer columns.
        return std::is_floating_point_v<T> ? SortColumn::Kind::Reals : SortColumn::Kind::Integers;
    }
    void addSortValue(size_t slot, SortColumn& keys) const override
    {
        if constexpr (std::is_floating_point_v<T>)
            keys.addReal(values[slot]);
        else
            keys.addInteger(qint64(values[slot]));
    }
    bool setInteger(size_t slot, qint64 value) override
    {
        if constexpr (!Traits::Integer)
            return false;
        // Only reached for columns whose traits set Integer.
        values[slot] = T(value);
        return true;
    }
};

struct BoolTraits
{
    static constexpr bool Integer = false;
    using T = std::uint8_t;
    // Uses one byte per cell, 1 for true.
    static T fromVariant(const QVariant& v) { return v.toBool() ? 1 : 0; }
    static QVariant toVariant(T x) { return QVariant(x != 0); }
};

struct IntTraits
{
    static constexpr bool Integer = true; // setInteger() stores into the column
    using T = qint32;
    static T fromVariant(const QVariant& v) { return v.toInt(); }
    static QVariant toVariant(T x) { return QVariant(int(x)); }
};

struct LargeIntTraits
{
    static constexpr bool Integer = true; // setInteger() stores into the column
    using T = qint64;
    static T fromVariant(const QVariant& v) { return v.toLongLong(); }
    static QVariant toVariant(T x) { return QVariant(x); }
};

struct FloatTraits
{
    static constexpr bool Integer = false;
    using T = double;
    static T fromVariant(const QVariant& v) { return v.toDouble(); }
    static QVariant toVariant(T x) { return QVariant(x); }
};

struct DateTraits
{
    static constexpr bool Integer = false;
    using T = qint32;
    // Stored as the Julian day number.
    static T fromVariant(const QVariant& v) { return T(v.toDate().toJulianDay()); }
    static QVariant toVariant(T x) { return QVariant(QDate::fromJulianDay(x)); }
};

struct TimeTraits
{
    static constexpr bool Integer = false;
    using T = qint32;
    // Stored as milliseconds since midnight.
    static T fromVariant(const QVariant& v) { return v.toTime().msecsSinceStartOfDay(); }
    static QVariant toVariant(T x) { return QVariant(QTime::fromMSecsSinceStartOfDay(x)); }
};

// A time stamp without zone: the calendar day and the time of day as read.
struct DateTimeTraits
{
    static constexpr bool Integer = false;
    using T = qint64;
    static T fromVariant(const QVariant& v)
    {
        const QDateTime dt = v.toDateTime();
        // Day d at 01:00 packs as d * 86400000 + 3600000; toVariant() splits it back with / and %.
        return dt.date().toJulianDay() * MsecsPerDay + dt.time().msecsSinceStartOfDay();
    }
    static QVariant toVariant(T x)
    {
        return QVariant(QDateTime(QDate::fromJulianDay(x / MsecsPerDay),
                                  QTime::fromMSecsSinceStartOfDay(int(x % MsecsPerDay))));
    }
};

// Texts of one column in UTF-16 blocks that never move: a cell keeps its block and its
// offset packed in 32 bits and its length. Blocks grow from 256 to 64K characters (a longer
// text gets a block of its own), so filling a column never copies what it holds already.
// A longer new value takes new space; the blocks are compacted when more than half is dead.
struct TextColumn : Column
{
    // Offsets take 16 bits of places, so every offset into a shared block stays below this size.
    static constexpr quint32 MaxBlock = 65536;
    static constexpr quint32 FirstBlock = 256;

    std::vector<std::unique_ptr<char16_t[]>> blocks;
    std::vector<quint32> blockSizes;
    int current = -1;            // the block new small texts go to
    quint32 used = 0;            // characters used in it
    std::vector<quint32> places; // block << 16 | offset
    std::vector<quint32> lengths;
    size_t allocated = 0; // characters in all blocks
    size_t waste = 0;     // characters no cell uses

    const char16_t* at(size_t slot) const
    {
        const quint32 p = places[slot];
        // The upper 16 bits pick the block and the lower 16 bits give the offset.
        return blocks[p >> 16].get() + (p & 0xFFFF);
    }
    QStringView view(size_t slot) const
    {
        // An empty text is a null view and never touches the blocks, as it may have no place in
        // them.
        return lengths[slot] == 0 ? QStringView() : QStringView(at(slot), qsizetype(lengths[slot]));
    }

    void resize(size_t n) override
    {
        places.resize(n);
        lengths.resize(n);
    }
    void reserve(size_t n) override
    {
        places.reserve(n);
        lengths.reserve(n);
    }
    void squeeze() override
    {
        places.shrink_to_fit();
        lengths.shrink_to_fit();
        // Only the block being filled has room to give back.
        if (current >= 0 && used < blockSizes[size_t(current)]) {
            // Keeps at least one character, so the block still holds an allocation.
            auto fitted = std::make_unique_for_overwrite<char16_t[]>(std::max<quint32>(used, 1));
            std::copy(blocks[size_t(current)].get(), blocks[size_t(current)].get() + used,
                      fitted.get());
            blocks[size_t(current)] = std::move(fitted);
            allocated -= blockSizes[size_t(current)] - used;
            blockSizes[size_t(current)] = used;
        }
        // The trimmed block is full, so the next small text opens a new block.
        current = -1;
        used = 0;
    }
    QVariant get(size_t slot) const override { return QVariant(view(slot).toString()); }
    void set(size_t slot, const QVariant& v) override
    {
        const QString s = v.toString();
        // QString's UTF-16 units are copied as char16_t.
        store(slot, reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
    }
    // A fresh block of at least n characters; its index.
    int newBlock(size_t n)
    {
        // Keeps every block index within the 16 bits that places has for it.
        if (blocks.size() >= 0xFFFF)
            throw std::length_error("text column too large");
        blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(n));
        blockSizes.push_back(quint32(n));
        allocated += n;
        return int(blocks.size()) - 1;
    }
    quint32 place(size_t n)
    {
        if (n > MaxBlock)
            return quint32(newBlock(n)) << 16;
        if (current < 0 || used + n > blockSizes[size_t(current)]) {
            // The unused tail of the abandoned block is counted as waste.
            if (current >= 0)
                waste += blockSizes[size_t(current)] - used;
            // Sizes double. With no block yet, last is 128, so the first block holds max(n, 256),
            // then 512, 1024 and so on up to 65536; a first text of 300 characters makes a block
            // of 300, then one of 600.
            const size_t last = current >= 0 ? blockSizes[size_t(current)] : FirstBlock / 2;
            current = newBlock(std::max<size_t>(n, std::min<size_t>(MaxBlock, last * 2)));
            used = 0;
        }
        const quint32 p = quint32(current) << 16 | used;
        used += quint32(n);
        return p;
    }
    // Where the cell's new text of n characters goes: its old place when that is long enough.
    char16_t* room(size_t slot, size_t n)
    {
        // A null cell owns no characters, whatever lengths holds.
        const size_t old = nulls[slot] ? 0 : lengths[slot];
        if (n == 0) {
            // An empty text has no place in any block (the column may have none yet).
            waste += old;
            lengths[slot] = 0;
            return nullptr;
        }
        if (n <= old) {
            // A shorter text reuses the old place, and the freed tail is counted as waste.
            waste += old - n;
        } else {
            waste += old;
            // The length is zeroed so that a compaction skips this cell's old text, which is being
            // replaced.
            lengths[slot] = 0;
            // Compaction moves the other cells, so it runs before the new place is taken.
            maybeCompact();
            places[slot] = place(n);
        }
        lengths[slot] = quint32(n);
        // at() is const, but the block memory is not.
        return const_cast<char16_t*>(at(slot));
    }
    void store(size_t slot, const char16_t* chars, size_t n)
    {
        // For n 0, room() gives nullptr and nothing is copied.
        std::copy(chars, chars + n, room(slot, n));
    }
    void release(size_t slot) override
    {
        // The characters become waste; the caller sets the null bit.
        waste += lengths[slot];
        lengths[slot] = 0;
    }
    void copy(size_t from, size_t to) override
    {
        // Blocks never move, but a compaction in store() would: copy the source out first.
        const QStringView src = view(from);
        const std::u16string tmp(src.utf16(), size_t(src.size()));
        store(to, tmp.data(), tmp.size());
    }
    int compare(size_t a, size_t b, Qt::CaseSensitivity cs) const override
    {
        return view(a).compare(view(b), cs);
    }
    bool equals(size_t slot, const QVariant& v, bool ci, bool partial) const override
    {
        const QString s = v.toString();
        const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // A partial match means the cell starts with the searched text.
        if (partial)
            return view(slot).startsWith(s, cs);
        return view(slot).compare(s, cs) == 0;
    }
    // Hashed by content, so equal texts in different blocks hash alike.
    size_t hash(size_t slot) const override { return qHash(view(slot)); }
    size_t hashOf(const QVariant& v) const override
    {
        const QString s = v.toString();
        return qHash(QStringView(s));
    }
    SortColumn::Kind sortKind() const override { return SortColumn::Kind::Texts; }
    // The characters of the first cells that are not null.
    size_t sortCharacters(size_t cells) const override
    {
        // Sizes the character buffer that a text sort key reserves.
        size_t n = 0;
        for (size_t slot = 0; slot < cells; ++slot)
            n += nulls[slot] ? 0 : lengths[slot];
        return n;
    }
    void addSortValue(size_t slot, SortColumn& keys) const override { keys.addText(view(slot)); }
    qint64 memory() const override
    {
        // Counts the characters of all blocks, live or dead, plus the block and cell tables.
        return qint64(allocated * sizeof(char16_t) +
                      blocks.capacity() * (sizeof(void*) + sizeof(quint32)) +
                      (places.capacity() + lengths.capacity()) * sizeof(quint32));
    }
    void maybeCompact()
    {
        // Runs only when at least MaxBlock characters are dead and they make up half or more of
        // all allocated: 100000 dead of 200000 compacts, while 60000 of 200000 does not.
        if (waste < MaxBlock || waste * 2 < allocated)
            return;
        // Every live cell is stored again into a fresh column that shares the null bits, so the
        // texts are packed without gaps. After the swaps, fresh holds the old blocks and frees
        // them when it goes out of scope.
        TextColumn fresh;
        fresh.nulls = nulls;
        fresh.resize(places.size());
        for (size_t i = 0; i < places.size(); ++i)
            if (!nulls[i] && lengths[i] > 0)
                fresh.store(i, at(i), lengths[i]);
        blocks.swap(fresh.blocks);
        blockSizes.swap(fresh.blockSizes);
        places.swap(fresh.places);
        lengths.swap(fresh.lengths);
        current = fresh.current;
        used = fresh.used;
        allocated = fresh.allocated;
        waste = fresh.waste;
    }
};

struct BlobColumn : Column
{
    std::vector<QByteArray> values;

    void resize(size_t n) override { values.resize(n); }
    void reserve(size_t n) override { values.reserve(n); }
    void squeeze() override { values.shrink_to_fit(); }
    QVariant get(size_t slot) const override { return QVariant(values[slot]); }
    void set(size_t slot, const QVariant& v) override { values[slot] = v.toByteArray(); }
    // A null cell gives its bytes back at once.
    void release(size_t slot) override { values[slot] = QByteArray(); }
    void copy(size_t from, size_t to) override { values[to] = values[from]; }
    int compare(size_t a, size_t b, Qt::CaseSensitivity) const override
    {
        return values[a].compare(values[b]);
    }
    bool equals(size_t slot, const QVariant& v, bool, bool) const override
    {
        return values[slot] == v.toByteArray();
    }
    size_t hash(size_t slot) const override { return qHash(values[slot]); }
    size_t hashOf(const QVariant& v) const override { return qHash(v.toByteArray()); }
    qint64 memory() const override
    {
        qint64 bytes = qint64(values.capacity() * sizeof(QByteArray));
        for (const QByteArray& b : values)
            bytes += b.capacity();
        return bytes;
    }
};

struct VariantColumn : Column
{
    std::vector<QVariant> values;

    void resize(size_t n) override { values.resize(n); }
    void reserve(size_t n) override { values.reserve(n); }
    void squeeze() override { values.shrink_to_fit(); }
    QVariant get(size_t slot) const override { return values[slot]; }
    void set(size_t slot, const QVariant& v) override { values[slot] = v; }
    void release(size_t slot) override { values[slot] = QVariant(); }
    void copy(size_t from, size_t to) override { values[to] = values[from]; }
    int compare(size_t a, size_t b, Qt::CaseSensitivity cs) const override
    {
        // Ordered types compare by value; for pairs with no order, such as values of different
        // types, their texts decide.
        const QPartialOrdering order = QVariant::compare(values[a], values[b]);
        if (order == QPartialOrdering::Less)
            return -1;
        if (order == QPartialOrdering::Greater)
            return 1;
        if (order == QPartialOrdering::Equivalent)
            return 0;
        return values[a].toString().compare(values[b].toString(), cs);
    }
    bool equals(size_t slot, const QVariant& v, bool, bool) const override
    {
        // Compared by QVariant equality; the case and prefix flags are not used.
        return values[slot] == v;
    }
    // Values of different types may compare equal: one bucket for all, equals() decides.
    size_t hash(size_t) const override { return 0; }
    size_t hashOf(const QVariant&) const override { return 0; }
    qint64 memory() const override { return qint64(values.capacity() * sizeof(QVariant)); }
};

std::unique_ptr<Column> makeColumn(FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
        return std::make_unique<PodColumn<BoolTraits>>();
    case FieldType::Integer:
        return std::make_unique<PodColumn<IntTraits>>();
    case FieldType::LargeInt:
        return std::make_unique<PodColumn<LargeIntTraits>>();
    case FieldType::Float:
        return std::make_unique<PodColumn<FloatTraits>>();
    // Text and Memo share TextColumn, as both are a QString in their native form.
    case FieldType::Text:
    case FieldType::Memo:
        return std::make_unique<TextColumn>();
    case FieldType::Date:
        return std::make_unique<PodColumn<DateTraits>>();
    case FieldType::Time:
        return std::make_unique<PodColumn<TimeTraits>>();
    case FieldType::DateTime:
        return std::make_unique<PodColumn<DateTimeTraits>>();
    case FieldType::Blob:
        return std::make_unique<BlobColumn>();
    case FieldType::Variant:
        break;
    }
    // Variant fields, and any type not listed, keep whole QVariants.
    return std::make_unique<VariantColumn>();
}

} // namespace

RecordStore::RecordStore() = default;
RecordStore::~RecordStore() = default;

void RecordStore::reset(const QList<FieldType>& types)
{
    // The types may change, and every column is rebuilt empty. Row ids are cleared, but
    // m_nextRowId is left as it is here, so new ids keep rising.
    m_types = types;
    m_columns.clear();
    for (FieldType t : types)
        m_columns.push_back(makeColumn(t));
    m_rowIds.clear();
    m_free.clear();
    m_slots = 0;
    m_cells = 0;
    m_mayHaveUnread = false;
}

void RecordStore::clear()
{
    // Passes a copy, so reset() never assigns m_types from a reference to itself.
    reset(QList<FieldType>(m_types));
}

int RecordStore::allocSlot()
{
    // Freed slots come back last-freed first, with a new row id so the reused slot is not taken
    // for the row that left it.
    if (!m_free.empty()) {
        const int slot = m_free.back();
        m_free.pop_back();
        m_rowIds[size_t(slot)] = m_nextRowId++;
        return slot;
    }
    const int slot = m_slots++;
    // The columns grow by whole chunks, so that a fetched row costs no call per column; the
    // cells past the last slot are null.
    if (size_t(m_slots) > m_cells)
        resizeColumns(std::max(size_t(m_slots), m_cells + m_cells / 2 + 64));
    m_rowIds.push_back(m_nextRowId++);
    return slot;
}

void RecordStore::resizeColumns(size_t cells)
{
    for (auto& c : m_columns) {
        // Exactly what the chunk needs: a resize past the capacity alone would double it.
        if (cells > m_cells) {
            c->nulls.reserve(cells);
            c->unread.reserve(cells);
            c->reserve(cells);
        }
        // New cells are null and not unread; a shrink simply cuts cells off.
        c->nulls.resize(cells, true);
        c->unread.resize(cells, false);
        c->resize(cells);
    }
    // Row ids are pushed one per slot by allocSlot(), so only room is made here.
    if (cells > m_cells)
        m_rowIds.reserve(cells);
    m_cells = cells;
}

void RecordStore::freeSlot(int slot)
{
    clearSlot(slot);
    // A free slot carries row id 0.
    m_rowIds[size_t(slot)] = 0;
    m_free.push_back(slot);
}

void RecordStore::reserve(int count)
{
    for (auto& c : m_columns) {
        c->nulls.reserve(size_t(count));
        c->unread.reserve(size_t(count));
        c->reserve(size_t(count));
    }
    m_rowIds.reserve(size_t(count));
}

void RecordStore::squeeze()
{
    // Cuts the columns down to the slots handed out; freed slots in the middle stay.
    resizeColumns(size_t(m_slots));
    for (auto& c : m_columns) {
        c->nulls.shrink_to_fit();
        c->unread.shrink_to_fit();
        c->squeeze();
    }
    m_rowIds.shrink_to_fit();
}

void RecordStore::copySlot(int from, int to)
{
    if (from == to)
        return;
    for (auto& c : m_columns) {
        // A null source makes the target null, releasing its value; otherwise the value is copied.
        // Either way, the unread bit follows the source.
        if (c->nulls[size_t(from)]) {
            if (!c->nulls[size_t(to)]) {
                c->release(size_t(to));
                c->nulls[size_t(to)] = true;
            }
        } else {
            c->copy(size_t(from), size_t(to));
            c->nulls[size_t(to)] = false;
        }
        c->unread[size_t(to)] = c->unread[size_t(from)];
    }
}

void RecordStore::clearSlot(int slot)
{
    for (int col = 0; col < columnCount(); ++col)
        setNull(col, slot);
}

bool RecordStore::isNull(int column, int slot) const
{
    return m_columns[size_t(column)]->nulls[size_t(slot)];
}

QVariant RecordStore::value(int column, int slot) const
{
    const Column& c = *m_columns[size_t(column)];
    // An unread cell reads as null here.
    if (c.nulls[size_t(slot)] || c.unread[size_t(slot)])
        return QVariant();
    return c.get(size_t(slot));
}

double RecordStore::number(int column, int slot) const
{
    const Column& c = *m_columns[size_t(column)];
    if (c.nulls[size_t(slot)] || c.unread[size_t(slot)])
        return 0;
    return c.number(size_t(slot));
}

void RecordStore::setValue(int column, int slot, const QVariant& nativeValue)
{
    if (!nativeValue.isValid() || nativeValue.isNull()) {
        setNull(column, slot);
        return;
    }
    Column& c = *m_columns[size_t(column)];
    c.set(size_t(slot), nativeValue);
    c.nulls[size_t(slot)] = false;
    c.unread[size_t(slot)] = false;
}

void RecordStore::setNull(int column, int slot)
{
    Column& c = *m_columns[size_t(column)];
    // An already null cell has nothing to release, and a null cell never has unread set.
    if (c.nulls[size_t(slot)])
        return;
    c.release(size_t(slot));
    c.nulls[size_t(slot)] = true;
    c.unread[size_t(slot)] = false;
}

char16_t* RecordStore::placeText(int column, int slot, qsizetype n)
{
    // The caller must write n characters into the returned room before the column takes another
    // text, because a later text write may compact the blocks and move them. For n 0 the room is
    // nullptr.
    const FieldType t = m_types.at(column);
    if (t != FieldType::Text && t != FieldType::Memo)
        throw std::logic_error("placeText on a column that holds no text");
    auto& c = static_cast<TextColumn&>(*m_columns[size_t(column)]);
    char16_t* room = c.room(size_t(slot), size_t(n));
    c.nulls[size_t(slot)] = false;
    c.unread[size_t(slot)] = false;
    return room;
}

void RecordStore::setUnread(int column, int slot)
{
    Column& c = *m_columns[size_t(column)];
    // Any old value is released; the cell then counts as present but unread.
    if (!c.nulls[size_t(slot)])
        c.release(size_t(slot));
    c.nulls[size_t(slot)] = false;
    c.unread[size_t(slot)] = true;
    // Only set here; reset() clears it.
    m_mayHaveUnread = true;
}

void RecordStore::setInteger(int column, int slot, qint64 value)
{
    Column& c = *m_columns[size_t(column)];
    // Integer and large integer columns take the number directly; any other column gets it through
    // setValue(), and its own set() converts it.
    if (!c.setInteger(size_t(slot), value)) {
        setValue(column, slot,
                 m_types.at(column) == FieldType::Integer ? QVariant(int(value)) : QVariant(value));
        return;
    }
    c.nulls[size_t(slot)] = false;
    c.unread[size_t(slot)] = false;
}

bool RecordStore::isUnread(int column, int slot) const
{
    return m_columns[size_t(column)]->unread[size_t(slot)];
}

int RecordStore::compare(int column, int slotA, int slotB, Qt::CaseSensitivity cs) const
{
    const Column& c = *m_columns[size_t(column)];
    const bool nullA = c.nulls[size_t(slotA)];
    const bool nullB = c.nulls[size_t(slotB)];
    // Null sorts before any value; two nulls are equal.
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    return c.compare(size_t(slotA), size_t(slotB), cs);
}

RowSorter RecordStore::sorter(const std::vector<std::pair<int, bool>>& columns) const
{
    // The sorter calls back with a key's index and two slots; texts compare without case here.
    RowSorter sorter(size_t(m_slots), [this, columns](size_t key, int a, int b) {
        return compare(columns[key].first, a, b, Qt::CaseInsensitive);
    });
    // One column at a time, so that only the values the heads do not hold whole stay.
    for (const auto& [column, descending] : columns) {
        const Column& c = *m_columns[size_t(column)];
        SortColumn key(c.sortKind(), descending);
        // Cells columns (blobs and variants) get no prepared values and are left to the callback.
        if (key.kind != SortColumn::Kind::Cells) {
            // Makes room for one value per slot and, for texts, for all their characters.
            key.reserve(size_t(m_slots), c.sortCharacters(size_t(m_slots)));
            for (size_t slot = 0; slot < size_t(m_slots); ++slot) {
                // Every slot gets an entry, freed ones included, which are null.
                if (c.nulls[slot])
                    key.addNull();
                else
                    c.addSortValue(slot, key);
            }
        }
        sorter.addColumn(std::move(key));
    }
    return sorter;
}

bool RecordStore::matches(int column, int slot, const QVariant& nativeValue, bool caseInsensitive,
                          bool partial) const
{
    const Column& c = *m_columns[size_t(column)];
    const bool wantNull = !nativeValue.isValid() || nativeValue.isNull();
    // A null cell matches only a null search value, and a null search value matches only a null
    // cell.
    if (c.nulls[size_t(slot)])
        return wantNull;
    if (wantNull)
        return false;
    return c.equals(size_t(slot), nativeValue, caseInsensitive, partial);
}

namespace {
constexpr size_t NullHash = 0x9e3779b97f4a7c15ull;
} // namespace

size_t RecordStore::hash(int column, int slot) const
{
    const Column& c = *m_columns[size_t(column)];
    // All nulls share one hash, the same one that hashOf() gives for a null value.
    return c.nulls[size_t(slot)] ? NullHash : c.hash(size_t(slot));
}

size_t RecordStore::hashOf(int column, const QVariant& nativeValue) const
{
    if (!nativeValue.isValid() || nativeValue.isNull())
        return NullHash;
    return m_columns[size_t(column)]->hashOf(nativeValue);
}

qint64 RecordStore::memoryUsage() const
{
    // An estimate from capacities: the row ids, the free list, and each column's values and its
    // two bit vectors.
    qint64 bytes = qint64(m_rowIds.capacity() * sizeof(qint64) + m_free.capacity() * sizeof(int));
    for (const auto& c : m_columns)
        bytes += c->memory() + c->nullMemory();
    return bytes;
}

} // namespace data
