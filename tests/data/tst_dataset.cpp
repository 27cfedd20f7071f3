// The SQL dataset against a fresh embedded question bank: fetching, parameters, the cache of
// updates and its apply, generators, refresh, master-detail, write-through and transactions.
#include "DataSet.h"
#include "DataSource.h"
#include "FbError.h"
#include "FbStatement.h"
#include "FreshDb.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QTest>
#include <functional>

using namespace data;

namespace {

const char* const TemaSelect =
    "Select t.TemaCode, t.TemaName, t.TemaLevel, (Select COUNT(*) from Quest where "
    "Quest.TemaCode= t.TemaCode and Quest.TemaLevel= t.TemaLevel) as qCnt from TEMA t %1"
    "GROUP BY t.TemaCode, t.TemaName, t.TemaLevel ORDER BY t.TemaLevel, t.TemaCode";

} // namespace

class TestDataSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fetchesTypedFieldsWithParams();
    void appliesCachedChangesWithOldKeys();
    void failedApplyLeavesCacheAndCommitsNothing();
    void cancelUpdatesWritesNothing();
    void applyAndCommitKeepsWhatWasTyped();
    void refusedCommitKeepsThePost_data();
    void refusedCommitKeepsThePost();
    void writeMeetsTheRowAsStored_data();
    void writeMeetsTheRowAsStored();
    void refusedWriteKeepsThePostedPicture();
    void lostConnectionKeepsRowsAndTyping();
    void openAfterIdleLossReadsAgain();
    void undoneDeleteKeepsTheCursor();
    void generatorValueDrawnAtNewRecord();
    void refreshReadsPostedRowsBack();
    void refreshWithoutStatementReloads();
    void detailFollowsMaster();
    void detailReopensOnlyOnNewKeys();
    void detailRecordOutlivesMasterMove_data();
    void detailRecordOutlivesMasterMove();
    void writeThroughWithoutCache();
    void readOnlyAndMissingStatements();
    void transactionEndClosesRetainingKeeps();
    void requiredFieldsFromTheTable();
    void textAndBlobRoundTrip();
    void fetchedTextsAsStored();
    void deferredBlobsReadOnDemand();
    void deferredBlobsSurviveWrites_data();
    void deferredBlobsSurviveWrites();
    void deferredBlobsNeedBlobsAndRefresh();

private:
    FreshDb m_fresh;
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr;

    // A cached theme dataset with all its statements on m_tr.
    std::unique_ptr<DataSet> temaDataSet()
    {
        auto ds = std::make_unique<DataSet>();
        ds->setObjectName("dstTema");
        ds->setTransaction(m_tr.get());
        ds->setCachedUpdates(true);
        ds->setSelectSql(QString::fromLatin1(TemaSelect).arg(""));
        ds->setRefreshSql(QString::fromLatin1(TemaSelect)
                              .arg("where t.TemaCode= :OLD_TemaCode AND t.TemaLevel= "
                                   ":OLD_TemaLevel "));
        ds->setInsertSql("insert into Tema (TEMANAME, TEMACODE, TEMALEVEL) values (:TEMANAME, "
                         ":TEMACODE, :TEMALEVEL)");
        ds->setModifySql("update Tema set TEMANAME = :TEMANAME, TEMALEVEL = :TEMALEVEL, TEMACODE "
                         "= :TEMACODE where TEMACODE = :OLD_TEMACODE AND TEMALEVEL = "
                         ":OLD_TEMALEVEL");
        ds->setDeleteSql(
            "delete from Tema where TEMACODE = :OLD_TEMACODE AND TEMALEVEL = :OLD_TEMALEVEL");
        return ds;
    }

    // Items with every column written back, their pictures read on demand.
    std::unique_ptr<DataSet> questDataSet(bool cached)
    {
        auto ds = std::make_unique<DataSet>();
        ds->setObjectName("dstQuest");
        ds->setTransaction(m_tr.get());
        ds->setCachedUpdates(cached);
        ds->setSelectSql("select * from Quest order by SysQuestCode");
        ds->setRefreshSql("select * from Quest where SysQuestCode = :SysQuestCode and "
                          "SysQuestLevel = :SysQuestLevel");
        ds->setModifySql(
            "update Quest set SysQuestCode = :SysQuestCode, SysQuestLevel = :SysQuestLevel, "
            "TemaCode = :TemaCode, TemaLevel = :TemaLevel, DocCode = :DocCode, DocLevel = "
            ":DocLevel, RazdCode = :RazdCode, GlavaCode = :GlavaCode, ParaCode = :ParaCode, "
            "QuestCode = :QuestCode, QuestType = :QuestType, QuestText = :QuestText, HelpFile = "
            ":HelpFile, PictFile = :PictFile, PictComment = :PictComment, PictBody = :PictBody "
            "where SysQuestCode = :OLD_SysQuestCode and SysQuestLevel = :OLD_SysQuestLevel");
        ds->setDeferredBlobs({"PictBody"});
        return ds;
    }

    // A picture of 200 KB that no two bytes' swap would leave unchanged.
    static QByteArray picture()
    {
        QByteArray bytes(200 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7 + i / 251) & 0xFF);
        return bytes;
    }

    void addPictures()
    {
        const QString insert =
            "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
            "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestText, PictFile, PictBody) "
            "values (:Code, 1, 1, 1, 1, 1, 1, 1, 1, :Code, 'С рисунком', '.png', :Body)";
        testenv::execute(*m_db, insert, {{"Code", 2}, {"Body", picture()}});
        testenv::execute(*m_db, insert, {{"Code", 3}, {"Body", QVariant()}});
    }

    QByteArray storedPicture(int code)
    {
        const QList<QVariantList> rows = testenv::selectValues(
            *m_db, "select PictBody from Quest where SysQuestCode = :Code", {{"Code", code}});
        return rows.isEmpty() ? QByteArray("(no row)") : rows.first().value(0).toByteArray();
    }

    void addTema(DataSet& ds, int code, int level, const QString& name)
    {
        ds.append();
        ds.fieldByName("TemaCode").setAsInteger(code);
        ds.fieldByName("TemaLevel").setAsInteger(level);
        ds.fieldByName("TemaName").setAsString(name);
        QVERIFY(ds.post());
    }
};

void TestDataSet::init()
{
    m_db = FreshDb::connect(m_fresh.create(dbcreate::Kind::Btz));
    m_tr = std::make_unique<fb::Transaction>(m_db.get());
    m_db->setDefaultTransaction(m_tr.get());
    testenv::execute(
        *m_db,
        {"insert into Tema values (1, 1, 'Первая')", "insert into Tema values (2, 1, 'Вторая')",
         "insert into Tema values (1, 2, 'Третья')",
         "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Документ')",
         "insert into TemaDoc values (1, 1, 1, 1)", "insert into TemaDoc values (2, 1, 1, 1)",
         "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Другой')",
         "insert into TemaDoc values (1, 1, 2, 1)",
         "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
         "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode) values (1, 1, 1, 1, 1, 1, "
         "1, 1, 1, 1)"});
}

void TestDataSet::cleanup()
{
    m_tr.reset();
    m_db.reset();
}

void TestDataSet::fetchesTypedFieldsWithParams()
{
    DataSet ds;
    ds.setDatabase(m_db.get()); // the database's default transaction
    ds.setSelectSql("select TemaCode, TemaName, TemaLevel from Tema where TemaLevel = :Level "
                    "order by TemaCode");
    ds.setParam("level", 1); // parameter names compare without case
    const quint64 before = statementsExecuted();
    QVERIFY(!m_tr->active());
    ds.open();
    QVERIFY(m_tr->active()); // started by the open
    QCOMPARE(statementsExecuted() - before, 1u);
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.fieldNames(), QStringList({"TEMACODE", "TEMANAME", "TEMALEVEL"}));
    QCOMPARE(ds.fieldByName("TemaCode").type(), FieldType::Integer);
    QCOMPARE(ds.fieldByName("TemaName").type(), FieldType::Text);
    QCOMPARE(ds.fieldByName("TemaName").size(), 500);
    QCOMPARE(ds.fieldByName("TemaName").origin(), QStringLiteral("TEMA.TEMANAME"));
    QCOMPARE(ds.fieldByName("TemaName").asString(), QStringLiteral("Первая"));
    Field* name = ds.findField("TemaName");

    ds.close();
    ds.setParam("Level", 2);
    ds.open();
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.fieldByName("TemaName").asString(), QStringLiteral("Третья"));
    QCOMPARE(ds.findField("TemaName"), name); // same columns: the same Field objects

    // A parameter never set reads as null.
    ds.close();
    ds.clearParams();
    ds.open();
    QVERIFY(ds.isEmpty());

    // Duplicate column names get a suffix; a computed column has no origin.
    DataSet join;
    join.setTransaction(m_tr.get());
    join.setSelectSql("select t.TemaCode, d.DocCode as TemaCode, count(*) as qCnt from TemaDoc "
                      "d join Tema t on t.TemaCode = d.TemaCode and t.TemaLevel = d.TemaLevel "
                      "group by 1, 2");
    join.open();
    QCOMPARE(join.fieldNames(), QStringList({"TEMACODE", "TEMACODE_1", "QCNT"}));
    QVERIFY(join.fieldByName("qCnt").origin().isEmpty());
    QCOMPARE(join.fieldByName("qCnt").type(), FieldType::LargeInt);
}

void TestDataSet::appliesCachedChangesWithOldKeys()
{
    auto ds = temaDataSet();
    ds->open();
    QCOMPARE(ds->recordCount(), 3);
    // A key change goes through :OLD_ keys; a delete and an insert in the same apply.
    QVERIFY(ds->locate("TemaCode;TemaLevel", {2, 1}));
    ds->edit();
    ds->fieldByName("TemaCode").setAsInteger(5);
    ds->fieldByName("TemaName").setAsString("Пятая");
    ds->post();
    QVERIFY(ds->locate("TemaCode;TemaLevel", {1, 2}));
    ds->remove();
    addTema(*ds, 2, 1, "Новая вторая"); // the key freed by the update above
    QCOMPARE(testenv::selectRows(*m_db, "select count(*) from Tema").first(),
             QStringLiteral("3")); // cached

    const quint64 before = statementsExecuted();
    ds->applyUpdates();
    // savepoint, the changed row read as stored, three writes, two refreshes, release: never a
    // statement per fetched row
    QCOMPARE(statementsExecuted() - before, 8u);
    QVERIFY(ds->updatesPending()); // kept until the commit
    QCOMPARE(testenv::selectRows(*m_db, "select count(*) from Tema").first(),
             QStringLiteral("3")); // not committed
    m_tr->commitRetaining();
    ds->commitUpdates();
    QVERIFY(!ds->updatesPending());
    QCOMPARE(
        testenv::selectRows(*m_db, "select TemaCode, TemaLevel, TemaName from Tema order by 2, 1"),
        QStringList({"1/1/Первая", "2/1/Новая вторая", "5/1/Пятая"}));
    QVERIFY(ds->active());
}

void TestDataSet::failedApplyLeavesCacheAndCommitsNothing()
{
    auto ds = temaDataSet();
    ds->open();
    addTema(*ds, 10, 1, "Хорошая");
    addTema(*ds, 1, 1, "Дубликат"); // the key of "Первая"
    try {
        ds->applyUpdates();
        QFAIL("the duplicate key was accepted");
    } catch (const fb::ServerError& e) {
        QVERIFY2(e.message().contains("PK_TEMA"), qPrintable(e.message()));
    }
    QVERIFY(ds->updatesPending());
    QCOMPARE(ds->recordCount(), 5);
    QCOMPARE(ds->rowStatus(4), RowStatus::Inserted);

    // The good insert that ran before the failure is undone too: a commit now writes nothing.
    m_tr->commitRetaining();
    QCOMPARE(testenv::selectRows(*m_db, "select count(*) from Tema").first(), QStringLiteral("3"));

    // Mended, the same cache applies once.
    ds->last();
    ds->edit();
    ds->fieldByName("TemaCode").setAsInteger(11);
    ds->post();
    data::applyAndCommit(*ds);
    QCOMPARE(testenv::selectRows(*m_db, "select TemaCode from Tema where TemaCode > 9 order by 1"),
             QStringList({"10", "11"}));
}

void TestDataSet::cancelUpdatesWritesNothing()
{
    auto ds = temaDataSet();
    ds->open();
    ds->edit();
    ds->fieldByName("TemaName").setAsString("Изменено");
    ds->post();
    ds->next();
    ds->remove();
    addTema(*ds, 7, 1, "Лишняя");
    ds->cancelUpdates();
    QCOMPARE(ds->recordCount(), 3);
    ds->first();
    QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("Первая"));
    data::applyAndCommit(*ds);
    QCOMPARE(testenv::selectRows(*m_db, "select TemaName from Tema order by TemaLevel, TemaCode"),
             QStringList({"Первая", "Вторая", "Третья"}));
}

// The apply pattern of the lists: a write the database refuses (a row another attachment
// holds) leaves nothing in the transaction, and nothing the user typed is lost: the record is
// edited again with it, and stored by the next post once the other user is done. A refused
// insert waits the same way; a refused delete brings the row back, current.
void TestDataSet::applyAndCommitKeepsWhatWasTyped()
{
    auto ds = temaDataSet();
    ds->open();
    {
        testenv::RowLock held(
            m_db->databaseName(),
            "update Tema set TemaName = 'Чужая' where TemaCode = 1 and TemaLevel = 1");
        ds->first();
        ds->edit();
        ds->fieldByName("TemaName").setAsString("Изменено");
        ds->post();
        try {
            applyAndCommit(*ds);
            QFAIL("the held row was written");
        } catch (const fb::ServerError& e) {
            QCOMPARE(e.code(), fb::codes::LockConflict);
        }
        QCOMPARE(ds->state(), DataSetBase::State::Edit);
        QVERIFY(ds->modified());
        QVERIFY(!ds->updatesPending());
        QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("Изменено"));
        QCOMPARE(ds->recNo(), 1);

        // Refused while held: still what was typed.
        ds->post();
        QVERIFY_THROWS_EXCEPTION(fb::ServerError, applyAndCommit(*ds));
        QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("Изменено"));
        held.release();
    }
    ds->post();
    applyAndCommit(*ds);
    QCOMPARE(ds->state(), DataSetBase::State::Browse);
    QVERIFY(!ds->updatesPending());
    QCOMPARE(testenv::selectRows(*m_db, "select TemaName from Tema order by TemaLevel, TemaCode"),
             QStringList({"Изменено", "Вторая", "Третья"}));

    // A new record whose key is taken: inserted again, with its values, in its place.
    ds->append();
    ds->fieldByName("TemaCode").setAsInteger(2);
    ds->fieldByName("TemaLevel").setAsInteger(1);
    ds->fieldByName("TemaName").setAsString("Новая");
    ds->post();
    QVERIFY_THROWS_EXCEPTION(fb::ServerError, applyAndCommit(*ds));
    QCOMPARE(ds->state(), DataSetBase::State::Insert);
    QCOMPARE(ds->recordCount(), 4);
    QCOMPARE(ds->recNo(), 4);
    QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("Новая"));
    ds->fieldByName("TemaCode").setAsInteger(8);
    ds->post();
    applyAndCommit(*ds);
    QVERIFY(ds->locate("TemaCode;TemaLevel", {8, 1})); // the keyed lookup knows it

    // A delete of a held row: the row comes back and stays current.
    {
        testenv::RowLock held(
            m_db->databaseName(),
            "update Tema set TemaName = 'Чужая' where TemaCode = 2 and TemaLevel = 1");
        ds->setRecNo(2);
        ds->remove();
        QVERIFY_THROWS_EXCEPTION(fb::ServerError, applyAndCommit(*ds));
        QCOMPARE(ds->recordCount(), 4);
        QCOMPARE(ds->recNo(), 2);
        QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("Вторая"));
        QCOMPARE(ds->state(), DataSetBase::State::Browse);
    }
    QVERIFY(m_tr->active());
    ds->setRecNo(2);

    // Cancelling a record taken back gives it its stored values again.
    ds->edit();
    ds->fieldByName("TemaName").setAsString("Не сохранено");
    ds->post();
    {
        testenv::RowLock held(
            m_db->databaseName(),
            "update Tema set TemaName = 'Чужая' where TemaCode = 2 and TemaLevel = 1");
        QVERIFY_THROWS_EXCEPTION(fb::ServerError, applyAndCommit(*ds));
    }
    QVERIFY(ds->cancel());
    QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("Вторая"));

    // Cancelling rolls back whatever the transaction holds besides.
    ds->edit();
    ds->fieldByName("TemaName").setAsString("Отменено");
    ds->post();
    cancelAndRollback(*ds);
    QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("Вторая"));
    QVERIFY(!ds->updatesPending());
}

// A commit the database refuses after the writes ran (here a commit trigger) keeps what was
// posted: a new or changed record is in insert or edit again with what was typed, a delete
// comes back; the database holds none of it, and the next save stores it once.
void TestDataSet::refusedCommitKeepsThePost_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("new record") << "insert";
    QTest::newRow("changed record") << "modify";
    QTest::newRow("deleted record") << "delete";
}

void TestDataSet::refusedCommitKeepsThePost()
{
    QFETCH(QString, change);
    testenv::execute(*m_db, "create exception E_REFUSED 'refused at commit'");
    testenv::execute(*m_db, "create trigger T_REFUSE on transaction commit as begin "
                            "if (exists(select 1 from Tema where TemaName = 'Отказ') or "
                            "not exists(select 1 from Tema where TemaCode = 2)) then "
                            "exception E_REFUSED; end");
    const QString stored = "select TemaCode, TemaName from Tema order by TemaLevel, TemaCode";
    const QStringList before = testenv::selectRows(*m_db, stored);
    auto ds = temaDataSet();
    ds->open();
    if (change == "insert") {
        addTema(*ds, 7, 1, "Отказ");
    } else {
        QVERIFY(ds->locate("TemaCode;TemaLevel", {2, 1}));
        if (change == "modify") {
            ds->edit();
            ds->fieldByName("TemaName").setAsString("Отказ");
            ds->post();
        } else {
            ds->remove();
        }
    }
    try {
        applyAndCommit(*ds);
        QFAIL("the refused commit was reported as done");
    } catch (const fb::ServerError& e) {
        QVERIFY2(e.message().contains("refused at commit"), qPrintable(e.message()));
    }
    QCOMPARE(testenv::selectRows(*m_db, stored), before);
    if (change == "delete") {
        QCOMPARE(ds->state(), DataSetBase::State::Browse);
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("Вторая"));
        QVERIFY(!ds->updatesPending());
        return;
    }
    QCOMPARE(ds->state(),
             change == "insert" ? DataSetBase::State::Insert : DataSetBase::State::Edit);
    QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("Отказ"));
    ds->fieldByName("TemaName").setAsString("Принято");
    ds->post();
    applyAndCommit(*ds);
    QVERIFY(!ds->updatesPending());
    QStringList after = before;
    if (change == "insert")
        after.insert(2, "7/Принято");
    else
        after[1] = "2/Принято";
    QCOMPARE(testenv::selectRows(*m_db, stored), after);
}

// A changed record is written over its row as stored now: what another user committed to the
// fields this user did not change stays, the fields changed take what was typed. A record
// whose row is gone, and a change or delete that touches no row, are refused as gone and
// what was typed stays.
void TestDataSet::writeMeetsTheRowAsStored_data()
{
    QTest::addColumn<bool>("withRefresh");
    QTest::newRow("read as stored first") << true;
    QTest::newRow("no refresh statement") << false;
}

void TestDataSet::writeMeetsTheRowAsStored()
{
    QFETCH(bool, withRefresh);
    addPictures();
    auto ds = questDataSet(true);
    if (!withRefresh) {
        ds->setDeferredBlobs({});
        ds->setRefreshSql(QString());
    }
    ds->setDeleteSql("delete from Quest where SysQuestCode = :OLD_SysQuestCode and "
                     "SysQuestLevel = :OLD_SysQuestLevel");
    ds->open();
    QVERIFY(ds->locate("SysQuestCode", 2));
    testenv::execute(*m_db, "update Quest set QuestText = 'Текст другого', RazdCode = 5 where "
                            "SysQuestCode = 2");
    ds->edit();
    ds->fieldByName("HelpFile").setAsString("docs/a.htm");
    ds->fieldByName("RazdCode").setAsInteger(7);
    ds->post();
    applyAndCommit(*ds);
    const QString item2 = "select QuestText, HelpFile, RazdCode from Quest where SysQuestCode = 2";
    QCOMPARE(testenv::selectRows(*m_db, item2),
             QStringList({withRefresh ? "Текст другого/docs/a.htm/7" : "С рисунком/docs/a.htm/7"}));
    QCOMPARE(storedPicture(2), picture());

    // Gone: changed, or deleted, by another user since it was read.
    for (const char* gone : {"update Quest set SysQuestCode = 20 where SysQuestCode = 2",
                             "delete from Quest where SysQuestCode = 3"}) {
        const int code = QByteArray(gone).contains("= 2") ? 2 : 3;
        QVERIFY(ds->locate("SysQuestCode", code));
        testenv::execute(*m_db, QString::fromLatin1(gone));
        ds->edit();
        ds->fieldByName("QuestText").setAsString("Мой текст");
        ds->post();
        QVERIFY_THROWS_EXCEPTION(RecordGone, applyAndCommit(*ds));
        QCOMPARE(ds->state(), DataSetBase::State::Edit);
        QCOMPARE(ds->fieldByName("QuestText").asString(), QStringLiteral("Мой текст"));
        QVERIFY(ds->cancel());
        cancelAndRollback(*ds);
        ds->remove();
        QVERIFY_THROWS_EXCEPTION(RecordGone, applyAndCommit(*ds));
        QVERIFY(ds->locate("SysQuestCode", code)); // the delete is undone
    }
    QCOMPARE(testenv::selectRows(*m_db, "select SysQuestCode, QuestText from Quest order by 1"),
             QStringList({"1/", withRefresh ? "20/Текст другого" : "20/С рисунком"}));
}

// A picture attached to a record whose write the database refuses is what the record holds
// again, and what the next save stores.
void TestDataSet::refusedWriteKeepsThePostedPicture()
{
    addPictures();
    auto ds = questDataSet(true);
    ds->open();
    QVERIFY(ds->locate("SysQuestCode", 2));
    {
        testenv::RowLock held(m_db->databaseName(),
                              "update Quest set PictComment = 'занято' where SysQuestCode = 2");
        ds->edit();
        ds->fieldByName("PictBody").setAsBytes("новый рисунок");
        ds->post();
        QVERIFY_THROWS_EXCEPTION(fb::ServerError, applyAndCommit(*ds));
        QCOMPARE(ds->state(), DataSetBase::State::Edit);
        QCOMPARE(ds->fieldByName("PictBody").asBytes(), QByteArray("новый рисунок"));
    }
    QCOMPARE(storedPicture(2), picture());
    ds->post();
    applyAndCommit(*ds);
    QCOMPARE(storedPicture(2), QByteArray("новый рисунок"));
}

// The connection killed under an open dataset: the save that finds it gone fails with the
// reason and keeps the rows and what was typed; the next one attaches again and stores it
// exactly once.
void TestDataSet::lostConnectionKeepsRowsAndTyping()
{
    auto ds = temaDataSet();
    ds->open();
    const auto kill = [this] {
        auto killer = FreshDb::connect(m_db->databaseName());
        testenv::execute(*killer, "delete from mon$attachments where mon$attachment_id <> "
                                  "current_connection");
    };
    QVERIFY(ds->locate("TemaCode;TemaLevel", {2, 1}));
    kill();
    ds->edit();
    ds->fieldByName("TemaName").setAsString("После обрыва");
    ds->post();
    try {
        applyAndCommit(*ds);
        QFAIL("saved over a killed connection");
    } catch (const fb::ServerError& e) {
        QVERIFY2(e.connectionLost(), qPrintable(e.message()));
    }
    QVERIFY(m_db->lost());
    QVERIFY(ds->active());
    QCOMPARE(ds->recordCount(), 3);
    QCOMPARE(ds->state(), DataSetBase::State::Edit);
    QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("После обрыва"));
    ds->post();
    applyAndCommit(*ds);
    QVERIFY(m_db->connected());

    // A new record, the same way.
    kill();
    addTema(*ds, 9, 1, "Новая после обрыва");
    QVERIFY_THROWS_EXCEPTION(fb::ServerError, applyAndCommit(*ds));
    QCOMPARE(ds->state(), DataSetBase::State::Insert);
    ds->post();
    applyAndCommit(*ds);
    QCOMPARE(testenv::selectRows(*m_db, "select TemaCode, TemaName from Tema where TemaLevel = 1 "
                                        "order by TemaCode"),
             QStringList({"1/Первая", "2/После обрыва", "9/Новая после обрыва"}));
    ds->refresh(); // the dataset reads over the new attachment too
    QCOMPARE(ds->fieldByName("TemaName").asString(), QStringLiteral("Новая после обрыва"));
}

// The connection lost while nothing ran (the server restarted meanwhile): the next open finds
// it lost and reads at once over the connection attached anew; with work of its transaction
// not written yet, which the loss took with it, the open fails instead.
void TestDataSet::openAfterIdleLossReadsAgain()
{
    const auto kill = [this] {
        auto killer = FreshDb::connect(m_db->databaseName());
        testenv::execute(*killer, "delete from mon$attachments where mon$attachment_id <> "
                                  "current_connection");
    };
    auto ds = temaDataSet();
    ds->open();
    ds->close();
    kill();
    ds->open();
    QCOMPARE(ds->recordCount(), 3);
    QVERIFY(m_db->connected() && !m_db->lost());

    ds->close();
    fb::executeImmediate(m_tr.get(), "insert into Tema values (7, 1, 'Не записана')");
    kill();
    try {
        ds->open();
        QFAIL("read on after the loss took unwritten work");
    } catch (const fb::ServerError& e) {
        QVERIFY(e.connectionLost());
    }
    QVERIFY(!ds->active());
    QCOMPARE(testenv::selectColumn(*m_db, "select count(*) from Tema"), QStringList{"3"});
}

// A delete undone (the user said no) puts the cursor back on its record, first, middle or
// last; once the cursor moved on after the delete, the cancel leaves it there.
void TestDataSet::undoneDeleteKeepsTheCursor()
{
    auto ds = temaDataSet();
    ds->open();
    for (int row = 1; row <= 3; ++row) {
        ds->setRecNo(row);
        const QString name = ds->fieldByName("TemaName").asString();
        ds->remove();
        ds->cancelUpdates();
        QCOMPARE(ds->recNo(), row);
        QCOMPARE(ds->fieldByName("TemaName").asString(), name);
    }
    ds->setRecNo(2);
    ds->remove();
    ds->first();
    ds->cancelUpdates();
    QCOMPARE(ds->recNo(), 1);
}

void TestDataSet::generatorValueDrawnAtNewRecord()
{
    testenv::execute(*m_db, "set generator GN_TEMACODE to 100");
    auto ds = temaDataSet();
    ds->setGenerator("GN_TEMACODE", "TemaCode");
    int seenInAfterInsert = 0;
    ds->setAfterInsert([&](DataSetBase& d) {
        seenInAfterInsert = d.fieldByName("TemaCode").asInteger();
        d.fieldByName("TemaLevel").setAsInteger(1);
    });
    ds->open();
    ds->append();
    QCOMPARE(seenInAfterInsert, 101); // before anything is typed
    ds->cancel();                     // the value is used up
    ds->append();
    QCOMPARE(ds->fieldByName("TemaCode").asInteger(), 102);
    ds->fieldByName("TemaName").setAsString("С кодом");
    ds->post();
    data::applyAndCommit(*ds);
    QCOMPARE(testenv::selectRows(*m_db, "select TemaCode from Tema where TemaName = 'С кодом'"),
             QStringList({"102"}));
}

void TestDataSet::refreshReadsPostedRowsBack()
{
    auto ds = temaDataSet();
    ds->open();
    addTema(*ds, 3, 1, "Без вопросов");
    QVERIFY(ds->fieldByName("qCnt").isNull()); // computed by the server only
    ds->applyUpdates();
    QCOMPARE(ds->fieldByName("qCnt").asInteger(), 0); // read back by the refresh statement

    // refresh() re-reads the current row: a new item shows in its count.
    testenv::execute(
        *m_db, "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
               "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode) values (2, 1, 3, 1, 1, 1, "
               "1, 1, 1, 1)");
    m_tr->commitRetaining(); // a read-committed transaction sees it from now on
    const quint64 before = statementsExecuted();
    ds->refresh();
    QCOMPARE(statementsExecuted() - before, 1u);
    QCOMPARE(ds->fieldByName("qCnt").asInteger(), 1);
    QCOMPARE(ds->recordCount(), 4);
}

void TestDataSet::refreshWithoutStatementReloads()
{
    DataSet ds;
    ds.setTransaction(m_tr.get());
    ds.setCachedUpdates(true);
    ds.setSelectSql("select TemaCode, TemaName from Tema order by TemaLevel, TemaCode");
    ds.open();
    ds.setRecNo(2);
    testenv::execute(*m_db, "insert into Tema values (0, 1, 'Нулевая')");
    m_tr->commitRetaining();
    ds.refresh();
    QCOMPARE(ds.recordCount(), 4);
    QCOMPARE(ds.recNo(), 2);
    QCOMPARE(ds.fieldByName("TemaName").asString(), QStringLiteral("Первая"));

    // Pending changes are not thrown away by a reload.
    ds.edit();
    ds.fieldByName("TemaName").setAsString("x");
    ds.post();
    QVERIFY_THROWS_EXCEPTION(Error, ds.refresh());
    QCOMPARE(ds.fieldByName("TemaName").asString(), QStringLiteral("x"));
}

void TestDataSet::detailFollowsMaster()
{
    auto master = temaDataSet();
    DataSource dsTema(master.get());
    fb::Transaction tr2(m_db.get());
    DataSet detail;
    detail.setTransaction(&tr2);
    detail.setCachedUpdates(true);
    detail.setSelectSql("select * from TEMADOC where TemaCode=:TemaCode AND TemaLevel= :TemaLevel");
    detail.setMasterSource(&dsTema);
    int detailOpens = 0;
    detail.setAfterOpen([&](DataSetBase&) { ++detailOpens; });

    master->open();
    detail.open();
    QCOMPARE(detail.recordCount(), 2); // theme 1/1 has documents 1 and 2
    const quint64 before = statementsExecuted();
    master->next(); // 2/1
    QCOMPARE(detail.recordCount(), 1);
    QCOMPARE(detail.fieldByName("DocCode").asInteger(), 1);
    QCOMPARE(detail.fieldByName("TemaCode").asInteger(), 2);
    master->next(); // 1/2: no documents
    QVERIFY(detail.isEmpty());
    QCOMPARE(statementsExecuted() - before, 2u); // one select per row change
    QCOMPARE(detailOpens, 3);

    // Editing a master field that is no parameter, and moving nowhere, keep the detail.
    master->first();
    const int opens = detailOpens;
    master->edit();
    master->fieldByName("TemaName").setAsString("Другое имя");
    master->post();
    master->first();
    QCOMPARE(detailOpens, opens);

    // A new master record has no documents; closing the master empties the detail.
    master->append();
    QVERIFY(detail.isEmpty());
    master->cancel(); // back on the last theme, 1/2, which has none either
    QVERIFY(detail.isEmpty());
    master->first();
    QCOMPARE(detail.recordCount(), 2);
    master->close();
    QVERIFY(detail.active());
    QVERIFY(detail.isEmpty());
}

// A detail whose parameters take the theme only: moving between documents of one theme,
// reloading the master or going back to the same theme runs no select for it.
void TestDataSet::detailReopensOnlyOnNewKeys()
{
    DataSet master;
    master.setTransaction(m_tr.get());
    master.setCachedUpdates(true);
    master.setSelectSql("select TemaCode, TemaLevel, DocCode, DocLevel from TemaDoc "
                        "order by TemaCode, TemaLevel, DocCode"); // 1/1-1, 1/1-2, 2/1-1
    DataSource dsMaster(&master);
    DataSet detail;
    detail.setTransaction(m_tr.get());
    detail.setSelectSql(
        "select SysQuestCode from Quest where TemaCode = :TemaCode and TemaLevel = :TemaLevel");
    detail.setMasterSource(&dsMaster);
    master.open();
    detail.open();
    QCOMPARE(detail.recordCount(), 1);

    struct Step
    {
        const char* what;
        std::function<void()> run;
        quint64 statements; // every statement run, the master's own included
        int detailRows;
    };
    const QList<Step> steps = {
        {"next document of the theme", [&] { master.next(); }, 0, 1},
        {"master reloaded", [&] { master.refresh(); }, 1, 1},
        {"same theme located", [&] { master.locate("DocCode", 1); }, 0, 1},
        {"another theme", [&] { master.last(); }, 1, 0},
        {"a post changing the key",
         [&] {
             master.edit();
             master.fieldByName("TemaCode").setAsInteger(1);
             master.post();
         },
         1, 1},
        {"a post keeping it",
         [&] {
             master.edit();
             master.fieldByName("DocCode").setAsInteger(3);
             master.post();
         },
         0, 1},
        {"master closed", [&] { master.close(); }, 1, 0},
        {"master opened again", [&] { master.open(); }, 2, 1},
    };
    for (const Step& step : steps) {
        const quint64 before = statementsExecuted();
        step.run();
        QVERIFY2(statementsExecuted() - before == step.statements, step.what);
        QVERIFY2(detail.active(), step.what);
        QVERIFY2(detail.recordCount() == step.detailRows, step.what);
    }
}

// A detail's record being inserted or edited is never dropped by a move of its master: the
// move posts it, or waits where the post is refused, with the reason when one is given.
void TestDataSet::detailRecordOutlivesMasterMove_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("links"); // of theme 2/1, as stored afterwards
    QTest::addColumn<QString>("refusal");   // the error the move raises

    QTest::newRow("a new record typed in")
        << "typed" << true << QStringList{"2/1/1/1", "2/1/2/1"} << QString();
    QTest::newRow("a new record nobody typed into")
        << "untouched" << true << QStringList{"2/1/1/1"} << QString();
    QTest::newRow("a post its handler refuses")
        << "refused" << false << QStringList{"2/1/1/1"} << QString();
    QTest::newRow("a required field emptied")
        << "emptied" << false << QStringList{"2/1/1/1"}
        << QStringLiteral("Поле \"Документ\" должно быть заполнено.");
    QTest::newRow("a record the database refuses")
        << "failing" << false << QStringList{"2/1/1/1"} << QStringLiteral("FOREIGN KEY");
    QTest::newRow("an edit without a change")
        << "unchanged" << true << QStringList{"2/1/1/1"} << QString();
}

void TestDataSet::detailRecordOutlivesMasterMove()
{
    QFETCH(QString, step);
    QFETCH(bool, moved);
    QFETCH(QStringList, links);
    QFETCH(QString, refusal);

    auto master = temaDataSet();
    DataSource dsTema(master.get());
    DataSet detail; // writes each post at once
    detail.setTransaction(m_tr.get());
    detail.setSelectSql("select * from TEMADOC where TemaCode=:TemaCode AND TemaLevel= :TemaLevel");
    detail.setInsertSql("insert into TemaDoc (TemaCode, TemaLevel, DocCode, DocLevel) values "
                        "(:TemaCode, :TemaLevel, :DocCode, :DocLevel)");
    detail.setModifySql("update TemaDoc set DocCode = :DocCode where TemaCode = :OLD_TemaCode "
                        "and TemaLevel = :OLD_TemaLevel and DocCode = :OLD_DocCode and "
                        "DocLevel = :OLD_DocLevel");
    detail.setMasterSource(&dsTema);
    detail.requireField("DocCode", "Документ");
    // The program's values for a new record: no typing of the user's.
    detail.setAfterInsert([&](DataSetBase& ds) {
        ds.fieldByName("TemaCode").setValue(master->fieldByName("TemaCode").value());
        ds.fieldByName("TemaLevel").setValue(master->fieldByName("TemaLevel").value());
        ds.fieldByName("DocLevel").setAsInteger(1);
    });
    detail.setBeforePost([&](DataSetBase&) {
        if (step == "refused")
            data::abortOperation();
    });
    master->open();
    detail.open();
    master->next(); // theme 2/1, with document 1
    QCOMPARE(detail.recordCount(), 1);

    if (step == "unchanged") {
        QVERIFY(detail.edit());
    } else {
        QVERIFY(detail.append());
        if (step != "untouched")
            detail.fieldByName("DocCode").setAsInteger(step == "failing" ? 99 : 2);
        if (step == "emptied")
            detail.fieldByName("DocCode").clear();
    }
    if (refusal.isEmpty()) {
        master->next();
    } else {
        try {
            master->next();
            QFAIL("moved");
        } catch (const std::exception& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(refusal), e.what());
        }
    }

    QCOMPARE(master->recNo(), moved ? 3 : 2);
    if (!moved) { // the record waits, with its values
        QCOMPARE(detail.state(), DataSetBase::State::Insert);
        QCOMPARE(detail.fieldByName("DocCode").value(),
                 step == "emptied" ? QVariant() : QVariant(step == "failing" ? 99 : 2));
    }
    m_tr->commitRetaining();
    QCOMPARE(testenv::selectRows(*m_db, "select TemaCode, TemaLevel, DocCode, DocLevel from "
                                        "TemaDoc where TemaCode = 2 order by DocCode"),
             links);
}

void TestDataSet::writeThroughWithoutCache()
{
    auto ds = temaDataSet();
    ds->setCachedUpdates(false);
    ds->open();
    addTema(*ds, 20, 1, "Сразу");
    QCOMPARE(ds->fieldByName("qCnt").asInteger(), 0); // refreshed after the write
    m_tr->commitRetaining();
    QCOMPARE(testenv::selectRows(*m_db, "select TemaName from Tema where TemaCode = 20"),
             QStringList({"Сразу"}));

    // A server error at post leaves the record in insert state, or aborts via onPostError.
    ds->append();
    ds->fieldByName("TemaCode").setAsInteger(20);
    ds->fieldByName("TemaLevel").setAsInteger(1);
    QVERIFY_THROWS_EXCEPTION(fb::ServerError, ds->post());
    QCOMPARE(ds->state(), DataSetBase::State::Insert);
    int code = 0;
    ds->setOnPostError([&](DataSetBase&, const std::exception& e, DataSetBase::ErrorAction& a) {
        if (auto* server = dynamic_cast<const fb::ServerError*>(&e))
            code = server->code();
        a = DataSetBase::ErrorAction::Abort;
    });
    QVERIFY(!ds->post());
    QCOMPARE(code, fb::codes::UniqueViolation);
    ds->cancel();

    QVERIFY(ds->locate("TemaCode", 20));
    QVERIFY(ds->remove());
    m_tr->commitRetaining();
    QVERIFY(testenv::selectRows(*m_db, "select TemaName from Tema where TemaCode = 20").isEmpty());
}

void TestDataSet::readOnlyAndMissingStatements()
{
    DataSet ds;
    ds.setTransaction(m_tr.get());
    ds.setSelectSql("select * from Tema");
    ds.setReadOnly(true);
    ds.open();
    QVERIFY_THROWS_EXCEPTION(Error, ds.edit());
    QVERIFY_THROWS_EXCEPTION(Error, ds.remove());

    // Without a modify statement a change stays possible in the cache, the apply says why not.
    ds.close();
    ds.setReadOnly(false);
    ds.setCachedUpdates(true);
    ds.open();
    ds.edit();
    ds.fieldByName("TemaName").setAsString("x");
    ds.post();
    try {
        ds.applyUpdates();
        QFAIL("applied without a statement");
    } catch (const Error& e) {
        QVERIFY(e.message().contains("modify"));
    }
    QVERIFY(ds.updatesPending());

    DataSet none;
    none.setSelectSql("select * from Tema");
    QVERIFY_THROWS_EXCEPTION(Error, none.open()); // no transaction anywhere
    QVERIFY(!none.active());
}

void TestDataSet::transactionEndClosesRetainingKeeps()
{
    auto ds = temaDataSet();
    DataSet other;
    other.setTransaction(m_tr.get());
    other.setSelectSql("select DocCode from Doc order by DocCode");
    ds->open();
    other.open();
    other.last();
    ds->setRecNo(2);
    ds->edit();
    ds->fieldByName("TemaName").setAsString("Сохранено");
    ds->post();
    data::applyAndCommit(*ds);
    QVERIFY(ds->active() && other.active());
    QCOMPARE(ds->recNo(), 2);
    QCOMPARE(other.recNo(), 2);
    QCOMPARE(other.fieldByName("DocCode").asInteger(), 2);
    other.first(); // still usable
    QCOMPARE(other.fieldByName("DocCode").asInteger(), 1);

    m_tr->commit();
    QVERIFY(!ds->active());
    QVERIFY(!other.active());
    ds->open(); // starts the transaction again
    QVERIFY(m_tr->active());
    QVERIFY(ds->locate("TemaName", "Сохранено"));

    m_db->disconnect();
    QVERIFY(!ds->active());
    ds->open(); // connects again
    QCOMPARE(ds->recordCount(), 3);
}

void TestDataSet::requiredFieldsFromTheTable()
{
    DataSet ds;
    ds.setTransaction(m_tr.get());
    ds.setCachedUpdates(true);
    ds.setSelectSql("select q.*, t.TemaName from Quest q left join Tema t on t.TemaCode = "
                    "q.TemaCode and t.TemaLevel = q.TemaLevel");
    ds.open();
    QVERIFY(ds.fieldByName("RazdCode").required()); // not null in the table
    QVERIFY(!ds.fieldByName("QuestText").required());
    QVERIFY(!ds.fieldByName("TemaName").required());
    ds.append();
    ds.fieldByName("SysQuestCode").setAsInteger(9);
    ds.fieldByName("SysQuestLevel").setAsInteger(1);
    try {
        ds.post();
        QFAIL("posted without the required fields");
    } catch (const Error& e) {
        QVERIFY(e.message().contains("RAZDCODE"));
    }

    // A not-null column read through an outer join may be null.
    DataSet outer;
    outer.setTransaction(m_tr.get());
    outer.setSelectSql("select t.TemaCode, q.RazdCode from Tema t left join Quest q on "
                       "q.TemaCode = t.TemaCode and q.TemaLevel = t.TemaLevel");
    outer.open();
    QVERIFY(!outer.fieldByName("RazdCode").required());
}

void TestDataSet::textAndBlobRoundTrip()
{
    DataSet ds;
    ds.setTransaction(m_tr.get());
    ds.setCachedUpdates(true);
    ds.setSelectSql("select SysQuestCode, SysQuestLevel, QuestText, PictBody from Quest");
    ds.setModifySql("update Quest set QuestText = :QuestText, PictBody = :PictBody where "
                    "SysQuestCode = :OLD_SysQuestCode and SysQuestLevel = :OLD_SysQuestLevel");
    ds.open();
    QCOMPARE(ds.fieldByName("PictBody").type(), FieldType::Blob);
    const QByteArray picture("\x89PNG\r\n\x1a\n\x00\x01", 10);
    ds.edit();
    ds.fieldByName("QuestText").setAsString("Вопрос «Ёлка»");
    ds.fieldByName("PictBody").setAsBytes(picture);
    ds.post();
    data::applyAndCommit(ds);
    ds.close();
    ds.open();
    QCOMPARE(ds.fieldByName("QuestText").asString(), QStringLiteral("Вопрос «Ёлка»"));
    QCOMPARE(ds.fieldByName("PictBody").asBytes(), picture);
}

// Texts go from the rows into their columns as stored: a long one, an empty one (not null),
// nulls, a text blob; a cell then takes a shorter and a longer text.
void TestDataSet::fetchedTextsAsStored()
{
    const QString longText(4000, QChar(u'Ж'));
    testenv::execute(*m_db,
                     "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                     "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestText, "
                     "HelpFile) values (2, 1, 1, 1, 1, 1, 1, 1, 1, 2, :Text, '')",
                     {{"Text", longText}});
    DataSet ds;
    ds.setTransaction(m_tr.get());
    ds.setCachedUpdates(true);
    ds.setSelectSql("select SysQuestCode, QuestText, HelpFile, PictComment, cast(QuestText as "
                    "blob sub_type text) as Memo from Quest order by SysQuestCode");
    ds.open();
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.fieldByName("Memo").type(), FieldType::Memo);
    for (const char* name : {"QuestText", "HelpFile", "PictComment", "Memo"})
        QVERIFY2(ds.fieldByName(name).isNull(), name); // the first item has no texts
    ds.next();
    QCOMPARE(ds.fieldByName("QuestText").asString(), longText);
    QCOMPARE(ds.fieldByName("Memo").asString(), longText);
    QVERIFY(!ds.fieldByName("HelpFile").isNull());
    QCOMPARE(ds.fieldByName("HelpFile").value(), QVariant(QString()));
    QVERIFY(ds.fieldByName("PictComment").isNull());

    ds.edit();
    ds.fieldByName("QuestText").setAsString("Да");
    ds.fieldByName("HelpFile").setAsString("rules/part1.htm");
    QVERIFY(ds.post());
    ds.first();
    ds.edit();
    ds.fieldByName("QuestText").setAsString(longText + "!");
    QVERIFY(ds.post());
    QCOMPARE(ds.fieldByName("QuestText").asString(), longText + "!");
    ds.next();
    QCOMPARE(ds.fieldByName("QuestText").asString(), QStringLiteral("Да"));
    QCOMPARE(ds.fieldByName("HelpFile").asString(), QStringLiteral("rules/part1.htm"));
    QCOMPARE(ds.fieldByName("Memo").asString(), longText);
}

void TestDataSet::deferredBlobsReadOnDemand()
{
    addPictures();
    auto ds = questDataSet(true);
    const quint64 bytesBefore = fb::blobBytesRead();
    ds->open();
    QCOMPARE(ds->recordCount(), 3);
    QCOMPARE(fb::blobBytesRead(), bytesBefore); // no picture read by the open
    QVERIFY(ds->memoryUsage() < picture().size());
    QVERIFY(ds->isNullAt(0, ds->fieldByName("PictBody").index()));
    QVERIFY(!ds->isNullAt(1, ds->fieldByName("PictBody").index())); // known without reading
    QVERIFY(ds->isNullAt(2, ds->fieldByName("PictBody").index()));

    // Asked for, the picture is read once, by its row's key.
    QVERIFY(ds->locate("SysQuestCode", 2));
    quint64 statements = statementsExecuted();
    QCOMPARE(ds->fieldByName("PictBody").asBytes(), picture());
    QCOMPARE(statementsExecuted() - statements, 1u);
    QCOMPARE(fb::blobBytesRead() - bytesBefore, quint64(picture().size()));
    statements = statementsExecuted();
    QCOMPARE(ds->valueAt(1, ds->fieldByName("PictBody").index()).toByteArray(), picture());
    QCOMPARE(statementsExecuted(), statements);

    // A refresh drops it, to be read again as it is stored now.
    const QByteArray other("другой рисунок");
    testenv::execute(*m_db, "update Quest set PictBody = :Body where SysQuestCode = 2",
                     {{"Body", other}});
    m_tr->commitRetaining();
    const quint64 bytes = fb::blobBytesRead();
    ds->refresh();
    QCOMPARE(fb::blobBytesRead(), bytes);
    QCOMPARE(ds->fieldByName("PictBody").asBytes(), other);
}

// A text edit, and a key change, write every column: the picture not read goes back as stored.
void TestDataSet::deferredBlobsSurviveWrites_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<int>("newCode");
    QTest::newRow("write-through, text") << false << 2;
    QTest::newRow("cached, text") << true << 2;
    QTest::newRow("write-through, key") << false << 20;
    QTest::newRow("cached, key") << true << 20;
}

void TestDataSet::deferredBlobsSurviveWrites()
{
    QFETCH(bool, cached);
    QFETCH(int, newCode);
    addPictures();
    auto ds = questDataSet(cached);
    ds->open();
    QVERIFY(ds->locate("SysQuestCode", 2));
    QVERIFY(ds->edit());
    ds->fieldByName("QuestText").setAsString("Исправленный текст");
    ds->fieldByName("SysQuestCode").setAsInteger(newCode);
    QVERIFY(ds->post());
    if (cached)
        data::applyAndCommit(*ds);
    else
        m_tr->commitRetaining();
    QCOMPARE(testenv::selectRows(*m_db, QStringLiteral("select QuestText from Quest where "
                                                       "SysQuestCode = %1")
                                            .arg(newCode)),
             QStringList({"Исправленный текст"}));
    QCOMPARE(storedPicture(newCode), picture());

    // A picture changed in the dataset is written; the row without one stays without.
    ds->edit();
    ds->fieldByName("PictBody").setAsBytes("new");
    ds->post();
    QVERIFY(ds->locate("SysQuestCode", 3));
    ds->edit();
    ds->fieldByName("QuestText").setAsString("Без рисунка");
    ds->post();
    if (cached)
        data::applyAndCommit(*ds);
    else
        m_tr->commitRetaining();
    QCOMPARE(storedPicture(newCode), QByteArray("new"));
    QCOMPARE(storedPicture(3), QByteArray());
}

void TestDataSet::deferredBlobsNeedBlobsAndRefresh()
{
    addPictures();
    auto ds = questDataSet(true);
    ds->setDeferredBlobs({"QuestText"}); // a varchar, no blob
    QVERIFY_THROWS_EXCEPTION(Error, ds->open());
    ds->setDeferredBlobs({"NoSuchColumn"});
    QVERIFY_THROWS_EXCEPTION(Error, ds->open());
    ds->setDeferredBlobs({"PictBody"});
    ds->setRefreshSql("");
    QVERIFY_THROWS_EXCEPTION(Error, ds->open());
    QVERIFY(!ds->active());
    ds->setRefreshSql("select SysQuestCode, SysQuestLevel from Quest where SysQuestCode = "
                      ":SysQuestCode and SysQuestLevel = :SysQuestLevel");
    ds->open(); // a refresh that cannot read the picture says so when it is asked for
    QVERIFY(ds->locate("SysQuestCode", 2));
    QVERIFY_THROWS_EXCEPTION(Error, ds->fieldByName("PictBody").asBytes());
}

DODO_TEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
