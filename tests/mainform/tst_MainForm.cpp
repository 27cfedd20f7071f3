/*
 * Tests the content management program's main form and a second main form built on TMainFormBase,
 * driving both through menu actions looked up by object name. Each slot gets a new MainFixture in
 * init, and cleanup destroys it. Actions are triggered directly. A ScriptedResponder records and
 * answers the message boxes, and modal lists and forms are examined inside drive::WhenModal
 * callbacks while they are open. The checks then read globals such as FontMode, CurLevel and the
 * list form pointers, along with the fixture's paths and the files on disk.
 */
#include "MainFixture.h"
#include "TestMain.h"

#include "About.h"
#include "FirmList.h"
#include "FormDriver.h"
#include "PersList.h"
#include "PostList.h"
#include "ProtList.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTest>

using dbcreate::Kind;

namespace {

// The main form of a program that performs the font item of the stored choice at start and
// "Системный" after "Восстановить по умолчанию" (the testing and training programs), with
// only the menu items all programs have.
class TfmFontMain : public TMainFormBase
{
public:
    // A valid minimum becomes both the minimum and the current size before FormCreate runs, so
    // FormCreate starts from a window larger than the screen when fitsSmallerScreen asks for one;
    // the default QSize is invalid and leaves the size as it is.
    explicit TfmFontMain(QSize minimum = {})
        : TMainFormBase(nullptr, {QStringLiteral("Модуль обучения"),
                                  QStringLiteral("Модуль обучения"),
                                  QStringLiteral("RAZU_OT.pdf"),
                                  {},
                                  true})
    {
        QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
        QMenu* view = menuBar()->addMenu(QStringLiteral("Вид"));
        QMenu* help = menuBar()->addMenu(QStringLiteral("?"));
        QMenu* fontSize = view->addMenu(QStringLiteral("Размер шрифта"));
        // The three items go into fonts in menu order, so an index equals the stored MenuFontSize
        // value: fontItemPerformedByTheOtherPrograms writes 2 and expects fonts[2], "+4 пункта",
        // checked.
        for (const char* item : {"Системный", "+2 пункта", "+4 пункта"})
            fonts << fontSize->addAction(QString::fromUtf8(item));
        for (QAction* font : fonts)
            font->setCheckable(true);
        // "Системный" starts checked, which is the state FormCreate finds before it applies the
        // stored choice.
        fonts[0]->setChecked(true);
        restore = view->addAction(QStringLiteral("Восстановить по умолчанию"));
        setupCommonMenu({new QLabel(this), fontSize, fonts[0], fonts[1], fonts[2],
                         file->addAction(QStringLiteral("Выход")), restore,
                         help->addAction(QStringLiteral("Общее описание")),
                         help->addAction(QStringLiteral("Справка по модулю")),
                         help->addAction(QStringLiteral("О программе"))});
        if (minimum.isValid()) {
            setMinimumSize(minimum);
            resize(minimum);
        }
        // FormCreate comes last, once every menu item exists and the size is set, so the stored
        // font choice it applies finds its actions.
        FormCreate();
    }

    // Public so the tests can check and trigger the font items and the restore item directly.
    QList<QAction*> fonts;
    QAction* restore = nullptr;
};

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    // Finds an action of fmMain by its object name; the result is null when no action has that
    // name.
    QAction* item(const char* name) { return fmMain->findChild<QAction*>(QLatin1String(name)); }

private slots:
    void init() { f = std::make_unique<MainFixture>(); }
    void cleanup() { f.reset(); }

    void menu()
    {
        QCOMPARE(fmMain->windowTitle(), QStringLiteral("DODO - Модуль управления контентом"));
        QCOMPARE(fmMain->findChild<QMenu*>(QStringLiteral("nStudents"))->title(),
                 QStringLiteral("Обучаемые"));
        QCOMPARE(item("nExit")->shortcut(), QKeySequence(Qt::Key_F10));
        QCOMPARE(item("nDocHowToUse")->shortcut(), QKeySequence(Qt::Key_F1));
        // nLevelView is hidden in this program, yet a hidden action still runs when triggered, as
        // commandOnConnectedDatabaseChecksNothing does.
        QVERIFY(!item("nLevelView")->isVisible());
        QVERIFY(!fmMain->findChild<QMenu*>(QStringLiteral("nFontSize"))->menuAction()->isVisible());
        QVERIFY(item("nSystemFont")->isChecked());
        QCOMPARE(item("nTrainingProgCopyTaskSet")->text(),
                 QStringLiteral("Копирование наборов заданий между программами"));
    }

    void pathsAtStart()
    {
        const HostPaths& p = f->paths();
        // ExeDir and TempDir end in '/', so callers append names directly: ExeDir plus the PDF
        // name in missingHelpDocument, TempDir plus "Pict" in
        // closingRemovesPictureCacheAndDisconnects.
        QVERIFY(p.ExeDir.endsWith(QLatin1Char('/')));
        // The INI path is the executable's full path with ".INI" appended, e.g. /opt/app/prog
        // gives /opt/app/prog.INI.
        QCOMPARE(p.IniFile, QCoreApplication::applicationFilePath() + QStringLiteral(".INI"));
        QVERIFY(p.CfgFile.endsWith(QStringLiteral("/DODO - Модуль управления контентом/Config/"
                                                  "DODO - Модуль управления контентом.cfg")));
        QVERIFY(p.TempDir.endsWith(QLatin1Char('/')));
        // LibDir stays empty until a library catalogue is chosen in the settings dialog.
        QVERIFY(p.LibDir.isEmpty());
    }

    void restoreDefaults()
    {
        ScriptedResponder dialogs(true);
        const QString cfg = f->paths().CfgFile;
        // With the config file gone, restoring defaults shows no message at all, neither the
        // confirmation nor a failure.
        QFile::remove(cfg);
        item("nSetDefaultParam")->trigger(); // no file: nothing happens
        QVERIFY(dialogs.messages().isEmpty());

        // "+2 пункта" is the second font item, so FontMode becomes its index, 1.
        item("nPlus2Font")->trigger();
        QCOMPARE(FontMode, 1);
        // Saving writes the config file so that restoring defaults has a file to delete.
        fmMain->SaveCfgSettings();
        QVERIFY(QFile::exists(cfg));
        // The Ok answer is queued for the confirmation box that the next trigger shows.
        dialogs.answer(dlg::Answer::Ok);
        item("nSetDefaultParam")->trigger();
        QVERIFY(!QFile::exists(cfg));
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("Установлен внешний вид по умолчанию."));
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
        // The main form ends at -1, while TfmFontMain, which performs "Системный" after restoring,
        // ends at 0.
        QCOMPARE(FontMode, -1);

        // Closing writes MenuFontSize again, so the deleted file comes back holding -1.
        fmMain->close(); // closing writes the setting back
        QCOMPARE(QSettings(cfg, QSettings::IniFormat)
                     .value(QStringLiteral("fmMain/MenuFontSize"))
                     .toInt(),
                 -1);
    }

    void closingRemovesPictureCacheAndDisconnects()
    {
        ScriptedResponder dialogs(true);
        // A file inside the Pict folder makes it non-empty, so the later check shows that closing
        // removes the folder together with its contents.
        const QString cache = f->paths().TempDir + QStringLiteral("Pict");
        QVERIFY(QDir().mkpath(cache));
        QFile pic(cache + QStringLiteral("/1_1.png"));
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.close();
        dm->DB_Person->setDatabaseName(f->fresh.create(Kind::Person));
        // CheckDB connects the personnel database so that closing has a connection to end.
        QVERIFY(fmMain->CheckDB(DatabaseKind::Personnel));
        fmMain->close();
        QVERIFY(!QDir(cache).exists());
        QVERIFY(!dm->DB_Person->connected());
    }

    void commandWithoutDatabaseOpensNothing()
    {
        ScriptedResponder dialogs;
        // With an empty database name the command shows one message and leaves the document
        // dataset closed.
        dm->DB_BTZ->setDatabaseName(QString());
        item("nBTZDocument")->trigger();
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(!dm->dstDoc->active());
    }

    void commandOnConnectedDatabaseChecksNothing()
    {
        ScriptedResponder dialogs(true);
        dm->DB_BTZ->setDatabaseName(f->fresh.create(Kind::Btz, true));
        QVERIFY(fmMain->CheckDB(DatabaseKind::QuestionBank));
        // 9 is a marker: a new check would set CurLevel to 1, the level of a fresh question bank,
        // so finding 9 afterwards shows the command used the connection made above without
        // checking it again.
        CurLevel = 9; // a new check would read 1 again
        bool open = false;
        // dstTema is read inside the callback, while the list is still modal, to see that it was
        // open during the list.
        drive::WhenModal list([&open](QWidget*) { open = dm->dstTema->active(); });
        item("nBTZTema")->trigger();
        QVERIFY(list.shown());
        QVERIFY(open);
        QCOMPARE(CurLevel, 9);
        dialogs.answer(dlg::Answer::Ok);
        // nLevelView reports CurLevel in its message, here still 9.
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
        // fmProtList is read inside the callback because it is null again once the modal list has
        // closed, as the last check confirms.
        drive::WhenModal list(
            [&shown](QWidget*) { shown = fmProtList && fmProtList->isVisible(); });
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
        // Records each modal form's class name, adding "+select" when its bSelect button would be
        // visible; lists opened from the menu keep it hidden, so the expected names carry no
        // suffix.
        const auto record = [&shown](QWidget* w) {
            QWidget* select = w->findChild<QWidget*>(QStringLiteral("bSelect"));
            shown << QString::fromLatin1(w->metaObject()->className()) +
                         (select && select->isVisibleTo(w) ? QStringLiteral("+select") : QString());
        };
        for (const char* name : {"nStudent", "nStudentDepart", "nStudentPost"}) {
            // Each command gets its own WhenModal inside the loop, so each trigger's modal form is
            // caught by its own watcher.
            drive::WhenModal list(record);
            item(name)->trigger();
        }
        QCOMPARE(shown, (QStringList{"TfmPersList", "TfmFirmList", "TfmPostList"}));
        // Each list form pointer is null again after its modal list ended.
        QVERIFY(!fmPersList && !fmFirmList && !fmPostList);
    }

    void missingHelpDocument_data()
    {
        // Each row pairs a help command with the PDF name it looks for in ExeDir.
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
        // item takes a const char*, so the command name is converted from QString first.
        item(command.toLatin1().constData())->trigger();
        QCOMPARE(dialogs.messages().size(), 1);
        // The text joins the fixed start, ExeDir and the file name: with ExeDir "/opt/app/" and
        // RAZU_C.pdf it reads "...Файл /opt/app/RAZU_C.pdf не найден."
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("Не удалось открыть документ.\r\nФайл ") + f->paths().ExeDir +
                     file + QStringLiteral(" не найден."));
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
        QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Information);
    }

    void fontItemPerformedByTheOtherPrograms()
    {
        ScriptedResponder dialogs(true);
        // The value 2 is written before the form exists, so FormCreate reads it at construction
        // and performs "+4 пункта".
        QSettings(f->paths().CfgFile, QSettings::IniFormat)
            .setValue(QStringLiteral("fmMain/MenuFontSize"), 2);
        TfmFontMain form;
        QVERIFY(form.fonts[2]->isChecked());
        QCOMPARE(FontMode, 2);

        dialogs.answer(dlg::Answer::Ok);
        // In this form, restoring defaults checks "Системный" and sets FontMode to 0, unlike the
        // main form's -1.
        form.restore->trigger();
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("Установлен внешний вид по умолчанию."));
        QVERIFY(form.fonts[0]->isChecked());
        QCOMPARE(FontMode, 0);
    }

    // On a screen smaller than the main window (a high scale factor) the window opens with
    // its top left, its title and its menu on the screen, no larger than the screen.
    void fitsSmallerScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The minimum is 200 wider and 100 taller than the available area, so the window can fit
        // only if its size is reduced when shown.
        TfmFontMain form(area.size() + QSize(200, 100));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The frame's top left and the menu bar's origin must lie within the available area, and
        // the size must not exceed it.
        QVERIFY(area.contains(form.frameGeometry().topLeft()));
        QVERIFY(area.contains(form.menuBar()->mapToGlobal(QPoint(0, 0))));
        QVERIFY(form.width() <= area.width() && form.height() <= area.height());
    }

    // A main window narrower than its title's longest line (a small screen) wraps the title.
    void titleWholeInANarrowWindow()
    {
        fmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(fmMain));
        auto* title = drive::child<QLabel>(fmMain, "lbTitle");
        // Three quarters of the title's preferred width, e.g. 800 gives 600, so the longest line
        // no longer fits on one line.
        const QSize narrow(title->sizeHint().width() * 3 / 4, 512);
        fmMain->setMinimumSize(narrow); // as the fit to a small screen does
        fmMain->resize(narrow);
        // QTRY_VERIFY polls, since the title lays itself out again only after the event loop has
        // processed the resize.
        QTRY_VERIFY(drive::shownWhole(title));
    }

    void restoreDefaultsRefused()
    {
        ScriptedResponder dialogs;
        const QString cfg = f->paths().CfgFile;
        QFile::remove(cfg);
        // A folder stands where the config file should be, and QFile::remove cannot delete it, so
        // the failure path is taken.
        QVERIFY(QDir().mkpath(cfg + QStringLiteral("/keep"))); // a folder cannot be deleted
        FontMode = 2;
        item("nSetDefaultParam")->trigger();
        // The folder is removed before any check, so a failing check cannot leave it behind for
        // the slots that follow.
        QVERIFY(QDir(cfg).removeRecursively());
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().text, QStringLiteral("Не удалось восстановить внешний "
                                                            "вид.\r\nФайл ") +
                                                 cfg + QStringLiteral(" недоступен."));
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
        // On failure FontMode keeps the 2 it had.
        QCOMPARE(FontMode, 2);
    }

    void aboutShowsVersion()
    {
        QPointer<QWidget> shown;
        // The checks run while About is modal; a failing QVERIFY or QCOMPARE returns only from
        // this lambda.
        drive::WhenModal about([&shown](QWidget* form) {
            shown = form;
            QVERIFY(qobject_cast<TfmAbout*>(form));
            QCOMPARE(form->windowTitle(), QStringLiteral("О программе"));
            QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lbVer"))->text(),
                     QStringLiteral("  Версия: 1.0.2.5"));
            QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                     QStringLiteral("Модуль управления контентом"));
        });
        item("nAbout")->trigger();
        QVERIFY(about.shown());
        // The guarded pointer is null again, so the About form was deleted once it closed.
        QVERIFY(!shown);
    }
};

DODO_TEST_MAIN(TestMainForm)
#include "tst_MainForm.moc"
