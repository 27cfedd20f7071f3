#pragma once

#include "QuestNumbering.h"

#include <functional>

class QWidget;

// Changes of the links between themes and documents (TemaDoc rows) and the move of a
// document's items to another theme. A change runs through runChange(), in one unit of work on
// the data module's IBTransaction2 that ends with a full commit, which closes every dataset of
// that transaction: the forms reopen their lists afterwards. Keys go into the statements only
// as integers.
namespace links {

// Whether the link exists (committed), read in IBTransaction1.
bool linkExists(const bank::TemaDocPair& link);

// Adds the link through dm.dstTemaDoc unless it exists already.
void addLink(const bank::TemaDocPair& link);

// Removes the link. The pair's items stay: they come back with the link.
void removeLink(const bank::TemaDocPair& link);

// Moves the document of from, with all its items, from the theme of from to the theme
// (toTemaCode, toTemaLevel): links the document to that theme unless it is linked already,
// moves the items one by one keeping their numbers unique there (bank::moveQuestsToTema),
// removes the old link.
void moveDocument(const bank::TemaDocPair& from, int toTemaCode, int toTemaLevel);

// Runs a change of the above in IBTransaction2 (started unless the caller started it) and
// commits it. When it fails, the transaction is rolled back, the cached rows of dm.dstTemaDoc
// are dropped and the database's message is shown; answers whether the change went through.
// dm.dstTemaDoc is closed either way.
bool runChange(QWidget* owner, const std::function<void()>& change);

} // namespace links
