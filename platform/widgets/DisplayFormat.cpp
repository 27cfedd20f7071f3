/*
 * Turns field values into display text. Number formats of up to three ';'-separated sections
 * (positive, negative, zero) are parsed into NumberSection records and applied to the digits.
 * Date-time formats written with D, M, Y, H, N, S and Z letters are rewritten into Qt's format
 * syntax. Both kinds are kept in per-thread caches keyed by the format text, and formatValue picks
 * the path by field type.
 */
#include "DisplayFormat.h"

#include "Field.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <cmath>
#include <functional>
#include <optional>

namespace dbformat {

namespace {

// The current locale with group separators turned off, so 1234567 shows without thousands marks;
// the decimal point still follows the locale.
QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Digits before the point, taken from log10: 1234.5 gives 3 + 1 = 4, zero counts as one digit, and
// magnitudes below 1 give 0 or less.
int integerDigits(double value)
{
    return value == 0 ? 1 : int(std::floor(std::log10(std::fabs(value)))) + 1;
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// Appends literal text to a Qt date-time format, quoted.
void appendLiteral(QString& out, const QString& text)
{
    if (text.isEmpty())
        return;
    // Qt reads a doubled apostrophe inside quotes as one apostrophe, so o'clock becomes
    // 'o''clock'.
    QString t = text;
    t.replace(QLatin1String("'"), QLatin1String("''"));
    out += QLatin1Char('\'') + t + QLatin1Char('\'');
}

// One ';'-separated part of a number format: the text around its placeholders and the digit counts
// they ask for.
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

// Text before the first placeholder becomes the prefix, and everything after the run ends,
// placeholder characters included, becomes the suffix. For "##0.00" minInt is 1 and minFrac and
// maxFrac are 2; for "0.#0" minFrac is also 2, the position of the last "0".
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

// Formats the magnitude only; the sign is the caller's. For 1234567.5 with "#,##0.00" the digits
// are "1234567.50", the fraction "50" stays because minFrac is 2, and spaces go in at 4 and then
// 1, giving "1 234 567" before the locale's point and "50".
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
    // With no "0" before the point, 0.5 under "#.##" shows as ".5" with the locale's point; if
    // both parts end empty the number becomes "0".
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
        number += QLocale().decimalPoint() + fracPart;
    if (number.isEmpty())
        number = QStringLiteral("0");
    return sec.prefix + number + sec.suffix;
}

} // namespace

namespace {

// A format split into its sections, parsed once per format text.
struct NumberFormat
{
    NumberSection positive;
    std::optional<NumberSection> negative; // shows the sign itself
    std::optional<NumberSection> zero;
};

// Quotes are copied into each section so parseSection still sees the literals, and a ';' inside
// them does not split. An empty second or third section counts as absent, leaving that value to
// the positive section.
NumberFormat parseNumberFormat(const QString& format)
{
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
    NumberFormat parsed;
    parsed.positive = parseSection(sections.at(0));
    if (sections.size() >= 2 && !sections.at(1).isEmpty())
        parsed.negative = parseSection(sections.at(1));
    if (sections.size() >= 3 && !sections.at(2).isEmpty())
        parsed.zero = parseSection(sections.at(2));
    return parsed;
}

// Formats are few and painted often: each is parsed once.
template <typename T>
const T& cached(QHash<QString, T>& cache, const QString& format,
                const std::function<T(const QString&)>& parse)
{
    // The returned reference points into the cache, so callers use it before another insertion
    // could clear or rehash it; the cache is emptied whole once it holds more than 256 formats.
    auto it = cache.constFind(format);
    if (it == cache.constEnd()) {
        if (cache.size() > 256)
            cache.clear();
        it = cache.insert(format, parse(format));
    }
    return *it;
}

} // namespace

QString formatNumber(double value, const QString& format)
{
    if (format.isEmpty())
        return plainNumber(value);
    thread_local QHash<QString, NumberFormat> formats;
    const NumberFormat& parsed = cached<NumberFormat>(
        formats, format, [](const QString& f) { return parseNumberFormat(f); });
    if (value == 0.0 && parsed.zero)
        return applySection(0.0, *parsed.zero);
    if (value < 0 && parsed.negative)
        return applySection(value, *parsed.negative);
    const NumberSection& sec = parsed.positive;
    QString text = applySection(value, sec);
    // A negative value that rounds to zero shows no sign.
    const double scale = std::pow(10.0, sec.maxFrac);
    // Example: -0.004 under "0.00" formats as 0.00, and round(0.4) is 0, so no minus is added.
    if (value < 0 && std::round(std::fabs(value) * scale) != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString plainNumber(double value)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3.
    return numberLocale().toString(value, 'g', 15);
}

// Fixed notation while at most four digits precede the point after rounding, exponent notation
// with four significant digits otherwise.
QString fixedNumber(double value, int decimals)
{
    constexpr int SignificantDigits = 4;
    const QLocale locale = numberLocale();
    if (!std::isfinite(value))
        return locale.toString(value);
    // Rounding may carry into a fifth digit (9999.996).
    if (integerDigits(QString::number(value, 'f', decimals).toDouble()) <= SignificantDigits)
        return locale.toString(value, 'f', decimals);
    return locale.toString(value, 'E', SignificantDigits - 1);
}

// Each run of one letter, in either case, becomes a Qt token and the text between tokens is
// gathered and quoted: "DD.MM.YYYY hh:nn" becomes "dd'.'MM'.'yyyy' 'hh':'mm".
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
            // M means minutes only right after an hour token, with literals between allowed, so
            // "hh:mm" keeps minutes while "MM" elsewhere is the month.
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

namespace {
const QString& cachedDateTimeFormat(const QString& format)
{
    thread_local QHash<QString, QString> formats;
    return cached<QString>(formats, format, [](const QString& f) { return qtDateTimeFormat(f); });
}
} // namespace

QString formatValue(const QVariant& value, data::FieldType type, const QString& format)
{
    // A null or invalid value shows as empty text under any format.
    if (value.isNull() || !value.isValid())
        return QString();
    if (!format.isEmpty()) {
        switch (type) {
        case data::FieldType::Integer:
        case data::FieldType::LargeInt:
        case data::FieldType::Float:
            return formatNumber(value.toDouble(), format);
        case data::FieldType::Date:
            return QDateTime(value.toDate(), QTime(0, 0)).toString(cachedDateTimeFormat(format));
        case data::FieldType::Time:
            return QDateTime(QDate(2000, 1, 1), value.toTime()).toString(qtDateTimeFormat(format));
        case data::FieldType::DateTime:
            return value.toDateTime().toString(cachedDateTimeFormat(format));
        default:
            break;
        }
    }
    // Without a format, or for other types, floats use plainNumber and the rest the field type's
    // own text.
    if (type == data::FieldType::Float)
        return plainNumber(value.toDouble());
    return data::Field::textOf(type, value);
}

} // namespace dbformat
