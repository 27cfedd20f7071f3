#pragma once

#include "FormMode.h"
#include "WindowFit.h"

#include <QDialog>
#include <QPointer>
#include <memory>

namespace data {
class DataSet;
class DataSetBase;
class DataSource;
struct Statements;
} // namespace data
namespace Ui {
class TfmTestType;
}

// "Регламент тестирования": the parameters of one testing regulation (a TestOpt row of the
// question bank, through the host's DB_BTZ and TransactionKind::Regulations): the scoring
// type with the grade scale or the points of that type, the time limit, the options of the
// examination and the examining board. The regulation is the one whose code is the host's
// CurTestCode.
//
// The opener (a regulation list) sets CurTestCode and shows the form modally with itself as
// owner in the mode it chooses, Execute(owner, openMode):
//   editing (its row was being edited, and is posted):  FormMode::Edit, bSave shown,
//                                                       dsTestType auto-edit on;
//   viewing:                                            FormMode::View, bSave hidden,
//                                                       dsTestType auto-edit off.
//
// The regulation is read when the form is shown, so a row the opener has just posted is
// seen. Editing: the record is in edit state from the start; "Сохранить" posts, applies,
// commits keeping the transaction's context and closes; "Выход", the close button or Esc
// discards (Esc in the board, a text of many lines, leaves the editor open); a flag stored
// empty shows unticked and is saved as unticked. Viewing: every value control is disabled.
// When no row has CurTestCode the form says so and shows nothing, except that editing an
// empty table starts a new regulation with the defaults. The form frees itself when it closes
// and clears fmTestType.
class TfmTestType : public FittedWindow<QDialog>
{
    Q_OBJECT

public:
    // openMode: OpenMode, and bSave and dsTestType's auto-edit with it.
    explicit TfmTestType(QWidget* owner = nullptr, FormMode openMode = FormMode::Edit);
    ~TfmTestType() override;

    // Shows the form modally in the mode given.
    static int Execute(QWidget* owner, FormMode openMode);

    FormMode OpenMode = FormMode::Edit;

    data::DataSet* dstTestType = nullptr;
    data::DataSource* dsTestType = nullptr;

    // Shows the form modally; when the regulation is missing it shows the notice instead,
    // frees the form and returns Rejected.
    int exec() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void FormClose();
    // Reads the regulation and puts it into edit state when editing; false when there is
    // none to show.
    bool openRegulation();
    void dstTestTypeAfterOpen(data::DataSetBase& DataSet);
    void rgTestTypeChange(int index);
    void bSaveClick();

    std::unique_ptr<Ui::TfmTestType> ui;
    bool m_found = false;
};

extern QPointer<TfmTestType> fmTestType;

// The regulation rows as both regulation forms keep them (this editor and TfmTestTypeList):
// the statements of table TESTOPT (every row, in the order of its code; every write names all
// fifteen columns), and for a dataset over them, the key TESTCODE drawn from GN_TESTCODE when
// a row is made and the values a new regulation starts with (scoring type 1, "Запретить
// возврат к предыдущему вопросу" and "Показывать количество правильных ответов" ticked,
// "Следующее тестирование" unticked).
const data::Statements& regulationStatements();
void setUpNewRegulations(data::DataSet& regulations);
