// The question types the item editor keeps of its items: the type a new item starts with, and
// when a type chosen during an edit takes the item's answers with its post.
#include "QuestTypes.h"
#include "TestMain.h"

#include <QTest>

class TestQuestTypes : public QObject
{
    Q_OBJECT

private slots:
    void newItemType_data();
    void newItemType();
    void changeDuringAnEdit();
    void storedZeroIsAChoiceItem();
};

void TestQuestTypes::newItemType_data()
{
    QTest::addColumn<int>("previous"); // the stored type of the item current at the insert
    QTest::addColumn<int>("type");

    QTest::newRow("no item before (empty document)") << 0 << 1;
    QTest::newRow("choice") << 1 << 1;
    QTest::newRow("matching") << 3 << 3;
    QTest::newRow("numeric") << 4 << 4;
}

void TestQuestTypes::newItemType()
{
    QFETCH(int, previous);
    QFETCH(int, type);
    QuestTypes types;
    types.follow(2, false);
    types.leave(previous);
    QCOMPARE(types.forNewItem(), type);
}

// As the editor drives it: an item of type 1 is edited, changed to 2, back to 1 and to 2 again,
// then posted; the data changes of the post keep the change until the post is written.
void TestQuestTypes::changeDuringAnEdit()
{
    QuestTypes types;
    types.follow(1, false);
    types.follow(1, true); // the edit begins
    QVERIFY(!types.choose(1));
    QVERIFY(!types.changed());

    QVERIFY(types.choose(2));
    QCOMPARE(types.current(), 2);
    QVERIFY(types.changed());
    QVERIFY(types.choose(1));
    QVERIFY(!types.changed());
    QVERIFY(types.choose(2));
    types.follow(2, true);
    types.follow(2, false); // the post leaves the edit before it is written
    QVERIFY(types.changed());

    types.restart(types.current()); // written
    QVERIFY(!types.changed());
    types.follow(3, false); // another item
    QCOMPARE(types.current(), 3);
    QVERIFY(!types.changed());

    // A cancelled change leaves nothing behind.
    types.follow(3, true);
    QVERIFY(types.choose(4));
    types.restart(3);
    QVERIFY(!types.changed());
    types.follow(1, false); // another item
    QVERIFY(!types.changed());
}

// An item stored with 0 is a choice item: choosing "Выбор" keeps its 0 and is no change.
void TestQuestTypes::storedZeroIsAChoiceItem()
{
    QuestTypes types;
    types.follow(0, false);
    types.follow(0, true);
    QVERIFY(!types.choose(1));
    QCOMPARE(types.current(), 0);
    QVERIFY(types.choose(2));
    QVERIFY(types.changed());
}

DODO_TEST_MAIN(TestQuestTypes)
#include "tst_QuestTypes.moc"
