#pragma once

// The least work reading a programme needs, as a careful hand-written program does it: the
// programme's items counted by theme and document with the keys grouped first and the names
// joined to the groups (grouping by the names would sort them with every item), and a
// document's items read unordered and ordered in memory.
#include "FbStatement.h"
#include "ItemRows.h"

#include <QString>

namespace fb {
class Transaction;
} // namespace fb

namespace bench {

// The plan of a test: one select of programme 1/1's items counted by theme and document,
// ordered by theme and document. With linked, each row also says whether the document is
// linked to its theme (a template offers only those).
QString planGroupedSelect(bool linked);

// Template 1's stored rows.
extern const char* const TemplateRowsSelect;

// Browsing programme 1/1 by theme and document, its statements prepared once; each call
// reads every value of every row (HandSql's readAll(), or KeptItems for the items, which
// stay kept until the next call) and returns the rows.
class ProgrammeBrowsing
{
public:
    explicit ProgrammeBrowsing(fb::Transaction* tr);

    // The programme with its item count (one index range of its links).
    int programme();
    // Its themes with their items in it.
    int themes();
    // Theme theme/1's linked documents with the theme's items of the programme in them.
    int docs(int theme);
    // The programme's items of theme theme/1 and document doc/1 in item order: every column
    // but the picture (read when it is shown), unordered, then ordered by their address.
    int items(int theme, int doc);

private:
    fb::Statement m_programme;
    fb::Statement m_themes;
    fb::Statement m_docs;
    fb::Statement m_items;
    KeptItems m_kept;
};

} // namespace bench
