#include "dmMain.h"

#include "FbDatabase.h"
#include "FbTransaction.h"

Tdm* dm = nullptr;

int CurProgCode = 0;
int CurProgLevel = 0;
QString CurProgName;

HostPaths& dmPaths()
{
    static HostPaths paths;
    return paths;
}

Tdm::Tdm(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dm"));
    IBTransaction1 = new fb::Transaction(nullptr, this);
    IBTransaction1->setObjectName(QStringLiteral("IBTransaction1"));
    DB_BTZ = new fb::Database(this);
    DB_BTZ->setObjectName(QStringLiteral("DB_BTZ"));
    DB_BTZ->setDefaultTransaction(IBTransaction1);
    IBTransaction1->setDatabase(DB_BTZ);
}

Tdm::~Tdm() = default;
