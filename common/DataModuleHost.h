#pragma once

#include "Host.h"

// The part of a program's host that hands out its data module's connections and transactions:
// Dm has DB_BTZ, DB_Person, DB_Prot and IBTransaction1 to IBTransaction4 (ThreeDatabases).
// Everything answers nullptr while the data module does not exist.
template <class Dm> class DataModuleHost : public Host
{
public:
    explicit DataModuleHost(Dm*& dataModule) : m_dm(dataModule) {}

    fb::Database* DB_BTZ() override { return m_dm ? m_dm->DB_BTZ : nullptr; }
    fb::Database* DB_Person() override { return m_dm ? m_dm->DB_Person : nullptr; }
    fb::Database* DB_Prot() override { return m_dm ? m_dm->DB_Prot : nullptr; }
    fb::Transaction* transaction(TransactionKind transactionKind) override
    {
        if (!m_dm)
            return nullptr;
        switch (transactionKind) {
        case TransactionKind::QuestionBank:
            return m_dm->IBTransaction1;
        case TransactionKind::Regulations:
            return m_dm->IBTransaction2;
        case TransactionKind::Personnel:
            return m_dm->IBTransaction3;
        case TransactionKind::Protocols:
            return m_dm->IBTransaction4;
        }
        return nullptr;
    }

private:
    Dm*& m_dm;
};
