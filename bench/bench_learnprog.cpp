// Training by programme over a 100 000-item bank (50 themes of 10 documents, 200 items a
// document; the programme holds every fifth item: 20 000 items, 40 a document), on a fresh
// embedded database:
//   open: the form of the programme opened (its four datasets, the first theme, document and
//         questions) / the least work by hand: the programme with its item count, its themes
//         and the first theme's documents with theirs (the keys grouped, then the names
//         joined), every value read, and the first document's items without picture bytes
//         read unordered, kept and ordered in memory by their address (the values straight
//         from the row, as the datasets read them);
//   theme: a move to another theme (its documents and the first document's questions) / the
//         theme's documents and the document's items, by hand;
//   document: a move to another document of the theme (its questions) / its items by hand.
// The two sides of a figure run alternately; each figure is the best and the median of the
// runs, and a move's worst time is shown against the 0.1 s in which a user sees no pause.
#include "Bank.h"
#include "DataSet.h"
#include "FbTransaction.h"
#include "LearnProg.h"
#include "OffscreenApp.h"
#include "ProgrammeLeastWork.h"
#include "TestHost.h"
#include "Verdict.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Runs = 15;

const bench::ProgrammeBank Bank{
    .themes = 50,
    .docsPerTheme = 10,
    .itemsPerDoc = 200,
    .programme = QStringLiteral("Программа"),
    .docName = QStringLiteral("'Документ ' || :d"),
    .address = QStringLiteral("1, mod(:c, 7), mod(:c, 13), :c"),
    .text = bench::questText("c"),
    .helpFile = QStringLiteral("'rules/part' || mod(:c, 9) || '.htm'"),
    .inProgramme = QStringLiteral("mod(:c, 5) = 0"),
};

const bench::Baseline OpenByHand{
    "the least work by hand",
    "the programme and its item count, its themes with counts, a theme's documents with counts "
    "(the keys grouped, then the names joined), a document's items of the programme without "
    "picture bytes read unordered, kept and ordered in memory by their address, every value "
    "read straight from the row"};
const bench::Baseline ThemeByHand{"the least work by hand",
                                  "the theme's documents with counts (the keys grouped, then the "
                                  "names joined) and its first document's items of the "
                                  "programme, unordered, kept and ordered in memory"};
const bench::Baseline DocumentByHand{"the least work by hand",
                                     "the document's items of the programme without picture "
                                     "bytes, unordered, kept and ordered in memory"};

} // namespace

int main(int argc, char* argv[])
{
    bench::OffscreenApp app(argc, argv);
    bench::FreshBank bank;
    std::printf("bank of %d items filled in %.1f s\n",
                Bank.themes * Bank.docsPerTheme * Bank.itemsPerDoc,
                bench::ms(bench::timeOf([&] { bench::fill(*bank.db, Bank); })) / 1000);

    TestHost host;
    host.useDatabase(DatabaseKind::QuestionBank, bank.path);
    host.paths().TempDir = bank.dir() + QLatin1Char('/');
    host.CurProgCode = 1;
    host.CurProgLevel = 1;

    {
        TfmLearnProg form(nullptr, QString());
        if (form.dstProg->fieldByName(QStringLiteral("QCNT")).asInteger() != 20000 ||
            form.dstTema->recordCount() != 50 || form.dstTemaDoc->recordCount() != 10 ||
            form.dstProgQuest->recordCount() != 40)
            qFatal("the form does not show the programme's 50 themes of 10 documents");
    }
    fb::Transaction tr(host.DB_BTZ());
    tr.start();
    bench::ProgrammeBrowsing byHand(&tr);

    const auto open = bench::compare(
        Runs,
        [&] {
            byHand.programme();
            byHand.themes();
            byHand.docs(1);
            byHand.items(1, 1);
        },
        [&] { delete new TfmLearnProg(nullptr, QString()); });
    bench::print("open the programme (the form)", OpenByHand, open, 1.5);

    TfmLearnProg form(nullptr, QString());
    const auto themeMove = bench::compare(
        Runs,
        [&](int i) {
            const int theme = i % 49 + 2;
            byHand.docs(theme);
            byHand.items(theme, (theme - 1) * 10 + 1);
        },
        [&](int i) {
            form.dstTema->setRecNo(i % 2 == 0 ? i % 49 + 2 : 1);
            if (form.dstProgQuest->recordCount() != 40)
                qFatal("a theme's document shows %d questions", form.dstProgQuest->recordCount());
        });
    bench::print("move to another theme (the form)", ThemeByHand, themeMove, 1.5);

    const auto docMove = bench::compare(
        Runs, [&](int i) { byHand.items(1, i % 9 + 2); },
        [&](int i) {
            form.dstTemaDoc->setRecNo(i % 2 == 0 ? i % 9 + 2 : 1);
            if (form.dstProgQuest->recordCount() != 40)
                qFatal("a document shows %d questions", form.dstProgQuest->recordCount());
        });
    bench::print("move to another document (the form)", DocumentByHand, docMove, 1.5);
    std::printf("no visible pause (every move under 100 ms): %s\n",
                bench::met(bench::ms(std::max(themeMove.second.worst, docMove.second.worst)), 100));
    tr.commit();
    return 0;
}
