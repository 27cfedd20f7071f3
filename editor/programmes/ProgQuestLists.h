#pragma once

#include <QString>

namespace data {
class DataSet;
}

// The four lists of the programme items form (the programme, its themes, a theme's documents,
// a document's items) and the two ways they list: the programme's items or the items outside
// it.
namespace progquest {

// Which items a statement lists: those of the programme (the removal state and viewing) or
// those outside it (the addition state).
enum class Membership
{
    Inside,
    Outside
};

// A statement whose membership tests read "%1 (Select * from QuestProg qp where ...)", with
// every %1 made EXISTS (Inside) or NOT EXISTS (Outside).
QString forMembers(const QString& statement, Membership m);

// The form's lists, each the detail of the one before: dstProg (the programme CurProgCode,
// CurProgLevel, set before it opens), dstTema, dstTemaDoc, dstProgQuest.
struct Lists
{
    data::DataSet* prog;
    data::DataSet* tema;
    data::DataSet* temaDoc;
    data::DataSet* items;
};

// Lists the items of membership m: every list is closed, takes the select and refresh
// statements of m and is opened again, the theme and the document shown before staying current
// where they are listed. Every count (qCnt) counts the items of m; a theme or a document is
// listed while it holds one, a theme read again (refresh) stays at a count of 0.
void showLists(const Lists& lists, Membership m);

} // namespace progquest
