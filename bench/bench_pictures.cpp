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
#include "BestOf.h"
#include "DataSet.h"
#include "DataSource.h"
#include "FbStatement.h"
#include "FreshDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

constexpr int Items = 100000;
constexpr int Pictures = 1000;
constexpr int PictureBytes = 200 * 1024;
constexpr int Runs = 3;

const char* const Where =
    " where TemaCode = :TemaCode and DocCode = :DocCode and TemaLevel = :TemaLevel and DocLevel "
    "= :DocLevel order by RazdCode, GlavaCode, ParaCode, QuestCode";

const char* const NoPictureColumns =
    "select SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, RazdCode, "
    "GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile, PictFile, PictComment "
    "from Quest";

QByteArray picture(int seed)
{
    QByteArray bytes(PictureBytes, Qt::Uninitialized);
    for (int i = 0; i < PictureBytes; ++i)
        bytes[i] = char((i * 13 + seed + i / 509) & 0xFF);
    return bytes;
}

void fill(fb::Database* db)
{
    fb::Transaction tr(db);
    tr.start();
    for (const char* sql :
         {"insert into Tema values (1, 1, 'Тема')",
          "insert into Doc (DocCode, DocLevel, "
          "DocName) values (1, 1, 'Правила')",
          "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Другой')",
          "insert into TemaDoc values (1, 1, 1, 1)", "insert into TemaDoc values (1, 1, 2, 1)"})
        fb::executeImmediate(&tr, QString::fromUtf8(sql));
    fb::executeImmediate(
        &tr, QStringLiteral(
                 "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                 "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
                 "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, "
                 "HelpFile, PictFile, PictComment) values (:i, 1, 1, 1, 1, 1, mod(:i, 7) + 1, "
                 "mod(:i, 5) + 1, mod(:i, 3) + 1, :i, mod(:i, 4) + 1, 'Вопрос ' || :i || ': "
                 "какое из перечисленных требований относится к порядку допуска персонала к "
                 "самостоятельной работе на объекте?', 'rules/part' || mod(:i, 9) || '.htm#p' "
                 "|| :i, iif(mod(:i, %2) = 0, '.png', null), iif(mod(:i, %2) = 0, 'Схема ' || "
                 ":i, null)); i = i + 1; end end")
                 .arg(Items)
                 .arg(Items / Pictures));
    fb::Statement put(&tr);
    put.prepare("update Quest set PictBody = :Body where SysQuestCode = :Code");
    for (int code = Items / Pictures; code <= Items; code += Items / Pictures) {
        put.setParam("Body", picture(code));
        put.setParam("Code", code);
        put.execute();
    }
    tr.commit();
}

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
    const qint64 fbOpen = bench::bestOf(Runs, [&] {
        QElapsedTimer t;
        t.start();
        fb::Statement st(&tr);
        st.prepare(QString::fromLatin1(NoPictureColumns) + QString::fromLatin1(Where));
        for (const char* p : {"TemaCode", "DocCode", "TemaLevel", "DocLevel"})
            st.setParam(QString::fromLatin1(p), 1);
        st.execute();
        int rows = 0;
        while (st.fetch()) {
            ++rows;
            for (int c = 0; c < st.columnCount(); ++c)
                if (!st.isNull(c))
                    st.value(c);
        }
        if (rows != Items)
            qFatal("fetched %d rows", rows);
        return t.nsecsElapsed();
    });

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
