// Every window of the content program on a 1280 x 1024 screen at the scale factor of the run
// (tests/support/ScreenFit.h), opened as a user opens it over the demo databases: each lies
// within the screen with all its buttons in reach.
#include "DBGrid.h"
#include "EditorHost.h"
#include "FormDriver.h"
#include "Main.h"
#include "ScreenFit.h"
#include "ShowCatalog.h"
#include "TestMain.h"
#include "ViewAllAns.h"
#include "ViewLib.h"
#include "ViewPict.h"
#include "dmMain.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

using Program = screenfit::DemoProgram<EditorHost, Tdm, TfmMain>;

// Each data row of fits is one walk that fits_data registers; fits hands it to the shared tour,
// and a failing walk fails the row with the tour's report as the message.
class TestWindowsFit : public QObject
{
    Q_OBJECT

public:
    static void initMain() { screenfit::useScreen(); }

private slots:
    void initTestCase()
    {
        // One program serves every row: it starts in the temporary home with the three demo
        // databases and is given dm and fmMain.
        m_program = std::make_unique<Program>(
            m_home.path(), QStringLiteral("DODO - Модуль управления контентом"),
            QList{DatabaseKind::QuestionBank, DatabaseKind::Personnel, DatabaseKind::Protocols}, dm,
            fmMain);
        // Every walk starts from the running program, so the run stops here if its main form was
        // not shown.
        QVERIFY(m_program->shown);
        // The menu walks go through fmMain, so the tour is given it before any row runs.
        m_tour.setMainForm(fmMain);
        // All walks run with CurLevel 1.
        CurLevel = 1;
    }
    // The program is shut down here, at the end of the run, before the test object and its
    // temporary home are destroyed.
    void cleanupTestCase() { m_program.reset(); }
    void fits_data();
    // Each window within the screen, every button in reach.
    void fits()
    {
        QFETCH(std::function<void()>, open);
        // walk runs the opening steps of the row; on false the report says which window or button
        // failed.
        QVERIFY2(m_tour.walk(open), qPrintable(m_tour.report()));
    }

private:
    // This is declared before m_program, so it is destroyed after it, and the program's home
    // outlives the program.
    QTemporaryDir m_home;
    std::unique_ptr<Program> m_program;
    // A single tour is shared by all rows, and each walk's lambda reaches it through a pointer.
    screenfit::Tour m_tour;
};

void TestWindowsFit::fits_data()
{
    using Look = screenfit::Tour::Look;
    // The lambdas are stored as row data and run after this function returns, so they capture this
    // pointer rather than a reference to the local.
    screenfit::Tour* t = &m_tour;
    // This is the plain check that most walks end with, applied to whichever window the earlier
    // steps reached.
    const Look look = t->looking();
    // The programme's items, its row in browse (view) or edit state.
    const auto items = [t](bool editing, const Look& inside) {
        return [=](QWidget* list) {
            // Edit is pressed before the cell button, so the items window opens while the
            // programme row is in edit state.
            if (editing)
                drive::grid(list, "ehProgList")->clickNavigatorButton(DBGrid::NavButton::Edit);
            t->cellButton(list, "ehProgList", "PROGNAME", inside);
        };
    };

    using screenfit::addWalk;
    screenfit::addWalks();
    addWalk("main form", [t] { t->look(fmMain); });
    addWalk("documents", [=] { t->menu("nBTZDocument", look); });
    // Here the cell button is named by its column number, 4, where the programme walks use a field
    // name.
    addWalk("document move", [=] {
        t->menu("nBTZDocument", [=](QWidget* list) { t->cellButton(list, "ehDocList", 4, look); });
    });
    addWalk("themes", [=] { t->menu("nBTZTema", look); });
    addWalk("theme documents", [=] {
        t->menu("nBTZTema", [=](QWidget* list) { t->cellButton(list, "ehTemaList", 3, look); });
    });
    addWalk("item editor", [=] { t->menu("nBTZTest", look); });
    // press wraps look, so the steps nest from the outside in: the menu opens the form, bFind is
    // pressed in it, and look is applied to what that opens.
    addWalk("search", [=] { t->menu("nBTZTest", t->press("bFind", look)); });
    addWalk("programmes", [=] { t->menu("nTrainingProg", look); });
    addWalk("programme items", [=] { t->menu("nTrainingProg", items(false, look)); });
    addWalk("programme items in edit", [=] { t->menu("nTrainingProg", items(true, look)); });
    // This nests three steps: the programme list, then the items of its row, then bPrint in the
    // items window, with look on the preview.
    addWalk("programme items preview",
            [=] { t->menu("nTrainingProg", items(false, t->press("bPrint", look))); });
    addWalk("copying items", [=] { t->menu("nTrainingProgCopyTaskSet", look); });
    addWalk("programmes of an item", [=] { t->menu("nTrainingProgEnableProgTask", look); });
    addWalk("all answers", [=] {
        t->menu("nTrainingProgEnableProgTask", [=](QWidget* form) {
            // Ticking the check box is what brings up fmViewAllAns, which viewer then checks.
            drive::child<QCheckBox>(form, "cbAllAnsQuest")->click();
            t->viewer(fmViewAllAns);
        });
    });
    // this is captured as well, for the library index path that m_program's host supplies.
    addWalk("library", [=, this] {
        showCatalog(fmMain, m_program->host.paths().LibIndexFile);
        t->viewer(fmViewLib);
    });
    addWalk("picture", [=] {
        // The picture is taken from the demo folder under dbcreate::dbDir().
        showPictureFile(fmMain, dbcreate::dbDir() + QStringLiteral("/demo/pictures/7.png"));
        t->viewer(fmViewPict);
    });
    addWalk("printed lists", [=] { t->menu("nTrainingProgPrint", look); });
    addWalk("printed list preview",
            [=] { t->menu("nTrainingProgPrint", t->press("bPrintProg", look)); });
    addWalk("regulations", [=] { t->menu("nDataTestingReglam", look); });
    // The regulation list's grid and its TESTNAME field go to row, and look is the step after it.
    addWalk("regulation editor",
            [=] { t->menu("nDataTestingReglam", t->row("ehTestType", "TESTNAME", look)); });
    addWalk("templates", [=] { t->menu("nDataTestingTempl", look); });
    addWalk("template editor",
            [=] { t->menu("nDataTestingTempl", t->row("ehTaskList", "TASKNAME", look)); });
    addWalk("ticket sets", [=] { t->menu("nDataTestingSetTicket", look); });
    addWalk("ticket editor",
            [=] { t->menu("nDataTestingSetTicket", t->row("ehQCardSet", "QCARDSETNAME", look)); });
    // Here row's next step is itself a press of bPrint, so look lands on the preview of the chosen
    // ticket set.
    addWalk("tickets preview", [=] {
        t->menu("nDataTestingSetTicket",
                t->row("ehQCardSet", "QCARDSETNAME", t->press("bPrint", look)));
    });
    addWalk("protocols", [=] { t->menu("nDataTestingProtocol", look); });
    addWalk("protocol",
            [=] { t->menu("nDataTestingProtocol", t->row("ehProt", "PROTCODE", look)); });
    addWalk("protocol preview", [=] {
        t->menu("nDataTestingProtocol", t->row("ehProt", "PROTCODE", t->press("bPrint", look)));
    });
    addWalk("employees", [=] { t->menu("nStudent", look); });
    addWalk("departments", [=] { t->menu("nStudentDepart", look); });
    addWalk("posts", [=] { t->menu("nStudentPost", look); });
    addWalk("question bank settings", [=] { t->menu("nSetDBBTZ", look); });
    addWalk("personnel settings", [=] { t->menu("nSetDBPers", look); });
    addWalk("protocol settings", [=] { t->menu("nSetDBProt", look); });
    addWalk("library settings", [=] { t->menu("nSetLib", look); });
    addWalk("about", [=] { t->menu("nAbout", look); });
}

DODO_TEST_MAIN(TestWindowsFit)
#include "tst_WindowsFit.moc"
