// The table model over a data source: rows and columns, following the cursor both ways,
// editing through the data source, change notifications, and a large SQL dataset.
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "FbStatement.h"
#include "FreshDb.h"
#include "MemTable.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace data;

// Each slot builds its own dataset, wraps it in a DataSource and a DataSetModel, and checks what
// the model reports against the dataset's cursor and contents.
class TestDataSetModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsColumnsAndHeaders();
    void notificationsStayConsistent();
    void followsTheCursorBothWays();
    void editsThroughTheDataSource();
    void hundredThousandRowsWithoutStatementPerRow();

private:
    // Declares Code and Name, opens the table and appends records numbered 1 to rows, each named
    // "r" plus its code. It then goes back to the first record, so for rows = 3 the table holds
    // (1, r1), (2, r2), (3, r3) and recNo() is 1.
    void fill(MemTable& t, int rows)
    {
        t.addField("Code", FieldType::Integer);
        t.addField("Name", FieldType::Text, 20);
        t.open();
        for (int i = 1; i <= rows; ++i) {
            t.append();
            t.fieldByName("Code").setAsInteger(i);
            t.fieldByName("Name").setAsString(QStringLiteral("r%1").arg(i));
            t.post();
        }
        t.first();
    }
};

void TestDataSetModel::rowsColumnsAndHeaders()
{
    MemTable t;
    fill(t, 3);
    t.fieldByName("Name").setDisplayLabel("Имя");
    DataSource src(&t);
    DataSetModel model(&src);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    // The header shows the field's display label rather than its name.
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Имя"));
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("r3"));
    // Model rows are zero-based, so row 1 is the second record, code 2. The field name is matched
    // without regard to case.
    QCOMPARE(model.value(1, "code").toInt(), 2);
    QCOMPARE(t.recNo(), 1); // reading never moves the cursor

    // After setFieldNames the model shows only the listed fields that exist, in the order given.
    model.setFieldNames({"Name", "Missing"}); // unknown names are left out
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.fieldAt(0), t.findField("Name"));
    // columnOf matches names without regard to case. A field left out of the model gives -1.
    QCOMPARE(model.columnOf("NAME"), 0);
    QCOMPARE(model.columnOf("Code"), -1);

    t.fieldByName("Name").setReadOnly(true);
    // Item flags follow the field's read-only flag, so a read-only field's cells are not editable.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

    // Closing the table empties the model.
    t.close();
    QCOMPARE(model.rowCount(), 0);
    // While the source is disabled the model does not follow the reopen and keeps reporting zero
    // rows.
    src.setEnabled(false);
    t.open();
    QCOMPARE(model.rowCount(), 0);
    src.setEnabled(true);
    QCOMPARE(model.rowCount(), 0); // reopened empty: the records were in memory only
}

void TestDataSetModel::notificationsStayConsistent()
{
    MemTable t;
    fill(t, 5);
    DataSource src(&t);
    DataSetModel model(&src);
    // The tester checks every signal the model sends against its counts and indexes. Any
    // inconsistency fails the test through QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The third record is current, so insert() puts the new row before it at model row 2. That row
    // is argument 1 (first) of rowsInserted, whose arguments are parent, first and last.
    t.setRecNo(3);
    t.insert();
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.last().at(1).toInt(), 2);
    QCOMPARE(model.rowCount(), 6);
    QVERIFY(model.isEditingRow(2));
    t.fieldByName("Code").setAsInteger(30);
    // Setting a field of the record being inserted sends dataChanged for that row.
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 2);
    QCOMPARE(model.data(model.index(2, 0)).toInt(), 30); // the edit buffer shows
    // Cancelling the insert takes the row out again, reported through rowsRemoved.
    t.cancel();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model.rowCount(), 5);

    // The delete reaches the model as a second rowsRemoved, and the rows after it move up.
    t.remove();
    QCOMPARE(removed.count(), 2);
    QCOMPARE(model.data(model.index(2, 0)).toInt(), 4);

    // Here true sorts descending, so the largest remaining code, 5, is at row 0.
    t.sort("Code", true);
    QCOMPARE(model.data(model.index(0, 0)).toInt(), 5);
    // emptyTable() keeps the table open with no records, and the model follows it to zero rows.
    t.emptyTable();
    QCOMPARE(model.rowCount(), 0);
    // Close and reopen run while the tester is still watching, so any inconsistent notification
    // from them fails the test.
    t.close();
    t.open();
}

void TestDataSetModel::followsTheCursorBothWays()
{
    MemTable t;
    fill(t, 4);
    DataSource src(&t);
    DataSetModel model(&src);
    QSignalSpy current(&model, &DataSetModel::currentRowChanged);
    // last() moves to the fourth record, which the model reports as zero-based row 3.
    t.last();
    QCOMPARE(current.last().at(0).toInt(), 3);
    QCOMPARE(model.currentRow(), 3);

    int scrolls = 0;
    // Counting after-scroll events shows that setCurrentRow moves the dataset through its ordinary
    // scroll path.
    t.setAfterScroll([&](DataSetBase&) { ++scrolls; });
    // Model row 1 maps to recNo 2.
    QVERIFY(model.setCurrentRow(1));
    QCOMPARE(t.recNo(), 2);
    QCOMPARE(scrolls, 1);
    // A row past the end returns false rather than being clamped.
    QVERIFY(!model.setCurrentRow(10));

    // Sorting from the view keeps the record current and moves its row.
    model.sort(0, Qt::DescendingOrder);
    // The cursor stays on code 2. In the descending order 4, 3, 2, 1 that record sits at row 2.
    QCOMPARE(t.fieldByName("Code").asInteger(), 2);
    QCOMPARE(model.currentRow(), 2);
    // False means ascending. The names r1 to r4 sort in code order, so code 2 moves to row 1.
    model.sortBy({{"Name", false}});
    QCOMPARE(model.currentRow(), 1);

    // A refused move is reported, not thrown.
    t.setBeforeScroll([](DataSetBase&) { abortOperation(); });
    // abortOperation in the before-scroll handler makes setCurrentRow return false and leaves row
    // 1 current.
    QVERIFY(!model.setCurrentRow(0));
    QCOMPARE(model.currentRow(), 1);
}

void TestDataSetModel::editsThroughTheDataSource()
{
    MemTable t;
    fill(t, 3);
    DataSource src(&t);
    DataSetModel model(&src);
    QVERIFY(model.setData(model.index(2, 1), "edited")); // moves there and auto-edits
    QCOMPARE(t.recNo(), 3);
    // The field was written into the edit buffer, so the post below stores it.
    QCOMPARE(t.state(), DataSetBase::State::Edit);
    QVERIFY(t.post());
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("edited"));

    QVERIFY(!model.setData(model.index(2, 0), "abc")); // not an integer
    // lastError keeps the text of the conversion error that refused the value.
    QCOMPARE(
        model.lastError(),
        QStringLiteral("Недопустимое значение \"abc\" для поля \"Code\": ожидается целое число."));
    // Ends any edit the failed write may have left before auto-edit is switched off.
    t.cancel();

    // With auto-edit off, setData on a browsing dataset fails, sets a non-empty lastError and does
    // not start an edit.
    src.setAutoEdit(false);
    QVERIFY(!model.setData(model.index(0, 1), "x"));
    QVERIFY(!model.lastError().isEmpty());
    QCOMPARE(t.state(), DataSetBase::State::Browse);
    t.edit();
    QVERIFY(model.setData(model.index(0, 1), "x")); // the record is being edited anyway
}

// A DataSet of 100 000 rows: one statement opens it; the model counts, reads, moves and
// sorts it without another.
void TestDataSetModel::hundredThousandRowsWithoutStatementPerRow()
{
    // A freshly created database gets 100 000 Tema rows from a single execute block. The block
    // runs before the statement counter is read, so it is not counted.
    FreshDb fresh;
    auto db = FreshDb::connect(fresh.create(dbcreate::Kind::Btz));
    testenv::execute(*db, "execute block as declare i integer = 0; begin "
                          "while (i < 100000) do begin "
                          "insert into Tema (TemaCode, TemaLevel, TemaName) "
                          "values (:i, mod(:i, 3), 'Тема номер ' || :i); i = i + 1; "
                          "end end");
    fb::Transaction tr(db.get());
    DataSet ds;
    ds.setTransaction(&tr);
    ds.setSelectSql("select TemaCode, TemaLevel, TemaName from Tema order by TemaCode");
    DataSource src(&ds);
    DataSetModel model(&src);

    // Only statements run from this point on are counted.
    const quint64 before = statementsExecuted();
    QElapsedTimer timer;
    timer.start();
    ds.open();
    // Opening runs exactly one statement, which fetches every row.
    QCOMPARE(statementsExecuted() - before, 1u);
    QCOMPARE(model.rowCount(), 100000);
    qint64 sum = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        sum += model.data(model.index(row, 0)).toLongLong();
    // The codes run from 0 to 99999, so their sum is 99999 × 100000 / 2 = 4 999 950 000. That
    // exceeds 32 bits, hence qint64.
    QCOMPARE(sum, qint64(99999) * 100000 / 2);
    // The select orders by TemaCode, so row 77777 holds code 77777.
    QVERIFY(model.setCurrentRow(77777));
    QCOMPARE(ds.fieldByName("TemaName").asString(), QStringLiteral("Тема номер 77777"));
    // Level is ascending and code descending within each level. Level 0 is code mod 3 = 0, so
    // 99999 comes first.
    model.sortBy({{"TemaLevel", false}, {"TemaCode", true}});
    QCOMPARE(model.data(model.index(0, 0)).toInt(), 99999);
    // 77777 mod 3 is 2, so it falls in the last group. Levels 0 and 1 hold 33334 + 33333 = 66667
    // rows, and 7407 level-2 codes greater than 77777 come before it. That gives row 74074 = 99999
    // − 25925.
    QCOMPARE(model.currentRow(), model.rowCount() - 1 - 77777 / 3);
    // Reading every row, moving and sorting added no statement.
    QCOMPARE(statementsExecuted() - before, 1u);
    // The time is only printed, not checked.
    qInfo("open, read and sort of 100000 rows: %lld ms", timer.elapsed());
}

DODO_TEST_GUILESS_MAIN(TestDataSetModel)
#include "tst_datasetmodel.moc"
