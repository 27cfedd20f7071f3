#include "DBEdit.h"

#include "Dialogs.h"
#include "DisplayFormat.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {
constexpr int FreeLength = 32767; // a line edit's own limit
} // namespace

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), m_link(new DBFieldLink(this))
{
    connect(m_link, &DBFieldLink::valueChanged, this, &DBEdit::showValue);
    connect(m_link, &DBFieldLink::stateChanged, this, [this] {
        updateReadOnly();
        if (!m_link->editing()) {
            // The record was posted or cancelled: what was typed belongs to it no more.
            m_pending = false;
            m_typing = false;
        }
    });
    connect(this, &QLineEdit::textEdited, this, &DBEdit::typed);
    updateReadOnly();
}

void DBEdit::setReadOnly(bool on)
{
    m_readOnly = on;
    updateReadOnly();
}

void DBEdit::setDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    showValue();
}

void DBEdit::updateReadOnly()
{
    QLineEdit::setReadOnly(m_readOnly || !m_link->canModify());
}

void DBEdit::showValue()
{
    m_pending = false;
    m_typing = false;
    const data::Field* f = m_link->field();
    const QVariant v = m_link->value();
    QString text;
    // An edit that cannot change its value shows the display format even with the focus.
    const bool formatted =
        !m_displayFormat.isEmpty() && (!hasFocus() || m_readOnly || !m_link->canModify());
    if (f)
        text = dbformat::formatValue(v, f->type(), formatted ? m_displayFormat : QString());
    // Typing and pasting stop at what the column holds, as in the grid's cells.
    const int length = m_link->maxLength();
    setMaxLength(length > 0 ? length : FreeLength);
    if (text != this->text()) {
        setText(text);
        if (!hasFocus())
            setCursorPosition(0); // a long value shows its beginning
    }
    updateReadOnly();
}

QVariant DBEdit::valueOfText(const QString& text, QString* error) const
{
    Q_UNUSED(error);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void DBEdit::typed(const QString& text)
{
    if (!m_typing) {
        m_before = m_link->value();
        if (!m_link->edit()) {
            showValue();
            return;
        }
        m_typing = true;
    }
    QString error;
    const QVariant value = valueOfText(text, &error);
    if (error.isEmpty() && m_link->setValue(value, &error)) {
        m_pending = false;
        return;
    }
    if (error.isEmpty()) { // refused without a reason: the record may not be changed
        showValue();
        return;
    }
    m_pending = true;
    m_pendingError = error;
}

bool DBEdit::commit()
{
    if (!m_pending)
        return true;
    // The field goes back to its value before the typing; the text stays to be corrected.
    m_link->setValue(m_before);
    dlg::message(dlg::ErrorCaption, m_pendingError, dlg::Icon::Error, dlg::Buttons::Ok, this);
    return false;
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!m_displayFormat.isEmpty() && !m_pending)
        showValue();
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (!commit()) {
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    // Left, the edit shows the value as it is stored and shown everywhere (its display
    // format; a number typed with either separator in the locale's form).
    showValue();
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        commit();
    } else if (event->key() == Qt::Key_Escape && m_typing && m_link->editing()) {
        // Esc brings the value before the typing back.
        m_link->setValue(m_before);
        showValue();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
