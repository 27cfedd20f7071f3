/*
 * Splits SQL scripts into statements in one left-to-right scan and tells data-definition
 * statements apart. The scanner adds characters to the current statement and copies each quoted
 * run whole, so a ";" inside it does not split. It drops comments, and at each ";" flush keeps the
 * trimmed text if it is not empty.
 */
#include "SqlScript.h"

#include <QRegularExpression>

namespace dbcreate {

QStringList splitStatements(const QString& script)
{
    QStringList statements;
    QString current;
    const auto flush = [&] {
        const QString statement = current.trimmed();
        if (!statement.isEmpty())
            statements << statement;
        current.clear();
    };

    const qsizetype n = script.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == u'\'' || c == u'"') {
            // A literal or quoted identifier runs to the matching quote; a doubled quote
            // stands for one quote and does not end it.
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated quote runs to the end of the script: j stops at n and end is clamped
            // to n.
            const qsizetype end = qMin(j + 1, n);
            current += script.mid(i, end - i);
            i = end;
        } else if (c == u'-' && next == u'-') {
            const qsizetype eol = script.indexOf(u'\n', i);
            // Keeping the newline leaves "select 1 -- x\nfrom t" with a separator between 1 and
            // from.
            i = eol < 0 ? n : eol; // the line break itself is kept
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            current += u' ';
        } else if (c == u';') {
            flush();
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    flush();
    return statements;
}

bool isDataDefinition(const QString& statement)
{
    static const QRegularExpression ddl(
        QStringLiteral("^(create|alter|drop|recreate|comment\\s+on|grant|revoke|"
                       "set\\s+generator|declare\\s+external)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // The keyword must stand first as a whole word, in any case: "CREATE TABLE t" matches,
    // "createx" does not.
    return ddl.match(statement.trimmed()).hasMatch();
}

} // namespace dbcreate
