/*
 * Checks the schema of the three databases, each built fresh through FreshDb, against fixed
 * expectations: tables and column types, primary key columns, Sys rows, generator names, character
 * widths, 4000-character texts, cascades on delete or renumbering, and statements the database
 * must refuse. Most slots are data-driven, with a _data slot supplying the kind and the expected
 * text. fresh() gives each data row its own database from FreshDb, optionally filled with that
 * kind's fixture, so the expected counts are all relative to the fixture.
 */
#include "DbQuery.h"
#include "FbError.h"
#include "FreshDb.h"
#include "TestMain.h"

#include <QSet>
#include <QTest>

using dbcreate::Kind;
using namespace dbquery;

namespace {

// Splits a space-separated list and uppercases each word, since Firebird keeps unquoted names in
// upper case.
QSet<QString> upperSet(const QString& words)
{
    QSet<QString> set;
    for (const QString& w : words.split(u' ', Qt::SkipEmptyParts))
        set.insert(w.toUpper());
    return set;
}

// Trims and uppercases the values read from system tables, whose name columns come back padded
// with spaces.
QSet<QString> trimmedSet(const QVariantList& values)
{
    QSet<QString> set;
    for (const QVariant& v : values)
        set.insert(v.toString().trimmed().toUpper());
    return set;
}

// 4000 Cyrillic characters, all of which WIN1251 holds.
QString cyrillicText(int length)
{
    // The pattern repeats until the text reaches length, then left() cuts it to exactly length
    // characters, so 4001 gives the 4000-character text plus one character.
    const QString pattern =
        QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. ");
    QString text;
    while (text.size() < length)
        text += pattern;
    return text.left(length);
}

// A question bank with two documents, three items, their answers and every kind of link:
// the fixture of the cascade and refusal tests.
const QStringList btzFixture{
    "insert into Tema values (1, 1, 'Тема 1')",
    "insert into Tema values (2, 1, 'Тема 2')",
    "insert into Doc values (1, 1, 'Документ 1', 'a.htm')",
    "insert into Doc values (2, 1, 'Документ 2', 'b.htm#p2')",
    "insert into TemaDoc values (1, 1, 1, 1)",
    "insert into TemaDoc values (1, 1, 2, 1)",
    "insert into TemaDoc values (2, 1, 1, 1)",
    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, "
    "RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) "
    "values (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'Вопрос 1')",
    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, "
    "RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) "
    "values (2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 'Вопрос 2')",
    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, "
    "RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) "
    "values (3, 1, 1, 1, 2, 1, 1, 1, 1, 1, 4, 'Вопрос 3')",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) "
    "values (1, 1, 1, 'Да', 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) "
    "values (1, 1, 2, 'Нет', 0)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText) values (2, 1, 1, 'Шаг')",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsNumber, Prec) "
    "values (3, 1, 1, 40, 0.5)",
    "insert into Programm values (1, 1, 1, 'Программа')",
    "insert into QuestProg values (1, 1, 1, 1)",
    "insert into QuestProg values (1, 1, 3, 1)",
    "insert into TestOpt (TestCode, TestName, TestType) values (1, 'Регламент', 1)",
    "insert into Task values (1, 'Шаблон', 1, 1, 1)",
    "insert into TaskList values (1, 1, 1, 1, 1, 1, 0)",
    "insert into TaskList values (1, 1, 1, 2, 1, 1, 0)",
    "insert into QCardSet values (1, 'Комплект', 1, 1)",
    "insert into QCard values (1, 1, null)",
    "insert into QCard values (1, 2, null)",
    "insert into QCardList values (1, 1, 1, 1)",
    "insert into QCardList values (1, 1, 3, 1)",
    "insert into QCardList values (1, 2, 2, 1)",
};

// Two employees: one with firm 1 and post 1, one with neither, so the refusal tests have a firm
// and a post in use.
const QStringList personFixture{
    "insert into Firm values (1, 'Цех')",
    "insert into Post values (1, 'Мастер')",
    "insert into Person values (1, 'Иванов', 1, 1)",
    "insert into Person values (2, 'Без места', null, null)",
};

// Two protocols, each with one theme, one document, one item and two answers, so deleting protocol
// 1 can be checked against an untouched protocol 2.
QStringList protFixture()
{
    QStringList sql;
    for (int p = 1; p <= 2; ++p) {
        const QString n = QString::number(p);
        sql << "insert into Protocol (ProtCode, FIO, TestType) values (" + n + ", 'ФИО', 1)"
            << "insert into ProtTema values (" + n + ", 1, 1, 'Тема')"
            << "insert into ProtDoc values (" + n + ", 1, 1, 1, 1, 'Документ')"
            << "insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, QuestType) values (" +
                   n + ", 1, 1, 1)"
            << "insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode) values (" + n +
                   ", 1, 1, 1)"
            << "insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode) values (" + n +
                   ", 1, 1, 2)";
    }
    return sql;
}

// Btz and Person return shared lists, while Prot builds its list on each call.
QStringList fixture(Kind kind)
{
    switch (kind) {
    case Kind::Btz:
        return btzFixture;
    case Kind::Person:
        return personFixture;
    case Kind::Prot:
        return protFixture();
    }
    // Reached only for a kind outside the three cases; it gives an empty fixture.
    return {};
}

} // namespace

// The three databases as the creation tool makes them from db/: tables and columns, Sys rows,
// generators, fixed widths, long texts, and what the database does with dependent rows.
class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void tables_data();
    void tables();
    void columns_data();
    void columns();
    void primaryKeys_data();
    void primaryKeys();
    void sysRows_data();
    void sysRows();
    void generators_data();
    void generators();
    void fixedWidths_data();
    void fixedWidths();
    void longTexts_data();
    void longTexts();
    void dependentRows_data();
    void dependentRows();
    void refused_data();
    void refused();

private:
    // Each call creates a database of kind and connects to it; with withFixture the kind's fixture
    // statements run before it is returned.
    std::unique_ptr<fb::Database> fresh(Kind kind, bool withFixture = false);
    std::unique_ptr<FreshDb> m_fresh;
};

// Must run before any other slot, since fresh() uses m_fresh.
void TestSchema::initTestCase()
{
    m_fresh = std::make_unique<FreshDb>();
}

std::unique_ptr<fb::Database> TestSchema::fresh(Kind kind, bool withFixture)
{
    auto db = FreshDb::connect(m_fresh->create(kind));
    if (withFixture)
        exec(*db, fixture(kind));
    return db;
}

void TestSchema::tables_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("tables");
    QTest::newRow("question bank")
        << Kind::Btz
        << "Sys Tema Doc TemaDoc Quest Answer Programm QuestProg TestOpt "
           "Task TaskList QCardSet QCard QCardList";
    QTest::newRow("personnel") << Kind::Person << "Sys Person Firm Post";
    QTest::newRow("protocols") << Kind::Prot << "Sys Protocol ProtTema ProtDoc ProtQuest ProtAns";
}

void TestSchema::tables()
{
    QFETCH(Kind, kind);
    QFETCH(QString, tables);
    auto db = fresh(kind);
    // User tables are picked by the system flag, which may be null, hence the coalesce.
    const auto found = trimmedSet(column(*db, "select rdb$relation_name from rdb$relations "
                                              "where coalesce(rdb$system_flag, 0) = 0"));
    // Set comparison: every listed table exists and no other user table does.
    QCOMPARE(found, upperSet(tables));
}

void TestSchema::columns_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns"); // name:type, i integer, f double precision,
                                          // t varchar, d date, s timestamp, b binary blob

    const Kind b = Kind::Btz;
    QTest::newRow("btz Sys") << b << "Sys"
                             << "Param:t Content:t";
    QTest::newRow("Tema") << b << "Tema"
                          << "TemaCode:i TemaLevel:i TemaName:t";
    QTest::newRow("Doc") << b << "Doc"
                         << "DocCode:i DocLevel:i DocName:t DocFile:t";
    QTest::newRow("TemaDoc") << b << "TemaDoc"
                             << "TemaCode:i TemaLevel:i DocCode:i DocLevel:i";
    QTest::newRow("Quest") << b << "Quest"
                           << "SysQuestCode:i SysQuestLevel:i TemaCode:i TemaLevel:i DocCode:i "
                              "DocLevel:i RazdCode:i GlavaCode:i ParaCode:i QuestCode:i "
                              "QuestType:i QuestText:t HelpFile:t PictFile:t PictComment:t "
                              "PictBody:b";
    QTest::newRow("Answer") << b << "Answer"
                            << "SysQuestCode:i SysQuestLevel:i AnsCode:i AnsText:t Correct:i "
                               "AnsType:i AnsNumber:f Prec:f";
    QTest::newRow("Programm") << b << "Programm"
                              << "ProgCode:i ProgLevel:i ProgNum:i ProgName:t";
    QTest::newRow("QuestProg") << b << "QuestProg"
                               << "ProgCode:i ProgLevel:i SysQuestCode:i SysQuestLevel:i";
    QTest::newRow("TestOpt") << b << "TestOpt"
                             << "TestCode:i TestName:t TestType:i Correct:f Wrong:f Missed:f "
                                "Ex:f Good:f Satisf:f TestTime:i Examiner:t KeepQuest:i "
                                "ShowAnsCnt:i NextDate:f ShowNextDate:i";
    QTest::newRow("Task") << b << "Task"
                          << "TaskCode:i TaskName:t ProgCode:i ProgLevel:i TestCode:i";
    QTest::newRow("TaskList") << b << "TaskList"
                              << "TaskCode:i TemaCode:i TemaLevel:i DocCode:i DocLevel:i "
                                 "QuestCnt:i Grp:i";
    QTest::newRow("QCardSet") << b << "QCardSet"
                              << "QCardSetCode:i QCardSetName:t ProgCode:i ProgLevel:i";
    QTest::newRow("QCard") << b << "QCard"
                           << "QCardSetCode:i QCardCode:i QCardName:t";
    QTest::newRow("QCardList") << b << "QCardList"
                               << "QCardSetCode:i QCardCode:i SysQuestCode:i SysQuestLevel:i";

    const Kind pe = Kind::Person;
    QTest::newRow("person Sys") << pe << "Sys"
                                << "Param:t Content:t";
    QTest::newRow("Person") << pe << "Person"
                            << "PersCode:i Fio:t FirmCode:i PostCode:i";
    QTest::newRow("Firm") << pe << "Firm"
                          << "FirmCode:i FirmName:t";
    QTest::newRow("Post") << pe << "Post"
                          << "PostCode:i PostName:t";

    const Kind pr = Kind::Prot;
    QTest::newRow("prot Sys") << pr << "Sys"
                              << "Param:t Content:t";
    QTest::newRow("Protocol") << pr << "Protocol"
                              << "ProtCode:i CurDate:d FIO:t FirmName:t PostName:t ProgName:t "
                                 "QCardName:t flQCardSet:i TestName:t TestType:i Correct:f "
                                 "Wrong:f Missed:f Ex:f Good:f Satisf:f Examiner:t KeepQuest:i "
                                 "ShowAnsCnt:i TestTime:i QuestCnt:i Mark:f ShowNextDate:i "
                                 "NextDate:t TestBegin:s TestEnd:s TestInterval:s";
    QTest::newRow("ProtTema") << pr << "ProtTema"
                              << "ProtCode:i TemaCode:i TemaLevel:i TemaName:t";
    QTest::newRow("ProtDoc") << pr << "ProtDoc"
                             << "ProtCode:i TemaCode:i TemaLevel:i DocCode:i DocLevel:i DocName:t";
    QTest::newRow("ProtQuest") << pr << "ProtQuest"
                               << "ProtCode:i SysQuestCode:i SysQuestLevel:i TemaCode:i "
                                  "TemaLevel:i DocCode:i DocLevel:i QuestText:t HelpFile:t "
                                  "PictFile:t PictComment:t PictBody:b QuestType:i Correct:i "
                                  "Ball:f CorrAnsCnt:i SelAnsCnt:i SelCorrAnsCnt:i";
    QTest::newRow("ProtAns") << pr << "ProtAns"
                             << "ProtCode:i SysQuestCode:i SysQuestLevel:i AnsCode:i AnsText:t "
                                "Correct:i AnsType:i AnsNum:i flCorrAns:i flSelAns:i "
                                "flSelCorrAns:i AnsNumEtalon:f AnsNumSet:f AnsNumPrec:f";
}

void TestSchema::columns()
{
    QFETCH(Kind, kind);
    QFETCH(QString, table);
    QFETCH(QString, columns);
    // Firebird's codes of the field types (rdb$field_type, rdb$field_sub_type).
    const QMap<QString, QPair<int, int>> typeCodes{{"i", {8, 0}},  {"f", {27, 0}}, {"t", {37, 0}},
                                                   {"d", {12, 0}}, {"s", {35, 0}}, {"b", {261, 0}}};
    QMap<QString, QPair<int, int>> expected;
    // Each 'name:letter' entry becomes an upper-case name with its pair of codes; an unknown
    // letter maps to the default pair (0, 0) instead of a listed code.
    for (const QString& c : columns.split(u' ', Qt::SkipEmptyParts))
        expected.insert(c.section(u':', 0, 0).toUpper(), typeCodes.value(c.section(u':', 1)));

    auto db = fresh(kind);
    QMap<QString, QPair<int, int>> found;
    const QList<QVariantList> fields =
        rows(*db,
             "select trim(rf.rdb$field_name), f.rdb$field_type, coalesce(f.rdb$field_sub_type, 0) "
             "from rdb$relation_fields rf "
             "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
             "where rf.rdb$relation_name = :t",
             {{"t", table.toUpper()}});
    // The query trims the names and reads a null sub type as 0, so the maps compare directly; they
    // must agree on every column, with none extra or missing.
    for (const QVariantList& f : fields)
        found.insert(f.at(0).toString(), {f.at(1).toInt(), f.at(2).toInt()});
    QCOMPARE(found, expected);
}

// The key of every table is its primary key: the programs find, update and delete rows by it,
// and the protocol writing lets the database refuse a repeated theme or document.
void TestSchema::primaryKeys_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");

    const Kind b = Kind::Btz;
    QTest::newRow("Tema") << b << "Tema"
                          << "TemaCode TemaLevel";
    QTest::newRow("Doc") << b << "Doc"
                         << "DocCode DocLevel";
    QTest::newRow("TemaDoc") << b << "TemaDoc"
                             << "TemaCode TemaLevel DocCode DocLevel";
    QTest::newRow("Quest") << b << "Quest"
                           << "SysQuestCode SysQuestLevel";
    QTest::newRow("Answer") << b << "Answer"
                            << "SysQuestCode SysQuestLevel AnsCode";
    QTest::newRow("Programm") << b << "Programm"
                              << "ProgCode ProgLevel";
    QTest::newRow("QuestProg") << b << "QuestProg"
                               << "ProgCode ProgLevel SysQuestCode SysQuestLevel";
    QTest::newRow("TestOpt") << b << "TestOpt"
                             << "TestCode";
    QTest::newRow("Task") << b << "Task"
                          << "TaskCode";
    QTest::newRow("TaskList") << b << "TaskList"
                              << "TaskCode TemaCode TemaLevel DocCode DocLevel";
    QTest::newRow("QCardSet") << b << "QCardSet"
                              << "QCardSetCode";
    QTest::newRow("QCard") << b << "QCard"
                           << "QCardSetCode QCardCode";
    QTest::newRow("QCardList") << b << "QCardList"
                               << "QCardSetCode QCardCode SysQuestCode SysQuestLevel";

    const Kind pe = Kind::Person;
    QTest::newRow("Person") << pe << "Person"
                            << "PersCode";
    QTest::newRow("Firm") << pe << "Firm"
                          << "FirmCode";
    QTest::newRow("Post") << pe << "Post"
                          << "PostCode";

    const Kind pr = Kind::Prot;
    QTest::newRow("Protocol") << pr << "Protocol"
                              << "ProtCode";
    QTest::newRow("ProtTema") << pr << "ProtTema"
                              << "ProtCode TemaCode TemaLevel";
    QTest::newRow("ProtDoc") << pr << "ProtDoc"
                             << "ProtCode TemaCode TemaLevel DocCode DocLevel";
    QTest::newRow("ProtQuest") << pr << "ProtQuest"
                               << "ProtCode SysQuestCode SysQuestLevel";
    QTest::newRow("ProtAns") << pr << "ProtAns"
                             << "ProtCode SysQuestCode SysQuestLevel AnsCode";
}

void TestSchema::primaryKeys()
{
    QFETCH(Kind, kind);
    QFETCH(QString, table);
    QFETCH(QString, key);
    auto db = fresh(kind);
    const QList<QVariantList> segments =
        rows(*db,
             "select trim(s.rdb$field_name) from rdb$relation_constraints c "
             "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
             "where c.rdb$relation_name = :t and c.rdb$constraint_type = 'PRIMARY KEY'",
             {{"t", table.toUpper()}});
    // Only the key's column set is compared, not the order of the segments.
    QVariantList found;
    for (const QVariantList& s : segments)
        found << s.value(0);
    QCOMPARE(trimmedSet(found), upperSet(key));
}

void TestSchema::sysRows_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("content");
    QTest::newRow("btz version") << Kind::Btz << "VersionDB"
                                 << "3.0.1.3";
    QTest::newRow("btz type") << Kind::Btz << "DBType"
                              << "BTZ";
    QTest::newRow("btz level") << Kind::Btz << "CurLevel"
                               << "1";
    QTest::newRow("person version") << Kind::Person << "VersionDB"
                                    << "3.0.1.3";
    QTest::newRow("person type") << Kind::Person << "DBType"
                                 << "Person";
    QTest::newRow("prot version") << Kind::Prot << "VersionDB"
                                  << "3.0.1.3";
    QTest::newRow("prot type") << Kind::Prot << "DBType"
                               << "Prot";
}

void TestSchema::sysRows()
{
    QFETCH(Kind, kind);
    QFETCH(QString, param);
    QFETCH(QString, content);
    auto db = fresh(kind);
    // The statement the connection check runs.
    const QList<QVariantList> r = rows(*db, "Select * from Sys where Param= '" + param + "'");
    // Exactly one row per parameter; column 1 is Content, the second column of Sys.
    QCOMPARE(r.size(), 1);
    QCOMPARE(r.first().value(1).toString(), content);
}

void TestSchema::generators_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("generator");
    for (const char* g : {"GN_TEMACODE", "GN_DOCCODE", "GN_PROGCODE", "GN_SYSQUESTCODE",
                          "GN_TASKCODE", "GN_QCARDSET", "GN_TESTCODE"})
        QTest::newRow(g) << Kind::Btz << QString(g);
    for (const char* g : {"GN_PERSCODE", "GN_FIRMCODE", "GN_POSTCODE"})
        QTest::newRow(g) << Kind::Person << QString(g);
    QTest::newRow("GN_PROTCODE") << Kind::Prot << QString("GN_PROTCODE");
}

void TestSchema::generators()
{
    QFETCH(Kind, kind);
    QFETCH(QString, generator);
    auto db = fresh(kind);
    fb::Transaction tr(db.get());
    tr.start();
    // The programs spell some names in another case; both reach the same generator.
    QCOMPARE(fb::generatorValue(&tr, generator), qint64(1));
    QCOMPARE(fb::generatorValue(&tr, generator.toLower()), qint64(2));
    QCOMPARE(fb::generatorValue(&tr, generator), qint64(3));
    // The rollback ends the transaction; Firebird does not undo generator steps on rollback, so it
    // is the row's fresh database that makes the counts start at 1.
    tr.rollback();
}

void TestSchema::fixedWidths_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("width");
    // Table and column names are given in upper case, as the system tables store them, since this
    // query does not uppercase them.
    QTest::newRow("Protocol.FIO") << Kind::Prot << "PROTOCOL"
                                  << "FIO" << 102;
    QTest::newRow("Protocol.ProgName") << Kind::Prot << "PROTOCOL"
                                       << "PROGNAME" << 100;
    QTest::newRow("Protocol.TestName") << Kind::Prot << "PROTOCOL"
                                       << "TESTNAME" << 200;
    QTest::newRow("Protocol.NextDate") << Kind::Prot << "PROTOCOL"
                                       << "NEXTDATE" << 25;
    // The sources of the protocol's copies are no wider than the copies.
    QTest::newRow("Person.Fio") << Kind::Person << "PERSON"
                                << "FIO" << 102;
    QTest::newRow("Programm.ProgName") << Kind::Btz << "PROGRAMM"
                                       << "PROGNAME" << 100;
    QTest::newRow("TestOpt.TestName") << Kind::Btz << "TESTOPT"
                                      << "TESTNAME" << 200;
}

void TestSchema::fixedWidths()
{
    QFETCH(Kind, kind);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, width);
    auto db = fresh(kind);
    const QVariant length = scalar(*db,
                                   "select f.rdb$character_length from rdb$relation_fields rf "
                                   "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                   "where rf.rdb$relation_name = :t and rf.rdb$field_name = :c",
                                   {{"t", table}, {"c", column}});
    // rdb$character_length counts characters, not bytes.
    QCOMPARE(length.toInt(), width);
}

void TestSchema::longTexts_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("select");

    // Only the key and the numbering codes are given, the columns that the refusal tests show an
    // item cannot lack.
    const QString quest = "insert into Quest (SysQuestCode, SysQuestLevel, RazdCode, GlavaCode, "
                          "ParaCode, QuestCode) values (1, 1, 1, 1, 1, 1)";
    QTest::newRow("QuestText") << Kind::Btz << QStringList{quest}
                               << "update Quest set QuestText = :t"
                               << "select QuestText from Quest";
    QTest::newRow("PictComment") << Kind::Btz << QStringList{quest}
                                 << "update Quest set PictComment = :t"
                                 << "select PictComment from Quest";
    QTest::newRow("AnsText") << Kind::Btz
                             << QStringList{quest, "insert into Answer (SysQuestCode, "
                                                   "SysQuestLevel, AnsCode) values (1, 1, 1)"}
                             << "update Answer set AnsText = :t"
                             << "select AnsText from Answer";
    QTest::newRow("TestOpt.Examiner")
        << Kind::Btz << QStringList{"insert into TestOpt (TestCode) values (1)"}
        << "update TestOpt set Examiner = :t"
        << "select Examiner from TestOpt";

    const QString protocol = "insert into Protocol (ProtCode) values (1)";
    const QString protQuest =
        "insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel) values (1, 1, 1)";
    QTest::newRow("Protocol.Examiner")
        << Kind::Prot << QStringList{protocol} << "update Protocol set Examiner = :t"
        << "select Examiner from Protocol";
    QTest::newRow("ProtQuest.QuestText")
        << Kind::Prot << QStringList{protocol, protQuest} << "update ProtQuest set QuestText = :t"
        << "select QuestText from ProtQuest";
    QTest::newRow("ProtQuest.PictComment")
        << Kind::Prot << QStringList{protocol, protQuest} << "update ProtQuest set PictComment = :t"
        << "select PictComment from ProtQuest";
    QTest::newRow("ProtAns.AnsText")
        << Kind::Prot
        << QStringList{protocol, "insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, "
                                 "AnsCode) values (1, 1, 1, 1)"}
        << "update ProtAns set AnsText = :t"
        << "select AnsText from ProtAns";
}

void TestSchema::longTexts()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, setup);
    QFETCH(QString, update);
    QFETCH(QString, select);
    auto db = fresh(kind);
    exec(*db, setup);

    // The text goes in as the parameter :t, and the update has no where clause, so it changes the
    // single row that setup made.
    const auto write = [&](const QString& text) { testenv::execute(*db, update, {{"t", text}}); };

    // 4000 Cyrillic characters are kept whole and read back as written.
    const QString text = cyrillicText(4000);
    write(text);
    QCOMPARE(scalar(*db, select).toString(), text);

    // One more is refused rather than cut, and the stored text stays.
    QVERIFY_THROWS_EXCEPTION(fb::Error, write(cyrillicText(4001)));
    // The failed update leaves the 4000-character text in place instead of a cut one.
    QCOMPARE(scalar(*db, select).toString(), text);
}

// What the database itself does with the rows that depend on a deleted or renumbered row.
void TestSchema::dependentRows_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("counts"); // "from-where clause=count"

    // From the fixture: items 1 and 2 lie in document 1 and item 3 in document 2, so item 3 keeps
    // its single answer, one programme link, one ticket row and the TemaDoc link of document 2,
    // while themes, tickets and both template rows, one of which names document 1, stay as they
    // were.
    QTest::newRow("document delete takes its items, answers and links")
        << Kind::Btz << "delete from Doc where DocCode = 1 and DocLevel = 1"
        << QStringList{"Doc=1",
                       "Quest=1",
                       "Quest where SysQuestCode = 3=1",
                       "Answer=1",
                       "QuestProg=1",
                       "QCardList=1",
                       "TemaDoc=1",
                       "TemaDoc where DocCode = 2=1",
                       "Tema=2",
                       "Programm=1",
                       "QCard=2",
                       "TaskList=2"};
    // Item 1 held two of the four answers, one of two programme links and one of three ticket
    // rows; documents and theme links are untouched.
    QTest::newRow("item delete takes its answers and memberships")
        << Kind::Btz << "delete from Quest where SysQuestCode = 1 and SysQuestLevel = 1"
        << QStringList{"Quest=2",     "Answer=2",    "Answer where SysQuestCode = 1=0",
                       "QuestProg=1", "QCardList=2", "Doc=2",
                       "TemaDoc=3"};
    // Theme 2 has one TemaDoc link and item 2, so the link goes while all three items and four
    // answers stay.
    QTest::newRow("theme delete takes its links, not the items")
        << Kind::Btz << "delete from Tema where TemaCode = 2 and TemaLevel = 1"
        << QStringList{"TemaDoc=2", "Quest=3", "Answer=4", "Doc=2"};
    QTest::newRow("unlinking a document keeps its items")
        << Kind::Btz
        << "delete from TemaDoc where TemaCode = 1 and TemaLevel = 1 and DocCode = 1 and "
           "DocLevel = 1"
        << QStringList{"TemaDoc=2", "Quest=3", "Quest where TemaCode = 1 and DocCode = 1=1",
                       "Answer=4"};
    // Both QuestProg rows go, while the template and the ticket set naming the programme stay,
    // ticket rows included.
    QTest::newRow("programme delete takes memberships, not templates or ticket sets")
        << Kind::Btz << "delete from Programm where ProgCode = 1 and ProgLevel = 1"
        << QStringList{"QuestProg=0", "Quest=3", "Task=1",     "TaskList=2",
                       "QCardSet=1",  "QCard=2", "QCardList=3"};
    QTest::newRow("regulation delete keeps templates")
        << Kind::Btz << "delete from TestOpt where TestCode = 1"
        << QStringList{"Task=1", "TaskList=2"};
    QTest::newRow("template delete takes its rows")
        << Kind::Btz << "delete from Task where TaskCode = 1"
        << QStringList{"TaskList=0", "Programm=1"};
    QTest::newRow("ticket set delete takes tickets and their items")
        << Kind::Btz << "delete from QCardSet where QCardSetCode = 1"
        << QStringList{"QCard=0", "QCardList=0", "Quest=3", "QuestProg=2"};
    QTest::newRow("ticket delete takes its items")
        << Kind::Btz << "delete from QCard where QCardSetCode = 1 and QCardCode = 1"
        << QStringList{"QCard=1", "QCardList=1", "Quest=3"};
    // Document 1 holds items 1 and 2 and two TemaDoc links, all of which take the new code 7.
    QTest::newRow("document renumbering follows to items and links")
        << Kind::Btz << "update Doc set DocCode = 7 where DocCode = 1 and DocLevel = 1"
        << QStringList{"Quest where DocCode = 7=2", "TemaDoc where DocCode = 7=2",
                       "Quest where DocCode = 1=0"};
    // Item 1's two answers, its programme link and its ticket row move to level 2 with it.
    QTest::newRow("item renumbering follows to answers and memberships")
        << Kind::Btz << "update Quest set SysQuestLevel = 2 where SysQuestCode = 1"
        << QStringList{"Answer where SysQuestLevel = 2=2", "QuestProg where SysQuestLevel = 2=1",
                       "QCardList where SysQuestLevel = 2=1"};
    QTest::newRow("protocol delete takes all its rows")
        << Kind::Prot << "delete from Protocol where ProtCode = 1"
        << QStringList{"Protocol=1",  "ProtTema=1", "ProtDoc=1",
                       "ProtQuest=1", "ProtAns=2",  "ProtAns where ProtCode = 2=2"};
    QTest::newRow("deleting an employee keeps firm and post")
        << Kind::Person << "delete from Person where PersCode = 1"
        << QStringList{"Person=1", "Firm=1", "Post=1"};
    // Setting FirmCode to its own value is allowed and keeps the employees attached, unlike the
    // refused renumbering to 5.
    QTest::newRow("saving a firm under its own code keeps its employees")
        << Kind::Person << "update Firm set FirmCode = 1, FirmName = 'Новый цех' where FirmCode = 1"
        << QStringList{"Firm where FirmName = 'Новый цех'=1", "Person where FirmCode = 1=1"};
}

void TestSchema::dependentRows()
{
    QFETCH(Kind, kind);
    QFETCH(QString, change);
    QFETCH(QStringList, counts);
    // A refused change fails the row with the server's message instead of reaching the counts.
    auto db = fresh(kind, true);
    try {
        exec(*db, {change});
    } catch (const fb::Error& e) {
        QFAIL(qPrintable(e.message()));
    }
    for (const QString& c : counts) {
        // The split is at the last '=', so clauses with their own '=' work: 'Quest where
        // SysQuestCode = 3=1' counts the rows of 'Quest where SysQuestCode = 3' against 1.
        const qsizetype eq = c.lastIndexOf(u'=');
        QVERIFY2(count(*db, c.left(eq)) == c.mid(eq + 1).toLongLong(), qPrintable(c));
    }
}

// Statements the database refuses, leaving the rows as they were.
void TestSchema::refused_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("unchanged"); // "from-where clause=count" checked afterwards

    // Firm 1 and post 1 belong to employee 1, so deleting either one is refused.
    QTest::newRow("firm with employees") << Kind::Person << "delete from Firm where FirmCode = 1"
                                         << "Firm=1";
    QTest::newRow("post with employees") << Kind::Person << "delete from Post where PostCode = 1"
                                         << "Post=1";
    QTest::newRow("renumbering a firm with employees")
        << Kind::Person << "update Firm set FirmCode = 5 where FirmCode = 1"
        << "Person where FirmCode = 1=1";
    QTest::newRow("employee of a missing firm")
        << Kind::Person << "insert into Person values (9, 'Новый', 99, null)"
        << "Person=2";
    // The fixture holds two themes, three TemaDoc links and four answers, which the counts after
    // each refusal must still show.
    QTest::newRow("second theme with the same key")
        << Kind::Btz << "insert into Tema values (1, 1, 'Копия')"
        << "Tema=2";
    QTest::newRow("same link twice") << Kind::Btz << "insert into TemaDoc values (1, 1, 1, 1)"
                                     << "TemaDoc=3";
    QTest::newRow("answer of a missing item")
        << Kind::Btz << "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode) values (9, 1, 1)"
        << "Answer=4";
    QTest::newRow("item of a missing document")
        << Kind::Btz
        << "insert into Quest (SysQuestCode, SysQuestLevel, DocCode, DocLevel, RazdCode, "
           "GlavaCode, ParaCode, QuestCode) values (9, 1, 9, 1, 1, 1, 1, 1)"
        << "Quest=3";
    // Both a left-out QuestCode and, in the next row, a RazdCode set to null are refused, so both
    // columns must hold values.
    QTest::newRow("item without its number")
        << Kind::Btz
        << "insert into Quest (SysQuestCode, SysQuestLevel, DocCode, DocLevel, RazdCode, "
           "GlavaCode, ParaCode) values (9, 1, 1, 1, 1, 1, 1)"
        << "Quest=3";
    QTest::newRow("item without its section")
        << Kind::Btz << "update Quest set RazdCode = null where SysQuestCode = 1"
        << "Quest where RazdCode is null=0";
    // Protocol 1 already holds item (1, 1), theme (1, 1) and document (1, 1, 1, 1) from the
    // fixture, so each of these inserts repeats a key.
    QTest::newRow("protocol question twice")
        << Kind::Prot
        << "insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel) values (1, 1, 1)"
        << "ProtQuest=2";
    QTest::newRow("theme of a protocol twice")
        << Kind::Prot << "insert into ProtTema values (1, 1, 1, 'Тема')"
        << "ProtTema=2";
    QTest::newRow("document of a protocol twice")
        << Kind::Prot << "insert into ProtDoc values (1, 1, 1, 1, 1, 'Документ')"
        << "ProtDoc=2";
}

void TestSchema::refused()
{
    QFETCH(Kind, kind);
    QFETCH(QString, statement);
    QFETCH(QString, unchanged);
    auto db = fresh(kind, true);
    // The error must come from the server, and the count afterwards shows that the refused
    // statement changed nothing.
    QVERIFY_THROWS_EXCEPTION(fb::ServerError, exec(*db, {statement}));
    const qsizetype eq = unchanged.lastIndexOf(u'=');
    QCOMPARE(count(*db, unchanged.left(eq)), unchanged.mid(eq + 1).toLongLong());
}

DODO_TEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
