#include "ErrorBox.h"

#include "Dialogs.h"

namespace dlg {

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

void showError(const std::exception& error, QWidget* parent, const QString& text,
               const QString& caption)
{
    const QString cause = errorText(error);
    QString shown = text.isEmpty() ? cause : text;
    if (!text.isEmpty() && !cause.isEmpty())
        shown += QStringLiteral("\r\n\r\n") + cause;
    message(caption, shown, Icon::Error, Buttons::Ok, parent);
}

} // namespace dlg
