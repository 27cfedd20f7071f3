#pragma once

#include "QuestNumbering.h"

#include <QWidget>
#include <functional>
#include <set>
#include <tuple>

namespace data {
class DataSet;
class UnitOfWork;
} // namespace data

// Membership of test items in training programmes (QuestProg rows). Every change goes
// through one of the data module's cached datasets, dm.dstPQ (the rows of one programme) or
// dm.dstQP (the rows of one item), both on IBTransaction2, and is written as one unit:
//
//     membership::change(this, membership::Side::Programme, {progCode, progLevel},
//                        [&](membership::Change& c) {
//                            c.remove(prog, item, pair); // one call per candidate
//                        });
//
// The body runs with the dataset open (IBTransaction2 started, so work datasets of that
// transaction may be opened inside it) and only adds or removes rows in its cache. Then the
// cache is applied; every theme-document pair an item left (and every pair named with
// touch()) is counted in the same transaction with dm.dstQuestProgCnt's statement, and the
// pairs a programme has no item of any more are removed from that programme's templates
// (dm.qTaskListDel); the transaction is committed once.
//
// Whatever fails on the way (the body, the apply, a count, a clean-up, the commit), nothing
// of it stays: the cache is cancelled, IBTransaction2 rolled back and the database's message
// shown (caption "Ошибка", error icon). Either way the dataset is closed afterwards, and so
// is every dataset of IBTransaction2: the caller reopens its lists.
namespace membership {

struct Key
{
    int code = 0;
    int level = 0;
};

// The six parameters of a statement about a programme's items of one theme and document
// (:ProgCode, :ProgLevel, :TemaCode, :TemaLevel, :DocCode, :DocLevel), on a dataset or a
// command.
template <class Target> void setPairParams(Target& target, Key prog, const bank::TemaDocPair& pair)
{
    target.setParam(QStringLiteral("ProgCode"), prog.code);
    target.setParam(QStringLiteral("ProgLevel"), prog.level);
    target.setParam(QStringLiteral("TemaCode"), pair.temaCode);
    target.setParam(QStringLiteral("TemaLevel"), pair.temaLevel);
    target.setParam(QStringLiteral("DocCode"), pair.docCode);
    target.setParam(QStringLiteral("DocLevel"), pair.docLevel);
}

enum class Side
{
    Programme, // dm.dstPQ: the rows of the programme named by the key
    Item       // dm.dstQP: the rows of the item named by the key
};

class Change
{
public:
    // Adds the item to the programme unless the cache holds that row already; true when a
    // row was added.
    bool add(Key prog, Key item);
    // Removes the item from the programme; pair is the item's theme and document, counted
    // after the apply. False (nothing changes) when the cache holds no such row.
    bool remove(Key prog, Key item, const bank::TemaDocPair& pair);
    // Counts the pair for the programme after the apply even when no item of it left.
    void touch(Key prog, const bank::TemaDocPair& pair);

    int added() const { return m_added; }
    int removed() const { return m_removed; }

private:
    friend bool change(QWidget*, Side, Key, const std::function<void(Change&)>&, int*);
    Change(Side side, data::DataSet* rows) : m_side(side), m_rows(rows) {}
    bool locate(Key prog, Key item);
    void finish(data::UnitOfWork& unit);

    using Touched = std::tuple<int, int, int, int, int, int>; // programme, theme, document
    Side m_side;
    data::DataSet* m_rows;
    std::set<Touched> m_touched;
    int m_added = 0;
    int m_removed = 0;
    int m_cleaned = 0;
};

// Runs body on the rows of one programme or one item and writes its changes as described
// above. Answers whether they were written; cleaned (when given) receives the number of
// theme-document pairs removed from templates.
bool change(QWidget* owner, Side side, Key key, const std::function<void(Change&)>& body,
            int* cleaned = nullptr);

} // namespace membership
