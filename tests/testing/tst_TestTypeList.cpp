// The content program's regulation list on a fresh question bank: a new regulation posted,
// the regulation editor opened from a row being edited (the row stored first) and from a
// browsed row, the delete asked, refused and failing, and the pick mode.
#include "DBGrid.h"
#include "DBRadioGroup.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "TestMain.h"
#include "TestType.h"
#include "TestTypeList.h"
#include "TestTypePolicy.h"
#include "TestingFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using dlg::Answer;
using Nav = DBGrid::NavButton;

namespace {
constexpr int ColTestName = 1;
}

class TestTestTypeList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Runs after each test: the list is deleted first, then the editor must already be gone, since
    // its global pointer reads null, and only then is the fixture dropped.
    void cleanup();

    void newRegulationStored();
    void editorFromEditedRowSeesItStored();
    void editorFromBrowsedRowOnlyShows();
    void editorFromNewRowByKeys_data();
    void editorFromNewRowByKeys();
    void newRegulationReopensAsSaved();
    void newRegulationSavedUntouchedHasItsFlags();
    void deleteAsked_data();
    void deleteAsked();
    void pickStoresRowAndStartsOnIt();
    void enterPicks();

private:
    // Keeps the new list in the global fmTestTypeList so that cleanup() can delete it whichever
    // way the test ends.
    TfmTestTypeList* openList()
    {
        fmTestTypeList = new TfmTestTypeList(nullptr, contentTestTypePolicy());
        return fmTestTypeList;
    }
    // Reads what the database holds, not what the dataset shows, as "code/name" strings ordered by
    // code: a fresh fixture gives {"1/Экзамен", "2/Зачёт"}.
    QStringList stored() const
    {
        return testenv::selectRows(m_fx->path,
                                   "select TestCode, TestName from TestOpt order by TestCode");
    }

    // Made anew by init() for each test, so every test starts on the same two stored regulations.
    std::unique_ptr<TestingFixture> m_fx;
};

void TestTestTypeList::init()
{
    m_fx = std::make_unique<TestingFixture>();
}

void TestTestTypeList::cleanup()
{
    delete fmTestTypeList;
    QVERIFY(!fmTestType);
    m_fx.reset();
}

void TestTestTypeList::newRegulationStored()
{
    TfmTestTypeList* list = openList();
    DBGrid* grid = drive::grid(list, "ehTestType");
    grid->clickNavigatorButton(Nav::Insert);
    // recNo() counts from 1 and grid rows from 0: record 3 is grid row 2, where the name is typed
    // next.
    QCOMPARE(list->dstTestType->recNo(), 3); // appended after the last row
    QVERIFY(drive::setCell(grid, 2, ColTestName, "Проверка знаний"));
    grid->clickNavigatorButton(Nav::Post);
    QVERIFY(m_fx->dialogs->messages().isEmpty());
    // No pending updates after Post means the row reached the database rather than waiting in the
    // dataset's cache.
    QVERIFY(!list->dstTestType->updatesPending());
    QCOMPARE(stored(), QStringList({"1/Экзамен", "2/Зачёт", "31/Проверка знаний"}));
}

void TestTestTypeList::editorFromEditedRowSeesItStored()
{
    TfmTestTypeList* list = openList();
    DBGrid* grid = drive::grid(list, "ehTestType");
    // Record 2 is "Зачёт", which is grid row 1 below.
    list->dstTestType->setRecNo(2);
    grid->clickNavigatorButton(Nav::Edit);
    QVERIFY(drive::setCell(grid, 1, ColTestName, "Зачёт по электробезопасности"));
    QStringList seen;
    // The callback runs once the modal editor is up, and seen is captured by reference so it can
    // be checked after the editor closes.
    drive::WhenModal editor([&](QWidget* form) {
        QCOMPARE(form, fmTestType.data());
        QCOMPARE(fmTestType->OpenMode, FormMode::Edit);
        QVERIFY(drive::child<QPushButton>(fmTestType, "bSave")->isVisibleTo(form));
        // Reading the database while the editor is open shows the edited name was stored before
        // the editor appeared.
        seen = stored();
    });
    QVERIFY(grid->clickCellButton(1, ColTestName));
    QVERIFY(editor.shown());
    QCOMPARE(seen, QStringList({"1/Экзамен", "2/Зачёт по электробезопасности"}));
    QCOMPARE(CurTestCode, 2);
    // After the editor closes, the list is no longer in Edit, since the row was posted before the
    // editor opened.
    QCOMPARE(list->dstTestType->state(), data::DataSetBase::State::Browse);
}

void TestTestTypeList::editorFromBrowsedRowOnlyShows()
{
    TfmTestTypeList* list = openList();
    // No Edit is pressed here, so the row is only browsed and the editor must open read-only.
    drive::WhenModal editor([](QWidget* form) {
        QCOMPARE(fmTestType->OpenMode, FormMode::View);
        QVERIFY(!drive::child<QPushButton>(fmTestType, "bSave")->isVisibleTo(form));
    });
    QVERIFY(drive::grid(list, "ehTestType")->clickCellButton(0, ColTestName));
    QVERIFY(editor.shown());
    // Grid row 0 is the first regulation, so the editor was opened on code 1.
    QCOMPARE(CurTestCode, 1);
}

// Ctrl+Enter on a new row presses its editor button: the row is stored first and the editor
// opens on it for changing; a row without its name is not stored, the box says why, and the
// editor does not open.
void TestTestTypeList::editorFromNewRowByKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("storedAfter");
    QTest::newRow("named") << "Проверка знаний"
                           << QStringList{"1/Экзамен", "2/Зачёт", "31/Проверка знаний"};
    QTest::newRow("without its name") << "" << QStringList{"1/Экзамен", "2/Зачёт"};
}

void TestTestTypeList::editorFromNewRowByKeys()
{
    QFETCH(QString, name);
    QFETCH(QStringList, storedAfter);
    TfmTestTypeList* list = openList();
    // Key presses go to the focused widget, so the list must be shown and active before Insert and
    // the typing reach the grid.
    list->show();
    list->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list));
    drive::grid(list, "ehTestType")->setFocus();
    // Insert starts a new row and the typed name goes into its current cell.
    drive::pressKey(Qt::Key_Insert);
    drive::typeKeys(name);

    QStringList seen;
    drive::WhenModal editor([&](QWidget* form) {
        QCOMPARE(fmTestType->OpenMode, FormMode::Edit);
        QVERIFY(drive::child<QPushButton>(form, "bSave")->isVisibleTo(form));
        seen = stored();
    });
    // The error box for a missing name is answered in advance, since it is modal and would
    // otherwise block the key press.
    if (name.isEmpty())
        m_fx->dialogs->answer(dlg::Answer::Ok);
    drive::pressKey(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(editor.shown(), !name.isEmpty());
    QCOMPARE(stored(), storedAfter);
    if (name.isEmpty()) {
        QCOMPARE(m_fx->dialogs->messages().size(), 1);
        QCOMPARE(m_fx->dialogs->lastMessage().icon, dlg::Icon::Error);
        QVERIFY2(m_fx->dialogs->lastMessage().text.contains(
                     "\"Наименование регламента тестирования\" должно быть заполнено"),
                 qPrintable(m_fx->dialogs->lastMessage().text));
        // The refused row stays in Insert, keeping the new row open rather than dropping it.
        QCOMPARE(list->dstTestType->state(), data::DataSetBase::State::Insert);
    } else {
        QCOMPARE(seen, storedAfter);
        // The new row stored before the editor opened gets code 31, the same code
        // newRegulationStored() sees.
        QCOMPARE(CurTestCode, 31);
        QVERIFY(m_fx->dialogs->messages().isEmpty());
        QCOMPARE(list->dstTestType->state(), data::DataSetBase::State::Browse);
    }
}

// A regulation made in the list, filled in the editor and saved, opens again (without
// closing the list) on what was saved; leaving it with "Выход" changes nothing.
void TestTestTypeList::newRegulationReopensAsSaved()
{
    TfmTestTypeList* list = openList();
    DBGrid* grid = drive::grid(list, "ehTestType");
    grid->clickNavigatorButton(Nav::Insert);
    QVERIFY(drive::setCell(grid, 2, ColTestName, "Проверка знаний"));
    grid->clickNavigatorButton(Nav::Post);

    // selectAll() first, so keyClicks replaces the field's text instead of adding to it.
    const auto typeInto = [](QWidget* form, const char* name, const QString& text) {
        auto* edit = drive::child<QLineEdit>(form, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    // Code 31 is the regulation posted just above.
    const char* const row = "select TestType, Ex, Good, Satisf, TestTime, ShowAnsCnt, KeepQuest "
                            "from TestOpt where TestCode = 31";
    // Edit before the cell button, so the editor opens for changing and bSave is there.
    grid->clickNavigatorButton(Nav::Edit);
    drive::WhenModal filling([&](QWidget* form) {
        drive::child<DBRadioGroup>(form, "rgTestType")->button(0)->click();
        typeInto(form, "edEx", "0,9");
        typeInto(form, "edGood", "0,75");
        typeInto(form, "edSatisf", "0,5");
        typeInto(form, "edTestTime", "45");
        // The flag starts checked on a new regulation, as the next test shows, so this click
        // clears it: ShowAnsCnt becomes 0 while KeepQuest stays 1.
        drive::child<QCheckBox>(form, "cbShowAnsCnt")->click();
        drive::click(form, "bSave");
    });
    QVERIFY(grid->clickCellButton(2, ColTestName));
    QVERIFY(filling.shown());
    const QStringList saved = testenv::selectRows(m_fx->path, row);
    // The comma-typed numbers are stored as 0.9, 0.75 and 0.5, with TestTime 45 and the flags 0
    // and 1 traced above.
    QCOMPARE(saved, QStringList{"1/0.9/0.75/0.5/45/0/1"});

    grid->clickNavigatorButton(Nav::Edit);
    QStringList shown;
    drive::WhenModal reopened([&](QWidget* form) {
        // (either decimal separator: the numbers' formatting is not what is checked here)
        for (const char* name : {"edEx", "edGood", "edSatisf", "edTestTime"})
            shown << drive::child<QLineEdit>(form, name)->text().replace(',', '.');
        // bExit leaves without saving; the final check confirms the stored row is unchanged.
        drive::click(form, "bExit");
    });
    QVERIFY(grid->clickCellButton(2, ColTestName));
    QVERIFY(reopened.shown());
    QCOMPARE(shown, QStringList({"0.9", "0.75", "0.5", "45"}));
    QCOMPARE(testenv::selectRows(m_fx->path, row), saved);
}

// A regulation made with "+" and saved from its editor without a change holds the flags of a
// new regulation, none of them empty.
void TestTestTypeList::newRegulationSavedUntouchedHasItsFlags()
{
    TfmTestTypeList* list = openList();
    DBGrid* grid = drive::grid(list, "ehTestType");
    grid->clickNavigatorButton(Nav::Insert);
    QVERIFY(drive::setCell(grid, 2, ColTestName, "Проверка знаний"));
    grid->clickNavigatorButton(Nav::Post);
    grid->clickNavigatorButton(Nav::Edit);
    drive::WhenModal editor([](QWidget* form) {
        QVERIFY(drive::child<QCheckBox>(form, "cbKeepQuest")->isChecked());
        QVERIFY(drive::child<QCheckBox>(form, "cbShowAnsCnt")->isChecked());
        QVERIFY(!drive::child<QCheckBox>(form, "cbShowNextDate")->isChecked());
        drive::click(form, "bSave");
    });
    QVERIFY(grid->clickCellButton(2, ColTestName));
    QVERIFY(editor.shown());
    // Stored values match the checkboxes seen: KeepQuest 1, ShowAnsCnt 1, ShowNextDate 0.
    QCOMPARE(testenv::selectRows(m_fx->path, "select TestType, KeepQuest, ShowAnsCnt, "
                                             "ShowNextDate from TestOpt where TestCode = 31"),
             QStringList{"1/1/1/0"});
}

void TestTestTypeList::deleteAsked_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QStringList>("storedAfter");
    // current 0 skips the record-number check in deleteAsked().
    QTest::addColumn<int>("current");
    QTest::newRow("no") << Answer::No << false << QStringList{"1/Экзамен", "2/Зачёт"} << 0;
    // After a delete the list stands on the row before the one that followed.
    QTest::newRow("yes") << Answer::Yes << false << QStringList{"1/Экзамен"} << 1;
    // The user agrees, but the row is held on another connection, so the delete fails and both
    // rows remain.
    QTest::newRow("failing") << Answer::Yes << true << QStringList{"1/Экзамен", "2/Зачёт"} << 0;
}

void TestTestTypeList::deleteAsked()
{
    QFETCH(Answer, answer);
    QFETCH(bool, held);
    QFETCH(QStringList, storedAfter);
    QFETCH(int, current);
    TfmTestTypeList* list = openList();
    list->dstTestType->setRecNo(2);
    std::unique_ptr<testenv::RowLock> lock;
    // While lock exists, the update it ran keeps row 2 held on a second connection; it is released
    // by reset().
    if (held)
        lock = std::make_unique<testenv::RowLock>(
            m_fx->path, "update TestOpt set TestName = 'Занят' where TestCode = 2");
    // The first answer goes to the delete question; Ok closes the error box, which only the
    // failing case raises.
    m_fx->dialogs->answers({answer, Answer::Ok});
    drive::grid(list, "ehTestType")->clickNavigatorButton(Nav::Delete);

    const QList<dlg::MessageRequest> boxes = m_fx->dialogs->messages();
    // Two boxes only when the delete failed: the question and the database error.
    QCOMPARE(boxes.size(), held ? 2 : 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Удалить \"Зачёт\"?"));
    QCOMPARE(boxes[0].caption, QStringLiteral("Внимание!"));
    QCOMPARE(boxes[0].buttons, dlg::Buttons::YesNo);
    if (held) {
        // The database's own error, and the row back as it was.
        QCOMPARE(boxes[1].icon, dlg::Icon::Error);
        QVERIFY2(boxes[1].text.contains("update conflicts with concurrent update") ||
                     boxes[1].text.contains("lock conflict"),
                 qPrintable(boxes[1].text));
        // The hold is released before the rows are read back.
        lock.reset();
    }
    QVERIFY(!list->dstTestType->updatesPending());
    // The dataset and the database agree on how many rows remain.
    QCOMPARE(list->dstTestType->recordCount(), storedAfter.size());
    if (current)
        QCOMPARE(list->dstTestType->recNo(), current);
    QCOMPARE(stored(), storedAfter);
}

void TestTestTypeList::pickStoresRowAndStartsOnIt()
{
    // The picker starts on the last choice, code 2; EditMode false opens the list read-only for
    // picking.
    CurTestCode = 2;
    EditMode = false;
    drive::WhenModal picker([](QWidget* form) {
        auto* list = static_cast<TfmTestTypeList*>(form);
        QCOMPARE(list->dstTestType->recNo(), 2); // on the regulation chosen last
        QVERIFY(drive::grid(list, "ehTestType")->isReadOnly());
        // Moving to the first record makes bSelect pick code 1 instead of the starting row.
        list->dstTestType->first();
        drive::click(form, "bSelect");
    });
    // Pick() runs the list modally and returns true here once bSelect chose a row.
    QVERIFY(TfmTestTypeList::Pick(nullptr, contentTestTypePolicy()));
    QVERIFY(picker.shown());
    // The choice comes back through the globals CurTestCode and CurTestName.
    QCOMPARE(CurTestCode, 1);
    QCOMPARE(CurTestName, QStringLiteral("Экзамен"));
}

// In the picker, read-only, Enter chooses the row, as "Выбрать" does.
void TestTestTypeList::enterPicks()
{
    // With no previous choice the picker starts on the first row, so Down moves to code 2.
    CurTestCode = 0;
    EditMode = false;
    drive::WhenModal picker([](QWidget* form) {
        // Waits until the picker is active, so focus and keys reach its grid.
        QTRY_VERIFY(form->isActiveWindow());
        drive::grid(form, "ehTestType")->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        drive::pressKey(Qt::Key_Down);
        // The keypad's Enter, with KeypadModifier, must pick just as Return would.
        drive::pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    });
    QVERIFY(TfmTestTypeList::Pick(nullptr, contentTestTypePolicy()));
    QVERIFY(picker.shown());
    QCOMPARE(CurTestCode, 2);
    QCOMPARE(CurTestName, QStringLiteral("Зачёт"));
}

DODO_TEST_MAIN(TestTestTypeList)
#include "tst_TestTypeList.moc"
