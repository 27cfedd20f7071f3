/*
 * Wraps one prepared Firebird statement with named parameters. prepare(sql) rewrites ":name"
 * markers to "?" through toPositional. It needs an active transaction, and the server statement is
 * prepared on that transaction's database. setParam stores one value per distinct name. execute()
 * encodes the values into an input message built from the server's metadata, and opens a cursor or
 * runs the statement. fetch() reads rows and reads each blob column in full unless that column is
 * deferred. Impl listens to the transaction's aboutToEnd and to the database's beforeDisconnect
 * and connectionDropped, closing the cursor or freeing the statement before their handles go.
 * After that, execute() prepares again from the stored SQL.
 */
#include "FbStatement.h"

#include "FbClient.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbSqlParams.h"
#include "FbTransaction.h"
#include "FbValue.h"

#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>

#include <atomic>
#include <cstring>

namespace fb {

using namespace Firebird;

namespace {

// The next value of a generator (%1) drawn with an increment (%2).
const QString GeneratorSql = QStringLiteral("select gen_id(%1, %2) from rdb$database");

// Size of each segment written, and the step by which a read buffer grows once the announced
// length is used up.
constexpr unsigned BlobChunk = 32768;

// Running total of blob bytes read by every statement, reported by blobBytesRead(). It is atomic,
// so readers and writers on any thread see one count.
std::atomic<quint64> g_blobBytes{0};

// Releases a blob on every way out, exceptions included. After a successful close the holder sets
// blob to nullptr, because close has already let go of it.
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
    // The reply is a tag, a two-byte little-endian length and then the value in little-endian
    // order. Example: 4, 0 followed by 10 27 00 00 gives total 0x2710 = 10000.
    unsigned char info[32] = {};
    blob->getInfo(&status, sizeof items, items, sizeof info, info);
    status.check();
    qsizetype total = 0;
    if (info[0] == isc_info_blob_total_length) {
        const int len = info[1] | (info[2] << 8);
        for (int k = len - 1; k >= 0; --k)
            total = (total << 8) | info[3 + k];
    }

    // If the server gave no length, total stays 0 and the first pass grows the buffer by
    // BlobChunk.
    QByteArray data(total, Qt::Uninitialized);
    qsizetype pos = 0;
    for (;;) {
        // The buffer grows whenever it is full. For an exact total this adds one chunk before the
        // last call, which returns NO_DATA, and truncate removes it again.
        if (pos == data.size())
            data.resize(pos + BlobChunk);
        unsigned got = 0;
        // Each request is capped at 65535 bytes, whatever room is left in the buffer.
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
    // The blob was closed, and closing also released it, so the guard must not release it again.
    guard.blob = nullptr; // closed, and with it released
    return data;
}

ISC_QUAD writeBlob(IAttachment* attachment, ITransaction* transaction, const QByteArray& data,
                   client::Status& status)
{
    // Filled in by createBlob. The caller stores this id in the input message.
    ISC_QUAD id{};
    ReleaseBlob guard{attachment->createBlob(&status, transaction, &id, 0, nullptr)};
    status.check();
    // Written in BlobChunk pieces: 70000 bytes go as 32768, 32768 and 4464. Empty data creates an
    // empty blob.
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

using message::Encoded;
using message::Field;

struct Statement::Impl
{
    QPointer<Transaction> transaction;
    QPointer<Database> database; // where the statement is prepared
    // The connections below use this object as their context, so Qt cuts them when Impl is
    // destroyed and no lambda runs on a dead this.
    QObject context;             // owner of the signal connections below
    QMetaObject::Connection transactionEnds;
    QMetaObject::Connection databaseCloses;
    QMetaObject::Connection databaseDropped;

    client::Status status;
    QString sql;
    PositionalSql positional;
    // Indexed like positional.names. A name that appears twice in the SQL holds one value.
    std::vector<QVariant> values; // per distinct name
    std::vector<Encoded> encoded; // per distinct name, for one execute

    IStatement* statement = nullptr;
    IResultSet* cursor = nullptr;
    bool hasCursor = false;
    bool hasRow = false; // the output buffer holds a row
    // -1 means the count is unknown: nothing written yet, a cursor opened, or the count could not
    // be read.
    int affected = -1;
    bool affectedUnread = false; // the last write's count is still to be asked for

    // Input metadata as the server described it. inMeta is the variant built for the current wire
    // types and is the one passed to execute.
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
    // Sized with the columns, so an index is a column number. Only blob columns can be true.
    std::vector<bool> deferred; // blob columns fetch() does not read

    ~Impl() { release(); }

    // The rows the last write changed, asked of the server only when they are wanted (asking
    // after every execute costs a round of statement information per row written), and before
    // the statement or its transaction goes.
    void readAffected()
    {
        if (!affectedUnread)
            return;
        // The flag is cleared before asking, so a failed read is not retried and only leaves -1.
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
            // A failed close leaves the cursor object behind, so it is released here. Either way
            // the pointer is cleared.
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
        // The count is read before the statement is freed, because it is asked of the statement.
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
        // transactionEnds stays connected: the statement still belongs to the same transaction and
        // can be prepared again.
        QObject::disconnect(databaseCloses);
        QObject::disconnect(databaseDropped);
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
        // A transaction that exists but has not started also counts as unusable here.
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
                    // Runs while the transaction's handle still exists, so the cursor closes and
                    // the write count is read before the handle goes.
                    closeCursor();
                    readAffected();
                });
    }

    void prepare()
    {
        Transaction* t = activeTransaction();
        Database* db = t->database();
        // Frees any earlier statement and its metadata on the old attachment before preparing on
        // this one.
        release();
        const QByteArray text = toWin1251(positional.sql);
        IAttachment* attachment = db->handle()->attachment;
        statement = attachment->prepare(&status, t->handle()->transaction, unsigned(text.size()),
                                        text.constData(), client::Dialect,
                                        IStatement::PREPARE_PREFETCH_METADATA);
        status.check();
        database = db;
        // Freed before the database detaches or drops its handles, so the statement never outlives
        // its attachment.
        databaseCloses =
            QObject::connect(db, &Database::beforeDisconnect, &context, [this] { release(); });
        databaseDropped =
            QObject::connect(db, &Database::connectionDropped, &context, [this] { release(); });
        try {
            describe();
        } catch (...) {
            // A statement whose description failed is freed, so prepared() stays false.
            release();
            throw;
        }
    }

    void describe()
    {
        hasCursor = statement->getFlags(&status) & IStatement::FLAG_HAS_CURSOR;
        declaredIn = statement->getInputMetadata(&status);
        status.check();
        declared = message::readFields(declaredIn, status);
        // Counts positions, not names. Example: "where a = :x or b = ?" has two server parameters
        // but one marker, and is refused.
        if (declared.size() != positional.markers.size())
            throw ClientError(QStringLiteral("Число параметров запроса (%1) не совпадает с "
                                             "числом именованных параметров (%2).")
                                  .arg(declared.size())
                                  .arg(positional.markers.size()));
        wire = declared;
        for (Field& f : wire) {
            // Text parameters are sent as SQL_VARYING, with a length prefix, instead of
            // fixed-width SQL_TEXT.
            if (f.type == SQL_TEXT)
                f.type = SQL_VARYING;
        }
        buildInput();

        outMeta = statement->getOutputMetadata(&status);
        status.check();
        columns = message::readFields(outMeta, status);
        const unsigned n = unsigned(columns.size());
        infos.assign(n, ColumnInfo{});
        for (unsigned i = 0; i < n; ++i) {
            ColumnInfo& c = infos[i];
            c.name = fromWin1251(QByteArray(outMeta->getAlias(&status, i)));
            c.relation = fromWin1251(QByteArray(outMeta->getRelation(&status, i)));
            c.field = fromWin1251(QByteArray(outMeta->getField(&status, i)));
            c.nullable = outMeta->isNullable(&status, i);
            c.type = message::fieldTypeOf(columns[i]);
            c.size = int(columns[i].length);
        }
        status.check();
        outBuffer.assign(outMeta->getMessageLength(&status), 0);
        status.check();
        blobs.assign(n, QByteArray());
        // resize keeps existing entries, while Statement::prepare clears the vector first, so a
        // fresh SQL starts with nothing deferred.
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
        // getMetadata is called only if no setter failed. The builder is released either way
        // before the status is checked.
        if (!status.failed())
            inMeta = builder->getMetadata(&status);
        builder->release();
        status.check();
        const std::vector<Field> laid = message::readFields(inMeta, status);
        // Only offsets are taken from the laid-out metadata; the wire types themselves stay as set
        // above.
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
        // Every name is encoded before anything is written, so a conversion error stops the
        // execute before any blob reaches the server.
        encoded.resize(names);
        for (int k = 0; k < names; ++k)
            encoded[k] = message::encode(values[k], positional.names.at(k));

        // 2. The wire types; the message is rebuilt only when one of them changes.
        bool rebuild = false;
        for (size_t i = 0; i < wire.size(); ++i) {
            // positional.markers maps each "?" to its name's index, so a name used twice shares
            // one Encoded. A new message is built only if some field's wire form changes.
            const Field w = message::wireFor(encoded[positional.markers[i]], declared[i], wire[i]);
            if (!w.sameWire(wire[i])) {
                wire[i] = w;
                rebuild = true;
            }
        }
        if (rebuild)
            buildInput();

        // 3. The values into the buffer (blobs are written to the server here).
        unsigned char* buf = inBuffer.data();
        for (size_t i = 0; i < wire.size(); ++i) {
            const Encoded& e = encoded[positional.markers[i]];
            // A non-null blob value is written as a new blob in the same transaction, and its id
            // goes into the buffer.
            if (wire[i].type == SQL_BLOB && e.kind != Encoded::Null)
                message::put(buf, wire[i], e, writeBlob(attachment, tr, e.bytes, status));
            else
                message::put(buf, wire[i], e);
        }
    }

    void execute(Transaction* t)
    {
        // A cursor left from the last execute is closed first; it cannot stay open across a new
        // execute.
        closeCursor();
        // A statement belongs to its attachment: after a reconnect, or with a transaction of
        // another database, it is prepared again.
        if (!statement || database != t->database())
            prepare();
        IAttachment* attachment = database->handle()->attachment;
        ITransaction* tr = t->handle()->transaction;
        fillInput(attachment, tr);
        affected = -1;
        affectedUnread = false;
        hasRow = false;
        if (hasCursor) {
            // A statement with a cursor returns right away: no row yet, no write count, and
            // noteWork is not called.
            cursor = statement->openCursor(&status, tr, inMeta, inBuffer.data(), outMeta, 0);
            status.check();
            return;
        }
        // Output columns without a cursor mean a single returned row, which is read straight into
        // outBuffer.
        const bool returns = !columns.empty();
        statement->execute(&status, tr, inMeta, inBuffer.data(), returns ? outMeta : nullptr,
                           returns ? outBuffer.data() : nullptr);
        status.check();
        t->noteWork();
        // The write count is asked for later, only if rowsAffected() or a release needs it.
        affectedUnread = true;
        if (returns) {
            readBlobs();
            hasRow = true;
        }
    }

    bool fetch()
    {
        const int result = cursor->fetchNext(&status, outBuffer.data());
        if (result == IStatus::RESULT_OK) {
            hasRow = true;
            readBlobs();
            return true;
        }
        if (result == IStatus::RESULT_ERROR) {
            // The row is marked absent before raising, so value() returns an empty QVariant after
            // a failed fetch.
            hasRow = false;
            status.raise();
        }
        // End of data: the cursor is closed and isOpen() turns false.
        closeCursor();
        return false;
    }

    void readBlobs()
    {
        const unsigned char* buf = outBuffer.data();
        IAttachment* attachment = nullptr;
        ITransaction* tr = nullptr;
        for (const size_t i : blobColumns) {
            const Field& f = columns[i];
            if (deferred[i] || message::isNull(buf, f)) {
                blobs[i] = QByteArray();
                continue;
            }
            // The attachment and transaction are looked up only when there is a blob to read. A
            // row of null or deferred blobs needs no active transaction.
            if (!attachment) {
                attachment = database->handle()->attachment;
                tr = activeTransaction()->handle()->transaction;
            }
            ISC_QUAD id;
            // The blob id is copied out of the buffer, because its offset need not be aligned for
            // ISC_QUAD.
            std::memcpy(&id, buf + f.offset, sizeof id);
            blobs[i] = readBlob(attachment, tr, id, status);
        }
    }

    // The contents of a blob column of the current row as read; nullptr for any other column
    // and for a deferred blob.
    const QByteArray* blobOf(int index) const
    {
        const size_t i = size_t(index);
        return columns[i].type == SQL_BLOB && !deferred[i] ? &blobs[i] : nullptr;
    }

    bool textBytes(int index, const char** bytes, qsizetype* size) const
    {
        // No current row gives false. message::textBytes can also refuse for its own reasons, and
        // callers then see -1.
        return hasRow && message::textBytes(outBuffer.data(), columns[size_t(index)], blobOf(index),
                                            bytes, size);
    }

    QVariant decode(int index) const
    {
        return message::decode(outBuffer.data(), columns[size_t(index)], blobOf(index));
    }
};

Statement::Statement(Transaction* transaction) : d(std::make_unique<Impl>())
{
    // Only sets and watches the transaction. Nothing is prepared until prepare(sql) is called.
    setTransaction(transaction);
}

Statement::~Statement() = default;

Transaction* Statement::transaction() const
{
    return d->transaction;
}

void Statement::setTransaction(Transaction* transaction)
{
    // Setting the same transaction again leaves an open cursor as it is.
    if (transaction == d->transaction)
        return;
    d->closeCursor();
    d->transaction = transaction;
    d->watchTransaction();
}

void Statement::prepare(const QString& sql)
{
    // Called only to throw when there is no active transaction, before any state is touched.
    d->activeTransaction();
    d->release();
    d->sql = sql;
    d->positional = toPositional(sql);
    d->values.assign(d->positional.names.size(), QVariant());
    // A new SQL forgets deferred blob choices. Columns can be deferred again once the statement is
    // described.
    d->deferred.clear();
    try {
        client::onAttachment(d->transaction->database(), [this] { d->prepare(); });
    } catch (...) {
        // On failure the SQL is forgotten as well, so execute() then throws instead of running
        // stale text.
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
    // Checks the stored SQL, not the server statement. A statement freed by a disconnect keeps its
    // SQL, and execute prepares it again.
    if (d->sql.isEmpty())
        throw ClientError(QStringLiteral("Запрос не подготовлен."));
    Transaction* t = d->activeTransaction();
    client::onAttachment(t->database(), [&] { d->execute(t); });
}

bool Statement::fetch()
{
    if (!d->cursor)
        return false;
    // Runs on d->database, where the cursor was opened, rather than on the transaction's current
    // database.
    return client::onAttachment(d->database, [&] { return d->fetch(); });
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
    // False until the statement is prepared, even if the last one had a cursor.
    return d->statement && d->hasCursor;
}

int Statement::rowsAffected() const
{
    // This is where the write count may first be asked of the server, so this call can cost a
    // round trip.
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
        // Returns the first column whose alias matches ignoring case, or -1.
        if (d->infos[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QVariant Statement::value(int index) const
{
    d->checkedColumn(index);
    // With no current row there is no value, so it gives an empty QVariant.
    if (!d->hasRow)
        return QVariant();
    return d->decode(index);
}

qsizetype Statement::textLength(int index) const
{
    const char* bytes = nullptr;
    qsizetype size = 0;
    // -1 when there is no row or the column's bytes cannot be read as text. Otherwise it gives the
    // byte count.
    return d->textBytes(d->checkedColumn(index), &bytes, &size) ? size : -1;
}

void Statement::readText(int index, char16_t* out) const
{
    const char* bytes = nullptr;
    qsizetype size = 0;
    // Does nothing when textLength would be -1, so the caller's buffer is left untouched.
    if (d->textBytes(d->checkedColumn(index), &bytes, &size))
        fromWin1251(bytes, size, out);
}

bool Statement::readInteger(int index, qint64* value) const
{
    const size_t i = size_t(d->checkedColumn(index));
    // False when there is no row, or when message::integerOf does not give an integer for this
    // column.
    return d->hasRow && message::integerOf(d->outBuffer.data(), d->columns[i], value);
}

bool Statement::isNull(int index) const
{
    d->checkedColumn(index);
    // Before any row, and after the cursor has ended, every column reads as null.
    if (!d->hasRow)
        return true;
    return message::isNull(d->outBuffer.data(), d->columns[size_t(index)]);
}

void Statement::setBlobDeferred(int index, bool deferred)
{
    if (index < 0 || size_t(index) >= d->columns.size())
        throw ClientError(QStringLiteral("В запросе нет столбца с номером %1.").arg(index));
    // A request on a non-blob column stores false. The setting takes effect from the next row
    // read.
    d->deferred[size_t(index)] = deferred && d->columns[size_t(index)].type == SQL_BLOB;
}

quint64 blobBytesRead()
{
    return g_blobBytes.load();
}

void executeImmediate(Transaction* transaction, const QString& sql)
{
    // There are no parameters and no result. Failures throw, and the transaction is marked as
    // having work only after success.
    if (!transaction || !transaction->active())
        throw ClientError(QStringLiteral("Транзакция не активна."));
    const QByteArray text = toWin1251(sql);
    client::onAttachment(transaction->database(), [&] {
        client::Status status;
        transaction->database()->handle()->attachment->execute(
            &status, transaction->handle()->transaction, unsigned(text.size()), text.constData(),
            client::Dialect, nullptr, nullptr, nullptr, nullptr);
        status.check();
    });
    transaction->noteWork();
}

qint64 generatorValue(Transaction* transaction, const QString& generator, int increment)
{
    // The name is put straight into the SQL text, so it must be an identifier: "GEN_A1" passes and
    // "a b" is refused.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(generator).hasMatch())
        throw ClientError(QStringLiteral("Недопустимое имя генератора \"%1\".").arg(generator));
    Statement s(transaction);
    // Increment 1 draws the next value, and 0 reads the current one without changing it.
    s.prepare(GeneratorSql.arg(generator).arg(increment));
    s.execute();
    if (!s.fetch())
        throw ClientError(QStringLiteral("Генератор %1 не вернул значения.").arg(generator));
    return s.value(0).toLongLong();
}

} // namespace fb
