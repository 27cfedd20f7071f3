// Every window of the testing program on a 1280 x 1024 screen at the scale factor of the run
// (tests/support/ScreenFit.h), opened as a user opens it over the demo databases: each lies
// within the screen with all its buttons in reach, and the examination's picture, shown by
// "Авто показ", covers neither the question nor its buttons nor the answers.
#include "FormDriver.h"
#include "Main.h"
#include "ScreenFit.h"
#include "ShowCatalog.h"
#include "TestMain.h"
#include "TesterHost.h"
#include "Testing.h"
#include "ViewLib.h"
#include "ViewPict.h"
#include "dmMain.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

using Program = screenfit::DemoProgram<TesterHost, Tdm, TfmMain>;

class TestWindowsFit : public QObject
{
    Q_OBJECT

public:
    static void initMain() { screenfit::useScreen(); }

private slots:
    void initTestCase()
    {
        m_program = std::make_unique<Program>(
            m_home.path(), QStringLiteral("DODO - Модуль тестирования"),
            QList{DatabaseKind::QuestionBank, DatabaseKind::Personnel, DatabaseKind::Protocols}, dm,
            fmMain);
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
    void pictureBesideTheQuestion();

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
    addWalk("free test", [=] { t->menu("nDataTestingFree", look); });
    addWalk("free test programmes", [=] { t->menu("nDataTestingFree", t->press("bProg", look)); });
    addWalk("templates", [=] { t->menu("nDataTestingTempl", look); });
    addWalk("test by template", [=] { t->menu("nDataTestingTempl", t->press("bSelect", look)); });
    addWalk("ticket sets", [=] { t->menu("nDataTestingSetTicket", look); });
    addWalk("protocols", [=] { t->menu("nDataTestingProtocol", look); });
    addWalk("protocol",
            [=] { t->menu("nDataTestingProtocol", t->row("ehProt", "PROTCODE", look)); });
    addWalk("protocol preview", [=] {
        t->menu("nDataTestingProtocol", t->row("ehProt", "PROTCODE", t->press("bPrint", look)));
    });
    addWalk("regulations", [=] { t->menu("nDataTestingReglam", look); });
    addWalk("regulation",
            [=] { t->menu("nDataTestingReglam", t->row("ehTestType", "TESTNAME", look)); });
    addWalk("employees", [=] { t->menu("nStudent", look); });
    addWalk("library", [=, this] {
        showCatalog(fmMain, m_program->host.paths().LibIndexFile);
        t->viewer(fmViewLib);
    });
    addWalk("question bank settings", [=] { t->menu("nSetDBBTZ", look); });
    addWalk("personnel settings", [=] { t->menu("nSetDBPers", look); });
    addWalk("protocol settings", [=] { t->menu("nSetDBProt", look); });
    addWalk("library settings", [=] { t->menu("nSetLib", look); });
    addWalk("about", [=] { t->menu("nAbout", look); });
}

// The examination by the demo's first ticket, whose items 7 and 16 have a picture of 96 x 96:
// "Авто показ" brings the picture up with each of them, within the screen and clear of the
// question, the mark, the navigation, the answers and "Завершить тестирование".
void TestWindowsFit::pictureBesideTheQuestion()
{
    TestChoice choice;
    choice.Regulation.TestCode = 1;
    choice.Regulation.TestType = 1;
    choice.Regulation.TestName = QStringLiteral("Экзамен");
    choice.Regulation.TestTime = 20;
    choice.Examinee.Fio = QStringLiteral("Иванов И. И.");
    choice.ProgCode = 2;
    choice.ProgLevel = 1;
    choice.ProgName = QStringLiteral("Пожарно-технический минимум");
    choice.QCardMode = true;
    choice.QCardSetCode = 1;
    choice.QCardCode = 1;
    choice.CurQCardName = QStringLiteral("Билеты по пожарной безопасности. Билет № 1");

    int pictures = 0;
    const bool fits = m_tour.walk([this, &choice, &pictures] {
        fmTesting = new TfmTesting(fmMain, choice);
        fmTesting->show();
        if (!QTest::qWaitFor([] { return !fmTesting || fmTesting->Started(); }) || !fmTesting)
            return m_tour.fail(QStringLiteral("the examination did not start"));
        TfmTesting* form = fmTesting;
        m_tour.look(form);
        for (int i = 0; i < form->Quests().size(); ++i) {
            if (i > 0)
                drive::click(form, "bNext");
            if (form->Quests().at(form->QuestPos()).PictPath.isEmpty())
                continue;
            ++pictures;
            if (!fmViewPict || !fmViewPict->isVisible())
                return m_tour.fail(QStringLiteral("no picture"));
            m_tour.look(fmViewPict);
            const QRect picture = fmViewPict->frameGeometry();
            for (const char* part : {"pnlTop", "mQuest", "lbDoc", "pnlAnswer", "pnlBottom"})
                if (picture.intersects(screenfit::onScreen(drive::child<QWidget>(form, part))))
                    m_tour.fail(QStringLiteral("the picture covers %1").arg(QLatin1String(part)));
        }
        m_program->dialogs->answer(dlg::Answer::Yes); // interrupted
        form->close();
    });
    QTRY_VERIFY(!fmTesting);
    QVERIFY2(fits, qPrintable(m_tour.report()));
    QCOMPARE(pictures, 2);
}

DODO_TEST_MAIN(TestWindowsFit)
#include "tst_WindowsFit.moc"
