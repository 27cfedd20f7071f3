#pragma once

// One large document of the question bank: theme 1/1 with documents 1/1 and 2/1, document 1
// holding 100 000 items, 1 000 of them with a 200 KB picture (every hundredth item).
#include <QByteArray>
#include <QtGlobal>

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace bench {

constexpr int Items = 100000;
constexpr int Pictures = 1000;
constexpr int PictureBytes = 200 * 1024;

// The condition and order of the items of document 1, with :TemaCode, :DocCode, :TemaLevel
// and :DocLevel.
extern const char* const Where;

// The picture bytes of item seed.
QByteArray picture(int seed);

// Fills db with the document.
void fill(fb::Database* db);

// The Firebird layer fetching the items of document 1 with every column but the picture and
// reading every value: the least work of showing them.
void fetchWithoutPictures(fb::Transaction* tr);

// The bytes of the data that fetch reads (HandSql's rowBytes() summed over the rows).
qint64 dataWithoutPictures(fb::Transaction* tr);

} // namespace bench
