#include "FbClient.h"

#include "FbError.h"
#include "FbText.h"

#include <QStringDecoder>

namespace fb::client {

using namespace Firebird;

IMaster* master()
{
    static IMaster* const instance = fb_get_master_interface();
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
    const int code = firstCode(m_status->getErrors());
    char buffer[2048];
    const unsigned length = util()->formatStatus(buffer, sizeof buffer, m_status);
    QString message = decodeMessage(QByteArray(buffer, int(qMin<unsigned>(length, sizeof buffer))));
    m_wrapper.clearException();
    throw ServerError(code, message.trimmed());
}

int firstCode(const ISC_STATUS* vector)
{
    for (const ISC_STATUS* p = vector; p && *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            return int(*p);
        if (kind == isc_arg_cstring)
            p += 2; // length and pointer
        else
            ++p;
    }
    return 0;
}

QString decodeMessage(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromWin1251(bytes);
}

} // namespace fb::client
