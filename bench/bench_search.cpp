// The item search of the test-item editor over 100 000 items in ten documents of one theme,
// a word found in 100 of them spread over every document (the first hit in document 8), on a
// fresh embedded question bank. The editor stands on document 1 before every run.
//   base: the least work: the Firebird layer running the CONTAINING select unordered, every
//         hit kept (values straight from the row) and the hits ordered in memory by their
//         key, then the items of the first hit's document (every column but the picture)
//         read unordered, kept and ordered in memory by their address, and the hit's
//         answers, as the editor's lists do;
//   ours: the editor's search of the word until its lists stand on the first hit (theme,
//         document, item, answers).
// The two sides run alternately; each figure is the best and the median of the runs.
#include "Bank.h"
#include "BigDocument.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "EditorSession.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FindPanel.h"
#include "HandSql.h"
#include "ItemRows.h"
#include "OffscreenApp.h"
#include "Quest.h"
#include "QuestSearch.h"
#include "ScriptedResponder.h"
#include "Verdict.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr int Items = 100000;
constexpr int Documents = 10;
constexpr int HitEvery = 997; // prime to the ten documents: hits in all of them
constexpr int Runs = 7;
const QString Word = QStringLiteral("заземлени");

void fillBank(fb::Database* db)
{
    fb::Transaction tr(db);
    tr.start();
    fb::executeImmediate(&tr, QStringLiteral("insert into Tema values (1, 1, 'Тема')"));
    for (int doc = 1; doc <= Documents; ++doc) {
        fb::executeImmediate(&tr, QStringLiteral("insert into Doc (DocCode, DocLevel, DocName) "
                                                 "values (%1, 1, 'Документ %1')")
                                      .arg(doc));
        fb::executeImmediate(&tr,
                             QStringLiteral("insert into TemaDoc values (1, 1, %1, 1)").arg(doc));
    }
    // Item i lies in document mod(i, 10) + 1; every 997th holds the word.
    fb::executeImmediate(
        &tr,
        QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= %1) do begin "
            "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
            "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile) "
            "values (:i, 1, 1, 1, mod(:i, %2) + 1, 1, mod(:i, 7) + 1, mod(:i, 5) + 1, "
            "mod(:i, 3) + 1, :i, mod(:i, 4) + 1, 'Вопрос ' || :i || ': какое из перечисленных "
            "требований относится к порядку допуска персонала' || iif(mod(:i, %3) = 0, "
            "' при ЗАЗЕМЛЕНИИ оборудования', '') || '?', 'rules/part' || mod(:i, 9) || "
            "'.htm#p' || :i); i = i + 1; end end")
            .arg(Items)
            .arg(Documents)
            .arg(HitEvery));
    tr.commit();
}

// A hit as the search keeps it: its key, its theme and document, its text.
struct Hit
{
    int code, level, temaCode, temaLevel, docCode, docLevel;
    QString text;
};

// The least work's side: every hit kept unordered and ordered in memory by its key (the order
// the search steps in), then the first hit's document's items in their order and the hit's
// answers. The items are held in documentItems until the next run.
void rawSearch(fb::Transaction* tr, std::optional<bench::ItemsInAddressOrder>& documentItems)
{
    fb::Statement find(tr);
    find.prepare(bank::FoundSelect + QStringLiteral(" where QuestText CONTAINING :FindText"));
    find.setParam(QStringLiteral("FindText"), Word);
    find.execute();
    // FoundSelect's columns: SysQuestCode, SysQuestLevel, QuestText, TemaCode, TemaLevel,
    // DocCode, DocLevel.
    std::vector<Hit> hits;
    while (find.fetch()) {
        Hit& hit = hits.emplace_back();
        hit.code = int(bench::integerAt(find, 0));
        hit.level = int(bench::integerAt(find, 1));
        hit.temaCode = int(bench::integerAt(find, 3));
        hit.temaLevel = int(bench::integerAt(find, 4));
        hit.docCode = int(bench::integerAt(find, 5));
        hit.docLevel = int(bench::integerAt(find, 6));
        hit.text = QString(find.textLength(2), Qt::Uninitialized);
        find.readText(2, reinterpret_cast<char16_t*>(hit.text.data()));
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return std::tie(a.code, a.level) < std::tie(b.code, b.level);
    });
    if (int(hits.size()) != Items / HitEvery || hits.front().code != HitEvery)
        qFatal("raw search: %d hits", int(hits.size()));
    documentItems.emplace(tr, Items / Documents, hits.front().docCode);
    bench::readAll(tr, QString::fromLatin1(bench::ItemAnswersSelect),
                   {{"sysquestcode", hits.front().code}, {"sysquestlevel", hits.front().level}});
}

} // namespace

int main(int argc, char* argv[])
{
    bench::OffscreenApp app(argc, argv);
    bench::FreshBank bank;
    fillBank(bank.db.get());
    bench::EditorSession session(bank.path);
    ScriptedResponder dialogs;

    fmQuest = new TfmQuest(nullptr);
    fmQuest->show();
    QApplication::processEvents();
    auto* panel = fmQuest->findChild<FindPanel*>(QStringLiteral("pnlFind"));
    const auto toFirstDocument = [] {
        if (!fmQuest->dstTemaDoc->locate(QStringLiteral("DocCode;DocLevel"), {1, 1}))
            qFatal("document 1 not found");
        QApplication::processEvents();
    };

    fb::Transaction tr(dm->DB_BTZ);
    tr.start();
    // The panel's search without its dialog: the same search, locate and refresh.
    const auto search = [&] {
        if (panel->search()->run(Word, bank::wholeBankSearch()) !=
                bank::QuestSearch::Outcome::Found ||
            !bank::locateFound(fmQuest->dstTema, fmQuest->dstTemaDoc, fmQuest->dstQuest,
                               panel->search()->current()))
            qFatal("the word was not found");
        fmQuest->SetAnsType();
        QApplication::processEvents();
        if (fmQuest->dstQuest->fieldByName("SysQuestCode").asInteger() != HitEvery ||
            fmQuest->dstQuest->recordCount() != Items / Documents)
            qFatal("the editor stands on item %d",
                   fmQuest->dstQuest->fieldByName("SysQuestCode").asInteger());
    };
    std::optional<bench::ItemsInAddressOrder> documentItems;
    const auto figures = bench::compare(
        Runs, {[&] { rawSearch(&tr, documentItems); }, [&] { documentItems.reset(); }},
        {search, toFirstDocument});
    documentItems.reset();
    tr.commit();
    delete fmQuest;

    std::printf("word search over %d items, %d hits in %d documents:\n", Items, Items / HitEvery,
                Documents);
    bench::print("  editor search until the first hit shows (ours)",
                 {"the least work",
                  "the CONTAINING select unordered with every hit kept and ordered in memory by "
                  "its key (the hits are what the search steps through), then the first hit's "
                  "document's items without picture bytes, unordered, every value kept, ordered "
                  "in memory by their four numbers, and the hit's answers"},
                 figures, 1.5);
    return 0;
}
