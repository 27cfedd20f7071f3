/*
 * Shows a field's value as one checked radio button among the items, and writes the chosen item's
 * value back through the DBFieldLink. setItems builds the buttons; each button's id in the
 * QButtonGroup is its item index, which valueAt maps to stored text. m_index holds the shown
 * index, with -1 meaning none. setIndex and updateReadOnly keep the checks, the focus policies and
 * the focus proxy in step with it. The event filter moves through the buttons by arrow keys,
 * choosing as it goes.
 */
#include "DBRadioGroup.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

DBRadioGroup::DBRadioGroup(QWidget* parent) : DBRadioGroup(QString(), parent) {}

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), m_link(new DBFieldLink(this)), m_group(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    // In a form's tab order the group stands for its buttons: Tab enters at the first.
    setFocusPolicy(Qt::TabFocus);
    m_group->setExclusive(false); // lets "no item" be shown
    connect(m_link, &DBFieldLink::valueChanged, this, &DBRadioGroup::showValue);
    connect(m_link, &DBFieldLink::stateChanged, this, &DBRadioGroup::updateReadOnly);
    connect(m_group, &QButtonGroup::idClicked, this, &DBRadioGroup::chosen);
}

void DBRadioGroup::setItems(const QStringList& items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        b->setAutoExclusive(false);
        b->installEventFilter(this);
        m_group->addButton(b, i);
        layout()->addWidget(b);
        m_buttons << b;
    }
    // With no items, value(0) is null and the group gets no focus proxy.
    setFocusProxy(m_buttons.value(0));
    // The old index may lie past the new list, so it is forgotten before showValue looks the value
    // up again.
    m_index = -1;
    showValue();
}

void DBRadioGroup::setValues(const QStringList& values)
{
    m_values = values;
    showValue();
}

QString DBRadioGroup::valueAt(int index) const
{
    // With items {"Yes", "No"} and values {"Y"}, index 0 gives "Y" and index 1 falls back to "No".
    return index < m_values.size() ? m_values.at(index) : m_items.value(index);
}

void DBRadioGroup::setReadOnly(bool on)
{
    m_readOnly = on;
    updateReadOnly();
}

void DBRadioGroup::updateReadOnly()
{
    const bool ro = m_readOnly || !m_link->canModify();
    for (int i = 0; i < m_buttons.size(); ++i) {
        QRadioButton* b = m_buttons.at(i);
        b->setAttribute(Qt::WA_TransparentForMouseEvents, ro);
        // Tab enters at the chosen item, or the first; read-only, Tab passes the buttons by.
        // They keep their place in the form's tab order.
        b->setFocusPolicy(!ro && i == qMax(0, m_index) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (!m_buttons.isEmpty())
        setFocusProxy(m_buttons.value(m_index, m_buttons.first()));
}

void DBRadioGroup::setIndex(int index)
{
    // The checks are reset even for an unchanged index. In the non-exclusive group, a click on the
    // checked button unchecks it, and this puts the check back.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == index);
    if (index == m_index)
        return;
    m_index = index;
    updateReadOnly();
    emit changed(index);
}

void DBRadioGroup::showValue()
{
    const data::Field* f = m_link->field();
    int index = -1;
    if (f) {
        const QVariant v = m_link->value();
        if (!v.isNull()) {
            const QString text = data::Field::textOf(f->type(), v);
            // The first item whose valueAt equals the field's text form wins; no match leaves -1
            // and clears every check.
            for (int i = 0; i < m_items.size() && index < 0; ++i)
                if (valueAt(i) == text)
                    index = i;
        }
    }
    setIndex(index);
    updateReadOnly();
}

void DBRadioGroup::chosen(int index)
{
    // When the group is read-only or the link refuses the value, showValue puts the checks back as
    // the field has them.
    if (m_readOnly || !m_link->setValue(valueAt(index))) {
        showValue();
        return;
    }
    setIndex(index);
}

bool DBRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const qsizetype at = m_buttons.indexOf(qobject_cast<QRadioButton*>(watched));
    int step = 0;
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
        step = 1;
    else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
        step = -1;
    // Only a bare arrow key on one of this group's buttons is handled; any other key goes on as
    // usual.
    if (at < 0 || step == 0 || key->modifiers() != Qt::NoModifier)
        return QGroupBox::eventFilter(watched, event);
    const qsizetype to = at + step;
    if (to >= 0 && to < m_buttons.size()) {
        QRadioButton* next = m_buttons.at(to);
        next->setFocus(Qt::OtherFocusReason);
        // While the group cannot be changed, an arrow only moves the focus and chooses nothing.
        if (!(m_readOnly || !m_link->canModify()))
            next->click();
    }
    // The key is consumed even at either end, so an arrow never moves the focus out of the group.
    return true;
}
