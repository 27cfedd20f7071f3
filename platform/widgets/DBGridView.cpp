/*
 * Implements the grid's table view and its helpers: the view, the title header with sort marks,
 * the indicator column with record state and multi-selection checkboxes, and the cell delegate
 * that paints and edits cells. All of them go back to the DBGrid for content and behaviour: cell
 * looks come from cellParams, buttons from each column's cellButtons, keys from keyPressed, clicks
 * from clickCellButton and setRowSelected. The view installs the header, indicator and delegate in
 * its constructor. The delegate records every editor it creates in m_open until it destroys it,
 * and the view commits and closes only editors found there. When storing a value fails and the
 * DBGridModel has a lastError, the delegate shows it with dlg::message.
 */
#include "DBGridView.h"

#include "DBGrid.h"
#include "DBGridModel.h"
#include "DataSource.h"
#include "Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

// ---------------------------------------------------------------- view

namespace {

// The style paints the current cell of a view without the keyboard in the inactive colours
// of its palette. Where they are the active ones (Fusion's own palette), the view takes a
// lighter shade of the highlight with the text's colour for them, as desktop palettes have,
// so that the grid that has the keyboard stands out among the others of its window.
void dimInactiveHighlight(QWidget* view)
{
    QPalette palette = view->palette();
    const QColor active = palette.color(QPalette::Active, QPalette::Highlight);
    // A palette whose inactive highlight already differs from the active one is left untouched.
    if (palette.color(QPalette::Inactive, QPalette::Highlight) != active)
        return;
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    // Each channel is 35 percent highlight and 65 percent base in integer arithmetic: a highlight
    // channel of 48 over a base of 255 gives (1680 + 16575) / 100 = 182.
    const auto mix = [](int highlight, int base) { return (35 * highlight + 65 * base) / 100; };
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     QColor(mix(active.red(), base.red()), mix(active.green(), base.green()),
                            mix(active.blue(), base.blue())));
    // On the light shade the highlighted text takes the normal text colour so the cell stays
    // readable.
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::Text));
    view->setPalette(palette);
}

} // namespace

DBGridView::DBGridView(DBGrid* grid) : QTableView(grid), m_grid(grid)
{
    dimInactiveHighlight(this);
    setHorizontalHeader(new DBGridTitleHeader(grid, this));
    setVerticalHeader(new DBGridIndicator(grid, this));
    // The delegate is parented to the grid, not to the view.
    setItemDelegate(new DBGridDelegate(grid));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Single cell selection: the current cell is the one selection; the current row's tint across
    // the whole row comes from the delegate.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(true);
    // Tab leaves the grid; the arrows move between its cells.
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);
    // Mouse tracking delivers moves with no button held, so the grid can change the cursor as the
    // pointer passes over cell buttons.
    viewport()->setMouseTracking(true);
}

QList<QRect> DBGridView::buttonRects(const QRect& cell, int count)
{
    QList<QRect> rects;
    // The buttons are packed against the cell's right edge, each ButtonWidth wide and as tall as
    // the cell: were ButtonWidth 20, a cell whose right is 199 with two buttons gives rectangles
    // at x 160 and 180; a count of 0 gives an empty list.
    const int left = cell.right() + 1 - count * ButtonWidth;
    for (int i = 0; i < count; ++i)
        rects << QRect(left + i * ButtonWidth, cell.top(), ButtonWidth, cell.height());
    return rects;
}

// Treats each visible direct child of the viewport as an editor; through the overrides below only
// editors the delegate still holds open are committed and closed, and NoHint moves the current
// cell nowhere.
void DBGridView::finishEditing(bool commit)
{
    if (state() != QAbstractItemView::EditingState)
        return;
    const QList<QWidget*> children =
        viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* editor : children) {
        if (editor->isHidden())
            continue;
        if (commit)
            commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool DBGridView::buttonAt(const QPoint& pos, QModelIndex& index, int& button) const
{
    // index is always set, even when no button is hit; button is written only on a hit.
    index = indexAt(pos);
    if (!index.isValid())
        return false;
    const auto& buttons = m_grid->column(index.column()).cellButtons();
    const QList<QRect> rects = buttonRects(visualRect(index), int(buttons.size()));
    for (int i = 0; i < rects.size(); ++i) {
        if (rects.at(i).contains(pos)) {
            button = i;
            return true;
        }
    }
    return false;
}

void DBGridView::commitData(QWidget* editor)
{
    // Only an editor the delegate created and has not yet destroyed is committed; with some other
    // delegate the base behaviour stays.
    const auto* delegate = qobject_cast<const DBGridDelegate*>(itemDelegate());
    if (!delegate || delegate->isOpen(editor))
        QTableView::commitData(editor);
}

void DBGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const auto* delegate = qobject_cast<const DBGridDelegate*>(itemDelegate());
    if (!delegate || delegate->isOpen(editor))
        QTableView::closeEditor(editor, hint);
}

// A cell's editor holds the keyboard for the grid: the cells around it keep the active look.
void DBGridView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTableView::initViewItemOption(option);
    const QWidget* focus = QApplication::focusWidget();
    // The focus is inside the view but not on the view itself, which is the case while a cell
    // editor holds the keyboard; State_Active then makes the delegate paint with the active colour
    // group.
    if (focus && focus != this && isAncestorOf(focus) && isActiveWindow())
        option->state |= QStyle::State_Active;
}

void DBGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The view repaints only the two cells; the current row is tinted across, so the row left
    // and the row entered are painted again whole.
    if (current.row() != previous.row()) {
        updateRow(previous.row());
        updateRow(current.row());
    }
    // The grid hears of the move after the base class, when the view's current index already is
    // the new one.
    m_grid->viewCurrentChanged(current.row(), current.column(), previous.row(), previous.column());
}

void DBGridView::updateRow(int row)
{
    // Row -1 (no current row) repaints nothing.
    if (row >= 0)
        viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
}

void DBGridView::mousePressEvent(QMouseEvent* event)
{
    QModelIndex index;
    int button = -1;
    // A left click on a cell button is taken by the grid only when clickCellButton accepts it;
    // otherwise the press goes on to the view as usual, selecting or starting an edit.
    if (event->button() == Qt::LeftButton && buttonAt(event->position().toPoint(), index, button) &&
        m_grid->clickCellButton(index.row(), index.column(), button)) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DBGridView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    // Called after the base class on every move, buttons held or not, thanks to the viewport's
    // mouse tracking.
    m_grid->updateCursorAt(event->position().toPoint());
}

bool DBGridView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QModelIndex index;
        int button = -1;
        if (buttonAt(help->pos(), index, button)) {
            // The tooltip of a cell button is its hint text, looked up by the button's position in
            // the column's cellButtons.
            const QString hint = m_grid->column(index.column()).cellButtons().at(button).hint;
            if (!hint.isEmpty()) {
                QToolTip::showText(help->globalPos(), hint, viewport());
                return true;
            }
        }
        // Everywhere else no tooltip shows: the event is handled here, so the base class never
        // shows the model's item tooltip.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTableView::viewportEvent(event);
}

// The viewport's size changed: a grid in fit mode shares the new width out again.
void DBGridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (m_grid->fitColumns())
        m_grid->applyColumnLayout();
}

void DBGridView::keyPressEvent(QKeyEvent* event)
{
    // The platform's find shortcut opens the find dialog before the grid's own key handling sees
    // the key.
    if (event->matches(QKeySequence::Find)) {
        m_grid->showFindDialog();
        return;
    }
    // nullptr tells the grid the key reached the view itself; the delegate's filter passes the
    // editor widget instead.
    if (m_grid->keyPressed(event, nullptr)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QSize DBGridView::minimumSizeHint() const
{
    const QSize least = QTableView::minimumSizeHint();
    // The smallest useful height is one default row plus the frames, the title row while shown and
    // the scroll bar unless it is always off: frame 0, row 22, header 24 and scroll bar 16 give
    // 62, and the base class's minimum wins when it is smaller.
    int height = 2 * frameWidth() + verticalHeader()->defaultSectionSize();
    if (!horizontalHeader()->isHidden())
        height += horizontalHeader()->sizeHint().height();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        height += horizontalScrollBar()->sizeHint().height();
    return QSize(least.width(), qMin(least.height(), height));
}

void DBGridView::keyboardSearch(const QString& search)
{
    // While the record is edited or inserted a typed character is never a search, which would
    // leave the record for another.
    const data::DataSetBase* ds = m_grid->dataSet();
    if (ds && ds->isEditing())
        return;
    QTableView::keyboardSearch(search);
}

// ---------------------------------------------------------------- title row

DBGridTitleHeader::DBGridTitleHeader(DBGrid* grid, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_grid(grid)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    connect(this, &QHeaderView::sectionClicked, this, [this](int logical) {
        // A title click sorts only while the grid's titleSort is on; whether Ctrl was held at the
        // click goes to clickTitle.
        if (m_grid->titleSort())
            m_grid->clickTitle(logical, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    });
}

void DBGridTitleHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // An empty or invalid section rectangle is not painted.
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    opt.textElideMode = Qt::ElideRight; // a title narrowed to its values shows where it is cut
    opt.rect = rect;
    opt.section = logicalIndex;
    // The title text is read from the model's header data on each paint.
    opt.text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    opt.textAlignment = Qt::AlignCenter;
    // Every section is painted as a middle one, so the style draws no special first or last end.
    opt.position = QStyleOptionHeader::Middle;
    // The position of a mark in this list is its sort priority, shown below as a number from 1.
    const QList<DBGrid::SortMark> marks = m_grid->sortMarks();
    int order = -1;
    for (int i = 0; i < marks.size(); ++i) {
        if (marks.at(i).column == logicalIndex) {
            order = i;
            // Qt draws SortDown as the mark of an ascending order.
            opt.sortIndicator =
                marks.at(i).descending ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
        }
    }
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore(); // the style may leave a clip behind
    // The number is drawn only for a column among the marks and only when more than one column
    // sorts.
    if (order >= 0 && marks.size() > 1) {
        painter->save();
        // The place of the column among the marks, left of the arrow.
        QFont small = painter->font();
        // A font set in pixels is cut to three quarters with a floor of 7 pixels; a font set in
        // points, whose pixelSize is -1, is cut to three quarters of its point size.
        if (small.pixelSize() > 0)
            small.setPixelSize(qMax(7, small.pixelSize() * 3 / 4));
        else
            small.setPointSizeF(small.pointSizeF() * 0.75);
        painter->setFont(small);
        painter->setPen(palette().color(QPalette::ButtonText));
        const int arrow = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this);
        // The number stands right-aligned at the top, ending 6 pixels left of the arrow's width.
        painter->drawText(rect.adjusted(0, 1, -(arrow + 6), 0), Qt::AlignRight | Qt::AlignTop,
                          QString::number(order + 1));
        painter->restore();
    }
}

// ---------------------------------------------------------------- indicator column

DBGridIndicator::DBGridIndicator(DBGrid* grid, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), m_grid(grid)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
}

QSize DBGridIndicator::sizeHint() const
{
    // The column is MarkWidth wide, plus CheckWidth while the grid has multiple selection.
    return QSize(MarkWidth + (m_grid->multiSelect() ? CheckWidth : 0), defaultSectionSize());
}

void DBGridIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const data::DataSetBase* ds = m_grid->dataSet();
    // The record mark appears only on the grid's current row and only while there is a dataset.
    if (ds && logicalIndex == m_grid->currentRow()) {
        // The mark zone is at most 20 pixels tall, so in a tall wrapped row the mark stays at the
        // top.
        const QRect mark(rect.left(), rect.top(), MarkWidth, qMin(rect.height(), 20));
        painter->setPen(palette().color(QPalette::ButtonText));
        if (ds->state() == data::DataSetBase::State::Insert) {
            painter->drawText(mark, Qt::AlignCenter, QStringLiteral("*"));
        } else if (ds->state() == data::DataSetBase::State::Edit) {
            painter->drawText(mark, Qt::AlignCenter, QStringLiteral("I"));
        } else {
            const QPoint c = mark.center();
            const QPolygon arrow({c + QPoint(-3, -4), c + QPoint(-3, 4), c + QPoint(2, 0)});
            painter->setBrush(palette().color(QPalette::ButtonText));
            painter->drawPolygon(arrow);
        }
    }
    if (m_grid->multiSelect()) {
        QStyleOptionButton box;
        box.initFrom(this);
        const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
        // The checkbox zone sits right of the mark and is at most 22 pixels tall, so the box stays
        // at the top of a tall row.
        const QRect zone(rect.left() + MarkWidth, rect.top(), CheckWidth, qMin(rect.height(), 22));
        box.rect = QRect(0, 0, side, side);
        box.rect.moveCenter(zone.center());
        box.state = QStyle::State_Enabled |
                    (m_grid->isRowSelected(logicalIndex) ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
    }
    painter->restore();
}

void DBGridIndicator::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int row = logicalIndexAt(pos);
    // Anything but a left press, or a press below the last row, is ignored.
    if (event->button() != Qt::LeftButton || row < 0)
        return;
    // A press right of the mark zone only toggles that row's selection; the current row stays
    // where it is.
    if (m_grid->multiSelect() && pos.x() >= MarkWidth) {
        m_grid->setRowSelected(row, !m_grid->isRowSelected(row));
        return;
    }
    QTableView* view = m_grid->view();
    // The current column is kept when the row changes; with none, -1, the first column is taken.
    const int column = qMax(0, m_grid->currentColumn());
    view->setCurrentIndex(view->model()->index(row, column));
}

// Empty handlers keep the base header from dragging, selecting or double-clicking on the indicator
// column.
void DBGridIndicator::mouseMoveEvent(QMouseEvent*) {}
void DBGridIndicator::mouseReleaseEvent(QMouseEvent*) {}
void DBGridIndicator::mouseDoubleClickEvent(QMouseEvent*) {}

// ---------------------------------------------------------------- cells

DBGridDelegate::DBGridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void DBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    // The grid supplies the cell's text, font, colours, alignment and whether it is on the current
    // row.
    const DBGridCellParams params = m_grid->cellParams(index.row(), index.column());
    const DBGridColumn& column = m_grid->column(index.column());
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    QStyleOptionViewItem opt = option;
    opt.index = index;
    if (params.font != opt.font) {
        // The font metrics are replaced with the font, because the style measures and elides text
        // with them.
        opt.font = params.font;
        opt.fontMetrics = QFontMetrics(params.font);
    }
    opt.displayAlignment = params.alignment;
    opt.features |= QStyleOptionViewItem::HasDisplay;
    // Line breaks of the text break the lines drawn, as the item views' own texts do.
    opt.text =
        column.isCheckBox() ? QString() : QString(params.text).replace(u'\n', QChar::LineSeparator);
    if (params.foreground.isValid()) {
        opt.palette.setColor(QPalette::Text, params.foreground);
        // The highlighted text colour is set too, so a coloured cell keeps its colour while
        // selected.
        opt.palette.setColor(QPalette::HighlightedText, params.foreground);
    }
    if (params.background.isValid()) {
        // A background from the grid wins over the current row's tint.
        opt.backgroundBrush = params.background;
    } else if (params.currentRow && !(opt.state & QStyle::State_Selected)) {
        // The current row is tinted as its cell is painted: dimmed in a grid without the
        // keyboard.
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : opt.state & QStyle::State_Active   ? QPalette::Active
                                                                              : QPalette::Inactive;
        QColor row = opt.palette.color(group, QPalette::Highlight);
        // Alpha 40 of 255 lays about a sixth of the highlight over the cell.
        row.setAlpha(40);
        opt.backgroundBrush = row;
    }

    const auto& buttons = column.cellButtons();
    const QList<QRect> rects = DBGridView::buttonRects(option.rect, int(buttons.size()));
    if (!rects.isEmpty()) {
        // The buttons stand on the cell's background; the text keeps clear of them.
        QRect strip = option.rect;
        // The strip under the buttons gets the same background, since the style paints it only
        // inside the narrowed text rectangle.
        strip.setLeft(rects.first().left());
        if (opt.backgroundBrush.style() != Qt::NoBrush)
            painter->fillRect(strip, opt.backgroundBrush);
        // The text rectangle ends one pixel left of the first button.
        opt.rect.setRight(rects.first().left() - 1);
    }

    if (column.isCheckBox()) {
        // A checkbox cell first draws its background and focus with no text, then the check mark
        // centred in the text area, without the focus frame.
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        QStyleOptionViewItem box = opt;
        box.features |= QStyleOptionViewItem::HasCheckIndicator;
        const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
        box.rect = QRect(0, 0, side, side);
        box.rect.moveCenter(opt.rect.center());
        box.state &= ~QStyle::State_HasFocus;
        box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                           : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    } else {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    for (int i = 0; i < rects.size(); ++i) {
        const DBGridCellButton& b = buttons.at(i);
        // Whether a button acts is asked of the grid for each row, column and button.
        const bool enabled = m_grid->cellButtonEnabled(index.row(), index.column(), i);
        QStyleOptionButton bo;
        bo.rect = rects.at(i);
        // A disabled button lacks State_Enabled and is drawn below as a label only.
        bo.state = enabled ? QStyle::State_Enabled | QStyle::State_Raised : QStyle::State_Raised;
        bo.palette = option.palette;
        if (b.style == DBGridCellButton::Style::Glyph) {
            bo.icon = b.glyph;
            bo.iconSize = QSize(14, 14);
        } else {
            bo.text = QStringLiteral("...");
        }
        bo.fontMetrics = option.fontMetrics;
        // A button is at most one text line plus 6 pixels tall, so in a tall row it stays at the
        // top of the cell.
        bo.rect.setHeight(qMin(bo.rect.height(), option.fontMetrics.height() + 6));
        if (enabled) {
            style->drawControl(QStyle::CE_PushButton, &bo, painter, widget);
        } else {
            // A disabled button is flat and faint, so that it cannot be taken for one that acts.
            painter->save();
            painter->setOpacity(0.35);
            style->drawControl(QStyle::CE_PushButtonLabel, &bo, painter, widget);
            painter->restore();
        }
    }
}

QWidget* DBGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                      const QModelIndex& index) const
{
    // Every editor this method returns passes through here and is recorded as open until
    // destroyEditor.
    const auto opened = [this](QWidget* editor) {
        m_open.insert(editor);
        return editor;
    };
    const DBGridColumn& column = m_grid->column(index.column());
    const data::Field* field = m_grid->columnField(index.column());
    // The choice goes by order: a pick list wins over the field type, then date, then date and
    // time, and any other case gets a line edit.
    if (!column.pickList().isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->addItems(column.pickList());
        // The combo is editable only without a key list; with one the user must choose a listed
        // item.
        combo->setEditable(column.keyList().isEmpty());
        return opened(combo);
    }
    if (field && field->type() == data::FieldType::Date) {
        auto* edit = new QDateEdit(parent);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return opened(edit);
    }
    if (field && field->type() == data::FieldType::DateTime) {
        auto* edit = new QDateTimeEdit(parent);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        return opened(edit);
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // A text field with a positive size limits the input to that many characters.
    if (field && field->type() == data::FieldType::Text && field->size() > 0)
        edit->setMaxLength(field->size());
    return opened(edit);
}

void DBGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // The editor leaves the open set before it is destroyed, so the view no longer commits or
    // closes it.
    m_open.remove(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

void DBGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int i = combo->findText(value.toString());
        // A non-editable combo takes the found index, -1 when the text is absent, which leaves it
        // with no choice.
        if (i >= 0 || !combo->isEditable())
            combo->setCurrentIndex(i);
        else
            combo->setEditText(value.toString());
    } else if (auto* dt = qobject_cast<QDateTimeEdit*>(editor)) {
        // A date value fills only the date; anything else is read as a date and time, and an
        // invalid or empty value shows today or now.
        if (value.typeId() == QMetaType::QDate)
            dt->setDate(value.toDate().isValid() ? value.toDate() : QDate::currentDate());
        else
            dt->setDateTime(value.toDateTime().isValid() ? value.toDateTime()
                                                         : QDateTime::currentDateTime());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(value.toString());
    }
}

void DBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const
{
    QVariant value;
    // QDateEdit derives from QDateTimeEdit, so it is tested first to store a plain date.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        value = combo->currentText();
    else if (auto* d = qobject_cast<QDateEdit*>(editor))
        value = d->date();
    else if (auto* dt = qobject_cast<QDateTimeEdit*>(editor))
        value = dt->dateTime();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        value = line->text();
    // An unchanged value is not stored at all.
    if (index.data(Qt::EditRole) == value)
        return;
    auto* gridModel = qobject_cast<DBGridModel*>(model);
    // A failed store shows the model's error only when there is one; a failure with an empty
    // lastError passes silently.
    if (!model->setData(index, value, Qt::EditRole) && gridModel &&
        !gridModel->lastError().isEmpty())
        dlg::message(dlg::ErrorCaption, gridModel->lastError(), dlg::Icon::Error, dlg::Buttons::Ok,
                     m_grid);
}

void DBGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QRect r = option.rect;
    const int buttons = int(m_grid->column(index.column()).cellButtons().size());
    // The editor stops where the cell's buttons begin.
    r.setRight(r.right() - buttons * DBGridView::ButtonWidth);
    // The height is the editor's hint or one text line plus 4, whichever is larger, but never
    // beyond the cell.
    r.setHeight(
        qMin(r.height(), qMax(editor->sizeHint().height(), option.fontMetrics.height() + 4)));
    // A pick list in a narrow column shows its items whole, over the cells beside it and within
    // the grid.
    if (qobject_cast<QComboBox*>(editor) && r.width() < editor->sizeHint().width()) {
        r.setWidth(editor->sizeHint().width());
        // Worked case: room 300 wide, editor from 250 with a hint of 120 ends at 369 past 299, so
        // it is moved to end at 299 and starts at 180; an editor wider than the room is moved to
        // start at 0.
        if (const QWidget* room = editor->parentWidget(); room && r.right() > room->width() - 1)
            r.moveRight(qMax(r.width() - 1, room->width() - 1));
    }
    editor->setGeometry(r);
}

bool DBGridDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(editor);
        // The grid sees each key of an editor first, with the editor passed in; a key it takes
        // never reaches the editor.
        if (widget && m_grid->keyPressed(static_cast<QKeyEvent*>(event), widget))
            return true;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

bool DBGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!m_grid->column(index.column()).isCheckBox())
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A checkbox cell that cannot be checked gets no default editing either.
    if (!(model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    }
    // A double click is swallowed so it opens no editor on a checkbox cell; other events pass on
    // unhandled.
    if (!toggle)
        return event->type() == QEvent::MouseButtonDblClick;
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    if (!model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole)) {
        if (auto* gridModel = qobject_cast<DBGridModel*>(model);
            gridModel && !gridModel->lastError().isEmpty())
            dlg::message(dlg::ErrorCaption, gridModel->lastError(), dlg::Icon::Error,
                         dlg::Buttons::Ok, m_grid);
    }
    // The event counts as handled even when storing failed, so it goes no further.
    return true;
}
