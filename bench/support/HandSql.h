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

// Reads every value of the current row as a program that keeps it does, straight into the
// storage of its kind: an integer into an integer and a text into a QString of its length,
// without a QVariant between; other values (blobs, floating numbers, dates) through value().
// Returns the bytes of the row's data: integers at their width, texts at their length (one
// byte a character in the connection's WIN1251), blobs at theirs, other values at 8, nulls at
// none.
qint64 readRow(const fb::Statement& st);

// An integer column of the current row read without a QVariant between; 0 for null.
qint64 integerAt(const fb::Statement& st, int column);

// Executes the select and reads every value of every row (readRow()); returns the rows.
int readAll(fb::Statement& st);
// The same with the parameters bound from values.
int readAll(fb::Statement& st, const QVariantMap& values);
// Prepares sql in tr, binds values and reads every row.
int readAll(fb::Transaction* tr, const QString& sql, const QVariantMap& values);

// Executes the select and fetches its rows without reading their values; returns the rows.
int fetchAll(fb::Statement& st);
// Prepares sql in tr, binds values and fetches every row.
int fetchAll(fb::Transaction* tr, const QString& sql, const QVariantMap& values,
             const QVariant& otherwise = {});

} // namespace bench
