// The protocol list against a fresh protocol database: ticking and deleting protocols with
// their rows in one transaction, the failure path, the delete's enabled state, the shown
// values and the testing program's view-only list.
#include "DBGrid.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "ProtFixture.h"
#include "ProtList.h"
#include "ProtView.h"
#include "ScriptedResponder.h"
#include "TestMain.h"

#include <QPushButton>
#include <QTest>

namespace {

// Protocols of the fixture besides the demo's 1, 2 and 3.
const QList<int> Added = {12, 15, 20, 40, 50};

// Scans the rows in order for the one whose PROTCODE equals code and returns its index, or -1 when
// no row matches; an empty data set also gives -1.
int rowOf(data::DataSet* ds, int code)
{
    for (int row = 0; row < ds->recordCount(); ++row)
        if (ds->valueAt(row, ds->fieldByName("PROTCODE").index()).toInt() == code)
            return row;
    return -1;
}

// Gives the row counts of one protocol in the tables Protocol, ProtTema, ProtDoc, ProtQuest and
// ProtAns, joined by '/'. For a protocol added in init that is "1/1/1/2/4": one protocol row, one
// theme, one document, two questions and two answers for each question. For a deleted protocol it
// is "0/0/0/0/0".
QString countsOf(fb::Database& db, int prot)
{
    QStringList counts;
    for (const char* table : {"Protocol", "ProtTema", "ProtDoc", "ProtQuest", "ProtAns"})
        counts << testenv::selectColumn(
                      db, QStringLiteral("select count(*) from %1 where ProtCode = %2")
                              .arg(QLatin1String(table))
                              .arg(prot))
                      .value(0);
    return counts.join('/');
}

// Closes the protocol view as soon as a modal loop shows it, noting what it showed.
struct ViewCloser
{
    bool shown = false;
    bool printShown = false;
    // Runs for each modal widget the loop shows and ignores any that is not the visible protocol
    // view; printShown is true when bPrint is not hidden.
    drive::WhenModal view{[this](QWidget*) {
        if (!fmProtView || !fmProtView->isVisible())
            return;
        shown = true;
        printShown = !fmProtView->findChild<QPushButton*>("bPrint")->isHidden();
    }};
};

} // namespace

// Each test gets its own fresh database from init and releases the list and the host in cleanup,
// so no test sees another's deletions.
class TestProtList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deletesTickedProtocolsInOneTransaction();
    void failedDeleteRollsBackAndShowsTheListAgain();
    void deleteFollowsTheTickedRows();
    void showsMarkAndDateFormatted();
    void viewOnlyListOpensProtocolsButDeletesNothing();
    void emptyDatabaseShowsEmptyList();

private:
    TfmProtList* openList();
    DBGrid* grid() const { return m_list->findChild<DBGrid*>("ehProt"); }
    void tick(int code, bool on = true);

    FreshDb m_fresh;
    QString m_path;
    std::unique_ptr<ProtHost> m_host;
    // A QPointer, so it becomes null once the list is destroyed and the delete in cleanup then
    // does nothing.
    QPointer<TfmProtList> m_list;
};

// Five protocols are added to the demo's three, so the list holds 8 rows. Each has a theme, a
// document, two questions and two answers per question. Protocol 20 gets the mark 3.456 so that
// the rounding of the shown mark can be checked.
void TestProtList::init()
{
    m_path = m_fresh.create(dbcreate::Kind::Prot, true);
    m_host = std::make_unique<ProtHost>(m_path);
    fb::Database& db = *m_host->DB_Prot();
    for (int code : Added) {
        prot::addProtocol(db, {.code = code, .mark = code == 20 ? 3.456 : 4});
        prot::addThemeAndDocument(db, code);
        for (int q = 1; q <= 2; ++q) {
            prot::addQuestion(db, {.prot = code, .code = q});
            prot::addAnswer(db, {.prot = code, .quest = q, .code = 1});
            prot::addAnswer(db, {.prot = code, .quest = q, .code = 2});
        }
    }
}

void TestProtList::cleanup()
{
    // The list is deleted before the host is released, while the database the host provides is
    // still open.
    delete m_list;
    m_host.reset();
}

TfmProtList* TestProtList::openList()
{
    m_list = new TfmProtList;
    // Sets the global form pointer as well, so code that reaches the list through fmProtList finds
    // this instance.
    fmProtList = m_list;
    m_list->show();
    return m_list;
}

void TestProtList::tick(int code, bool on)
{
    const int row = rowOf(m_list->dstProtList, code);
    // On failure QVERIFY2 returns only from this helper, but the test is still marked failed with
    // the missing code as its message.
    QVERIFY2(row >= 0, qPrintable(QString::number(code)));
    grid()->setRowSelected(row, on);
}

void TestProtList::deletesTickedProtocolsInOneTransaction()
{
    fb::Database& db = *m_host->DB_Prot();
    ScriptedResponder dialogs(true);
    openList();
    // The current record starts on the newest protocol, 50, not on the first row.
    QCOMPARE(m_list->dstProtList->fieldByName("PROTCODE").asInteger(), 50); // opens on the newest

    tick(12);
    tick(15);
    tick(40);

    // Refused first: nothing happens.
    dialogs.answer(dlg::Answer::No);
    // With No as the answer the question is shown but nothing is deleted, so protocol 12 still has
    // all of its rows.
    grid()->clickNavigatorButton(DBGrid::NavButton::Delete);
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(countsOf(db, 12), QString("1/1/1/2/4"));

    dialogs.answer(dlg::Answer::Yes);
    grid()->clickNavigatorButton(DBGrid::NavButton::Delete);
    QCOMPARE(dialogs.messages().size(), 2);
    const dlg::MessageRequest asked = dialogs.lastMessage();
    QCOMPARE(asked.caption, QString("Внимание!"));
    // The codes are listed in the order they were ticked, joined by commas with no spaces, and the
    // default button is the negative one.
    QCOMPARE(asked.text, QString("Удалить протоколы с кодами \"12,15,40\"?"));
    QCOMPARE(asked.icon, dlg::Icon::Question);
    QCOMPARE(asked.buttons, dlg::Buttons::YesNo);
    QVERIFY(asked.defaultButton == dlg::DefaultButton::Negative);

    // Every ticked protocol is gone from all five tables, while the unticked ones keep their rows.
    for (int code : {12, 15, 40})
        QCOMPARE(countsOf(db, code), QString("0/0/0/0/0"));
    for (int code : {1, 20, 50})
        QVERIFY(countsOf(db, code).startsWith("1/"));
    QCOMPARE(testenv::selectColumn(db, "select ProtCode from Protocol order by 1"),
             QStringList({"1", "2", "3", "20", "50"}));

    // After the delete the list is reopened with the 5 remaining rows. The current record is the
    // last one (recNo counts from 1), the ticks are cleared and the delete is disabled again.
    data::DataSet* list = m_list->dstProtList;
    QVERIFY(list->active());
    QCOMPARE(list->recordCount(), 5);
    QCOMPARE(list->recNo(), 5);
    QCOMPARE(list->fieldByName("PROTCODE").asInteger(), 50);
    QCOMPARE(grid()->selectedRowCount(), 0);
    QVERIFY(!grid()->navigatorButtonEnabled(DBGrid::NavButton::Delete));
}

void TestProtList::failedDeleteRollsBackAndShowsTheListAgain()
{
    fb::Database& db = *m_host->DB_Prot();
    // Another workstation holds protocol 40 changed and not yet committed: deleting that row
    // fails after the answers and questions of both protocols have already gone.
    std::unique_ptr<fb::Database> other = FreshDb::connect(m_path);
    // The update holds protocol 40's row locked for as long as this transaction stays open.
    fb::Transaction blocker(other.get());
    blocker.start();
    fb::executeImmediate(&blocker, "update Protocol set FIO = FIO where ProtCode = 40");

    ScriptedResponder dialogs(true);
    // Yes confirms the delete, and Ok dismisses the error message that follows.
    dialogs.answers({dlg::Answer::Yes, dlg::Answer::Ok});
    openList();
    tick(12);
    tick(40);
    grid()->clickNavigatorButton(DBGrid::NavButton::Delete);

    // Exactly two messages are shown: the confirmation and the error.
    QCOMPARE(dialogs.messages().size(), 2);
    QCOMPARE(dialogs.lastMessage().caption, QString("Ошибка"));
    // The fixed text with the reason below it, and the database's cause as the second
    // paragraph.
    const QStringList paragraphs = dialogs.lastMessage().text.split("\r\n\r\n");
    QCOMPARE(paragraphs.first(),
             QString("Ошибка при удалении\r\nЗапись в это же время изменяет другой пользователь."));
    QVERIFY2(paragraphs.size() == 2 &&
                 paragraphs[1].contains("update conflicts with concurrent update"),
             qPrintable(dialogs.lastMessage().text));
    QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Error);
    // Rolling back releases the lock held by the other connection.
    blocker.rollback();
    // These values are read before the disconnect below, which would end the list's transaction.
    const bool listOpen = m_list->dstProtList->active();
    const int listRows = m_list->dstProtList->recordCount();
    // Disconnecting commits the list's transaction, the database's default one: the failed
    // delete must have left nothing in it.
    db.disconnect();
    db.connect();

    // Protocol 12 is intact as well as protocol 40, so the rollback covers the whole delete and
    // not just the row that failed.
    QCOMPARE(countsOf(db, 12), QString("1/1/1/2/4"));
    QCOMPARE(countsOf(db, 40), QString("1/1/1/2/4"));
    QVERIFY(listOpen);
    QCOMPARE(listRows, 8);
}

void TestProtList::deleteFollowsTheTickedRows()
{
    ScriptedResponder dialogs(true); // any question here would fail the test
    openList();
    QPushButton* bDel = m_list->findChild<QPushButton*>("bDel");
    // bDel stays hidden, but its enabled state still follows the ticks, like the navigator's
    // delete.
    QVERIFY(bDel->isHidden());
    QVERIFY(!bDel->isEnabled());
    QVERIFY(!grid()->navigatorButtonEnabled(DBGrid::NavButton::Delete));

    tick(15);
    tick(20);
    QVERIFY(bDel->isEnabled());
    QVERIFY(grid()->navigatorButtonEnabled(DBGrid::NavButton::Delete));
    QVERIFY(grid()->allowedOperations().testFlag(DBGrid::Operation::Delete));

    tick(15, false);
    // It stays enabled while at least one row is still ticked.
    QVERIFY(bDel->isEnabled());
    tick(20, false);
    QVERIFY(!bDel->isEnabled());
    QVERIFY(!grid()->navigatorButtonEnabled(DBGrid::NavButton::Delete));
    QVERIFY(!grid()->allowedOperations().testFlag(DBGrid::Operation::Delete));

    // Nothing ticked: the delete asks nothing and deletes nothing.
    grid()->clickNavigatorButton(DBGrid::NavButton::Delete);
    QCOMPARE(dialogs.messages().size(), 0);
    QCOMPARE(m_list->dstProtList->recordCount(), 8);
}

void TestProtList::showsMarkAndDateFormatted()
{
    openList();
    const int row = rowOf(m_list->dstProtList, 20);
    // Column 3 shows a mark of 3.456 as "3,46", with two decimals and a comma, and a whole mark of
    // 4 as "4". Column 1 shows the date as dd.MM.yyyy. The calculated field clcMark holds the
    // rounded value.
    QCOMPARE(grid()->column(3).fieldName(), QString("MARK"));
    QCOMPARE(grid()->displayText(row, 3), QString("3,46"));
    QCOMPARE(grid()->displayText(rowOf(m_list->dstProtList, 12), 3), QString("4"));
    QCOMPARE(grid()->displayText(row, 1), QString("01.06.2025"));
    QVERIFY(!grid()->column(4).isVisible());
    const data::DataSet* ds = m_list->dstProtList;
    QCOMPARE(ds->valueAt(row, ds->fieldByName("clcMark").index()).toDouble(), 3.46);
}

void TestProtList::viewOnlyListOpensProtocolsButDeletesNothing()
{
    ScriptedResponder dialogs(true);
    openList();
    // Switching to view-only turns off multi-selection and editing, so the delete can neither be
    // enabled nor ask anything.
    m_list->setViewOnly();
    QVERIFY(!grid()->multiSelect());
    QVERIFY(grid()->isReadOnly());
    QVERIFY(!grid()->editing());
    QVERIFY(!grid()->navigatorButtonEnabled(DBGrid::NavButton::Delete));
    grid()->clickNavigatorButton(DBGrid::NavButton::Delete);
    QCOMPARE(dialogs.messages().size(), 0);

    const int row = rowOf(m_list->dstProtList, 2);
    ViewCloser closer;
    // The cell button opens the protocol view in a modal loop; closer records whether it appeared
    // and whether it offered printing.
    QVERIFY(grid()->clickCellButton(row, 0));
    QVERIFY(closer.shown);
    QVERIFY(closer.printShown);
    // Opening the view leaves the protocol's code and its mode on the host, and fmProtView is null
    // again once the view has closed.
    QCOMPARE(m_host->CurProtCode, 2);
    QVERIFY(m_host->QCardMode); // protocol 2 was an examination by ticket
    QVERIFY(!fmProtView);
    // All 8 protocols are still stored.
    QCOMPARE(testenv::selectColumn(*m_host->DB_Prot(), "select count(*) from Protocol"),
             QStringList{"8"});
}

void TestProtList::emptyDatabaseShowsEmptyList()
{
    // The old host is released before a host is made over a database created without demo rows.
    m_host.reset();
    m_host = std::make_unique<ProtHost>(m_fresh.create(dbcreate::Kind::Prot, false));
    ScriptedResponder dialogs(true);
    openList();
    QVERIFY(m_list->dstProtList->active());
    QCOMPARE(m_list->dstProtList->recordCount(), 0);
    ViewCloser closer;
    // Clicks the cell button of a row that does not exist. The short wait lets any queued event
    // run before checking that no view opened and CurProtCode stayed 0.
    grid()->clickCellButton(0, 0);
    QTest::qWait(10);
    QVERIFY(!closer.shown);
    QCOMPARE(m_host->CurProtCode, 0);
}

DODO_TEST_MAIN(TestProtList)
#include "tst_ProtList.moc"
