// Adding and removing a section of 10 000 items in the programme items form against the
// Firebird layer alone, on a fresh embedded question bank: one theme and document with 20 000
// items in two sections of 10 000.
//   add, ours:    the form in the addition state on an empty programme, the section's scope,
//                 "Добавить" answered Yes, until the lists show again;
//   add, base:    the same candidate select, 10 000 prepared inserts, commit, and the four
//                 list selects of the addition state fetched whole;
//   remove, ours: the form in the removal state on a programme of all 20 000 items, the
//                 section's scope, "Исключить" answered Yes, until the lists show again;
//   remove, base: the candidate select, 10 000 prepared deletes, commit, the four list
//                 selects of the removal state.
// Every run works on programmes of its own (the form is made before its run's clock starts).
// Each figure is the best and the median of the runs; at the end both sides' programmes are
// compared.
#include "Bank.h"
#include "DataSet.h"
#include "EditorSession.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HandSql.h"
#include "OffscreenApp.h"
#include "ProgQuest.h"
#include "ProgQuestLists.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "Verdict.h"

#include <cstdio>
#include <memory>

using progquest::Membership;

namespace {

constexpr int Section = 10000;
constexpr int Runs = 3;
// Programmes of run r: 100 + r (add, base), 200 + r (add, ours), 300 + r and 400 + r (remove,
// base and ours; they hold every item).
constexpr int AddBase = 100;
constexpr int AddOurs = 200;
constexpr int RemoveBase = 300;
constexpr int RemoveOurs = 400;

const char* const FillBank =
    "execute block as"
    " declare i integer = 0; declare r integer = 1;"
    " begin"
    "  while (i < %1) do begin"
    "   insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,"
    "    DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText)"
    "    values (:i + 1, 1, 1, 1, 1, 1, :i / %2 + 1, mod(:i / 100, 100) + 1,"
    "    mod(:i / 10, 10) + 1, mod(:i, 10) + 1, mod(:i, 4) + 1, %4);"
    "   i = i + 1;"
    "  end"
    "  while (r <= %3) do begin"
    "   insert into Programm values (100 + :r, 1, 100 + :r, 'Добавление, база ' || :r);"
    "   insert into Programm values (200 + :r, 1, 200 + :r, 'Добавление ' || :r);"
    "   insert into Programm values (300 + :r, 1, 300 + :r, 'Исключение, база ' || :r);"
    "   insert into Programm values (400 + :r, 1, 400 + :r, 'Исключение ' || :r);"
    "   insert into QuestProg select 300 + :r, 1, SysQuestCode, SysQuestLevel from Quest;"
    "   insert into QuestProg select 400 + :r, 1, SysQuestCode, SysQuestLevel from Quest;"
    "   r = r + 1;"
    "  end"
    " end";

// The base side: the candidates, one prepared write each, commit, the four lists (the
// statements the form shows them with).
void baseSide(fb::Database* db, int prog, Membership m, const QStringList& lists)
{
    const QVariantMap keys{{"progcode", prog}, {"proglevel", 1}, {"temacode", 1}, {"temalevel", 1},
                           {"doccode", 1},     {"doclevel", 1},  {"razdcode", 1}};
    fb::Transaction tr(db);
    tr.start();
    fb::Statement candidates(&tr);
    candidates.prepare(QStringLiteral("select q.SysQuestCode, q.SysQuestLevel from Quest q where "
                                      "q.TemaCode = 1 and q.TemaLevel = 1 and q.DocCode = 1 and "
                                      "q.DocLevel = 1 and q.RazdCode = 1 and %1 exists (select * "
                                      "from QuestProg qp where qp.ProgCode = :progcode and "
                                      "qp.ProgLevel = 1 and qp.SysQuestCode = q.SysQuestCode and "
                                      "qp.SysQuestLevel = q.SysQuestLevel)")
                           .arg(m == Membership::Outside ? "not" : ""));
    bench::bind(candidates, keys);
    candidates.execute();
    QList<std::pair<int, int>> items;
    while (candidates.fetch())
        items.append({candidates.value(0).toInt(), candidates.value(1).toInt()});
    fb::Statement write(&tr);
    write.prepare(m == Membership::Outside
                      ? QStringLiteral("insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, "
                                       "SysQuestLevel) values (:a, :b, :c, :d)")
                      : QStringLiteral("delete from QuestProg where ProgCode = :a and ProgLevel = "
                                       ":b and SysQuestCode = :c and SysQuestLevel = :d"));
    for (const auto& [code, level] : items)
        bench::execute(write, {prog, 1, code, level});
    tr.commit();

    fb::Transaction read(db);
    read.start();
    for (const QString& list : lists)
        bench::fetchAll(&read, list, keys);
    read.commit();
}

// The form on the programme, in the state of the membership, its scope the first item's
// section.
TfmProgQuest* openForm(int prog, Membership m)
{
    CurProgCode = prog;
    CurProgLevel = 1;
    EditMode = true;
    auto* form = new TfmProgQuest(nullptr);
    if (m == Membership::Outside)
        form->rbAddClick();
    form->dstProgQuest->first();
    form->ScopeKind = TfmProgQuest::Scope::Section;
    return form;
}

// Run r works on programmes baseProg + r and oursProg + r (from 1); the form of a run is made
// before its time starts.
std::pair<bench::Figure, bench::Figure> measure(fb::Database* db, int baseProg, int oursProg,
                                                Membership m)
{
    std::unique_ptr<TfmProgQuest> form(openForm(oursProg + 1, m));
    const QStringList lists{form->dstProg->selectSql(), form->dstTema->selectSql(),
                            form->dstTemaDoc->selectSql(), form->dstProgQuest->selectSql()};
    form.reset();
    int run = 0;
    QList<quint64> statements;
    const auto baseRun = [&](int r) { baseSide(db, baseProg + r + 1, m, lists); };
    const auto formRun = [&] {
        const quint64 before = data::statementsExecuted();
        if (m == Membership::Outside)
            form->bAddClick();
        else
            form->bDelClick();
        statements << data::statementsExecuted() - before;
    };
    const auto nextForm = [&] {
        form.reset();
        form.reset(openForm(oursProg + ++run, m));
    };
    const auto figures = bench::compare(Runs, baseRun, {formRun, nextForm});
    form.reset();
    if (qEnvironmentVariableIsSet("STATEMENTS"))
        for (quint64 count : statements)
            std::printf("  ours ran %llu statements\n", (unsigned long long)count);
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::OffscreenApp app(argc, argv);
    bench::FreshBank bank;
    fb::Database* db = bank.db.get();
    const qint64 fillTime = bench::timeOf([&] {
        testenv::execute(*db, QStringList{
                                  "insert into Tema values (1, 1, 'Электробезопасность')",
                                  "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, "
                                  "'Правила')",
                                  "insert into TemaDoc values (1, 1, 1, 1)",
                                  QString::fromUtf8(FillBank)
                                      .arg(2 * Section)
                                      .arg(Section)
                                      .arg(Runs)
                                      .arg(bench::questText("i")),
                              });
    });
    std::printf("%d items, %d programmes of %d filled in %.1f s\n", 2 * Section, 2 * Runs,
                2 * Section, bench::ms(fillTime) / 1000);
    std::fflush(stdout);

    bench::EditorSession session(bank.path);
    ScriptedResponder dialogs;
    dialogs.setDefaultAnswer(dlg::Answer::Yes);

    const auto add = measure(db, AddBase, AddOurs, Membership::Outside);
    const auto remove = measure(db, RemoveBase, RemoveOurs, Membership::Inside);
    if (!dialogs.failures().isEmpty() || dialogs.messages().size() != 2 * Runs)
        qFatal("the forms asked %d questions", int(dialogs.messages().size()));

    const auto members = [&](int prog) {
        return testenv::selectRows(*db, QStringLiteral("select count(*), min(SysQuestCode), "
                                                       "max(SysQuestCode) from QuestProg where "
                                                       "ProgCode = %1")
                                            .arg(prog));
    };
    for (int r = 1; r <= Runs; ++r) {
        if (members(AddBase + r) != members(AddOurs + r) ||
            members(AddOurs + r) != QStringList{QStringLiteral("10000/1/10000")})
            qFatal("the added sections differ");
        if (members(RemoveBase + r) != members(RemoveOurs + r) ||
            members(RemoveOurs + r) != QStringList{QStringLiteral("10000/10001/20000")})
            qFatal("the removed sections differ");
    }

    std::printf("a section of %d items, %d runs\n", Section, Runs);
    bench::print("add to an empty programme (the form):",
                 {"one select, the inserts, the lists",
                  "one select of the section's items, 10 000 prepared inserts, a commit, the four "
                  "lists the form shows"},
                 add, 2.0);
    bench::print("remove from a programme of 20 000 (the form):",
                 {"one select, the deletes, the lists",
                  "one select of the section's items, 10 000 prepared deletes, a commit, the four "
                  "lists the form shows"},
                 remove, 2.0);
    return 0;
}
