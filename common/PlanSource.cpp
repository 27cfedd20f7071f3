#include "PlanSource.h"

#include "DataSet.h"

namespace plansource {

namespace {

const QString TaskListSelect =
    QStringLiteral("Select t.TemaCode, t.TemaLevel, t.DocCode, t.DocLevel, t.QuestCnt, t.Grp "
                   "from TaskList t where TaskCode= :TaskCode");

// The derived table g of the programme's (:ProgCode, :ProgLevel) items counted by keys (%1,
// columns of Quest q) over the rows of %2: the keys and qCnt. Only the keys are grouped and
// the names are joined to the groups afterwards: grouping with the names would sort them with
// every item. The whole programme is read from its links, each item by its key; a theme's
// items through the theme's index, each one's link by its key: the fewest rows either way,
// whatever the statistics of the indexes tell the optimizer.
const QString CountedItems = QStringLiteral("(select %1, count(*) as qCnt %2 group by %1) g");
const QString ProgrammeItems =
    QStringLiteral("from QuestProg qp join Quest q on q.SysQuestCode = qp.SysQuestCode "
                   "and q.SysQuestLevel = qp.SysQuestLevel where qp.ProgCode = "
                   ":ProgCode and qp.ProgLevel = :ProgLevel");
const QString ThemeItems =
    QStringLiteral("from Quest q where q.TemaCode = :TemaCode and q.TemaLevel = "
                   ":TemaLevel and exists (select * from QuestProg qp where "
                   "qp.ProgCode = :ProgCode and qp.ProgLevel = :ProgLevel and "
                   "qp.SysQuestCode = q.SysQuestCode and qp.SysQuestLevel = "
                   "q.SysQuestLevel)");

// The programme's key as columns of a list, for the lists that take it from their master.
const QString ProgColumns = QStringLiteral(
    "cast(:ProgCode as integer) as ProgCode, cast(:ProgLevel as integer) as ProgLevel");

// The themes of the programme with their counts (%1: the order).
const QString ThemeSelect =
    QStringLiteral("select t.TemaCode, t.TemaLevel, t.TemaName, ") + ProgColumns +
    QStringLiteral(", g.qCnt from ") +
    CountedItems.arg(QStringLiteral("q.TemaCode, q.TemaLevel"), ProgrammeItems) +
    QStringLiteral(" join Tema t on t.TemaCode = g.TemaCode and t.TemaLevel = g.TemaLevel "
                   "order by %1");
// The documents linked to a theme with their counts in the programme (%1: the order).
const QString LinkedDocSelect =
    QStringLiteral("select d.DocCode, d.DocLevel, d.DocName, g.TemaCode, g.TemaLevel, ") +
    ProgColumns + QStringLiteral(", g.qCnt from ") +
    CountedItems.arg(QStringLiteral("q.TemaCode, q.TemaLevel, q.DocCode, q.DocLevel"), ThemeItems) +
    QStringLiteral(" join TemaDoc td on td.TemaCode = g.TemaCode and td.TemaLevel = "
                   "g.TemaLevel and td.DocCode = g.DocCode and td.DocLevel = g.DocLevel "
                   "join Doc d on d.DocCode = g.DocCode and d.DocLevel = g.DocLevel order by %1");
// The orders of those lists (%1: Tema or Doc).
const QString LevelFirstOrder = QStringLiteral("g.%1Level, g.%1Code");
const QString CodeFirstOrder = QStringLiteral("g.%1Code, g.%1Level");

// The programme's questions counted by theme and document; Linked: whether the document is
// linked to the theme. A question whose document is missing counts for its theme alone.
const QString ProgrammeSelect =
    QStringLiteral("select t.TemaLevel, t.TemaCode, t.TemaName, d.DocLevel, d.DocCode, "
                   "d.DocName, g.qCnt, (select count(*) from TemaDoc td where td.TemaCode = "
                   "g.TemaCode and td.TemaLevel = g.TemaLevel and td.DocCode = g.DocCode and "
                   "td.DocLevel = g.DocLevel) as Linked from ") +
    CountedItems.arg(QStringLiteral("q.TemaLevel, q.TemaCode, q.DocLevel, q.DocCode"),
                     ProgrammeItems) +
    QStringLiteral(" join Tema t on t.TemaCode = g.TemaCode and t.TemaLevel = g.TemaLevel "
                   "left join Doc d on d.DocCode = g.DocCode and d.DocLevel = g.DocLevel "
                   "order by g.TemaLevel, g.TemaCode, g.DocLevel, g.DocCode");

// The order of a list by the keys of a theme or document (prefix "Tema" or "Doc").
QString orderBy(const QString& prefix, KeyOrder order)
{
    return (order == KeyOrder::LevelFirst ? LevelFirstOrder : CodeFirstOrder).arg(prefix);
}

void prepare(data::DataSet& ds, fb::Database* db, fb::Transaction* tr, const QString& sql)
{
    ds.setDatabase(db);
    ds.setTransaction(tr);
    ds.setSelectSql(sql);
}

} // namespace

QString themeSelect(KeyOrder order)
{
    return ThemeSelect.arg(orderBy(QStringLiteral("Tema"), order));
}

QString linkedDocSelect(KeyOrder order)
{
    return LinkedDocSelect.arg(orderBy(QStringLiteral("Doc"), order));
}

QList<TTema> readProgramme(fb::Database* db, fb::Transaction* tr, int progCode, int progLevel,
                           PlanDocs docs)
{
    data::DataSet rows;
    prepare(rows, db, tr, ProgrammeSelect);
    rows.setParam(QStringLiteral("ProgCode"), progCode);
    rows.setParam(QStringLiteral("ProgLevel"), progLevel);
    rows.open();
    enum Column
    {
        TemaLevel,
        TemaCode,
        TemaName,
        DocLevel,
        DocCode,
        DocName,
        Count,
        Linked
    };

    QList<TTema> plan;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const int temaLevel = rows.valueAt(r, TemaLevel).toInt();
        const int temaCode = rows.valueAt(r, TemaCode).toInt();
        if (plan.isEmpty() || plan.last().TemaCode != temaCode ||
            plan.last().TemaLevel != temaLevel) {
            TTema tema;
            tema.TemaLevel = temaLevel;
            tema.TemaCode = temaCode;
            tema.TemaName = rows.valueAt(r, TemaName).toString();
            plan << tema;
        }
        const QVariant docCode = rows.valueAt(r, DocCode);
        if (docCode.isNull() || (docs == PlanDocs::Linked && rows.valueAt(r, Linked).toInt() == 0))
            continue;
        TDoc doc;
        doc.DocLevel = rows.valueAt(r, DocLevel).toInt();
        doc.DocCode = docCode.toInt();
        doc.DocName = rows.valueAt(r, DocName).toString();
        doc.QuestCnt = rows.valueAt(r, Count).toInt();
        plan.last().Docs << doc;
    }
    return plan;
}

QList<TTaskRow> readTemplate(fb::Database* db, fb::Transaction* tr, int taskCode)
{
    data::DataSet rows;
    prepare(rows, db, tr, TaskListSelect);
    rows.setParam(QStringLiteral("TaskCode"), taskCode);
    rows.open();
    QList<TTaskRow> stored;
    for (int r = 0; r < rows.recordCount(); ++r)
        stored << TTaskRow{rows.valueAt(r, 0).toInt(), rows.valueAt(r, 1).toInt(),
                           rows.valueAt(r, 2).toInt(), rows.valueAt(r, 3).toInt(),
                           rows.valueAt(r, 4).toInt(), rows.valueAt(r, 5).toInt()};
    return stored;
}

} // namespace plansource
