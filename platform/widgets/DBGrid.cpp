#include "DBGrid.h"

#include "DBGridModel.h"
#include "DBGridPanels.h"
#include "DBGridView.h"
#include "DataSource.h"
#include "DisplayFormat.h"
#include "ErrorBox.h"
#include "SettingsKeeper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

// The fewest characters a text column keeps in a narrow grid: a few words, still readable.
constexpr int ReadableTextChars = 10;

bool isNumeric(const data::Field* f)
{
    return f && (f->type() == data::FieldType::Integer || f->type() == data::FieldType::LargeInt ||
                 f->type() == data::FieldType::Float);
}

// `amount` shared in proportion to `weights`: rounded down, the rest handed out one by one
// from the left. While the amount is not above the weights' sum no share exceeds its weight.
QList<int> shareOut(int amount, const QList<int>& weights)
{
    qint64 total = 0;
    for (int w : weights)
        total += w;
    QList<int> shares;
    int left = amount;
    for (int w : weights) {
        shares << (total > 0 ? int(qint64(amount) * w / total) : 0);
        left -= shares.last();
    }
    for (bool gave = true; left > 0 && gave;) {
        gave = false;
        for (qsizetype i = 0; i < shares.size() && left > 0; ++i) {
            if (amount > total || shares.at(i) < weights.at(i)) {
                ++shares[i];
                --left;
                gave = true;
            }
        }
    }
    return shares;
}

} // namespace

// ---------------------------------------------------------------- column

DBGridColumn::DBGridColumn(DBGrid* grid, const QString& fieldName, const QString& title)
    : m_grid(grid), m_fieldName(fieldName), m_title(title.isEmpty() ? fieldName : title)
{
}

void DBGridColumn::changed(bool headerOnly)
{
    m_grid->columnChanged(this, headerOnly);
}

void DBGridColumn::setTitle(const QString& title)
{
    m_title = title;
    changed(true);
}

void DBGridColumn::setWidth(int pixels)
{
    m_width = qMax(0, pixels);
    changed(true);
}

void DBGridColumn::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    changed();
}

void DBGridColumn::setVisible(bool visible)
{
    m_visible = visible;
    changed(true);
}

void DBGridColumn::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    changed();
}

void DBGridColumn::setDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    changed();
}

void DBGridColumn::setPickList(const QStringList& texts)
{
    m_pickList = texts;
    changed();
}

void DBGridColumn::setKeyList(const QStringList& keys)
{
    m_keyList = keys;
    changed();
}

void DBGridColumn::setCheckBox(const QString& checkedValue, const QString& uncheckedValue)
{
    m_checkBox = true;
    m_checked = checkedValue;
    m_unchecked = uncheckedValue;
    changed();
}

void DBGridColumn::setFooter(Footer footer, const QString& text)
{
    m_footer = footer;
    m_footerText = text;
    changed(true);
}

DBGridCellButton& DBGridColumn::addCellButton(DBGridCellButton::Style style, const QString& hint)
{
    DBGridCellButton b;
    b.style = style;
    b.hint = hint;
    m_buttons.append(b);
    changed();
    return m_buttons.last();
}

void DBGridColumn::setCellParamsHandler(DBGridCellParamsHandler handler)
{
    m_cellParams = std::move(handler);
    changed();
}

// ---------------------------------------------------------------- grid

DBGrid::DBGrid(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_model = new DBGridModel(this);
    m_view = new DBGridView(this);
    m_view->setModel(m_model);
    m_footer = new DBGridFooterBar(this);
    m_footer->hide();
    m_navigator = new DBNavigator(this);
    m_navigator->setButtonFilter([this](NavButton b) { return navigatorAllows(b); });
    m_navigator->setBeforeAction(
        [this](NavButton b, bool& handled) { navigatorBeforeAction(b, handled); });
    m_navigator->setOnClick([this](NavButton b) {
        if (b == NavButton::Insert || b == NavButton::Edit)
            takeKeyboard(b == NavButton::Insert);
    });
    // The grid's keys press the buttons: they are no stops of their own.
    m_navigator->setTabStops(false);
    for (const auto& [button, keys] : std::initializer_list<std::pair<NavButton, const char*>>{
             {NavButton::First, "Ctrl+Home"},
             {NavButton::Prior, "↑"},
             {NavButton::Next, "↓"},
             {NavButton::Last, "Ctrl+End"},
             {NavButton::Insert, "Insert, Ctrl+N"},
             {NavButton::Delete, "Ctrl+Delete"},
             {NavButton::Edit, "F2"},
             {NavButton::Post, "Enter"},
             {NavButton::Cancel, "Esc"}})
        m_navigator->setHint(button, m_navigator->hint(button) + QStringLiteral(" (") +
                                         QString::fromUtf8(keys) + QLatin1Char(')'));
    m_search = new DBGridSearchPanel(this);
    m_recordCount = new QLabel(this);
    m_recordCount->setObjectName(QStringLiteral("lbRecordCount"));
    m_recordCount->setContentsMargins(4, 0, 4, 0);
    m_panel = new DBGridPanelRow(m_recordCount, m_navigator, m_search, this);
    m_panel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_panel);
    // In a form's tab order the grid stands for its table, footer and panels.
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_view);

    QHeaderView* header = m_view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int oldSize, int size) {
        if (!m_applyingLayout && logical >= 0 && logical < columnCount()) {
            if (m_fitColumns)
                userResizedColumn(logical, oldSize, size);
            else
                m_columns[size_t(logical)]->m_width = size;
        }
        m_footer->update();
    });
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        if (!m_applyingLayout) {
            QHeaderView* h = m_view->horizontalHeader();
            m_order.clear();
            for (int v = 0; v < h->count(); ++v)
                m_order << h->logicalIndex(v);
        }
        m_footer->update();
    });
    connect(header, &QHeaderView::geometriesChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer,
            qOverload<>(&QWidget::update));
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_applyingLayout = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_contentDirty = true;
        applyColumnLayout();
        pruneSelection();
        syncCurrentFromDataSet();
    });
    connect(m_model, &DBGridModel::rowsChanged, this, [this] {
        markFooterDirty();
        updateNavigator();
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { pruneSelection(); });
    // Rows that fit their text are measured when they come into view or change.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &DBGrid::scheduleRowFit);
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &DBGrid::scheduleRowFit);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::scheduleRowFit);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DBGrid::scheduleRowFit);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DBGrid::scheduleRowFit);
    connect(header, &QHeaderView::sectionResized, this, &DBGrid::scheduleRowFit);
    connect(qApp, &QApplication::focusChanged, this, &DBGrid::focusChanged);
    updateRowHeight();
    updateNavigator();
}

DBGrid::~DBGrid()
{
    disconnect(qApp, &QApplication::focusChanged, this, &DBGrid::focusChanged);
    for (const auto& link : m_links)
        disconnect(link);
    // The view asks the columns for titles while it goes: it goes first.
    delete m_findDialog;
    disconnect(m_model, nullptr, this, nullptr);
    delete m_view;
    m_view = nullptr;
}

QTableView* DBGrid::view() const
{
    return m_view;
}

data::DataSetBase* DBGrid::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DBGrid::setDataSource(data::DataSource* source)
{
    for (const auto& link : m_links)
        disconnect(link);
    m_links.clear();
    m_selected.clear();
    m_source = source;
    if (source) {
        m_links << connect(source, &data::DataSource::stateChanged, this, &DBGrid::dataSetChanged);
        m_links << connect(source, &data::DataSource::currentRowChanged, this,
                           &DBGrid::syncCurrentFromDataSet);
        m_links << connect(source, &data::DataSource::dataChanged, this, [this] {
            updateNavigator();
            m_view->verticalHeader()->viewport()->update();
        });
        // A record whose write failed is edited again: typing goes on where it was.
        m_links << connect(source, &data::DataSource::editResumed, this, [this] {
            if (m_editingFromNavigator && !m_readOnly)
                setEditing(true);
        });
    }
    m_model->setDataSource(source);
    m_navigator->setDataSource(source);
    dataSetChanged();
    emit selectedRowsChanged();
}

// ---------------------------------------------------------------- columns

DBGridColumn& DBGrid::addColumn(const QString& fieldName, const QString& title)
{
    m_columns.push_back(std::unique_ptr<DBGridColumn>(new DBGridColumn(this, fieldName, title)));
    const int c = columnCount() - 1;
    m_order << c;
    m_model->columnAdded(c);
    applyColumnLayout();
    return *m_columns.back();
}

DBGridColumn* DBGrid::columnByField(const QString& fieldName) const
{
    for (const auto& c : m_columns)
        if (c->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

int DBGrid::columnIndex(const DBGridColumn* column) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (m_columns[size_t(c)].get() == column)
            return c;
    return -1;
}

data::Field* DBGrid::columnField(int column) const
{
    return m_model->live() ? m_model->field(column) : nullptr;
}

QList<int> DBGrid::visualOrder() const
{
    return m_order;
}

void DBGrid::moveColumn(int column, int visualIndex)
{
    if (column < 0 || column >= columnCount())
        return;
    m_order.removeAll(column);
    m_order.insert(qBound(0, visualIndex, int(m_order.size())), column);
    applyColumnLayout();
}

void DBGrid::columnChanged(DBGridColumn* column, bool headerOnly)
{
    const int c = columnIndex(column);
    if (c < 0)
        return;
    applyColumnLayout();
    m_model->columnChanged(c, headerOnly);
    markFooterDirty();
}

void DBGrid::applyColumnLayout()
{
    QHeaderView* h = m_view->horizontalHeader();
    if (h->count() != columnCount()) {
        m_applyingLayout = false;
        return;
    }
    m_applyingLayout = true;
    const QList<int> shown = shownColumns();
    const QList<int> fitted = m_fitColumns ? fittedWidths(shown) : QList<int>();
    for (int c = 0; c < columnCount(); ++c) {
        const DBGridColumn& col = *m_columns[size_t(c)];
        const qsizetype at = fitted.isEmpty() ? -1 : shown.indexOf(c);
        const int width = at >= 0 ? fitted.at(at) : col.m_width;
        if (h->sectionSize(c) != width)
            h->resizeSection(c, width);
        h->setSectionHidden(c, !col.m_visible);
    }
    for (int v = 0; v < m_order.size(); ++v) {
        const int from = h->visualIndex(m_order.at(v));
        if (from != v)
            h->moveSection(from, v);
    }
    m_applyingLayout = false;
    h->viewport()->update();
    m_footer->update();
}

QList<int> DBGrid::shownColumns() const
{
    QList<int> shown;
    for (int c : m_order)
        if (m_columns[size_t(c)]->m_visible)
            shown << c;
    return shown;
}

// The view's width shared by the columns in proportion to their widths; empty while the view
// has no width yet. No column gets less than its title needs, nor than its values need where
// they cannot wrap (numbers, dates, choices); until the user sizes the columns, text columns
// ask for their values' width as well. Where the grid is too narrow for all of it, the text
// columns give way: the longest are cut first, all to one width, so that the shorter ones stay
// whole (none below its title, nor below a few words' width). In a grid too narrow even for
// that, the titles of the texts give way, down to those few words, and then the titles of the
// other columns, down to their values (a number under a long title); a grid narrower still
// keeps those widths and scrolls sideways, as a column cut to a sliver would carry nothing.
QList<int> DBGrid::fittedWidths(const QList<int>& shown) const
{
    const int available = m_view->viewport()->width();
    if (shown.isEmpty() || available <= 0)
        return {};
    QHeaderView* h = m_view->horizontalHeader();
    const std::vector<int> content = contentWidths();
    QList<int> weights;
    QList<int> minimums;
    QList<qsizetype> texts;
    QList<int> titles;
    QList<int> readables;
    QList<qsizetype> others;
    QList<int> values;
    int fixedNeed = 0;
    const int readable = m_view->fontMetrics().averageCharWidth() * ReadableTextChars;
    for (int c : shown) {
        weights << qMax(1, m_columns[size_t(c)]->m_width);
        const int title = qMax(h->minimumSectionSize(), h->sectionSizeHint(c));
        const int whole = qMax(title, content.at(size_t(c)));
        if (wrapsText(c)) {
            texts << minimums.size();
            readables << qMin(whole, readable);
            titles << qMax(title, readables.last());
            minimums << (m_userWidths ? title : whole);
        } else {
            fixedNeed += whole;
            others << minimums.size();
            values << qMax(h->minimumSectionSize(), content.at(size_t(c)));
            minimums << whole;
        }
    }
    // The text columns' share: every one up to `cut` wide, but as wide as its title; in a grid
    // too narrow for even that, the titles of the texts give way to the values beside them,
    // and then the other titles to the texts.
    int textRoom = available - fixedNeed;
    QList<int> floors = titles;
    const auto textNeed = [&](int cut) {
        int need = 0;
        for (qsizetype t = 0; t < texts.size(); ++t)
            need += qMax(floors.at(t), qMin(minimums.at(texts.at(t)), cut));
        return need;
    };
    if (textNeed(available) > textRoom) {
        if (textNeed(0) > textRoom)
            floors = readables;
        if (textNeed(0) > textRoom) {
            for (qsizetype o = 0; o < others.size(); ++o) {
                textRoom += minimums.at(others.at(o)) - values.at(o);
                minimums[others.at(o)] = values.at(o);
            }
        }
        int low = 0;
        int high = available;
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (textNeed(mid) <= textRoom)
                low = mid;
            else
                high = mid - 1;
        }
        for (qsizetype t = 0; t < texts.size(); ++t)
            minimums[texts.at(t)] = qMax(floors.at(t), qMin(minimums.at(texts.at(t)), low));
    }

    QList<bool> fixed(shown.size(), false);
    QList<int> widths;
    for (bool again = true; again;) {
        again = false;
        int rest = available;
        QList<int> free;
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (fixed.at(i))
                rest -= minimums.at(i);
            else
                free << weights.at(i);
        const QList<int> shares = shareOut(qMax(0, rest), free);
        widths.clear();
        for (qsizetype i = 0, f = 0; i < shown.size(); ++i)
            widths << (fixed.at(i) ? minimums.at(i) : shares.at(f++));
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (!fixed.at(i) && widths.at(i) < minimums.at(i)) {
                fixed[i] = true;
                again = true;
            }
        }
    }
    return widths;
}

// A column of text (not a choice from a list): it may be narrower than its values.
bool DBGrid::wrapsText(int column) const
{
    const DBGridColumn& col = this->column(column);
    const data::Field* f = columnField(column);
    return f && (f->type() == data::FieldType::Text || f->type() == data::FieldType::Memo) &&
           col.keyList().isEmpty() && !col.isCheckBox();
}

// The width each column's cells need: the widest text (its widest line) among the first rows
// and the rows around the current one, with the cell's margins and buttons. Measured once per
// filling of the grid, so that the columns keep still while the user scrolls, and only while
// the grid shows: the cell handlers of its form are ready then, as for painting (nothing is
// measured while the form is being built).
std::vector<int> DBGrid::contentWidths() const
{
    if (!isVisible())
        return std::vector<int>(size_t(columnCount()), 0);
    if (!m_contentDirty && m_contentWidths.size() == size_t(columnCount()))
        return m_contentWidths;
    m_contentDirty = false;
    m_contentWidths.assign(size_t(columnCount()), 0);
    const int rows = m_model->live() ? m_model->rowCount() : 0;
    constexpr int FirstRows = 100;
    constexpr int AroundCurrent = 25;
    QList<int> sample;
    for (int r = 0; r < qMin(rows, FirstRows); ++r)
        sample << r;
    const int current = currentRow();
    for (int r = qMax(FirstRows, current - AroundCurrent);
         r < qMin(rows, current + AroundCurrent + 1); ++r)
        sample << r;
    // The item's text margins, the grid line and a pixel for rounding.
    const int margin =
        2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 2;
    for (int c = 0; c < columnCount(); ++c) {
        const DBGridColumn& col = column(c);
        int widest = 0;
        if (col.isCheckBox()) {
            widest = m_view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_view);
        } else {
            for (int r : sample) {
                const DBGridCellParams p = cellParams(r, c);
                const QFontMetrics fm(p.font);
                for (const QString& line : p.text.split(QLatin1Char('\n')))
                    widest = qMax(widest, fm.horizontalAdvance(line));
            }
        }
        m_contentWidths[size_t(c)] =
            widest + margin + int(col.cellButtons().size()) * DBGridView::ButtonWidth;
    }
    return m_contentWidths;
}

// In fit mode a column resized by the user takes its room from the columns to its right,
// each giving in proportion to what it has above the minimum width, or gives it to them in
// proportion to their widths; the last column keeps its width. The widths then shown become
// the columns' widths.
void DBGrid::userResizedColumn(int column, int oldSize, int newSize)
{
    QHeaderView* h = m_view->horizontalHeader();
    const QList<int> shown = shownColumns();
    const qsizetype at = shown.indexOf(column);
    if (at < 0)
        return;
    const QList<int> right = shown.mid(at + 1);
    const int minimum = h->minimumSectionSize();
    QList<int> sizes;
    QList<int> spare;
    for (int c : right) {
        sizes << h->sectionSize(c);
        spare << qMax(0, sizes.last() - minimum);
    }
    int delta = right.isEmpty() ? 0 : newSize - oldSize;
    QList<int> changes;
    if (delta > 0) {
        delta = qMin(delta, int(std::accumulate(spare.begin(), spare.end(), 0)));
        for (int cut : shareOut(delta, spare))
            changes << -cut;
    } else if (delta < 0) {
        changes = shareOut(-delta, sizes);
    }
    m_applyingLayout = true;
    for (qsizetype i = 0; i < changes.size(); ++i)
        h->resizeSection(right.at(i), sizes.at(i) + changes.at(i));
    if (h->sectionSize(column) != oldSize + delta)
        h->resizeSection(column, oldSize + delta);
    m_applyingLayout = false;
    for (int c : shown)
        m_columns[size_t(c)]->m_width = h->sectionSize(c);
    m_userWidths = true;
}

void DBGrid::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Rows that came while the grid was hidden are measured now.
    if (m_fitColumns)
        applyColumnLayout();
}

void DBGrid::setFitColumns(bool on)
{
    m_fitColumns = on;
    applyColumnLayout();
}

bool DBGrid::recordCountVisible() const
{
    return m_panel->isShown(m_recordCount);
}

void DBGrid::setRecordCountVisible(bool on)
{
    m_panel->setShown(m_recordCount, on);
    updatePanel();
    updateNavigator();
}

QString DBGrid::recordCountText() const
{
    const int count = m_model->live() ? dataSet()->recordCount() : 0;
    return QStringLiteral("Записей: %1").arg(count);
}

int DBGrid::panelHeight() const
{
    return m_panel->isHidden() ? 0 : m_panel->sizeHint().height();
}

int DBGrid::heightForRows(int rows) const
{
    int height = 2 * frameWidth() + m_view->horizontalHeader()->sizeHint().height() +
                 rows * m_view->verticalHeader()->defaultSectionSize() + panelHeight();
    if (footerVisible())
        height += m_footer->sizeHint().height();
    if (!m_fitColumns)
        height += m_view->horizontalScrollBar()->sizeHint().height();
    return height;
}

void DBGrid::updatePanel()
{
    m_panel->setVisible(m_panel->anyShown());
}

Qt::Alignment DBGrid::columnAlignment(int column) const
{
    const DBGridColumn& col = this->column(column);
    Qt::Alignment a = col.alignment() & Qt::AlignHorizontal_Mask;
    if (!a)
        a = isNumeric(columnField(column)) && col.keyList().isEmpty() ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
    return a | (m_rowLines > 1 ? Qt::AlignTop : Qt::AlignVCenter);
}

int DBGrid::currentColumn() const
{
    const QModelIndex cur = m_view->currentIndex();
    return cur.isValid() ? cur.column() : m_lastColumn;
}

void DBGrid::setCurrentColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    const int row = currentRow();
    if (row >= 0)
        m_view->setCurrentIndex(m_model->index(row, column));
    else
        m_lastColumn = column;
}

int DBGrid::currentRow() const
{
    return m_model->live() ? dataSet()->currentRow() : -1;
}

// ---------------------------------------------------------------- options

void DBGrid::setEditing(bool on)
{
    if (on == m_editing)
        return;
    if (!on)
        m_view->finishEditing(true);
    m_editing = on;
    m_view->viewport()->update();
    emit editingChanged(on);
}

void DBGrid::commitEditor()
{
    m_view->finishEditing(true);
}

void DBGrid::setReadOnly(bool on)
{
    if (on)
        m_view->finishEditing(true);
    m_readOnly = on;
    updateNavigator();
    m_view->viewport()->update();
}

void DBGrid::setAllowedOperations(Operations operations)
{
    m_allowed = operations;
    updateNavigator();
}

void DBGrid::setEditingFromNavigator(bool on)
{
    m_editingFromNavigator = on;
    const data::DataSetBase* ds = dataSet();
    if (on && !(ds && ds->isEditing()))
        setEditing(false);
}

void DBGrid::setRowLines(int lines)
{
    m_rowLines = qMax(1, lines);
    updateRowHeight();
    m_view->viewport()->update();
}

void DBGrid::setRowHeightFitsText(bool on)
{
    m_fitRowHeight = on;
    if (!on)
        m_view->verticalScrollBar()->setSingleStep(-1); // the view's own step again
    m_view->setVerticalScrollMode(on ? QAbstractItemView::ScrollPerPixel
                                     : QAbstractItemView::ScrollPerItem);
    updateRowHeight();
    m_view->viewport()->update();
}

void DBGrid::updateRowHeight()
{
    const QFontMetrics fm(m_view->font());
    const int h = m_rowLines * fm.lineSpacing() + 6;
    QHeaderView* v = m_view->verticalHeader();
    v->setMinimumSectionSize(m_fitRowHeight ? h : qMin(h, fm.lineSpacing() + 2));
    v->setDefaultSectionSize(h);
    // Never ResizeToContents, even for rows that fit their text: the header would then measure
    // every row of the dataset on each change. The rows in view are sized here instead.
    v->setSectionResizeMode(QHeaderView::Fixed);
    // Scrolling by pixels steps by text lines: the view's own step, a share of its height,
    // would carry a wheel turn past the lines of a row higher than the grid.
    if (m_fitRowHeight)
        m_view->verticalScrollBar()->setSingleStep(fm.lineSpacing());
    scheduleRowFit();
}

void DBGrid::scheduleRowFit()
{
    if (!m_fitRowHeight || m_rowFitPending)
        return;
    m_rowFitPending = true;
    QTimer::singleShot(0, this, [this] {
        m_rowFitPending = false;
        fitVisibleRows();
    });
}

void DBGrid::fitVisibleRows()
{
    if (!m_fitRowHeight || !m_view)
        return;
    const int first = m_view->rowAt(0);
    if (first < 0)
        return;
    // Walk down by the rows' heights: asking the header for each row's position after a resize
    // would recount the positions of every row below it.
    const int bottom = m_view->viewport()->height();
    const int rows = m_model->rowCount();
    int y = m_view->rowViewportPosition(first);
    for (int r = first; r < rows && y < bottom; ++r) {
        if (m_view->isRowHidden(r))
            continue;
        m_view->resizeRowToContents(r);
        y += m_view->rowHeight(r);
    }
}

bool DBGrid::footerVisible() const
{
    return !m_footer->isHidden();
}

void DBGrid::setFooterVisible(bool on)
{
    m_footer->setVisible(on);
    markFooterDirty();
}

bool DBGrid::navigatorVisible() const
{
    return m_panel->isShown(m_navigator);
}

void DBGrid::setNavigatorVisible(bool on)
{
    m_panel->setShown(m_navigator, on);
    updatePanel();
    updateNavigator();
}

bool DBGrid::searchPanelVisible() const
{
    return m_panel->isShown(m_search);
}

void DBGrid::setSearchPanelVisible(bool on)
{
    m_panel->setShown(m_search, on);
    updatePanel();
}

void DBGrid::setMultiSelect(bool on)
{
    if (on == m_multiSelect)
        return;
    m_multiSelect = on;
    if (!on)
        clearRowSelection();
    m_view->verticalHeader()->updateGeometry();
    m_view->verticalHeader()->viewport()->update();
    m_view->relayout();
}

void DBGrid::setCellParamsHandler(DBGridCellParamsHandler handler)
{
    m_cellParams = std::move(handler);
    m_view->viewport()->update();
}

void DBGrid::setFooterParamsHandler(FooterParamsHandler handler)
{
    m_footerParams = std::move(handler);
    m_footer->update();
}

// ---------------------------------------------------------------- dataset events

void DBGrid::dataSetChanged()
{
    const data::DataSetBase* ds = dataSet();
    const bool editingDs = ds && m_model->live() && ds->isEditing();
    if (!editingDs) {
        // Values typed into an editor belong to the record that was being edited.
        m_view->finishEditing(false);
        if (m_editingFromNavigator)
            setEditing(false);
    }
    updateNavigator();
    m_view->verticalHeader()->viewport()->update();
    if (m_view->underMouse())
        updateCursorAt(m_view->viewport()->mapFromGlobal(QCursor::pos()));
}

void DBGrid::syncCurrentFromDataSet()
{
    if (m_syncing)
        return;
    const int row = currentRow();
    const QModelIndex cur = m_view->currentIndex();
    m_view->verticalHeader()->viewport()->update();
    if (row < 0 || row >= m_model->rowCount()) {
        updateNavigator();
        return;
    }
    int col = cur.isValid() ? cur.column() : m_lastColumn;
    if (col < 0 || col >= columnCount() || m_view->horizontalHeader()->isSectionHidden(col)) {
        col = -1;
        for (int c : m_order)
            if (m_columns[size_t(c)]->isVisible()) {
                col = c;
                break;
            }
    }
    if (col < 0) {
        updateNavigator();
        return;
    }
    if (cur.row() != row || cur.column() != col) {
        m_syncing = true;
        m_view->setCurrentIndex(m_model->index(row, col));
        m_syncing = false;
    }
    updateNavigator();
}

void DBGrid::viewCurrentChanged(int row, int column, int previousRow, int previousColumn)
{
    if (column >= 0)
        m_lastColumn = column;
    if (column >= 0 && column != previousColumn)
        emit columnEntered(column);
    if (m_syncing || row < 0 || !m_model->live())
        return;
    data::DataSetBase* ds = dataSet();
    if (ds->currentRow() == row)
        return;
    // A changed record, or a detail's, is posted before the move.
    const bool posting = ds->postsOnLeave();
    try {
        ds->setRecNo(row + 1);
    } catch (const std::exception& e) {
        dlg::showError(e, this, posting ? dlg::RecordNotSaved : QString());
    }
    if (ds->currentRow() != row)
        QMetaObject::invokeMethod(this, &DBGrid::syncCurrentFromDataSet, Qt::QueuedConnection);
    Q_UNUSED(previousRow);
}

void DBGrid::focusChanged(QWidget* old, QWidget* now)
{
    const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    // The cells show whether the grid has the keyboard, also where a cell's editor had it.
    if (inside(old) != inside(now))
        m_view->viewport()->update();
    if (old && inside(now) && !inside(old))
        emit gridEntered();
    // Another control of the window, not a box or another window over it.
    else if (inside(old) && now && !inside(now) && now->window() == window())
        leftForAnotherControl();
}

// A new record nobody typed into does not outlive the keyboard's leaving: it is dropped. One
// typed into stays, to be posted (or refused) when its dataset leaves it.
void DBGrid::leftForAnotherControl()
{
    data::DataSetBase* ds = dataSet();
    if (!ds || !m_model->live() || ds->state() != data::DataSetBase::State::Insert)
        return;
    m_view->finishEditing(true);
    if (!ds->untouchedInsert())
        return;
    try {
        ds->cancel();
    } catch (const std::exception& e) {
        dlg::showError(e, this);
    }
}

void DBGrid::markFooterDirty()
{
    m_footerDirty = true;
    if (!m_footer->isHidden())
        m_footer->update();
}

void DBGrid::updateCursorAt(const QPoint& viewportPos)
{
    const QModelIndex index = m_view->indexAt(viewportPos);
    if (!index.isValid()) {
        m_view->viewport()->unsetCursor();
        return;
    }
    const Qt::CursorShape shape = cellParams(index.row(), index.column()).cursor;
    if (m_view->viewport()->cursor().shape() != shape)
        m_view->viewport()->setCursor(shape);
}

// ---------------------------------------------------------------- navigator

bool DBGrid::navigatorButtonEnabled(NavButton button) const
{
    return m_navigator->buttonEnabled(button);
}

// What the grid adds to the dataset's state: its read-only switch, the allowed operations,
// and a record to edit.
bool DBGrid::navigatorAllows(NavButton button) const
{
    const data::DataSetBase* ds = dataSet();
    switch (button) {
    case NavButton::Insert:
        return !m_readOnly && m_allowed.testFlag(Operation::Insert);
    case NavButton::Delete:
        return !m_readOnly && m_allowed.testFlag(Operation::Delete);
    case NavButton::Edit:
        return !m_readOnly && m_allowed.testFlag(Operation::Update) && ds && ds->recordCount() > 0;
    default:
        return true;
    }
}

void DBGrid::updateNavigator()
{
    if (m_navigator && navigatorVisible())
        m_navigator->updateButtons();
    if (m_recordCount && recordCountVisible())
        m_recordCount->setText(recordCountText());
}

void DBGrid::clickNavigatorButton(NavButton button)
{
    m_navigator->click(button);
}

// Runs before every navigator action: the form's handler first, then the editing convention.
void DBGrid::navigatorBeforeAction(NavButton button, bool& handled)
{
    // A value still in a cell editor belongs to the record; a cancel drops it.
    m_view->finishEditing(button != NavButton::Cancel);
    if (m_navHandler)
        m_navHandler(button, handled);
    if (!handled && m_editingFromNavigator) {
        switch (button) {
        case NavButton::Insert: // at the end, not at the cursor
            handled = true;
            if (dataSet()->append())
                setEditing(true);
            break;
        case NavButton::Edit:
            setEditing(true);
            break;
        case NavButton::Refresh:
            setEditing(false);
            break;
        default:
            break;
        }
    }
    // An Insert carried out here or by the form's handler is done by now (the navigator's own
    // actions end in its click hook).
    if (handled && (button == NavButton::Insert || button == NavButton::Edit))
        takeKeyboard(button == NavButton::Insert);
}

// Typing goes into the record: the table takes the focus, on the record's first column that
// takes typing (or on the current column, when it does and `firstColumn` is off).
void DBGrid::takeKeyboard(bool firstColumn)
{
    const int row = currentRow();
    if (row >= 0 && (firstColumn || !cellEditable(row, currentColumn()))) {
        for (int column : shownColumns())
            if (cellEditable(row, column)) {
                moveTo(row, column);
                break;
            }
    }
    m_view->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- keyboard

bool DBGrid::navigatorKey(NavButton button)
{
    if (!navigatorVisible() || !m_navigator->isEnabled() || !m_navigator->buttonEnabled(button))
        return false;
    m_navigator->click(button);
    return true;
}

void DBGrid::leaveGrid(bool forward)
{
    // What was typed into the cell stays in the record, as when the cell is left.
    m_view->finishEditing(true);
    m_view->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    m_view->leave(forward);
}

bool DBGrid::moveAcross(int step)
{
    const QList<int> shown = shownColumns();
    const qsizetype at = shown.indexOf(currentColumn());
    if (at < 0 || at + step < 0 || at + step >= shown.size())
        return false;
    m_view->finishEditing(true);
    moveTo(currentRow(), shown.at(at + step));
    return true;
}

bool DBGrid::pressCellButton()
{
    const int row = currentRow();
    const int column = currentColumn();
    if (row < 0 || column < 0 || column >= columnCount())
        return false;
    const auto& buttons = this->column(column).cellButtons();
    QList<int> enabled;
    for (int i = 0; i < buttons.size(); ++i)
        if (cellButtonEnabled(row, column, i))
            enabled << i;
    if (enabled.isEmpty())
        return false;
    m_view->finishEditing(true);
    int chosen = enabled.first();
    if (enabled.size() > 1) {
        QMenu menu(this);
        for (int i : enabled) {
            const QString hint = buttons.at(i).hint;
            menu.addAction(hint.isEmpty() ? QStringLiteral("...") : hint)->setData(i);
        }
        const QRect cell = m_view->visualRect(m_model->index(row, column));
        QAction* action = menu.exec(m_view->viewport()->mapToGlobal(cell.bottomRight()));
        if (!action)
            return true;
        chosen = action->data().toInt();
    }
    clickCellButton(row, column, chosen);
    return true;
}

bool DBGrid::pasteIntoCell()
{
    const QModelIndex cell = m_view->currentIndex();
    if (!cell.isValid() || !cellEditable(cell.row(), cell.column()))
        return false;
    m_view->edit(cell);
    auto* line = qobject_cast<QLineEdit*>(m_view->indexWidget(cell));
    if (!line)
        return false;
    line->selectAll();
    line->paste();
    return true;
}

bool DBGrid::keyPressed(QKeyEvent* event, QWidget* editor)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const data::DataSetBase* ds = m_model->live() ? dataSet() : nullptr;
    const bool editingRecord = ds && ds->isEditing();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;

    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        leaveGrid(key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        return true;
    }
    if (enter && mods == Qt::ControlModifier)
        return pressCellButton();
    if (enter && mods == Qt::NoModifier && navigatorVisible()) {
        if (!editor)
            return editingRecord && navigatorKey(NavButton::Post);
        // The value typed goes into the record (which an auto-edit grid starts editing only
        // now), then the record is posted.
        m_view->finishEditing(true);
        if (ds && ds->isEditing())
            navigatorKey(NavButton::Post);
        return true;
    }
    if (editor) {
        // The editor keeps the other keys; at the text's edges Left and Right go on.
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line || mods != Qt::NoModifier || line->hasSelectedText())
            return false;
        if (key == Qt::Key_Left && line->cursorPosition() == 0)
            return moveAcross(-1);
        if (key == Qt::Key_Right && line->cursorPosition() == line->text().size())
            return moveAcross(1);
        return false;
    }
    if (event->matches(QKeySequence::Paste))
        return pasteIntoCell();
    if ((key == Qt::Key_Insert && mods == Qt::NoModifier) ||
        (key == Qt::Key_N && mods == Qt::ControlModifier))
        return navigatorKey(NavButton::Insert);
    if (key == Qt::Key_Delete && mods == Qt::ControlModifier)
        return navigatorKey(NavButton::Delete);
    if (key == Qt::Key_F2 && mods == Qt::NoModifier && !editingRecord)
        return navigatorKey(NavButton::Edit);
    if (key == Qt::Key_Escape && mods == Qt::NoModifier && editingRecord)
        return navigatorKey(NavButton::Cancel);
    if (key == Qt::Key_Down && mods == Qt::NoModifier && ds && ds->recordCount() > 0 &&
        currentRow() == ds->recordCount() - 1 && navigatorVisible()) {
        m_view->finishEditing(true); // a value typed into the cell counts as a change
        if (ds->untouchedInsert())
            return true;
        return navigatorKey(NavButton::Insert);
    }
    return false;
}

// ---------------------------------------------------------------- cells

QString DBGrid::textOf(int column, const QVariant& value) const
{
    const DBGridColumn& col = this->column(column);
    const data::Field* f = columnField(column);
    if (!f || col.isCheckBox())
        return QString();
    if (!col.keyList().isEmpty()) {
        const int i = col.keyList().indexOf(data::Field::textOf(f->type(), value));
        return i >= 0 ? col.pickList().value(i) : QString();
    }
    return dbformat::formatValue(value, f->type(), col.displayFormat());
}

QString DBGrid::displayText(int row, int column) const
{
    const data::Field* f = columnField(column);
    if (!f || f->type() == data::FieldType::Blob)
        return QString();
    return textOf(column, dataSet()->valueAt(row, f->index()));
}

DBGridCellParams DBGrid::cellParams(int row, int column) const
{
    DBGridCellParams p;
    p.row = row;
    p.column = column;
    p.field = columnField(column);
    const data::DataSetBase* ds = dataSet();
    // A binary blob is never text to show: its bytes are not read for drawing (a dataset may
    // read them only on demand, as pictures are).
    if (p.field && p.field->type() != data::FieldType::Blob)
        p.value = ds->valueAt(row, p.field->index());
    p.currentRow = ds && m_model->live() && row == ds->currentRow();
    p.editingRow = p.currentRow && ds->isEditing();
    p.text = textOf(column, p.value);
    p.font = m_view->font();
    p.alignment = columnAlignment(column);
    if (m_cellParams)
        m_cellParams(p);
    if (const auto& handler = this->column(column).cellParamsHandler())
        handler(p);
    return p;
}

bool DBGrid::cellEditable(int row, int column) const
{
    if (!m_editing || m_readOnly || column < 0 || column >= columnCount())
        return false;
    const DBGridColumn& col = this->column(column);
    const data::Field* f = columnField(column);
    const data::DataSetBase* ds = dataSet();
    if (!f || col.isReadOnly() || f->readOnly() || f->isCalculated() || ds->readOnly())
        return false;
    const bool thisRow = row == ds->currentRow();
    if (thisRow && ds->state() == data::DataSetBase::State::Insert)
        return m_allowed.testFlag(Operation::Insert);
    if (!m_allowed.testFlag(Operation::Update))
        return false;
    return (thisRow && ds->isEditing()) || m_source->autoEdit();
}

bool DBGrid::cellButtonEnabled(int row, int column, int button) const
{
    if (column < 0 || column >= columnCount())
        return false;
    const auto& buttons = this->column(column).cellButtons();
    if (button < 0 || button >= buttons.size() || row < 0 || row >= m_model->rowCount())
        return false;
    const auto& handler = buttons.at(button).enabledHandler;
    return !handler || handler(row);
}

bool DBGrid::clickCellButton(int row, int column, int button)
{
    if (!cellButtonEnabled(row, column, button))
        return false;
    moveTo(row, column);
    if (currentRow() != row)
        return true;
    if (const auto& handler = this->column(column).cellButtons().at(button).clickHandler) {
        try {
            handler(row);
        } catch (const std::exception& e) {
            dlg::showError(e, this);
        }
    }
    return true;
}

void DBGrid::moveTo(int row, int column)
{
    if (row < 0 || row >= m_model->rowCount() || column < 0 || column >= columnCount())
        return;
    m_view->setCurrentIndex(m_model->index(row, column));
}

// ---------------------------------------------------------------- footer

QString DBGrid::footerText(int column) const
{
    if (column < 0 || column >= columnCount())
        return QString();
    const DBGridColumn& col = this->column(column);
    QString text;
    switch (col.footer()) {
    case DBGridColumn::Footer::None:
        break;
    case DBGridColumn::Footer::Count:
        text = QString::number(m_model->rowCount());
        break;
    case DBGridColumn::Footer::Text:
        text = col.footerText();
        break;
    case DBGridColumn::Footer::Sum: {
        if (m_footerDirty || m_sums.size() != size_t(columnCount())) {
            m_sums.assign(size_t(columnCount()), 0.0);
            for (int c = 0; c < columnCount(); ++c) {
                const data::Field* f = columnField(c);
                if (this->column(c).footer() == DBGridColumn::Footer::Sum && f)
                    m_sums[size_t(c)] = dataSet()->sumAt(f->index());
            }
            m_footerDirty = false;
        }
        const data::Field* f = columnField(column);
        if (!f)
            break;
        const double sum = m_sums[size_t(column)];
        if (!col.displayFormat().isEmpty())
            text = dbformat::formatNumber(sum, col.displayFormat());
        else if (f->type() == data::FieldType::Float)
            text = dbformat::plainNumber(sum);
        else
            text = QString::number(qint64(sum));
        break;
    }
    }
    if (m_footerParams)
        m_footerParams(column, text);
    return text;
}

// ---------------------------------------------------------------- sorting

void DBGrid::setSortMarks(const QList<SortMark>& marks)
{
    m_sortMarks.clear();
    for (const SortMark& m : marks)
        if (m.column >= 0 && m.column < columnCount())
            m_sortMarks << m;
    m_view->horizontalHeader()->viewport()->update();
}

QList<data::SortKey> DBGrid::sortKeys() const
{
    QList<data::SortKey> keys;
    for (const SortMark& m : m_sortMarks)
        if (const data::Field* f = columnField(m.column))
            keys << data::SortKey{f->name(), m.descending};
    return keys;
}

void DBGrid::applySorting()
{
    const QList<data::SortKey> keys = sortKeys();
    if (keys.isEmpty() || !m_model->live())
        return;
    m_view->finishEditing(true);
    try {
        dataSet()->sort(keys);
    } catch (const std::exception& e) {
        dlg::showError(e, this);
    }
}

void DBGrid::clickTitle(int column, bool addToMarks)
{
    if (!columnField(column))
        return;
    QList<SortMark> marks = m_sortMarks;
    int at = -1;
    for (int i = 0; i < marks.size(); ++i)
        if (marks.at(i).column == column)
            at = i;
    if (addToMarks) {
        if (at >= 0)
            marks[at].descending = !marks.at(at).descending;
        else
            marks << SortMark{column, false};
    } else {
        const bool descending = at >= 0 && !marks.at(at).descending;
        marks = {SortMark{column, descending}};
    }
    setSortMarks(marks);
    applySorting();
}

// ---------------------------------------------------------------- multi-selection

bool DBGrid::isRowSelected(int row) const
{
    if (m_selected.isEmpty() || !m_model->live())
        return false;
    const data::Bookmark b = dataSet()->bookmarkAt(row);
    return !b.isNull() && m_selected.contains(b);
}

void DBGrid::setRowSelected(int row, bool selected)
{
    if (!m_model->live())
        return;
    const data::Bookmark b = dataSet()->bookmarkAt(row);
    if (b.isNull())
        return;
    const qsizetype at = m_selected.indexOf(b);
    if (selected == (at >= 0))
        return;
    if (selected)
        m_selected << b;
    else
        m_selected.removeAt(at);
    m_view->verticalHeader()->viewport()->update();
    emit selectedRowChanged(row, selected);
    emit selectedRowsChanged();
}

void DBGrid::clearRowSelection()
{
    if (m_selected.isEmpty())
        return;
    m_selected.clear();
    m_view->verticalHeader()->viewport()->update();
    emit selectedRowsChanged();
}

void DBGrid::pruneSelection()
{
    if (m_selected.isEmpty())
        return;
    const data::DataSetBase* ds = dataSet();
    const qsizetype before = m_selected.size();
    m_selected.removeIf([ds, this](const data::Bookmark& b) {
        return !ds || !m_model->live() || !ds->bookmarkValid(b);
    });
    if (m_selected.size() != before)
        emit selectedRowsChanged();
}

// ---------------------------------------------------------------- searching

bool DBGrid::find(const FindOptions& options)
{
    if (options.text.isEmpty() || !m_model->live())
        return false;
    const int rows = m_model->rowCount();
    if (rows == 0)
        return false;
    QList<int> columns;
    if (options.column >= 0 && options.column < columnCount())
        columns << options.column;
    else
        for (int c : m_order)
            if (m_columns[size_t(c)]->isVisible())
                columns << c;
    const Qt::CaseSensitivity cs = options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto matches = [&](const QString& text) {
        switch (options.match) {
        case FindOptions::Match::WholeCell:
            return text.compare(options.text, cs) == 0;
        case FindOptions::Match::FromStart:
            return text.startsWith(options.text, cs);
        case FindOptions::Match::AnyPart:
            break;
        }
        return text.contains(options.text, cs);
    };
    const int step = options.forward ? 1 : -1;
    const int current = currentRow();
    int row = current < 0 ? (options.forward ? 0 : rows - 1)
                          : (options.fromCurrent ? current : current + step);
    for (; row >= 0 && row < rows; row += step) {
        for (int c : columns) {
            if (matches(cellParams(row, c).text)) {
                moveTo(row, c);
                return true;
            }
        }
    }
    return false;
}

void DBGrid::showFindDialog()
{
    if (!m_findDialog)
        m_findDialog = new DBGridFindDialog(this);
    m_findDialog->refreshColumns();
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

// ---------------------------------------------------------------- layout

namespace {
// Children of the layout's "Columns" keeper are named after the fields; a field shown twice
// gets "#2", "#3" ... after its name.
QStringList columnKeys(const DBGrid& grid)
{
    QStringList keys;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString name = grid.column(c).fieldName();
        QString key = name;
        for (int n = 2; keys.contains(key, Qt::CaseInsensitive); ++n)
            key = name + QLatin1Char('#') + QString::number(n);
        keys << key;
    }
    return keys;
}
} // namespace

void DBGrid::saveLayout(SettingsKeeper& keeper) const
{
    const QStringList keys = columnKeys(*this);
    keeper.setInt(QStringLiteral("UserWidths"), m_userWidths ? 1 : 0);
    SettingsKeeper& columns = keeper.addChild(QStringLiteral("Columns"));
    for (int c = 0; c < columnCount(); ++c) {
        const DBGridColumn& col = column(c);
        SettingsKeeper& k = columns.addChild(keys.at(c));
        k.setInt(QStringLiteral("Index"), int(m_order.indexOf(c)));
        k.setInt(QStringLiteral("Width"), col.width());
        k.setInt(QStringLiteral("Visible"), col.isVisible() ? 1 : 0);
        int marker = 0;
        int order = 0;
        for (int i = 0; i < m_sortMarks.size(); ++i)
            if (m_sortMarks.at(i).column == c) {
                marker = m_sortMarks.at(i).descending ? 2 : 1;
                order = i + 1;
            }
        k.setInt(QStringLiteral("SortMarker"), marker);
        k.setInt(QStringLiteral("SortIndex"), order);
    }
}

void DBGrid::restoreLayout(const SettingsKeeper& keeper)
{
    const SettingsKeeper* columns = keeper.child(QStringLiteral("Columns"));
    if (!columns)
        return;
    const QStringList keys = columnKeys(*this);
    QList<std::pair<int, int>> indexes; // stored index (or after the others), column
    QList<std::pair<int, SortMark>> marks;
    bool widths = false;
    for (int c = 0; c < columnCount(); ++c) {
        DBGridColumn& col = column(c);
        const SettingsKeeper* k = columns->child(keys.at(c));
        if (!k) {
            indexes << std::make_pair(columnCount() + int(m_order.indexOf(c)), c);
            continue;
        }
        indexes << std::make_pair(k->intValue(QStringLiteral("Index"), c), c);
        if (k->hasInt(QStringLiteral("Width"))) {
            col.m_width = qMax(0, k->intValue(QStringLiteral("Width")));
            widths = true;
        }
        if (k->hasInt(QStringLiteral("Visible")))
            col.m_visible = k->intValue(QStringLiteral("Visible")) != 0;
        const int marker = k->intValue(QStringLiteral("SortMarker"));
        if (marker == 1 || marker == 2)
            marks << std::make_pair(k->intValue(QStringLiteral("SortIndex")),
                                    SortMark{c, marker == 2});
    }
    // The widths a user left are kept as they are; so are those of a layout that does not say
    // whose they are (kept before the columns fitted their content).
    if (keeper.hasInt(QStringLiteral("UserWidths")))
        m_userWidths = keeper.intValue(QStringLiteral("UserWidths")) != 0;
    else if (widths)
        m_userWidths = true;
    std::stable_sort(indexes.begin(), indexes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_order.clear();
    for (const auto& [index, c] : indexes)
        m_order << c;
    std::stable_sort(marks.begin(), marks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<SortMark> sortMarks;
    for (const auto& [order, mark] : marks)
        sortMarks << mark;
    applyColumnLayout();
    setSortMarks(sortMarks);
}

void DBGrid::storeLayout(SettingsKeeper& formKeeper) const
{
    saveLayout(formKeeper.addChild(objectName()));
}

bool DBGrid::loadLayout(const SettingsKeeper& formKeeper)
{
    const SettingsKeeper* k = formKeeper.child(objectName());
    if (!k)
        return false;
    restoreLayout(*k);
    return true;
}
