// Removing items from a programme one by one, as the removal of a section does: each candidate
// is located in a cached dataset of the programme's QuestProg rows by its two key fields and
// deleted there (the cache only; no statement runs). The programme holds twice as many rows as
// are removed, in a shuffled order of candidates.
//   indexed: the dataset carries an index on the key fields;
//   scan:    no index, every locate compares row by row (only up to a size that ends soon).
// Prints the time of each size and the time per removal: near linear when it stays flat.
// The baseline is the time per removal of the smallest size: a removal's least work is one
// hash lookup and taking one row out, the same at any size. Goal: at 20 000 removals within
// 1.5 times the baseline. Each figure is the best of three runs.
#include "Bank.h"
#include "DataSet.h"
#include "FbTransaction.h"
#include "SqlRows.h"
#include "Verdict.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 3;
constexpr int Largest = 20000;       // removals; the programme then holds 40 000 rows
constexpr int LargestScanned = 5000; // removals without an index

qint64 removeAll(fb::Transaction& tr, int removals, bool indexed)
{
    data::DataSet ds;
    ds.setTransaction(&tr);
    ds.setCachedUpdates(true);
    ds.setSelectSql("select ProgCode, ProgLevel, SysQuestCode, SysQuestLevel from QuestProg "
                    "where ProgCode = 1 and ProgLevel = 1 and SysQuestCode <= :Last "
                    "order by SysQuestCode");
    ds.setParam("Last", removals * 2);
    if (indexed)
        ds.addIndex("SysQuestCode;SysQuestLevel");
    ds.open();
    if (ds.recordCount() != removals * 2)
        qFatal("opened %d rows", ds.recordCount());
    std::vector<int> candidates;
    for (int i = 1; i <= removals; ++i)
        candidates.push_back(i * 2);
    std::shuffle(candidates.begin(), candidates.end(), QRandomGenerator(7));

    QElapsedTimer t;
    t.start();
    for (int code : candidates) {
        if (!ds.locate("SysQuestCode;SysQuestLevel", {code, 1}))
            qFatal("item %d not found", code);
        ds.remove();
    }
    const qint64 elapsed = t.nsecsElapsed();
    if (ds.recordCount() != removals)
        qFatal("%d rows left", ds.recordCount());
    return elapsed;
}

qint64 best(fb::Transaction& tr, int removals, bool indexed)
{
    return bench::runsOf(Runs, [&] { return removeAll(tr, removals, indexed); }).best;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bench::FreshBank bank;
    bench::fill(*bank.db, {.itemsPerDoc = Largest * 2, .programme = QStringLiteral("Программа")});
    fb::Transaction tr(bank.db.get());
    tr.start();

    using bench::ms;
    std::printf("locate + delete in a cached dataset of twice the rows removed\n");
    bench::printBaseline({"the smallest size", "the time per removal at 2 500 removals (a hash "
                                               "lookup and one row taken out, at any size)"});
    std::printf("%10s  %12s %12s  %12s %12s\n", "removals", "indexed ms", "us/removal", "scan ms",
                "us/removal");
    double firstPerOp = 0;
    double lastPerOp = 0;
    for (int removals = 2500; removals <= Largest; removals *= 2) {
        const qint64 indexed = best(tr, removals, true);
        const double perOp = double(indexed) / 1e3 / removals;
        if (firstPerOp == 0)
            firstPerOp = perOp;
        lastPerOp = perOp;
        if (removals <= LargestScanned) {
            const qint64 scan = best(tr, removals, false);
            std::printf("%10d  %12.1f %12.2f  %12.1f %12.2f\n", removals, ms(indexed), perOp,
                        ms(scan), double(scan) / 1e3 / removals);
        } else {
            std::printf("%10d  %12.1f %12.2f  %12s %12s\n", removals, ms(indexed), perOp, "-", "-");
        }
    }
    char what[80];
    std::snprintf(what, sizeof what, "indexed: the time per removal at %d removals", Largest);
    bench::printRatio(what, lastPerOp, firstPerOp, 1.5, "us");
    tr.commit();
    return 0;
}
