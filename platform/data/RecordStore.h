#pragma once

#include "FieldType.h"
#include "RowSort.h"

#include <QList>
#include <QStringView>
#include <QVariant>
#include <memory>
#include <vector>

namespace data {

// Column-wise storage of the records of one dataset. A record lives in a slot; every column
// keeps one compact vector over all slots (numbers and dates unboxed, texts in one character
// arena per column, a null bit per cell), so a fetched row costs little more than its data.
// Slots are recycled through a free list; each live slot carries a row id that is never
// reused, which is what a bookmark checks.
class RecordStore
{
public:
    RecordStore();
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Drops every slot and sets the columns.
    void reset(const QList<FieldType>& types);
    void clear(); // drops every slot, keeps the columns
    int columnCount() const { return int(m_columns.size()); }
    FieldType type(int column) const { return m_types.at(column); }

    int allocSlot(); // a slot with every cell null
    void freeSlot(int slot);
    // 0 for a free slot or one that does not exist (a bookmark from an earlier open).
    qint64 rowId(int slot) const
    {
        return slot >= 0 && size_t(slot) < m_rowIds.size() ? m_rowIds[size_t(slot)] : 0;
    }
    void reserve(int count); // room for count slots
    void squeeze(); // gives spare capacity back after a bulk fill

    void copySlot(int from, int to);
    void clearSlot(int slot);

    bool isNull(int column, int slot) const;
    QVariant value(int column, int slot) const; // native type; a null QVariant for null
    // value().toDouble(), without a QVariant between for a number column: 0 for null.
    double number(int column, int slot) const;
    // Stores a value already converted to the column's native type; an invalid QVariant
    // stores null.
    void setValue(int column, int slot, const QVariant& nativeValue);
    void setNull(int column, int slot);
    // Room for a text of n characters in a cell of a text column, which then holds that text
    // (not null, not read later): the caller writes the characters there before anything
    // else changes the column. nullptr for an empty text.
    char16_t* placeText(int column, int slot, qsizetype n);
    // Stores an integer in a cell of an Integer or LargeInt column (within its range).
    void setInteger(int column, int slot, qint64 value);
    // A cell that holds a value not read yet (a deferred blob): not null, value() null until
    // setValue() or setNull() gives it one. copySlot() copies the mark.
    void setUnread(int column, int slot);
    bool isUnread(int column, int slot) const;
    bool mayHaveUnread() const { return m_mayHaveUnread; } // false: no cell is unread

    // A hash of a cell, and of a native value, that agree wherever matches() finds them equal
    // exactly (no case folding, no prefix).
    size_t hash(int column, int slot) const;
    size_t hashOf(int column, const QVariant& nativeValue) const;

    // Orders two non-null or null cells of one column (nulls first).
    int compare(int column, int slotA, int slotB, Qt::CaseSensitivity cs) const;
    // What sorts lists of slots by the columns (each descending when its flag is set) as
    // compare() orders their cells, texts without case, equal slots keeping their order. It
    // reads the keys of every slot once, as they are now: a sort of many rows then weighs
    // numbers and folded texts held side by side, not cells.
    RowSorter sorter(const std::vector<std::pair<int, bool>>& columns) const;
    // Whether a cell equals a native value; texts may match without case or as a prefix.
    bool matches(int column, int slot, const QVariant& nativeValue, bool caseInsensitive,
                 bool partial) const;

    qint64 memoryUsage() const;

    struct Column;

private:
    void resizeColumns(size_t cells);

    std::vector<std::unique_ptr<Column>> m_columns;
    QList<FieldType> m_types;
    std::vector<qint64> m_rowIds;
    std::vector<int> m_free;
    int m_slots = 0;
    size_t m_cells = 0; // cells of every column: m_slots and spare ones, null
    qint64 m_nextRowId = 1;
    bool m_mayHaveUnread = false;
};

} // namespace data
