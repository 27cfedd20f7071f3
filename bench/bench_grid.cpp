// The data grid over 100 000 records against a plain QTableView over a plain table model of
// the same values: time from an open dataset to the first painted grid, scrolling from the
// top to the bottom, and a title-click sort, that one also over 50 000 and 200 000 records
// (a sort must grow with its rows as the plain view's does). The two sides take turns, round
// by round, so that a change in the machine's load falls on both; a step's ratio is the
// median of the rounds' ratios. Run offscreen:
//   QT_QPA_PLATFORM=offscreen ./bench_grid [rows]

#include "DBGrid.h"
#include "DataSource.h"
#include "MemTable.h"
#include "OffscreenApp.h"
#include "Verdict.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

namespace {

constexpr int Columns = 5;
constexpr int Repeats = 5;
constexpr int Rounds = 5;
const QSize ViewSize(1000, 700);

struct Row
{
    int code;
    QString name;
    double mark;
    QDate day;
    int state;
};

Row makeRow(int i)
{
    // Names in a shuffled order so that sorting has work to do.
    const int key = int((quint64(i) * 2654435761u) % 1000003u);
    return Row{i + 1, QStringLiteral("Сотрудник %1").arg(key), (key % 500) / 100.0,
               QDate(2020, 1, 1).addDays(key % 1500), key % 4};
}

// The plain comparison: values in memory, shown as Qt shows them.
class PlainModel : public QAbstractTableModel
{
public:
    explicit PlainModel(std::vector<Row> rows) : m_rows(std::move(rows)) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Columns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        const Row& r = m_rows[size_t(index.row())];
        switch (index.column()) {
        case 0:
            return r.code;
        case 1:
            return r.name;
        case 2:
            return r.mark;
        case 3:
            return r.day;
        default:
            return r.state;
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return orientation == Qt::Horizontal ? QVariant(QStringLiteral("Column %1").arg(section))
                                             : QVariant(section + 1);
    }
    void sort(int column, Qt::SortOrder order) override
    {
        emit layoutAboutToBeChanged();
        const auto less = [column](const Row& a, const Row& b) {
            switch (column) {
            case 0:
                return a.code < b.code;
            case 1:
                return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
            case 2:
                return a.mark < b.mark;
            case 3:
                return a.day < b.day;
            default:
                return a.state < b.state;
            }
        };
        if (order == Qt::AscendingOrder)
            std::stable_sort(m_rows.begin(), m_rows.end(), less);
        else
            std::stable_sort(m_rows.begin(), m_rows.end(),
                             [&](const Row& a, const Row& b) { return less(b, a); });
        emit layoutChanged();
    }

private:
    std::vector<Row> m_rows;
};

// Paints the widget as the screen would get it.
void paint(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    w->render(&p);
}

double ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures
{
    double firstPaint = 0; // median over the repeats
    double jumpToBottom = 0;
    double scrollTotal = 0; // page by page from the top to the bottom
    double scrollMedianStep = 0;
    double scrollWorstStep = 0;
    int scrollSteps = 0;
    double sort = 0; // median over the repeats
};

// Scrolls `view` from the top to the bottom, page by page, painting after each step.
void measureScroll(QTableView* view, QWidget* painted, Figures& f)
{
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(0);
    paint(painted);
    std::vector<double> jumps;
    for (int i = 0; i < Repeats; ++i) {
        bar->setValue(0);
        paint(painted);
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->maximum());
        paint(painted);
        jumps.push_back(ms(t));
    }
    f.jumpToBottom = median(jumps);

    bar->setValue(0);
    paint(painted);
    const int stride = std::max(bar->pageStep(), bar->maximum() / 200);
    QElapsedTimer total;
    total.start();
    std::vector<double> steps;
    for (int v = 0; v < bar->maximum();) {
        v = std::min(bar->maximum(), v + stride);
        QElapsedTimer t;
        t.start();
        bar->setValue(v);
        paint(painted);
        steps.push_back(ms(t));
    }
    f.scrollTotal = ms(total);
    f.scrollSteps = int(steps.size());
    f.scrollWorstStep = *std::max_element(steps.begin(), steps.end());
    f.scrollMedianStep = median(steps);
}

// A grid over the table as a form shows it: footer, navigator, formats and a pick list.
std::unique_ptr<DBGrid> makeGrid(data::DataSource* source)
{
    auto grid = std::make_unique<DBGrid>();
    grid->addColumn("Code", "Код").setFooter(DBGridColumn::Footer::Count);
    grid->addColumn("Name", "ФИО").setWidth(200);
    grid->addColumn("Mark", "Оценка").setDisplayFormat("##.##");
    grid->column(2).setFooter(DBGridColumn::Footer::Sum);
    grid->addColumn("Day", "Дата").setDisplayFormat("DD.MM.YYYY");
    grid->addColumn("State", "Состояние")
        .setPickList({"Пропущен", "Верный", "Неверный", "Неполный"});
    grid->column(4).setKeyList({"0", "1", "2", "3"});
    grid->setFooterVisible(true);
    grid->setNavigatorVisible(true);
    grid->setDataSource(source);
    grid->resize(ViewSize);
    return grid;
}

Figures benchGrid(data::MemTable& table)
{
    Figures f;
    data::DataSource source(&table);
    std::vector<double> firsts;
    std::unique_ptr<DBGrid> grid;
    for (int i = 0; i < Repeats; ++i) {
        grid.reset();
        table.first();
        QElapsedTimer t;
        t.start();
        grid = makeGrid(&source);
        paint(grid.get());
        firsts.push_back(ms(t));
    }
    f.firstPaint = median(firsts);
    measureScroll(grid->view(), grid.get(), f);
    return f;
}

// The title-click sort of the name column, ascending, then descending, then ascending ...
// (the dataset stays sorted).
double sortGrid(data::MemTable& table)
{
    data::DataSource source(&table);
    const std::unique_ptr<DBGrid> grid = makeGrid(&source);
    paint(grid.get());
    std::vector<double> sorts;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer t;
        t.start();
        grid->clickTitle(1);
        paint(grid.get());
        sorts.push_back(ms(t));
    }
    return median(sorts);
}

Figures benchPlain(const std::vector<Row>& rows)
{
    Figures f;
    std::vector<double> firsts;
    std::unique_ptr<PlainModel> model;
    std::unique_ptr<QTableView> view;
    for (int i = 0; i < Repeats; ++i) {
        view.reset();
        model.reset();
        std::vector<Row> copy = rows; // the values are in memory before the clock starts
        QElapsedTimer t;
        t.start();
        model = std::make_unique<PlainModel>(std::move(copy));
        view = std::make_unique<QTableView>();
        view->setModel(model.get());
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->resize(ViewSize);
        paint(view.get());
        firsts.push_back(ms(t));
    }
    f.firstPaint = median(firsts);
    measureScroll(view.get(), view.get(), f);
    return f;
}

double sortPlain(const std::vector<Row>& rows)
{
    PlainModel model(rows);
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.resize(ViewSize);
    paint(&view);
    std::vector<double> sorts;
    Qt::SortOrder order = Qt::AscendingOrder;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer t;
        t.start();
        model.sort(1, order); // what a title click on a sorting view runs
        paint(&view);
        sorts.push_back(ms(t));
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    return median(sorts);
}

std::vector<Row> makeRows(int count)
{
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(makeRow(i));
    return rows;
}

// A table of the rows, open, on its first record.
void fillTable(data::MemTable& table, const std::vector<Row>& rows)
{
    table.addField("Code", data::FieldType::Integer);
    table.addField("Name", data::FieldType::Text, 100);
    table.addField("Mark", data::FieldType::Float);
    table.addField("Day", data::FieldType::Date);
    table.addField("State", data::FieldType::Integer);
    table.open();
    for (const Row& r : rows) {
        table.append();
        table.field(0)->setAsInteger(r.code);
        table.field(1)->setAsString(r.name);
        table.field(2)->setAsFloat(r.mark);
        table.field(3)->setAsDate(r.day);
        table.field(4)->setAsInteger(r.state);
        table.post();
    }
    table.first();
}

// One step over the rounds: the medians of each side, the median of the rounds' ratios
// against the goal of 1.5, and whether the grid's median stays under the pause limit.
void line(const char* what, const std::vector<Figures>& grid, const std::vector<Figures>& plain,
          double Figures::*step, double limit)
{
    std::vector<double> g, p, ratios;
    for (size_t r = 0; r < grid.size(); ++r) {
        const double a = grid[r].*step;
        const double b = plain[r].*step;
        if (a <= 0 || b <= 0)
            continue; // a round that did not measure the step
        g.push_back(a);
        p.push_back(b);
        ratios.push_back(a / b);
    }
    const double ratio = median(ratios);
    const double gridMedian = median(g);
    std::printf("%-32s %10.1f ms %10.1f ms %8.2fx %-6s  %s\n", what, gridMedian, median(p), ratio,
                bench::met(ratio, 1.5), gridMedian <= limit ? "ok" : "over the pause limit");
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApp app(argc, argv);
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;

    const std::vector<Row> rows = makeRows(count);
    data::MemTable table;
    QElapsedTimer fill;
    fill.start();
    fillTable(table, rows);
    std::printf("rows: %d (dataset filled in %.0f ms, not counted)\n", count, ms(fill));

    // Warm up fonts and styles once so that neither side pays for them.
    {
        QTableView warm;
        warm.resize(ViewSize);
        paint(&warm);
    }

    std::vector<Figures> plain, grid;
    for (int round = 0; round < Rounds; ++round) {
        plain.push_back(benchPlain(rows));
        grid.push_back(benchGrid(table));
    }
    // The sort over each number of rows, the sides in turn round by round.
    struct SortSize
    {
        int rows;
        std::vector<Figures> plain, grid;
    };
    std::vector<SortSize> sorts;
    for (int n : {count / 2, count, count * 2}) {
        SortSize size{n, {}, {}};
        const std::vector<Row> sized = n == count ? rows : makeRows(n);
        for (int round = 0; round < Rounds; ++round) {
            data::MemTable sortedTable;
            fillTable(sortedTable, sized);
            size.plain.push_back(Figures{.sort = sortPlain(sized)});
            size.grid.push_back(Figures{.sort = sortGrid(sortedTable)});
        }
        sorts.push_back(std::move(size));
    }

    bench::printBaseline(
        {"a plain QTableView", "the same values in a plain table model shown by a QTableView"});
    std::printf("\n%d rounds, the sides in turn; each step the median of its round (5 repeats, or\n"
                "every page step), the ratio the median of the rounds' ratios\n",
                Rounds);
    std::printf("\n%-32s %13s %13s %9s\n", "step", "DBGrid", "QTableView", "ratio");
    line("open dataset -> first paint", grid, plain, &Figures::firstPaint, 100);
    line("jump top -> bottom + paint", grid, plain, &Figures::jumpToBottom, 100);
    line("scroll page step + paint", grid, plain, &Figures::scrollMedianStep, 100);
    line("scroll worst page step + paint", grid, plain, &Figures::scrollWorstStep, 100);
    for (const SortSize& size : sorts) {
        const QByteArray what =
            QStringLiteral("title-click sort + paint, %1k").arg(size.rows / 1000).toUtf8();
        const double limit = size.rows <= count ? 100 : std::numeric_limits<double>::infinity();
        line(what.constData(), size.grid, size.plain, &Figures::sort, limit);
    }
    std::vector<double> g, p;
    for (int round = 0; round < Rounds; ++round) {
        g.push_back(grid[round].scrollTotal);
        p.push_back(plain[round].scrollTotal);
    }
    std::printf("%-32s %10.1f ms %10.1f ms %8.2fx   (%d steps)\n", "scroll top -> bottom, total",
                median(g), median(p), median(g) / median(p), grid.back().scrollSteps);
    std::printf("\ngoal: each step within 1.5x of the plain view and under ~100 ms (a sort of\n"
                "%d rows: within 1.5x only)\n",
                count * 2);
    return 0;
}
