/*
 * Binds a date edit to a field through a DBFieldLink: the link's signals refresh the shown date
 * and read-only state, and user changes are written back through the link. The minimum date stands
 * for an empty field. While m_loading is set, dates the code sets itself are not written back.
 */
#include "DBDateEdit.h"

namespace {
// The date standing for an empty field: the edit's minimum, shown as a blank.
const QDate NoDate(1753, 1, 1);
} // namespace

DBDateEdit::DBDateEdit(QWidget* parent) : QDateEdit(parent), m_link(new DBFieldLink(this))
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(NoDate);
    // The special value text replaces the date only when it equals the minimum, so NoDate shows as
    // a blank.
    setSpecialValueText(QStringLiteral(" "));
    m_loading = true;
    setDate(NoDate);
    m_loading = false;
    connect(m_link, &DBFieldLink::valueChanged, this, &DBDateEdit::showValue);
    connect(m_link, &DBFieldLink::stateChanged, this, &DBDateEdit::updateReadOnly);
    connect(this, &QDateEdit::dateChanged, this, &DBDateEdit::changed);
    updateReadOnly();
}

void DBDateEdit::setReadOnly(bool on)
{
    m_readOnly = on;
    updateReadOnly();
}

void DBDateEdit::updateReadOnly()
{
    QDateEdit::setReadOnly(m_readOnly || !m_link->canModify());
}

QDate DBDateEdit::value() const
{
    return date() == NoDate ? QDate() : date();
}

void DBDateEdit::showValue()
{
    const QDate d = m_link->value().toDate();
    m_loading = true;
    // A null or non-date value gives an invalid QDate and shows as the blank minimum.
    setDate(d.isValid() ? d : NoDate);
    m_loading = false;
    updateReadOnly();
}

void DBDateEdit::changed(const QDate& date)
{
    if (m_loading)
        return;
    // If the write is refused, the stored value is shown again, so the edit never keeps a date the
    // field lacks.
    if (!m_link->setValue(date == NoDate ? QVariant() : QVariant(date)))
        showValue();
}
