/*
 * Turns typed text into a value for DBEdit. Blank text becomes null. A numeric field gets the
 * trimmed text to convert itself. Any other field also gets the text, but an error is reported
 * when parseDecimal rejects it.
 */
#include "DBNumberEdit.h"

#include "Decimal.h"

DBNumberEdit::DBNumberEdit(QWidget* parent) : DBEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QVariant DBNumberEdit::valueOfText(const QString& text, QString* error) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    const data::Field* f = field();
    const bool numeric =
        f && (f->type() == data::FieldType::Integer || f->type() == data::FieldType::LargeInt ||
              f->type() == data::FieldType::Float);
    if (numeric)
        return t; // the field converts it, or refuses it with its own message
    // The text is still returned on failure; the caller learns of the refusal only through error,
    // and only when it passes one.
    if (!data::parseDecimal(t) && error)
        *error = QStringLiteral("\"%1\" не является числом.").arg(text);
    return t;
}
