// Moving a document with its items to another theme whose pair already holds items at the
// same addresses and numbers, so that every item collides and is renumbered.
//   move:     the document list's move (links::moveDocument: the link, the items one by one
//             with the numbering rule, the old link, the commit), on the data module;
//   baseline: the same reads, checks and updates written directly with prepared statements
//             of the Firebird layer in one transaction, and the commit.
// Goal: the move takes at most 1.5 times the baseline. Each figure is the best of several runs
// (three, or the number given as the first argument) on a freshly filled database.
#include "BestOf.h"
#include "DataSet.h"
#include "FbStatement.h"
#include "FreshDb.h"
#include "LinkChanges.h"
#include "dmMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Items = 10000;

// Theme 1 holds document 1 with Items items at 100 addresses; theme 2 holds unlinked items of
// the document at the same addresses and numbers.
QString filledDatabase(FreshDb& fresh)
{
    const QString path = fresh.create(dbcreate::Kind::Btz);
    auto db = FreshDb::connect(path);
    fb::Transaction fill(db.get());
    fill.start();
    for (const char* sql :
         {"insert into Tema values (1, 1, 'Откуда')", "insert into Tema values (2, 1, 'Куда')",
          "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Док')",
          "insert into TemaDoc values (1, 1, 1, 1)"})
        fb::executeImmediate(&fill, QString::fromUtf8(sql));
    fb::executeImmediate(
        &fill,
        QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                       "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                       "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode) values "
                       "(:i + 1, 1, 1, 1, 1, 1, :i / 100 + 1, 1, 1, mod(:i, 100) + 1); "
                       "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                       "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode) values "
                       "(:i + 1 + %1, 1, 2, 1, 1, 1, :i / 100 + 1, 1, 1, mod(:i, 100) + 1); "
                       "i = i + 1; end end")
            .arg(Items));
    fill.commit();
    return path;
}

void checkMoved(const QString& path)
{
    auto db = FreshDb::connect(path);
    fb::Transaction tr(db.get());
    tr.start();
    fb::Statement st(&tr);
    st.prepare("select count(*), count(distinct RazdCode * 1000 + QuestCode) from Quest "
               "where TemaCode = 2");
    st.execute();
    if (!st.fetch() || st.value(0).toInt() != 2 * Items || st.value(1).toInt() != 2 * Items)
        qFatal("the move left %d items, %d distinct places", st.value(0).toInt(),
               st.value(1).toInt());
    tr.commit();
}

qint64 moveThroughForms(FreshDb& fresh)
{
    const QString path = filledDatabase(fresh);
    Tdm module;
    dm = &module;
    module.DB_BTZ->setDatabaseName(path);
    module.DB_BTZ->setCredentials(
        fb::Credentials::fromDeployment(QCoreApplication::applicationDirPath()));
    module.DB_BTZ->connect();
    QElapsedTimer t;
    t.start();
    links::moveDocument({1, 1, 1, 1}, 2, 1);
    const qint64 elapsed = t.nsecsElapsed();
    module.DB_BTZ->disconnect();
    dm = nullptr;
    checkMoved(path);
    return elapsed;
}

qint64 moveDirectly(FreshDb& fresh)
{
    const QString path = filledDatabase(fresh);
    auto db = FreshDb::connect(path);
    QElapsedTimer t;
    t.start();
    fb::Transaction tr(db.get());
    tr.start();
    fb::Statement link(&tr);
    link.prepare("select 1 from TemaDoc where TemaCode = 2 and TemaLevel = 1 and DocCode = 1 "
                 "and DocLevel = 1");
    link.execute();
    const bool linked = link.fetch();
    link.close();
    if (!linked)
        fb::executeImmediate(&tr, "insert into TemaDoc values (2, 1, 1, 1)");
    struct Item
    {
        int code, razd, glava, para, number;
    };
    QList<Item> items;
    fb::Statement select(&tr);
    select.prepare("select SysQuestCode, RazdCode, GlavaCode, ParaCode, QuestCode from Quest "
                   "where TemaCode = 1 and TemaLevel = 1 and DocCode = 1 and DocLevel = 1 "
                   "order by RazdCode, GlavaCode, ParaCode, QuestCode, SysQuestCode");
    select.execute();
    while (select.fetch())
        items.append({select.value(0).toInt(), select.value(1).toInt(), select.value(2).toInt(),
                      select.value(3).toInt(), select.value(4).toInt()});
    const char* place =
        " from Quest where TemaCode = 2 and TemaLevel = 1 and DocCode = 1 and "
        "DocLevel = 1 and RazdCode = :Razd and GlavaCode = :Glava and ParaCode = :Para";
    fb::Statement taken(&tr);
    taken.prepare(QStringLiteral("select first 1 1") + QLatin1String(place) +
                  QStringLiteral(" and QuestCode = :Number"));
    fb::Statement largest(&tr);
    largest.prepare(QStringLiteral("select max(QuestCode)") + QLatin1String(place));
    fb::Statement update(&tr);
    update.prepare("update Quest set TemaCode = 2, TemaLevel = 1, QuestCode = :Number "
                   "where SysQuestCode = :Code and SysQuestLevel = 1");
    for (const Item& item : items) {
        int number = item.number;
        for (fb::Statement* st : {&taken, &largest}) {
            st->setParam(QStringLiteral("Razd"), item.razd);
            st->setParam(QStringLiteral("Glava"), item.glava);
            st->setParam(QStringLiteral("Para"), item.para);
        }
        taken.setParam(QStringLiteral("Number"), item.number);
        taken.execute();
        const bool isTaken = taken.fetch();
        taken.close();
        if (isTaken) {
            largest.execute();
            number = largest.fetch() ? largest.value(0).toInt() + 1 : 1;
            largest.close();
        }
        update.setParam(QStringLiteral("Number"), number);
        update.setParam(QStringLiteral("Code"), item.code);
        update.execute();
    }
    fb::executeImmediate(&tr, "delete from TemaDoc where TemaCode = 1 and TemaLevel = 1 and "
                              "DocCode = 1 and DocLevel = 1");
    tr.commit();
    const qint64 elapsed = t.nsecsElapsed();
    db.reset();
    checkMoved(path);
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
    FreshDb fresh;
    const qint64 direct = bench::bestOf(runs, [&] { return moveDirectly(fresh); });
    const qint64 forms = bench::bestOf(runs, [&] { return moveThroughForms(fresh); });
    std::printf("move of a document with %d items, every item colliding\n", Items);
    std::printf("%-40s %10.1f ms\n", "prepared statements, one transaction", direct / 1e6);
    std::printf("%-40s %10.1f ms\n", "the document list's move", forms / 1e6);
    const double ratio = double(forms) / double(direct);
    std::printf("ratio %.2f (goal: at most 1.50) %s\n", ratio, ratio <= 1.5 ? "met" : "MISSED");
    return ratio <= 1.5 ? 0 : 1;
}
