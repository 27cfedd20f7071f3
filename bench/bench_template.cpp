// Opens the template editor on a programme of 100 themes of 30 documents whose template
// has a count on every document, and saves it (3 000 TaskList rows), against the least work
// by hand through the Firebird layer: one grouped select of the programme's items by theme
// and document, the template's rows, and in one transaction the update, the delete and
// 3 000 prepared inserts. Goal: at most twice that.
#include "BenchSql.h"
#include "Compare.h"
#include "DataSet.h"
#include "EditorHost.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "PlanLeastWork.h"
#include "ScriptedResponder.h"
#include "TaskCard.h"
#include "dmMain.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kThemes = 100;
constexpr int kDocsPerTheme = 30; // 3 000 documents, one item each

// Programme 1 with every item; template 1 with a count of 1 on every document.
void fillBank(fb::Database& db)
{
    fb::Transaction tr(&db);
    tr.start();
    fb::executeImmediate(&tr, QStringLiteral("insert into Programm values (1, 1, 1, "
                                             "'Электробезопасность персонала, IV группа')"));
    fb::executeImmediate(&tr, QStringLiteral("insert into TestOpt (TestCode, TestName) values "
                                             "(1, 'Экзамен')"));
    fb::executeImmediate(&tr, QStringLiteral("insert into Task values (1, 'Шаблон', 1, 1, 1)"));
    fb::Statement theme(&tr), doc(&tr), link(&tr), quest(&tr), member(&tr), row(&tr);
    theme.prepare(QStringLiteral("insert into Tema values (:TemaCode, 1, :TemaName)"));
    doc.prepare(QStringLiteral("insert into Doc values (:DocCode, 1, :DocName, '')"));
    link.prepare(QStringLiteral("insert into TemaDoc values (:TemaCode, 1, :DocCode, 1)"));
    quest.prepare(QStringLiteral(
        "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, "
        "RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) values (:SysQuestCode, "
        "1, :TemaCode, 1, :DocCode, 1, 1, 1, 1, :QuestCode, 1, 'Вопрос')"));
    member.prepare(QStringLiteral("insert into QuestProg values (1, 1, :SysQuestCode, 1)"));
    row.prepare(QStringLiteral("insert into TaskList values (1, :TemaCode, 1, :DocCode, 1, 1, 0)"));
    int docCode = 0;
    for (int t = 1; t <= kThemes; ++t) {
        bench::execute(theme, {t, QStringLiteral("Тема %1").arg(t)});
        for (int d = 1; d <= kDocsPerTheme; ++d) {
            ++docCode;
            bench::execute(doc, {docCode, QStringLiteral("Правила по охране труда при "
                                                         "эксплуатации электроустановок, глава %1")
                                              .arg(docCode)});
            bench::execute(link, {t, docCode});
            bench::execute(quest, {docCode, t, docCode, docCode});
            bench::execute(member, {docCode});
            bench::execute(row, {t, docCode});
        }
    }
    tr.commit();
}

// The least work by hand: one grouped select of the programme's items by theme and
// document with names, counts and each document's link to its theme, the template's stored
// rows, the Task update, the delete of its rows, one prepared insert per document, a commit.
void leastWork(fb::Database& db)
{
    fb::Transaction tr(&db);
    tr.start();
    fb::Statement grouped(&tr), stored(&tr);
    grouped.prepare(bench::planGroupedSelect(true));
    grouped.execute();
    QList<QPair<int, int>> rows;
    while (grouped.fetch()) {
        for (int c = 0; c < grouped.columnCount(); ++c)
            (void)grouped.value(c);
        rows << qMakePair(grouped.value(1).toInt(), grouped.value(4).toInt());
    }
    stored.prepare(QString::fromLatin1(bench::TemplateRowsSelect));
    bench::readAll(stored);
    fb::executeImmediate(&tr, QStringLiteral("update Task set PROGCODE = 1, PROGLEVEL = 1, "
                                             "TESTCODE = 1 where TASKCODE = 1"));
    fb::executeImmediate(&tr, QStringLiteral("delete from TaskList where TaskCode = 1"));
    fb::Statement insert(&tr);
    insert.prepare(QStringLiteral(
        "insert into TaskList (TaskCode, TemaCode, TemaLevel, DocCode, DocLevel, QuestCnt, Grp) "
        "values (1, :TemaCode, 1, :DocCode, 1, 1, 0)"));
    for (const auto& [t, d] : rows)
        bench::execute(insert, {t, d});
    tr.commit();
}

const bench::Baseline LeastWork{
    "one grouped select, the rows, the inserts",
    "one grouped select of the programme's items by theme and document (names, counts, links), "
    "the template's rows, the Task update, one delete, 3 000 prepared inserts, a commit"};

void editorRun(data::DataSet& dstTask)
{
    EditMode = true;
    CurTestCode = 1;
    CurProgCode = 1;
    CurProgLevel = 1;
    auto* card = new TfmTaskCard(nullptr, &dstTask);
    card->bSaveClick();
    delete card;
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
    ScriptedResponder dialogs(true);
    data::DataSet dstTask;
    dstTask.setDatabase(dm->DB_BTZ);
    dstTask.setTransaction(dm->IBTransaction1);
    dstTask.setSelectSql(QStringLiteral("Select * from Task where TaskCode = 1"));
    dstTask.setRefreshSql(QStringLiteral("Select * from Task where TASKCODE = :TASKCODE"));
    dstTask.open();

    // A warm-up run each, then five runs of each side in turn.
    leastWork(*db);
    editorRun(dstTask);
    const auto figures = bench::compare(
        5, [&] { leastWork(*db); }, [&] { editorRun(dstTask); });
    const int stored = [&] {
        fb::Transaction tr(db.get());
        tr.start();
        fb::Statement count(&tr);
        count.prepare(QStringLiteral("select count(*) from TaskList where TaskCode = 1"));
        count.execute();
        count.fetch();
        return count.value(0).toInt();
    }();
    std::printf("bench_template: template of %d themes x %d documents, %d rows stored, "
                "%lld messages\n",
                kThemes, kDocsPerTheme, stored, qlonglong(dialogs.messages().size()));
    bench::print("  open the template editor and save (ours)", LeastWork, figures, 2.0);
    dm = nullptr;
    setHost(nullptr);
    return 0;
}
