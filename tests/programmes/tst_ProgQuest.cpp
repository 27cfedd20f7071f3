// The programme list of the content program and the items of a programme, driven from the
// main menu on a fresh question bank with scripted boxes: the lists of each state, adding
// and removing by scope with the templates cleaned where a pair is left empty, a removal
// that fails, lists the database refuses to show again, viewing, picking, a new programme
// stored before its items open, and the printed list. Rows are read over a connection of
// their own.
#include "../mainform/MainFixture.h"
#include "TestMain.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "EditorProgList.h"
#include "FormDriver.h"
#include "HtmlView.h"
#include "PdfText.h"
#include "Preview.h"
#include "ProgFixture.h"
#include "ProgQuest.h"
#include "TestEnv.h"
#include "ViewAllAns.h"
#include "ViewPict.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using dbcreate::Kind;
using dlg::Answer;
using Nav = DBGrid::NavButton;

namespace {

constexpr int ColProgName = 3;

using progfixture::AllMembers;
using progfixture::AllTemplates;

// Keys of a list's rows as "code/level", in its order.
QStringList keys(const data::DataSet* ds, const char* code, const char* level)
{
    QStringList out;
    const int c = ds->fieldByName(QLatin1String(code)).index();
    const int l = ds->fieldByName(QLatin1String(level)).index();
    for (int row = 0; row < ds->recordCount(); ++row)
        out << ds->valueAt(row, c).toString() + u'/' + ds->valueAt(row, l).toString();
    return out;
}

TfmProgQuest* asForm(QWidget* w)
{
    auto* form = qobject_cast<TfmProgQuest*>(w);
    if (!form)
        QTest::qFail("the items of the programme did not open", __FILE__, __LINE__);
    return form;
}

// Focus enters the grid (from another grid), at a column when given, as a click would.
void enter(QWidget* form, const char* gridName, int column = -1)
{
    DBGrid* other =
        drive::grid(form, qstrcmp(gridName, "ehProgList") ? "ehProgList" : "ehTemaList");
    other->setFocus();
    QApplication::processEvents();
    DBGrid* grid = drive::grid(form, gridName);
    if (column >= 0)
        grid->setCurrentColumn(column);
    grid->setFocus();
    QApplication::processEvents();
}

} // namespace

class TestProgQuest : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainFixture> f;
    QString m_path;

    QStringList storedMembers() { return progfixture::membership(m_path); }
    QStringList storedTemplates() { return progfixture::templateRows(m_path); }

    // Opens the programme list from the menu and runs action on it.
    void onList(const std::function<void(QWidget*)>& action)
    {
        drive::WhenModal list(action);
        fmMain->findChild<QAction*>(QStringLiteral("nTrainingProg"))->trigger();
        QVERIFY(list.shown());
    }
    // From the list, the items of programme code/level: for changing when edit is set (the
    // row is put into edit state first), for viewing otherwise.
    void onItems(QWidget* list, int code, int level, bool edit,
                 const std::function<void(TfmProgQuest*)>& action)
    {
        DBGrid* grid = drive::grid(list, "ehProgList");
        QVERIFY(grid->dataSet()->locate("ProgCode;ProgLevel", {code, level}));
        if (edit)
            grid->clickNavigatorButton(Nav::Edit);
        drive::WhenModal form([&](QWidget* w) { action(asForm(w)); });
        QVERIFY(grid->clickCellButton(grid->currentRow(), ColProgName));
        QVERIFY(form.shown());
    }

private slots:
    void init()
    {
        f = std::make_unique<MainFixture>();
        m_path = f->fresh.create(Kind::Btz);
        testenv::execute(m_path, progfixture::rows());
        dm->DB_BTZ->setDatabaseName(m_path);
        ScriptedResponder quiet;
        QVERIFY(fmMain->CheckDB(DatabaseKind::QuestionBank));
        CurLevel = 2;
    }
    void cleanup() { f.reset(); }

    void programmeList();
    void listsPerState();
    void changes_data();
    void changes();
    void failedRemovalLeavesNothing();
    void refusedRedisplayIsShown();
    void viewing();
    void pickModeKeepsTheChoice();
    void newProgrammeIsStoredFirst();
    void printedList();
    void search();
    void itemPicture();
};

// From the menu the list starts on the first programme; a programme below CurLevel is grey
// and takes neither changes nor a delete; a new one takes CurLevel; "Номер" is not shown.
void TestProgQuest::programmeList()
{
    ScriptedResponder dialogs(true);
    CurProgCode = 3;
    CurProgLevel = 1;
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    onList([&](QWidget* list) {
        QCOMPARE(list->windowTitle(), QStringLiteral("Справочник программ обучения"));
        DBGrid* grid = drive::grid(list, "ehProgList");
        QCOMPARE(grid->dataSet()->fieldByName("PROGCODE").asInteger(), 1);
        QVERIFY(!grid->columnByField("PROGNUM")->isVisible());
        QVERIFY(!drive::child<QPushButton>(list, "bSelect")->isVisible());
        QCOMPARE(grid->allowedOperations(),
                 DBGrid::Operations(DBGrid::Operation::Insert | DBGrid::Operation::Update |
                                    DBGrid::Operation::Delete));
        QVERIFY(grid->dataSet()->locate("ProgCode;ProgLevel", {3, 1}));
        QCOMPARE(grid->cellParams(grid->currentRow(), ColProgName).foreground, grey);
        QCOMPARE(grid->allowedOperations(), DBGrid::Operations(DBGrid::Operation::Insert));
        grid->clickNavigatorButton(Nav::Insert);
        QCOMPARE(grid->dataSet()->fieldByName("PROGLEVEL").asInteger(), 2);
        grid->clickNavigatorButton(Nav::Cancel);
        drive::click(list, "bExit");
    });
    QCOMPARE(CurProgCode, 0);
}

// The removal state lists what P holds (the unlinked D3 shows under no theme), the addition
// state what it lacks; the count titles follow the state and the scope starts empty.
void TestProgQuest::listsPerState()
{
    ScriptedResponder dialogs(true);
    onList([&](QWidget* list) {
        onItems(list, 1, 2, true, [&](TfmProgQuest* form) {
            QCOMPARE(form->state(), TfmProgQuest::State::Removal);
            QVERIFY(!drive::child<QPushButton>(form, "bDel")->isEnabled());
            QCOMPARE(form->dstProg->fieldByName("QCNT").asInteger(), 5);
            QCOMPARE(keys(form->dstTema, "TEMACODE", "TEMALEVEL"), QStringList({"1/1"}));
            QCOMPARE(keys(form->dstTemaDoc, "DOCCODE", "DOCLEVEL"), QStringList({"1/1", "2/1"}));
            QCOMPARE(form->dstTemaDoc->fieldByName("QCNT").asInteger(), 3);
            QCOMPARE(keys(form->dstProgQuest, "SYSQUESTCODE", "SYSQUESTLEVEL"),
                     QStringList({"1/1", "2/1", "3/1"}));
            QCOMPARE(drive::grid(form, "ehDocList")->columnByField("QCNT")->title(),
                     QStringLiteral("Включено заданий"));
            // The grid (and the item grid's column) entered chooses the scope, which the
            // label names.
            using Scope = TfmProgQuest::Scope;
            const struct
            {
                const char* grid;
                int column;
                Scope scope;
                const char* label;
            } scopes[] = {{"ehDocList", -1, Scope::Document, "документа"},
                          {"ehTemaList", -1, Scope::Theme, "темы"},
                          {"ehQuestList", 0, Scope::Item, "задания"},
                          {"ehQuestList", 2, Scope::Section, "раздела"},
                          {"ehQuestList", 3, Scope::Chapter, "главы"},
                          {"ehProgList", -1, Scope::None, ""}};
            for (const auto& s : scopes) {
                enter(form, s.grid, s.column);
                QCOMPARE(form->ScopeKind, s.scope);
                QCOMPARE(drive::child<QLabel>(form, "lbTypeDoc")->text(),
                         QString::fromUtf8(s.label));
                QCOMPARE(drive::child<QPushButton>(form, "bDel")->isEnabled(),
                         s.scope != Scope::None);
            }

            drive::child<QRadioButton>(form, "rbAdd")->click();
            QCOMPARE(form->state(), TfmProgQuest::State::Addition);
            QVERIFY(!drive::child<QRadioButton>(form, "rbAdd")->isEnabled());
            QVERIFY(drive::child<QPushButton>(form, "bAdd")->isVisible());
            QVERIFY(!drive::child<QPushButton>(form, "bDel")->isVisible());
            QCOMPARE(drive::grid(form, "ehProgList")->columnByField("QCNT")->title(),
                     QStringLiteral("Не включено заданий"));
            QCOMPARE(form->dstProg->fieldByName("QCNT").asInteger(), 2);
            QCOMPARE(keys(form->dstTema, "TEMACODE", "TEMALEVEL"), QStringList({"1/1", "2/1"}));
            // The theme stays current; of its documents only D2 has an item outside P.
            QCOMPARE(form->dstTema->fieldByName("TEMACODE").asInteger(), 1);
            QCOMPARE(keys(form->dstTemaDoc, "DOCCODE", "DOCLEVEL"), QStringList({"2/1"}));
            QCOMPARE(keys(form->dstProgQuest, "SYSQUESTCODE", "SYSQUESTLEVEL"),
                     QStringList({"5/1"}));
            drive::click(form, "bExit");
        });
        drive::click(list, "bExit");
    });
}

void TestProgQuest::changes_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<int>("column"); // of the item grid; -1: none
    QTest::addColumn<int>("doc");    // document made current (0: the first)
    QTest::addColumn<int>("item");   // item made current (0: the first)
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QStringList>("templates");
    QTest::addColumn<int>("shown"); // the programme's count afterwards

    const QString D1 = QStringLiteral("Документ Д1");
    QTest::newRow("remove the last item of a pair: P's templates lose it")
        << false << "ehQuestList" << -1 << 2 << 4 << QString() << true
        << QStringList{"1/2/1,2,3,6", "2/2/1,4", "3/1/1"}
        << QStringList{"10/1/1", "20/1/1", "20/1/2"} << 4;
    QTest::newRow("remove one item of three: kept")
        << false << "ehQuestList" << -1 << 1 << 1 << QString() << true
        << QStringList{"1/2/2,3,4,6", "2/2/1,4", "3/1/1"} << AllTemplates << 4;
    QTest::newRow("remove section 1, section 2 stays: kept")
        << false << "ehQuestList" << 2 << 1 << 1
        << "Удалить все вопросы раздела: 1\r\nв документе: " + D1 + "?" << true
        << QStringList{"1/2/3,4,6", "2/2/1,4", "3/1/1"} << AllTemplates << 3;
    QTest::newRow("remove a chapter")
        << false << "ehQuestList" << 3 << 1 << 2
        << "Удалить все вопросы главы: 2\r\nв документе: " + D1 + "?" << true
        << QStringList{"1/2/1,3,4,6", "2/2/1,4", "3/1/1"} << AllTemplates << 4;
    QTest::newRow("remove a document") << false << "ehDocList" << -1 << 1 << 0
                                       << "Удалить все вопросы по документу: \r\n" + D1 + "?"
                                       << true << QStringList{"1/2/4,6", "2/2/1,4", "3/1/1"}
                                       << QStringList{"10/1/2", "20/1/1", "20/1/2"} << 2;
    QTest::newRow("remove a theme: its unlinked item stays")
        << false << "ehTemaList" << -1 << 0 << 0
        << QStringLiteral("Удалить все вопросы по теме: \r\nТема Т1?") << true
        << QStringList{"1/2/6", "2/2/1,4", "3/1/1"} << QStringList{"20/1/1", "20/1/2"} << 1;
    QTest::newRow("No changes nothing")
        << false << "ehTemaList" << -1 << 0 << 0
        << QStringLiteral("Удалить все вопросы по теме: \r\nТема Т1?") << false << AllMembers
        << AllTemplates << 5;
    QTest::newRow("add an item") << true << "ehQuestList" << -1 << 2 << 5 << QString() << true
                                 << QStringList{"1/2/1,2,3,4,5,6", "2/2/1,4", "3/1/1"}
                                 << AllTemplates << 1;
    QTest::newRow("add a theme") << true << "ehTemaList" << -1 << 0 << 0
                                 << QStringLiteral("Добавить все вопросы по теме: \r\nТема Т1?")
                                 << true << QStringList{"1/2/1,2,3,4,5,6", "2/2/1,4", "3/1/1"}
                                 << AllTemplates << 1;
    QTest::newRow("add a section")
        << true << "ehQuestList" << 2 << 2 << 5
        << QStringLiteral("Добавить все вопросы раздела: 1\r\nв документе: Документ Д2?") << true
        << QStringList{"1/2/1,2,3,4,5,6", "2/2/1,4", "3/1/1"} << AllTemplates << 1;
}

void TestProgQuest::changes()
{
    QFETCH(bool, adding);
    QFETCH(QString, gridName);
    QFETCH(int, column);
    QFETCH(int, doc);
    QFETCH(int, item);
    QFETCH(QString, question);
    QFETCH(bool, yes);
    QFETCH(QStringList, members);
    QFETCH(QStringList, templates);
    QFETCH(int, shown);

    ScriptedResponder dialogs(true);
    onList([&](QWidget* list) {
        onItems(list, 1, 2, true, [&](TfmProgQuest* form) {
            if (adding)
                drive::child<QRadioButton>(form, "rbAdd")->click();
            if (doc)
                QVERIFY(form->dstTemaDoc->locate("DocCode;DocLevel", {doc, 1}));
            if (item)
                QVERIFY(form->dstProgQuest->locate("SysQuestCode;SysQuestLevel", {item, 1}));
            enter(form, gridName.toLatin1().constData(), column);
            if (!question.isEmpty())
                dialogs.answer(yes ? Answer::Yes : Answer::No);
            drive::click(form, adding ? "bAdd" : "bDel");
            if (!question.isEmpty()) {
                QCOMPARE(dialogs.messages().size(), 1);
                QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
                QCOMPARE(dialogs.lastMessage().text, question);
                QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::None);
                // Enter takes away nothing: it adds, and it says no to a removal.
                QVERIFY(dialogs.lastMessage().defaultButton ==
                        (adding ? dlg::DefaultButton::Positive : dlg::DefaultButton::Negative));
            }
            QCOMPARE(storedMembers(), members);
            QCOMPARE(storedTemplates(), templates);
            QCOMPARE(form->dstProg->fieldByName("QCNT").asInteger(), shown);
            // The theme row stays listed even when nothing of it is left.
            QCOMPARE(form->dstTema->fieldByName("TEMACODE").asInteger(), 1);
            drive::click(form, "bExit");
        });
        drive::click(list, "bExit");
    });
}

// Another attachment holds a link of D2: the removal of the theme stops there with the
// database's message, nothing of it is stored, and the lists and the form work on.
void TestProgQuest::failedRemovalLeavesNothing()
{
    ScriptedResponder dialogs(true);
    auto lock = std::make_unique<testenv::RowLock>(
        m_path, "update QuestProg set SysQuestLevel = 1 where ProgCode = 1 and SysQuestCode = 4");
    onList([&](QWidget* list) {
        onItems(list, 1, 2, true, [&](TfmProgQuest* form) {
            enter(form, "ehTemaList");
            dialogs.answers({Answer::Yes, Answer::Ok});
            drive::click(form, "bDel");
            QCOMPARE(dialogs.messages().size(), 2);
            QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Ошибка"));
            QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Error);
            QCOMPARE(storedMembers(), AllMembers);
            QCOMPARE(storedTemplates(), AllTemplates);
            QVERIFY(!dm->IBTransaction2->active());
            QCOMPARE(form->dstProg->fieldByName("QCNT").asInteger(), 5);
            QCOMPARE(keys(form->dstTemaDoc, "DOCCODE", "DOCLEVEL"), QStringList({"1/1", "2/1"}));

            lock.reset();
            QVERIFY(form->dstTemaDoc->locate("DocCode;DocLevel", {2, 1}));
            enter(form, "ehDocList");
            dialogs.answer(Answer::Yes);
            drive::click(form, "bDel");
            QCOMPARE(storedMembers(), QStringList({"1/2/1,2,3,6", "2/2/1,4", "3/1/1"}));
            QCOMPARE(keys(form->dstTemaDoc, "DOCCODE", "DOCLEVEL"), QStringList({"1/1"}));
            drive::click(form, "bExit");
        });
        drive::click(list, "bExit");
    });
}

// The lists shown again after a change meet a database that refuses them (another
// attachment has dropped the column of the themes' names): the change stays stored and the
// database's message is shown as every error is.
void TestProgQuest::refusedRedisplayIsShown()
{
    ScriptedResponder dialogs(true);
    onList([&](QWidget* list) {
        onItems(list, 1, 2, true, [&](TfmProgQuest* form) {
            drive::child<QRadioButton>(form, "rbAdd")->click();
            QVERIFY(form->dstTemaDoc->locate("DocCode;DocLevel", {2, 1}));
            QVERIFY(form->dstProgQuest->locate("SysQuestCode;SysQuestLevel", {5, 1}));
            enter(form, "ehQuestList");
            testenv::execute(m_path, "alter table Tema drop TemaName");
            dialogs.answer(Answer::Ok);
            drive::click(form, "bAdd");
            QCOMPARE(storedMembers(), QStringList({"1/2/1,2,3,4,5,6", "2/2/1,4", "3/1/1"}));
            QCOMPARE(dialogs.messages().size(), 1);
            const dlg::MessageRequest box = dialogs.lastMessage();
            QCOMPARE(box.caption, QStringLiteral("Ошибка"));
            QCOMPARE(box.icon, dlg::Icon::Error);
            QVERIFY2(box.text.contains("Column unknown") && box.text.contains("TEMANAME"),
                     qPrintable(box.text));
            drive::click(form, "bExit");
        });
        drive::click(list, "bExit");
    });
}

// A row in browse state, and a programme below CurLevel even while EditMode is on, open
// the items for viewing only.
void TestProgQuest::viewing()
{
    ScriptedResponder dialogs(true);
    const auto checkViewing = [](TfmProgQuest* form) {
        QCOMPARE(form->state(), TfmProgQuest::State::Viewing);
        QCOMPARE(form->windowTitle(), QStringLiteral("Просмотр содержимого программы"));
        QCOMPARE(drive::grid(form, "ehProgList")->columnByField("PROGNAME")->title(),
                 QStringLiteral("Программа"));
        QCOMPARE(drive::grid(form, "ehTemaList")->columnByField("TEMANAME")->title(),
                 QStringLiteral("Тема"));
        QCOMPARE(drive::grid(form, "ehDocList")->columnByField("QCNT")->title(),
                 QStringLiteral("Заданий"));
        QVERIFY(!drive::child<QRadioButton>(form, "rbAdd")->isEnabled());
        QVERIFY(!drive::child<QPushButton>(form, "bAdd")->isVisible());
        QVERIFY(!drive::child<QPushButton>(form, "bDel")->isVisible());
        QVERIFY(!EditMode);
    };
    onList([&](QWidget* list) {
        onItems(list, 1, 2, false, [&](TfmProgQuest* form) {
            checkViewing(form);
            QCOMPARE(keys(form->dstProgQuest, "SYSQUESTCODE", "SYSQUESTLEVEL"),
                     QStringList({"1/1", "2/1", "3/1"}));
            drive::click(form, "bExit");
        });
        drive::click(list, "bExit");
    });

    CurProgCode = 3;
    CurProgLevel = 1;
    EditMode = true;
    drive::WhenModal form([&](QWidget* w) {
        checkViewing(asForm(w));
        QCOMPARE(keys(asForm(w)->dstProgQuest, "SYSQUESTCODE", "SYSQUESTLEVEL"),
                 QStringList({"1/1"}));
        drive::click(w, "bExit");
    });
    TfmProgQuest::Execute(fmMain);
    QVERIFY(form.shown());
}

// In pick mode the grid takes no typing; the items open for viewing and leave the globals;
// "Выход" returns nothing new; "Выбрать" returns the row.
void TestProgQuest::pickModeKeepsTheChoice()
{
    ScriptedResponder dialogs(true);
    CurProgCode = 2;
    CurProgLevel = 2;
    CurProgName = QStringLiteral("Программа Q");
    {
        drive::WhenModal list([&](QWidget* w) {
            DBGrid* grid = drive::grid(w, "ehProgList");
            QCOMPARE(grid->dataSet()->fieldByName("PROGCODE").asInteger(), 2); // the last choice
            QVERIFY(grid->isReadOnly());
            onItems(w, 1, 2, false, [](TfmProgQuest* form) {
                QCOMPARE(form->state(), TfmProgQuest::State::Viewing);
                QCOMPARE(CurProgCode, 1); // the items shown are those of P
                drive::click(form, "bExit");
            });
            QCOMPARE(CurProgCode, 2);
            drive::click(w, "bExit");
        });
        QVERIFY(!TEditorProgList::Pick(fmMain));
        QVERIFY(list.shown());
    }
    QCOMPARE(CurProgCode, 2);
    QCOMPARE(CurProgLevel, 2);
    QCOMPARE(CurProgName, QStringLiteral("Программа Q"));

    drive::WhenModal list([&](QWidget* w) {
        QVERIFY(drive::grid(w, "ehProgList")->dataSet()->locate("ProgCode;ProgLevel", {3, 1}));
        drive::click(w, "bSelect");
    });
    QVERIFY(TEditorProgList::Pick(fmMain));
    QCOMPARE(CurProgCode, 3);
    QCOMPARE(CurProgLevel, 1);
    QCOMPARE(CurProgName, QStringLiteral("Программа нижнего уровня"));
}

// Insert, a name, then the cell button: the programme is stored before its items open, for
// changing. When the store fails (the code is taken), the error is shown and nothing opens.
void TestProgQuest::newProgrammeIsStoredFirst()
{
    ScriptedResponder dialogs(true);
    testenv::execute(m_path, "set generator GN_PROGCODE to 10");
    onList([&](QWidget* list) {
        DBGrid* grid = drive::grid(list, "ehProgList");
        grid->clickNavigatorButton(Nav::Insert);
        QVERIFY(drive::setCell(grid, grid->currentRow(), ColProgName, "Новая программа"));
        QVERIFY(grid->dataSet()->isEditing());
        drive::WhenModal form([&](QWidget* w) {
            TfmProgQuest* items = asForm(w);
            QCOMPARE(items->state(), TfmProgQuest::State::Removal);
            QCOMPARE(testenv::selectRows(m_path, "select ProgCode, ProgLevel, ProgName from "
                                                 "Programm where ProgCode = 11"),
                     QStringList({"11/2/Новая программа"}));
            drive::child<QRadioButton>(items, "rbAdd")->click();
            QCOMPARE(keys(items->dstTema, "TEMACODE", "TEMALEVEL"), QStringList({"1/1", "2/1"}));
            QVERIFY(items->dstTemaDoc->locate("DocCode;DocLevel", {2, 1}));
            enter(items, "ehDocList");
            dialogs.answer(Answer::Yes);
            drive::click(items, "bAdd");
            drive::click(items, "bExit");
        });
        QVERIFY(grid->clickCellButton(grid->currentRow(), ColProgName));
        QVERIFY(form.shown());
        QCOMPARE(CurProgCode, 11);
        QCOMPARE(storedMembers().value(3), QStringLiteral("11/2/4,5"));

        testenv::execute(m_path, "set generator GN_PROGCODE to 0"); // the next code is P's
        grid->clickNavigatorButton(Nav::Insert);
        QVERIFY(drive::setCell(grid, grid->currentRow(), ColProgName, "Повтор"));
        dialogs.answer(Answer::Ok);
        drive::WhenModal never([](QWidget* w) { w->close(); });
        QVERIFY(grid->clickCellButton(grid->currentRow(), ColProgName));
        QVERIFY(!never.shown());
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Ошибка"));
        QCOMPARE(testenv::selectRows(m_path, "select count(*) from Programm"), QStringList({"4"}));
        // What was typed stays: leaving the list tries it once more and stays open.
        dialogs.answer(Answer::Ok);
        drive::click(list, "bExit");
        QVERIFY(list->isVisible());
        QCOMPARE(grid->dataSet()->fieldByName("PROGNAME").asString(), QStringLiteral("Повтор"));
        grid->clickNavigatorButton(Nav::Cancel);
        drive::click(list, "bExit");
    });
}

// "Печать" previews the document's items in their order under the title of the state;
// printing unticks "Все ответы", and the answers view closes with the form.
void TestProgQuest::printedList()
{
    ScriptedResponder dialogs(true);
    onList([&](QWidget* list) {
        onItems(list, 1, 2, true, [&](TfmProgQuest* form) {
            auto* allAnswers = drive::child<QCheckBox>(form, "cbAllAnsQuest");
            allAnswers->click();
            QVERIFY(fmViewAllAns);
            QVERIFY(form->dstProgQuest->locate("SysQuestCode;SysQuestLevel", {2, 1}));
            QCOMPARE(CurSysQuestCode, 2);
            for (const bool adding : {false, true}) {
                if (adding)
                    drive::child<QRadioButton>(form, "rbAdd")->click();
                const QString pdf = testenv::tempPath(adding ? QStringLiteral("outside.pdf")
                                                             : QStringLiteral("inside.pdf"));
                dialogs.path(pdf);
                drive::WhenModal preview([](QWidget* w) {
                    auto* p = qobject_cast<report::Preview*>(w);
                    QVERIFY(p);
                    QVERIFY(p->exportTo(report::Preview::Format::Pdf));
                });
                drive::click(form, "bPrint");
                QVERIFY(preview.shown());
                const QStringList lines = testenv::textLines(testenv::pdfToText(pdf));
                QVERIFY2(!lines.isEmpty(), "no PDF text");
                QCOMPARE(lines.value(0),
                         adding
                             ? QStringLiteral("Список тестовых заданий, не входящих в программу:")
                             : QStringLiteral("Список тестовых заданий, входящих в программу:"));
                const QString text = lines.join(u'\n');
                if (adding) {
                    QVERIFY(text.contains(QStringLiteral("Второй вопрос документа Д2")));
                } else {
                    const auto at = [&](const char* s) {
                        return text.indexOf(QString::fromUtf8(s));
                    };
                    QVERIFY(at("Вопрос раздела 1 главы 1") >= 0);
                    QVERIFY(at("Вопрос раздела 1 главы 1") < at("Вопрос раздела 1 главы 2"));
                    QVERIFY(at("Вопрос раздела 1 главы 2") < at("Вопрос раздела 2"));
                }
                QVERIFY(!allAnswers->isChecked());
                QVERIFY(!fmViewAllAns);
            }
            allAnswers->click();
            QVERIFY(fmViewAllAns);
            drive::click(form, "bExit");
        });
        QVERIFY(!fmViewAllAns);
        drive::click(list, "bExit");
    });
}

// The search finds what the lists show: every level of a code in the programme, in the
// addition state only items outside it; text by CONTAINING; a hit the lists cannot show is
// reported; quotes are only text.
void TestProgQuest::search()
{
    testenv::execute(m_path, {testenv::questRow(2, 1, 1, 1, 1, 1, 5, "Вопрос уровня 1")
                                  .replace("(2, 1, 1, 1, 1, 1", "(2, 2, 1, 1, 1, 1"),
                              "insert into QuestProg values (1, 2, 2, 2)"});
    ScriptedResponder dialogs(true);
    const auto find = [](QWidget* form, const QString& text) {
        drive::WhenModal dialog([text](QWidget* w) {
            drive::child<QLineEdit>(w, "edCode")->setText(text);
            drive::click(w, "bFind");
        });
        drive::click(form, "bFind");
        QVERIFY(dialog.shown());
    };
    const auto counter = [](QWidget* form) {
        return drive::child<QLabel>(form, "lbFoundCnt")->text();
    };
    const auto current = [](TfmProgQuest* form) {
        return keys(form->dstProgQuest, "SYSQUESTCODE", "SYSQUESTLEVEL")
            .value(form->dstProgQuest->currentRow());
    };
    onList([&](QWidget* list) {
        onItems(list, 1, 2, true, [&](TfmProgQuest* form) {
            QVERIFY(form->dstTemaDoc->locate("DocCode;DocLevel", {2, 1}));
            find(form, "2");
            QCOMPARE(counter(form), QStringLiteral("1 из 2"));
            QVERIFY(drive::child<QPushButton>(form, "bNext")->isEnabled());
            QCOMPARE(current(form), QStringLiteral("2/1"));
            drive::click(form, "bNext");
            QCOMPARE(counter(form), QStringLiteral("2 из 2"));
            QCOMPARE(current(form), QStringLiteral("2/2"));

            find(form, "ВОПРОС документа");
            QCOMPARE(counter(form), QStringLiteral("1 из 1"));
            QCOMPARE(current(form), QStringLiteral("4/1"));

            dialogs.answer(Answer::Ok);
            find(form, "6");
            QCOMPARE(dialogs.lastMessage().text,
                     QStringLiteral("Запись с кодом: 6 уровня 1 недоступна в текущем режиме"));
            QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));

            dialogs.answer(Answer::Ok);
            find(form, "д2' or ''='");
            QCOMPARE(dialogs.lastMessage().text,
                     QStringLiteral("Запись с текстом:\r\n\"д2' or ''='\"\r\nне найдена"));
            QCOMPARE(counter(form), QString());

            drive::child<QRadioButton>(form, "rbAdd")->click();
            QVERIFY(!drive::child<QPushButton>(form, "bClear")->isEnabled());
            find(form, "документа Д2");
            QCOMPARE(counter(form), QStringLiteral("1 из 1"));
            QCOMPARE(current(form), QStringLiteral("5/1"));
            dialogs.answer(Answer::Ok);
            find(form, "4");
            QCOMPARE(dialogs.lastMessage().text, QStringLiteral("Запись с кодом: 4 не найдена"));
            drive::click(form, "bExit");
        });
        drive::click(list, "bExit");
    });
}

// The picture button works in the current row of an item that has a picture; the picture is
// shown from a cache file named by the item's code and level.
void TestProgQuest::itemPicture()
{
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto db = FreshDb::connect(m_path);
    testenv::execute(*db,
                     "update Quest set PictFile = '.png', PictBody = :body where SysQuestCode = 2",
                     {{"body", png}});
    const QString temp = testenv::tempPath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(temp));
    f->paths().TempDir = temp + u'/';
    ScriptedResponder dialogs(true);
    onList([&](QWidget* list) {
        onItems(list, 1, 2, false, [&](TfmProgQuest* form) {
            DBGrid* items = drive::grid(form, "ehQuestList");
            const int text = items->columnCount() - 1;
            QVERIFY(!items->cellButtonEnabled(0, text, 1)); // item 1: no picture
            QVERIFY(!items->cellButtonEnabled(0, text, 0)); // nor a document
            QVERIFY(form->dstProgQuest->locate("SysQuestCode;SysQuestLevel", {2, 1}));
            const int row = form->dstProgQuest->currentRow();
            QVERIFY(items->cellButtonEnabled(row, text, 1));
            QVERIFY(!items->cellButtonEnabled(0, text, 1)); // not the current row
            QVERIFY(items->clickCellButton(row, text, 1));
            QVERIFY(fmViewPict);
            QCOMPARE(QFileInfo(fmViewPict->HtmlViewer()->currentFile()).fileName(),
                     QStringLiteral("2_1.png"));
            drive::click(form, "bExit");
        });
        drive::click(list, "bExit");
    });
}

DODO_TEST_MAIN(TestProgQuest)
#include "tst_ProgQuest.moc"
