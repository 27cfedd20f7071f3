/*
 * Tests the connection dialogs for the question bank, personnel and protocol databases and for the
 * library catalogue. Text is set in the dialog's edit and btnTest is clicked; the dialog then
 * connects or refuses, shows a message and, on success, writes the choice to the INI at
 * paths().IniFile. init points IniFile into the fixture's folder. writeRecent, iniRecent and
 * testInDialog prepare, read and drive the personnel dialog's four recent names, kept as
 * DB_Pers/Name1 to Name4 beside the current DB_Pers/Name. Later slots check that failures write
 * nothing and that a new TfmMain starts from what the dialogs kept.
 */
#include "MainFixture.h"
#include "TestMain.h"

#include "EditorSetDB_BTZConnect.h"
#include "SetDB_PersConnect.h"
#include "SetDB_ProtConnect.h"
#include "SetLibraryConnect.h"
#include "ViewLib.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

using dbcreate::Kind;

class TestSettingsDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainFixture> f;
    // Path of the INI the dialogs write; init sets it in the fixture's folder, and
    // nextStartReadsWhatWasKept moves it beside the executable.
    QString ini;

    // The current name goes under Name and recent[i] under Name(i+1); e.g. {"a","b"} sets Name1=a
    // and Name2=b and leaves Name3 and Name4 as they were.
    void writeRecent(const QString& current, const QStringList& recent)
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("DB_Pers/Name"), current);
        for (int i = 0; i < recent.size(); ++i)
            s.setValue(QStringLiteral("DB_Pers/Name%1").arg(i + 1), recent[i]);
    }
    // Reads all four slots; a missing key reads as an empty string, so an absent INI gives four
    // empty strings.
    QStringList iniRecent()
    {
        QSettings s(ini, QSettings::IniFormat);
        QStringList r;
        for (int i = 1; i <= 4; ++i)
            r << s.value(QStringLiteral("DB_Pers/Name%1").arg(i)).toString();
        return r;
    }
    // Opens the personnel dialog with `previous` in the component, tests `tested`.
    QStringList testInDialog(const QString& previous, const QString& tested)
    {
        // Set before the dialog is built, so the dialog starts from it as the previous string.
        dm->DB_Person->setDatabaseName(previous);
        TfmSetDB_PersConnect dialog;
        dialog.findChild<QLineEdit*>(QStringLiteral("DBConnString"))->setText(tested);
        dialog.findChild<QPushButton*>(QStringLiteral("btnTest"))->click();
        return dialog.recentList();
    }

private slots:
    void init()
    {
        f = std::make_unique<MainFixture>();
        ini = f->fresh.dir() + QStringLiteral("/RiduZuzuvu.INI");
        f->paths().IniFile = ini;
    }
    void cleanup() { f.reset(); }

    void firstRunWithoutIni()
    {
        ScriptedResponder dialogs;
        const QString good = f->fresh.create(Kind::Person);
        dm->DB_Person->setDatabaseName(QString());
        TfmSetDB_PersConnect dialog;
        // Without an INI the recent list still has four entries, each empty.
        QCOMPARE(dialog.recentList(), QStringList(4, QString()));
        dialog.findChild<QLineEdit*>(QStringLiteral("DBConnString"))->setText(good);
        dialog.findChild<QPushButton*>(QStringLiteral("btnTest"))->click();
        QCOMPARE(dialogs.lastMessage().text, QStringLiteral("База данных подключена."));
        QSettings s(ini, QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("DB_Pers/Name")).toString(), good);
        QCOMPARE(iniRecent(), QStringList(4, QString()));
        // All four keys are written, even when empty, together with the new current name.
        for (int i = 1; i <= 4; ++i)
            QVERIFY(s.contains(QStringLiteral("DB_Pers/Name%1").arg(i)));
    }

    void recentListRule_data()
    {
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<bool>("testPrevious");
        QTest::addColumn<QStringList>("expected");
        // The previous string is "P"; the tested one is a fresh database (or "P" itself).
        QTest::newRow("previous not listed: the fourth drops")
            << QStringList{"a", "b", "c", "d"} << false << QStringList{"P", "a", "b", "c"};
        // P in third place is taken out and put first, so a, b and d keep their order below it; in
        // the row above, P was absent, so it goes first and d, the fourth, drops.
        QTest::newRow("previous listed: it moves to the top")
            << QStringList{"a", "b", "P", "d"} << false << QStringList{"P", "a", "b", "d"};
        // Testing the previous string itself also puts it first, shifting a down and dropping d,
        // as when it was not listed.
        QTest::newRow("same string again: first item too, the former first moves down")
            << QStringList{"a", "b", "c", "d"} << true << QStringList{"P", "a", "b", "c"};
    }
    void recentListRule()
    {
        QFETCH(QStringList, recent);
        QFETCH(bool, testPrevious);
        QFETCH(QStringList, expected);
        ScriptedResponder dialogs;
        const QString good = f->fresh.create(Kind::Person);
        // When testPrevious holds, the previous string is the fresh database's own path, and every
        // P in both lists becomes that path below.
        const QString previous = testPrevious ? good : QStringLiteral("P");
        for (QString& r : recent)
            r.replace(QStringLiteral("P"), previous);
        for (QString& e : expected)
            e.replace(QStringLiteral("P"), previous);
        writeRecent(previous, recent);
        // The dialog's list and the INI's four slots must both match the expected order, and Name
        // must now be the tested path.
        QCOMPARE(testInDialog(previous, good), expected);
        QCOMPARE(iniRecent(), expected);
        QCOMPARE(
            QSettings(ini, QSettings::IniFormat).value(QStringLiteral("DB_Pers/Name")).toString(),
            good);
    }

    void failedTestWritesNothing()
    {
        ScriptedResponder dialogs;
        writeRecent(QStringLiteral("old"), {"a", "b", "c", "d"});
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // A protocol database is the wrong kind for the personnel dialog, so the test fails.
        const QString wrongKind = f->fresh.create(Kind::Prot);
        const QStringList after = testInDialog(QStringLiteral("old"), wrongKind);
        QCOMPARE(after, (QStringList{"a", "b", "c", "d"}));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The INI is compared byte for byte with its content before the test.
        QCOMPARE(file.readAll(), before);
        // The component keeps the tested name although it is not connected.
        QCOMPARE(dm->DB_Person->databaseName(), wrongKind);
        QVERIFY(!dm->DB_Person->connected());
        QCOMPARE(dialogs.messages().size(), 1);
    }

    void questionBankReportsLevel()
    {
        ScriptedResponder dialogs;
        dm->DB_BTZ->setDatabaseName(QString());
        TEditorSetDB_BTZConnect dialog;
        dialog.findChild<QLineEdit*>(QStringLiteral("DBConnString"))
            ->setText(f->fresh.create(Kind::Btz));
        dialog.findChild<QPushButton*>(QStringLiteral("btnTest"))->click();
        // The question bank message adds the access level, which is 1 for a freshly created bank.
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("База данных подключена.\r\nУровень доступа 1"));
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание!"));
    }

    void unwritableIniIsReported()
    {
        ScriptedResponder dialogs;
        f->paths().IniFile = f->fresh.dir() + QStringLiteral("/no-such-folder/x/RiduZuzuvu.INI");
        QFile::remove(f->fresh.dir() + QStringLiteral("/no-such-folder"));
        // A plain file named no-such-folder stands where the INI's folder would have to be
        // created, so writing the INI fails.
        QFile blocker(f->fresh.dir() + QStringLiteral("/no-such-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        testInDialog(QString(), f->fresh.create(Kind::Person));
        // Two messages appear: the write error first, then the connection message, so a failed INI
        // write does not stop the connection from being reported.
        QCOMPARE(dialogs.messages().size(), 2);
        QCOMPARE(dialogs.messages()[0].text,
                 QStringLiteral("Невозможно записать параметры настройки в INI файл.\r\n"
                                "Возможно диск защищен от записи."));
        QCOMPARE(dialogs.messages()[0].icon, dlg::Icon::Error);
        QCOMPARE(dialogs.messages()[1].text, QStringLiteral("База данных подключена."));
    }

    // What the dialogs keep is what the next start reads.
    void nextStartReadsWhatWasKept()
    {
        ScriptedResponder dialogs;
        // The program INI file lies beside the executable.
        ini = QCoreApplication::applicationFilePath() + QStringLiteral(".INI");
        f->paths().IniFile = ini;
        QFile::remove(ini);
        // The guard removes the INI beside the executable when the slot ends, including on a
        // failing check, which returns early.
        const auto removeIni = qScopeGuard([this] { QFile::remove(ini); });

        const QString btz = f->fresh.create(Kind::Btz);
        const QString person = f->fresh.create(Kind::Person);
        const QString prot = f->fresh.create(Kind::Prot);
        // Sets the named edit and clicks btnTest; each dialog below is destroyed at the end of its
        // block before the next one is made.
        const auto test = [](QDialog& dialog, const char* edit, const QString& text) {
            dialog.findChild<QLineEdit*>(QLatin1String(edit))->setText(text);
            dialog.findChild<QPushButton*>(QStringLiteral("btnTest"))->click();
        };
        {
            TEditorSetDB_BTZConnect dialog;
            test(dialog, "DBConnString", btz);
        }
        {
            TfmSetDB_PersConnect dialog;
            test(dialog, "DBConnString", person);
        }
        {
            TfmSetDB_ProtConnect dialog;
            test(dialog, "DBConnString", prot);
        }
        // One message per database dialog.
        QCOMPARE(dialogs.messages().size(), 3);

        const QString catalog = f->fresh.dir() + QStringLiteral("/lib/Katalog.htm");
        QVERIFY(QDir().mkpath(f->fresh.dir() + QStringLiteral("/lib")));
        QFile page(catalog);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>Katalog</body></html>");
        page.close();
        {
            TfmSetLibraryConnect dialog;
            // The library dialog shows no message on success, as the unchanged count of 3
            // confirms, and opens fmViewLib while it exists.
            test(dialog, "KatalogString", catalog);
            QVERIFY(fmViewLib);
        }
        QVERIFY(!fmViewLib); // the browser went with the dialog
        QCOMPARE(dialogs.messages().size(), 3);
        QCOMPARE(f->paths().LibIndexFile, catalog);
        // LibDir is the catalogue's folder with a trailing '/'.
        QCOMPARE(f->paths().LibDir, f->fresh.dir() + QStringLiteral("/lib/"));

        fmMain->close();
        // Paths and database names are cleared and the main form rebuilt, so whatever the new
        // TfmMain holds was read from the INI.
        f->paths() = HostPaths{};
        for (fb::Database* db : {dm->DB_BTZ, dm->DB_Person, dm->DB_Prot})
            db->setDatabaseName(QString());
        delete fmMain;
        fmMain = new TfmMain;
        QCOMPARE(f->paths().IniFile, ini);
        QCOMPARE(dm->DB_BTZ->databaseName(), btz);
        QCOMPARE(dm->DB_Person->databaseName(), person);
        QCOMPARE(dm->DB_Prot->databaseName(), prot);
        QCOMPARE(f->paths().LibIndexFile, catalog);
        QCOMPARE(f->paths().LibDir, f->fresh.dir() + QStringLiteral("/lib/"));
        // Starting restores the names but connects none of the databases.
        QVERIFY(!dm->DB_BTZ->connected() && !dm->DB_Person->connected() &&
                !dm->DB_Prot->connected());
    }

    void missingCatalogueChangesNothing()
    {
        ScriptedResponder dialogs;
        f->paths().LibIndexFile = QStringLiteral("/old/Katalog.htm");
        TfmSetLibraryConnect dialog;
        dialog.findChild<QLineEdit*>(QStringLiteral("KatalogString"))
            ->setText(f->fresh.dir() + QStringLiteral("/missing.htm"));
        // A missing file is refused with a single error message.
        dialog.findChild<QPushButton*>(QStringLiteral("btnTest"))->click();
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("Файл оглавления библиотеки не найден"));
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Ошибка"));
        QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Error);
        QVERIFY(!fmViewLib);
        QCOMPARE(f->paths().LibIndexFile, QStringLiteral("/old/Katalog.htm"));
        // The INI is never created: a refused catalogue writes nothing.
        QVERIFY(!QFile::exists(ini));
    }
};

DODO_TEST_MAIN(TestSettingsDialogs)
#include "tst_SettingsDialogs.moc"
