#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

class TLearnQuestions;
class TfmQCardSetSel;
namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace Ui {
class TfmLearnQCard;
}

// Training by ticket: the questions of the ticket current in the ticket-set choice, in item
// order, with the current question's theme and document. The programme, set and ticket shown
// at the top are the current rows of the choice, which opens this form. Only reads. A
// question's picture and library document open on demand or, with the check boxes, on
// every move (the picture first).
class TfmLearnQCard : public TBaseForm
{
    Q_OBJECT
public:
    // choice: the ticket-set choice whose current rows the form follows.
    TfmLearnQCard(QWidget* owner, TfmQCardSetSel* choice);
    ~TfmLearnQCard() override;

    // Creates fmLearnQCard over the choice (its owner) when there is none and runs it modally.
    static int Execute(TfmQCardSetSel* choice);

    data::DataSet* dstQuest = nullptr;
    data::DataSet* dstTema = nullptr;
    data::DataSet* dstDoc = nullptr;
    data::DataSource* dsQuest = nullptr;
    data::DataSource* dsTema = nullptr;
    data::DataSource* dsDoc = nullptr;

protected:
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;

private:
    void FormClose();

    std::unique_ptr<Ui::TfmLearnQCard> ui;
    std::unique_ptr<TLearnQuestions> m_questions;
};

extern QPointer<TfmLearnQCard> fmLearnQCard;
