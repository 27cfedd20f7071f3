// Every window of the training program on a 1280 x 1024 screen at the scale factor of the run
// (tests/support/ScreenFit.h), opened as a user opens it over the demo question bank: each
// lies within the screen with all its buttons in reach.
#include "Main.h"
#include "ScreenFit.h"
#include "TestMain.h"
#include "TrainerHost.h"
#include "ViewLib.h"
#include "ViewPict.h"
#include "dmMain.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

using Program = screenfit::DemoProgram<TrainerHost, Tdm, TfmMain>;

class TestWindowsFit : public QObject
{
    Q_OBJECT

public:
    static void initMain() { screenfit::useScreen(); }

private slots:
    void initTestCase()
    {
        m_program =
            std::make_unique<Program>(m_home.path(), QStringLiteral("DODO - Модуль обучения"),
                                      QList{DatabaseKind::QuestionBank}, dm, fmMain);
        QVERIFY(m_program->shown);
        m_tour.setMainForm(fmMain);
    }
    void cleanupTestCase() { m_program.reset(); }
    void fits_data();
    // Each window within the screen, every button in reach.
    void fits()
    {
        QFETCH(std::function<void()>, open);
        QVERIFY2(m_tour.walk(open), qPrintable(m_tour.report()));
    }

private:
    QTemporaryDir m_home;
    std::unique_ptr<Program> m_program;
    screenfit::Tour m_tour;
};

void TestWindowsFit::fits_data()
{
    using Look = screenfit::Tour::Look;
    screenfit::Tour* t = &m_tour;
    const Look look = t->looking();

    using screenfit::addWalk;
    screenfit::addWalks();
    addWalk("main form", [t] { t->look(fmMain); });
    addWalk("programmes", [=] { t->menu("nStudyProg", look); });
    addWalk("study by programme", [=] { t->menu("nStudyProg", t->press("bSelect", look)); });
    addWalk("ticket sets", [=] { t->menu("nStudyBil", look); });
    addWalk("study by ticket", [=] { t->menu("nStudyBil", t->press("bSelect", look)); });
    addWalk("library", [=] {
        fmMain->findChild<QAction*>(QStringLiteral("nStudyLib"))->trigger();
        t->viewer(fmViewLib);
    });
    addWalk("picture", [=] {
        showPictureFile(fmMain, dbcreate::dbDir() + QStringLiteral("/demo/pictures/7.png"));
        t->viewer(fmViewPict);
    });
    addWalk("question bank settings", [=] { t->menu("nSetDBBTZ", look); });
    addWalk("library settings", [=] { t->menu("nSetLib", look); });
    addWalk("about", [=] { t->menu("nAbout", look); });
}

DODO_TEST_MAIN(TestWindowsFit)
#include "tst_WindowsFit.moc"
