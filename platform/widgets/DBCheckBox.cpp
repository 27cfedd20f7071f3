/*
 * Binds a check box to a field through DBFieldLink. Boolean fields are ticked when true and
 * non-null, other fields when their text equals the checked value. A click stores the new value
 * through the link, and a refused store redraws from the field. Mouse input is ignored while
 * read-only or while the link cannot modify.
 */
#include "DBCheckBox.h"

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), m_link(new DBFieldLink(this))
{
    connect(m_link, &DBFieldLink::valueChanged, this, &DBCheckBox::showValue);
    connect(m_link, &DBFieldLink::stateChanged, this, &DBCheckBox::updateReadOnly);
    updateReadOnly();
}

void DBCheckBox::setValues(const QString& checkedValue, const QString& uncheckedValue)
{
    m_checked = checkedValue;
    m_unchecked = uncheckedValue;
    showValue();
}

void DBCheckBox::setReadOnly(bool on)
{
    m_readOnly = on;
    updateReadOnly();
}

void DBCheckBox::updateReadOnly()
{
    const bool ro = m_readOnly || !m_link->canModify();
    // Ignoring mouse events stops clicks from toggling the box while it is read-only.
    setAttribute(Qt::WA_TransparentForMouseEvents, ro);
    // Read-only, Tab passes it by; it keeps its place in the form's tab order all the same
    // (the tab order of a form passes over a widget without any focus).
    setFocusPolicy(ro ? Qt::ClickFocus : Qt::StrongFocus);
}

void DBCheckBox::showValue()
{
    const data::Field* f = m_link->field();
    const QVariant v = m_link->value();
    bool on = false;
    // Without a field the box always shows unticked.
    if (f && f->type() == data::FieldType::Boolean)
        on = !v.isNull() && v.toBool();
    else if (f)
        on = data::Field::textOf(f->type(), v) == m_checked;
    setChecked(on);
    updateReadOnly();
}

void DBCheckBox::nextCheckState()
{
    if (m_readOnly)
        return;
    const data::Field* f = m_link->field();
    const bool on = !isChecked();
    QVariant stored = on ? m_checked : m_unchecked;
    if (f && f->type() == data::FieldType::Boolean)
        stored = on;
    // When the link refuses the value, the box is redrawn from the field rather than toggled.
    if (m_link->setValue(stored))
        setChecked(on);
    else
        showValue();
}
