// The template list and the template editor on a fresh question bank: a stored template
// shown (groups kept, a stale row left out), a template made through the forms and read back
// over another connection, the save's refusals and the counts refused, a sorted theme grid,
// a save of a renamed template failing on a held row and repeated, the groups renumbered
// only in the themes shown, and a delete taking the template's rows along.
#include "DBGrid.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "MemTable.h"
#include "PlanPanel.h"
#include "TaskCard.h"
#include "TaskList.h"
#include "TestMain.h"
#include "TestTypeList.h"
#include "TestingFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using dlg::Answer;
using Nav = DBGrid::NavButton;

namespace {

// Column indexes shared by the grids: ColTaskName is the name column of the template list, and the
// other two index the editor's documents grid.
constexpr int ColTaskName = 1;
constexpr int ColDocName = 2;
constexpr int ColSelQuest = 4;

// The documents grid as "name: count" lines, a group's name shortened to its codes.
QStringList docRows(QWidget* card)
{
    // Reads the display text row by row by index, so what it sees is whatever the documents grid
    // shows for the theme currently shown.
    DBGrid* grid = drive::grid(card, "ehDoc");
    QStringList rows;
    for (int r = 0; r < grid->dataSet()->recordCount(); ++r) {
        QString name = grid->displayText(r, ColDocName);
        // A group's text starts with '{'. The code keeps the text between the first '{' and '}'
        // and the text after the first blank line up to the next '}'. For example,
        // "{3/1}…\n\n{4/1}…" becomes "group 3/1+4/1", and only the first two members are named.
        if (name.startsWith(u'{'))
            name = QStringLiteral("group ") + name.section(u'}', 0, 0).mid(1) + u'+' +
                   name.section(QStringLiteral("\n\n"), 1).section(u'}', 0, 0).mid(1);
        // Each entry is "name:count", with the count taken from the selected-questions column.
        rows << name + u':' + grid->displayText(r, ColSelQuest);
    }
    return rows;
}

// Gives the text of the QLabel child with that object name on the form.
QString label(QWidget* form, const char* name)
{
    return drive::child<QLabel>(form, name)->text();
}

// Makes the theme with that code the one shown.
void showTema(int temaCode)
{
    // QVERIFY inside a void helper only returns from the helper, so the calling test keeps running
    // after a failed locate, although QTest has already recorded the failure.
    QVERIFY(fmTaskCard->panel()->MTTema->locate("TEMACODE", temaCode));
}

} // namespace

// Each test slot runs against its own TestingFixture, which is built in init and dropped in
// cleanup, so no edits carry over between slots or between data rows.
class TestTemplates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedTemplateShownReadOnly();
    void themeGridHasRoomAtFirstOpening();
    void templateMadeThroughFormsIsStored();
    void saveRefusals();
    void namelessTemplateRefused_data();
    void namelessTemplateRefused();
    void countsRefusedAndLimited_data();
    void countsRefusedAndLimited();
    void sortedThemeGridKeepsCountsWithTheirTheme();
    void failedSaveChangesNothingAndKeepsPlan();
    void saveRenumbersGroupsOfThemesShownOnly_data();
    void saveRenumbersGroupsOfThemesShownOnly();
    void deleteTakesTemplateRows_data();
    void deleteTakesTemplateRows();

private:
    // Sets the global fmTaskList that cleanup deletes; every test opens the list through this
    // helper.
    TfmTaskList* openList()
    {
        fmTaskList = new TfmTaskList;
        return fmTaskList;
    }
    // Opens the editor from the list's current row; action runs on it.
    bool openCard(TfmTaskList* list, const std::function<void(QWidget*)>& action)
    {
        // The WhenModal watcher is created before the click so that action runs on the editor once
        // it appears; shown() reports whether it did.
        drive::WhenModal card(action);
        // recNo is 1-based and grid rows are 0-based, hence the minus one: the third record, recNo
        // 3, is grid row 2.
        drive::grid(list, "ehTaskList")->clickCellButton(list->dstTask->recNo() - 1, ColTaskName);
        return card.shown();
    }
    // Each row reads as "theme/document/count/group", for example "2/3/1/1". The order by clause
    // keeps comparisons with literal lists stable.
    QStringList taskRows(int task) const
    {
        return testenv::selectRows(
            m_fx->path, QStringLiteral("select TemaCode, DocCode, QuestCnt, Grp from TaskList "
                                       "where TaskCode = %1 order by TemaCode, DocCode")
                            .arg(task));
    }

    std::unique_ptr<TestingFixture> m_fx;
};

void TestTemplates::init()
{
    m_fx = std::make_unique<TestingFixture>();
}

void TestTemplates::cleanup()
{
    // The list is deleted while the fixture still exists. The check requires every test to leave
    // the editor closed, through bExit or a successful save.
    delete fmTaskList;
    QVERIFY(!fmTaskCard);
    m_fx.reset();
}

void TestTemplates::storedTemplateShownReadOnly()
{
    TfmTaskList* list = openList();
    // The fixture holds two templates; the first, the current row, is opened here.
    QCOMPARE(list->dstTask->recordCount(), 2);
    QCOMPARE(drive::grid(list, "ehProgList")->displayText(0, 4), QStringLiteral("2")); // "Шаблонов"
    QVERIFY(openCard(list, [](QWidget* card) {
        QCOMPARE(card->windowTitle(), QStringLiteral("Просмотр шаблона теста"));
        QVERIFY(!drive::child<QPushButton>(card, "bSave")->isVisibleTo(card));
        QVERIFY(!drive::child<QWidget>(card, "bTestType")->isEnabled());
        QVERIFY(!drive::child<QWidget>(card, "bGruop")->isEnabled());
        QVERIFY(drive::grid(card, "ehDoc")->isReadOnly());
        QCOMPARE(label(card, "lbProg"), QStringLiteral("Охрана труда для мастеров"));
        QCOMPARE(label(card, "lbTitle"), QStringLiteral("Экзамен"));
        QCOMPARE(docRows(card),
                 QStringList({"Инструкция по охране труда:2", "Правила пожарной безопасности:0"}));
        showTema(2);
        // The group is one row; the stale row of a document without items is not shown.
        QCOMPARE(docRows(card), QStringList({"group 3/1+4/1:1"}));
        // The group row's third column; only the value is checked here.
        QCOMPARE(drive::grid(card, "ehDoc")->displayText(0, 3), QStringLiteral("7"));
        QCOMPARE(label(card, "lbQuestSel"), QStringLiteral("3"));
        QCOMPARE(label(card, "lbQuestCnt"), QStringLiteral("14"));
        QCOMPARE(drive::grid(card, "ehTemaList")->footerText(4), QStringLiteral("3"));
        drive::click(card, "bExit");
    }));
    // Viewing writes nothing: the stale row 2/9/3/0 that the editor hides is still stored
    // afterwards.
    QCOMPARE(taskRows(1), QStringList({"1/1/2/0", "2/3/1/1", "2/4/1/1", "2/9/3/0"}));
}

// Opened for the first time (no stored layout), the theme grid shows three rows whole.
void TestTemplates::themeGridHasRoomAtFirstOpening()
{
    TfmTaskList* list = openList();
    int room = 0;
    int row = 0;
    QVERIFY(openCard(list, [&](QWidget* card) {
        QTableView* themes = drive::grid(card, "ehTemaList")->view();
        room = themes->viewport()->height();
        row = themes->rowHeight(0);
        drive::click(card, "bExit");
    }));
    // The viewport must hold at least three first-row heights; on failure both numbers are
    // printed.
    QVERIFY2(room >= 3 * row, qPrintable(QStringLiteral("%1 for rows of %2").arg(room).arg(row)));
}

void TestTemplates::templateMadeThroughFormsIsStored()
{
    TfmTaskList* list = openList();
    drive::grid(list, "ehTaskList")->clickNavigatorButton(Nav::Insert);
    // After the two stored templates, the inserted row is record 3, which is grid row 2 in the
    // setCell on the next name.
    QCOMPARE(list->dstTask->recNo(), 3);
    QCOMPARE(drive::grid(list, "ehTaskList")->currentColumn(),
             ColTaskName); // not the read-only code
    QVERIFY(drive::setCell(drive::grid(list, "ehTaskList"), 2, ColTaskName, "Новый шаблон"));
    QVERIFY(openCard(list, [](QWidget* card) {
        QCOMPARE(card->windowTitle(), QStringLiteral("Формирование шаблона теста"));
        {
            // The picker watcher must exist before bTestType is clicked. Choosing record 2 gives
            // the title "Зачёт" and TestCode 2 in the stored Task row.
            drive::WhenModal picker([](QWidget* types) {
                auto* typesList = static_cast<TfmTestTypeList*>(types);
                QVERIFY(drive::grid(typesList, "ehTestType")->isReadOnly());
                typesList->dstTestType->setRecNo(2);
                drive::click(types, "bSelect");
            });
            drive::click(card, "bTestType");
            QVERIFY(picker.shown());
        }
        QCOMPARE(label(card, "lbTitle"), QStringLiteral("Зачёт"));
        DBGrid* docs = drive::grid(card, "ehDoc");
        QVERIFY(drive::setCell(docs, 0, ColSelQuest, "2"));
        QVERIFY(drive::setCell(docs, 1, ColSelQuest, "4"));
        showTema(2);
        // Both documents of theme 2 are selected before grouping; the group starts at count 0
        // until a count is typed for it.
        docs->setRowSelected(0, true);
        docs->setRowSelected(1, true);
        drive::click(card, "bGruop");
        QCOMPARE(docRows(card), QStringList({"group 3/1+4/1:0"}));
        QVERIFY(drive::setCell(docs, 0, ColSelQuest, "3"));
        // Each group counted once: 2 + 4 + 3.
        QCOMPARE(label(card, "lbQuestSel"), QStringLiteral("9"));
        // Only the theme shown is counted here: the group's 3.
        QCOMPARE(label(card, "lbQuestTemSel"), QStringLiteral("3"));
        drive::click(card, "bSave");
        QVERIFY(!card->isVisible());
    }));
    QVERIFY(m_fx->dialogs->messages().isEmpty());
    QCOMPARE(testenv::selectRows(m_fx->path,
                                 "select TaskName, ProgCode, ProgLevel, TestCode from Task "
                                 "where TaskCode = 11"),
             QStringList{"Новый шаблон/1/1/2"});
    // The group's count is stored on each member row (3 on both 2/3 and 2/4), with group number 1.
    // Theme 1's ungrouped documents keep group 0.
    QCOMPARE(taskRows(11), QStringList({"1/1/2/0", "1/2/4/0", "2/3/3/1", "2/4/3/1"}));
    // A successful save also posts the list's inserted row, which is why the list is back in
    // Browse with the chosen TestCode.
    QCOMPARE(list->dstTask->state(), data::DataSetBase::State::Browse);
    QCOMPARE(list->dstTask->fieldByName("TESTCODE").asInteger(), 2);
}

void TestTemplates::saveRefusals()
{
    TfmTaskList* list = openList();
    // Record 2 is the template without TaskList rows. Its TestCode is cleared in the database and
    // the list refreshed, so the editor opens with no regulation.
    list->dstTask->setRecNo(2); // without rows and, here, without regulation
    testenv::execute(m_fx->path, "update Task set TestCode = null where TaskCode = 2");
    list->dstTask->refresh();
    drive::grid(list, "ehTaskList")->clickNavigatorButton(Nav::Edit);
    // One Ok is queued for each of the three expected refusals.
    m_fx->dialogs->answers({Answer::Ok, Answer::Ok, Answer::Ok});
    QVERIFY(openCard(list, [](QWidget* card) {
        drive::click(card, "bSave");
        // The globals are set between clicks so that each save gets past the previous check. The
        // order of the texts shows that the regulation is checked first, then the programme, then
        // the counts.
        CurTestCode = 1;
        CurProgCode = 0;
        drive::click(card, "bSave");
        CurProgCode = 1;
        drive::click(card, "bSave");
        QVERIFY(card->isVisible());
        drive::click(card, "bExit");
    }));
    QStringList texts;
    for (const dlg::MessageRequest& box : m_fx->dialogs->messages()) {
        QCOMPARE(box.caption, QStringLiteral("Внимание"));
        QCOMPARE(box.icon, dlg::Icon::Information);
        texts << box.text;
    }
    QCOMPARE(texts, QStringList({"Выберите РЕГЛАМЕНТ ТЕСТИРОВАНИЯ", "Выберите ПРОГРАММУ",
                                 "Задайте количество вопросов по документам"}));
    // No refusal wrote rows.
    QCOMPARE(taskRows(2), QStringList());
}

// "+", no name or only blanks, then "…", a regulation and a count, "Сохранить": refused as the
// list refuses such a row, naming the column; nothing is stored and the editor stays open.
void TestTemplates::namelessTemplateRefused_data()
{
    QTest::addColumn<QString>("name"); // null: nothing typed
    // A null name skips setCell entirely; the blanks row types three spaces.
    QTest::newRow("nothing typed") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

void TestTemplates::namelessTemplateRefused()
{
    QFETCH(QString, name);
    TfmTaskList* list = openList();
    DBGrid* templates = drive::grid(list, "ehTaskList");
    templates->clickNavigatorButton(Nav::Insert);
    if (!name.isNull())
        QVERIFY(drive::setCell(templates, 2, ColTaskName, name));
    m_fx->dialogs->answer(Answer::Ok);
    bool openAfterSave = false;
    QVERIFY(openCard(list, [&](QWidget* card) {
        {
            drive::WhenModal picker([](QWidget* types) {
                static_cast<TfmTestTypeList*>(types)->dstTestType->setRecNo(2);
                drive::click(types, "bSelect");
            });
            drive::click(card, "bTestType");
            QVERIFY(picker.shown());
        }
        QVERIFY(drive::setCell(drive::grid(card, "ehDoc"), 0, ColSelQuest, "2"));
        drive::click(card, "bSave");
        // Visibility is read right after the save, before bExit closes the editor.
        openAfterSave = card->isVisible();
        drive::click(card, "bExit");
    }));
    QVERIFY(openAfterSave);
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QCOMPARE(m_fx->dialogs->lastMessage().caption, QStringLiteral("Ошибка"));
    QCOMPARE(m_fx->dialogs->lastMessage().text,
             QStringLiteral("Сохранение прервано!\r\n\r\nПоле \"Шаблон теста\" должно быть "
                            "заполнено."));
    // Only the two stored templates remain, and code 11, which the new template gets in
    // templateMadeThroughFormsIsStored, has no rows.
    QCOMPARE(testenv::selectRows(m_fx->path, "select count(*) from Task where TaskCode > 2"),
             QStringList{"0"});
    QCOMPARE(taskRows(11), QStringList());
}

void TestTemplates::countsRefusedAndLimited_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");
    QTest::newRow("within") << "3"
                            << "3" << false;
    QTest::newRow("above what is available") << "9"
                                             << "4" << false;
    QTest::newRow("negative") << "-3"
                              << "0" << true;
    QTest::newRow("not a number") << "три"
                                  << "0" << true;
}

void TestTemplates::countsRefusedAndLimited()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    TfmTaskList* list = openList();
    drive::grid(list, "ehTaskList")->clickNavigatorButton(Nav::Edit);
    QVERIFY(openCard(list, [&](QWidget* card) {
        DBGrid* docs = drive::grid(card, "ehDoc");
        // Setting 1 first shows that a refused entry yields 0, not the previous value.
        QVERIFY(drive::setCell(docs, 1, ColSelQuest, "1"));
        // An Ok is queued only when an error box is expected.
        if (refused)
            m_fx->dialogs->answer(Answer::Ok);
        QVERIFY(drive::setCell(docs, 1, ColSelQuest, typed));
        QCOMPARE(docs->displayText(1, ColSelQuest), shown);
        // The panel's plan (theme index 0, document index 1) must hold the same number the grid
        // shows.
        QCOMPARE(fmTaskCard->panel()->plan().Tema(0).Docs[1].SelQuest, shown.toInt());
        drive::click(card, "bExit");
    }));
    if (refused) {
        QCOMPARE(m_fx->dialogs->messages().size(), 1);
        QCOMPARE(m_fx->dialogs->lastMessage().text, QStringLiteral("Введите целое число"));
        QCOMPARE(m_fx->dialogs->lastMessage().caption, QStringLiteral("Ошибка"));
        QCOMPARE(m_fx->dialogs->lastMessage().icon, dlg::Icon::Error);
    } else {
        QVERIFY(m_fx->dialogs->messages().isEmpty());
    }
}

void TestTemplates::sortedThemeGridKeepsCountsWithTheirTheme()
{
    TfmTaskList* list = openList();
    drive::grid(list, "ehTaskList")->clickNavigatorButton(Nav::Edit);
    QVERIFY(openCard(list, [](QWidget* card) {
        DBGrid* temas = drive::grid(card, "ehTemaList");
        // Two title clicks reverse the order, and first() then moves to theme 2 at the top.
        temas->clickTitle(0);
        temas->clickTitle(0); // theme 2 first
        temas->dataSet()->first();
        QCOMPARE(temas->displayText(0, 0), QStringLiteral("2"));
        QCOMPARE(docRows(card), QStringList({"group 3/1+4/1:1"}));
        QVERIFY(drive::setCell(drive::grid(card, "ehDoc"), 0, ColSelQuest, "5"));
        // The new count 5 stays with theme 2's row, and theme 1 keeps its 2, although the sorted
        // rows no longer follow the theme order.
        QCOMPARE(temas->cellParams(0, 4).text, QStringLiteral("5"));
        QCOMPARE(temas->cellParams(1, 4).text, QStringLiteral("2"));
        temas->dataSet()->last();
        QCOMPARE(docRows(card),
                 QStringList({"Инструкция по охране труда:2", "Правила пожарной безопасности:0"}));
        drive::click(card, "bSave");
    }));
    // After the save, the group's count 5 is on both member rows, and the stale row 2/9 seen in
    // storedTemplateShownReadOnly is no longer stored.
    QCOMPARE(taskRows(1), QStringList({"1/1/2/0", "2/3/5/1", "2/4/5/1"}));
}

void TestTemplates::failedSaveChangesNothingAndKeepsPlan()
{
    TfmTaskList* list = openList();
    drive::grid(list, "ehTaskList")->clickNavigatorButton(Nav::Edit);
    // The rename is typed into the list's row 0 before the editor opens, so the save must carry
    // both the name and the rows.
    QVERIFY(drive::setCell(drive::grid(list, "ehTaskList"), 0, ColTaskName, "Шаблон бригадиров"));
    QVERIFY(openCard(list, [this, list](QWidget* card) {
        DBGrid* docs = drive::grid(card, "ehDoc");
        QVERIFY(drive::setCell(docs, 1, ColSelQuest, "3"));
        {
            // Another connection holds an uncommitted update on theme 2's row for document 9 only
            // while this block runs. The save clicked inside it fails, and the lock is gone for
            // the second save.
            testenv::RowLock held(
                m_fx->path, "update TaskList set QuestCnt = 9 where TaskCode = 1 and DocCode = 9");
            m_fx->dialogs->answer(Answer::Ok);
            drive::click(card, "bSave");
        }
        QVERIFY(card->isVisible());
        QCOMPARE(m_fx->dialogs->messages().size(), 1);
        // The fixed text with the reason below it, and the database's cause as the second
        // paragraph.
        const QStringList paragraphs = m_fx->dialogs->lastMessage().text.split("\r\n\r\n");
        QCOMPARE(paragraphs.first(), QStringLiteral("Сохранение прервано!\r\nЗапись в это же "
                                                    "время изменяет другой пользователь."));
        QVERIFY2(paragraphs.size() == 2 &&
                     paragraphs[1].contains("update conflicts with concurrent update"),
                 qPrintable(m_fx->dialogs->lastMessage().text));
        QCOMPARE(m_fx->dialogs->lastMessage().caption, QStringLiteral("Ошибка"));
        // The failed save left every row as stored, the stale 2/9 row included.
        QCOMPARE(taskRows(1), QStringList({"1/1/2/0", "2/3/1/1", "2/4/1/1", "2/9/3/0"}));
        // The new name goes with the rows: neither is stored, the list keeps it as typed.
        QCOMPARE(testenv::selectRows(m_fx->path,
                                     "select TaskName, TestCode from Task where TaskCode = 1"),
                 QStringList{"Шаблон мастеров/1"});
        // The list stays in Edit with the typed name, so the later save can still store it.
        QCOMPARE(list->dstTask->state(), data::DataSetBase::State::Edit);
        QCOMPARE(list->dstTask->fieldByName("TASKNAME").asString(), "Шаблон бригадиров");
        // The plan and the theme shown are as they were; the next save writes them.
        QCOMPARE(docRows(card),
                 QStringList({"Инструкция по охране труда:2", "Правила пожарной безопасности:3"}));
        // Theme 2's group is set to 4 and theme 1's first document to 1 before the retry. Document
        // 2 keeps the 3 typed before the failure.
        showTema(2);
        QVERIFY(drive::setCell(docs, 0, ColSelQuest, "4"));
        showTema(1);
        QVERIFY(drive::setCell(docs, 0, ColSelQuest, "1"));
        drive::click(card, "bSave");
        QVERIFY(!card->isVisible());
    }));
    // Still the one box from the failed save; the retry raised none.
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    // The retry stores the rename and every count, and drops the stale 2/9 row.
    QCOMPARE(taskRows(1), QStringList({"1/1/1/0", "1/2/3/0", "2/3/4/1", "2/4/4/1"}));
    QCOMPARE(testenv::selectRows(m_fx->path, "select TaskName from Task where TaskCode = 1"),
             QStringList{"Шаблон бригадиров"});
    QCOMPARE(list->dstTask->state(), data::DataSetBase::State::Browse);
    QCOMPARE(list->dstTask->fieldByName("TASKNAME").asString(), "Шаблон бригадиров");
}

void TestTemplates::saveRenumbersGroupsOfThemesShownOnly_data()
{
    // showSecond decides whether theme 2 is ever made the shown theme before the save.
    QTest::addColumn<bool>("showSecond");
    QTest::addColumn<QStringList>("rows");
    // Stored: theme 1's documents 1 and 2 as group 4, theme 2's documents 3 and 4 as group 5.
    QTest::newRow("second theme never shown")
        << false << QStringList({"1/1/2/1", "1/2/2/1", "2/3/1/5", "2/4/1/5"});
    QTest::newRow("both themes shown")
        << true << QStringList({"1/1/2/1", "1/2/2/1", "2/3/1/1", "2/4/1/1"});
}

void TestTemplates::saveRenumbersGroupsOfThemesShownOnly()
{
    QFETCH(bool, showSecond);
    QFETCH(QStringList, rows);
    // The statements run in order. Document 1 joins group 4, a row for document 2 in group 4 is
    // added, and only then are the rows still in group 1 (theme 2's group) moved to 5. This leaves
    // groups 4 and 5 as described in the data rows.
    testenv::execute(m_fx->path, {"update TaskList set Grp = 4 where TaskCode = 1 and DocCode = 1",
                                  "insert into TaskList values (1, 1, 1, 2, 1, 2, 4)",
                                  "update TaskList set Grp = 5 where TaskCode = 1 and Grp = 1"});
    TfmTaskList* list = openList();
    drive::grid(list, "ehTaskList")->clickNavigatorButton(Nav::Edit);
    QVERIFY(openCard(list, [showSecond](QWidget* card) {
        // Theme 1's group 4 shows as one row with its count 2; after the save it is stored as
        // group 1.
        QCOMPARE(docRows(card), QStringList({"group 1/1+2/1:2"}));
        if (showSecond) {
            showTema(2);
            QCOMPARE(docRows(card), QStringList({"group 3/1+4/1:1"}));
        }
        drive::click(card, "bSave");
        QVERIFY(!card->isVisible());
    }));
    QVERIFY(m_fx->dialogs->messages().isEmpty());
    QCOMPARE(taskRows(1), rows);
}

void TestTemplates::deleteTakesTemplateRows_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<int>("rows");
    // No keeps both templates and template 1's four rows. Yes removes template 1 and all its
    // TaskList rows, leaving template 2.
    QTest::newRow("no") << Answer::No << QStringList{"1", "2"} << 4;
    QTest::newRow("yes") << Answer::Yes << QStringList{"2"} << 0;
}

void TestTemplates::deleteTakesTemplateRows()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, tasks);
    QFETCH(int, rows);
    TfmTaskList* list = openList();
    m_fx->dialogs->answer(answer);
    drive::grid(list, "ehTaskList")->clickNavigatorButton(Nav::Delete);
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    // The question names the current row, the first template.
    QCOMPARE(m_fx->dialogs->lastMessage().text, QStringLiteral("Удалить\r\n\"Шаблон мастеров\"?"));
    // No updates are left pending in the list: after either answer, the data set and the database
    // already agree.
    QVERIFY(!list->dstTask->updatesPending());
    QCOMPARE(list->dstTask->recordCount(), tasks.size());
    QCOMPARE(testenv::selectRows(m_fx->path, "select TaskCode from Task order by 1"), tasks);
    QCOMPARE(taskRows(1).size(), rows);
}

DODO_TEST_MAIN(TestTemplates)
#include "tst_Templates.moc"
