// A save that does not go through never loses what was typed and never reports success: the
// server stopped under an open form (the box says so, the form keeps the typing and refuses
// to close until the server is back, then stores it exactly once, without a restart), a commit
// refused after its statements ran, a record another user deleted, a picture attached to a
// refused write; and a save never puts back what another user committed to fields this user
// did not touch. The rows are read back over a second connection.
#include "ContentForms.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "PrivateServer.h"
#include "TaskCard.h"
#include "TestMain.h"
#include "TestType.h"
#include "TestingFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using dlg::Answer;
using drive::pressKey;
using drive::typeKeys;
using Nav = DBGrid::NavButton;

namespace {

// Columns of the item grid and of the template editor's documents.
constexpr int SaveItemText = 7;
// Column of the picture in the item grid; SavePictureAttach picks one of that cell's buttons.
constexpr int SavePicture = 9;
constexpr int SavePictureAttach = 1;
constexpr int SaveTemplateCount = 4;

// Box texts, checked as substrings of what the program shows.
const QString SaveLostReason = QStringLiteral("Нет соединения с базой данных.");
const QString SaveGoneText = QStringLiteral("Запись удалена или изменена другим пользователем.");

QByteArray savePictureBytes()
{
    // A 16-byte piece repeated 64 times gives 1024 bytes, the length the picture save expects to
    // read back.
    return QByteArray("\x89PNG new picture", 16).repeated(64);
}

} // namespace

class TestSaveRefused : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lostServerKeepsTypingUntilBack_data();
    void lostServerKeepsTypingUntilBack();
    void refusedSaveKeepsTyping_data();
    void refusedSaveKeepsTyping();
    void otherUsersChangeSurvives_data();
    void otherUsersChangeSurvives();

private:
    // Opens a form through openContentForm and records it in m_forms, so cleanup frees every form
    // a test opened.
    QWidget* open(const QString& form, int item = 0);
    // The regulation editor of regulation 1, opened from its list row in edit; action runs
    // in it, shown and active.
    bool editRegulation(const std::function<void(QWidget*)>& action);
    // The rows of a select over a connection of its own (through the suite's server while
    // the program works through it).
    QStringList stored(const QString& sql);
    // The boxes shown since the last call, as their texts.
    QStringList boxes();
    // Reads the global fmQuest, so it is valid only after a "Quest" form has been opened.
    DBGrid* items() const { return drive::grid(fmQuest, "ehQuestList"); }

    // What each form does, step by step: it begins an edit and types, saves, and tries to
    // close; `typed` tells whether the typing is still there.
    struct Steps
    {
        std::function<void()> type;
        std::function<void()> save;
        std::function<bool()> typed;
        std::function<bool()> tryClose; // false: the form has no close that keeps the typing
        QString stored;                 // the select that shows the save
        QString expected;               // its rows once saved
    };
    // Runs form's steps; inside runs them within the form when it is modal (the editors).
    void withForm(const QString& form, const std::function<void(const Steps&)>& body);

    // m_server stays null except in the lost-server test, and stored() chooses its connection by
    // that. m_seen is the index of the first box that boxes() has not yet returned.
    std::unique_ptr<TestingFixture> m_fx;
    std::unique_ptr<testenv::PrivateServer> m_server;
    QList<QPointer<QWidget>> m_forms;
    QString m_picture;
    int m_seen = 0;
};

void TestSaveRefused::init()
{
    m_fx = std::make_unique<TestingFixture>();
    // Adds theme 3 and two answers to item 1, and gives regulation 1 a time of 20 and an examiner.
    // It also adds a commit trigger that refuses any transaction leaving "Отказ" as a theme name
    // or item text, or 666 as a test time. The refusal therefore comes only at commit, after the
    // statements have run.
    testenv::execute(
        m_fx->path,
        {"insert into Tema values (3, 1, 'Пожарная безопасность')",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) values "
         "(1, 1, 1, 'Ответ 1', 1)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) values "
         "(1, 1, 2, 'Ответ 2', 0)",
         "update TestOpt set TestType = 1, TestTime = 20, Examiner = 'Комиссия' where "
         "TestCode = 1",
         "create exception E_SAVE_REFUSED 'refused at commit'",
         "create trigger T_SAVE_REFUSED on transaction commit as begin "
         "if (exists(select 1 from Tema where TemaName = 'Отказ') or "
         "exists(select 1 from Quest where QuestText = 'Отказ') or "
         "exists(select 1 from TestOpt where TestTime = 666)) then "
         "exception E_SAVE_REFUSED; end"});
    // A connection takes the database's triggers as they are when it attaches.
    dm->DB_BTZ->disconnect();
    FreshDb::attach(dm->DB_BTZ, m_fx->path);
    // The picture file that the attach dialog is pointed at in the picture case.
    m_picture = m_fx->fresh.dir() + QStringLiteral("/new.png");
    QFile file(m_picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(savePictureBytes());
    // Each test has a new fixture with new dialogs, so counting starts over.
    m_seen = 0;
}

void TestSaveRefused::cleanup()
{
    // Teardown order: forms first, then the fixture's database, then the private server, if one
    // was started.
    freeContentForms(m_forms);
    m_fx.reset();
    m_server.reset();
}

QWidget* TestSaveRefused::open(const QString& form, int item)
{
    return openContentForm(form, m_forms, item);
}

bool TestSaveRefused::editRegulation(const std::function<void(QWidget*)>& action)
{
    // Opens the regulation list, starts an edit on its first row and arms a modal handler. The
    // handler is armed before the cell button click opens the editor, so `action` runs inside the
    // editor while it is shown.
    QWidget* list = open("TestTypeList");
    if (!list)
        return false;
    DBGrid* g = drive::grid(list, "ehTestType");
    g->dataSet()->first();
    g->clickNavigatorButton(Nav::Edit);
    drive::WhenModal editor([&](QWidget* shown) {
        // Waits until the editor is the active window, so typed keys reach it.
        QTRY_VERIFY(shown->isActiveWindow());
        action(shown);
    });
    // True only when the cell button was clicked and the editor actually appeared.
    return g->clickCellButton(g->currentRow(), 1) && editor.shown();
}

QStringList TestSaveRefused::stored(const QString& sql)
{
    // Without a private server, the fixture's path is read directly. With one, a new connection
    // attaches through that server, so the server must be running when this is called.
    if (!m_server)
        return testenv::selectRows(m_fx->path, sql);
    fb::Database db;
    m_server->attach(&db, m_fx->path);
    return testenv::selectRows(db, sql);
}

QStringList TestSaveRefused::boxes()
{
    // Returns only the texts added since the previous call and moves m_seen past them. For
    // example, with three boxes and m_seen at 2, it returns one text and m_seen becomes 3.
    QStringList texts;
    const auto& all = m_fx->dialogs->messages();
    for (qsizetype i = m_seen; i < all.size(); ++i)
        texts << all.at(i).text;
    m_seen = int(all.size());
    return texts;
}

void TestSaveRefused::withForm(const QString& form, const std::function<void(const Steps&)>& body)
{
    Steps steps;
    if (form == "answers" || form == "themes") {
        const bool answers = form == "answers";
        // Answers come from the "Quest" form on item 1; themes come from the theme list.
        QWidget* shown = open(answers ? "Quest" : "TemaList", answers ? 1 : 0);
        QVERIFY(shown);
        DBGrid* g = drive::grid(shown, answers ? "ehAnswerList" : "ehTemaList");
        // Goes to the first row; F2 opens the current cell for editing, and the typing replaces
        // its text.
        steps.type = [g] {
            g->dataSet()->first();
            g->setFocus();
            pressKey(Qt::Key_F2);
            typeKeys(QStringLiteral("SRVLOST1"));
        };
        // Return posts the row.
        steps.save = [] { pressKey(Qt::Key_Return); };
        steps.typed = [g] {
            return g->dataSet()->isEditing() &&
                   g->displayText(0, g->currentColumn()) == QStringLiteral("SRVLOST1");
        };
        // These grid forms try to save on close and refuse to close while the save fails, so their
        // close is worth trying.
        steps.tryClose = [shown] {
            shown->close();
            return true;
        };
        steps.stored = answers ? "select AnsText from Answer where SysQuestCode = 1 order by "
                                 "AnsCode"
                               : "select TemaName from Tema order by TemaCode";
        // Only the first row changes. Themes include theme 3 added in init.
        steps.expected =
            answers ? "SRVLOST1|Ответ 2" : "SRVLOST1|Электробезопасность|Пожарная безопасность";
        body(steps);
        // Whatever the body did, the form may not have closed with the typing gone.
        QVERIFY2(shown->isVisible() || steps.typed(), "closed with the typing lost");
        return;
    }
    if (form == "item with a picture") {
        QVERIFY(open("Quest", 1));
        // Starts an edit, points the file dialog at the written picture, and clicks the attach
        // button of the current row's picture cell.
        steps.type = [this] {
            items()->clickNavigatorButton(Nav::Edit);
            m_fx->dialogs->path(m_picture);
            QVERIFY(
                items()->clickCellButton(items()->currentRow(), SavePicture, SavePictureAttach));
        };
        steps.save = [this] { items()->clickNavigatorButton(Nav::Post); };
        steps.typed = [] {
            return fmQuest->dstQuest->isEditing() &&
                   fmQuest->dstQuest->fieldByName(QStringLiteral("PICTBODY")).asBytes() ==
                       savePictureBytes();
        };
        steps.tryClose = [] {
            fmQuest->close();
            return true;
        };
        // The read-back shows the stored file field and the body length, expected as ".png/1024".
        steps.stored = "select PictFile, char_length(PictBody) from Quest where SysQuestCode = 1";
        steps.expected = QStringLiteral(".png/%1").arg(savePictureBytes().size());
        body(steps);
        return;
    }
    if (form == "regulation editor") {
        QVERIFY(editRegulation([&](QWidget* shown) {
            auto* time = drive::child<QLineEdit>(shown, "edTestTime");
            // Selecting all before typing replaces the time 20 set in init with 33.
            steps.type = [time] {
                time->setFocus();
                time->selectAll();
                typeKeys(QStringLiteral("33"));
            };
            steps.save = [shown] { drive::click(shown, "bSave"); };
            steps.typed = [shown, time] { return shown->isVisible() && time->text() == "33"; };
            steps.tryClose = [] { return false; }; // its "Выход" discards by design
            steps.stored = "select TestTime from TestOpt where TestCode = 1";
            steps.expected = "33";
            body(steps);
            // Exit ends the modal editor if the save left it open, so editRegulation can return.
            if (shown->isVisible())
                drive::click(shown, "bExit");
        }));
        return;
    }
    if (form == "template editor") {
        QWidget* shown = open("TaskList");
        QVERIFY(shown);
        auto* list = static_cast<TfmTaskList*>(shown);
        list->dstTask->first();
        DBGrid* g = drive::grid(list, "ehTaskList");
        g->clickNavigatorButton(Nav::Edit);
        drive::WhenModal card([&](QWidget* editor) {
            DBGrid* docs = drive::grid(editor, "ehDoc");
            steps.type = [docs] { QVERIFY(drive::setCell(docs, 0, SaveTemplateCount, "3")); };
            steps.save = [editor] { drive::click(editor, "bSave"); };
            steps.typed = [editor, docs] {
                return editor->isVisible() && docs->displayText(0, SaveTemplateCount) == "3";
            };
            steps.tryClose = [] { return false; }; // its "Выход" discards by design
            steps.stored = "select QuestCnt from TaskList where TaskCode = 1 and DocCode = 1";
            steps.expected = "3";
            body(steps);
            if (editor->isVisible())
                drive::click(editor, "bExit");
        });
        // The handler is armed before this click opens the card modally, so body runs inside it.
        QVERIFY(g->clickCellButton(list->dstTask->recNo() - 1, 1));
        QVERIFY(card.shown());
        return;
    }
    // An unknown form name fails the test instead of passing silently.
    QFAIL(qPrintable("no such form: " + form));
}

// The server stopped while a changed or new row awaits its save, and started again.
void TestSaveRefused::lostServerKeepsTypingUntilBack_data()
{
    QTest::addColumn<QString>("form");
    for (const char* form :
         {"answers", "themes", "item with a picture", "regulation editor", "template editor"})
        QTest::newRow(form) << form;
}

void TestSaveRefused::lostServerKeepsTypingUntilBack()
{
    QFETCH(QString, form);
    // The program's connection is moved onto a private server, so stopping that server cuts it
    // while the form is open.
    m_server = std::make_unique<testenv::PrivateServer>();
    QVERIFY(m_server->start());
    dm->DB_BTZ->disconnect();
    m_server->attach(dm->DB_BTZ, m_fx->path);
    bool ran = false;
    withForm(form, [&](const Steps& steps) {
        // The rows are read while the server still runs, to show later that nothing was stored
        // during the outage.
        const QStringList before = stored(steps.stored);
        steps.type();
        QVERIFY(m_server->stop());
        // Enough Ok answers are queued for every box the save and the close may raise.
        m_fx->dialogs->answers({Answer::Ok, Answer::Ok, Answer::Ok});
        steps.save();
        QStringList shown = boxes();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(SaveLostReason), qPrintable(shown.first()));
        QVERIFY(steps.typed());
        // Editors return false here, because their exit discards the typing.
        if (steps.tryClose()) {
            // Closing saves first: refused with the same reason, the form stays.
            shown = boxes();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().contains(SaveLostReason), qPrintable(shown.first()));
            QVERIFY(steps.typed());
        }
        QVERIFY(m_server->start());
        QCOMPARE(stored(steps.stored), before);
        // With the server back and no restart, the same save goes through without a box and stores
        // the row once.
        steps.save();
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(stored(steps.stored).join(u'|'), steps.expected);
        ran = true;
    });
    // Proves the body actually ran; withForm returns without calling it when opening the form
    // fails.
    QVERIFY(ran);
}

// A commit refused after its statements ran, and a record another user deleted: a box, the
// typing kept, nothing stored; the second save (the cause gone) stores it once.
void TestSaveRefused::refusedSaveKeepsTyping_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("refusal");
    for (const char* form : {"themes", "items", "regulation editor"}) {
        // Seven rows: three forms times two refusals, plus the template editor, which is tested
        // only for a deleted record.
        QTest::addRow("%s, commit refused", form) << form << "commit";
        QTest::addRow("%s, deleted by another user", form) << form << "gone";
    }
    QTest::newRow("template editor, deleted by another user") << "template editor"
                                                              << "gone";
}

void TestSaveRefused::refusedSaveKeepsTyping()
{
    QFETCH(QString, form);
    QFETCH(QString, refusal);
    const bool commit = refusal == "commit";
    // "Отказ" trips the commit trigger from init; "Изменено" is an ordinary value.
    const QString refused = commit ? "Отказ" : "Изменено";
    m_fx->dialogs->answers({Answer::Ok, Answer::Ok});
    if (form == "themes" || form == "items") {
        const bool themes = form == "themes";
        // Items are edited on the "Quest" form opened at item 2.
        QWidget* shown = open(themes ? "TemaList" : "Quest", themes ? 0 : 2);
        QVERIFY(shown);
        DBGrid* g = themes ? drive::grid(shown, "ehTemaList") : items();
        if (themes)
            QVERIFY(g->dataSet()->locate(QStringLiteral("TEMACODE"), 3));
        const QString select = themes ? "select TemaName from Tema where TemaCode = 3"
                                      : "select QuestText from Quest where SysQuestCode = 2";
        const QStringList before = stored(select);
        // The row is deleted over another connection after the form has read it.
        if (!commit)
            testenv::execute(m_fx->path, themes ? "delete from Tema where TemaCode = 3"
                                                : "delete from Quest where SysQuestCode = 2");
        g->clickNavigatorButton(Nav::Edit);
        QVERIFY(drive::setCell(g, g->currentRow(), themes ? 2 : SaveItemText, refused));
        g->clickNavigatorButton(Nav::Post);
        const QStringList shownBoxes = boxes();
        QCOMPARE(shownBoxes.size(), 1);
        // A commit refusal carries the exception text created in init.
        QVERIFY2(shownBoxes.first().contains(commit ? "refused at commit" : SaveGoneText),
                 qPrintable(shownBoxes.first()));
        QVERIFY(g->dataSet()->isEditing());
        QCOMPARE(g->dataSet()->fieldByName(themes ? "TEMANAME" : "QUESTTEXT").asString(), refused);
        // After a refused commit the old row remains; after a deletion there is no row at all.
        QCOMPARE(stored(select), commit ? before : QStringList());
        if (!commit)
            return; // the user cancels: nothing to store it over
        // Replacing the value with one the trigger accepts lets the second post store it.
        QVERIFY(drive::setCell(g, g->currentRow(), themes ? 2 : SaveItemText, "Принято"));
        g->clickNavigatorButton(Nav::Post);
        QCOMPARE(boxes(), QStringList());
        QVERIFY(!g->dataSet()->isEditing());
        QCOMPARE(stored(select), QStringList{"Принято"});
        return;
    }
    if (form == "template editor") {
        auto* tasks = static_cast<TfmTaskList*>(open("TaskList"));
        QVERIFY(tasks);
        tasks->dstTask->first();
        drive::grid(tasks, "ehTaskList")->clickNavigatorButton(Nav::Edit);
        drive::WhenModal card([&](QWidget* editor) {
            // Task 1 is deleted after the card has loaded it, so the save meets a record that no
            // longer exists.
            testenv::execute(m_fx->path, "delete from Task where TaskCode = 1");
            QVERIFY(drive::setCell(drive::grid(editor, "ehDoc"), 0, SaveTemplateCount, "3"));
            drive::click(editor, "bSave");
            const QStringList shownBoxes = boxes();
            QCOMPARE(shownBoxes.size(), 1);
            QVERIFY2(shownBoxes.first().contains(SaveGoneText), qPrintable(shownBoxes.first()));
            QVERIFY(editor->isVisible());
            drive::click(editor, "bExit");
        });
        QVERIFY(drive::grid(tasks, "ehTaskList")->clickCellButton(0, 1));
        QVERIFY(card.shown());
        // No document rows of task 1 were written by the refused save.
        QCOMPARE(stored("select count(*) from TaskList where TaskCode = 1"), QStringList{"0"});
        return;
    }
    // The regulation editor.
    bool ran = false;
    QVERIFY(editRegulation([&](QWidget* shown) {
        if (!commit)
            testenv::execute(m_fx->path, "delete from TestOpt where TestCode = 1");
        auto* time = drive::child<QLineEdit>(shown, "edTestTime");
        time->setFocus();
        time->selectAll();
        // 666 trips the trigger's test-time condition; 33 is an ordinary value.
        typeKeys(commit ? "666" : "33");
        drive::click(shown, "bSave");
        const QStringList shownBoxes = boxes();
        QCOMPARE(shownBoxes.size(), 1);
        // The editor's box begins with its own heading and carries the database's reason.
        QVERIFY2(shownBoxes.first().startsWith("Регламент не сохранён.") &&
                     shownBoxes.first().contains(commit ? "refused at commit" : SaveGoneText),
                 qPrintable(shownBoxes.first()));
        QVERIFY(shown->isVisible());
        QCOMPARE(time->text(), commit ? "666" : "33");
        QCOMPARE(stored("select TestTime from TestOpt where TestCode = 1"),
                 commit ? QStringList{"20"} : QStringList());
        if (commit) {
            time->setFocus();
            time->selectAll();
            typeKeys("33");
            drive::click(shown, "bSave");
            QCOMPARE(boxes(), QStringList());
            // A successful save closes the editor.
            QVERIFY(!shown->isVisible());
            QCOMPARE(stored("select TestTime from TestOpt where TestCode = 1"), QStringList{"33"});
        } else {
            // After a deletion there is nothing to save over, so the user leaves with Exit.
            drive::click(shown, "bExit");
        }
        ran = true;
    }));
    QVERIFY(ran);
}

// Another user commits a change to a field this user does not touch, after this user read
// the row: this user's save keeps it and writes only what this user changed.
void TestSaveRefused::otherUsersChangeSurvives_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("a list row") << "regulation list";
    QTest::newRow("an item") << "items";
    QTest::newRow("a regulation") << "regulation editor";
}

void TestSaveRefused::otherUsersChangeSurvives()
{
    QFETCH(QString, form);
    // The other user's change is committed after this user's edit has begun, and to a field this
    // user does not type in.
    if (form == "regulation list" || form == "items") {
        const bool regulations = form == "regulation list";
        QWidget* shown = open(regulations ? "TestTypeList" : "Quest", regulations ? 0 : 2);
        QVERIFY(shown);
        DBGrid* g = regulations ? drive::grid(shown, "ehTestType") : items();
        if (regulations)
            g->dataSet()->first();
        g->clickNavigatorButton(Nav::Edit);
        testenv::execute(m_fx->path,
                         regulations
                             ? "update TestOpt set Examiner = 'ISQL EXAMINER' where TestCode = 1"
                             : "update Quest set PictComment = 'Комментарий другого' where "
                               "SysQuestCode = 2");
        // Column 1 of the regulation list is the name, read back as TestName.
        QVERIFY(drive::setCell(g, g->currentRow(), regulations ? 1 : SaveItemText, "Моё"));
        g->clickNavigatorButton(Nav::Post);
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(stored(regulations
                            ? "select TestName, Examiner from TestOpt where TestCode = 1"
                            : "select QuestText, PictComment from Quest where SysQuestCode = 2"),
                 QStringList{regulations ? "Моё/ISQL EXAMINER" : "Моё/Комментарий другого"});
        return;
    }
    QVERIFY(editRegulation([&](QWidget* shown) {
        auto* time = drive::child<QLineEdit>(shown, "edTestTime");
        time->setFocus();
        time->selectAll();
        typeKeys("33");
        // The examiner changes after the typing but before the save, so the save must not write
        // back the examiner it read.
        testenv::execute(m_fx->path,
                         "update TestOpt set Examiner = 'ISQL EXAMINER' where TestCode = 1");
        drive::click(shown, "bSave");
        // A successful save closes the editor.
        QVERIFY(!shown->isVisible());
    }));
    QCOMPARE(boxes(), QStringList());
    QCOMPARE(stored("select TestTime, Examiner from TestOpt where TestCode = 1"),
             QStringList{"33/ISQL EXAMINER"});
}

DODO_TEST_MAIN(TestSaveRefused)
#include "tst_SaveRefused.moc"
