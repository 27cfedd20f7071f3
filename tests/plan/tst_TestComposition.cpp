// The plan of a test: loading a template's rows (group numbers as stored), grouping,
// ungrouping, limited counts, groups renumbered by theme, totals that count a group once,
// and the rows a template stores.
#include "TestComposition.h"
#include "TestMain.h"

#include <QTest>

namespace {

// Builds a document with only its code, a name made from the code and its available count; other
// fields keep their defaults, so every fixture document has level 0, which stored rows must match
// to be kept.
TDoc doc(int code, int available)
{
    TDoc d;
    d.DocCode = code;
    d.DocName = QStringLiteral("Документ %1").arg(code);
    d.QuestCnt = available;
    return d;
}

// Theme 1 holds documents 1..4 with 3, 4, 10 and 2 questions; theme 2 documents 5 and 6
// with 5 and 6.
TestComposition fixture()
{
    // At the default level 0, themes 1 and 2 hold 3+4+10+2 = 19 and 5+6 = 11 questions, 30 in all:
    // the totals the tests below check.
    TTema a;
    a.TemaCode = 1;
    a.TemaName = QStringLiteral("Тема 1");
    a.Docs = {doc(1, 3), doc(2, 4), doc(3, 10), doc(4, 2)};
    TTema b;
    b.TemaCode = 2;
    b.TemaName = QStringLiteral("Тема 2");
    b.Docs = {doc(5, 5), doc(6, 6)};
    return TestComposition({a, b});
}

// The plan as text: per theme its documents in order as code:count, a grouped one with
// /group; themes separated by " | ".
QString describe(const TestComposition& plan)
{
    QStringList temas;
    for (const TTema& t : plan.Temas()) {
        QStringList docs;
        // Documents are walked in their current order, so the text also shows how grouping moves
        // them: ungrouped documents come first and grouped ones after.
        for (const TDoc& d : t.Docs)
            docs << QStringLiteral("%1:%2").arg(d.DocCode).arg(d.SelQuest) +
                        (d.Group ? QStringLiteral("/%1").arg(d.Group) : QString());
        temas << docs.join(' ');
    }
    return temas.join(QStringLiteral(" | "));
}

// Runs edits on theme 1: "c<row>=<count>" sets a count, "g<rows>" groups and "u<rows>"
// ungroups the rows (indexes into the grid, comma separated).
void edit(TestComposition& plan, const QString& script)
{
    for (const QString& op : script.split(' ', Qt::SkipEmptyParts)) {
        const QString arg = op.mid(1);
        QList<int> rows;
        // The part before '=' is read as grid row indexes; a count edit uses only the first of
        // them, with the part after '=' as its count.
        for (const QString& r : arg.section('=', 0, 0).split(','))
            rows << r.toInt();
        // Every edit acts on theme index 0, and any letter other than c or g is taken as an
        // ungroup.
        if (op[0] == 'c')
            plan.SetCount(0, rows.first(), arg.section('=', 1).toInt());
        else if (op[0] == 'g')
            plan.Group(0, rows);
        else
            plan.Ungroup(0, rows);
    }
}

} // namespace

// Checks TestComposition on the in-memory fixture alone, with no database; each slot builds a
// fresh copy, so edits never carry over between rows.
class TestCompositionTest : public QObject
{
    Q_OBJECT

private slots:
    void loadTemplate_data();
    void loadTemplate();
    void edits_data();
    void edits();
    void groupRow();
    void renGroupRenumbersOneTheme();
    void totalsCountEachGroupOnce();
};

void TestCompositionTest::loadTemplate_data()
{
    // In the first row, three stored rows are dropped: one names a missing document, one a missing
    // theme and one a document of another level. Selected counts group 7 once: 4+5+2 = 11.
    QTest::addColumn<QList<TTaskRow>>("stored");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QStringList>("reduced");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<TTaskRow>>("saved");

    // TTaskRow: theme code, level, document code, level, count, group
    QTest::newRow("groups and stale rows")
        << QList<TTaskRow>{{1, 0, 3, 0, 4, 0},  {1, 0, 1, 0, 5, 7}, {1, 0, 2, 0, 5, 7},
                           {1, 0, 99, 0, 8, 0}, {9, 0, 1, 0, 8, 0}, {2, 0, 6, 1, 8, 0},
                           {2, 0, 6, 0, 2, 3}}
        << "3:4 4:0 1:5/7 2:5/7 | 5:0 6:2/3" << QStringList{} << 11
        << QList<TTaskRow>{
               {1, 0, 3, 0, 4, 0}, {1, 0, 1, 0, 5, 7}, {1, 0, 2, 0, 5, 7}, {2, 0, 6, 0, 2, 3}};
    // Available counts cap stored ones: document 1 drops from 9 to 3, and group 2 (documents 2 and
    // 4) drops from 8 to 4+2 = 6, reported once per member; selected is 3+6+5 = 14.
    QTest::newRow("counts above what is available")
        << QList<TTaskRow>{{1, 0, 1, 0, 9, 0},
                           {1, 0, 2, 0, 8, 2},
                           {1, 0, 4, 0, 8, 2},
                           {2, 0, 5, 0, 5, 0}}
        << "1:3 3:0 2:6/2 4:6/2 | 5:5 6:0" << QStringList{"1 9>3", "2 8>6", "4 8>6"} << 14
        << QList<TTaskRow>{
               {1, 0, 1, 0, 3, 0}, {1, 0, 2, 0, 6, 2}, {1, 0, 4, 0, 6, 2}, {2, 0, 5, 0, 5, 0}};
    // A negative count becomes 0 and a negative group becomes no group; only rows with a count are
    // saved.
    QTest::newRow("negative counts and groups")
        << QList<TTaskRow>{{1, 0, 1, 0, -4, 0}, {1, 0, 2, 0, 2, -1}} << "1:0 2:2 3:0 4:0 | 5:0 6:0"
        << QStringList{} << 2 << QList<TTaskRow>{{1, 0, 2, 0, 2, 0}};
}

void TestCompositionTest::loadTemplate()
{
    QFETCH(QList<TTaskRow>, stored);
    QFETCH(QString, plan);
    QFETCH(QStringList, reduced);
    QFETCH(int, selected);
    QFETCH(QList<TTaskRow>, saved);

    TestComposition p = fixture();
    QStringList seen;
    // Every capped row in the data lies in theme 1, so each reported document must carry that
    // theme's name and its own.
    for (const TReducedDoc& r : p.LoadTemplate(stored)) {
        QCOMPARE(r.TemaName, QStringLiteral("Тема 1"));
        QCOMPARE(r.DocName, QStringLiteral("Документ %1").arg(r.DocCode));
        seen << QStringLiteral("%1 %2>%3").arg(r.DocCode).arg(r.Was).arg(r.Now);
    }
    QCOMPARE(describe(p), plan);
    QCOMPARE(seen, reduced);
    QCOMPARE(p.Selected(), selected);

    // Saved rows keep the stored group numbers and drop documents whose count is 0.
    QCOMPARE(p.TemplateRows(), saved);
}

void TestCompositionTest::edits_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<int>("selected");

    // Grid rows index the theme's documents in their current order, so after g0,1 row 2 is the new
    // group, not document 3.
    QTest::newRow("counts") << "c0=2 c2=7"
                            << "1:2 2:0 3:7 4:0" << 9;
    QTest::newRow("count above available") << "c0=9"
                                           << "1:3 2:0 3:0 4:0" << 3;
    QTest::newRow("negative count") << "c1=3 c1=-2"
                                    << "1:0 2:0 3:0 4:0" << 0;
    QTest::newRow("group starts at 0") << "c0=2 c1=3 g0,1"
                                       << "3:0 4:0 1:0/1 2:0/1" << 0;
    QTest::newRow("group count on every member, counted once") << "g0,1 c2=5"
                                                               << "3:0 4:0 1:5/1 2:5/1" << 5;
    QTest::newRow("group count bounded by its members' sum") << "g0,1 c2=99"
                                                             << "3:0 4:0 1:7/1 2:7/1" << 7;
    QTest::newRow("ungroup") << "g0,1 c2=5 c0=1 u2"
                             << "3:1 4:0 1:0 2:0" << 1;
    QTest::newRow("ungroup a single document loses its count") << "c0=2 u0"
                                                               << "1:0 2:0 3:0 4:0" << 0;
    QTest::newRow("a group and a document merge into a new group") << "g0,1 c2=5 g0,2"
                                                                   << "4:0 3:0/1 1:0/1 2:0/1" << 0;
    // Grouping 3 and 4 and then ungrouping the first group leaves the other group renumbered to 1;
    // its count 4 stays within 10+2.
    QTest::newRow("groups renumbered") << "g0,1 g0,1 c1=4 u0"
                                       << "1:0 2:0 3:4/1 4:4/1" << 4;
}

void TestCompositionTest::edits()
{
    QFETCH(QString, script);
    QFETCH(QString, plan);
    QFETCH(int, selected);

    TestComposition p = fixture();
    edit(p, script);
    // Only theme 1's part is compared; Selected equals theme 1's total because theme 2 never gets
    // a count, and no edit changes the available 19.
    QCOMPARE(describe(p).section(QStringLiteral(" | "), 0, 0), plan);
    QCOMPARE(p.Selected(), selected);
    QCOMPARE(p.Tema(0).SelQuest, selected);
    QCOMPARE(p.Tema(0).QuestCnt, 19);
}

void TestCompositionTest::groupRow()
{
    TestComposition p = fixture();
    // Grouping rows 1 and 3 (documents 2 and 4) moves them behind documents 1 and 3, so the group
    // becomes row 2; a count of 9 is cut to 4+2 = 6, which SetCount returns.
    p.Group(0, {1, 3});
    QCOMPARE(p.SetCount(0, 2, 9), 6);

    const QList<TPlanRow> rows = p.Rows(0);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].Num, 1);
    QCOMPARE(rows[0].Code, 1);
    QCOMPARE(rows[0].QuestCnt, 3);
    QVERIFY(!rows[0].IsGroup());
    const TPlanRow& g = rows[2];
    QCOMPARE(g.Num, 3);
    QVERIFY(g.IsGroup());
    QCOMPARE(g.Name, QStringLiteral("{2/0} Документ 2\n\n{4/0} Документ 4"));
    QCOMPARE(g.QuestCnt, 6);
    QCOMPARE(g.SelQuest, 6);
    QCOMPARE(g.Code, 0);
    // First is the index in Docs of the group's first member and Count the number of members; Code
    // is 0 because a group has no document of its own.
    QCOMPARE(g.First, 2);
    QCOMPARE(g.Count, 2);
}

void TestCompositionTest::renGroupRenumbersOneTheme()
{
    TestComposition p = fixture();
    p.LoadTemplate({{1, 0, 1, 0, 3, 9},
                    {1, 0, 2, 0, 3, 9},
                    {1, 0, 3, 0, 4, 4},
                    {2, 0, 5, 0, 2, 6},
                    {2, 0, 6, 0, 2, 6}});
    // Loaded groups follow the ungrouped document, ordered by their stored numbers: 4 before 9.
    QCOMPARE(describe(p), QStringLiteral("4:0 3:4/4 1:3/9 2:3/9 | 5:2/6 6:2/6"));
    // Renumbers theme index 0's groups from 1 in row order and leaves theme 2's group 6 as it was.
    p.RenGroup(0);
    QCOMPARE(describe(p), QStringLiteral("4:0 3:4/1 1:3/2 2:3/2 | 5:2/6 6:2/6"));
    QCOMPARE(p.Selected(), 9);
    // An edit renumbers its theme alone.
    p.SetCount(0, 0, 1);
    QCOMPARE(describe(p), QStringLiteral("4:1 3:4/1 1:3/2 2:3/2 | 5:2/6 6:2/6"));
}

void TestCompositionTest::totalsCountEachGroupOnce()
{
    TestComposition p = fixture();
    p.LoadTemplate({{1, 0, 1, 0, 3, 1},
                    {1, 0, 2, 0, 3, 1},
                    {1, 0, 3, 0, 4, 0},
                    {2, 0, 5, 0, 2, 1},
                    {2, 0, 6, 0, 2, 1}});
    // The group of documents 1 and 2 counts its 3 once, so theme 1 has 3+4 = 7.
    QCOMPARE(p.Tema(0).SelQuest, 7);
    QCOMPARE(p.Tema(1).SelQuest, 2);
    QCOMPARE(p.Selected(), 9);
    QCOMPARE(p.Available(), 30);
    QCOMPARE(p.FindTema(2, 0), 1);
    // FindDoc takes a theme index, not a theme code: document 6 is at index 1 of the second theme,
    // and document 1 is not in that theme.
    QCOMPARE(p.FindDoc(1, 6, 0), 1);
    QCOMPARE(p.FindDoc(1, 1, 0), -1);

    p.Clear();
    QVERIFY(p.IsEmpty());
    QCOMPARE(p.Selected(), 0);
}

DODO_TEST_GUILESS_MAIN(TestCompositionTest)
#include "tst_TestComposition.moc"
