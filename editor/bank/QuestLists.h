#pragma once

#include <memory>

class QObject;
namespace bank {
class ItemCounts;
}
namespace data {
class DataSet;
class DataSource;
} // namespace data

// The three lists of the item editor, children of the form named as its components: the
// themes (dstTema) with their item counts and the documents of the current theme
// (dstTemaDoc) with the items of each pair (QCNT, calculated from the counts), read on
// IBTransaction1, a refresh re-reading one row; the items of the current pair (dstQuest),
// cached on IBTransaction5, written by their key, their pictures read only when shown, a new
// one taking its key from GN_SYSQUESTCODE.
// Each list is read unordered and put in its order (level and code; the item's address) in
// memory: a database sorting the rows would carry their long texts through the sort.
// The form binds its handlers to them.
struct QuestLists
{
    data::DataSet* dstTema;
    data::DataSource* dsTema;
    data::DataSet* dstTemaDoc;
    data::DataSource* dsTemaDoc;
    data::DataSet* dstQuest;
    data::DataSource* dsQuest;
};

QuestLists makeQuestLists(QObject* form, const std::shared_ptr<bank::ItemCounts>& counts);
