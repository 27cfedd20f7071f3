#pragma once

// Small helpers of the schema tests: run statements and read results in a transaction of
// their own.

#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace dbquery {

// Runs the statements in one transaction and commits it.
inline void exec(fb::Database& db, const QStringList& statements)
{
    fb::Transaction tr(&db);
    tr.start();
    for (const QString& sql : statements)
        fb::executeImmediate(&tr, sql);
    tr.commit();
}

// Rows of a select; each row as the list of its values.
inline QList<QVariantList> rows(fb::Database& db, const QString& sql,
                                const QVariantMap& params = {})
{
    fb::Transaction tr(&db);
    tr.start();
    QList<QVariantList> result;
    {
        fb::Statement st(&tr);
        st.prepare(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            st.setParam(it.key(), it.value());
        st.execute();
        while (st.fetch()) {
            QVariantList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i);
            result << row;
        }
    }
    tr.commit();
    return result;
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
