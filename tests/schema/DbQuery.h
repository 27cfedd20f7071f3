#pragma once

// The schema tests' short names for reading and changing a database, each in a transaction
// of its own, with typed values.

#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "SqlRows.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace dbquery {

// Runs the statements in one transaction and commits it.
inline void exec(fb::Database& db, const QStringList& statements)
{
    testenv::execute(db, statements);
}

// Rows of a select; each row as the list of its values.
inline QList<QVariantList> rows(fb::Database& db, const QString& sql,
                                const QVariantMap& params = {})
{
    return testenv::selectValues(db, sql, params);
}

// The first column of every row.
inline QVariantList column(fb::Database& db, const QString& sql)
{
    QVariantList values;
    for (const QVariantList& row : rows(db, sql))
        values << row.value(0);
    return values;
}

// The first column of the first row (null when there is none).
inline QVariant scalar(fb::Database& db, const QString& sql, const QVariantMap& params = {})
{
    const QList<QVariantList> r = rows(db, sql, params);
    return r.isEmpty() ? QVariant() : r.first().value(0);
}

inline qint64 count(fb::Database& db, const QString& fromWhere)
{
    return scalar(db, QStringLiteral("select count(*) from ") + fromWhere).toLongLong();
}

} // namespace dbquery
