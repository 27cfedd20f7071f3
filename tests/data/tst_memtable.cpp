// The in-memory core of every dataset, driven through MemTable (and, for the cache of
// updates, through a small dataset that records its writes instead of running SQL).
#include "DataSource.h"
#include "MemTable.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace data;

namespace {

// A table of (Code integer, Level integer, Name text) with the given rows.
void fill(MemTable& t, const QList<std::tuple<int, int, QString>>& rows)
{
    // Fields are added only when the table has none, so fill can reopen and reload a closed table
    // and keep its fields.
    if (t.fieldCount() == 0) {
        t.addField(QStringLiteral("Code"), FieldType::Integer);
        t.addField(QStringLiteral("Level"), FieldType::Integer);
        t.addField(QStringLiteral("Name"), FieldType::Text, 50);
    }
    t.open();
    for (const auto& [code, level, name] : rows) {
        t.append();
        t.fieldByName(QStringLiteral("Code")).setAsInteger(code);
        t.fieldByName(QStringLiteral("Level")).setAsInteger(level);
        t.fieldByName(QStringLiteral("Name")).setAsString(name);
        t.post();
    }
    // Leaves the cursor on the first record, or on no record when rows is empty.
    t.first();
}

// Checks every key against a plain scan by row: an indexed locate must find the first row
// holding the key, or nothing, and stay put when it finds nothing.
void checkIndexedLocate(DataSetBase& ds, const QString& where)
{
    // Probes codes 0 to 9 with levels 1, 2 and null, which covers present keys, missing keys and
    // the null key.
    for (int code = 0; code <= 9; ++code) {
        for (const QVariant& level : {QVariant(1), QVariant(2), QVariant()}) {
            // expected is the first row, in row order, whose Code (column 0) and Level (column 1)
            // equal the key, or -1 if no row does.
            int expected = -1;
            for (int row = 0; row < ds.recordCount() && expected < 0; ++row)
                if (ds.valueAt(row, 0) == QVariant(code) && ds.valueAt(row, 1) == level)
                    expected = row;
            const int before = ds.currentRow();
            // The fields are listed as "Level;Code", which is not the order the index in
            // indexFollowsEveryChange was declared in.
            const bool found = ds.locate("Level;Code", {level, code});
            // Labels a failure with the step, code and level, for example "deletes 3/null".
            const QString key =
                QStringLiteral("%1 %2/%3")
                    .arg(where)
                    .arg(code)
                    .arg(level.isNull() ? QStringLiteral("null") : level.toString());
            QVERIFY2(found == (expected >= 0), qPrintable(key));
            // On a miss the current row must be the one held before the locate.
            QVERIFY2(ds.currentRow() == (found ? expected : before), qPrintable(key));
        }
    }
}

// Reads Code from every row through valueAt. The bookmark restores the cursor afterwards, so a
// test can check the order and carry on from the same record.
QList<int> codes(MemTable& t)
{
    QList<int> list;
    const Bookmark keep = t.bookmark();
    for (int row = 0; row < t.recordCount(); ++row)
        list.append(t.valueAt(row, 0).toInt());
    t.gotoBookmark(keep);
    return list;
}

// Records the writes that applyUpdates makes, as "OP new-code/old-code", and can fail one.
class RecordingDataSet : public DataSetBase
{
public:
    // With cached updates on, posts stay in the cache and reach writeRecord only through
    // applyUpdates.
    RecordingDataSet()
    {
        setCachedUpdatesFlag(true);
        setObjectName(QStringLiteral("rec"));
    }
    // Loaded by doOpen, so rows must be set before open().
    QList<std::tuple<int, QString>> rows;
    QStringList writes;
    // Compared with writes.size(), so 1 lets the first write through and throws on the second.
    int failOn = -1; // the index of the write that throws
    bool aborted = false;

protected:
    // beginLoad declares CODE and NAME, loadSlot gives each row a storage slot whose two columns
    // are set directly, and finishLoad ends the load.
    void doOpen() override
    {
        beginLoad({FieldDef{QStringLiteral("CODE"), FieldType::Integer, 0, false, {}},
                   FieldDef{QStringLiteral("NAME"), FieldType::Text, 20, false, {}}});
        for (const auto& [code, name] : rows) {
            const int slot = loadSlot();
            store().setValue(0, slot, code);
            store().setValue(1, slot, name);
        }
        finishLoad();
    }
    void beginApply() override { aborted = false; }
    void abortApply() override { aborted = true; }
    // Formats the operation, the code held in the new slot, the code in the old slot and the name
    // in the new slot. An update of 2 to 20 named "bb" gives "UPD 20/2 bb".
    void writeRecord(RowOp op, int newSlot, int oldSlot) override
    {
        // The throw comes before the append, so a failed write leaves no entry.
        if (writes.size() == failOn)
            throw Error(QStringLiteral("duplicate key"));
        const char* name = op == RowOp::Insert ? "INS" : op == RowOp::Modify ? "UPD" : "DEL";
        writes << QStringLiteral("%1 %2/%3 %4")
                      .arg(QLatin1String(name))
                      .arg(store().value(0, newSlot).toInt())
                      .arg(store().value(0, oldSlot).toInt())
                      .arg(store().value(1, newSlot).toString());
    }
};

} // namespace

// Each slot checks one behaviour of the dataset core on its own MemTable or RecordingDataSet.
class TestMemTable : public QObject
{
    Q_OBJECT

private slots:
    void navigation();
    void emptyTable();
    void insertAppendAndCancel();
    void editPostCancelAndBrowseMode();
    void fieldChangesNeedEditState();
    void eventsInOrder();
    void beforeEventsRefuse_data();
    void beforeEventsRefuse();
    void postErrorHandler();
    void bookmarksSurviveDeletes();
    void locateOnTwoFields();
    void locateOptions_data();
    void locateOptions();
    void indexFollowsEveryChange();
    void indexFollowsTheCache();
    void sortKeepsCurrentRecord();
    void calculatedFields();
    void conversions_data();
    void conversions();
    void loadFromAnotherDataSet();
    void textsSurviveRewrites();
    void emptyTexts();
    void dataSourceAutoEditAndSignals();
    void cacheAppliesInOrderOfChange();
    void failedApplyKeepsEverything();
    void cancelUpdatesRestoresTheLastAppliedState();
};

void TestMemTable::navigation()
{
    MemTable t;
    fill(t, {{1, 1, "a"}, {2, 1, "b"}, {3, 1, "c"}, {4, 1, "d"}});
    QCOMPARE(t.recordCount(), 4);
    // fill ends on the first record, which sets bof.
    QVERIFY(t.bof());
    QVERIFY(!t.eof());
    QCOMPARE(t.recNo(), 1);

    QList<int> seen;
    // The loop ends when next() finds no record after the current one and sets eof.
    while (!t.eof()) {
        seen << t.fieldByName("code").asInteger(); // names compare without case
        t.next();
    }
    QCOMPARE(seen, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(t.recNo(), 4); // next() at the end stays on the last record

    t.prior();
    QCOMPARE(t.recNo(), 3);
    QVERIFY(!t.eof());
    t.first();
    // prior() on the first record stays there and sets bof.
    t.prior();
    QVERIFY(t.bof());
    QCOMPARE(t.recNo(), 1);

    t.last();
    // last() sets eof at once, without a further next().
    QVERIFY(t.eof());
    QCOMPARE(t.fieldByName("Name").asString(), QStringLiteral("d"));
    // moveBy returns the distance actually moved: from record 4, back 2 gives -2.
    QCOMPARE(t.moveBy(-2), -2);
    QCOMPARE(t.recNo(), 2);
    QCOMPARE(t.moveBy(10), 2); // clamped at the last record
    QVERIFY(t.eof());
    t.setRecNo(3);
    QCOMPARE(t.fieldByName("Code").asInteger(), 3);
    QVERIFY(!t.bof() && !t.eof());
    // A record number past the end is clamped to the last record.
    t.setRecNo(99);
    QCOMPARE(t.recNo(), 4);
}

void TestMemTable::emptyTable()
{
    MemTable t;
    fill(t, {});
    QVERIFY(t.isEmpty());
    QVERIFY(t.bof() && t.eof());
    // recNo 0 means there is no current record.
    QCOMPARE(t.recNo(), 0);
    // Moving on an empty table does nothing and does not throw.
    t.next();
    t.last();
    // A field with no record to read reads as null, and as integer 0.
    QVERIFY(t.fieldByName("Code").isNull());
    QCOMPARE(t.fieldByName("Code").asInteger(), 0);
    QVERIFY(t.bookmark().isNull());
    // Deleting with no current record throws rather than returning false.
    QVERIFY_THROWS_EXCEPTION(Error, t.remove());

    // Editing an empty table starts a new record.
    QVERIFY(t.edit());
    QCOMPARE(t.state(), DataSetBase::State::Insert);
    t.fieldByName("Code").setAsInteger(7);
    QVERIFY(t.post());
    QCOMPARE(t.recordCount(), 1);

    // emptyTable() drops the records but keeps the table open and its fields declared.
    t.emptyTable();
    QVERIFY(t.active());
    QCOMPARE(t.recordCount(), 0);
    QVERIFY(t.findField("Name"));
}

void TestMemTable::insertAppendAndCancel()
{
    MemTable t;
    fill(t, {{1, 1, "a"}, {2, 1, "b"}, {3, 1, "c"}});
    t.setRecNo(2);
    QVERIFY(t.insert()); // before the current record
    QCOMPARE(t.state(), DataSetBase::State::Insert);
    // The new record takes the current position, and the old second record becomes the third.
    QCOMPARE(t.recNo(), 2);
    QCOMPARE(t.recordCount(), 4);
    t.fieldByName("Code").setAsInteger(10);
    QVERIFY(t.post());
    // 10 went in before 2, giving 1, 10, 2, 3.
    QCOMPARE(codes(t), (QList<int>{1, 10, 2, 3}));

    t.first();
    QVERIFY(t.append()); // after the last record, wherever the cursor was
    // The appended record is counted while it is being inserted, as the fifth of five.
    QCOMPARE(t.recNo(), 5);
    t.fieldByName("Code").setAsInteger(20);
    QVERIFY(t.cancel());
    QCOMPARE(t.state(), DataSetBase::State::Browse);
    QCOMPARE(codes(t), (QList<int>{1, 10, 2, 3}));
    QCOMPARE(t.recNo(), 4); // the cursor is back on a real record

    // remove() of a record being inserted only cancels it.
    t.setRecNo(1);
    t.insert();
    // Returns true although nothing stored is deleted.
    QVERIFY(t.remove());
    QCOMPARE(codes(t), (QList<int>{1, 10, 2, 3}));
}

void TestMemTable::editPostCancelAndBrowseMode()
{
    MemTable t;
    fill(t, {{1, 1, "a"}, {2, 1, "b"}});
    QVERIFY(t.edit());
    t.fieldByName("Name").setAsString("changed");
    // Setting a field marks the record modified.
    QVERIFY(t.modified());
    // While editing, the record and its row show the edit buffer.
    QCOMPARE(t.valueAt(0, 2).toString(), QStringLiteral("changed"));
    QVERIFY(t.cancel());
    // Cancel brings back the stored value.
    QCOMPARE(t.fieldByName("Name").asString(), QStringLiteral("a"));

    // Moving on posts a changed record...
    t.edit();
    t.fieldByName("Name").setAsString("posted");
    // Moving off an edited record posts it first.
    t.next();
    QCOMPARE(t.state(), DataSetBase::State::Browse);
    QCOMPARE(t.valueAt(0, 2).toString(), QStringLiteral("posted"));
    // ...and drops an unchanged new one.
    t.append();
    t.first();
    // The unchanged appended record was dropped when the cursor moved, so the count stays 2.
    QCOMPARE(t.recordCount(), 2);

    // Deleting the record being edited deletes it.
    t.edit();
    t.fieldByName("Name").setAsString("gone");
    QVERIFY(t.remove());
    // Only code 2 remains, and the pending edit did not survive the delete.
    QCOMPARE(codes(t), (QList<int>{2}));
    QCOMPARE(t.state(), DataSetBase::State::Browse);
}

void TestMemTable::fieldChangesNeedEditState()
{
    MemTable t;
    fill(t, {{1, 1, "a"}});
    // Setting a field in Browse state throws.
    QVERIFY_THROWS_EXCEPTION(Error, t.fieldByName("Name").setAsString("x"));
    // fieldByName throws for an unknown name, while findField returns null.
    QVERIFY_THROWS_EXCEPTION(Error, t.fieldByName("Nope"));
    QVERIFY(!t.findField("Nope"));

    // A read-only field refuses a new value even in Edit state.
    t.fieldByName("Code").setReadOnly(true);
    t.edit();
    QVERIFY_THROWS_EXCEPTION(Error, t.fieldByName("Code").setAsInteger(5));
    t.cancel();

    // A read-only table refuses edit, append and remove by throwing, unlike a refusing
    // before-event, which makes the call return false.
    t.setReadOnly(true);
    QVERIFY_THROWS_EXCEPTION(Error, t.edit());
    QVERIFY_THROWS_EXCEPTION(Error, t.append());
    QVERIFY_THROWS_EXCEPTION(Error, t.remove());
    QCOMPARE(t.state(), DataSetBase::State::Browse);

    // On a closed table navigation throws, but a declared field reads as null.
    MemTable closed;
    closed.addField("A", FieldType::Integer);
    QVERIFY_THROWS_EXCEPTION(Error, closed.next());
    QVERIFY(closed.fieldByName("A").isNull());
}

void TestMemTable::eventsInOrder()
{
    MemTable t;
    t.addField("Code", FieldType::Integer);
    QStringList log;
    // Each handler logs its event name with the recNo seen when it runs, such as "afterScroll:1".
    const auto on = [&](const char* name) {
        return [&log, name](DataSetBase& ds) {
            log << QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(ds.recNo());
        };
    };
    t.setBeforeOpen(on("beforeOpen"));
    t.setAfterOpen(on("afterOpen"));
    t.setBeforeClose(on("beforeClose"));
    t.setAfterClose(on("afterClose"));
    t.setBeforeInsert(on("beforeInsert"));
    t.setOnNewRecord(on("newRecord"));
    t.setAfterInsert(on("afterInsert"));
    t.setBeforeEdit(on("beforeEdit"));
    t.setAfterEdit(on("afterEdit"));
    t.setBeforePost(on("beforePost"));
    t.setAfterPost(on("afterPost"));
    t.setBeforeCancel(on("beforeCancel"));
    t.setAfterCancel(on("afterCancel"));
    t.setBeforeDelete(on("beforeDelete"));
    t.setAfterDelete(on("afterDelete"));
    t.setBeforeScroll(on("beforeScroll"));
    t.setAfterScroll(on("afterScroll"));

    t.open();
    // Open fires one afterScroll at recNo 0, because the table is empty.
    QCOMPARE(log, QStringList({"beforeOpen:0", "afterOpen:0", "afterScroll:0"}));
    log.clear();

    t.append();
    // beforeScroll still sees recNo 0, while newRecord already sees the new record as recNo 1.
    QCOMPARE(log, QStringList({"beforeInsert:0", "beforeScroll:0", "newRecord:1", "afterInsert:1",
                               "afterScroll:1"}));
    log.clear();
    t.fieldByName("Code").setAsInteger(1);
    t.post();
    t.append();
    t.fieldByName("Code").setAsInteger(2);
    t.post();
    log.clear();

    t.first();
    t.first(); // no change of record, no scroll events
    // Only the first call moves, from record 2 to record 1. The second finds the same record and
    // fires nothing.
    QCOMPARE(log, QStringList({"beforeScroll:2", "afterScroll:1"}));
    log.clear();

    t.edit();
    t.fieldByName("Code").setAsInteger(5);
    t.cancel();
    QCOMPARE(log, QStringList({"beforeEdit:1", "afterEdit:1", "beforeCancel:1", "afterCancel:1"}));
    log.clear();

    t.remove();
    // Deleting record 1 of 2 leaves the remaining record current, again as recNo 1.
    QCOMPARE(log,
             QStringList({"beforeDelete:1", "beforeScroll:1", "afterDelete:1", "afterScroll:1"}));
    log.clear();

    t.close();
    // afterClose sees recNo 0, as a closed table has no current record.
    QCOMPARE(log, QStringList({"beforeClose:1", "afterClose:0"}));
}

void TestMemTable::beforeEventsRefuse_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("open") << "open";
    QTest::newRow("insert") << "insert";
    QTest::newRow("edit") << "edit";
    QTest::newRow("post") << "post";
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("delete") << "delete";
    QTest::newRow("scroll") << "scroll";
    QTest::newRow("close") << "close";
}

// A before-event handler that aborts leaves everything as it was and the operation says no.
void TestMemTable::beforeEventsRefuse()
{
    QFETCH(QString, event);
    MemTable t;
    fill(t, {{1, 1, "a"}, {2, 1, "b"}});
    // abortOperation inside a before handler cancels the operation without an exception escaping.
    const DataSetBase::Handler refuse = [](DataSetBase&) { abortOperation(); };

    if (event == "open") {
        t.close();
        t.setBeforeOpen(refuse);
        t.open();
        QVERIFY(!t.active());
    } else if (event == "insert") {
        t.setBeforeInsert(refuse);
        QVERIFY(!t.append());
        QCOMPARE(t.recordCount(), 2);
        QCOMPARE(t.state(), DataSetBase::State::Browse);
    } else if (event == "edit") {
        t.setBeforeEdit(refuse);
        QVERIFY(!t.edit());
        QCOMPARE(t.state(), DataSetBase::State::Browse);
    } else if (event == "post") {
        t.setBeforePost(refuse);
        t.edit();
        t.fieldByName("Name").setAsString("x");
        QVERIFY(!t.post());
        // A refused post keeps Edit state and the buffer, which the row still shows.
        QCOMPARE(t.state(), DataSetBase::State::Edit);
        QCOMPARE(t.valueAt(0, 2).toString(), QStringLiteral("x"));
        t.setBeforePost({});
        t.cancel();
        // With the handler cleared, cancel restores the stored "a".
        QCOMPARE(t.valueAt(0, 2).toString(), QStringLiteral("a"));
    } else if (event == "cancel") {
        t.setBeforeCancel(refuse);
        t.edit();
        QVERIFY(!t.cancel());
        QCOMPARE(t.state(), DataSetBase::State::Edit);
    } else if (event == "delete") {
        t.setBeforeDelete(refuse);
        QVERIFY(!t.remove());
        QCOMPARE(t.recordCount(), 2);
    } else if (event == "scroll") {
        t.setBeforeScroll(refuse);
        t.next();
        QCOMPARE(t.recNo(), 1);
        // locate moves through the scroll events, so the refusal makes it fail and stay on record
        // 1.
        QVERIFY(!t.locate("Code", 2));
        QCOMPARE(t.recNo(), 1);
    } else if (event == "close") {
        t.setBeforeClose(refuse);
        t.close();
        QVERIFY(t.active());
    }
}

void TestMemTable::postErrorHandler()
{
    MemTable t;
    fill(t, {{1, 1, "a"}});
    // Marks Name as required. The second argument is the label used in the error message.
    t.requireField("Name", "Наименование");
    t.append();
    t.fieldByName("Code").setAsInteger(2);

    // No handler: the failure propagates and the record stays in insert state.
    QVERIFY_THROWS_EXCEPTION(Error, t.post());
    QCOMPARE(t.state(), DataSetBase::State::Insert);

    QString seen;
    // The handler receives the exception and chooses the action. Abort makes post return false
    // instead of throwing.
    t.setOnPostError([&](DataSetBase&, const std::exception& e, DataSetBase::ErrorAction& action) {
        seen = QString::fromUtf8(e.what());
        action = DataSetBase::ErrorAction::Abort;
    });
    QVERIFY(!t.post());
    // The message names the field by the label given to requireField, not by its name.
    QCOMPARE(seen, QStringLiteral("Поле \"Наименование\" должно быть заполнено."));
    QCOMPARE(t.state(), DataSetBase::State::Insert);

    t.fieldByName("Name").setAsString("b");
    QVERIFY(t.post());
    QCOMPARE(t.recordCount(), 2);
}

void TestMemTable::bookmarksSurviveDeletes()
{
    MemTable t;
    fill(t, {{1, 1, "a"}, {2, 1, "b"}, {3, 1, "c"}, {4, 1, "d"}, {5, 1, "e"}});
    t.setRecNo(4);
    // Taken on the record with code 4.
    const Bookmark four = t.bookmark();
    t.setRecNo(2);
    const Bookmark two = t.bookmark();
    QVERIFY(t.bookmarkValid(four));

    t.first();
    t.remove(); // 1 goes: 4 is now the third record
    QVERIFY(t.bookmarkValid(four));
    QVERIFY(t.gotoBookmark(four));
    QCOMPARE(t.fieldByName("Code").asInteger(), 4);
    // Code 4 is now the third record.
    QCOMPARE(t.recNo(), 3);

    QVERIFY(t.gotoBookmark(two));
    t.remove();
    // A deleted record's bookmark is no longer valid.
    QVERIFY(!t.bookmarkValid(two));
    QVERIFY(!t.gotoBookmark(two));
    QCOMPARE(t.fieldByName("Code").asInteger(), 3); // the record after the deleted one

    // A new record may reuse the deleted one's storage but never its bookmark.
    t.append();
    t.fieldByName("Code").setAsInteger(6);
    t.post();
    QVERIFY(!t.bookmarkValid(two));
    // Codes are now 3, 4, 5, 6, so code 4 is at zero-based row 1.
    QCOMPARE(t.rowOf(four), 1);

    Bookmark held = t.bookmark();
    QVERIFY(!held.isNull());
    // clear() makes the bookmark null, and a null bookmark is never valid.
    held.clear();
    QVERIFY(!t.bookmarkValid(held));
    t.close();
    t.open();
    // Reopening invalidates every bookmark taken before the close.
    QVERIFY(!t.bookmarkValid(four));
}

void TestMemTable::locateOnTwoFields()
{
    MemTable t;
    fill(t, {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}, {2, 2, "d"}});
    // The field list is separated by ";" and the values come in the same order.
    QVERIFY(t.locate("Code;Level", {2, 1}));
    QCOMPARE(t.fieldByName("Name").asString(), QStringLiteral("c"));
    QVERIFY(t.locate("code; LEVEL", {QStringLiteral("1"), 2})); // text converts to the type
    QCOMPARE(t.fieldByName("Name").asString(), QStringLiteral("b"));

    QVERIFY(!t.locate("Code;Level", {3, 1}));
    QCOMPARE(t.fieldByName("Name").asString(), QStringLiteral("b")); // the cursor stays
    QVERIFY(!t.locate("Code;Level", {QStringLiteral("x"), 1}));      // no integer: no match
    // A value count that differs from the field count throws, as does an unknown field.
    QVERIFY_THROWS_EXCEPTION(Error, t.locate("Code;Level", QVariantList{1}));
    QVERIFY_THROWS_EXCEPTION(Error, t.locate("Code;Missing", {1, 1}));

    // Null matches null.
    t.append();
    t.fieldByName("Code").setAsInteger(9);
    t.post();
    t.first();
    // A single field takes a plain QVariant. Only the appended record has a null Level, since fill
    // set a level on every other row.
    QVERIFY(t.locate("Level", QVariant()));
    QCOMPARE(t.fieldByName("Code").asInteger(), 9);
}

void TestMemTable::locateOptions_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("found"); // empty: not found
    // The data column stores the flags as int; they are combined with | and rebuilt with
    // LocateOptions.
    const int ci = int(LocateOption::CaseInsensitive);
    const int partial = int(LocateOption::PartialKey);
    QTest::newRow("exact") << "Тема" << 0 << "Тема";
    QTest::newRow("exact needs case") << "тема" << 0 << "";
    QTest::newRow("exact needs whole text") << "Те" << 0 << "";
    QTest::newRow("case-insensitive") << "ТЕМА" << ci << "Тема";
    QTest::newRow("partial") << "Тем" << partial << "Тема";
    QTest::newRow("partial case-insensitive") << "тЕМ" << (ci | partial) << "Тема";
    QTest::newRow("partial needs the start") << "ема" << partial << "";
}

void TestMemTable::locateOptions()
{
    QFETCH(QString, value);
    QFETCH(int, options);
    QFETCH(QString, found);
    MemTable t;
    fill(t, {{1, 1, "Раздел"}, {2, 1, "Тема"}});
    const bool ok = t.locate("Name", value, LocateOptions(options));
    QCOMPARE(ok, !found.isEmpty());
    if (ok)
        QCOMPARE(t.fieldByName("Name").asString(), found);
    else
        QCOMPARE(t.recNo(), 1);
}

void TestMemTable::indexFollowsEveryChange()
{
    MemTable t;
    t.addIndex("Code;Level"); // declared before the fields exist; located in another order
    fill(t, {{1, 1, "a"}, {2, 1, "b"}, {1, 2, "c"}, {3, 1, "d"}});
    checkIndexedLocate(t, "open");

    // Runs one step, then checks all 30 keys again against a plain scan.
    const auto change = [&](const QString& where, const std::function<void()>& step) {
        step();
        checkIndexedLocate(t, where);
    };
    change("append", [&] {
        t.append();
        t.fieldByName("Code").setAsInteger(4);
        t.fieldByName("Level").setAsInteger(1);
    }); // the locate posts it first
    // Inserting before record 2 gives a second (3, 1). The new row at index 1 now comes before the
    // older one, and locate must return it.
    change("insert in the middle, a duplicate key", [&] {
        t.setRecNo(2);
        t.insert();
        t.fieldByName("Code").setAsInteger(3);
        t.fieldByName("Level").setAsInteger(1);
        t.post();
    });
    // (1, 1) becomes (5, 2), so the old key must disappear from the index.
    change("key changed", [&] {
        QVERIFY(t.locate("Code;Level", {1, 1}));
        t.edit();
        t.fieldByName("Code").setAsInteger(5);
        t.fieldByName("Level").setAsInteger(2);
        t.post();
    });
    // A cancelled edit must bring back the key as stored.
    change("key change cancelled", [&] {
        t.edit();
        t.fieldByName("Code").setAsInteger(6);
        t.cancel();
    });
    change("insert cancelled", [&] {
        t.append();
        t.fieldByName("Code").setAsInteger(7);
        t.cancel();
    });
    // Level is never set and stays null, which gives a null/8 key.
    change("null level", [&] {
        t.append();
        t.fieldByName("Code").setAsInteger(8);
        t.post();
    });
    // Deletes the first (3, 1) row, then whatever row is first.
    change("deletes", [&] {
        QVERIFY(t.locate("Code;Level", {3, 1}));
        t.remove();
        t.first();
        t.remove();
    });
    // After a sort, the first matching row is counted in the new order.
    change("sorted", [&] { t.sort("Code", true); });
    // loadFrom replaces every row, here with a duplicate (9, 2).
    change("reloaded", [&] {
        MemTable other;
        fill(other, {{9, 2, "x"}, {2, 1, "y"}, {9, 2, "z"}});
        t.loadFrom(other);
    });
    change("emptied", [&] { t.emptyTable(); });
    change("reopened", [&] {
        t.close();
        // The table keeps its fields, so fill only opens it and loads the row.
        fill(t, {{2, 2, "p"}});
    });

    // An index on a text field still leaves case folding and prefixes to the scan.
    MemTable names;
    names.addIndex("Name");
    fill(names, {{1, 1, "Тема"}, {2, 1, "тема"}});
    // An exact locate tells case apart and finds the second record.
    QVERIFY(names.locate("Name", "тема"));
    QCOMPARE(names.recNo(), 2);
    QVERIFY(names.locate("Name", "ТЕ", LocateOption::CaseInsensitive | LocateOption::PartialKey));
    QCOMPARE(names.recNo(), 1);
    // A field list with no names throws.
    QVERIFY_THROWS_EXCEPTION(Error, names.addIndex(" ; "));
}

void TestMemTable::sortKeepsCurrentRecord()
{
    MemTable t;
    fill(t, {{3, 1, "b"}, {1, 2, "a"}, {2, 1, "B"}, {1, 1, "c"}});
    t.append();
    t.fieldByName("Code").setAsInteger(0); // Level and Name stay null
    t.post();
    t.setRecNo(3); // code 2
    // Each pair gives a field and whether it sorts descending. Null level comes first (code 0),
    // then level 1 with codes 3, 2, 1, then level 2 with code 1.
    t.sort({{"Level", false}, {"Code", true}});
    QCOMPARE(codes(t), (QList<int>{0, 3, 2, 1, 1})); // null level first
    QCOMPARE(t.fieldByName("Code").asInteger(), 2);
    // The current record, code 2, ends up at recNo 3 again.
    QCOMPARE(t.recNo(), 3);

    t.sort("Name"); // texts without regard to case, stable
    // The order before this sort is 0 null, 3 "b", 2 "B", 1 "c", 1 "a". Sorted by name: null, "a",
    // then "b" before "B" because the sort is stable and ignores case, then "c".
    QCOMPARE(codes(t), (QList<int>{0, 1, 3, 2, 1}));
    t.sort("Name", true);
    QCOMPARE(t.valueAt(0, 2).toString(), QStringLiteral("c"));
}

void TestMemTable::calculatedFields()
{
    MemTable t;
    t.addField("Mark", FieldType::Float);
    // The returned reference stays the field's own object across close and open.
    Field& rounded = t.addCalcField("clcMark", FieldType::Float);
    QVERIFY(rounded.isCalculated());
    int calls = 0;
    // The handler fills the calculated field. Inside it data fields are read-only, so setting Mark
    // throws.
    t.setOnCalcFields([&](DataSetBase& ds) {
        ++calls;
        ds.fieldByName("clcMark").setAsFloat(std::round(ds.fieldByName("Mark").asFloat() * 100) /
                                             100);
        QVERIFY_THROWS_EXCEPTION(Error, ds.fieldByName("Mark").setAsFloat(1));
    });
    t.open();
    for (double m : {3.456, 4.0, 2.001}) {
        t.append();
        t.fieldByName("Mark").setAsFloat(m);
        t.post();
    }
    t.first();
    QCOMPARE(t.fieldByName("clcMark").asFloat(), 3.46);
    // valueAt reads the calculated column of row 2 without moving: 2.001 rounds to 2.0.
    QCOMPARE(t.valueAt(2, rounded.index()).toDouble(), 2.0);
    QVERIFY(calls > 0);

    t.edit();
    t.fieldByName("Mark").setAsFloat(1.235); // recalculated while editing
    QCOMPARE(t.fieldByName("clcMark").asFloat(), 1.24);
    // A calculated field cannot be set outside the handler.
    QVERIFY_THROWS_EXCEPTION(Error, t.fieldByName("clcMark").setAsFloat(9));
    t.cancel();
    // After cancel the value is computed again from the stored 3.456.
    QCOMPARE(t.fieldByName("clcMark").asFloat(), 3.46);

    // The calculated field keeps across a reopen; it cannot be added to an open table.
    QVERIFY_THROWS_EXCEPTION(Error, t.addCalcField("x", FieldType::Integer));
    t.close();
    t.open();
    // The same Field object survives the reopen.
    QVERIFY(t.findField("clcMark") == &rounded);
}

void TestMemTable::conversions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("stored"); // invalid: the setter must refuse
    QTest::addColumn<QString>("text");

    // An invalid QVariant marks a refusal. QVariant::fromValue(nullptr) is valid but null, and
    // marks a stored null.
    const QVariant refused;
    QTest::newRow("int from text")
        << int(FieldType::Integer) << QVariant("42") << QVariant(42) << "42";
    QTest::newRow("int from blank text is null")
        << int(FieldType::Integer) << QVariant(" ") << QVariant::fromValue(nullptr) << "";
    QTest::newRow("int from float rounds")
        << int(FieldType::Integer) << QVariant(2.6) << QVariant(3) << "3";
    QTest::newRow("int refuses words")
        << int(FieldType::Integer) << QVariant("abc") << refused << "";
    QTest::newRow("int refuses overflow")
        << int(FieldType::Integer) << QVariant(qint64(1) << 40) << refused << "";
    QTest::newRow("large int") << int(FieldType::LargeInt) << QVariant("1099511627776")
                               << QVariant(qint64(1) << 40) << "1099511627776";
    QTest::newRow("float with comma")
        << int(FieldType::Float) << QVariant("2,5") << QVariant(2.5) << "2.5";
    QTest::newRow("float refuses words") << int(FieldType::Float) << QVariant("x") << refused << "";
    QTest::newRow("text from number")
        << int(FieldType::Text) << QVariant(7) << QVariant("7") << "7";
    QTest::newRow("date from text") << int(FieldType::Date) << QVariant("05.03.2024")
                                    << QVariant(QDate(2024, 3, 5)) << "05.03.2024";
    QTest::newRow("date refuses words")
        << int(FieldType::Date) << QVariant("soon") << refused << "";
    QTest::newRow("date-time from date")
        << int(FieldType::DateTime) << QVariant(QDate(2024, 3, 5))
        << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << "05.03.2024 00:00:00";
    QTest::newRow("boolean from text")
        << int(FieldType::Boolean) << QVariant("True") << QVariant(true) << "True";
    // The blob's text form is its bytes read as Latin-1.
    QTest::newRow("blob") << int(FieldType::Blob) << QVariant(QByteArray("\x01\x02", 2))
                          << QVariant(QByteArray("\x01\x02", 2)) << QString::fromLatin1("\x01\x02");
}

void TestMemTable::conversions()
{
    QFETCH(int, type);
    QFETCH(QVariant, input);
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    MemTable t;
    Field& f = t.addField("F", FieldType(type), 20);
    t.open();
    t.append();
    // A refused value throws and leaves the appended record's field null.
    if (!stored.isValid()) {
        QVERIFY_THROWS_EXCEPTION(Error, f.setValue(input));
        QVERIFY(f.isNull());
        return;
    }
    f.setValue(input);
    t.post();
    if (stored.isNull()) {
        QVERIFY(f.isNull());
    } else {
        QCOMPARE(f.value(), stored);
        // The type is compared too, so an Integer field must give back 42 as int.
        QCOMPARE(f.value().metaType(), stored.metaType());
    }
    QCOMPARE(f.asString(), text);
}

void TestMemTable::loadFromAnotherDataSet()
{
    MemTable source;
    fill(source, {{1, 1, "a"}, {2, 2, "b"}, {3, 1, "c"}});
    source.setRecNo(2);

    MemTable copy; // takes the source's fields
    copy.loadFrom(source);
    // An empty table takes the source's field list.
    QCOMPARE(copy.fieldNames(), source.fieldNames());
    QCOMPARE(codes(copy), (QList<int>{1, 2, 3}));
    QCOMPARE(copy.recNo(), 1);
    QCOMPARE(source.recNo(), 2); // the source did not move

    MemTable partial; // matches fields by name; the rest stays null
    partial.addField("NAME", FieldType::Text, 10);
    partial.addField("Extra", FieldType::Integer);
    partial.loadFrom(source);
    QCOMPARE(partial.recordCount(), 3);
    partial.last();
    // "NAME" matches the source's "Name" without regard to case.
    QCOMPARE(partial.fieldByName("name").asString(), QStringLiteral("c"));
    QVERIFY(partial.fieldByName("Extra").isNull());

    partial.loadFrom(copy); // replaces, never appends
    QCOMPARE(partial.recordCount(), 3);
}

// Texts are stored in shared blocks: rewriting them shorter, longer, null and very long, many
// times over (so the blocks are compacted), keeps every record's own value.
void TestMemTable::textsSurviveRewrites()
{
    MemTable t;
    t.addField("Code", FieldType::Integer);
    Field& text = t.addField("Text", FieldType::Memo);
    t.open();
    QList<QString> expected;
    // Starts with 300 records holding "текст 0" to "текст 299".
    for (int i = 0; i < 300; ++i) {
        t.append();
        t.fieldByName("Code").setAsInteger(i);
        expected << QStringLiteral("текст %1").arg(i);
        text.setAsString(expected.last());
        t.post();
    }
    const QString huge(70000, QChar(u'ж'));
    // Each of the 40 rounds rewrites every third record, starting at round % 3, so every record is
    // rewritten 13 or 14 times.
    for (int round = 0; round < 40; ++round) {
        for (int i = round % 3; i < expected.size(); i += 3) {
            t.setRecNo(i + 1);
            t.edit();
            // The kind cycles through null, a single character, the 70 000-character text (only
            // for record 7) and a run of 200 + round copies of a letter chosen by i % 26.
            const int kind = (i + round) % 4;
            expected[i] = kind == 0             ? QString()
                          : kind == 1           ? QStringLiteral("к")
                          : kind == 2 && i == 7 ? huge
                                                : QString(200 + round, QChar(u'a' + i % 26));
            text.setAsString(expected[i]);
            t.post();
        }
    }
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(t.valueAt(i, text.index()).toString(), expected[i]);
    // The bound is 4·300·300 + 3·70000 + 100000 = 670000.
    QVERIFY(t.memoryUsage() < 4 * 300 * 300 + 3 * 70000 + 100000); // dead texts are reclaimed
}

// An empty text is a value, not null, and takes no room: a column whose first value is empty
// has no storage yet, and every later write, edit and copy must cope with that.
void TestMemTable::emptyTexts()
{
    MemTable t;
    t.addField("Code", FieldType::Integer);
    Field& text = t.addField("Text", FieldType::Text, 25);
    Field& memo = t.addField("Memo", FieldType::Memo);
    t.open();
    const QList<std::pair<QString, QString>> rows = {{"", ""}, {"", "м"}, {"текст", ""}};
    for (const auto& [textValue, memoValue] : rows) {
        t.append();
        // The record being appended is already counted, so the codes are 1, 2 and 3.
        t.fieldByName("Code").setAsInteger(int(t.recordCount()));
        text.setAsString(textValue);
        memo.setAsString(memoValue);
        t.post();
    }
    // Rewrites: a text to empty, an empty one to a text and to empty again.
    t.setRecNo(3);
    t.edit();
    // QString("") is empty but not null, so it stores an empty value rather than null.
    text.setAsString(QString(""));
    t.post();
    t.setRecNo(1);
    t.edit();
    memo.setAsString(QStringLiteral("новый"));
    // A non-empty value overwritten with an empty one within the same edit.
    memo.setAsString(QString(""));
    text.setAsString(QStringLiteral("первый"));
    t.post();

    const QList<std::pair<QString, QString>> expected = {{"первый", ""}, {"", "м"}, {"", ""}};
    for (int i = 0; i < expected.size(); ++i) {
        t.setRecNo(i + 1);
        QCOMPARE(text.asString(), expected.at(i).first);
        QCOMPARE(memo.asString(), expected.at(i).second);
        // Empty texts read as values, never as null.
        QVERIFY(!text.isNull());
        QVERIFY(!memo.isNull());
    }
}

void TestMemTable::dataSourceAutoEditAndSignals()
{
    MemTable t;
    fill(t, {{1, 1, "a"}, {2, 1, "b"}});
    DataSource ds(&t);
    QSignalSpy state(&ds, &DataSource::stateChanged);
    QSignalSpy data(&ds, &DataSource::dataChanged);
    QSignalSpy row(&ds, &DataSource::currentRowChanged);

    QVERIFY(ds.edit()); // auto-edit is on by default
    QCOMPARE(t.state(), DataSetBase::State::Edit);
    // Going into Edit sends exactly one stateChanged.
    QCOMPARE(state.count(), 1);
    t.fieldByName("Name").setAsString("x");
    // dataChanged carries the Field that changed.
    QCOMPARE(data.last().at(0).value<Field*>(), t.findField("Name"));
    t.next(); // posts and moves
    // The row is zero-based, so the second record is row 1.
    QCOMPARE(row.last().at(0).toInt(), 1);

    ds.setAutoEdit(false);
    // With auto-edit off, edit() on the source returns false and leaves the dataset browsing.
    QVERIFY(!ds.edit());
    QCOMPARE(t.state(), DataSetBase::State::Browse);

    // Disabled, the source tells nothing and reads inactive; enabling reports everything.
    ds.setEnabled(false);
    QCOMPARE(ds.state(), DataSetBase::State::Inactive);
    data.clear();
    t.first();
    QCOMPARE(data.count(), 0);
    ds.setEnabled(true);
    // Enabling again sends dataChanged, and currentRowChanged with the current row.
    QVERIFY(data.count() > 0);
    QCOMPARE(row.last().at(0).toInt(), 0);

    // While the dataset's controls are disabled nothing is told either.
    t.disableControls();
    data.clear();
    t.next();
    t.prior();
    QCOMPARE(data.count(), 0);
    t.enableControls();
    // The two suppressed moves are reported as a single dataChanged.
    QCOMPARE(data.count(), 1);
}

void TestMemTable::cacheAppliesInOrderOfChange()
{
    RecordingDataSet ds;
    ds.rows = {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}};
    ds.open();

    ds.locate("CODE", 2); // modify, keeping the key as read for OLD_
    ds.edit();
    ds.fieldByName("CODE").setAsInteger(20);
    ds.post();
    ds.locate("CODE", 3);
    ds.remove();
    ds.append(); // inserted, then changed again: one insert with the last values
    ds.fieldByName("CODE").setAsInteger(5);
    ds.post();
    ds.edit();
    ds.fieldByName("NAME").setAsString("e");
    ds.post();
    ds.append(); // inserted and deleted before the apply: nothing to write
    ds.fieldByName("CODE").setAsInteger(6);
    ds.post();
    ds.remove();
    ds.locate("CODE", 20); // changed twice, then deleted: one delete of the row as read
    ds.edit();
    ds.fieldByName("NAME").setAsString("bb");
    ds.post();
    ds.locate("CODE", 4);
    ds.edit();
    ds.fieldByName("NAME").setAsString("dd");
    ds.post();

    // The last change left code 4 current as a modified row.
    QCOMPARE(ds.rowStatus(ds.currentRow()), RowStatus::Modified);
    QVERIFY(ds.updatesPending());
    QVERIFY(ds.writes.isEmpty()); // nothing written before the apply
    ds.applyUpdates();
    // Writes come in the order each record was first changed. Code 2's record comes first as one
    // update with its latest values, and the record inserted as 6 and then removed writes nothing.
    QCOMPARE(ds.writes, QStringList({"UPD 20/2 bb", "DEL 3/3 c", "INS 5/5 e", "UPD 4/4 dd"}));
    QVERIFY(ds.updatesPending()); // until the transaction holding the writes commits
    ds.commitUpdates();
    QVERIFY(!ds.updatesPending());
    // After commit the rows read as unmodified.
    QCOMPARE(ds.rowStatus(ds.currentRow()), RowStatus::Unmodified);

    ds.writes.clear();
    ds.applyUpdates(); // an empty cache writes nothing
    QVERIFY(ds.writes.isEmpty());
}

void TestMemTable::failedApplyKeepsEverything()
{
    RecordingDataSet ds;
    ds.rows = {{1, "a"}, {2, "b"}};
    ds.open();
    ds.append();
    ds.fieldByName("CODE").setAsInteger(3);
    ds.post();
    ds.first();
    ds.remove();
    // The insert of 3 goes through, and the delete of 1 throws.
    ds.failOn = 1;
    QVERIFY_THROWS_EXCEPTION(Error, ds.applyUpdates());
    // The failure calls abortApply.
    QVERIFY(ds.aborted);
    QVERIFY(ds.updatesPending());
    // Locally, 3 was added and 1 removed, so two records remain.
    QCOMPARE(ds.recordCount(), 2);

    ds.failOn = -1;
    ds.writes.clear();
    ds.applyUpdates(); // the same changes, once each
    // The insert written before the failure is written again. Its null name shows as empty after
    // "3/3 ".
    QCOMPARE(ds.writes, QStringList({"INS 3/3 ", "DEL 1/1 a"}));
}

void TestMemTable::cancelUpdatesRestoresTheLastAppliedState()
{
    RecordingDataSet ds;
    ds.rows = {{1, "a"}, {2, "b"}, {3, "c"}};
    ds.open();
    ds.locate("CODE", 2);
    const Bookmark two = ds.bookmark();
    ds.edit();
    ds.fieldByName("NAME").setAsString("changed");
    ds.post();
    ds.applyUpdates();
    ds.commitUpdates(); // the applied state now holds "changed"

    ds.edit();
    ds.fieldByName("NAME").setAsString("again");
    ds.post();
    ds.first();
    ds.remove(); // 1 goes
    ds.append();
    ds.fieldByName("CODE").setAsInteger(4);
    ds.post();
    ds.sort("CODE", true); // sorting meanwhile changes nothing of the outcome
    QCOMPARE(ds.recordCount(), 3);

    // Discards the edit to "again", the delete of 1 and the insert of 4.
    ds.cancelUpdates();
    QVERIFY(!ds.updatesPending());
    QList<std::pair<int, QString>> rows;
    for (int r = 0; r < ds.recordCount(); ++r)
        rows.append({ds.valueAt(r, 0).toInt(), ds.valueAt(r, 1).toString()});
    // Before the cancel the rows were 4, 3, 2 in descending order. Dropping 4 and bringing back 1
    // gives 3, 2, 1, with the applied name "changed".
    QCOMPARE(rows, (QList<std::pair<int, QString>>{{3, "c"}, {2, "changed"}, {1, "a"}}));
    QVERIFY(ds.bookmarkValid(two));
    QCOMPARE(ds.rowOf(two), 1);

    // A record deleted and brought back keeps its bookmark.
    ds.locate("CODE", 1);
    const Bookmark one = ds.bookmark();
    ds.remove();
    // Until the cancel, the deleted record's bookmark is invalid.
    QVERIFY(!ds.bookmarkValid(one));
    ds.cancelUpdates();
    QVERIFY(ds.gotoBookmark(one));
    QCOMPARE(ds.fieldByName("NAME").asString(), QStringLiteral("a"));
}

// The index over a cache of updates: applied and cancelled changes bring rows and keys back.
void TestMemTable::indexFollowsTheCache()
{
    RecordingDataSet ds;
    // The index is declared before open, so the first load fills it.
    ds.addIndex("CODE");
    ds.rows = {{1, "a"}, {2, "b"}, {3, "c"}};
    ds.open();
    // For codes 0 to 6, locate must succeed exactly for the codes listed, and land on a record
    // with that code.
    const auto check = [&](const QString& where, const QList<int>& present) {
        for (int code = 0; code <= 6; ++code) {
            const bool found = ds.locate("CODE", code);
            QVERIFY2(found == present.contains(code), qPrintable(where + QString::number(code)));
            if (found)
                QCOMPARE(ds.fieldByName("CODE").asInteger(), code);
        }
    };
    QVERIFY(ds.locate("CODE", 2));
    ds.edit();
    ds.fieldByName("CODE").setAsInteger(5);
    ds.post();
    ds.locate("CODE", 1);
    ds.remove();
    ds.append();
    ds.fieldByName("CODE").setAsInteger(6);
    ds.post();
    // 2 became 5, 1 was deleted and 6 was added, leaving 3, 5 and 6.
    check("changed ", {3, 5, 6});
    ds.cancelUpdates();
    // Cancel brings back 1, 2 and 3, and the index drops 5 and 6.
    check("cancelled ", {1, 2, 3});
    QVERIFY(ds.locate("CODE", 3));
    ds.edit();
    ds.fieldByName("CODE").setAsInteger(4);
    ds.post();
    ds.applyUpdates();
    ds.commitUpdates();
    // The applied and committed change of 3 to 4 stays in the index.
    check("applied ", {1, 2, 4});
}

DODO_TEST_GUILESS_MAIN(TestMemTable)
#include "tst_memtable.moc"
