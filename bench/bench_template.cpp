// The content program's test forms over a programme, on fresh embedded question banks:
//   template: the template editor opening a programme of 100 themes of 30 documents whose
//         template has a count on every document, and saving it (3 000 TaskList rows) / the
//         least work by hand through the Firebird layer: one grouped select of the
//         programme's items by theme and document, the template's rows, and in one
//         transaction the update, the delete and 3 000 prepared inserts;
//   tickets: the ticket editor opening a ticket set of 20 tickets of a programme of 50 000
//         items (200 themes of 10 documents, 25 items each, in a bank of 100 000) / by hand:
//         the set's tickets with their item counts, the first ticket's items, the programme's
//         themes with counts and the first theme's documents with counts (the keys grouped,
//         then the names joined), the first document's items.
// The two sides of a figure run alternately, after a warm-up run each. Goal: at most twice
// the least work for the template, 1.5 times for the tickets.
#include "Bank.h"
#include "DataSet.h"
#include "EditorSession.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HandSql.h"
#include "OffscreenApp.h"
#include "ProgrammeLeastWork.h"
#include "QCard.h"
#include "QCardSet.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "TaskCard.h"
#include "Verdict.h"

#include <cstdio>

namespace {

constexpr int kThemes = 100;
constexpr int kDocsPerTheme = 30; // 3 000 documents, one item each

// Programme 1 with every item; template 1 with a count of 1 on every document.
void fillTemplateBank(fb::Database& db)
{
    bench::fill(db, {.themes = kThemes,
                     .docsPerTheme = kDocsPerTheme,
                     .address = QStringLiteral("1, 1, 1, :d")});
    testenv::execute(db, QStringList{
                             "insert into TestOpt (TestCode, TestName) values (1, 'Экзамен')",
                             "insert into Task values (1, 'Шаблон', 1, 1, 1)",
                             "insert into TaskList select 1, TemaCode, 1, DocCode, 1, 1, 0 "
                             "from TemaDoc",
                         });
}

// The least work by hand: one grouped select of the programme's items by theme and
// document with names, counts and each document's link to its theme, the template's stored
// rows, the Task update, the delete of its rows, one prepared insert per document, a commit.
void templateByHand(fb::Database& db)
{
    fb::Transaction tr(&db);
    tr.start();
    fb::Statement grouped(&tr), stored(&tr);
    grouped.prepare(bench::planGroupedSelect(true));
    grouped.execute();
    QList<QPair<int, int>> rows;
    while (grouped.fetch()) {
        bench::readRow(grouped);
        rows << qMakePair(int(bench::integerAt(grouped, 1)), int(bench::integerAt(grouped, 4)));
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

const bench::Baseline TemplateByHand{
    "one grouped select, the rows, the inserts",
    "one grouped select of the programme's items by theme and document (names, counts, links), "
    "the template's rows, the Task update, one delete, 3 000 prepared inserts, a commit"};

void templateEditor(const bench::FreshBank& bank)
{
    bench::EditorSession session(bank.path);
    ScriptedResponder dialogs(true);
    data::DataSet dstTask;
    dstTask.setDatabase(dm->DB_BTZ);
    dstTask.setTransaction(dm->IBTransaction1);
    dstTask.setSelectSql(QStringLiteral("Select * from Task where TaskCode = 1"));
    dstTask.setRefreshSql(QStringLiteral("Select * from Task where TASKCODE = :TASKCODE"));
    dstTask.open();
    const auto editorRun = [&] {
        EditMode = true;
        CurTestCode = 1;
        CurProgCode = 1;
        CurProgLevel = 1;
        auto* card = new TfmTaskCard(nullptr, &dstTask);
        card->bSaveClick();
        delete card;
    };
    fb::Database* db = bank.db.get();
    templateByHand(*db);
    editorRun();
    const auto figures = bench::compare(
        5, [&] { templateByHand(*db); }, editorRun);
    const QString stored =
        testenv::selectRows(*db, QStringLiteral("select count(*) from TaskList where TaskCode = 1"))
            .value(0);
    std::printf("bench_template: template of %d themes x %d documents, %s rows stored, "
                "%lld messages\n",
                kThemes, kDocsPerTheme, qPrintable(stored), qlonglong(dialogs.messages().size()));
    bench::print("  open the template editor and save (ours)", TemplateByHand, figures, 2.0);
}

constexpr int kTicketThemes = 200;
constexpr int kTickets = 20;

// Programme 1 of 50 000 items in themes 1..200, the other half of the bank in 201..400; set 1
// of the programme with 20 tickets of 25 of its items.
void fillTicketBank(fb::Database& db)
{
    bench::fill(db, {.themes = 2 * kTicketThemes,
                     .docsPerTheme = 10,
                     .itemsPerDoc = 25,
                     .inProgramme = QStringLiteral(":t <= %1").arg(kTicketThemes)});
    testenv::execute(
        db, QStringList{"insert into QCardSet values (1, 'Комплект', 1, 1)",
                        QStringLiteral("execute block as declare k integer = 1; begin while "
                                       "(k <= %1) do begin insert into QCard values (1, :k, "
                                       "null); k = k + 1; end end")
                            .arg(kTickets),
                        QStringLiteral("insert into QCardList select 1, mod(SysQuestCode / 100, "
                                       "%1) + 1, SysQuestCode, 1 from Quest where SysQuestCode "
                                       "<= %2 and mod(SysQuestCode, 100) = 0")
                            .arg(kTickets)
                            .arg(kTicketThemes * 10 * 25)});
}

const bench::Baseline TicketsByHand{
    "the least work by hand",
    "the set's tickets with their item counts, the first ticket's items, the programme's themes "
    "and the first theme's documents with counts (the keys grouped, then the names joined), "
    "the first document's items, every value read"};

void ticketEditor(const bench::FreshBank& bank)
{
    bench::EditorSession session(bank.path);
    ScriptedResponder dialogs(true);
    auto* sets = new TfmQCardSet;
    if (!sets->prepareTicketEditor())
        qFatal("no ticket set");
    const auto editorRun = [&] {
        auto* editor = new TfmQCard(sets, sets->dsProg, sets->dataSource());
        if (editor->dstQCard->recordCount() != kTickets ||
            editor->dstTema->recordCount() != kTicketThemes ||
            editor->dstQuest->recordCount() != 25)
            qFatal("the ticket editor shows %d tickets, %d themes, %d items",
                   editor->dstQCard->recordCount(), editor->dstTema->recordCount(),
                   editor->dstQuest->recordCount());
        delete editor;
    };

    fb::Transaction tr(dm->DB_BTZ);
    tr.start();
    fb::Statement tickets(&tr), ticketItems(&tr);
    tickets.prepare(QStringLiteral(
        "select qc.QCardCode, qc.QCardName, (select count(*) from QCardList qcl where "
        "qcl.QCardSetCode = qc.QCardSetCode and qcl.QCardCode = qc.QCardCode) from QCard qc "
        "where qc.QCardSetCode = 1 order by qc.QCardCode"));
    ticketItems.prepare(QStringLiteral(
        "select q.TemaCode, q.TemaLevel, q.DocCode, q.DocLevel, q.SysQuestCode, q.SysQuestLevel, "
        "q.RazdCode, q.GlavaCode, q.ParaCode, q.QuestCode, q.QuestText, q.QuestType, q.HelpFile, "
        "q.PictFile from QCardList qcl join Quest q on q.SysQuestCode = qcl.SysQuestCode and "
        "q.SysQuestLevel = qcl.SysQuestLevel where qcl.QCardSetCode = 1 and qcl.QCardCode = 1"));
    bench::ProgrammeBrowsing programme(&tr);
    const auto byHand = [&] {
        bench::readAll(tickets);
        bench::readAll(ticketItems);
        programme.themes();
        programme.docs(1);
        programme.items(1, 1);
    };
    byHand();
    editorRun();
    const auto figures = bench::compare(7, byHand, editorRun);
    tr.commit();
    std::printf("bench_template: ticket set of %d tickets of a programme of %d items in %d "
                "themes\n",
                kTickets, kTicketThemes * 10 * 25, kTicketThemes);
    bench::print("  open the ticket editor (ours)", TicketsByHand, figures, 1.5);
    delete sets;
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApp app(argc, argv);
    {
        bench::FreshBank bank;
        fillTemplateBank(*bank.db);
        templateEditor(bank);
    }
    bench::FreshBank bank;
    fillTicketBank(*bank.db);
    ticketEditor(bank);
    return 0;
}
