#pragma once

// The transactions the shared units work in, named as DatabaseKind names the databases: those
// of the programs' data modules, numbered as their components are (IBTransaction1 ...).
enum class TransactionKind
{
    QuestionBank = 1, // IBTransaction1, DB_BTZ's default: the lists that read the bank
    Regulations = 2,  // IBTransaction2, on DB_BTZ: the regulation forms (the content program
                      // also changes links and programme membership in it)
    Personnel = 3,    // IBTransaction3, DB_Person's default: the personnel lists
    Protocols = 4,    // IBTransaction4, DB_Prot's default: the protocol list and view
};
