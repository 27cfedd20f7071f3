// The scoped unit of work over a transaction of a fresh embedded question bank: what it
// commits, and what it undoes when it is left early, by a return or an exception.
#include "FbDatabase.h"
#include "FbError.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "SqlCommand.h"
#include "SqlRows.h"
#include "TestMain.h"
#include "UnitOfWork.h"

#include <QTest>
#include <stdexcept>

using data::UnitOfWork;

class TestUnitOfWork : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commitStoresEveryStatement();
    void leavingEarlyStoresNothing_data();
    void leavingEarlyStoresNothing();
    void restartDropsWhatTheTransactionHeld();
    void joinTakesTheCallersWork();
    void retainingKeepsTheTransaction();
    void lostWorkIsNotCommittedHalf();

private:
    FreshDb m_fresh;
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr;

    // Adds a theme in the transaction under test.
    void addTema(int code)
    {
        data::SqlCommand insert;
        insert.setDatabase(m_db.get());
        insert.setTransaction(m_tr.get());
        insert.setSql(QStringLiteral("insert into Tema values (:Code, 1, 'Тема')"));
        insert.setParam(QStringLiteral("Code"), code);
        insert.execute();
    }

    // The codes of the stored themes, as another transaction sees them.
    QStringList storedTemas()
    {
        return testenv::selectColumn(*m_db, "select TemaCode from Tema order by TemaCode");
    }
};

void TestUnitOfWork::init()
{
    m_db = FreshDb::connect(m_fresh.create(dbcreate::Kind::Btz));
    m_tr = std::make_unique<fb::Transaction>(m_db.get());
}

void TestUnitOfWork::cleanup()
{
    m_tr.reset();
    m_db.reset();
}

void TestUnitOfWork::commitStoresEveryStatement()
{
    {
        UnitOfWork work(m_tr.get());
        QVERIFY(m_tr->active());
        addTema(1);
        addTema(2);
        QCOMPARE(storedTemas(), QStringList());
        work.commit();
        QVERIFY(!m_tr->active());
    }
    QCOMPARE(storedTemas(), QStringList({"1", "2"}));
}

void TestUnitOfWork::leavingEarlyStoresNothing_data()
{
    QTest::addColumn<bool>("byException");
    QTest::newRow("return") << false;
    QTest::newRow("exception") << true;
}

void TestUnitOfWork::leavingEarlyStoresNothing()
{
    QFETCH(bool, byException);
    const auto write = [&] {
        UnitOfWork work(m_tr.get());
        addTema(1);
        if (byException)
            throw std::runtime_error("the second statement failed");
        return; // before commit()
    };
    if (byException)
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, write());
    else
        write();
    QVERIFY(!m_tr->active());
    QCOMPARE(storedTemas(), QStringList());

    // A statement the database refuses leaves nothing of the statements before it.
    try {
        UnitOfWork work(m_tr.get());
        addTema(3);
        addTema(3); // the key is taken
        work.commit();
        QFAIL("the second insert was accepted");
    } catch (const std::exception&) {
    }
    QVERIFY(!m_tr->active());
    QCOMPARE(storedTemas(), QStringList());
}

void TestUnitOfWork::restartDropsWhatTheTransactionHeld()
{
    m_tr->start();
    addTema(1); // left over by earlier work
    {
        UnitOfWork work(m_tr.get());
        addTema(2);
        work.commit();
    }
    QCOMPARE(storedTemas(), QStringList({"2"}));
}

void TestUnitOfWork::joinTakesTheCallersWork()
{
    m_tr->start();
    addTema(1);
    {
        UnitOfWork work(m_tr.get(), UnitOfWork::Begin::Join);
        addTema(2);
    }
    QVERIFY(!m_tr->active());
    QCOMPARE(storedTemas(), QStringList());

    m_tr->start();
    addTema(1);
    {
        UnitOfWork work(m_tr.get(), UnitOfWork::Begin::Join);
        addTema(2);
        work.commit();
    }
    QCOMPARE(storedTemas(), QStringList({"1", "2"}));

    // An inactive transaction is started.
    {
        UnitOfWork work(m_tr.get(), UnitOfWork::Begin::Join);
        QVERIFY(m_tr->active());
        addTema(3);
        work.commit();
    }
    QCOMPARE(storedTemas(), QStringList({"1", "2", "3"}));
}

void TestUnitOfWork::retainingKeepsTheTransaction()
{
    {
        UnitOfWork work(m_tr.get(), UnitOfWork::Begin::Join, UnitOfWork::End::Retaining);
        addTema(1);
        work.commit();
    }
    QVERIFY(m_tr->active());
    QCOMPARE(storedTemas(), QStringList({"1"}));
    {
        UnitOfWork work(m_tr.get(), UnitOfWork::Begin::Join, UnitOfWork::End::Retaining);
        addTema(2);
    }
    QVERIFY(m_tr->active());
    QCOMPARE(storedTemas(), QStringList({"1"}));
    m_tr->commit();
    QCOMPARE(storedTemas(), QStringList({"1"}));
}

// The connection lost in the middle of a unit takes its first writes with it: when the unit
// goes on over the connection attached anew (a failure some step took in its stride), it
// refuses to commit the rest, so that nothing is stored half.
void TestUnitOfWork::lostWorkIsNotCommittedHalf()
{
    try {
        UnitOfWork work(m_tr.get());
        addTema(21);
        auto killer = FreshDb::connect(m_db->databaseName());
        testenv::execute(*killer, "delete from mon$attachments where mon$attachment_id <> "
                                  "current_connection");
        QVERIFY_THROWS_EXCEPTION(fb::ServerError, addTema(22)); // taken in its stride
        addTema(23); // attached again, in a new transaction
        work.commit();
        QFAIL("half of the unit was committed");
    } catch (const fb::ServerError& e) {
        QVERIFY(e.connectionLost());
    }
    QCOMPARE(storedTemas(), QStringList());
}

DODO_TEST_GUILESS_MAIN(TestUnitOfWork)
#include "tst_UnitOfWork.moc"
