/*
 * Data-driven Qt tests for dbcreate::splitStatements and dbcreate::isDataDefinition: each _data
 * slot fills a table of named rows, and QTest runs the matching slot once per row, fetching the
 * columns by name. The rows fix the splitting rules: a semicolon ends a statement only outside
 * quotes and comments, statements come back trimmed, empty ones are dropped and comments are
 * removed.
 */
#include "SqlScript.h"
#include "TestMain.h"

#include <QTest>

// Splitting the data-definition scripts into statements.
class TestSqlScript : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void dataDefinition_data();
    void dataDefinition();
};

void TestSqlScript::split_data()
{
    QTest::addColumn<QString>("script");
    // The column names and types must match the QFETCH calls in split, or the fetch fails at run
    // time.
    QTest::addColumn<QStringList>("statements");

    QTest::newRow("two statements, blanks and empty ones")
        << "  create table A (X integer);\n\n;; insert into A values (1) ;\n"
        << QStringList{"create table A (X integer)", "insert into A values (1)"};
    QTest::newRow("last statement without a semicolon")
        << "delete from A; delete from B" << QStringList{"delete from A", "delete from B"};
    QTest::newRow("semicolon inside a literal")
        << "insert into A values ('a;b'); delete from A"
        << QStringList{"insert into A values ('a;b')", "delete from A"};
    QTest::newRow("doubled quote inside a literal")
        << "insert into A values ('it''s; here'); x"
        << QStringList{"insert into A values ('it''s; here')", "x"};
    QTest::newRow("semicolon inside a quoted identifier")
        << "select \"a;b\" from A; x" << QStringList{"select \"a;b\" from A", "x"};
    QTest::newRow("line comment with a semicolon")
        << "-- first; still the comment\ninsert into A values (1); -- tail; comment\nx"
        << QStringList{"insert into A values (1)", "x"};
    QTest::newRow("block comment with a semicolon")
        << "insert /* a; b */ into A values (1);/* only ; a comment */"
        << QStringList{"insert   into A values (1)"};
    QTest::newRow("comment markers inside a literal stay")
        << "insert into A values ('-- no; /* no */')"
        << QStringList{"insert into A values ('-- no; /* no */')"};
    QTest::newRow("Cyrillic text") << "insert into T values ('Тема; «первая»');"
                                   << QStringList{"insert into T values ('Тема; «первая»')"};
    // A script with no statement gives an empty list, not one empty string.
    QTest::newRow("only comments and blanks") << "-- nothing\n /* here */ \n" << QStringList{};
}

void TestSqlScript::split()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    // QCOMPARE on lists checks count and order, so one stray empty statement fails the row.
    QCOMPARE(dbcreate::splitStatements(script), statements);
}

void TestSqlScript::dataDefinition_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("ddl");
    QTest::newRow("create table") << "create table A (X integer)" << true;
    // Upper-case keywords count too, so the keyword match ignores case.
    QTest::newRow("upper case") << "CREATE INDEX IX on A (X)" << true;
    QTest::newRow("alter") << "alter table A add Y integer" << true;
    QTest::newRow("set generator") << "set generator GN_A to 3" << true;
    QTest::newRow("insert") << "insert into A values (1)" << false;
    QTest::newRow("update") << "update A set X = 1" << false;
    // The keyword must stand as a whole word: text that only begins with "create" is not data
    // definition.
    QTest::newRow("word that starts like create") << "createx" << false;
}

void TestSqlScript::dataDefinition()
{
    QFETCH(QString, statement);
    QFETCH(bool, ddl);
    QCOMPARE(dbcreate::isDataDefinition(statement), ddl);
}

DODO_TEST_GUILESS_MAIN(TestSqlScript)
#include "tst_sqlscript.moc"
