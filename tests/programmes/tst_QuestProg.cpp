// The programmes of a test item, driven through the main menu on a fresh question bank with
// scripted boxes; QuestProg and TaskList are read over a connection of their own.
#include "TestMain.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "MembershipFixture.h"
#include "QuestProg.h"
#include "SqlRows.h"
#include "ViewAllAns.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Every test function runs between init, which calls m.start(), and cleanup, which calls m.stop(),
// so each data row gets its own run of the fixture m. The final selects read the database at
// m.path after the form has closed.
class TestQuestProg : public QObject
{
    Q_OBJECT
    mrows::Forms m;

    // Opens the form "nTrainingProgEnableProgTask" and hands it to action. Every test does its
    // work inside such a callback.
    static void onForm(const std::function<void(QWidget*)>& action)
    {
        mrows::Forms::open("nTrainingProgEnableProgTask", action);
    }
    // Returns the data set behind the named grid. The tests choose rows by calling locate on it.
    static data::DataSetBase* list(QWidget* form, const char* grid)
    {
        return mrows::Forms::list(form, grid);
    }
    static QVariantList codes(QWidget* form, const char* grid)
    {
        // Reads the ProgCode of each row in list order, so comparisons with the expected lists
        // depend on order as well as content.
        return mrows::Forms::column(form, grid, "ProgCode");
    }
    // Which of "<", "<<", ">", ">>" a user can click.
    static QString buttons(QWidget* form)
    {
        // Builds one '1' or '0' per button, in the order bAdd, bAddAll, bDel, bDelAll. For
        // example, "0011" means only bDel and bDelAll can be clicked.
        QString states;
        for (const char* name : {"bAdd", "bAddAll", "bDel", "bDelAll"})
            states += drive::child<QPushButton>(form, name)->isEnabled() ? '1' : '0';
        return states;
    }
    // Puts the lists on the item (theme, document and item code, all of level 1).
    static void goToItem(QWidget* form, int tema, int doc, int item)
    {
        // A failed QVERIFY returns only from this helper. The caller keeps running, but the test
        // is already marked failed.
        QVERIFY(list(form, "ehTemaList")->locate("TemaCode;TemaLevel", {tema, 1}));
        QVERIFY(list(form, "ehDocList")->locate("DocCode;DocLevel", {doc, 1}));
        // An item of 0 leaves the item list where it lands once the document is chosen, as the "no
        // item" row needs.
        if (item)
            QVERIFY(list(form, "ehQuestList")->locate("SysQuestCode;SysQuestLevel", {item, 1}));
    }
    static QString position(QWidget* form)
    {
        const auto value = [form](const char* grid, const char* field) {
            return list(form, grid)->fieldByName(QLatin1String(field)).asString();
        };
        // Joins the current TemaCode, DocCode and SysQuestCode with '/'. For example, theme 2,
        // document 1, item 5 gives "2/1/5", the form of the expected positions.
        return value("ehTemaList", "TemaCode") + '/' + value("ehDocList", "DocCode") + '/' +
               value("ehQuestList", "SysQuestCode");
    }

private slots:
    void init() { m.start(); }
    void cleanup() { m.stop(); }

    void programmeLists_data();
    void programmeLists();
    void searchWholeBank_data();
    void searchWholeBank();
    void changes_data();
    void changes();
    void failingDetachChangesNothing();
    void answersAndDocumentButton();
};

// holding is what ehProgAdd should list and lacking what ehProgDel should list. In "in one", item
// 3 is held by P only, so both lists have rows and all four buttons are on ("1111"). In "in every
// programme", ehProgDel is empty, so bAdd and bAddAll are off ("0011").
void TestQuestProg::programmeLists_data()
{
    QTest::addColumn<int>("tema");
    QTest::addColumn<int>("doc");
    QTest::addColumn<int>("item");
    QTest::addColumn<QVariantList>("holding");
    QTest::addColumn<QVariantList>("lacking");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("in every programme")
        << 1 << 1 << 1 << QVariantList{mrows::P, mrows::Q, mrows::R} << QVariantList{} << "0011";
    QTest::newRow("in one") << 1 << 2 << 3 << QVariantList{mrows::P}
                            << QVariantList{mrows::Q, mrows::R} << "1111";
    QTest::newRow("in none") << 2 << 1 << 6 << QVariantList{}
                             << QVariantList{mrows::P, mrows::Q, mrows::R} << "1100";
    QTest::newRow("no item") << 2 << 2 << 0 << QVariantList{} << QVariantList{} << "0000";
}

// The lists hold the programmes of CurLevel and above with and without the current item
// (never S, below it), and the buttons follow them.
void TestQuestProg::programmeLists()
{
    QFETCH(int, tema);
    QFETCH(int, doc);
    QFETCH(int, item);
    QFETCH(QVariantList, holding);
    QFETCH(QVariantList, lacking);
    QFETCH(QString, buttons);
    onForm([&](QWidget* form) {
        // The window title is checked first, so a wrong form fails here before any list is read.
        QCOMPARE(form->windowTitle(),
                 QStringLiteral("Подключение/отключение программ для задания"));
        goToItem(form, tema, doc, item);
        QCOMPARE(codes(form, "ehProgAdd"), holding);
        QCOMPARE(codes(form, "ehProgDel"), lacking);
        QCOMPARE(TestQuestProg::buttons(form), buttons);
    });
}

void TestQuestProg::searchWholeBank_data()
{
    // text is typed into the find dialog's edCode. found is the expected position afterwards, and
    // counter is the expected lbFoundCnt text. An empty counter marks the row where a message box
    // is expected and the lists stay at 1/1/1.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("counter");
    QTest::newRow("by code") << "5"
                             << "2/1/5"
                             << "1 из 1";
    QTest::newRow("by text") << "ЧЕТЫРЕ"
                             << "1/2/4"
                             << "1 из 1";
    QTest::newRow("code and more") << "1 or 1=1"
                                   << "1/1/1"
                                   << "";
}

// A code or a text is looked for in the whole bank and the lists move to the hit; typed text
// never becomes part of a statement.
void TestQuestProg::searchWholeBank()
{
    QFETCH(QString, text);
    QFETCH(QString, found);
    QFETCH(QString, counter);
    ScriptedResponder dialogs(true);
    onForm([&](QWidget* form) {
        goToItem(form, 1, 1, 1);
        // The Ok answer is queued before the click, and only for the row that expects a message.
        if (counter.isEmpty())
            dialogs.answer(dlg::Answer::Ok);
        // The handler is armed before the click that opens the dialog. It fills edCode and presses
        // the dialog's own bFind, and dialog.shown() then proves it ran.
        drive::WhenModal dialog([text](QWidget* find) {
            drive::child<QLineEdit>(find, "edCode")->setText(text);
            drive::click(find, "bFind");
        });
        drive::click(form, "bFind");
        QVERIFY(dialog.shown());
        QCOMPARE(position(form), found);
        QCOMPARE(drive::child<QLabel>(form, "lbFoundCnt")->text(), counter);
        if (counter.isEmpty())
            QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
    });
    // Quest still holds 6 rows after every search, so searching neither adds nor removes items.
    QCOMPARE(testenv::selectRows(m.path, "select count(*) from Quest"), QStringList{"6"});
}

namespace {

// The QuestProg rows before any change, written as "ProgCode/SysQuestCode" to match the select's
// output.
const QStringList QpMembers = {"1/1", "1/3", "1/4", "1/5", "2/1", "2/2", "3/1"};
// The TaskList rows before any change, written as "TaskCode/TemaCode/DocCode".
const QStringList QpTemplates = {"1/1/1", "1/1/2", "2/1/1", "2/1/2", "3/1/1", "3/1/2"};

// Works on a copy. It removes every occurrence of each row in gone, appends added, then sorts as
// text. Text order matches the selects' numeric order by only while each code has one digit. For
// example, QpMembers with gone {"1/1"} gives {"1/3","1/4","1/5","2/1","2/2","3/1"}.
QStringList qpWithout(QStringList rows, const QStringList& gone, const QStringList& added)
{
    for (const QString& row : gone)
        rows.removeAll(row);
    rows += added;
    rows.sort();
    return rows;
}

} // namespace

void TestQuestProg::changes_data()
{
    QTest::addColumn<QVariantList>("item"); // theme, document, item
    QTest::addColumn<QString>("button");
    // prog is 0 in the ">>" and "<<" rows, where no row is chosen before the click.
    QTest::addColumn<int>("prog"); // the programme chosen in the list the button acts on
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("templatesGone");
    QTest::addColumn<QVariantList>("holding");
    QTest::addColumn<QString>("buttons");

    const QVariantList one{1, 1, 1};
    // P's other items 3, 4 and 5 sit in other theme/document pairs, so P has nothing left in 1/1
    // and its template 1/1/1 goes.
    QTest::newRow("> the pair's last item in P")
        << one << "bDel" << mrows::P << QStringList{"1/1"} << QStringList{} << QStringList{"1/1/1"}
        << QVariantList{mrows::Q, mrows::R} << "1111";
    // Q also holds item 2, which is in pair 1/1 as well, so Q's template 2/1/1 stays.
    QTest::newRow("> one of two in Q")
        << one << "bDel" << mrows::Q << QStringList{"2/1"} << QStringList{} << QStringList{}
        << QVariantList{mrows::P, mrows::R} << "1111";
    QTest::newRow("> from R above the level")
        << one << "bDel" << mrows::R << QStringList{"3/1"} << QStringList{} << QStringList{"3/1/1"}
        << QVariantList{mrows::P, mrows::Q} << "1111";
    // ">>" removes the rows of P and Q, yet R still holds the item afterwards.
    QTest::newRow(">> leaves R") << one << "bDelAll" << 0 << QStringList{"1/1", "2/1"}
                                 << QStringList{} << QStringList{"1/1/1"} << QVariantList{mrows::R}
                                 << "1111";
    QTest::newRow("< into R") << QVariantList{1, 1, 2} << "bAdd" << mrows::R << QStringList{}
                              << QStringList{"3/2"} << QStringList{}
                              << QVariantList{mrows::Q, mrows::R} << "1111";
    // Item 6 is held by no programme. "<<" adds it to P and Q only, and R stays in ehProgDel.
    QTest::newRow("<< leaves R") << QVariantList{2, 1, 6} << "bAddAll" << 0 << QStringList{}
                                 << QStringList{"1/6", "2/6"} << QStringList{}
                                 << QVariantList{mrows::P, mrows::Q} << "1111";
}

// Each button changes the item's membership in one unit of work; a detach that leaves a
// programme without items of the item's pair takes the pair out of that programme's
// templates only; the lists and buttons show the new state.
void TestQuestProg::changes()
{
    QFETCH(QVariantList, item);
    QFETCH(QString, button);
    QFETCH(int, prog);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, added);
    QFETCH(QStringList, templatesGone);
    QFETCH(QVariantList, holding);
    QFETCH(QString, buttons);
    ScriptedResponder dialogs(true);
    onForm([&](QWidget* form) {
        goToItem(form, item[0].toInt(), item[1].toInt(), item[2].toInt());
        if (prog) {
            // bAdd acts on the chosen row of ehProgDel, and bDel on the chosen row of ehProgAdd.
            // prog is located there so the click applies to it.
            const char* grid = button == "bAdd" ? "ehProgDel" : "ehProgAdd";
            QVERIFY(list(form, grid)->locate("ProgCode", prog));
        }
        drive::click(form, button.toLatin1().constData());
        QCOMPARE(codes(form, "ehProgAdd"), holding);
        QCOMPARE(TestQuestProg::buttons(form), buttons);
        // The lists must stay on the same item after the change.
        QCOMPARE(position(form), QStringLiteral("%1/%2/%3")
                                     .arg(item[0].toInt())
                                     .arg(item[1].toInt())
                                     .arg(item[2].toInt()));
    });
    // Both tables are read after the form has closed, so the check sees only what was committed.
    QCOMPARE(
        testenv::selectRows(m.path, "select ProgCode, SysQuestCode from QuestProg order by 1, 2"),
        qpWithout(QpMembers, gone, added));
    QCOMPARE(testenv::selectRows(
                 m.path, "select TaskCode, TemaCode, DocCode from TaskList order by 1, 2, 3"),
             qpWithout(QpTemplates, templatesGone, {}));
    // A successful change shows no message box.
    QVERIFY(dialogs.messages().isEmpty());
    // dm->dstQP must be inactive once the form has closed.
    QVERIFY(!dm->dstQP->active());
}

// Another attachment holds Q's row of the item: ">>" fails, shows the database's error and
// changes nothing, P's row and its templates included; the form stays usable.
void TestQuestProg::failingDetachChangesNothing()
{
    ScriptedResponder dialogs(true);
    onForm([&](QWidget* form) {
        goToItem(form, 1, 1, 1);
        // The update stays uncommitted on its own connection, so ProgCode 2 (Q's row "2/1" in
        // QpMembers) is locked while the lambda runs.
        testenv::RowLock held(m.path, QStringLiteral("update QuestProg set SysQuestLevel = "
                                                     "SysQuestLevel where ProgCode = 2 and "
                                                     "SysQuestCode = 1"));
        // Ok is queued for the single error box that the failing ">>" is expected to show.
        dialogs.answer(dlg::Answer::Ok);
        drive::click(form, "bDelAll");
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Ошибка"));
        // The lists still show all three programmes, so the form did not drop P's row on screen
        // either.
        QCOMPARE(codes(form, "ehProgAdd"), (QVariantList{mrows::P, mrows::Q, mrows::R}));
        QCOMPARE(TestQuestProg::buttons(form), QStringLiteral("0011"));
        // IBTransaction2 must not stay open after the failure.
        QVERIFY(!dm->IBTransaction2->active());
    });
    // Both tables are exactly as they were at the start, including P's row 1/1 and its template
    // 1/1/1.
    QCOMPARE(
        testenv::selectRows(m.path, "select ProgCode, SysQuestCode from QuestProg order by 1, 2"),
        QpMembers);
    QCOMPARE(testenv::selectRows(
                 m.path, "select TaskCode, TemaCode, DocCode from TaskList order by 1, 2, 3"),
             QpTemplates);
}

// "Все ответы" keeps the answers view on the current item and closes it when unticked and
// with the form; the document button acts only in the current row of an item naming one.
void TestQuestProg::answersAndDocumentButton()
{
    // Gives item 1 a HelpFile, so its text cell has a button; item 2 is left without one.
    testenv::execute(m.path, QStringList{"update Quest set HelpFile = 'ot/instr.htm' where "
                                         "SysQuestCode = 1"});
    onForm([&](QWidget* form) {
        goToItem(form, 1, 1, 1);
        DBGrid* items = drive::grid(form, "ehQuestList");
        const int text = items->columnIndex(items->columnByField("QUESTTEXT"));
        // Only the current row, item 1, has an enabled button; the row after it does not.
        QVERIFY(items->cellButtonEnabled(items->currentRow(), text, 0));
        QVERIFY(!items->cellButtonEnabled(items->currentRow() + 1, text, 0));

        auto* box = drive::child<QCheckBox>(form, "cbAllAnsQuest");
        box->click();
        // Ticking the box shows fmViewAllAns, and CurSysQuestCode follows the current item.
        QVERIFY(fmViewAllAns && fmViewAllAns->isVisible());
        QCOMPARE(CurSysQuestCode, 1);
        // Moving the list to item 2 must update CurSysQuestCode while the view is open.
        QVERIFY(list(form, "ehQuestList")->locate("SysQuestCode;SysQuestLevel", {2, 1}));
        QCOMPARE(CurSysQuestCode, 2);
        QVERIFY(!items->cellButtonEnabled(items->currentRow(), text, 0));
        box->click();
        // Unticking may hide fmViewAllAns or clear it, and either passes.
        QVERIFY(!fmViewAllAns || !fmViewAllAns->isVisible());
        box->click();
        QVERIFY(fmViewAllAns && fmViewAllAns->isVisible());
        // bExit closes the form. Afterwards fmQuestProg must be null and the answers view not
        // visible.
        drive::click(form, "bExit");
    });
    QVERIFY(!fmViewAllAns || !fmViewAllAns->isVisible());
    QVERIFY(!fmQuestProg);
}

DODO_TEST_MAIN(TestQuestProg)
#include "tst_QuestProg.moc"
