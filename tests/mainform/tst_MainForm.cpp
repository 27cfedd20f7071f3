#include "MainFixture.h"
#include "TestMain.h"

#include "About.h"
#include "FirmList.h"
#include "PersList.h"
#include "PostList.h"
#include "ProtList.h"

#include <QApplication>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QTimer>

using dbcreate::Kind;

class TestMainForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    QAction* item(const char* name) { return fmMain->findChild<QAction*>(QLatin1String(name)); }

private slots:
    void init() { f = std::make_unique<MainFixture>(); }
    void cleanup() { f.reset(); }

    void menu()
    {
        QCOMPARE(fmMain->windowTitle(), QStringLiteral("DODO - Модуль управления контентом"));
        QCOMPARE(fmMain->findChild<QMenu*>(QStringLiteral("nStudents"))->title(),
                 QStringLiteral(" Обучаемые"));
        QCOMPARE(item("nExit")->shortcut(), QKeySequence(Qt::Key_F10));
        QCOMPARE(item("nDocHowToUse")->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(!item("nLevelView")->isVisible());
        QVERIFY(!fmMain->findChild<QMenu*>(QStringLiteral("nFontSize"))->menuAction()->isVisible());
        QVERIFY(item("nSystemFont")->isChecked());
        QCOMPARE(item("nTrainingProgCopyTaskSet")->text(),
                 QStringLiteral("Копирование наборов заданий между программами"));
    }

    void pathsAtStart()
    {
        const HostPaths& p = f->paths();
        QVERIFY(p.ExeDir.endsWith(QLatin1Char('/')));
        QCOMPARE(p.IniFile, QCoreApplication::applicationFilePath() + QStringLiteral(".INI"));
        QVERIFY(p.CfgFile.endsWith(QStringLiteral("/DODO - Модуль управления контентом/Config/"
                                                  "DODO - Модуль управления контентом.cfg")));
        QVERIFY(p.TempDir.endsWith(QLatin1Char('/')));
        QVERIFY(p.LibDir.isEmpty());
    }

    void restoreDefaults()
    {
        ScriptedResponder dialogs(true);
        const QString cfg = f->paths().CfgFile;
        QFile::remove(cfg);
        item("nSetDefaultParam")->trigger(); // no file: nothing happens
        QVERIFY(dialogs.messages().isEmpty());

        item("nPlus2Font")->trigger();
        QCOMPARE(FontMode, 1);
        fmMain->SaveCfgSettings();
        QVERIFY(QFile::exists(cfg));
        dialogs.answer(dlg::Answer::Ok);
        item("nSetDefaultParam")->trigger();
        QVERIFY(!QFile::exists(cfg));
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("Установлен внешний вид по умолчанию."));
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
        QCOMPARE(FontMode, -1);

        fmMain->close(); // closing writes the setting back
        QCOMPARE(QSettings(cfg, QSettings::IniFormat)
                     .value(QStringLiteral("fmMain/MenuFontSize"))
                     .toInt(),
                 -1);
    }

    void closingRemovesPictureCacheAndDisconnects()
    {
        ScriptedResponder dialogs(true);
        const QString cache = f->paths().TempDir + QStringLiteral("Pict");
        QVERIFY(QDir().mkpath(cache));
        QFile pic(cache + QStringLiteral("/1_1.png"));
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.close();
        dm->DB_Person->setDatabaseName(f->fresh.create(Kind::Person));
        QVERIFY(fmMain->CheckDB(2));
        fmMain->close();
        QVERIFY(!QDir(cache).exists());
        QVERIFY(!dm->DB_Person->connected());
    }

    void commandWithoutDatabaseOpensNothing()
    {
        ScriptedResponder dialogs;
        dm->DB_BTZ->setDatabaseName(QString());
        item("nBTZDocument")->trigger();
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(!dm->dstDoc->active());
    }

    void commandOnConnectedDatabaseChecksNothing()
    {
        ScriptedResponder dialogs(true);
        dm->DB_BTZ->setDatabaseName(f->fresh.create(Kind::Btz, true));
        QVERIFY(fmMain->CheckDB(1));
        CurLevel = 9; // a new check would read 1 again
        item("nBTZTema")->trigger();
        QVERIFY(dm->dstTema->active());
        QCOMPARE(CurLevel, 9);
        dialogs.answer(dlg::Answer::Ok);
        item("nLevelView")->trigger();
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("Текущий уровень доступа к базе данных -- 9"));
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Сообщение"));
    }

    void protocolsCommandOpensTheList()
    {
        ScriptedResponder dialogs(true);
        dm->DB_Prot->setDatabaseName(f->fresh.create(Kind::Prot, true));
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = fmProtList && fmProtList->isVisible();
            if (fmProtList)
                fmProtList->close();
        });
        item("nDataTestingProtocol")->trigger();
        QVERIFY(shown);
        QVERIFY(dm->DB_Prot->connected());
        QVERIFY(!fmProtList);
    }

    void personnelCommandsOpenTheirLists()
    {
        ScriptedResponder dialogs(true);
        dm->DB_Person->setDatabaseName(f->fresh.create(Kind::Person, true));
        QStringList shown;
        const auto closeTop = [&shown] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            QWidget* select = w->findChild<QWidget*>(QStringLiteral("bSelect"));
            shown << QString::fromLatin1(w->metaObject()->className()) +
                         (select && select->isVisibleTo(w) ? QStringLiteral("+select") : QString());
            w->close();
        };
        for (const char* name : {"nStudent", "nStudentDepart", "nStudentPost"}) {
            QTimer::singleShot(0, closeTop);
            item(name)->trigger();
        }
        QCOMPARE(shown, (QStringList{"TfmPersList", "TfmFirmList", "TfmPostList"}));
        QVERIFY(!fmPersList && !fmFirmList && !fmPostList);
    }

    void missingHelpDocument_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::newRow("general description")
            << QStringLiteral("nDocCommon") << QStringLiteral("RAZU_C.pdf");
        QTest::newRow("program help (F1)")
            << QStringLiteral("nDocHowToUse") << QStringLiteral("RiduZuzuvu.pdf");
    }
    void missingHelpDocument()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        ScriptedResponder dialogs;
        item(command.toLatin1().constData())->trigger();
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("Не удалось открыть документ.\r\nФайл ") + f->paths().ExeDir +
                     file + QStringLiteral(" не найден."));
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
        QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Information);
    }

    void restoreDefaultsRefused()
    {
        ScriptedResponder dialogs;
        const QString cfg = f->paths().CfgFile;
        QFile::remove(cfg);
        QVERIFY(QDir().mkpath(cfg + QStringLiteral("/keep"))); // a folder cannot be deleted
        FontMode = 2;
        item("nSetDefaultParam")->trigger();
        QVERIFY(QDir(cfg).removeRecursively());
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().text, QStringLiteral("Не удалось восстановить внешний "
                                                            "вид.\r\nФайл ") +
                                                 cfg + QStringLiteral(" недоступен."));
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
        QCOMPARE(FontMode, 2);
    }

    void aboutShowsVersion()
    {
        QTimer::singleShot(0, [] {
            QVERIFY(fmAbout);
            QCOMPARE(fmAbout->windowTitle(), QStringLiteral("О программе"));
            QCOMPARE(fmAbout->findChild<QLabel*>(QStringLiteral("lbVer"))->text(),
                     QStringLiteral("  Версия: 1.0.2.5"));
            QCOMPARE(fmAbout->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                     QStringLiteral("Модуль управления контентом"));
            fmAbout->close();
        });
        item("nAbout")->trigger();
        QVERIFY(!fmAbout);
    }
};

DODO_TEST_MAIN(TestMainForm)
#include "tst_MainForm.moc"
