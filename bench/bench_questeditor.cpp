// The test-item editor on one large document of 25 000, 100 000 and 200 000 items, every
// hundredth with a 200 KB picture, each on a fresh embedded question bank.
//   open:  the least work of showing what the editor shows (the themes and the theme's
//          documents with the items each holds, counted by one grouped select of the items'
//          keys; the Firebird layer reading every column of the document's items but the
//          picture unordered, every value kept, the items then ordered in memory by their four
//          numbers; the first item's answers) / the editor created and shown until its item
//          grid shows the document's items; at each size (the goal from 100 000 items,
//          where the form's own making no longer weighs), and its cost per item, which must
//          not grow with the items;
//   memory: the peak resident size during an open of the editor and what the editor holds
//          after it, against the bytes of the items' data that the least work keeps
//          (integers at their width, texts at their length), with the same goal sizes; the
//          least work's own peak is printed beside it (texts held in UTF-16 weigh twice their
//          length);
//   post:  (100 000 items) a changed question text of an item with a picture, edited and
//          posted from the item grid's navigator (numbering skipped, written, committed,
//          counts refreshed).
// Prints the times and their ratios: the open's sides alternate over five runs (best and
// median), each freeing what its last run held before it starts, untimed; the post is the best
// of five.
#include "Bank.h"
#include "BigDocument.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "EditorSession.h"
#include "FbTransaction.h"
#include "Memory.h"
#include "OffscreenApp.h"
#include "Quest.h"
#include "ScriptedResponder.h"
#include "Verdict.h"

#include <QApplication>
#include <cstdio>
#include <malloc.h>
#include <optional>

namespace {

constexpr int Runs = 5;
constexpr int Sizes[] = {25000, bench::Items, 200000};

// The editor made and shown (the one before closed untimed, as a benchmark's before-step).
void openEditor(int items)
{
    fmQuest = new TfmQuest(nullptr);
    fmQuest->show();
    QApplication::processEvents();
    const int shown =
        fmQuest->findChild<DBGrid*>(QStringLiteral("ehQuestList"))->dataSet()->recordCount();
    if (shown != items)
        qFatal("the grid shows %d items", shown);
}

// The post of a changed item with a picture, best of the runs; each run edits another item,
// located before the time starts.
qint64 measurePost()
{
    DBGrid* items = fmQuest->findChild<DBGrid*>(QStringLiteral("ehQuestList"));
    data::DataSet* quest = fmQuest->dstQuest;
    int round = 0;
    int code = 0;
    const auto posted = [&] {
        if (quest->isEditing() || quest->fieldByName("SysQuestCode").asInteger() != code)
            qFatal("item %d not posted", code);
    };
    const auto pick = [&] {
        if (round > 0)
            posted();
        code = bench::PictureEvery * (10 + round);
        if (!quest->locate("SysQuestCode;SysQuestLevel", {code, 1}))
            qFatal("item %d not found", code);
    };
    const auto edit = [&] {
        items->clickNavigatorButton(DBNavigator::Button::Edit);
        quest->fieldByName("QuestText")
            .setAsString(QStringLiteral("Изменённый текст %1").arg(round));
        items->clickNavigatorButton(DBNavigator::Button::Post);
        QApplication::processEvents();
        ++round;
    };
    const qint64 post = bench::runsOf(Runs, {edit, pick}).best;
    posted();
    if (quest->fieldByName("PictBody").asBytes() !=
        bench::picture(quest->fieldByName("SysQuestCode").asInteger()))
        qFatal("the picture changed");
    return post;
}

struct Size
{
    int items = 0;
    std::pair<bench::Figure, bench::Figure> open;
    qint64 itemData = 0;
    qint64 held = 0;          // heap the open editor holds
    qint64 resident = 0;      // resident growth it leaves
    qint64 peak = 0;          // peak resident growth during its open
    qint64 leastWorkPeak = 0; // the same of the least work, for comparison
};

// The peak resident growth while f runs, from a trimmed heap.
template <typename F> qint64 peakGrowth(F f)
{
    malloc_trim(0);
    const qint64 before = bench::residentBytes();
    if (!bench::resetPeakResident())
        qFatal("the peak resident size cannot be reset");
    f();
    return bench::peakResidentBytes() - before;
}

Size measureSize(int items, qint64* post)
{
    bench::FreshBank bank;
    bench::fill(bank.db.get(), items);
    bench::EditorSession session(bank.path);

    Size size;
    size.items = items;
    fb::Transaction tr(dm->DB_BTZ);
    tr.start();
    // The items read once before and the editor opened once (the engine's caches and Qt's
    // warm), then what an open needs at its height and what the open editor holds.
    size.itemData = bench::dataWithoutPictures(&tr);
    std::optional<bench::ItemEditorShown> leastWork(std::in_place, &tr, items);
    leastWork.reset();
    openEditor(items);
    delete fmQuest;
    size.leastWorkPeak = peakGrowth([&] { leastWork.emplace(&tr, items); });
    leastWork.reset();
    malloc_trim(0);
    const qint64 heapClosed = bench::heapBytes();
    const qint64 residentClosed = bench::residentBytes();
    size.peak = peakGrowth([&] { openEditor(items); });
    size.held = bench::heapBytes() - heapClosed;
    size.resident = bench::residentBytes() - residentClosed;

    size.open =
        bench::compare(Runs, {[&] { leastWork.emplace(&tr, items); }, [&] { leastWork.reset(); }},
                       {[&] { openEditor(items); }, [] { delete fmQuest; }});
    leastWork.reset();
    tr.commit();
    if (post)
        *post = measurePost();
    delete fmQuest;
    return size;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::OffscreenApp app(argc, argv);
    ScriptedResponder dialogs;

    std::vector<Size> sizes;
    qint64 post = 0;
    for (int items : Sizes) {
        const Size size = measureSize(items, items == bench::Items ? &post : nullptr);
        sizes.push_back(size);
        std::printf("item editor on %d items (%d pictures of %d KB):\n", items,
                    bench::picturesOf(items), bench::PictureBytes / 1024);
        const bench::Baseline leastWork{
            "the least work",
            "the themes and the theme's documents with their item counts (one select of the "
            "items' keys grouped by theme and document), one unordered select of the "
            "document's items without picture bytes, every value kept, the items ordered in "
            "memory by their four numbers, and the first item's answers"};
        const double peak = double(size.peak) / 1e6;
        const double held = double(size.held) / 1e6;
        const double data = double(size.itemData) / 1e6;
        if (items >= bench::Items) {
            bench::print("  editor opened until the grid shows (ours)", leastWork, size.open, 1.5);
            bench::printRatio("  peak resident growth during the open, against the items' data",
                              peak, data, 3, "MB");
            bench::printRatio("  heap the open editor holds, against the items' data", held, data,
                              3, "MB");
        } else {
            // A small document: the making of the form itself weighs as much as its items.
            bench::printBaseline(leastWork);
            std::printf("  editor opened until the grid shows: best %.2f ms, median %.2f ms "
                        "against %.2f ms, %.2f ms (ratio %.2f, no goal at this size)\n",
                        bench::ms(size.open.second.best), bench::ms(size.open.second.median),
                        bench::ms(size.open.first.best), bench::ms(size.open.first.median),
                        double(size.open.second.median) / double(size.open.first.median));
            std::printf("  peak resident growth during the open %.1f MB, the heap the open editor "
                        "holds %.1f MB, for %.1f MB of the items' data (no goal at this size)\n",
                        peak, held, data);
        }
        std::printf("  resident growth the open editor leaves: %.1f MB; the least work's own peak "
                    "resident growth %.1f MB (%.2f of the items' data)\n",
                    double(size.resident) / 1e6, double(size.leastWorkPeak) / 1e6,
                    double(size.leastWorkPeak) / double(size.itemData));
        if (items == bench::Items)
            bench::printRatio("  post of a changed item, against the editor's open",
                              bench::ms(post), bench::ms(size.open.second.best), 0.1);
    }
    // The cost of an item must not grow with the items: the largest document's against the
    // smallest's (medians).
    const auto perItem = [](const Size& s) {
        return double(s.open.second.median) / 1e3 / double(s.items);
    };
    std::printf("editor's open per item:");
    for (const Size& s : sizes)
        std::printf(" %d items %.2f us;", s.items, perItem(s));
    std::printf("\n");
    bench::printRatio("  per item, largest against smallest", perItem(sizes.back()),
                      perItem(sizes.front()), 1.2, "us");
    return 0;
}
