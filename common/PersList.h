#pragma once

#include "ListForm.h"
#include "RefListBase.h"

#include <memory>

namespace Ui {
class TfmPersList;
}

// "Справочник сотрудников": every employee with the names of its firm and post (grid
// ehPerson over dstPers, a list on the host's personnel database and its transaction 3; see
// TListForm). The firm and post of the row being edited are chosen with the cell buttons of
// their columns, which open the firm and post lists for picking (with the policy the program
// gives them); only the codes are stored. A delete is asked. The form frees itself when it
// closes and clears fmPersList.
//
// From the main menu: TfmPersList::Execute(fmMain);
class TfmPersList : public TListForm
{
    Q_OBJECT

public:
    // The columns of ehPerson.
    enum Column
    {
        ColCode,
        ColFio,
        ColFirm,
        ColPost
    };

    // pickers: how the firm and post lists opened for picking behave.
    explicit TfmPersList(QWidget* owner = nullptr, const TRefListPolicy& pickers = {});
    ~TfmPersList() override;

    // Creates fmPersList with owner when there is none and shows it modally.
    static int Execute(QWidget* owner);

    // Off: the grid takes no changes and the firm and post buttons are hidden, so neither
    // picker can be reached (a program that may only read the personnel).
    void setEditable(bool on) override;

    data::DataSet* dstPers = nullptr;

protected:
    // On: a firm or post picked is written into the row only when it differs from the row's.
    void setPickWritesOnlyChanges(bool on) { m_onlyChanges = on; }

    bool confirmDelete(data::DataSetBase& DataSet) override;
    void deleteFinished(bool done, int row) override;

private:
    void addPickButtons();
    bool pickButtonEnabled(int row) const;
    void ehPersonColumns2CellButtons0MouseClick();
    void ehPersonColumns3CellButtons0MouseClick();
    void pickInto(bool firm);

    std::unique_ptr<Ui::TfmPersList> ui;
    TRefListPolicy m_pickers;
    bool m_onlyChanges = false;
};

extern QPointer<TfmPersList> fmPersList;
