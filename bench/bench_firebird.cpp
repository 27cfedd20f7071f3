// Cost of the Firebird layer against the bare client API, on the embedded engine:
//   fetch: 100 000 rows of five columns (integer, integer, varchar, double, date) into C++ values;
//   insert: 20 000 rows through one prepared statement in one transaction.
// Each side runs several rounds, alternating; the best round of each is compared.

#include "FbCreate.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "TestEnv.h"
#include "Verdict.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Rows placed in BIG once; every fetch round reads all of them.
constexpr int FetchRows = 100000;
constexpr int InsertRows = 20000;
// Rounds per side; only the best round of each side is compared.
constexpr int Rounds = 5;

// The target of both fetch paths. Both sides decode the same five columns into the same C++ types,
// so their work matches.
struct Row
{
    int id = 0;
    int group = 0;
    QString name;
    double value = 0;
    QDate date;
};

QString nameOf(int i)
{
    return QStringLiteral("Сотрудник №%1 Иванов").arg(i);
}

QDate dateOf(int i)
{
    // i % 9000 keeps dates within 9000 days of the start date. The fill and the checks compute it
    // the same way, so a row's date can be checked.
    return QDate(2000, 1, 1).addDays(i % 9000);
}

// Row i of a table (ID, GRP, NAME, VAL, D): its group of groups, its value i * step.
void insertRow(fb::Statement& insert, int i, int groups, double step)
{
    // Binds by position in the column order ID, GRP, NAME, VAL, D. It fills BIG with 13 groups and
    // a step of 1.25, and times the layer insert with 7 groups and a step of 0.5, the same values
    // Bare::insert computes.
    insert.setParam(0, i);
    insert.setParam(1, i % groups);
    insert.setParam(2, nameOf(i));
    insert.setParam(3, i * step);
    insert.setParam(4, dateOf(i));
    insert.execute();
}

// --- the layer -------------------------------------------------------------------------------

__attribute__((noinline)) qint64 layerFetch(fb::Transaction* t, std::vector<Row>& rows)
{
    // The caller starts the transaction, so the time covers only prepare, execute and the full
    // fetch with its conversions.
    rows.clear();
    QElapsedTimer clock;
    clock.start();
    fb::Statement q(t);
    q.prepare(QStringLiteral("select ID, GRP, NAME, VAL, D from BIG"));
    q.execute();
    while (q.fetch()) {
        rows.push_back(Row{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                           q.value(3).toDouble(), q.value(4).toDate()});
    }
    return clock.nsecsElapsed();
}

// The transaction start is outside the clock and the commit inside it, the same split as in
// Bare::insert.
__attribute__((noinline)) qint64 layerInsert(fb::Database* db)
{
    fb::Transaction t(db);
    t.start();
    QElapsedTimer clock;
    clock.start();
    fb::Statement insert(&t);
    insert.prepare(QStringLiteral("insert into INS (ID, GRP, NAME, VAL, D) "
                                  "values (:ID, :GRP, :NAME, :VAL, :D)"));
    for (int i = 0; i < InsertRows; ++i)
        insertRow(insert, i, 7, 0.5);
    t.commit();
    return clock.nsecsElapsed();
}

// --- the bare client API ---------------------------------------------------------------------

using namespace Firebird;

// A message of five fields: its buffer, where each field lies in it and its null flag.
struct Message
{
    // Byte offsets of each field's value and of its null indicator within buf, read once from the
    // metadata. Exactly five fields are assumed, in the statement's column order.
    unsigned off[5];
    unsigned nul[5];
    std::vector<unsigned char> buf;

    // buf is sized to the whole message length, so one buffer holds a full row for fetch or
    // execute.
    Message(IMessageMetadata* meta, ThrowStatusWrapper& st) : buf(meta->getMessageLength(&st))
    {
        for (unsigned i = 0; i < 5; ++i) {
            off[i] = meta->getOffset(&st, i);
            nul[i] = meta->getNullOffset(&st, i);
        }
    }
};

// Holds its own attachment to the same file. The throwing status wrapper turns any API error into
// an exception, so no call checks a status itself.
struct Bare
{
    IMaster* master = fb_get_master_interface();
    IStatus* status = master->getStatus();
    ThrowStatusWrapper st{status};
    IAttachment* att = nullptr;

    explicit Bare(const QString& path)
    {
        IProvider* provider = master->getDispatcher();
        IXpbBuilder* dpb =
            master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        // Sets the connection charset to WIN1251, so NAME travels as WIN1251 bytes, which
        // fb::fromWin1251 and fb::toWin1251 convert.
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1251");
        att = provider->attachDatabase(&st, path.toUtf8().constData(), dpb->getBufferLength(&st),
                                       dpb->getBuffer(&st));
        dpb->dispose();
        // The provider is released once attached; the attachment is kept until the destructor
        // detaches it.
        provider->release();
    }
    ~Bare()
    {
        att->detach(&st);
        status->dispose();
    }

    ITransaction* start()
    {
        // A read-write, read-committed transaction with record versions that does not wait on
        // locks.
        static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_nowait};
        return att->startTransaction(&st, sizeof tpb, tpb);
    }

    __attribute__((noinline)) qint64 fetch(std::vector<Row>& rows)
    {
        rows.clear();
        ITransaction* tr = start();
        QElapsedTimer clock;
        clock.start();
        // Dialect 3. Prefetching the metadata lets the output metadata be read without another
        // round trip.
        IStatement* stmt = att->prepare(&st, tr, 0, "select ID, GRP, NAME, VAL, D from BIG", 3,
                                        IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* meta = stmt->getOutputMetadata(&st);
        Message m(meta, st);
        const unsigned* off = m.off;
        const unsigned* nul = m.nul;
        IResultSet* rs = stmt->openCursor(&st, tr, nullptr, nullptr, meta, 0);
        unsigned char* b = m.buf.data();
        // Each null indicator is a short at nul[i], and non-zero means null. A null field keeps
        // Row's default value.
        auto isNull = [&](int i) { return *reinterpret_cast<const short*>(b + nul[i]) != 0; };
        while (rs->fetchNext(&st, b) == IStatus::RESULT_OK) {
            Row r;
            if (!isNull(0))
                std::memcpy(&r.id, b + off[0], sizeof(int));
            if (!isNull(1))
                std::memcpy(&r.group, b + off[1], sizeof(int));
            // A VARCHAR lies in the message as a 2-byte length followed by its bytes, hence the +2
            // offset.
            if (!isNull(2)) {
                unsigned short len;
                std::memcpy(&len, b + off[2], sizeof len);
                r.name = fb::fromWin1251(reinterpret_cast<const char*>(b + off[2] + 2), len);
            }
            if (!isNull(3))
                std::memcpy(&r.value, b + off[3], sizeof(double));
            if (!isNull(4)) {
                ISC_DATE d;
                std::memcpy(&d, b + off[4], sizeof d);
                // Converts the engine's day count to Qt's Julian day. Bare::insert subtracts the
                // same constant, so a date round-trips unchanged.
                r.date = QDate::fromJulianDay(qint64(d) + 2400001);
            }
            rows.push_back(std::move(r));
        }
        rs->close(&st);
        stmt->free(&st);
        meta->release();
        // The clock stops before the commit, just as layerFetch returns before its caller commits.
        const qint64 ns = clock.nsecsElapsed();
        tr->commit(&st);
        return ns;
    }

    __attribute__((noinline)) qint64 insert()
    {
        ITransaction* tr = start();
        QElapsedTimer clock;
        clock.start();
        IStatement* stmt = att->prepare(
            &st, tr, 0, "insert into INS (ID, GRP, NAME, VAL, D) values (?, ?, ?, ?, ?)", 3,
            IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* meta = stmt->getInputMetadata(&st);
        Message m(meta, st);
        const unsigned* off = m.off;
        const unsigned* nul = m.nul;
        unsigned char* b = m.buf.data();
        for (int i = 0; i < InsertRows; ++i) {
            // All five indicators are cleared on every row, so no field is sent as null.
            for (unsigned k = 0; k < 5; ++k)
                *reinterpret_cast<short*>(b + nul[k]) = 0;
            const int group = i % 7;
            const QByteArray name = fb::toWin1251(nameOf(i));
            const double value = i * 0.5;
            const ISC_DATE date = ISC_DATE(dateOf(i).toJulianDay() - 2400001);
            // The length is written as the VARCHAR's 2-byte prefix, and the bytes follow at off[2]
            // + 2.
            const unsigned short len = static_cast<unsigned short>(name.size());
            std::memcpy(b + off[0], &i, sizeof i);
            std::memcpy(b + off[1], &group, sizeof group);
            std::memcpy(b + off[2], &len, sizeof len);
            std::memcpy(b + off[2] + 2, name.constData(), len);
            std::memcpy(b + off[3], &value, sizeof value);
            std::memcpy(b + off[4], &date, sizeof date);
            // The statement is prepared once, and each row is executed with the same metadata and
            // buffer.
            stmt->execute(&st, tr, meta, b, nullptr, nullptr);
        }
        stmt->free(&st);
        meta->release();
        tr->commit(&st);
        return clock.nsecsElapsed();
    }
};

// Empties INS between insert rounds, so each side inserts into an empty table no matter which side
// ran before.
void clearInserts(fb::Database* db)
{
    fb::Transaction t(db);
    t.start();
    fb::executeImmediate(&t, QStringLiteral("delete from INS"));
    t.commit();
    t.start();
    fb::Statement sweep(&t); // reads the deleted rows once, so they are collected now
    sweep.prepare(QStringLiteral("select count(*) from INS"));
    sweep.execute();
    sweep.fetch();
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A fresh database file for this bench.
    const QString path = testenv::newDatabase(QStringLiteral("bench.fdb"));

    fb::Database db;
    db.setDatabaseName(path);
    db.connect();
    {
        fb::Transaction t(&db);
        t.start();
        // BIG and INS have the same shape. BIG is read by the fetches, and INS receives the timed
        // inserts.
        for (const char* table : {"BIG", "INS"})
            fb::executeImmediate(&t,
                                 QStringLiteral("create table %1 (ID integer, GRP integer, "
                                                "NAME varchar(60), VAL double precision, D date)")
                                     .arg(QLatin1String(table)));
        t.commit();
        t.start();
        fb::Statement fill(&t);
        fill.prepare(QStringLiteral("insert into BIG values (:ID, :GRP, :NAME, :VAL, :D)"));
        for (int i = 0; i < FetchRows; ++i)
            insertRow(fill, i, 13, 1.25);
        t.commit();
    }

    // Attaches after the fill is committed, so this attachment sees the filled BIG.
    Bare bare(path);
    std::vector<Row> rows;
    // Reserved once. rows.clear keeps the capacity, so neither side's fetch pays for growing the
    // vector.
    rows.reserve(FetchRows);
    // Each round runs the four measurements in turn; each side times its own work, without
    // the start of its transaction.
    QList<qint64> layerFetches, bareFetches, layerInserts, bareInserts;
    // reader is started and committed around each layer fetch, keeping its start out of the
    // measured time.
    fb::Transaction reader(&db);
    for (int round = 0; round < Rounds; ++round) {
        reader.start();
        layerFetches << layerFetch(&reader, rows);
        reader.commit();
        // Spot-checks row 12345 against the fill's formulas for the row count, name and date.
        if (int(rows.size()) != FetchRows || rows[12345].name != nameOf(12345) ||
            rows[12345].date != dateOf(12345))
            qFatal("the layer fetched wrong rows");
        bareFetches << bare.fetch(rows);
        if (int(rows.size()) != FetchRows || rows[12345].name != nameOf(12345))
            qFatal("the bare API fetched wrong rows");

        // Order in each round: layer insert, clear, bare insert, clear. Each insert therefore
        // begins on an emptied INS.
        layerInserts << layerInsert(&db);
        clearInserts(&db);
        bareInserts << bare.insert();
        clearInserts(&db);
    }

    std::printf("Firebird layer against the bare client API (embedded engine, best of %d "
                "rounds)\n",
                Rounds);
    bench::printBaseline({"the bare client API",
                          "the same fetch and inserts written straight on Firebird's OO API"});
    using bench::figureOf;
    using bench::ms;
    // Compares the best round of each side, converted to milliseconds.
    bench::printRatio("fetch 100000 rows x 5 cols, the layer", ms(figureOf(layerFetches).best),
                      ms(figureOf(bareFetches).best), 1.2);
    bench::printRatio("insert 20000 rows, prepared, the layer", ms(figureOf(layerInserts).best),
                      ms(figureOf(bareInserts).best), 1.2);
    return 0;
}
