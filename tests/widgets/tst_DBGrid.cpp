#include "DBGrid.h"
#include "DBGridView.h"
#include "DBNavigator.h"
#include "DataSet.h"
#include "DataSource.h"
#include "DisplayFormat.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "MemTable.h"
#include "ScriptedResponder.h"
#include "SettingsKeeper.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <numeric>

using data::FieldType;
using Nav = DBGrid::NavButton;

namespace {

// Code, Name, Mark, Day, State: rows (1, "a", 1.5), (2, "b", 2.25), (3, "c", 3.5) ...
std::unique_ptr<data::MemTable> makeTable(int rows)
{
    auto t = std::make_unique<data::MemTable>();
    t->addField("Code", FieldType::Integer);
    t->addField("Name", FieldType::Text, 50);
    t->addField("Mark", FieldType::Float);
    t->addField("Day", FieldType::Date);
    t->addField("State", FieldType::Integer);
    t->open();
    for (int i = 1; i <= rows; ++i) {
        t->append();
        t->fieldByName("Code").setAsInteger(i);
        t->fieldByName("Name").setAsString(QString(QChar('a' + (i - 1) % 26)));
        t->fieldByName("Mark").setAsFloat(0.75 * i + 0.75);
        t->fieldByName("Day").setAsDate(QDate(2024, 1, i));
        t->fieldByName("State").setAsInteger(i % 4);
        t->post();
    }
    t->first();
    return t;
}

QString cell(const DBGrid& grid, int row, int column)
{
    return grid.cellParams(row, column).text;
}

// The pointer moving over a point of the view's cells.
void hover(QTableView* view, const QPoint& pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
}

QToolButton* navButton(DBGrid& grid, const char* name)
{
    return grid.findChild<QToolButton*>(name);
}

} // namespace

class tst_DBGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void displayFormat_data();
    void displayFormat();
    void cellsShowFormatsAndKeys();
    void pickListShowsItsItemsWhole_data();
    void pickListShowsItsItemsWhole();
    void navigatorEditingConvention();
    void interceptedButtonSkipsDefault();
    void editingSwitchGuardsCells();
    void keysFasterThanTheLoop();
    void footersFollowEdits();
    void titleClicksSortAndMarksSurviveLayout();
    void fitModeSharesTheWidth();
    void fitModeFollowsTheContent();
    void panelRowGivesWay();
    void rowsFitTheirTextWhenInView();
    void recordCountBesideTheNavigator();
    void checkBoxSelection();
    void cellButtons();
    void cellParamsColourAndCursor();
    void findMovesToMatch();
    void enteringAndColumnEvents();
    void keyboardGridShowsItsCurrentCell();
    void rowLeftByKeysLosesItsTint();
    void sqlDataSetThroughGrid();

private:
    std::unique_ptr<data::MemTable> m_table;
    std::unique_ptr<data::DataSource> m_source;
    std::unique_ptr<DBGrid> m_grid;
};

void tst_DBGrid::init()
{
    m_table = makeTable(3);
    m_source = std::make_unique<data::DataSource>(m_table.get());
    m_grid = std::make_unique<DBGrid>();
    m_grid->setObjectName("ehTest");
    m_grid->addColumn("Code", "Код");
    m_grid->addColumn("Name", "Имя");
    m_grid->addColumn("Mark", "Оценка");
    m_grid->addColumn("Day", "Дата");
    m_grid->addColumn("State", "Состояние");
    m_grid->setDataSource(m_source.get());
    m_grid->resize(600, 300);
}

void tst_DBGrid::cleanup()
{
    m_grid.reset();
    m_source.reset();
    m_table.reset();
}

void tst_DBGrid::displayFormat_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    const int f = int(FieldType::Float);
    QTest::newRow("rounds") << QVariant(3.456) << f << "##.##"
                            << "3,46";
    QTest::newRow("drops zero decimals") << QVariant(3.0) << f << "##.##"
                                         << "3";
    QTest::newRow("fraction only") << QVariant(0.5) << f << "##.##"
                                   << ",5";
    QTest::newRow("zero") << QVariant(0.0) << f << "##.##"
                          << "0";
    QTest::newRow("negative") << QVariant(-2.345) << f << "0.00"
                              << "-2,35";
    QTest::newRow("forced zeros") << QVariant(7.1) << f << "000.00"
                                  << "007,10";
    QTest::newRow("thousands") << QVariant(1234567.891) << f << "#,##0.0"
                               << "1 234 567,9";
    QTest::newRow("literal text") << QVariant(12.0) << f << "0 'шт.'"
                                  << "12 шт.";
    QTest::newRow("negative section") << QVariant(-2.5) << f << "0.0;(0.0)"
                                      << "(2,5)";
    QTest::newRow("zero section") << QVariant(0.0) << f << "0.0;-0.0;нет"
                                  << "нет";
    QTest::newRow("integer field") << QVariant(42) << int(FieldType::Integer) << "0.00"
                                   << "42,00";
    QTest::newRow("date") << QVariant(QDate(2024, 3, 7)) << int(FieldType::Date) << "DD.MM.YYYY"
                          << "07.03.2024";
    QTest::newRow("date, plain") << QVariant(QDate(2024, 3, 7)) << int(FieldType::Date) << ""
                                 << "07.03.2024";
    QTest::newRow("time with letters")
        << QVariant(QTime(1, 2, 3)) << int(FieldType::Time) << "HHч. NNм. SSс."
        << "01ч. 02м. 03с.";
    QTest::newRow("minutes after hours") << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 5)))
                                         << int(FieldType::DateTime) << "dd.mm.yyyy hh:mm"
                                         << "31.12.2024 23:05";
    QTest::newRow("null") << QVariant() << f << "##.##"
                          << "";
    QTest::newRow("text ignores format") << QVariant("abc") << int(FieldType::Text) << "##.##"
                                         << "abc";
}

void tst_DBGrid::displayFormat()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(dbformat::formatValue(value, FieldType(type), format), text);
}

void tst_DBGrid::cellsShowFormatsAndKeys()
{
    DBGrid& g = *m_grid;
    g.column(2).setDisplayFormat("##.##");
    g.column(3).setDisplayFormat("DD.MM.YYYY");
    g.column(4).setPickList({"Пропущен", "Верный", "Неверный", "Неполный"});
    g.column(4).setKeyList({"0", "1", "2", "3"});
    m_table->edit();
    m_table->fieldByName("Mark").setAsFloat(3.456);
    m_table->post();

    QCOMPARE(cell(g, 0, 2), QString("3,46"));
    QCOMPARE(cell(g, 0, 3), QString("01.01.2024"));
    QCOMPARE(cell(g, 0, 4), QString("Верный"));       // State 1
    QCOMPARE(cell(g, 3 - 1, 4), QString("Неполный")); // State 3
    // A stored value without a key shows nothing; the search sees the shown text.
    m_table->last();
    m_table->edit();
    m_table->fieldByName("State").setAsInteger(9);
    m_table->post();
    QCOMPARE(cell(g, 2, 4), QString());

    // Choosing a text of the key list stores its key.
    m_table->first();
    const QModelIndex idx = g.view()->model()->index(1, 4);
    QVERIFY(g.view()->model()->setData(idx, "Пропущен"));
    QCOMPARE(m_table->fieldByName("State").asInteger(), 0);
    QCOMPARE(m_table->currentRow(), 1);

    // A column's update handler sees the value first and may change it.
    g.column(0).setUpdateDataHandler(
        [](QVariant& value, bool&) { value = qMin(value.toInt(), 10); });
    QVERIFY(g.view()->model()->setData(g.view()->model()->index(1, 0), "25"));
    QCOMPARE(m_table->fieldByName("Code").asInteger(), 10);
}

void tst_DBGrid::pickListShowsItsItemsWhole_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("in the middle") << 1;
    QTest::newRow("at the right edge") << 4;
}

// A pick list opened in a column narrower than its items is as wide as its longest item,
// over the next cells and within the grid.
void tst_DBGrid::pickListShowsItsItemsWhole()
{
    QFETCH(int, column);
    DBGrid& g = *m_grid;
    g.column(column).setPickList({"Выбор", "Послед.", "Соотв.", "Число"});
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTableView* view = g.view();
    const int narrow = 40;
    for (int c = 0; c < 5; ++c) // the five columns fill the grid's width
        g.column(c).setWidth(c == column ? narrow : (view->viewport()->width() - narrow) / 4);
    const QModelIndex cell = view->model()->index(0, column);
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto* combo = view->viewport()->findChild<QComboBox*>();
    QVERIFY(combo);
    QVERIFY(combo->width() >= combo->sizeHint().width());
    QVERIFY(view->viewport()->rect().contains(combo->geometry()));
}

void tst_DBGrid::navigatorEditingConvention()
{
    DBGrid& g = *m_grid;
    g.setNavigatorVisible(true);
    g.setEditingFromNavigator(true);
    QVERIFY(!g.editing());
    QSignalSpy editingSpy(&g, &DBGrid::editingChanged);

    // Insert appends at the end (not at the cursor, which stands on the first row), in the
    // first column that takes typing: past the read-only code the cursor stood in.
    g.column(0).setReadOnly(true);
    g.setCurrentColumn(0);
    QVERIFY(navButton(g, "nbInsert")->isEnabled());
    navButton(g, "nbInsert")->click();
    QCOMPARE(m_table->state(), data::DataSetBase::State::Insert);
    QCOMPARE(m_table->recordCount(), 4);
    QCOMPARE(m_table->currentRow(), 3);
    QCOMPARE(g.view()->currentIndex().row(), 3);
    QCOMPARE(g.currentColumn(), 1);
    QVERIFY(g.editing());
    QVERIFY(g.cellEditable(3, 1));
    QVERIFY(g.view()->model()->setData(g.view()->model()->index(3, 1), "new"));

    // Post switches editing off.
    navButton(g, "nbPost")->click();
    QCOMPARE(m_table->state(), data::DataSetBase::State::Browse);
    QCOMPARE(m_table->fieldByName("Name").asString(), QString("new"));
    QVERIFY(!g.editing());
    QVERIFY(!g.cellEditable(3, 1));

    // Edit switches it on, Cancel off again and the value stays.
    navButton(g, "nbEdit")->click();
    QVERIFY(g.editing());
    QCOMPARE(m_table->state(), data::DataSetBase::State::Edit);
    QVERIFY(g.view()->model()->setData(g.view()->model()->index(3, 1), "changed"));
    navButton(g, "nbCancel")->click();
    QVERIFY(!g.editing());
    QCOMPARE(m_table->fieldByName("Name").asString(), QString("new"));

    // Refresh switches it off.
    navButton(g, "nbEdit")->click();
    QVERIFY(g.editing());
    navButton(g, "nbRefresh")->click();
    QVERIFY(!g.editing());

    // A return to browse state made elsewhere switches it off as well.
    navButton(g, "nbEdit")->click();
    QVERIFY(g.editing());
    m_table->cancel();
    QVERIFY(!g.editing());
    QVERIFY(editingSpy.count() >= 8);
}

void tst_DBGrid::interceptedButtonSkipsDefault()
{
    DBGrid& g = *m_grid;
    g.setNavigatorVisible(true);
    QList<Nav> seen;
    g.setNavigatorButtonHandler([&](Nav button, bool& handled) {
        seen << button;
        handled = button == Nav::Delete || button == Nav::Next;
    });
    navButton(g, "nbDelete")->click();
    QCOMPARE(m_table->recordCount(), 3);
    navButton(g, "nbNext")->click();
    QCOMPARE(m_table->currentRow(), 0);
    navButton(g, "nbLast")->click(); // not handled: runs
    QCOMPARE(m_table->currentRow(), 2);
    QCOMPARE(seen, (QList<Nav>{Nav::Delete, Nav::Next, Nav::Last}));

    // Allowed operations govern the buttons: no delete, no click.
    g.setAllowedOperations(DBGrid::Operation::Insert | DBGrid::Operation::Update);
    QVERIFY(!navButton(g, "nbDelete")->isEnabled());
    g.clickNavigatorButton(Nav::Delete);
    QCOMPARE(seen.size(), 3);
}

void tst_DBGrid::editingSwitchGuardsCells()
{
    DBGrid& g = *m_grid;
    QAbstractItemModel* model = g.view()->model();
    g.setEditing(false);
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(!model->setData(model->index(0, 1), "x"));
    QCOMPARE(m_table->state(), data::DataSetBase::State::Browse);

    g.setEditing(true);
    g.column(0).setReadOnly(true);
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);

    // Without auto-edit a browsing record takes no typing.
    m_source->setAutoEdit(false);
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
    m_table->edit();
    QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    m_table->cancel();

    // A value that does not convert is refused with the data layer's message.
    m_source->setAutoEdit(true);
    QVERIFY(!model->setData(model->index(0, 2), "abc"));
    QCOMPARE(m_table->fieldByName("Mark").asFloat(), 1.5);
}

// Keys that come faster than the event loop runs: Enter stores its cell only when the loop
// runs again, after Down has already stored and closed it. Each value is in its row once, and
// the view is never handed the editor it closed.
void tst_DBGrid::keysFasterThanTheLoop()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QAbstractItemView::")));
    m_grid->show();
    QApplication::setActiveWindow(m_grid.get());
    QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
    m_grid->setCurrentColumn(1);
    m_grid->view()->setFocus();
    for (const char name : {'x', 'y', 'z'}) {
        QTest::keyClick(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(QStringList({cell(*m_grid, 0, 1), cell(*m_grid, 1, 1), cell(*m_grid, 2, 1)}),
             QStringList({"x", "y", "z"}));
}

void tst_DBGrid::footersFollowEdits()
{
    DBGrid& g = *m_grid;
    g.setFooterVisible(true);
    g.column(0).setFooter(DBGridColumn::Footer::Count);
    g.column(2).setFooter(DBGridColumn::Footer::Sum);
    g.column(4).setFooter(DBGridColumn::Footer::Sum);
    g.column(1).setFooter(DBGridColumn::Footer::Text, "Итого");
    QCOMPARE(g.footerText(0), QString("3"));
    QCOMPARE(g.footerText(2), QString("6,75")); // 1.5 + 2.25 + 3
    QCOMPARE(g.footerText(4), QString("6"));    // 1 + 2 + 3
    QCOMPARE(g.footerText(1), QString("Итого"));
    QCOMPARE(g.footerText(3), QString());

    m_table->edit();
    m_table->fieldByName("State").setAsInteger(10);
    QCOMPARE(g.footerText(4), QString("15")); // the record being edited counts as shown
    m_table->post();
    m_table->append();
    m_table->fieldByName("Mark").setAsFloat(0.25);
    m_table->post();
    QCOMPARE(g.footerText(0), QString("4"));
    QCOMPARE(g.footerText(2), QString("7"));
    m_table->first();
    m_table->remove();
    QCOMPARE(g.footerText(0), QString("3"));
    QCOMPARE(g.footerText(4), QString("5"));

    g.column(2).setDisplayFormat("0.00");
    QCOMPARE(g.footerText(2), QString("5,50"));
    g.setFooterParamsHandler([](int column, QString& text) {
        if (column == 1)
            text = "Всего";
    });
    QCOMPARE(g.footerText(1), QString("Всего"));
}

void tst_DBGrid::titleClicksSortAndMarksSurviveLayout()
{
    DBGrid& g = *m_grid;
    using Mark = DBGrid::SortMark;
    // State 1, 2, 3; make two rows share a state so the second mark matters.
    m_table->last();
    m_table->edit();
    m_table->fieldByName("State").setAsInteger(1);
    m_table->post(); // States: 1 (a), 2 (b), 1 (c)

    g.clickTitle(4);
    QCOMPARE(g.sortMarks(), (QList<Mark>{{4, false}}));
    g.clickTitle(1, true); // ctrl-click adds
    g.clickTitle(1, true); // and turns it round
    QCOMPARE(g.sortMarks(), (QList<Mark>{{4, false}, {1, true}}));
    QCOMPARE(cell(g, 0, 1), QString("c"));
    QCOMPARE(cell(g, 1, 1), QString("a"));
    QCOMPARE(cell(g, 2, 1), QString("b"));
    QCOMPARE(m_table->fieldByName("Name").asString(), QString("c")); // cursor stayed on it

    // Layout: order, width, visibility and marks.
    g.moveColumn(3, 0);
    g.column(2).setWidth(77);
    g.column(0).setVisible(false);
    SettingsKeeper form;
    g.storeLayout(form);
    QVERIFY(form.hasChild("ehTest"));

    auto table = makeTable(3);
    table->last();
    table->edit();
    table->fieldByName("State").setAsInteger(1);
    table->post();
    table->first();
    data::DataSource source(table.get());
    DBGrid other;
    other.setObjectName("ehTest");
    for (int c = 0; c < g.columnCount(); ++c)
        other.addColumn(g.column(c).fieldName());
    other.setDataSource(&source);
    QVERIFY(other.loadLayout(SettingsKeeper(form.toJson())));
    QCOMPARE(other.sortMarks(), (QList<Mark>{{4, false}, {1, true}}));
    QCOMPARE(other.visualOrder(), g.visualOrder());
    QCOMPARE(other.column(2).width(), 77);
    QVERIFY(!other.column(0).isVisible());
    QVERIFY(other.view()->horizontalHeader()->isSectionHidden(0));
    QCOMPARE(other.view()->horizontalHeader()->visualIndex(3), 0);
    // Restoring marks does not sort; applying them does.
    QCOMPARE(other.displayText(0, 1), QString("a"));
    other.applySorting();
    QCOMPARE(other.displayText(0, 1), QString("c"));
    QCOMPARE(other.displayText(1, 1), QString("a"));
    QCOMPARE(other.displayText(2, 1), QString("b"));

    // Sorting keeps the column layout of the view.
    QCOMPARE(other.view()->horizontalHeader()->sectionSize(2), 77);
    QVERIFY(!other.loadLayout(SettingsKeeper()));
}

namespace {

QList<int> shownWidths(const DBGrid& grid)
{
    QList<int> widths;
    const QHeaderView* h = grid.view()->horizontalHeader();
    for (int c = 0; c < grid.columnCount(); ++c)
        widths << (h->isSectionHidden(c) ? 0 : h->sectionSize(c));
    return widths;
}

int sum(const QList<int>& list)
{
    return std::accumulate(list.begin(), list.end(), 0);
}

} // namespace

// Fit mode: the shown columns fill the view in proportion to their widths, at every size; a
// column the user resizes trades width with the columns to its right only, and the widths a
// user left come back as proportions with a stored layout.
void tst_DBGrid::fitModeSharesTheWidth()
{
    DBGrid& g = *m_grid;
    const QList<int> design = {100, 150, 200, 250, 300};
    for (int c = 0; c < g.columnCount(); ++c)
        g.column(c).setWidth(design.at(c));
    g.setFitColumns(true);
    g.resize(900, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QHeaderView* h = g.view()->horizontalHeader();
    const auto viewWidth = [&g] { return g.view()->viewport()->width(); };
    const auto checkProportions = [&](const QList<int>& weights) {
        const QList<int> widths = shownWidths(g);
        QCOMPARE(sum(widths), viewWidth());
        for (int c = 0; c < weights.size(); ++c)
            QVERIFY2(qAbs(widths.at(c) - double(viewWidth()) * weights.at(c) / sum(weights)) <= 1,
                     qPrintable(QString::number(c)));
    };
    checkProportions(design);
    QCOMPARE(g.column(0).width(), 100); // fitting leaves the columns' own widths alone

    g.resize(1200, 300);
    QCoreApplication::processEvents();
    checkProportions(design);
    QVERIFY(!g.view()->horizontalScrollBar()->isVisible());

    // Too narrow for the proportions: no title is cut, the other columns share the rest.
    g.column(0).setWidth(5);
    QList<int> widths = shownWidths(g);
    QCOMPARE(widths.at(0), h->sectionSizeHint(0));
    QCOMPARE(sum(widths), viewWidth());
    g.column(0).setWidth(100);
    checkProportions(design);

    g.column(4).setVisible(false);
    checkProportions({100, 150, 200, 250, 0});
    g.column(4).setVisible(true);

    // The user widens column 1: columns 2 to 4 give the room, column 0 keeps its width.
    const QList<int> before = shownWidths(g);
    h->resizeSection(1, before.at(1) + 30);
    QList<int> after = shownWidths(g);
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(1), before.at(1) + 30);
    QCOMPARE(sum(after), viewWidth());
    for (int c = 2; c < 5; ++c)
        QVERIFY(after.at(c) < before.at(c));
    // Narrowing gives the room back to the right; the last column cannot change alone.
    h->resizeSection(1, before.at(1));
    after = shownWidths(g);
    QCOMPARE(after.at(1), before.at(1));
    QCOMPARE(sum(after), viewWidth());
    h->resizeSection(4, after.at(4) + 50);
    QCOMPARE(shownWidths(g), after);
    // Never wider than what the columns to the right can give.
    h->resizeSection(0, 5000);
    after = shownWidths(g);
    QCOMPARE(sum(after), viewWidth());
    for (int c = 1; c < 5; ++c)
        QCOMPARE(after.at(c), h->minimumSectionSize());

    // The user's widths are the columns' widths now: stored and restored as proportions.
    h->resizeSection(0, before.at(0) + 60);
    const QList<int> userWidths = shownWidths(g);
    for (int c = 0; c < 5; ++c)
        QCOMPARE(g.column(c).width(), userWidths.at(c));
    SettingsKeeper form;
    g.storeLayout(form);
    DBGrid other;
    other.setObjectName("ehTest");
    for (int c = 0; c < g.columnCount(); ++c)
        other.addColumn(g.column(c).fieldName());
    other.setDataSource(m_source.get());
    other.setFitColumns(true);
    QVERIFY(other.loadLayout(form));
    other.resize(900, 300);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    const QList<int> restored = shownWidths(other);
    QCOMPARE(sum(restored), other.view()->viewport()->width());
    for (int c = 0; c < 5; ++c)
        QVERIFY(qAbs(restored.at(c) - double(sum(restored)) * userWidths.at(c) / sum(userWidths)) <=
                1);
}

// Until the user sizes a column, fit mode gives a column the width of its content where the
// grid has room, cuts the longest text first where it has not, never cuts numbers, and follows
// the rows when the grid is filled again.
void tst_DBGrid::fitModeFollowsTheContent()
{
    // Rows of an association grid: name, who wrote it and matching code.
    const QString person = QStringLiteral("Иванов Иван");
    const auto rows = [&person](const QList<std::pair<QString, int>>& values) {
        auto t = std::make_unique<data::MemTable>();
        t->addField("Code", FieldType::Integer);
        t->addField("Name", FieldType::Text, 200);
        t->addField("Person", FieldType::Text, 100);
        t->addField("Match", FieldType::Integer);
        t->open();
        for (const auto& [name, match] : values) {
            t->append();
            t->fieldByName("Code").setAsInteger(1);
            t->fieldByName("Name").setAsString(name);
            t->fieldByName("Person").setAsString(person);
            t->fieldByName("Match").setAsInteger(match);
            t->post();
        }
        t->first();
        return t;
    };
    const QString longName =
        QStringLiteral("Порядок расследования несчастных случаев на производстве");
    const QString longCode = QStringLiteral("123456789");
    auto table = rows({{longName, longCode.toInt()}, {QStringLiteral("Кратко"), 2}});
    data::DataSource source(table.get());
    const auto columns = [&source](DBGrid& grid) {
        grid.setObjectName("ehTest");
        grid.addColumn("Code", "№").setWidth(90);
        grid.addColumn("Name", "Ассоциация").setWidth(250);
        grid.addColumn("Person", "Автор").setWidth(40);
        grid.addColumn("Match", "Код").setWidth(20);
        grid.setDataSource(&source);
        grid.setFitColumns(true);
    };
    DBGrid g;
    columns(g);
    g.resize(900, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QHeaderView* h = g.view()->horizontalHeader();
    const QFontMetrics fm(g.view()->font());
    const auto shows = [&](int column, const QString& text) {
        return h->sectionSize(column) >= fm.horizontalAdvance(text) + 6;
    };
    const auto fitsView = [&] { return sum(shownWidths(g)) == g.view()->viewport()->width(); };
    // Room enough: every value shows whole.
    QVERIFY(shows(1, longName));
    QVERIFY(shows(2, person));
    QVERIFY(shows(3, longCode));
    QVERIFY(fitsView());

    // Too narrow for the name: it gives way, the shorter text and the codes stay whole.
    g.resize(412, 200);
    QCoreApplication::processEvents();
    QVERIFY(fitsView());
    QVERIFY(!shows(1, longName));
    QVERIFY(shows(2, person));
    QVERIFY(shows(3, longCode));
    // Too narrow even for the titles: the texts' titles give way to the codes, down to a few
    // words' width; narrower still, the texts keep that width and the grid scrolls sideways.
    const auto readable = [&](int column) {
        return h->sectionSize(column) >=
               qMin(h->sectionSizeHint(column), 10 * fm.averageCharWidth());
    };
    g.resize(240, 200);
    QCoreApplication::processEvents();
    QVERIFY(fitsView());
    QVERIFY(h->sectionSize(1) < h->sectionSizeHint(1));
    QVERIFY(readable(1));
    QVERIFY(shows(3, longCode));
    g.resize(150, 200);
    QCoreApplication::processEvents();
    QVERIFY(!fitsView());
    QVERIFY(g.view()->horizontalScrollBar()->maximum() > 0);
    QVERIFY(readable(1));
    QVERIFY(readable(2));
    QVERIFY(shows(3, longCode));

    // Filled again with other rows: the widths follow them.
    g.resize(900, 200);
    table->loadFrom(*rows({{QStringLiteral("Кратко"), 7}}));
    QCoreApplication::processEvents();
    QVERIFY(fitsView());
    QVERIFY(!shows(3, longCode));

    // A column the user sized keeps the user's proportions, also in a stored layout.
    h->resizeSection(1, h->sectionSize(1) - 40);
    const QList<int> userWidths = shownWidths(g);
    SettingsKeeper form;
    g.storeLayout(form);
    DBGrid other;
    columns(other);
    QVERIFY(other.loadLayout(form));
    other.resize(900, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    table->loadFrom(*rows({{longName, 7}}));
    QCoreApplication::processEvents();
    QCOMPARE(shownWidths(other), userWidths);
}

// The row of navigator, record count and search panel never holds the grid wide: at 150
// pixels the navigator keeps every button, narrowed, and the others give way, the search
// field first; with room they come back.
void tst_DBGrid::panelRowGivesWay()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* g = new DBGrid(&window);
    layout->addWidget(g);
    g->addColumn("Code", "Код");
    g->addColumn("Name", "Имя");
    g->setDataSource(m_source.get());
    g->setFooterVisible(true);
    g->setNavigatorVisible(true);
    g->setSearchPanelVisible(true);
    g->setRecordCountVisible(true);
    QVERIFY(g->minimumSizeHint().width() <= 150);

    window.resize(150, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(g->width(), 150);
    auto* navigator = g->findChild<DBNavigator*>();
    auto* search = g->findChild<QLineEdit*>("edSearch");
    auto* count = g->findChild<QLabel*>("lbRecordCount");
    // Every button of the navigator whole and inside the grid, narrowed to its glyph.
    QTRY_VERIFY(!search->isVisible());
    QVERIFY(!count->isVisible());
    QVERIFY(g->searchPanelVisible() && g->recordCountVisible());
    QVERIFY(navigator->isVisible());
    QVERIFY(navigator->mapTo(g, QPoint(navigator->width() - 1, 0)).x() <= g->contentsRect().right());
    for (QToolButton* b : navigator->findChildren<QToolButton*>()) {
        QVERIFY(b->isVisible());
        QVERIFY(b->width() >= b->fontMetrics().horizontalAdvance(b->text()));
    }

    // With room the navigator has its full size; the record count comes back beside it, then
    // the search field, narrow.
    window.resize(navigator->sizeHint().width() + 10, 300);
    QTRY_COMPARE(navigator->width(), navigator->sizeHint().width());
    window.resize(navigator->sizeHint().width() + count->sizeHint().width() + 20, 300);
    QTRY_VERIFY(count->isVisible());
    QVERIFY(!search->isVisible());
    window.resize(window.width() + search->parentWidget()->minimumSizeHint().width(), 300);
    QTRY_VERIFY(search->isVisible());
    QVERIFY(search->width() < search->sizeHint().width());
    QCOMPARE(navigator->width(), navigator->sizeHint().width());

    window.resize(900, 300);
    QTRY_COMPARE(search->width(), search->sizeHint().width());
    QCOMPARE(count->text(), QString("Записей: 3"));
    QVERIFY(count->geometry().right() < navigator->x());
    QVERIFY(navigator->geometry().right() < search->parentWidget()->x());
}

// Rows that fit their text are measured as they come into view: a long text far down a large
// table keeps the plain height until the grid scrolls to it.
void tst_DBGrid::rowsFitTheirTextWhenInView()
{
    data::MemTable table;
    table.addField("Code", FieldType::Integer);
    table.addField("Text", FieldType::Text, 4000);
    table.open();
    const int rows = 20000;
    const int far = 15000;
    const QString longText = QStringLiteral("слово ").repeated(60);
    for (int i = 0; i < rows; ++i) {
        table.append();
        table.fieldByName("Code").setAsInteger(i);
        table.fieldByName("Text").setAsString(i == 0 || i == far ? longText : QStringLiteral("a"));
        table.post();
    }
    table.first();
    data::DataSource source(&table);
    DBGrid g;
    g.addColumn("Code", "Код");
    g.addColumn("Text", "Текст").setWidth(200);
    g.setDataSource(&source);
    g.setRowLines(2);
    g.setRowHeightFitsText(true);
    g.resize(400, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTableView* view = g.view();
    const int plain = view->rowHeight(1);
    QTRY_VERIFY(view->rowHeight(0) > plain);
    QCOMPARE(view->rowHeight(far), plain);

    view->scrollTo(view->model()->index(far, 1), QAbstractItemView::PositionAtTop);
    QTRY_VERIFY(view->rowHeight(far) > plain);
    QCOMPARE(view->rowHeight(far), view->rowHeight(0));
    QCOMPARE(view->rowHeight(far + 1), plain);

    // In a grid one and a half plain rows high, a row higher than the grid can be read to its
    // end: the grid scrolls within it.
    g.resize(400, g.height() - view->viewport()->height() + plain * 3 / 2);
    view->scrollToTop();
    QTRY_VERIFY(view->rowHeight(0) > view->viewport()->height());
    view->verticalScrollBar()->setValue(view->rowHeight(0) - view->viewport()->height());
    QCOMPARE(view->rowAt(0), 0);
    QCOMPARE(view->rowViewportPosition(0) + view->rowHeight(0), view->viewport()->height());
    // A turn of the wheel moves by lines, keeping part of what was shown.
    view->verticalScrollBar()->setValue(0);
    const QPoint at = view->viewport()->rect().center();
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    const int moved = view->verticalScrollBar()->value();
    QVERIFY2(moved > 0 && moved < view->viewport()->height(), qPrintable(QString::number(moved)));
}

void tst_DBGrid::recordCountBesideTheNavigator()
{
    DBGrid& g = *m_grid;
    g.setNavigatorVisible(true);
    g.setRecordCountVisible(true);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    auto* label = g.findChild<QLabel*>("lbRecordCount");
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), QString("Записей: 3"));
    m_table->remove();
    QCOMPARE(label->text(), QString("Записей: 2"));
    m_table->close();
    QCOMPARE(label->text(), QString("Записей: 0"));
}

void tst_DBGrid::checkBoxSelection()
{
    DBGrid& g = *m_grid;
    g.setMultiSelect(true);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy changed(&g, &DBGrid::selectedRowsChanged);
    QSignalSpy item(&g, &DBGrid::selectedRowChanged);

    // A click on the check box of a row in the indicator column ticks it.
    auto* indicator = static_cast<QHeaderView*>(g.view()->verticalHeader());
    const int y2 = indicator->sectionViewportPosition(2) + indicator->sectionSize(2) / 2;
    QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                      QPoint(indicator->width() - 6, y2));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(item.count(), 1);
    QCOMPARE(item.at(0).at(0).toInt(), 2);
    QVERIFY(item.at(0).at(1).toBool());
    g.setRowSelected(0, true);
    g.setRowSelected(0, true); // already ticked: nothing
    QCOMPARE(changed.count(), 2);

    QList<data::Bookmark> ticked = g.selectedBookmarks();
    QCOMPARE(ticked.size(), 2);
    QCOMPARE(m_table->rowOf(ticked.at(0)), 2);
    QCOMPARE(m_table->rowOf(ticked.at(1)), 0);

    // Ticks stay with their records through a sort.
    g.clickTitle(0);
    g.clickTitle(0); // descending: codes 3, 2, 1
    QVERIFY(g.isRowSelected(0));
    QVERIFY(!g.isRowSelected(1));
    QVERIFY(g.isRowSelected(2));

    // A deleted record leaves the list; unticking the rest empties it.
    m_table->first();
    m_table->remove();
    QCOMPARE(g.selectedRowCount(), 1);
    QCOMPARE(item.count(), 2);
    g.setRowSelected(1, false);
    QCOMPARE(g.selectedRowCount(), 0);
    QCOMPARE(item.count(), 3);
    QVERIFY(!item.last().at(1).toBool());
    g.setRowSelected(0, true);
    const int before = item.count();
    g.clearRowSelection(); // bulk: no per-row report
    QCOMPARE(item.count(), before);
    QCOMPARE(g.selectedRowCount(), 0);
}

void tst_DBGrid::cellButtons()
{
    DBGrid& g = *m_grid;
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QList<int> clicked;
    DBGridCellButton& b = g.column(1).addCellButton(DBGridCellButton::Style::Ellipsis, "Выбрать");
    // Enabled only in the current row while it is edited.
    b.enabledHandler = [this](int row) {
        return row == m_table->currentRow() && m_table->isEditing();
    };
    b.clickHandler = [&](int row) { clicked << row << m_table->currentRow(); };

    QVERIFY(!g.cellButtonEnabled(0, 1));
    QVERIFY(!g.clickCellButton(0, 1));
    m_table->setRecNo(2);
    m_table->edit();
    QVERIFY(g.cellButtonEnabled(1, 1));
    QVERIFY(!g.cellButtonEnabled(0, 1));

    // A mouse press on the button of the edited row clicks it; on another row it does not.
    QTableView* view = g.view();
    const QRect r1 = view->visualRect(view->model()->index(1, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(r1.right() - 4, r1.center().y()));
    QCOMPARE(clicked, (QList<int>{1, 1}));
    const QRect r0 = view->visualRect(view->model()->index(0, 1));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {},
                      QPoint(r0.right() - 4, r0.center().y()));
    QCOMPARE(clicked.size(), 2);

    // Buttons stand in their order from left to right, the last at the cell's right edge.
    QList<int> second;
    g.column(1).addCellButton(DBGridCellButton::Style::Ellipsis, "Второй").clickHandler =
        [&](int row) { second << row; };
    m_table->setRecNo(2);
    m_table->edit();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(r1.right() - 4, r1.center().y()));
    QCOMPARE(second, QList<int>{1});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(r1.right() - 4 - DBGridView::ButtonWidth, r1.center().y()),
                      QApplication::doubleClickInterval() + 50); // not a double click
    QCOMPARE(clicked, (QList<int>{1, 1, 1, 1}));
}

void tst_DBGrid::cellParamsColourAndCursor()
{
    DBGrid& g = *m_grid;
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.column(0).setReadOnly(true);
    const QColor grey = g.palette().color(QPalette::Disabled, QPalette::Text);
    // Grey rows below a level; the no-entry cursor on read-only cells of the edited row.
    g.setCellParamsHandler([&](DBGridCellParams& p) {
        if (p.value.isValid() && g.dataSet()->valueAt(p.row, 4).toInt() < 2)
            p.foreground = grey;
        if (p.editingRow && g.column(p.column).isReadOnly())
            p.cursor = Qt::ForbiddenCursor;
    });
    g.column(3).setCellParamsHandler([](DBGridCellParams& p) { p.text = "x" + p.text; });
    QCOMPARE(g.cellParams(0, 1).foreground, grey);     // State 1
    QVERIFY(!g.cellParams(1, 1).foreground.isValid()); // State 2
    QCOMPARE(g.cellParams(1, 3).text, QString("x02.01.2024"));

    QTableView* view = g.view();
    const QPoint readOnlyCell = view->visualRect(view->model()->index(0, 0)).center();
    const QPoint otherCell = view->visualRect(view->model()->index(0, 1)).center();
    hover(view, readOnlyCell);
    QCOMPARE(view->viewport()->cursor().shape(), Qt::ArrowCursor);
    m_table->edit();
    hover(view, otherCell);
    hover(view, readOnlyCell);
    QCOMPARE(view->viewport()->cursor().shape(), Qt::ForbiddenCursor);
    hover(view, otherCell);
    QCOMPARE(view->viewport()->cursor().shape(), Qt::ArrowCursor);
    g.grab(); // paints every cell through the handlers without trouble
}

void tst_DBGrid::findMovesToMatch()
{
    DBGrid& g = *m_grid;
    g.column(3).setDisplayFormat("DD.MM.YYYY");
    DBGrid::FindOptions o;
    o.text = "03.01";
    QVERIFY(g.find(o));
    QCOMPARE(m_table->currentRow(), 2);
    QCOMPARE(g.currentColumn(), 3);
    QVERIFY(!g.find(o)); // nothing after it
    o.forward = false;
    o.text = "A";
    QVERIFY(g.find(o));
    QCOMPARE(m_table->currentRow(), 0);
    o.caseSensitive = true;
    o.forward = true;
    o.fromCurrent = true;
    QVERIFY(!g.find(o));
    o.caseSensitive = false;
    o.match = DBGrid::FindOptions::Match::WholeCell;
    o.text = "2";
    o.column = 0;
    QVERIFY(g.find(o));
    QCOMPARE(m_table->currentRow(), 1);
}

void tst_DBGrid::enteringAndColumnEvents()
{
    QWidget form;
    auto* other = new QLineEdit(&form);
    m_grid->setParent(&form);
    const auto giveBack =
        qScopeGuard([this] { m_grid->setParent(nullptr); }); // the fixture owns it
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(other);
    layout->addWidget(m_grid.get());
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    QSignalSpy entered(m_grid.get(), &DBGrid::gridEntered);
    QSignalSpy column(m_grid.get(), &DBGrid::columnEntered);
    m_grid->setFocus();
    QTRY_COMPARE(entered.count(), 1);
    m_grid->setCurrentColumn(3);
    QCOMPARE(column.count(), 1);
    QCOMPARE(column.last().at(0).toInt(), 3);
    QCOMPARE(m_grid->currentField()->name(), QString("Day"));
    m_table->next(); // another row, the same column
    QCOMPARE(column.count(), 1);
    QCOMPARE(m_grid->currentColumn(), 3);
    other->setFocus();
    m_grid->setFocus();
    QTRY_COMPARE(entered.count(), 2);
}

// Of two grids in a window the one that has the keyboard shows its current cell in the
// highlight, the other its own dimmed, in the colour of a view without the focus; Tab takes
// the keyboard, and the look, to the other grid.
void tst_DBGrid::keyboardGridShowsItsCurrentCell()
{
    QWidget form;
    m_grid->setParent(&form);
    const auto giveBack =
        qScopeGuard([this] { m_grid->setParent(nullptr); }); // the fixture owns it
    const auto table = makeTable(3);
    data::DataSource source(table.get());
    auto* other = new DBGrid(&form);
    other->addColumn("Code", "Код");
    other->addColumn("Name", "Имя");
    other->setDataSource(&source);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(m_grid.get());
    layout->addWidget(other);
    form.resize(600, 500);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    m_grid->setCurrentColumn(1);
    other->setCurrentColumn(1);
    m_grid->setFocus();
    QTRY_VERIFY(m_grid->view()->hasFocus());

    // The middle of a grid's current cell (a short text at its left), as it is painted.
    const auto currentCell = [](DBGrid* grid) {
        QTableView* view = grid->view();
        const QRect cell = view->visualRect(view->currentIndex());
        return view->viewport()->grab().toImage().pixelColor(cell.center());
    };
    const auto apart = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    const QColor keyboard = currentCell(m_grid.get());
    const QColor dimmed = currentCell(other);
    QCOMPARE(dimmed.rgb(),
             other->view()->palette().color(QPalette::Inactive, QPalette::Highlight).rgb());
    QVERIFY2(apart(keyboard, dimmed) > 100,
             qPrintable(keyboard.name() + " beside " + dimmed.name()));

    drive::pressKey(Qt::Key_Tab);
    QTRY_VERIFY(other->view()->hasFocus());
    QCOMPARE(currentCell(other), keyboard);
    QCOMPARE(currentCell(m_grid.get()), dimmed);

    // A cell's editor holds the keyboard for its grid: the rest of the current row keeps the
    // look it has while the grid itself has the keyboard.
    const auto besideCurrent = [](DBGrid* grid) {
        QTableView* view = grid->view();
        const QRect cell = view->visualRect(view->currentIndex().siblingAtColumn(0));
        return view->viewport()->grab().toImage().pixelColor(cell.left() + 3, cell.center().y());
    };
    drive::pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    QTRY_VERIFY(m_grid->view()->hasFocus());
    const QColor row = besideCurrent(m_grid.get());
    drive::typeKeys("x");
    QVERIFY(m_grid->view()->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(besideCurrent(m_grid.get()), row);
}

// Only the current row is tinted: the row the keys leave is painted again without the tint,
// across all its cells, and the row they reach with it, as the window shows them (its backing
// store, not a fresh rendering of the grid).
void tst_DBGrid::rowLeftByKeysLosesItsTint()
{
    m_grid->show();
    m_grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
    m_grid->setCurrentColumn(1);
    m_grid->setFocus();
    QTRY_VERIFY(m_grid->view()->hasFocus());

    QTableView* view = m_grid->view();
    // The colour beside the left edge of a cell of the "Дата" column, away from the current
    // cell, in the picture the window last put on the screen.
    const auto shownBeside = [this, view](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 3));
        const QPoint at = view->viewport()->mapTo(m_grid.get(), cell.topLeft() + QPoint(2, 2));
        const QImage shown = m_grid->screen()->grabWindow(m_grid->winId()).toImage();
        return shown.pixelColor(at * shown.devicePixelRatio()).rgb();
    };
    QTRY_VERIFY(shownBeside(0) != shownBeside(1));
    const QRgb plain = shownBeside(1);
    const QRgb tinted = shownBeside(0);

    drive::pressKey(Qt::Key_Down);
    drive::pressKey(Qt::Key_Down);
    QCOMPARE(m_table->recNo(), 3);
    QTRY_COMPARE(shownBeside(2), tinted);
    QCOMPARE(shownBeside(0), plain);
    QCOMPARE(shownBeside(1), plain);
}

void tst_DBGrid::sqlDataSetThroughGrid()
{
    FreshDb fresh;
    auto db = FreshDb::connect(fresh.create(dbcreate::Kind::Person));
    fb::Transaction tr(db.get());
    data::DataSet ds;
    ds.setDatabase(db.get());
    ds.setTransaction(&tr);
    ds.setSelectSql("select * from FIRM ORDER BY FirmCode");
    ds.setRefreshSql("Select FIRMCODE, FIRMNAME from FIRM where FIRMCODE = :FIRMCODE");
    ds.setInsertSql("insert into FIRM (FIRMCODE, FIRMNAME) values (:FIRMCODE, :FIRMNAME)");
    ds.setModifySql("update FIRM set FIRMNAME = :FIRMNAME where FIRMCODE = :OLD_FIRMCODE");
    ds.setDeleteSql("delete from FIRM where FIRMCODE = :OLD_FIRMCODE");
    ds.setGenerator("GN_FIRMCODE", "FIRMCODE");
    ds.open();
    data::DataSource source(&ds);

    DBGrid g;
    g.addColumn("FIRMCODE", "Код").setFooter(DBGridColumn::Footer::Count);
    g.addColumn("FIRMNAME", "Предприятие");
    g.setDataSource(&source);
    g.setNavigatorVisible(true);
    g.setEditingFromNavigator(true);
    g.column(0).setReadOnly(true);

    for (const QString& name : {QString("Цех 1"), QString("Цех 2")}) {
        g.clickNavigatorButton(Nav::Insert);
        QVERIFY(g.editing());
        QVERIFY(!g.cellEditable(ds.currentRow(), 0));
        QVERIFY(g.view()->model()->setData(g.view()->model()->index(ds.currentRow(), 1), name));
        g.clickNavigatorButton(Nav::Post);
        QVERIFY(!g.editing());
    }
    QCOMPARE(g.footerText(0), QString("2"));
    QCOMPARE(g.displayText(1, 1), QString("Цех 2"));
    tr.commit();

    QCOMPARE(testenv::selectColumn(*db, "select FIRMNAME from FIRM order by FIRMCODE"),
             (QStringList{"Цех 1", "Цех 2"}));
}

DODO_TEST_MAIN(tst_DBGrid)
#include "tst_DBGrid.moc"
