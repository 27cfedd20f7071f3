#include "FbStatement.h"

#include "FbClient.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbSqlParams.h"
#include "FbTransaction.h"

#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace fb {

using namespace Firebird;

namespace {

// The next value of a generator (%1) drawn with an increment (%2).
const QString GeneratorSql = QStringLiteral("select gen_id(%1, %2) from rdb$database");

// Day 0 of Firebird's dates (1858-11-17) as a Julian day number.
constexpr qint64 DateBase = 2400001;
constexpr unsigned CharsetNone = 0;
constexpr unsigned CharsetOctets = 1;
constexpr unsigned BlobChunk = 32768;

std::atomic<quint64> g_blobBytes{0};

unsigned baseType(unsigned type)
{
    return type & ~1u;
}

double powerOfTen(int exponent)
{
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
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

QDate decodeDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + DateBase);
}

QTime decodeTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

struct ReleaseBlob
{
    IBlob* blob;
    ~ReleaseBlob()
    {
        if (blob)
            blob->release();
    }
};

QByteArray readBlob(IAttachment* attachment, ITransaction* transaction, ISC_QUAD id,
                    client::Status& status)
{
    ReleaseBlob guard{attachment->openBlob(&status, transaction, &id, 0, nullptr)};
    status.check();
    IBlob* blob = guard.blob;

    // Ask for the total length so the value is read straight into its final buffer.
    const unsigned char items[] = {isc_info_blob_total_length};
    unsigned char info[32] = {};
    blob->getInfo(&status, sizeof items, items, sizeof info, info);
    status.check();
    qsizetype total = 0;
    if (info[0] == isc_info_blob_total_length) {
        const int len = info[1] | (info[2] << 8);
        for (int k = len - 1; k >= 0; --k)
            total = (total << 8) | info[3 + k];
    }

    QByteArray data(total, Qt::Uninitialized);
    qsizetype pos = 0;
    for (;;) {
        if (pos == data.size())
            data.resize(pos + BlobChunk);
        unsigned got = 0;
        const unsigned want = unsigned(qMin<qsizetype>(data.size() - pos, 0xFFFF));
        const int result = blob->getSegment(&status, want, data.data() + pos, &got);
        if (result == IStatus::RESULT_ERROR)
            status.raise();
        pos += got;
        if (result == IStatus::RESULT_NO_DATA)
            break;
    }
    data.truncate(pos);
    g_blobBytes += quint64(pos);
    blob->close(&status);
    status.check();
    guard.blob = nullptr; // closed, and with it released
    return data;
}

ISC_QUAD writeBlob(IAttachment* attachment, ITransaction* transaction, const QByteArray& data,
                   client::Status& status)
{
    ISC_QUAD id{};
    ReleaseBlob guard{attachment->createBlob(&status, transaction, &id, 0, nullptr)};
    status.check();
    for (qsizetype pos = 0; pos < data.size(); pos += BlobChunk) {
        const unsigned len = unsigned(qMin<qsizetype>(data.size() - pos, BlobChunk));
        guard.blob->putSegment(&status, len, data.constData() + pos);
        status.check();
    }
    guard.blob->close(&status);
    status.check();
    guard.blob = nullptr;
    return id;
}

} // namespace

// The types a statement keeps in its state: named, as the statement's own type is.
namespace message {

// A field of a message: its wire type and where it sits in the buffer.
struct Field
{
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;

    bool sameWire(const Field& o) const
    {
        return type == o.type && subType == o.subType && length == o.length && scale == o.scale &&
               charset == o.charset;
    }
};

// A parameter value, converted once per execute before anything is sent.
struct Encoded
{
    enum Kind
    {
        Null,
        Integer,
        Double,
        Text,
        Bytes,
        Date,
        Time,
        Timestamp
    } kind = Null;
    qint64 i = 0;
    double d = 0;
    QByteArray bytes;
    ISC_DATE date = 0;
    ISC_TIME time = 0;
};

} // namespace message

namespace {

using message::Encoded;
using message::Field;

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
    status.check();
    return fields;
}

Encoded encode(const QVariant& v, const QString& name)
{
    Encoded e;
    if (!v.isValid() || v.isNull())
        return e;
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
        e.kind = Encoded::Integer;
        e.i = v.toLongLong();
        break;
    case QMetaType::ULongLong:
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max())) {
            e.kind = Encoded::Double;
            e.d = v.toDouble();
        } else {
            e.kind = Encoded::Integer;
            e.i = v.toLongLong();
        }
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        e.kind = Encoded::Double;
        e.d = v.toDouble();
        break;
    case QMetaType::QString:
        e.kind = Encoded::Text;
        e.bytes = toWin1251(v.toString());
        break;
    case QMetaType::QByteArray:
        e.kind = Encoded::Bytes;
        e.bytes = v.toByteArray();
        break;
    case QMetaType::QDate: {
        const QDate date = v.toDate();
        if (date.isValid()) {
            e.kind = Encoded::Date;
            e.date = encodeDate(date);
        }
        break;
    }
    case QMetaType::QTime: {
        const QTime time = v.toTime();
        if (time.isValid()) {
            e.kind = Encoded::Time;
            e.time = encodeTime(time);
        }
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.isValid()) {
            e.kind = Encoded::Timestamp;
            e.date = encodeDate(dt.date());
            e.time = encodeTime(dt.time());
        }
        break;
    }
    default:
        throw ClientError(QStringLiteral("Значение типа %1 нельзя передать в параметр \"%2\".")
                              .arg(QString::fromLatin1(v.typeName()), name));
    }
    return e;
}

bool isText(unsigned type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

bool isExactNumber(unsigned type)
{
    return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64;
}

bool fitsExact(unsigned type, qint64 v)
{
    switch (type) {
    case SQL_SHORT:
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
    const int digits = -scale;
    if (e.kind == Encoded::Integer) {
        if (digits == 0) {
            *out = e.i;
            return true;
        }
        const double factor = powerOfTen(digits);
        if (std::fabs(double(e.i) * factor) >= 9.2e18)
            return false;
        qint64 f = 1;
        for (int k = 0; k < digits; ++k)
            f *= 10;
        *out = e.i * f;
        return true;
    }
    const double scaled = std::round(e.d * powerOfTen(digits));
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        return false;
    *out = qint64(scaled);
    return true;
}

// The field as it must travel for the value: the declared type when the value can be written
// there, else a type of the value's own, which the server converts (and checks).
Field wireFor(const Encoded& e, const Field& declared, const Field& current)
{
    Field w = declared;
    if (w.type == SQL_TEXT)
        w.type = SQL_VARYING; // no padding to do on our side
    const unsigned t = declared.type;
    auto own = [&](unsigned type, unsigned length, unsigned charset) {
        Field f;
        f.type = type;
        f.length = length;
        f.charset = charset;
        return f;
    };
    if (e.kind == Encoded::Null)
        return current;
    if (t == SQL_NULL)
        return w; // "? is null": only the null flag travels
    switch (e.kind) {
    case Encoded::Null:
        return current;
    case Encoded::Integer:
    case Encoded::Double: {
        if (isExactNumber(t)) {
            qint64 v = 0;
            if (scaledValue(e, declared.scale, &v) && fitsExact(t, v))
                return w;
        } else if (t == SQL_FLOAT || t == SQL_DOUBLE || t == SQL_D_FLOAT) {
            return w;
        } else if (t == SQL_BOOLEAN && e.kind == Encoded::Integer) {
            return w;
        }
        if (e.kind == Encoded::Integer)
            return own(SQL_INT64, sizeof(qint64), 0);
        return own(SQL_DOUBLE, sizeof(double), 0);
    }
    case Encoded::Text:
    case Encoded::Bytes: {
        if (t == SQL_BLOB)
            return w;
        const unsigned needed = unsigned(e.bytes.size());
        if (isText(t)) {
            // Grow only: a longer text later in a batch does not rebuild the message again.
            const unsigned have = current.type == SQL_VARYING ? current.length : 0;
            w.length = qMax(qMax(w.length, have), needed);
            return w;
        }
        return own(SQL_VARYING, qMax(needed, 1u),
                   e.kind == Encoded::Text ? client::CharsetWin1251 : CharsetNone);
    }
    case Encoded::Date:
        if (t == SQL_TYPE_DATE || t == SQL_TIMESTAMP)
            return w;
        return own(SQL_TYPE_DATE, sizeof(ISC_DATE), 0);
    case Encoded::Time:
        if (t == SQL_TYPE_TIME)
            return w;
        return own(SQL_TYPE_TIME, sizeof(ISC_TIME), 0);
    case Encoded::Timestamp:
        if (t == SQL_TIMESTAMP || t == SQL_TYPE_DATE || t == SQL_TYPE_TIME)
            return w;
        return own(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP), 0);
    }
    return w;
}

FieldType fieldTypeOf(const Field& f)
{
    switch (f.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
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

} // namespace

struct Statement::Impl
{
    QPointer<Transaction> transaction;
    QPointer<Database> database; // where the statement is prepared
    QObject context;             // owner of the signal connections below
    QMetaObject::Connection transactionEnds;
    QMetaObject::Connection databaseCloses;

    client::Status status;
    QString sql;
    PositionalSql positional;
    std::vector<QVariant> values; // per distinct name
    std::vector<Encoded> encoded; // per distinct name, for one execute

    IStatement* statement = nullptr;
    IResultSet* cursor = nullptr;
    bool hasCursor = false;
    bool hasRow = false; // the output buffer holds a row
    int affected = -1;
    bool affectedUnread = false; // the last write's count is still to be asked for

    IMessageMetadata* declaredIn = nullptr;
    IMessageMetadata* inMeta = nullptr;
    std::vector<Field> declared; // input fields as the server describes them
    std::vector<Field> wire;     // input fields as they travel now
    std::vector<unsigned char> inBuffer;

    IMessageMetadata* outMeta = nullptr;
    std::vector<Field> columns;
    std::vector<ColumnInfo> infos;
    std::vector<unsigned char> outBuffer;
    std::vector<QByteArray> blobs; // blob columns of the current row, read in full
    std::vector<size_t> blobColumns;
    std::vector<bool> deferred; // blob columns fetch() does not read

    ~Impl() { release(); }

    // The rows the last write changed, asked of the server only when they are wanted (asking
    // after every execute costs a round of statement information per row written), and before
    // the statement or its transaction goes.
    void readAffected()
    {
        if (!affectedUnread)
            return;
        affectedUnread = false;
        if (!statement)
            return;
        affected = int(statement->getAffectedRecords(&status));
        if (status.failed()) {
            status.clear();
            affected = -1;
        }
    }

    void closeCursor()
    {
        if (cursor) {
            cursor->close(&status);
            if (status.failed()) {
                status.clear();
                cursor->release();
            }
            cursor = nullptr;
            hasRow = false;
        }
    }

    static void releaseMeta(IMessageMetadata*& meta)
    {
        if (meta)
            meta->release();
        meta = nullptr;
    }

    // Frees the prepared statement (the SQL and the parameter values stay).
    void release()
    {
        closeCursor();
        readAffected();
        if (statement) {
            statement->free(&status);
            if (status.failed()) {
                status.clear();
                statement->release();
            }
            statement = nullptr;
        }
        releaseMeta(declaredIn);
        releaseMeta(inMeta);
        releaseMeta(outMeta);
        QObject::disconnect(databaseCloses);
        database = nullptr;
    }

    int checkedColumn(int index) const
    {
        if (index < 0 || size_t(index) >= columns.size())
            throw ClientError(QStringLiteral("В запросе нет столбца с номером %1.").arg(index));
        return index;
    }

    Transaction* activeTransaction() const
    {
        if (!transaction)
            throw ClientError(QStringLiteral("У запроса нет транзакции."));
        if (!transaction->active())
            throw ClientError(QStringLiteral("Транзакция не активна."));
        return transaction;
    }

    void watchTransaction()
    {
        QObject::disconnect(transactionEnds);
        if (transaction)
            transactionEnds =
                QObject::connect(transaction, &Transaction::aboutToEnd, &context, [this] {
                    closeCursor();
                    readAffected();
                });
    }

    void prepare()
    {
        Transaction* t = activeTransaction();
        Database* db = t->database();
        release();
        const QByteArray text = toWin1251(positional.sql);
        IAttachment* attachment = db->handle()->attachment;
        statement = attachment->prepare(&status, t->handle()->transaction, unsigned(text.size()),
                                        text.constData(), client::Dialect,
                                        IStatement::PREPARE_PREFETCH_METADATA);
        status.check();
        database = db;
        databaseCloses =
            QObject::connect(db, &Database::beforeDisconnect, &context, [this] { release(); });
        try {
            describe();
        } catch (...) {
            release();
            throw;
        }
    }

    void describe()
    {
        hasCursor = statement->getFlags(&status) & IStatement::FLAG_HAS_CURSOR;
        declaredIn = statement->getInputMetadata(&status);
        status.check();
        declared = readFields(declaredIn, status);
        if (declared.size() != positional.markers.size())
            throw ClientError(QStringLiteral("Число параметров запроса (%1) не совпадает с "
                                             "числом именованных параметров (%2).")
                                  .arg(declared.size())
                                  .arg(positional.markers.size()));
        wire = declared;
        for (Field& f : wire) {
            if (f.type == SQL_TEXT)
                f.type = SQL_VARYING;
        }
        buildInput();

        outMeta = statement->getOutputMetadata(&status);
        status.check();
        columns = readFields(outMeta, status);
        const unsigned n = unsigned(columns.size());
        infos.assign(n, ColumnInfo{});
        for (unsigned i = 0; i < n; ++i) {
            ColumnInfo& c = infos[i];
            c.name = fromWin1251(QByteArray(outMeta->getAlias(&status, i)));
            c.relation = fromWin1251(QByteArray(outMeta->getRelation(&status, i)));
            c.field = fromWin1251(QByteArray(outMeta->getField(&status, i)));
            c.nullable = outMeta->isNullable(&status, i);
            c.type = fieldTypeOf(columns[i]);
            c.size = int(columns[i].length);
        }
        status.check();
        outBuffer.assign(outMeta->getMessageLength(&status), 0);
        status.check();
        blobs.assign(n, QByteArray());
        deferred.resize(n, false); // a prepare again after a reconnect keeps the choice
        blobColumns.clear();
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].type == SQL_BLOB)
                blobColumns.push_back(i);
        }
    }

    // Builds the input message for the current wire types.
    void buildInput()
    {
        releaseMeta(inMeta);
        IMetadataBuilder* builder = declaredIn->getBuilder(&status);
        status.check();
        for (unsigned i = 0; i < wire.size(); ++i) {
            const Field& f = wire[i];
            builder->setType(&status, i, f.type);
            builder->setSubType(&status, i, f.subType);
            builder->setLength(&status, i, f.length);
            builder->setScale(&status, i, f.scale);
            builder->setCharSet(&status, i, f.charset);
        }
        if (!status.failed())
            inMeta = builder->getMetadata(&status);
        builder->release();
        status.check();
        const std::vector<Field> laid = readFields(inMeta, status);
        for (size_t i = 0; i < wire.size(); ++i) {
            wire[i].offset = laid[i].offset;
            wire[i].nullOffset = laid[i].nullOffset;
        }
        inBuffer.assign(inMeta->getMessageLength(&status), 0);
        status.check();
    }

    void fillInput(IAttachment* attachment, ITransaction* tr)
    {
        // 1. Convert every value; a text that windows-1251 cannot hold stops here.
        const int names = int(positional.names.size());
        encoded.resize(names);
        for (int k = 0; k < names; ++k)
            encoded[k] = encode(values[k], positional.names.at(k));

        // 2. The wire types; the message is rebuilt only when one of them changes.
        bool rebuild = false;
        for (size_t i = 0; i < wire.size(); ++i) {
            const Field w = wireFor(encoded[positional.markers[i]], declared[i], wire[i]);
            if (!w.sameWire(wire[i])) {
                wire[i] = w;
                rebuild = true;
            }
        }
        if (rebuild)
            buildInput();

        // 3. The values into the buffer (blobs are written to the server here).
        unsigned char* buf = inBuffer.data();
        for (size_t i = 0; i < wire.size(); ++i)
            put(buf, wire[i], encoded[positional.markers[i]], attachment, tr);
    }

    void put(unsigned char* buf, const Field& f, const Encoded& e, IAttachment* attachment,
             ITransaction* tr)
    {
        short* nullFlag = reinterpret_cast<short*>(buf + f.nullOffset);
        if (e.kind == Encoded::Null) {
            *nullFlag = -1;
            return;
        }
        *nullFlag = 0;
        unsigned char* p = buf + f.offset;
        switch (f.type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            qint64 v = 0;
            scaledValue(e, f.scale, &v);
            if (f.type == SQL_SHORT) {
                const qint16 s = qint16(v);
                std::memcpy(p, &s, sizeof s);
            } else if (f.type == SQL_LONG) {
                const qint32 l = qint32(v);
                std::memcpy(p, &l, sizeof l);
            } else {
                std::memcpy(p, &v, sizeof v);
            }
            break;
        }
        case SQL_FLOAT: {
            const float v = float(e.kind == Encoded::Integer ? double(e.i) : e.d);
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            const double v = e.kind == Encoded::Integer ? double(e.i) : e.d;
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case SQL_BOOLEAN:
            *p = e.i != 0;
            break;
        case SQL_VARYING: {
            const quint16 len = quint16(e.bytes.size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + 2, e.bytes.constData(), len);
            break;
        }
        case SQL_TYPE_DATE:
            std::memcpy(p, &e.date, sizeof e.date);
            break;
        case SQL_TYPE_TIME:
            std::memcpy(p, &e.time, sizeof e.time);
            break;
        case SQL_TIMESTAMP: {
            const ISC_TIMESTAMP ts{e.date, e.kind == Encoded::Date ? 0 : e.time};
            std::memcpy(p, &ts, sizeof ts);
            break;
        }
        case SQL_BLOB: {
            const ISC_QUAD id = writeBlob(attachment, tr, e.bytes, status);
            std::memcpy(p, &id, sizeof id);
            break;
        }
        case SQL_NULL:
            break; // only the null flag travels
        default:
            throw ClientError(QStringLiteral("Тип параметра %1 не поддерживается.").arg(f.type));
        }
    }

    void readBlobs()
    {
        const unsigned char* buf = outBuffer.data();
        IAttachment* attachment = nullptr;
        ITransaction* tr = nullptr;
        for (const size_t i : blobColumns) {
            const Field& f = columns[i];
            if (deferred[i] || *reinterpret_cast<const short*>(buf + f.nullOffset)) {
                blobs[i] = QByteArray();
                continue;
            }
            if (!attachment) {
                attachment = database->handle()->attachment;
                tr = activeTransaction()->handle()->transaction;
            }
            ISC_QUAD id;
            std::memcpy(&id, buf + f.offset, sizeof id);
            blobs[i] = readBlob(attachment, tr, id, status);
        }
    }

    // The windows-1251 bytes of a text value (CHAR, VARCHAR, text blob) of the current row;
    // false for null, for binary text and for any other column.
    bool textBytes(int index, const char** bytes, qsizetype* size) const
    {
        const Field& f = columns[size_t(index)];
        const unsigned char* buf = outBuffer.data();
        if (!hasRow || *reinterpret_cast<const short*>(buf + f.nullOffset))
            return false;
        const char* p = reinterpret_cast<const char*>(buf + f.offset);
        switch (f.type) {
        case SQL_TEXT:
            if (f.charset == CharsetOctets)
                return false;
            *bytes = p;
            *size = f.length;
            return true;
        case SQL_VARYING: {
            if (f.charset == CharsetOctets)
                return false;
            quint16 len;
            std::memcpy(&len, p, sizeof len);
            *bytes = p + 2;
            *size = len;
            return true;
        }
        case SQL_BLOB:
            if (deferred[size_t(index)] || f.subType != 1)
                return false;
            *bytes = blobs[size_t(index)].constData();
            *size = blobs[size_t(index)].size();
            return true;
        default:
            return false;
        }
    }

    QVariant decode(int index) const
    {
        const Field& f = columns[size_t(index)];
        const unsigned char* buf = outBuffer.data();
        if (*reinterpret_cast<const short*>(buf + f.nullOffset))
            return QVariant();
        const unsigned char* p = buf + f.offset;
        switch (f.type) {
        case SQL_SHORT: {
            qint16 v;
            std::memcpy(&v, p, sizeof v);
            return f.scale < 0 ? QVariant(v / powerOfTen(-f.scale)) : QVariant(int(v));
        }
        case SQL_LONG: {
            qint32 v;
            std::memcpy(&v, p, sizeof v);
            return f.scale < 0 ? QVariant(v / powerOfTen(-f.scale)) : QVariant(int(v));
        }
        case SQL_INT64: {
            qint64 v;
            std::memcpy(&v, p, sizeof v);
            return f.scale < 0 ? QVariant(double(v) / powerOfTen(-f.scale)) : QVariant(v);
        }
        case SQL_FLOAT: {
            float v;
            std::memcpy(&v, p, sizeof v);
            return QVariant(double(v));
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double v;
            std::memcpy(&v, p, sizeof v);
            return QVariant(v);
        }
        case SQL_TEXT:
            if (f.charset == CharsetOctets)
                return QByteArray(reinterpret_cast<const char*>(p), f.length);
            return fromWin1251(reinterpret_cast<const char*>(p), f.length);
        case SQL_VARYING: {
            quint16 len;
            std::memcpy(&len, p, sizeof len);
            if (f.charset == CharsetOctets)
                return QByteArray(reinterpret_cast<const char*>(p + 2), len);
            return fromWin1251(reinterpret_cast<const char*>(p + 2), len);
        }
        case SQL_TYPE_DATE: {
            ISC_DATE v;
            std::memcpy(&v, p, sizeof v);
            return decodeDate(v);
        }
        case SQL_TYPE_TIME: {
            ISC_TIME v;
            std::memcpy(&v, p, sizeof v);
            return decodeTime(v);
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP v;
            std::memcpy(&v, p, sizeof v);
            return QDateTime(decodeDate(v.timestamp_date), decodeTime(v.timestamp_time));
        }
        case SQL_BLOB:
            if (deferred[size_t(index)])
                return QVariant();
            if (f.subType == 1)
                return fromWin1251(blobs[size_t(index)]);
            return blobs[size_t(index)];
        case SQL_BOOLEAN:
            return QVariant(*p != 0);
        default:
            return QVariant();
        }
    }
};

Statement::Statement(Transaction* transaction) : d(std::make_unique<Impl>())
{
    setTransaction(transaction);
}

Statement::~Statement() = default;

Transaction* Statement::transaction() const
{
    return d->transaction;
}

void Statement::setTransaction(Transaction* transaction)
{
    if (transaction == d->transaction)
        return;
    d->closeCursor();
    d->transaction = transaction;
    d->watchTransaction();
}

void Statement::prepare(const QString& sql)
{
    d->activeTransaction();
    d->release();
    d->sql = sql;
    d->positional = toPositional(sql);
    d->values.assign(d->positional.names.size(), QVariant());
    d->deferred.clear();
    try {
        d->prepare();
    } catch (...) {
        d->sql.clear();
        d->positional = PositionalSql();
        d->values.clear();
        throw;
    }
}

bool Statement::prepared() const
{
    return d->statement != nullptr;
}

QString Statement::sql() const
{
    return d->sql;
}

QStringList Statement::paramNames() const
{
    return d->positional.names;
}

bool Statement::hasParam(const QString& name) const
{
    return indexOfName(d->positional.names, name) >= 0;
}

void Statement::setParam(const QString& name, const QVariant& value)
{
    const int index = indexOfName(d->positional.names, name);
    if (index < 0)
        throw ClientError(QStringLiteral("В запросе нет параметра \"%1\".").arg(name));
    d->values[size_t(index)] = value;
}

void Statement::setParam(int index, const QVariant& value)
{
    if (index < 0 || size_t(index) >= d->values.size())
        throw ClientError(QStringLiteral("В запросе нет параметра с номером %1.").arg(index));
    d->values[size_t(index)] = value;
}

void Statement::clearParams()
{
    for (QVariant& v : d->values)
        v = QVariant();
}

void Statement::execute()
{
    if (d->sql.isEmpty())
        throw ClientError(QStringLiteral("Запрос не подготовлен."));
    Transaction* t = d->activeTransaction();
    d->closeCursor();
    // A statement belongs to its attachment: after a reconnect, or with a transaction of
    // another database, it is prepared again.
    if (!d->statement || d->database != t->database())
        d->prepare();
    IAttachment* attachment = d->database->handle()->attachment;
    ITransaction* tr = t->handle()->transaction;
    d->fillInput(attachment, tr);
    d->affected = -1;
    d->affectedUnread = false;
    d->hasRow = false;
    if (d->hasCursor) {
        d->cursor =
            d->statement->openCursor(&d->status, tr, d->inMeta, d->inBuffer.data(), d->outMeta, 0);
        d->status.check();
        return;
    }
    const bool returns = !d->columns.empty();
    d->statement->execute(&d->status, tr, d->inMeta, d->inBuffer.data(),
                          returns ? d->outMeta : nullptr, returns ? d->outBuffer.data() : nullptr);
    d->status.check();
    d->affectedUnread = true;
    if (returns) {
        d->readBlobs();
        d->hasRow = true;
    }
}

bool Statement::fetch()
{
    if (!d->cursor)
        return false;
    const int result = d->cursor->fetchNext(&d->status, d->outBuffer.data());
    if (result == IStatus::RESULT_OK) {
        d->hasRow = true;
        d->readBlobs();
        return true;
    }
    if (result == IStatus::RESULT_ERROR) {
        d->hasRow = false;
        d->status.raise();
    }
    d->closeCursor();
    return false;
}

void Statement::close()
{
    d->closeCursor();
}

bool Statement::isOpen() const
{
    return d->cursor != nullptr;
}

bool Statement::isSelect() const
{
    return d->statement && d->hasCursor;
}

int Statement::rowsAffected() const
{
    d->readAffected();
    return d->affected;
}

int Statement::columnCount() const
{
    return int(d->infos.size());
}

const ColumnInfo& Statement::column(int index) const
{
    if (index < 0 || size_t(index) >= d->infos.size())
        throw ClientError(QStringLiteral("В запросе нет столбца с номером %1.").arg(index));
    return d->infos[size_t(index)];
}

int Statement::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < d->infos.size(); ++i) {
        if (d->infos[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QVariant Statement::value(int index) const
{
    d->checkedColumn(index);
    if (!d->hasRow)
        return QVariant();
    return d->decode(index);
}

qsizetype Statement::textLength(int index) const
{
    const char* bytes = nullptr;
    qsizetype size = 0;
    return d->textBytes(d->checkedColumn(index), &bytes, &size) ? size : -1;
}

void Statement::readText(int index, char16_t* out) const
{
    const char* bytes = nullptr;
    qsizetype size = 0;
    if (d->textBytes(d->checkedColumn(index), &bytes, &size))
        fromWin1251(bytes, size, out);
}

bool Statement::isNull(int index) const
{
    d->checkedColumn(index);
    if (!d->hasRow)
        return true;
    return *reinterpret_cast<const short*>(d->outBuffer.data() +
                                           d->columns[size_t(index)].nullOffset);
}

void Statement::setBlobDeferred(int index, bool deferred)
{
    if (index < 0 || size_t(index) >= d->columns.size())
        throw ClientError(QStringLiteral("В запросе нет столбца с номером %1.").arg(index));
    d->deferred[size_t(index)] = deferred && d->columns[size_t(index)].type == SQL_BLOB;
}

quint64 blobBytesRead()
{
    return g_blobBytes.load();
}

void executeImmediate(Transaction* transaction, const QString& sql)
{
    if (!transaction || !transaction->active())
        throw ClientError(QStringLiteral("Транзакция не активна."));
    const QByteArray text = toWin1251(sql);
    client::Status status;
    transaction->database()->handle()->attachment->execute(
        &status, transaction->handle()->transaction, unsigned(text.size()), text.constData(),
        client::Dialect, nullptr, nullptr, nullptr, nullptr);
    status.check();
}

qint64 generatorValue(Transaction* transaction, const QString& generator, int increment)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(generator).hasMatch())
        throw ClientError(QStringLiteral("Недопустимое имя генератора \"%1\".").arg(generator));
    Statement s(transaction);
    s.prepare(GeneratorSql.arg(generator).arg(increment));
    s.execute();
    if (!s.fetch())
        throw ClientError(QStringLiteral("Генератор %1 не вернул значения.").arg(generator));
    return s.value(0).toLongLong();
}

} // namespace fb
