// Storing imported items on a fresh question bank: the rows written with their numbers, and
// an import that fails part way, which stores nothing.
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "ImportParser.h"
#include "ImportWriter.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QTest>

using namespace bank;

namespace {

// The same four values as the TemaDoc row that init() inserts.
const TemaDocPair Target{1, 1, 1, 1};

// qFatal stops the whole run if fixture text does not parse, so the writer is never tested on a
// partial item list.
QList<ImportItem> parsed(const QString& text)
{
    const ImportParse parse = parseImportText(text);
    if (parse.error)
        qFatal("%s", qPrintable(parse.error->message));
    return parse.items;
}

} // namespace

// Each test runs on a fresh bank built by init(), with one connection and one transaction handed
// to the writer.
class TestImportWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storesItemsAndAnswers();
    void failureStoresNothing_data();
    void failureStoresNothing();
    void cancelledStoresNothing();
    void doneMessageAgrees_data();
    void doneMessageAgrees();

private:
    FreshDb m_fresh;
    QString m_path;
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr;
};

// The seed gives the new items a background. The theme, document and link match Target, and
// questions 1 to 4 give QuestCode numbering something to avoid. Setting GN_SYSQUESTCODE to 100
// makes the items written get SysQuestCode 101 onward.
void TestImportWriter::init()
{
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    testenv::execute(
        m_path,
        {"insert into Tema values (1, 1, 'Электробезопасность')",
         "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Правила')",
         "insert into TemaDoc values (1, 1, 1, 1)",
         // Address 1.1.1 holds numbers 3 and 7.
         "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
         " RazdCode, GlavaCode, ParaCode, QuestCode) values (1, 1, 1, 1, 1, 1, 1, 1, 1, 3)",
         "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
         " RazdCode, GlavaCode, ParaCode, QuestCode) values (2, 1, 1, 1, 1, 1, 1, 1, 1, 7)",
         // Larger numbers at a neighbouring paragraph and at 1.2.1 of another theme.
         "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
         " RazdCode, GlavaCode, ParaCode, QuestCode) values (3, 1, 1, 1, 1, 1, 1, 1, 2, 50)",
         "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
         " RazdCode, GlavaCode, ParaCode, QuestCode) values (4, 1, 2, 1, 1, 1, 1, 2, 1, 30)",
         "set generator GN_SYSQUESTCODE to 100"});
    // Connects only after the seed is written over testenv's own connection.
    m_db = FreshDb::connect(m_path);
    m_tr = std::make_unique<fb::Transaction>(m_db.get());
}

// The transaction was opened on m_db.get(), so it is released before the database it uses.
void TestImportWriter::cleanup()
{
    m_tr.reset();
    m_db.reset();
}

// At address 1.1.1, where 3 and 7 exist, the new items get 8, 9 and 10, one past the largest
// there. Item 102 at 1.2.1 gets 1, so neither 50 at paragraph 1.1.2 nor 30 under theme 2 counts.
// Answers are numbered from 1 per question. Correct holds a choice's truth, a matching answer's
// field 6 and a sequence's order. AnsType holds the side. A numeric answer has no text, only
// AnsNumber and Prec. An empty reference is stored as '', not null.
void TestImportWriter::storesItemsAndAnswers()
{
    const QList<ImportItem> items = parsed(
        QStringLiteral("1;1;1;1;\"Плакат \"\"Не включать!\"\"; что он значит?\";;;eb/p.htm#p1\r\n"
                       ";;;;Запрещает подачу напряжения;1\r\n"
                       ";;;;Указывает место работ;0\r\n"
                       "1;2;1;3;Соответствие;;;\r\n"
                       ";;;;Группа I;1;1\r\n"
                       ";;;;Неэлектротехнический персонал;1;2\r\n"
                       ";;;;Группа II;2;1\r\n"
                       "1;1;1;4;Напряжение светильников, В?;12,5;0,1;\r\n"
                       ";;;;;42;2\r\n"
                       "1;1;1;2;Порядок;;;\r\n"
                       ";;;;Отключить;1\r\n"
                       ";;;;Проверить;2\r\n"));

    // The level argument, 2, becomes each row's SysQuestLevel. last is the key of the last item
    // written, 104/2.
    const ImportOutcome outcome = writeImport(m_tr.get(), Target, 2, items);

    QVERIFY2(!outcome.error, qPrintable(outcome.error ? outcome.error->message : QString()));
    QCOMPARE(outcome.stored, 4);
    QVERIFY(outcome.last == (QuestKey{104, 2}));
    // The writer ends its own transaction; the reads below, over testenv's connection, show that
    // it committed.
    QVERIFY(!m_tr->active());
    // Read over another connection: the rows are committed.
    QCOMPARE(testenv::selectRows(m_path,
                                 "select SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                                 "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, "
                                 "QuestType, QuestText, coalesce(HelpFile, '<null>'), "
                                 "coalesce(PictFile, '<null>') from Quest "
                                 "where SysQuestCode > 100 order by SysQuestCode"),
             QStringList({
                 "101/2/1/1/1/1/1/1/1/8/1/Плакат \"Не включать!\"; что он значит?/eb/p.htm#p1/"
                 "<null>",
                 "102/2/1/1/1/1/1/2/1/1/3/Соответствие//<null>",
                 "103/2/1/1/1/1/1/1/1/9/4/Напряжение светильников, В?//<null>",
                 "104/2/1/1/1/1/1/1/1/10/2/Порядок//<null>",
             }));
    QCOMPARE(testenv::selectRows(m_path,
                                 "select SysQuestCode, SysQuestLevel, AnsCode, "
                                 "coalesce(AnsText, '-'), coalesce(Correct, -1), "
                                 "coalesce(AnsType, -1), coalesce(AnsNumber, -1), "
                                 "coalesce(Prec, -1) from Answer order by SysQuestCode, AnsCode"),
             QStringList({
                 "101/2/1/Запрещает подачу напряжения/1/-1/-1/-1",
                 "101/2/2/Указывает место работ/0/-1/-1/-1",
                 "102/2/1/Группа I/1/1/-1/-1",
                 "102/2/2/Неэлектротехнический персонал/1/2/-1/-1",
                 "102/2/3/Группа II/2/1/-1/-1",
                 "103/2/1/-/-1/-1/12.5/0.1",
                 "103/2/2/-/-1/-1/42/2",
                 "104/2/1/Отключить/1/-1/-1/-1",
                 "104/2/2/Проверить/2/-1/-1/-1",
             }));
    // Four takes the "внесено … вопроса" form (see doneMessageAgrees).
    QCOMPARE(importDoneMessage(outcome.stored), QStringLiteral("В БД успешно внесено 4 вопроса."));
}

// A row the database refuses, or the connection lost after the first item: the message says
// what was not done and, where users read one, why, then the database's text and the line
// written; nothing is stored.
void TestImportWriter::failureStoresNothing_data()
{
    QTest::addColumn<bool>("lost");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("lead");
    QTest::addColumn<QString>("cause"); // in the database's text
    QTest::newRow("a row refused") << false << 5 << "Импорт не выполнен.\r\n\r\n"
                                   << "CK_ANSWER_TEST";
    QTest::newRow("the connection lost")
        << true << 3 << "Импорт не выполнен.\r\nНет соединения с базой данных.\r\n\r\n"
        << "shutdown";
}

void TestImportWriter::failureStoresNothing()
{
    QFETCH(bool, lost);
    QFETCH(int, line);
    QFETCH(QString, lead);
    QFETCH(QString, cause);
    // The check constraint refuses any answer whose text is "сбой", so the second item's second
    // answer fails after the first item was written.
    testenv::execute(m_path, "alter table Answer add constraint CK_ANSWER_TEST "
                             "check (AnsText is distinct from 'сбой')");
    const QList<ImportItem> items = parsed(QStringLiteral("1;1;1;1;Первый;;;\r\n"
                                                          ";;;;Да;1\r\n"
                                                          "1;1;1;1;Второй;;;\r\n"
                                                          ";;;;Да;1\r\n"
                                                          ";;;;сбой;0\r\n"
                                                          "1;1;1;1;Третий;;;\r\n"));

    // Another attachment ends the writer's after its first item.
    const ImportOutcome outcome = writeImport(m_tr.get(), Target, 1, items, [&](qsizetype n) {
        // Runs only in the "lost" row, after the first item. It deletes every attachment but
        // testenv's own from the monitoring table, which ends the writer's connection.
        if (lost && n == 1)
            testenv::execute(m_path, "delete from mon$attachments where mon$attachment_id <> "
                                     "current_connection");
        return true;
    });

    QVERIFY(outcome.error);
    QCOMPARE(outcome.error->line, line);
    QVERIFY2(outcome.error->message.startsWith(lead), qPrintable(outcome.error->message));
    QVERIFY2(outcome.error->message.contains(cause), qPrintable(outcome.error->message));
    // The message ends with the line of the item or answer being written.
    QVERIFY(outcome.error->message.endsWith("\r\n Строка " + QString::number(line)));
    QCOMPARE(outcome.stored, 0);
    QVERIFY(!m_tr->active());
    // Both counts are read over a separate connection, and the seed has no answers. A count of 0
    // therefore means the first item, written before the failure, was not kept either.
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Quest where SysQuestCode > 100"),
             QStringList({"0"}));
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Answer"), QStringList({"0"}));
}

// The caller's progress hears of every item written; stopped after the second of three,
// the import stores nothing.
void TestImportWriter::cancelledStoresNothing()
{
    const QList<ImportItem> items = parsed(QStringLiteral("1;1;1;1;Первый;;;\r\n"
                                                          ";;;;Да;1\r\n"
                                                          "1;1;1;1;Второй;;;\r\n"
                                                          "1;1;1;1;Третий;;;\r\n"));
    QList<qsizetype> written;
    // Returning false for n = 2 stops the writer before the third item. The two items already
    // written are not kept.
    const ImportOutcome outcome = writeImport(m_tr.get(), Target, 1, items, [&](qsizetype n) {
        written << n;
        return n < 2;
    });

    QVERIFY(outcome.cancelled);
    QVERIFY(!outcome.error);
    QCOMPARE(outcome.stored, 0);
    QCOMPARE(written, QList<qsizetype>({1, 2}));
    QVERIFY(!m_tr->active());
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Quest where SysQuestCode > 100"),
             QStringList({"0"}));
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Answer"), QStringList({"0"}));
}

// The message counts the items in words that agree with the number.
void TestImportWriter::doneMessageAgrees_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("1") << 1 << "В БД успешно внесён 1 вопрос.";
    QTest::newRow("3") << 3 << "В БД успешно внесено 3 вопроса.";
    QTest::newRow("11") << 11 << "В БД успешно внесено 11 вопросов.";
    QTest::newRow("21") << 21 << "В БД успешно внесён 21 вопрос.";
    QTest::newRow("25") << 25 << "В БД успешно внесено 25 вопросов.";
}

void TestImportWriter::doneMessageAgrees()
{
    QFETCH(int, stored);
    QFETCH(QString, message);
    QCOMPARE(importDoneMessage(stored), message);
}

DODO_TEST_GUILESS_MAIN(TestImportWriter)
#include "tst_ImportWriter.moc"
