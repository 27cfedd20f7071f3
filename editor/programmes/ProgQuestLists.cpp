/*
 * Builds and applies the statements of the form's four lists in both memberships. Each statement
 * is a template whose membership test starts with %1. forMembers fills that marker. showLists
 * closes every list, gives it the filled select and refresh statements, and reopens the lists from
 * the programme down to the items, returning the theme and document to the rows they stood on. The
 * refresh statements read one row back by its key, so after a change a row stays visible with its
 * new count even when the listing statement would drop it.
 */
#include "ProgQuestLists.h"

#include "DataSet.h"

#include <QVariantList>

namespace progquest {

namespace {

// The statements of the lists test whether an item belongs to the programme with
// "%1 (Select * from QuestProg qp where ...)", %1 being EXISTS in the removal state and in
// viewing (the lists show the programme's items and count them) and NOT EXISTS in the
// addition state (the items outside it).

// The one programme with its number of items.
const QString ProgSql = QStringLiteral(
    "Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select count(*) from Quest q where "
    "%1 (Select * from QuestProg qp where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel "
    "AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel)) as qCnt from "
    "Programm p where p.ProgCode= :ProgCode AND p.ProgLevel = :ProgLevel Order By p.ProgNum");
// Differs from ProgSql only in the subquery, which takes the programme from the :ProgCode and
// :ProgLevel parameters instead of from the row p.
const QString ProgRefreshSql = QStringLiteral(
    "Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select count(*) from Quest q where "
    "%1 (Select * from QuestProg qp where qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel "
    "AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel)) as qCnt from "
    "Programm p where p.ProgCode= :ProgCode AND p.ProgLevel = :ProgLevel Order By p.ProgNum");

// The themes with at least one item; one theme read again keeps its row at a count of 0.
const QString TemaSql = QStringLiteral(
    "Select t.TemaCode, t.TemaLevel, t.TemaName, p.ProgCode, p.ProgLevel, (Select count(*) from "
    "Quest q where q.TemaCode= t.TemaCode AND q.TemaLevel= t.TemaLevel AND %1 (Select * from "
    "QuestProg qp where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND "
    "qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel)) as qCnt from TEMA "
    "t, Programm p where p.ProgCode= :ProgCode AND p.ProgLevel= :ProgLevel GROUP BY t.TemaCode, "
    "t.TemaLevel, t.TemaName, p.ProgCode, p.ProgLevel HAVING (Select count(*) from Quest q where "
    "q.TemaCode= t.TemaCode AND q.TemaLevel= t.TemaLevel AND %1 (Select * from QuestProg qp "
    "where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND qp.SysQuestCode= "
    "q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel)) > 0");
// Keeps that row by filtering on :TemaCode and :TemaLevel and by leaving out the HAVING of
// TemaSql; the GROUP BY then yields at most one row for the theme.
const QString TemaRefreshSql = QStringLiteral(
    "Select t.TemaCode, t.TemaLevel, t.TemaName, p.ProgCode, p.ProgLevel, (Select count(*) from "
    "Quest q where q.TemaCode= t.TemaCode AND q.TemaLevel= t.TemaLevel AND %1 (Select * from "
    "QuestProg qp where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND "
    "qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel)) as qCnt from TEMA "
    "t, Programm p where t.TemaCode= :TemaCode AND t.TemaLevel= :TemaLevel AND p.ProgCode= "
    ":ProgCode AND p.ProgLevel= :ProgLevel GROUP BY t.TemaCode, t.TemaLevel, t.TemaName, "
    "p.ProgCode, p.ProgLevel");

// The documents linked to the theme with at least one item of the theme.
const QString TemaDocSql = QStringLiteral(
    "Select d.DocCode, d.DocLevel, d.DocName, t.TemaCode, t.TemaLevel, p.ProgCode, p.ProgLevel, "
    "(Select count(*) from Quest q where q.DocCode= d.DocCode AND q.DocLevel= d.DocLevel AND "
    "q.TemaCode= :TemaCode AND q.TemaLevel= :TemaLevel AND %1 (Select * from QuestProg qp where "
    "qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND qp.SysQuestCode= q.SysQuestCode "
    "AND qp.SysQuestLevel= q.SysQuestLevel)) as qCnt from Doc d, TemaDoc t, Programm p where "
    "d.DocCode= t.DocCode and d.DocLevel= t.DocLevel and t.TemaCode= :TemaCode and t.TemaLevel= "
    ":TemaLevel and p.ProgCode= :ProgCode AND p.ProgLevel= :ProgLevel GROUP BY d.DocCode, "
    "d.DocLevel, d.DocName, t.TemaCode, t.TemaLevel, p.ProgCode, p.ProgLevel HAVING (Select "
    "count(*) from Quest q where q.DocCode= d.DocCode AND q.DocLevel= d.DocLevel AND q.TemaCode= "
    ":TemaCode AND q.TemaLevel= :TemaLevel AND %1 (Select * from QuestProg qp where qp.ProgCode= "
    "p.ProgCode AND qp.ProgLevel= p.ProgLevel AND qp.SysQuestCode= q.SysQuestCode AND "
    "qp.SysQuestLevel= q.SysQuestLevel)) > 0");
// Works like TemaRefreshSql for documents: the :DocCode and :DocLevel filter replaces the HAVING,
// so a document emptied by a change is read back with qCnt 0.
const QString TemaDocRefreshSql = QStringLiteral(
    "Select d.DocCode, d.DocLevel, d.DocName, t.TemaCode, t.TemaLevel, p.ProgCode, p.ProgLevel, "
    "(Select count(*) from Quest q where q.DocCode= d.DocCode AND q.DocLevel= d.DocLevel AND "
    "q.TemaCode= :TemaCode AND q.TemaLevel= :TemaLevel AND %1 (Select * from QuestProg qp where "
    "qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND qp.SysQuestCode= q.SysQuestCode "
    "AND qp.SysQuestLevel= q.SysQuestLevel)) as qCnt from Doc d, TemaDoc t, Programm p where "
    "d.DocCode= :DocCode and d.DocLevel= :DocLevel and d.DocCode= t.DocCode and d.DocLevel= "
    "t.DocLevel and t.TemaCode= :TemaCode and t.TemaLevel= :TemaLevel and p.ProgCode= :ProgCode "
    "AND p.ProgLevel= :ProgLevel GROUP BY d.DocCode, d.DocLevel, d.DocName, t.TemaCode, "
    "t.TemaLevel, p.ProgCode, p.ProgLevel");

// The items of the theme and document; one item is read again as it is now, whatever its
// membership.
const QString ProgQuestSql = QStringLiteral(
    "Select * from Quest q where q.TemaCode= :TemaCode AND q.TemaLevel= :TemaLevel AND "
    "q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND %1 (Select * from QuestProg qp where "
    "qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode "
    "AND qp.SysQuestLevel= q.SysQuestLevel) ORDER BY RazdCode, GlavaCode, ParaCode, QuestCode");
// Has no %1, so it is set without forMembers. With no membership test, an item that was just added
// or removed is still found and read back.
const QString ProgQuestRefreshSql = QStringLiteral(
    "Select * from Quest q where q.TemaCode= :TemaCode AND q.TemaLevel= :TemaLevel AND "
    "q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND q.SysQuestCode= :SysQuestCode AND "
    "q.SysQuestLevel= :SysQuestLevel");

// The membership test of the programme's items and of the items outside it.
const QString InProgramme = QStringLiteral("EXISTS");
const QString OutsideProgramme = QStringLiteral("NOT EXISTS");

// The key of a list's current row; empty without one.
QVariantList currentKey(const data::DataSet* ds, const char* code, const char* level)
{
    // An inactive or empty list gives no key, and showLists then skips the locate for that list.
    if (!ds->active() || ds->isEmpty())
        return {};
    return {ds->fieldByName(QLatin1String(code)).value(),
            ds->fieldByName(QLatin1String(level)).value()};
}

} // namespace

// QString::arg with one argument replaces every occurrence of the lowest-numbered marker, so both
// %1 markers of TemaSql and TemaDocSql get the same test.
QString forMembers(const QString& statement, Membership m)
{
    return statement.arg(m == Membership::Inside ? InProgramme : OutsideProgramme);
}

void showLists(const Lists& lists, Membership m)
{
    // The keys are read before the lists close, because a closed dataset has no current row to
    // read them from.
    const QVariantList tema = currentKey(lists.tema, "TEMACODE", "TEMALEVEL");
    const QVariantList doc = currentKey(lists.temaDoc, "DOCCODE", "DOCLEVEL");
    // The lists are closed from the items up to the programme, so each detail closes before the
    // list it depends on.
    for (data::DataSet* ds : {lists.items, lists.temaDoc, lists.tema, lists.prog})
        ds->close();

    lists.prog->setSelectSql(forMembers(ProgSql, m));
    lists.prog->setRefreshSql(forMembers(ProgRefreshSql, m));
    lists.tema->setSelectSql(forMembers(TemaSql, m));
    lists.tema->setRefreshSql(forMembers(TemaRefreshSql, m));
    lists.temaDoc->setSelectSql(forMembers(TemaDocSql, m));
    lists.temaDoc->setRefreshSql(forMembers(TemaDocRefreshSql, m));
    lists.items->setSelectSql(forMembers(ProgQuestSql, m));
    lists.items->setRefreshSql(ProgQuestRefreshSql);

    // The lists open from the programme down, so each detail opens against its master's current
    // row. The theme is located before the documents open, so the documents follow that theme.
    lists.prog->open();
    lists.tema->open();
    // The locate can find nothing. For example, if all of a theme's items were in the programme
    // and the lists switch to addition, the NOT EXISTS count is 0 and the HAVING drops the theme.
    // The theme list then stays where open left it.
    if (!tema.isEmpty())
        lists.tema->locate(QStringLiteral("TEMACODE;TEMALEVEL"), tema);
    lists.temaDoc->open();
    if (!doc.isEmpty())
        lists.temaDoc->locate(QStringLiteral("DOCCODE;DOCLEVEL"), doc);
    // The items open last and with no locate, so they come up on whatever row open gives them.
    lists.items->open();
}

} // namespace progquest
