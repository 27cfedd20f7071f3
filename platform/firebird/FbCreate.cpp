/*
 * Builds creation parameters from whichever credentials are non-empty, creates the database
 * through the provider, then detaches at once; when the detach fails, the attachment is released
 * instead.
 */
#include "FbCreate.h"

#include "FbClient.h"
#include "FbError.h"

namespace fb {

using namespace Firebird;

void createDatabase(const QString& connectionString, const Credentials& credentials, int pageSize)
{
    QStringList params;
    if (!credentials.user.isEmpty())
        params << QStringLiteral("user_name=") + credentials.user;
    if (!credentials.password.isEmpty())
        params << QStringLiteral("password=") + credentials.password;
    const QByteArray dpb = client::buildDpb(params, true, pageSize);
    client::Status status;
    IAttachment* attachment = client::provider()->createDatabase(
        &status, connectionString.toUtf8().constData(), unsigned(dpb.size()),
        reinterpret_cast<const unsigned char*>(dpb.constData()));
    // A failed creation throws here, before the attachment is touched.
    status.check();
    attachment->detach(&status);
    if (status.failed())
        attachment->release();
}

} // namespace fb
