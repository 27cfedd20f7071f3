#include "DBMemo.h"

#include <QTextCursor>

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), m_link(new DBFieldLink(this))
{
    connect(m_link, &DBFieldLink::valueChanged, this, &DBMemo::showValue);
    connect(m_link, &DBFieldLink::stateChanged, this, &DBMemo::updateReadOnly);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::changed);
    // Tab goes on to the next control, as in every field of a form; line breaks are the
    // memo's own.
    setTabChangesFocus(true);
    updateReadOnly();
}

void DBMemo::setReadOnly(bool on)
{
    m_readOnly = on;
    updateReadOnly();
}

void DBMemo::updateReadOnly()
{
    QPlainTextEdit::setReadOnly(m_readOnly || !m_link->canModify());
}

void DBMemo::showValue()
{
    const QString text = m_link->value().toString();
    if (text != toPlainText()) {
        m_loading = true;
        setPlainText(text);
        m_loading = false;
    }
    updateReadOnly();
}

void DBMemo::changed()
{
    if (m_loading)
        return;
    dropWhatDoesNotFit();
    const QString text = toPlainText();
    if (!m_link->setValue(text.isEmpty() ? QVariant() : QVariant(text)))
        showValue();
}

void DBMemo::dropWhatDoesNotFit()
{
    const int length = m_link->maxLength();
    const int excess = document()->characterCount() - 1 - length; // less the closing separator
    if (length <= 0 || excess <= 0)
        return;
    // The insertion ends at the cursor: its last characters go.
    QTextCursor cursor = textCursor();
    const int end = cursor.selectionEnd();
    cursor.setPosition(qMax(0, end - excess));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_loading = true;
    cursor.joinPreviousEditBlock(); // one undo step with the insertion
    cursor.removeSelectedText();
    cursor.endEditBlock();
    m_loading = false;
    setTextCursor(cursor);
}
