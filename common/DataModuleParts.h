#pragma once

class QObject;
namespace fb {
class Database;
class Transaction;
} // namespace fb

// The connections of a program's data module, owned by the module and named by their
// component names. A transaction is made without a database; a database takes its default
// transaction and becomes that transaction's database.
fb::Transaction* newTransaction(QObject* module, const char* name);
fb::Database* newDatabase(QObject* module, const char* name, fb::Transaction* defaultTransaction);

// The connections of a data module over the three databases (the content and testing
// programs'), none connected or active when made:
//   DB_BTZ     question bank, default transaction IBTransaction1 (also IBTransaction2)
//   DB_Person  personnel,     default transaction IBTransaction3
//   DB_Prot    protocols,     default transaction IBTransaction4
// A data module derives from it and makes them with makeConnections().
struct ThreeDatabases
{
    fb::Database* DB_BTZ = nullptr;
    fb::Database* DB_Person = nullptr;
    fb::Database* DB_Prot = nullptr;
    fb::Transaction* IBTransaction1 = nullptr;
    fb::Transaction* IBTransaction2 = nullptr;
    fb::Transaction* IBTransaction3 = nullptr;
    fb::Transaction* IBTransaction4 = nullptr;

    // Makes them as children of module: the transactions, then the databases, so that they
    // are freed in that order. bankTransaction5: where the module has a fifth transaction on
    // the question bank (the content program's IBTransaction5), it is made after the fourth.
    void makeConnections(QObject* module, fb::Transaction** bankTransaction5 = nullptr);
};
