/*
 * Checks commands of fmMain fired through its named QActions: nStudyProg, nSetDefaultParam and
 * nStudyLib. trigger finds an action by object name and fires it as its menu item would. Each test
 * has its own TrainingFixture, and message boxes go to a ScriptedResponder whose recorded messages
 * are then compared.
 */
#include "TestMain.h"
#include "TrainingFixture.h"

#include "FormDriver.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

// The training program's main form: the repeated training command and the commands that
// need no database.
class TestTrainerMain : public QObject
{
    Q_OBJECT
    std::unique_ptr<TrainingFixture> f;

    void trigger(const char* action) { drive::child<QAction>(fmMain, action)->trigger(); }

private slots:
    void init() { f = std::make_unique<TrainingFixture>(); }
    void cleanup() { f.reset(); }

    // The bank is checked when the command finds it disconnected, and only then: a bank
    // spoiled after the first check goes unnoticed while it stays connected.
    void studyProgChecksOnlyADisconnectedBank()
    {
        f->connectBank();
        int shown = 0;
        // Each call arms a WhenModal handler before triggering, so the programme list, which opens
        // modally, is checked and closed. shown counts the lists opened.
        const auto chooseProgramme = [&] {
            drive::WhenModal list([&](QWidget* form) {
                ++shown;
                QCOMPARE(form->windowTitle(), QStringLiteral("Выбор программы обучения"));
                drive::click(form, "bExit");
            });
            trigger("nStudyProg");
        };
        ScriptedResponder dialogs(true);
        chooseProgramme();
        QCOMPARE(shown, 1);

        // The version is lowered while the bank stays connected.
        testenv::execute(
            *dm->DB_BTZ,
            QStringLiteral("update Sys set Content = '2.1.0.0' where Param = 'VersionDB'"));
        // The list opens again with no box, because a connected bank is not checked again.
        chooseProgramme();
        QCOMPARE(shown, 2);
        QVERIFY(dialogs.messages().isEmpty());

        // Once disconnected, the next command checks the bank and finds version 2.1.0.0. It shows
        // one box and does not open the list.
        dm->DB_BTZ->disconnect();
        dialogs.setStrict(false);
        // This handler only counts, so shown staying at 2 proves that no list opened.
        drive::WhenModal list([&](QWidget*) { ++shown; });
        trigger("nStudyProg");
        QCOMPARE(shown, 2);
        QVERIFY(!list.shown());
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(
            dialogs.lastMessage().text.startsWith(QStringLiteral("Версия базы данных = 2.1.0.0")));
        QVERIFY(!dm->DB_BTZ->connected());
    }

    void restoreDefaultsWithoutSettingsFileShowsNothing()
    {
        ScriptedResponder dialogs(true);
        // With the config file gone, restoring defaults has nothing to report.
        QFile::remove(f->paths().CfgFile);
        trigger("nSetDefaultParam");
        QVERIFY(dialogs.messages().isEmpty());
    }

    void missingCatalogue()
    {
        ScriptedResponder dialogs;
        // The catalogue is placed in a folder that does not exist, so the command must report an
        // error box instead of opening the library.
        f->paths().LibIndexFile = f->fresh.dir() + QStringLiteral("/no-such/Index.htm");
        trigger("nStudyLib");
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Ошибка"));
        QCOMPARE(dialogs.lastMessage().text, QStringLiteral("Файл каталога библиотеки не найден"));
        QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Error);
    }
};

DODO_TEST_MAIN(TestTrainerMain)
#include "tst_TrainerMain.moc"
