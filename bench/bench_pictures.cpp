// The items of one large document as the item editor holds them: 100 000 Quest rows, 1 000 of
// them with a 200 KB picture, on a fresh embedded question bank.
//   open:  the Firebird layer fetching every column but the picture and reading every value /
//          a DataSet "select *" with the picture deferred and a key index / the same DataSet
//          reading every picture at open;
//   post:  a changed question text of an item with a picture, posted into the cached item
//          dataset, applied and committed with the context kept; then the document list (with
//          its item counts) reloaded and re-positioned, which leaves the items alone as their
//          keys stay, and the item located again by its key.
// Prints the times and their ratios; each figure is the best of three runs.
#include "Baseline.h"
#include "BestOf.h"
#include "BigDocument.h"
#include "DataSet.h"
#include "DataSource.h"
#include "FbStatement.h"
#include "FreshDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

using namespace bench;

constexpr int Runs = 3;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FreshDb fresh;
    auto db = FreshDb::connect(fresh.create(dbcreate::Kind::Btz));
    fill(db.get());
    fb::Transaction tr(db.get());
    tr.start();

    // ---- open
    const qint64 fbOpen = bench::bestOf(Runs, [&] { return fetchWithoutPictures(&tr); });

    // The document list, the master of the items: every document of theme 1/1 with its count.
    data::DataSet docs;
    docs.setTransaction(&tr);
    docs.setSelectSql(
        "select d.DocCode, d.DocName, d.DocLevel, td.TemaCode, td.TemaLevel, (select count(*) "
        "from Quest q where q.TemaCode = td.TemaCode and q.TemaLevel = td.TemaLevel and "
        "q.DocCode = td.DocCode and q.DocLevel = td.DocLevel) as qCnt from Doc d join TemaDoc "
        "td on d.DocCode = td.DocCode and d.DocLevel = td.DocLevel where td.TemaCode = 1 and "
        "td.TemaLevel = 1 order by d.DocCode");
    data::DataSource dsDocs(&docs);
    docs.open();

    data::DataSet quest;
    quest.setTransaction(&tr);
    quest.setCachedUpdates(true);
    quest.setMasterSource(&dsDocs);
    quest.setSelectSql(QStringLiteral("select * from Quest") + QString::fromLatin1(Where));
    quest.setRefreshSql("select * from Quest where SysQuestCode = :SysQuestCode and "
                        "SysQuestLevel = :SysQuestLevel");
    quest.setModifySql(
        "update Quest set SysQuestCode = :SysQuestCode, SysQuestLevel = :SysQuestLevel, TemaCode "
        "= :TemaCode, TemaLevel = :TemaLevel, DocCode = :DocCode, DocLevel = :DocLevel, "
        "RazdCode = :RazdCode, GlavaCode = :GlavaCode, ParaCode = :ParaCode, QuestCode = "
        ":QuestCode, QuestType = :QuestType, QuestText = :QuestText, HelpFile = :HelpFile, "
        "PictFile = :PictFile, PictComment = :PictComment, PictBody = :PictBody where "
        "SysQuestCode = :OLD_SysQuestCode and SysQuestLevel = :OLD_SysQuestLevel");
    quest.addIndex("SysQuestCode;SysQuestLevel");

    // The best time of an open with the given deferred columns, and the blob bytes it read.
    const auto measureOpen = [&](const QStringList& deferred, quint64* bytes) {
        quest.setDeferredBlobs(deferred);
        return bench::bestOf(Runs, [&] {
            quest.close();
            const quint64 before = fb::blobBytesRead();
            QElapsedTimer t;
            t.start();
            quest.open();
            const qint64 elapsed = t.nsecsElapsed();
            *bytes = fb::blobBytesRead() - before;
            if (quest.recordCount() != Items)
                qFatal("opened %d rows", quest.recordCount());
            return elapsed;
        });
    };
    quint64 fullBytes = 0;
    const qint64 dsFullOpen = measureOpen({}, &fullBytes);
    quint64 deferredBytes = 0;
    const qint64 dsOpen = measureOpen({"PictBody"}, &deferredBytes);

    // ---- post
    int round = 0;
    const quint64 statementsBefore = data::statementsExecuted();
    const qint64 post = bench::bestOf(Runs, [&] {
        const int code = (Items / Pictures) * (10 + round);
        QElapsedTimer t;
        t.start();
        if (!quest.locate("SysQuestCode;SysQuestLevel", {code, 1}))
            qFatal("item %d not found", code);
        quest.edit();
        quest.fieldByName("QuestText")
            .setAsString(QStringLiteral("Изменённый текст %1").arg(round));
        quest.post();
        quest.applyUpdates();
        tr.commitRetaining();
        docs.refresh();
        docs.locate("TemaCode;TemaLevel;DocCode;DocLevel", {1, 1, 1, 1});
        if (!quest.locate("SysQuestCode;SysQuestLevel", {code, 1}))
            qFatal("item %d lost", code);
        ++round;
        return t.nsecsElapsed();
    });
    const quint64 postStatements = (data::statementsExecuted() - statementsBefore) / Runs;
    if (quest.fieldByName("PictBody").asBytes() !=
        picture(quest.fieldByName("SysQuestCode").asInteger()))
        qFatal("the picture changed");
    tr.commit();

    const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
    std::printf("open %d items (%d pictures of %d KB):\n", Items, Pictures, PictureBytes / 1024);
    bench::printBaseline({"the Firebird layer",
                          "one select of every column but the picture, every value read"});
    std::printf("  Firebird layer, no picture column    %8.1f ms\n", ms(fbOpen));
    std::printf("  DataSet, pictures deferred           %8.1f ms   ratio %.2f   picture bytes "
                "read %llu\n",
                ms(dsOpen), double(dsOpen) / double(fbOpen), (unsigned long long)deferredBytes);
    std::printf("  DataSet, pictures read at open       %8.1f ms   ratio %.2f   picture bytes "
                "read %llu\n",
                ms(dsFullOpen), double(dsFullOpen) / double(fbOpen), (unsigned long long)fullBytes);
    std::printf("post of a changed item with a picture, document list reloaded: %.1f ms (%llu "
                "statements), %.3f of the deferred open (goal <= 0.1)\n",
                ms(post), (unsigned long long)postStatements, double(post) / double(dsOpen));
    return 0;
}
