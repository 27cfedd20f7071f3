#include "DisplayFormat.h"

#include "Field.h"

#include <QDateTime>
#include <cmath>

namespace dbformat {

namespace {

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// Appends literal text to a Qt date-time format, quoted.
void appendLiteral(QString& out, const QString& text)
{
    if (text.isEmpty())
        return;
    QString t = text;
    t.replace(QLatin1String("'"), QLatin1String("''"));
    out += QLatin1Char('\'') + t + QLatin1Char('\'');
}

struct NumberSection
{
    QString prefix;
    QString suffix;
    int minInt = 0;  // "0" placeholders before the point
    int minFrac = 0; // "0" placeholders after the point
    int maxFrac = 0; // all placeholders after the point
    bool thousands = false;
    bool hasPoint = false;
    bool hasDigits = false; // any "0" or "#"
};

NumberSection parseSection(const QString& s)
{
    NumberSection sec;
    bool inPlaceholders = false;
    bool done = false;
    bool afterPoint = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (isQuote(c)) {
            const int end = s.indexOf(c, i + 1);
            const QString lit = s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
            (inPlaceholders || done ? sec.suffix : sec.prefix) += lit;
            if (inPlaceholders) {
                inPlaceholders = false;
                done = true;
            }
            i = end < 0 ? s.size() : end;
            continue;
        }
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#') ||
                                 c == QLatin1Char('.') || c == QLatin1Char(',');
        if (placeholder && !done) {
            inPlaceholders = true;
            if (c == QLatin1Char('.')) {
                afterPoint = true;
                sec.hasPoint = true;
            } else if (c == QLatin1Char(',')) {
                if (!afterPoint)
                    sec.thousands = true;
            } else if (afterPoint) {
                sec.hasDigits = true;
                ++sec.maxFrac;
                if (c == QLatin1Char('0'))
                    sec.minFrac = sec.maxFrac;
            } else {
                sec.hasDigits = true;
                if (c == QLatin1Char('0'))
                    ++sec.minInt;
            }
            continue;
        }
        if (inPlaceholders) {
            inPlaceholders = false;
            done = true;
        }
        (done ? sec.suffix : sec.prefix) += c;
    }
    return sec;
}

QString applySection(double value, const NumberSection& sec)
{
    if (!sec.hasDigits)
        return sec.prefix + sec.suffix;
    QString digits = QString::number(std::fabs(value), 'f', sec.maxFrac);
    QString intPart = digits;
    QString fracPart;
    const int point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        intPart = digits.left(point);
        fracPart = digits.mid(point + 1);
    }
    while (fracPart.size() > sec.minFrac && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    if (intPart == QLatin1String("0") && sec.minInt == 0)
        intPart.clear();
    while (intPart.size() < sec.minInt)
        intPart.prepend(QLatin1Char('0'));
    if (sec.thousands && intPart.size() > 3) {
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(' '));
    }
    QString number = intPart;
    if (!fracPart.isEmpty())
        number += QLatin1Char('.') + fracPart;
    if (number.isEmpty())
        number = QStringLiteral("0");
    return sec.prefix + number + sec.suffix;
}

} // namespace

QString formatNumber(double value, const QString& format)
{
    if (format.isEmpty())
        return QString::number(value, 'g', 15);
    // Sections split at ";" outside quotes.
    QStringList sections;
    QString cur;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    sections << cur;

    if (value == 0.0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        return applySection(0.0, parseSection(sections.at(2)));
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return applySection(value, parseSection(sections.at(1)));
    const NumberSection sec = parseSection(sections.at(0));
    QString text = applySection(value, sec);
    // A negative value that rounds to zero shows no sign.
    const double scale = std::pow(10.0, sec.maxFrac);
    if (value < 0 && std::round(std::fabs(value) * scale) != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString qtDateTimeFormat(const QString& format)
{
    QString out;
    QString literal;
    bool lastWasHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (isQuote(c)) {
            const int end = format.indexOf(c, i + 1);
            literal += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == lc)
            ++run;
        QString token;
        switch (lc.unicode()) {
        case 'd':
            token = QString(qMin(run, 4), QLatin1Char('d'));
            break;
        case 'm':
            token = lastWasHour && run <= 2 ? QString(run, QLatin1Char('m'))
                                            : QString(qMin(run, 4), QLatin1Char('M'));
            break;
        case 'y':
            token = run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case 'h':
            token = QString(qMin(run, 2), QLatin1Char('h'));
            break;
        case 'n':
            token = QString(qMin(run, 2), QLatin1Char('m'));
            break;
        case 's':
            token = QString(qMin(run, 2), QLatin1Char('s'));
            break;
        case 'z':
            token = QStringLiteral("zzz");
            break;
        default:
            break;
        }
        if (token.isEmpty()) {
            literal += format.mid(i, run);
        } else {
            appendLiteral(out, literal);
            literal.clear();
            out += token;
            lastWasHour = lc == QLatin1Char('h');
        }
        i += run;
    }
    appendLiteral(out, literal);
    return out;
}

QString formatValue(const QVariant& value, data::FieldType type, const QString& format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (!format.isEmpty()) {
        switch (type) {
        case data::FieldType::Integer:
        case data::FieldType::LargeInt:
        case data::FieldType::Float:
            return formatNumber(value.toDouble(), format);
        case data::FieldType::Date:
            return QDateTime(value.toDate(), QTime(0, 0)).toString(qtDateTimeFormat(format));
        case data::FieldType::Time:
            return QDateTime(QDate(2000, 1, 1), value.toTime()).toString(qtDateTimeFormat(format));
        case data::FieldType::DateTime:
            return value.toDateTime().toString(qtDateTimeFormat(format));
        default:
            break;
        }
    }
    return data::Field::textOf(type, value);
}

} // namespace dbformat
