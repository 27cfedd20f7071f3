// The item search of the test-item editor over 100 000 items in ten documents of one theme,
// a word found in 100 of them spread over every document (the first hit in document 8), on a
// fresh embedded question bank. The editor stands on document 1 before every run.
//   base: the Firebird layer running the CONTAINING select and fetching every hit, then the
//         items of the first hit's document (every column but the picture);
//   ours: the editor's search of the word until its lists stand on the first hit (theme,
//         document, item, answers).
// The two sides run alternately; each figure is the best and the median of the runs.
#include "Bank.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "EditorSession.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FindPanel.h"
#include "HandSql.h"
#include "OffscreenApp.h"
#include "Quest.h"
#include "QuestSearch.h"
#include "ScriptedResponder.h"
#include "Verdict.h"

#include <QApplication>
#include <cstdio>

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

// The Firebird layer's side: every hit fetched, then the items of the first hit's document.
void rawSearch(fb::Transaction* tr)
{
    fb::Statement find(tr);
    find.prepare(bank::FoundSelect +
                 QStringLiteral(" where QuestText CONTAINING :FindText ORDER BY SysQuestCode, "
                                "SysQuestLevel"));
    find.setParam(QStringLiteral("FindText"), Word);
    find.execute();
    int hits = 0;
    QVariant doc;
    while (find.fetch()) {
        if (hits++ == 0)
            doc = find.value(5);
        for (int c = 0; c < find.columnCount(); ++c)
            find.value(c);
    }
    fb::Statement items(tr);
    items.prepare(
        QStringLiteral("select SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
                       "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, "
                       "QuestText, HelpFile, PictFile, PictComment from Quest where "
                       "TemaCode = 1 and TemaLevel = 1 and DocCode = :DocCode and "
                       "DocLevel = 1 order by RazdCode, GlavaCode, ParaCode, QuestCode"));
    const int rows = bench::readAll(items, {{"doccode", doc}});
    if (hits != Items / HitEvery || rows != Items / Documents)
        qFatal("raw search: %d hits, %d items", hits, rows);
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
    const auto figures = bench::compare(Runs, [&] { rawSearch(&tr); }, {search, toFirstDocument});
    tr.commit();
    delete fmQuest;

    std::printf("word search over %d items, %d hits in %d documents:\n", Items, Items / HitEvery,
                Documents);
    bench::print("  editor search until the first hit shows (ours)",
                 {"the Firebird layer",
                  "the CONTAINING select with every hit read (the hits are what the search "
                  "steps through), then the first hit's document's items, every value read"},
                 figures, 1.5);
    return 0;
}
