#pragma once

// Internal to the Firebird layer: access to the client library's OO API, status checking and
// the handle types behind the public classes. Nothing outside platform/firebird includes this.

#include <firebird/Interface.h>

#include "FbDatabase.h"
#include "FbError.h"

#include <QString>
#include <QStringList>

namespace fb {

struct AttachmentHandle
{
    Firebird::IAttachment* attachment = nullptr;
};

struct TransactionHandle
{
    Firebird::ITransaction* transaction = nullptr;
};

namespace client {

Firebird::IMaster* master(); // ClientError when the client library cannot be reached
Firebird::IUtil* util();
Firebird::IProvider* provider();

// A status object for one call sequence; check() turns a failure into a ServerError.
class Status
{
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &m_wrapper; }
    bool failed() const;
    void check();              // throws ServerError when the last call failed
    [[noreturn]] void raise(); // throws the ServerError of the current status
    void clear() { m_wrapper.clearException(); }

private:
    Firebird::IStatus* m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

// What a status vector says besides its text: its gdscodes in order, and the operating
// system's error number that came with them (0 when none).
struct StatusCodes
{
    QList<int> codes;
    int systemError = 0;
};
StatusCodes statusCodes(const ISC_STATUS* vector);

// Message text from the client library: UTF-8 where it is valid UTF-8 (file and metadata
// names), else windows-1251 (the connection character set).
QString decodeMessage(const QByteArray& bytes);

// Attachment parameters from "name=value" lines; with create, those of a new database.
QByteArray buildDpb(const QStringList& params, bool create, int pageSize);

// Runs call, a sequence of calls on db's attachment. When it fails because the connection is
// gone, the attachment is dropped (Database::dropLostConnection) before the error goes on, so
// that the next action attaches again.
template <class Call> decltype(auto) onAttachment(Database* db, Call&& call)
{
    try {
        return std::forward<Call>(call)();
    } catch (const ServerError& error) {
        if (db && error.connectionLost())
            db->dropLostConnection();
        throw;
    }
}

constexpr unsigned Dialect = 3;
constexpr unsigned CharsetWin1251 = 52;

} // namespace client
} // namespace fb
