#include "FbClient.h"

#include "FbError.h"
#include "FbText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <unistd.h>

namespace fb::client {

using namespace Firebird;

namespace {

// The embedded engine keeps its lock files in a shared folder (/tmp/firebird unless
// FIREBIRD_LOCK names another). When another user made that folder, this user cannot write
// there and every local database fails to open; the engine then gets a lock folder of the
// user's own. Runs once, before the client library is loaded.
void chooseLockFolder()
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QFileInfo shared(QStringLiteral("/tmp/firebird"));
    if (!shared.exists() || shared.ownerId() == ::geteuid())
        return;
    const QString own = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
                        QStringLiteral("/firebird");
    if (QDir().mkpath(own))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
#endif
}

IMaster* loadClient()
{
    chooseLockFolder();
    return fb_get_master_interface();
}

} // namespace

IMaster* master()
{
    static IMaster* const instance = loadClient();
    if (!instance)
        throw ClientError(QStringLiteral("Клиентская библиотека Firebird недоступна."));
    return instance;
}

IUtil* util()
{
    static IUtil* const instance = master()->getUtilInterface();
    return instance;
}

IProvider* provider()
{
    // The dispatcher chooses the network client or the embedded engine by the connection string.
    static IProvider* const instance = master()->getDispatcher();
    return instance;
}

Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status()
{
    m_status->dispose();
}

bool Status::failed() const
{
    return m_status->getState() & IStatus::STATE_ERRORS;
}

void Status::check()
{
    if (failed())
        raise();
}

void Status::raise()
{
    const StatusCodes codes = statusCodes(m_status->getErrors());
    char buffer[2048];
    const unsigned length = util()->formatStatus(buffer, sizeof buffer, m_status);
    QString message = decodeMessage(QByteArray(buffer, int(qMin<unsigned>(length, sizeof buffer))));
    m_wrapper.clearException();
    throw ServerError(codes.codes, codes.systemError, message.trimmed());
}

StatusCodes statusCodes(const ISC_STATUS* vector)
{
    StatusCodes found;
    for (const ISC_STATUS* p = vector; p && *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            found.codes << int(*p);
        else if (kind == isc_arg_unix && found.systemError == 0)
            found.systemError = int(*p);
        if (kind == isc_arg_cstring)
            p += 2; // length and pointer
        else
            ++p;
    }
    return found;
}

QString decodeMessage(const QByteArray& bytes)
{
    // One message may mix both: the engine passes some names (metadata, file names) in UTF-8
    // and values in the connection character set. Each run of non-ASCII bytes is read as UTF-8
    // when it is valid UTF-8 (windows-1251 words practically never are), else as windows-1251.
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            out += QLatin1Char(bytes[i++]);
            continue;
        }
        qsizetype end = i;
        while (end < n && static_cast<unsigned char>(bytes[end]) >= 0x80)
            ++end;
        const QByteArray run = bytes.mid(i, end - i);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(run);
        out += utf8.hasError() ? fromWin1251(run) : decoded;
        i = end;
    }
    return out;
}

} // namespace fb::client
