#pragma once

#include "DBGrid.h"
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
// transaction host()->IBTransaction(4)). The "Код" cell button opens the current protocol in
// the protocol view. In the content program the rows ticked in the grid's indicator column
// can be deleted with their questions and answers; the testing program switches the list to
// viewing only (setViewOnly()) before showing it.
//
// Opening it (the caller has connected and checked the protocol database first):
//     TfmProtList::Execute(fmMain);       // content program
//     TfmProtList::Execute(fmMain, true); // testing program: view only
// The form is created once with the owner given, kept in fmProtList, shown modally and
// freed when closed.
class TfmProtList : public TListForm
{
    Q_OBJECT

public:
    // viewOnly: setViewOnly() once the form is made.
    explicit TfmProtList(QWidget* owner = nullptr, bool viewOnly = false);
    ~TfmProtList() override;

    // Shows the list modally (view only when asked); returns the dialog's result.
    static int Execute(QWidget* owner, bool viewOnly = false);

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
