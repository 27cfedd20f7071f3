/*
 * Builds a row of tool buttons from the Defs table and keeps each button's enabled state in step
 * with the data source through the connections made in setDataSource. A click goes through
 * click(), which checks buttonEnabled again, calls the before-action hook, then runAction on the
 * dataset, then the click hook. Errors are caught there and shown with a first line that notDone
 * picks. m_buttons maps each Button to its widget and m_visible lists the shown ones in table
 * order; buttonEnabled reads both, so each setter that changes them or the filter calls
 * updateButtons afterwards.
 */
#include "DBNavigator.h"

#include "DataError.h"
#include "DataSet.h"
#include "ErrorBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

// One entry per button: its enum value, object name (read as Latin-1), and glyph and tool tip
// (read as UTF-8).
struct ButtonDef
{
    DBNavigator::Button id;
    const char* name;
    const char* text;
    const char* hint;
};

using B = DBNavigator::Button;
// The entry order is the row's left-to-right order, and also the order of allButtons() and
// m_visible.
const ButtonDef Defs[] = {
    {B::First, "nbFirst", "|◀", "Первая запись"},
    {B::Prior, "nbPrior", "◀", "Предыдущая запись"},
    {B::Next, "nbNext", "▶", "Следующая запись"},
    {B::Last, "nbLast", "▶|", "Последняя запись"},
    {B::Insert, "nbInsert", "+", "Добавить запись"},
    {B::Delete, "nbDelete", "−", "Удалить запись"},
    {B::Edit, "nbEdit", "▲", "Редактировать запись"},
    {B::Post, "nbPost", "✔", "Сохранить изменения"},
    {B::Cancel, "nbCancel", "✖", "Отменить изменения"},
    {B::Refresh, "nbRefresh", "↻", "Обновить данные"},
};

// A detail's record belongs to its master's current record: none is made while the master
// has none (closed or empty).
bool masterHasRecord(const data::DataSetBase& ds)
{
    const auto* sql = qobject_cast<const data::DataSet*>(&ds);
    const data::DataSource* master = sql ? sql->masterSource() : nullptr;
    const data::DataSetBase* masterSet = master ? master->dataSet() : nullptr;
    // A dataset that is not a DataSet, or has no master source or master dataset, counts as having
    // a record, so only a detail can turn Insert or Edit off here.
    return !masterSet || (masterSet->active() && !masterSet->isEmpty());
}

// What a click that failed left undone, the first line of its error box. A changed record is
// posted before the dataset moves, inserts or refreshes: their failure is the post's.
QString notDone(B button, bool posting)
{
    switch (button) {
    case B::Delete:
        return QStringLiteral("Запись не удалена.");
    case B::Cancel:
        return QStringLiteral("Изменения не отменены.");
    case B::Post:
        return dlg::RecordNotSaved;
    default:
        break;
    }
    // posting is taken before the action runs. A Next clicked over a changed record whose post
    // fails gets the not-saved line; a Next with nothing changed gets an empty string.
    if (posting)
        return dlg::RecordNotSaved;
    return button == B::Refresh ? QStringLiteral("Данные не обновлены.") : QString();
}

} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonDef& d : Defs) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setText(QString::fromUtf8(d.text));
        b->setToolTip(QString::fromUtf8(d.hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::TabFocus);
        // Wider than needed, the buttons share the width (a navigator laid out on a form).
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The id is copied so the lambda captures the enum value and not a reference to the loop's
        // entry.
        const Button id = d.id;
        connect(b, &QToolButton::clicked, this, [this, id] { click(id); });
        layout->addWidget(b);
        m_buttons.insert(id, b);
    }
    m_visible = allButtons();
    // Runs once after all the buttons exist, and again from changeEvent, because the glyph widths
    // depend on the current font and style.
    setCompactWidths();
    updateButtons();
}

void DBNavigator::setCompactWidths()
{
    for (QToolButton* b : std::as_const(m_buttons))
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 4);
}

void DBNavigator::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        setCompactWidths();
}

QList<DBNavigator::Button> DBNavigator::allButtons()
{
    QList<Button> all;
    for (const ButtonDef& d : Defs)
        all << d.id;
    return all;
}

void DBNavigator::setDataSource(data::DataSource* source)
{
    // The old source's connections go first so it can no longer refresh this row. m_source is a
    // QPointer, so a destroyed source reads as null and disables everything.
    for (const auto& link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_source = source;
    if (source) {
        using data::DataSource;
        const auto update = [this] { updateButtons(); };
        m_links << connect(source, &DataSource::stateChanged, this, update);
        m_links << connect(source, &DataSource::dataChanged, this, update);
        m_links << connect(source, &DataSource::currentRowChanged, this, update);
        m_links << connect(source, &DataSource::rowsReset, this, update);
        m_links << connect(source, &DataSource::rowInserted, this, update);
        m_links << connect(source, &DataSource::rowRemoved, this, update);
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(const QList<Button>& buttons)
{
    m_visible.clear();
    for (const ButtonDef& d : Defs) { // kept in the row's order
        // The loop runs over Defs, not the argument, so duplicates in buttons count once and the
        // order given is ignored.
        const bool shown = buttons.contains(d.id);
        m_buttons.value(d.id)->setVisible(shown);
        if (shown)
            m_visible << d.id;
    }
    updateButtons();
}

QString DBNavigator::hint(Button button) const
{
    return m_buttons.value(button)->toolTip();
}

void DBNavigator::setHint(Button button, const QString& hint)
{
    m_buttons.value(button)->setToolTip(hint);
}

void DBNavigator::setTabStops(bool on)
{
    for (QToolButton* b : std::as_const(m_buttons))
        b->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

void DBNavigator::setButtonFilter(ButtonFilter filter)
{
    m_filter = std::move(filter);
    updateButtons();
}

bool DBNavigator::buttonEnabled(Button button) const
{
    // A hidden button is always disabled. So is every button when there is no source or its state
    // is Inactive.
    if (!m_visible.contains(button) || !m_source ||
        m_source->state() == data::DataSetBase::State::Inactive)
        return false;
    const data::DataSetBase* ds = m_source->dataSet();
    const int row = ds->currentRow();
    const int count = ds->recordCount();
    const bool writable = !ds->readOnly();
    bool on = false;
    switch (button) {
    case Button::First:
    case Button::Prior:
        // With 5 records, row 0 turns First and Prior off while Next and Last stay on; row 4 turns
        // Next and Last off. With 0 records every move is off.
        on = count > 0 && row > 0;
        break;
    case Button::Next:
    case Button::Last:
        on = count > 0 && row < count - 1;
        break;
    case Button::Insert:
        on = writable && masterHasRecord(*ds);
        break;
    case Button::Delete:
        on = writable && count > 0;
        break;
    case Button::Edit: // on an empty dataset an insert
        on = writable && !ds->isEditing() && (count > 0 || masterHasRecord(*ds));
        break;
    case Button::Post:
    case Button::Cancel:
        on = ds->isEditing();
        break;
    case Button::Refresh:
        on = true;
        break;
    }
    // The filter can only turn an enabled button off, never turn one on.
    return on && (!m_filter || m_filter(button));
}

void DBNavigator::updateButtons()
{
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setEnabled(buttonEnabled(it.key()));
}

void DBNavigator::click(Button button)
{
    // Checked again because click() can be called by code for a hidden or disabled button, or
    // while the navigator itself is disabled.
    if (!isEnabled() || !buttonEnabled(button))
        return;
    const data::DataSetBase* ds = m_source ? m_source->dataSet() : nullptr;
    const bool posting = ds && ds->isEditing() && ds->modified();
    try {
        bool handled = false;
        if (m_beforeAction)
            m_beforeAction(button, handled);
        // The click hook runs only when the before-action hook left handled false and the action
        // reports success. Moves always report success; the other actions pass on the dataset's
        // result.
        if (!handled && runAction(button) && m_onClick)
            m_onClick(button);
    } catch (const data::Abort&) {
        // a hook stopped it
    } catch (const std::exception& e) {
        dlg::showError(e, this, notDone(button, posting));
    }
    // Runs after a caught error too, so the buttons reflect whatever the dataset reached before it
    // failed.
    updateButtons();
}

bool DBNavigator::runAction(Button button)
{
    data::DataSetBase* ds = m_source ? m_source->dataSet() : nullptr;
    // false here means the action did nothing, so the click hook is skipped.
    if (!ds || !ds->active())
        return false;
    switch (button) {
    case Button::First:
        ds->first();
        return true;
    case Button::Prior:
        ds->prior();
        return true;
    case Button::Next:
        ds->next();
        return true;
    case Button::Last:
        ds->last();
        return true;
    case Button::Insert:
        return ds->insert();
    case Button::Delete:
        return ds->remove();
    case Button::Edit:
        return ds->edit();
    case Button::Post:
        // A new record nobody typed into is not stored: it is dropped.
        if (ds->untouchedInsert())
            return ds->cancel();
        return ds->post();
    case Button::Cancel:
        return ds->cancel();
    case Button::Refresh:
        if (auto* sql = qobject_cast<data::DataSet*>(ds)) {
            sql->refresh();
            return true;
        }
        return ds->checkBrowseMode(); // records held only in memory: end the edit
    }
    return false;
}
