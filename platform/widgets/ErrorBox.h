#pragma once

#include "Dialogs.h"

#include <QString>
#include <exception>

class QWidget;

namespace dlg {

// The first line of the box of a record whose post the database refused.
inline const QString RecordNotSaved = QStringLiteral("Запись не сохранена.");

// An error as the user reads it: the message of whoever refused (for a database error the
// Firebird message with its cause), as it was given.
QString errorText(const std::exception& error);

// The text of an error box. Its first paragraph says what was not done: text, or for a
// database error without one a plain "Действие не выполнено."; for the refusals users meet
// (another user holding the record, a full disk, a lost connection and the like) a line
// below it says why. The error's own message follows as the second paragraph, so that the
// database's cause is never lost. An error of our own layers without text shows its
// message alone.
QString errorMessage(const std::exception& error, const QString& text = QString());

// Shows errorMessage() through the dialogs service in an error box with "OK".
void showError(const std::exception& error, QWidget* parent = nullptr,
               const QString& text = QString(), const QString& caption = ErrorCaption);

} // namespace dlg
