/*
 * Answers the shared units' host calls from the content program's main form, its path settings and
 * its globals.
 */
#include "EditorHost.h"

#include "Main.h"

bool EditorHost::checkConnection(DatabaseKind databaseKind)
{
    // Reports no connection while the main form does not exist.
    return fmMain && fmMain->CheckDB(databaseKind);
}

HostPaths& EditorHost::paths()
{
    return dmPaths();
}

HostSelection& EditorHost::selection()
{
    // The content program never picks an examinee.
    static int persCode = 0;
    static QString persFio, persFirmName, persPostName;
    static HostSelection selection{CurProtCode, QCardMode,    CurTestCode,  CurTestName,
                                   CurFirmCode, CurFirmName,  CurPostCode,  CurPostName,
                                   persCode,    persFio,      persFirmName, persPostName,
                                   CurProgCode, CurProgLevel, CurProgName};
    return selection;
}
