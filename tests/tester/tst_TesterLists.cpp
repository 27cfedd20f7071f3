// The testing program's regulation and programme lists over a fresh question bank: what
// "Выбрать" copies into the examination globals, a renamed regulation written at once, a new
// row stored before the editor opens, a row being edited posted before it is picked, and a
// refused post keeping the list open.
#include "TestMain.h"
#include "TesterFixture.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "FbDatabase.h"
#include "FormDriver.h"
#include "ProgList.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "TestType.h"
#include "TesterTestTypePolicy.h"

#include <QAction>
#include <QTest>

using dbcreate::Kind;
using Nav = DBGrid::NavButton;

namespace {
constexpr int TesterListsColName = 1;
}

class TestTesterLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<TesterFixture> f;
    QString bank;

    QStringList stored() const
    {
        // Read over a connection of its own: only what was committed.
        return testenv::selectRows(bank, "select TestCode, TestName from TestOpt order by 1");
    }
    // The list as a test-choice form opens it, but with the grid left editable so that a row
    // can be in edit when "Выбрать" is pressed.
    static bool pickEditable()
    {
        fmTestTypeList = new TfmTestTypeList(fmMain, testerTestTypePolicy());
        return fmTestTypeList->pick();
    }

private slots:
    void init()
    {
        f = std::make_unique<TesterFixture>();
        bank = f->fresh.create(Kind::Btz);
        dm->DB_BTZ->setDatabaseName(bank);
        TestOptEdit = true;
    }
    void cleanup()
    {
        delete fmTestTypeList;
        f.reset();
        TestOptEdit = false;
    }

    void pickCopiesTheRegulation_data();
    void pickCopiesTheRegulation();
    void renamedRegulationIsStored();
    void newRowIsStoredBeforeTheEditor();
    void editedRowIsPostedBeforePick();
    void refusedPostKeepsListOpen();
    void programmePickerWorksOnTheBank();
};

void TestTesterLists::pickCopiesTheRegulation_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("before");       // the three flags before the pick
    QTest::addColumn<QList<bool>>("flags"); // KeepQuest, ShowAnsCnt, ShowNextDate after it
    // An empty list only reports -1 and leaves the rest of the choice alone.
    QTest::newRow("empty list") << QStringList() << -1 << true << QList<bool>{true, true, true};
    QTest::newRow("flags 1") << QStringList{"1, 1, 1"} << 5 << false
                             << QList<bool>{true, true, true};
    QTest::newRow("flags 2, 0, null")
        << QStringList{"2, 0, null"} << 5 << true << QList<bool>{false, false, false};
}

void TestTesterLists::pickCopiesTheRegulation()
{
    QFETCH(QStringList, rows);
    QFETCH(int, code);
    QFETCH(bool, before);
    QFETCH(QList<bool>, flags);
    for (const QString& row : rows)
        testenv::execute(bank, {"insert into TestOpt (TestCode, TestName, TestType, Correct, "
                                "Wrong, Missed, Ex, Good, Satisf, TestTime, Examiner, "
                                "KeepQuest, ShowAnsCnt, ShowNextDate, NextDate) values (5, "
                                "'Экзамен', 2, 1.5, -1, -0.5, 0.9, 0.8, 0.7, 30, 'Петров', " +
                                row + ", 1.5)"});
    CurTestCode = 7;
    CurKeepQuest = CurShowAnsCnt = CurShowNextDate = before;
    ScriptedResponder dialogs(true);
    drive::WhenModal picker([](QWidget* form) { drive::click(form, "bSelect"); });
    QVERIFY(TfmTestTypeList::Pick(fmMain, testerTestTypePolicy()));
    QCOMPARE(CurTestCode, code);
    QCOMPARE((QList<bool>{CurKeepQuest, CurShowAnsCnt, CurShowNextDate}), flags);
    if (rows.isEmpty())
        return;
    QCOMPARE(CurTestName, QStringLiteral("Экзамен"));
    QCOMPARE(CurTestType, 2);
    QCOMPARE((QList<double>{CurCorrect, CurWrong, CurMissed, CurMissed2, CurEx, CurGood, CurSatisf,
                            CurNextDate}),
             (QList<double>{1.5, -1, -0.5, -0.5, 0.9, 0.8, 0.7, 1.5}));
    QCOMPARE(CurTestTime, 30);
    QCOMPARE(CurExaminer, QStringLiteral("Петров"));
}

// Opened from the menu, a name changed in the grid is written and committed by its post.
void TestTesterLists::renamedRegulationIsStored()
{
    testenv::execute(bank, "insert into TestOpt (TestCode, TestName) values (1, 'Экзамен')");
    ScriptedResponder dialogs(true);
    drive::WhenModal list([](QWidget* form) {
        DBGrid* grid = drive::grid(form, "ehTestType");
        QVERIFY(!grid->isReadOnly());
        QVERIFY(!drive::child<QWidget>(form, "bSelect")->isVisible());
        grid->clickNavigatorButton(Nav::Edit);
        QVERIFY(drive::setCell(grid, 0, TesterListsColName, "Экзамен мастеров"));
        grid->clickNavigatorButton(Nav::Post);
        drive::click(form, "bExit");
    });
    fmMain->findChild<QAction*>("nDataTestingReglam")->trigger();
    QVERIFY(list.shown());
    QVERIFY(!fmTestTypeList);
    QCOMPARE(stored(), QStringList{"1/Экзамен мастеров"});
}

// The editor's button works on a row being inserted, and the editor finds that row stored.
void TestTesterLists::newRowIsStoredBeforeTheEditor()
{
    ScriptedResponder dialogs(true);
    fmTestTypeList = new TfmTestTypeList(fmMain, testerTestTypePolicy());
    DBGrid* grid = drive::grid(fmTestTypeList, "ehTestType");
    grid->clickNavigatorButton(Nav::Insert);
    QVERIFY(drive::setCell(grid, 0, TesterListsColName, "Новый регламент"));
    QStringList seen;
    FormMode mode = FormMode::View;
    int code = 0;
    drive::WhenModal editor([&](QWidget*) {
        mode = fmTestType->OpenMode;
        code = CurTestCode;
        seen = stored();
    });
    QVERIFY(grid->clickCellButton(0, TesterListsColName));
    QVERIFY(editor.shown());
    QCOMPARE(mode, FormMode::Edit);
    QCOMPARE(code, 1);
    QCOMPARE(seen, QStringList{"1/Новый регламент"});
}

void TestTesterLists::editedRowIsPostedBeforePick()
{
    testenv::execute(bank, "insert into TestOpt (TestCode, TestName) values (1, 'Экзамен')");
    ScriptedResponder dialogs(true);
    drive::WhenModal picker([](QWidget* form) {
        DBGrid* grid = drive::grid(form, "ehTestType");
        grid->clickNavigatorButton(Nav::Edit);
        QVERIFY(drive::setCell(grid, 0, TesterListsColName, "Зачёт"));
        drive::click(form, "bSelect");
    });
    QVERIFY(pickEditable());
    QCOMPARE(CurTestName, QStringLiteral("Зачёт"));
    QCOMPARE(stored(), QStringList{"1/Зачёт"});
}

// The database refuses the change (another attachment holds the row): its error is shown,
// nothing is picked and the list stays open until "Выход".
void TestTesterLists::refusedPostKeepsListOpen()
{
    testenv::execute(bank, "insert into TestOpt (TestCode, TestName) values (1, 'Экзамен')");
    testenv::RowLock lock(bank, "update TestOpt set TestName = 'Занят' where TestCode = 1");
    ScriptedResponder dialogs;
    dialogs.answer(dlg::Answer::Ok);
    CurTestCode = 7;
    bool openAfterSelect = false;
    bool openAfterExit = false;
    drive::WhenModal picker([&](QWidget* form) {
        DBGrid* grid = drive::grid(form, "ehTestType");
        grid->clickNavigatorButton(Nav::Edit);
        QVERIFY(drive::setCell(grid, 0, TesterListsColName, "Зачёт"));
        drive::click(form, "bSelect");
        openAfterSelect = form->isVisible();
        // What was typed stays in edit: leaving tries it again and stays; a cancel lets go.
        QCOMPARE(grid->dataSet()->fieldByName("TESTNAME").asString(), QStringLiteral("Зачёт"));
        drive::click(form, "bExit");
        openAfterExit = form->isVisible();
        grid->clickNavigatorButton(Nav::Cancel);
        drive::click(form, "bExit");
    });
    QVERIFY(!pickEditable());
    QVERIFY(openAfterSelect);
    QVERIFY(openAfterExit);
    QCOMPARE(dialogs.messages().size(), 2);
    QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Error);
    QCOMPARE(CurTestCode, 7);
    QCOMPARE(CurTestName, QString());
}

// The testing program picks its programme with the shared picker over its own bank.
void TestTesterLists::programmePickerWorksOnTheBank()
{
    testenv::execute(bank, {"insert into Programm values (3, 1, 1, 'Охрана труда')",
                            "insert into Programm values (3, 2, 2, 'Охрана труда, второй')"});
    ScriptedResponder dialogs(true);
    drive::WhenModal picker([](QWidget* form) {
        DBGrid* grid = drive::grid(form, "ehProgList");
        QCOMPARE(grid->dataSet()->recordCount(), 2);
        grid->dataSet()->last();
        drive::click(form, "bSelect");
    });
    fmProgList = new TfmProgList(fmMain, TfmProgList::pickerStatements());
    QVERIFY(fmProgList->pick());
    QVERIFY(dm->DB_BTZ->connected());
    QCOMPARE(CurProgCode, 3);
    QCOMPARE(CurProgLevel, 2);
    QCOMPARE(CurProgName, QStringLiteral("Охрана труда, второй"));
    QVERIFY(!fmProgList);
}

DODO_TEST_MAIN(TestTesterLists)
#include "tst_TesterLists.moc"
