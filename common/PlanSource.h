#pragma once

#include "TestComposition.h"

namespace fb {
class Database;
class Transaction;
} // namespace fb

// Reading a test plan from the question bank.
namespace plansource {

// The themes of a programme that hold questions in it (:ProgCode, :ProgLevel), ordered by
// level and code.
extern const QString TemaSelect;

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
