#include "PlanSource.h"

#include "DataSet.h"

namespace plansource {

namespace {

const QString TaskListSelect =
    QStringLiteral("Select t.TemaCode, t.TemaLevel, t.DocCode, t.DocLevel, t.QuestCnt, t.Grp "
                   "from TaskList t where TaskCode= :TaskCode");

// The programme's questions counted by theme and document, keys first (grouping them with the
// names would sort every question's names), then the names; Linked: whether the document is
// linked to the theme. A question whose document is missing counts for its theme alone.
const QString ProgrammeSelect = QStringLiteral(
    "select t.TemaLevel, t.TemaCode, t.TemaName, d.DocLevel, d.DocCode, d.DocName, g.qCnt, "
    "(select count(*) from TemaDoc td where td.TemaCode = g.TemaCode and td.TemaLevel = "
    "g.TemaLevel and td.DocCode = g.DocCode and td.DocLevel = g.DocLevel) as Linked "
    "from (select q.TemaLevel, q.TemaCode, q.DocLevel, q.DocCode, count(*) as qCnt "
    "from QuestProg qp join Quest q on q.SysQuestCode = qp.SysQuestCode and q.SysQuestLevel = "
    "qp.SysQuestLevel where qp.ProgCode = :ProgCode and qp.ProgLevel = :ProgLevel "
    "group by q.TemaLevel, q.TemaCode, q.DocLevel, q.DocCode) g "
    "join Tema t on t.TemaCode = g.TemaCode and t.TemaLevel = g.TemaLevel "
    "left join Doc d on d.DocCode = g.DocCode and d.DocLevel = g.DocLevel "
    "order by g.TemaLevel, g.TemaCode, g.DocLevel, g.DocCode");

void prepare(data::DataSet& ds, fb::Database* db, fb::Transaction* tr, const QString& sql)
{
    ds.setDatabase(db);
    ds.setTransaction(tr);
    ds.setSelectSql(sql);
}

} // namespace

const QString TemaSelect = QStringLiteral(
    "select t.TemaLevel, t.TemaCode, t.TemaName, COUNT(q.SYSQUESTCODE) as qCnt from Tema t, "
    "QUEST q where q.TemaCode = t.TemaCode AND q.TemaLevel = t.TemaLevel AND EXISTS(Select * "
    "from QuestProg qp where q.SysQuestCode= qp.SysQuestCode AND q.SysQuestLevel= "
    "qp.SysQuestLevel AND qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel ) GROUP BY "
    "t.TemaCode, t.TemaName, t.TemaLevel ORDER BY t.TemaLevel, t.TemaCode");

QList<TTema> readProgramme(fb::Database* db, fb::Transaction* tr, int progCode, int progLevel,
                           PlanDocs docs)
{
    data::DataSet rows;
    prepare(rows, db, tr, ProgrammeSelect);
    rows.setParam(QStringLiteral("ProgCode"), progCode);
    rows.setParam(QStringLiteral("ProgLevel"), progLevel);
    rows.open();
    enum Column { TemaLevel, TemaCode, TemaName, DocLevel, DocCode, DocName, Count, Linked };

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
