#pragma once

// The least work reading the plan of a test needs, as a careful hand-written program does it:
// one select of programme 1's items counted by theme and document, the keys grouped first
// and the names joined to the groups (grouping by the names would sort them with every
// item), ordered by theme and document.
#include "BenchSql.h"

#include <QString>

namespace bench {

// With linked, each row also says whether the document is linked to its theme (a template
// offers only those).
inline QString planGroupedSelect(bool linked)
{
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

// The template's stored rows.
inline const char* const TemplateRowsSelect =
    "select TemaCode, TemaLevel, DocCode, DocLevel, QuestCnt, Grp from TaskList where TaskCode = 1";

} // namespace bench
