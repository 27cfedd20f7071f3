#include "PlanSource.h"

#include "DataSet.h"

namespace plansource {

namespace {

const QString TaskListSelect =
    QStringLiteral("Select t.TemaCode, t.TemaLevel, t.DocCode, t.DocLevel, t.QuestCnt, t.Grp "
                   "from TaskList t where TaskCode= :TaskCode");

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

const QString TemplateDocSelect = QStringLiteral(
    "select d.DocLevel, d.DOCCODE, d.DocName, COUNT(q.SYSQUESTCODE) as qCnt from DOC d, QUEST q "
    "where EXISTS (Select * from TEMADOC td where td.DocCode= d.DocCode AND td.DocLevel= "
    "d.DocLevel AND td.TemaCode = :TemaCode AND td.TemaLevel= :TemaLevel) AND q.DocCode= "
    "d.DocCode AND q.DocLevel= d.DocLevel AND q.TemaCode = :TemaCode AND q.TemaLevel = "
    ":TemaLevel AND EXISTS (Select * from QuestProg qp where qp.SysQuestCode= q.SysQuestCode "
    "AND qp.SysQuestLevel= q.SysQuestLevel AND qp.ProgCode= :ProgCode AND qp.ProgLevel= "
    ":ProgLevel) GROUP BY d.DocLevel, d.DOCCODE, d.DocName ORDER BY d.DocLevel, d.DOCCODE");

const QString FreeDocSelect = QStringLiteral(
    "select d.DocLevel, d.DOCCODE, d.DocName, COUNT(q.SYSQUESTCODE) as qCnt from DOC d, QUEST q "
    "where q.DocCode= d.DocCode AND q.DocLevel= d.DocLevel AND q.TemaCode = :TemaCode AND "
    "q.TemaLevel = :TemaLevel AND EXISTS (Select * from QuestProg qp where qp.SysQuestCode= "
    "q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel AND qp.ProgCode= :ProgCode AND "
    "qp.ProgLevel= :ProgLevel) GROUP BY d.DocLevel, d.DOCCODE, d.DocName ORDER BY d.DocLevel, "
    "d.DOCCODE");

QList<TTema> readProgramme(fb::Database* db, fb::Transaction* tr, int progCode, int progLevel,
                           const QString& docSelect)
{
    data::DataSet temas;
    prepare(temas, db, tr, TemaSelect);
    data::DataSet docs;
    prepare(docs, db, tr, docSelect);
    for (data::DataSet* ds : {&temas, &docs}) {
        ds->setParam(QStringLiteral("ProgCode"), progCode);
        ds->setParam(QStringLiteral("ProgLevel"), progLevel);
    }

    QList<TTema> plan;
    temas.open();
    const int temaLevel = temas.fieldByName(QStringLiteral("TEMALEVEL")).index();
    const int temaCode = temas.fieldByName(QStringLiteral("TEMACODE")).index();
    const int temaName = temas.fieldByName(QStringLiteral("TEMANAME")).index();
    for (int t = 0; t < temas.recordCount(); ++t) {
        TTema tema;
        tema.TemaLevel = temas.valueAt(t, temaLevel).toInt();
        tema.TemaCode = temas.valueAt(t, temaCode).toInt();
        tema.TemaName = temas.valueAt(t, temaName).toString();
        docs.close();
        docs.setParam(QStringLiteral("TemaCode"), tema.TemaCode);
        docs.setParam(QStringLiteral("TemaLevel"), tema.TemaLevel);
        docs.open();
        const int docLevel = docs.fieldByName(QStringLiteral("DOCLEVEL")).index();
        const int docCode = docs.fieldByName(QStringLiteral("DOCCODE")).index();
        const int docName = docs.fieldByName(QStringLiteral("DOCNAME")).index();
        const int count = docs.fieldByName(QStringLiteral("QCNT")).index();
        for (int d = 0; d < docs.recordCount(); ++d) {
            TDoc doc;
            doc.DocLevel = docs.valueAt(d, docLevel).toInt();
            doc.DocCode = docs.valueAt(d, docCode).toInt();
            doc.DocName = docs.valueAt(d, docName).toString();
            doc.QuestCnt = docs.valueAt(d, count).toInt();
            tema.Docs << doc;
        }
        plan << tema;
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
