// Changes of the membership of items in programmes, from the programme's side and from the
// item's: the rows written, the templates cleaned for pairs left without items (and only
// those), and a failure that leaves nothing behind.
#include "DataSet.h"
#include "FbTransaction.h"
#include "ProgFixture.h"
#include "ProgMembership.h"
#include "ScriptedResponder.h"
#include "TestMain.h"

#include <QTest>

using membership::Key;
using membership::Side;

namespace {

// P is programme 1 at level 2 and Q is programme 2 at level 2. Their rows in the membership
// strings start "1/2/" and "2/2/", followed by the item codes each holds.
const Key ProgP{1, 2};
const Key ProgQ{2, 2};
// The two pairs passed with a removal (and with a touch) are T1D1 and T1D2. They differ only in
// the third field, which the test calls the document (D1, D2).
const bank::TemaDocPair T1D1{1, 1, 1, 1};
const bank::TemaDocPair T1D2{1, 1, 2, 1};

// One step of a change: add, remove or touch.
struct Step
{
    // changes() treats every value other than 'a' and 'r' as a touch.
    char op; // 'a', 'r', 't'
    Key prog;
    // Only the item's code is stored here. changes() always builds the item's key with level 1.
    int item;
    // The pair is left empty for adds, since changes() passes it only to remove and touch.
    bank::TemaDocPair pair;
};
using Steps = QList<Step>;

using progfixture::AllMembers;
using progfixture::AllTemplates;

} // namespace

// The metatype declarations let these types go through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Side)
Q_DECLARE_METATYPE(Key)

class TestProgMembership : public QObject
{
    Q_OBJECT

private slots:
    // Each test function runs on a newly created bank, and cleanup() destroys it, so no rows carry
    // over from one data row to the next.
    void init() { m_bank.create(); }
    void cleanup() { m_bank.destroy(); }

    void changes_data();
    void changes();
    void failureLeavesNothing();

private:
    progfixture::Bank m_bank;
};

void TestProgMembership::changes_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<Key>("key");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QStringList>("templates");
    // cleaned is the number of pairs whose templates were deleted, as reported through change()'s
    // last argument.
    QTest::addColumn<int>("cleaned");

    // P held 1,2,3,4,6 and item 4 was its only item of T1D2. Removing it drops P's template row
    // 10/1/2, while Q's rows 20/1/1 and 20/1/2 stay even though Q also holds item 4.
    QTest::newRow("programme: the last item of a pair leaves, P's templates only")
        << Side::Programme << ProgP << Steps{{'r', ProgP, 4, T1D2}}
        << QStringList{"1/2/1,2,3,6", "2/2/1,4", "3/1/1"}
        << QStringList{"10/1/1", "20/1/1", "20/1/2"} << 1;
    QTest::newRow("programme: one of three leaves, the pair stays")
        << Side::Programme << ProgP << Steps{{'r', ProgP, 3, T1D1}}
        << QStringList{"1/2/1,2,4,6", "2/2/1,4", "3/1/1"} << AllTemplates << 0;
    // Items 1, 2 and 3 are all of P's T1D1 items. Removing them one by one empties the pair once,
    // so only 10/1/1 goes and cleaned is 1, not 3.
    QTest::newRow("programme: every item of a pair leaves, counted once")
        << Side::Programme << ProgP
        << Steps{{'r', ProgP, 1, T1D1}, {'r', ProgP, 2, T1D1}, {'r', ProgP, 3, T1D1}}
        << QStringList{"1/2/4,6", "2/2/1,4", "3/1/1"} << QStringList{"10/1/2", "20/1/1", "20/1/2"}
        << 1;
    // P does not hold item 5, so the removal writes nothing and cleans nothing.
    QTest::newRow("programme: a missing item is skipped")
        << Side::Programme << ProgP << Steps{{'r', ProgP, 5, T1D2}} << AllMembers << AllTemplates
        << 0;
    // The change here works on Q, so only Q's row 20/1/2 goes. The touched pair T1D1 keeps its
    // template 20/1/1 because Q still holds item 1.
    QTest::newRow("programme: a pair without items touched is cleaned")
        << Side::Programme << ProgQ << Steps{{'t', ProgQ, 0, T1D1}, {'r', ProgQ, 4, T1D2}}
        << QStringList{"1/2/1,2,3,4,6", "2/2/1", "3/1/1"}
        << QStringList{"10/1/1", "10/1/2", "20/1/1"} << 1;
    // Q already holds item 4. Adding 5, 4 and 7 gives 1,4,5,7, with item 4 listed once.
    QTest::newRow("programme: adds, an item held already is not added twice")
        << Side::Programme << ProgQ
        << Steps{{'a', ProgQ, 5, {}}, {'a', ProgQ, 4, {}}, {'a', ProgQ, 7, {}}}
        << QStringList{"1/2/1,2,3,4,6", "2/2/1,4,5,7", "3/1/1"} << AllTemplates << 0;
    // On the item's side the key is item 4 itself, and one change can span programmes. Item 4 was
    // the last T1D2 item of both P and Q, so both 10/1/2 and 20/1/2 go and cleaned is 2.
    QTest::newRow("item: leaves P (its last of T1/D2) and Q (its last too)")
        << Side::Item << Key{4, 1} << Steps{{'r', ProgP, 4, T1D2}, {'r', ProgQ, 4, T1D2}}
        << QStringList{"1/2/1,2,3,6", "2/2/1", "3/1/1"} << QStringList{"10/1/1", "20/1/1"} << 2;
    QTest::newRow("item: leaves P, where others of T1/D1 stay")
        << Side::Item << Key{1, 1} << Steps{{'r', ProgP, 1, T1D1}}
        << QStringList{"1/2/2,3,4,6", "2/2/1,4", "3/1/1"} << AllTemplates << 0;
    QTest::newRow("item: joins P and Q")
        << Side::Item << Key{5, 1} << Steps{{'a', ProgP, 5, {}}, {'a', ProgQ, 5, {}}}
        << QStringList{"1/2/1,2,3,4,5,6", "2/2/1,4,5", "3/1/1"} << AllTemplates << 0;
}

void TestProgMembership::changes()
{
    QFETCH(Side, side);
    QFETCH(Key, key);
    QFETCH(Steps, steps);
    QFETCH(QStringList, members);
    QFETCH(QStringList, templates);
    QFETCH(int, cleaned);

    ScriptedResponder dialogs(true);
    // pairsCleaned starts at -1 rather than 0, so a change() that never writes the count fails
    // even on rows that expect 0.
    int pairsCleaned = -1;
    const bool done = membership::change(
        nullptr, side, key,
        [&](membership::Change& change) {
            for (const Step& s : steps) {
                const Key item{s.item, 1};
                // The body only records steps on the Change. The rows are written by change()
                // after the body returns.
                if (s.op == 'a')
                    change.add(s.prog, item);
                else if (s.op == 'r')
                    change.remove(s.prog, item, s.pair);
                else
                    change.touch(s.prog, s.pair);
            }
        },
        &pairsCleaned);
    QVERIFY(done);
    QCOMPARE(progfixture::membership(m_bank.path), members);
    QCOMPARE(progfixture::templateRows(m_bank.path), templates);
    QCOMPARE(pairsCleaned, cleaned);
    // After a successful change, the transaction and both datasets must be closed again.
    QVERIFY(!dm->IBTransaction2->active());
    QVERIFY(!dm->dstPQ->active());
    QVERIFY(!dm->dstQP->active());
}

// A template row held by another attachment: the removals were applied and the clean-up of
// the first pair ran when the second one fails. The error is shown and nothing stays; the
// same change goes through once the row is free.
void TestProgMembership::failureLeavesNothing()
{
    ScriptedResponder dialogs(true);
    // The lock holds the TaskList row of task 10 and document 2, which the template listing
    // reports as 10/1/2. The removal of item 4 later in the body must clean exactly that row.
    auto lock = std::make_unique<testenv::RowLock>(
        m_bank.path, "update TaskList set QuestCnt = 5 where TaskCode = 10 and DocCode = 2");
    const auto body = [](membership::Change& change) {
        // Items 1 to 3 empty P's T1D1, so the clean-up of 10/1/1 succeeds. The body then goes on
        // to the locked pair.
        for (int item : {1, 2, 3})
            change.remove(ProgP, {item, 1}, T1D1);
        change.remove(ProgP, {4, 1}, T1D2);
    };
    // This is the answer for the single error box the failed change shows.
    dialogs.answer(dlg::Answer::Ok);
    // When no count pointer is given, change() still reports failure through its return value.
    QVERIFY(!membership::change(nullptr, Side::Programme, ProgP, body));
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Ошибка"));
    QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Error);
    QVERIFY(!dialogs.lastMessage().text.isEmpty());
    QVERIFY(!dm->IBTransaction2->active());
    QVERIFY(!dm->dstPQ->active());
    lock.reset();
    // Even 10/1/1 is back, whose clean-up had already run, and so are the removed items. The whole
    // change was rolled back.
    QCOMPARE(progfixture::membership(m_bank.path), AllMembers);
    QCOMPARE(progfixture::templateRows(m_bank.path), AllTemplates);

    // With the lock gone, the same body succeeds. P keeps only item 6, and both of P's template
    // rows are deleted, leaving Q's 20/1/1 and 20/1/2.
    QVERIFY(membership::change(nullptr, Side::Programme, ProgP, body));
    QCOMPARE(progfixture::membership(m_bank.path), QStringList({"1/2/6", "2/2/1,4", "3/1/1"}));
    QCOMPARE(progfixture::templateRows(m_bank.path), QStringList({"20/1/1", "20/1/2"}));
}

DODO_TEST_MAIN(TestProgMembership)
#include "tst_ProgMembership.moc"
