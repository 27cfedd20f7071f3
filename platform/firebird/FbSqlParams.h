#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fb {

// SQL text with ":name" parameters rewritten to the positional "?" markers of the client
// library. A colon inside a string literal, a quoted identifier or a comment is left alone.
struct PositionalSql
{
    QString sql;              // the text with every ":name" replaced by "?"
    QStringList names;        // distinct names in order of first occurrence, as written
    std::vector<int> markers; // for each "?" in order: its index in names
};

PositionalSql toPositional(const QString& sql);

// Index of name in names ignoring case, -1 when absent.
int indexOfName(const QStringList& names, const QString& name);

} // namespace fb
