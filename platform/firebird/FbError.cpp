/*
 * Builds the layer's error objects and turns a server's status codes into a message for the user.
 * reason() runs its checks in a fixed order and the first match wins, so a status vector with
 * several codes gets the earliest matching message. connectionLost() is used both by reason() and
 * by callers that need to know whether the attachment is gone.
 */
#include "FbError.h"

#include <cerrno>
#include <initializer_list>

namespace fb {

// The message is kept twice: as UTF-8 std::string for what(), and as QString for message().
Error::Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

// A single code with no operating system error: systemError() stays 0.
ServerError::ServerError(int code, const QString& message) : Error(message), m_codes{code} {}

ServerError::ServerError(const QList<int>& codes, int systemError, const QString& message)
    : Error(message), m_codes(codes), m_systemError(systemError)
{
}

QString ServerError::reason() const
{
    using namespace codes;
    const auto hasAny = [this](std::initializer_list<int> wanted) {
        for (int c : wanted)
            if (has(c))
                return true;
        return false;
    };
    // A wait that timed out reports the conflict it waited on as well.
    if (has(LockTimeout))
        return QStringLiteral("Запись занята другим пользователем, и время ожидания истекло.");
    if (hasAny({LockConflict, UpdateConflict, NoWaitConflict}))
        return QStringLiteral("Запись в это же время изменяет другой пользователь.");
    // A full disk is reported only when an I/O error comes with one of these errno values. An I/O
    // error with any other errno falls through to the later checks.
    if (has(IoError) &&
        (m_systemError == ENOSPC || m_systemError == EDQUOT || m_systemError == EFBIG))
        return QStringLiteral("Нет места для записи: диск с базой данных заполнен или файл "
                              "базы данных достиг предельного размера.");
    if (connectionLost())
        return QStringLiteral("Нет соединения с базой данных.");
    if (hasAny({UniqueViolation, DuplicateValue}))
        return QStringLiteral("Запись с такими же ключевыми значениями уже есть.");
    // The specific foreign key codes come before the generic ForeignKey check. A vector holding
    // both ForeignKey and ForeignKeyReferencesPresent therefore gets the more exact message.
    if (has(ForeignKeyReferencesPresent))
        return QStringLiteral("На запись ссылаются другие данные.");
    if (has(ForeignKeyTargetMissing))
        return QStringLiteral("Запись ссылается на данные, которых нет.");
    if (has(ForeignKey))
        return QStringLiteral("Запись связана с другими данными.");
    if (has(StringTruncation))
        return QStringLiteral("Текст длиннее, чем вмещает поле базы данных.");
    // Empty means there is no user wording for this refusal, and the caller has to word it some
    // other way.
    return QString();
}

bool ServerError::connectionLost() const
{
    using namespace codes;
    for (int c : {NetworkError, NetReadError, NetWriteError, ConnectionLost, ConnectionShutdown,
                  DatabaseShutdown})
        if (has(c))
            return true;
    return false;
}

} // namespace fb
