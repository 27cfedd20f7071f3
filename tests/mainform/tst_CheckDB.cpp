/*
 * Drives the main form's CheckDB over fresh databases of the three kinds, some altered with one
 * SQL statement before the check. A new MainFixture is built before each test and destroyed after
 * it, so the global dm and fmMain are recreated every time. ScriptedResponder captures the message
 * boxes shown during the check, and the tests compare their caption, text and icon. Besides the
 * boolean result, each test checks whether the matching connection on dm ended up connected and
 * whether the global CurLevel changed. Two tests use DODO_REQUIRE_FBSERVER and reach their
 * database through a server connection string.
 */
#include "MainFixture.h"
#include "TestMain.h"

#include "CheckDB.h"

#include "FbError.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "SqlRows.h"
#include "TestEnv.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using dbcreate::Kind;

namespace {

// Maps a test's kind number to a connection on the global data module: 1 gives DB_BTZ, 2 gives
// DB_Person, and any other value, such as 3, gives DB_Prot. The same number is cast to
// DatabaseKind for CheckDB, so the tests rely on the two numberings agreeing.
fb::Database* component(int kind)
{
    return kind == 1 ? dm->DB_BTZ : kind == 2 ? dm->DB_Person : dm->DB_Prot;
}

} // namespace

class TestCheckDB : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

private slots:
    // A fresh fixture per test recreates dm and fmMain, so database names, credentials and
    // connections set by one test never reach the next.
    void init() { f = std::make_unique<MainFixture>(); }
    // Destroys the form, then the data module, then clears the editor host.
    void cleanup() { f.reset(); }

    void validDatabasesPass_data()
    {
        QTest::addColumn<int>("kind");
        // kind picks the connection and DatabaseKind; dbKind picks which fresh database file is
        // created, and in these rows the two match.
        QTest::addColumn<int>("dbKind");
        QTest::newRow("question bank") << 1 << int(Kind::Btz);
        QTest::newRow("personnel") << 2 << int(Kind::Person);
        QTest::newRow("protocols") << 3 << int(Kind::Prot);
    }
    void validDatabasesPass()
    {
        QFETCH(int, kind);
        QFETCH(int, dbKind);
        ScriptedResponder dialogs(true);
        // Preset to 7 so the test can tell which kinds write CurLevel.
        CurLevel = 7;
        component(kind)->setDatabaseName(f->fresh.create(Kind(dbKind)));
        QVERIFY(fmMain->CheckDB(DatabaseKind(kind)));
        QVERIFY(component(kind)->connected());
        QVERIFY(dialogs.messages().isEmpty());
        // Only the question bank sets CurLevel, and a fresh one yields 1; for the other kinds the
        // preset 7 must survive.
        QCOMPARE(CurLevel, kind == 1 ? 1 : 7);
    }

    void questionBankLevelIsRead()
    {
        ScriptedResponder dialogs(true);
        const QString path = f->fresh.create(Kind::Btz);
        // Writes '2' into the Sys row read as the level, so CheckDB must copy it into CurLevel.
        testenv::execute(path,
                         QStringLiteral("update Sys set Content = '2' where Param = 'CurLevel'"));
        dm->DB_BTZ->setDatabaseName(path);
        QVERIFY(fmMain->CheckDB(DatabaseKind::QuestionBank));
        QCOMPARE(CurLevel, 2);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("dbKind");
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("text");
        // Each row either offers a database of another kind or spoils the Sys table. The expected
        // text is compared exactly, including the CRLF and the trailing space in the kind-mismatch
        // rows.
        QTest::newRow("protocols offered as personnel")
            << 2 << int(Kind::Prot) << QString()
            << QStringLiteral("Попытка подключить БД протоколов.\r\nТребуется БД сотрудников ");
        QTest::newRow("question bank offered as personnel")
            << 2 << int(Kind::Btz) << QString()
            << QStringLiteral(
                   "Попытка подключить БД тестовых заданий.\r\nТребуется БД сотрудников ");
        QTest::newRow("personnel offered as question bank")
            << 1 << int(Kind::Person) << QString()
            << QStringLiteral(
                   "Попытка подключить БД сотрудников.\r\nТребуется БД тестовых заданий ");
        // A protocols database whose DBType is set to 'X' is refused, and the message calls it a
        // personnel database.
        QTest::newRow("unknown kind named as personnel")
            << 3 << int(Kind::Prot)
            << QStringLiteral("update Sys set Content = 'X' where Param = 'DBType'")
            << QStringLiteral("Попытка подключить БД сотрудников.\r\nТребуется БД протоколов ");
        // Without a version row, the version after "=" is empty in the message.
        QTest::newRow("no version row")
            << 1 << int(Kind::Btz) << QStringLiteral("delete from Sys where Param = 'VersionDB'")
            << QStringLiteral("Версия базы данных тестовых заданий = \r\nТребуется база данных "
                              "версии 3.0.1.3");
        QTest::newRow("old version")
            << 2 << int(Kind::Person)
            << QStringLiteral("update Sys set Content = '2.1.0.0' where Param = 'VersionDB'")
            << QStringLiteral("Версия базы данных сотрудников = 2.1.0.0\r\nТребуется база данных "
                              "версии 3.0.1.3");
    }
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(int, dbKind);
        QFETCH(QString, spoil);
        QFETCH(QString, text);
        // The spoiling SQL is applied to the file before the connection is pointed at it.
        const QString path = f->fresh.create(Kind(dbKind));
        if (!spoil.isEmpty())
            testenv::execute(path, spoil);
        // Preset so the test can prove a refusal leaves CurLevel untouched.
        CurLevel = 5;
        ScriptedResponder dialogs;
        component(kind)->setDatabaseName(path);
        QVERIFY(!fmMain->CheckDB(DatabaseKind(kind)));
        // A refused database is left disconnected.
        QVERIFY(!component(kind)->connected());
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание!"));
        QCOMPARE(dialogs.lastMessage().text, text);
        // Refusals use the Information icon; the errors in reportedErrors use the Error icon.
        QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Information);
        QCOMPARE(CurLevel, 5);
    }

    // A file that is no database and a missing file: each named by its own error code.
    void fileErrors_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("code");
        QTest::newRow("not a database") << true << QStringLiteral("335544323");
        QTest::newRow("missing file") << false << QStringLiteral("335544344");
    }
    void fileErrors()
    {
        QFETCH(bool, exists);
        QFETCH(QString, code);
        ScriptedResponder dialogs;
        const QString path = f->fresh.dir() + QStringLiteral("/file-error.fdb");
        // Both rows share this path, so a leftover file from the previous row is removed first.
        QFile::remove(path);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 16384 bytes of 'x' give an existing file that is not a database.
            file.write(QByteArray(16384, 'x'));
        }
        dm->DB_Person->setDatabaseName(path);
        QVERIFY(!fmMain->CheckDB(DatabaseKind::Personnel));
        QCOMPARE(dialogs.messages().size(), 1);
        // The message ends with the error code followed by CRLF.
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("Ошибка подключения к файлу базы данных.\r\n"
                                "Возможно, выбранный файл не является базой данных DODO.\r\n"
                                "Код ошибки: ") +
                     code + QStringLiteral("\r\n"));
    }

    void loginRefusedLeavesOthersConnected()
    {
        DODO_REQUIRE_FBSERVER();
        ScriptedResponder dialogs;
        // The protocols database is connected first, so the later failed login can be shown not to
        // disconnect it.
        dm->DB_Prot->setDatabaseName(f->fresh.create(Kind::Prot));
        QVERIFY(fmMain->CheckDB(DatabaseKind::Protocols));

        // A database on the private server, reached with a wrong password.
        const QString remote = testenv::newDatabase(
            QStringLiteral("login-%1.fdb").arg(QCoreApplication::applicationPid()));
        fb::Credentials wrong = testenv::serverCredentials();
        wrong.password += QStringLiteral("-wrong");
        dm->DB_BTZ->setCredentials(wrong);
        dm->DB_BTZ->setDatabaseName(testenv::remoteConnectionString(remote));
        CurLevel = 4;
        QVERIFY(!fmMain->CheckDB(DatabaseKind::QuestionBank));
        QCOMPARE(dialogs.messages().size(), 1);
        const QString text = dialogs.lastMessage().text;
        // Either the complete login message with the first code or any message that ends with the
        // second code is accepted.
        QVERIFY2(text == QStringLiteral(
                             "Не зарегистрирован пользователь \"RAZU\" или неверный пароль.\r\n"
                             "Обратитесь к Администратору БД.\r\nКод ошибки: 335544472") ||
                     text.endsWith(QStringLiteral("Код ошибки: 335545106")),
                 qPrintable(text));
        // The wrong password never appears in the shown text.
        QVERIFY(!text.contains(wrong.password));
        QCOMPARE(CurLevel, 4);
        // The failure on DB_BTZ leaves DB_Prot connected.
        QVERIFY(dm->DB_Prot->connected());
    }

    void remoteQuestionBankPasses()
    {
        DODO_REQUIRE_FBSERVER();
        ScriptedResponder dialogs(true);
        const QString path = f->fresh.create(Kind::Btz);
        dm->DB_BTZ->setCredentials(testenv::serverCredentials());
        // The "localhost:" prefix makes the connection go through the server, using the
        // credentials set on the line above.
        dm->DB_BTZ->setDatabaseName(QStringLiteral("localhost:") + path);
        QVERIFY(fmMain->CheckDB(DatabaseKind::QuestionBank));
        QCOMPARE(CurLevel, 1);
    }

    void recheckReconnectsAndClosesDatasets()
    {
        ScriptedResponder dialogs(true);
        dm->DB_BTZ->setDatabaseName(f->fresh.create(Kind::Btz, true));
        QVERIFY(fmMain->CheckDB(DatabaseKind::QuestionBank));
        // A dataset is opened on the connected bank; a second check must reconnect and leave that
        // dataset closed.
        dm->dstTema->open();
        QVERIFY(dm->dstTema->active());
        QVERIFY(fmMain->CheckDB(DatabaseKind::QuestionBank));
        QVERIFY(dm->DB_BTZ->connected());
        QVERIFY(!dm->dstTema->active());
    }

    // Errors of the client layer and unlisted server errors are shown with their own text;
    // the component stays as the error left it, and the hourglass never stays behind.
    void reportedErrors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("emptyDatabase"); // else no connection string at all
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("start");
        // The first row gives no connection string, so the check fails with a client error and
        // stays disconnected. The second row uses a new empty database without a Sys table: a
        // server error is shown, yet the check returns true and stays connected.
        QTest::newRow("no connection string: client error")
            << 3 << false << false << QStringLiteral("Ошибка клиента базы данных")
            << QStringLiteral("В результате попытки подключения к БД\r\n"
                              "  получено сообщение об ошибке:\r\n");
        QTest::newRow("no table Sys: server error, stays connected")
            << 2 << true << true << QStringLiteral("Ошибка сервера")
            << QStringLiteral("В результате попытки подключения к серверу\r\n"
                              "  получено сообщение об ошибке:\r\n");
    }
    void reportedErrors()
    {
        QFETCH(int, kind);
        QFETCH(bool, emptyDatabase);
        QFETCH(bool, result);
        QFETCH(QString, caption);
        QFETCH(QString, start);
        ScriptedResponder dialogs;
        component(kind)->setDatabaseName(
            emptyDatabase ? testenv::newDatabase(QStringLiteral("empty-%1.fdb").arg(kind))
                          : QString());
        QCOMPARE(fmMain->CheckDB(DatabaseKind(kind)), result);
        QCOMPARE(component(kind)->connected(), result);
        // No override cursor is left behind after an error.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(dialogs.messages().size(), 1);
        const dlg::MessageRequest shown = dialogs.lastMessage();
        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.icon, dlg::Icon::Error);
        // The text must begin with the prefix for its layer and carry more text after it.
        QVERIFY2(shown.text.startsWith(start) && shown.text.size() > start.size(),
                 qPrintable(shown.text));
        // The server-error row must also end with a line holding a numeric error code.
        if (emptyDatabase)
            QVERIFY2(QRegularExpression(QStringLiteral("\r\nКод ошибки: \\d+$"))
                         .match(shown.text)
                         .hasMatch(),
                     qPrintable(shown.text));
    }

    // The training program checks its question bank only, in words of its own.
    void trainingWording_data()
    {
        QTest::addColumn<int>("dbKind");
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("text");
        // An empty expected text means the check passes and no message is shown.
        QTest::newRow("question bank") << int(Kind::Btz) << QString() << QString();
        QTest::newRow("protocols")
            << int(Kind::Prot) << QString()
            << QStringLiteral("Попытка подключить БД протоколов.\r\nТребуется БД тестовых заданий");
        QTest::newRow("personnel")
            << int(Kind::Person) << QString()
            << QStringLiteral(
                   "Попытка подключить БД сотрудников.\r\nТребуется БД тестовых заданий");
        // In the training wording, the old-version message names no database kind.
        QTest::newRow("old version")
            << int(Kind::Btz)
            << QStringLiteral("update Sys set Content = '2.1.0.0' where Param = 'VersionDB'")
            << QStringLiteral(
                   "Версия базы данных = 2.1.0.0\r\nТребуется база данных версии 3.0.1.3");
    }
    void trainingWording()
    {
        QFETCH(int, dbKind);
        QFETCH(QString, spoil);
        QFETCH(QString, text);
        const QString path = f->fresh.create(Kind(dbKind));
        if (!spoil.isEmpty())
            testenv::execute(path, spoil);
        ScriptedResponder dialogs;
        dm->DB_BTZ->setDatabaseName(path);
        // checkDatabase is called directly with the question bank connection, the form's dst, the
        // training wording and the form as parent; it must return true only when no text is
        // expected.
        QCOMPARE(checkDatabase(dm->DB_BTZ, fmMain->dst, trainingCheckDBWording(), fmMain),
                 text.isEmpty());
        QCOMPARE(dm->DB_BTZ->connected(), text.isEmpty());
        QCOMPARE(dialogs.messages().size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty()) {
            QCOMPARE(dialogs.lastMessage().text, text);
            QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание!"));
        }
    }

    // The access level is read after the check; a value that is no whole number is an
    // error for the caller, and the level keeps its value.
    void unreadableLevelPassesToCaller()
    {
        ScriptedResponder dialogs;
        const QString path = f->fresh.create(Kind::Btz);
        // A level value that is not a whole number.
        testenv::execute(path,
                         QStringLiteral("update Sys set Content = 'x' where Param = 'CurLevel'"));
        dm->DB_BTZ->setDatabaseName(path);
        CurLevel = 6;
        // The exception reaches the caller, no message is shown, the cursor is restored, and
        // CurLevel keeps its preset 6.
        QVERIFY_THROWS_EXCEPTION(std::exception, fmMain->CheckDB(DatabaseKind::QuestionBank));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(CurLevel, 6);
    }
};

DODO_TEST_MAIN(TestCheckDB)
#include "tst_CheckDB.moc"
