#include "EditorHost.h"

#include "Main.h"
#include "dmMain.h"

bool EditorHost::CheckDB(int databaseKind)
{
    return fmMain && fmMain->CheckDB(databaseKind);
}

fb::Database* EditorHost::DB_BTZ()
{
    return dm ? dm->DB_BTZ : nullptr;
}

fb::Database* EditorHost::DB_Person()
{
    return dm ? dm->DB_Person : nullptr;
}

fb::Database* EditorHost::DB_Prot()
{
    return dm ? dm->DB_Prot : nullptr;
}

fb::Transaction* EditorHost::IBTransaction(int number)
{
    if (!dm)
        return nullptr;
    switch (number) {
    case 1:
        return dm->IBTransaction1;
    case 2:
        return dm->IBTransaction2;
    case 3:
        return dm->IBTransaction3;
    case 4:
        return dm->IBTransaction4;
    case 5:
        return dm->IBTransaction5;
    }
    return nullptr;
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
