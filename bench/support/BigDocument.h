#pragma once

// One large document of the question bank: theme 1/1 with documents 1/1 and 2/1, document 1
// holding the items (100 000 unless told), every hundredth with a 200 KB picture.
#include "ItemRows.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace bench {

constexpr int Items = 100000;
constexpr int PictureEvery = 100;
constexpr int PictureBytes = 200 * 1024;

// The pictures of a document of items items.
constexpr int picturesOf(int items)
{
    return items / PictureEvery;
}

// The condition of the items of a document, with :TemaCode, :DocCode, :TemaLevel and
// :DocLevel.
extern const char* const Where;

// The picture bytes of item seed.
QByteArray picture(int seed);

// Fills db with the document.
void fill(fb::Database* db, int items = Items);

// The least work of showing the items of a document of theme 1/1 (document 1 unless told) in
// the order of their addresses: the Firebird layer fetching every column but the picture,
// unordered, every value kept in a plain structure per item (KeptItems), the items then
// ordered in memory by their four numbers. They are held until it is destroyed, so that a
// benchmark times the reading, not the freeing.
class ItemsInAddressOrder
{
public:
    explicit ItemsInAddressOrder(fb::Transaction* tr, int items = Items, int doc = 1);
    ~ItemsInAddressOrder();
    ItemsInAddressOrder(const ItemsInAddressOrder&) = delete;
    ItemsInAddressOrder& operator=(const ItemsInAddressOrder&) = delete;

    // The key of the first item in that order.
    std::pair<int, int> firstKey() const { return m_items.key(0); }

private:
    KeptItems m_items;
};

// The least work of the item editor's first showing of document 1: what it shows, read once
// each: the themes, theme 1/1's documents and the items each of them holds (one select of the
// items' keys grouped by theme and document counts every theme and pair at once), the
// document's items in address order (ItemsInAddressOrder) and the first item's answers.
class ItemEditorShown
{
public:
    ItemEditorShown(fb::Transaction* tr, int items = Items);

private:
    ItemsInAddressOrder m_items;
};

// The bytes of the data that ItemsInAddressOrder keeps of document 1 (HandSql's readRow()
// summed over the rows).
qint64 dataWithoutPictures(fb::Transaction* tr);

} // namespace bench
