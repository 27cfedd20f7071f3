#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace data {

// The records of a dataset in row order, as their slots in the record store (each slot at
// most once). The rows lie in blocks of a few hundred and every slot knows its block, so
// finding a slot's row and taking a row out or putting one in anywhere cost about the same
// in a list of a thousand rows as in one of a hundred thousand; reading the rows in order
// costs little more than reading a vector.
class RowOrder
{
public:
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // The slot at the row (row < size()).
    int operator[](size_t row) const
    {
        const size_t pos = blockAt(row);
        return m_blocks[size_t(m_seq[pos])][row - m_starts[pos]];
    }
    // The row of the slot; -1 when it is not in the list.
    int rowOf(int slot) const;

    void push_back(int slot);
    void insert(size_t row, int slot); // row <= size()
    void erase(size_t row);            // row < size()
    void clear();
    void assign(const std::vector<int>& all);
    std::vector<int> toVector() const;
    void shrink_to_fit();
    // The ints held, spare room included.
    size_t capacity() const;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = const int&;

        reference operator*() const
        {
            return m_list->m_blocks[size_t(m_list->m_seq[m_pos])][m_index];
        }
        const_iterator& operator++()
        {
            if (++m_index == m_list->m_blocks[size_t(m_list->m_seq[m_pos])].size()) {
                ++m_pos;
                m_index = 0;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator& other) const
        {
            return m_pos == other.m_pos && m_index == other.m_index;
        }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

    private:
        friend class RowOrder;
        const_iterator(const RowOrder* list, size_t pos) : m_list(list), m_pos(pos) {}
        const RowOrder* m_list;
        size_t m_pos;
        size_t m_index = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_seq.size()); }

private:
    // Appending fills a block to BlockRows; an insert splits a block at twice that; a block
    // that falls below a quarter merges into a neighbour with room.
    static constexpr size_t BlockRows = 256;

    // The index in m_seq of the block holding the row (row < size()).
    size_t blockAt(size_t row) const;
    // A new empty block at m_seq index pos whose first row is start; its id.
    int addBlock(size_t pos, size_t start);
    void dropBlock(size_t pos); // the block at m_seq index pos, empty or emptied by a merge
    void renumberFrom(size_t pos);
    void setBlockOf(int slot, int id);
    void split(size_t pos);
    void mergeSmall(size_t pos);

    std::vector<std::vector<int>> m_blocks; // by block id
    std::vector<int> m_freeIds;             // ids of blocks not in use
    std::vector<int> m_seq;                 // block ids in row order; no block is empty
    std::vector<size_t> m_starts;           // the first row of each block of m_seq
    std::vector<int> m_posOf;               // block id -> index in m_seq
    std::vector<int> m_blockOf;             // slot -> block id, -1 when not in the list
    size_t m_size = 0;
    mutable size_t m_hint = 0; // the block found last: rows are mostly read in order
};

} // namespace data
