#pragma once

#include <QString>
#include <QStringList>

namespace dbcreate {

// Splits an SQL script into its statements at every ";" that stands outside a string
// literal ('...', with '' for a quote), a quoted identifier ("...") and a comment
// (-- to the end of the line, /* ... */). Comments are dropped; statements come back
// trimmed, empty ones left out. A statement after the last ";" counts as well.
QStringList splitStatements(const QString& script);

// True for a data-definition statement (create, alter, drop, recreate, set generator,
// comment on, grant, revoke): the creation tool commits each of them on its own.
bool isDataDefinition(const QString& statement);

} // namespace dbcreate
