/*
 * Scans SQL text once, left to right, and copies it into a PositionalSql. Each ":name" outside
 * literals, quoted identifiers and comments becomes "?". A name gets its index on first sight,
 * matched ignoring case through indexOfName, and every marker records that index, so a name used
 * twice is bound once. Example: "select :a, ':b', :A from t where x = :c" gives "select ?, ':b', ?
 * from t where x = ?", names [a, c] and markers [0, 0, 1].
 */
#include "FbSqlParams.h"

namespace fb {

namespace {

bool isNameStart(QChar c)
{
    // ASCII only. A digit may follow a name's first character but cannot start it, so ":1" stays
    // as written.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

QChar closingOf(QChar open)
{
    switch (open.unicode()) {
    case u'(':
        return u')';
    case u'[':
        return u']';
    case u'{':
        return u'}';
    case u'<':
        return u'>';
    default:
        // Any other opener closes with itself, so q'!abc!' ends at "!'".
        return open;
    }
}

} // namespace

PositionalSql toPositional(const QString& sql)
{
    PositionalSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        end = qMin(end, n);
        out.sql += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside ends one literal and opens the next: the same effect.
            const qsizetype close = sql.indexOf(c, i + 1);
            // An unterminated literal or identifier copies the rest of the text unchanged.
            copyUntil(close < 0 ? n : close + 1);
        } else if ((c == u'q' || c == u'Q') && next == u'\'' && i + 2 < n &&
                   (i == 0 || !isNameChar(sql.at(i - 1)))) {
            // Alternative literal q'<open>...<close>'
            const QString end = QString(closingOf(sql.at(i + 2))) + u'\'';
            // The q must not follow a name character, so "freq'x'" is not read as a q literal. The
            // search starts past q, the quote and the opener, and close + 2 keeps both closing
            // characters.
            const qsizetype close = sql.indexOf(end, i + 3);
            copyUntil(close < 0 ? n : close + 2);
        } else if (c == u'-' && next == u'-') {
            const qsizetype close = sql.indexOf(u'\n', i + 2);
            // The newline that ends the comment is copied with it.
            copyUntil(close < 0 ? n : close + 1);
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = sql.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(close < 0 ? n : close + 2);
        } else if (c == u':' && i + 1 < n && isNameStart(next)) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            int index = indexOfName(out.names, name);
            if (index < 0) {
                index = int(out.names.size());
                out.names << name;
            }
            out.markers.push_back(index);
            out.sql += u'?';
            i = end;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

int indexOfName(const QStringList& names, const QString& name)
{
    // Linear search, returning the first case-insensitive match.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace fb
