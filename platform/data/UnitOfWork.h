#pragma once

#include <QList>
#include <QPointer>
#include <QtGlobal>

namespace fb {
class Transaction;
}

namespace data {

class DataSetBase;

// One write that spans statements, over one transaction: the statements run in the
// transaction while the unit lives are committed together by commit(), or undone together
// when the unit is left without it (a return, an exception).
//
//     data::UnitOfWork work(dm->IBTransaction2);
//     ...statements in dm->IBTransaction2...
//     work.apply(*dstRows); // the cached changes of a dataset on dm->IBTransaction2
//     work.commit();
//
// A dataset's cached changes written by apply() stay in its cache until the commit succeeds
// (DataSetBase::commitUpdates()); a unit left without a commit leaves them there, for the
// caller to take back into edit (takeBackPost()) or cancel (cancelUpdates()).
//
// How the unit begins:
//   Restart  what the transaction holds is rolled back and it is started anew: the unit is
//            the transaction's only work (the default);
//   Join     the transaction is started when it is inactive and taken as it is when the
//            caller started it: what the caller did in it is committed or undone with the
//            unit.
// How it ends:
//   Hard       commit or roll back, ending the transaction (its open cursors close);
//   Retaining  commit or roll back keeping the transaction's context (open cursors stay).
//
// A connection lost in the middle of the unit takes what the unit wrote before with it; a unit
// whose transaction lost work so (fb::Transaction::workLost()) refuses to commit what it wrote
// after the connection was attached again, as a lost connection.
//
// A commit that fails throws, and the unit undoes the work when it is left. Undoing never
// throws: when the rollback fails too, nothing was committed and the work goes with the
// transaction. The unit shows nothing: a caller that tells the user catches the error and
// shows it through the dialogs service once the unit is gone.
class UnitOfWork
{
public:
    enum class Begin
    {
        Restart,
        Join
    };
    enum class End
    {
        Hard,
        Retaining
    };

    explicit UnitOfWork(fb::Transaction* transaction, Begin begin = Begin::Restart,
                        End end = End::Hard);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    // Writes the dataset's cached changes (DataSetBase::applyUpdates()) as part of the unit.
    void apply(DataSetBase& dataSet);
    // Commits the work, then lets the datasets applied forget their changes written;
    // afterwards leaving the unit undoes nothing.
    void commit();

    fb::Transaction* transaction() const { return m_transaction; }

private:
    fb::Transaction* m_transaction;
    End m_end;
    quint64 m_workLost = 0;
    bool m_committed = false;
    QList<QPointer<DataSetBase>> m_applied;
};

} // namespace data
