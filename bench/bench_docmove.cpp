// Moving a document with its items to another theme against the Firebird layer alone, on a
// fresh embedded question bank: the document holds 10 000 items at 1 000 addresses, ten
// numbers each, and the target theme's pair already holds items at the same places, so that
// every item collides and takes its address's largest number + 1;
//   ours: moveQuestsToTema in one transaction, committed;
//   base: the least work by hand through the Firebird layer: one select of the source items
//         in address order, one select of the target pair's addresses and numbers, the
//         numbering in memory, one prepared update per item by key, a commit.
// Every run moves a document of its own. The two sides run alternately; each figure is the
// best and the median of the runs. At the end the places of both sides are compared.
#include "Bank.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HandSql.h"
#include "QuestMove.h"
#include "SqlRows.h"
#include "Verdict.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstdio>

using namespace bench;

namespace {

constexpr int Items = 10000;
constexpr int Runs = 7;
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
    "      %4, 'rules/part' || mod(:i, 9) || '.htm');"
    "     i = i + 1;"
    "    end"
    "    t = t + 1;"
    "   end"
    "   d = d + 1;"
    "  end"
    " end";

struct Address
{
    int razd = 0;
    int glava = 0;
    int para = 0;
    bool operator==(const Address&) const = default;
};

size_t qHash(const Address& a, size_t seed = 0)
{
    return qHashMulti(seed, a.razd, a.glava, a.para);
}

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
    QElapsedTimer wholeTime;
    wholeTime.start();
    FreshBank questBank;
    const std::unique_ptr<fb::Database>& db = questBank.db;
    const qint64 fillTime = timeOf([&] {
        testenv::execute(*db,
                         QStringList{
                             "insert into Tema values (1, 1, 'Электробезопасность')",
                             "insert into Tema values (2, 1, 'Охрана труда')",
                             QString::fromUtf8(FillBank).arg(2 * Runs).arg(Items).arg(Stride).arg(
                                 questText("i")),
                         });
    });
    std::printf("%d documents of %d items in two themes filled in %.1f s\n", 2 * Runs, Items,
                ms(fillTime) / 1000);
    std::fflush(stdout);

    // Base and ours of run r move documents 2r + 1 and 2r + 2.
    const auto base = [&](int r) {
        const int baseDoc = 2 * r + 1;
        fb::Transaction tr(db.get());
        tr.start();
        const auto readPair = [&](int tema) {
            fb::Statement select(&tr);
            select.prepare("select SysQuestCode, SysQuestLevel, RazdCode, GlavaCode, ParaCode, "
                           "QuestCode from Quest where TemaCode = :a and TemaLevel = 1 and "
                           "DocCode = :c and DocLevel = 1 order by RazdCode, GlavaCode, "
                           "ParaCode, QuestCode, SysQuestCode, SysQuestLevel");
            execute(select, {tema, baseDoc});
            QList<Source> items;
            while (select.fetch())
                items.append({select.value(0).toInt(), select.value(1).toInt(),
                              select.value(2).toInt(), select.value(3).toInt(),
                              select.value(4).toInt(), select.value(5).toInt()});
            return items;
        };
        const QList<Source> items = readPair(1);
        // The target's numbers by address, and each address's largest.
        QHash<Address, QSet<int>> numbers;
        QHash<Address, int> largest;
        for (const Source& t : readPair(2)) {
            const Address a{t.razd, t.glava, t.para};
            numbers[a].insert(t.number);
            largest[a] = std::max(largest.value(a), t.number);
        }
        fb::Statement update(&tr);
        update.prepare("update Quest set TemaCode = 2, TemaLevel = 1, QuestCode = :c where "
                       "SysQuestCode = :d and SysQuestLevel = :e");
        for (const Source& s : items) {
            const Address a{s.razd, s.glava, s.para};
            QSet<int>& taken = numbers[a];
            const int number = taken.contains(s.number) ? largest.value(a) + 1 : s.number;
            taken.insert(number);
            largest[a] = std::max(largest.value(a), number);
            execute(update, {number, s.code, s.level});
        }
        tr.commit();
    };
    const auto ours = [&](int r) {
        const int oursDoc = 2 * r + 2;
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
    print("moveQuestsToTema (ours), committed:",
          {"one read of each pair, one update per item",
           "the source items in address order and the target pair's addresses and numbers, one "
           "select each; numbering in memory; one prepared update per item by key; a commit"},
          move, 3.0);
    std::printf("the whole benchmark took %.1f s (goal < 120 s)\n",
                double(wholeTime.elapsed()) / 1000);
    return 0;
}
