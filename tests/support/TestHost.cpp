/*
 * Implements the test host. The constructor saves the current host and installs this one, and the
 * destructor reinstates the saved one. useDatabase replaces one database's connection along with
 * the transactions bound to it. transaction returns the stored transaction, or null while its
 * database was never connected.
 */
#include "TestHost.h"

#include "FbDatabase.h"
#include "FbTransaction.h"

#include <QCoreApplication>

TestHost::TestHost() : m_previous(host())
{
    setHost(this);
}

TestHost::~TestHost()
{
    setHost(m_previous);
}

void TestHost::useDatabase(DatabaseKind databaseKind, const QString& path)
{
    // DatabaseKind counts from 1, so the kinds map to m_db indexes 0 to 2.
    const int index = int(databaseKind) - 1;
    using TK = TransactionKind;
    // The transactions of each database kind, its default first.
    static const QList<TK> transactions[3] = {
        {TK::QuestionBank, TK::Regulations}, {TK::Personnel}, {TK::Protocols}};
    // Old transactions are destroyed before their database is replaced on the next line.
    for (TK kind : transactions[index])
        m_tr[int(kind) - 1].reset();
    m_db[index] = std::make_unique<fb::Database>();
    fb::Database* db = m_db[index].get();
    db->setDatabaseName(path);
    db->setCredentials(fb::Credentials::fromDeployment(QCoreApplication::applicationDirPath()));
    for (TK kind : transactions[index])
        m_tr[int(kind) - 1] = std::make_unique<fb::Transaction>(db);
    db->setDefaultTransaction(m_tr[int(transactions[index].first()) - 1].get());
    db->connect();
}

fb::Transaction* TestHost::transaction(TransactionKind transactionKind)
{
    return m_tr[int(transactionKind) - 1].get();
}
