#include "DataModuleParts.h"

#include "FbDatabase.h"
#include "FbTransaction.h"

fb::Transaction* newTransaction(QObject* module, const char* name)
{
    auto* t = new fb::Transaction(nullptr, module);
    t->setObjectName(QLatin1String(name));
    return t;
}

fb::Database* newDatabase(QObject* module, const char* name, fb::Transaction* defaultTransaction)
{
    auto* db = new fb::Database(module);
    db->setObjectName(QLatin1String(name));
    db->setDefaultTransaction(defaultTransaction);
    defaultTransaction->setDatabase(db);
    return db;
}
