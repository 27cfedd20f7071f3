// The data layer against the Firebird layer alone, on a fresh embedded question bank:
//   fetch: open and fetch 100 000 Quest rows (DataSet) / prepare, execute and read every
//          value of every row (fb::Statement), the integers and texts straight from the row
//          as the dataset reads them, without a QVariant between; and / the same with every
//          value kept in a plain vector of its column;
//   insert: post 10 000 new Quest rows into a cached DataSet and apply them / prepare one
//          insert and execute it 10 000 times; both then commit.
// The baseline of each is the least work the job needs, the Firebird layer alone.
// Prints the times, their ratios and the memory of the open dataset against the bytes of
// the fetched data (integers and doubles at their width, texts and blobs at their length in
// the connection's single-byte character set). The fetch's two sides run alternately (best
// and median of the runs); each insert figure is the best of the runs.
#include "Bank.h"
#include "DataSet.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HandSql.h"
#include "Memory.h"
#include "SqlRows.h"
#include "Verdict.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int FetchRows = 100000;
constexpr int InsertRows = 10000;
constexpr int Runs = 5;

const char* const QuestSelect =
    "select SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, RazdCode, "
    "GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile, PictFile, PictComment, "
    "PictBody from Quest";

const char* const QuestInsert =
    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, "
    "RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile, PictFile, "
    "PictComment) values (:SysQuestCode, :SysQuestLevel, :TemaCode, :TemaLevel, :DocCode, "
    ":DocLevel, :RazdCode, :GlavaCode, :ParaCode, :QuestCode, :QuestType, :QuestText, "
    ":HelpFile, :PictFile, :PictComment)";

const QStringList IntColumns = {"SysQuestCode", "SysQuestLevel", "TemaCode", "TemaLevel",
                                "DocCode",      "DocLevel",      "RazdCode", "GlavaCode",
                                "ParaCode",     "QuestCode",     "QuestType"};

QString questText(int i)
{
    return QStringLiteral("Вопрос %1: какое из перечисленных требований относится к порядку "
                          "допуска персонала к самостоятельной работе на объекте?")
        .arg(i);
}

// The baseline of the fetch: the Firebird layer reading every value of every row as the least
// a program that holds the rows must do (integers and texts straight from the row, HandSql's
// readRow()); returns the bytes of the data.
__attribute__((noinline)) qint64 layerFetch(fb::Transaction& tr)
{
    fb::Statement st(&tr);
    st.prepare(QString::fromLatin1(QuestSelect));
    st.execute();
    qint64 bytes = 0;
    int rows = 0;
    while (st.fetch()) {
        ++rows;
        bytes += bench::readRow(st);
    }
    if (rows != FetchRows)
        qFatal("fetched %d rows", rows);
    return bytes;
}

// The rows kept in plain vectors, one per column: integers unboxed, texts as QString, blobs
// as QByteArray (a null left default).
struct PlainRows
{
    std::vector<std::vector<qint64>> integers;
    std::vector<std::vector<QString>> texts;
    std::vector<std::vector<QByteArray>> blobs;
};

// The baseline that keeps what it reads: the Firebird layer's values stored in plain
// vectors, as the least a hand-written program holding the rows does: an integer and a text
// straight from the row into its vector, as the dataset reads them, a blob through its
// QVariant.
__attribute__((noinline)) void vectorsFetch(fb::Transaction& tr, PlainRows& rows)
{
    fb::Statement st(&tr);
    st.prepare(QString::fromLatin1(QuestSelect));
    st.execute();
    enum Kind
    {
        Integer,
        Text,
        Bytes
    };
    std::vector<std::pair<Kind, size_t>> where; // per column: its kind and its vector
    for (int c = 0; c < st.columnCount(); ++c) {
        switch (st.column(c).type) {
        case fb::FieldType::Integer:
            where.emplace_back(Integer, rows.integers.size());
            rows.integers.emplace_back();
            break;
        case fb::FieldType::Text:
        case fb::FieldType::TextBlob:
            where.emplace_back(Text, rows.texts.size());
            rows.texts.emplace_back();
            break;
        default:
            where.emplace_back(Bytes, rows.blobs.size());
            rows.blobs.emplace_back();
        }
    }
    int count = 0;
    qint64 number = 0;
    while (st.fetch()) {
        for (int c = 0; c < st.columnCount(); ++c) {
            const auto [kind, index] = where[size_t(c)];
            switch (kind) {
            case Integer:
                rows.integers[index].push_back(st.readInteger(c, &number) ? number : 0);
                break;
            case Text: {
                std::vector<QString>& texts = rows.texts[index];
                const qsizetype length = st.textLength(c);
                if (length >= 0) {
                    QString& text = texts.emplace_back(length, Qt::Uninitialized);
                    st.readText(c, reinterpret_cast<char16_t*>(text.data()));
                } else {
                    texts.push_back(st.isNull(c) ? QString() : st.value(c).toString());
                }
                break;
            }
            case Bytes:
                rows.blobs[index].push_back(st.isNull(c) ? QByteArray()
                                                         : st.value(c).toByteArray());
                break;
            }
        }
        ++count;
    }
    if (count != FetchRows)
        qFatal("fetched %d rows", count);
}

// Ours: a DataSet opened on the same select.
__attribute__((noinline)) void dataSetFetch(fb::Transaction& tr, data::DataSet& ds)
{
    ds.setTransaction(&tr);
    ds.setSelectSql(QString::fromLatin1(QuestSelect));
    ds.open();
    if (ds.recordCount() != FetchRows)
        qFatal("opened %d rows", ds.recordCount());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bench::FreshBank bank;
    testenv::execute(
        *bank.db, QStringList{
                      "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Правила')",
                      QStringLiteral(
                          "execute block as declare i integer = 0; begin while (i < %1) do begin "
                          "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                          "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, "
                          "QuestText, HelpFile, PictFile, PictComment) values (:i, 1, mod(:i, 50), "
                          "1, 1, 1, mod(:i, 7), mod(:i, 5), mod(:i, 3), :i, mod(:i, 4) + 1, %2, "
                          "'rules/part' || mod(:i, 9) || '.htm#p' || :i, "
                          "iif(mod(:i, 10) = 0, '.jpg', null), "
                          "iif(mod(:i, 10) = 0, 'Схема ' || :i, null)); i = i + 1; end end")
                          .arg(FetchRows)
                          .arg(bench::questText("i")),
                  });
    fb::Transaction tr(bank.db.get());
    tr.start();

    // ---- fetch (the dataset of a run is freed outside the time taken)
    qint64 dataBytes = 0;
    qint64 memory = 0;
    qint64 resident = 0;
    qint64 rssBefore = 0;
    std::unique_ptr<data::DataSet> held;
    const auto measureHeld = [&] {
        if (held) {
            memory = held->memoryUsage();
            resident = bench::residentBytes() - rssBefore;
        }
    };
    const auto layerSide = [&] { dataBytes = layerFetch(tr); };
    const auto dataSetSide = [&] {
        held = std::make_unique<data::DataSet>();
        dataSetFetch(tr, *held);
    };
    const auto freeHeld = [&] {
        measureHeld();
        held.reset();
        rssBefore = bench::residentBytes();
    };
    const auto fetch = bench::compare(Runs, layerSide, {dataSetSide, freeHeld});
    measureHeld();
    held.reset();
    PlainRows kept;
    const auto vectorsSide = [&] { vectorsFetch(tr, kept); };
    const auto freeKept = [&] { kept = PlainRows(); };
    const auto fetchKept =
        bench::compare(Runs, {vectorsSide, freeKept}, {dataSetSide, [&] { held.reset(); }});
    held.reset();
    kept = PlainRows();

    // ---- inserts
    int nextKey = 1000000;
    const auto layerInsert = [&] {
        QElapsedTimer t;
        t.start();
        fb::Statement st(&tr);
        st.prepare(QString::fromLatin1(QuestInsert));
        for (int i = 0; i < InsertRows; ++i) {
            const int key = nextKey++;
            st.setParam("SysQuestCode", key);
            for (int c = 1; c < IntColumns.size(); ++c)
                st.setParam(IntColumns[c], c == 4 || c == 5 ? 1 : i % 7);
            st.setParam("QuestText", questText(key));
            st.setParam("HelpFile", QStringLiteral("rules/part1.htm#p%1").arg(key));
            st.setParam("PictFile", QVariant());
            st.setParam("PictComment", QVariant());
            st.execute();
        }
        tr.commitRetaining();
        return t.nsecsElapsed();
    };
    const auto dataSetInsert = [&] {
        data::DataSet ds;
        ds.setTransaction(&tr);
        ds.setCachedUpdates(true);
        ds.setSelectSql(QString::fromLatin1(QuestSelect) + " where SysQuestCode < 0");
        ds.setInsertSql(QString::fromLatin1(QuestInsert));
        ds.open();
        QElapsedTimer t;
        t.start();
        QList<data::Field*> ints;
        for (const QString& name : IntColumns)
            ints << &ds.fieldByName(name);
        data::Field& text = ds.fieldByName("QuestText");
        data::Field& help = ds.fieldByName("HelpFile");
        for (int i = 0; i < InsertRows; ++i) {
            const int key = nextKey++;
            ds.append();
            ints[0]->setAsInteger(key);
            for (int c = 1; c < ints.size(); ++c)
                ints[c]->setAsInteger(c == 4 || c == 5 ? 1 : i % 7);
            text.setAsString(questText(key));
            help.setAsString(QStringLiteral("rules/part1.htm#p%1").arg(key));
            ds.post();
        }
        data::applyAndCommit(ds);
        return t.nsecsElapsed();
    };
    const qint64 fbInsert = bench::runsOf(Runs, layerInsert).best;
    const qint64 dsInsert = bench::runsOf(Runs, dataSetInsert).best;
    tr.commit();

    // Reading the values without keeping them is less than the job: the rows a dataset holds
    // take memory the reading alone never asks for (fresh pages for 100 000 rows, each open).
    bench::printWithoutGoal(
        "fetch 100 000 rows (DataSet, ours), against values read only:",
        {"the Firebird layer", "one select through the Firebird layer, every value of every row "
                               "read (integers and texts straight from the row), nothing kept"},
        fetch, "the baseline keeps nothing; the difference is what holding the rows costs");
    bench::print("fetch 100 000 rows (DataSet, ours) against rows kept:",
                 {"plain vectors", "the same select through the Firebird layer, every value "
                                   "kept in a vector of its column (integers and texts "
                                   "straight from the row)"},
                 fetchKept, 1.3);
    std::printf("insert %d rows, best of %d runs each:\n", InsertRows, Runs);
    bench::printBaseline({"the Firebird layer", "one prepared insert executed per row, a commit"});
    bench::printRatio("  DataSet, cached, applied and committed (ours)", bench::ms(dsInsert),
                      bench::ms(fbInsert), 1.3);
    std::printf("open dataset memory: %.1f MB held for %.1f MB of fetched data: ratio %.2f (goal "
                "<= 3); resident growth %.1f MB\n",
                double(memory) / 1e6, double(dataBytes) / 1e6, double(memory) / double(dataBytes),
                double(resident) / 1e6);
    return 0;
}
