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
