/*
 * Turns values into report text. formatDateTime walks a pattern of letter runs and quoted
 * literals, and formatValue picks a default or pattern-based form for each value type.
 * expandFields replaces bracketed references in memo text: [Line#] becomes the line number, and
 * [dataset.field] becomes the formatted value read from the named cursor. A reference that cannot
 * be resolved is copied unchanged.
 */
#include "ReportFields.h"

#include "DisplayFormat.h"
#include "ReportCursor.h"

#include <QLocale>

namespace report {

namespace {

QString pad(int value, int width)
{
    // Zero-fills to width and keeps longer numbers whole: pad(7, 2) is "07", and pad(123, 2) stays
    // "123".
    return QString::number(value).rightJustified(width, u'0');
}

} // namespace

QString formatDateTime(const QString& pattern, const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const QLocale locale;
    QString out;
    QChar lastLetter;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // Text in double or single quotes is copied without its quotes, and an unclosed quote runs
        // to the end: dd "of" mm gives "05 of 03".
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += QStringView(pattern).mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const char16_t lower = c.toLower().unicode();
        if (lower > 127 || !QChar(lower).isLetter()) {
            out += c;
            ++i;
            continue;
        }
        // A token is a run of one letter in either case, so "Dd" is a single two-letter d run.
        int count = 1;
        while (i + count < pattern.size() && pattern[i + count].toLower().unicode() == lower)
            ++count;
        i += count;
        char16_t token = lower;
        // lastLetter survives non-letters, so in "hh:mm" the mm prints minutes while in "dd.mm" it
        // prints the month. A plain n run also prints minutes.
        if (token == u'm' && lastLetter == u'h')
            token = u'n';
        lastLetter = QChar(token);
        switch (token) {
        case u'd':
            out += count >= 4   ? locale.dayName(date.dayOfWeek(), QLocale::LongFormat)
                   : count == 3 ? locale.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                                : pad(date.day(), count);
            break;
        case u'm':
            out += count >= 4   ? locale.standaloneMonthName(date.month(), QLocale::LongFormat)
                   : count == 3 ? locale.standaloneMonthName(date.month(), QLocale::ShortFormat)
                                : pad(date.month(), count);
            break;
        case u'y':
            // One or two y give the year modulo 100 filled to two digits; three or more give the
            // year filled to four.
            out += count <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            break;
        case u'h':
            out += pad(time.hour(), qMin(count, 2));
            break;
        case u'n':
            out += pad(time.minute(), qMin(count, 2));
            break;
        case u's':
            out += pad(time.second(), qMin(count, 2));
            break;
        case u'z':
            // One or two z give the milliseconds unpadded, three or more pad them to three digits:
            // 5 ms prints "5" or "005".
            out += pad(time.msec(), count >= 3 ? 3 : 1);
            break;
        default:
            // Any other letter run is copied as written, in its original case.
            out += QStringView(pattern).mid(i - count, count);
            break;
        }
    }
    return out;
}

QString formatValue(const QVariant& value, const QString& displayFormat)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        // Dates default to dd.MM.yyyy; with a pattern, the day's midnight is formatted.
        return displayFormat.isEmpty() ? value.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                       : formatDateTime(displayFormat, value.toDate().startOfDay());
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return displayFormat.isEmpty()
                   ? t.toString(QStringLiteral("hh:mm:ss"))
                   : formatDateTime(displayFormat, QDateTime(QDate(1899, 12, 30), t));
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!displayFormat.isEmpty())
            return formatDateTime(displayFormat, dt);
        // Without a pattern, a datetime at exactly midnight prints as a date only.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return dbformat::plainNumber(value.toDouble());
    default:
        return value.toString();
    }
}

QString expandFields(const QString& text, const FieldContext& context)
{
    if (!text.contains(u'['))
        return text;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u']', open + 1);
        // An '[' with no ']' after it ends the scan, and the rest of the text is appended
        // unchanged after the loop.
        if (close < 0)
            break;
        const qsizetype nested = text.indexOf(u'[', open + 1);
        if (nested >= 0 && nested < close) { // "[[x.y]": the inner one is the reference
            // For "[[a.b]" the first '[' is copied as plain text, and scanning restarts at the
            // second.
            out += QStringView(text).mid(from, nested - from);
            from = nested;
            continue;
        }
        out += QStringView(text).mid(from, open - from);
        const QString inner = text.mid(open + 1, close - open - 1).trimmed();
        bool replaced = false;
        if (inner.compare(QStringLiteral("Line#"), Qt::CaseInsensitive) == 0) {
            out += QString::number(context.line);
            replaced = true;
        } else if (const qsizetype dot = inner.indexOf(u'.'); dot > 0 && context.dataset) {
            if (Cursor* cursor = context.dataset(inner.left(dot).trimmed())) {
                QString field = inner.mid(dot + 1).trimmed();
                // A quoted field name loses its quotes, so [dst."FIO"] reads field FIO of cursor
                // dst.
                if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
                    field = field.mid(1, field.size() - 2);
                out += formatValue(cursor->value(field), context.displayFormat);
                replaced = true;
            }
        }
        // An unknown dataset or reference keeps its brackets and inner text in the output.
        if (!replaced)
            out += QStringView(text).mid(open, close - open + 1);
        from = close + 1;
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace report
