/*
 * Defines the data module dm, the current-selection globals that the forms share, the host paths,
 * and the datasets for themes, documents, programmes and their links. Tdm first makes its
 * datasets, then the connections, then gives each set a transaction, its statements, a key
 * generator and its handlers. The theme, document and programme sets post through applyAndCommit
 * and cancel through cancelAndRollback; new rows take CurLevel, and scrolling copies the current
 * theme or document code into the globals. A delete runs in two steps: a before-delete guard sets
 * DeleteConfirmed, possibly after counting items through dstDel and asking the user, and the
 * after-delete handler then completes the delete or undoes it.
 */
#include "dmMain.h"

#include "DataModuleParts.h"

#include "Dialogs.h"
#include "ListColumns.h"

// The destructor resets this pointer only when it points to the module being destroyed.
Tdm* dm = nullptr;

// The level that new theme, document and programme rows receive in their after-insert handlers.
int CurLevel = 0;
int CurTemaCode = 0;
int CurTemaLevel = 0;
int CurDocCode = 0;
int CurDocLevel = 0;
int CurProgCode = 0;
int CurProgLevel = 0;
QString CurProgName;
int CurTestCode = 0;
QString CurTestName;
int CurFirmCode = 0;
QString CurFirmName;
int CurPostCode = 0;
QString CurPostName;
int CurProtCode = 0;
int CurSysQuestCode = 0;
int CurSysQuestLevel = 0;
int CurQuestType = 0;
int CurQCardSetCode = 0;
bool QCardMode = false;
bool EditMode = false;
QString LastPictDir;
// Written by each before-delete guard and read by completeDelete in the after-delete handler that
// follows it.
bool DeleteConfirmed = false;
// Holds the cursor across applyAndCommit in completeDelete; it is cleared afterwards and in the
// destructor.
data::Bookmark SavedBookmark;

// A function-local static is built on the first call, so the namespace-scope references below bind
// to an object that already exists whatever the initialization order of globals across files.
HostPaths& dmPaths()
{
    static HostPaths paths;
    return paths;
}

// Each name is a reference into the one HostPaths object, so assigning ExeDir changes
// dmPaths().ExeDir.
QString& ExeDir = dmPaths().ExeDir;
QString& IniFile = dmPaths().IniFile;
QString& CfgFile = dmPaths().CfgFile;
QString& LibIndexFile = dmPaths().LibIndexFile;
QString& LibDir = dmPaths().LibDir;
QString& TempDir = dmPaths().TempDir;

namespace {

// The themes, documents and programmes with their item counts; each refresh re-reads one row
// by its key.
const data::Statements TemaStatements{
    .select = QStringLiteral(
        "Select t.TemaCode, t.TemaName, t.TemaLevel, (Select COUNT(*) from Quest where "
        "Quest.TemaCode= t.TemaCode and Quest.TemaLevel= t.TemaLevel) as qCnt from TEMA t "
        "GROUP BY t.TemaCode, t.TemaName, t.TemaLevel ORDER BY t.TemaLevel, t.TemaCode"),
    .refresh = QStringLiteral(
        "Select t.TemaCode, t.TemaName, t.TemaLevel, (Select COUNT(*) from Quest where "
        "Quest.TemaCode= t.TemaCode and Quest.TemaLevel= t.TemaLevel) as qCnt from TEMA t "
        "where t.TemaCode= :OLD_TemaCode AND t.TemaLevel= :OLD_TemaLevel "
        "GROUP BY t.TemaCode, t.TemaName, t.TemaLevel ORDER BY t.TemaLevel, t.TemaCode"),
    .insert = QStringLiteral("insert into Tema (TEMANAME, TEMACODE, TEMALEVEL) "
                             "values (:TEMANAME, :TEMACODE, :TEMALEVEL)"),
    .modify = QStringLiteral(
        "update Tema set TEMANAME = :TEMANAME, TEMALEVEL = :TEMALEVEL, TEMACODE = :TEMACODE "
        "where TEMACODE = :OLD_TEMACODE AND TEMALEVEL = :OLD_TEMALEVEL"),
    .remove = QStringLiteral(
        "delete from Tema where TEMACODE = :OLD_TEMACODE AND TEMALEVEL = :OLD_TEMALEVEL"),
};

// The select takes the current theme's :TemaCode and :TemaLevel. The refresh, and the keys of the
// modify and the delete, use all four columns, because a link row has no other key.
const data::Statements TemaDocStatements{
    .select =
        QStringLiteral("select * from TEMADOC where TemaCode=:TemaCode AND TemaLevel= :TemaLevel"),
    .refresh = QStringLiteral(
        "Select TEMACODE, TEMALEVEL, DOCCODE, DOCLEVEL from TEMADOC where DOCCODE = :DOCCODE "
        "and DOCLEVEL = :DOCLEVEL and TEMACODE = :TEMACODE and TEMALEVEL = :TEMALEVEL"),
    .insert = QStringLiteral(
        "insert into TEMADOC (DOCCODE, DOCLEVEL, TEMACODE, TEMALEVEL) values (:DOCCODE, "
        ":DOCLEVEL, :TEMACODE, :TEMALEVEL)"),
    .modify = QStringLiteral(
        "update TEMADOC set DOCCODE = :DOCCODE, DOCLEVEL = :DOCLEVEL, TEMACODE = :TEMACODE, "
        "TEMALEVEL = :TEMALEVEL where DOCCODE = :OLD_DOCCODE and DOCLEVEL = :OLD_DOCLEVEL and "
        "TEMACODE = :OLD_TEMACODE and TEMALEVEL = :OLD_TEMALEVEL"),
    .remove = QStringLiteral(
        "delete from TEMADOC where DOCCODE = :OLD_DOCCODE and DOCLEVEL = :OLD_DOCLEVEL and "
        "TEMACODE = :OLD_TEMACODE and TEMALEVEL = :OLD_TEMALEVEL"),
};

// Programmes are listed in ProgNum order, and their items are counted in QuestProg rather than in
// Quest.
const data::Statements ProgStatements{
    .select = QStringLiteral(
        "Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select COUNT(*) from QuestProg "
        "where QuestProg.ProgCode= p.ProgCode AND QuestProg.ProgLevel= p.ProgLevel) as qCnt "
        "from Programm p GROUP BY p.ProgNum, p.ProgCode, p.ProgName, p.ProgLevel "
        "Order By p.ProgNum"),
    .refresh = QStringLiteral(
        "Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select COUNT(*) from QuestProg "
        "where QuestProg.ProgCode= p.ProgCode AND QuestProg.ProgLevel= p.ProgLevel) as qCnt "
        "from Programm p where p.PROGCODE = :PROGCODE AND p.ProgLevel= :ProgLevel "
        "GROUP BY p.ProgNum, p.ProgCode, p.ProgName, p.ProgLevel"),
    .insert = QStringLiteral(
        "insert into PROGRAMM (PROGCODE, PROGLEVEL, PROGNUM, PROGNAME) values (:PROGCODE, "
        ":PROGLEVEL, :PROGNUM, :PROGNAME)"),
    .modify = QStringLiteral(
        "update PROGRAMM set PROGCODE = :PROGCODE, PROGLEVEL = :PROGLEVEL, PROGNUM = :PROGNUM, "
        "PROGNAME = :PROGNAME where PROGCODE = :OLD_PROGCODE AND PROGLEVEL = :OLD_PROGLEVEL"),
    .remove = QStringLiteral(
        "delete from PROGRAMM where PROGCODE = :OLD_PROGCODE AND PROGLEVEL = :OLD_PROGLEVEL"),
};

// Items are counted by document alone; rows sort by level, then by code.
const data::Statements DocStatements{
    .select = QStringLiteral(
        "Select d.DocCode, d.DocName, d.DocFile, d.DocLevel, (Select COUNT(*) from Quest where "
        "Quest.DocCode=d.DocCode and Quest.DocLevel= d.DocLevel) as qCnt from DOC d "
        "GROUP BY d.DocCode, d.DocName, d.DocFile, d.DocLevel ORDER BY d.DocLevel, d.DocCode"),
    .refresh = QStringLiteral(
        "Select d.DocCode, d.DocName, d.DocFile, d.DocLevel, (Select COUNT(*) from Quest where "
        "Quest.DocCode=d.DocCode and Quest.DocLevel= d.DocLevel) as qCnt from DOC d "
        "where d.DocCode= :OLD_DocCode and d.DocLevel= :OLD_DocLevel "
        "GROUP BY d.DocCode, d.DocName, d.DocFile, d.DocLevel"),
    .insert = QStringLiteral(
        "insert into DOC (DOCCODE, DOCFILE, DOCLEVEL, DOCNAME) values (:DOCCODE, :DOCFILE, "
        ":DOCLEVEL, :DOCNAME)"),
    .modify = QStringLiteral(
        "update DOC set DOCCODE = :DOCCODE, DOCFILE = :DOCFILE, DOCLEVEL = :DOCLEVEL, DOCNAME = "
        ":DOCNAME where DOCCODE = :OLD_DOCCODE and DOCLEVEL = :OLD_DOCLEVEL"),
    .remove =
        QStringLiteral("delete from DOC where DOCCODE = :OLD_DOCCODE and DOCLEVEL = :OLD_DOCLEVEL"),
};

// Shared by both link sets below; the parameters take the fields of the new row.
const QString QuestProgInsert = QStringLiteral(
    "insert into QUESTPROG (PROGCODE, PROGLEVEL, SYSQUESTCODE, SysQuestLevel) values "
    "(:PROGCODE, :PROGLEVEL, :SYSQUESTCODE, :SysQuestLevel)");
// Re-reads one link by all four of its key columns.
const QString QuestProgRefresh = QStringLiteral(
    "Select SYSQUESTCODE, SysQuestLevel, PROGCODE, PROGLEVEL from QUESTPROG where PROGCODE = "
    ":PROGCODE and PROGLEVEL = :PROGLEVEL and SYSQUESTCODE = :SYSQUESTCODE and SysQuestLevel = "
    ":SysQuestLevel");

// Links are only added and removed. Every key of the delete is the one read, so it always
// removes the row that was read.
const data::Statements PQStatements{
    .select = QStringLiteral(
        "select * from QUESTPROG where ProgCode= :ProgCode AND ProgLevel= :ProgLevel"),
    .refresh = QuestProgRefresh,
    .insert = QuestProgInsert,
    .modify = QString(),
    .remove = QStringLiteral(
        "delete from QUESTPROG where PROGCODE = :OLD_PROGCODE and PROGLEVEL = :OLD_PROGLEVEL "
        "and SYSQUESTCODE = :OLD_SYSQUESTCODE AND SysQuestLevel = :OLD_SysQuestLevel"),
};

// The same link table seen from an item: the select takes the item's key, and unlike PQStatements
// a link here can also be modified.
const data::Statements QPStatements{
    .select = QStringLiteral("select * from QUESTPROG where SysQuestCode= :SysQuestCode AND "
                             "SysQuestLevel= :SysQuestLevel"),
    .refresh = QuestProgRefresh,
    .insert = QuestProgInsert,
    .modify = QStringLiteral(
        "update QUESTPROG set PROGCODE = :PROGCODE, PROGLEVEL = :PROGLEVEL, SYSQUESTCODE = "
        ":SYSQUESTCODE, SysQuestLevel = :SysQuestLevel where PROGCODE = :OLD_PROGCODE and "
        "PROGLEVEL = :OLD_PROGLEVEL and SYSQUESTCODE = :OLD_SYSQUESTCODE and SysQuestLevel = "
        ":OLD_SysQuestLevel"),
    .remove = QStringLiteral(
        "delete from QUESTPROG where PROGCODE = :OLD_PROGCODE and PROGLEVEL = :OLD_PROGLEVEL "
        "and SYSQUESTCODE = :OLD_SYSQUESTCODE and SysQuestLevel = :OLD_SysQuestLevel"),
};

// Counts a programme's links to items that belong to a given document and theme; the constructor
// binds it to dstQuestProgCnt in IBTransaction1.
const QString QuestProgCntSql = QStringLiteral(
    "Select Count(*) as qCnt from QuestProg qp where qp.ProgCode= :ProgCode AND "
    "qp.ProgLevel= :ProgLevel AND EXISTS (Select * from Quest q where q.DocCode= :DocCode "
    "AND q.DocLevel= :DocLevel AND q.TemaCode= :TemaCode AND q.TemaLevel= :TemaLevel AND "
    "q.SysQuestCode= qp.SysQuestCode AND q.SysQuestLevel= qp.SysQuestLevel)");

// Removes the task-list rows for a document and theme from every task of a programme; qTaskListDel
// runs it in IBTransaction2.
const QString TaskListDelSql = QStringLiteral(
    "Delete from TaskList where DocCode= :DocCode AND DocLevel= :DocLevel AND TemaCode= "
    ":TemaCode AND TemaLevel= :TemaLevel AND TaskCode IN (Select TaskCode from Task where "
    "ProgCode= :ProgCode AND ProgLevel= :ProgLevel)");

// The items of a theme (%1 its code, %2 its level) and of a document, counted by the delete
// guards.
const QString TemaItemsSql =
    QStringLiteral("Select COUNT(*) as qCnt from Quest where TemaCode=%1 AND TemaLevel=%2");
const QString DocItemsSql =
    QStringLiteral("Select COUNT(*) as qCnt from Quest where DocCode=%1 AND DocLevel=%2");

} // namespace

Tdm::Tdm(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dm"));

    // Datasets first and connections last: children go in the order they were made, so the
    // datasets let go of their statements while the connections still stand.
    dstTema = makeDataSet("dstTema", nullptr, true);
    // dsTema is the source that the theme forms bind to and the master source of dstTemaDoc.
    dsTema = new data::DataSource(dstTema, this);
    dsTema->setObjectName(QStringLiteral("dsTema"));
    dstTemaDoc = makeDataSet("dstTemaDoc", nullptr, true);
    dstProg = makeDataSet("dstProg", nullptr, true);
    dstDoc = makeDataSet("dstDoc", nullptr, true);
    dstPQ = makeDataSet("dstPQ", nullptr, true);
    dstQP = makeDataSet("dstQP", nullptr, true);
    // dstDel and dstQuestProgCnt are made without cached updates; they only read counts.
    dstDel = makeDataSet("dstDel", nullptr, false);
    dstQuestProgCnt = makeDataSet("dstQuestProgCnt", nullptr, false);
    qTaskListDel = new data::SqlCommand(this);
    qTaskListDel->setObjectName(QStringLiteral("qTaskListDel"));

    // Every set was made with no transaction; each one is given its transaction below, after this
    // call.
    makeConnections(this, &IBTransaction5);

    using DS = data::DataSetBase;
    // Wraps a member handler into a callable on the set's base type, capturing this, so that the
    // sets call back into the module.
    const auto bind = [this](void (Tdm::*handler)(DS&)) {
        return [this, handler](DS& ds) { (this->*handler)(ds); };
    };

    dstTema->setTransaction(IBTransaction1);
    // New theme codes come from the generator GN_TEMACODE into the TEMACODE field.
    dstTema->setGenerator(QStringLiteral("GN_TEMACODE"), QStringLiteral("TEMACODE"));
    dstTema->setStatements(TemaStatements);
    dstTema->setAfterInsert(bind(&Tdm::dstTemaAfterInsert));
    dstTema->setAfterScroll(bind(&Tdm::dstTemaAfterScroll));
    dstTema->setBeforeDelete(bind(&Tdm::dstTemaBeforeDelete));
    dstTema->setAfterDelete(bind(&Tdm::dstTemaAfterDelete));
    dstTema->setAfterPost(data::applyAndCommit);
    dstTema->setAfterCancel(data::cancelAndRollback);

    dstTemaDoc->setTransaction(IBTransaction2);
    // The select's :TemaCode and :TemaLevel have the same names as fields of the master dsTema.
    dstTemaDoc->setMasterSource(dsTema);
    dstTemaDoc->setStatements(TemaDocStatements);

    // Themes, programmes and documents all write in IBTransaction1, while the link sets use
    // IBTransaction2.
    dstProg->setTransaction(IBTransaction1);
    dstProg->setGenerator(QStringLiteral("GN_PROGCODE"), QStringLiteral("PROGCODE"));
    dstProg->setStatements(ProgStatements);
    dstProg->setAfterInsert(bind(&Tdm::dstProgAfterInsert));
    dstProg->setBeforeDelete(bind(&Tdm::dstProgBeforeDelete));
    dstProg->setAfterDelete(bind(&Tdm::dstProgAfterDelete));
    dstProg->setAfterPost(data::applyAndCommit);
    dstProg->setAfterCancel(data::cancelAndRollback);

    dstDoc->setTransaction(IBTransaction1);
    dstDoc->setGenerator(QStringLiteral("GN_DOCCODE"), QStringLiteral("DOCCODE"));
    dstDoc->setStatements(DocStatements);
    dstDoc->setAfterInsert(bind(&Tdm::dstDocAfterInsert));
    dstDoc->setAfterScroll(bind(&Tdm::dstDocAfterScroll));
    dstDoc->setBeforeDelete(bind(&Tdm::dstDoc_BeforeDelete));
    dstDoc->setAfterDelete(bind(&Tdm::dstDoc_AfterDelete));
    dstDoc->setAfterPost(data::applyAndCommit);
    dstDoc->setAfterCancel(data::cancelAndRollback);

    dstPQ->setTransaction(IBTransaction2);
    dstPQ->setStatements(PQStatements);
    // Items are found in a programme's rows by key, not by a scan: a removal of thousands
    // locates each of them.
    dstPQ->addIndex(QStringLiteral("SYSQUESTCODE;SYSQUESTLEVEL"));

    dstQP->setTransaction(IBTransaction2);
    dstQP->setStatements(QPStatements);
    // Links are found by programme key in an item's rows, in the same way dstPQ finds items by
    // key.
    dstQP->addIndex(QStringLiteral("PROGCODE;PROGLEVEL"));

    // dstDel gets its SQL per count from countItems.
    dstDel->setTransaction(IBTransaction2);

    listcols::setUpViewDataSet(*dstQuestProgCnt, "dstQuestProgCnt", QuestProgCntSql,
                               {DB_BTZ, IBTransaction1});

    qTaskListDel->setTransaction(IBTransaction2);
    qTaskListDel->setSql(TaskListDelSql);
}

Tdm::~Tdm()
{
    // A module that no longer owns the global leaves it untouched.
    if (dm == this)
        dm = nullptr;
    SavedBookmark.clear();
}

// The set is owned by the module as its Qt parent; the transaction may be null here and be set
// later.
data::DataSet* Tdm::makeDataSet(const char* name, fb::Transaction* transaction, bool cached)
{
    auto* ds = new data::DataSet(this);
    ds->setObjectName(QLatin1String(name));
    ds->setTransaction(transaction);
    ds->setCachedUpdates(cached);
    return ds;
}

// ---------------------------------------------------------------- new rows and scrolling

void Tdm::dstTemaAfterInsert(data::DataSetBase& DataSet)
{
    // The level is CurLevel as it stands at the moment of the insert, so a form adding a row need
    // not set it.
    DataSet.fieldByName(QStringLiteral("TemaLevel")).setAsInteger(CurLevel);
}

void Tdm::dstDocAfterInsert(data::DataSetBase& DataSet)
{
    DataSet.fieldByName(QStringLiteral("DocLevel")).setAsInteger(CurLevel);
}

void Tdm::dstProgAfterInsert(data::DataSetBase& DataSet)
{
    DataSet.fieldByName(QStringLiteral("ProgLevel")).setAsInteger(CurLevel);
}

void Tdm::dstTemaAfterScroll(data::DataSetBase& DataSet)
{
    // Only the code is stored here; TfmTemaList also stores the level on each data change.
    CurTemaCode = DataSet.fieldByName(QStringLiteral("TemaCode")).asInteger();
}

void Tdm::dstDocAfterScroll(data::DataSetBase& DataSet)
{
    CurDocCode = DataSet.fieldByName(QStringLiteral("DocCode")).asInteger();
}

// ---------------------------------------------------------------- delete guards

int Tdm::countItems(const QString& sql)
{
    // The set is closed first so that its SQL can change; then the one-row result's qCnt is read
    // and the set is closed again. Example: TemaItemsSql with 3 and 1 runs "...where TemaCode=3
    // AND TemaLevel=1".
    dstDel->close();
    dstDel->setSelectSql(sql);
    dstDel->open();
    const int count = dstDel->fieldByName(QStringLiteral("qCnt")).asInteger();
    dstDel->close();
    return count;
}

// The guards only decide: the row leaves the cache either way and the after-delete handler
// completes the delete or brings the row back.
void Tdm::dstTemaBeforeDelete(data::DataSetBase& DataSet)
{
    const int code = DataSet.fieldByName(QStringLiteral("TemaCode")).asInteger();
    const int level = DataSet.fieldByName(QStringLiteral("TemaLevel")).asInteger();
    const int items = countItems(TemaItemsSql.arg(QString::number(code), QString::number(level)));
    // A count of 0 goes on to the question by name; a count of 1 or more shows the message, and
    // DeleteConfirmed stays false.
    DeleteConfirmed = items < 1;
    if (!DeleteConfirmed)
        dlg::message(dlg::WarningCaption,
                     QStringLiteral("Нельзя удалить тему, так как она содержит несколько вопросов"),
                     dlg::Icon::Information);
    if (DeleteConfirmed)
        DeleteConfirmed = dlg::ask(dlg::WarningCaption,
                                   QStringLiteral("Удалить \"") +
                                       DataSet.fieldByName(QStringLiteral("TemaName")).asString() +
                                       QStringLiteral("\"?"));
}

void Tdm::dstDoc_BeforeDelete(data::DataSetBase& DataSet)
{
    const int code = DataSet.fieldByName(QStringLiteral("DocCode")).asInteger();
    const int level = DataSet.fieldByName(QStringLiteral("DocLevel")).asInteger();
    const int items = countItems(DocItemsSql.arg(QString::number(code), QString::number(level)));
    // A document with items is not refused: the first question warns that its items go too, and a
    // yes leads to the same confirmation by name that an empty document gets, so two yeses are
    // needed.
    DeleteConfirmed = items < 1;
    if (!DeleteConfirmed)
        DeleteConfirmed = dlg::ask(dlg::WarningCaption,
                                   QStringLiteral("Документ содержит тестовые задания.\r\nВсе "
                                                  "тестовые задания будут удалены.\r\nВсе равно "
                                                  "удалить?"),
                                   dlg::Icon::Stop);
    if (DeleteConfirmed)
        DeleteConfirmed = dlg::ask(dlg::WarningCaption,
                                   QStringLiteral("Удалить\r\n\"") +
                                       DataSet.fieldByName(QStringLiteral("DocName")).asString() +
                                       QStringLiteral("\"?"));
}

void Tdm::dstProgBeforeDelete(data::DataSetBase& DataSet)
{
    // Programmes are not counted; a single confirmation decides.
    DeleteConfirmed = dlg::ask(dlg::WarningCaption,
                               QStringLiteral("Удалить\r\n\"") +
                                   DataSet.fieldByName(QStringLiteral("ProgName")).asString() +
                                   QStringLiteral("\"?"));
}

// A declined delete brings the row back with the cursor on it.
void Tdm::completeDelete(data::DataSetBase& DataSet)
{
    // A refused guard and a declined question end the same way, in cancelAndRollback.
    if (!DeleteConfirmed) {
        data::cancelAndRollback(DataSet);
        return;
    }
    // The bookmark is taken before the apply and is used only if the set still holds it after the
    // commit.
    SavedBookmark = DataSet.bookmark();
    data::applyAndCommit(DataSet);
    if (DataSet.bookmarkValid(SavedBookmark))
        DataSet.gotoBookmark(SavedBookmark);
    SavedBookmark.clear();
}

// All three after-delete handlers share completeDelete; only their guards differ.
void Tdm::dstTemaAfterDelete(data::DataSetBase& DataSet)
{
    completeDelete(DataSet);
}

void Tdm::dstDoc_AfterDelete(data::DataSetBase& DataSet)
{
    completeDelete(DataSet);
}

void Tdm::dstProgAfterDelete(data::DataSetBase& DataSet)
{
    completeDelete(DataSet);
}
