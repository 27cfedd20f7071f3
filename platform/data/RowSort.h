#pragma once

#include <QStringView>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace data {

// One column of a sort of many rows, its values read once into vectors of their own by
// record (see RowSorter): numbers unboxed, texts folded for a comparison without case.
// Comparing two rows then reads two numbers or two runs of characters instead of asking a
// cell, and a text compared without case compares as plain characters.
struct SortColumn
{
    enum class Kind
    {
        Cells,    // compared through the cells themselves (see RowSorter)
        Integers, // integers, ordered as signed 64-bit numbers
        Reals,    // doubles (a NaN equals everything, as the cells compare)
        Texts     // texts, ordered as QStringView::compare without case orders them
    };

    explicit SortColumn(Kind kind = Kind::Cells, bool descending = false)
        : kind(kind), descending(descending)
    {
    }

    // Room for n records (and texts of that many characters in all).
    void reserve(size_t n, size_t characters = 0);
    // The next record's value (records are added in order, from 0).
    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addText(QStringView text);

    Kind kind;
    bool descending;
    std::vector<quint8> nulls; // by record; filled only once a null came
    std::vector<qint64> integers;
    std::vector<double> reals;
    std::vector<char16_t> chars;  // the folded texts one after the other
    std::vector<quint32> ends;    // text i: chars[i ? ends[i - 1] : 0, ends[i])
    std::vector<quint8> unfolded; // by record: a text with surrogates, compared as a cell
    size_t count = 0;             // records added
    size_t key = 0;               // its place in the order, as CellCompare counts it
};

// Compares the cells of two records of a column (its place in the order, from 0) as the
// dataset orders them, nulls first: negative, zero or positive.
using CellCompare = std::function<int(size_t column, int a, int b)>;

// Orders lists of records by columns whose values were read once for every record (the
// records are numbered from 0, as the slots of a record store): each column ascending or
// descending, nulls first in an ascending one, equal records keeping their order. Cells
// columns, and the texts a column could not fold, compare through cells.
class RowSorter
{
public:
    // For the records 0..records-1.
    RowSorter(size_t records, CellCompare cells);
    ~RowSorter();
    RowSorter(RowSorter&&) noexcept;

    // The next column of the order, read for every record (a Cells column reads nothing).
    // What the records' heads hold of it whole is not kept.
    void addColumn(SortColumn column);

    // Sorts a list of records, each at most once.
    void sort(std::vector<int>& records) const;

private:
    class Heads;

    CellCompare m_cells;
    std::unique_ptr<Heads> m_heads;
    std::vector<SortColumn> m_columns; // the columns the heads could not hold whole
    size_t m_added = 0;
};

} // namespace data
