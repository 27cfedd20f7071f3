#pragma once

#include "ListForm.h"

#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class TfmTestTypeList;
}

// What a program decides about its regulation list.
struct TTestTypeListPolicy
{
    bool Editable = true;              // rows may be changed in the grid
    bool ApplyPost = true;             // a posted row is written and committed at once
    bool PostBeforeEditor = true;      // a row being edited is posted before the editor opens
    // "Выбрать" posts a row being edited first; when the post fails the list stays open.
    bool PostBeforePick = false;
    // "Выбрать": stores the current row of the list (nullptr: the list is empty) in the
    // program's globals. Unset: CurTestCode and CurTestName of the host's selection, 0 and
    // an empty name for an empty list.
    std::function<void(const data::DataSetBase* row)> StorePick;
};

// "Регламенты тестирования": the testing regulations (TestOpt rows of the question bank,
// through the host's DB_BTZ and TransactionKind::Regulations), code and name in the grid
// ehTestType over dstTestType; the full settings of a row in the regulation editor TfmTestType,
// opened from the name column's button: for changing while the row is being edited or inserted
// (the row is posted first when the policy says so; a new row without its name is refused with
// the reason, and the editor does not open), for viewing otherwise. A delete is asked; a refused or
// failed one brings the row back (a failure shows the database's error). On the first
// showing the list stands on CurTestCode when that is above 0.
//
// The program supplies the policy: who may edit, whether posts are written, whether the editor
// button posts first and what "Выбрать" stores.
class TfmTestTypeList : public TListForm
{
    Q_OBJECT

public:
    explicit TfmTestTypeList(QWidget* owner, TTestTypeListPolicy policy);
    ~TfmTestTypeList() override;

    // Creates fmTestTypeList with owner and policy when there is none; shows it modally.
    static int Execute(QWidget* owner, const TTestTypeListPolicy& policy);
    // The same for picking: "Выбрать" shown, the grid read-only; true when it closed the list.
    static bool Pick(QWidget* owner, const TTestTypeListPolicy& policy);

    data::DataSet* dstTestType = nullptr;

    // The name column's button: opens the regulation editor for the current row.
    void ehTestTypeColumns1CellButtons0MouseClick();

protected:
    void locateCurrent() override;
    bool confirmDelete(data::DataSetBase& DataSet) override;
    void deleteFinished(bool done, int row) override;
    void storePick() override;
    void bSelectClick() override;

private:
    std::unique_ptr<Ui::TfmTestTypeList> ui;
    TTestTypeListPolicy m_policy;
};

extern QPointer<TfmTestTypeList> fmTestTypeList;
