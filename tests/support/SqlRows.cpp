/*
 * Implements the testenv helpers over the fb wrapper. Each helper starts a transaction of its own,
 * runs its work in it, and commits before returning. The path overloads dereference the connection
 * FreshDb::connect returns, which lives until the end of that full expression, that is, for the
 * whole call. RowLock keeps its own connection and an uncommitted transaction alive, so the rows
 * its statement touched stay held until release or destruction.
 */
#include "SqlRows.h"

#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FreshDb.h"

namespace testenv {

QList<QVariantList> selectValues(fb::Database& db, const QString& sql, const QVariantMap& params)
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
            // Values are kept in column order, so index i of a row is column i of the select.
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i);
            result << row;
        }
    }
    tr.commit();
    return result;
}

QStringList selectRows(fb::Database& db, const QString& sql)
{
    QStringList result;
    for (const QVariantList& values : selectValues(db, sql)) {
        QStringList row;
        for (const QVariant& value : values)
            row << value.toString();
        // For example, the row (1, 'Цех') becomes "1/Цех". A null value converts to empty text,
        // which gives "1/".
        result << row.join(QLatin1Char('/'));
    }
    return result;
}

QStringList selectRows(const QString& path, const QString& sql)
{
    return selectRows(*FreshDb::connect(path), sql);
}

QStringList selectColumn(fb::Database& db, const QString& sql)
{
    QStringList result;
    for (const QVariantList& row : selectValues(db, sql))
        result << row.value(0).toString();
    return result;
}

void execute(fb::Database& db, const QString& sql, const QVariantMap& params)
{
    fb::Transaction tr(&db);
    tr.start();
    // Without parameters the statement runs directly, with no prepare step.
    if (params.isEmpty()) {
        fb::executeImmediate(&tr, sql);
    } else {
        fb::Statement st(&tr);
        st.prepare(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            st.setParam(it.key(), it.value());
        st.execute();
    }
    tr.commit();
}

void execute(const QString& path, const QString& sql)
{
    execute(*FreshDb::connect(path), sql);
}

void execute(fb::Database& db, const QStringList& statements)
{
    fb::Transaction tr(&db);
    tr.start();
    // Every statement shares one transaction, so they are committed together.
    for (const QString& sql : statements)
        fb::executeImmediate(&tr, sql);
    tr.commit();
}

void execute(const QString& path, const QStringList& statements)
{
    execute(*FreshDb::connect(path), statements);
}

RowLock::RowLock(const QString& path, const QString& sql) : m_db(FreshDb::connect(path))
{
    m_tr = std::make_unique<fb::Transaction>(m_db.get());
    m_tr->start();
    // The statement is never committed here; the open transaction is what holds the rows.
    fb::executeImmediate(m_tr.get(), sql);
}

RowLock::~RowLock()
{
    release();
}

void RowLock::release()
{
    // The active check makes release idempotent: after a rollback the destructor's call does
    // nothing. m_tr is declared after m_db, so it is destroyed before the connection.
    if (m_tr && m_tr->active())
        m_tr->rollback();
}

} // namespace testenv
