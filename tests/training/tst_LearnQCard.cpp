/*
 * Checks training by ticket set over a small question bank. Each test builds a fresh fixture with
 * a connected bank and a library, then a TfmQCardSetSel form over them. Tests move the form's
 * three datasets (programme, set, ticket) with locate, then either press bSelect or build
 * TfmLearnQCard directly. Forms that open modally are checked and closed inside drive::WhenModal
 * callbacks, and message boxes go to a ScriptedResponder. The questions helper turns a question
 * dataset into "code/level" strings so that a whole ordering can be compared at once.
 */
#include "TestMain.h"
#include "TrainingFixture.h"

#include "DBGrid.h"
#include "DBMemo.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "Host.h"
#include "HtmlView.h"
#include "LearnQCard.h"
#include "QCardSetSel.h"
#include "SettingsKeeper.h"
#include "ViewLib.h"
#include "ViewPict.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Training by ticket set over the small bank of TrainingFixture: the choice of programme,
// set and ticket, and the ticket's questions.
class TestLearnQCard : public QObject
{
    Q_OBJECT
    std::unique_ptr<TrainingFixture> f;
    // A QPointer, so the test that deletes the form itself leaves this null and the delete in
    // cleanup then does nothing.
    QPointer<TfmQCardSetSel> choice;

    // The order matters. The set list shows the sets of the current programme and the ticket list
    // the tickets of the current set, as selectNeedsATicket shows when another programme empties
    // the set list.
    void chooseTicket(int set, int ticket)
    {
        QVERIFY(choice->dstProg->locate(QStringLiteral("PROGCODE;PROGLEVEL"), {1, 1}));
        QVERIFY(choice->dstQCardSet->locate(QStringLiteral("QCARDSETCODE"), set));
        QVERIFY(choice->dstQCard->locate(QStringLiteral("QCARDCODE"), ticket));
    }
    // Produces one string per row, in dataset order. A row with SYSQUESTCODE 2 and SYSQUESTLEVEL 1
    // gives "2/1", and an empty dataset gives an empty list.
    static QStringList questions(data::DataSet* ds)
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->valueAt(r, ds->fieldByName(QStringLiteral("SYSQUESTCODE")).index())
                           .toString() +
                       QLatin1Char('/') +
                       ds->valueAt(r, ds->fieldByName(QStringLiteral("SYSQUESTLEVEL")).index())
                           .toString();
        return out;
    }

private slots:
    // The choice form is created last, after the bank is connected and the library made.
    void init()
    {
        f = std::make_unique<TrainingFixture>();
        f->connectBank();
        f->makeLibrary();
        choice = new TfmQCardSetSel(nullptr);
    }
    // The form goes before the fixture it was built over.
    void cleanup()
    {
        delete choice;
        f.reset();
    }

    // "Выбрать" is there only while the current set has a ticket.
    void selectNeedsATicket()
    {
        QPushButton* bSelect = drive::child<QPushButton>(choice, "bSelect");
        // Programme 1 at level 2 has no set in this bank, so the set list is empty and the button
        // is off.
        QVERIFY(choice->dstProg->locate(QStringLiteral("PROGCODE;PROGLEVEL"), {1, 2}));
        QVERIFY(choice->dstQCardSet->isEmpty());
        QVERIFY(!bSelect->isEnabled());
        QVERIFY(choice->dstProg->locate(QStringLiteral("PROGCODE;PROGLEVEL"), {1, 1}));
        QVERIFY(bSelect->isEnabled());
        // Set 2 exists but has no ticket, which turns the button off again.
        QVERIFY(choice->dstQCardSet->locate(QStringLiteral("QCARDSETCODE"), 2));
        QVERIFY(choice->dstQCard->isEmpty());
        QVERIFY(!bSelect->isEnabled());
    }

    // Tab goes through the three lists and the buttons; the layout is kept under the form's
    // own name, with the three lists and the heights of the first two.
    void choiceKeyboardAndLayout()
    {
        QTemporaryDir dir;
        // Points the config file into a temporary folder, so the only key found later is the one
        // the form wrote.
        host()->paths().CfgFile = dir.filePath(QStringLiteral("user.cfg"));
        choice->show();
        QCOMPARE(drive::tabOrder(choice),
                 QStringList({"ehProgList", "ehQCardSet", "ehQCard", "bSelect", "bExit"}));
        // Deleting the form is what writes its layout, so the file is read only after this.
        delete choice;
        QSettings cfg(host()->paths().CfgFile, QSettings::IniFormat);
        QCOMPARE(cfg.allKeys(), QStringList{"FormSettings/TfmQCardSetSel"});
        const SettingsKeeper stored(cfg.value("FormSettings/TfmQCardSetSel").toString());
        for (const char* grid : {"ehProgList", "ehQCardSet", "ehQCard"})
            QVERIFY2(stored.hasChild(QLatin1String(grid)), grid);
        QVERIFY(stored.hasInt("SplitterPosition1") && stored.hasInt("SplitterPosition2"));
    }

    // The ticket's questions come in item order whatever order its rows were stored in; the
    // header shows the rows chosen, the memos the theme and document of the question's level.
    void ticketQuestions_data()
    {
        QTest::addColumn<int>("ticket");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("tema"); // of the first question
        QTest::addColumn<QString>("doc");
        // Ticket 1's expected order starts with question 2, so the first question's theme and
        // document come from item 2/1.
        QTest::newRow("ticket 1") << 1 << QStringList{"2/1", "1/1", "3/1", "4/1"} << "Тема один"
                                  << "Документ один";
        QTest::newRow("ticket 2: a level 2 item")
            << 2 << QStringList{"1/2", "6/1"} << "Тема один второго уровня"
            << "Документ один второго уровня";
    }
    void ticketQuestions()
    {
        QFETCH(int, ticket);
        QFETCH(QStringList, order);
        QFETCH(QString, tema);
        QFETCH(QString, doc);
        chooseTicket(1, ticket);
        ScriptedResponder dialogs(true);
        choice->show();
        // Runs when bSelect opens the learning form modally. It checks the form, then presses
        // bExit so that the click below returns.
        drive::WhenModal view([&](QWidget* form) {
            auto* learn = static_cast<TfmLearnQCard*>(form);
            QCOMPARE(questions(learn->dstQuest), order);
            QCOMPARE(drive::child<QLineEdit>(form, "edProgName")->text(),
                     QStringLiteral("Программа 1"));
            QCOMPARE(drive::child<QLineEdit>(form, "edQCardSetName")->text(),
                     QStringLiteral("Комплект"));
            QCOMPARE(drive::child<QLineEdit>(form, "edQCardCode")->text(), QString::number(ticket));
            QCOMPARE(drive::child<DBMemo>(form, "meTema")->toPlainText(), tema);
            QCOMPARE(drive::child<DBMemo>(form, "meDoc")->toPlainText(), doc);
            drive::click(form, "bExit");
        });
        drive::click(choice, "bSelect");
        QVERIFY(view.shown());
        // After bExit the global is cleared, which shows the learning form is gone.
        QVERIFY(!fmLearnQCard);
    }

    // With both boxes ticked a move shows the picture first, then the document.
    void pictureBeforeDocument()
    {
        chooseTicket(1, 1);
        ScriptedResponder dialogs(true);
        // Built directly rather than through bSelect, so the test can tick boxes and move records
        // without a modal form in between.
        auto* learn = new TfmLearnQCard(choice, choice);
        data::DataSet* quest = learn->dstQuest; // 2/1, 1/1, 3/1, 4/1
        drive::child<QCheckBox>(learn, "cbPict")->setChecked(true);
        drive::child<QCheckBox>(learn, "cbLib")->setChecked(true);
        // Moving to record 2 with both boxes ticked opens both viewers. The recorders are
        // connected only after this, so these first loads are not counted.
        quest->setRecNo(2);
        QVERIFY(fmViewLib && fmViewPict);
        QStringList loads;
        const auto record = [&loads](QDialog* window, HtmlView* view, const QString& what) {
            QObject::connect(view, &HtmlView::parseEnd, window, [&loads, view, what] {
                loads << what + QFileInfo(view->currentFile()).fileName();
            });
        };
        record(fmViewLib, fmViewLib->HtmlViewer(), QStringLiteral("library "));
        record(fmViewPict, fmViewPict->HtmlViewer(), QStringLiteral("picture "));
        // Record numbers start at 1, so record 3 is question 3/1 in the order 2/1, 1/1, 3/1, 4/1.
        // That question's picture is 3_1.png, loaded before the library's doc1.htm.
        quest->setRecNo(3);
        QCOMPARE(loads, (QStringList{"picture 3_1.png", "library doc1.htm"}));
        QVERIFY(drive::child<QPushButton>(learn, "bbLib")->isEnabled());
        QVERIFY(drive::child<QPushButton>(learn, "bbPict")->isEnabled());
        // The viewers are owned by the learning form, so deleting it clears both globals.
        delete learn;
        QVERIFY(!fmViewLib && !fmViewPict);
    }
};

DODO_TEST_MAIN(TestLearnQCard)
#include "tst_LearnQCard.moc"
