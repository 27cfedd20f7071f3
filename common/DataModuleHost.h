#pragma once

#include "Host.h"

// The part of a program's host that hands out its data module's connections and transactions:
// Dm has DB_BTZ, DB_Person, DB_Prot and IBTransaction1 to IBTransaction4, and IBTransaction5
// where the program has one. Everything answers nullptr while the data module does not exist.
template <class Dm> class DataModuleHost : public Host
{
public:
    explicit DataModuleHost(Dm*& dataModule) : m_dm(dataModule) {}

    fb::Database* DB_BTZ() override { return m_dm ? m_dm->DB_BTZ : nullptr; }
    fb::Database* DB_Person() override { return m_dm ? m_dm->DB_Person : nullptr; }
    fb::Database* DB_Prot() override { return m_dm ? m_dm->DB_Prot : nullptr; }
    fb::Transaction* IBTransaction(int number) override
    {
        if (!m_dm)
            return nullptr;
        switch (number) {
        case 1:
            return m_dm->IBTransaction1;
        case 2:
            return m_dm->IBTransaction2;
        case 3:
            return m_dm->IBTransaction3;
        case 4:
            return m_dm->IBTransaction4;
        case 5:
            if constexpr (requires(Dm& d) { d.IBTransaction5; })
                return m_dm->IBTransaction5;
            break;
        }
        return nullptr;
    }

private:
    Dm*& m_dm;
};
