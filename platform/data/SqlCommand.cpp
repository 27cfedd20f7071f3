/*
 * Runs one statement through an fb::Statement that is kept between calls and prepared again only
 * when the SQL text or the transaction has changed, or after that transaction ended. Parameters
 * are stored under upper-case names, so setParam() and param() ignore case, and execute() looks up
 * each of the statement's own parameter names the same way.
 */
#include "SqlCommand.h"

#include "DataError.h"
#include "DataSet.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"

namespace data {

void countStatement();

SqlCommand::SqlCommand(QObject* parent) : QObject(parent) {}

SqlCommand::~SqlCommand() = default;

fb::Database* SqlCommand::database() const
{
    if (m_database)
        return m_database;
    return m_transaction ? m_transaction->database() : nullptr;
}

fb::Transaction* SqlCommand::transaction() const
{
    if (m_transaction)
        return m_transaction;
    return m_database ? m_database->defaultTransaction() : nullptr;
}

void SqlCommand::setParam(const QString& name, const QVariant& value)
{
    m_params.insert(name.toUpper(), value);
}

QVariant SqlCommand::param(const QString& name) const
{
    return m_params.value(name.toUpper());
}

void SqlCommand::execute()
{
    fb::Transaction* tr = transaction();
    if (!tr || !tr->database())
        throw Error(
            QStringLiteral("У запроса %1 не задана транзакция или база данных.").arg(objectName()));
    if (!tr->database()->connected())
        tr->database()->connect();
    tr->startIfInactive();
    // Reusing the statement needs both the same SQL and the same transaction; otherwise the old
    // statement goes, and its end link is cut so that the old transaction ending later cannot
    // clear the new statement.
    if (!m_statement || m_preparedSql != m_sql || m_preparedFor != tr) {
        m_statement.reset();
        QObject::disconnect(m_endLink);
        m_statement = std::make_unique<fb::Statement>(tr);
        m_statement->prepare(m_sql);
        m_preparedSql = m_sql;
        m_preparedFor = tr;
        // A statement is prepared within its transaction: drop it when that ends.
        m_endLink = connect(tr, &fb::Transaction::aboutToEnd, this, [this] {
            m_statement.reset();
            m_preparedFor = nullptr;
        });
    }
    for (const QString& name : m_statement->paramNames()) {
        QVariant v = m_params.value(name.toUpper());
        if (v.metaType().id() == QMetaType::Bool)
            v = QVariant(v.toBool() ? 1 : 0);
        m_statement->setParam(name, v);
    }
    m_statement->execute();
    countStatement();
    // The count is that of this execution alone.
    m_rowsAffected = m_statement->rowsAffected();
}

} // namespace data
