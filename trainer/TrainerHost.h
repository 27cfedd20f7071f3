#pragma once

#include "Host.h"

// The training program as the host of the shared units: the question bank only, its one
// transaction, and the programme globals.
class TrainerHost : public Host
{
public:
    bool checkConnection(DatabaseKind databaseKind) override;
    fb::Database* DB_BTZ() override;
    fb::Database* DB_Person() override { return nullptr; }
    fb::Database* DB_Prot() override { return nullptr; }
    fb::Transaction* transaction(TransactionKind transactionKind) override;
    HostPaths& paths() override;
    HostSelection& selection() override;
};
