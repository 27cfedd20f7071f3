#pragma once

#include "BaseFormUnit.h"
#include "QuestEl.h"
#include "TestChoice.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <memory>

namespace data {
class MemTable;
class DataSource;
} // namespace data
namespace Ui {
class TfmTesting;
}
class ExamAnswers;
class ExamPictureWindow;
class ExamTimeLimit;
class TickSource;

// The examination: the window in which the examinee answers. Its first showing builds the
// questions of the choice (drawn by plan or given by the ticket, with the program's random
// source) and starts the time; one question is shown at a time with the answer entry of its
// type, the examinee moves between questions and marks them, and the examination ends by
// "Завершить тестирование" or at the end of the time limit (scored, its protocol written
// and shown), or by closing the window, which writes nothing.
//
// A build that fails shows its error once and closes the window; an examination with no
// question tells so and closes itself a tick later; neither writes anything. A protocol that
// cannot be written leaves nothing in the database, shows the error and keeps the window
// open with its answers and the time stopped; "Завершить тестирование" tries again.
//
// The answer entry of the question shown is its unit ExamAnswers, the picture window
// ExamPictureWindow, the time limit ExamTimeLimit.
//
// The time comes from the program's clock (programClock()): its tick sources "tTime" (the
// time used, one tick a second) and "tClose".
class TfmTesting : public TBaseForm
{
    Q_OBJECT

public:
    TfmTesting(QWidget* owner, const TestChoice& choice);
    ~TfmTesting() override;

    // Creates the examination of the choice with owner and shows it modally.
    static int Execute(QWidget* owner, const TestChoice& choice);

    // The questions in the order shown and the one shown (index).
    const QList<TQuestEl>& Quests() const { return m_quests; }
    int QuestPos() const { return m_questPos; }
    // The questions are built and the examination has started: the answers, the keys and
    // the timer act only from then on. (The first showing queues the build.)
    bool Started() const { return m_started; }
    // The examination is under way: closing the window asks first.
    bool ExamRunning() const { return m_examRunning; }
    QDateTime TestBegin() const { return m_testBegin; }
    QDateTime TestEnd() const { return m_testEnd; }
    // The time used, in seconds.
    int UsedSeconds() const;

    // The answers of the question shown, one row per slot (a matching question's statements);
    // a matching question's associations.
    data::MemTable* MTAnswer = nullptr;
    data::MemTable* MTAssociative = nullptr;
    data::DataSource* dsMTAnswer = nullptr;
    data::DataSource* dsMTAssociative = nullptr;

protected:
    void FormCreate() override;
    // Queues buildAndStart(): the window is painted before the build runs.
    void FormActivate() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building and starting.
    void buildAndStart();
    bool build();
    void abandonBuild();
    void startExam();
    void stopWithNotice(const QString& text);

    // Showing a question and counting.
    void ShowQuest(bool firstDisplay = false);
    void CountAnswered();
    void markAnswered();

    // Navigation. The buttons "|<", "<", ">" and ">|".
    enum class Nav
    {
        First,
        Prev,
        Next,
        Last
    };
    void bNavClick(Nav tag);
    void showAfterMove(bool stepping);
    void setNavEnabled(bool first, bool prev, bool next, bool last);

    // The mark of the question shown.
    void cbLabelClick();

    // Finishing. Every box the examination shows goes through m_time->box().
    void bEndTestClick();
    void tCloseTimer();

    TQuestEl& current() { return m_quests[m_questPos]; }

    std::unique_ptr<Ui::TfmTesting> ui;
    TestChoice m_choice;
    ExamAnswers* m_answers = nullptr; // the answer entry of the question shown
    ExamPictureWindow* m_picture = nullptr; // the picture window of the question shown
    ExamTimeLimit* m_time = nullptr;        // the time limit and the boxes open

    TickSource* tClose = nullptr;

    QList<TQuestEl> m_quests;
    int m_questPos = 0;
    bool m_started = false;
    bool m_examRunning = true;
    QDateTime m_testBegin;
    QDateTime m_testEnd;
    int m_answeredCnt = 0; // questions answered
    QColor m_st1DefaultColor; // st1's colour while the question shown is not answered
    bool m_finishing = false;
};

extern QPointer<TfmTesting> fmTesting;
