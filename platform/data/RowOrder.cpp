/*
 * Keeps a row order as a chain of slot blocks: m_seq lists block ids in row order, m_starts holds
 * the first row of each, m_posOf maps an id back to its chain index, and m_blockOf maps each slot
 * to its block. Every change must keep these four in step; a row shift updates m_starts of all
 * later blocks, and renumberFrom() repairs m_posOf after the chain grows or shrinks. Blocks are
 * created by push_back() or split() and removed by erase() or mergeSmall(), and freed ids are
 * reused.
 */
#include "RowOrder.h"

#include <algorithm>

namespace data {

size_t RowOrder::blockAt(size_t row) const
{
    const size_t h = m_hint;
    // Reading in order mostly hits the hinted block or the one after it. m_starts rises strictly
    // because no block is empty, so the binary search works. With starts {0,256,512} and row 300,
    // upper_bound lands on index 2, and one less gives block 1.
    if (h < m_seq.size() && row >= m_starts[h]) {
        if (row < m_starts[h] + m_blocks[size_t(m_seq[h])].size())
            return h;
        if (h + 1 < m_seq.size() && row >= m_starts[h + 1] &&
            row < m_starts[h + 1] + m_blocks[size_t(m_seq[h + 1])].size())
            return m_hint = h + 1;
    }
    const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), row);
    return m_hint = size_t(next - m_starts.begin()) - 1;
}

int RowOrder::rowOf(int slot) const
{
    if (slot < 0 || size_t(slot) >= m_blockOf.size() || m_blockOf[size_t(slot)] < 0)
        return -1;
    const int id = m_blockOf[size_t(slot)];
    const std::vector<int>& block = m_blocks[size_t(id)];
    // This is a linear scan of one block of at most 2*BlockRows slots.
    const auto at = std::find(block.begin(), block.end(), slot);
    return int(m_starts[size_t(m_posOf[size_t(id)])] + size_t(at - block.begin()));
}

int RowOrder::addBlock(size_t pos, size_t start)
{
    int id;
    // A reused id keeps its m_blocks and m_posOf entries; a new id appends both, which may
    // reallocate m_blocks.
    if (!m_freeIds.empty()) {
        id = m_freeIds.back();
        m_freeIds.pop_back();
    } else {
        id = int(m_blocks.size());
        m_blocks.emplace_back();
        m_posOf.push_back(-1);
    }
    m_blocks[size_t(id)].reserve(BlockRows);
    m_seq.insert(m_seq.begin() + std::ptrdiff_t(pos), id);
    m_starts.insert(m_starts.begin() + std::ptrdiff_t(pos), start);
    renumberFrom(pos);
    return id;
}

void RowOrder::dropBlock(size_t pos)
{
    const int id = m_seq[pos];
    m_blocks[size_t(id)] = std::vector<int>();
    m_posOf[size_t(id)] = -1;
    m_freeIds.push_back(id);
    m_seq.erase(m_seq.begin() + std::ptrdiff_t(pos));
    m_starts.erase(m_starts.begin() + std::ptrdiff_t(pos));
    renumberFrom(pos);
    // Chain indices after pos have shifted, so the cached hint may point at the wrong block.
    m_hint = 0;
}

void RowOrder::renumberFrom(size_t pos)
{
    for (size_t i = pos; i < m_seq.size(); ++i)
        m_posOf[size_t(m_seq[i])] = int(i);
}

void RowOrder::setBlockOf(int slot, int id)
{
    if (size_t(slot) >= m_blockOf.size())
        m_blockOf.resize(size_t(slot) + 1, -1);
    m_blockOf[size_t(slot)] = id;
}

void RowOrder::push_back(int slot)
{
    if (m_seq.empty() || m_blocks[size_t(m_seq.back())].size() >= BlockRows)
        addBlock(m_seq.size(), m_size);
    const int id = m_seq.back();
    m_blocks[size_t(id)].push_back(slot);
    setBlockOf(slot, id);
    ++m_size;
}

void RowOrder::insert(size_t row, int slot)
{
    // Appending fills the last block up to BlockRows instead of growing it.
    if (row >= m_size) {
        push_back(slot);
        return;
    }
    const size_t pos = blockAt(row);
    const int id = m_seq[pos];
    std::vector<int>& block = m_blocks[size_t(id)];
    block.insert(block.begin() + std::ptrdiff_t(row - m_starts[pos]), slot);
    setBlockOf(slot, id);
    ++m_size;
    // Every later block now starts one row further on.
    for (size_t i = pos + 1; i < m_starts.size(); ++i)
        ++m_starts[i];
    if (block.size() > 2 * BlockRows)
        split(pos);
}

void RowOrder::split(size_t pos)
{
    const size_t keep = m_blocks[size_t(m_seq[pos])].size() / 2;
    // The references are taken only after addBlock(), which may reallocate m_blocks. With 513
    // slots, keep is 256, so the first 256 stay and 257 move to a new block starting at start+256.
    const int fresh = addBlock(pos + 1, m_starts[pos] + keep);
    std::vector<int>& block = m_blocks[size_t(m_seq[pos])];
    std::vector<int>& tail = m_blocks[size_t(fresh)];
    tail.assign(block.begin() + std::ptrdiff_t(keep), block.end());
    block.resize(keep);
    for (int slot : tail)
        m_blockOf[size_t(slot)] = fresh;
}

void RowOrder::erase(size_t row)
{
    const size_t pos = blockAt(row);
    std::vector<int>& block = m_blocks[size_t(m_seq[pos])];
    const auto at = block.begin() + std::ptrdiff_t(row - m_starts[pos]);
    // The slot is unmarked before the erase moves the element the iterator points at.
    m_blockOf[size_t(*at)] = -1;
    block.erase(at);
    --m_size;
    for (size_t i = pos + 1; i < m_starts.size(); ++i)
        --m_starts[i];
    // An emptied block leaves the chain, since m_seq holds no empty block. Under 64 slots, a merge
    // is tried.
    if (block.empty())
        dropBlock(pos);
    else if (block.size() < BlockRows / 4)
        mergeSmall(pos);
}

void RowOrder::mergeSmall(size_t pos)
{
    // Into the neighbour before it, or else the one after it, when that has room.
    const size_t size = m_blocks[size_t(m_seq[pos])].size();
    size_t into = pos;
    // A 50-slot block after a 200-slot one merges into it, since 250 ≤ 256. Otherwise the next
    // block is tried, and with no room in either the block stays small.
    if (pos > 0 && m_blocks[size_t(m_seq[pos - 1])].size() + size <= BlockRows)
        into = pos - 1;
    else if (pos + 1 < m_seq.size() && m_blocks[size_t(m_seq[pos + 1])].size() + size <= BlockRows)
        into = pos + 1;
    if (into == pos)
        return;
    // The later block of the pair is always appended to the earlier one and then dropped, so
    // m_starts of the earlier block stays right.
    const size_t first = std::min(pos, into);
    const int keptId = m_seq[first];
    std::vector<int>& kept = m_blocks[size_t(keptId)];
    const std::vector<int>& moved = m_blocks[size_t(m_seq[first + 1])];
    for (int slot : moved)
        m_blockOf[size_t(slot)] = keptId;
    kept.insert(kept.end(), moved.begin(), moved.end());
    dropBlock(first + 1);
}

void RowOrder::clear()
{
    m_blocks.clear();
    m_freeIds.clear();
    m_seq.clear();
    m_starts.clear();
    m_posOf.clear();
    m_blockOf.clear();
    m_size = 0;
    m_hint = 0;
}

void RowOrder::assign(const std::vector<int>& all)
{
    clear();
    // Rebuilding through push_back() packs full blocks of BlockRows.
    for (int slot : all)
        push_back(slot);
}

std::vector<int> RowOrder::toVector() const
{
    std::vector<int> all;
    all.reserve(m_size);
    for (int id : m_seq)
        all.insert(all.end(), m_blocks[size_t(id)].begin(), m_blocks[size_t(id)].end());
    return all;
}

void RowOrder::shrink_to_fit()
{
    // Only the last block can have spare room from its reserve after a fill, so only that one is
    // trimmed.
    if (!m_seq.empty())
        m_blocks[size_t(m_seq.back())].shrink_to_fit();
    m_blocks.shrink_to_fit();
    m_seq.shrink_to_fit();
    m_starts.shrink_to_fit();
    m_posOf.shrink_to_fit();
    m_blockOf.shrink_to_fit();
}

size_t RowOrder::capacity() const
{
    // The result is counted in ints: size_t entries are scaled by their size ratio, and each
    // block's vector header is counted too.
    size_t ints = m_blockOf.capacity() + m_seq.capacity() + m_posOf.capacity() +
                  m_freeIds.capacity() + m_starts.capacity() * sizeof(size_t) / sizeof(int);
    for (const std::vector<int>& block : m_blocks)
        ints += block.capacity() + sizeof(block) / sizeof(int);
    return ints;
}

} // namespace data
