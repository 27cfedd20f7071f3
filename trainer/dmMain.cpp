/*
 * Holds the program's globals. Tdm creates IBTransaction1 before DB_BTZ because the database is
 * created with that transaction as its default.
 */
#include "dmMain.h"

#include "DataModuleParts.h"

Tdm* dm = nullptr;

int CurProgCode = 0;
int CurProgLevel = 0;
QString CurProgName;

HostPaths& dmPaths()
{
    // A function-local static, so one HostPaths is made on the first call and shared by every
    // caller.
    static HostPaths paths;
    return paths;
}

Tdm::Tdm(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dm"));
    IBTransaction1 = newTransaction(this, "IBTransaction1");
    DB_BTZ = newDatabase(this, "DB_BTZ", IBTransaction1);
}

Tdm::~Tdm() = default;
