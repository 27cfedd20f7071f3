// The ticket editor over the testing fixture's set 1 (tickets 1 and 2, item 1 on ticket 1):
// numbering and the collision rule, items added and removed, deletes, refused writes that
// leave nothing behind, the read-only view and the printed set.
#include "DBGrid.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "InOrder.h"
#include "PdfText.h"
#include "Preview.h"
#include "QCard.h"
#include "QCardSet.h"
#include "TestMain.h"
#include "TestingFixture.h"
#include "ViewAllAns.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using dlg::Answer;
using Nav = DBGrid::NavButton;

namespace {
// Tests the ticket editor opened from the ticket-set list over the testing fixture's set 1. Each
// test gets a fresh fixture in init, and cleanup deletes the editor, the set list and the fixture.
// openEditor builds the set list, optionally puts it into edit through its navigator, lets it
// prepare the editor and shows the editor over the list's data sources. Boxes are answered in
// advance through the fixture's scripted dialogs, which also record every message shown. Checks
// compare the form's datasets and grid text with the rows read back from the database file.
constexpr int TicketColNumber = 0;
// Column of the ticket grid that shows how many items the ticket holds; tests compare it with the
// QCardList rows stored for that ticket.
constexpr int TicketColCount = 2;
// Tail of the box shown when a typed ticket number is taken; numbering puts "Билет с кодом 1" in
// front of it for the full text.
const QString TakenNumber =
    QStringLiteral(" уже существует\r\nАвтоматически устанавливается доступный код.");
} // namespace

// Every slot starts from the fixture's data: set 1 with tickets 1 and 2, and item 1 on ticket 1.
class TestQCard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void numbering_data();
    void numbering();
    void numberTakenOutIsRefused();
    void refusedTicketWriteLeavesNothing_data();
    void refusedTicketWriteLeavesNothing();
    void deleteTicket_data();
    void deleteTicket();
    void itemsAddedAndRemoved();
    void refusedItemWritesRollBack();
    void viewModeChangesNothing();
    void itemViews();
    void search_data();
    void search();
    void openedFromSetList();
    void printedSet();

private:
    // Edit mode is chosen by pressing the set grid's Edit button before the editor is prepared;
    // without it the editor opens read-only. It returns nullptr when the set list refuses to
    // prepare the editor, so callers wrap it in QVERIFY. The forms go into the globals that
    // cleanup deletes.
    TfmQCard* openEditor(bool editMode = true)
    {
        fmQCardSet = new TfmQCardSet;
        if (editMode)
            drive::grid(fmQCardSet, "ehQCardSet")->clickNavigatorButton(Nav::Edit);
        if (!fmQCardSet->prepareTicketEditor())
            return nullptr;
        fmQCard = new TfmQCard(fmQCardSet, fmQCardSet->dsProg, fmQCardSet->dataSource());
        fmQCard->show();
        return fmQCard;
    }
    // Reads the whole table in the order of its first three columns, as "a/b/c" strings. A QCard
    // row reads as set code, ticket code and an empty name, so "1/2/" is ticket 2 of set 1.
    QStringList stored(const char* table) const
    {
        return testenv::selectRows(m_fx->path,
                                   QStringLiteral("select * from %1 order by 1, 2, 3").arg(table));
    }
    // Returns null when the editor has no button of that name, and callers dereference the result
    // without a check.
    QPushButton* button(const char* name) const
    {
        return fmQCard->findChild<QPushButton*>(QLatin1String(name));
    }
    // Puts the programme's item list on an item of theme 1, document 1 (codes 1 to 3).
    void pickItem(int code) { QVERIFY(fmQCard->dstQuest->locate("SYSQUESTCODE", code)); }

    // Rebuilt for every test, so no test sees data written by another.
    std::unique_ptr<TestingFixture> m_fx;
};

void TestQCard::init()
{
    m_fx = std::make_unique<TestingFixture>();
}

void TestQCard::cleanup()
{
    // The editor goes first because it was built over the set list's data sources.
    delete fmQCard;
    delete fmQCardSet;
    m_fx.reset();
}

void TestQCard::numbering_data()
{
    QTest::addColumn<QStringList>("before");  // run before the editor opens
    QTest::addColumn<int>("row");             // the ticket renumbered; -1: a new ticket
    QTest::addColumn<QString>("number");      // the number typed
    QTest::addColumn<QString>("message");     // the box shown, empty: none
    QTest::addColumn<QStringList>("tickets"); // QCard rows stored
    QTest::addColumn<QStringList>("items");   // QCardList rows stored

    const QStringList item{"1/1/1/1"};
    // Fixture tickets 1 and 2: the largest is 2, so Insert alone stores ticket 3 with no Post, and
    // item 1 stays on ticket 1.
    QTest::newRow("new: largest + 1") << QStringList() << -1 << ""
                                      << "" << QStringList{"1/1/", "1/2/", "1/3/"} << item;
    // Ticket 2 becomes 5 and the largest is then 5, so the new ticket is 6 and number 2 is not
    // reused.
    QTest::newRow("new: gaps not reused")
        << QStringList{"update QCard set QCardCode = 5 where QCardCode = 2"} << -1 << ""
        << "" << QStringList{"1/1/", "1/5/", "1/6/"} << item;
    QTest::newRow("new: empty set starts at 1") << QStringList{"delete from QCard"} << -1 << ""
                                                << "" << QStringList{"1/1/"} << QStringList();
    // Ticket 2 (row 1) is renumbered to 7, which is free, so no box appears.
    QTest::newRow("renumbered to a free number") << QStringList() << 1 << "7"
                                                 << "" << QStringList{"1/1/", "1/7/"} << item;
    // Ticket 2 typed as 1 collides with ticket 1. The box shows, and the code set instead is 3,
    // the largest plus one, so the rows are 1 and 3.
    QTest::newRow("renumbered to a taken number")
        << QStringList() << 1 << "1"
        << "Билет с кодом 1" + TakenNumber << QStringList{"1/1/", "1/3/"} << item;
    // Row 0 is ticket 1, which holds item 1. Its QCardList row "1/1/1/1" becomes "1/9/1/1" along
    // with the ticket.
    QTest::newRow("items follow a renumbered ticket")
        << QStringList() << 0 << "9"
        << "" << QStringList{"1/2/", "1/9/"} << QStringList{"1/9/1/1"};
}

void TestQCard::numbering()
{
    QFETCH(QStringList, before);
    QFETCH(int, row);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QStringList, tickets);
    QFETCH(QStringList, items);
    // Runs before the editor opens, so the editor reads the changed data.
    if (!before.isEmpty())
        testenv::execute(m_fx->path, before);
    QVERIFY(openEditor());
    DBGrid* grid = drive::grid(fmQCard, "ehQCard");
    if (row < 0) {
        grid->clickNavigatorButton(Nav::Insert);
    } else {
        // recNo counts from 1 and grid rows from 0, hence the +1.
        fmQCard->dstQCard->setRecNo(row + 1);
        grid->clickNavigatorButton(Nav::Edit);
        QVERIFY(drive::setCell(grid, row, TicketColNumber, number));
        // The answer is queued before Post because the box is modal and only the scripted
        // responder closes it.
        if (!message.isEmpty())
            m_fx->dialogs->answer(Answer::Ok);
        grid->clickNavigatorButton(Nav::Post);
    }
    // Exactly one box when a message is expected, and none otherwise.
    QCOMPARE(m_fx->dialogs->messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_fx->dialogs->lastMessage().text, message);
    QVERIFY(!fmQCard->dstQCard->isEditing());
    QVERIFY(!fmQCard->dstQCard->updatesPending());
    QCOMPARE(stored("QCard"), tickets);
    QCOMPARE(stored("QCardList"), items);
    // The grid shows the ticket as stored, with its item count read again.
    const int current = fmQCard->dstQCard->currentRow();
    const QString shownNumber = grid->displayText(current, TicketColNumber);
    QVERIFY2(tickets.contains("1/" + shownNumber + "/"), qPrintable(shownNumber));
    // QCardList rows begin with set code and ticket code, so "^1/N/" picks the items on the shown
    // ticket N.
    const int onTicket = items.filter(QRegularExpression("^1/" + shownNumber + "/")).size();
    QCOMPARE(grid->displayText(current, TicketColCount), QString::number(onTicket));
    QCOMPARE(fmQCard->dstQCardList->recordCount(), onTicket);
}

// A ticket without its number is refused, naming the column as the grid shows it; it waits in
// edit with nothing stored.
void TestQCard::numberTakenOutIsRefused()
{
    QVERIFY(openEditor());
    DBGrid* grid = drive::grid(fmQCard, "ehQCard");
    const QStringList tickets = stored("QCard");
    // recNo 2 is ticket 2, shown in grid row 1.
    fmQCard->dstQCard->setRecNo(2);
    grid->clickNavigatorButton(Nav::Edit);
    QVERIFY(drive::setCell(grid, 1, TicketColNumber, QString()));
    m_fx->dialogs->answer(Answer::Ok);
    grid->clickNavigatorButton(Nav::Post);
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QCOMPARE(m_fx->dialogs->lastMessage().text,
             QStringLiteral("Запись не сохранена.\r\n\r\nПоле \"Номер билета\" должно быть "
                            "заполнено."));
    // After the refusal the row is still being edited, so the user can type a number; the stored
    // table is unchanged.
    QVERIFY(fmQCard->dstQCard->isEditing());
    QCOMPARE(stored("QCard"), tickets);
}

// Another attachment holds what the write needs: the database refuses it, the error is
// shown, and nothing of it stays in the cache, the transaction or the database.
void TestQCard::refusedTicketWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<Nav>("button");
    QTest::addColumn<QList<Answer>>("answers");
    // Ticket 3 is being written and not committed: the new ticket takes that number.
    QTest::newRow("new ticket") << "insert into QCard values (1, 3, 'Чужой')" << Nav::Insert
                                << QList<Answer>{Answer::Ok};
    // The other attachment updates ticket 2 without committing, so deleting it conflicts. Yes
    // answers the delete question and Ok the error box.
    QTest::newRow("delete") << "update QCard set QCardName = 'x' where QCardCode = 2" << Nav::Delete
                            << QList<Answer>{Answer::Yes, Answer::Ok};
}

void TestQCard::refusedTicketWriteLeavesNothing()
{
    QFETCH(QString, held);
    QFETCH(Nav, button);
    QFETCH(QList<Answer>, answers);
    QVERIFY(openEditor());
    // Holds its uncommitted write until release, keeping the conflicting row busy while the editor
    // writes.
    testenv::RowLock other(m_fx->path, held);
    fmQCard->dstQCard->setRecNo(2);
    for (Answer a : answers)
        m_fx->dialogs->answer(a);
    drive::grid(fmQCard, "ehQCard")->clickNavigatorButton(button);
    // One box per queued answer: only the error for the new ticket; the question and then the
    // error for the delete.
    QCOMPARE(m_fx->dialogs->messages().size(), answers.size());
    QCOMPARE(m_fx->dialogs->lastMessage().icon, dlg::Icon::Error);
    QVERIFY(!fmQCard->dstQCard->isEditing());
    QVERIFY(!fmQCard->dstQCard->updatesPending());
    // The cache is back to the fixture's two tickets, with no half-written row left.
    QCOMPARE(fmQCard->dstQCard->recordCount(), 2);
    other.release();
    // Once the other attachment lets go, only tickets 1 and 2 are stored, so neither write left a
    // row behind.
    QCOMPARE(stored("QCard"), QStringList({"1/1/", "1/2/"}));
    // The next ticket is stored as usual, and only it.
    drive::grid(fmQCard, "ehQCard")->clickNavigatorButton(Nav::Insert);
    // The next insert gets number 3 and is stored alone, so the refused write left nothing queued.
    QCOMPARE(stored("QCard"), QStringList({"1/1/", "1/2/", "1/3/"}));
}

void TestQCard::deleteTicket_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("tickets");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("currentAfter"); // recNo
    const QStringList both{"1/1/", "1/2/"};
    // Answering No keeps both tickets, and ticket 2 stays current.
    QTest::newRow("no") << 1 << Answer::No << "Удалить\r\n\"Билет № 2\"?" << both
                        << QStringList{"1/1/1/1"} << 2;
    // Deleting the last ticket moves the current row back to ticket 1.
    QTest::newRow("yes, the last") << 1 << Answer::Yes << "Удалить\r\n\"Билет № 2\"?"
                                   << QStringList{"1/1/"} << QStringList{"1/1/1/1"} << 1;
    // Deleting ticket 1 also removes its QCardList row. Ticket 2 is then the only row, at recNo 1.
    QTest::newRow("yes, the first with its items")
        << 0 << Answer::Yes << "Удалить\r\n\"Билет № 1\"?" << QStringList{"1/2/"} << QStringList()
        << 1;
}

void TestQCard::deleteTicket()
{
    QFETCH(int, row);
    QFETCH(Answer, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, tickets);
    QFETCH(QStringList, items);
    QFETCH(int, currentAfter);
    QVERIFY(openEditor());
    fmQCard->dstQCard->setRecNo(row + 1);
    m_fx->dialogs->answer(answer);
    drive::grid(fmQCard, "ehQCard")->clickNavigatorButton(Nav::Delete);
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QCOMPARE(m_fx->dialogs->lastMessage().text, question);
    // In every case nothing is left waiting to be written.
    QVERIFY(!fmQCard->dstQCard->updatesPending());
    QCOMPARE(fmQCard->dstQCard->recordCount(), tickets.size());
    QCOMPARE(fmQCard->dstQCard->recNo(), currentAfter);
    QCOMPARE(stored("QCard"), tickets);
    QCOMPARE(stored("QCardList"), items);
}

void TestQCard::itemsAddedAndRemoved()
{
    QVERIFY(openEditor());
    DBGrid* tickets = drive::grid(fmQCard, "ehQCard");
    QPushButton* bAdd = button("bAdd");
    QPushButton* bReduce = button("bReduce");

    // Ticket 1 holds item 1: adding it again is refused with its code and level.
    pickItem(1);
    m_fx->dialogs->answer(Answer::Ok);
    drive::click(fmQCard, "bAdd");
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QCOMPARE(
        m_fx->dialogs->lastMessage().text,
        QStringLiteral("Тестовое задание с кодом 1 и уровнем доступа 1\r\nуже внесено в билет"));
    // The refused add wrote nothing; ticket 1 still holds only item 1.
    QCOMPARE(stored("QCardList"), QStringList{"1/1/1/1"});

    pickItem(3);
    drive::click(fmQCard, "bAdd");
    // The new row reads as set 1, ticket 1, item 3, and the ticket's count in grid row 0 rises to
    // 2.
    QCOMPARE(stored("QCardList"), QStringList({"1/1/1/1", "1/1/3/1"}));
    QCOMPARE(fmQCard->dstQCardList->recordCount(), 2);
    QCOMPARE(tickets->displayText(0, TicketColCount), QStringLiteral("2"));

    // Ticket 2 is empty: nothing to remove; the same item may go on it.
    fmQCard->dstQCard->setRecNo(2);
    QVERIFY(bAdd->isEnabled());
    QVERIFY(!bReduce->isEnabled());
    pickItem(1);
    drive::click(fmQCard, "bAdd");
    QCOMPARE(stored("QCardList"), QStringList({"1/1/1/1", "1/1/3/1", "1/2/1/1"}));
    QCOMPARE(tickets->displayText(1, TicketColCount), QStringLiteral("1"));
    QVERIFY(bReduce->isEnabled());

    // Removing takes the current item of the ticket and asks nothing.
    fmQCard->dstQCard->setRecNo(1);
    QVERIFY(fmQCard->dstQCardList->locate("SYSQUESTCODE", 1));
    drive::click(fmQCard, "bReduce");
    // Still the single message from the refused add earlier, so the removal asked nothing.
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QCOMPARE(stored("QCardList"), QStringList({"1/1/3/1", "1/2/1/1"}));
    QCOMPARE(fmQCard->dstQCardList->recordCount(), 1);
    QCOMPARE(tickets->displayText(0, TicketColCount), QStringLiteral("1"));
    // The removal's transaction is finished, not left open.
    QVERIFY(!dm->IBTransaction2->active());

    // A ticket being edited takes no items; an empty programme list neither.
    tickets->clickNavigatorButton(Nav::Edit);
    QVERIFY(drive::setCell(tickets, 0, TicketColNumber, "4"));
    QVERIFY(!bAdd->isEnabled());
    tickets->clickNavigatorButton(Nav::Cancel);
    QVERIFY(bAdd->isEnabled());
    fmQCard->dstQuest->close();
    QVERIFY(!bAdd->isEnabled());
}

// A write of an item that the database refuses is rolled back and told; nothing of it stays.
void TestQCard::refusedItemWritesRollBack()
{
    QVERIFY(openEditor());
    // Another attachment removed ticket 2 after the editor read it.
    testenv::execute(m_fx->path, "delete from QCard where QCardCode = 2");
    fmQCard->dstQCard->setRecNo(2);
    pickItem(2);
    m_fx->dialogs->answer(Answer::Ok);
    drive::click(fmQCard, "bAdd");
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QCOMPARE(m_fx->dialogs->lastMessage().icon, dlg::Icon::Error);
    QVERIFY(!dm->IBTransaction2->active());
    QCOMPARE(stored("QCardList"), QStringList{"1/1/1/1"});

    // Another attachment holds ticket 1's item: the removal fails and says so.
    fmQCard->dstQCard->setRecNo(1);
    // Holds ticket 1's only QCardList row, so the removal runs into a concurrent update.
    testenv::RowLock other(m_fx->path,
                           "update QCardList set SysQuestLevel = 1 where QCardCode = 1");
    m_fx->dialogs->answer(Answer::Ok);
    drive::click(fmQCard, "bReduce");
    QCOMPARE(m_fx->dialogs->messages().size(), 2);
    // The fixed text with the reason below it, and the database's cause as the second
    // paragraph.
    const QStringList paragraphs = m_fx->dialogs->lastMessage().text.split("\r\n\r\n");
    QCOMPARE(
        paragraphs.first(),
        QStringLiteral("Ошибка удаления\r\nЗапись в это же время изменяет другой пользователь."));
    // The database's conflict text must be the second and last paragraph; the whole message is
    // printed if not.
    QVERIFY2(paragraphs.size() == 2 &&
                 paragraphs[1].contains("update conflicts with concurrent update"),
             qPrintable(m_fx->dialogs->lastMessage().text));
    QVERIFY(!dm->IBTransaction2->active());
    QCOMPARE(fmQCard->dstQCardList->recordCount(), 1);
    other.release();
    QCOMPARE(stored("QCardList"), QStringList{"1/1/1/1"});
}

void TestQCard::viewModeChangesNothing()
{
    // In view mode the navigator's Insert and the direct calls to the add and remove handlers
    // change neither table, while printing stays enabled.
    QVERIFY(openEditor(false));
    QCOMPARE(fmQCard->windowTitle(), QStringLiteral("Просмотр комплекта билетов"));
    QVERIFY(!button("bAdd")->isEnabled());
    QVERIFY(!button("bReduce")->isEnabled());
    QVERIFY(drive::grid(fmQCard, "ehQCard")->isReadOnly());
    drive::grid(fmQCard, "ehQCard")->clickNavigatorButton(Nav::Insert);
    fmQCard->bAddClick();
    fmQCard->bReduceClick();
    QCOMPARE(stored("QCard"), QStringList({"1/1/", "1/2/"}));
    QCOMPARE(stored("QCardList"), QStringList{"1/1/1/1"});
    QVERIFY(button("bPrint")->isEnabled());
}

// The document and picture buttons of an item act only in the current row and only when the
// item has one; the all-answers view follows the programme's current item while it is ticked.
void TestQCard::itemViews()
{
    // Item 2 gets a help file, items 1 and 3 a picture, and item 1 is stored with type 0.
    testenv::execute(m_fx->path, {"update Quest set HelpFile = 'pb.htm#p2' where SysQuestCode = 2",
                                  "update Quest set PictFile = '.png' where SysQuestCode in (1, 3)",
                                  "update Quest set QuestType = 0 where SysQuestCode = 1"});
    QVERIFY(openEditor(false));
    DBGrid* items = drive::grid(fmQCard, "ehQuestList");
    const int text = items->columnIndex(items->columnByField("QUESTTEXT"));
    // An item stored with type 0 is a choice item in both lists.
    for (DBGrid* grid : {items, drive::grid(fmQCard, "ehQCardList")})
        QCOMPARE(grid->cellParams(0, grid->columnIndex(grid->columnByField("QUESTTYPE"))).text,
                 QStringLiteral("Выбор"));
    QCOMPARE(fmQCard->dstQuest->recNo(), 1);
    // Item 1 has a picture and no help file, so in the current row button 0 (document) is off and
    // button 1 (picture) is on.
    QVERIFY(!items->cellButtonEnabled(0, text, 0));
    QVERIFY(items->cellButtonEnabled(0, text, 1));
    QVERIFY(!items->cellButtonEnabled(1, text, 0)); // not the current row
    // Moving to item 2, which has a help file and no picture, turns its document button on and its
    // picture button off.
    pickItem(2);
    QVERIFY(items->cellButtonEnabled(1, text, 0));
    QVERIFY(!items->cellButtonEnabled(1, text, 1));
    DBGrid* onTicket = drive::grid(fmQCard, "ehQCardList");
    // The ticket's own list shows item 1, so its picture button is on.
    QVERIFY(onTicket->cellButtonEnabled(
        0, onTicket->columnIndex(onTicket->columnByField("QUESTTEXT")), 1));

    auto* all = drive::child<QCheckBox>(fmQCard, "cbAllAnsQuest");
    // Ticking opens the all-answers view, and it takes the programme's current item, 2, as
    // CurSysQuestCode.
    all->click();
    QVERIFY(fmViewAllAns);
    QCOMPARE(CurSysQuestCode, 2);
    pickItem(3);
    QCOMPARE(CurSysQuestCode, 3);
    all->click();
    // After unticking, the test waits for the view to go. A later move to item 1 then leaves
    // CurSysQuestCode at 3.
    QTRY_VERIFY(!fmViewAllAns);
    pickItem(1);
    QCOMPARE(CurSysQuestCode, 3);
}

// Searching looks at the programme's items only; a found item is shown in the three lists.
void TestQCard::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // the box shown, empty: none
    QTest::addColumn<QString>("counter");
    QTest::addColumn<int>("current"); // the item the programme's list stands on
    QTest::newRow("code") << "5"
                          << ""
                          << "1 из 1" << 5;
    QTest::newRow("code outside the programme") << "20"
                                                << "Запись с кодом: 20 не найдена"
                                                << "" << 1;
    // "особое" in lower case finds items 9 and 12, both set to "Особое задание", so the counter
    // reads "1 из 2" and item 9 is current.
    QTest::newRow("text") << "особое"
                          << ""
                          << "1 из 2" << 9;
    QTest::newRow("text outside the programme") << "чужое"
                                                << "Запись с текстом:\r\n\"чужое\"\r\nне найдена"
                                                << "" << 1;
    // Item 21 is added to the programme but lies in a document the theme is not linked to. The box
    // says it is unavailable, and the list stays on item 1.
    QTest::newRow("document not linked to the theme")
        << "21"
        << "Запись с кодом: 21 уровня 1 недоступна в текущем режиме"
        << "1 из 1" << 1;
}

void TestQCard::search()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, counter);
    QFETCH(int, current);
    // Written before the editor opens, so its lists include the new items.
    testenv::execute(m_fx->path,
                     {"update Quest set QuestText = 'Особое задание' where SysQuestCode in (9, 12)",
                      testenv::questRow(20, 1, 1, 1, 1, 1, 20, "Чужое задание"),
                      testenv::questRow(21, 1, 3, 1, 1, 1, 21, "Задание"),
                      "insert into QuestProg values (1, 1, 21, 1)"});
    QVERIFY(openEditor(false));
    if (!message.isEmpty())
        m_fx->dialogs->answer(Answer::Ok);
    {
        // The watcher runs the lambda inside the search dialog's modal loop. The block ends it
        // before the results are checked.
        drive::WhenModal dialog([text](QWidget* form) {
            drive::child<QLineEdit>(form, "edCode")->setText(text);
            drive::click(form, "bFind");
        });
        drive::click(fmQCard, "bFind");
        QVERIFY(dialog.shown());
    }
    QCOMPARE(m_fx->dialogs->messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_fx->dialogs->lastMessage().text, message);
    QCOMPARE(drive::child<QLabel>(fmQCard, "lbFoundCnt")->text(), counter);
    QCOMPARE(fmQCard->dstQuest->fieldByName("SYSQUESTCODE").asInteger(), current);
    // Only the text search has a second hit. Next moves to item 12, which belongs to theme 2, and
    // the theme list follows.
    if (counter == "1 из 2") {
        drive::click(fmQCard, "bNext");
        QCOMPARE(fmQCard->dstQuest->fieldByName("SYSQUESTCODE").asInteger(), 12);
        QCOMPARE(fmQCard->dstTema->fieldByName("TEMACODE").asInteger(), 2);
    }
}

void TestQCard::openedFromSetList()
{
    // The name is changed in the set grid while in edit, and the editor is then opened from that
    // cell's button.
    fmQCardSet = new TfmQCardSet;
    DBGrid* sets = drive::grid(fmQCardSet, "ehQCardSet");
    constexpr int ColSetName = 1;
    QVERIFY(sets->cellButtonEnabled(0, ColSetName));
    QString caption;
    QString setName;
    QString progName;
    {
        drive::WhenModal editor([&](QWidget* form) {
            caption = form->windowTitle();
            setName = drive::child<QLineEdit>(form, "edCardSet")->text();
            progName = drive::child<QLineEdit>(form, "edProg")->text();
            // Opened in edit mode: a ticket is added; the list counts it on return.
            drive::grid(form, "ehQCard")->clickNavigatorButton(Nav::Insert);
            drive::click(form, "bExit");
        });
        sets->clickNavigatorButton(Nav::Edit);
        QVERIFY(drive::setCell(sets, 0, ColSetName, "Комплект мастеров участка"));
        QVERIFY(sets->clickCellButton(0, ColSetName));
        QVERIFY(editor.shown());
        // The editor shows the name typed in the set row before anything was saved. On return the
        // set row is stored with that name.
        QCOMPARE(editor.formClass(), QStringLiteral("TfmQCard"));
    }
    QCOMPARE(caption, QStringLiteral("Формирование билетов"));
    QCOMPARE(setName, QStringLiteral("Комплект мастеров участка"));
    QCOMPARE(progName, QStringLiteral("Охрана труда для мастеров"));
    QCOMPARE(stored("QCardSet"), QStringList{"1/Комплект мастеров участка/1/1"});
    // Two fixture tickets plus the one inserted in the editor give a count of 3.
    QCOMPARE(sets->displayText(0, 2), QStringLiteral("3"));
    // The editor is gone once it closes, and the global no longer points at it.
    QVERIFY(!fmQCard);
}

void TestQCard::printedSet()
{
    QVERIFY(openEditor(false));
    QString text;
    {
        drive::WhenModal preview([&](QWidget* form) {
            auto* p = qobject_cast<report::Preview*>(form);
            QVERIFY(p);
            // The preview's document is written to a PDF in the fixture's directory, and its text
            // lines are read back.
            text =
                testenv::textLines(testenv::pdfText(p->document(), m_fx->fresh.dir() + "/set.pdf"))
                    .join(u'\n');
        });
        drive::click(fmQCard, "bPrint");
        QVERIFY(preview.shown());
    }
    QString missing;
    // The headings must appear in this order. missing receives the first one not found, and the
    // message shows it with the full text.
    QVERIFY2(testenv::inOrder(text,
                              {"КОМПЛЕКТ БИЛЕТОВ", "Название: Комплект мастеров", "БИЛЕТ № 1",
                               "Тема: Охрана труда", "ТЕСТОВОЕ ЗАДАНИЕ № 1", "Код задания/ур:1/1",
                               "БИЛЕТ № 2"},
                              &missing),
             qPrintable(missing + "\n---\n" + text));
    // Only ticket 1 holds an item, so the whole set prints one item heading.
    QCOMPARE(text.count("ТЕСТОВОЕ ЗАДАНИЕ"), 1);
    // Ticket 2 has no items, so the text ends with its heading and name label.
    QVERIFY(text.trimmed().endsWith("БИЛЕТ № 2\nНазвание:"));

    // A set without tickets is not printed.
    testenv::execute(m_fx->path, "delete from QCard");
    // Reopened so the editor sees that every ticket was deleted.
    fmQCard->dstQCard->close();
    fmQCard->dstQCard->open();
    m_fx->dialogs->answer(Answer::Ok);
    drive::click(fmQCard, "bPrint");
    // With no tickets, printing shows only this box.
    QCOMPARE(m_fx->dialogs->lastMessage().text,
             QStringLiteral("В комплекте нет ни одного билета."));
}

DODO_TEST_MAIN(TestQCard)
#include "tst_QCard.moc"
