/*
 * Builds the hand-written SQL that the programme benchmarks measure against: a grouped count of
 * programme 1/1's items by theme and document, template 1's stored rows, and the four statements
 * ProgrammeBrowsing prepares once in its constructor. Each browsing call then binds the fixed
 * programme keys, adding a theme and a document where asked, and reads every row. Items go through
 * KeptItems, which keeps this call's rows and orders them by their address in memory.
 */
#include "ProgrammeLeastWork.h"

#include "HandSql.h"

namespace bench {

QString planGroupedSelect(bool linked)
{
    // The inner select groups on the key columns alone, so the Tema and Doc names are joined to
    // one row per group, not to each item. %1 is either empty or one more column counting the
    // TemaDoc links of the group's theme and document.
    return QStringLiteral(
               "select t.TemaLevel, t.TemaCode, t.TemaName, d.DocLevel, d.DocCode, d.DocName, g.n%1"
               " from (select q.TemaLevel, q.TemaCode, q.DocLevel, q.DocCode, count(*) as n"
               " from QuestProg qp join Quest q on q.SysQuestCode = qp.SysQuestCode and"
               " q.SysQuestLevel = qp.SysQuestLevel where qp.ProgCode = 1 and qp.ProgLevel = 1"
               " group by q.TemaLevel, q.TemaCode, q.DocLevel, q.DocCode) g"
               " join Tema t on t.TemaCode = g.TemaCode and t.TemaLevel = g.TemaLevel"
               " join Doc d on d.DocCode = g.DocCode and d.DocLevel = g.DocLevel"
               " order by g.TemaLevel, g.TemaCode, g.DocLevel, g.DocCode")
        .arg(linked ? QStringLiteral(", (select count(*) from TemaDoc td where td.TemaCode ="
                                     " g.TemaCode and td.TemaLevel = g.TemaLevel and td.DocCode"
                                     " = g.DocCode and td.DocLevel = g.DocLevel)")
                    : QString());
}

const char* const TemplateRowsSelect =
    "select TemaCode, TemaLevel, DocCode, DocLevel, QuestCnt, Grp from TaskList where TaskCode = 1";

namespace {

// Programme 1/1, theme theme/1, document doc/1 as the statements' parameters.
QVariantMap keys(int theme = 0, int doc = 0)
{
    // Every call passes all six keys; programme() and themes() leave theme and doc at 0, since
    // their statements name only the programme's code and level.
    return {{"progcode", 1},  {"proglevel", 1}, {"temacode", theme},
            {"temalevel", 1}, {"doccode", doc}, {"doclevel", 1}};
}

} // namespace

ProgrammeBrowsing::ProgrammeBrowsing(fb::Transaction* tr)
    : m_programme(tr), m_themes(tr), m_docs(tr), m_items(tr)
{
    // The link count is a correlated subquery on QuestProg, evaluated for the one programme row
    // that the keys select.
    m_programme.prepare(QStringLiteral(
        "select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (select count(*) from QuestProg qp"
        " where qp.ProgCode = p.ProgCode and qp.ProgLevel = p.ProgLevel) from Programm p"
        " where p.ProgCode = :ProgCode and p.ProgLevel = :ProgLevel"));
    m_themes.prepare(QStringLiteral(
        "select t.TemaCode, t.TemaLevel, t.TemaName, g.n from (select q.TemaCode, q.TemaLevel,"
        " count(*) as n from QuestProg qp join Quest q on q.SysQuestCode = qp.SysQuestCode and"
        " q.SysQuestLevel = qp.SysQuestLevel where qp.ProgCode = :ProgCode and qp.ProgLevel ="
        " :ProgLevel group by q.TemaCode, q.TemaLevel) g join Tema t on t.TemaCode = g.TemaCode"
        " and t.TemaLevel = g.TemaLevel order by g.TemaCode, g.TemaLevel"));
    // Items of the theme are counted only if the programme holds them, through exists. The join
    // with TemaDoc then drops any document not linked to the theme, even one that has counted
    // items.
    m_docs.prepare(QStringLiteral(
        "select d.DocCode, d.DocLevel, d.DocName, g.n from (select q.DocCode, q.DocLevel, count(*)"
        " as n from Quest q where q.TemaCode = :TemaCode and q.TemaLevel = :TemaLevel and exists"
        " (select * from QuestProg qp where qp.ProgCode = :ProgCode and qp.ProgLevel = :ProgLevel"
        " and qp.SysQuestCode = q.SysQuestCode and qp.SysQuestLevel = q.SysQuestLevel)"
        " group by q.DocCode, q.DocLevel) g"
        " join TemaDoc td on td.TemaCode = :TemaCode and td.TemaLevel = :TemaLevel and td.DocCode"
        " = g.DocCode and td.DocLevel = g.DocLevel"
        " join Doc d on d.DocCode = g.DocCode and d.DocLevel = g.DocLevel"
        " order by g.DocCode, g.DocLevel"));
    // ItemColumns is spliced in as %1, so this select reads exactly the columns that constant
    // names. It has no order by, because the rows are ordered afterwards in memory.
    m_items.prepare(
        QStringLiteral(
            "select %1 from Quest q where q.TemaCode = :TemaCode and q.TemaLevel = :TemaLevel and"
            " q.DocCode = :DocCode and q.DocLevel = :DocLevel and exists (select * from QuestProg"
            " qp where qp.ProgCode = :ProgCode and qp.ProgLevel = :ProgLevel and qp.SysQuestCode"
            " = q.SysQuestCode and qp.SysQuestLevel = q.SysQuestLevel)")
            .arg(QLatin1String(ItemColumns)));
}

int ProgrammeBrowsing::programme()
{
    return readAll(m_programme, keys());
}

int ProgrammeBrowsing::themes()
{
    return readAll(m_themes, keys());
}

int ProgrammeBrowsing::docs(int theme)
{
    return readAll(m_docs, keys(theme));
}

int ProgrammeBrowsing::items(int theme, int doc)
{
    // Clearing first leaves only this call's rows kept; binding has to come before the read, and
    // the ordering by address comes after it.
    m_kept.clear();
    bind(m_items, keys(theme, doc));
    const int rows = m_kept.read(m_items);
    m_kept.orderByAddress();
    return rows;
}

} // namespace bench
