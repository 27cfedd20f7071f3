/*
 * Checks attaching a Database through an embedded path, a Cyrillic path and five remote
 * connection-string forms. It also checks the error codes and messages of failed attaches, wrong
 * passwords and closed ports, how Credentials::fromDeployment picks a user, and what disconnect
 * and destruction do to transactions and statements. initTestCase creates the embedded database
 * m_local with table T, which later slots attach to again and again. The remote database m_remote
 * is created by the first remoteForms row that runs and is reused by the rest. Every slot builds
 * its own Database, so no attachment is shared between slots.
 */
#include "FbCreate.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "TestEnv.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <langinfo.h>

using namespace fb;

// Attaching by every connection string form, the errors of a failed attach, credentials, and
// the lifetime rules of databases and transactions.
class tst_FbConnection : public QObject
{
    Q_OBJECT

private:
    QString m_local;  // embedded database with one table
    QString m_remote; // file created through the private server, used only through it

    // Reads mon$database_name in a fresh transaction on db, so a test learns which file the server
    // really opened rather than the name it was given; the alias rows depend on this. An empty
    // string means the query returned no row. The name is trimmed before tests compare it with
    // their own path. The transaction is left running and ends when t is destroyed.
    static QString currentDatabaseFile(Database& db)
    {
        Transaction t(&db);
        t.start();
        Statement s(&t);
        s.prepare(QStringLiteral("select mon$database_name from mon$database"));
        s.execute();
        if (!s.fetch())
            return QString();
        return s.value(0).toString().trimmed();
    }

private slots:
    void initTestCase()
    {
        // testenv::newDatabase supplies the file; table T is what createRefusesAnExistingFile,
        // disconnectEndsTransactions and destructionInAnyOrder read and write.
        m_local = testenv::newDatabase(QStringLiteral("local.fdb"));
        Database db;
        db.setDatabaseName(m_local);
        db.connect();
        Transaction t(&db);
        t.start();
        executeImmediate(&t, QStringLiteral("create table T (ID integer not null primary key)"));
        // The commit makes T exist for the separate attachments that later slots open.
        t.commit();
    }

    void embeddedFilePath()
    {
        Database db;
        // The spy counts afterConnect, so the second connect() below can be shown to emit nothing.
        QSignalSpy connected(&db, &Database::afterConnect);
        db.setDatabaseName(m_local);
        QVERIFY(!db.connected());
        db.connect();
        QVERIFY(db.connected());
        QCOMPARE(connected.count(), 1);
        QCOMPARE(currentDatabaseFile(db), m_local);
        db.connect(); // already connected: nothing happens
        QCOMPARE(connected.count(), 1);
        db.disconnect();
        QVERIFY(!db.connected());
    }

    void cyrillicPath()
    {
        // The engine converts file names to the locale's character set.
        if (qstrcmp(nl_langinfo(CODESET), "UTF-8") != 0)
            QSKIP("file names with Cyrillic letters need a UTF-8 locale");
        // Both the directory and the file name carry Cyrillic letters, so the whole path goes
        // through the engine's conversion, and the comparison below demands it comes back
        // unchanged.
        const QString dir = testenv::tempPath(QStringLiteral("Базы данных"));
        QVERIFY(QDir().mkpath(dir));
        const QString path = dir + QStringLiteral("/Тесты.fdb");
        createDatabase(path, Credentials{});
        QVERIFY(QFile::exists(path));
        Database db;
        db.setDatabaseName(path);
        db.connect();
        QCOMPARE(currentDatabaseFile(db), path);
    }

    // remoteForms fills the placeholders: {host} and {port} from testenv::server(), {path} with
    // m_remote, and {alias} with the server's alias, which the server maps to alias.fdb under its
    // root rather than to m_remote.
    void remoteForms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("host/port:path") << QStringLiteral("{host}/{port}:{path}");
        QTest::newRow("host:path") << QStringLiteral("{host}:{path}");
        QTest::newRow("localhost:path") << QStringLiteral("localhost:{path}");
        QTest::newRow("host/port:alias") << QStringLiteral("{host}/{port}:{alias}");
        QTest::newRow("host:alias") << QStringLiteral("{host}:{alias}");
    }
    void remoteForms()
    {
        DODO_REQUIRE_FBSERVER();
        QFETCH(QString, form);
        const testenv::Server server = testenv::server();
        // Rows without {port} use the client's default port, so they reach the private server only
        // in the setup the skip message names.
        if (!form.contains(QLatin1String("{port}")) &&
            qEnvironmentVariable("FIREBIRD") != server.root + QStringLiteral("/client"))
            QSKIP("strings without a port reach the private server only with FIREBIRD set to "
                  "its client root (as scripts/test.sh does)");
        // m_remote survives between data rows, so the database is created by the first row that
        // gets here and reused by the rest.
        if (m_remote.isEmpty()) {
            m_remote = testenv::tempPath(QStringLiteral("remote.fdb"));
            createDatabase(testenv::remoteConnectionString(m_remote), testenv::serverCredentials());
        }
        const bool alias = form.contains(QLatin1String("{alias}"));
        // QString::replace changes form in place and returns it, so the chain turns
        // {host}/{port}:{path} into host/port:/path/to/remote.fdb; a placeholder a form lacks is
        // simply not found.
        const QString name = form.replace(QLatin1String("{host}"), server.host)
                                 .replace(QLatin1String("{port}"), QString::number(server.port))
                                 .replace(QLatin1String("{path}"), m_remote)
                                 .replace(QLatin1String("{alias}"), server.alias);
        Database db;
        db.setDatabaseName(name);
        db.setCredentials(testenv::serverCredentials());
        db.connect();
        // An alias resolves on the server to its own file, so for those rows the reported name
        // differs from m_remote.
        QCOMPARE(currentDatabaseFile(db),
                 alias ? server.root + QStringLiteral("/alias.fdb") : m_remote);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QList<int>>("codes");
        // A file that exists but holds only repeated text and no database; either NotADatabase or
        // CannotOpenFile is accepted for it.
        const QString notADatabase = testenv::tempPath(QStringLiteral("notes.fdb"));
        QFile f(notADatabase);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray("Это не база данных, а просто текст.\n").repeated(400));
        f.close();
        QTest::newRow("missing file") << testenv::tempPath(QStringLiteral("missing.fdb")) << false
                                      << QList<int>{codes::CannotOpenFile};
        QTest::newRow("not a database")
            << notADatabase << false << QList<int>{codes::NotADatabase, codes::CannotOpenFile};
        QTest::newRow("missing file via server") << testenv::tempPath(QStringLiteral("missing.fdb"))
                                                 << true << QList<int>{codes::CannotOpenFile};
    }
    void failures()
    {
        QFETCH(QString, name);
        QFETCH(bool, remote);
        QFETCH(QList<int>, codes);
        // Remote rows need the private server and its credentials, and turn the bare path into a
        // connection string to it.
        if (remote) {
            DODO_REQUIRE_FBSERVER();
            name = testenv::remoteConnectionString(name);
        }
        Database db;
        db.setDatabaseName(name);
        if (remote)
            db.setCredentials(testenv::serverCredentials());
        try {
            db.connect();
            QFAIL("connect() succeeded");
        } catch (const ServerError& e) {
            // On a mismatch the unexpected code is printed as the failure message.
            QVERIFY2(codes.contains(e.code()), qPrintable(QString::number(e.code())));
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(!db.connected());
        // No attempt, embedded or through the server, may create the missing file.
        QVERIFY(!QFile::exists(testenv::tempPath(QStringLiteral("missing.fdb"))));
    }

    void wrongPassword()
    {
        DODO_REQUIRE_FBSERVER();
        // The database is created first, so the attach can only fail on the password; the process
        // id makes the password unique to this run.
        const QString path = testenv::tempPath(QStringLiteral("login.fdb"));
        createDatabase(testenv::remoteConnectionString(path), testenv::serverCredentials());
        const QString password =
            QStringLiteral("Пароль-неверный-%1").arg(QCoreApplication::applicationPid());
        Database db;
        db.setDatabaseName(testenv::remoteConnectionString(path));
        db.setCredentials(Credentials{testenv::server().user, password});
        try {
            db.connect();
            QFAIL("connect() succeeded");
        } catch (const ServerError& e) {
            // Either login-failure code is accepted.
            QVERIFY2(e.code() == codes::LoginFailed || e.code() == codes::LoginFailedSrp,
                     qPrintable(QString::number(e.code())));
            // Neither message() nor what() may echo the password back.
            QVERIFY(!e.message().contains(password));
            QVERIFY(!QString::fromLocal8Bit(e.what()).contains(password));
        }
        QVERIFY(!db.connected());
    }

    void closedPort()
    {
        // A port that was free a moment ago and has no listener now.
        QTcpServer probe;
        // Listening on LocalHost without a port takes a free one; closing right away leaves that
        // port with no listener.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        Database db;
        db.setDatabaseName(QStringLiteral("127.0.0.1/%1:%2").arg(port).arg(m_local));
        // The password never matters, because nothing answers on the port.
        db.setCredentials(Credentials{QStringLiteral("SYSDBA"), QStringLiteral("x")});
        try {
            db.connect();
            QFAIL("connect() succeeded");
        } catch (const ServerError& e) {
            QCOMPARE(e.code(), codes::NetworkError);
        }
    }

    void neverCreatesAndNeedsAName()
    {
        Database db;
        // Without a name, connect() is refused with ClientError.
        QVERIFY_THROWS_EXCEPTION(ClientError, db.connect());
        db.setDatabaseName(m_local);
        // setParams replaces the whole list each time; both lists here are refused with
        // ClientError and leave the database unconnected.
        db.setParams({QStringLiteral("lc_ctype=UTF8")});
        QVERIFY_THROWS_EXCEPTION(ClientError, db.connect());
        db.setParams({QStringLiteral("lc_ctype=win1251"), QStringLiteral("isolation=dirty")});
        QVERIFY_THROWS_EXCEPTION(ClientError, db.connect());
        QVERIFY(!db.connected());
    }

    void createRefusesAnExistingFile()
    {
        // The existing file must not be replaced: the insert below still finds table T, so the
        // earlier database is intact.
        QVERIFY_THROWS_EXCEPTION(ServerError, createDatabase(m_local, Credentials{}));
        Database db; // still the same database
        db.setDatabaseName(m_local);
        db.connect();
        Transaction t(&db);
        t.start();
        executeImmediate(&t, QStringLiteral("insert into T values (1)"));
    }

    void credentialsFromDeployment_data()
    {
        QTest::addColumn<QByteArray>("envUser");
        QTest::addColumn<QByteArray>("envPassword");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // The ini holds a non-ASCII password, so the second row passes only if the file is read as
        // UTF-8.
        const QString ini = QStringLiteral("[Database]\nUser=RAZU\nPassword=из файла\n");
        // Environment variables win over the ini file; with them empty, the file beside the
        // program is used; with neither, both fields come back empty.
        QTest::newRow("environment first")
            << QByteArray("ENVUSER") << QByteArray("envpass") << ini << "ENVUSER"
            << "envpass";
        QTest::newRow("file beside the program") << QByteArray() << QByteArray() << ini << "RAZU"
                                                 << "из файла";
        QTest::newRow("neither") << QByteArray() << QByteArray() << QString() << ""
                                 << "";
    }
    void credentialsFromDeployment()
    {
        QFETCH(QByteArray, envUser);
        QFETCH(QByteArray, envPassword);
        QFETCH(QString, ini);
        QFETCH(QString, user);
        QFETCH(QString, password);
        // The scope guard puts the old ISC_USER and ISC_PASSWORD back even when a QVERIFY returns
        // early, so later slots see the environment unchanged.
        const QByteArray oldUser = qgetenv("ISC_USER"), oldPassword = qgetenv("ISC_PASSWORD");
        auto restore = qScopeGuard([&] {
            qputenv("ISC_USER", oldUser);
            qputenv("ISC_PASSWORD", oldPassword);
        });
        // An empty value is how a row asks for no environment credentials; the second row shows
        // that an empty variable counts as absent.
        qputenv("ISC_USER", envUser);
        qputenv("ISC_PASSWORD", envPassword);
        // The template makes a fresh directory per row, standing in as the program's directory;
        // QTemporaryDir removes it when exeDir goes out of scope.
        QTemporaryDir exeDir(testenv::tempPath(QStringLiteral("exe-XXXXXX")));
        if (!ini.isEmpty()) {
            QFile f(exeDir.filePath(QStringLiteral("credentials.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini.toUtf8());
        }
        const Credentials c = Credentials::fromDeployment(exeDir.path());
        QCOMPARE(c.user, user);
        QCOMPARE(c.password, password);
    }

    // The default transaction ends with a commit, every other one with a rollback; the
    // datasets can close first, against live transactions.
    void disconnectEndsTransactions()
    {
        QStringList order;
        Database db;
        db.setDatabaseName(m_local);
        db.connect();
        Transaction main(&db);
        // main becomes the default transaction, the one disconnect commits; t is not the default,
        // so its work is rolled back.
        db.setDefaultTransaction(&main);
        main.start();
        executeImmediate(&main, QStringLiteral("insert into T values (200)"));
        Transaction t(&db);
        t.start();
        executeImmediate(&t, QStringLiteral("insert into T values (100)"));
        // open leaves a cursor open on t, the dataset that must be able to close while t is still
        // live.
        Statement open(&t);
        open.prepare(QStringLiteral("select ID from T"));
        open.execute();

        const auto c1 = connect(&db, &Database::beforeDisconnect, &db, [&] {
            order << QStringLiteral("beforeDisconnect");
            // Inside beforeDisconnect both transactions must still be active, so listeners can
            // close their datasets first.
            QVERIFY(t.active() && main.active());
        });
        const auto c2 = connect(&t, &Transaction::aboutToEnd, &t,
                                [&] { order << QStringLiteral("aboutToEnd"); });
        db.disconnect();
        // Only t's aboutToEnd is recorded, and it must follow beforeDisconnect.
        QCOMPARE(order, (QStringList{"beforeDisconnect", "aboutToEnd"}));
        // The lambdas capture locals by reference; disconnecting them keeps the later connect and
        // transactions from adding to order or running QVERIFY again.
        disconnect(c1);
        disconnect(c2);
        QVERIFY(!t.active());
        QVERIFY(!main.active());
        QVERIFY(!open.isOpen());
        db.disconnect(); // twice is harmless

        // The statement prepares itself again after a reconnect.
        db.connect();
        t.start();
        open.execute();
        QList<int> ids;
        while (open.fetch())
            ids << open.value(0).toInt();
        QVERIFY2(ids.contains(200), "the default transaction's insert was committed");
        QVERIFY2(!ids.contains(100), "another transaction's insert was rolled back");
        // Rolling t back and deleting the committed row leaves T as it was for later slots.
        t.rollback();
        main.start();
        executeImmediate(&main, QStringLiteral("delete from T where ID = 200"));
        main.commit();
    }

    void destructionInAnyOrder_data()
    {
        QTest::addColumn<QList<int>>("order"); // 0 database, 1 transaction, 2 statement
        QTest::newRow("database first") << QList<int>{0, 1, 2};
        QTest::newRow("transaction first") << QList<int>{1, 0, 2};
        QTest::newRow("statement first") << QList<int>{2, 1, 0};
        QTest::newRow("database, statement") << QList<int>{0, 2, 1};
        QTest::newRow("transaction, statement") << QList<int>{1, 2, 0};
    }
    void destructionInAnyOrder()
    {
        QFETCH(QList<int>, order);
        // Each object is held in a unique_ptr, so reset() destroys it at an exact step of the
        // chosen order.
        auto db = std::make_unique<Database>();
        db->setDatabaseName(m_local);
        db->connect();
        auto t = std::make_unique<Transaction>(db.get());
        // Making t the default lets the loop check that destroying it clears defaultTransaction().
        db->setDefaultTransaction(t.get());
        t->start();
        auto s = std::make_unique<Statement>(t.get());
        s->prepare(QStringLiteral("select ID from T where ID > :MIN"));
        // The lower-case name finds :MIN, because parameter names ignore case.
        s->setParam(QStringLiteral("min"), 0);
        s->execute();
        // After each destruction the survivors must let go of what was destroyed. The database
        // drops its default transaction, and the transaction drops its database and goes inactive.
        // The statement drops its transaction, and a surviving statement's cursor must already be
        // closed. For {1, 0, 2}, t goes first, so db has no default and s no transaction; then db
        // goes while s still exists.
        for (int which : order) {
            if (which == 0)
                db.reset();
            else if (which == 1)
                t.reset();
            else
                s.reset();
            if (db && !t)
                QCOMPARE(db->defaultTransaction(), nullptr);
            if (t && !db)
                QVERIFY(!t->active() && t->database() == nullptr);
            if (s && !t)
                QCOMPARE(s->transaction(), nullptr);
            if (s)
                QVERIFY(!s->isOpen());
        }
    }
};

DODO_TEST_GUILESS_MAIN(tst_FbConnection)
#include "tst_FbConnection.moc"
