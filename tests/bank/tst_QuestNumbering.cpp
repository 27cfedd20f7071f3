// Numbering of test items on a fresh question bank: the number an edited item gets when it is
// posted, and the move of a document's items into another theme.
#include "FbDatabase.h"
#include "FbError.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "QuestMove.h"
#include "QuestNumberLookup.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QRegularExpression>
#include <QTest>

using namespace bank;

// Lets QTest keep QuestPlace as a data column and fetch it with QFETCH.
Q_DECLARE_METATYPE(bank::QuestPlace)

namespace {

// Builds the insert for one seeded item with SysQuestLevel and DocLevel fixed at 1; the last
// argument is the item's number at its section, chapter and paragraph.
QString insertQuest(int code, int tema, int doc, int razd, int glava, int para, int number,
                    int temaLevel = 1)
{
    return QStringLiteral("insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel,"
                          " DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode)"
                          " values (%1, 1, %2, %3, %4, 1, %5, %6, %7, %8)")
        .arg(code)
        .arg(tema)
        .arg(temaLevel)
        .arg(doc)
        .arg(razd)
        .arg(glava)
        .arg(para)
        .arg(number);
}

// Builds a place in theme 1 with every level 1, in insertQuest's column order, so only document,
// address and number vary.
QuestPlace place(int razd, int glava, int para, int number, int doc = 1)
{
    return {{1, 1, doc, 1, razd, glava, para}, number};
}

} // namespace

class TestQuestNumbering : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void postedNumber_data();
    void postedNumber();
    void ownStoredRowIsNoCollision();
    void moveKeepsFreeNumbersAndRenumbersCollisions();
    void moveNumbering_data();
    void moveNumbering();
    void moveStopsAtALockedItem();

private:
    FreshDb m_fresh;
    QString m_path;
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr;
};

// QTest runs init before each test, so each starts from a new database with this seed: 1.1.1 holds
// 1, 2 and 7, 1.2.1 holds 3, 1.1.2 holds none, and items 201 and 202 share 1.1.1 but belong to
// document 2 and theme level 2.
void TestQuestNumbering::init()
{
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    testenv::execute(
        m_path,
        {"insert into Tema values (1, 1, 'Охрана труда')",
         "insert into Tema values (2, 1, 'Пожарная безопасность')",
         "insert into Tema values (1, 2, 'Охрана труда, второй уровень')",
         "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Инструкция')",
         "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Правила')",
         "insert into TemaDoc values (1, 1, 1, 1)", "insert into TemaDoc values (2, 1, 1, 1)",
         // Theme 1, document 1: address 1.1.1 holds 1, 2, 7; 1.2.1 holds 3; 1.1.2 is empty.
         insertQuest(101, 1, 1, 1, 1, 1, 1), insertQuest(102, 1, 1, 1, 1, 1, 2),
         insertQuest(107, 1, 1, 1, 1, 1, 7), insertQuest(113, 1, 1, 1, 2, 1, 3),
         // Other pairs at the same section, chapter and paragraph.
         insertQuest(201, 1, 2, 1, 1, 1, 9), insertQuest(202, 1, 1, 1, 1, 1, 20, 2)});
    m_db = FreshDb::connect(m_path);
    m_tr = std::make_unique<fb::Transaction>(m_db.get());
    m_tr->start();
}

void TestQuestNumbering::cleanup()
{
    // The transaction goes before the database it was started on.
    m_tr.reset();
    m_db.reset();
}

// A collision gives the largest number at the address plus one: 2 at 1.1.1 is held by item 102 and
// the largest there is 7, so 8. An empty address gives 1 whatever was posted, and an item's own
// row is no collision but still counts toward the largest, so item 107 posting 1 gets 8.
void TestQuestNumbering::postedNumber_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("ownCode"); // 0: a new item
    QTest::addColumn<QuestPlace>("posted");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("collided");

    QTest::newRow("free number kept") << true << 0 << place(1, 1, 1, 5) << 5 << false;
    QTest::newRow("taken: largest + 1") << true << 0 << place(1, 1, 1, 2) << 8 << true;
    QTest::newRow("first of an empty address") << true << 0 << place(1, 1, 2, 5) << 1 << false;
    QTest::newRow("own number retyped") << true << 102 << place(1, 1, 1, 2) << 2 << false;
    QTest::newRow("own number changed to a taken one")
        << true << 102 << place(1, 1, 1, 7) << 8 << true;
    QTest::newRow("largest moved onto another's number")
        << true << 107 << place(1, 1, 1, 1) << 8 << true;
    QTest::newRow("own number changed to a free one")
        << true << 102 << place(1, 1, 1, 4) << 4 << false;
    QTest::newRow("moved to an empty address") << true << 107 << place(1, 1, 2, 7) << 1 << false;
    QTest::newRow("moved to a free number") << true << 107 << place(1, 2, 1, 7) << 7 << false;
    QTest::newRow("moved onto a taken number") << true << 107 << place(1, 2, 1, 3) << 4 << true;
    // Number 9 is held by item 201 of document 2 and 20 by item 202 at theme level 2; neither
    // counts, so 9 is free.
    QTest::newRow("other pairs and levels do not count")
        << true << 0 << place(1, 1, 1, 9) << 9 << false;
    // Unedited, needsNumbering keeps the posted number even though item 107 holds 7.
    QTest::newRow("untouched") << false << 102 << place(1, 1, 1, 7) << 7 << false;
    QTest::newRow("untouched new item") << false << 0 << place(1, 1, 1, 2) << 2 << false;
}

void TestQuestNumbering::postedNumber()
{
    QFETCH(bool, edited);
    QFETCH(int, ownCode);
    QFETCH(QuestPlace, posted);
    QFETCH(int, number);
    QFETCH(bool, collided);

    const QuestKey own{ownCode, 1};
    std::optional<QuestPlace> stored;
    if (ownCode) {
        const QVariantList row =
            testenv::selectValues(
                *m_db,
                "select RazdCode, GlavaCode, ParaCode, QuestCode from Quest where SysQuestCode = "
                ":Code and SysQuestLevel = 1",
                {{"Code", ownCode}})
                .first();
        // Read back from the seeded row so needsNumbering can compare the stored and posted
        // places.
        stored = place(row[0].toInt(), row[1].toInt(), row[2].toInt(), row[3].toInt());
    }

    QuestNumberLookup numbers(m_tr.get());
    // The posted number without collision stands whenever needsNumbering says no numbering is
    // needed.
    NumberChoice choice{posted.questCode, false};
    if (needsNumbering(edited, stored ? &*stored : nullptr, posted))
        choice = numbers.numberFor(posted, ownCode ? &own : nullptr);
    QCOMPARE(choice.questCode, number);
    QCOMPARE(choice.collided, collided);
}

// With the key of item 102 its own row at 1.1.1 number 2 is not taken; without a key, 2 is taken
// and the largest, 7, gives 8.
void TestQuestNumbering::ownStoredRowIsNoCollision()
{
    QuestNumberLookup numbers(m_tr.get());
    const QuestKey own{102, 1};
    const NumberChoice asOwn = numbers.numberFor(place(1, 1, 1, 2), &own);
    QCOMPARE(asOwn.questCode, 2);
    QVERIFY(!asOwn.collided);
    const NumberChoice asNew = numbers.numberFor(place(1, 1, 1, 2), nullptr);
    QCOMPARE(asNew.questCode, 8);
    QVERIFY(asNew.collided);
}

// Theme 2 already holds items 301 and 302 of document 1 at 3 and 5, and theme 1 gains items 103
// and 104 both at 3, so the move meets taken numbers and a duplicate in its own source.
void TestQuestNumbering::moveKeepsFreeNumbersAndRenumbersCollisions()
{
    testenv::execute(
        m_path,
        {// Theme 2 already holds items of document 1 at 1.1.1 (an unlinked and relinked pair).
         insertQuest(301, 2, 1, 1, 1, 1, 3), insertQuest(302, 2, 1, 1, 1, 1, 5),
         // Two items of theme 1 share 1.1.1 number 3 (written before numbers were checked).
         insertQuest(103, 1, 1, 1, 1, 1, 3), insertQuest(104, 1, 1, 1, 1, 1, 3),
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) "
         "values (103, 1, 1, 'Ответ', 1)",
         "insert into Programm values (1, 1, 1, 'Программа')",
         "insert into QuestProg values (1, 1, 113, 1)"});

    // Six items of theme 1 and document 1 move to theme 2: 101, 102, 103, 104, 107 and 113; item
    // 201 of document 2 and item 202 at theme level 2 stay.
    const int moved = moveQuestsToTema(m_tr.get(), {1, 1, 1, 1}, 2, 1);
    m_tr->commit();

    QCOMPARE(moved, 6);
    // In address order: 1 and 2 are free in theme 2; 3 is taken (largest 5 -> 6), the second
    // 3 then finds 6 (-> 7); 7 is now taken by the item moved before it (-> 8); 1.2.1
    // number 3 is free.
    QCOMPARE(
        testenv::selectRows(*m_db, "select SysQuestCode, TemaCode, TemaLevel, RazdCode,"
                                   " GlavaCode, ParaCode, QuestCode from Quest"
                                   " where DocCode = 1 and DocLevel = 1 and TemaLevel = 1"
                                   " order by SysQuestCode"),
        QStringList({"101/2/1/1/1/1/1", "102/2/1/1/1/1/2", "103/2/1/1/1/1/6", "104/2/1/1/1/1/7",
                     "107/2/1/1/1/1/8", "113/2/1/1/2/1/3", "301/2/1/1/1/1/3", "302/2/1/1/1/1/5"}));
    // Other pairs, answers and programme links stay as they were.
    QCOMPARE(testenv::selectRows(*m_db, "select SysQuestCode, TemaCode, QuestCode from Quest"
                                        " where DocCode = 2 or TemaLevel = 2"
                                        " order by SysQuestCode"),
             QStringList({"201/1/9", "202/1/20"}));
    QCOMPARE(testenv::selectRows(*m_db, "select SysQuestCode, AnsCode, AnsText from Answer"),
             QStringList({"103/1/Ответ"}));
    QCOMPARE(testenv::selectRows(*m_db, "select SysQuestCode from QuestProg"),
             QStringList({"113"}));
}

void TestQuestNumbering::moveNumbering_data()
{
    // Places as "section.chapter.paragraph/number". The source items of document 3 in theme
    // 1 (keys in the order given) move into theme 2, whose pair with document 3 holds the
    // target's items; moved: the source items' places afterwards, in key order.
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("moved");

    QTest::newRow("free numbers kept, gaps left")
        << QStringList{"1.1.1/2", "1.1.1/5"} << QStringList{"1.1.1/1", "1.1.1/3", "1.1.1/4"}
        << QStringList{"1.1.1/1", "1.1.1/3", "1.1.1/4"};
    // The source's 1 collides and takes 5 + 1 = 6 rather than the gap at 2.
    QTest::newRow("a collision takes the largest + 1, not a gap")
        << QStringList{"1.1.1/1", "1.1.1/5"} << QStringList{"1.1.1/1"}
        << QStringList{"1.1.1/6"};
    // Numbered by number: item 402 at 1 collides and gets 2 + 1 = 3; item 401 at 2 then finds
    // largest 3 and gets 4; item 400 at 3 now meets item 402 and gets 5.
    QTest::newRow("collisions in address order meet the items moved before them")
        << QStringList{"1.1.1/1", "1.1.1/2"} << QStringList{"1.1.1/3", "1.1.1/2", "1.1.1/1"}
        << QStringList{"1.1.1/5", "1.1.1/4", "1.1.1/3"};
    // Item 401 at 5 moves first and takes 6, making item 400's 6 a collision, so 7.
    QTest::newRow("a moved item takes a later one's number")
        << QStringList{"1.1.1/5"} << QStringList{"1.1.1/6", "1.1.1/5"}
        << QStringList{"1.1.1/7", "1.1.1/6"};
    QTest::newRow("one number twice in the source")
        << QStringList{} << QStringList{"1.1.1/3", "1.1.1/3"}
        << QStringList{"1.1.1/3", "1.1.1/4"};
    // In 1.1.1 item 403 at 1 moves before item 401 at 9, so it gets 2 while the largest is still
    // 1; in 2.1.1 item 404 keeps the free 3 and item 402's 4 collides, giving 5.
    QTest::newRow("each address numbered on its own")
        << QStringList{"1.1.1/1", "1.1.2/9", "2.1.1/4"}
        << QStringList{"1.1.2/1", "1.1.1/9", "2.1.1/4", "1.1.1/1", "2.1.1/3"}
        << QStringList{"1.1.2/1", "1.1.1/9", "2.1.1/5", "1.1.1/2", "2.1.1/3"};
}

void TestQuestNumbering::moveNumbering()
{
    QFETCH(QStringList, target);
    QFETCH(QStringList, source);
    QFETCH(QStringList, moved);

    QStringList rows{"insert into Doc (DocCode, DocLevel, DocName) values (3, 1, 'Перечень')",
                     "insert into TemaDoc values (1, 1, 3, 1)",
                     "insert into TemaDoc values (2, 1, 3, 1)"};
    // Splits a place such as 1.1.1/2 at the dots and slash into section, chapter, paragraph and
    // number.
    const auto add = [&rows](int code, int tema, const QString& place) {
        const QStringList parts = place.split(QRegularExpression(QStringLiteral("[./]")));
        rows << insertQuest(code, tema, 3, parts[0].toInt(), parts[1].toInt(), parts[2].toInt(),
                            parts[3].toInt());
    };
    // Target keys start at 500 and source keys at 400, so the source list's order is its key order
    // and the two sets are told apart by key.
    for (int i = 0; i < target.size(); ++i)
        add(500 + i, 2, target[i]);
    for (int i = 0; i < source.size(); ++i)
        add(400 + i, 1, source[i]);
    testenv::execute(m_path, rows);

    QCOMPARE(moveQuestsToTema(m_tr.get(), {1, 1, 3, 1}, 2, 1), int(source.size()));
    m_tr->commit();

    // Reads places back in the data rows' form, in key order, for the items the condition selects.
    const auto places = [this](const char* where) {
        return testenv::selectRows(
            *m_db, QStringLiteral("select RazdCode || '.' || GlavaCode || '.' || ParaCode || '/' "
                                  "|| QuestCode from Quest where DocCode = 3 and TemaCode = 2 "
                                  "and %1 order by SysQuestCode")
                       .arg(QLatin1String(where)));
    };
    QCOMPARE(places("SysQuestCode < 500"), moved);
    QCOMPARE(places("SysQuestCode >= 500"), target);
    QCOMPARE(testenv::selectRows(*m_db, "select count(*) from Quest where DocCode = 3 and "
                                        "TemaCode = 1"),
             QStringList{"0"});
}

// A second connection updates item 113 and keeps its transaction open, so the row stays locked
// while the move runs.
void TestQuestNumbering::moveStopsAtALockedItem()
{
    auto other = FreshDb::connect(m_path);
    fb::Transaction otherTr(other.get());
    otherTr.start();
    fb::Statement lock(&otherTr);
    lock.prepare("update Quest set QuestText = 'правка' where SysQuestCode = 113");
    lock.execute();

    try {
        moveQuestsToTema(m_tr.get(), {1, 1, 1, 1}, 2, 1);
        QFAIL("the locked item was moved");
    } catch (const fb::ServerError& e) {
        QCOMPARE(e.code(), fb::codes::LockConflict);
    }
    // After both rollbacks a count through the file path shows no item of theme 1 reached theme 2.
    m_tr->rollback();
    otherTr.rollback();
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Quest where TemaCode = 2"),
             QStringList({"0"}));
}

DODO_TEST_GUILESS_MAIN(TestQuestNumbering)
#include "tst_QuestNumbering.moc"
