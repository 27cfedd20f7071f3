#pragma once

#include "ImportParser.h"
#include "QuestNumbering.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace fb {
class Transaction;
}

namespace bank {

struct ImportOutcome
{
    int stored = 0;                   // items stored (0 after an error)
    std::optional<QuestKey> last;     // the last item stored
    std::optional<ImportError> error; // what stopped the import; nothing was stored then
    bool cancelled = false;           // stopped by the caller's progress; nothing stored
};

// Stores parsed items under the theme-document pair, all of them or none:
//   - each item becomes a Quest row with SysQuestLevel level, a SysQuestCode from
//     GN_SYSQUESTCODE and the number after the largest one of its address (the largest
//     numbers of the pair read once, then counted on, so items of one address follow each
//     other in text order);
//   - its answers become Answer rows numbered 1, 2, 3 ... in their order, with text and
//     Correct (and AnsType for matching items) or AnsNumber and Prec for numeric items.
// The transaction is started when inactive and committed (ended) after the last row, so
// success means the rows are committed; it must hold no other pending work. On any error it
// is rolled back and the outcome says "Импорт не выполнен." with the reason users read (a lost
// connection: "Нет соединения с базой данных."), the database's message and the line of the
// item or answer being written ("Строка n"); a failed commit has no line. progress, when given, is
// told after each item how many have been written; when it answers false the transaction is
// rolled back and the outcome is cancelled.
ImportOutcome writeImport(fb::Transaction* transaction, const TemaDocPair& target, int level,
                          const QList<ImportItem>& items,
                          const std::function<bool(qsizetype)>& progress = {});

// The message after a successful import; empty caption, information icon.
QString importDoneMessage(int stored);

} // namespace bank
