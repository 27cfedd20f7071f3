/*
 * Drives one Firebird transaction handle for the database the object is attached to. start()
 * builds a parameter block and asks the attachment for a transaction, and commit() and rollback()
 * first emit aboutToEnd so that dependent cursors can close, then end the transaction on the
 * server. Every server call runs through client::onAttachment with this object's database. The
 * retaining variants keep the same handle. dropHandle() and endQuietly() let go of the handle when
 * no error may be thrown: a lost connection, a disconnect or destruction.
 */
#include "FbTransaction.h"

#include "FbClient.h"
#include "FbDatabase.h"
#include "FbError.h"

namespace fb {

using namespace Firebird;

Transaction::Transaction(Database* db, QObject* parent) : QObject(parent)
{
    setDatabase(db);
}

Transaction::~Transaction()
{
    // Rolls back work that was never committed, then leaves the database's list, unless the
    // database has already called forgetDatabase.
    endQuietly(false);
    if (m_db)
        m_db->detachTransaction(this);
}

void Transaction::setDatabase(Database* db)
{
    if (db == m_db)
        return;
    // An active handle belongs to the old database's attachment, so a switch is refused rather
    // than leaving that handle orphaned.
    if (active())
        throw ClientError(QStringLiteral("Нельзя сменить базу данных активной транзакции."));
    if (m_db)
        m_db->detachTransaction(this);
    m_db = db;
    if (m_db)
        m_db->attachTransaction(this);
}

void Transaction::start()
{
    if (active())
        throw ClientError(QStringLiteral("Транзакция уже активна."));
    // A database that lost its connection is attached again here, so the first start() after a
    // disconnect works without a separate connect() call.
    if (m_db && !m_db->connected() && m_db->lost())
        m_db->connect();
    if (!m_db || !m_db->connected())
        throw ClientError(QStringLiteral("База данных транзакции не подключена."));

    ITransaction* transaction = client::onAttachment(m_db, [&] {
        client::Status status;
        IXpbBuilder* tpb = client::util()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
        status.check();
        tpb->insertTag(&status, isc_tpb_write);
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        tpb->insertTag(&status, isc_tpb_nowait);
        const unsigned length = tpb->getBufferLength(&status);
        const unsigned char* buffer = tpb->getBuffer(&status);
        ITransaction* started = nullptr;
        // startTransaction runs only when no step of building the block has failed, and the
        // builder is disposed before status.check() can throw.
        if (!status.failed())
            started = m_db->handle()->attachment->startTransaction(&status, length, buffer);
        tpb->dispose();
        status.check();
        return started;
    });
    m_handle = new TransactionHandle{transaction};
    m_hasWork = false;
}

namespace {
void requireActive(const Transaction* t)
{
    if (!t->active())
        throw ClientError(QStringLiteral("Транзакция не активна."));
}
} // namespace

void Transaction::commit()
{
    requireActive(this);
    emit aboutToEnd();
    // A handler connected to aboutToEnd may already have ended the transaction, so end() runs only
    // if it is still active.
    if (active())
        end(true);
}

void Transaction::rollback()
{
    requireActive(this);
    emit aboutToEnd();
    if (active())
        end(false);
}

void Transaction::commitRetaining()
{
    requireActive(this);
    // No aboutToEnd here: the context survives, so cursors stay open, and only the work flag is
    // reset.
    client::onAttachment(m_db, [this] {
        client::Status status;
        m_handle->transaction->commitRetaining(&status);
        status.check();
    });
    m_hasWork = false;
}

void Transaction::rollbackRetaining()
{
    requireActive(this);
    client::onAttachment(m_db, [this] {
        client::Status status;
        m_handle->transaction->rollbackRetaining(&status);
        status.check();
    });
    m_hasWork = false;
}

void Transaction::dropHandle()
{
    if (!m_handle)
        return;
    // Uncommitted work lost with the connection bumps workLost, so that a unit of work that sees
    // the count change knows not to commit.
    if (m_hasWork)
        ++m_workLost;
    m_hasWork = false;
    m_handle->transaction->release();
    delete m_handle;
    m_handle = nullptr;
}

void Transaction::end(bool commit)
{
    client::onAttachment(m_db, [this, commit] { endOnServer(commit); });
}

void Transaction::endOnServer(bool commit)
{
    client::Status status;
    // A failed commit throws before the handle is deleted, so active() stays true.
    if (commit) {
        // On failure the transaction stays active: the caller may still roll it back.
        m_handle->transaction->commit(&status);
        status.check();
    } else {
        m_handle->transaction->rollback(&status);
        if (status.failed())
            m_handle->transaction->release(); // the work is lost with the connection anyway
    }
    delete m_handle;
    m_handle = nullptr;
    m_hasWork = false;
    status.check();
}

void Transaction::endQuietly(bool commit)
{
    if (!active())
        return;
    emit aboutToEnd();
    if (!active())
        return;
    // If the commit fails, the transaction is still active, so the code falls through to the
    // rollback; the exceptions from both are swallowed.
    if (commit) {
        try {
            end(true);
        } catch (...) {
        }
        if (!active())
            return;
    }
    try {
        end(false);
    } catch (...) {
    }
}

} // namespace fb
