#include "Host.h"

namespace {
Host* g_host = nullptr;
}

Host* host()
{
    return g_host;
}

void setHost(Host* h)
{
    g_host = h;
}

fb::Database* Host::database(int databaseKind)
{
    switch (databaseKind) {
    case 1:
        return DB_BTZ();
    case 2:
        return DB_Person();
    default:
        return DB_Prot();
    }
}
