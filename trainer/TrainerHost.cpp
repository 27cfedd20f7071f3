/*
 * Implements the training program's host interface by forwarding to the data module dm and the
 * main window fmMain. Only the question bank is served. Other database or transaction kinds give
 * false or nullptr, as does a missing dm or fmMain.
 */
#include "TrainerHost.h"

#include "Main.h"
#include "dmMain.h"

bool TrainerHost::checkConnection(DatabaseKind databaseKind)
{
    // Short-circuiting runs CheckDB only for the question bank and only while the main window
    // exists.
    return databaseKind == DatabaseKind::QuestionBank && fmMain && fmMain->CheckDB();
}

fb::Database* TrainerHost::DB_BTZ()
{
    return dm ? dm->DB_BTZ : nullptr;
}

fb::Transaction* TrainerHost::transaction(TransactionKind transactionKind)
{
    return dm && transactionKind == TransactionKind::QuestionBank ? dm->IBTransaction1 : nullptr;
}

HostPaths& TrainerHost::paths()
{
    return dmPaths();
}

HostSelection& TrainerHost::selection()
{
    // Only the programme is ever picked here; the rest is storage nothing reads.
    static int protCode = 0, testCode = 0, firmCode = 0, postCode = 0, persCode = 0;
    static bool qcardMode = false;
    static QString testName, firmName, postName, persFio, persFirmName, persPostName;
    // Function-local statics are created once, so every call returns the same HostSelection.
    static HostSelection selection{protCode,    qcardMode,    testCode,     testName,
                                   firmCode,    firmName,     postCode,     postName,
                                   persCode,    persFio,      persFirmName, persPostName,
                                   CurProgCode, CurProgLevel, CurProgName};
    return selection;
}
