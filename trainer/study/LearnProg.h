#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

class TLearnQuestions;
namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace Ui {
class TfmLearnProg;
}

// Training by programme: the programme chosen in the programme list (CurProgCode,
// CurProgLevel), its themes, the documents of the current theme and the questions of the
// current theme and document that belong to the programme, each with its item count. Only
// reads. A question's library document and picture open on demand or, with the check boxes,
// on every move (the document first).
class TfmLearnProg : public TBaseForm
{
    Q_OBJECT
public:
    // progName: the chosen programme's name, shown at the top.
    TfmLearnProg(QWidget* owner, const QString& progName);
    ~TfmLearnProg() override;

    // Creates fmLearnProg with the owner and the programme's name when there is none and runs
    // it modally.
    static int Execute(QWidget* owner, const QString& progName);

    data::DataSet* dstProg = nullptr;
    data::DataSet* dstTema = nullptr;
    data::DataSet* dstTemaDoc = nullptr;
    data::DataSet* dstProgQuest = nullptr;
    data::DataSource* dsProg = nullptr;
    data::DataSource* dsTema = nullptr;
    data::DataSource* dsTemaDoc = nullptr;
    data::DataSource* dsProgQuest = nullptr;

protected:
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;

private:
    void FormClose();

    std::unique_ptr<Ui::TfmLearnProg> ui;
    std::unique_ptr<TLearnQuestions> m_questions;
};

extern QPointer<TfmLearnProg> fmLearnProg;
