/*
 * Lets the shared units reach the testing program's main form, its paths and its examination
 * globals.
 */
#include "TesterHost.h"

#include "Main.h"

bool TesterHost::checkConnection(DatabaseKind databaseKind)
{
    // False when no main window exists.
    return fmMain && fmMain->CheckDB(databaseKind);
}

HostPaths& TesterHost::paths()
{
    return dmPaths();
}

HostSelection& TesterHost::selection()
{
    // Built once, on the first call, from the examination globals.
    static HostSelection selection{CurProtCode, QCardMode,    CurTestCode,     CurTestName,
                                   CurFirmCode, CurFirmName,  CurPostCode,     CurPostName,
                                   CurPersCode, CurPersFio,   CurPersFirmName, CurPersPostName,
                                   CurProgCode, CurProgLevel, CurProgName};
    return selection;
}
