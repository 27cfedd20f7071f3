/*
 * Builds the text of an error box from the caller's text, the reason of a database server error on
 * the line below it, and the error's own message as a separate paragraph, and shows it through the
 * dialogs' message().
 */
#include "ErrorBox.h"

#include "Dialogs.h"
#include "FbError.h"

namespace dlg {

namespace {

const QString Paragraph = QStringLiteral("\r\n\r\n");
const QString Line = QStringLiteral("\r\n");

// The separator only goes between two non-empty parts: "" and "x" give "x", so a missing part
// leaves no leading or trailing break.
QString joined(const QString& first, const QString& separator, const QString& second)
{
    if (first.isEmpty())
        return second;
    return second.isEmpty() ? first : first + separator + second;
}

} // namespace

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

QString errorMessage(const std::exception& error, const QString& text)
{
    QString lead = text;
    // The database speaks English: its message never stands first.
    if (const auto* server = dynamic_cast<const fb::ServerError*>(&error)) {
        if (lead.isEmpty())
            lead = QStringLiteral("Действие не выполнено.");
        lead = joined(lead, Line, server->reason());
    }
    return joined(lead, Paragraph, errorText(error));
}

void showError(const std::exception& error, QWidget* parent, const QString& text,
               const QString& caption)
{
    message(caption, errorMessage(error, text), Icon::Error, Buttons::Ok, parent);
}

} // namespace dlg
