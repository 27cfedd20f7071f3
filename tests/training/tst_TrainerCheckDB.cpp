/*
 * Checks fmMain->CheckDB against freshly created question banks, some altered by one SQL update to
 * the Sys table, and also checks the connection test of TfmSetDB_BTZConnect. Each test gets a new
 * TrainingFixture, whose fresh member creates the bank file. The path is set on dm->DB_BTZ before
 * the check. The check's result, the connection state and the message box it shows are then
 * compared against one expectation.
 */
#include "TestMain.h"
#include "TrainingFixture.h"

#include "ScriptedResponder.h"
#include "SetDB_BTZConnect.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using dbcreate::Kind;

// The training program's check of its question bank, from the main form and from the
// bank's settings dialog.
class TestTrainerCheckDB : public QObject
{
    Q_OBJECT
    std::unique_ptr<TrainingFixture> f;

private slots:
    void init() { f = std::make_unique<TrainingFixture>(); }
    void cleanup() { f.reset(); }

    // The databases of the other kinds are question banks whose Sys row DBType names the
    // kind: the check reads nothing else of them.
    void checkDB_data()
    {
        // Builds the update that rewrites the DBType row. For example, "Prot" gives "update Sys
        // set Content = 'Prot' where Param = 'DBType'".
        const auto dbType = [](const char* type) {
            return QStringLiteral("update Sys set Content = '%1' where Param = 'DBType'")
                .arg(QLatin1String(type));
        };
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("text"); // empty: accepted without a box
        QTest::newRow("question bank") << QString() << QString();
        QTest::newRow("protocol database")
            << dbType("Prot")
            << QStringLiteral("Попытка подключить БД протоколов.\r\nТребуется БД тестовых заданий");
        QTest::newRow("personnel database")
            << dbType("Person")
            << QStringLiteral(
                   "Попытка подключить БД сотрудников.\r\nТребуется БД тестовых заданий");
        // A kind the check does not recognise is expected to give the same text as "Person".
        QTest::newRow("unknown kind")
            << dbType("X")
            << QStringLiteral(
                   "Попытка подключить БД сотрудников.\r\nТребуется БД тестовых заданий");
        // A lowered VersionDB row: the text names both the version found and the version required.
        QTest::newRow("old version")
            << QStringLiteral("update Sys set Content = '2.1.0.0' where Param = 'VersionDB'")
            << QStringLiteral(
                   "Версия базы данных = 2.1.0.0\r\nТребуется база данных версии 3.0.1.3");
    }
    void checkDB()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, text);
        const QString path = f->fresh.create(Kind::Btz);
        // An empty spoil leaves the bank as created.
        if (!spoil.isEmpty())
            testenv::execute(path, spoil);
        ScriptedResponder dialogs(text.isEmpty());
        dm->DB_BTZ->setDatabaseName(path);
        // All three follow one flag: an accepted bank is connected and shows no box, and a refused
        // one is left disconnected after exactly one box.
        QCOMPARE(fmMain->CheckDB(), text.isEmpty());
        QCOMPARE(dm->DB_BTZ->connected(), text.isEmpty());
        if (text.isEmpty())
            return;
        // Exactly one box: the check reports once and does not go on to other messages.
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание!"));
        QCOMPARE(dialogs.lastMessage().text, text);
        QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Information);
    }

    // A freshly created bank passes the dialog's test button, which shows one notice and leaves
    // the bank connected.
    void settingsDialogReportsNoLevel()
    {
        ScriptedResponder dialogs;
        // The INI path is moved into the fixture's fresh folder, so whatever the dialog does with
        // it stays there.
        f->paths().IniFile = f->fresh.dir() + QStringLiteral("/ZudiRovuruv.INI");
        const QString bank = f->fresh.create(Kind::Btz);
        TfmSetDB_BTZConnect dialog;
        dialog.findChild<QLineEdit*>(QStringLiteral("DBConnString"))->setText(bank);
        dialog.findChild<QPushButton*>(QStringLiteral("btnTest"))->click();
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание!"));
        QCOMPARE(dialogs.lastMessage().text, QStringLiteral("База данных подключена."));
        QVERIFY(dm->DB_BTZ->connected());
    }
};

DODO_TEST_MAIN(TestTrainerCheckDB)
#include "tst_TrainerCheckDB.moc"
