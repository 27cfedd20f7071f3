/*
 * Checks the demo databases and the demo library folder that ship with the programs. Each test
 * reads one of three demo databases through db(), which creates the database for a kind once from
 * FreshDb and keeps the connection in m_db for the rest of the class. The tests only run selects,
 * so every test sees the databases as they were made. The checks cover item and answer shapes,
 * library links and page encodings, stored pictures, templates and tickets, protocol scores, the
 * employee list's joins, Cyrillic texts and generator positions.
 */
#include "DbQuery.h"
#include "FreshDb.h"
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <map>

using dbcreate::Kind;
using namespace dbquery;

namespace {

// Turns a column of values into a set of ints, so duplicates and row order drop out of the
// comparisons; a value that does not convert counts as 0.
QSet<int> intSet(const QVariantList& values)
{
    QSet<int> set;
    for (const QVariant& v : values)
        set.insert(v.toInt());
    return set;
}

} // namespace

// The demo content: it loads, it holds what the programs show, and it agrees with itself
// (library references, pictures, templates, tickets, protocol scores, generators).
class TestDemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void questionTypes();
    void libraryReferences();
    void libraryEncodings();
    void pictures();
    void templatesAndTickets();
    void protocols();
    void employees();
    void cyrillic_data();
    void cyrillic();
    void generatorsFollowRows_data();
    void generatorsFollowRows();

private:
    fb::Database& db(Kind kind);
    // Created in initTestCase and used by db() to make each kind's database; it lives for the
    // whole class.
    std::unique_ptr<FreshDb> m_fresh;
    // One connection per kind, filled on first use by db(); an empty pointer means that kind has
    // not been asked for yet.
    std::map<Kind, std::unique_ptr<fb::Database>> m_db;
};

void TestDemo::initTestCase()
{
    m_fresh = std::make_unique<FreshDb>();
}

// Returns the cached connection for kind, creating the database and connecting only on the first
// call for that kind, so later tests read the same rows.
fb::Database& TestDemo::db(Kind kind)
{
    auto& d = m_db[kind];
    if (!d)
        d = FreshDb::connect(m_fresh->create(kind, true));
    return *d;
}

void TestDemo::questionTypes()
{
    fb::Database& b = db(Kind::Btz);
    // The item types must be exactly these four, no more and no fewer, and the count below joins
    // on code and level so that no item is left without answers.
    QCOMPARE(intSet(column(b, "select distinct QuestType from Quest")), QSet<int>({1, 2, 3, 4}));
    QCOMPARE(count(b, "Quest q where not exists (select * from Answer a where "
                      "a.SysQuestCode = q.SysQuestCode and a.SysQuestLevel = q.SysQuestLevel)"),
             0);

    // Choice: at least one right answer, and a wrong one where there are several.
    for (const QVariantList& r :
         rows(b, "select q.SysQuestCode, sum(a.Correct), count(*) from Quest q join Answer a "
                 "on a.SysQuestCode = q.SysQuestCode and a.SysQuestLevel = q.SysQuestLevel "
                 "where q.QuestType = 1 group by q.SysQuestCode")) {
        QVERIFY2(r.at(1).toInt() >= 1, qPrintable(r.at(0).toString()));
        // Example: four answers with one right give sum 1 and count 4, which passes; three answers
        // that are all right give 3 < 3 and fail; a lone right answer passes through the count ==
        // 1 case.
        QVERIFY2(r.at(2).toInt() == 1 || r.at(1).toInt() < r.at(2).toInt(),
                 qPrintable(r.at(0).toString()));
    }
    // Sequence: the answers' numbers are the places 1..n of the right order.
    for (const QVariantList& r :
         rows(b, "select q.SysQuestCode, min(a.AnsCode), max(a.AnsCode), count(*) from Quest q "
                 "join Answer a on a.SysQuestCode = q.SysQuestCode and "
                 "a.SysQuestLevel = q.SysQuestLevel where q.QuestType = 2 "
                 "group by q.SysQuestCode")) {
        // AnsCode is part of Answer's key, so min 1 with max equal to the count means the codes
        // are exactly 1..n; codes 1, 2, 4 give max 4 against count 3 and fail.
        QCOMPARE(r.at(1).toInt(), 1);
        QCOMPARE(r.at(2).toInt(), r.at(3).toInt());
    }
    // Matching: statements and associations pair up by their codes, one to one.
    for (const QVariant& code : column(b, "select SysQuestCode from Quest where QuestType = 3")) {
        const QString q = code.toString();
        // Statements (AnsType 1) and associations (AnsType 2) are both sorted by Correct, so equal
        // lists mean both sides carry the same pairing codes, each as many times.
        const QVariantList statements =
            column(b, "select Correct from Answer where AnsType = 1 and SysQuestCode = " + q +
                          " order by Correct");
        const QVariantList associations =
            column(b, "select Correct from Answer where AnsType = 2 and SysQuestCode = " + q +
                          " order by Correct");
        QVERIFY(!statements.isEmpty());
        QCOMPARE(associations, statements);
        // A matching item may hold only these two answer kinds.
        QCOMPARE(count(b, "Answer where SysQuestCode = " + q + " and AnsType not in (1, 2)"), 0);
    }
    // Numeric: the expected value and the deviation.
    QVERIFY(count(b, "Quest where QuestType = 4") > 0);
    // Every answer of a numeric item needs both the expected number and the allowed deviation.
    QCOMPARE(count(b, "Quest q join Answer a on a.SysQuestCode = q.SysQuestCode where "
                      "q.QuestType = 4 and (a.AnsNumber is null or a.Prec is null)"),
             0);
    // At least one deviation is above zero, so a tolerance range is present in the data.
    QVERIFY(count(b, "Answer where Prec > 0") > 0);
}

void TestDemo::libraryReferences()
{
    // Every library reference of the demo opens a file of the demo library, at an anchor
    // that the file has.
    const QString library = dbcreate::dbDir() + "/demo/library/";
    QVERIFY(QFile::exists(library + "Index.htm"));
    // References come from documents, from item help and from protocol item help; the > '' filter
    // keeps only help fields that are set.
    QVariantList refs = column(db(Kind::Btz), "select DocFile from Doc");
    refs += column(db(Kind::Btz), "select HelpFile from Quest where HelpFile > ''");
    refs += column(db(Kind::Prot), "select HelpFile from ProtQuest where HelpFile > ''");
    QVERIFY(refs.size() > 10);
    int anchors = 0;
    for (const QVariant& v : refs) {
        const QString ref = v.toString();
        // section splits at the first '#': 'b.htm#p2' gives file 'b.htm' and anchor 'p2', while a
        // reference without '#' gives an empty anchor, and then only the file is checked.
        const QString file = ref.section(u'#', 0, 0);
        const QString anchor = ref.section(u'#', 1);
        QFile f(library + file);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(ref));
        // The browser's "contents" button looks for Index.htm in the document's folder.
        QVERIFY2(QFile::exists(QFileInfo(f).path() + "/Index.htm"), qPrintable(ref));
        if (!anchor.isEmpty()) {
            ++anchors;
            // The anchor is compared as Latin-1 bytes against the page's raw bytes, in the form
            // name="anchor".
            QVERIFY2(f.readAll().contains("name=\"" + anchor.toLatin1() + "\""), qPrintable(ref));
        }
    }
    // At least one reference must carry an anchor, so the data exercises the anchor check above.
    QVERIFY(anchors > 0);
}

void TestDemo::libraryEncodings()
{
    // Every page declares its character set, and its bytes are in that set: the browser
    // shows Cyrillic from windows-1251 and from UTF-8 pages alike.
    static const QRegularExpression charset(QStringLiteral("charset=\"?([-\\w]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QSet<QString> seen;
    const QString library = dbcreate::dbDir() + "/demo/library";
    for (QDirIterator it(library, {"*.htm"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Reading the bytes as Latin-1 maps each byte to one character, so the ASCII charset
        // declaration is found whatever the page's real encoding.
        const auto m = charset.match(QString::fromLatin1(bytes));
        QVERIFY2(m.hasMatch(), qPrintable(f.fileName()));
        // Lowercased so that UTF-8 and utf-8 count as one name, which matches the case-insensitive
        // regex.
        const QString name = m.captured(1).toLower();
        seen.insert(name);
        // A new decoder for each page, since hasError() reflects all the input a decoder has seen.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(bytes); // decoding sets hasError()
        if (name == "utf-8") {
            QVERIFY2(!utf8.hasError(), qPrintable(f.fileName()));
        } else {
            // Any other declared set fails here, so every page must use one of the two.
            QCOMPARE(name, QString("windows-1251"));
            // Cyrillic bytes in windows-1251 are not valid UTF-8, so such a page must fail UTF-8
            // decoding; a page of pure ASCII declared windows-1251 would fail this check.
            QVERIFY2(utf8.hasError(), qPrintable(f.fileName())); // not UTF-8 in disguise
        }
    }
    // Both encodings must appear in the library, so each branch above ran at least once.
    QCOMPARE(seen, QSet<QString>({"utf-8", "windows-1251"}));
}

void TestDemo::pictures()
{
    // Every item with a picture holds the bytes of its file, pictures/<code><extension>.
    const QString folder = dbcreate::dbDir() + "/demo/pictures/";
    const QList<QVariantList> quest = rows(
        db(Kind::Btz), "select SysQuestCode, PictFile, PictBody from Quest where PictFile > ''");
    QVERIFY(!quest.isEmpty());
    for (const QVariantList& r : quest) {
        // PictFile holds the extension, so item 3 with '.png' reads pictures/3.png.
        QFile png(folder + r.at(0).toString() + r.at(1).toString());
        QVERIFY2(png.open(QIODevice::ReadOnly), qPrintable(png.fileName()));
        const QByteArray bytes = png.readAll();
        // The file must begin with the PNG signature, and the stored body must equal the file byte
        // for byte.
        QVERIFY(bytes.startsWith("\x89PNG"));
        QCOMPARE(r.at(2).toByteArray(), bytes);
    }
    // The number of stored bodies equals the number of rows with PictFile, so no item holds a
    // picture body without a file name.
    QCOMPARE(count(db(Kind::Btz), "Quest where PictBody is not null"), qint64(quest.size()));

    // Every protocol item with a picture carries the bytes of 7.png.
    QFile png(folder + "7.png");
    QVERIFY(png.open(QIODevice::ReadOnly));
    const QByteArray bytes = png.readAll();
    const QList<QVariantList> prot =
        rows(db(Kind::Prot), "select PictBody from ProtQuest where PictFile > ''");
    QVERIFY(!prot.isEmpty());
    for (const QVariantList& r : prot)
        QCOMPARE(r.at(0).toByteArray(), bytes);
}

void TestDemo::templatesAndTickets()
{
    fb::Database& b = db(Kind::Btz);
    // A template's rows name linked pairs with enough items of its programme to draw.
    const QList<QVariantList> lists = rows(
        b, "select tl.QuestCnt, (select count(*) from Quest q join QuestProg qp on "
           "qp.SysQuestCode = q.SysQuestCode and qp.SysQuestLevel = q.SysQuestLevel "
           "where q.TemaCode = tl.TemaCode and q.TemaLevel = tl.TemaLevel and "
           "q.DocCode = tl.DocCode and q.DocLevel = tl.DocLevel and "
           "qp.ProgCode = t.ProgCode and qp.ProgLevel = t.ProgLevel), "
           "(select count(*) from TemaDoc td where td.TemaCode = tl.TemaCode and "
           "td.TemaLevel = tl.TemaLevel and td.DocCode = tl.DocCode and td.DocLevel = tl.DocLevel) "
           "from TaskList tl join Task t on t.TaskCode = tl.TaskCode");
    QVERIFY(!lists.isEmpty());
    // In each row, column 0 is the count to draw, column 1 the items of that theme and document
    // that belong to the template's programme, and column 2 the TemaDoc links for the pair; e.g.
    // QuestCnt 3 needs at least 3 such items and exactly one link.
    for (const QVariantList& r : lists) {
        QVERIFY(r.at(0).toInt() > 0);
        QVERIFY(r.at(1).toInt() >= r.at(0).toInt());
        QCOMPARE(r.at(2).toInt(), 1);
    }
    // At least two template rows carry a group number above zero.
    QVERIFY(count(b, "TaskList where Grp > 0") >= 2);
    // Every template names a regulation that exists in TestOpt, and the regulations cover test
    // types 1 to 3.
    QCOMPARE(count(b, "Task t where not exists (select * from TestOpt o where "
                      "o.TestCode = t.TestCode)"),
             0);
    QCOMPARE(intSet(column(b, "select distinct TestType from TestOpt")), QSet<int>({1, 2, 3}));

    // Every ticket holds items, all of its set's programme.
    QVERIFY(count(b, "QCard") > 0);
    // Every ticket has at least one item row.
    QCOMPARE(count(b, "QCard c where not exists (select * from QCardList l where "
                      "l.QCardSetCode = c.QCardSetCode and l.QCardCode = c.QCardCode)"),
             0);
    // Every ticket item belongs, by code and level, to the programme of the ticket's set.
    QCOMPARE(count(b, "QCardList l join QCardSet s on s.QCardSetCode = l.QCardSetCode "
                      "where not exists (select * from QuestProg qp where "
                      "qp.ProgCode = s.ProgCode and qp.ProgLevel = s.ProgLevel and "
                      "qp.SysQuestCode = l.SysQuestCode and qp.SysQuestLevel = l.SysQuestLevel)"),
             0);
}

void TestDemo::protocols()
{
    fb::Database& p = db(Kind::Prot);
    // Protocols must cover test types 1 to 3, item types 1 to 4 and Correct values 0 to 3, each
    // set exactly.
    QCOMPARE(intSet(column(p, "select distinct TestType from Protocol")), QSet<int>({1, 2, 3}));
    QCOMPARE(intSet(column(p, "select distinct QuestType from ProtQuest")),
             QSet<int>({1, 2, 3, 4}));
    QCOMPARE(intSet(column(p, "select distinct Correct from ProtQuest")), QSet<int>({0, 1, 2, 3}));
    // Every protocol item has at least one stored answer.
    QCOMPARE(count(p, "ProtQuest q where not exists (select * from ProtAns a where "
                      "a.ProtCode = q.ProtCode and a.SysQuestCode = q.SysQuestCode)"),
             0);
    // Some protocol names its ticket and some hides the next date with an empty text, so both
    // display cases have data.
    QVERIFY(count(p, "Protocol where flQCardSet = 1 and QCardName > ''") > 0);
    QVERIFY(count(p, "Protocol where ShowNextDate = 0 and NextDate = ''") > 0);

    // Each protocol is consistent with its own questions: the count, the themes and
    // documents they come from, and the result by its scoring type.
    for (const QVariantList& r :
         rows(p, "select ProtCode, TestType, QuestCnt, Mark, Ex, Good, Satisf from Protocol")) {
        const QString code = r.at(0).toString();
        // QuestCnt must equal the number of item rows of the protocol.
        QCOMPARE(count(p, "ProtQuest where ProtCode = " + code), r.at(2).toLongLong());
        // Each item's theme and document pair must appear in ProtDoc, and each ProtDoc theme in
        // ProtTema, so the protocol's lists cover all its items.
        QCOMPARE(count(p, "ProtQuest q where q.ProtCode = " + code +
                              " and not exists (select * from ProtDoc d where d.ProtCode = "
                              "q.ProtCode and d.TemaCode = q.TemaCode and d.TemaLevel = "
                              "q.TemaLevel and d.DocCode = q.DocCode and d.DocLevel = q.DocLevel)"),
                 0);
        QCOMPARE(count(p, "ProtDoc d where d.ProtCode = " + code +
                              " and not exists (select * from ProtTema t where t.ProtCode = "
                              "d.ProtCode and t.TemaCode = d.TemaCode and t.TemaLevel = "
                              "d.TemaLevel)"),
                 0);
        const double mark = r.at(3).toDouble();
        // Test type 1 grades the share of items with Correct = 1 against Ex, Good and Satisf, from
        // the highest down; e.g. 8 right of 10 gives 0.8, and with thresholds 0.9, 0.75 and 0.5
        // the expected mark is 4.
        if (r.at(1).toInt() == 1) {
            const double share =
                double(count(p, "ProtQuest where Correct = 1 and ProtCode = " + code)) /
                r.at(2).toDouble();
            const int expected = share >= r.at(4).toDouble()   ? 5
                                 : share >= r.at(5).toDouble() ? 4
                                 : share >= r.at(6).toDouble() ? 3
                                                               : 2;
            QCOMPARE(mark, double(expected));
        } else {
            // Other test types score the sum of the items' Ball values.
            QCOMPARE(
                mark,
                scalar(p, "select sum(Ball) from ProtQuest where ProtCode = " + code).toDouble());
        }
    }
}

void TestDemo::employees()
{
    // The employee list's own statement shows every employee, those without firm or post too.
    const QList<QVariantList> list = rows(
        db(Kind::Person), "select pp.PersCode, p.PostName, f.FirmName from post p right outer "
                          "join person pp on (p.postcode = pp.postcode) left outer join firm f "
                          "on (pp.firmcode = f.firmcode) ORDER BY pp. PersCode");
    // The right outer join keeps every person even without a post, and the left join keeps those
    // without a firm, so the rows number exactly the Person rows.
    QCOMPARE(qint64(list.size()), count(db(Kind::Person), "Person"));
    bool neither = false;
    for (const QVariantList& r : list)
        neither = neither || (r.at(1).isNull() && r.at(2).isNull());
    // At least one person has both name columns null, so the demo includes the case where neither
    // join matches.
    QVERIFY(neither);
}

void TestDemo::cyrillic_data()
{
    // Each row names the database, a select and one text that must be among its results; the row
    // names say which Cyrillic case each one covers.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("expected");
    QTest::newRow("theme") << Kind::Btz << "select TemaName from Tema where TemaCode = 2"
                           << QString("Пожарная безопасность");
    QTest::newRow("two-line question")
        << Kind::Btz << "select QuestText from Quest where SysQuestCode = 5"
        << QString("Произошёл несчастный случай на производстве.\r\n"
                   "Установите правильную последовательность действий.");
    QTest::newRow("signs beyond letters")
        << Kind::Btz << "select QuestText from Quest where SysQuestCode = 8"
        << QString("При какой температуре (°C) воспламеняется бумага? Ответ засчитывается с "
                   "точностью до 10 °C.");
    QTest::newRow("ё in a name") << Kind::Person << "select Fio from Person where PersCode = 6"
                                 << QString("Фёдоров Фёдор Фёдорович");
    QTest::newRow("quotes and №") << Kind::Person << "select FirmName from Firm where FirmCode = 1"
                                  << QString("ООО «Ромашка», администрация");
    QTest::newRow("ticket name") << Kind::Prot
                                 << "select QCardName from Protocol where ProtCode = 2"
                                 << QString("Билеты по пожарной безопасности. Билет № 1");
    // CONTAINING matches case-insensitively, so the upper-case search text must find the
    // mixed-case document name.
    QTest::newRow("search by Cyrillic text")
        << Kind::Btz << "select DocName from Doc where DocName containing 'ПОЖАР'"
        << QString("Действия при пожаре");
}

void TestDemo::cyrillic()
{
    QFETCH(Kind, kind);
    QFETCH(QString, select);
    QFETCH(QString, expected);
    // contains() rather than equality, since a select may return several rows, as the CONTAINING
    // search can.
    const QVariantList values = column(db(kind), select);
    QVERIFY(values.contains(expected));
}

void TestDemo::generatorsFollowRows_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("generator");
    QTest::addColumn<QString>("maxCode");
    // Each row pairs a generator with the select of the largest code it hands out.
    QTest::newRow("themes") << Kind::Btz << "GN_TEMACODE"
                            << "select max(TemaCode) from Tema";
    QTest::newRow("documents") << Kind::Btz << "GN_DOCCODE"
                               << "select max(DocCode) from Doc";
    QTest::newRow("programmes") << Kind::Btz << "GN_PROGCODE"
                                << "select max(ProgCode) from Programm";
    QTest::newRow("items") << Kind::Btz << "GN_SYSQUESTCODE"
                           << "select max(SysQuestCode) from Quest";
    QTest::newRow("templates") << Kind::Btz << "GN_TASKCODE"
                               << "select max(TaskCode) from Task";
    QTest::newRow("ticket sets") << Kind::Btz << "GN_QCARDSET"
                                 << "select max(QCardSetCode) from QCardSet";
    QTest::newRow("regulations") << Kind::Btz << "GN_TESTCODE"
                                 << "select max(TestCode) from TestOpt";
    QTest::newRow("employees") << Kind::Person << "GN_PERSCODE"
                               << "select max(PersCode) from Person";
    QTest::newRow("firms") << Kind::Person << "GN_FIRMCODE"
                           << "select max(FirmCode) from Firm";
    QTest::newRow("posts") << Kind::Person << "GN_POSTCODE"
                           << "select max(PostCode) from Post";
    QTest::newRow("protocols") << Kind::Prot << "GN_PROTCODE"
                               << "select max(ProtCode) from Protocol";
}

void TestDemo::generatorsFollowRows()
{
    // A row created in a program after the demo gets a code no demo row has.
    QFETCH(Kind, kind);
    QFETCH(QString, generator);
    QFETCH(QString, maxCode);
    // gen_id with step 0 reads the generator without moving it; matching the max means the next
    // code is max + 1, e.g. a largest TemaCode of 12 with GN_TEMACODE at 12 gives the next theme
    // 13.
    const qint64 max = scalar(db(kind), maxCode).toLongLong();
    // A positive max requires demo rows, since max over an empty table reads as 0 here.
    QVERIFY(max > 0);
    QCOMPARE(scalar(db(kind), "select gen_id(" + generator + ", 0) from rdb$database").toLongLong(),
             max);
}

DODO_TEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
