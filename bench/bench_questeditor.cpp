// The test-item editor on one large document: 100 000 items, 1 000 of them with a 200 KB
// picture, on a fresh embedded question bank.
//   open:  the Firebird layer fetching the document's items without picture bytes / the
//          editor created and shown until its item grid shows the document's items;
//   post:  a changed question text of an item with a picture, edited and posted from the
//          item grid's navigator (numbering skipped, written, committed, counts refreshed).
// Prints the times and their ratios: the open's sides alternate over five runs (best and
// median), the post is the best of five.
#include "BestOf.h"
#include "BigDocument.h"
#include "Compare.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "FreshDb.h"
#include "Quest.h"
#include "ScriptedResponder.h"
#include "dmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int Runs = 5;

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FreshDb fresh;
    const QString path = fresh.create(dbcreate::Kind::Btz);
    {
        auto db = FreshDb::connect(path);
        bench::fill(db.get());
    }
    Tdm module;
    dm = &module;
    FreshDb::attach(dm->DB_BTZ, path);
    CurLevel = 1;
    ScriptedResponder dialogs;

    // The two sides run alternately, so that a busy machine weighs on both alike.
    fb::Transaction tr(dm->DB_BTZ);
    tr.start();
    const auto [fbOpen, open] = bench::compare(
        Runs, [&] { bench::fetchWithoutPictures(&tr); },
        [&] {
            delete fmQuest;
            fmQuest = new TfmQuest(nullptr);
            fmQuest->show();
            QApplication::processEvents();
            if (fmQuest->grid("ehQuestList")->dataSet()->recordCount() != bench::Items)
                qFatal("the grid shows %d items",
                       fmQuest->grid("ehQuestList")->dataSet()->recordCount());
        });
    tr.commit();

    DBGrid* items = fmQuest->grid("ehQuestList");
    data::DataSet* quest = fmQuest->dstQuest;
    int round = 0;
    const qint64 post = bench::bestOf(Runs, [&] {
        const int code = (bench::Items / bench::Pictures) * (10 + round);
        if (!quest->locate("SysQuestCode;SysQuestLevel", {code, 1}))
            qFatal("item %d not found", code);
        QElapsedTimer t;
        t.start();
        items->clickNavigatorButton(DBNavigator::Button::Edit);
        quest->fieldByName("QuestText")
            .setAsString(QStringLiteral("Изменённый текст %1").arg(round));
        items->clickNavigatorButton(DBNavigator::Button::Post);
        QApplication::processEvents();
        const qint64 elapsed = t.nsecsElapsed();
        if (quest->isEditing() || quest->fieldByName("SysQuestCode").asInteger() != code)
            qFatal("item %d not posted", code);
        ++round;
        return elapsed;
    });
    if (quest->fieldByName("PictBody").asBytes() !=
        bench::picture(quest->fieldByName("SysQuestCode").asInteger()))
        qFatal("the picture changed");
    delete fmQuest;

    using bench::ms;
    std::printf("item editor on %d items (%d pictures of %d KB):\n", bench::Items, bench::Pictures,
                bench::PictureBytes / 1024);
    bench::printBaseline({"the Firebird layer",
                          "one select of the document's items without picture bytes, every "
                          "value read"});
    std::printf("  Firebird layer, no picture bytes     best %8.1f ms   median %8.1f ms\n",
                ms(fbOpen.best), ms(fbOpen.median));
    std::printf("  editor opened until the grid shows   best %8.1f ms   median %8.1f ms   "
                "ratio %.2f / %.2f (goal <= 1.5)\n",
                ms(open.best), ms(open.median), double(open.best) / double(fbOpen.best),
                double(open.median) / double(fbOpen.median));
    std::printf("  post of a changed item               best %8.1f ms   %.3f of the open "
                "(goal <= 0.1)\n",
                ms(post), double(post) / double(open.best));
    return 0;
}
