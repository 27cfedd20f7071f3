// The question draw: a group's count shared among its members, the stratified draw of one
// document's candidates, the order of questions, and the draw of a whole plan with a fixed
// seed, also when the bank holds fewer candidates than the plan was made for.
#include "QuestionDraw.h"
#include "Random.h"
#include "TestComposition.h"
#include "TestMain.h"

#include <QSet>
#include <QTest>
#include <numeric>

namespace {

using Rows = QList<int>;

// Candidates of theme t and document d: keys t*10000 + d*100 + i, level 1; the number of
// each document's candidates comes from the map (its QuestCnt when absent).
struct FakeBank
{
    QHash<int, int> rowsNow;
    QList<int> asked;

    QList<TQuestKey> operator()(const TTema& t, const TDoc& d)
    {
        asked << d.DocCode;
        QList<TQuestKey> keys;
        for (int i = 0; i < rowsNow.value(d.DocCode, d.QuestCnt); ++i)
            keys << TQuestKey{t.TemaCode * 10000 + d.DocCode * 100 + i, 1};
        return keys;
    }
};

TDoc planDoc(int code, int available, int count, int group = 0)
{
    TDoc d;
    d.DocCode = code;
    d.QuestCnt = available;
    d.SelQuest = count;
    d.Group = group;
    return d;
}

// Theme 1: document 1 (10 items, 3 wanted), documents 2 and 3 (3 and 4 items) a group of
// 5, document 4 unused; theme 2: document 5, all of its 6 items.
TestComposition drawPlan()
{
    TTema a;
    a.TemaCode = 1;
    a.Docs = {planDoc(1, 10, 3), planDoc(2, 3, 5, 1), planDoc(3, 4, 5, 1), planDoc(4, 8, 0)};
    TTema b;
    b.TemaCode = 2;
    b.Docs = {planDoc(5, 6, 6)};
    return TestComposition({a, b});
}

// How many of the drawn items each document gave.
QHash<int, int> perDocument(const QList<TQuestKey>& drawn)
{
    QHash<int, int> counts;
    for (const TQuestKey& k : drawn)
        ++counts[k.SysQuestCode % 10000 / 100];
    return counts;
}

} // namespace

class QuestionDrawTest : public QObject
{
    Q_OBJECT

private slots:
    void distributeGroupCount_data();
    void distributeGroupCount();
    void distributeLargeGroups();
    void stratifiedDraw_data();
    void stratifiedDraw();
    void randomOrder();
    void drawComposition();
    void drawWithFewerCandidatesNow();
};

void QuestionDrawTest::distributeGroupCount_data()
{
    QTest::addColumn<Rows>("available");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<Rows>("assigned");

    QTest::newRow("proportional, halves to even") << Rows{3, 1} << 2 << Rows{2, 0};
    QTest::newRow("no more questions than documents") << Rows{1, 0, 1} << 2 << Rows{1, 0, 1};
    QTest::newRow("count 0") << Rows{4, 4} << 0 << Rows{0, 0};
    QTest::newRow("count above the members' sum") << Rows{2, 3} << 9 << Rows{2, 3};
    QTest::newRow("every question") << Rows{5, 5, 5} << 15 << Rows{5, 5, 5};
    QTest::newRow("members without questions") << Rows{0, 0} << 3 << Rows{0, 0};
}

void QuestionDrawTest::distributeGroupCount()
{
    QFETCH(Rows, available);
    QFETCH(int, wanted);
    QFETCH(Rows, assigned);

    for (quint32 seed = 1; seed <= 50; ++seed) {
        Random random(seed);
        QCOMPARE(DistributeGroupCount(available, wanted, random), assigned);
    }
}

void QuestionDrawTest::distributeLargeGroups()
{
    // Groups of any size; the shares sum to the count (at most the members' sum) and stay
    // within what each member has; the same seed shares the same way.
    const QList<Rows> groups = {Rows(150, 1), Rows{7, 1, 1, 1, 9, 2, 3}, Rows(120, 2),
                                Rows{1, 0, 0, 0, 0, 0, 0, 0, 0, 4}};
    for (const Rows& available : groups) {
        const int sum = std::accumulate(available.begin(), available.end(), 0);
        for (int wanted : {1, sum / 3, sum - 1, sum + 5}) {
            for (quint32 seed = 1; seed <= 20; ++seed) {
                Random random(seed);
                const Rows shares = DistributeGroupCount(available, wanted, random);
                QCOMPARE(std::accumulate(shares.begin(), shares.end(), 0), std::min(wanted, sum));
                for (int k = 0; k < available.size(); ++k)
                    QVERIFY(shares[k] >= 0 && shares[k] <= available[k]);
                Random again(seed);
                QCOMPARE(DistributeGroupCount(available, wanted, again), shares);
            }
        }
    }
}

void QuestionDrawTest::stratifiedDraw_data()
{
    // Rows numbered from 1: always taken, never taken, and sets of which exactly one is taken.
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<Rows>("always");
    QTest::addColumn<Rows>("never");
    QTest::addColumn<QList<Rows>>("oneOf");

    QTest::newRow("A 10, W 3: take")
        << 10 << 3 << Rows{} << Rows{3, 6, 9, 10} << QList<Rows>{{1, 2}, {4, 5}, {7, 8}};
    QTest::newRow("A 10, W 7: leave out")
        << 10 << 7 << Rows{3, 6, 9, 10} << Rows{} << QList<Rows>{{1, 2}, {4, 5}, {7, 8}};
    QTest::newRow("A 4, W 2") << 4 << 2 << Rows{1, 3} << Rows{2, 4} << QList<Rows>{};
    QTest::newRow("A 9, W 2: strata of 4")
        << 9 << 2 << Rows{} << Rows{4, 8, 9} << QList<Rows>{{1, 2, 3}, {5, 6, 7}};
    QTest::newRow("W = A: every row") << 5 << 5 << Rows{1, 2, 3, 4, 5} << Rows{} << QList<Rows>{};
    QTest::newRow("W above A: every row") << 3 << 9 << Rows{1, 2, 3} << Rows{} << QList<Rows>{};
    QTest::newRow("W 0: none") << 5 << 0 << Rows{} << Rows{1, 2, 3, 4, 5} << QList<Rows>{};
}

void QuestionDrawTest::stratifiedDraw()
{
    QFETCH(int, available);
    QFETCH(int, wanted);
    QFETCH(Rows, always);
    QFETCH(Rows, never);
    QFETCH(QList<Rows>, oneOf);

    QSet<int> seen;
    for (quint32 seed = 1; seed <= 100; ++seed) {
        Random random(seed);
        Rows taken = StratifiedDraw(available, wanted, random);
        QCOMPARE(taken.size(), std::min(wanted, available));
        QVERIFY(std::is_sorted(taken.begin(), taken.end()));
        for (int& row : taken)
            ++row;
        for (int row : always)
            QVERIFY(taken.contains(row));
        for (int row : never)
            QVERIFY(!taken.contains(row));
        for (const Rows& set : oneOf)
            QCOMPARE(int(std::count_if(set.begin(), set.end(),
                                       [&](int r) { return taken.contains(r); })),
                     1);
        seen.unite(QSet<int>(taken.begin(), taken.end()));
    }
    // Each row that may be taken is taken by some seed.
    for (const Rows& set : oneOf)
        for (int row : set)
            QVERIFY2(seen.contains(row), qPrintable(QString::number(row)));
}

void QuestionDrawTest::randomOrder()
{
    for (int n : {0, 1, 7, 50}) {
        Random random(3);
        Rows order = RandomOrder(n, random);
        std::sort(order.begin(), order.end());
        Rows expected(n);
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(order, expected);
    }
    // The first position takes each of 4 things about equally often over many seeds.
    QList<int> first(4, 0);
    for (quint32 seed = 1; seed <= 4000; ++seed) {
        Random random(seed);
        ++first[RandomOrder(4, random).first()];
    }
    for (int c : first)
        QVERIFY2(c > 850 && c < 1150, qPrintable(QString::number(c)));
}

void QuestionDrawTest::drawComposition()
{
    FakeBank bank;
    Random random(11);
    const QList<TQuestKey> drawn = DrawComposition(drawPlan(), std::ref(bank), random);

    const QHash<int, int> counts = perDocument(drawn);
    QCOMPARE(counts.value(1), 3);
    QCOMPARE(counts.value(2) + counts.value(3), 5);
    QVERIFY(counts.value(2) <= 3 && counts.value(3) <= 4);
    QCOMPARE(counts.value(4), 0);
    QCOMPARE(counts.value(5), 6);
    QCOMPARE(drawn.size(), 14);
    QCOMPARE(bank.asked, (Rows{1, 2, 3, 5})); // an unused document is not asked for

    QSet<int> keys;
    for (const TQuestKey& k : drawn) {
        QCOMPARE(k.SysQuestLevel, 1);
        keys << k.SysQuestCode;
        const int document = k.SysQuestCode % 10000 / 100;
        QCOMPARE(k.SysQuestCode / 10000, document == 5 ? 2 : 1); // from its own theme
    }
    QCOMPARE(keys.size(), drawn.size()); // no item twice

    FakeBank same;
    Random again(11);
    QCOMPARE(DrawComposition(drawPlan(), std::ref(same), again), drawn);
}

void QuestionDrawTest::drawWithFewerCandidatesNow()
{
    // The bank changed since the plan was made: document 1 holds 2 items now, document 2
    // none and document 3 three. Each count is capped by what is there now.
    FakeBank bank;
    bank.rowsNow = {{1, 2}, {2, 0}, {3, 3}, {5, 6}};
    Random random(5);
    const QHash<int, int> counts = perDocument(DrawComposition(drawPlan(), std::ref(bank), random));
    QCOMPARE(counts.value(1), 2);
    QCOMPARE(counts.value(2), 0);
    QCOMPARE(counts.value(3), 3);
    QCOMPARE(counts.value(5), 6);
}

DODO_TEST_GUILESS_MAIN(QuestionDrawTest)
#include "tst_QuestionDraw.moc"
