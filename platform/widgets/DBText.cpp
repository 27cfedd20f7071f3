/*
 * Shows the linked field's value as plain text, refreshed when the link's value or the display
 * format changes; empty while the link finds no field.
 */
#include "DBText.h"

#include "DisplayFormat.h"

DBText::DBText(QWidget* parent) : QLabel(parent), m_link(new DBFieldLink(this))
{
    setTextFormat(Qt::PlainText);
    connect(m_link, &DBFieldLink::valueChanged, this, &DBText::showValue);
}

void DBText::setDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    showValue();
}

void DBText::showValue()
{
    const data::Field* f = m_link->field();
    setText(f ? dbformat::formatValue(m_link->value(), f->type(), m_displayFormat) : QString());
}
