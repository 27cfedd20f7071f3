#pragma once

#include "Host.h"

// A host with paths only, for tests of the shared units: it has no databases (nullptr) and
// CheckDB answers false. It installs itself while it exists and restores the previous host.
class TestHost : public Host
{
public:
    TestHost();
    ~TestHost() override;
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    bool CheckDB(int databaseKind) override { return false; }
    fb::Database* DB_BTZ() override { return nullptr; }
    fb::Database* DB_Person() override { return nullptr; }
    fb::Database* DB_Prot() override { return nullptr; }
    fb::Transaction* IBTransaction(int number) override { return nullptr; }
    HostPaths& paths() override { return m_paths; }
    HostSelection& selection() override { return m_selection; }

    int CurProtCode = 0;
    bool QCardMode = false;
    int CurTestCode = 0;
    QString CurTestName;

private:
    HostPaths m_paths;
    HostSelection m_selection{CurProtCode, QCardMode, CurTestCode, CurTestName};
    Host* m_previous = nullptr;
};
