#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

namespace fb {
class Database;
class Transaction;
} // namespace fb

// Reading and changing a test database behind the back of the code under test. Every call
// runs in a transaction of its own and commits it, so reads see committed work only. The
// overloads taking a path open a connection of their own (FreshDb::connect) for the call.
namespace testenv {

// The rows of a select, each as the list of its values; params fill the :name parameters.
QList<QVariantList> selectValues(fb::Database& db, const QString& sql,
                                 const QVariantMap& params = {});
// The rows of a select, each row's values as text joined by "/".
QStringList selectRows(fb::Database& db, const QString& sql);
QStringList selectRows(const QString& path, const QString& sql);
// The first column of every row, as text.
QStringList selectColumn(fb::Database& db, const QString& sql);

// Runs one statement (with its :name parameters) and commits it.
void execute(fb::Database& db, const QString& sql, const QVariantMap& params = {});
void execute(const QString& path, const QString& sql);
// Runs the statements in one transaction and commits it.
void execute(fb::Database& db, const QStringList& statements);
void execute(const QString& path, const QStringList& statements);

} // namespace testenv

namespace testenv {

// Another attachment holding rows: the statement (an update or delete) runs in a transaction
// of a connection of its own that stays open, so the database refuses every other
// transaction's write to those rows (a lock conflict) until the holder is released or
// destroyed, which rolls the statement back.
class RowLock
{
public:
    RowLock(const QString& path, const QString& sql);
    ~RowLock();
    RowLock(const RowLock&) = delete;
    RowLock& operator=(const RowLock&) = delete;

    void release();

private:
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr;
};

} // namespace testenv
