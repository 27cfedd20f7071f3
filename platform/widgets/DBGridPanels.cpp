/*
 * Implements the strip of widgets that a DBGrid shows under its table: a footer painted in step
 * with the table's columns, a row that places the record count, navigator and search panel by
 * hand, a quick-search panel and a find dialog. The footer reads column positions and widths from
 * the table view's horizontal header on every paint, so it needs no state of its own. The panel
 * row keeps its own list of the parts the grid wants shown and recomputes their geometry on resize
 * and whenever a part's size hint changes. The search panel and the find dialog both fill a
 * DBGrid::FindOptions and hand it to DBGrid::find; only the dialog reports a miss, in a message
 * box.
 */
#include "DBGridPanels.h"

#include "DBGridView.h"
#include "Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------- footer

DBGridFooterBar::DBGridFooterBar(DBGrid* grid) : QWidget(grid), m_grid(grid)
{
    // A fixed vertical policy makes the footer exactly as tall as sizeHint says.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize DBGridFooterBar::sizeHint() const
{
    // One line of the widget's font plus 6 pixels of padding.
    return QSize(100, fontMetrics().height() + 6);
}

void DBGridFooterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    QTableView* view = m_grid->view();
    QHeaderView* header = view->horizontalHeader();
    const QRect vp = view->viewport()->geometry();
    // The viewport's geometry is relative to the view, so its left offset skips the indicator
    // column; adding the view's own x gives where the first data column starts.
    const int left = view->x() + vp.left();
    // Clipping to the viewport's span cuts a half-scrolled column's footer cell exactly where the
    // table cuts the column itself.
    p.setClipRect(QRect(left, 0, vp.width(), height()));
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // sectionViewportPosition follows both the visual order and the horizontal scroll: a
        // column scrolled 40 pixels out of view gets x = left - 40, so its footer cell stays under
        // it after a column move or a scroll.
        const int x = left + header->sectionViewportPosition(c);
        const QRect cell(x, 0, header->sectionSize(c), height());
        // A cell lying wholly left or right of the viewport is skipped before anything is drawn.
        if (cell.right() < left || cell.left() > left + vp.width())
            continue;
        p.setPen(palette().color(QPalette::Mid));
        // The separator at the right edge is drawn even for a column whose footer text is empty,
        // so the footer's cell lines match the columns.
        p.drawLine(cell.topRight(), cell.bottomRight());
        const QString text = m_grid->footerText(c);
        if (text.isEmpty())
            continue;
        const Qt::Alignment a = m_grid->columnAlignment(c);
        p.setPen(palette().color(QPalette::ButtonText));
        // Only the horizontal part of the column's alignment is taken; footer text is always
        // centred vertically and kept 3 pixels from the left line and 4 from the right.
        p.drawText(cell.adjusted(3, 0, -4, 0), int(a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                   text);
    }
    // Clipping is lifted so the top border runs across the whole footer, the part under the
    // indicator column included.
    p.setClipping(false);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
}

// ---------------------------------------------------------------- panel row

namespace {
constexpr int RowSpacing = 4;
constexpr int RowMargin = 1; // above and below the parts
} // namespace

DBGridPanelRow::DBGridPanelRow(QWidget* recordCount, QWidget* navigator, QWidget* search,
                               QWidget* parent)
    : QWidget(parent), m_recordCount(recordCount), m_navigator(navigator), m_search(search)
{
    // The row becomes every part's parent, and each stays hidden until setShown marks it and
    // arrange finds room for it.
    for (QWidget* part : {recordCount, navigator, search}) {
        part->setParent(this);
        part->hide();
    }
}

void DBGridPanelRow::setShown(QWidget* part, bool shown)
{
    // Setting the same state twice does nothing, so m_shown never holds a part twice.
    if (shown == isShown(part))
        return;
    if (shown)
        m_shown << part;
    else
        m_shown.removeAll(part);
    // updateGeometry passes the changed size hint up to the grid's layout; arrange places the
    // parts in the current width straight away.
    updateGeometry();
    arrange();
}

bool DBGridPanelRow::isShown(QWidget* part) const
{
    return m_shown.contains(part);
}

bool DBGridPanelRow::anyShown() const
{
    return !m_shown.isEmpty();
}

QSize DBGridPanelRow::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (QWidget* part : {m_recordCount, m_navigator, m_search}) {
        if (!isShown(part))
            continue;
        const QSize hint = part->sizeHint();
        // Widths add up with the spacing between shown parts: a record count of 80 and a navigator
        // of 200 give 80 + 4 + 200 = 284; the height is the tallest part plus one margin above and
        // one below.
        width += (width > 0 ? RowSpacing : 0) + hint.width();
        height = qMax(height, hint.height());
    }
    return QSize(width, height + 2 * RowMargin);
}

// Any width: the parts give way.
QSize DBGridPanelRow::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

bool DBGridPanelRow::event(QEvent* event)
{
    // A part's size hint changed (the record count's text, a navigator button shown).
    if (event->type() == QEvent::LayoutRequest) {
        // updateGeometry first, so the grid's layout learns the new hint before the parts are
        // placed again in the present width.
        updateGeometry();
        arrange();
    }
    return QWidget::event(event);
}

void DBGridPanelRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// The navigator first, then the record count, then the search panel, each while it fits
// beside the navigator at its full size; a navigator left alone narrows its buttons to the
// room there is. They stand from the left in the order record count, navigator, search panel.
void DBGridPanelRow::arrange()
{
    // Worked case: width 400, navigator 250, record count 80, search minimum 60. The count fits
    // (250 + 4 + 80 = 334), the search panel fits (334 + 4 + 60 = 398), others = 84 + 64 = 148,
    // the navigator keeps min(250, 252) = 250, and the search panel is then given 400 - 338 = 62.
    const int available = width();
    const auto extent = [](QWidget* part) { return part->sizeHint().width(); };
    int used = isShown(m_navigator) ? extent(m_navigator) : 0;
    const auto fits = [&](QWidget* part, int need) {
        if (!isShown(part) || used + (used > 0 ? RowSpacing : 0) + need > available)
            return false;
        used += (used > 0 ? RowSpacing : 0) + need;
        return true;
    };
    const bool count = fits(m_recordCount, extent(m_recordCount));
    // The search panel counts as fitting with only its minimum width; it gets more than that only
    // at placing time, from whatever room is left.
    const bool search = fits(m_search, m_search->minimumSizeHint().width());
    const int others = (count ? extent(m_recordCount) + RowSpacing : 0) +
                       (search ? m_search->minimumSizeHint().width() + RowSpacing : 0);
    // The navigator shrinks towards its minimum width when the room runs out but never below it,
    // so a row narrower than that minimum overflows past its right edge.
    const int navigator =
        qMax(m_navigator->minimumSizeHint().width(),
             qMin(extent(m_navigator), available - others));

    const int rowHeight = height() - 2 * RowMargin;
    int x = 0;
    const auto place = [&](QWidget* part, bool visible, int width) {
        if (visible) {
            // Each part keeps its own hint height, capped at the row's height, and is centred
            // vertically within the margins.
            const int h = qMin(rowHeight, part->sizeHint().height());
            part->setGeometry(x, RowMargin + (rowHeight - h) / 2, width, h);
            x += width + RowSpacing;
        }
        // A part's visibility is changed only when it differs from the wanted one, so arranging
        // again does not hide and show parts that are already right.
        if (part->isHidden() == visible)
            part->setVisible(visible);
    };
    place(m_recordCount, count, extent(m_recordCount));
    place(m_navigator, isShown(m_navigator), navigator);
    // The search panel takes what remains right of x, no less than its minimum and no more than
    // its full hint width.
    place(m_search, search, qMax(m_search->minimumSizeHint().width(),
                                 qMin(extent(m_search), available - x)));
}

// ---------------------------------------------------------------- search panel

DBGridSearchPanel::DBGridSearchPanel(DBGrid* grid) : QWidget(grid), m_grid(grid)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(1);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edSearch"));
    m_edit->setPlaceholderText(QStringLiteral("Поиск..."));
    m_edit->setClearButtonEnabled(true);
    m_edit->setMinimumWidth(60);
    // The grid is one stop of its form's tab order; the keyboard finds with Ctrl+F.
    m_edit->setFocusPolicy(Qt::ClickFocus);
    auto* prior = new QToolButton(this);
    prior->setObjectName(QStringLiteral("sbFindPrior"));
    prior->setText(QStringLiteral("▲"));
    prior->setToolTip(QStringLiteral("Найти предыдущее"));
    prior->setAutoRaise(true);
    // Neither arrow button takes focus, so clicking one leaves the keyboard where it was.
    prior->setFocusPolicy(Qt::NoFocus);
    auto* next = new QToolButton(this);
    next->setObjectName(QStringLiteral("sbFindNext"));
    next->setText(QStringLiteral("▼"));
    next->setToolTip(QStringLiteral("Найти следующее"));
    next->setAutoRaise(true);
    next->setFocusPolicy(Qt::NoFocus);
    // Stretch 1 gives the line edit every pixel the arrows do not need.
    layout->addWidget(m_edit, 1);
    layout->addWidget(prior);
    layout->addWidget(next);
    // The filter sees Enter before the line edit handles it.
    m_edit->installEventFilter(this);
    // textEdited fires only for the user's own typing, not for setText; each change searches
    // forward counting the current row, so a match already under the cursor is kept as the text
    // grows.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { search(true, true); });
    connect(next, &QToolButton::clicked, this, [this] { search(true, false); });
    connect(prior, &QToolButton::clicked, this, [this] { search(false, false); });
}

bool DBGridSearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search(true, false);
            // Returning true stops the key here, so the line edit and its window never get it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DBGridSearchPanel::search(bool forward, bool fromCurrent)
{
    // Empty text starts no search.
    if (m_edit->text().isEmpty())
        return;
    DBGrid::FindOptions o;
    o.text = m_edit->text();
    o.forward = forward;
    o.fromCurrent = fromCurrent;
    m_grid->find(o);
}

// ---------------------------------------------------------------- find dialog

DBGridFindDialog::DBGridFindDialog(DBGrid* grid) : QDialog(grid), m_grid(grid)
{
    setWindowTitle(QStringLiteral("Поиск"));
    auto* form = new QFormLayout;
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edFindText"));
    m_column = new QComboBox(this);
    m_column->setObjectName(QStringLiteral("cbFindColumn"));
    m_match = new QComboBox(this);
    m_match->setObjectName(QStringLiteral("cbFindMatch"));
    // The item order must follow DBGrid::FindOptions::Match, because options() casts the combo's
    // current index straight to that enum.
    m_match->addItems({QStringLiteral("С любой части поля"), QStringLiteral("Всё поле"),
                       QStringLiteral("С начала поля")});
    m_case = new QCheckBox(QStringLiteral("С учётом регистра"), this);
    m_backward = new QCheckBox(QStringLiteral("Искать назад"), this);
    form->addRow(QStringLiteral("Текст:"), m_text);
    form->addRow(QStringLiteral("Столбец:"), m_column);
    form->addRow(QStringLiteral("Совпадение:"), m_match);
    form->addRow(m_case);
    form->addRow(m_backward);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* find =
        buttons->addButton(QStringLiteral("Найти далее"), QDialogButtonBox::ActionRole);
    find->setDefault(true);
    QPushButton* close =
        buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    connect(find, &QPushButton::clicked, this, [this] { findNext(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    refreshColumns();
}

void DBGridFindDialog::refreshColumns()
{
    // The selected logical column is remembered so the choice survives the rebuild; with no
    // selection it is -1, the all-columns entry.
    const int keep = m_column->currentData().isValid() ? m_column->currentData().toInt() : -1;
    m_column->clear();
    m_column->addItem(QStringLiteral("Все столбцы"), -1);
    // Columns are listed in the grid's visual order, hidden ones left out, and each item carries
    // its logical column number as its data.
    for (int c : m_grid->visualOrder())
        if (m_grid->column(c).isVisible())
            m_column->addItem(m_grid->column(c).title(), c);
    const int i = m_column->findData(keep);
    // A column that is gone or hidden falls back to the first item, all columns.
    m_column->setCurrentIndex(i < 0 ? 0 : i);
}

DBGrid::FindOptions DBGridFindDialog::options() const
{
    DBGrid::FindOptions o;
    o.text = m_text->text();
    // -1 here asks the grid to search every column.
    o.column = m_column->currentData().toInt();
    o.match = DBGrid::FindOptions::Match(m_match->currentIndex());
    o.caseSensitive = m_case->isChecked();
    o.forward = !m_backward->isChecked();
    return o;
}

bool DBGridFindDialog::findNext()
{
    const DBGrid::FindOptions o = options();
    if (o.text.isEmpty())
        return false;
    // find returns whether a matching row was reached; only a miss reaches the message below.
    if (m_grid->find(o))
        return true;
    dlg::message(QStringLiteral("Поиск"), QStringLiteral("Текст \"%1\" не найден.").arg(o.text),
                 dlg::Icon::Information, dlg::Buttons::Ok, this);
    return false;
}
