#pragma once

#include "QuestNumbering.h"

namespace fb {
class Transaction;
}

namespace bank {

// Moves every item of the pair from into the theme (toTemaCode, toTemaLevel), the document
// staying the same. Items go one by one in address order (section, chapter, paragraph,
// number, then key); each keeps its number unless an item of the target pair already has it
// at the same address (the items moved before it included), and then takes that address's
// largest number + 1 (movedQuestCode). Each item is updated by its key, so items that share
// an address and a number in the source end with distinct numbers. Keys, answers and
// programme memberships do not change. Two selects read both pairs once; the numbering runs
// in memory and each item takes one update.
// Runs in the transaction, which must be active; it is neither committed nor rolled back here.
// Returns the number of items moved; database errors are thrown (fb::Error).
int moveQuestsToTema(fb::Transaction* transaction, const TemaDocPair& from, int toTemaCode,
                     int toTemaLevel);

} // namespace bank
