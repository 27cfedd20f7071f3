/*
 * Provides the shared test paths and the private server settings from environment variables. The
 * suite folder is one function-local static QTemporaryDir, made on first use and removed when the
 * process exits. A namespace-scope initializer calls ensureFirebirdLock during static
 * initialization, so FIREBIRD_LOCK is set before main runs. The server values are read again on
 * every call.
 */
#include "TestEnv.h"

#include "FbCreate.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace testenv {

namespace {

QTemporaryDir& suiteDir()
{
    // The template is "<application name>-XXXXXX", or "suite-XXXXXX" when no name is set;
    // QTemporaryDir replaces the X's to make the name unique.
    static QTemporaryDir dir = [] {
        const QString base = tempBase();
        // The base may not exist yet, and QTemporaryDir needs its parent folder to exist.
        QDir().mkpath(base);
        const QString app = QCoreApplication::applicationName();
        return QTemporaryDir(QDir(base).filePath((app.isEmpty() ? QStringLiteral("suite") : app) +
                                                 QStringLiteral("-XXXXXX")));
    }();
    return dir;
}

// The lock folder must be set before the client library starts the embedded engine.
const bool lockReady = [] {
    ensureFirebirdLock();
    return true;
}();

} // namespace

QString tempBase()
{
    const QString base = qEnvironmentVariable("DODO_TEST_TMP");
    return base.isEmpty() ? QDir::tempPath() : base;
}

QString tempDir()
{
    QTemporaryDir& dir = suiteDir();
    if (!dir.isValid())
        qFatal("cannot create the suite's temporary folder: %s", qPrintable(dir.errorString()));
    return dir.path();
}

QString tempPath(const QString& fileName)
{
    return QDir(tempDir()).filePath(fileName);
}

void ensureFirebirdLock()
{
    // A value already in the environment is left as it is.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    // The folder is static so it lives as long as the process. It lies under the system temporary
    // folder, not under tempBase(). If it cannot be made, the variable stays unset.
    static QTemporaryDir lock(QDir::tempPath() + QStringLiteral("/dodo-fblock-XXXXXX"));
    if (lock.isValid())
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock.path()));
}

QString newDatabase(const QString& fileName)
{
    const QString path = tempPath(fileName);
    fb::createDatabase(path, fb::Credentials{});
    return path;
}

bool serverAvailable()
{
    // Only port and password have to be set; host and user fall back to defaults in server().
    return !qEnvironmentVariableIsEmpty("DODO_FBSERVER_PORT") &&
           !qEnvironmentVariableIsEmpty("DODO_FBSERVER_PASSWORD");
}

Server server()
{
    Server s;
    s.host = qEnvironmentVariable("DODO_FBSERVER_HOST", QStringLiteral("127.0.0.1"));
    // A missing or non-numeric port reads as 0.
    s.port = qEnvironmentVariableIntValue("DODO_FBSERVER_PORT");
    s.user = qEnvironmentVariable("DODO_FBSERVER_USER", QStringLiteral("SYSDBA"));
    s.password = qEnvironmentVariable("DODO_FBSERVER_PASSWORD");
    s.root = qEnvironmentVariable("DODO_FBSERVER_ROOT");
    s.alias = qEnvironmentVariable("DODO_FBSERVER_ALIAS");
    return s;
}

fb::Credentials serverCredentials()
{
    const Server s = server();
    return fb::Credentials{s.user, s.password};
}

QString remoteConnectionString(const QString& path)
{
    const Server s = server();
    return QStringLiteral("%1/%2:%3").arg(s.host).arg(s.port).arg(path);
}

QString aliasConnectionString()
{
    return remoteConnectionString(server().alias);
}

} // namespace testenv
