#pragma once

// Statements run by hand through the Firebird layer, as a benchmark's baseline runs them.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace fb {
class Statement;
class Transaction;
} // namespace fb

namespace bench {

// Sets the statement's parameters in order from values and executes it.
void execute(fb::Statement& st, const QVariantList& values);

// Sets each parameter of the statement from values by its name (keys in lower case), a name
// values lacks to otherwise.
void bind(fb::Statement& st, const QVariantMap& values, const QVariant& otherwise = {});

// Executes the select and reads every value of every row; returns the rows.
int readAll(fb::Statement& st);
// The same with the parameters bound from values.
int readAll(fb::Statement& st, const QVariantMap& values);

// The bytes of the current row's data, every value read: integers at their width, texts at
// their length (one byte a character in the connection's WIN1251), blobs at theirs, other
// values at 8, nulls at none.
qint64 rowBytes(const fb::Statement& st);

// Executes the select and fetches its rows without reading their values; returns the rows.
int fetchAll(fb::Statement& st);
// Prepares sql in tr, binds values and fetches every row.
int fetchAll(fb::Transaction* tr, const QString& sql, const QVariantMap& values,
             const QVariant& otherwise = {});

} // namespace bench
