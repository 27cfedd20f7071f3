/*
 * The unit records the transaction's lost-work count when it starts and refuses to commit if the
 * count has changed since. The destructor rolls back, retaining or hard as the end mode says,
 * unless commit() succeeded or the transaction is already inactive.
 */
#include "UnitOfWork.h"

#include "DataSetBase.h"
#include "FbError.h"
#include "FbTransaction.h"

namespace data {

UnitOfWork::UnitOfWork(fb::Transaction* transaction, Begin begin, End end)
    : m_transaction(transaction), m_end(end)
{
    if (begin == Begin::Restart && m_transaction->active())
        m_transaction->rollback();
    m_transaction->startIfInactive();
    m_workLost = m_transaction->workLost();
}

UnitOfWork::~UnitOfWork()
{
    if (m_committed || !m_transaction->active())
        return;
    try {
        if (m_end == End::Retaining)
            m_transaction->rollbackRetaining();
        else
            m_transaction->rollback();
    } catch (...) {
        // Nothing of the unit was committed; a transaction that cannot roll back takes its
        // work with it when it ends.
    }
}

void UnitOfWork::apply(DataSetBase& dataSet)
{
    dataSet.applyUpdates();
    // A dataset applied more than once is listed once, so commit() calls its commitUpdates() only
    // once.
    if (!m_applied.contains(&dataSet))
        m_applied.append(&dataSet);
}

void UnitOfWork::commit()
{
    if (m_transaction->workLost() != m_workLost)
        throw fb::ServerError(fb::codes::ConnectionLost,
                              QStringLiteral("Соединение с базой данных было потеряно во время "
                                             "записи: ничего не сохранено."));
    if (m_end == End::Retaining)
        m_transaction->commitRetaining();
    else
        m_transaction->commit();
    // This is set before the datasets are told, so an exception from commitUpdates() cannot make
    // the destructor roll back committed work.
    m_committed = true;
    // Datasets destroyed or closed since apply() are skipped.
    for (const QPointer<DataSetBase>& dataSet : std::as_const(m_applied))
        if (dataSet && dataSet->active())
            dataSet->commitUpdates();
}

} // namespace data
