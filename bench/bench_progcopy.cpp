// Copies every theme of a 10 000-item programme (20 themes of 10 documents of 50 items) into
// an empty programme with the copy form's ">>" (until the form is enabled again), against
// the least work by hand through the Firebird layer: one select of the source's items that
// the target lacks, 10 000 prepared inserts, a commit and the six lists the form shows read
// again. Goal: at most twice that.
#include "BenchSql.h"
#include "Compare.h"
#include "DataSet.h"
#include "EditorHost.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "ProgCopy.h"
#include "ScriptedResponder.h"
#include "dmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr int kThemes = 20;
constexpr int kDocsPerTheme = 10;
constexpr int kItemsPerDoc = 50; // 10 000 items

// Programme 1 with every item, programme 2 empty, both of level 1.
void fillBank(fb::Database& db)
{
    fb::Transaction tr(&db);
    tr.start();
    fb::executeImmediate(&tr, QStringLiteral("insert into Programm values (1, 1, 1, 'Источник')"));
    fb::executeImmediate(&tr, QStringLiteral("insert into Programm values (2, 1, 2, 'Цель')"));
    fb::Statement theme(&tr), doc(&tr), link(&tr), quest(&tr), member(&tr);
    theme.prepare(QStringLiteral("insert into Tema values (:TemaCode, 1, :TemaName)"));
    doc.prepare(QStringLiteral("insert into Doc values (:DocCode, 1, :DocName, '')"));
    link.prepare(QStringLiteral("insert into TemaDoc values (:TemaCode, 1, :DocCode, 1)"));
    quest.prepare(QStringLiteral(
        "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, "
        "RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) values (:SysQuestCode, "
        "1, :TemaCode, 1, :DocCode, 1, 1, 1, 1, :QuestCode, 1, 'Вопрос')"));
    member.prepare(QStringLiteral("insert into QuestProg values (1, 1, :SysQuestCode, 1)"));
    int docCode = 0, code = 0;
    for (int t = 1; t <= kThemes; ++t) {
        bench::execute(theme, {t, QStringLiteral("Тема %1").arg(t)});
        for (int d = 1; d <= kDocsPerTheme; ++d) {
            ++docCode;
            bench::execute(doc, {docCode, QStringLiteral("Документ %1").arg(docCode)});
            bench::execute(link, {t, docCode});
            for (int q = 1; q <= kItemsPerDoc; ++q) {
                ++code;
                bench::execute(quest, {code, t, docCode, q});
                bench::execute(member, {code});
            }
        }
    }
    tr.commit();
}

void emptyTarget(fb::Database& db)
{
    fb::Transaction tr(&db);
    tr.start();
    fb::executeImmediate(&tr, QStringLiteral("delete from QuestProg where ProgCode = 2"));
    tr.commit();
}

int fetchAll(fb::Statement& st)
{
    st.execute();
    int rows = 0;
    while (st.fetch())
        ++rows;
    return rows;
}

// The least work by hand: one select of the source programme's items that the target lacks,
// one prepared insert each, a commit, and the six lists the form shows read again.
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
    // The six lists read again: programmes, themes and documents of source and target.
    for (int i = 0; i < lists.size(); ++i) {
        fb::Statement list(&read);
        list.prepare(lists.at(i));
        for (const QString& name : list.paramNames()) {
            const QString n = name.toUpper();
            list.setParam(name, n == "CURLEVEL" ? 1 : n == "PROGCODE" ? (i % 2 ? 2 : 1) : 1);
        }
        fetchAll(list);
    }
    read.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FreshDb fresh;
    const QString path = fresh.create(dbcreate::Kind::Btz);
    std::unique_ptr<fb::Database> db = FreshDb::connect(path);
    fillBank(*db);

    EditorHost host;
    setHost(&host);
    Tdm module;
    dm = &module;
    FreshDb::attach(dm->DB_BTZ, path);
    CurLevel = 1;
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

    // A warm-up run each, then five runs of each side in turn, the target emptied before
    // each run outside the time taken.
    QList<qint64> base, ours;
    QElapsedTimer timer;
    for (int run = 0; run <= 5; ++run) {
        emptyTarget(*db);
        timer.start();
        leastWork(*db, lists);
        const qint64 direct = timer.nsecsElapsed();
        emptyTarget(*db);
        timer.start();
        formRun();
        const qint64 mine = timer.nsecsElapsed();
        if (run > 0) {
            base << direct;
            ours << mine;
        }
    }
    const auto figure = [](QList<qint64> v) {
        std::sort(v.begin(), v.end());
        return bench::Figure{v.first(), v.at(v.size() / 2)};
    };
    const int copied = form->dstProgTo->fieldByName(QStringLiteral("qCnt")).asInteger();
    std::printf("bench_progcopy: all themes of a %d-item programme (%d themes x %d documents) "
                "into an empty one, %d links in the target, %lld messages\n",
                kThemes * kDocsPerTheme * kItemsPerDoc, kThemes, kDocsPerTheme, copied,
                qlonglong(dialogs.messages().size()));
    bench::print("  \">>\" of the copy form (ours)",
                 {"one select, the inserts, the lists",
                  "one select of the source's items the target lacks, 10 000 prepared inserts, "
                  "a commit, the six lists the form shows"},
                 {figure(base), figure(ours)}, 2.0);
    delete form;
    dm = nullptr;
    setHost(nullptr);
    return 0;
}
