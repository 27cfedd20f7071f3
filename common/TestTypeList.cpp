#include "TestTypeList.h"
#include "ui_TestTypeList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "Host.h"
#include "TestType.h"

#include <algorithm>

QPointer<TfmTestTypeList> fmTestTypeList;

TfmTestTypeList::TfmTestTypeList(QWidget* owner, TTestTypeListPolicy policy)
    : TListForm(owner), ui(std::make_unique<Ui::TfmTestTypeList>()), m_policy(std::move(policy))
{
    ui->setupUi(this);
    dstTestType =
        listDataSet("dstTestType", "dsTestType", host()->DB_BTZ(),
                    host()->transaction(TransactionKind::Regulations), regulationStatements());
    setUpNewRegulations(*dstTestType);
    if (!m_policy.ApplyPost)
        dstTestType->setAfterPost({});

    setupGrid(ui->ehTestType, ui->bSelect, ui->bExit);
    DBGridColumn& code =
        ui->ehTestType->addColumn(QStringLiteral("TESTCODE"), QStringLiteral("Код"));
    code.setReadOnly(true);
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(60);
    DBGridColumn& name = ui->ehTestType->addColumn(
        QStringLiteral("TESTNAME"), QStringLiteral("Наименование регламента тестирования"));
    name.setWidth(600);
    requireColumn(name);
    DBGridCellButton& editor = name.addCellButton(DBGridCellButton::Style::Ellipsis,
                                                  QStringLiteral("Регламент тестирования"));
    editor.clickHandler = [this](int) { ehTestTypeColumns1CellButtons0MouseClick(); };
    setEditable(m_policy.Editable);

    finishCreate();
}

TfmTestTypeList::~TfmTestTypeList() = default;

int TfmTestTypeList::Execute(QWidget* owner, const TTestTypeListPolicy& policy)
{
    return executeForm(fmTestTypeList, owner, policy);
}

bool TfmTestTypeList::Pick(QWidget* owner, const TTestTypeListPolicy& policy)
{
    // A list opened for picking changes nothing, whatever its policy allows.
    TfmTestTypeList* list = openForm(fmTestTypeList, owner, policy);
    list->setEditable(false);
    return list->pick();
}

void TfmTestTypeList::locateCurrent()
{
    const int code = host()->selection().CurTestCode;
    if (code > 0)
        dstTestType->locate(QStringLiteral("TESTCODE"), code);
}

void TfmTestTypeList::ehTestTypeColumns1CellButtons0MouseClick()
{
    if (dstTestType->isEmpty())
        return;
    host()->selection().CurTestCode =
        dstTestType->fieldByName(QStringLiteral("TESTCODE")).asInteger();
    const bool editing = dstTestType->isEditing();
    // The editor reads the stored row: a row being edited is written first, and when that
    // fails (its error is shown by whoever catches it) the editor does not open.
    if (editing && m_policy.PostBeforeEditor && !dstTestType->post())
        return;
    TfmTestType::Execute(this, editing ? FormMode::Edit : FormMode::View);
    // The editor writes the row's settings behind the list's back: the list reads the row
    // again, or its next post would write back the settings it read before.
    if (editing && !dstTestType->isEditing())
        dstTestType->refresh();
}

bool TfmTestTypeList::confirmDelete(data::DataSetBase& DataSet)
{
    return dlg::ask(dlg::WarningCaption,
                    QStringLiteral("Удалить \"") +
                        DataSet.fieldByName(QStringLiteral("TESTNAME")).asString() +
                        QStringLiteral("\"?"),
                    dlg::Icon::Question, this);
}

void TfmTestTypeList::deleteFinished(bool done, int row)
{
    if (done)
        dstTestType->setRecNo(std::max(row - 1, 1));
}

void TfmTestTypeList::storePick()
{
    const data::DataSetBase* row = dstTestType->isEmpty() ? nullptr : dstTestType;
    if (m_policy.StorePick) {
        m_policy.StorePick(row);
        return;
    }
    HostSelection& picks = host()->selection();
    picks.CurTestCode = row ? row->fieldByName(QStringLiteral("TESTCODE")).asInteger() : 0;
    picks.CurTestName = row ? row->fieldByName(QStringLiteral("TESTNAME")).asString() : QString();
}

void TfmTestTypeList::bSelectClick()
{
    if (m_policy.PostBeforePick && dstTestType->isEditing()) {
        // The choice is the stored row: a change the database refuses is reported and the
        // list stays open.
        try {
            if (!dstTestType->post())
                return;
        } catch (const std::exception& error) {
            dlg::showError(error, this);
            return;
        }
    }
    TListForm::bSelectClick();
}
