#include "Testing.h"
#include "ui_Testing.h"

#include "ButtonKey.h"
#include "Clock.h"
#include "DBGrid.h"
#include "DataSource.h"
#include "Decimal.h"
#include "DisplayFormat.h"
#include "ExamBuild.h"
#include "ErrorBox.h"
#include "ExamPictures.h"
#include "Host.h"
#include "MemTable.h"
#include "PicturePlacement.h"
#include "ProtView.h"
#include "ProtocolWriter.h"
#include "Random.h"
#include "Scoring.h"
#include "ViewPict.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <cmath>

QPointer<TfmTesting> fmTesting;

namespace {

const QColor PromptOrange(255, 190, 130);
const QColor PromptGreen(192, 220, 192);
const QColor MarkRed(255, 128, 128);

const QString FieldChk = QStringLiteral("chk");
const QString FieldAnswer = QStringLiteral("Answer");
const QString FieldCorrect = QStringLiteral("Correct");
const QString FieldAnsNum = QStringLiteral("AnsNum");

// The columns of the answer grids in which the examinee answers: the tick of a choice answer
// and the number of a sequence or matching answer.
const int ChosenColumn = 2;
const int NumberColumn = 0;

// The answer table of the question shown: one row per slot.
data::MemTable* newAnswerTable(QObject* parent, const char* name)
{
    auto* table = new data::MemTable(parent);
    table->setObjectName(QLatin1String(name));
    table->addField(FieldChk, data::FieldType::Boolean);
    table->addField(FieldAnswer, data::FieldType::Text, 2000);
    table->addField(FieldCorrect, data::FieldType::Integer);
    table->addField(FieldAnsNum, data::FieldType::Integer);
    table->open();
    return table;
}

void setBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

// A number as the examinee sees it: general format, up to 15 significant digits.
QString numberText(double value)
{
    return dbformat::plainNumber(value);
}

// Order numbers and matching codes left open are shown as empty cells.
void hideNegative(DBGridCellParams& params)
{
    if (!params.value.isNull() && params.value.toInt() < 0)
        params.text.clear();
}

void fitGrid(DBGrid* grid)
{
    grid->setFitColumns(true);
    grid->setRowHeightFitsText(true);
    grid->setNavigatorVisible(false);
    grid->setTitleSort(false);
}

} // namespace

TfmTesting::TfmTesting(QWidget* owner, const TestChoice& choice)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmTesting>()), m_choice(choice)
{
    ui->setupUi(this);

    MTAnswer = newAnswerTable(this, "MTAnswer");
    MTAssociative = newAnswerTable(this, "MTAssociative");
    dsMTAnswer = new data::DataSource(MTAnswer, this);
    dsMTAssociative = new data::DataSource(MTAssociative, this);

    // Choice: the answers with their tick boxes.
    DBGrid* answer = ui->ehAnswer;
    answer->setDataSource(dsMTAnswer);
    fitGrid(answer);
    answer->addColumn(FieldAnsNum, QStringLiteral("№")).setWidth(40);
    answer->column(0).setReadOnly(true);
    answer->addColumn(FieldAnswer, QStringLiteral("Ответ")).setWidth(600);
    answer->column(1).setReadOnly(true);
    DBGridColumn& chosen = answer->addColumn(FieldChk, QStringLiteral("Выбран?"));
    chosen.setWidth(70);
    chosen.setCheckBox(QStringLiteral("True"), QStringLiteral("False"));
    chosen.setUpdateDataHandler(
        [this](QVariant& value, bool& handled) { ehAnswerColumns2UpdateData(value, handled); });

    // Sequence: the order number of each answer.
    DBGrid* sequence = ui->ehSequence;
    sequence->setDataSource(dsMTAnswer);
    fitGrid(sequence);
    numberColumn(sequence->addColumn(FieldAnsNum, QStringLiteral("№")),
                 [this] { return MTAnswer->recNo() - 1; });
    sequence->addColumn(FieldAnswer, QStringLiteral("Ответ")).setWidth(600);
    sequence->column(1).setReadOnly(true);

    // Matching: the statements by their codes, the associations with the code entered.
    DBGrid* statement = ui->ehStatement;
    statement->setDataSource(dsMTAnswer);
    fitGrid(statement);
    statement->addColumn(FieldCorrect, QStringLiteral("№")).setWidth(40);
    statement->addColumn(FieldAnswer, matchingSideName(msStatement)).setWidth(300);
    statement->setReadOnly(true);
    DBGrid* associative = ui->ehAssociative;
    associative->setDataSource(dsMTAssociative);
    fitGrid(associative);
    numberColumn(associative->addColumn(FieldAnsNum, QStringLiteral("Соответствует")),
                 [this] { return statementCount(current()) + MTAssociative->recNo() - 1; });
    associative->addColumn(FieldAnswer, matchingSideName(msAssociation)).setWidth(300);
    associative->column(1).setReadOnly(true);

    for (DBGrid* grid : {answer, sequence, associative}) {
        grid->setAllowedOperations(DBGrid::Operation::Update);
        grid->setEditing(true);
    }
    for (DBGrid* grid : {answer, sequence, statement, associative})
        grid->installEventFilter(this);
    for (DBGrid* grid : {answer, sequence, associative})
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
    connect(ui->cbPict, &QCheckBox::clicked, this, &TfmTesting::cbPictClick);
    connect(ui->bPicture, &QPushButton::clicked, this, &TfmTesting::bPictureClick);
    connect(ui->bEndTest, &QPushButton::clicked, this, &TfmTesting::bEndTestClick);

    tTime = programClock().newTicks(QStringLiteral("tTime"), 1000, this);
    tClose = programClock().newTicks(QStringLiteral("tClose"), 1000, this);
    connect(tTime, &TickSource::tick, this, &TfmTesting::tTimeTimer);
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
    return m_position;
}

void TfmTesting::FormCreate()
{
    FirstActivation = true;
    m_started = false;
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
    m_st1DefaultColor = ui->st1->palette().color(ui->st1->backgroundRole());
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 2);
}

// --- building and starting

void TfmTesting::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (FirstActivation)
        QMetaObject::invokeMethod(this, &TfmTesting::FormActivate, Qt::QueuedConnection);
}

void TfmTesting::FormActivate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
    if (!build())
        return;
    if (m_quests.isEmpty()) {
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
        fb::Transaction* bank = host()->IBTransaction(1);
        m_quests =
            m_choice.QCardMode
                ? BuildTicketExam(bank, m_choice.QCardSetCode, m_choice.QCardCode, random)
                : BuildPlanExam(bank, m_choice.ProgCode, m_choice.ProgLevel, m_choice.Plan, random);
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
    dlg::message(QStringLiteral("Внимание"), text, dlg::Icon::Information, dlg::Buttons::Ok, this);
    m_examRunning = false;
    tClose->start();
}

void TfmTesting::startExam()
{
    m_questPos = 0;
    m_answeredCnt = 0;
    m_selCnt = 0;
    ShowQuest(true);
    const QString count = QString::number(m_quests.size());
    ui->lbQuestCnt->setText(count);
    ui->lbqAll->setText(count);
    ui->lbQuestNum->setText(QStringLiteral("1"));
    ui->lbqAswered->setText(QStringLiteral("0"));

    ui->pnlCntAnsView->setVisible(m_choice.Regulation.ShowAnsCnt);
    const bool several = m_quests.size() > 1;
    setNavEnabled(false, false, several, several && !m_choice.Regulation.KeepQuest);
    if (m_choice.Regulation.KeepQuest)
        ui->cbLabel->setEnabled(false);

    ui->lbTime->setText(QStringLiteral("%1 мин.").arg(m_choice.Regulation.TestTime));
    m_timeLimit = std::max(0, m_choice.Regulation.TestTime) * 60;
    m_position = 0;
    ui->pbTime->setRange(0, m_timeLimit);
    ui->pbTime->setValue(0);
    tTime->start();

    m_testBegin = programClock().now();
    m_started = true;
    focusAnswer();
}

// --- showing a question

void TfmTesting::ShowQuest(bool firstDisplay)
{
    m_filling = true;
    const TQuestEl& quest = current();
    ui->lbQuestNum->setText(QString::number(m_questPos + 1));
    ui->lbDoc1->setText(quest.DocName);
    ui->lbDoc->setPlainText(quest.DocName);
    ui->mQuest->setPlainText(quest.QuestText);
    ui->stCode->setText(QStringLiteral("Код: %1").arg(quest.SysQuestCode));
    if (!firstDisplay) {
        setBackground(ui->st1, quest.Answered ? PromptOrange : m_st1DefaultColor);
        ui->cbLabel->setChecked(quest.Marked);
        cbLabelClick();
    }
    switch (quest.QuestType) {
    case qtChoice:
        showChoice(quest);
        break;
    case qtSequence:
        showSequence(quest);
        break;
    case qtMatching:
        showMatching(quest);
        break;
    case qtNumeric:
        showNumeric(quest);
        break;
    default:
        break;
    }
    m_filling = false;

    // The picture window never shows another question's picture: a window on screen follows
    // the question whether or not it came up by itself.
    ui->bPicture->setEnabled(!quest.PictPath.isEmpty());
    const bool pictureShown = fmViewPict && fmViewPict->isVisible();
    if (!quest.PictPath.isEmpty()) {
        if (ui->cbPict->isChecked() || pictureShown)
            bPictureClick();
    } else if (pictureShown) {
        fmViewPict->hide(); // kept where it is for the next picture
    }
}

void TfmTesting::setPrompt(const QString& text, const QColor& color)
{
    ui->stAnsCnt->setText(text);
    setBackground(ui->stAnsCnt, color);
    ui->stAnsCnt->show();
}

void TfmTesting::showChoice(const TQuestEl& quest)
{
    ui->pnlAnswer->setCurrentWidget(ui->ehAnswer);
    m_rightCnt = 0;
    m_selCnt = 0;
    MTAnswer->emptyTable();
    for (const TAnsEl& slot : quest.Answers) {
        MTAnswer->append();
        MTAnswer->fieldByName(FieldAnsNum).setAsInteger(slot.AnsNum);
        MTAnswer->fieldByName(FieldAnswer).setAsString(slot.AnsText);
        MTAnswer->fieldByName(FieldCorrect).setAsInteger(slot.Correct);
        MTAnswer->fieldByName(FieldChk).setAsBoolean(slot.Chosen);
        MTAnswer->post();
        m_rightCnt += slot.Correct == 1 ? 1 : 0;
        m_selCnt += slot.Chosen ? 1 : 0;
    }
    MTAnswer->first();
    if (m_choice.Regulation.ShowAnsCnt)
        setPrompt(QStringLiteral("Выберите %1 правильных ответов из %2")
                      .arg(m_rightCnt)
                      .arg(quest.Answers.size()),
                  m_selCnt == m_rightCnt ? PromptGreen : PromptOrange);
    else
        setPrompt(QStringLiteral("Выберите правильные ответы из имеющихся"), PromptOrange);
}

void TfmTesting::showSequence(const TQuestEl& quest)
{
    setPrompt(QStringLiteral("Пронумеруйте ответы в правильном порядке"), PromptOrange);
    ui->pnlAnswer->setCurrentWidget(ui->ehSequence);
    MTAnswer->emptyTable();
    for (const TAnsEl& slot : quest.Answers) {
        MTAnswer->append();
        MTAnswer->fieldByName(FieldAnswer).setAsString(slot.AnsText);
        MTAnswer->fieldByName(FieldAnsNum).setAsInteger(slot.AnsNum);
        MTAnswer->post();
    }
    MTAnswer->first();
}

void TfmTesting::showMatching(const TQuestEl& quest)
{
    setPrompt(QStringLiteral("Установите соответствие"), PromptOrange);
    ui->pnlAnswer->setCurrentWidget(ui->pnlEquivalent);
    const int statements = statementCount(quest);
    MTAnswer->emptyTable();
    MTAssociative->emptyTable();
    for (int i = 0; i < quest.Answers.size(); ++i) {
        const TAnsEl& slot = quest.Answers[i];
        data::MemTable* table = i < statements ? MTAnswer : MTAssociative;
        table->append();
        table->fieldByName(FieldAnsNum).setAsInteger(slot.AnsNum);
        table->fieldByName(FieldCorrect).setAsInteger(slot.Correct);
        table->fieldByName(FieldAnswer).setAsString(slot.AnsText);
        table->post();
    }
    MTAnswer->first();
    MTAssociative->first();
}

// An item without an answer row (an older bank's) cannot be answered: its field is read-only
// and empty, and nothing asks for a number.
void TfmTesting::showNumeric(const TQuestEl& quest)
{
    ui->pnlAnswer->setCurrentWidget(ui->pnlNumber);
    const bool answerable = !quest.Answers.isEmpty();
    ui->edNumber->setReadOnly(!answerable);
    if (!answerable) {
        ui->stAnsCnt->hide();
        ui->edNumber->setText(QString());
        return;
    }
    setPrompt(QStringLiteral("Введите число с допустимым отклонением: ") +
                  numberText(quest.Answers[0].Prec),
              PromptOrange);
    ui->edNumber->setText(numberText(quest.Answers[0].AnsNumSet));
}

void TfmTesting::CountAnswered()
{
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
        commitAnswerCells();
        if (!takeTypedNumber(true))
            return;
        CountAnswered();
        ++m_questPos;
        if (m_questPos == last)
            ui->bNext->setEnabled(false);
        showAfterMove(stepping);
        return;
    }

    commitAnswerCells();
    current().Marked = ui->cbLabel->isChecked();
    if (!takeTypedNumber(true))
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
        focusAnswer();
}

// The control in which the question shown is answered.
QWidget* TfmTesting::answerControl() const
{
    switch (m_quests.isEmpty() ? 0 : m_quests[m_questPos].QuestType) {
    case qtChoice:
        return ui->ehAnswer;
    case qtSequence:
        return ui->ehSequence;
    case qtMatching:
        return ui->ehAssociative;
    case qtNumeric:
        return ui->edNumber;
    default:
        break;
    }
    return nullptr;
}

void TfmTesting::focusAnswer()
{
    QWidget* control = answerControl();
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // A number typed replaces the one shown.
    if (control == ui->edNumber)
        ui->edNumber->selectAll();
}

// A number typed into a cell of an answer grid and not yet left.
void TfmTesting::commitAnswerCells()
{
    for (DBGrid* grid : {ui->ehSequence, ui->ehAssociative})
        grid->commitEditor();
}

// The number in edNumber: blanks around it ignored, a comma read as the decimal point.
std::optional<double> TfmTesting::NumberEntry(bool withMessage)
{
    if (const std::optional<double> value = data::parseDecimal(ui->edNumber->text()))
        return value;
    if (withMessage)
        box(dlg::ErrorCaption, QStringLiteral("Ошибка при вводе ответа."), dlg::Icon::None);
    return std::nullopt;
}

// Enter in edNumber: the number read becomes the answer and is shown again as read; false
// when it does not read (the examinee has been told, if so asked). An item without an answer
// row takes nothing: its field is read-only.
bool TfmTesting::enterNumber(bool withMessage)
{
    TQuestEl& quest = current();
    if (quest.QuestType != qtNumeric || quest.Answers.isEmpty())
        return true;
    const std::optional<double> value = NumberEntry(withMessage);
    if (!value)
        return false;
    TAnsEl& slot = quest.Answers[0];
    slot.AnsNumSet = *value;
    slot.Chosen = true;
    ui->edNumber->setText(numberText(slot.AnsNumSet));
    markAnswered();
    return true;
}

// A number typed and not yet entered is entered as by Enter when the examinee leaves the
// question or the examination ends; false when it does not read.
bool TfmTesting::takeTypedNumber(bool withMessage)
{
    if (m_quests.isEmpty() || current().QuestType != qtNumeric || !ui->edNumber->isModified())
        return true;
    return enterNumber(withMessage);
}

void TfmTesting::edNumberKeyPress()
{
    enterNumber(true);
}

void TfmTesting::edNumberExit()
{
    if (m_filling || !m_started || m_finishing || current().QuestType != qtNumeric)
        return;
    const TQuestEl& quest = current();
    if (quest.Answers.isEmpty() || quest.Answers[0].Chosen || ui->edNumber->text() == "0")
        return;
    enterNumber(true);
}

bool TfmTesting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->edNumber) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                edNumberKeyPress();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                edNumberExit();
        }
    } else if (event->type() == QEvent::KeyPress && !qobject_cast<DBGrid*>(watched)) {
        answerGridKey(watched, static_cast<QKeyEvent*>(event));
    } else if (event->type() == QEvent::KeyPress) {
        // Enter in a grid keeps the row being edited.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            data::MemTable* table = watched == ui->ehAssociative ? MTAssociative : MTAnswer;
            if (table->isEditing())
                table->post();
        }
    }
    return TBaseForm::eventFilter(watched, event);
}

// The keys of an answer grid act on the row whichever of its cells is current: Space ticks
// the answer, a digit or a minus starts its number. They go on to the grid in the cell that
// takes them.
void TfmTesting::answerGridKey(QObject* watched, const QKeyEvent* key)
{
    DBGrid* grid = nullptr;
    int column = -1;
    if (watched == ui->ehAnswer->view()) {
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            grid = ui->ehAnswer;
            column = ChosenColumn;
        }
    } else if (watched == ui->ehSequence->view() || watched == ui->ehAssociative->view()) {
        const QString text = key->text();
        if (text.size() == 1 && (text[0].isDigit() || text[0] == u'-')) {
            grid = watched == ui->ehSequence->view() ? ui->ehSequence : ui->ehAssociative;
            column = NumberColumn;
        }
    }
    if (grid && grid->currentRow() >= 0 && grid->currentColumn() != column)
        grid->setCurrentColumn(column);
}

void TfmTesting::ehAnswerColumns2UpdateData(QVariant& value, bool& handled)
{
    Q_UNUSED(handled);
    if (m_filling)
        return;
    const int row = MTAnswer->recNo() - 1;
    TQuestEl& quest = current();
    if (row < 0 || row >= quest.Answers.size())
        return;
    TAnsEl& slot = quest.Answers[row];
    const bool ticked = value.toBool();
    if (ticked == slot.Chosen)
        return;
    slot.Chosen = ticked;
    markAnswered();
    const int before = m_selCnt;
    m_selCnt += ticked ? 1 : -1;
    if (m_selCnt == m_rightCnt && m_choice.Regulation.ShowAnsCnt)
        setBackground(ui->stAnsCnt, PromptGreen);
    else if (before == m_rightCnt)
        setBackground(ui->stAnsCnt, PromptOrange);
    ui->stAnsCnt->repaint();
}

// A column in which the examinee types a whole number for the slot of the row: an order
// number (sequence) or a matching code (association); one left open shows empty.
void TfmTesting::numberColumn(DBGridColumn& column, std::function<int()> slotOfRow)
{
    column.setWidth(100);
    column.setCellParamsHandler(hideNegative);
    column.setUpdateDataHandler([this, slotOfRow](QVariant& value, bool& handled) {
        numberUpdateData(slotOfRow(), value, handled);
    });
}

void TfmTesting::numberUpdateData(int slotIndex, QVariant& value, bool& handled)
{
    Q_UNUSED(handled);
    if (m_filling)
        return;
    TQuestEl& quest = current();
    if (slotIndex < 0 || slotIndex >= quest.Answers.size())
        return;
    TAnsEl& slot = quest.Answers[slotIndex];
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    const QString shown = slot.AnsNum < 0 ? QString() : QString::number(slot.AnsNum);
    if (text == shown) {
        value = slot.AnsNum;
        return;
    }
    int number = -1;
    if (!text.isEmpty()) {
        bool ok = false;
        number = text.toInt(&ok);
        if (!ok) {
            box(dlg::ErrorCaption, QStringLiteral("Введите целое число"), dlg::Icon::Error);
            value = 0;
            return;
        }
    }
    slot.AnsNum = number;
    slot.Chosen = true;
    value = number;
    markAnswered();
}

// --- mark and picture

void TfmTesting::cbLabelClick()
{
    setBackground(ui->cbLabel,
                  ui->cbLabel->isChecked() ? MarkRed : palette().color(QPalette::Button));
}

void TfmTesting::cbPictClick()
{
    setBackground(ui->cbPict,
                  ui->cbPict->isChecked() ? PromptGreen : palette().color(QPalette::Button));
}

void TfmTesting::bPictureClick()
{
    if (m_quests.isEmpty())
        return;
    const QString path = current().PictPath;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        box(dlg::ErrorCaption, QStringLiteral("Рисунок не найден"), dlg::Icon::Error);
        return;
    }
    const bool shown = fmViewPict && fmViewPict->isVisible();
    // The picture is looked at beside the question: the keys go on answering it, also where
    // the system activates every window it shows.
    showPictureFile(this, path, false);
    if (!shown)
        placePicture(path);
    if (!isActiveWindow())
        activateWindow();
}

// Puts the picture window where it covers none of the answer controls: beside the form as
// far as the screen allows (see PlacePicture). A window already on screen stays where the
// examinee has it.
void TfmTesting::placePicture(const QString& path)
{
    QWidget* window = fmViewPict;
    const QSize frame = window->frameGeometry().size() - window->size();
    // The picture and the viewer's margins around it.
    const QSize picture = QImageReader(path).size().expandedTo(QSize(0, 0)) + QSize(24, 24);
    const auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint()), w->size()); };
    const QRect answers = global(ui->pnlAnswer) | global(ui->pnlBottom);
    const QRect placed =
        PlacePicture(TfmViewPict::DesignSize + frame, picture + frame, frameGeometry(), answers,
                     screen()->availableGeometry());
    window->resize(placed.size() - frame);
    window->move(placed.topLeft());
}

// --- finishing

void TfmTesting::bEndTestClick()
{
    if (!m_started || m_finishing)
        return;
    if (tTime->isActive()) {
        commitAnswerCells();
        const std::optional<dlg::Answer> sure =
            box(QStringLiteral("Внимание!"),
                QStringLiteral("Вы уверены, что хотите завершить тестирование?"),
                dlg::Icon::Question, dlg::Buttons::YesNo);
        if (!sure || *sure != dlg::Answer::Yes)
            return;
    }
    m_finishing = true;
    if (!m_testEnd.isValid())
        m_testEnd = programClock().now();
    ui->stAnsCnt->hide();
    tTime->stop();
    // What does not read counts as not entered.
    takeTypedNumber(false);

    TProtocolHeader header;
    header.Scoring = {m_choice.Regulation.TestType, m_choice.Regulation.Correct,
                      m_choice.Regulation.Wrong,    m_choice.Regulation.Missed,
                      m_choice.Regulation.Ex,       m_choice.Regulation.Good,
                      m_choice.Regulation.Satisf};
    header.Mark = ScoreExam(m_quests, header.Scoring);
    header.CurDate = m_choice.TestDate;
    header.QCardMode = m_choice.QCardMode;
    header.QCardName = m_choice.CurQCardName;
    header.ProgName = m_choice.ProgName;
    header.TestName = m_choice.Regulation.TestName;
    header.Examiner = m_choice.Regulation.Examiner;
    header.KeepQuest = m_choice.Regulation.KeepQuest;
    header.ShowAnsCnt = m_choice.Regulation.ShowAnsCnt;
    header.ShowNextDate = m_choice.Regulation.ShowNextDate;
    header.NextDate = m_choice.NextDate;
    header.Fio = m_choice.Examinee.Fio;
    header.FirmName = m_choice.Examinee.FirmName;
    header.PostName = m_choice.Examinee.PostName;
    header.UsedSeconds = m_position;
    header.TestBegin = m_testBegin;
    header.TestEnd = m_testEnd;

    int protCode = 0;
    try {
        protCode = WriteProtocol(host()->DB_Prot(), header, m_quests);
    } catch (const std::exception& e) {
        // Nothing was stored: the answers stay, and the button tries again.
        m_finishing = false;
        dlg::showError(e, this, QStringLiteral("Результат тестирования не сохранён."));
        return;
    }

    host()->selection().CurProtCode = protCode;
    executeForm(fmProtView, this, ProtViewMode::ExaminerText);

    m_examRunning = false;
    close();
}

void TfmTesting::tTimeTimer()
{
    if (m_position < m_timeLimit) {
        ++m_position;
        ui->pbTime->setValue(m_position);
        return;
    }
    tTime->stop();
    m_testEnd = programClock().now();
    // The boxes open go with their answers not counted; the examination finishes as soon as
    // they have returned.
    if (dlg::closeDialogs(this) > 0 || m_boxDepth > 0) {
        m_timeUp = true;
        finishWhenBoxesClosed();
        return;
    }
    bEndTestClick();
}

void TfmTesting::finishWhenBoxesClosed()
{
    if (m_boxDepth > 0 || !dlg::openDialogs(this).isEmpty()) {
        QTimer::singleShot(0, this, &TfmTesting::finishWhenBoxesClosed);
        return;
    }
    m_timeUp = false;
    bEndTestClick();
}

void TfmTesting::tCloseTimer()
{
    tClose->stop();
    close();
}

std::optional<dlg::Answer> TfmTesting::box(const QString& caption, const QString& text,
                                           dlg::Icon icon, dlg::Buttons buttons)
{
    ++m_boxDepth;
    const dlg::Answer answer = dlg::message(caption, text, icon, buttons, this);
    --m_boxDepth;
    if (m_timeUp)
        return std::nullopt;
    return answer;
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
        const std::optional<dlg::Answer> sure =
            box(QStringLiteral("Внимание!"),
                QStringLiteral("Вы уверены, что хотите прервать тестирование?"),
                dlg::Icon::Question, dlg::Buttons::YesNo);
        if (!sure || *sure != dlg::Answer::Yes) {
            event->ignore();
            return;
        }
        m_examRunning = false;
    }
    tTime->stop();
    tClose->stop();
    RemoveExamPictures(m_quests);
    if (fmViewPict)
        fmViewPict->close();
    TBaseForm::closeEvent(event);
}
