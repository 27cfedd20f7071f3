/*
 * Carries values between QVariant and Firebird message buffers in both directions. For parameters,
 * encode() turns a QVariant into an Encoded value, wireFor() chooses the field layout that travels
 * for it, either the declared one or one of the value's own type for the server to convert, and
 * put() writes the null flag and the data at that field's offsets. For results, readFields() reads
 * the offsets and types from the metadata, and decode(), integerOf() and textBytes() read a row
 * back out of the buffer. Exact numbers with a negative scale travel as integers scaled by a power
 * of ten and come back as doubles.
 */
#include "FbValue.h"

#include "FbClient.h"
#include "FbError.h"
#include "FbText.h"

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <limits>

namespace fb::message {

using namespace Firebird;

namespace {

// Day 0 of Firebird's dates (1858-11-17) as a Julian day number.
constexpr qint64 DateBase = 2400001;

// Clears the low bit, which marks a nullable field, so that an odd code 2k+1 compares equal to its
// even code 2k in the switches below.
unsigned baseType(unsigned type)
{
    return type & ~1u;
}

double powerOfTen(int exponent)
{
    // Exponents 0 to 18 come from the table as exact literals, and any other exponent, including a
    // negative one, goes through std::pow.
    static const double table[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return exponent >= 0 && exponent <= 18 ? table[exponent] : std::pow(10.0, exponent);
}

ISC_DATE encodeDate(const QDate& d)
{
    return ISC_DATE(d.toJulianDay() - DateBase);
}

ISC_TIME encodeTime(const QTime& t)
{
    // ISC_TIME counts tenths of a millisecond: 12:00:00.500 is 43200500 ms, which is stored as
    // 432005000.
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

QDate decodeDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + DateBase);
}

QTime decodeTime(ISC_TIME t)
{
    // Dividing by 10 drops the fourth decimal digit of the seconds, because QTime holds only
    // milliseconds.
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

template <typename T> T load(const unsigned char* p)
{
    // memcpy reads and writes the value whatever the alignment of the buffer offset.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> void store(unsigned char* p, const T& v)
{
    std::memcpy(p, &v, sizeof v);
}

// ---------------------------------------------------------------- encoding

Encoded integerValue(qint64 i)
{
    Encoded e;
    e.kind = Encoded::Integer;
    e.i = i;
    return e;
}

Encoded doubleValue(double d)
{
    Encoded e;
    e.kind = Encoded::Double;
    e.d = d;
    return e;
}

Encoded bytesValue(Encoded::Kind kind, const QByteArray& bytes)
{
    Encoded e;
    e.kind = kind;
    e.bytes = bytes;
    return e;
}

// A date, a time or a time stamp (what is not given stays 0).
Encoded dateTimeValue(Encoded::Kind kind, const QDate& date, const QTime& time = QTime())
{
    Encoded e;
    e.kind = kind;
    if (date.isValid())
        e.date = encodeDate(date);
    if (time.isValid())
        e.time = encodeTime(time);
    return e;
}

// ---------------------------------------------------------------- the wire

bool isText(unsigned type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

bool isExactNumber(unsigned type)
{
    return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64;
}

bool isFloatNumber(unsigned type)
{
    return type == SQL_FLOAT || type == SQL_DOUBLE || type == SQL_D_FLOAT;
}

bool fitsExact(unsigned type, qint64 v)
{
    switch (type) {
    case SQL_SHORT:
        // A value that fits after scaling can still be too wide for a 16-bit or a 32-bit field;
        // SQL_INT64 takes any value that scaledValue accepted.
        return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
    case SQL_LONG:
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    default:
        return true;
    }
}

// An integer (or scaled) value for an exact-number field, when it can be represented there.
bool scaledValue(const Encoded& e, int scale, qint64* out)
{
    // digits is how many decimal places the field holds: scale -2 gives 2, so an Integer 5 becomes
    // 500 and a Double 3.14159 becomes round(314.159) = 314.
    const int digits = -scale;
    if (e.kind == Encoded::Integer) {
        if (digits == 0) {
            *out = e.i;
            return true;
        }
        const double factor = powerOfTen(digits);
        // The check against 9.2e18, just under the qint64 maximum of about 9.22e18, is made in
        // double before the exact integer multiply, so the multiply cannot overflow.
        if (std::fabs(double(e.i) * factor) >= 9.2e18)
            return false;
        qint64 f = 1;
        for (int k = 0; k < digits; ++k)
            f *= 10;
        *out = e.i * f;
        return true;
    }
    // Doubles are rounded to the nearest unit of the scale, and infinities, NaN or results beyond
    // the qint64 range refuse the declared field.
    const double scaled = std::round(e.d * powerOfTen(digits));
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        return false;
    *out = qint64(scaled);
    return true;
}

// A field of the value's own type, for the server to convert.
Field ownField(unsigned type, unsigned length, unsigned charset = CharsetNone)
{
    Field f;
    f.type = type;
    f.length = length;
    f.charset = charset;
    return f;
}

bool numberFits(const Encoded& e, const Field& declared)
{
    const unsigned t = declared.type;
    if (isExactNumber(t)) {
        qint64 v = 0;
        return scaledValue(e, declared.scale, &v) && fitsExact(t, v);
    }
    // Float fields take any number, and BOOLEAN takes only an Integer.
    return isFloatNumber(t) || (t == SQL_BOOLEAN && e.kind == Encoded::Integer);
}

Field numberWire(const Encoded& e, const Field& declared, const Field& w)
{
    if (numberFits(e, declared))
        return w;
    // A number the declared field cannot hold travels as BIGINT or DOUBLE PRECISION, so the server
    // converts it or reports the error: 70000 for a SMALLINT goes as an INT64.
    if (e.kind == Encoded::Integer)
        return ownField(SQL_INT64, sizeof(qint64));
    return ownField(SQL_DOUBLE, sizeof(double));
}

Field bytesWire(const Encoded& e, const Field& declared, const Field& current, Field w)
{
    const unsigned t = declared.type;
    // A blob field keeps its declared layout: the bytes travel in a blob whose id put() stores.
    if (t == SQL_BLOB)
        return w;
    const unsigned needed = unsigned(e.bytes.size());
    if (isText(t)) {
        // Grow only: a longer text later in a batch does not rebuild the message again.
        const unsigned have = current.type == SQL_VARYING ? current.length : 0;
        // For example, a VARCHAR(10) whose message already grew to 25 bytes stays at 25 for a
        // 12-byte value, and grows to 40 for a 40-byte one.
        w.length = qMax(qMax(w.length, have), needed);
        return w;
    }
    // Text or bytes for a field that is not text travel as a VARYING of their own, in WIN1251 or
    // with no character set, and at least one byte long, so that an empty value still has a valid
    // length.
    return ownField(SQL_VARYING, qMax(needed, 1u),
                    e.kind == Encoded::Text ? client::CharsetWin1251 : CharsetNone);
}

Field dateTimeWire(const Encoded& e, const Field& declared, const Field& w)
{
    const unsigned t = declared.type;
    switch (e.kind) {
    case Encoded::Date:
        // A date goes into a TIMESTAMP field as it is; put() stores time 0 for it.
        if (t == SQL_TYPE_DATE || t == SQL_TIMESTAMP)
            return w;
        return ownField(SQL_TYPE_DATE, sizeof(ISC_DATE));
    case Encoded::Time:
        if (t == SQL_TYPE_TIME)
            return w;
        return ownField(SQL_TYPE_TIME, sizeof(ISC_TIME));
    default:
        // A time stamp keeps any declared date or time layout, and put() stores only the part that
        // the field holds.
        if (t == SQL_TIMESTAMP || t == SQL_TYPE_DATE || t == SQL_TYPE_TIME)
            return w;
        return ownField(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
    }
}

// ---------------------------------------------------------------- putting

void putExact(unsigned char* p, const Field& f, const Encoded& e)
{
    qint64 v = 0;
    // The result is ignored because wireFor chose this layout only when scaledValue and fitsExact
    // had accepted the value, so the casts below cannot truncate it.
    scaledValue(e, f.scale, &v);
    if (f.type == SQL_SHORT)
        store(p, qint16(v));
    else if (f.type == SQL_LONG)
        store(p, qint32(v));
    else
        store(p, v);
}

double asDouble(const Encoded& e)
{
    return e.kind == Encoded::Integer ? double(e.i) : e.d;
}

void putVarying(unsigned char* p, const QByteArray& bytes)
{
    // A 2-byte length, then the bytes, which fills the VARYING layout that wireFor sized.
    const quint16 len = quint16(bytes.size());
    store(p, len);
    std::memcpy(p + 2, bytes.constData(), len);
}

// ---------------------------------------------------------------- decoding

// An exact number: an integer, or a double where the field has a scale.
template <typename T> QVariant exactValue(const unsigned char* p, int scale)
{
    const T v = load<T>(p);
    // A scaled value becomes a double: 12345 stored with scale -2 reads as 123.45.
    if (scale < 0)
        return QVariant(double(v) / powerOfTen(-scale));
    if constexpr (sizeof(T) > sizeof(int))
        return QVariant(qint64(v));
    else
        return QVariant(int(v));
}

QVariant textValue(const char* bytes, qsizetype size, unsigned charset)
{
    // CHARACTER SET OCTETS text comes back as raw bytes, and any other character set is decoded as
    // WIN1251.
    if (charset == CharsetOctets)
        return QByteArray(bytes, size);
    return fromWin1251(bytes, size);
}

QVariant blobValue(const Field& f, const QByteArray* blob)
{
    // A null pointer, as for a deferred blob, reads as a null QVariant.
    if (!blob)
        return QVariant();
    if (f.subType == 1)
        return fromWin1251(*blob);
    return *blob;
}

QVariant timestampValue(const unsigned char* p)
{
    const ISC_TIMESTAMP v = load<ISC_TIMESTAMP>(p);
    return QDateTime(decodeDate(v.timestamp_date), decodeTime(v.timestamp_time));
}

} // namespace

std::vector<Field> readFields(IMessageMetadata* meta, client::Status& status)
{
    const unsigned n = meta->getCount(&status);
    status.check();
    std::vector<Field> fields(n);
    for (unsigned i = 0; i < n; ++i) {
        Field& f = fields[i];
        f.type = baseType(meta->getType(&status, i));
        f.subType = meta->getSubType(&status, i);
        f.length = meta->getLength(&status, i);
        f.scale = meta->getScale(&status, i);
        f.charset = meta->getCharSet(&status, i);
        f.offset = meta->getOffset(&status, i);
        f.nullOffset = meta->getNullOffset(&status, i);
    }
    // The getters inside the loop are not checked one by one; status is checked once, after the
    // loop.
    status.check();
    return fields;
}

FieldType fieldTypeOf(const Field& f)
{
    switch (f.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A scaled exact number is reported as Float, matching the double that decode() returns
        // for it.
        return f.scale < 0 ? FieldType::Float : FieldType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TEXT:
    case SQL_VARYING:
        return FieldType::Text;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::DateTime;
    case SQL_BLOB:
        return f.subType == 1 ? FieldType::TextBlob : FieldType::Blob;
    default:
        return FieldType::Other;
    }
}

Encoded encode(const QVariant& v, const QString& name)
{
    // Both an invalid and a null QVariant become the default Encoded, which is sent as NULL.
    if (!v.isValid() || v.isNull())
        return Encoded();
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return integerValue(v.toLongLong());
    // An unsigned value above the qint64 maximum cannot be an Integer, so it travels as a double
    // and loses its low digits.
    case QMetaType::ULongLong:
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return doubleValue(v.toDouble());
        return integerValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return doubleValue(v.toDouble());
    case QMetaType::QString:
        // toWin1251 throws ClientError here, before any message is built, for a character WIN1251
        // cannot hold.
        return bytesValue(Encoded::Text, toWin1251(v.toString()));
    case QMetaType::QByteArray:
        return bytesValue(Encoded::Bytes, v.toByteArray());
    // An invalid date, time or time stamp travels as null.
    case QMetaType::QDate: {
        const QDate date = v.toDate();
        return date.isValid() ? dateTimeValue(Encoded::Date, date) : Encoded();
    }
    case QMetaType::QTime: {
        const QTime time = v.toTime();
        return time.isValid() ? dateTimeValue(Encoded::Time, QDate(), time) : Encoded();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? dateTimeValue(Encoded::Timestamp, dt.date(), dt.time()) : Encoded();
    }
    default:
        // Any other variant type is refused with ClientError, naming both the type and the
        // parameter.
        throw ClientError(QStringLiteral("Значение типа %1 нельзя передать в параметр \"%2\".")
                              .arg(QString::fromLatin1(v.typeName()), name));
    }
}

Field wireFor(const Encoded& e, const Field& declared, const Field& current)
{
    // A null keeps the current layout, because only its null flag is written, so the message does
    // not need rebuilding for it.
    if (e.kind == Encoded::Null)
        return current;
    Field w = declared;
    if (w.type == SQL_TEXT)
        w.type = SQL_VARYING; // no padding to do on our side
    if (declared.type == SQL_NULL)
        return w; // "? is null": only the null flag travels
    switch (e.kind) {
    case Encoded::Null:
        return current;
    case Encoded::Integer:
    case Encoded::Double:
        return numberWire(e, declared, w);
    case Encoded::Text:
    case Encoded::Bytes:
        return bytesWire(e, declared, current, w);
    case Encoded::Date:
    case Encoded::Time:
    case Encoded::Timestamp:
        return dateTimeWire(e, declared, w);
    }
    return w;
}

void put(unsigned char* buf, const Field& f, const Encoded& e, const ISC_QUAD& blobId)
{
    // The null flag is -1 for NULL and 0 otherwise; the data is written only in the second case.
    short* nullFlag = reinterpret_cast<short*>(buf + f.nullOffset);
    if (e.kind == Encoded::Null) {
        *nullFlag = -1;
        return;
    }
    *nullFlag = 0;
    unsigned char* p = buf + f.offset;
    // The switch follows the wire field that wireFor chose, not the declared field, so the value
    // may be written in its own type.
    switch (f.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        putExact(p, f, e);
        break;
    case SQL_FLOAT:
        store(p, float(asDouble(e)));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        store(p, asDouble(e));
        break;
    case SQL_BOOLEAN:
        *p = e.i != 0;
        break;
    case SQL_VARYING:
        putVarying(p, e.bytes);
        break;
    case SQL_TYPE_DATE:
        store(p, e.date);
        break;
    case SQL_TYPE_TIME:
        store(p, e.time);
        break;
    case SQL_TIMESTAMP:
        // A date alone gets time 0, while a time stamp keeps both its parts.
        store(p, ISC_TIMESTAMP{e.date, e.kind == Encoded::Date ? 0 : e.time});
        break;
    case SQL_BLOB:
        // The caller must already have created the blob and passes its id here.
        store(p, blobId);
        break;
    case SQL_NULL:
        break; // only the null flag travels
    default:
        throw ClientError(QStringLiteral("Тип параметра %1 не поддерживается.").arg(f.type));
    }
}

bool isNull(const unsigned char* buf, const Field& f)
{
    // A nonzero null flag means NULL.
    return *reinterpret_cast<const short*>(buf + f.nullOffset);
}

QVariant decode(const unsigned char* buf, const Field& f, const QByteArray* blob)
{
    if (isNull(buf, f))
        return QVariant();
    const unsigned char* p = buf + f.offset;
    const char* chars = reinterpret_cast<const char*>(p);
    switch (f.type) {
    case SQL_SHORT:
        return exactValue<qint16>(p, f.scale);
    case SQL_LONG:
        return exactValue<qint32>(p, f.scale);
    case SQL_INT64:
        return exactValue<qint64>(p, f.scale);
    case SQL_FLOAT:
        return QVariant(double(load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(load<double>(p));
    case SQL_TEXT:
        // CHAR is read across its full declared length, so padding is kept.
        return textValue(chars, f.length, f.charset);
    case SQL_VARYING:
        return textValue(chars + 2, load<quint16>(p), f.charset);
    case SQL_TYPE_DATE:
        return decodeDate(load<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return decodeTime(load<ISC_TIME>(p));
    case SQL_TIMESTAMP:
        return timestampValue(p);
    case SQL_BLOB:
        return blobValue(f, blob);
    case SQL_BOOLEAN:
        return QVariant(*p != 0);
    default:
        return QVariant();
    }
}

bool integerOf(const unsigned char* buf, const Field& f, qint64* value)
{
    // Scaled fields are excluded, so the integer returned is exact and never a scaled amount.
    if (f.scale != 0 || isNull(buf, f))
        return false;
    const unsigned char* p = buf + f.offset;
    switch (f.type) {
    case SQL_SHORT:
        *value = load<qint16>(p);
        return true;
    case SQL_LONG:
        *value = load<qint32>(p);
        return true;
    case SQL_INT64:
        *value = load<qint64>(p);
        return true;
    default:
        return false;
    }
}

bool textBytes(const unsigned char* buf, const Field& f, const QByteArray* blob, const char** bytes,
               qsizetype* size)
{
    if (isNull(buf, f))
        return false;
    const unsigned char* p = buf + f.offset;
    switch (f.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        // OCTETS columns are excluded, because their bytes are not WIN1251.
        if (f.charset == CharsetOctets)
            return false;
        *bytes = reinterpret_cast<const char*>(f.type == SQL_TEXT ? p : p + 2);
        *size = f.type == SQL_TEXT ? qsizetype(f.length) : qsizetype(load<quint16>(p));
        return true;
    case SQL_BLOB:
        if (!blob || f.subType != 1)
            return false;
        *bytes = blob->constData();
        *size = blob->size();
        return true;
    default:
        return false;
    }
}

} // namespace fb::message
