#pragma once

#include "DBGrid.h"
#include "FormMode.h"
#include "ListForm.h"

#include <QPointer>
#include <memory>

namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace Ui {
class TfmProtList;
}

// The list of every examination protocol in the protocol database (host()->DB_Prot(), its
// transaction TransactionKind::Protocols). The "Код" cell button opens the current protocol in
// the protocol view. In the content program the rows ticked in the grid's indicator column
// can be deleted with their questions and answers; the testing program opens the list for
// viewing only (setViewOnly()).
//
// Opening it (the caller has connected and checked the protocol database first):
//     TfmProtList::Execute(fmMain);                 // content program
//     TfmProtList::Execute(fmMain, FormMode::View); // testing program
// The form is created once with the owner given, kept in fmProtList, shown modally and
// freed when closed.
class TfmProtList : public TListForm
{
    Q_OBJECT

public:
    // FormMode::View: setViewOnly() as the form is made.
    explicit TfmProtList(QWidget* owner = nullptr, FormMode mode = FormMode::Edit);
    ~TfmProtList() override;

    // Shows the list modally in the mode given; returns the dialog's result.
    static int Execute(QWidget* owner, FormMode mode = FormMode::Edit);

    // The testing program's list: the grid becomes read-only, loses its editing and
    // multi-selection options and the check boxes of its indicator column, and allows no
    // operation, so nothing can ever be deleted from it.
    void setViewOnly();

    // "select ... from Protocol ORDER BY PROTCODE" with the calculated clcMark.
    data::DataSet* dstProtList = nullptr;
    data::DataSource* dsProtList = nullptr;

protected:
    void FormCreate() override;

private:
    void setupProtGrid();
    void dstProtListCalcFields();
    void bSelectClick() override; // opens the current protocol
    void bDelClick();
    void ehProtSelectionChanged();
    void ehProtNavigatorPanelButtonClick(DBGrid::NavButton button, bool& handled);
    void reopenAtLastRow();

    std::unique_ptr<Ui::TfmProtList> ui;
};

extern QPointer<TfmProtList> fmProtList;
