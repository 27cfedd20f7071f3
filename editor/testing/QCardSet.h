#pragma once

#include "ProgDetailList.h"

#include <memory>

namespace Ui {
class TfmQCardSet;
}

// "Комплекты билетов": the programmes above the ticket sets of the current programme (grid
// ehQCardSet over dstQCardSet, QCardSet rows with the number of their tickets). Sets are
// created, named and deleted here; a deleted set's tickets go with it. From the main menu:
// TfmQCardSet::Execute(fmMain).
class TfmQCardSet : public TProgDetailList
{
    Q_OBJECT

public:
    explicit TfmQCardSet(QWidget* owner = nullptr);
    ~TfmQCardSet() override;
    static int Execute(QWidget* owner);

    data::DataSet* dstQCardSet = nullptr;

    // Readies the ticket editor for the current set: CurQCardSetCode, EditMode (on while the
    // set row is being inserted or edited), CurProgCode and CurProgLevel; a set row being
    // inserted or edited is stored first, so that its tickets refer to a stored set. False
    // when there is no set or it could not be stored (the error is shown): nothing opens.
    bool prepareTicketEditor();
    // The ticket editor for the current set ("..." of "Комплект").
    void bEditClick();

private:
    std::unique_ptr<Ui::TfmQCardSet> ui;
};

extern QPointer<TfmQCardSet> fmQCardSet;
