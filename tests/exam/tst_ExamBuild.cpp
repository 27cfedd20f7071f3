// Building an examination from a fresh question bank: the draw of a plan, a ticket's items,
// the same examination from the same seed, and the pictures in the cache.
#include "ExamBuild.h"
#include "ExamPictures.h"
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "PictCache.h"
#include "PlanRows.h"
#include "Random.h"
#include "SqlRows.h"
#include "TestComposition.h"
#include "TestHost.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// Programme 1 holds, of theme 1, items 1-10 of document 1 (11 and 12 are there too, but
// in programme 2 only), 21-24 of document 2 and 31-33 of document 3; of theme 2 the level-2
// items 41-45 of document 1 and 46 of document 2. Every item has two choice answers.
// Ticket 1 of set 1 lists item 7 (stored type 0, with a picture), the matching item 22, the
// numeric item 43/2 and item 99, which is gone; ticket 2 lists nothing.
const QStringList Bank = {
    "insert into Tema values (1, 1, 'Охрана труда')",
    "insert into Tema values (2, 1, 'Электробезопасность')",
    "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Правила')",
    "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Инструкция')",
    "insert into Doc (DocCode, DocLevel, DocName) values (3, 1, 'Порядок')",
    "insert into Programm (ProgCode, ProgLevel, ProgName) values (1, 1, 'Основная')",
    "insert into Programm (ProgCode, ProgLevel, ProgName) values (2, 1, 'Другая')",
    "execute block as"
    " declare i integer; declare lvl integer; declare t integer; declare d integer;"
    " begin"
    "  i = 1;"
    "  while (i <= 46) do begin"
    "   if (i <= 12 or (i between 21 and 24) or (i between 31 and 33) or i >= 41) then begin"
    "    lvl = iif(i >= 41, 2, 1);"
    "    t = iif(i >= 41, 2, 1);"
    "    d = iif(i <= 12 or i between 41 and 45, 1, iif(i between 31 and 33, 3, 2));"
    "    insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
    "     RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText)"
    "     values (:i, :lvl, :t, 1, :d, 1, 1, 1, 1, :i, 1, 'Вопрос ' || :i);"
    "    insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    "     values (:i, :lvl, 1, 'Да', 1);"
    "    insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    "     values (:i, :lvl, 2, 'Нет', 0);"
    "    insert into QuestProg values (iif(:i in (11, 12), 2, 1), 1, :i, :lvl);"
    "   end"
    "   i = i + 1;"
    "  end"
    " end",
    "update Quest set QuestType = 0, HelpFile = 'ot/rules.htm#p7', PictFile = '.png',"
    " PictComment = 'Схема', PictBody = x'89504E470D0A1A0A' where SysQuestCode = 7",
    "update Quest set QuestType = 3 where SysQuestCode = 22",
    "delete from Answer where SysQuestCode = 22",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)"
    " values (22, 1, 1, 'Группа I', 1, 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)"
    " values (22, 1, 2, 'Группа II', 2, 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)"
    " values (22, 1, 3, 'Электротехнический', 2, 2)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)"
    " values (22, 1, 4, 'Неэлектротехнический', 1, 2)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)"
    " values (22, 1, 5, 'Ни та ни другая сторона', 1, null)",
    "update Quest set QuestType = 4 where SysQuestCode = 43",
    "update Answer set AnsNumber = 2.5, Prec = 0.1 where SysQuestCode = 43 and AnsCode = 1",
    "update Answer set AnsNumber = 7, Prec = 1 where SysQuestCode = 43 and AnsCode = 2",
    "insert into QCardSet (QCardSetCode, QCardSetName, ProgCode, ProgLevel)"
    " values (1, 'Комплект', 1, 1)",
    "insert into QCard values (1, 1, 'Билет 1')",
    "insert into QCard values (1, 2, 'Билет 2')",
    "insert into QCardList values (1, 1, 7, 1)",
    "insert into QCardList values (1, 1, 22, 1)",
    "insert into QCardList values (1, 1, 43, 2)",
    // An older database without the cascade: the ticket keeps the row of a deleted item.
    "alter table QCardList drop constraint FK_QCARDLIST_QUEST",
    "insert into Quest (SysQuestCode, SysQuestLevel, RazdCode, GlavaCode, ParaCode, QuestCode)"
    " values (99, 1, 1, 1, 1, 99)",
    "insert into QCardList values (1, 1, 99, 1)",
    "delete from Quest where SysQuestCode = 99",
};

using planrows::doc;
using planrows::tema;

// Theme 1: document 1 gives 3; documents 2 (4 items) and 3 (3 items) share 5 as a group.
// Theme 2: document 1 was planned with 7 items, of which the programme holds 5 now.
TestComposition plan()
{
    return TestComposition({tema(1, {doc(1, 10, 3, 0), doc(2, 4, 5, 1), doc(3, 3, 5, 1)}),
                            tema(2, {doc(1, 7, 7, 0)})});
}

// Identifies an item as code/level, the same form the programme query produces, so drawn items can
// be looked up and checked for repeats.
QString key(const TQuestEl& q)
{
    return QStringLiteral("%1/%2").arg(q.SysQuestCode).arg(q.SysQuestLevel);
}

// The questions in their order, each with its answer placed as shown.
QStringList shown(const QList<TQuestEl>& quests)
{
    // Each line reads as the key, then num:code pairs in slot order. Two lists compare equal only
    // when both the question order and every answer placement match.
    QStringList result;
    for (const TQuestEl& q : quests) {
        QStringList placed;
        for (const TAnsEl& a : q.Answers)
            placed << QStringLiteral("%1:%2").arg(a.AnsNum).arg(a.AnsCode);
        result << key(q) + ' ' + placed.join(',');
    }
    return result;
}

} // namespace

// All tests share one bank, built once in initTestCase, and only read from it through the single
// transaction. picturesInTheCache writes files, not rows.
class TestExamBuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void planDrawsItsCounts();
    void sameSeedSameExamination();
    void ticketGivesItsItems();
    void nothingToAsk();
    void picturesInTheCache();

private:
    // Creates the database. Its folder also serves as the temporary folder in picturesInTheCache.
    FreshDb m_fresh;
    QString m_path;
    std::unique_ptr<fb::Database> m_db;
    // Every build reads through this transaction, which is opened once on the filled bank.
    std::unique_ptr<fb::Transaction> m_tr;
};

void TestExamBuild::initTestCase()
{
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    // The bank is written through the path before m_db connects, so the connection and its
    // transaction are opened on the filled database.
    testenv::execute(m_path, Bank);
    m_db = FreshDb::connect(m_path);
    m_tr = std::make_unique<fb::Transaction>(m_db.get());
}

void TestExamBuild::cleanupTestCase()
{
    // The transaction is released before the database it was opened on.
    m_tr.reset();
    m_db.reset();
}

void TestExamBuild::planDrawsItsCounts()
{
    // What programme 1 holds: key -> theme and document.
    QHash<QString, QString> programme;
    // Rows come back with their columns joined by '/', and the key itself holds one. So key 7/1 in
    // place 1.1 arrives as 7/1/1.1: sections 0 to 1 give the key, and the rest gives the place.
    for (const QString& row : testenv::selectRows(
             m_path, "select q.SysQuestCode || '/' || q.SysQuestLevel, q.TemaCode || '.' ||"
                     " q.DocCode from Quest q join QuestProg qp on qp.SysQuestCode ="
                     " q.SysQuestCode and qp.SysQuestLevel = q.SysQuestLevel where"
                     " qp.ProgCode = 1 and qp.ProgLevel = 1"))
        programme.insert(row.section('/', 0, 1), row.section('/', 2));

    // Each seed draws differently, but every draw must keep the planned counts.
    for (quint32 seed : {1u, 2u, 3u, 42u, 1000u}) {
        Random random(seed);
        const QList<TQuestEl> quests = BuildPlanExam(m_tr.get(), 1, 1, plan(), random);

        // Counts items per theme.document. The group gives 5 x 4 / 7 = 2.86, rounded to 3, and 5 x
        // 3 / 7 = 2.14, rounded to 2. Theme 2 yields only the 5 items its document holds of the 7
        // planned.
        QMap<QString, int> perDoc;
        QSet<QString> keys;
        for (const TQuestEl& q : quests) {
            const QString place = QStringLiteral("%1.%2").arg(q.TemaCode).arg(q.DocCode);
            // A drawn item must belong to programme 1 under the theme and document it reports.
            // Items 11 and 12, held only by programme 2, would fail here, and the next check
            // rejects any repeat.
            QVERIFY2(programme.value(key(q)) == place, qPrintable(key(q) + " in " + place));
            QVERIFY2(!keys.contains(key(q)), qPrintable(key(q)));
            keys.insert(key(q));
            ++perDoc[place];
            // Item 22 gets four slots because its fifth row has no side. Numeric item 43 gets one
            // slot, from its first row. All others keep both choice answers.
            QCOMPARE(q.Answers.size(), q.SysQuestCode == 22 ? 4 : q.SysQuestCode == 43 ? 1 : 2);
        }
        // The group of 4 and 3 shares 5 as 3 and 2 (proportional, rounded).
        QCOMPARE(perDoc, (QMap<QString, int>{{"1.1", 3}, {"1.2", 3}, {"1.3", 2}, {"2.1", 5}}));
    }
}

void TestExamBuild::sameSeedSameExamination()
{
    Random random(7);
    const QStringList first = shown(BuildPlanExam(m_tr.get(), 1, 1, plan(), random));
    // The second build is handed the generator the first one already used, yet it must repeat the
    // first examination exactly.
    QCOMPARE(shown(BuildPlanExam(m_tr.get(), 1, 1, plan(), random)), first);
    Random other(8);
    // Seed 8 must give a different examination, so the result does depend on the seed.
    QVERIFY(shown(BuildPlanExam(m_tr.get(), 1, 1, plan(), other)) != first);

    // The ticket build is held to the same rule: the repeated call with the same generator must
    // give the same placement.
    const QStringList ticket = shown(BuildTicketExam(m_tr.get(), 1, 1, random));
    QCOMPARE(shown(BuildTicketExam(m_tr.get(), 1, 1, random)), ticket);
}

void TestExamBuild::ticketGivesItsItems()
{
    Random random(3);
    QList<TQuestEl> quests = BuildTicketExam(m_tr.get(), 1, 1, random);

    QStringList keys;
    for (const TQuestEl& q : quests)
        keys << key(q);
    keys.sort();
    // Item 99's ticket row outlives the item but yields no question. The keys sort as strings, so
    // 7/1 comes last.
    QCOMPARE(keys, QStringList({"22/1", "43/2", "7/1"}));
    // Ordering by type puts the choice, matching and numeric items at indices 0, 1 and 2, as they
    // are read below.
    std::sort(quests.begin(), quests.end(),
              [](const TQuestEl& a, const TQuestEl& b) { return a.QuestType < b.QuestType; });

    const TQuestEl& choice = quests[0];
    QCOMPARE(choice.QuestType, int(qtChoice)); // stored as 0
    QCOMPARE(
        QStringList({choice.QuestText, choice.HelpFile, choice.PictFile, choice.PictComment,
                     choice.TemaName, choice.DocName}),
        QStringList({"Вопрос 7", "ot/rules.htm#p7", ".png", "Схема", "Охрана труда", "Правила"}));
    QCOMPARE(QList<int>({choice.TemaCode, choice.TemaLevel, choice.DocCode, choice.DocLevel}),
             QList<int>({1, 1, 1, 1}));
    QCOMPARE(choice.PictBody, QByteArray::fromHex("89504E470D0A1A0A"));
    // PictPath stays empty until StoreExamPictures writes the picture to the cache.
    QVERIFY(choice.PictPath.isEmpty());
    QCOMPARE(choice.Answers.size(), 2);

    // Statements in their order, the associations after them; the row of neither side has
    // no slot.
    const TQuestEl& matching = quests[1];
    QStringList placed;
    for (const TAnsEl& a : matching.Answers)
        placed << QStringLiteral("%1 %2 %3 %4")
                      .arg(a.AnsType)
                      .arg(a.AnsNum)
                      .arg(a.Correct)
                      .arg(a.AnsText);
    // Each entry reads as type, number, correct and text. Only the first two entries, the
    // statements, have a fixed order. The associations come in drawn order, so they are sorted
    // before comparing.
    std::sort(placed.begin() + 2, placed.end());
    QCOMPARE(placed, QStringList({"1 1 1 Группа I", "1 2 2 Группа II",
                                  "2 -1 1 Неэлектротехнический", "2 -1 2 Электротехнический"}));

    const TQuestEl& numeric = quests[2];
    // Item 43 is level 2 in theme 2, document 1. Its single slot comes from answer 1 (2.5 within
    // 0.1), not from answer 2 (7 within 1).
    QCOMPARE(QList<int>({numeric.TemaCode, numeric.DocCode, int(numeric.Answers.size())}),
             QList<int>({2, 1, 1}));
    QCOMPARE(numeric.Answers[0].AnsNumber, 2.5);
    QCOMPARE(numeric.Answers[0].Prec, 0.1);
}

void TestExamBuild::nothingToAsk()
{
    Random random(1);
    // Ticket 2 lists no items and set 5 does not exist; both give an empty examination.
    QVERIFY(BuildTicketExam(m_tr.get(), 1, 2, random).isEmpty());
    QVERIFY(BuildTicketExam(m_tr.get(), 5, 1, random).isEmpty());
    // A programme that holds none of the plan's items (any more).
    QVERIFY(BuildPlanExam(m_tr.get(), 3, 1, plan(), random).isEmpty());
}

void TestExamBuild::picturesInTheCache()
{
    TestHost host;
    host.paths().TempDir = m_fresh.dir() + '/';
    Random random(1);
    QList<TQuestEl> quests = BuildTicketExam(m_tr.get(), 1, 1, random);
    // The copy takes code 8 and a file name that carries a path, so of the four questions only
    // item 7's picture is stored.
    TQuestEl odd = quests[0];
    odd.SysQuestCode = 8;
    odd.PictFile = "/../x"; // no plain extension: not written
    odd.PictBody = "x";
    quests << odd;

    // An empty result means no picture failed to be stored.
    QCOMPARE(StoreExamPictures(quests), QString());
    QStringList paths;
    for (const TQuestEl& q : quests)
        paths << q.PictPath;
    // The cache name is built from the item's code and level plus the extension of its PictFile:
    // 7, 1 and .png give exam_7_1.png.
    const QString file = QDir(pictCacheFolder()).filePath("exam_7_1.png");
    QCOMPARE(paths.count(file), 1);
    // The other three questions, the two without a picture and the copy, keep an empty path.
    QCOMPARE(paths.count(QString()), 3);
    QFile stored(file);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), QByteArray::fromHex("89504E470D0A1A0A"));
    stored.close();

    // Removing deletes the cached file and clears every PictPath.
    RemoveExamPictures(quests);
    QVERIFY(!QFile::exists(file));
    for (const TQuestEl& q : quests)
        QVERIFY(q.PictPath.isEmpty());

    // A cache folder that cannot be made: the file is named.
    QVERIFY(QDir(pictCacheFolder()).removeRecursively());
    // A plain file takes the folder's name, so the folder cannot be made there.
    QFile blocker(pictCacheFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The failure is reported as the path of the picture that could not be written.
    QCOMPARE(StoreExamPictures(quests), file);
    // Removing the blocker frees the cache folder's path again.
    QVERIFY(QFile::remove(pictCacheFolder()));
}

DODO_TEST_GUILESS_MAIN(TestExamBuild)
#include "tst_ExamBuild.moc"
