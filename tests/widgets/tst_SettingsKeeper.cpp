/*
 * Tests a settings tree that holds named integers, texts and child nodes and writes itself as
 * one-line JSON. Each slot builds or parses a keeper and checks it only through its public
 * getters. The slots cover a round trip through toJson and the text constructor, bad text emptying
 * the keeper, which JSON numbers count as integers, a name holding either a value or a child, and
 * copies sharing no children. Each data-driven slot takes its rows from the _data table of the
 * same name.
 */
#include "SettingsKeeper.h"
#include "TestMain.h"

#include <QTest>

class tst_SettingsKeeper : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void invalidTextGivesEmptyKeeper_data();
    void invalidTextGivesEmptyKeeper();
    void integers_data();
    void integers();
    void nameHoldsValueOrChild();
    void copiesAreDeep();
};

void tst_SettingsKeeper::roundTrip()
{
    SettingsKeeper keeper;
    SettingsKeeper& bounds = keeper.addChild("Bounds");
    bounds.setInt("Left", -8);
    bounds.setInt("Width", 640);
    bounds.setText("WindowState", "wsMaximized");
    SettingsKeeper& grid = keeper.addChild("ehTaskList");
    // Cyrillic letters, quotes, a line break and a backslash all have to be escaped by toJson and
    // restored by parsing.
    grid.addChild("Columns").setText("Title", "Название, \"кратко\"\n\\ конец");
    keeper.setInt("SplitterPosition1", 200);

    const QString json = keeper.toJson();
    // The output must fit on one line, so the line break in Title can only appear escaped.
    QVERIFY(!json.contains('\n'));

    const SettingsKeeper back(json);
    // Writing the parsed copy out again must give exactly the same text.
    QCOMPARE(back.toJson(), json);
    QCOMPARE(back.childNames(), (QStringList{"Bounds", "ehTaskList"}));
    QCOMPARE(back.child("Bounds")->intValue("Left"), -8);
    QCOMPARE(back.child("Bounds")->intValue("Width"), 640);
    QCOMPARE(back.child("Bounds")->text("WindowState"), QString("wsMaximized"));
    QCOMPARE(back.child("ehTaskList")->child("Columns")->text("Title"),
             QString("Название, \"кратко\"\n\\ конец"));
    QCOMPARE(back.intValue("SplitterPosition1"), 200);
    QVERIFY(!back.hasChild("Missing"));
    // A missing child gives nullptr, not an empty node, so callers must check the pointer before
    // using it.
    QCOMPARE(back.child("Missing"), nullptr);
}

void tst_SettingsKeeper::invalidTextGivesEmptyKeeper_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("empty") << "";
    QTest::newRow("not json") << "Bounds=1";
    QTest::newRow("cut short") << "{\"Bounds\":{\"Left\":1";
    QTest::newRow("array") << "[1,2]";
    QTest::newRow("number") << "42";
}

void tst_SettingsKeeper::invalidTextGivesEmptyKeeper()
{
    QFETCH(QString, json);
    SettingsKeeper keeper;
    // The keeper is given content first, to show that rejected text still clears it.
    keeper.setInt("Old", 1);
    QVERIFY(!keeper.fromJson(json));
    QVERIFY(keeper.isEmpty());
    QVERIFY(SettingsKeeper(json).isEmpty());
    // An empty keeper is still written as an empty object, not as empty text.
    QCOMPARE(SettingsKeeper(json).toJson(), QString("{}"));
}

void tst_SettingsKeeper::integers_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("isInt");
    QTest::addColumn<int>("value");
    QTest::newRow("whole") << "{\"v\":120}" << true << 120;
    QTest::newRow("negative") << "{\"v\":-5}" << true << -5;
    QTest::newRow("whole written as real") << "{\"v\":3.0}" << true << 3;
    // Rows that are not integers expect the default 7 given to intValue, so a 0 read by mistake
    // would show up.
    QTest::newRow("fraction") << "{\"v\":1.5}" << false << 7;
    // 1e12 is a whole number but lies outside the range of int, so it must not count as one.
    QTest::newRow("beyond int") << "{\"v\":1e12}" << false << 7;
    QTest::newRow("text") << "{\"v\":\"12\"}" << false << 7;
    QTest::newRow("child") << "{\"v\":{}}" << false << 7;
    QTest::newRow("absent") << "{}" << false << 7;
}

void tst_SettingsKeeper::integers()
{
    QFETCH(QString, json);
    QFETCH(bool, isInt);
    QFETCH(int, value);
    const SettingsKeeper keeper(json);
    QCOMPARE(keeper.hasInt("v"), isInt);
    QCOMPARE(keeper.intValue("v", 7), value);
}

void tst_SettingsKeeper::nameHoldsValueOrChild()
{
    SettingsKeeper keeper;
    keeper.setInt("X", 1);
    keeper.addChild("X").setInt("Y", 2);
    QVERIFY(!keeper.hasInt("X"));
    QCOMPARE(keeper.child("X")->intValue("Y"), 2);
    keeper.setText("X", "t");
    QVERIFY(!keeper.hasChild("X"));
    QCOMPARE(keeper.toJson(), QString("{\"X\":\"t\"}"));
    // Adding a child again starts it empty.
    keeper.addChild("G").setInt("A", 1);
    QVERIFY(keeper.addChild("G").isEmpty());
}

void tst_SettingsKeeper::copiesAreDeep()
{
    SettingsKeeper original;
    original.addChild("G").setInt("A", 1);
    // The copy and the original must not share G, so changing the copy's child leaves the original
    // at 1.
    SettingsKeeper copy = original;
    copy.child("G")->setInt("A", 2);
    QCOMPARE(original.child("G")->intValue("A"), 1);
    // Assignment must copy as deeply as the copy constructor and bring back the original value.
    copy = original;
    QCOMPARE(copy.child("G")->intValue("A"), 1);
}

DODO_TEST_MAIN(tst_SettingsKeeper)
#include "tst_SettingsKeeper.moc"
