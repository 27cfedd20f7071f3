// The protocol view against a fresh protocol database: the header and its coloured result,
// the answer view of each question type, the answer cells, the all-answers panel, the
// board's text after an examination, the question cell buttons and the stored layout. The
// suite runs under the C locale and again under a Russian one, whose decimal separator is a
// comma.
#include "DBGrid.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "PictCache.h"
#include "Preview.h"
#include "ProtFixture.h"
#include "ProtView.h"
#include "ScriptedResponder.h"
#include "SettingsKeeper.h"
#include "ViewLib.h"
#include "ViewPict.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

// QTest data columns and QFETCH need the column's type known to the meta-type system.
Q_DECLARE_METATYPE(QColor)

namespace {

// The expected base and window colours for the marks in resultColours.
const QColor Lime(0, 255, 0);
const QColor Yellow(255, 255, 0);
const QColor Orange(255, 128, 0);
const QColor Red(255, 0, 0);

// Protocol 200: one question of every type, with the answers the cells are checked on.
const int Mixed = 200;

// Protocol 200 has mark 3 and four questions of stored types 0, 2, 3 and 4, so every answer page
// has data. Any answer field not given takes the fixture's default. The numeric values and
// question 3's points are set by direct updates after the rows exist.
void addMixedProtocol(fb::Database& db)
{
    prot::addProtocol(db, {.code = Mixed, .mark = 3});
    prot::addThemeAndDocument(db, Mixed);
    // 1: a choice stored with type 0, two of its three answers selected, with a document.
    prot::addQuestion(db, {.prot = Mixed, .code = 1, .type = 0, .helpFile = "ot/instr_ot.htm#p1"});
    prot::addAnswer(db, {.prot = Mixed, .quest = 1, .code = 1});
    prot::addAnswer(db, {.prot = Mixed, .quest = 1, .code = 2, .flSelAns = 0, .flSelCorrAns = 0});
    prot::addAnswer(db, {.prot = Mixed, .quest = 1, .code = 3, .flSelCorrAns = 0});
    // 2: a sequence with one answer left unnumbered, with a picture.
    prot::addQuestion(db, {.prot = Mixed, .code = 2, .type = 2, .correct = 2, .pictFile = ".png"});
    prot::addAnswer(db, {.prot = Mixed, .quest = 2, .code = 1, .ansNum = 2, .flSelCorrAns = 0});
    prot::addAnswer(db, {.prot = Mixed, .quest = 2, .code = 2, .ansNum = -1, .flSelCorrAns = 0});
    prot::addAnswer(db, {.prot = Mixed, .quest = 2, .code = 3, .ansNum = 3});
    // 3: matching, two statements and two associations, one of them not coded.
    prot::addQuestion(db, {.prot = Mixed, .code = 3, .type = 3, .correct = 2});
    prot::addAnswer(db, {.prot = Mixed, .quest = 3, .code = 1, .ansType = 1, .correct = 1});
    prot::addAnswer(db, {.prot = Mixed, .quest = 3, .code = 2, .ansType = 1, .correct = 2});
    prot::addAnswer(db, {.prot = Mixed,
                         .quest = 3,
                         .code = 3,
                         .ansType = 2,
                         .ansNum = 2,
                         .flSelCorrAns = 1,
                         .correct = 2});
    prot::addAnswer(db, {.prot = Mixed,
                         .quest = 3,
                         .code = 4,
                         .ansType = 2,
                         .ansNum = -1,
                         .flSelCorrAns = 0,
                         .correct = 1});
    // 4: numeric, with fractions.
    prot::addQuestion(db, {.prot = Mixed, .code = 4, .type = 4});
    prot::addAnswer(db, {.prot = Mixed, .quest = 4, .code = 1});
    // Question 4's single answer gets 2.5 as the reference value and 2.75 as the value entered.
    prot::run(db,
              "update ProtAns set AnsNumEtalon = 2.5, AnsNumSet = 2.75 where ProtCode = :p0 "
              "and SysQuestCode = 4",
              {Mixed});
    // Question 3 scores 0.5 points, so the points column has a fraction to format in the current
    // locale.
    prot::run(db, "update ProtQuest set Ball = 0.5 where ProtCode = :p0 and SysQuestCode = 3",
              {Mixed});
}

// A number written with '.' as the current locale writes it.
QString local(QString number)
{
    // Replaces every '.' with the default locale's decimal point. "2.5" stays "2.5" under the C
    // locale and becomes "2,5" under the Russian one.
    return number.replace('.', QLocale().decimalPoint());
}

} // namespace

// Each test builds a fresh database in init and opens the view of one protocol; main runs the
// whole suite once for each locale.
class TestProtView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void resultColours_data();
    void resultColours();
    void headerShowsTheProtocol_data();
    void headerShowsTheProtocol();
    void questionTypeChoosesAnswerView_data();
    void questionTypeChoosesAnswerView();
    void answerCellsShowVerdictsAndEmptyNumbers();
    void allAnswersFollowTheCurrentQuestion();
    void questionsOrBoardText_data();
    void questionsOrBoardText();
    void questionButtonsOnlyOnTheCurrentRow();
    void questionButtonsOpenDocumentAndPicture();
    void printShowsTheProtocolWithTheOptions_data();
    void printShowsTheProtocolWithTheOptions();
    void unknownProtocolShowsNothing();
    void layoutKeepsQuestionGridAndSplitter();
    void wholeOnASmallScreen_data();
    void wholeOnASmallScreen();

private:
    TfmProtView* openView(int protCode, bool showQuestAns = true);
    template <class T> T* w(const char* name) const
    {
        T* widget = m_view->findChild<T*>(QString::fromLatin1(name));
        // A missing widget name stops the whole run with its name rather than dereferencing null
        // in a test.
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    void gotoQuestion(int code);

    FreshDb m_fresh;
    std::unique_ptr<ProtHost> m_host;
    QPointer<TfmProtView> m_view;
};

void TestProtView::initTestCase()
{
    // Logs the locale, so the output of each of main's two runs shows which one it is.
    qInfo("locale %s", qPrintable(QLocale().name()));
}

void TestProtView::init()
{
    m_host = std::make_unique<ProtHost>(m_fresh.create(dbcreate::Kind::Prot, true));
    fb::Database& db = *m_host->DB_Prot();
    addMixedProtocol(db);
    // Protocols 101 to 107 get these marks in order: the first four have test type 1, and the last
    // three are point totals with type 2. resultColours_data refers to them by these codes.
    const QList<QPair<double, int>> marks = {
        {5, 1}, {4, 1}, {3, 1}, {2, 1}, {12.333333333, 2}, {12.5, 2}, {1234.5678, 2}};
    for (int i = 0; i < marks.size(); ++i)
        prot::addProtocol(db,
                          {.code = 101 + i, .mark = marks[i].first, .testType = marks[i].second});
}

void TestProtView::cleanup()
{
    delete m_view;
    m_host.reset();
}

TfmProtView* TestProtView::openView(int protCode, bool showQuestAns)
{
    // The protocol to show is set on the host before the view is built, and ShowQuestAns before it
    // is shown, so the view loads that protocol in the chosen mode.
    m_host->CurProtCode = protCode;
    m_view = new TfmProtView;
    fmProtView = m_view;
    m_view->ShowQuestAns = showQuestAns;
    m_view->show();
    return m_view;
}

void TestProtView::gotoQuestion(int code)
{
    // Moves the current question by its SYSQUESTCODE; a missing code fails the calling test.
    QVERIFY(m_view->dstPQuest1->locate("SYSQUESTCODE", code));
}

void TestProtView::resultColours_data()
{
    QTest::addColumn<int>("protCode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("edit");
    QTest::addColumn<QColor>("label"); // invalid: the label keeps its own colours

    // The colour the edit is expected to keep when a point total gets no colour of its own.
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    QTest::newRow("5") << 101 << "5" << Lime << Lime;
    QTest::newRow("4") << 102 << "4" << Yellow << Yellow;
    QTest::newRow("3") << 103 << "3" << Orange << Orange;
    QTest::newRow("2") << 104 << "2" << Red << Red;
    // 12.333333333 is shown as "12.33", and 1234.5678 as "1234.57". Both keep the button-face edit
    // and get a grey label. 12.5 is shown as "12.5" with a yellow edit, and its label keeps its
    // colours.
    QTest::newRow("long points") << 105 << "12.33" << buttonFace << QColor(180, 180, 180);
    QTest::newRow("short points") << 106 << "12.5" << Yellow << QColor();
    QTest::newRow("points in the thousands")
        << 107 << "1234.57" << buttonFace << QColor(180, 180, 180);
}

void TestProtView::resultColours()
{
    QFETCH(int, protCode);
    QFETCH(QString, text);
    QFETCH(QColor, edit);
    QFETCH(QColor, label);

    openView(protCode);
    // The expected text passes through local, so "12.33" is compared as "12,33" under the Russian
    // locale.
    QCOMPARE(w<QLineEdit>("edMark")->text(), local(text));
    QCOMPARE(w<QLineEdit>("edMark")->palette().color(QPalette::Base), edit);
    const QColor labelColour = w<QLabel>("lbMark")->palette().color(QPalette::Window);
    if (label.isValid())
        QCOMPARE(labelColour, label);
    else
        QCOMPARE(labelColour, w<QLabel>("lbFIO")->palette().color(QPalette::Window));
}

void TestProtView::headerShowsTheProtocol_data()
{
    QTest::addColumn<int>("protCode");
    QTest::addColumn<QString>("fio");
    QTest::addColumn<QString>("scoring");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<bool>("nextDate");
    QTest::addColumn<bool>("byTicket");

    QTest::newRow("template, next date") << 1 << "Иванов Иван Иванович"
                                         << "4-х балльная оценка"
                                         << "00ч. 07м. 30с." << true << false;
    QTest::newRow("ticket, no next date") << 2 << "Сидоров Пётр Алексеевич"
                                          << "Сумма баллов за правильные ответы"
                                          << "00ч. 04м. 12с." << false << true;
}

void TestProtView::headerShowsTheProtocol()
{
    QFETCH(int, protCode);
    QFETCH(QString, fio);
    QFETCH(QString, scoring);
    QFETCH(QString, duration);
    QFETCH(bool, nextDate);
    QFETCH(bool, byTicket);

    // QCardMode is set to the opposite of the expected value, so the check at the end shows that
    // opening the view set it from the protocol.
    m_host->QCardMode = !byTicket;
    openView(protCode);
    QCOMPARE(w<QLineEdit>("edFIO")->text(), fio);
    QCOMPARE(w<QLineEdit>("edTestType")->text(), scoring);
    QCOMPARE(w<QLineEdit>("edTestInterval")->text(), duration);
    QCOMPARE(m_view->ShowNextDateFlag, nextDate);
    QCOMPARE(w<QLabel>("stNextDate")->isVisible(), nextDate);
    QCOMPARE(w<QLineEdit>("edNextDate")->isVisible(), nextDate);
    // The next date is compared only when the field is shown.
    if (nextDate)
        QCOMPARE(w<QLineEdit>("edNextDate")->text(), QString("15.03.2025"));
    QCOMPARE(m_host->QCardMode, byTicket);
    QVERIFY(!w<QLineEdit>("edTemaName")->text().isEmpty());
    QVERIFY(!w<QPlainTextEdit>("meDocName")->toPlainText().isEmpty());
}

void TestProtView::questionTypeChoosesAnswerView_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("caption");

    QTest::newRow("stored 0") << 1 << "ehAnswer"
                              << "Множественный выбор";
    QTest::newRow("sequence") << 2 << "ehAnsSequence"
                              << "Восстановление последовательности";
    QTest::newRow("matching") << 3 << "pnlEquivalent"
                              << "Установление соответствия";
    QTest::newRow("numeric") << 4 << "pnlNumber"
                             << "Ввод числового ответа";
}

void TestProtView::questionTypeChoosesAnswerView()
{
    QFETCH(int, question);
    QFETCH(QString, view);
    QFETCH(QString, caption);

    openView(Mixed);
    // The view first visits a question of another type, so the page actually has to switch:
    // question 4 comes from 3, and the others come from 4.
    gotoQuestion(question == 4 ? 3 : 4); // come from another type
    gotoQuestion(question);
    QCOMPARE(w<QStackedWidget>("pcAnswer")->currentWidget()->objectName(), view);
    QCOMPARE(w<QLabel>("lbTZ")->text(), caption);
}

void TestProtView::answerCellsShowVerdictsAndEmptyNumbers()
{
    openView(Mixed);
    // The choice shows the selected answers only.
    QCOMPARE(m_view->dstPAnswer->recordCount(), 2);
    const DBGridCellParams wrong = w<DBGrid>("ehAnswer")->cellParams(1, 2);
    QCOMPARE(wrong.text, QString("Неверно"));
    QCOMPARE(wrong.background, Red);
    QCOMPARE(w<DBGrid>("ehAnswer")->footerText(0), QString("2"));

    gotoQuestion(2);
    DBGrid* seq = w<DBGrid>("ehAnsSequence");
    // Answer 2, with ansNum -1, shows an empty cell instead of a number. Answer 3 gives "3" and a
    // centred "Верно" on lime.
    QCOMPARE(seq->cellParams(0, 2).text, QString("2"));
    QCOMPARE(seq->cellParams(1, 2).text, QString()); // left unnumbered
    QCOMPARE(seq->cellParams(2, 2).text, QString("3"));
    QCOMPARE(seq->cellParams(2, 3).text, QString("Верно"));
    QCOMPARE(seq->cellParams(2, 3).background, Lime);
    QCOMPARE(seq->cellParams(2, 3).alignment, Qt::Alignment(Qt::AlignCenter));

    gotoQuestion(3);
    // Question 3 is row 2 of the question grid.
    QCOMPARE(w<DBGrid>("ehQuest")->cellParams(2, 4).text, local("0.5")); // "Баллы"
    DBGrid* assoc = w<DBGrid>("ehAnsAssociative");
    QCOMPARE(m_view->dstPAnsStatement->recordCount(), 2);
    QCOMPARE(m_view->dstPAnsAssociative->recordCount(), 2);
    // The association with ansNum 2 shows "2", and the one with -1 shows nothing and "Неверно".
    QCOMPARE(assoc->cellParams(0, 2).text, QString("2"));
    QCOMPARE(assoc->cellParams(1, 2).text, QString());
    QCOMPARE(assoc->cellParams(1, 3).text, QString("Неверно"));

    // The numeric verdict follows the answer row.
    gotoQuestion(4);
    QCOMPARE(w<QPlainTextEdit>("meSelCorrAns")->toPlainText(), QString("Верно"));
    QCOMPARE(w<QPlainTextEdit>("meSelCorrAns")->palette().color(QPalette::Base), Lime);
    QCOMPARE(w<QLineEdit>("edAnsNumEtalon")->text(), local("2.5"));
    QCOMPARE(w<QLineEdit>("edAnsNumSet")->text(), local("2.75"));
    // Back at question 2, whose first answer has flSelCorrAns 0, the same memo shows "Неверно" on
    // red, so it follows the current answer row and not just the numeric page.
    gotoQuestion(2);
    QCOMPARE(w<QPlainTextEdit>("meSelCorrAns")->toPlainText(), QString("Неверно"));
    QCOMPARE(w<QPlainTextEdit>("meSelCorrAns")->palette().color(QPalette::Base), Red);
}

void TestProtView::allAnswersFollowTheCurrentQuestion()
{
    openView(Mixed);
    QVERIFY(w<QWidget>("pnlParamTest")->isVisible());
    QVERIFY(!w<QWidget>("pnlAllAnswer")->isVisible());

    // Ticking the box swaps the test parameters panel for the all-answers panel, and unticking it
    // swaps them back. The inner page follows the current question's type.
    w<QCheckBox>("cbAllAnsQuest")->click();
    QVERIFY(!w<QWidget>("pnlParamTest")->isVisible());
    QVERIFY(w<QWidget>("pnlAllAnswer")->isVisible());
    QVERIFY(w<DBGrid>("ehAllAnswer")->isVisible());
    QVERIFY(!w<DBGrid>("ehAllAnsSequence")->isVisible());
    QCOMPARE(w<QLabel>("lbAllAnsTZ")->text(), QString("Множественный выбор"));
    QCOMPARE(m_view->dstPAnsSequence->recordCount(), 3); // all answers, not only the selected

    gotoQuestion(3);
    QVERIFY(w<QWidget>("pnlAllAnsEquivalent")->isVisible());
    QVERIFY(!w<DBGrid>("ehAllAnswer")->isVisible());
    QCOMPARE(w<QLabel>("lbAllAnsTZ")->text(), QString("Установление соответствия"));
    QVERIFY(!w<DBGrid>("ehAllAnsStatement")->column(2).isVisible()); // the right codes stay hidden

    gotoQuestion(4);
    QVERIFY(w<QWidget>("pnlAllAnsNumber")->isVisible());
    QVERIFY(!w<QWidget>("pnlAllAnsEquivalent")->isVisible());
    QCOMPARE(w<QLineEdit>("edAllAnsNumEtalon")->text(), local("2.5"));

    w<QCheckBox>("cbAllAnsQuest")->click();
    QVERIFY(w<QWidget>("pnlParamTest")->isVisible());
    QVERIFY(!w<QWidget>("pnlAllAnswer")->isVisible());
}

void TestProtView::questionsOrBoardText_data()
{
    QTest::addColumn<bool>("showQuestAns");
    QTest::newRow("from the list") << true;
    QTest::newRow("after an examination") << false;
}

void TestProtView::questionsOrBoardText()
{
    QFETCH(bool, showQuestAns);

    openView(1, showQuestAns);
    QCOMPARE(w<QWidget>("pnlQuestAns")->isVisible(), showQuestAns);
    QCOMPARE(w<DBGrid>("ehQuest")->isVisible(), showQuestAns);
    // Inside the body the loop variable w hides the member template w; the list of widgets is
    // built before the loop variable exists.
    for (QWidget* w : {static_cast<QWidget*>(w<QPushButton>("bPrint")),
                       static_cast<QWidget*>(w<QCheckBox>("cbAllQuest")),
                       static_cast<QWidget*>(w<QCheckBox>("cbAllAns")),
                       static_cast<QWidget*>(w<QCheckBox>("cbAllAnsQuest"))})
        QCOMPARE(w->isVisible(), showQuestAns);
    QCOMPARE(w<QWidget>("pnlExaminer")->isVisible(), !showQuestAns);
    // The board's text stored with protocol 1.
    const QString board("Председатель комиссии: Иванов И. И.\nЧлены комиссии: Петрова М. С., "
                        "Кузнецова А. В.");
    auto* meExaminer = w<QPlainTextEdit>("meExaminer");
    QCOMPARE(meExaminer->toPlainText(), board);
    // Nothing in the view is written: the board's text takes no typing.
    QVERIFY(meExaminer->isReadOnly());
    QTest::keyClicks(meExaminer, "x");
    QCOMPARE(meExaminer->toPlainText(), board);
    // The defaults: all questions and all answers ticked, the all-answers panel off and no
    // progress bar shown.
    QVERIFY(w<QCheckBox>("cbAllQuest")->isChecked());
    QVERIFY(w<QCheckBox>("cbAllAns")->isChecked());
    QVERIFY(!w<QCheckBox>("cbAllAnsQuest")->isChecked());
    QVERIFY(!w<QProgressBar>("pb")->isVisible());
}

void TestProtView::questionButtonsOnlyOnTheCurrentRow()
{
    openView(Mixed);
    DBGrid* quest = w<DBGrid>("ehQuest");
    const int text = 2; // "Вопрос"
    // Column 2 has two cell buttons: button 0 opens the document and button 1 the picture.
    QCOMPARE(quest->column(text).cellButtons().size(), 2);

    // Question 1 (row 0) has a document, question 2 (row 1) a picture.
    QVERIFY(quest->cellButtonEnabled(0, text, 0));
    QVERIFY(!quest->cellButtonEnabled(0, text, 1));
    QVERIFY(!quest->cellButtonEnabled(1, text, 1)); // not the current row
    QVERIFY(w<QPushButton>("bLib")->isEnabled());
    QVERIFY(!w<QPushButton>("bPicture")->isEnabled());

    gotoQuestion(2);
    QVERIFY(quest->cellButtonEnabled(1, text, 1));
    QVERIFY(!quest->cellButtonEnabled(1, text, 0));
    QVERIFY(!quest->cellButtonEnabled(0, text, 0));
    QVERIFY(!w<QPushButton>("bLib")->isEnabled());
    QVERIFY(w<QPushButton>("bPicture")->isEnabled());
    // bLib and bPicture stay hidden, but their enabled state mirrors the current row's buttons.
    QVERIFY(w<QPushButton>("bLib")->isHidden());
    QVERIFY(w<QPushButton>("bPicture")->isHidden());
}

void TestProtView::questionButtonsOpenDocumentAndPicture()
{
    QTemporaryDir temp;
    // Both folders end in '/', so they are ready to be joined with a file name. The temporary
    // folder also keeps the test's files out of the user's temp directory.
    m_host->paths().TempDir = temp.path() + '/';
    m_host->paths().LibDir = qEnvironmentVariable("DODO_SOURCE_DIR") + "/db/demo/library/";

    openView(2); // question 7 has its document and its picture
    gotoQuestion(7);
    DBGrid* quest = w<DBGrid>("ehQuest");
    const int row = m_view->dstPQuest1->currentRow();
    // The picture button shows fmViewPict and leaves the picture's file in the picture cache
    // folder.
    QVERIFY(quest->clickCellButton(row, 2, 1));
    QVERIFY(fmViewPict && fmViewPict->isVisible());
    QVERIFY(QFileInfo::exists(pictCacheFolder() + '/' + pictCacheFileName(7, 1, ".png")));

    // The document button shows the library view.
    QVERIFY(quest->clickCellButton(row, 2, 0));
    QVERIFY(fmViewLib && fmViewLib->isVisible());
}

void TestProtView::printShowsTheProtocolWithTheOptions_data()
{
    QTest::addColumn<bool>("allQuestions");
    QTest::newRow("every question") << true;
    QTest::newRow("only the wrong ones") << false;
}

void TestProtView::printShowsTheProtocolWithTheOptions()
{
    QFETCH(bool, allQuestions);

    QTemporaryDir out;
    const QString path = out.filePath("protocol.html");
    ScriptedResponder dialogs(true);
    // The file dialog is answered with this path, so the export goes into the temporary folder.
    dialogs.path(path);
    openView(2); // points: 2.5 of 6
    QCOMPARE(w<QLineEdit>("edMark")->text(), local("2.5"));
    w<QCheckBox>("cbAllQuest")->setChecked(allQuestions);

    // The preview is modal: export it as a user would, then close it.
    bool previewShown = false;
    bool optionsBack = false;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<report::Preview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        watch.stop();
        previewShown = true;
        optionsBack = w<QCheckBox>("cbAllQuest")->isVisible() &&
                      w<QCheckBox>("cbAllAns")->isVisible() && !w<QProgressBar>("pb")->isVisible();
        preview->exportTo(report::Preview::Format::Html);
        preview->close();
    });
    watch.start();
    w<QPushButton>("bPrint")->click();

    QVERIFY(previewShown);
    QVERIFY(optionsBack);
    // The file proposed is named after the protocol.
    QCOMPARE(dialogs.fileRequests().last().fileName, QStringLiteral("Протокол № 2.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument html;
    html.setHtml(QString::fromUtf8(file.readAll()));
    const QString text = html.toPlainText();
    QVERIFY(text.contains("ПРОТОКОЛ"));
    QVERIFY(text.contains("Сидоров Пётр Алексеевич"));
    // The heading for wrong answers appears only when the print is limited to the wrong answers.
    QCOMPARE(text.contains("Неверные ответы"), !allQuestions);
    // The printed result writes its decimals as the view does.
    QVERIFY2(text.contains(local("2.50 баллов из 6.00")), qPrintable(text));
}

void TestProtView::unknownProtocolShowsNothing()
{
    // No protocol has code 999, so the header is empty, there are no questions and the next date
    // stays hidden.
    openView(999);
    QCOMPARE(w<QLineEdit>("edFIO")->text(), QString());
    QCOMPARE(w<QLineEdit>("edMark")->text(), QString());
    QCOMPARE(m_view->dstPQuest1->recordCount(), 0);
    QVERIFY(!m_view->ShowNextDateFlag);
    QVERIFY(!w<QLineEdit>("edNextDate")->isVisible());
}

void TestProtView::layoutKeepsQuestionGridAndSplitter()
{
    QTemporaryDir dir;
    // The layout is written to a file in a temporary folder rather than to the user's
    // configuration.
    m_host->paths().CfgFile = dir.filePath("user.cfg");

    openView(Mixed);
    QList<int> sizes = w<QSplitter>("Splitter2")->sizes();
    const int total = sizes[0] + sizes[1];
    // Gives one third of the splitter to the question grid, which differs from the starting split.
    w<QSplitter>("Splitter2")->setSizes({total / 3, total - total / 3});
    const int questHeight = w<QSplitter>("Splitter2")->sizes().at(0);
    m_view->close();
    // Closing destroys the view and stores its layout. QTRY waits until the QPointer has become
    // null.
    QTRY_VERIFY(!m_view);

    QSettings cfg(m_host->paths().CfgFile, QSettings::IniFormat);
    // The form's layout is stored as a single string under FormSettings/TfmProtView, which
    // SettingsKeeper parses into the bounds, the question grid and the splitter position.
    const SettingsKeeper stored(cfg.value("FormSettings/TfmProtView").toString());
    QVERIFY(stored.hasChild("Bounds"));
    QVERIFY(stored.hasChild("ehQuest"));
    QVERIFY(stored.hasInt("SplitterPosition2"));

    openView(Mixed);
    // After reopening, the question grid's height is restored to within one pixel.
    QVERIFY(qAbs(w<QSplitter>("Splitter2")->sizes().at(0) - questHeight) <= 1);
}

void TestProtView::wholeOnASmallScreen_data()
{
    QTest::addColumn<int>("protCode");
    QTest::newRow("by template") << 1;
    QTest::newRow("by ticket") << 2;
}

// On a small screen (1280x1024 at scale factor 2 leaves 640x512) every field of the header
// shows its whole text, and the question grid its outcomes and counts; at the design size the
// captions keep one line.
void TestProtView::wholeOnASmallScreen()
{
    QFETCH(int, protCode);
    openView(protCode);
    // The window must be exposed before its layout is real. Each QTRY check retries while the
    // layout settles after a resize.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_view->resize(1024, 768);
    for (QLabel* label : w<QWidget>("pnlParamTest")->findChildren<QLabel*>()) {
        // A label fits on one line when its height for its width is below two line spacings.
        if (label->isVisible())
            QTRY_VERIFY2(label->heightForWidth(label->width()) <
                             2 * label->fontMetrics().lineSpacing(),
                         qPrintable(label->text()));
    }
    // The minimum size is lowered first, since otherwise the resize below it would not take
    // effect.
    m_view->setMinimumSize(640, 512); // as the fit to the screen does
    m_view->resize(640, 512);
    for (QLineEdit* edit : w<QWidget>("pnlParamTest")->findChildren<QLineEdit*>()) {
        if (edit->isVisible())
            QTRY_VERIFY2(drive::shownWhole(edit), qPrintable(edit->text()));
    }
    QCOMPARE(w<QPlainTextEdit>("meDocName")->verticalScrollBar()->maximum(), 0);
    QTableView* questions = w<DBGrid>("ehQuest")->view();
    QHeaderView* header = questions->horizontalHeader();
    // Finds the section at the header's far end and checks that its right edge lies within the
    // viewport, so no column is cut off.
    const int last = header->logicalIndexAt(header->length() - 1);
    QVERIFY(header->sectionViewportPosition(last) + header->sectionSize(last) <=
            questions->viewport()->width());
}

// Runs the whole suite under the C locale and then under the Russian one. Each QLocale::setDefault
// changes what QLocale() gives to local() and to the view, and the failure counts of both runs are
// added together.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestProtView test;
    int failed = 0;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia)}) {
        QLocale::setDefault(locale);
        failed += QTest::qExec(&test, argc, argv);
    }
    return failed;
}
#include "tst_ProtView.moc"
