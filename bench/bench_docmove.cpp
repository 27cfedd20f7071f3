// Moving a document with its items to another theme against the Firebird layer alone, on a
// fresh embedded question bank: the document holds 10 000 items at 1 000 addresses, ten
// numbers each, and the target theme's pair already holds items at the same places, so that
// every item collides and takes its address's largest number + 1;
//   ours: moveQuestsToTema in one transaction, committed;
//   base: the same reads, checks and updates by raw prepared statements (the items in
//         address order; per item the collision select, on a collision the largest number,
//         then the update by key) in one transaction, committed.
// Every run moves a document of its own. The two sides run alternately; each figure is the
// best and the median of the runs. At the end the places of both sides are compared.
#include "Compare.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "QuestMove.h"
#include "SqlRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

using namespace bench;

namespace {

constexpr int Items = 10000;
constexpr int Runs = 3;
constexpr int Stride = 100000; // keys of document d: d * Stride + item, + Items in the target

// Documents 1..%1, each in themes 1 and 2; item i at address
// (i / 1000 + 1).(i / 100 mod 10 + 1).(i / 10 mod 10 + 1), number i mod 10 + 1.
const char* const FillBank =
    "execute block as"
    " declare d integer = 1; declare i integer; declare t integer;"
    " begin"
    "  while (d <= %1) do begin"
    "   insert into Doc (DocCode, DocLevel, DocName) values (:d, 1, 'Документ ' || :d);"
    "   insert into TemaDoc values (1, 1, :d, 1);"
    "   insert into TemaDoc values (2, 1, :d, 1);"
    "   t = 1;"
    "   while (t <= 2) do begin"
    "    i = 0;"
    "    while (i < %2) do begin"
    "     insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,"
    "      DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)"
    "      values (:d * %3 + (:t - 1) * %2 + :i, 1, :t, 1, :d, 1, :i / 1000 + 1,"
    "      mod(:i / 100, 10) + 1, mod(:i / 10, 10) + 1, mod(:i, 10) + 1, mod(:i, 4) + 1,"
    "      'Вопрос ' || :i || ': какое из перечисленных требований относится к порядку допуска"
    " персонала к самостоятельной работе на объекте?', 'rules/part' || mod(:i, 9) || '.htm');"
    "     i = i + 1;"
    "    end"
    "    t = t + 1;"
    "   end"
    "   d = d + 1;"
    "  end"
    " end";

const char* const AddressCondition =
    " where TemaCode = :a and TemaLevel = :b and DocCode = :c and DocLevel = :d"
    " and RazdCode = :e and GlavaCode = :f and ParaCode = :g";

struct Source
{
    int code = 0;
    int level = 0;
    int razd = 0;
    int glava = 0;
    int para = 0;
    int number = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FreshDb fresh;
    auto db = FreshDb::connect(fresh.create(dbcreate::Kind::Btz));
    QElapsedTimer fillTime;
    fillTime.start();
    {
        fb::Transaction fill(db.get());
        fill.start();
        fb::executeImmediate(&fill, "insert into Tema values (1, 1, 'Электробезопасность')");
        fb::executeImmediate(&fill, "insert into Tema values (2, 1, 'Охрана труда')");
        fb::executeImmediate(&fill,
                             QString::fromUtf8(FillBank).arg(2 * Runs).arg(Items).arg(Stride));
        fill.commit();
    }
    std::printf("%d documents of %d items in two themes filled in %.1f s\n", 2 * Runs, Items,
                double(fillTime.elapsed()) / 1000);
    std::fflush(stdout);

    // Base and ours of run r move documents 2r + 1 and 2r + 2.
    int baseDoc = -1;
    int oursDoc = 0;
    const auto base = [&] {
        baseDoc += 2;
        fb::Transaction tr(db.get());
        tr.start();
        fb::Statement select(&tr);
        select.prepare("select SysQuestCode, SysQuestLevel, RazdCode, GlavaCode, ParaCode, "
                       "QuestCode from Quest where TemaCode = :a and TemaLevel = :b and "
                       "DocCode = :c and DocLevel = :d order by RazdCode, GlavaCode, ParaCode, "
                       "QuestCode, SysQuestCode, SysQuestLevel");
        run(select, {1, 1, baseDoc, 1});
        QList<Source> items;
        while (select.fetch())
            items.append({select.value(0).toInt(), select.value(1).toInt(), select.value(2).toInt(),
                          select.value(3).toInt(), select.value(4).toInt(),
                          select.value(5).toInt()});
        fb::Statement taken(&tr);
        taken.prepare(QStringLiteral("select first 1 1 from Quest") +
                      QLatin1String(AddressCondition) + QStringLiteral(" and QuestCode = :h"));
        fb::Statement largest(&tr);
        largest.prepare(QStringLiteral("select max(QuestCode) from Quest") +
                        QLatin1String(AddressCondition));
        fb::Statement update(&tr);
        update.prepare("update Quest set TemaCode = :a, TemaLevel = :b, QuestCode = :c where "
                       "SysQuestCode = :d and SysQuestLevel = :e");
        for (const Source& s : items) {
            const QVariantList address{2, 1, baseDoc, 1, s.razd, s.glava, s.para};
            run(taken, address + QVariantList{s.number});
            int number = s.number;
            if (taken.fetch()) {
                taken.close();
                run(largest, address);
                largest.fetch();
                number = largest.value(0).toInt() + 1;
                largest.close();
            }
            run(update, {2, 1, number, s.code, s.level});
        }
        tr.commit();
    };
    const auto ours = [&] {
        oursDoc += 2;
        fb::Transaction tr(db.get());
        tr.start();
        if (bank::moveQuestsToTema(&tr, {1, 1, oursDoc, 1}, 2, 1) != Items)
            qFatal("not every item moved");
        tr.commit();
    };
    const auto move = compare(Runs, base, ours);

    // The places of a moved document's items in the target theme, by key within the document.
    const auto places = [&](int docCode) {
        return testenv::selectRows(
            *db, QStringLiteral("select SysQuestCode - %1, RazdCode, GlavaCode, ParaCode, "
                                "QuestCode from Quest where TemaCode = 2 and TemaLevel = 1 and "
                                "DocCode = %2 and DocLevel = 1 order by SysQuestCode")
                     .arg(docCode * Stride)
                     .arg(docCode));
    };
    const QStringList baseRows = places(1);
    const QStringList oursRows = places(2);
    if (baseRows.size() != 2 * Items || baseRows != oursRows)
        qFatal("the two sides left different places (%d and %d items)", int(baseRows.size()),
               int(oursRows.size()));

    std::printf("move of a document with %d items, every one colliding, %d runs\n", Items, Runs);
    print("moveQuestsToTema / raw prepared checks and updates:", move, 1.5);
    return 0;
}
