// The ticket-set list on a fresh question bank: the sets of the current programme with
// their tickets counted, a new set stored, a delete asked and taking the set's tickets
// along, and the set stored before its tickets can be edited.
#include "DBGrid.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "QCardSet.h"
#include "TestMain.h"
#include "TestingFixture.h"

#include <QTest>

using dlg::Answer;
using Nav = DBGrid::NavButton;

namespace {
// Column indexes in the set grid. Column 0 holds the read-only code.
constexpr int ColSetName = 1;
constexpr int ColCount = 2;
} // namespace

class TestQCardSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setsOfProgrammeWithTicketCounts();
    void newSetStoredUnderProgramme();
    void deleteTakesTickets_data();
    void deleteTakesTickets();
    void ticketEditorGetsStoredSet_data();
    void ticketEditorGetsStoredSet();

private:
    // Rows of a table read over the fixture's path, ordered by the first two columns so
    // comparisons do not depend on storage order. Each row comes back as its values joined by '/'.
    QStringList stored(const char* table) const
    {
        return testenv::selectRows(m_fx->path,
                                   QStringLiteral("select * from %1 order by 1, 2").arg(table));
    }

    std::unique_ptr<TestingFixture> m_fx;
};

void TestQCardSet::init()
{
    // A new fixture for every test function, so each one starts from the same bank. The form is
    // created after the fixture, so it opens on that bank's data.
    m_fx = std::make_unique<TestingFixture>();
    fmQCardSet = new TfmQCardSet;
}

void TestQCardSet::cleanup()
{
    // Teardown runs in reverse order of init: the form goes while the fixture's database still
    // exists.
    delete fmQCardSet;
    m_fx.reset();
}

void TestQCardSet::setsOfProgrammeWithTicketCounts()
{
    DBGrid* grid = drive::grid(fmQCardSet, "ehQCardSet");
    // Programme 1 is current on opening: one set, shown with two tickets, and the footer sums the
    // count column to 2.
    QCOMPARE(fmQCardSet->dstQCardSet->recordCount(), 1);
    QCOMPARE(grid->displayText(0, ColSetName), QStringLiteral("Комплект мастеров"));
    QCOMPARE(grid->displayText(0, ColCount), QStringLiteral("2"));
    QCOMPARE(grid->footerText(ColCount), QStringLiteral("2"));
    QCOMPARE(drive::grid(fmQCardSet, "ehProgList")->displayText(0, 4), QStringLiteral("1"));
    // Moving to programme 2 leaves the set list empty, so the list follows the current programme.
    QVERIFY(fmQCardSet->dstProg->locate("PROGCODE", 2));
    QCOMPARE(fmQCardSet->dstQCardSet->recordCount(), 0);
}

void TestQCardSet::newSetStoredUnderProgramme()
{
    // The new set is inserted while programme 2 is current, and its stored row carries that
    // programme (2) in its third field. Set 1 stays under programme 1.
    QVERIFY(fmQCardSet->dstProg->locate("PROGCODE", 2));
    DBGrid* grid = drive::grid(fmQCardSet, "ehQCardSet");
    grid->clickNavigatorButton(Nav::Insert);
    // Typing goes into the name: the cursor leaves the read-only code.
    QCOMPARE(grid->currentColumn(), ColSetName);
    QVERIFY(drive::typeText(grid, "Резервный комплект"));
    grid->clickNavigatorButton(Nav::Post);
    // No message box and no open edit together mean the post succeeded.
    QVERIFY(m_fx->dialogs->messages().isEmpty());
    QVERIFY(!grid->editing());
    QCOMPARE(stored("QCardSet"),
             QStringList({"1/Комплект мастеров/1/1", "21/Резервный комплект/2/1"}));
}

void TestQCardSet::deleteTakesTickets_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("sets");
    QTest::addColumn<QStringList>("tickets");
    QTest::addColumn<QStringList>("items");
    // "no" leaves set 1 with its tickets 1 and 2 and its one item. "yes" removes the set together
    // with every ticket and item row.
    QTest::newRow("no") << Answer::No << 1 << QStringList{"1/1/", "1/2/"} << QStringList{"1/1/1/1"};
    QTest::newRow("yes") << Answer::Yes << 0 << QStringList() << QStringList();
}

void TestQCardSet::deleteTakesTickets()
{
    QFETCH(Answer, answer);
    QFETCH(int, sets);
    QFETCH(QStringList, tickets);
    QFETCH(QStringList, items);
    // The answer is queued before the click, because Delete first asks for confirmation in a box.
    m_fx->dialogs->answer(answer);
    drive::grid(fmQCardSet, "ehQCardSet")->clickNavigatorButton(Nav::Delete);
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QCOMPARE(m_fx->dialogs->lastMessage().text,
             QStringLiteral("Удалить комплект билетов\r\n\"Комплект мастеров\"?"));
    // With either answer, nothing is left pending in the dataset.
    QVERIFY(!fmQCardSet->dstQCardSet->updatesPending());
    QCOMPARE(fmQCardSet->dstQCardSet->recordCount(), sets);
    QCOMPARE(stored("QCardSet").size(), sets);
    QCOMPARE(stored("QCard"), tickets);
    QCOMPARE(stored("QCardList"), items);
}

void TestQCardSet::ticketEditorGetsStoredSet_data()
{
    QTest::addColumn<bool>("inserted"); // else the set row is only browsed
    QTest::addColumn<bool>("clash");    // another attachment took the new set's code
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<int>("sets");
    QTest::newRow("browsed") << false << false << true << false << 1;
    QTest::newRow("new set") << true << false << true << true << 2;
    // In the clash case, set code 21 is taken over another connection first, so posting the new
    // set fails and the editor does not open.
    QTest::newRow("new set the database refuses") << true << true << false << true << 2;
}

void TestQCardSet::ticketEditorGetsStoredSet()
{
    QFETCH(bool, inserted);
    QFETCH(bool, clash);
    QFETCH(bool, ready);
    QFETCH(bool, editMode);
    QFETCH(int, sets);
    DBGrid* grid = drive::grid(fmQCardSet, "ehQCardSet");
    if (clash)
        testenv::execute(m_fx->path, "insert into QCardSet values (21, 'Чужой', 2, 1)");
    if (inserted) {
        grid->clickNavigatorButton(Nav::Insert);
        QVERIFY(drive::setCell(grid, 1, ColSetName, "Новый комплект"));
    }
    // The box reporting the refused save needs an Ok queued before the call.
    if (!ready)
        m_fx->dialogs->answer(Answer::Ok);
    // prepareTicketEditor returns whether the ticket editor may open. On success, the globals
    // checked below name the set and programme it will edit.
    QCOMPARE(fmQCardSet->prepareTicketEditor(), ready);
    // EditMode is set whenever a row was inserted, even if the database refused it.
    QCOMPARE(EditMode, editMode);
    QCOMPARE(m_fx->dialogs->messages().size(), ready ? 0 : 1);
    QVERIFY(!fmQCardSet->dstQCardSet->updatesPending());
    // In the clash case, the two stored sets are set 1 and the foreign set 21; the next check
    // shows the new set is absent.
    QCOMPARE(stored("QCardSet").size(), sets);
    QCOMPARE(stored("QCardSet").contains("21/Новый комплект/1/1"), ready && inserted);
    if (ready) {
        // A browsed row hands over existing set 1; a stored new set hands over code 21.
        QCOMPARE(CurQCardSetCode, editMode ? 21 : 1);
        QCOMPARE(CurProgCode, 1);
        QCOMPARE(CurProgLevel, 1);
    }
}

DODO_TEST_MAIN(TestQCardSet)
#include "tst_QCardSet.moc"
