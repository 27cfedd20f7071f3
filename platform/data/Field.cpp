/*
 * Converts values written to a field into its type's native QVariant, and reads stored values back
 * as typed values or text; the values themselves live in the owning DataSetBase (fieldValue,
 * setFieldValue, fieldIsNull). Every setter goes through toNative(), which dispatches on the field
 * type to the helpers above it. Each helper returns a null QVariant for blank text and throws an
 * Error, built by Refusal, for a value that does not convert. textOf() gives the fixed text forms
 * that asString() returns and that Text fields store for dates, booleans and doubles; the typed
 * getters read null as zero or empty.
 */
#include "Field.h"

#include "DataError.h"
#include "DataSetBase.h"
#include "Decimal.h"

#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

namespace data {

namespace {

// These forms are written by textOf() and are tried first when text is read, before ISO.
const QString DateFormat = QStringLiteral("dd.MM.yyyy");
const QString TimeFormat = QStringLiteral("hh:mm:ss");
const QString DateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

bool isNullValue(const QVariant& v)
{
    // Both an invalid QVariant and a typed null count as null.
    return !v.isValid() || v.isNull();
}

bool isText(const QVariant& v)
{
    // Only a real QString counts as text; a QByteArray or a number takes the non-text path of each
    // conversion.
    return v.metaType().id() == QMetaType::QString;
}

// The error for a value that does not convert to the field's type (what: the type expected).
struct Refusal
{
    // Held by reference: a Refusal lives only inside the toNative() call that made it.
    const QVariant& value;
    QString label;

    Error operator()(const QString& what) const
    {
        // The multi-argument arg() fills %1, %2 and %3 in number order, wherever they stand in the
        // text: the value, then the type expected, then the label.
        return Error(QStringLiteral("Недопустимое значение \"%1\" для поля \"%3\": ожидается %2.")
                         .arg(value.toString(), what, label));
    }
};

// The conversions of a non-null value to a field type's native value: a null QVariant for an
// empty text, an Error for a value that does not convert.

QVariant booleanOf(const QVariant& value, const Refusal& refuse)
{
    if (isText(value)) {
        const QString t = value.toString().trimmed().toLower();
        // Case and surrounding blanks are ignored: " TRUE " gives true, and "yes" is refused.
        if (t == QLatin1String("true") || t == QLatin1String("1"))
            return QVariant(true);
        if (t == QLatin1String("false") || t == QLatin1String("0"))
            return QVariant(false);
        // Blank text, checked after the keywords, clears the field.
        if (t.isEmpty())
            return QVariant();
        throw refuse(QStringLiteral("логическое значение"));
    }
    return QVariant(value.toBool());
}

QVariant integerOf(const QVariant& value, const Refusal& refuse, bool large)
{
    qint64 n = 0;
    const int id = value.metaType().id();
    if (id == QMetaType::Double || id == QMetaType::Float) {
        const double d = value.toDouble();
        // The bound keeps the magnitude inside qint64 before qRound64; 2.6 stores 3.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            throw refuse(QStringLiteral("целое число"));
        n = qRound64(d);
    } else if (isText(value)) {
        const QString t = value.toString().trimmed();
        if (t.isEmpty())
            return QVariant();
        bool ok = false;
        // The text must be a whole integer: "12" reads, while "1.5" and "12abc" are refused.
        n = t.toLongLong(&ok);
        if (!ok)
            throw refuse(QStringLiteral("целое число"));
    } else {
        bool ok = false;
        n = value.toLongLong(&ok);
        if (!ok)
            throw refuse(QStringLiteral("целое число"));
    }
    if (large)
        return QVariant(n);
    // Read as 64 bits first, so "3000000000" converts for a LargeInt field but is refused here for
    // an Integer field, with its own range message.
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        throw Error(QStringLiteral("Число %1 выходит за пределы допустимого диапазона поля \"%2\".")
                        .arg(n)
                        .arg(refuse.label));
    return QVariant(int(n));
}

QVariant floatOf(const QVariant& value, const Refusal& refuse)
{
    double d = 0;
    if (isText(value)) {
        if (value.toString().trimmed().isEmpty())
            return QVariant();
        // Goes through parseDecimal, so "1,5" stores 1.5.
        const std::optional<double> typed = parseDecimal(value.toString());
        if (!typed)
            throw refuse(QStringLiteral("число"));
        d = *typed;
    } else {
        bool ok = false;
        d = value.toDouble(&ok);
        if (!ok)
            throw refuse(QStringLiteral("число"));
    }
    return QVariant(d);
}

QVariant textValueOf(const QVariant& value)
{
    // A text field takes any value. Dates, time stamps, times, booleans and doubles get the same
    // text asString() would give them in a field of their own type, and bytes are decoded as
    // UTF-8.
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value;
    case QMetaType::QByteArray:
        return QVariant(QString::fromUtf8(value.toByteArray()));
    case QMetaType::QDate:
        return QVariant(Field::textOf(FieldType::Date, value));
    case QMetaType::QDateTime:
        return QVariant(Field::textOf(FieldType::DateTime, value));
    case QMetaType::QTime:
        return QVariant(Field::textOf(FieldType::Time, value));
    case QMetaType::Bool:
        return QVariant(Field::textOf(FieldType::Boolean, value));
    case QMetaType::Double:
        return QVariant(Field::textOf(FieldType::Float, value));
    default:
        return QVariant(value.toString());
    }
}

// A date, time or time stamp written as text, read by parse (an invalid value when it does
// not read); a null QVariant for an empty text.
template <typename T, typename Parse>
QVariant fromText(const QVariant& value, const Refusal& refuse, const QString& what, Parse parse)
{
    // A value that is neither text nor a type the caller handled falls through to the refusal, an
    // integer for a Date field for example; so does text that does not parse.
    if (isText(value)) {
        const QString t = value.toString().trimmed();
        if (t.isEmpty())
            return QVariant();
        const T parsed = parse(t);
        if (parsed.isValid())
            return QVariant(parsed);
    }
    throw refuse(what);
}

QDate parseDate(const QString& t)
{
    const QDate d = QDate::fromString(t, DateFormat);
    // The day-first dotted form is tried first, then ISO.
    return d.isValid() ? d : QDate::fromString(t, Qt::ISODate);
}

QTime parseTime(const QString& t)
{
    const QTime tm = QTime::fromString(t, TimeFormat);
    return tm.isValid() ? tm : QTime::fromString(t, Qt::ISODate);
}

// A time stamp, or a date alone at midnight.
QDateTime parseDateTime(const QString& t)
{
    QDateTime dt = QDateTime::fromString(t, DateTimeFormat);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    // Last, a date alone is taken at midnight.
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, DateFormat);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

QVariant dateOf(const QVariant& value, const Refusal& refuse)
{
    const int id = value.metaType().id();
    if (id == QMetaType::QDate)
        return value;
    // The time part of a time stamp is dropped.
    if (id == QMetaType::QDateTime)
        return QVariant(value.toDateTime().date());
    return fromText<QDate>(value, refuse, QStringLiteral("дата"), parseDate);
}

QVariant timeOf(const QVariant& value, const Refusal& refuse)
{
    const int id = value.metaType().id();
    if (id == QMetaType::QTime)
        return value;
    if (id == QMetaType::QDateTime)
        return QVariant(value.toDateTime().time());
    return fromText<QTime>(value, refuse, QStringLiteral("время"), parseTime);
}

QVariant dateTimeOf(const QVariant& value, const Refusal& refuse)
{
    const int id = value.metaType().id();
    if (id == QMetaType::QDateTime)
        return value;
    if (id == QMetaType::QDate)
        return QVariant(QDateTime(value.toDate(), QTime(0, 0)));
    return fromText<QDateTime>(value, refuse, QStringLiteral("дата и время"), parseDateTime);
}

QVariant blobOf(const QVariant& value)
{
    // Text becomes its UTF-8 bytes.
    if (isText(value))
        return QVariant(value.toString().toUtf8());
    return QVariant(value.toByteArray());
}

} // namespace

// Both the field's own rule and the column's not-null rule start from def.required.
Field::Field(DataSetBase* dataSet, int index, const FieldDef& def, Kind kind)
    : m_dataSet(dataSet), m_index(index), m_name(def.name), m_type(def.type), m_size(def.size),
      m_kind(kind), m_origin(def.origin), m_required(def.required), m_columnRequired(def.required)
{
}

void Field::redefine(int index, const FieldDef& def)
{
    // Only the position, size, origin and column rule follow the new definition; the name, type,
    // kind, label, read-only flag and the field's own required rule stay.
    m_index = index;
    m_size = def.size;
    m_origin = def.origin;
    m_columnRequired = def.required;
}

bool Field::isNull() const
{
    return m_dataSet->fieldIsNull(this);
}

QVariant Field::value() const
{
    return m_dataSet->fieldValue(this);
}

void Field::setValue(const QVariant& value)
{
    // Conversion comes first, so a refused value throws before the dataset is touched.
    m_dataSet->setFieldValue(this, toNative(value));
}

void Field::setValue(const QVariant& value, const QString& caption)
{
    m_dataSet->setFieldValue(this, toNative(value, caption));
}

QVariant Field::toNative(const QVariant& value, const QString& caption) const
{
    // A null input stays null for every type, before any type check.
    if (isNullValue(value))
        return QVariant();
    const Refusal refuse{value, caption.isEmpty() ? displayLabel() : caption};
    switch (m_type) {
    case FieldType::Boolean:
        return booleanOf(value, refuse);
    case FieldType::Integer:
        return integerOf(value, refuse, false);
    case FieldType::LargeInt:
        return integerOf(value, refuse, true);
    case FieldType::Float:
        return floatOf(value, refuse);
    case FieldType::Text:
    case FieldType::Memo:
        return textValueOf(value);
    case FieldType::Date:
        return dateOf(value, refuse);
    case FieldType::Time:
        return timeOf(value, refuse);
    case FieldType::DateTime:
        return dateTimeOf(value, refuse);
    case FieldType::Blob:
        return blobOf(value);
    case FieldType::Variant:
        break;
    }
    // Variant fields keep the value as given.
    return value;
}

QString Field::textOf(FieldType type, const QVariant& v)
{
    if (isNullValue(v))
        return QString();
    switch (type) {
    case FieldType::Boolean:
        // The words are capitalised; booleanOf() still reads them back because it lowercases.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Float:
        // Gives up to 15 significant digits: 0.1 gives "0.1", and 1e20 gives "1e+20".
        return QString::number(v.toDouble(), 'g', 15);
    case FieldType::Date:
        return v.toDate().toString(DateFormat);
    case FieldType::Time:
        return v.toTime().toString(TimeFormat);
    case FieldType::DateTime:
        return v.toDateTime().toString(DateTimeFormat);
    case FieldType::Blob:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

int Field::asInteger() const
{
    // Uses the same conversions as asLargeInt(), then a 32-bit range check: a LargeInt holding
    // 3000000000 throws.
    const qint64 n = asLargeInt();
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        throw Error(QStringLiteral("Число %1 выходит за пределы диапазона целых чисел.").arg(n));
    return int(n);
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    // Null reads as 0 for every type.
    if (isNullValue(v))
        return 0;
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return v.toLongLong();
    case FieldType::Boolean:
        return v.toBool() ? 1 : 0;
    case FieldType::Float:
        // Float values are rounded: 2.6 gives 3.
        return qRound64(v.toDouble());
    default: {
        bool ok = false;
        // Any other type is read through its text: a Text field holding "42" gives 42, and one
        // holding "4.2" throws.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("\"%1\" не является целым числом.").arg(v.toString()));
        return n;
    }
    }
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return 0.0;
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
        return v.toDouble();
    case FieldType::Boolean:
        return v.toBool() ? 1.0 : 0.0;
    default: {
        // Text goes through parseDecimal(), so a comma is accepted as the decimal separator.
        const std::optional<double> d = parseDecimal(v.toString());
        if (!d)
            throw Error(QStringLiteral("\"%1\" не является числом.").arg(v.toString()));
        return *d;
    }
    }
}

QString Field::asString() const
{
    return textOf(m_type, value());
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return QByteArray();
    // Text fields give their UTF-8 bytes; other types are converted by QVariant.
    if (m_type == FieldType::Text || m_type == FieldType::Memo)
        return v.toString().toUtf8();
    return v.toByteArray();
}

} // namespace data
