// The items of one large document as the item editor holds them: 100 000 Quest rows, 1 000 of
// them with a 200 KB picture, on a fresh embedded question bank.
//   open:  the least work of showing them in their order (the Firebird layer reading every
//          column but the picture unordered, every value kept, the items ordered in memory by
//          their four numbers) / a DataSet "select *" with the picture deferred, a key index
//          and the same order as it reads / the same DataSet reading every picture at open;
//   post:  a changed question text of an item with a picture, posted into the cached item
//          dataset, applied and committed with the context kept, and the item located again by
//          its key, as the editor posts a change that moves no item (its counts stay);
//   recount: the document list (with its item counts) reloaded and re-positioned, as the
//          editor does when a post changes the counts: it leaves the items alone, as their
//          keys stay.
// Prints the times and their ratios; each figure is the best of three runs.
#include "Bank.h"
#include "BigDocument.h"
#include "DataSet.h"
#include "DataSource.h"
#include "FbStatement.h"
#include "Verdict.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>

namespace {

using namespace bench;

constexpr int Runs = 3;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FreshBank bank;
    fill(bank.db.get());
    fb::Transaction tr(bank.db.get());
    tr.start();

    // ---- open
    std::optional<ItemsInAddressOrder> leastWork;
    const qint64 fbOpen =
        runsOf(Runs, {[&] { leastWork.emplace(&tr); }, [&] { leastWork.reset(); }}).best;
    leastWork.reset();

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
    quest.setLoadOrder("RazdCode;GlavaCode;ParaCode;QuestCode");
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
        quint64 before = 0;
        const auto reopen = [&] {
            quest.close();
            before = fb::blobBytesRead();
        };
        const qint64 best = runsOf(Runs, {[&] { quest.open(); }, reopen}).best;
        *bytes = fb::blobBytesRead() - before;
        if (quest.recordCount() != Items)
            qFatal("opened %d rows", quest.recordCount());
        return best;
    };
    quint64 fullBytes = 0;
    const qint64 dsFullOpen = measureOpen({}, &fullBytes);
    quint64 deferredBytes = 0;
    const qint64 dsOpen = measureOpen({"PictBody"}, &deferredBytes);

    // ---- post
    int round = 0;
    const quint64 statementsBefore = data::statementsExecuted();
    const auto postItem = [&] {
        const int code = PictureEvery * (10 + round);
        if (!quest.locate("SysQuestCode;SysQuestLevel", {code, 1}))
            qFatal("item %d not found", code);
        quest.edit();
        quest.fieldByName("QuestText")
            .setAsString(QStringLiteral("Изменённый текст %1").arg(round));
        quest.post();
        data::applyAndCommit(quest);
        if (!quest.locate("SysQuestCode;SysQuestLevel", {code, 1}))
            qFatal("item %d lost", code);
        ++round;
    };
    const qint64 post = runsOf(Runs, postItem).best;
    const quint64 postStatements = (data::statementsExecuted() - statementsBefore) / Runs;
    const data::Bookmark posted = quest.bookmark();
    const qint64 recount = runsOf(Runs, [&] {
                               docs.refresh();
                               docs.locate("TemaCode;TemaLevel;DocCode;DocLevel", {1, 1, 1, 1});
                           }).best;
    if (!quest.gotoBookmark(posted))
        qFatal("the document list's reload read the items again");
    if (quest.fieldByName("PictBody").asBytes() !=
        picture(quest.fieldByName("SysQuestCode").asInteger()))
        qFatal("the picture changed");
    tr.commit();

    std::printf("open %d items (%d pictures of %d KB), best of %d runs:\n", Items,
                picturesOf(Items), PictureBytes / 1024, Runs);
    printBaseline({"the least work", "one unordered select of every column but the picture, "
                                     "every value kept, the items ordered in memory"});
    printRatio("  DataSet, pictures deferred", ms(dsOpen), ms(fbOpen), 1.5);
    std::printf("    picture bytes read %llu\n", (unsigned long long)deferredBytes);
    std::printf("  DataSet, pictures read at open (no goal: it reads every picture): %.1f ms, "
                "ratio %.2f, picture bytes read %llu\n",
                ms(dsFullOpen), double(dsFullOpen) / double(fbOpen), (unsigned long long)fullBytes);
    printRatio("post of a changed item with a picture, against the deferred open", ms(post),
               ms(dsOpen), 0.1);
    std::printf("    %llu statements\n", (unsigned long long)postStatements);
    std::printf("document list reloaded with its counts, the items left alone (no goal: it counts "
                "the document's items): %.1f ms\n",
                ms(recount));
    return 0;
}
