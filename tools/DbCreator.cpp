/*
 * Builds database files from SQL scripts and optional demo content. createFromScripts creates an
 * empty database and connects to it. It then runs each script through runScript, which splits it
 * with splitStatements and commits every data-definition statement on its own and the other
 * statements together. An optional finish callback runs last. On any exception it disconnects and,
 * for a local path, deletes the file. createDatabase picks the scripts and, for the demo question
 * bank and protocol databases, a finish that loads pictures. createDemoFolder makes all three
 * kinds and copies the library, removing the databases it made if a later step fails.
 */
#include "DbCreator.h"

#include "FbCreate.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "SqlScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace dbcreate {

namespace {

// The picture of the items of a table (%1) with a code and a stored extension.
const QString PictureUpdate =
    QStringLiteral("update %1 set PictBody = :PictBody "
                   "where SysQuestCode = :SysQuestCode and PictFile = :PictFile");

// The lowercase name is the base of a kind's script files and, uppercased, of its demo file name;
// a value outside the enum gives an empty string.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Btz:
        return QStringLiteral("btz");
    case Kind::Person:
        return QStringLiteral("person");
    case Kind::Prot:
        return QStringLiteral("prot");
    }
    return {};
}

// "server:path" and "server/port:path" go through the network server; anything else is
// a file the embedded engine opens in this process.
bool isLocalPath(const QString& connectionString)
{
    // indexOf gives -1 when there is no colon, so a bare file name counts as local. A drive letter
    // puts the colon at 1, so C:\x.fdb is local, while srv:/x.fdb (colon at 3, no slash before it)
    // is not.
    const qsizetype colon = connectionString.indexOf(u':');
    return colon <= 1 || connectionString.left(colon).contains(u'/');
}

fb::Credentials deploymentCredentials()
{
    // applicationDirPath needs an application object, so without one an empty directory is passed
    // to fromDeployment.
    const QString exeDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return fb::Credentials::fromDeployment(exeDir);
}

QString readScript(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw fb::ClientError(QStringLiteral("cannot read %1: %2").arg(file, f.errorString()));
    // Scripts are always decoded as UTF-8, whatever the locale.
    return QString::fromUtf8(f.readAll());
}

QString statementHead(const QString& statement)
{
    QString head = statement.simplified();
    // A long statement is cut to its first 77 characters plus "...", so the head is never longer
    // than 80 characters.
    if (head.size() > 80)
        head = head.left(77) + QStringLiteral("...");
    return head;
}

// Rethrows err with the script and statement in front of its message, keeping its kind.
[[noreturn]] void rethrowIn(const fb::Error& err, const QString& where)
{
    const QString message = where + QStringLiteral(": ") + err.message();
    // A server error keeps its codes and system error, so callers can still tell it apart from a
    // client error.
    if (const auto* server = dynamic_cast<const fb::ServerError*>(&err))
        throw fb::ServerError(server->codes(), server->systemError(), message);
    throw fb::ClientError(message);
}

void runScript(fb::Database& db, const QString& file)
{
    const QStringList statements = splitStatements(readScript(file));
    // rows carries all the non-DDL statements of one script; each DDL statement gets a transaction
    // of its own that is committed straight away.
    fb::Transaction rows(&db);
    // Statements are numbered from 1 in the message, e.g. "btz.sql, statement 3 (insert into ...)"
    // for the third one.
    for (int i = 0; i < statements.size(); ++i) {
        const QString& sql = statements.at(i);
        try {
            if (isDataDefinition(sql)) {
                fb::Transaction ddl(&db);
                ddl.start();
                fb::executeImmediate(&ddl, sql);
                ddl.commit();
            } else {
                // startIfInactive begins rows at the first non-DDL statement and keeps it open
                // across later ones, including those that follow a DDL statement.
                rows.startIfInactive();
                fb::executeImmediate(&rows, sql);
            }
        } catch (const fb::Error& err) {
            // The rows written so far are rolled back when the transaction goes.
            rethrowIn(err, QStringLiteral("%1, statement %2 (%3)")
                               .arg(QFileInfo(file).fileName())
                               .arg(i + 1)
                               .arg(statementHead(sql)));
        }
    }
    // A script made only of DDL never starts rows, so there is nothing to commit.
    if (rows.active())
        rows.commit();
}

// Demo pictures are files named by the item's SysQuestCode followed by the picture's
// extension (7.png): the bytes go into every row of table with that code and that stored
// PictFile extension.
void loadPictures(fb::Database& db, const QString& table)
{
    // The pattern needs digits, a dot and an extension with no further dot: 7.png gives code 7 and
    // ".png", while 7.a.png and a.png are skipped.
    static const QRegularExpression name(QStringLiteral("^(\\d+)(\\.[^.]+)$"));
    const QDir dir(dbDir() + QStringLiteral("/demo/pictures"));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // All the pictures are written in one transaction, committed only after the last file.
    fb::Transaction tr(&db);
    tr.start();
    for (const QString& fileName : files) {
        const auto m = name.match(fileName);
        if (!m.hasMatch())
            continue;
        QFile f(dir.filePath(fileName));
        if (!f.open(QIODevice::ReadOnly))
            throw fb::ClientError(
                QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString()));
        fb::Statement st(&tr);
        st.prepare(PictureUpdate.arg(table));
        st.setParam(QStringLiteral("PictBody"), f.readAll());
        // The second capture keeps its leading dot, so PictFile is compared as ".png", not "png".
        st.setParam(QStringLiteral("SysQuestCode"), m.captured(1).toInt());
        st.setParam(QStringLiteral("PictFile"), m.captured(2));
        st.execute();
    }
    tr.commit();
}

} // namespace

QString dbDir()
{
    // DODO_DB_DIR is a preprocessor macro, so the folder is fixed when the tool is built.
    return QStringLiteral(DODO_DB_DIR);
}

QString demoFileName(Kind kind)
{
    // For example, Kind::Person gives RAZU_PERSON.FDB.
    return QStringLiteral("RAZU_%1.FDB").arg(kindName(kind).toUpper());
}

void createFromScripts(const QString& connectionString, const QStringList& scriptFiles,
                       const std::function<void(fb::Database&)>& finish)
{
    const bool local = isLocalPath(connectionString);
    // Remote connection strings pass through unchanged; local ones are made absolute so that the
    // existence check and any later removal act on the same file.
    const QString path = local ? QFileInfo(connectionString).absoluteFilePath() : connectionString;
    // The failure path below deletes the file, so it must never be a file this call did not
    // create.
    if (local && QFileInfo::exists(path))
        throw fb::ClientError(QStringLiteral("%1 exists already; it is left as it is").arg(path));

    const fb::Credentials credentials = deploymentCredentials();
    fb::createDatabase(path, credentials);

    fb::Database db;
    db.setDatabaseName(path);
    db.setCredentials(credentials);
    try {
        db.connect();
        for (const QString& script : scriptFiles)
            runScript(db, script);
        if (finish)
            finish(db);
        db.disconnect();
    } catch (...) {
        db.disconnect();
        // The file is ours: a half-built database must not pass for a good one.
        if (local)
            QFile::remove(path);
        // After cleanup the original exception goes on unchanged.
        throw;
    }
}

void createDatabase(Kind kind, const QString& path, bool withDemo)
{
    const QString name = kindName(kind) + QStringLiteral(".sql");
    // The schema script always comes first; with demo, the script of the same name under demo/
    // follows it, e.g. btz.sql and then demo/btz.sql.
    QStringList scripts{dbDir() + u'/' + name};
    if (withDemo)
        scripts << dbDir() + QStringLiteral("/demo/") + name;

    std::function<void(fb::Database&)> finish;
    // Only the question bank and the protocol database get pictures, in Quest and ProtQuest;
    // Person with demo gets its scripts only.
    if (withDemo && kind == Kind::Btz)
        finish = [](fb::Database& db) { loadPictures(db, QStringLiteral("Quest")); };
    else if (withDemo && kind == Kind::Prot)
        finish = [](fb::Database& db) { loadPictures(db, QStringLiteral("ProtQuest")); };
    createFromScripts(path, scripts, finish);
}

void createDemoFolder(const QString& folder)
{
    const QDir dir(folder);
    const Kind kinds[] = {Kind::Btz, Kind::Person, Kind::Prot};
    for (Kind kind : kinds) {
        const QString file = dir.filePath(demoFileName(kind));
        // All three files are checked before any is made, so a clash creates nothing, not even the
        // folder.
        if (QFileInfo::exists(file))
            throw fb::ClientError(
                QStringLiteral("%1 exists already; nothing was created").arg(file));
    }
    if (!QDir().mkpath(folder))
        throw fb::ClientError(QStringLiteral("cannot create the folder %1").arg(folder));

    QStringList created;
    try {
        for (Kind kind : kinds) {
            const QString file = dir.filePath(demoFileName(kind));
            createDatabase(kind, file, true);
            // A file is listed only once createDatabase has returned, because a failed
            // createDatabase has already removed its own file.
            created << file;
        }
        const QString source = dbDir() + QStringLiteral("/demo/library");
        const QDir target(dir.filePath(QStringLiteral("Lib")));
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            // The relative path keeps subfolders, so library/a/b.pdf is copied to Lib/a/b.pdf.
            const QString to = target.filePath(QDir(source).relativeFilePath(from));
            if (QFileInfo::exists(to))
                continue;
            if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
                throw fb::ClientError(QStringLiteral("cannot copy %1 to %2").arg(from, to));
        }
    } catch (...) {
        // Only the databases are removed; library files copied before the failure stay.
        for (const QString& file : created)
            QFile::remove(file);
        throw;
    }
}

} // namespace dbcreate
