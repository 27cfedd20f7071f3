/*
 * Exercises the Firebird wrapper's Transaction against one database file that is made once per
 * run. initTestCase creates table NUM, and init refills it with six rows before each test; both
 * commit through a short-lived Session. Each Session owns its own Database attachment and a
 * Transaction bound to it, started in the constructor, so two Sessions in one test act as two
 * separate attachments. The tests check that retaining ends keep the transaction and its cursor
 * alive, and that hard ends close cursors but leave prepared statements reusable. They also check
 * that a running reader sees another attachment's commit, and that a second writer to an
 * uncommitted row fails without waiting.
 */
#include "FbDatabase.h"
#include "FbError.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "TestEnv.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

using namespace fb;

// Transactions: retaining commit and rollback with an open cursor, hard ends, read committed
// visibility and the nowait update conflict between two attachments.
class tst_FbTransaction : public QObject
{
    Q_OBJECT

private:
    // Path of the database made in initTestCase; init and every Session in later tests attach to
    // it.
    QString m_path;

    // db is declared before tr, so it is built first and the pointer tr receives already refers to
    // a constructed Database; the constructor connects before starting the transaction.
    struct Session
    {
        Database db;
        Transaction tr{&db};
        explicit Session(const QString& path)
        {
            db.setDatabaseName(path);
            db.connect();
            tr.start();
        }
        // Appends where verbatim after the table name, so it must be empty or begin with "where";
        // the single row of count(*) is fetched and its first column returned.
        int count(const QString& where = QString())
        {
            Statement s(&tr);
            s.prepare(QStringLiteral("select count(*) from NUM ") + where);
            s.execute();
            s.fetch();
            return s.value(0).toInt();
        }
    };

private slots:
    void initTestCase()
    {
        m_path = testenv::newDatabase(QStringLiteral("transactions.fdb"));
        Session s(m_path);
        executeImmediate(&s.tr, QStringLiteral("create table NUM (N integer not null primary key, "
                                               "V varchar(10))"));
        s.tr.commit();
    }

    void init()
    {
        Session s(m_path);
        // Delete and insert run in one transaction, so every test starts with exactly six rows
        // whatever an earlier test committed; "first 6 ... order by 1" takes the six smallest
        // relation ids as the N values.
        executeImmediate(&s.tr, QStringLiteral("delete from NUM"));
        executeImmediate(&s.tr, QStringLiteral("insert into NUM select first 6 rdb$relation_id, "
                                               "'v' from rdb$relations order by 1"));
        s.tr.commit();
    }

    void retainingKeepsTheCursor_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("commit retaining") << true;
        QTest::newRow("rollback retaining") << false;
    }
    void retainingKeepsTheCursor()
    {
        QFETCH(bool, commit);
        Session s(m_path);
        // Counts aboutToEnd emissions; a retaining end must emit none.
        QSignalSpy ending(&s.tr, &Transaction::aboutToEnd);
        Statement cursor(&s.tr);
        cursor.prepare(QStringLiteral("select N from NUM order by N"));
        cursor.execute();
        // Two of the six rows are consumed before the retaining end, which leaves four for the
        // loop below.
        QVERIFY(cursor.fetch() && cursor.fetch());

        Statement update(&s.tr);
        update.prepare(QStringLiteral("update NUM set V = 'changed'"));
        update.execute();
        QCOMPARE(update.rowsAffected(), 6);
        if (commit)
            s.tr.commitRetaining();
        else
            s.tr.rollbackRetaining();
        QVERIFY(s.tr.active());
        QCOMPARE(ending.count(), 0);

        // The cursor goes on where it was.
        int rest = 0;
        QVERIFY(cursor.isOpen());
        while (cursor.fetch())
            ++rest;
        QCOMPARE(rest, 4);

        // The work was kept or undone, as another attachment sees it.
        Session other(m_path);
        // Another attachment sees all six changed rows after commit retaining and none after
        // rollback retaining; the same session's own view must agree.
        QCOMPARE(other.count(QStringLiteral("where V = 'changed'")), commit ? 6 : 0);
        QCOMPARE(s.count(QStringLiteral("where V = 'changed'")), commit ? 6 : 0);
    }

    void hardEndClosesCursors_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("commit") << true;
        QTest::newRow("rollback") << false;
    }
    void hardEndClosesCursors()
    {
        QFETCH(bool, commit);
        Session s(m_path);
        Statement cursor(&s.tr);
        cursor.prepare(QStringLiteral("select N from NUM"));
        cursor.execute();
        QVERIFY(cursor.fetch());
        // The delete runs in the same transaction while the cursor is still open, so the hard end
        // below decides whether the six rows are gone.
        executeImmediate(&s.tr, QStringLiteral("delete from NUM"));
        bool activeWhenAnnounced = false;
        // Records the active state from inside the signal, proving aboutToEnd fires before the
        // transaction ends; the receiver is the transaction itself, so the connection lives only
        // as long as it does.
        connect(&s.tr, &Transaction::aboutToEnd, &s.tr,
                [&] { activeWhenAnnounced = s.tr.active(); });
        commit ? s.tr.commit() : s.tr.rollback();
        QVERIFY(activeWhenAnnounced);
        QVERIFY(!s.tr.active());
        QVERIFY(!cursor.isOpen());
        // Fetching from the closed cursor returns false rather than throwing.
        QVERIFY(!cursor.fetch());
        // An ended transaction rejects commit and retaining rollback with ClientError.
        QVERIFY_THROWS_EXCEPTION(ClientError, s.tr.commit());
        QVERIFY_THROWS_EXCEPTION(ClientError, s.tr.rollbackRetaining());

        // A prepared statement survives its transaction and runs in the next one.
        s.tr.start();
        // Starting a transaction that is already active also throws ClientError.
        QVERIFY_THROWS_EXCEPTION(ClientError, s.tr.start());
        cursor.execute();
        int rows = 0;
        while (cursor.fetch())
            ++rows;
        // Re-executing the same prepared statement in the new transaction sees the hard end's
        // effect: commit kept the delete (0 rows), rollback restored all 6.
        QCOMPARE(rows, commit ? 0 : 6);
    }

    void readCommitted()
    {
        Session reader(m_path);
        QCOMPARE(reader.count(), 6);
        Session writer(m_path);
        executeImmediate(&writer.tr, QStringLiteral("insert into NUM values (1000, 'new')"));
        QCOMPARE(reader.count(), 6); // not committed yet: the record version is read, no wait
        writer.tr.commit();
        QCOMPARE(reader.count(), 7); // the running transaction sees the commit
    }

    void nowaitUpdateConflict()
    {
        Session first(m_path);
        Session second(m_path);
        // first holds an uncommitted update of row N = 1, which the second attachment then tries
        // to update too.
        executeImmediate(&first.tr, QStringLiteral("update NUM set V = 'first' where N = 1"));
        QElapsedTimer clock;
        clock.start();
        try {
            executeImmediate(&second.tr, QStringLiteral("update NUM set V = 'second' where N = 1"));
            QFAIL("the second update did not conflict");
        } catch (const ServerError& e) {
            // The top-level code is a lock conflict, and the status also carries the update
            // conflict code.
            QCOMPARE(e.code(), codes::LockConflict);
            QVERIFY(e.has(codes::UpdateConflict));
            QCOMPARE(e.reason(),
                     QStringLiteral("Запись в это же время изменяет другой пользователь."));
        }
        // nowait: the conflict is reported at once, not after the first transaction ends.
        QVERIFY(first.tr.active());
        // first commits and second rolls back, so exactly one row carries the value 'first'.
        first.tr.commit();
        second.tr.rollback();
        Session check(m_path);
        QCOMPARE(check.count(QStringLiteral("where V = 'first'")), 1);
    }

    void changingTheDatabaseOfAnActiveTransaction()
    {
        Session s(m_path);
        Database other;
        // Rebinding an active transaction throws and leaves its database unchanged; after the
        // rollback the same call succeeds, even though other was never connected.
        QVERIFY_THROWS_EXCEPTION(ClientError, s.tr.setDatabase(&other));
        QCOMPARE(s.tr.database(), &s.db);
        s.tr.rollback();
        s.tr.setDatabase(&other);
        QCOMPARE(s.tr.database(), &other);
    }
};

DODO_TEST_GUILESS_MAIN(tst_FbTransaction)
#include "tst_FbTransaction.moc"
