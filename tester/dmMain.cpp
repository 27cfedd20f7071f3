#include "dmMain.h"

#include "DataModuleParts.h"

#include "DataSet.h"
#include "DataSource.h"
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "Host.h"

namespace {

const QString ProtSelect = QStringLiteral("select * from Protocol where ProtCode=:ProtCode");

const QString ProtInsert = QStringLiteral(
    "insert into Protocol (CORRECT, CURDATE, EX, EXAMINER, FIO, FIRMNAME, GOOD, KEEPQUEST, "
    "MARK, MISSED, NEXTDATE, POSTNAME, flQCardSet, PROGNAME, PROTCODE, QUESTCNT, SATISF, "
    "SHOWANSCNT, TESTNAME, TESTTIME, TESTTYPE, WRONG, SHOWNEXTDATE, TESTBEGIN, TESTEND, "
    "TESTINTERVAL, QCARDNAME) values (:CORRECT, :CURDATE, :EX, :EXAMINER, :FIO, :FIRMNAME, "
    ":GOOD, :KEEPQUEST, :MARK, :MISSED, :NEXTDATE, :POSTNAME, :flQCardSet, :PROGNAME, "
    ":PROTCODE, :QUESTCNT, :SATISF, :SHOWANSCNT, :TESTNAME, :TESTTIME, :TESTTYPE, :WRONG, "
    ":SHOWNEXTDATE, :TESTBEGIN, :TESTEND, :TESTINTERVAL, :QCARDNAME)");

const QString ProtRefresh = QStringLiteral("Select * from Protocol where PROTCODE = :PROTCODE");

const QString AnsSelect = QStringLiteral("select * from Answer where SysQuestCode= :SysQuestCode "
                                         "AND SysQuestLevel= :SysQuestLevel ORDER BY AnsCode");

const QString TemaSelect = QStringLiteral("select * from TEMA ORDER BY TemaCode, TemaLevel");

} // namespace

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
    static HostPaths paths;
    return paths;
}

bool iniFlag(const QString& text)
{
    const QString value = text.trimmed();
    bool isNumber = false;
    const qlonglong number = value.toLongLong(&isNumber);
    if (isNumber)
        return number != 0;
    return value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

Tdm::Tdm(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dm"));

    makeConnections(this);

    dstProt = makeDataSet("dstProt", DB_Prot, IBTransaction4);
    dstProt->setCachedUpdates(true);
    dstProt->setSelectSql(ProtSelect);
    dstProt->setInsertSql(ProtInsert);
    dstProt->setRefreshSql(ProtRefresh);
    dstProt->setGenerator(QStringLiteral("GN_PROTCODE"), QStringLiteral("PROTCODE"));

    dstQuest = makeDataSet("dstQuest", DB_BTZ, IBTransaction1);
    dsQuest = new data::DataSource(dstQuest, this);
    dsQuest->setObjectName(QStringLiteral("dsQuest"));

    dstAns = makeDataSet("dstAns", DB_BTZ, IBTransaction1);
    dstAns->setSelectSql(AnsSelect);

    dstTema = makeDataSet("dstTema", DB_BTZ, IBTransaction1);
    dstTema->setSelectSql(TemaSelect);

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
    // The datasets let go of their statements while the connections still stand.
    for (data::DataSet* ds : {dstProt, dstQuest, dstAns, dstTema})
        delete ds;
}

data::DataSet* Tdm::makeDataSet(const char* name, fb::Database* db, fb::Transaction* transaction)
{
    auto* ds = new data::DataSet(this);
    ds->setObjectName(QLatin1String(name));
    ds->setDatabase(db);
    ds->setTransaction(transaction);
    return ds;
}
