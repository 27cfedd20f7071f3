#pragma once

#include "Dialogs.h"

#include <QString>
#include <exception>

class QWidget;

namespace dlg {

// An error as the user reads it: the message of whoever refused (for a database error the
// Firebird message with its cause), as it was given.
QString errorText(const std::exception& error);

// Shows an error through the dialogs service: an error box with "OK" whose text is the
// error's own message, or, when text is given, that fixed text with the error's message as
// its second paragraph (when it has one), so that the database's cause is never lost.
void showError(const std::exception& error, QWidget* parent = nullptr,
               const QString& text = QString(), const QString& caption = ErrorCaption);

} // namespace dlg
