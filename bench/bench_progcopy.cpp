// Copies every theme of a 10 000-item programme (20 themes of 10 documents of 50 items) into
// an empty programme with the copy form's ">>" (until the form is enabled again), against
// the least work by hand through the Firebird layer: one select of the source's items that
// the target lacks, 10 000 prepared inserts, a commit and the six lists the form shows read
// again. The target is emptied before every run, outside the time taken. Goal: at most twice
// that.
#include "Bank.h"
#include "DataSet.h"
#include "EditorSession.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HandSql.h"
#include "OffscreenApp.h"
#include "ProgCopy.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "Verdict.h"

#include <QPushButton>

#include <cstdio>

namespace {

constexpr int kThemes = 20;
constexpr int kDocsPerTheme = 10;
constexpr int kItemsPerDoc = 50; // 10 000 items

// Programme 1 with every item, programme 2 empty, both of level 1.
void fillBank(fb::Database& db)
{
    bench::fill(db, {.themes = kThemes,
                     .docsPerTheme = kDocsPerTheme,
                     .itemsPerDoc = kItemsPerDoc,
                     .programme = QStringLiteral("Источник"),
                     .docName = QStringLiteral("'Документ ' || :d")});
    testenv::execute(db, QStringLiteral("insert into Programm values (2, 1, 2, 'Цель')"));
}

// The least work by hand: one select of the source programme's items that the target lacks,
// one prepared insert each, a commit, and the six lists the form shows read again (source
// and target alternately).
void leastWork(fb::Database& db, const QStringList& lists)
{
    fb::Transaction read(&db), write(&db);
    read.start();
    write.start();
    fb::Statement items(&read), insert(&write);
    items.prepare(QStringLiteral(
        "select qp.SysQuestCode, qp.SysQuestLevel from QuestProg qp where qp.ProgCode = 1 and "
        "qp.ProgLevel = 1 and not exists (select * from QuestProg t where t.ProgCode = 2 and "
        "t.ProgLevel = 1 and t.SysQuestCode = qp.SysQuestCode and t.SysQuestLevel = "
        "qp.SysQuestLevel)"));
    items.execute();
    QList<std::pair<int, int>> keys;
    while (items.fetch())
        keys.append({items.value(0).toInt(), items.value(1).toInt()});
    insert.prepare(QStringLiteral("insert into QUESTPROG (PROGCODE, PROGLEVEL, SYSQUESTCODE, "
                                  "SysQuestLevel) values (2, 1, :SYSQUESTCODE, :SysQuestLevel)"));
    for (const auto& [code, level] : keys)
        bench::execute(insert, {code, level});
    write.commit();
    for (int i = 0; i < lists.size(); ++i)
        bench::fetchAll(&read, lists.at(i), {{"progcode", i % 2 ? 2 : 1}}, 1);
    read.commit();
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApp app(argc, argv);
    bench::FreshBank bank;
    fillBank(*bank.db);
    bench::EditorSession session(bank.path);
    ScriptedResponder dialogs(true);

    auto* form = new TfmProgCopy(nullptr);
    const QStringList lists{form->dstProgFrom->selectSql(), form->dstProgTo->selectSql(),
                            form->dstTemaFrom->selectSql(), form->dstTemaTo->selectSql(),
                            form->dstDocFrom->selectSql(),  form->dstDocTo->selectSql()};
    auto* copyAll = form->findChild<QPushButton*>(QStringLiteral("bCopyAllTem"));
    const auto formRun = [&] {
        form->dstProgFrom->locate(QStringLiteral("ProgCode;ProgLevel"), {1, 1});
        form->dstProgTo->locate(QStringLiteral("ProgCode;ProgLevel"), {2, 1});
        copyAll->click();
    };
    const auto emptyTarget = [&] {
        testenv::execute(*bank.db, QStringLiteral("delete from QuestProg where ProgCode = 2"));
    };
    const auto byHand = [&] { leastWork(*bank.db, lists); };

    // A warm-up run each, then five runs of each side in turn.
    emptyTarget();
    byHand();
    emptyTarget();
    formRun();
    const auto figures = bench::compare(5, {byHand, emptyTarget}, {formRun, emptyTarget});
    const int copied = form->dstProgTo->fieldByName(QStringLiteral("qCnt")).asInteger();
    std::printf("bench_progcopy: all themes of a %d-item programme (%d themes x %d documents) "
                "into an empty one, %d links in the target, %lld messages\n",
                kThemes * kDocsPerTheme * kItemsPerDoc, kThemes, kDocsPerTheme, copied,
                qlonglong(dialogs.messages().size()));
    bench::print("  \">>\" of the copy form (ours)",
                 {"one select, the inserts, the lists",
                  "one select of the source's items the target lacks, 10 000 prepared inserts, "
                  "a commit, the six lists the form shows"},
                 figures, 2.0);
    delete form;
    return 0;
}
