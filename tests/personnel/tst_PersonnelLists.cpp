// The employee, firm and post lists on a fresh personnel database: deletes refused while
// employees use a row, confirmed deletes and their positions, new rows at the end with their
// generated code, the firm and post pickers of the employee list, and the pick mode.
#include "DBGrid.h"
#include "DataSet.h"
#include "EditorHost.h"
#include "FbStatement.h"
#include "FirmList.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "PersList.h"
#include "PostList.h"
#include "ScriptedResponder.h"
#include "SettingsKeeper.h"
#include "SqlRows.h"
#include "TestMain.h"
#include "dmMain.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using dlg::Answer;
using Nav = DBGrid::NavButton;

using enum TfmPersList::Column;

class TestPersonnelLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsEveryPersonWithNames();
    void deleteOfRowInUseListsEmployees_data();
    void deleteOfRowInUseListsEmployees();
    void deleteOfUnusedFirmAsks_data();
    void deleteOfUnusedFirmAsks();
    void deleteOfPerson_data();
    void deleteOfPerson();
    void newPersonAppendedWithNextCode();
    void refusedWriteKeepsWhatWasTyped();
    void pickButtonsOnlyInRowBeingEdited();
    void pickingFirmShowsNameAndStoresCode();
    void pickingPostOpensOnCurrentPost();
    void leavingPickerKeepsFirm_data();
    void leavingPickerKeepsFirm();
    void enterInPicker_data();
    void enterInPicker();
    void menuListHasNoSelectButton_data();
    void menuListHasNoSelectButton();
    void layoutStoredUnderFormClass_data();
    void layoutStoredUnderFormClass();

private:
    // Creates the personnel database for each slot; m_path is its file, which the testenv helpers
    // read and write directly, apart from the data module.
    FreshDb m_fresh;
    QString m_path;
    // Owned here and released in cleanup in the reverse of init's order.
    std::unique_ptr<EditorHost> m_host;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<ScriptedResponder> m_dialogs;
};

void TestPersonnelLists::init()
{
    // Two firms and two posts are added; persons 1 and 2 use firm 1 and post 1, and person 3 has
    // neither. GN_PERSCODE at 10 makes the next person code 11, as newPersonAppendedWithNextCode
    // expects.
    m_path = m_fresh.create(dbcreate::Kind::Person);
    testenv::execute(
        m_path, {"insert into Firm values (1, 'Цех')", "insert into Firm values (2, 'Склад')",
                 "insert into Post values (1, 'Слесарь')", "insert into Post values (2, 'Мастер')",
                 "insert into Person values (1, 'Иванов И.И.', 1, 1)",
                 "insert into Person values (2, 'Петров П.П.', 1, 1)",
                 "insert into Person values (3, 'Сидоров С.С.', null, null)",
                 "set generator GN_PERSCODE to 10", "set generator GN_FIRMCODE to 20",
                 "set generator GN_POSTCODE to 30"});
    m_host = std::make_unique<EditorHost>();
    // The host is set before the data module is made, and dm points at that module for the forms
    // to use.
    setHost(m_host.get());
    m_dm = std::make_unique<Tdm>();
    dm = m_dm.get();
    FreshDb::attach(dm->DB_Person, m_path);
    // The pick globals are cleared so no slot sees a firm or post picked in an earlier one.
    CurFirmCode = 0;
    CurFirmName.clear();
    CurPostCode = 0;
    CurPostName.clear();
    m_dialogs = std::make_unique<ScriptedResponder>(true);
}

void TestPersonnelLists::cleanup()
{
    // Deleting a null form pointer does nothing, so slots that opened no list are handled too; the
    // forms are deleted before the data module.
    delete fmPersList;
    delete fmFirmList;
    delete fmPostList;
    m_dialogs.reset();
    m_dm.reset();
    setHost(nullptr);
    m_host.reset();
}

void TestPersonnelLists::listsEveryPersonWithNames()
{
    auto* form = new TfmPersList;
    fmPersList = form;
    DBGrid* grid = drive::grid(form, "ehPerson");
    // All three persons are listed, including Sidorov, who has no firm or post.
    QCOMPARE(form->dstPers->recordCount(), 3);
    QCOMPARE(grid->displayText(0, ColFio), QStringLiteral("Иванов И.И."));
    QCOMPARE(grid->displayText(0, ColFirm), QStringLiteral("Цех"));
    QCOMPARE(grid->displayText(0, ColPost), QStringLiteral("Слесарь"));
    // Without firm or post the person is still listed, with empty names.
    QCOMPARE(grid->displayText(2, ColFio), QStringLiteral("Сидоров С.С."));
    QCOMPARE(grid->displayText(2, ColFirm), QString());
    QCOMPARE(grid->displayText(2, ColPost), QString());
    // The code column's footer shows the row count.
    QCOMPARE(grid->footerText(ColCode), QStringLiteral("3"));
}

void TestPersonnelLists::deleteOfRowInUseListsEmployees_data()
{
    QTest::addColumn<bool>("firm");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("table");
    // Both texts name Ivanov and Petrov, the two employees using code 1, one per line after a
    // \r\n.
    QTest::newRow("post") << false
                          << QStringLiteral("Нельзя удалить должность, пока в списке "
                                            "сотрудников есть такие работники:\r\nИванов "
                                            "И.И.\r\nПетров П.П.")
                          << "Post";
    QTest::newRow("firm") << true
                          << QStringLiteral("Нельзя удалить предприятие, пока в списке "
                                            "сотрудников есть его работники:\r\nИванов "
                                            "И.И.\r\nПетров П.П.")
                          << "Firm";
}

void TestPersonnelLists::deleteOfRowInUseListsEmployees()
{
    QFETCH(bool, firm);
    QFETCH(QString, text);
    QFETCH(QString, table);
    // Casting both forms to TListForm lets one path use dataSet() and grid(); assigning the global
    // also lets cleanup delete the form.
    TListForm* list = firm ? static_cast<TListForm*>(fmFirmList = new TfmFirmList)
                           : static_cast<TListForm*>(fmPostList = new TfmPostList);
    m_dialogs->answer(Answer::Ok);
    // The first row is code 1, which two employees use.
    list->dataSet()->first();
    list->grid()->clickNavigatorButton(Nav::Delete);

    QCOMPARE(m_dialogs->messages().size(), 1);
    const dlg::MessageRequest box = m_dialogs->lastMessage();
    QCOMPARE(box.text, text);
    QCOMPARE(box.caption, QStringLiteral("Внимание!"));
    QCOMPARE(box.icon, dlg::Icon::Information);
    QCOMPARE(box.buttons, dlg::Buttons::Ok);
    // The row stays, shown and stored; the grid stands on it.
    QCOMPARE(list->dataSet()->recordCount(), 2);
    QVERIFY(!list->dataSet()->updatesPending());
    QCOMPARE(list->dataSet()->recNo(), 1);
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from " + table), QStringList{"2"});
}

void TestPersonnelLists::deleteOfUnusedFirmAsks_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("shownRows");
    // After No both firms stay, shown and stored; after Yes only firm 1 remains.
    QTest::newRow("no") << Answer::No << QStringList{"1", "2"} << 2;
    QTest::newRow("yes") << Answer::Yes << QStringList{"1"} << 1;
}

void TestPersonnelLists::deleteOfUnusedFirmAsks()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, stored);
    QFETCH(int, shownRows);
    fmFirmList = new TfmFirmList;
    data::DataSet* firms = fmFirmList->dataSet();
    // Firm 2 has no employees, so deleting it asks for confirmation instead of refusing.
    QVERIFY(firms->locate("FIRMCODE", 2));
    m_dialogs->answer(answer);
    fmFirmList->grid()->clickNavigatorButton(Nav::Delete);

    QCOMPARE(m_dialogs->messages().size(), 1);
    const dlg::MessageRequest box = m_dialogs->lastMessage();
    QCOMPARE(box.text, QStringLiteral("Удалить \"Склад\"?"));
    QCOMPARE(box.caption, QStringLiteral("Внимание!"));
    QCOMPARE(box.icon, dlg::Icon::Question);
    QCOMPARE(box.buttons, dlg::Buttons::YesNo);
    QCOMPARE(firms->recordCount(), shownRows);
    QVERIFY(!firms->updatesPending());
    QCOMPARE(testenv::selectRows(m_path, "select FirmCode from Firm order by FirmCode"), stored);
    // Either way the grid stands on the last row: the one before the deleted row, or the
    // firm that came back.
    QCOMPARE(firms->recNo(), shownRows);
}

void TestPersonnelLists::deleteOfPerson_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("currentCode");
    // Petrov has code 2; after Yes, codes 1 and 3 remain stored and code 1, the row before,
    // becomes current.
    QTest::newRow("no") << Answer::No << QStringList{"1", "2", "3"} << 2;
    QTest::newRow("yes") << Answer::Yes << QStringList{"1", "3"} << 1;
}

void TestPersonnelLists::deleteOfPerson()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, stored);
    QFETCH(int, currentCode);
    auto* form = new TfmPersList;
    fmPersList = form;
    QVERIFY(form->dstPers->locate("PERSCODE", 2));
    m_dialogs->answer(answer);
    drive::grid(form, "ehPerson")->clickNavigatorButton(Nav::Delete);

    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->lastMessage().text, QStringLiteral("Удалить \"Петров П.П.\"?"));
    QCOMPARE(m_dialogs->lastMessage().icon, dlg::Icon::Question);
    QCOMPARE(testenv::selectRows(m_path, "select PersCode from Person order by PersCode"), stored);
    QVERIFY(!form->dstPers->updatesPending());
    // Yes: on the row before the deleted one; No: the person is back, current.
    QCOMPARE(form->dstPers->fieldByName("PERSCODE").asInteger(), currentCode);
}

void TestPersonnelLists::newPersonAppendedWithNextCode()
{
    auto* form = new TfmPersList;
    fmPersList = form;
    DBGrid* grid = drive::grid(form, "ehPerson");
    form->dstPers->first();
    QVERIFY(!grid->editing());

    grid->clickNavigatorButton(Nav::Insert);
    QCOMPARE(form->dstPers->state(), data::DataSetBase::State::Insert);
    QVERIFY(grid->editing());
    // The generator was set to 10, so the new row takes 11; recNo 4 out of 4 records shows it is
    // appended at the end, not after the first row where the grid stood.
    QCOMPARE(form->dstPers->fieldByName("PERSCODE").asInteger(), 11);
    QCOMPARE(form->dstPers->recNo(), 4);
    QCOMPARE(form->dstPers->recordCount(), 4);

    form->dstPers->fieldByName("FIO").setAsString("Новиков Н.Н.");
    grid->clickNavigatorButton(Nav::Post);
    QVERIFY(!grid->editing());
    // selectRows joins the columns with '/', so the unset firm and post codes show as empty after
    // the name.
    QCOMPARE(testenv::selectRows(
                 m_path, "select PersCode, Fio, FirmCode, PostCode from Person where PersCode > 3"),
             QStringList{"11/Новиков Н.Н.//"});
}

// A row another attachment holds cannot be written: the database's message is shown and what
// was typed stays in the row, in edit, to be posted again once the other user is done.
void TestPersonnelLists::refusedWriteKeepsWhatWasTyped()
{
    auto* form = new TfmPersList;
    fmPersList = form;
    DBGrid* grid = drive::grid(form, "ehPerson");
    // The lock holds an update of row 1 from another attachment for as long as the object lives.
    auto held = std::make_unique<testenv::RowLock>(
        m_path, "update Person set Fio = 'Чужой' where PersCode = 1");

    form->dstPers->first();
    grid->clickNavigatorButton(Nav::Edit);
    QVERIFY(drive::setCell(grid, 0, ColFio, "Иванов И.И. (изменён)"));
    m_dialogs->answer(Answer::Ok);
    grid->clickNavigatorButton(Nav::Post);
    QCOMPARE(m_dialogs->messages().size(), 1);
    const dlg::MessageRequest box = m_dialogs->lastMessage();
    QCOMPARE(box.icon, dlg::Icon::Error);
    // What was not done and why, in the user's words, before the database's own message.
    const QStringList paragraphs = box.text.split("\r\n\r\n");
    QCOMPARE(paragraphs.first(),
             QStringLiteral(
                 "Запись не сохранена.\r\nЗапись в это же время изменяет другой пользователь."));
    QVERIFY2(paragraphs.size() == 2 &&
                 paragraphs[1].contains("update conflicts with concurrent update"),
             qPrintable(box.text));
    // Nothing waits to be written, yet the row stays in Edit with the typed name still shown.
    QVERIFY(!form->dstPers->updatesPending());
    QCOMPARE(form->dstPers->state(), data::DataSetBase::State::Edit);
    QVERIFY(grid->editing());
    QCOMPARE(grid->displayText(0, ColFio), QStringLiteral("Иванов И.И. (изменён)"));

    held.reset(); // the other user is done
    // With the lock released, the same post succeeds and shows no new message.
    grid->clickNavigatorButton(Nav::Post);
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(form->dstPers->state(), data::DataSetBase::State::Browse);
    QVERIFY(!form->dstPers->updatesPending());
    QCOMPARE(testenv::selectRows(m_path, "select Fio from Person where PersCode < 3 order by 1"),
             QStringList({"Иванов И.И. (изменён)", "Петров П.П."}));
}

void TestPersonnelLists::pickButtonsOnlyInRowBeingEdited()
{
    auto* form = new TfmPersList;
    fmPersList = form;
    DBGrid* grid = drive::grid(form, "ehPerson");
    // recNo counts from 1 and grid rows from 0, so record 2, Petrov, is grid row 1.
    form->dstPers->setRecNo(2);
    for (int column : {ColFirm, ColPost})
        QVERIFY(!grid->cellButtonEnabled(1, column));

    grid->clickNavigatorButton(Nav::Edit);
    QVERIFY(grid->editing());
    for (int column : {ColFirm, ColPost}) {
        QVERIFY(grid->cellButtonEnabled(1, column));
        // Rows 0 and 2 are not being edited, so their pick buttons stay disabled.
        QVERIFY(!grid->cellButtonEnabled(0, column));
        QVERIFY(!grid->cellButtonEnabled(2, column));
    }
    // While editing, only the code cell of that row shows the no-entry cursor: the firm and
    // post cells are changed through their buttons.
    QCOMPARE(grid->cellParams(1, ColCode).cursor, Qt::ForbiddenCursor);
    for (int column : {ColFio, ColFirm, ColPost})
        QCOMPARE(grid->cellParams(1, column).cursor, Qt::ArrowCursor);
    QCOMPARE(grid->cellParams(0, ColCode).cursor, Qt::ArrowCursor);

    grid->clickNavigatorButton(Nav::Cancel);
    QVERIFY(!grid->editing());
    QVERIFY(!grid->cellButtonEnabled(1, ColFirm));
    QCOMPARE(grid->cellParams(1, ColCode).cursor, Qt::ArrowCursor);
}

void TestPersonnelLists::pickingFirmShowsNameAndStoresCode()
{
    auto* form = new TfmPersList;
    fmPersList = form;
    DBGrid* grid = drive::grid(form, "ehPerson");
    grid->clickNavigatorButton(Nav::Insert);
    form->dstPers->fieldByName("FIO").setAsString("Новиков Н.Н.");
    // The grid row of the new record, used below for its firm cell.
    const int row = form->dstPers->currentRow();

    // In the picker, firm 2 is made current and bSelect is pressed.
    drive::WhenModal picker([](QWidget* modal) {
        QCOMPARE(modal, fmFirmList.data());
        QVERIFY(fmFirmList->dataSet()->locate("FIRMCODE", 2));
        drive::click(modal, "bSelect");
    });
    QVERIFY(grid->clickCellButton(row, ColFirm));
    // The picker form pointer is null after the picker closed.
    QVERIFY(!fmFirmList);
    QCOMPARE(CurFirmCode, 2);
    QCOMPARE(form->dstPers->state(), data::DataSetBase::State::Insert);
    // The name shows at once, while the row is still being inserted.
    QCOMPARE(grid->displayText(row, ColFirm), QStringLiteral("Склад"));

    grid->clickNavigatorButton(Nav::Post);
    QCOMPARE(testenv::selectRows(
                 m_path, "select PersCode, Fio, FirmCode, PostCode from Person where PersCode > 3"),
             QStringList{"11/Новиков Н.Н./2/"});
    // The Firm table is unchanged: picking stores only the code in Person.
    QCOMPARE(testenv::selectRows(m_path, "select FirmCode, FirmName from Firm order by FirmCode"),
             QStringList({"1/Цех", "2/Склад"}));
    QCOMPARE(grid->displayText(form->dstPers->currentRow(), ColFirm), QStringLiteral("Склад"));
}

void TestPersonnelLists::pickingPostOpensOnCurrentPost()
{
    // Petrov's post is set to 2 so the picker must open on it; the callback checks that, then
    // picks post 1.
    testenv::execute(m_path, "update Person set PostCode = 2 where PersCode = 2");
    auto* form = new TfmPersList;
    fmPersList = form;
    DBGrid* grid = drive::grid(form, "ehPerson");
    QVERIFY(form->dstPers->locate("PERSCODE", 2));
    grid->clickNavigatorButton(Nav::Edit);

    drive::WhenModal picker([](QWidget* modal) {
        QCOMPARE(modal, fmPostList.data());
        QCOMPARE(fmPostList->dataSet()->fieldByName("POSTCODE").asInteger(), 2);
        QVERIFY(fmPostList->dataSet()->locate("POSTCODE", 1));
        drive::click(modal, "bSelect");
    });
    // Row 1 is Petrov, record 2.
    QVERIFY(grid->clickCellButton(1, ColPost));
    QCOMPARE(grid->displayText(1, ColPost), QStringLiteral("Слесарь"));
    grid->clickNavigatorButton(Nav::Post);
    QCOMPARE(
        testenv::selectRows(m_path, "select FirmCode, PostCode from Person where PersCode = 2"),
        QStringList{"1/1"});
}

// Leaving the firm list by any way but "Выбрать" on a row keeps the employee's firm, even
// when the pick globals hold the name of an earlier pick.
void TestPersonnelLists::leavingPickerKeepsFirm_data()
{
    // pickCode is CurFirmCode after leaving: -1 for bSelect on the empty list, and 1, the first
    // employee's firm, after bExit.
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("pickCode");
    QTest::newRow("select on empty list") << true << "bSelect" << -1;
    QTest::newRow("exit") << false << "bExit" << 1;
}

void TestPersonnelLists::leavingPickerKeepsFirm()
{
    QFETCH(bool, emptyList);
    QFETCH(QString, button);
    QFETCH(int, pickCode);
    // The employees' firm codes are cleared first and then every firm is deleted, so the list
    // opens empty and the first employee has no firm.
    if (emptyList)
        testenv::execute(m_path, {"update Person set FirmCode = null", "delete from Firm"});
    // A name left from an earlier pick, which must not appear in the employee's row.
    CurFirmName = QStringLiteral("Склад");
    auto* form = new TfmPersList;
    fmPersList = form;
    DBGrid* grid = drive::grid(form, "ehPerson");
    form->dstPers->first();
    const QString firmShown = grid->displayText(0, ColFirm);
    grid->clickNavigatorButton(Nav::Edit);

    drive::WhenModal leaving(
        [button](QWidget* modal) { drive::click(modal, button.toLatin1().constData()); });
    QVERIFY(grid->clickCellButton(0, ColFirm));
    QCOMPARE(CurFirmCode, pickCode);
    QCOMPARE(form->dstPers->state(), data::DataSetBase::State::Edit);
    // The row is unmodified and shows the firm it showed before.
    QVERIFY(!form->dstPers->modified());
    QCOMPARE(grid->displayText(0, ColFirm), firmShown);
    grid->clickNavigatorButton(Nav::Post);
    // After emptying the list the stored firm is null, read as an empty string; otherwise it is
    // still 1.
    QCOMPARE(testenv::selectRows(m_path, "select FirmCode from Person where PersCode = 1"),
             QStringList{emptyList ? "" : "1"});
}

// Enter in the firm list opened for picking chooses its current row, as "Выбрать" does; in the
// list's search box it finds the next match and the list stays, and on "Выход" it leaves.
void TestPersonnelLists::enterInPicker_data()
{
    QTest::addColumn<QString>("keyboard"); // the control that has it
    QTest::addColumn<QString>("keys");     // typed there before Enter
    QTest::addColumn<int>("pickCode");
    QTest::addColumn<QString>("firm"); // the employee's, after the list
    // In the grid, Down moves from firm 1 to firm 2 and Enter picks it. In the search box, Enter
    // finds the next match and the list stays, so the firm stays 1. Enter on Выход leaves with
    // firm 1.
    QTest::newRow("grid") << "ehFirm" << QString() << 2 << "Склад";
    QTest::newRow("search box") << "edSearch"
                                << "Скл" << 1 << "Цех";
    QTest::newRow("Выход") << "bExit" << QString() << 1 << "Цех";
}

void TestPersonnelLists::enterInPicker()
{
    QFETCH(QString, keyboard);
    QFETCH(QString, keys);
    QFETCH(int, pickCode);
    QFETCH(QString, firm);
    auto* form = new TfmPersList;
    fmPersList = form;
    DBGrid* grid = drive::grid(form, "ehPerson");
    form->dstPers->first();
    grid->clickNavigatorButton(Nav::Edit);

    bool stayed = false;
    drive::WhenModal picker([&](QWidget* modal) {
        // Key presses go to the active window's focus widget, so the test waits first for
        // activation and then for focus.
        QTRY_VERIFY(modal->isActiveWindow());
        // The picker opens on the employee's firm, 1.
        QCOMPARE(fmFirmList->dataSet()->fieldByName("FIRMCODE").asInteger(), 1);
        if (keyboard == "ehFirm")
            drive::grid(modal, "ehFirm")->setFocus();
        else
            modal->findChild<QWidget*>(keyboard)->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        if (keyboard == "ehFirm")
            drive::pressKey(Qt::Key_Down);
        drive::typeKeys(keys);
        drive::pressKey(Qt::Key_Return);
        // Visibility is read right after Enter, before the callback returns.
        stayed = modal->isVisible();
    });
    QVERIFY(grid->clickCellButton(0, ColFirm));
    QVERIFY(picker.shown());
    QCOMPARE(stayed, keyboard == "edSearch");
    QCOMPARE(CurFirmCode, pickCode);
    QCOMPARE(grid->displayText(0, ColFirm), firm);
}

void TestPersonnelLists::menuListHasNoSelectButton_data()
{
    QTest::addColumn<bool>("firm");
    QTest::newRow("firm") << true;
    QTest::newRow("post") << false;
}

void TestPersonnelLists::menuListHasNoSelectButton()
{
    QFETCH(bool, firm);
    bool shown = false;
    bool selectVisible = true;
    drive::WhenModal list([&](QWidget* modal) {
        shown = true;
        // The button exists but is hidden when the list is opened without a caller, as from the
        // menu.
        selectVisible = modal->findChild<QPushButton*>("bSelect")->isVisible();
        drive::click(modal, "bExit");
    });
    if (firm)
        TfmFirmList::Execute(nullptr);
    else
        TfmPostList::Execute(nullptr);
    QVERIFY(shown);
    QVERIFY(!selectVisible);
    // Both pointers are null after the list closed.
    QVERIFY(!fmFirmList && !fmPostList);
}

// Each list keeps its own layout, under its class name, with its grid under the grid's name.
void TestPersonnelLists::layoutStoredUnderFormClass_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("grid");
    QTest::newRow("employees") << 0 << "TfmPersList"
                               << "ehPerson";
    QTest::newRow("firms") << 1 << "TfmFirmList"
                           << "ehFirm";
    QTest::newRow("posts") << 2 << "TfmPostList"
                           << "ehPost";
}

void TestPersonnelLists::layoutStoredUnderFormClass()
{
    QFETCH(int, list);
    QFETCH(QString, key);
    QFETCH(QString, grid);
    QTemporaryDir dir;
    // The config file goes into a temporary folder that is removed with the slot, so it holds only
    // this list's layout.
    m_host->paths().CfgFile = dir.filePath("user.cfg");
    // Each list opened below is closed at once with bExit.
    drive::WhenModal exit([](QWidget* modal) { drive::click(modal, "bExit"); });
    if (list == 0)
        TfmPersList::Execute(nullptr);
    else if (list == 1)
        TfmFirmList::Execute(nullptr);
    else
        TfmPostList::Execute(nullptr);

    QSettings cfg(m_host->paths().CfgFile, QSettings::IniFormat);
    // Exactly one key is written, named after the form class under FormSettings.
    QCOMPARE(cfg.allKeys(), QStringList{"FormSettings/" + key});
    // The stored value is parsed back; it must hold the window bounds and a child named after the
    // grid.
    const SettingsKeeper stored(cfg.value("FormSettings/" + key).toString());
    QVERIFY(stored.hasChild("Bounds"));
    QVERIFY(stored.hasChild(grid));
}

DODO_TEST_MAIN(TestPersonnelLists)
#include "tst_PersonnelLists.moc"
