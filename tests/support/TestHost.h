#pragma once

#include "Host.h"

#include <memory>

// A host for tests of the shared units: paths, the current-selection globals as members, and
// no databases until the test connects one (useDatabase); checkConnection answers false. It
// installs itself while it exists and restores the previous host.
class TestHost : public Host
{
public:
    TestHost();
    ~TestHost() override;
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // Connects the database at path, with its transactions as a program's data module has
    // them: QuestionBank (its default) and Regulations on the question bank, Personnel on the
    // personnel database, Protocols on the protocol database.
    void useDatabase(DatabaseKind databaseKind, const QString& path);

    bool checkConnection(DatabaseKind /*databaseKind*/) override { return false; }
    fb::Database* DB_BTZ() override { return m_db[0].get(); }
    fb::Database* DB_Person() override { return m_db[1].get(); }
    fb::Database* DB_Prot() override { return m_db[2].get(); }
    fb::Transaction* transaction(TransactionKind transactionKind) override;
    HostPaths& paths() override { return m_paths; }
    HostSelection& selection() override { return m_selection; }

    int CurProtCode = 0;
    bool QCardMode = false;
    int CurTestCode = 0;
    QString CurTestName;
    int CurFirmCode = 0;
    QString CurFirmName;
    int CurPostCode = 0;
    QString CurPostName;
    int CurPersCode = 0;
    QString CurPersFio;
    QString CurPersFirmName;
    QString CurPersPostName;
    int CurProgCode = 0;
    int CurProgLevel = 0;
    QString CurProgName;

private:
    HostPaths m_paths;
    HostSelection m_selection{CurProtCode, QCardMode,    CurTestCode,     CurTestName,
                              CurFirmCode, CurFirmName,  CurPostCode,     CurPostName,
                              CurPersCode, CurPersFio,   CurPersFirmName, CurPersPostName,
                              CurProgCode, CurProgLevel, CurProgName};
    // Members go in reverse order: the transactions before their connections.
    std::unique_ptr<fb::Database> m_db[3];
    std::unique_ptr<fb::Transaction> m_tr[4]; // by TransactionKind, from 1
    Host* m_previous = nullptr;
};
