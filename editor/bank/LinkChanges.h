#pragma once

#include "QuestNumbering.h"

#include <functional>

class QWidget;

// Changes of the links between themes and documents (TemaDoc rows) and the move of a
// document's items to another theme. Each runs in the data module's IBTransaction2 and ends
// with a full commit, which closes every dataset of that transaction: the forms reopen their
// lists afterwards. Keys go into the statements only as integers.
namespace links {

// Whether the link exists (committed), read in IBTransaction1.
bool linkExists(const bank::TemaDocPair& link);

// Adds the link through dm.dstTemaDoc unless it exists already, and commits.
void addLink(const bank::TemaDocPair& link);

// Removes the link and commits. The pair's items stay: they come back with the link.
void removeLink(const bank::TemaDocPair& link);

// Moves the document of from, with all its items, from the theme of from to the theme
// (toTemaCode, toTemaLevel): links the document to that theme unless it is linked already,
// moves the items one by one keeping their numbers unique there (bank::moveQuestsToTema),
// removes the old link and commits.
void moveDocument(const bank::TemaDocPair& from, int toTemaCode, int toTemaLevel);

// Runs a change of the above. When it fails, the cached rows of dm.dstTemaDoc are dropped,
// IBTransaction2 is rolled back and the database's message is shown (caption "Ошибка", error
// icon); answers whether the change went through. dm.dstTemaDoc is closed either way.
bool runChange(QWidget* owner, const std::function<void()>& change);

} // namespace links
