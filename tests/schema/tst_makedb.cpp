/*
 * Tests the database creation functions and the makedb command-line tool against files in a folder
 * taken from FreshDb. initTestCase must run first, since every test builds its paths on m_dir. The
 * tests check that creation raises fb::Error instead of touching existing files, that a failing
 * script leaves no database file, and that the demo folder holds the three databases and a
 * byte-for-byte copy of the library. They also check that the tool's exit codes, stderr text and
 * created files match each command line.
 */
#include "DbQuery.h"
#include "FbError.h"
#include "FreshDb.h"
#include "TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using dbcreate::Kind;
using namespace dbquery;

// The database creation tool: it never overwrites a file, leaves no half-built database
// behind, and builds the demo folder that the run script opens.
class TestMakeDb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void existingFileIsKept();
    void failedScriptLeavesNoFile();
    void demoFolder();
    void demoFolderRefusedWhenAnyDatabaseExists_data();
    void demoFolderRefusedWhenAnyDatabaseExists();
    void commandLine_data();
    void commandLine();

private:
    // The FreshDb folder; each test writes under names of its own in it.
    QString m_dir;
    std::unique_ptr<FreshDb> m_fresh;
};

void TestMakeDb::initTestCase()
{
    m_fresh = std::make_unique<FreshDb>();
    m_dir = m_fresh->dir();
}

void TestMakeDb::existingFileIsKept()
{
    const QString path = m_dir + "/existing.fdb";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    f.close();

    // With a file already at the path, the call throws instead of overwriting, and the file still
    // holds its original bytes afterwards.
    QVERIFY_THROWS_EXCEPTION(fb::Error, dbcreate::createDatabase(Kind::Btz, path, false));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("not a database"));
}

void TestMakeDb::failedScriptLeavesNoFile()
{
    const QString script = m_dir + "/broken.sql";
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("insert into Tema (TemaCode, TemaLevel, TemaName) values (1, 1, 'Тема');\n"
            "insert into Nowhere values (1);\n");
    f.close();

    const QString path = m_dir + "/broken.fdb";
    try {
        // Scripts run in list order: btz.sql builds the schema, so statement 1 of broken.sql
        // succeeds and statement 2 fails on the missing table.
        dbcreate::createFromScripts(path, {dbcreate::dbDir() + "/btz.sql", script});
        QFAIL("a failing script must fail the creation");
    } catch (const fb::Error& e) {
        // The message says where: the script and the statement.
        QVERIFY2(e.message().contains("broken.sql, statement 2"), qPrintable(e.message()));
        QVERIFY2(e.message().contains("Nowhere"), qPrintable(e.message()));
    }
    // The partly filled database must not be left on disk after the failure.
    QVERIFY(!QFile::exists(path));
}

void TestMakeDb::demoFolder()
{
    // The folder lies two levels below m_dir and the test does not make it, so creation must make
    // the missing folders.
    const QString folder = m_dir + "/demo/nested";
    dbcreate::createDemoFolder(folder);

    const QMap<Kind, QString> types{
        {Kind::Btz, "BTZ"}, {Kind::Person, "Person"}, {Kind::Prot, "Prot"}};
    for (auto it = types.begin(); it != types.end(); ++it) {
        const QString file = folder + "/" + dbcreate::demoFileName(it.key());
        QVERIFY2(QFile::exists(file), qPrintable(file));
        auto db = FreshDb::connect(file);
        // Each database's DBType row in Sys names its kind.
        QCOMPARE(scalar(*db, "select Content from Sys where Param = 'DBType'").toString(),
                 it.value());
        QVERIFY(count(*db, "Sys") >= 2);
    }
    QCOMPARE(dbcreate::demoFileName(Kind::Person), QString("RAZU_PERSON.FDB"));

    // The library is copied whole, catalogue included.
    const QString library = dbcreate::dbDir() + "/demo/library";
    QStringList expected;
    // Relative paths of every library file, subfolders included; each must reappear under Lib/
    // with identical bytes.
    for (QDirIterator it(library, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        expected << QDir(library).relativeFilePath(it.next());
    QVERIFY(expected.contains("Index.htm"));
    for (const QString& rel : expected) {
        QFile a(library + "/" + rel), b(folder + "/Lib/" + rel);
        QVERIFY2(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly), qPrintable(rel));
        QCOMPARE(b.readAll(), a.readAll());
    }

    // A second run refuses and changes nothing.
    const QString btz = folder + "/" + dbcreate::demoFileName(Kind::Btz);
    // The modification time shows that the refused second run did not rewrite the database.
    const QDateTime modified = QFileInfo(btz).lastModified();
    QVERIFY_THROWS_EXCEPTION(fb::Error, dbcreate::createDemoFolder(folder));
    QCOMPARE(QFileInfo(btz).lastModified(), modified);
}

void TestMakeDb::demoFolderRefusedWhenAnyDatabaseExists_data()
{
    QTest::addColumn<QString>("existing");
    QTest::newRow("question bank") << "RAZU_BTZ.FDB";
    QTest::newRow("protocols only") << "RAZU_PROT.FDB";
}

void TestMakeDb::demoFolderRefusedWhenAnyDatabaseExists()
{
    QFETCH(QString, existing);
    // Each data row gets its own folder, so the other row's leftover file does not interfere.
    const QString folder = m_dir + "/refused-" + existing;
    QVERIFY(QDir().mkpath(folder));
    QFile f(folder + "/" + existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("keep");
    f.close();

    QVERIFY_THROWS_EXCEPTION(fb::Error, dbcreate::createDemoFolder(folder));
    // After the refusal the folder holds only the file that was already there, with its content
    // unchanged; one existing database is enough to refuse the whole folder.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{existing});
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep"));
}

void TestMakeDb::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // %1 stands for a fresh folder
    // Exit code 0 means success, 2 a usage error and 1 a failure reported with a 'makedb:' prefix;
    // createdFiles lists the folder's entries after the run.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("createdFiles");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("one database with demo content")
        << QStringList{"person", "%1/p.fdb", "--demo"} << 0 << QStringList{"p.fdb"} << "";
    QTest::newRow("one empty database")
        << QStringList{"prot", "%1/x.fdb"} << 0 << QStringList{"x.fdb"} << "";
    QTest::newRow("demo folder") << QStringList{"--demo", "%1"} << 0
                                 << QStringList{"Lib", "RAZU_BTZ.FDB", "RAZU_PERSON.FDB",
                                                "RAZU_PROT.FDB"}
                                 << "";
    QTest::newRow("unknown kind") << QStringList{"bank", "%1/b.fdb"} << 2 << QStringList{}
                                  << "usage";
    QTest::newRow("no arguments") << QStringList{} << 2 << QStringList{} << "usage";
    QTest::newRow("folder that cannot be made")
        << QStringList{"--demo", "%1/RAZU/sub"} << 1 << QStringList{"RAZU"} << "makedb:";
}

void TestMakeDb::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, createdFiles);
    QFETCH(QString, errorText);

    QTemporaryDir dir(m_dir + "/cli-XXXXXX");
    QVERIFY(dir.isValid());
    // Only this row places a plain file named RAZU, so making RAZU/sub fails and the tool must
    // exit with 1.
    if (QTest::currentDataTag() == QByteArray("folder that cannot be made")) {
        // A plain file stands where the folder should be.
        QFile blocker(dir.path() + "/RAZU");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    for (QString& a : arguments)
        a.replace("%1", dir.path());

    QProcess tool;
    tool.start(MAKEDB_PATH, arguments);
    // The wait is capped at 60000 ms; a timeout fails the row.
    QVERIFY(tool.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    QCOMPARE(tool.exitCode(), exitCode);
    // entryList sorts by name unless told otherwise, so createdFiles must be listed in that order.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), createdFiles);
    if (!errorText.isEmpty())
        QVERIFY2(err.contains(errorText), qPrintable(err));
}

DODO_TEST_GUILESS_MAIN(TestMakeDb)
#include "tst_makedb.moc"
