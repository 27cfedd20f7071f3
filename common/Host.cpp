/*
 * Holds the running program's Host in one file-local pointer and maps database kinds to the host's
 * connections.
 */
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

fb::Database* Host::database(DatabaseKind databaseKind)
{
    switch (databaseKind) {
    case DatabaseKind::QuestionBank:
        return DB_BTZ();
    case DatabaseKind::Personnel:
        return DB_Person();
    case DatabaseKind::Protocols:
        // Protocols, and any other value, fall through to DB_Prot.
        break;
    }
    return DB_Prot();
}
