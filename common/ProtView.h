#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace Ui {
class TfmProtView;
}

// One stored protocol of the protocol database: the examinee and test header with the
// coloured result, and either the questions with the answers given and their outcome
// (ShowQuestAns, opened from the protocol list) or the examining board's text (after an
// examination). The protocol is the one named by host()->selection().CurProtCode when the
// form is created; creating it also sets host()->selection().QCardMode from the protocol.
//
// Opening it:
//     host()->selection().CurProtCode = code;
//     executeForm(fmProtView, owner, ProtViewMode::QuestionsAndAnswers);
// The form frees itself when closed. Nothing is ever written to the database.

// What the protocol view shows below the header.
enum class ProtViewMode
{
    QuestionsAndAnswers, // the questions and answers, the print button and its options
    ExaminerText,        // the examining board's text, after an examination
};

class TfmProtView : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmProtView(QWidget* owner = nullptr,
                         ProtViewMode mode = ProtViewMode::QuestionsAndAnswers);
    ~TfmProtView() override;

    // True for ProtViewMode::QuestionsAndAnswers, false for ProtViewMode::ExaminerText. Read
    // when the form is shown.
    bool ShowQuestAns = true;
    // The protocol's ShowNextDate is 1 (set on creation; the printed protocol reads it).
    bool ShowNextDateFlag = false;

    // Shows in the all-answers panel the view of the current question's type.
    void SetViewAns();

    // All on the protocol database in TransactionKind::Protocols, read-only.
    data::DataSet* dstProtView = nullptr;        // the Protocol row
    data::DataSet* dstPQuest1 = nullptr;         // its questions by SysQuestCode
    data::DataSet* dstPAnswer = nullptr;         // answers the examinee selected
    data::DataSet* dstPAnsSequence = nullptr;    // all answers of the question by AnsCode
    data::DataSet* dstPAnsStatement = nullptr;   // matching statements (msStatement)
    data::DataSet* dstPAnsAssociative = nullptr; // matching associations (msAssociation)
    data::DataSet* dstPTema = nullptr;           // theme of the question
    data::DataSet* dstPDoc = nullptr;            // document of the question
    data::DataSource* dsProt = nullptr;
    data::DataSource* dsPQuest = nullptr;
    data::DataSource* dsPAnswer = nullptr;
    data::DataSource* dsPAnsSequence = nullptr;
    data::DataSource* dsPAnsStatement = nullptr;
    data::DataSource* dsPAnsAssociative = nullptr;
    data::DataSource* dsPTema = nullptr;
    data::DataSource* dsPDoc = nullptr;

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* event) override;
    QList<DBGrid*> sortedGrids() const override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createDataSets();
    void setupGrids();
    void bindFields();
    void closeDataSets();
    int currentQuestionType() const;

    void FormShow();
    void bExitClick();
    void bPrintClick();
    void dstPQuest1AfterScroll();
    void dstPAnsSequenceAfterScroll();
    void cbAllAnsQuestClick();
    void dsPQuestDataChange();
    void edMarkChange();
    void bLibClick();
    void bPictureClick();

    std::unique_ptr<Ui::TfmProtView> ui;
};

extern QPointer<TfmProtView> fmProtView;
