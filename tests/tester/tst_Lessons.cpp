// The free-format test on a fresh question bank, driven through the form and the lists it
// opens: the plan of the programme picked (counts, groups, a theme left and shown again), the
// checks of "Тестирование" and the choice it hands over, the dates, and a fresh plan at
// every opening from the menu.
#include "TestMain.h"

#include "ChoiceFixture.h"
#include "ChoiceHeader.h"
#include "Lessons.h"
#include "MemTable.h"
#include "PlanPanel.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using choice::label;
using choice::pickIn;
using dlg::Answer;

namespace {

// Column indices shared by both grids of the form: the code, the available count ("Всего") and the
// chosen count ("Выбрано"). countsInViewOnASmallScreen checks LessonsColSel in the theme grid as
// well as the documents grid.
constexpr int LessonsColCode = 0;
constexpr int LessonsColAll = 3;
constexpr int LessonsColSel = 4;

// The documents grid as "code:available:chosen" (a group's code is empty).
QStringList lessonsDocRows(QWidget* form)
{
    // The rows are read through displayText, so each string is what the user sees in the grid, not
    // the raw field values.
    DBGrid* grid = drive::grid(form, "ehDoc");
    QStringList rows;
    for (int r = 0; r < grid->dataSet()->recordCount(); ++r)
        rows << grid->displayText(r, LessonsColCode) + u':' + grid->displayText(r, LessonsColAll) +
                    u':' + grid->displayText(r, LessonsColSel);
    return rows;
}

// Moving the panel's theme table to another theme makes the documents grid show that theme's
// documents. A failing QVERIFY here only returns from this helper, and the caller goes on.
void lessonsShowTema(int temaCode)
{
    QVERIFY(fmLessons->panel()->MTTema->locate("TEMACODE", temaCode));
}

} // namespace

class TestLessons : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChoiceFixture> fx;

    // The form is stored in the global fmLessons, which the static choose helpers and cleanup use.
    TfmLessons* open()
    {
        fmLessons = new TfmLessons(fmMain);
        fmLessons->show();
        return fmLessons;
    }
    // pickIn gets the list's name, its key field and the code, with the click on bProg that opens
    // that list.
    static void chooseProgramme(int code)
    {
        pickIn("ehProgList", "PROGCODE", code, [] { drive::click(fmLessons, "bProg"); });
    }
    static void chooseRegulation(int code)
    {
        pickIn("ehTestType", "TESTCODE", code, [] { drive::click(fmLessons, "bTestType"); });
    }
    static void chooseExaminee(int code)
    {
        pickIn("ehPerson", "PERSCODE", code, [] { drive::click(fmLessons, "bPers"); });
    }
    // Types the text into the chosen-count cell of a documents row and returns what drive::setCell
    // reports. Tests wrap it in QVERIFY only when the entry should be accepted.
    static bool setCount(int row, const QString& text)
    {
        return drive::setCell(drive::grid(fmLessons, "ehDoc"), row, LessonsColSel, text);
    }

private slots:
    // Every test function gets its own ChoiceFixture, so each one starts from a fresh bank.
    void init() { fx = std::make_unique<ChoiceFixture>(); }
    void cleanup()
    {
        // The form goes first, while the fixture still exists. If the form has already closed,
        // fmLessons reads as null, and deleting null does nothing.
        delete fmLessons;
        fx.reset();
    }

    void planThroughTheForms();
    void startChecks_data();
    void startChecks();
    void choiceHandedOver();
    void nextDate();
    void everyOpeningStartsFromAnEmptyPlan();
    void countsInViewOnASmallScreen();
};

void TestLessons::planThroughTheForms()
{
    ScriptedResponder dialogs(true);
    TfmLessons* form = open();
    chooseProgramme(1);
    QCOMPARE(label(form, "lbProg"), QStringLiteral("Охрана труда"));
    QCOMPARE(drive::grid(form, "ehTemaList")->dataSet()->recordCount(), 2);
    // A free-format test offers every document with items of the theme, linked or not.
    QCOMPARE(lessonsDocRows(form), QStringList({"1:3:0", "2:4:0", "4:2:0"}));
    // 19 counts the whole programme: 3+4+2 in theme 1 plus the 10 of document 3 in theme 2.
    QCOMPARE(label(form, "lbQuestCnt"), QStringLiteral("19"));

    DBGrid* docs = drive::grid(form, "ehDoc");
    // With only one row selected, bGruop stays disabled; selecting a second row is what allows
    // grouping.
    docs->setRowSelected(0, true);
    QVERIFY(!drive::child<QPushButton>(form, "bGruop")->isEnabled());
    docs->setRowSelected(1, true);
    // Grouping documents 1 and 2 makes one row with an empty code and 3+4=7 available, listed
    // after document 4.
    drive::click(form, "bGruop");
    QCOMPARE(lessonsDocRows(form), QStringList({"4:2:0", ":7:0"}));
    QVERIFY(setCount(1, "5"));
    QCOMPARE(lessonsDocRows(form), QStringList({"4:2:0", ":7:5"}));
    // The plan stores the group's count on each member document, so both carry 5 and document 4
    // keeps 0.
    for (const TDoc& d : form->panel()->plan().Tema(0).Docs)
        QCOMPARE(d.SelQuest, d.DocCode == 4 ? 0 : 5);
    QCOMPARE(label(form, "lbQuestSel"), QStringLiteral("5"));

    // What a count typed in becomes; the two refusals say why.
    const struct
    {
        const char* typed;
        const char* taken;
        bool refused;
    } entries[] = {{"9", "2", false}, {"abc", "0", true}, {"-2", "0", true}, {"1", "1", false}};
    for (const auto& e : entries) {
        // The responder is cleared for each entry, so messages().size() counts only that entry's
        // messages. An Ok answer is queued only when a refusal is expected.
        dialogs.clear();
        if (e.refused)
            dialogs.answer(Answer::Ok);
        setCount(0, QString::fromUtf8(e.typed));
        QCOMPARE(docs->displayText(0, LessonsColSel), QString::fromUtf8(e.taken));
        QCOMPARE(dialogs.messages().size(), e.refused ? 1 : 0);
        if (e.refused)
            QCOMPARE(dialogs.lastMessage().text, QStringLiteral("Введите целое число"));
    }
    QCOMPARE(label(form, "lbQuestSel"), QStringLiteral("6"));

    lessonsShowTema(2);
    // In theme 2, 3 chosen from document 3 brings the total to 6+3=9.
    QCOMPARE(lessonsDocRows(form), QStringList({"3:10:0"}));
    QVERIFY(setCount(0, "3"));
    QCOMPARE(label(form, "lbQuestSel"), QStringLiteral("9"));
    lessonsShowTema(1);
    // Back on theme 1, the counts survived the switch: document 4 holds 1 and the group still
    // holds 5.
    QCOMPARE(lessonsDocRows(form), QStringList({"4:2:1", ":7:5"}));
    // The group stored under 5 was renumbered 1.
    QCOMPARE(form->panel()->plan().Tema(0).Docs.last().Group, 1);
    // The theme grid's footer under the chosen column shows the same total of 9.
    QCOMPARE(drive::grid(form, "ehTemaList")->footerText(4), QStringLiteral("9"));

    docs->setRowSelected(1, true);
    // Ungrouping brings documents 1 and 2 back with 0 chosen, so the total falls from 9 to 1+3=4.
    drive::click(form, "bUnGroup");
    QCOMPARE(lessonsDocRows(form), QStringList({"4:2:1", "1:3:0", "2:4:0"}));
    QCOMPARE(label(form, "lbQuestSel"), QStringLiteral("4"));
}

void TestLessons::startChecks_data()
{
    QTest::addColumn<int>("regulation");
    QTest::addColumn<int>("examinee");
    QTest::addColumn<int>("programme");
    QTest::addColumn<QString>("count"); // typed for the first document; empty: none
    QTest::addColumn<QString>("message");
    const QString ready = QStringLiteral("Вы готовы начать тестирование?");
    // A code of 0 skips that choice. The rows show the order of the checks: with nothing chosen,
    // the regulation is reported first. Programme 2 has no themes.
    QTest::newRow("nothing chosen")
        << 0 << 0 << 0 << "" << QStringLiteral("Выберите РЕГЛАМЕНТ ТЕСТИРОВАНИЯ");
    QTest::newRow("no time limit") << 2 << 1 << 1 << "1"
                                   << QStringLiteral("Регламент тестирования \"Без времени\" не "
                                                     "годится для тестирования: не задано время "
                                                     "тестирования.");
    QTest::newRow("no scoring type") << 3 << 1 << 1 << "1"
                                     << QStringLiteral("Регламент тестирования \"Без оценки\" не "
                                                       "годится для тестирования: не задан способ "
                                                       "оценки.");
    QTest::newRow("no examinee") << 1 << 0 << 1 << "1" << QStringLiteral("Выберите ТЕСТИРУЕМОГО");
    QTest::newRow("no programme") << 1 << 1 << 0 << "" << QStringLiteral("Выберите ПРОГРАММУ");
    QTest::newRow("programme without themes")
        << 1 << 1 << 2 << "" << QStringLiteral("Выберите ТЕМЫ");
    QTest::newRow("no count") << 1 << 1 << 1 << ""
                              << QStringLiteral("Задайте количество вопросов по документам");
    // Regulation 4 passes every check, so the only message is the readiness question, which this
    // row answers No.
    QTest::newRow("0 minutes, answered No") << 4 << 1 << 1 << "1" << ready;
}

void TestLessons::startChecks()
{
    QFETCH(int, regulation);
    QFETCH(int, examinee);
    QFETCH(int, programme);
    QFETCH(QString, count);
    QFETCH(QString, message);
    ScriptedResponder dialogs(true);
    TfmLessons* form = open();
    if (regulation)
        chooseRegulation(regulation);
    if (examinee)
        chooseExaminee(examinee);
    if (programme)
        chooseProgramme(programme);
    if (!count.isEmpty())
        QVERIFY(setCount(0, count));
    if (programme == 2) {
        // Nothing to show, and nothing made up for a theme that is not there.
        QCOMPARE(drive::grid(form, "ehTemaList")->dataSet()->recordCount(), 0);
        QCOMPARE(drive::grid(form, "ehDoc")->dataSet()->recordCount(), 0);
    }
    // Only the readiness question, which starts with "В" and ends with "?", is answered No. Each
    // refusal is answered Ok, including the "Выберите" messages that also start with "В".
    dialogs.answer(message.startsWith(u'В') && message.endsWith(u'?') ? Answer::No : Answer::Ok);
    drive::click(form, "bTest");
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(dialogs.lastMessage().text, message);
    if (message.endsWith(u'?')) // starting throws nothing away: Enter says yes
        QVERIFY(dialogs.lastMessage().defaultButton == dlg::DefaultButton::Positive);
    // After a refusal or a No, the same form is still open and no examination run was recorded.
    QCOMPARE(fmLessons.data(), form); // still open, with its choices
    QVERIFY(fx->exam.runs.isEmpty());
}

void TestLessons::choiceHandedOver()
{
    ScriptedResponder dialogs(true);
    TfmLessons* form = open();
    chooseRegulation(1);
    chooseExaminee(1);
    chooseProgramme(1);
    QVERIFY(setCount(0, "2"));
    lessonsShowTema(2);
    // 2 from theme 1 and 4 from theme 2 give the 6 checked below.
    QVERIFY(setCount(0, "4"));
    // QCardMode is set beforehand, so the checks below show that a free-format start clears it,
    // both in the choice and in the global.
    QCardMode = true;
    dialogs.answer(Answer::Yes);
    drive::click(form, "bTest");
    QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание!"));

    QCOMPARE(fx->exam.runs.size(), 1);
    QVERIFY(fx->exam.ownerOpen); // the form stays open under the examination...
    // Flushing posted DeferredDelete events carries out the form's pending deletion, after which
    // fmLessons reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fmLessons); // ...and closes after it
    const TestChoice& c = fx->exam.runs.first();
    QCOMPARE(c.Regulation.TestCode, 1);
    QCOMPARE(c.Regulation.TestName, QStringLiteral("Экзамен"));
    QCOMPARE(c.Regulation.TestTime, 20);
    QCOMPARE(c.Regulation.Examiner, QStringLiteral("Петров"));
    QCOMPARE(c.Examinee.PersCode, 1);
    QCOMPARE(c.Examinee.Fio, QStringLiteral("Иванов И.И."));
    QCOMPARE(c.Examinee.FirmName, QStringLiteral("Цех"));
    QCOMPARE((QList<int>{c.ProgCode, c.ProgLevel}), (QList<int>{1, 1}));
    QCOMPARE(c.ProgName, QStringLiteral("Охрана труда"));
    QCOMPARE(c.QuestSel, 6);
    QCOMPARE(c.Plan.Selected(), 6);
    QCOMPARE(c.Plan.Tema(0).Docs.first().SelQuest, 2);
    QCOMPARE(c.Plan.Tema(1).Docs.first().SelQuest, 4);
    QVERIFY(!c.QCardMode);
    QVERIFY(!QCardMode);
    QCOMPARE(c.TestDate, QDate(2024, 3, 15));
    QCOMPARE(c.NextDate, QDate(2027, 3, 12)); // 14 March 2027 is a Sunday
}

void TestLessons::nextDate()
{
    ScriptedResponder dialogs(true);
    TfmLessons* form = open();
    auto* date = drive::child<QDateEdit>(form, "dtDate");
    auto* next = drive::child<QDateEdit>(form, "dtNextDate");
    QCOMPARE(date->date(), QDate(2024, 3, 15));
    QVERIFY(!next->isVisible());
    // The expected dates fit three years less a day, moved back off a weekend: 2024-03-15 gives
    // Sunday 2027-03-14, which becomes Friday the 12th.
    QCOMPARE(next->date(), QDate(2027, 3, 12)); // 3 years while no regulation is chosen

    // Shown only for a regulation that asks for it; hidden, it keeps its value.
    chooseRegulation(4);
    QVERIFY(!next->isVisible() && !drive::child<QWidget>(form, "stNextDate")->isVisible());
    chooseRegulation(1);
    QVERIFY(next->isVisible() && drive::child<QWidget>(form, "stNextDate")->isVisible());

    // It follows the testing date until the user changes it.
    date->setDate(QDate(2024, 6, 3));
    // 2024-06-03 gives 2027-06-02, a Wednesday, which stays as it is.
    QCOMPARE(next->date(), QDate(2027, 6, 2));
    // nextDateAuto is still true while the date has only been derived. Setting it by hand ends
    // that, so the July date leaves 10 January in place.
    QVERIFY(form->header()->nextDateAuto());
    next->setDate(QDate(2025, 1, 10));
    date->setDate(QDate(2024, 7, 1));
    QCOMPARE(next->date(), QDate(2025, 1, 10));
}

void TestLessons::everyOpeningStartsFromAnEmptyPlan()
{
    ScriptedResponder dialogs(true);
    QAction* item = fmMain->findChild<QAction*>(QStringLiteral("nDataTestingFree"));
    {
        drive::WhenModal first([](QWidget* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Формирование теста"));
            chooseProgramme(1);
            QVERIFY(setCount(0, "2"));
            QCOMPARE(label(form, "lbQuestSel"), QStringLiteral("2"));
            drive::click(form, "bExit");
        });
        item->trigger();
        QVERIFY(first.shown());
    }
    // Leaving through bExit keeps the chosen programme in CurProgCode; the second opening resets
    // it to 0.
    QCOMPARE(CurProgCode, 1);
    drive::WhenModal second([](QWidget* form) {
        QVERIFY(drive::child<QWidget>(form, "bProg")->isVisible());
        QCOMPARE(drive::grid(form, "ehTemaList")->dataSet()->recordCount(), 0);
        QCOMPARE(drive::grid(form, "ehDoc")->dataSet()->recordCount(), 0);
        QCOMPARE(label(form, "lbQuestSel"), QStringLiteral("0"));
        QCOMPARE(label(form, "lbProg"), QString());
        drive::click(form, "bExit");
    });
    item->trigger();
    QVERIFY(second.shown());
    QCOMPARE(CurProgCode, 0);
}

// On a small screen (1280x1024 at scale factor 2 leaves 640x512) the counts, "Всего" and
// "Выбрано", stay in view in both grids; the names give way.
void TestLessons::countsInViewOnASmallScreen()
{
    ScriptedResponder dialogs(true);
    TfmLessons* form = open();
    form->setMinimumSize(640, 512); // as the fit to the screen does
    form->resize(640, 512);
    chooseProgramme(1);
    for (const char* name : {"ehTemaList", "ehDoc"}) {
        QTableView* view = drive::grid(form, name)->view();
        QHeaderView* header = view->horizontalHeader();
        // QTRY_VERIFY2 retries until the layout settles. The chosen column's right edge must lie
        // inside the viewport, and the column must be at least as wide as its caption "Выбрано".
        QTRY_VERIFY2(header->sectionViewportPosition(LessonsColSel) +
                             header->sectionSize(LessonsColSel) <=
                         view->viewport()->width(),
                     name);
        QVERIFY2(header->sectionSize(LessonsColSel) >=
                     header->fontMetrics().horizontalAdvance(QStringLiteral("Выбрано")),
                 name);
    }
}

DODO_TEST_MAIN(TestLessons)
#include "tst_Lessons.moc"
