/*
 * Runs one examination in a window. After activation the questions are built from a ticket or a
 * plan and their pictures cached, then shown one at a time: ExamAnswers handles answer entry,
 * ExamPictureWindow the picture and ExamTimeLimit the time. Navigation saves what was entered
 * before moving. Finishing scores the questions, writes the protocol, shows it and closes.
 * m_started, m_finishing and m_examRunning gate this: entry needs a started exam not yet
 * finishing, and closing asks first while the exam runs.
 */
#include "Testing.h"
#include "ui_Testing.h"

#include "ButtonKey.h"
#include "Clock.h"
#include "DBGrid.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "ExamAnswers.h"
#include "ExamBuild.h"
#include "ExamLook.h"
#include "ExamPictureWindow.h"
#include "ExamPictures.h"
#include "ExamTimeLimit.h"
#include "Host.h"
#include "ProtView.h"
#include "ProtocolWriter.h"
#include "Random.h"
#include "Scoring.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>

// The form instance Execute passes to executeForm; being a QPointer, it turns null once the window
// is destroyed.
QPointer<TfmTesting> fmTesting;

namespace {

void setBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

// The protocol's header as the choice gives it: the date, the programme or ticket, the
// regulation and the examinee.
TProtocolHeader choiceHeader(const TestChoice& choice)
{
    TProtocolHeader header;
    // Brace initialisation fills TScoring in declaration order, so these values must stay in its
    // field order.
    header.Scoring = {choice.Regulation.TestType, choice.Regulation.Correct,
                      choice.Regulation.Wrong,    choice.Regulation.Missed,
                      choice.Regulation.Ex,       choice.Regulation.Good,
                      choice.Regulation.Satisf};
    header.CurDate = choice.TestDate;
    header.QCardMode = choice.QCardMode;
    header.QCardName = choice.CurQCardName;
    header.ProgName = choice.ProgName;
    header.TestName = choice.Regulation.TestName;
    header.Examiner = choice.Regulation.Examiner;
    header.KeepQuest = choice.Regulation.KeepQuest;
    header.ShowAnsCnt = choice.Regulation.ShowAnsCnt;
    header.ShowNextDate = choice.Regulation.ShowNextDate;
    header.NextDate = choice.NextDate;
    header.Fio = choice.Examinee.Fio;
    header.FirmName = choice.Examinee.FirmName;
    header.PostName = choice.Examinee.PostName;
    return header;
}

} // namespace

TfmTesting::TfmTesting(QWidget* owner, const TestChoice& choice)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmTesting>()), m_choice(choice)
{
    ui->setupUi(this);

    // ExamAnswers gets the answer widgets and callbacks: the current question (null when there is
    // none), whether entry is allowed, markAnswered on each change, and a message shown through
    // m_time. That last callback reads m_time when called, and m_time is created further down.
    m_answers = new ExamAnswers(
        this,
        {ui->pnlAnswer, ui->ehAnswer, ui->ehSequence, ui->pnlEquivalent, ui->ehStatement,
         ui->ehAssociative, ui->pnlNumber, ui->edNumber, ui->stAnsCnt},
        {[this] { return m_quests.isEmpty() ? nullptr : &current(); },
         [this] { return m_started && !m_finishing; }, [this] { markAnswered(); },
         [this](const QString& text, dlg::Icon icon) {
             m_time->box(dlg::ErrorCaption, text, icon);
         }},
        m_choice.Regulation.ShowAnsCnt);
    // The form's fields name the same answer tables and data sources that ExamAnswers made.
    MTAnswer = m_answers->MTAnswer;
    MTAssociative = m_answers->MTAssociative;
    dsMTAnswer = m_answers->dsMTAnswer;
    dsMTAssociative = m_answers->dsMTAssociative;

    // The filters route the grids' and number field's events to eventFilter, which offers them to
    // ExamAnswers first.
    for (DBGrid* grid : {ui->ehAnswer, ui->ehSequence, ui->ehStatement, ui->ehAssociative})
        grid->installEventFilter(this);
    for (DBGrid* grid : {ui->ehAnswer, ui->ehSequence, ui->ehAssociative})
        grid->view()->installEventFilter(this);
    ui->edNumber->installEventFilter(this);

    // The examination is taken from the keyboard as well: keys that no answer control uses
    // move between the questions and finish.
    giveButtonKeys(ui->bFirst, {QKeySequence(Qt::ALT | Qt::Key_Home)});
    giveButtonKeys(ui->bPrev, {QKeySequence(Qt::ALT | Qt::Key_Left)});
    giveButtonKeys(ui->bNext, {QKeySequence(Qt::ALT | Qt::Key_Right)});
    giveButtonKeys(ui->bLast, {QKeySequence(Qt::ALT | Qt::Key_End)});
    // Ctrl+Enter, named so in the hint, on either Enter key.
    giveButtonKeys(ui->bEndTest, {QKeySequence(Qt::CTRL | Qt::Key_Enter),
                                  QKeySequence(Qt::CTRL | Qt::Key_Return)});

    connect(ui->bFirst, &QPushButton::clicked, this, [this] { bNavClick(Nav::First); });
    connect(ui->bPrev, &QPushButton::clicked, this, [this] { bNavClick(Nav::Prev); });
    connect(ui->bNext, &QPushButton::clicked, this, [this] { bNavClick(Nav::Next); });
    connect(ui->bLast, &QPushButton::clicked, this, [this] { bNavClick(Nav::Last); });
    connect(ui->cbLabel, &QCheckBox::clicked, this, &TfmTesting::cbLabelClick);
    // The picture window follows whatever question current() returns, and reports errors through
    // the time limit's box like the answers do.
    m_picture = new ExamPictureWindow(
        this, {ui->bPicture, ui->cbPict},
        [this] { return m_quests.isEmpty() ? nullptr : &current(); },
        [this](const QString& text, dlg::Icon icon) {
            m_time->box(dlg::ErrorCaption, text, icon);
        });
    connect(ui->bEndTest, &QPushButton::clicked, this, &TfmTesting::bEndTestClick);

    // The first callback stamps m_testEnd, which bEndTestClick then keeps instead of taking its
    // own time. The second finishes through bEndTestClick, whose confirmation is asked only while
    // m_time runs.
    m_time = new ExamTimeLimit(
        this, ui->pbTime, ui->lbTime, [this] { m_testEnd = programClock().now(); },
        [this] { bEndTestClick(); });
    // A one-second tick that stopWithNotice starts so the window closes after the notice;
    // tCloseTimer stops it at once.
    tClose = programClock().newTicks(QStringLiteral("tClose"), 1000, this);
    connect(tClose, &TickSource::tick, this, &TfmTesting::tCloseTimer);

    keepSplitter(1, ui->Splitter1, 0);
    finishCreate();
}

TfmTesting::~TfmTesting()
{
    RemoveExamPictures(m_quests);
}

int TfmTesting::Execute(QWidget* owner, const TestChoice& choice)
{
    return executeForm(fmTesting, owner, choice);
}

int TfmTesting::UsedSeconds() const
{
    return m_time->usedSeconds();
}

void TfmTesting::FormCreate()
{
    FirstActivation = true;
    m_started = false;
    // True from creation, so closing asks even before the questions are built; abandonBuild,
    // stopWithNotice and a stored result clear it.
    m_examRunning = true;
    QPalette red = ui->bEndTest->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    ui->bEndTest->setPalette(red);
    setBold(ui->bEndTest);
    for (QWidget* button : {ui->bFirst, ui->bPrev, ui->bNext, ui->bLast})
        setBold(button);
    // Enter belongs to the answer entry, never to a button.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    setBackground(ui->stAnsCnt, PromptOrange);
    // Kept so ShowQuest can restore st1's colour for a question not yet answered.
    m_st1DefaultColor = ui->st1->palette().color(ui->st1->backgroundRole());
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 2);
}

// --- building and starting

void TfmTesting::FormActivate()
{
    // Queued, so building and its dialogs run after activation has returned rather than inside it.
    QMetaObject::invokeMethod(this, &TfmTesting::buildAndStart, Qt::QueuedConnection);
}

void TfmTesting::buildAndStart()
{
    // A failed build has already queued the close.
    if (!build())
        return;
    if (m_quests.isEmpty()) {
        // Nothing to ask: a notice instead of an empty exam, and tClose closes the window.
        stopWithNotice(m_choice.QCardMode
                           ? QStringLiteral("В Билете \"%1\" нет ни одного вопроса.\r\n"
                                            "Обратитесь к методисту")
                                 .arg(m_choice.CurQCardName)
                           : QStringLiteral("В тесте нет ни одного вопроса.\r\n"
                                            "Обратитесь к методисту"));
        return;
    }
    startExam();
}

// Reads the questions and puts their pictures into the cache. A failure is shown once and
// the window closes without writing anything.
bool TfmTesting::build()
{
    setWindowTitle(m_choice.QCardMode ? QStringLiteral("Тестирование. ") + m_choice.CurQCardName
                                      : QStringLiteral("Тестирование."));
    try {
        Random& random = programRandom();
        fb::Transaction* bank = host()->transaction(TransactionKind::QuestionBank);
        m_quests =
            m_choice.QCardMode
                ? BuildTicketExam(bank, m_choice.QCardSetCode, m_choice.QCardCode, random)
                : BuildPlanExam(bank, m_choice.ProgCode, m_choice.ProgLevel, m_choice.Plan, random);
        // The result names the picture file that could not be written, empty when all were stored;
        // only then does the exam go on.
        const QString unwritten = StoreExamPictures(m_quests);
        if (unwritten.isEmpty())
            return true;
        abandonBuild();
        dlg::message(dlg::ErrorCaption,
                     QStringLiteral("Не удалось записать рисунок в файл \"%1\".").arg(unwritten),
                     dlg::Icon::Error, dlg::Buttons::Ok, this);
    } catch (const std::exception& e) {
        abandonBuild();
        dlg::showError(e, this);
    }
    // Queued, so the close happens after build returns; m_examRunning is already false, so closing
    // does not ask.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return false;
}

// A build that failed leaves nothing behind: no question, no cached picture, and closing asks
// nothing.
void TfmTesting::abandonBuild()
{
    RemoveExamPictures(m_quests);
    m_quests.clear();
    m_examRunning = false;
}

// Nothing to ask: the notice, and the window closes a tick later without asking.
void TfmTesting::stopWithNotice(const QString& text)
{
    const QString count = QString::number(m_quests.size());
    ui->lbQuestCnt->setText(count);
    ui->lbqAll->setText(count);
    dlg::message(dlg::NoticeCaption, text, dlg::Icon::Information, dlg::Buttons::Ok, this);
    // Cleared before the notice's close, so closeEvent skips its question.
    m_examRunning = false;
    tClose->start();
}

void TfmTesting::startExam()
{
    m_questPos = 0;
    m_answeredCnt = 0;
    // firstDisplay skips the answered colour and mark, which a fresh question cannot have yet.
    ShowQuest(true);
    const QString count = QString::number(m_quests.size());
    ui->lbQuestCnt->setText(count);
    ui->lbqAll->setText(count);
    ui->lbQuestNum->setText(QStringLiteral("1"));
    ui->lbqAswered->setText(QStringLiteral("0"));

    ui->pnlCntAnsView->setVisible(m_choice.Regulation.ShowAnsCnt);
    const bool several = m_quests.size() > 1;
    // At the first question First and Prev are off; Last stays off under KeepQuest, where only
    // single steps forward are allowed.
    setNavEnabled(false, false, several, several && !m_choice.Regulation.KeepQuest);
    if (m_choice.Regulation.KeepQuest)
        ui->cbLabel->setEnabled(false);

    // m_started is set only after the timer starts, so ExamAnswers accepts entry only from then
    // on.
    m_time->start(m_choice.Regulation.TestTime);

    m_testBegin = programClock().now();
    m_started = true;
    m_answers->focusAnswer();
}

// --- showing a question

void TfmTesting::ShowQuest(bool firstDisplay)
{
    const TQuestEl& quest = current();
    ui->lbQuestNum->setText(QString::number(m_questPos + 1));
    ui->lbDoc1->setText(quest.DocName);
    ui->lbDoc->setPlainText(quest.DocName);
    ui->mQuest->setPlainText(quest.QuestText);
    ui->stCode->setText(QStringLiteral("Код: %1").arg(quest.SysQuestCode));
    if (!firstDisplay) {
        setBackground(ui->st1, quest.Answered ? PromptOrange : m_st1DefaultColor);
        ui->cbLabel->setChecked(quest.Marked);
        // setChecked does not emit clicked, so the checkbox colour is refreshed by hand.
        cbLabelClick();
    }
    m_answers->show(quest);

    m_picture->follow(quest);
}

void TfmTesting::CountAnswered()
{
    // Recounted from every question rather than incremented, so changing an answered question
    // again adds nothing.
    m_answeredCnt = int(std::count_if(m_quests.cbegin(), m_quests.cend(),
                                      [](const TQuestEl& q) { return q.Answered; }));
    ui->lbqAswered->setText(QString::number(m_answeredCnt));
    ui->lbqAswered->repaint();
}

void TfmTesting::markAnswered()
{
    current().Answered = true;
    setBackground(ui->st1, PromptOrange);
    CountAnswered();
}

// --- navigation

void TfmTesting::setNavEnabled(bool first, bool prev, bool next, bool last)
{
    ui->bFirst->setEnabled(first);
    ui->bPrev->setEnabled(prev);
    ui->bNext->setEnabled(next);
    ui->bLast->setEnabled(last);
}

void TfmTesting::bNavClick(Nav tag)
{
    if (!m_started || m_finishing)
        return;
    const int last = int(m_quests.size()) - 1;
    // An examinee stepping with the navigation buttons by keys keeps the focus on them.
    const bool stepping = ui->Panel1->isAncestorOf(focusWidget());
    if (m_choice.Regulation.KeepQuest) {
        // Only forward; a number entered is kept on leaving as well.
        if (tag != Nav::Next || m_questPos >= last)
            return;
        m_answers->commitAnswerCells();
        // When the typed number is refused, the move does not happen and the examinee stays on the
        // question.
        if (!m_answers->takeTypedNumber(true))
            return;
        CountAnswered();
        ++m_questPos;
        if (m_questPos == last)
            ui->bNext->setEnabled(false);
        showAfterMove(stepping);
        return;
    }

    m_answers->commitAnswerCells();
    // The mark is saved before leaving the question, whichever way the move goes.
    current().Marked = ui->cbLabel->isChecked();
    if (!m_answers->takeTypedNumber(true))
        return;
    CountAnswered();

    switch (tag) {
    case Nav::First:
        m_questPos = 0;
        break;
    case Nav::Prev:
        m_questPos = std::max(0, m_questPos - 1);
        break;
    case Nav::Next:
        m_questPos = std::min(last, m_questPos + 1);
        break;
    case Nav::Last:
        m_questPos = last;
        break;
    }
    const bool atFirst = m_questPos == 0;
    const bool atLast = m_questPos == last;
    // Example: with 5 questions at position 0, First and Prev are off and Next and Last are on.
    setNavEnabled(!atFirst, !atFirst, !atLast, !atLast);
    showAfterMove(stepping);
}

// The question moved to, answered where the examinee is: its answer control takes the focus
// unless the examinee steps on with a navigation button that still can be pressed.
void TfmTesting::showAfterMove(bool stepping)
{
    ShowQuest();
    const QWidget* focus = focusWidget();
    if (!stepping || !focus || !focus->isEnabled() || !ui->Panel1->isAncestorOf(focus))
        m_answers->focusAnswer();
}

bool TfmTesting::eventFilter(QObject* watched, QEvent* event)
{
    if (m_answers->filterEvent(watched, event))
        return true;
    return TBaseForm::eventFilter(watched, event);
}

// --- the mark

void TfmTesting::cbLabelClick()
{
    setBackground(ui->cbLabel,
                  ui->cbLabel->isChecked() ? MarkRed : palette().color(QPalette::Button));
}

// --- finishing

void TfmTesting::bEndTestClick()
{
    // Guards against clicks before the start and repeated finishing while dialogs are open.
    if (!m_started || m_finishing)
        return;
    if (m_time->running()) {
        // Cells being edited are committed before the question, so the scoring sees them whatever
        // is answered.
        m_answers->commitAnswerCells();
        const std::optional<dlg::Answer> sure = m_time->box(
            dlg::WarningCaption, QStringLiteral("Вы уверены, что хотите завершить тестирование?"),
            dlg::Icon::Question, dlg::Buttons::YesNo);
        if (!sure || *sure != dlg::Answer::Yes)
            return;
    }
    // Set before anything else so navigation, answer entry and another finish are refused from
    // here on.
    m_finishing = true;
    if (!m_testEnd.isValid())
        m_testEnd = programClock().now();
    ui->stAnsCnt->hide();
    m_time->stop();
    // What does not read counts as not entered.
    m_answers->takeTypedNumber(false);

    TProtocolHeader header = choiceHeader(m_choice);
    // Scoring fills Ball, the flags and the counts in m_quests, which WriteProtocol then stores.
    header.Mark = ScoreExam(m_quests, header.Scoring);
    header.UsedSeconds = m_time->usedSeconds();
    header.TestBegin = m_testBegin;
    header.TestEnd = m_testEnd;

    int protCode = 0;
    try {
        // Thrown errors mean nothing was stored, so clearing m_finishing lets the examinee try
        // again.
        protCode = WriteProtocol(host()->DB_Prot(), header, m_quests);
    } catch (const std::exception& e) {
        // Nothing was stored: the answers stay, and the button tries again.
        m_finishing = false;
        dlg::showError(e, this, QStringLiteral("Результат тестирования не сохранён."));
        return;
    }

    // The new protocol becomes the current selection that the protocol view shows.
    host()->selection().CurProtCode = protCode;
    executeForm(fmProtView, this, ProtViewMode::ExaminerText);

    // Cleared so the close below does not ask whether to abort.
    m_examRunning = false;
    close();
}

void TfmTesting::tCloseTimer()
{
    tClose->stop();
    close();
}

// Escape closes the window the way its close button does: asking first.
void TfmTesting::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TBaseForm::keyPressEvent(event);
}

void TfmTesting::closeEvent(QCloseEvent* event)
{
    if (m_examRunning) {
        const std::optional<dlg::Answer> sure = m_time->box(
            dlg::WarningCaption, QStringLiteral("Вы уверены, что хотите прервать тестирование?"),
            dlg::Icon::Question, dlg::Buttons::YesNo);
        if (!sure || *sure != dlg::Answer::Yes) {
            event->ignore();
            return;
        }
        m_examRunning = false;
    }
    m_time->stop();
    tClose->stop();
    // Pictures go as the window closes, whether the exam finished or was aborted.
    RemoveExamPictures(m_quests);
    m_picture->closeWindow();
    TBaseForm::closeEvent(event);
}
