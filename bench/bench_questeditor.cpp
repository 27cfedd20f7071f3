// The test-item editor on one large document: 100 000 items, 1 000 of them with a 200 KB
// picture, on a fresh embedded question bank.
//   open:  the Firebird layer fetching the document's items without picture bytes / the
//          editor created and shown until its item grid shows the document's items;
//   post:  a changed question text of an item with a picture, edited and posted from the
//          item grid's navigator (numbering skipped, written, committed, counts refreshed).
//   memory: what the editor holds after its first open, against the bytes of the items'
//          data that the Firebird layer reads (integers at their width, texts at their
//          length).
// Prints the times and their ratios: the open's sides alternate over five runs (best and
// median), the post is the best of five.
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

namespace {

constexpr int Runs = 5;

void openEditor()
{
    delete fmQuest;
    fmQuest = new TfmQuest(nullptr);
    fmQuest->show();
    QApplication::processEvents();
    const int shown =
        fmQuest->findChild<DBGrid*>(QStringLiteral("ehQuestList"))->dataSet()->recordCount();
    if (shown != bench::Items)
        qFatal("the grid shows %d items", shown);
}

} // namespace

int main(int argc, char* argv[])
{
    bench::OffscreenApp app(argc, argv);
    bench::FreshBank bank;
    bench::fill(bank.db.get());
    bench::EditorSession session(bank.path);
    ScriptedResponder dialogs;

    fb::Transaction tr(dm->DB_BTZ);
    tr.start();
    // What the editor holds once open: the heap in use and the resident size before its first
    // open and after, the items read once before (the engine's caches warm).
    const qint64 itemData = bench::dataWithoutPictures(&tr);
    malloc_trim(0);
    const qint64 heapClosed = bench::heapBytes();
    const qint64 residentClosed = bench::residentBytes();
    openEditor();
    const qint64 held = bench::heapBytes() - heapClosed;
    const qint64 resident = bench::residentBytes() - residentClosed;

    const auto open = bench::compare(
        Runs, [&] { bench::fetchWithoutPictures(&tr); }, openEditor);
    tr.commit();

    DBGrid* items = fmQuest->findChild<DBGrid*>(QStringLiteral("ehQuestList"));
    data::DataSet* quest = fmQuest->dstQuest;
    // Each run edits another item with a picture, located before the time starts.
    int round = 0;
    int code = 0;
    const auto posted = [&] {
        if (quest->isEditing() || quest->fieldByName("SysQuestCode").asInteger() != code)
            qFatal("item %d not posted", code);
    };
    const auto pick = [&] {
        if (round > 0)
            posted();
        code = (bench::Items / bench::Pictures) * (10 + round);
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
    delete fmQuest;

    std::printf("item editor on %d items (%d pictures of %d KB):\n", bench::Items, bench::Pictures,
                bench::PictureBytes / 1024);
    bench::print("  editor opened until the grid shows (ours)",
                 {"the Firebird layer",
                  "one select of the document's items without picture bytes, every value read"},
                 open, 1.5);
    bench::printRatio("  post of a changed item, against the editor's open", bench::ms(post),
                      bench::ms(open.second.best), 0.1);
    std::printf("  open editor memory: %.1f MB held for %.1f MB of item data: ratio %.2f (goal "
                "<= 3); resident growth %.1f MB\n",
                double(held) / 1e6, double(itemData) / 1e6, double(held) / double(itemData),
                double(resident) / 1e6);
    return 0;
}
