// Training by programme over a 100 000-item bank (50 themes of 10 documents, 200 items a
// document; the programme holds every fifth item: 20 000 items, 40 a document), on a fresh
// embedded database:
//   open: the form of the programme opened (its four datasets, the first theme, document and
//         questions) / the least work by hand: the programme with its item count, its themes
//         and the first theme's documents with theirs (the keys grouped, then the names
//         joined), the first document's items, every value read;
//   theme: a move to another theme (its documents and the first document's questions) / the
//         theme's documents and the document's items, by hand;
//   document: a move to another document of the theme (its questions) / its items by hand.
// The two sides of a figure run alternately; each figure is the best and the median of the
// runs, and a move's worst time is shown against the 0.1 s in which a user sees no pause.
#include "BenchSql.h"
#include "DataSet.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "LearnProg.h"
#include "TestHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Items = 100000;
constexpr int Runs = 15;

const char* const FillBank =
    "execute block as"
    " declare i integer = 0; declare p integer;"
    " begin"
    "  while (i < 500) do begin"
    "   insert into Doc (DocCode, DocLevel, DocName) values (:i + 1, 1, 'Документ ' || (:i + 1));"
    "   insert into TemaDoc values (:i / 10 + 1, 1, :i + 1, 1);"
    "   i = i + 1;"
    "  end"
    "  i = 0;"
    "  while (i < %1) do begin"
    "   p = i / 200;"
    "   insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
    "    RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)"
    "    values (:i, 1, :p / 10 + 1, 1, :p + 1, 1, 1, mod(:i, 7), mod(:i, 13), :i, 1,"
    "    'Вопрос ' || :i || ': какое из перечисленных требований относится к порядку допуска"
    " персонала к самостоятельной работе на объекте?', 'rules/part' || mod(:i, 9) || '.htm');"
    "   if (mod(i, 5) = 0) then insert into QuestProg values (1, 1, :i, 1);"
    "   i = i + 1;"
    "  end"
    " end";

// The least work by hand: the programme with the count of its items (one index range of
// QuestProg), the programme's themes and a theme's linked documents with the counts of their
// items (the keys grouped first, then the names joined to the groups), a document's items of
// the programme in item order.
const char* const LeastWork =
    "the programme and its item count, its themes with counts, a theme's documents with counts "
    "(the keys grouped, then the names joined), a document's items of the programme, every "
    "value read";
const char* const LeastProg =
    "select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (select count(*) from QuestProg qp"
    " where qp.ProgCode = p.ProgCode and qp.ProgLevel = p.ProgLevel) from Programm p"
    " where p.ProgCode = :ProgCode and p.ProgLevel = :ProgLevel";
const char* const LeastTemas =
    "select t.TemaCode, t.TemaLevel, t.TemaName, g.n from (select q.TemaCode, q.TemaLevel,"
    " count(*) as n from QuestProg qp join Quest q on q.SysQuestCode = qp.SysQuestCode and"
    " q.SysQuestLevel = qp.SysQuestLevel where qp.ProgCode = :ProgCode and qp.ProgLevel ="
    " :ProgLevel group by q.TemaCode, q.TemaLevel) g join Tema t on t.TemaCode = g.TemaCode"
    " and t.TemaLevel = g.TemaLevel order by g.TemaCode, g.TemaLevel";
const char* const LeastDocs =
    "select d.DocCode, d.DocLevel, d.DocName, g.n from (select q.DocCode, q.DocLevel, count(*)"
    " as n from Quest q where q.TemaCode = :TemaCode and q.TemaLevel = :TemaLevel and exists"
    " (select * from QuestProg qp where qp.ProgCode = :ProgCode and qp.ProgLevel = :ProgLevel"
    " and qp.SysQuestCode = q.SysQuestCode and qp.SysQuestLevel = q.SysQuestLevel)"
    " group by q.DocCode, q.DocLevel) g"
    " join TemaDoc td on td.TemaCode = :TemaCode and td.TemaLevel = :TemaLevel and td.DocCode"
    " = g.DocCode and td.DocLevel = g.DocLevel"
    " join Doc d on d.DocCode = g.DocCode and d.DocLevel = g.DocLevel"
    " order by g.DocCode, g.DocLevel";
const char* const LeastQuests =
    "select * from Quest q where q.TemaCode = :TemaCode and q.TemaLevel = :TemaLevel and"
    " q.DocCode = :DocCode and q.DocLevel = :DocLevel and exists (select * from QuestProg qp"
    " where qp.ProgCode = :ProgCode and qp.ProgLevel = :ProgLevel and qp.SysQuestCode ="
    " q.SysQuestCode and qp.SysQuestLevel = q.SysQuestLevel)"
    " order by q.RazdCode, q.GlavaCode, q.ParaCode, q.QuestCode";

struct Figure
{
    qint64 best = 0;
    qint64 median = 0;
    qint64 worst = 0;
};

// Runs the two sides alternately, run i with argument i.
std::pair<Figure, Figure> compare(const std::function<void(int)>& bare,
                                  const std::function<void(int)>& ours)
{
    QList<qint64> a;
    QList<qint64> b;
    QElapsedTimer t;
    for (int i = 0; i < Runs; ++i) {
        t.start();
        bare(i);
        a << t.nsecsElapsed();
        t.start();
        ours(i);
        b << t.nsecsElapsed();
    }
    const auto figure = [](QList<qint64> v) {
        std::sort(v.begin(), v.end());
        return Figure{v.first(), v.at(v.size() / 2), v.last()};
    };
    return {figure(a), figure(b)};
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

void print(const char* what, const std::pair<Figure, Figure>& f)
{
    std::printf("%s\n  baseline:     best %7.2f ms  median %7.2f ms\n"
                "  the form:     best %7.2f ms  median %7.2f ms  worst %7.2f ms\n"
                "  ratio: best %.2f  median %.2f (goal <= 1.5)\n",
                what, ms(f.first.best), ms(f.first.median), ms(f.second.best), ms(f.second.median),
                ms(f.second.worst), double(f.second.best) / double(f.first.best),
                double(f.second.median) / double(f.first.median));
}

// Runs a select with the named parameters and reads every value of every row.
int readAll(fb::Statement& st, const QList<std::pair<const char*, int>>& params)
{
    for (const auto& [name, value] : params)
        st.setParam(QLatin1String(name), value);
    return bench::readAll(st);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FreshDb fresh;
    const QString path = fresh.create(dbcreate::Kind::Btz);
    QElapsedTimer fillTime;
    fillTime.start();
    {
        auto db = FreshDb::connect(path);
        fb::Transaction fill(db.get());
        fill.start();
        for (int t = 1; t <= 50; ++t)
            fb::executeImmediate(
                &fill, QStringLiteral("insert into Tema values (%1, 1, 'Тема %1')").arg(t));
        fb::executeImmediate(&fill,
                             QStringLiteral("insert into Programm values (1, 1, 1, 'Программа')"));
        fb::executeImmediate(&fill, QString::fromUtf8(FillBank).arg(Items));
        fill.commit();
    }
    std::printf("bank of %d items filled in %.1f s\n", Items, double(fillTime.elapsed()) / 1000);

    TestHost host;
    host.useDatabase(1, path);
    host.paths().TempDir = fresh.dir() + QLatin1Char('/');
    host.CurProgCode = 1;
    host.CurProgLevel = 1;

    {
        TfmLearnProg form(nullptr);
        if (form.dstProg->fieldByName(QStringLiteral("QCNT")).asInteger() != 20000 ||
            form.dstTema->recordCount() != 50 || form.dstTemaDoc->recordCount() != 10 ||
            form.dstProgQuest->recordCount() != 40)
            qFatal("the form does not show the programme's 50 themes of 10 documents");
    }
    fb::Transaction tr(host.DB_BTZ());
    tr.start();
    fb::Statement prog(&tr), tema(&tr), temaDoc(&tr), quest(&tr);
    prog.prepare(QString::fromLatin1(LeastProg));
    tema.prepare(QString::fromLatin1(LeastTemas));
    temaDoc.prepare(QString::fromLatin1(LeastDocs));
    quest.prepare(QString::fromLatin1(LeastQuests));
    const auto questsOf = [&](int theme, int doc) {
        return readAll(quest, {{"TemaCode", theme},
                               {"TemaLevel", 1},
                               {"DocCode", doc},
                               {"DocLevel", 1},
                               {"ProgCode", 1},
                               {"ProgLevel", 1}});
    };

    const auto open = compare(
        [&](int) {
            readAll(prog, {{"ProgCode", 1}, {"ProgLevel", 1}});
            readAll(tema, {{"ProgCode", 1}, {"ProgLevel", 1}});
            readAll(temaDoc,
                    {{"TemaCode", 1}, {"TemaLevel", 1}, {"ProgCode", 1}, {"ProgLevel", 1}});
            questsOf(1, 1);
        },
        [&](int) { delete new TfmLearnProg(nullptr); });
    std::printf("baseline \"the least work by hand\": %s\n", LeastWork);
    print("open the programme", open);

    TfmLearnProg form(nullptr);
    const auto themeMove = compare(
        [&](int i) {
            const int theme = i % 49 + 2;
            readAll(temaDoc,
                    {{"TemaCode", theme}, {"TemaLevel", 1}, {"ProgCode", 1}, {"ProgLevel", 1}});
            questsOf(theme, (theme - 1) * 10 + 1);
        },
        [&](int i) {
            form.dstTema->setRecNo(i % 2 == 0 ? i % 49 + 2 : 1);
            if (form.dstProgQuest->recordCount() != 40)
                qFatal("a theme's document shows %d questions", form.dstProgQuest->recordCount());
        });
    print("move to another theme", themeMove);

    const auto docMove =
        compare([&](int i) { questsOf(1, i % 9 + 2); },
                [&](int i) {
                    form.dstTemaDoc->setRecNo(i % 2 == 0 ? i % 9 + 2 : 1);
                    if (form.dstProgQuest->recordCount() != 40)
                        qFatal("a document shows %d questions", form.dstProgQuest->recordCount());
                });
    print("move to another document", docMove);
    std::printf("no visible pause (every move under 100 ms): %s\n",
                themeMove.second.worst < 100000000 && docMove.second.worst < 100000000 ? "yes"
                                                                                       : "NO");
    tr.commit();
    return 0;
}
