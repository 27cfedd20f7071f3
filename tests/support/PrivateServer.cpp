/*
 * Controls a private server through bash running fbserver.sh with a command and this object's
 * temporary root folder. script() reads the port and password from the "export" lines the script
 * prints. start() and stop() keep m_running, and the destructor stops the server only while it is
 * running. connectionString(), credentials() and attach() use whatever port and password were read
 * last.
 */
#include "PrivateServer.h"

#include "TestEnv.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace testenv {

PrivateServer::PrivateServer() : m_root(QDir(tempBase()).filePath(QStringLiteral("server-XXXXXX")))
{
}

PrivateServer::~PrivateServer()
{
    if (m_running)
        stop();
}

namespace {

// tests/support/fbserver.sh of the sources the suite was built from.
QString serverScript()
{
    QString source = qEnvironmentVariable("DODO_SOURCE_DIR");
    // When the variable is unset, the source root is taken as the parent of the compiled-in
    // database folder.
    if (source.isEmpty())
        source = QDir::cleanPath(QStringLiteral(DODO_DB_DIR "/.."));
    return QDir(source).filePath(QStringLiteral("tests/support/fbserver.sh"));
}

} // namespace

bool PrivateServer::script(const QString& command)
{
    QProcess process;
    process.start(QStringLiteral("bash"), {serverScript(), command, m_root.path()});
    // A run fails on a 60-second timeout, a crash or a non-zero exit, and its standard error goes
    // to the log.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("fbserver.sh %s failed: %s", qPrintable(command),
                 process.readAllStandardError().constData());
        return false;
    }
    // "export NAME=value" lines: the port and password this server took.
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    static const QRegularExpression line(QStringLiteral("^export (\\w+)=(.*)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Other names are ignored, and a run that prints neither name keeps the values from the
        // previous run.
        if (m.captured(1) == QLatin1String("DODO_FBSERVER_PORT"))
            m_port = m.captured(2).toInt();
        else if (m.captured(1) == QLatin1String("DODO_FBSERVER_PASSWORD"))
            m_password = m.captured(2);
    }
    return true;
}

bool PrivateServer::start()
{
    if (!m_root.isValid())
        return false;
    // Start counts as running only when some run has reported a port above zero.
    m_running = script(QStringLiteral("start")) && m_port > 0;
    return m_running;
}

bool PrivateServer::stop()
{
    // If the stop script fails, the server is still counted as running.
    m_running = !script(QStringLiteral("stop"));
    return !m_running;
}

QString PrivateServer::connectionString(const QString& path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(path);
}

fb::Credentials PrivateServer::credentials() const
{
    return fb::Credentials{QStringLiteral("SYSDBA"), m_password};
}

void PrivateServer::attach(fb::Database* db, const QString& path) const
{
    db->setDatabaseName(connectionString(path));
    db->setCredentials(credentials());
    db->connect();
}

} // namespace testenv
