// The grids, navigators and memos from the keyboard, on a small form: the keys go where the
// focus is, QApplication::focusWidget(), as a user's do.
#include "DBGrid.h"
#include "DBMemo.h"
#include "DBNavigator.h"
#include "DataSource.h"
#include "FocusKeys.h"
#include "FormDriver.h"
#include "MemTable.h"
#include "TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using data::FieldType;
using State = data::DataSetBase::State;
using Nav = DBGrid::NavButton;

namespace {

using drive::focusName;
using drive::pressKey;
using drive::typeKeys;

} // namespace

class tst_GridKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void insertGivesTheGridTheKeyboard_data();
    void insertGivesTheGridTheKeyboard();
    void keysPressTheNavigatorButtons_data();
    void keysPressTheNavigatorButtons();
    void keysOfHiddenOrDisabledButtonsDoNothing_data();
    void keysOfHiddenOrDisabledButtonsDoNothing();
    void navigatorHintsNameTheKeys();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void arrowsCrossCellsBeingEdited();
    void typingWhileEditingSearchesNothing();
    void ctrlEnterPressesTheCellButtons();
    void memoAndNavigatorStops();

private:
    // Code (read-only), Name: rows 1 "anna", 2 "boris", 3 "clara".
    std::unique_ptr<data::MemTable> m_table;
    std::unique_ptr<data::DataSource> m_source;
    std::unique_ptr<QDialog> m_form;
    QLineEdit* m_before = nullptr;
    DBGrid* m_grid = nullptr;
    QLineEdit* m_after = nullptr;
    int m_deletesAsked = 0;

    QStringList names() const
    {
        QStringList list;
        for (int r = 0; r < m_table->recordCount(); ++r)
            list << m_table->valueAt(r, 1).toString();
        return list;
    }
};

void tst_GridKeyboard::init()
{
    m_table = std::make_unique<data::MemTable>();
    m_table->addField("Code", FieldType::Integer);
    m_table->addField("Name", FieldType::Text, 50);
    m_table->open();
    const QStringList people{"anna", "boris", "clara"};
    for (int i = 0; i < people.size(); ++i) {
        m_table->append();
        m_table->fieldByName("Code").setAsInteger(i + 1);
        m_table->fieldByName("Name").setAsString(people.at(i));
        m_table->post();
    }
    m_table->first();
    m_deletesAsked = 0;
    m_table->setBeforeDelete([this](data::DataSetBase&) { ++m_deletesAsked; });
    m_source = std::make_unique<data::DataSource>(m_table.get());

    m_form = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(m_form.get());
    m_before = new QLineEdit(m_form.get());
    m_before->setObjectName("edBefore");
    m_grid = new DBGrid(m_form.get());
    m_grid->setObjectName("ehGrid");
    m_grid->addColumn("Code", "Код").setReadOnly(true);
    m_grid->addColumn("Name", "Имя");
    m_grid->setDataSource(m_source.get());
    m_grid->setNavigatorVisible(true);
    m_grid->setSearchPanelVisible(true);
    m_grid->setEditingFromNavigator(true);
    m_after = new QLineEdit(m_form.get());
    m_after->setObjectName("edAfter");
    layout->addWidget(m_before);
    layout->addWidget(m_grid);
    layout->addWidget(m_after);
    passCtrlTabOn(m_form.get());
    m_form->resize(500, 400);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void tst_GridKeyboard::cleanup()
{
    m_form.reset();
    m_source.reset();
    m_table.reset();
}

// The navigator's "+" clicked with the focus elsewhere, whoever carries the insert out: what
// is typed, and what is pasted, goes into the new record's first column that takes typing.
void tst_GridKeyboard::insertGivesTheGridTheKeyboard_data()
{
    QTest::addColumn<bool>("formInserts");
    QTest::addColumn<bool>("paste");
    QTest::newRow("the grid's insert, typed") << false << false;
    QTest::newRow("the grid's insert, pasted") << false << true;
    QTest::newRow("the form's own insert, typed") << true << false;
}

void tst_GridKeyboard::insertGivesTheGridTheKeyboard()
{
    QFETCH(bool, formInserts);
    QFETCH(bool, paste);
    if (formInserts) {
        m_grid->setNavigatorButtonHandler([this](Nav button, bool& handled) {
            if (button != Nav::Insert)
                return;
            handled = true;
            m_table->append();
            m_grid->setEditing(true);
        });
    }
    m_after->setFocus();
    QTRY_COMPARE(focusName(), QStringLiteral("edAfter"));
    QTest::mouseClick(m_grid->findChild<QToolButton*>("nbInsert"), Qt::LeftButton);
    QCOMPARE(m_table->state(), State::Insert);
    QCOMPARE(focusName(), QStringLiteral("ehGrid"));
    QCOMPARE(m_grid->currentColumn(), 1);
    if (paste) {
        QApplication::clipboard()->setText(QStringLiteral("dora"));
        pressKey(Qt::Key_V, Qt::ControlModifier);
    } else {
        typeKeys(QStringLiteral("dora"));
    }
    pressKey(Qt::Key_Return);
    QCOMPARE(m_table->state(), State::Browse);
    QCOMPARE(names(), (QStringList{"anna", "boris", "clara", "dora"}));
    QCOMPARE(m_after->text(), QString());
}

// Each key in the grid does what its navigator button does, through the same handlers.
void tst_GridKeyboard::keysPressTheNavigatorButtons_data()
{
    // Where the grid starts: "first" row, "last" row, "edit" (clara being edited, "cleo" typed
    // into her cell) or "new" (a new row just inserted).
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("deletesAsked");

    const QStringList three{"anna", "boris", "clara"};
    const QStringList four{"anna", "boris", "clara", ""};
    const QStringList cleo{"anna", "boris", "cleo"};
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int browse = int(State::Browse);
    const int insert = int(State::Insert);
    const int edit = int(State::Edit);
    QTest::newRow("Insert") << "first" << int(Qt::Key_Insert) << none << insert << four << 0;
    QTest::newRow("Ctrl+N") << "first" << int(Qt::Key_N) << ctrl << insert << four << 0;
    QTest::newRow("Down on the last row")
        << "last" << int(Qt::Key_Down) << none << insert << four << 0;
    QTest::newRow("Down on a new row untouched")
        << "new" << int(Qt::Key_Down) << none << insert << four << 0;
    QTest::newRow("Down on a changed last row")
        << "edit" << int(Qt::Key_Down) << none << insert << cleo + QStringList{""} << 0;
    QTest::newRow("F2") << "first" << int(Qt::Key_F2) << none << edit << three << 0;
    QTest::newRow("Enter posts") << "edit" << int(Qt::Key_Return) << none << browse << cleo << 0;
    QTest::newRow("Esc takes back the cell")
        << "edit" << int(Qt::Key_Escape) << none << edit << three << 0;
    QTest::newRow("Esc drops a new row")
        << "new" << int(Qt::Key_Escape) << none << browse << three << 0;
    QTest::newRow("Ctrl+Delete") << "first" << int(Qt::Key_Delete) << ctrl << browse
                                 << QStringList{"boris", "clara"} << 1;
}

void tst_GridKeyboard::keysPressTheNavigatorButtons()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, state);
    QFETCH(QStringList, rows);
    QFETCH(int, deletesAsked);

    m_grid->setCurrentColumn(1);
    m_grid->view()->setFocus();
    if (start == "last") {
        m_table->last();
    } else if (start == "edit") {
        m_table->last();
        m_grid->clickNavigatorButton(Nav::Edit);
        // What is typed stays in the cell's editor until a key takes it.
        typeKeys(QStringLiteral("cleo"));
        QVERIFY(m_grid->view()->indexWidget(m_grid->view()->currentIndex()));
    } else if (start == "new") {
        m_grid->clickNavigatorButton(Nav::Insert);
    }
    pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(m_table->state()), state);
    QCOMPARE(names(), rows);
    QCOMPARE(m_deletesAsked, deletesAsked);
    QCOMPARE(focusName(), QStringLiteral("ehGrid"));
}

// Where the navigator does not offer a button, its key does nothing either.
void tst_GridKeyboard::keysOfHiddenOrDisabledButtonsDoNothing_data()
{
    QTest::addColumn<QString>("grid");
    QTest::newRow("read-only grid") << "read-only";
    QTest::newRow("no update, delete or insert allowed") << "nothing allowed";
    QTest::newRow("no navigator shown") << "no navigator";
}

void tst_GridKeyboard::keysOfHiddenOrDisabledButtonsDoNothing()
{
    QFETCH(QString, grid);
    if (grid == "read-only")
        m_grid->setReadOnly(true);
    else if (grid == "nothing allowed")
        m_grid->setAllowedOperations({});
    else
        m_grid->setNavigatorVisible(false);
    m_table->last();
    m_grid->view()->setFocus();
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Insert, Qt::NoModifier},
                                         {Qt::Key_N, Qt::ControlModifier},
                                         {Qt::Key_Down, Qt::NoModifier},
                                         {Qt::Key_F2, Qt::NoModifier},
                                         {Qt::Key_Delete, Qt::ControlModifier}}) {
        pressKey(key, modifiers);
        QCOMPARE(m_table->state(), State::Browse);
        QCOMPARE(names(), (QStringList{"anna", "boris", "clara"}));
    }
    QCOMPARE(m_deletesAsked, 0);
}

void tst_GridKeyboard::navigatorHintsNameTheKeys()
{
    const auto hint = [this](const char* name) {
        return m_grid->findChild<QToolButton*>(name)->toolTip();
    };
    QCOMPARE(hint("nbInsert"), QStringLiteral("Добавить запись (Insert, Ctrl+N)"));
    QCOMPARE(hint("nbDelete"), QStringLiteral("Удалить запись (Ctrl+Delete)"));
    QCOMPARE(hint("nbEdit"), QStringLiteral("Редактировать запись (F2)"));
    QCOMPARE(hint("nbPost"), QStringLiteral("Сохранить изменения (Enter)"));
    QCOMPARE(hint("nbCancel"), QStringLiteral("Отменить изменения (Esc)"));
}

// Tab leaves the grid for the next control and Shift+Tab for the one before, with Ctrl as
// well; from a cell being edited too, whose value stays in the record being edited.
void tst_GridKeyboard::tabLeavesTheGrid_data()
{
    QTest::addColumn<bool>("inEditor");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Tab from a cell") << false << false << int(Qt::NoModifier);
    QTest::newRow("Shift+Tab from a cell") << false << true << int(Qt::NoModifier);
    QTest::newRow("Ctrl+Tab from a cell") << false << false << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+Tab from a cell") << false << true << int(Qt::ControlModifier);
    QTest::newRow("Tab from a cell being edited") << true << false << int(Qt::NoModifier);
    QTest::newRow("Shift+Tab from a cell being edited") << true << true << int(Qt::NoModifier);
    QTest::newRow("Ctrl+Tab from a cell being edited") << true << false << int(Qt::ControlModifier);
}

void tst_GridKeyboard::tabLeavesTheGrid()
{
    QFETCH(bool, inEditor);
    QFETCH(bool, backwards);
    QFETCH(int, modifiers);

    m_grid->view()->setFocus();
    if (inEditor) {
        m_table->setRecNo(2);
        m_grid->setCurrentColumn(1);
        pressKey(Qt::Key_F2); // the navigator's Edit
        typeKeys(QStringLiteral("bob"));
        QVERIFY(m_grid->view()->indexWidget(m_grid->view()->currentIndex()));
    }
    pressKey(backwards ? Qt::Key_Backtab : Qt::Key_Tab,
             Qt::KeyboardModifiers(modifiers) | (backwards ? Qt::ShiftModifier : Qt::NoModifier));
    QCOMPARE(focusName(), backwards ? QStringLiteral("edBefore") : QStringLiteral("edAfter"));
    if (inEditor) {
        QCOMPARE(m_table->state(), State::Edit);
        QCOMPARE(m_table->fieldByName("Name").asString(), QStringLiteral("bob"));
    } else {
        QCOMPARE(names(), (QStringList{"anna", "boris", "clara"}));
    }

    // The whole form by the same key: the grid is one stop, its panels none; a Ctrl+Tab that
    // the line edits leave goes on from the form.
    m_before->setFocus();
    QCOMPARE(drive::tabWalk(m_form.get(), backwards, Qt::KeyboardModifiers(modifiers)),
             backwards ? QStringList({"edBefore", "edAfter", "ehGrid"})
                       : QStringList({"edBefore", "ehGrid", "edAfter"}));
}

// In a cell being edited, Left at the text's start and Right at its end go on to the cell
// beside, taking the value along; inside the text they move in it.
void tst_GridKeyboard::arrowsCrossCellsBeingEdited()
{
    m_grid->addColumn("Code", "Ещё код");
    m_grid->view()->setFocus();
    pressKey(Qt::Key_Insert);
    QCOMPARE(m_grid->currentColumn(), 1);
    typeKeys(QStringLiteral("dan"));
    pressKey(Qt::Key_Left); // inside the text
    QCOMPARE(m_grid->currentColumn(), 1);
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Right); // past the end
    QCOMPARE(m_grid->currentColumn(), 2);
    QCOMPARE(m_table->fieldByName("Name").asString(), QStringLiteral("dan"));
    typeKeys(QStringLiteral("7"));
    pressKey(Qt::Key_Home);
    pressKey(Qt::Key_Left); // before the start
    QCOMPARE(m_grid->currentColumn(), 1);
    QCOMPARE(m_table->fieldByName("Code").asInteger(), 7);
    pressKey(Qt::Key_Return);
    QCOMPARE(m_table->state(), State::Browse);
    QCOMPARE(names(), (QStringList{"anna", "boris", "clara", "dan"}));
}

// A character typed into a read-only cell of a record being edited does not look for another
// record; in a browsed grid it does.
void tst_GridKeyboard::typingWhileEditingSearchesNothing()
{
    m_grid->setCurrentColumn(1);
    m_grid->view()->setFocus();
    pressKey(Qt::Key_F2);
    m_grid->setCurrentColumn(0); // "Код" takes no typing
    typeKeys(QStringLiteral("c"));
    QCOMPARE(m_table->currentRow(), 0);
    QCOMPARE(m_table->state(), State::Edit);
    pressKey(Qt::Key_Escape);
    m_grid->setCurrentColumn(1);
    typeKeys(QStringLiteral("c"));
    QCOMPARE(m_table->currentRow(), 2);
}

// Ctrl+Enter presses the button of the current cell, or offers the cell's enabled buttons in a
// menu.
void tst_GridKeyboard::ctrlEnterPressesTheCellButtons()
{
    QStringList pressed;
    DBGridColumn& name = m_grid->column(1);
    name.addCellButton(DBGridCellButton::Style::Ellipsis, "Выбрать").clickHandler = [&](int row) {
        pressed << QStringLiteral("Выбрать %1").arg(row);
    };
    m_table->setRecNo(2);
    m_grid->setCurrentColumn(1);
    m_grid->view()->setFocus();
    pressKey(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(pressed, QStringList{"Выбрать 1"});

    DBGridCellButton& off = name.addCellButton(DBGridCellButton::Style::Ellipsis, "Выключена");
    off.enabledHandler = [](int) { return false; };
    name.addCellButton(DBGridCellButton::Style::Ellipsis, "Посмотреть").clickHandler =
        [&](int row) { pressed << QStringLiteral("Посмотреть %1").arg(row); };
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* a : menu->actions())
            offered << a->text();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    pressKey(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(offered, (QStringList{"Выбрать", "Посмотреть"}));
    QCOMPARE(pressed, (QStringList{"Выбрать 1", "Посмотреть 1"}));
}

// A memo passes Tab on; a navigator on its own is reached by Tab, a grid's is not (its keys
// are the grid's).
void tst_GridKeyboard::memoAndNavigatorStops()
{
    auto* memo = new DBMemo(m_form.get());
    memo->setObjectName("mNote");
    memo->setDataSource(m_source.get());
    memo->setDataField("Name");
    auto* nav = new DBNavigator(m_form.get());
    nav->setObjectName("navAlone");
    nav->setDataSource(m_source.get());
    nav->setVisibleButtons({DBNavigator::Button::Edit, DBNavigator::Button::Refresh});
    m_form->layout()->addWidget(memo);
    m_form->layout()->addWidget(nav);
    QApplication::processEvents();
    m_after->setFocus();
    QCOMPARE(drive::tabWalk(m_form.get()),
             (QStringList{"edAfter", "mNote", "nbEdit", "nbRefresh", "edBefore", "ehGrid"}));
    memo->setFocus();
    pressKey(Qt::Key_End, Qt::ControlModifier);
    typeKeys(QStringLiteral("ab"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("nbRefresh")); // Edit is off while the row is edited
    QCOMPARE(memo->toPlainText(), QStringLiteral("annaab"));
    memo->setFocus();
    pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("edAfter"));
}

DODO_TEST_MAIN(tst_GridKeyboard)
#include "tst_GridKeyboard.moc"
