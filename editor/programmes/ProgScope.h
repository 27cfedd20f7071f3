#pragma once

#include "ProgMembership.h"

#include <QString>
#include <QVariant>

// The scope of a change of a programme's items in the programme items form: the set of items
// that "Добавить" and "Исключить" act on, chosen by the grid (and in the item grid the column)
// that had the focus last, what the form says of it, and the items it takes.
namespace progquest {

enum class Scope
{
    None,     // the programme: nothing
    Item,     // the current item
    Document, // every item of the current theme and document
    Theme,    // every item of the current theme, document by document
    Section,  // the items of the current item's section (RazdCode) in its document
    Chapter   // the items of its chapter (RazdCode and GlavaCode) in its document
};

// The label of the scope: "задания", "документа", "темы", "раздела", "главы"; empty for
// None.
QString scopeName(Scope scope);

// Whether the scope acts on the current item or its place (an item, a section, a chapter).
bool needsItem(Scope scope);

// Where a change is made: the programme, the current theme and document, the current item with
// its section and chapter (code 0 and null values where a list has no row), and the names the
// question gives.
struct Target
{
    membership::Key prog;
    bank::TemaDocPair pair;
    membership::Key item;
    QVariant razdCode;
    QVariant glavaCode;
    QString temaName;
    QString docName;
};

// The question before adding (removing) every item of a document, theme, section or chapter,
// "Добавить все вопросы по документу: \r\n<document>?" and the like; empty for one item.
QString question(Scope scope, bool adding, const Target& target);

// Adds to change the scope's items outside the programme (adding), or removes the scope's items
// of the programme from it; a theme document by document, over the documents linked to it.
// The items are read in the change's transaction (IBTransaction2). Every document of a
// document or theme removed is counted for the template clean-up even when none of its items
// left the programme; an item, a section or a chapter counts its document when an item left.
void collect(membership::Change& change, Scope scope, bool adding, const Target& target);

} // namespace progquest
