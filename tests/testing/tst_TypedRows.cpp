// What the user typed is never lost and what nobody typed is never stored, in every grid of the
// content program that edits rows: a new row nobody typed into is dropped by a move of its
// master, by the keyboard's leaving the grid, by Enter and by closing the form; a row typed
// into is stored by each of them, or, while it lacks what makes it a row, refused with the
// field named; a row left in edit is stored when its form closes by "Выход" or the window's
// button, and cancelled by Esc wherever the focus is in the form, which stays open; a write
// another user refuses keeps what was typed until it can be stored; "Нет" to a delete leaves the
// cursor on its row. Keys go where the focus is; the rows are read back over a second connection.
#include "ContentForms.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "TestMain.h"
#include "TestType.h"
#include "TestingFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using dlg::Answer;
using drive::clickPlus;
using drive::clickRow;
using drive::focusName;
using drive::pressKey;
using drive::typeCells;
using drive::typeKeys;
using Nav = DBGrid::NavButton;

namespace {

// One grid that edits rows: the form it lies on, the item made current first (the answers),
// its master grid (empty: none), what is typed into a new row from its first column that takes
// typing ("" passes a cell), the rows it stores (read from the question bank, or with
// "person:" from the personnel database) and what the box says of a row without the field it
// cannot do without. A row lacks it when typed into elsewhere (`lacking`), or, in a grid whose
// only column taking typing is that field, when its text is taken out of a stored row.
struct GridCase
{
    const char* name;
    const char* form;
    const char* grid;
    int item;
    const char* master;
    QStringList filled;  // a whole row
    QStringList lacking; // typed into a new row, without what makes it a row; empty: none
    const char* count;
    const char* stored; // the new row's text, as stored
    QString refusal;    // what the box says
};

QString required(const QString& field)
{
    return QStringLiteral("Запись не сохранена.\r\n\r\nПоле \"%1\" должно быть заполнено.")
        .arg(field);
}

const QString ItemNumbers = QStringLiteral(
    "Поля \"Раздел\", \"Глава\", \"Параграф\" и \"№\" должны быть заполнены.");

const QList<GridCase>& gridCases()
{
    static const QList<GridCase> cases{
        {"choices", "Quest", "ehAnswerList", 1, "ehQuestList", {"Новый ответ"}, {"", "В"},
         "select AnsText from Answer where SysQuestCode = 1 order by AnsCode", "Новый ответ",
         required("Ответ")},
        {"steps", "Quest", "ehAnsSequence", 2, "ehQuestList", {"", "Новый шаг"}, {"7"},
         "select AnsText from Answer where SysQuestCode = 2 order by AnsCode", "Новый шаг",
         required("Ответ")},
        {"statements", "Quest", "ehAnsStatement", 3, "ehQuestList", {"Новое утверждение"},
         {"", "7"},
         "select AnsText from Answer where SysQuestCode = 3 and AnsType = 1 order by AnsCode",
         "Новое утверждение", required("Утверждение")},
        {"associations", "Quest", "ehAnsAssociative", 3, "ehQuestList", {"Новая ассоциация"},
         {"", "7"},
         "select AnsText from Answer where SysQuestCode = 3 and AnsType = 2 order by AnsCode",
         "Новая ассоциация", required("Ассоциация")},
        {"items", "Quest", "ehQuestList", 0, "ehDocList", {"1", "1", "1", "9", "", "Новое"},
         {"1"}, "select QuestText from Quest where DocCode = 1 order by SysQuestCode", "Новое",
         ItemNumbers},
        {"themes", "TemaList", "ehTemaList", 0, "", {"Новая тема"}, {},
         "select TemaName from Tema order by TemaCode", "Новая тема", required("Тема")},
        {"documents", "DocList", "ehDocList", 0, "", {"Новый документ"}, {},
         "select DocName from Doc order by DocCode", "Новый документ", required("Документ")},
        {"programmes", "ProgList", "ehProgList", 0, "", {"Новая программа"}, {},
         "select ProgName from Programm order by ProgCode", "Новая программа",
         required("Программа")},
        {"templates", "TaskList", "ehTaskList", 0, "ehProgList", {"Новый шаблон"}, {},
         "select TaskName from Task where ProgCode = 1 order by TaskCode", "Новый шаблон",
         required("Шаблон теста")},
        {"ticket sets", "QCardSet", "ehQCardSet", 0, "ehProgList", {"Новый комплект"},
         {}, "select QCardSetName from QCardSet where ProgCode = 1 order by QCardSetCode",
         "Новый комплект", required("Комплект")},
        {"regulations", "TestTypeList", "ehTestType", 0, "", {"Новый регламент"}, {},
         "select TestName from TestOpt order by TestCode", "Новый регламент",
         required("Наименование регламента тестирования")},
        {"employees", "PersList", "ehPerson", 0, "", {"Новиков Н.Н."}, {},
         "person:select Fio from Person order by PersCode", "Новиков Н.Н.", required("ФИО")},
        {"departments", "FirmList", "ehFirm", 0, "", {"Новый цех"}, {},
         "person:select FirmName from Firm order by FirmCode", "Новый цех",
         required("Предприятие (Подразделение)")},
        {"posts", "PostList", "ehPost", 0, "", {"Новая должность"}, {},
         "person:select PostName from Post order by PostCode", "Новая должность",
         required("Должность")},
    };
    return cases;
}

const GridCase* gridCase(const QString& name)
{
    for (const GridCase& c : gridCases())
        if (QString::fromLatin1(c.name) == name)
            return &c;
    return nullptr;
}

// Puts the grid's cursor on the first column, in the order shown, that takes typing.
void toFirstTypeable(DBGrid* grid)
{
    for (int column : grid->visualOrder())
        if (grid->column(column).isVisible() && grid->cellEditable(grid->currentRow(), column)) {
            grid->setCurrentColumn(column);
            return;
        }
}

} // namespace

class TestTypedRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newRowLeftByEveryWay_data();
    void newRowLeftByEveryWay();
    void rowLackingItsFieldIsRefused_data();
    void rowLackingItsFieldIsRefused();
    void matchingRowOutlivesTheOtherSide_data();
    void matchingRowOutlivesTheOtherSide();
    void nothingMadeWithoutItsMasterRow();
    void numericAnswerLikeTheRest_data();
    void numericAnswerLikeTheRest();
    void escapeCancelsWhereverTheFocus_data();
    void escapeCancelsWhereverTheFocus();
    void refusedWriteKeepsWhatWasTyped_data();
    void refusedWriteKeepsWhatWasTyped();
    void regulationRefusedKeepsItsEditor();
    void declinedDeleteKeepsTheCursor_data();
    void declinedDeleteKeepsTheCursor();

private:
    // Opens a form of the table, shown and active, on its first rows (the answers: on item).
    QWidget* open(const QString& form, int item = 0);
    QStringList rows(const QString& count) const;
    bool closed(QWidget* form);

    std::unique_ptr<TestingFixture> m_fx;
    QString m_person;
    QList<QPointer<QWidget>> m_forms;
};

void TestTypedRows::init()
{
    m_fx = std::make_unique<TestingFixture>();
    testenv::execute(
        m_fx->path,
        {"set generator GN_TEMACODE to 10", "set generator GN_DOCCODE to 10",
         "set generator GN_PROGCODE to 10", "set generator GN_SYSQUESTCODE to 100",
         "insert into Tema values (3, 1, 'Пожарная безопасность')",
         "insert into Programm values (3, 1, 3, 'Третья программа')",
         "insert into TestOpt (TestCode, TestName) values (3, 'Аттестация')",
         "insert into Task values (3, 'Третий шаблон', 1, 1, 1)",
         "insert into QCardSet values (2, 'Второй комплект', 1, 1)",
         "insert into QCardSet values (3, 'Третий комплект', 1, 1)",
         "insert into QCard values (1, 3, '')",
         // Theme 1, document 1: item 1 a choice, 2 a sequence, 3 a matching item, each with
         // three answers of a side; item 30 numeric, without its answer yet.
         "update Quest set QuestType = 2 where SysQuestCode = 2",
         "update Quest set QuestType = 3 where SysQuestCode = 3",
         testenv::questRow(30, 1, 1, 1, 1, 1, 30, "Числовое задание"),
         "update Quest set QuestType = 4 where SysQuestCode = 30",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) values "
         "(1, 1, 1, 'Ответ 1', 1)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) values "
         "(1, 1, 2, 'Ответ 2', 0)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) values "
         "(1, 1, 3, 'Ответ 3', 0)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) values "
         "(2, 1, 1, 'Шаг 1', 0)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) values "
         "(2, 1, 2, 'Шаг 2', 0)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) values "
         "(2, 1, 3, 'Шаг 3', 0)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType) "
         "values (3, 1, 1, 'Утверждение 1', 1, 1)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType) "
         "values (3, 1, 2, 'Утверждение 2', 2, 1)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType) "
         "values (3, 1, 3, 'Утверждение 3', 3, 1)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType) "
         "values (3, 1, 4, 'Ассоциация 1', 1, 2)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType) "
         "values (3, 1, 5, 'Ассоциация 2', 2, 2)",
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType) "
         "values (3, 1, 6, 'Ассоциация 3', 3, 2)"});
    m_person = m_fx->fresh.create(dbcreate::Kind::Person);
    testenv::execute(
        m_person, {"insert into Firm values (1, 'Цех')", "insert into Firm values (2, 'Склад')",
                   "insert into Firm values (3, 'Гараж')", "insert into Post values (1, 'Слесарь')",
                   "insert into Post values (2, 'Мастер')", "insert into Post values (3, 'Водитель')",
                   "insert into Person values (1, 'Иванов И.И.', null, null)",
                   "insert into Person values (2, 'Петров П.П.', null, null)",
                   "insert into Person values (3, 'Сидоров С.С.', null, null)",
                   "set generator GN_PERSCODE to 10", "set generator GN_FIRMCODE to 10",
                   "set generator GN_POSTCODE to 10"});
    FreshDb::attach(dm->DB_Person, m_person);
}

void TestTypedRows::cleanup()
{
    freeContentForms(m_forms);
    m_fx.reset();
}

QWidget* TestTypedRows::open(const QString& form, int item)
{
    return openContentForm(form, m_forms, item);
}

QStringList TestTypedRows::rows(const QString& count) const
{
    if (count.startsWith(QStringLiteral("person:")))
        return testenv::selectRows(m_person, count.mid(7));
    return testenv::selectRows(m_fx->path, count);
}

bool TestTypedRows::closed(QWidget* form)
{
    QPointer<QWidget> guard(form);
    return QTest::qWaitFor([&] { return !guard || !guard->isVisible(); });
}

// "+", then nothing typed: a move of the master, Tab, Enter or closing the form store nothing,
// without a word. "+" and a whole row typed: each of them stores it, and so does closing the
// form after Tab has left it in edit (but for a statement, whose Tab enters the association
// grid, which stores it then: matchingRowOutlivesTheOtherSide()).
void TestTypedRows::newRowLeftByEveryWay_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("way");
    for (const GridCase& c : gridCases()) {
        for (const char* way : {"master", "Tab", "Enter", "close"})
            if (QByteArray(way) != "master" || *c.master)
                QTest::addRow("%s, untouched, %s", c.name, way) << c.name << false << way;
        for (const char* way : {"master", "Enter", "close", "Tab, close"})
            if ((QByteArray(way) != "master" || *c.master) &&
                (QByteArray(way) != "Tab, close" || QByteArray(c.name) != "statements"))
                QTest::addRow("%s, typed, %s", c.name, way) << c.name << true << way;
    }
}

void TestTypedRows::newRowLeftByEveryWay()
{
    QFETCH(QString, grid);
    QFETCH(bool, typed);
    QFETCH(QString, way);
    const GridCase& c = *gridCase(grid);
    QStringList expected = rows(c.count);
    QWidget* form = open(c.form, c.item);
    QVERIFY(form);
    DBGrid* g = drive::grid(form, c.grid);
    clickPlus(g);
    QCOMPARE(focusName(), QString::fromLatin1(c.grid));
    QCOMPARE(g->dataSet()->state(), data::DataSetBase::State::Insert);
    if (typed) {
        typeCells(c.filled);
        expected << QString::fromUtf8(c.stored);
    }

    if (way == "master") {
        DBGrid* master = drive::grid(form, c.master);
        const int row = master->currentRow();
        clickRow(master, row + 1);
        QCOMPARE(master->currentRow(), row + 1);
    } else if (way == "Enter") {
        pressKey(Qt::Key_Return);
    } else if (way == "Tab") {
        pressKey(Qt::Key_Tab);
        QVERIFY(focusName() != QString::fromLatin1(c.grid));
    } else {
        if (way == "Tab, close") {
            pressKey(Qt::Key_Tab);
            QCOMPARE(g->dataSet()->state(), data::DataSetBase::State::Insert);
        }
        drive::click(form, "bExit");
        QVERIFY(closed(form));
    }
    if (!way.endsWith(QStringLiteral("close")))
        QCOMPARE(g->dataSet()->state(), data::DataSetBase::State::Browse);
    QCOMPARE(rows(c.count), expected);
    QCOMPARE(m_fx->dialogs->messages().size(), 0);
}

// A row typed into that lacks what makes it a row is refused by Enter, by a move of its master
// and by closing, with the field named, and waits with what was typed; given the field, Enter
// stores it.
void TestTypedRows::rowLackingItsFieldIsRefused_data()
{
    QTest::addColumn<QString>("grid");
    for (const GridCase& c : gridCases())
        QTest::addRow("%s", c.name) << c.name;
}

void TestTypedRows::rowLackingItsFieldIsRefused()
{
    QFETCH(QString, grid);
    const GridCase& c = *gridCase(grid);
    QStringList expected = rows(c.count);
    const QStringList before = expected;
    QWidget* form = open(c.form, c.item);
    QVERIFY(form);
    DBGrid* g = drive::grid(form, c.grid);
    if (!c.lacking.isEmpty()) {
        clickPlus(g);
        typeCells(c.lacking);
        expected << QString::fromUtf8(c.stored);
    } else { // the text of the first row taken out
        g->dataSet()->first();
        g->setFocus();
        pressKey(Qt::Key_F2); // the row's edit
        pressKey(Qt::Key_F2); // the cell's text
        pressKey(Qt::Key_A, Qt::ControlModifier);
        pressKey(Qt::Key_Backspace);
        expected[0] = QString::fromUtf8(c.stored);
    }
    const auto refused = [&](const char* step) {
        QVERIFY2(m_fx->dialogs->messages().size() == 1, step);
        QCOMPARE(m_fx->dialogs->lastMessage().text, c.refusal);
        QVERIFY(g->dataSet()->isEditing());
        QCOMPARE(rows(c.count), before);
        m_fx->dialogs->clear();
    };

    m_fx->dialogs->answer(Answer::Ok);
    pressKey(Qt::Key_Return);
    refused("Enter");
    if (*c.master) {
        DBGrid* master = drive::grid(form, c.master);
        const int row = master->currentRow();
        m_fx->dialogs->answer(Answer::Ok);
        clickRow(master, row + 1);
        refused("a move of the master");
        QCOMPARE(master->currentRow(), row);
    }
    m_fx->dialogs->answer(Answer::Ok);
    drive::click(form, "bExit");
    refused("closing");
    QVERIFY(form->isVisible());

    // Given what it lacked, the row is stored.
    g->setFocus();
    toFirstTypeable(g);
    if (c.lacking.isEmpty())
        typeKeys(QString::fromUtf8(c.stored));
    else
        typeCells(c.filled);
    pressKey(Qt::Key_Return);
    QCOMPARE(g->dataSet()->state(), data::DataSetBase::State::Browse);
    QCOMPARE(rows(c.count), expected);
    QCOMPARE(m_fx->dialogs->messages().size(), 0);
}

// A statement or an association typed into, then the other side entered by a click on its grid
// (or, from the statements, by Tab): the row is stored, as any leave stores it; lacking its
// text it is refused with the side named, and the keyboard stays on it with what was typed.
void TestTypedRows::matchingRowOutlivesTheOtherSide_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("whole");
    for (const char* grid : {"statements", "associations"})
        for (bool whole : {true, false})
            QTest::addRow("%s, %s, click", grid, whole ? "whole" : "lacking")
                << grid << "click" << whole;
    QTest::newRow("statements, whole, Tab") << "statements"
                                            << "Tab" << true;
}

void TestTypedRows::matchingRowOutlivesTheOtherSide()
{
    QFETCH(QString, grid);
    QFETCH(QString, way);
    QFETCH(bool, whole);
    const GridCase& c = *gridCase(grid);
    const QString otherName = grid == "statements" ? QStringLiteral("ehAnsAssociative")
                                                   : QStringLiteral("ehAnsStatement");
    const QStringList before = rows(c.count);
    QWidget* form = open(c.form, c.item);
    QVERIFY(form);
    DBGrid* g = drive::grid(form, c.grid);
    clickPlus(g);
    typeCells(whole ? c.filled : c.lacking);
    if (!whole)
        m_fx->dialogs->answer(Answer::Ok);
    if (way == "Tab")
        pressKey(Qt::Key_Tab);
    else
        clickRow(drive::grid(form, qPrintable(otherName)), 0);

    if (whole) {
        QCOMPARE(focusName(), otherName);
        QCOMPARE(g->dataSet()->state(), data::DataSetBase::State::Browse);
        QCOMPARE(rows(c.count), before + QStringList{QString::fromUtf8(c.stored)});
        QCOMPARE(m_fx->dialogs->messages().size(), 0);
        return;
    }
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QCOMPARE(m_fx->dialogs->lastMessage().text, c.refusal);
    QCOMPARE(focusName(), QString::fromLatin1(c.grid));
    QCOMPARE(g->dataSet()->state(), data::DataSetBase::State::Insert);
    QCOMPARE(g->displayText(g->currentRow(), 2), QStringLiteral("7"));
    QCOMPARE(rows(c.count), before);
}

// In a theme without a document there is no item and so no answer to make a row for: the "+"
// of the items and of every answer grid is off, and so is its key; the numeric answer's Edit,
// which makes its row, too. On a theme with documents the items' "+" is there again.
void TestTypedRows::nothingMadeWithoutItsMasterRow()
{
    QWidget* form = open("Quest");
    QVERIFY(form);
    QVERIFY(fmQuest->dstTema->locate(QStringLiteral("TEMACODE"), 3));
    QVERIFY(fmQuest->dstTemaDoc->isEmpty());
    for (const char* name :
         {"ehQuestList", "ehAnswerList", "ehAnsSequence", "ehAnsStatement", "ehAnsAssociative"}) {
        DBGrid* g = drive::grid(form, name);
        QVERIFY2(!g->navigatorButtonEnabled(Nav::Insert), name);
        QVERIFY2(!g->findChild<QToolButton*>(QStringLiteral("nbInsert"))->isEnabled(), name);
    }
    QVERIFY(
        !drive::child<DBNavigator>(form, "navNumber")->buttonEnabled(DBNavigator::Button::Edit));
    DBGrid* items = drive::grid(form, "ehQuestList");
    items->setFocus();
    pressKey(Qt::Key_Insert);
    QCOMPARE(items->dataSet()->state(), data::DataSetBase::State::Browse);
    QVERIFY(items->dataSet()->isEmpty());
    QCOMPARE(m_fx->dialogs->messages().size(), 0);

    QVERIFY(fmQuest->dstTema->locate(QStringLiteral("TEMACODE"), 1));
    QVERIFY(items->navigatorButtonEnabled(Nav::Insert));
}

// The numeric answer, entered in its own fields after its navigator's Edit: left untouched, it
// is dropped by the navigator's Post, a move to another item or closing; with only the
// deviation it is refused, naming the expected value; with it, stored.
void TestTypedRows::numericAnswerLikeTheRest_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : {"Post", "master", "close"})
        QTest::newRow(way) << way;
}

void TestTypedRows::numericAnswerLikeTheRest()
{
    QFETCH(QString, way);
    const QString count = QStringLiteral(
        "select AnsNumber, Prec from Answer where SysQuestCode = 30 order by AnsCode");
    QWidget* form = open("Quest", 30);
    QVERIFY(form);
    auto* nav = drive::child<DBNavigator>(form, "navNumber");
    const auto leave = [&] {
        if (way == "Post") {
            nav->click(DBNavigator::Button::Post);
        } else if (way == "master") {
            clickRow(drive::grid(form, "ehQuestList"), 0);
        } else {
            drive::click(form, "bExit");
        }
    };

    nav->click(DBNavigator::Button::Edit);
    QCOMPARE(focusName(), QStringLiteral("edAnsNumber"));
    QCOMPARE(fmQuest->dstAnswer->state(), data::DataSetBase::State::Insert);
    leave();
    QCOMPARE(rows(count), QStringList());
    QCOMPARE(m_fx->dialogs->messages().size(), 0);
    if (way == "close") {
        QVERIFY(closed(form));
        return;
    }

    QVERIFY(fmQuest->dstQuest->locate(QStringLiteral("SYSQUESTCODE"), 30));
    nav->click(DBNavigator::Button::Edit);
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("edPrec"));
    typeKeys(QStringLiteral("1"));
    pressKey(Qt::Key_Tab);
    m_fx->dialogs->answer(Answer::Ok);
    leave();
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QCOMPARE(m_fx->dialogs->lastMessage().text, required("Эталон"));
    QCOMPARE(rows(count), QStringList());

    drive::child<QLineEdit>(form, "edAnsNumber")->setFocus();
    typeKeys(QStringLiteral("5"));
    pressKey(Qt::Key_Tab);
    leave();
    QCOMPARE(rows(count), QStringList{"5/1"});
}

// A row typed into and left in edit, the focus moved out of its grid (Tab; Shift+Tab for a
// statement, whose Tab enters the association grid, which stores it at once) or, for the numeric answer,
// out of its fields into the notepad: Esc cancels it wherever the focus is, as the grid's own
// Esc does, stores nothing and leaves the form open; Esc again, with nothing in edit, closes
// the form (the notepad keeps Esc to itself: it is left first). "Выход" and the window's close
// button store it instead.
void TestTypedRows::escapeCancelsWhereverTheFocus_data()
{
    QTest::addColumn<QString>("grid");  // a case of the table, or "numeric"
    QTest::addColumn<bool>("inserted"); // a new row typed; otherwise a stored one changed
    QTest::addColumn<QString>("way");
    const auto add = [](const char* grid, bool inserted, const char* way) {
        QTest::addRow("%s, %s, %s", grid, inserted ? "new" : "changed", way)
            << grid << inserted << way;
    };
    // (A new row typed, left by Tab and closed by "Выход" is stored: newRowLeftByEveryWay. The
    // window's button closes as "Выход" does: one case of it.)
    for (const GridCase& c : gridCases()) {
        for (const char* way : {"Esc", "Выход"})
            add(c.name, false, way);
        add(c.name, true, "Esc");
    }
    for (const char* way : {"Esc", "Выход", "window's button"})
        add("numeric", true, way);
}

void TestTypedRows::escapeCancelsWhereverTheFocus()
{
    QFETCH(QString, grid);
    QFETCH(bool, inserted);
    QFETCH(QString, way);
    const bool numeric = grid == "numeric";
    const GridCase* c = numeric ? nullptr : gridCase(grid);
    const QString count =
        numeric ? QStringLiteral("select AnsNumber, Prec from Answer where SysQuestCode = 30")
                : QString::fromUtf8(c->count);
    const QStringList before = rows(count);
    QStringList expected = before;
    QWidget* form = numeric ? open("Quest", 30) : open(c->form, c->item);
    QVERIFY(form);

    data::DataSetBase* ds = nullptr;
    if (numeric) {
        ds = fmQuest->dstAnswer;
        drive::child<DBNavigator>(form, "navNumber")->click(DBNavigator::Button::Edit);
        QCOMPARE(focusName(), QStringLiteral("edAnsNumber"));
        typeKeys(QStringLiteral("5"));
        pressKey(Qt::Key_Tab);
        typeKeys(QStringLiteral("1"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("mText"));
        expected << QStringLiteral("5/1");
    } else {
        DBGrid* g = drive::grid(form, c->grid);
        ds = g->dataSet();
        if (inserted) {
            clickPlus(g);
            typeCells(c->filled);
            expected << QString::fromUtf8(c->stored);
        } else { // " Z" added to the text of the first row
            ds->first();
            g->setFocus();
            const QString text = count.section(u':', -1).section(u' ', 1, 1); // read back
            g->setCurrentColumn(g->columnIndex(g->columnByField(text)));
            pressKey(Qt::Key_F2); // the row's edit
            pressKey(Qt::Key_F2); // the cell's text
            pressKey(Qt::Key_End);
            typeKeys(QStringLiteral(" Z"));
            expected[0] += QStringLiteral(" Z");
        }
        const bool statement = grid == "statements";
        pressKey(statement ? Qt::Key_Backtab : Qt::Key_Tab,
                 statement ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(!focusName().isEmpty() && focusName() != QString::fromLatin1(c->grid));
    }
    QVERIFY(ds->isEditing());

    if (way == "Esc") {
        pressKey(Qt::Key_Escape);
        QCOMPARE(ds->state(), data::DataSetBase::State::Browse);
        QVERIFY(form->isVisible());
        QCOMPARE(rows(count), before);
        if (numeric) // through the navigator's Cancel: its fields are read-only again
            QVERIFY(drive::child<DBEdit>(form, "edAnsNumber")->isReadOnly());
        // (A new item cancelled leaves the last item current, whose answer page may differ:
        // the focus then goes on from the page hidden.)
        if (focusName() == QStringLiteral("mText")) {
            pressKey(Qt::Key_Escape);
            QVERIFY(form->isVisible());
            pressKey(Qt::Key_Tab);
        }
        pressKey(Qt::Key_Escape);
        QVERIFY(closed(form));
        expected = before;
    } else {
        if (way == "Выход")
            drive::click(form, "bExit");
        else
            form->close();
        QVERIFY(closed(form));
    }
    QCOMPARE(rows(count), expected);
    QCOMPARE(m_fx->dialogs->messages().size(), 0);
}

// Another user holds the row: the post is refused with the reason, and the row keeps what was
// typed, in edit, through the refusal and a second try; once the other user is done, Enter
// stores it.
void TestTypedRows::refusedWriteKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("hold");
    QTest::newRow("choices") << "choices"
                             << "update Answer set AnsText = 'Чужой' where SysQuestCode = 1 "
                                "and AnsCode = 1";
    QTest::newRow("statements") << "statements"
                                << "update Answer set AnsText = 'Чужой' where SysQuestCode = 3 "
                                   "and AnsCode = 1";
    QTest::newRow("themes") << "themes"
                            << "update Tema set TemaName = 'Чужая' where TemaCode = 1";
    QTest::newRow("regulations") << "regulations"
                                 << "update TestOpt set TestName = 'Чужой' where TestCode = 1";
}

void TestTypedRows::refusedWriteKeepsWhatWasTyped()
{
    QFETCH(QString, grid);
    QFETCH(QString, hold);
    const GridCase& c = *gridCase(grid);
    QStringList expected = rows(c.count);
    QWidget* form = open(c.form, c.item);
    QVERIFY(form);
    DBGrid* g = drive::grid(form, c.grid);
    g->dataSet()->first();
    g->setFocus();
    auto held = std::make_unique<testenv::RowLock>(m_fx->path, hold);
    pressKey(Qt::Key_F2);
    typeKeys(QStringLiteral("Изменено"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_fx->dialogs->answer(Answer::Ok);
        pressKey(Qt::Key_Return);
        QCOMPARE(m_fx->dialogs->messages().size(), attempt + 1);
        QVERIFY2(m_fx->dialogs->lastMessage().text.contains(
                     QStringLiteral("Запись в это же время изменяет другой пользователь.")),
                 qPrintable(m_fx->dialogs->lastMessage().text));
        QCOMPARE(g->dataSet()->state(), data::DataSetBase::State::Edit);
        QCOMPARE(g->displayText(0, g->currentColumn()), QStringLiteral("Изменено"));
        QCOMPARE(rows(c.count), expected);
    }
    held.reset();
    pressKey(Qt::Key_Return);
    QCOMPARE(g->dataSet()->state(), data::DataSetBase::State::Browse);
    expected[0] = QStringLiteral("Изменено");
    QCOMPARE(rows(c.count), expected);
}

// The regulation editor whose save another user refuses stays open with what was typed, says
// so first, and saves once the other user is done.
void TestTypedRows::regulationRefusedKeepsItsEditor()
{
    QWidget* list = open("TestTypeList");
    QVERIFY(list);
    DBGrid* g = drive::grid(list, "ehTestType");
    g->dataSet()->first();
    g->clickNavigatorButton(Nav::Edit);
    std::unique_ptr<testenv::RowLock> held;
    bool openAfterRefusal = false;
    drive::WhenModal editor([&](QWidget* form) {
        held = std::make_unique<testenv::RowLock>(
            m_fx->path, "update TestOpt set Examiner = 'Чужая' where TestCode = 1");
        QTRY_VERIFY(form->isActiveWindow());
        drive::child<QWidget>(form, "mExaminer")->setFocus();
        QCOMPARE(focusName(), QStringLiteral("mExaminer"));
        typeKeys(QStringLiteral("Петров, Сидоров"));
        m_fx->dialogs->answer(Answer::Ok);
        QTest::mouseClick(drive::child<QPushButton>(form, "bSave"), Qt::LeftButton);
        openAfterRefusal = form->isVisible();
        QCOMPARE(m_fx->dialogs->messages().size(), 1);
        QVERIFY2(m_fx->dialogs->lastMessage().text.startsWith(
                     QStringLiteral("Регламент не сохранён.\r\nЗапись в это же время изменяет "
                                    "другой пользователь.")),
                 qPrintable(m_fx->dialogs->lastMessage().text));
        QCOMPARE(fmTestType->dstTestType->fieldByName(QStringLiteral("EXAMINER")).asString(),
                 QStringLiteral("Петров, Сидоров"));
        held.reset();
        QTest::mouseClick(drive::child<QPushButton>(form, "bSave"), Qt::LeftButton);
    });
    QVERIFY(g->clickCellButton(g->currentRow(), 1));
    QVERIFY(editor.shown());
    QVERIFY(openAfterRefusal);
    QCOMPARE(rows("select Examiner from TestOpt where TestCode = 1"),
             QStringList{"Петров, Сидоров"});
}

// "Нет" to the delete question of every grid, or the box of a delete refused: the row stays,
// and so does the cursor, on it.
void TestTypedRows::declinedDeleteKeepsTheCursor_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("count");
    QTest::addColumn<Answer>("answer");
    for (const GridCase& c : gridCases())
        QTest::addRow("%s", c.name) << c.form << c.grid << c.item << c.count
                                    << (QByteArray(c.name) == "themes" ? Answer::Ok : Answer::No);
    QTest::newRow("tickets") << "QCard"
                             << "ehQCard" << 0
                             << "select QCardCode from QCard where QCardSetCode = 1 order by 1"
                             << Answer::No;
}

void TestTypedRows::declinedDeleteKeepsTheCursor()
{
    QFETCH(QString, form);
    QFETCH(QString, grid);
    QFETCH(int, item);
    QFETCH(QString, count);
    QFETCH(Answer, answer);
    const QStringList before = rows(count);
    QWidget* shown = open(form, item);
    QVERIFY(shown);
    DBGrid* g = drive::grid(shown, qPrintable(grid));
    data::DataSetBase* ds = g->dataSet();
    QVERIFY(ds->recordCount() >= 3);
    ds->setRecNo(2);
    const data::Bookmark row = ds->bookmark();
    g->setFocus();
    m_fx->dialogs->answer(answer);
    pressKey(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QCOMPARE(m_fx->dialogs->lastMessage().buttons,
             answer == Answer::No ? dlg::Buttons::YesNo : dlg::Buttons::Ok);
    QCOMPARE(ds->recNo(), 2);
    QVERIFY(ds->bookmark() == row);
    QCOMPARE(g->currentRow(), 1);
    QCOMPARE(rows(count), before);
}

DODO_TEST_MAIN(TestTypedRows)
#include "tst_TypedRows.moc"
