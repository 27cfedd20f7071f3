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
// The documents a template offers for a theme: those linked to the theme that hold
// questions of the theme in the programme (:TemaCode, :TemaLevel, :ProgCode, :ProgLevel).
extern const QString TemplateDocSelect;

// The documents a free-format test offers for a theme: every document holding questions of
// the theme in the programme, linked to the theme or not (:TemaCode, :TemaLevel, :ProgCode,
// :ProgLevel).
extern const QString FreeDocSelect;

// The themes of a programme that hold questions in it, ordered by level and code, each
// with its documents as docSelect lists them; no counts, no groups.
QList<TTema> readProgramme(fb::Database* db, fb::Transaction* tr, int progCode, int progLevel,
                           const QString& docSelect);

// The stored rows of a template.
QList<TTaskRow> readTemplate(fb::Database* db, fb::Transaction* tr, int taskCode);

} // namespace plansource
