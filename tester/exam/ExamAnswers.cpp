/*
 * Shows each question's answers in in-memory tables behind DBGrids and writes what the examinee
 * enters back into the question's TAnsEl slots. show() refills the tables under m_filling, so the
 * grid update handlers and edNumber's exit ignore the refill. Afterwards the update handlers map
 * the current grid row to a slot index, change AnsNum, Chosen or AnsNumSet, and call markAnswered.
 * The form routes key and focus events here through filterEvent, and it can take input still being
 * typed through commitAnswerCells and takeTypedNumber. The tables and their data sources are
 * parented to the form rather than to this object.
 */
#include "ExamAnswers.h"

#include "DBGrid.h"
#include "DataSource.h"
#include "Decimal.h"
#include "DisplayFormat.h"
#include "ExamLook.h"
#include "MemTable.h"
#include "RussianPlural.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

// These field names are shared by both tables; the grid columns and the show methods address
// fields only by these names.
const QString FieldChk = QStringLiteral("chk");
const QString FieldAnswer = QStringLiteral("Answer");
const QString FieldCorrect = QStringLiteral("Correct");
const QString FieldAnsNum = QStringLiteral("AnsNum");

// The columns of the answer grids in which the examinee answers: the tick of a choice answer
// and the number of a sequence or matching answer.
const int ChosenColumn = 2;
// Index 2 is the third column added to ehAnswer in the constructor (AnsNum, Answer, chk), and
// index 0 is the first column of ehSequence and ehAssociative. Reordering the addColumn calls must
// keep these values in step.
const int NumberColumn = 0;

// The answer table of the question shown: one row per slot.
data::MemTable* newAnswerTable(QObject* parent, const char* name)
{
    // Both tables get the same four fields, so showMatching fills MTAnswer and MTAssociative with
    // the same code.
    auto* table = new data::MemTable(parent);
    table->setObjectName(QLatin1String(name));
    table->addField(FieldChk, data::FieldType::Boolean);
    table->addField(FieldAnswer, data::FieldType::Text, 2000);
    table->addField(FieldCorrect, data::FieldType::Integer);
    table->addField(FieldAnsNum, data::FieldType::Integer);
    table->open();
    return table;
}

// A number as the examinee sees it: general format, up to 15 significant digits.
QString numberText(double value)
{
    return dbformat::plainNumber(value);
}

// Order numbers and matching codes left open are shown as empty cells.
void hideNegative(DBGridCellParams& params)
{
    // Null cells are left as they are. A cell holding -1 shows blank, while 0 shows "0".
    if (!params.value.isNull() && params.value.toInt() < 0)
        params.text.clear();
}

void fitGrid(DBGrid* grid)
{
    // Every grid gets the same look: columns fill the width, rows grow to fit their text, and
    // there is no navigator and no sorting by title. Row position, not a key, links a grid row to
    // its slot.
    grid->setFitColumns(true);
    grid->setRowHeightFitsText(true);
    grid->setNavigatorVisible(false);
    grid->setTitleSort(false);
}

} // namespace

ExamAnswers::ExamAnswers(QObject* parent, const Widgets& widgets, Form form, bool showAnsCnt)
    : QObject(parent), m_w(widgets), m_form(std::move(form)), m_showAnsCnt(showAnsCnt)
{
    // The tables and data sources take the form as parent, so the form's lifetime governs them.
    MTAnswer = newAnswerTable(parent, "MTAnswer");
    MTAssociative = newAnswerTable(parent, "MTAssociative");
    dsMTAnswer = new data::DataSource(MTAnswer, parent);
    dsMTAssociative = new data::DataSource(MTAssociative, parent);

    // Choice: the answers with their tick boxes.
    DBGrid* answer = m_w.ehAnswer;
    // ehAnswer and ehSequence share dsMTAnswer. Only the page of the question's type is shown, so
    // one table serves both grids.
    answer->setDataSource(dsMTAnswer);
    fitGrid(answer);
    answer->addColumn(FieldAnsNum, QStringLiteral("№")).setWidth(40);
    answer->column(0).setReadOnly(true);
    answer->addColumn(FieldAnswer, QStringLiteral("Ответ")).setWidth(600);
    answer->column(1).setReadOnly(true);
    DBGridColumn& chosen = answer->addColumn(FieldChk, QStringLiteral("Выбран?"));
    chosen.setWidth(70);
    chosen.setCheckBox(QStringLiteral("True"), QStringLiteral("False"));
    // Ticks reach the question's slot only through this handler, which the grid calls when the
    // cell's value is written.
    chosen.setUpdateDataHandler(
        [this](QVariant& value, bool& handled) { ehAnswerColumns2UpdateData(value, handled); });

    // Sequence: the order number of each answer.
    DBGrid* sequence = m_w.ehSequence;
    sequence->setDataSource(dsMTAnswer);
    fitGrid(sequence);
    // Sequence rows are appended one per slot in order, so the current row's slot is recNo-1: the
    // third row edits Answers[2].
    numberColumn(sequence->addColumn(FieldAnsNum, QStringLiteral("№")),
                 [this] { return MTAnswer->recNo() - 1; });
    sequence->addColumn(FieldAnswer, QStringLiteral("Ответ")).setWidth(600);
    sequence->column(1).setReadOnly(true);

    // Matching: the statements by their codes, the associations with the code entered.
    DBGrid* statement = m_w.ehStatement;
    statement->setDataSource(dsMTAnswer);
    fitGrid(statement);
    // A statement's number column shows its Correct value. This grid is read-only, so nothing
    // typed here reaches a slot.
    statement->addColumn(FieldCorrect, QStringLiteral("№")).setWidth(40);
    statement->addColumn(FieldAnswer, matchingSideName(msStatement)).setWidth(300);
    statement->setReadOnly(true);
    DBGrid* associative = m_w.ehAssociative;
    associative->setDataSource(dsMTAssociative);
    fitGrid(associative);
    // Associations follow the statements in Answers, so an association row's slot is offset by the
    // statement count. With 3 statements, the first association row (recNo 1) edits Answers[3].
    numberColumn(associative->addColumn(FieldAnsNum, QStringLiteral("Соответствует")), [this] {
        const TQuestEl* quest = m_form.current();
        return (quest ? statementCount(*quest) : 0) + MTAssociative->recNo() - 1;
    });
    associative->addColumn(FieldAnswer, matchingSideName(msAssociation)).setWidth(300);
    associative->column(1).setReadOnly(true);

    // ehStatement is left out because it is read-only; only these three grids let the examinee
    // update cells.
    for (DBGrid* grid : {answer, sequence, associative}) {
        grid->setAllowedOperations(DBGrid::Operation::Update);
        grid->setEditing(true);
    }
}

// --- showing

void ExamAnswers::show(const TQuestEl& quest)
{
    // m_filling tells the update handlers and edNumberExit that cell and text changes come from
    // the refill, not from the examinee. No slot is changed and no question is marked answered
    // while it is set.
    m_filling = true;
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
    // Other types leave the page and prompt of the previous question as they were.
    default:
        break;
    }
    m_filling = false;
}

void ExamAnswers::setPrompt(const QString& text, const QColor& color)
{
    // Every prompt makes stAnsCnt visible again, undoing the hide done for an unanswerable numeric
    // item.
    m_w.stAnsCnt->setText(text);
    setBackground(m_w.stAnsCnt, color);
    m_w.stAnsCnt->show();
}

void ExamAnswers::showChoice(const TQuestEl& quest)
{
    m_w.pnlAnswer->setCurrentWidget(m_w.ehAnswer);
    // Both counts restart for each question and are recounted from the slots, so returning to a
    // question restores its ticks and its prompt colour.
    m_rightCnt = 0;
    m_selCnt = 0;
    // Emptying first leaves exactly one row per slot in slot order, which the tick handler relies
    // on when it takes recNo-1 as the slot.
    MTAnswer->emptyTable();
    for (const TAnsEl& slot : quest.Answers) {
        MTAnswer->append();
        MTAnswer->fieldByName(FieldAnsNum).setAsInteger(slot.AnsNum);
        MTAnswer->fieldByName(FieldAnswer).setAsString(slot.AnsText);
        MTAnswer->fieldByName(FieldCorrect).setAsInteger(slot.Correct);
        MTAnswer->fieldByName(FieldChk).setAsBoolean(slot.Chosen);
        MTAnswer->post();
        // Correct == 1 marks a right answer. For answers with Correct 1, 0, 1 and one of them
        // ticked, m_rightCnt is 2 and m_selCnt is 1, so the prompt starts orange.
        m_rightCnt += slot.Correct == 1 ? 1 : 0;
        m_selCnt += slot.Chosen ? 1 : 0;
    }
    MTAnswer->first();
    // With ShowAnsCnt the prompt names how many answers are right and is green when exactly that
    // many are ticked. Without it, the prompt stays orange.
    if (m_showAnsCnt)
        setPrompt(QStringLiteral("Выберите %1 из %2")
                      .arg(countOf(m_rightCnt, QStringLiteral("правильный ответ"),
                                   QStringLiteral("правильных ответа"),
                                   QStringLiteral("правильных ответов")))
                      .arg(quest.Answers.size()),
                  m_selCnt == m_rightCnt ? PromptGreen : PromptOrange);
    else
        setPrompt(QStringLiteral("Выберите правильные ответы из имеющихся"), PromptOrange);
}

void ExamAnswers::showSequence(const TQuestEl& quest)
{
    setPrompt(QStringLiteral("Пронумеруйте ответы в правильном порядке"), PromptOrange);
    m_w.pnlAnswer->setCurrentWidget(m_w.ehSequence);
    MTAnswer->emptyTable();
    for (const TAnsEl& slot : quest.Answers) {
        MTAnswer->append();
        MTAnswer->fieldByName(FieldAnswer).setAsString(slot.AnsText);
        // AnsNum carries the number entered earlier, or -1 when there is none, which hideNegative
        // shows as an empty cell.
        MTAnswer->fieldByName(FieldAnsNum).setAsInteger(slot.AnsNum);
        MTAnswer->post();
    }
    MTAnswer->first();
}

void ExamAnswers::showMatching(const TQuestEl& quest)
{
    setPrompt(QStringLiteral("Установите соответствие"), PromptOrange);
    m_w.pnlAnswer->setCurrentWidget(m_w.pnlEquivalent);
    // PlaceAnswers put the statements first, so the first statementCount slots go to MTAnswer and
    // the rest to MTAssociative. With 3 statements and 4 associations, slots 0-2 go to MTAnswer
    // and slots 3-6 to MTAssociative.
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
void ExamAnswers::showNumeric(const TQuestEl& quest)
{
    m_w.pnlAnswer->setCurrentWidget(m_w.pnlNumber);
    const bool answerable = !quest.Answers.isEmpty();
    m_w.edNumber->setReadOnly(!answerable);
    if (!answerable) {
        m_w.stAnsCnt->hide();
        m_w.edNumber->setText(QString());
        return;
    }
    setPrompt(QStringLiteral("Введите число с допустимым отклонением: ") +
                  numberText(quest.Answers[0].Prec),
              PromptOrange);
    // The field shows AnsNumSet, the value taken so far, in the same format that enterNumber
    // writes back.
    m_w.edNumber->setText(numberText(quest.Answers[0].AnsNumSet));
}

// --- focus and keys

QWidget* ExamAnswers::answerControl() const
{
    const TQuestEl* quest = m_form.current();
    // With no question yet, the type is 0, which falls to default and gives nullptr, so
    // focusAnswer does nothing.
    switch (quest ? quest->QuestType : 0) {
    case qtChoice:
        return m_w.ehAnswer;
    case qtSequence:
        return m_w.ehSequence;
    case qtMatching:
        return m_w.ehAssociative;
    case qtNumeric:
        return m_w.edNumber;
    default:
        break;
    }
    return nullptr;
}

void ExamAnswers::focusAnswer()
{
    QWidget* control = answerControl();
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    if (control == m_w.edNumber)
        m_w.edNumber->selectAll();
}

void ExamAnswers::commitAnswerCells()
{
    // Only the sequence and association grids take typed numbers; ehAnswer's ticks go through the
    // tick handler.
    for (DBGrid* grid : {m_w.ehSequence, m_w.ehAssociative})
        grid->commitEditor();
}

bool ExamAnswers::filterEvent(QObject* watched, QEvent* event)
{
    if (watched == m_w.edNumber) {
        // Returning true stops Enter from reaching edNumber itself once the number has been
        // handled here.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                edNumberKeyPress();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Losing the focus to another window or a popup, such as the box enterNumber may show,
            // does not count as leaving the field. Without this check, a bad number would raise
            // its box again as the box takes the focus.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                edNumberExit();
        }
    } else if (event->type() == QEvent::KeyPress && !qobject_cast<DBGrid*>(watched)) {
        // Key presses on anything but a DBGrid object, namely the grids' views, go to
        // answerGridKey. Keys on a grid object itself reach the Enter branch below.
        answerGridKey(watched, static_cast<QKeyEvent*>(event));
    } else if (event->type() == QEvent::KeyPress) {
        // Enter in a grid keeps the row being edited.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Posting the open edit of that grid's table makes the entered value final. The event
            // still goes on, because filterEvent returns false.
            data::MemTable* table = watched == m_w.ehAssociative ? MTAssociative : MTAnswer;
            if (table->isEditing())
                table->post();
        }
    }
    // Returning false lets every event except Enter in edNumber continue to its widget.
    return false;
}

// The keys of an answer grid act on the row whichever of its cells is current: Space ticks
// the answer, a digit or a minus starts its number. They go on to the grid in the cell that
// takes them.
void ExamAnswers::answerGridKey(QObject* watched, const QKeyEvent* key)
{
    DBGrid* grid = nullptr;
    int column = -1;
    // Only Space without modifiers jumps to the tick column; Shift+Space and other keys are left
    // to the grid.
    if (watched == m_w.ehAnswer->view()) {
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            grid = m_w.ehAnswer;
            column = ChosenColumn;
        }
    } else if (watched == m_w.ehSequence->view() || watched == m_w.ehAssociative->view()) {
        const QString text = key->text();
        // Only a single typed digit or minus moves to the number column: "7" does, while "a" or a
        // key with no text does not.
        if (text.size() == 1 && (text[0].isDigit() || text[0] == u'-')) {
            grid = watched == m_w.ehSequence->view() ? m_w.ehSequence : m_w.ehAssociative;
            column = NumberColumn;
        }
    }
    // The column changes only when a row is current and the column is not already current. The key
    // itself still goes to the grid and lands in that column.
    if (grid && grid->currentRow() >= 0 && grid->currentColumn() != column)
        grid->setCurrentColumn(column);
}

// --- the numeric answer

// The number in edNumber: blanks around it ignored, a comma read as the decimal point.
std::optional<double> ExamAnswers::NumberEntry(bool withMessage)
{
    if (const std::optional<double> value = data::parseDecimal(m_w.edNumber->text()))
        return value;
    if (withMessage)
        m_form.tell(QStringLiteral("Ошибка при вводе ответа."), dlg::Icon::None);
    return std::nullopt;
}

// Enter in edNumber: the number read becomes the answer and is shown again as read; false
// when it does not read (the examinee has been told, if so asked). An item without an answer
// row takes nothing: its field is read-only.
bool ExamAnswers::enterNumber(bool withMessage)
{
    TQuestEl* quest = m_form.current();
    // Anything other than an answerable numeric question counts as done, so a caller moving on is
    // never held back by it.
    if (!quest || quest->QuestType != qtNumeric || quest->Answers.isEmpty())
        return true;
    const std::optional<double> value = NumberEntry(withMessage);
    // When the number does not read, the slot keeps its earlier value and its Chosen state.
    if (!value)
        return false;
    TAnsEl& slot = quest->Answers[0];
    slot.AnsNumSet = *value;
    slot.Chosen = true;
    // The field is rewritten so it shows the number exactly as it was taken.
    m_w.edNumber->setText(numberText(slot.AnsNumSet));
    // markAnswered comes last, so it is called only for a number that read.
    m_form.markAnswered();
    return true;
}

bool ExamAnswers::takeTypedNumber(bool withMessage)
{
    const TQuestEl* quest = m_form.current();
    // QLineEdit's modified flag is set by typing, not by setText, so a number put there by
    // showNumeric or enterNumber is not taken again.
    if (!quest || quest->QuestType != qtNumeric || !m_w.edNumber->isModified())
        return true;
    return enterNumber(withMessage);
}

void ExamAnswers::edNumberKeyPress()
{
    enterNumber(true);
}

void ExamAnswers::edNumberExit()
{
    // Leaving the field during a refill, or while the form is not accepting entry, takes nothing.
    if (m_filling || !m_form.accepting())
        return;
    const TQuestEl* quest = m_form.current();
    if (!quest || quest->QuestType != qtNumeric)
        return;
    // Leaving the field takes the text only until a number has been entered (Chosen); after that,
    // a change is taken by Enter or by takeTypedNumber. A field showing "0" is left alone.
    if (quest->Answers.isEmpty() || quest->Answers[0].Chosen || m_w.edNumber->text() == "0")
        return;
    enterNumber(true);
}

// --- ticks and numbers in the grids

void ExamAnswers::ehAnswerColumns2UpdateData(QVariant& value, bool& handled)
{
    Q_UNUSED(handled);
    TQuestEl* quest = m_form.current();
    if (m_filling || !quest)
        return;
    // The current MTAnswer row's slot is recNo-1, because showChoice appended one row per slot in
    // order. Rows outside Answers are ignored.
    const int row = MTAnswer->recNo() - 1;
    if (row < 0 || row >= quest->Answers.size())
        return;
    TAnsEl& slot = quest->Answers[row];
    const bool ticked = value.toBool();
    // Writing the same tick again changes nothing, so m_selCnt cannot drift.
    if (ticked == slot.Chosen)
        return;
    slot.Chosen = ticked;
    m_form.markAnswered();
    const int before = m_selCnt;
    m_selCnt += ticked ? 1 : -1;
    // The colour changes only when the count reaches or leaves the target. With 2 right answers,
    // going from 1 to 2 ticked turns green, 2 to 3 or 2 to 1 turns orange, and 0 to 1 leaves it as
    // it was.
    if (m_selCnt == m_rightCnt && m_showAnsCnt)
        setBackground(m_w.stAnsCnt, PromptGreen);
    else if (before == m_rightCnt)
        setBackground(m_w.stAnsCnt, PromptOrange);
    // repaint draws the new colour at once, while the grid is still handling the edit.
    m_w.stAnsCnt->repaint();
}

// A column in which the examinee types a whole number for the slot of the row: an order
// number (sequence) or a matching code (association); one left open shows empty.
void ExamAnswers::numberColumn(DBGridColumn& column, std::function<int()> slotOfRow)
{
    column.setWidth(100);
    column.setCellParamsHandler(hideNegative);
    // slotOfRow is called at the moment of the update, so it uses the row that is current then.
    column.setUpdateDataHandler([this, slotOfRow](QVariant& value, bool& handled) {
        numberUpdateData(slotOfRow(), value, handled);
    });
}

void ExamAnswers::numberUpdateData(int slotIndex, QVariant& value, bool& handled)
{
    Q_UNUSED(handled);
    TQuestEl* quest = m_form.current();
    if (m_filling || !quest)
        return;
    if (slotIndex < 0 || slotIndex >= quest->Answers.size())
        return;
    TAnsEl& slot = quest->Answers[slotIndex];
    // Null and blank text both mean an open number and are compared with the slot's number as
    // shown. For slot -1 and an emptied cell, "" equals "" and nothing changes.
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    const QString shown = slot.AnsNum < 0 ? QString() : QString::number(slot.AnsNum);
    if (text == shown) {
        // The slot's own number is written back, so the cell shows exactly what the slot holds.
        value = slot.AnsNum;
        return;
    }
    // An emptied cell sets AnsNum back to -1 and still marks the slot chosen and the question
    // answered.
    int number = -1;
    if (!text.isEmpty()) {
        bool ok = false;
        number = text.toInt(&ok);
        // Text that is not a whole number is refused with a box, the slot is kept, and the cell
        // value becomes 0.
        if (!ok) {
            m_form.tell(QStringLiteral("Введите целое число"), dlg::Icon::Error);
            value = 0;
            return;
        }
    }
    // Any whole number that reads is stored as it is: typing 5 in a sequence row sets that slot's
    // AnsNum to 5.
    slot.AnsNum = number;
    slot.Chosen = true;
    value = number;
    m_form.markAnswered();
}
