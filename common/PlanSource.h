#pragma once

#include "TestComposition.h"

namespace fb {
class Database;
class Transaction;
} // namespace fb

// Reading a programme's themes and documents with the number of its items in each, for the
// plan of a test and for the lists that browse a programme by theme and document.
namespace plansource {

// The order of a theme or document list: by level, then code (the plan of a test, the ticket
// editor), or by code, then level (training by programme).
enum class KeyOrder
{
    LevelFirst,
    CodeFirst,
};

// The themes of a programme (:ProgCode, :ProgLevel) that hold items of it, each with the
// number of those items: TemaCode, TemaLevel, TemaName, ProgCode, ProgLevel, qCnt.
QString themeSelect(KeyOrder order);

// The documents linked to a theme (:TemaCode, :TemaLevel) that hold items of the theme in the
// programme (:ProgCode, :ProgLevel), each with the number of those items: DocCode, DocLevel,
// DocName, TemaCode, TemaLevel, ProgCode, ProgLevel, qCnt.
QString linkedDocSelect(KeyOrder order);

// Which documents of a theme a plan offers: every document holding questions of the theme
// in the programme (a free-format test), or only those of them linked to the theme
// (a template).
enum class PlanDocs
{
    All,
    Linked,
};

// The themes of a programme that hold questions in it, ordered by level and code, each
// with its documents as docs chooses them, ordered by level and code, and the questions each
// has in the programme; nothing chosen, no groups. One grouped select.
QList<TTema> readProgramme(fb::Database* db, fb::Transaction* tr, int progCode, int progLevel,
                           PlanDocs docs);

// The stored rows of a template.
QList<TTaskRow> readTemplate(fb::Database* db, fb::Transaction* tr, int taskCode);

} // namespace plansource
