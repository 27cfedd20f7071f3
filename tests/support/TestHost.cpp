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
    const int index = int(databaseKind) - 1;
    // The transactions numbered as a data module numbers them, per database kind.
    static const QList<int> transactions[3] = {{1, 2, 5}, {3}, {4}};
    for (int number : transactions[index])
        m_tr[number - 1].reset();
    m_db[index] = std::make_unique<fb::Database>();
    fb::Database* db = m_db[index].get();
    db->setDatabaseName(path);
    db->setCredentials(fb::Credentials::fromDeployment(QCoreApplication::applicationDirPath()));
    for (int number : transactions[index])
        m_tr[number - 1] = std::make_unique<fb::Transaction>(db);
    db->setDefaultTransaction(m_tr[transactions[index].first() - 1].get());
    db->connect();
}

fb::Transaction* TestHost::IBTransaction(int number)
{
    return number >= 1 && number <= 5 ? m_tr[number - 1].get() : nullptr;
}
