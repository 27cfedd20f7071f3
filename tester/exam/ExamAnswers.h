#pragma once

#include "Dialogs.h"
#include "QuestEl.h"

#include <QObject>
#include <functional>
#include <optional>

class DBGrid;
class DBGridColumn;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QStackedWidget;
namespace data {
class MemTable;
class DataSource;
} // namespace data

// The answer entry of the examination: the page of the question's type in pnlAnswer and the
// prompt above it. Choice answers are ticked in ehAnswer (Space ticks the row), the order of a
// sequence is numbered in ehSequence, the associations of a matching question take the code
// of their statement in ehAssociative beside the statements in ehStatement (a digit or a minus
// starts the number of the row), and a numeric answer is typed into edNumber and entered by
// Enter or by leaving it.
//
// What the examinee enters goes straight into the slots of the question shown
// (TQuestEl::Answers): a tick or number changed marks the question answered through the
// form. Numbers that do not read are told in the form's boxes.
class ExamAnswers : public QObject
{
    Q_OBJECT

public:
    // The widgets of the answer entry, from the examination's form.
    struct Widgets
    {
        QStackedWidget* pnlAnswer;
        DBGrid* ehAnswer;
        DBGrid* ehSequence;
        QWidget* pnlEquivalent;
        DBGrid* ehStatement;
        DBGrid* ehAssociative;
        QWidget* pnlNumber;
        QLineEdit* edNumber;
        QLabel* stAnsCnt;
    };

    // What the entry asks of the form.
    struct Form
    {
        std::function<TQuestEl*()> current; // the question shown; nullptr before the build
        std::function<bool()> accepting;    // started and not finishing: entry counts
        std::function<void()> markAnswered; // the question shown has been answered
        // A box of the form about what was entered (caption dlg::ErrorCaption).
        std::function<void(const QString& text, dlg::Icon icon)> tell;
    };

    // parent: the form, which owns the tables; showAnsCnt: the regulation's ShowAnsCnt.
    ExamAnswers(QObject* parent, const Widgets& widgets, Form form, bool showAnsCnt);

    // The answers of the question shown, one row per slot (a matching question's
    // statements); a matching question's associations.
    data::MemTable* MTAnswer = nullptr;
    data::MemTable* MTAssociative = nullptr;
    data::DataSource* dsMTAnswer = nullptr;
    data::DataSource* dsMTAssociative = nullptr;

    // Shows the page and the prompt of the question, its answers as entered so far.
    void show(const TQuestEl& quest);
    // The control in which the question shown is answered, and giving it the focus (a number
    // typed replaces the one shown).
    QWidget* answerControl() const;
    void focusAnswer();
    // A number typed into a cell of an answer grid and not yet left is taken.
    void commitAnswerCells();
    // A number typed into edNumber and not yet entered is entered as by Enter; false when it
    // does not read (told when withMessage).
    bool takeTypedNumber(bool withMessage);
    // The keys of the answer controls, from the form's event filter: true when taken.
    bool filterEvent(QObject* watched, QEvent* event);

private:
    void showChoice(const TQuestEl& quest);
    void showSequence(const TQuestEl& quest);
    void showMatching(const TQuestEl& quest);
    void showNumeric(const TQuestEl& quest);
    void setPrompt(const QString& text, const QColor& color);
    void answerGridKey(QObject* watched, const QKeyEvent* key);
    std::optional<double> NumberEntry(bool withMessage);
    bool enterNumber(bool withMessage);
    void edNumberKeyPress();
    void edNumberExit();
    void ehAnswerColumns2UpdateData(QVariant& value, bool& handled);
    void numberColumn(DBGridColumn& column, std::function<int()> slotOfRow);
    void numberUpdateData(int slot, QVariant& value, bool& handled);

    Widgets m_w;
    Form m_form;
    bool m_showAnsCnt = false;
    int m_rightCnt = 0;     // right answers of the choice question shown
    int m_selCnt = 0;       // its answers ticked
    bool m_filling = false; // the answer tables are being refilled
};
