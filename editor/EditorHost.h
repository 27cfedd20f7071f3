#pragma once

#include "Host.h"

// The content program as the host of the shared units: the main form's CheckDB and the
// data module's connections and transactions.
class EditorHost : public Host
{
public:
    bool CheckDB(int databaseKind) override;
    fb::Database* DB_BTZ() override;
    fb::Database* DB_Person() override;
    fb::Database* DB_Prot() override;
    fb::Transaction* IBTransaction(int number) override;
    HostPaths& paths() override;
    HostSelection& selection() override;
};
