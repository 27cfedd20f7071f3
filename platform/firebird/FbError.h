#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace fb {

// Base of every error the Firebird layer raises.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Raised by the access layer itself: client library missing, bad use of the layer,
// text that the connection character set cannot hold, and the like.
class ClientError : public Error
{
public:
    using Error::Error;
};

// Raised by the server (or the embedded engine): carries the gdscodes of the status vector,
// the operating system's error number when the engine gave one, and the formatted message.
class ServerError : public Error
{
public:
    ServerError(int code, const QString& message);
    ServerError(const QList<int>& codes, int systemError, const QString& message);
    int code() const { return m_codes.value(0); } // the first gdscode, which names the failure
    const QList<int>& codes() const { return m_codes; }
    bool has(int code) const { return m_codes.contains(code); }
    // errno of the file or socket call that failed (a full disk, a lost peer); 0 when none.
    int systemError() const { return m_systemError; }
    // Why the database refused, in the user's words, for the refusals users meet: another
    // user holding the record, a full disk, a lost connection, a key that is taken or still
    // referenced, a text longer than its column. Empty for any other.
    QString reason() const;
    // The connection to the database is gone (the server stopped or unreachable, the
    // attachment killed or the database shut down): nothing more can run on it.
    bool connectionLost() const;

private:
    QList<int> m_codes;
    int m_systemError = 0;
};

// Firebird error codes that callers choose their messages by.
namespace codes {
constexpr int LoginFailed = 335544472;     // isc_login
constexpr int LoginFailedSrp = 335545106;  // isc_login_error
constexpr int CannotOpenFile = 335544344;  // isc_io_error
constexpr int NotADatabase = 335544323;    // isc_bad_db_format
constexpr int NoPermission = 335544352;    // isc_no_priv
constexpr int LockConflict = 335544336;    // isc_deadlock (update conflict, nowait)
constexpr int UpdateConflict = 335544451;  // isc_update_conflict
constexpr int NoWaitConflict = 335544345;  // isc_lock_conflict
constexpr int LockTimeout = 335544510;     // isc_lock_timeout
constexpr int IoError = 335544344;         // isc_io_error (open, read, write of a file)
constexpr int UniqueViolation = 335544665; // isc_unique_key_violation
constexpr int DuplicateValue = 335544349;  // isc_no_dup
constexpr int ForeignKey = 335544466;      // isc_foreign_key
constexpr int ForeignKeyTargetMissing = 335544838;     // isc_foreign_key_target_doesnt_exist
constexpr int ForeignKeyReferencesPresent = 335544839; // isc_foreign_key_references_present
constexpr int StringTruncation = 335544914;            // isc_string_truncation
constexpr int NetworkError = 335544721;                // isc_network_error
constexpr int NetReadError = 335544726;                // isc_net_read_err
constexpr int NetWriteError = 335544727;               // isc_net_write_err
constexpr int ConnectionLost = 335544741;              // isc_lost_db_connection
constexpr int ConnectionShutdown = 335544856;          // isc_att_shutdown
constexpr int DatabaseShutdown = 335544528;            // isc_shutdown
} // namespace codes

} // namespace fb
