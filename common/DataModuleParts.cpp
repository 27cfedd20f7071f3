/*
 * Builds the connection objects of a data module as Qt children of the module, so the module frees
 * them. A database is tied to its default transaction in both directions. ThreeDatabases makes
 * four transactions, and optionally a fifth, before the three databases. It then attaches the
 * transactions that are not a database's default to the question bank.
 */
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
    // The link is set both ways: the database gets its default transaction and the transaction
    // gets this database.
    defaultTransaction->setDatabase(db);
    return db;
}

void ThreeDatabases::makeConnections(QObject* module, fb::Transaction** bankTransaction5)
{
    IBTransaction1 = newTransaction(module, "IBTransaction1");
    IBTransaction2 = newTransaction(module, "IBTransaction2");
    IBTransaction3 = newTransaction(module, "IBTransaction3");
    IBTransaction4 = newTransaction(module, "IBTransaction4");
    // The fifth transaction is made only when the caller gives a place to store it.
    if (bankTransaction5)
        *bankTransaction5 = newTransaction(module, "IBTransaction5");
    DB_BTZ = newDatabase(module, "DB_BTZ", IBTransaction1);
    DB_Person = newDatabase(module, "DB_Person", IBTransaction3);
    DB_Prot = newDatabase(module, "DB_Prot", IBTransaction4);
    // IBTransaction2 is not a database's default, so it is attached to the question bank here by
    // hand.
    IBTransaction2->setDatabase(DB_BTZ);
    if (bankTransaction5)
        (*bankTransaction5)->setDatabase(DB_BTZ);
}
