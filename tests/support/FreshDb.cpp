/*
 * Makes throwaway database files for a suite and connects to them. Each kind, with or without demo
 * content, is built once per process into a template kept in a process-wide cache, and create()
 * copies that template into the FreshDb's own folder under a new numbered name. Because the cache
 * and its folder are static, every FreshDb in the process shares the same templates. connect() and
 * attach() pick the server's credentials only for paths that start with the private server's
 * connection prefix.
 */
#include "FreshDb.h"

#include "FbDatabase.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <stdexcept>

namespace {

// Template files live as long as the test process.
struct Templates
{
    QTemporaryDir dir{testenv::tempBase() + QStringLiteral("/fresh-templates-XXXXXX")};
    QMap<QString, QString> files;
};

Templates& templates()
{
    // A function-local static is built on first use and lives until the process exits.
    static Templates t;
    return t;
}

QString templateFile(dbcreate::Kind kind, bool withDemo)
{
    Templates& t = templates();
    // Key example: kind 1 with demo gives "1-demo", which is stored as "1-demo.fdb"; without demo
    // the key is "1".
    const QString key = QStringLiteral("%1%2").arg(int(kind)).arg(withDemo ? "-demo" : "");
    auto it = t.files.constFind(key);
    if (it != t.files.constEnd())
        return *it;
    if (!t.dir.isValid())
        throw std::runtime_error("cannot create the template folder");
    const QString file = t.dir.filePath(key + QStringLiteral(".fdb"));
    dbcreate::createDatabase(kind, file, withDemo);
    // The path is recorded only after createDatabase returns, so a kind whose creation threw is
    // tried again on the next call.
    t.files.insert(key, file);
    return file;
}

// Under the test script the private network server, which may run as another user, opens
// the fresh files too: the script's folder is open to it, and so is the suite's folder.
void shareWithServer(const QString& path, QFile::Permissions permissions)
{
    if (qEnvironmentVariableIsSet("DODO_TEST_TMP"))
        QFile::setPermissions(path, permissions);
}

constexpr QFile::Permissions ReadWriteAll = QFile::ReadOwner | QFile::WriteOwner |
                                            QFile::ReadGroup | QFile::WriteGroup |
                                            QFile::ReadOther | QFile::WriteOther;

} // namespace

FreshDb::FreshDb() : m_dir(testenv::tempBase() + QStringLiteral("/fresh-XXXXXX"))
{
    testenv::ensureFirebirdLock();
    // The folder also gets execute bits for everyone, so a server running as another user can
    // enter it.
    shareWithServer(m_dir.path(),
                    ReadWriteAll | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

QString FreshDb::create(dbcreate::Kind kind, bool withDemo)
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create the temporary folder");
    const QString source = templateFile(kind, withDemo);
    // The counter goes up before it is used, so the first file is db1.fdb and the second db2.fdb;
    // a name is never reused within one FreshDb.
    const QString target = m_dir.filePath(QStringLiteral("db%1.fdb").arg(++m_count));
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy the template database");
    shareWithServer(target, ReadWriteAll);
    return target;
}

std::unique_ptr<fb::Database> FreshDb::connect(const QString& path)
{
    auto db = std::make_unique<fb::Database>();
    attach(db.get(), path);
    return db;
}

void FreshDb::attach(fb::Database* db, const QString& path)
{
    db->setDatabaseName(path);
    // Without an application object the directory is empty.
    const QString exeDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    // The connection string for an empty path works as the server's prefix here.
    const bool onServer =
        testenv::serverAvailable() && path.startsWith(testenv::remoteConnectionString(QString()));
    db->setCredentials(onServer ? testenv::serverCredentials()
                                : fb::Credentials::fromDeployment(exeDir));
    db->connect();
}
