#include "FbCreate.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "PrivateServer.h"
#include "TestEnv.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace fb;

// A connection found lost (the server stopped, the attachment killed by another one) lets go
// of its handles without ending what depends on it, and the next action that needs it
// attaches again: the transaction starts anew, the statement is prepared again.
class tst_FbReconnect : public QObject
{
    Q_OBJECT

private slots:
    void lostConnectionIsAttachedAgain_data()
    {
        QTest::addColumn<bool>("serverStopped");
        QTest::newRow("server stopped and started") << true;
        QTest::newRow("attachment killed") << false;
    }

    void lostConnectionIsAttachedAgain()
    {
        QFETCH(bool, serverStopped);
        testenv::PrivateServer server;
        QString name = testenv::tempPath(
            QStringLiteral("reconnect-%1.fdb").arg(serverStopped ? "server" : "kill"));
        Credentials credentials;
        if (serverStopped) {
            QVERIFY(server.start());
            name = server.connectionString(name);
            credentials = server.credentials();
        }
        createDatabase(name, credentials);
        Database db;
        db.setDatabaseName(name);
        db.setCredentials(credentials);
        db.connect();
        Transaction t(&db);
        t.start();
        executeImmediate(&t, QStringLiteral("create table T (ID integer not null primary key)"));
        t.commit();
        t.start();
        executeImmediate(&t, QStringLiteral("insert into T values (1)"));
        t.commitRetaining();
        Statement select(&t);
        select.prepare(QStringLiteral("select count(*) from T"));

        QSignalSpy dropped(&db, &Database::connectionDropped);
        QSignalSpy disconnecting(&db, &Database::beforeDisconnect);
        QSignalSpy ending(&t, &Transaction::aboutToEnd);
        QSignalSpy attached(&db, &Database::afterConnect);
        if (serverStopped) {
            QVERIFY(server.stop());
        } else {
            Database other;
            other.setDatabaseName(name);
            other.connect();
            Transaction killer(&other);
            killer.start();
            executeImmediate(&killer, QStringLiteral("delete from mon$attachments where "
                                                     "mon$attachment_id <> current_connection"));
            killer.commit();
        }

        try {
            // The client may send the execute with the first fetch.
            select.execute();
            select.fetch();
            QFAIL("a statement ran on a lost connection");
        } catch (const ServerError& e) {
            QVERIFY2(e.connectionLost(), qPrintable(e.message()));
        }
        QVERIFY(db.lost());
        QVERIFY(!db.connected());
        QVERIFY(!t.active());
        QCOMPARE(dropped.count(), 1);
        // Nothing that depends on the connection is told it ended: it is taken up again.
        QCOMPARE(disconnecting.count(), 0);
        QCOMPARE(ending.count(), 0);

        if (serverStopped) {
            // While the server is away, every attempt fails as lost and leaves it lost.
            try {
                t.start();
                QFAIL("a transaction started without its server");
            } catch (const ServerError& e) {
                QVERIFY2(e.connectionLost(), qPrintable(e.message()));
            }
            QVERIFY(db.lost() && !t.active());
            QVERIFY(server.start());
        }
        t.start();
        QCOMPARE(attached.count(), 1);
        QVERIFY(db.connected() && !db.lost());
        select.execute();
        QVERIFY(select.fetch());
        QCOMPARE(select.value(0).toInt(), 1);
        select.close();
        t.commit();
        db.disconnect();
    }
};

DODO_TEST_GUILESS_MAIN(tst_FbReconnect)
#include "tst_FbReconnect.moc"
