#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <memory>

#include "FbDatabase.h"
#include "FbTransaction.h"

namespace fb {
class Statement;
} // namespace fb

namespace data {

// A single statement that returns no rows (an update, delete or insert run by code), with
// ":name" parameters set by name. Runs in transaction(), or the database's default
// transaction; connects the database and starts the transaction when needed; never commits.
class SqlCommand : public QObject
{
    Q_OBJECT
public:
    explicit SqlCommand(QObject* parent = nullptr);
    ~SqlCommand() override;

    fb::Database* database() const;
    void setDatabase(fb::Database* database) { m_database = database; }
    fb::Transaction* transaction() const;
    void setTransaction(fb::Transaction* transaction) { m_transaction = transaction; }

    QString sql() const { return m_sql; }
    void setSql(const QString& sql) { m_sql = sql; }

    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams() { m_params.clear(); }

    void execute();
    int rowsAffected() const { return m_rowsAffected; }

private:
    QPointer<fb::Database> m_database;
    QPointer<fb::Transaction> m_transaction;
    QString m_sql;
    QHash<QString, QVariant> m_params;
    std::unique_ptr<fb::Statement> m_statement;
    QString m_preparedSql;
    fb::Transaction* m_preparedFor = nullptr;
    QMetaObject::Connection m_endLink;
    int m_rowsAffected = 0;
};

} // namespace data
