#pragma once

#include <QObject>

namespace fb {

class Database;
struct TransactionHandle;

// A transaction with the suite's parameters: write, read_committed, rec_version, nowait.
// Inactive at creation; start() begins it. Destroying it while active rolls it back; it may be
// destroyed before or after its database.
class Transaction : public QObject
{
    Q_OBJECT
public:
    explicit Transaction(Database* db = nullptr, QObject* parent = nullptr);
    ~Transaction() override;

    Database* database() const { return m_db; }
    void setDatabase(Database* db);

    bool active() const { return m_handle != nullptr; }
    // ClientError when already active or the database is not connected; a database whose
    // connection was lost (Database::lost()) is attached again first.
    void start();
    void startIfInactive()
    {
        if (!active())
            start();
    }
    void commit();            // ends the transaction; open cursors are closed first
    void commitRetaining();   // keeps the context: open cursors stay usable
    void rollback();          // ends the transaction; open cursors are closed first
    void rollbackRetaining(); // undoes the work, keeps the context and open cursors

    TransactionHandle* handle() const { return m_handle; }

    // Whether a statement that writes (anything but a select) ran since the transaction
    // started or last committed or rolled back.
    bool hasWork() const { return m_hasWork; }
    void noteWork() { m_hasWork = true; }
    // How many times a lost connection took work of this transaction with it (the work done
    // before it was never committed): a unit of work that sees it change must not commit.
    quint64 workLost() const { return m_workLost; }

signals:
    // Emitted before a hard commit or rollback (and before the database disconnects),
    // so open statements and datasets can close.
    void aboutToEnd();

private:
    friend class Database;
    void end(bool commit);
    void endOnServer(bool commit);
    // Ends the transaction without throwing (disconnect, destruction): a commit when asked and
    // possible, a rollback otherwise.
    void endQuietly(bool commit);
    void forgetDatabase() { m_db = nullptr; } // the database is being destroyed
    // The connection is gone: lets go of the handle without a call to the server.
    void dropHandle();
    Database* m_db = nullptr;
    TransactionHandle* m_handle = nullptr;
    bool m_hasWork = false;
    quint64 m_workLost = 0;
};

} // namespace fb
