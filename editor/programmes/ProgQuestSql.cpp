/*
 * Assembles the list statements of both memberships from shared pieces rather than fixed
 * templates. member gives the EXISTS or NOT EXISTS test, the select helpers wrap it in the
 * programme, theme, document and item statements, and build makes one full set for each
 * membership. Both sets are built once, on the first call to any accessor, and the accessors
 * return references into them. Each pair holds a listing statement and the statement that reads
 * one of its rows again.
 */
#include "ProgQuestSql.h"

#include <array>

namespace progquestsql {

namespace {

// The membership test of an item q in the programme (progCode, progLevel).
QString member(Membership m, const QString& progCode, const QString& progLevel)
{
    // The programme comes in as expressions, either a column such as p.ProgCode or a parameter
    // such as :ProgCode, which lets one helper serve both the listing and the refresh statements.
    return QStringLiteral("%1 (Select * from QuestProg qp where qp.ProgCode= %2 AND "
                          "qp.ProgLevel= %3 AND qp.SysQuestCode= q.SysQuestCode AND "
                          "qp.SysQuestLevel= q.SysQuestLevel)")
        .arg(m == Membership::Inside ? QStringLiteral("EXISTS") : QStringLiteral("NOT EXISTS"),
             progCode, progLevel);
}

// countedIn is the prefix of the programme's code and level: "p." ties the count to the row, and
// ":" ties it to the parameters.
QString progSelect(Membership m, const QString& countedIn)
{
    return QStringLiteral("Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select "
                          "count(*) from Quest q where %1) as qCnt from Programm p where "
                          "p.ProgCode= :ProgCode AND p.ProgLevel = :ProgLevel Order By p.ProgNum")
        .arg(member(m, countedIn + QStringLiteral("ProgCode"),
                    countedIn + QStringLiteral("ProgLevel")));
}

QString temaCount(Membership m)
{
    return QStringLiteral("(Select count(*) from Quest q where q.TemaCode= t.TemaCode AND "
                          "q.TemaLevel= t.TemaLevel AND %1)")
        .arg(member(m, QStringLiteral("p.ProgCode"), QStringLiteral("p.ProgLevel")));
}

QString temaSelect(Membership m, const QString& where, bool having)
{
    const QString count = temaCount(m);
    // where is pasted directly before the programme condition, so it must be empty or end with
    // AND. The HAVING repeats the count so that a listing keeps only themes with items of m.
    return QStringLiteral("Select t.TemaCode, t.TemaLevel, t.TemaName, p.ProgCode, p.ProgLevel, "
                          "%1 as qCnt from TEMA t, Programm p where %2p.ProgCode= :ProgCode AND "
                          "p.ProgLevel= :ProgLevel GROUP BY t.TemaCode, t.TemaLevel, t.TemaName, "
                          "p.ProgCode, p.ProgLevel")
               .arg(count, where) +
           (having ? QStringLiteral(" HAVING ") + count + QStringLiteral(" > 0") : QString());
}

QString docCount(Membership m)
{
    return QStringLiteral("(Select count(*) from Quest q where q.DocCode= d.DocCode AND "
                          "q.DocLevel= d.DocLevel AND q.TemaCode= :TemaCode AND q.TemaLevel= "
                          ":TemaLevel AND %1)")
        .arg(member(m, QStringLiteral("p.ProgCode"), QStringLiteral("p.ProgLevel")));
}

QString docSelect(Membership m, const QString& where, bool having)
{
    const QString count = docCount(m);
    return QStringLiteral("Select d.DocCode, d.DocLevel, d.DocName, t.TemaCode, t.TemaLevel, "
                          "p.ProgCode, p.ProgLevel, %1 as qCnt from Doc d, TemaDoc t, Programm p "
                          "where %2d.DocCode= t.DocCode and d.DocLevel= t.DocLevel and "
                          "t.TemaCode= :TemaCode and t.TemaLevel= :TemaLevel and p.ProgCode= "
                          ":ProgCode AND p.ProgLevel= :ProgLevel GROUP BY d.DocCode, d.DocLevel, "
                          "d.DocName, t.TemaCode, t.TemaLevel, p.ProgCode, p.ProgLevel")
               .arg(count, where) +
           (having ? QStringLiteral(" HAVING ") + count + QStringLiteral(" > 0") : QString());
}

// Items of the theme and document (and the extra condition) in (outside) the programme.
QString itemSelect(Membership m, const QString& columns, const QString& extra, const QString& order)
{
    // extra sits between the document condition and the membership test and must be empty or end
    // with a space. With "AND q.RazdCode= :RazdCode " the text reads ":DocLevel AND q.RazdCode=
    // :RazdCode AND EXISTS (...)".
    return QStringLiteral("Select %1 from Quest q where q.TemaCode= :TemaCode AND q.TemaLevel= "
                          ":TemaLevel AND q.DocCode= :DocCode AND q.DocLevel= :DocLevel %2AND "
                          "%3 ORDER BY %4")
        .arg(columns, extra, member(m, QStringLiteral(":ProgCode"), QStringLiteral(":ProgLevel")),
             order);
}

struct Variants
{
    Pair prog, tema, temaDoc, progQuest;
    QString docItems, sectionItems, chapterItems;
};

Variants build(Membership m)
{
    const QString keys = QStringLiteral("q.SysQuestCode, q.SysQuestLevel");
    const QString byCode = QStringLiteral("q.SysQuestCode");
    // Each pair holds the listing statement first and the one-row statement second; the one-row
    // variants drop the HAVING and filter by the row's key instead. The last three statements list
    // only item keys ordered by SysQuestCode: all of the document's items, those of one RazdCode,
    // and those of one GlavaCode within a RazdCode.
    return {
        {progSelect(m, QStringLiteral("p.")), progSelect(m, QStringLiteral(":"))},
        {temaSelect(m, QString(), true),
         temaSelect(m, QStringLiteral("t.TemaCode= :TemaCode AND t.TemaLevel= :TemaLevel AND "),
                    false)},
        {docSelect(m, QString(), true),
         docSelect(m, QStringLiteral("d.DocCode= :DocCode and d.DocLevel= :DocLevel and "), false)},
        {itemSelect(m, QStringLiteral("*"), QString(),
                    QStringLiteral("RazdCode, GlavaCode, ParaCode, QuestCode")),
         // one item as it is now, whatever its membership
         QStringLiteral("Select * from Quest q where q.TemaCode= :TemaCode AND q.TemaLevel= "
                        ":TemaLevel AND q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND "
                        "q.SysQuestCode= :SysQuestCode AND q.SysQuestLevel= :SysQuestLevel")},
        itemSelect(m, keys, QString(), byCode),
        itemSelect(m, keys, QStringLiteral("AND q.RazdCode= :RazdCode "), byCode),
        itemSelect(m, keys,
                   QStringLiteral("AND q.RazdCode= :RazdCode AND q.GlavaCode= :GlavaCode "),
                   byCode),
    };
}

const Variants& variants(Membership m)
{
    // A function-local static built on first use. Index 0 holds Inside and 1 holds Outside, and
    // the returned references stay valid for the rest of the run.
    static const std::array<Variants, 2> all{build(Membership::Inside), build(Membership::Outside)};
    return all[m == Membership::Inside ? 0 : 1];
}

} // namespace

const Pair& prog(Membership m)
{
    return variants(m).prog;
}

const Pair& tema(Membership m)
{
    return variants(m).tema;
}

const Pair& temaDoc(Membership m)
{
    return variants(m).temaDoc;
}

const Pair& progQuest(Membership m)
{
    return variants(m).progQuest;
}

const QString& docItems(Membership m)
{
    return variants(m).docItems;
}

const QString& sectionItems(Membership m)
{
    return variants(m).sectionItems;
}

const QString& chapterItems(Membership m)
{
    return variants(m).chapterItems;
}

const QString& temaDocs()
{
    // Lists every document linked to the theme, with no count and no membership test, so it is the
    // same in every state.
    static const QString sql = QStringLiteral(
        "Select d.DocCode, d.DocLevel, d.DocName, t.TemaCode, t.TemaLevel from DOC d, TEMADOC "
        "t where d.DocCode= t.DocCode and d.DocLevel= t.DocLevel and t.TemaCode= :TemaCode and "
        "t.TemaLevel= :TemaLevel");
    return sql;
}

} // namespace progquestsql
