#pragma once

#include "DatabaseKind.h"
#include "TransactionKind.h"

#include <QString>

namespace fb {
class Database;
class Transaction;
} // namespace fb

// Path globals set by the main form at start (the library dialog also sets the last two).
struct HostPaths
{
    QString ExeDir;       // folder of the executable, with a trailing separator
    QString IniFile;      // program INI file beside the executable
    QString CfgFile;      // per-user settings file
    QString TempDir;      // the user's temporary folder, with a trailing separator
    QString LibIndexFile; // library catalogue file
    QString LibDir;       // its folder with a trailing separator; empty when none
};

// The current-selection globals the shared units read and write. Each program builds one of
// references to its own data-module globals (a program that has no such global gives storage
// of its own that nothing else reads).
struct HostSelection
{
    int& CurProtCode; // protocol to show
    bool& QCardMode;  // the protocol shown was an examination by ticket
    int& CurTestCode; // regulation to show or edit
    QString& CurTestName;
    // The firm and the post picked in their lists for an employee (-1: "Выбрать" on an
    // empty list).
    int& CurFirmCode;
    QString& CurFirmName;
    int& CurPostCode;
    QString& CurPostName;
    // The employee picked as the examinee (testing program; -1: "Выбрать" on an empty list)
    // with the names its list shows.
    int& CurPersCode;
    QString& CurPersFio;
    QString& CurPersFirmName;
    QString& CurPersPostName;
    // The training programme picked in a programme list (-1: "Выбрать" on an empty list).
    int& CurProgCode;
    int& CurProgLevel;
    QString& CurProgName;
};

// What the shared units need of the program they are built into: the main form's database
// check, the data module's connections and transactions, and the unit globals. Each program
// implements it in a class of its own (EditorHost, TesterHost, TrainerHost) that hands on to
// its TfmMain and Tdm; shared units never name a program.
class Host
{
public:
    virtual ~Host() = default;

    // Connects the database anew and checks its version and kind through the main form's
    // CheckDB: true when it is connected now. A database the program does not use answers
    // false.
    virtual bool checkConnection(DatabaseKind databaseKind) = 0;

    virtual fb::Database* DB_BTZ() = 0;
    virtual fb::Database* DB_Person() = 0;
    virtual fb::Database* DB_Prot() = 0;
    // nullptr where the program has no such transaction.
    virtual fb::Transaction* transaction(TransactionKind transactionKind) = 0;

    // The connection of a database: DB_BTZ, DB_Person or DB_Prot.
    fb::Database* database(DatabaseKind databaseKind);

    virtual HostPaths& paths() = 0;
    virtual HostSelection& selection() = 0;
};

// The host of the running program; nullptr until the program (or a test) sets one.
Host* host();
void setHost(Host* h);
