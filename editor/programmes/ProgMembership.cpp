/*
 * Edits the QuestProg links of one programme or one item in a cached dataset: dstPQ holds a
 * programme's items and dstQP holds an item's programmes. add and remove look up the row first, so
 * a present link is never added twice and an absent one is never removed. remove records the
 * programme's theme-document pair. change opens the cache for the key inside a unit of work on
 * IBTransaction2 and runs the caller's body. finish then applies the rows and takes emptied pairs
 * out of the templates, and change commits. On any error it drops the pending rows and shows the
 * error.
 */
#include "ProgMembership.h"

#include "DataSet.h"
#include "ErrorBox.h"
#include "SqlCommand.h"
#include "UnitOfWork.h"
#include "dmMain.h"

#include <QScopeGuard>

namespace membership {

namespace {

const QString ProgFields = QStringLiteral("PROGCODE;PROGLEVEL");
const QString ItemFields = QStringLiteral("SYSQUESTCODE;SYSQUESTLEVEL");

} // namespace

bool Change::locate(Key prog, Key item)
{
    // On the programme side every cached row already belongs to one programme, so only the item
    // key is searched; on the item side only the programme key.
    if (m_side == Side::Programme)
        return m_rows->locate(ItemFields, {item.code, item.level});
    return m_rows->locate(ProgFields, {prog.code, prog.level});
}

bool Change::add(Key prog, Key item)
{
    // Returns false for a link already cached, so m_added counts only rows actually appended.
    if (locate(prog, item))
        return false;
    m_rows->append();
    m_rows->fieldByName(QStringLiteral("PROGCODE")).setAsInteger(prog.code);
    m_rows->fieldByName(QStringLiteral("PROGLEVEL")).setAsInteger(prog.level);
    m_rows->fieldByName(QStringLiteral("SYSQUESTCODE")).setAsInteger(item.code);
    m_rows->fieldByName(QStringLiteral("SYSQUESTLEVEL")).setAsInteger(item.level);
    m_rows->post();
    ++m_added;
    return true;
}

bool Change::remove(Key prog, Key item, const bank::TemaDocPair& pair)
{
    if (!locate(prog, item))
        return false;
    m_rows->remove();
    // Each removal records its programme and theme-document pair for the emptiness check in
    // finish.
    touch(prog, pair);
    ++m_removed;
    return true;
}

void Change::touch(Key prog, const bank::TemaDocPair& pair)
{
    m_touched.insert(
        {prog.code, prog.level, pair.temaCode, pair.temaLevel, pair.docCode, pair.docLevel});
}

// Applies the cache, then counts every touched pair within the same transaction (the
// removals are visible to it) and takes the pairs left without items out of the templates.
void Change::finish(data::UnitOfWork& unit)
{
    // A link is its key and nothing else: reading each written row back would only double the
    // statements of a change of thousands, and a link another user removed already is as
    // removed as this change wants it.
    const QString refresh = m_rows->refreshSql();
    m_rows->setRefreshSql(QString());
    m_rows->setRefusesMissingRows(false);
    const auto restore = qScopeGuard([&] {
        m_rows->setRefreshSql(refresh);
        m_rows->setRefusesMissingRows(true);
    });
    unit.apply(*m_rows);
    // With no removals there is nothing to count or clean.
    if (m_touched.empty())
        return;
    data::DataSet counter;
    counter.setDatabase(dm->DB_BTZ);
    counter.setTransaction(dm->IBTransaction2);
    counter.setReadOnly(true);
    counter.setSelectSql(dm->dstQuestProgCnt->selectSql());
    for (const Touched& t : m_touched) {
        const Key prog{std::get<0>(t), std::get<1>(t)};
        const bank::TemaDocPair pair{std::get<2>(t), std::get<3>(t), std::get<4>(t),
                                     std::get<5>(t)};
        setPairParams(counter, prog, pair);
        counter.open();
        // qCnt is the programme's items left in the pair, counted through dstQuestProgCnt's select
        // on IBTransaction2.
        const int left = counter.fieldByName(QStringLiteral("qCnt")).asInteger();
        counter.close();
        // Only a pair left with zero items is removed from the templates through qTaskListDel and
        // counted in m_cleaned.
        if (left > 0)
            continue;
        setPairParams(*dm->qTaskListDel, prog, pair);
        dm->qTaskListDel->execute();
        ++m_cleaned;
    }
}

bool change(QWidget* owner, Side side, Key key, const std::function<void(Change&)>& body,
            int* cleaned)
{
    data::DataSet* rows = side == Side::Programme ? dm->dstPQ : dm->dstQP;
    Change work(side, rows);
    bool done = true;
    try {
        data::UnitOfWork unit(dm->IBTransaction2, data::UnitOfWork::Begin::Join);
        // The cache is closed and reopened with the new key inside the unit, so it holds exactly
        // that programme's or that item's links.
        rows->close();
        if (side == Side::Programme) {
            rows->setParam(QStringLiteral("ProgCode"), key.code);
            rows->setParam(QStringLiteral("ProgLevel"), key.level);
        } else {
            rows->setParam(QStringLiteral("SysQuestCode"), key.code);
            rows->setParam(QStringLiteral("SysQuestLevel"), key.level);
        }
        rows->open();
        body(work);
        work.finish(unit);
        unit.commit();
    } catch (const std::exception& error) {
        done = false;
        // An edit in progress and the cached updates are both dropped; an error during this
        // cleanup is swallowed so the original error is the one shown.
        try {
            if (rows->isEditing())
                rows->cancel();
            if (rows->active())
                rows->cancelUpdates();
        } catch (const std::exception&) {
        }
        dlg::showError(error, owner);
    }
    rows->close();
    // A failed change reports zero cleaned pairs, whatever finish had counted before the failure.
    if (cleaned)
        *cleaned = done ? work.m_cleaned : 0;
    return done;
}

} // namespace membership
