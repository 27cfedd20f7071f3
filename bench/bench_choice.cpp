// Choosing a test's programme in a 100 000-item bank: a programme of 50 000 items (200
// themes of 10 documents, 25 items each) read into the plan and shown on the plan panel, as
// the free-format form does when a programme is picked; and a template of it (a count on
// every document, every fifth pair of documents grouped) loaded and shown, as the template
// list does before the test form opens. Against the least work each needs, by hand through
// the Firebird layer: one grouped select of the programme's items by theme and document (and
// for the template its stored rows). Goal: at most twice that, and under 0.3 s.
#include "Bank.h"
#include "DBGrid.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HandSql.h"
#include "OffscreenApp.h"
#include "PlanPanel.h"
#include "PlanSource.h"
#include "ProgrammeLeastWork.h"
#include "SqlRows.h"
#include "Verdict.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr int kThemes = 200;
constexpr int kDocsPerTheme = 10;
constexpr int kItemsPerPair = 25;

// Themes 1..200 hold the programme; themes 201..400 the other half of the bank. The template
// asks 2 of every document of the programme, its first two documents of a theme grouped.
void fillBank(fb::Database& db)
{
    bench::fill(db, {.themes = 2 * kThemes,
                     .docsPerTheme = kDocsPerTheme,
                     .itemsPerDoc = kItemsPerPair,
                     .inProgramme = QStringLiteral(":t <= %1").arg(kThemes)});
    testenv::execute(
        db, QStringList{"insert into Task values (1, 'Шаблон', 1, 1, 1)",
                        QStringLiteral("insert into TaskList select 1, TemaCode, 1, DocCode, 1, "
                                       "2, iif(DocCode - (TemaCode - 1) * %2 <= 2, 1, 0) from "
                                       "TemaDoc where TemaCode <= %1")
                            .arg(kThemes)
                            .arg(kDocsPerTheme)});
}

// The least work: the grouped select, for a template also its stored rows.
void leastWork(fb::Database& db, bool withTemplate)
{
    fb::Transaction tr(&db);
    tr.start();
    fb::Statement grouped(&tr);
    grouped.prepare(bench::planGroupedSelect(withTemplate));
    if (bench::readAll(grouped) != kThemes * kDocsPerTheme)
        qFatal("the grouped select missed documents");
    if (withTemplate) {
        fb::Statement stored(&tr);
        stored.prepare(QString::fromLatin1(bench::TemplateRowsSelect));
        bench::readAll(stored);
    }
    tr.commit();
}

const bench::Baseline PickBaseline{
    "one grouped select",
    "the programme's items grouped by theme and document with names and counts, every value "
    "read"};
const bench::Baseline TemplateBaseline{
    "one grouped select and the template's rows",
    "the grouped select with each document's link to its theme, then the template's TaskList "
    "rows, every value read"};

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApp app(argc, argv);
    bench::FreshBank bank;
    fillBank(*bank.db);
    fb::Database* db = bank.db.get();

    // The panel as the test form lays it out.
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* temas = new DBGrid(&form);
    auto* docs = new DBGrid(&form);
    auto* group = new QPushButton(&form);
    auto* ungroup = new QPushButton(&form);
    auto* all = new QLabel(&form);
    auto* tema = new QLabel(&form);
    auto* chosen = new QLabel(&form);
    for (QWidget* w :
         std::initializer_list<QWidget*>{temas, docs, group, ungroup, all, tema, chosen})
        layout->addWidget(w);
    TPlanPanel panel(&form, {temas, docs, group, ungroup, all, tema, chosen, nullptr});
    form.resize(900, 700);
    form.show();
    QApplication::processEvents();

    fb::Transaction tr(db);
    const auto programme = [&] {
        tr.start();
        panel.setPlan({});
        panel.setPlan(
            TestComposition(plansource::readProgramme(db, &tr, 1, 1, plansource::PlanDocs::All)));
        QApplication::processEvents();
        tr.commit();
    };
    const auto fromTemplate = [&] {
        tr.start();
        TestComposition plan(
            plansource::readProgramme(db, &tr, 1, 1, plansource::PlanDocs::Linked));
        plan.LoadTemplate(plansource::readTemplate(db, &tr, 1));
        panel.setPlan(std::move(plan));
        QApplication::processEvents();
        tr.commit();
    };

    leastWork(*db, false);
    programme();
    const auto picked = bench::compare(
        7, [&] { leastWork(*db, false); }, programme);
    std::printf("bench_choice: programme of %d items in %d themes x %d documents; plan shows "
                "%d available\n",
                kThemes * kDocsPerTheme * kItemsPerPair, kThemes, kDocsPerTheme,
                panel.plan().Available());
    bench::print("  pick the programme and show it (ours)", PickBaseline, picked, 2.0);

    fromTemplate();
    const auto loaded = bench::compare(
        7, [&] { leastWork(*db, true); }, fromTemplate);
    std::printf("  template: %d questions chosen\n", panel.plan().Selected());
    bench::print("  load the template and show it (ours)", TemplateBaseline, loaded, 2.0);
    std::printf("  goal: each under 300 ms: %s\n",
                bench::met(bench::ms(std::max(picked.second.median, loaded.second.median)), 300));
    return 0;
}
