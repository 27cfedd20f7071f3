/*
 * Defines the data module, the examination globals, the INI flag reader and the one HostPaths
 * instance. Tdm's constructor wires its connections and empties the test, programme and examinee
 * choice, so it must run before any choice form writes those globals. Its destructor clears dm
 * only when dm is this object.
 */
#include "dmMain.h"

#include "Host.h"

Tdm* dm = nullptr;

int CurTestCode = 0;
int CurTestType = 0;
QString CurTestName;
int CurTestTime = 0;
QString CurExaminer;
double CurCorrect = 0;
double CurWrong = 0;
double CurMissed = 0;
double CurMissed2 = 0;
double CurEx = 0;
double CurGood = 0;
double CurSatisf = 0;
double CurNextDate = 0;
bool CurKeepQuest = false;
bool CurShowAnsCnt = false;
bool CurShowNextDate = false;
int CurProgCode = 0;
int CurProgLevel = 0;
QString CurProgName;
int CurPersCode = 0;
QString CurPersFio;
QString CurPersFirmName;
QString CurPersPostName;
int CurQCardSetCode = 0;
int CurQCardCode = 0;
QString CurQCardName;
bool QCardMode = false;
int CurFirmCode = 0;
QString CurFirmName;
int CurPostCode = 0;
QString CurPostName;
int CurProtCode = 0;
bool PersEdit = false;
bool TestOptEdit = false;

HostPaths& dmPaths()
{
    // Made on first call, so every caller shares one HostPaths regardless of static initialisation
    // order.
    static HostPaths paths;
    return paths;
}

bool iniFlag(const QString& text)
{
    const QString value = text.trimmed();
    bool isNumber = false;
    // A number decides first: " 2 " trims to 2 and means yes, "0" means no; otherwise only True,
    // in any letter case, means yes.
    const qlonglong number = value.toLongLong(&isNumber);
    if (isNumber)
        return number != 0;
    return value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

Tdm::Tdm(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dm"));

    makeConnections(this);

    // The choice starts empty.
    CurTestCode = 0;
    CurTestType = 0;
    CurTestTime = 0;
    CurTestName.clear();
    CurExaminer.clear();
    CurCorrect = CurWrong = CurMissed = CurMissed2 = 0;
    CurEx = CurGood = CurSatisf = CurNextDate = 0;
    CurKeepQuest = false;
    CurShowAnsCnt = false;
    CurProgCode = 0;
    CurProgName.clear();
    CurPersCode = 0;
    CurPersFio.clear();
    CurPersFirmName.clear();
    CurPersPostName.clear();
}

Tdm::~Tdm()
{
    if (dm == this)
        dm = nullptr;
}
