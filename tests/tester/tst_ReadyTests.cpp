// Tests by template and by ticket set on a fresh question bank, driven through the lists and
// forms: a template's plan as the test form shows it (groups kept, a stale row left out, a
// count reduced with its notice), the templates refused, the checks of "Тестирование" on
// both routes, the ticket drawn from the program's random source and the choice handed over.
#include "TestMain.h"

#include "ChoiceFixture.h"
#include "Host.h"
#include "Lessons.h"
#include "MemTable.h"
#include "PlanPanel.h"
#include "QCardSet.h"
#include "SettingsKeeper.h"
#include "TaskList.h"

#include <QDateEdit>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using choice::label;
using choice::pickIn;
using dlg::Answer;
using tester::fmQCardSet;
using tester::fmTaskList;
using tester::TfmQCardSet;
using tester::TfmTaskList;

namespace {

// The documents grid of the test form as "code:available:chosen" (a group's code is empty).
QStringList readyDocRows(QWidget* form)
{
    // The same reading as in the free-format test, with the columns written out: 0 is the code, 3
    // the available count and 4 the chosen count.
    DBGrid* grid = drive::grid(form, "ehDoc");
    QStringList rows;
    for (int r = 0; r < grid->dataSet()->recordCount(); ++r)
        rows << grid->displayText(r, 0) + u':' + grid->displayText(r, 3) + u':' +
                    grid->displayText(r, 4);
    return rows;
}

void readyShowTema(int temaCode)
{
    QVERIFY(fmLessons->panel()->MTTema->locate("TEMACODE", temaCode));
}

void readyFlushDeletes()
{
    // Pending deferred deletions run here, after which the globals of closed forms read as null,
    // as the tests check with "!".
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestReadyTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChoiceFixture> fx;

    // The template list on the template with that code; the test form it opens is left to
    // action.
    TfmTaskList* openTemplates(int progCode, int taskCode)
    {
        // Returns nullptr when either code is not found, which callers catch with QVERIFY. A
        // taskCode of 0 leaves the template row as the list opened, for a programme with no
        // templates.
        fmTaskList = new TfmTaskList(fmMain);
        fmTaskList->show();
        if (!fmTaskList->dstProg->locate("PROGCODE", progCode))
            return nullptr;
        if (taskCode && !fmTaskList->dstTask->locate("TASKCODE", taskCode))
            return nullptr;
        return fmTaskList;
    }
    TfmQCardSet* openTickets(int setCode)
    {
        // A setCode of 0 leaves the current set as the list opened it.
        fmQCardSet = new TfmQCardSet(fmMain);
        fmQCardSet->show();
        if (setCode && !fmQCardSet->dstQCardSet->locate("QCARDSETCODE", setCode))
            return nullptr;
        return fmQCardSet;
    }

private slots:
    void init() { fx = std::make_unique<ChoiceFixture>(); }
    void cleanup()
    {
        // Any of the three forms may already be gone and read null; deleting null does nothing.
        delete fmLessons;
        delete fmTaskList;
        delete fmQCardSet;
        fx.reset();
    }

    void templateLoaded();
    void templatesRefused();
    void templateTestChecks_data();
    void templateTestChecks();
    void ticketFormStartsWithoutChoice();
    void ticketFormKeyboardAndLayout();
    void ticketTestChecks_data();
    void ticketTestChecks();
    void ticketDrawnAndHandedOver();
    void everyTicketCanBeDrawn();
};

void TestReadyTests::templateLoaded()
{
    ScriptedResponder dialogs(true);
    // CurPersCode is set first so that the check near the end shows loading a template clears it.
    CurPersCode = 1;
    TfmTaskList* list = openTemplates(1, 1);
    QVERIFY(list);
    dialogs.answer(Answer::Ok); // the notice on the reduced count
    // Runs on the modal test form. The programme button is hidden, and 17 is 7 for the group plus
    // 10, because the unlinked document 4 with its 2 is left out. 6 chosen in the group plus 10
    // gives 16.
    drive::WhenModal test([](QWidget* form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("Формирование теста на основе шаблона"));
        QVERIFY(!drive::child<QWidget>(form, "bProg")->isVisible());
        QCOMPARE(label(form, "lbProg"), QStringLiteral("Охрана труда"));
        QCOMPARE(label(form, "lbTitle"), QStringLiteral("Экзамен"));
        QCOMPARE(label(form, "lbFio"), QString());
        auto* next = drive::child<QDateEdit>(form, "dtNextDate");
        QVERIFY(next->isVisible());
        QCOMPARE(next->date(), QDate(2027, 3, 12));
        // The group keeps its count; the document not linked to the theme is left out.
        QCOMPARE(readyDocRows(form), QStringList({":7:6"}));
        readyShowTema(2);
        QCOMPARE(readyDocRows(form), QStringList({"3:10:10"}));
        QCOMPARE(label(form, "lbQuestSel"), QStringLiteral("16"));
        QCOMPARE(label(form, "lbQuestCnt"), QStringLiteral("17"));
        drive::click(form, "bExit");
    });
    // The test form is opened modally, so the handler runs inside this call. The reduced-count
    // notice is answered before it.
    list->bSelectClick();
    QVERIFY(test.shown());
    QCOMPARE(dialogs.messages().size(), 1);
    const QString notice = dialogs.lastMessage().text;
    // The notice names the one reduced count, 12 asked and 10 given.
    QVERIFY2(notice.contains(QStringLiteral("Электробезопасность / {3/1} ПУЭ: 10 вместо 12")),
             qPrintable(notice));
    QVERIFY(!notice.contains(QStringLiteral("Приказ")));
    QCOMPARE(CurPersCode, 0);
    QCOMPARE((QList<int>{CurProgCode, CurProgLevel, CurTestCode}), (QList<int>{1, 1, 1}));
    // The list closes once the test form has closed.
    readyFlushDeletes();
    QVERIFY(!fmTaskList);
}

void TestReadyTests::templatesRefused()
{
    ScriptedResponder dialogs(true);
    // A programme without templates: nothing to choose.
    TfmTaskList* list = openTemplates(3, 0);
    QVERIFY(list);
    drive::WhenModal none([](QWidget*) {});
    dialogs.answer(Answer::Ok);
    list->bSelectClick();
    QCOMPARE(dialogs.lastMessage().text,
             QStringLiteral("Выберите шаблон теста: у текущей программы шаблонов нет."));
    QVERIFY(!fmLessons);

    // A template whose programme is gone.
    QVERIFY(list->dstProg->locate("PROGCODE", 1));
    QVERIFY(list->dstTask->locate("TASKCODE", 1));
    // The programme row is deleted while the list still shows its template (QuestProg rows first),
    // so the next select has to refuse.
    testenv::execute(fx->bank,
                     {"delete from QuestProg", "delete from Programm where ProgCode = 1"});
    dialogs.answer(Answer::Ok);
    list->bSelectClick();
    QCOMPARE(dialogs.lastMessage().text,
             QStringLiteral("Программа шаблона \"Мастера\" удалена: тест по нему начать нельзя."));
    QVERIFY(!fmLessons);
    QVERIFY(!none.shown());
    // After both refusals the template list is still the one opened.
    QCOMPARE(fmTaskList.data(), list);
}

void TestReadyTests::templateTestChecks_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("message"); // empty: the test starts
    QTest::newRow("regulation gone") << 2 << QStringLiteral("Выберите РЕГЛАМЕНТ ТЕСТИРОВАНИЯ");
    QTest::newRow("programme without themes") << 4 << QStringLiteral("Выберите ТЕМЫ");
    // Task 2's regulation is gone, task 4 belongs to programme 2, which has no themes (hence the
    // programme code passed below), and task 1 starts.
    QTest::newRow("starts") << 1 << QString();
}

void TestReadyTests::templateTestChecks()
{
    QFETCH(int, task);
    QFETCH(QString, message);
    ScriptedResponder dialogs(true);
    TfmTaskList* list = openTemplates(task == 4 ? 2 : 1, task);
    QVERIFY(list);
    if (task == 1)
        dialogs.answer(Answer::Ok); // the reduced count
    // The lambda captures by reference, so it sees this row's task and message and the live
    // responder. Examinee 1 is picked in every row, so only a fault coming from the template is
    // left to report.
    drive::WhenModal test([&](QWidget* form) {
        if (task == 2) {
            QCOMPARE(label(form, "lbTitle"), QString());
            QVERIFY(!drive::child<QWidget>(form, "dtNextDate")->isVisible());
        }
        if (task == 4) {
            QCOMPARE(drive::grid(form, "ehTemaList")->dataSet()->recordCount(), 0);
            QCOMPARE(drive::grid(form, "ehDoc")->dataSet()->recordCount(), 0);
        }
        pickIn("ehPerson", "PERSCODE", 1, [form] { drive::click(form, "bPers"); });
        dialogs.answer(message.isEmpty() ? Answer::Yes : Answer::Ok);
        drive::click(form, "bTest");
        QCOMPARE(dialogs.lastMessage().text,
                 message.isEmpty() ? QStringLiteral("Вы готовы начать тестирование?") : message);
        if (message.isEmpty())
            QVERIFY(fx->exam.ownerOpen);
    });
    list->bSelectClick();
    QVERIFY(test.shown());
    QCOMPARE(fx->exam.runs.size(), message.isEmpty() ? 1 : 0);
    if (message.isEmpty()) {
        const TestChoice& c = fx->exam.runs.first();
        QCOMPARE(c.Regulation.TestCode, 1);
        QCOMPARE(c.Examinee.PersCode, 1);
        QCOMPARE(c.ProgName, QStringLiteral("Охрана труда"));
        QCOMPARE(c.QuestSel, 16);
        QCOMPARE(c.Plan.TemplateRows(),
                 (QList<TTaskRow>{{1, 1, 1, 1, 6, 1}, {1, 1, 2, 1, 6, 1}, {2, 1, 3, 1, 10, 0}}));
        QVERIFY(!c.QCardMode);
    }
    // Whatever the outcome, neither the test form nor the template list is left once the deferred
    // deletes run.
    readyFlushDeletes();
    QVERIFY(!fmLessons);
    QVERIFY(!fmTaskList);
}

void TestReadyTests::ticketFormStartsWithoutChoice()
{
    ScriptedResponder dialogs(true);
    // Regulation and examinee are set before opening; the ticket form clears both, so the labels
    // are empty and the next date is hidden.
    CurTestCode = 1;
    CurTestName = QStringLiteral("Экзамен");
    CurPersCode = 1;
    TfmQCardSet* form = openTickets(0);
    QCOMPARE((QList<int>{CurTestCode, CurPersCode}), (QList<int>{0, 0}));
    QCOMPARE(label(form, "lbTitle"), QString());
    QCOMPARE(label(form, "lbFIO"), QString());
    QVERIFY(!drive::child<QWidget>(form, "dtNextDate")->isVisible());
    QCOMPARE(drive::grid(form, "ehQCardSet")->footerText(2), QStringLiteral("5"));
}

// Tab goes through the choice at the top before the lists; the layout is kept under the form's
// own name, with the two lists it shows.
void TestReadyTests::ticketFormKeyboardAndLayout()
{
    ScriptedResponder dialogs(true);
    // The config file points into a temporary folder, so the layout the form stores on closing can
    // be read back here and is then discarded.
    QTemporaryDir dir;
    host()->paths().CfgFile = dir.filePath(QStringLiteral("user.cfg"));
    TfmQCardSet* form = openTickets(1);
    QVERIFY(form);
    const QStringList lists{"ehProgList", "ehQCardSet", "bTest", "bExit"};
    // Until a regulation is chosen, dtNextDate is hidden and out of the tab chain. Choosing
    // regulation 1 shows it and puts it after dtDate.
    QCOMPARE(drive::tabOrder(form), QStringList({"bTestType", "bPers", "dtDate"}) + lists);
    pickIn("ehTestType", "TESTCODE", 1, [form] { drive::click(form, "bTestType"); });
    QCOMPARE(drive::tabOrder(form),
             QStringList({"bTestType", "bPers", "dtDate", "dtNextDate"}) + lists);

    form->close();
    readyFlushDeletes();
    QVERIFY(!fmQCardSet);
    QSettings cfg(host()->paths().CfgFile, QSettings::IniFormat);
    // The layout is stored only under TfmQCardSet, with its two lists and a single splitter
    // position.
    QVERIFY(!cfg.contains("FormSettings/TfmTicketSetChoice"));
    const SettingsKeeper stored(cfg.value("FormSettings/TfmQCardSet").toString());
    QVERIFY(stored.hasChild(QStringLiteral("ehProgList")));
    QVERIFY(stored.hasChild(QStringLiteral("ehQCardSet")));
    QVERIFY(!stored.hasChild("ehQCard"));
    QVERIFY(stored.hasInt("SplitterPosition1"));
    QVERIFY(!stored.hasInt("SplitterPosition2"));
}

void TestReadyTests::ticketTestChecks_data()
{
    QTest::addColumn<int>("regulation");
    QTest::addColumn<int>("examinee");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing chosen")
        << 0 << 0 << 1 << QStringLiteral("Выберите РЕГЛАМЕНТ ТЕСТИРОВАНИЯ");
    QTest::newRow("no time limit") << 2 << 1 << 1
                                   << QStringLiteral("Регламент тестирования \"Без времени\" не "
                                                     "годится для тестирования: не задано время "
                                                     "тестирования.");
    QTest::newRow("no examinee") << 1 << 0 << 1 << QStringLiteral("Выберите ТЕСТИРУЕМОГО");
    // Every row uses set 1 except this one, which opens set 2, a set with no tickets.
    QTest::newRow("set without tickets")
        << 1 << 1 << 2 << QStringLiteral("В комплекте \"Пустой\" нет ни одного билета");
    QTest::newRow("answered No") << 4 << 1 << 1 << QStringLiteral("Вы готовы начать тестирование?");
}

void TestReadyTests::ticketTestChecks()
{
    QFETCH(int, regulation);
    QFETCH(int, examinee);
    QFETCH(int, set);
    QFETCH(QString, message);
    ScriptedResponder dialogs(true);
    TfmQCardSet* form = openTickets(set);
    QVERIFY(form);
    if (regulation)
        pickIn("ehTestType", "TESTCODE", regulation, [form] { drive::click(form, "bTestType"); });
    if (examinee)
        pickIn("ehPerson", "PERSCODE", examinee, [form] { drive::click(form, "bPers"); });
    // The readiness question is answered No and every refusal Ok, so no row starts an examination.
    dialogs.answer(message.endsWith(u'?') ? Answer::No : Answer::Ok);
    drive::click(form, "bTest");
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(dialogs.lastMessage().text, message);
    QVERIFY(fx->exam.runs.isEmpty());
    QCOMPARE(fmQCardSet.data(), form);
}

void TestReadyTests::ticketDrawnAndHandedOver()
{
    ScriptedResponder dialogs(true);
    TfmQCardSet* form = openTickets(1);
    QVERIFY(form);
    pickIn("ehTestType", "TESTCODE", 1, [form] { drive::click(form, "bTestType"); });
    pickIn("ehPerson", "PERSCODE", 1, [form] { drive::click(form, "bPers"); });
    QVERIFY(drive::child<QWidget>(form, "dtNextDate")->isVisible());
    // CurProgCode is cleared first. The choice handed over then has ProgCode 0, though its
    // ProgName is filled in.
    CurProgCode = 0;
    dialogs.answer(Answer::Yes);
    drive::click(form, "bTest");
    QCOMPARE(fx->exam.runs.size(), 1);
    QVERIFY(fx->exam.ownerOpen);
    readyFlushDeletes();
    QVERIFY(!fmQCardSet);

    // Seed 7 draws position 3 of the five tickets, listed 1 to 5.
    Random expected(7);
    expected.Randomize();
    // rnd(5) gives 3 as a position counted from 0, so the fourth ticket, code 4, is the one drawn.
    QCOMPARE(expected.rnd(5), 3);
    const TestChoice& c = fx->exam.runs.first();
    QVERIFY(c.QCardMode);
    // The globals QCardMode and CurQCardName are set as well as the choice.
    QVERIFY(QCardMode);
    QCOMPARE(c.QCardSetCode, 1);
    QCOMPARE(c.QCardCode, 4);
    QCOMPARE(c.CurQCardName, QStringLiteral("Охрана труда. Билет № 4"));
    QCOMPARE(CurQCardName, c.CurQCardName);
    QCOMPARE(c.ProgName, QStringLiteral("Охрана труда"));
    QCOMPARE(c.ProgCode, 0);
    QCOMPARE(c.Regulation.TestName, QStringLiteral("Экзамен"));
    QCOMPARE(c.Examinee.Fio, QStringLiteral("Иванов И.И."));
    QCOMPARE(c.TestDate, QDate(2024, 3, 15));
    QCOMPARE(c.NextDate, QDate(2027, 3, 12));
}

// Over seeds the form reaches every ticket of the set (their equal chances are the draw's,
// shown by its own suite over 5 000 draws).
void TestReadyTests::everyTicketCanBeDrawn()
{
    ScriptedResponder dialogs(true);
    // A non-strict responder with Yes as its default answers each readiness question without
    // scripting. The loop ends once all five codes are seen, or after seed 60.
    dialogs.setStrict(false);
    dialogs.setDefaultAnswer(Answer::Yes);
    QSet<int> drawn;
    for (quint32 seed = 1; seed <= 60 && drawn.size() < 5; ++seed) {
        Random random(seed);
        // Each pass installs its own Random as the program's source. That Random ends with the
        // pass, so the fixture's source is put back after the loop.
        setProgramRandom(&random);
        CurTestCode = 1;
        TfmQCardSet* form = openTickets(1);
        QVERIFY(form);
        CurTestCode = 1; // the form starts without one; chosen as the list would
        // Opening the form cleared the examinee too, as ticketFormStartsWithoutChoice shows.
        CurPersCode = 1;
        drive::click(form, "bTest");
        // The form closes here, before the next pass opens a new one into fmQCardSet.
        readyFlushDeletes();
        drawn << fx->exam.runs.last().QCardCode;
    }
    setProgramRandom(&fx->random);
    QCOMPARE(drawn, (QSet<int>{1, 2, 3, 4, 5}));
}

DODO_TEST_MAIN(TestReadyTests)
#include "tst_ReadyTests.moc"
