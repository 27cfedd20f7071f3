#pragma once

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

// Raised by the server (or the embedded engine): carries the first gdscode of the
// status vector and the formatted message.
class ServerError : public Error
{
public:
    ServerError(int code, const QString& message);
    int code() const { return m_code; }

private:
    int m_code;
};

// Firebird error codes that callers choose their messages by.
namespace codes {
constexpr int LoginFailed = 335544472;     // isc_login
constexpr int LoginFailedSrp = 335545106;  // isc_login_error
constexpr int CannotOpenFile = 335544344;  // isc_io_error
constexpr int NotADatabase = 335544323;    // isc_bad_db_format
constexpr int NoPermission = 335544352;    // isc_no_priv
constexpr int LockConflict = 335544336;    // isc_deadlock (update conflict, nowait)
constexpr int UniqueViolation = 335544665; // isc_unique_key_violation
constexpr int NetworkError = 335544721;    // isc_network_error
} // namespace codes

} // namespace fb
