/*
 * Builds the firm and post reference lists shared by the programs, on the host's personnel
 * database. refDataSet opens the list's dataset and a scratch dataset dstTmp on the same database
 * and transaction, and connects the data source to DataChange; setupRefGrid then keeps the
 * definition and adds the code and name columns. FormActivate and storePick read and write the
 * caller's pick values through the definition's pointers, and confirmDelete queries dstTmp for
 * employees still using a code. refDataSet must therefore run before setupRefGrid, and both before
 * the form is shown or a row is deleted.
 */
#include "RefListBase.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "Host.h"

#include <QPushButton>

namespace {
}

TRefListBase::TRefListBase(QWidget* owner, const TRefListPolicy& policy)
    : TListForm(owner), m_policy(policy)
{
}

TRefListBase::~TRefListBase() = default;

data::DataSet* TRefListBase::refDataSet(const char* dataSetName, const char* dataSourceName,
                                        const data::Statements& statements)
{
    data::DataSet* ds = listDataSet(dataSetName, dataSourceName, host()->DB_Person(),
                                    host()->transaction(TransactionKind::Personnel), statements);
    // dstTmp belongs to the form and uses the list's database and transaction; confirmDelete runs
    // the usage query on it.
    dstTmp = new data::DataSet(this);
    dstTmp->setObjectName(QStringLiteral("dstTmp"));
    dstTmp->setDatabase(host()->DB_Person());
    dstTmp->setTransaction(host()->transaction(TransactionKind::Personnel));
    // State and data changes both re-check the select button, so it follows the dataset into and
    // out of editing.
    connect(dataSource(), &data::DataSource::stateChanged, this, &TRefListBase::DataChange);
    connect(dataSource(), &data::DataSource::dataChanged, this, &TRefListBase::DataChange);
    return ds;
}

void TRefListBase::setupRefGrid(const RefListDef& def, DBGrid* grid, QPushButton* bSelect,
                                QPushButton* bExit)
{
    // The definition is copied, but pickCode and pickName stay pointers to the caller's values,
    // and FormActivate and storePick dereference them.
    m_def = def;
    setupGrid(grid, bSelect, bExit);
    DBGridColumn& code = grid->addColumn(def.codeField, QStringLiteral("Код"));
    code.setReadOnly(true);
    // The code column's footer shows the row count.
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(60);
    DBGridColumn& name = grid->addColumn(def.nameField, def.nameTitle);
    name.setWidth(600);
    requireColumn(name);
    grid->setFitColumns(true);
    setEditable(m_policy.Editable);
}

void TRefListBase::FormActivate()
{
    TListForm::FormActivate();
    // A pick code of 0 or -1 (an empty list) locates nothing, so the position stays where
    // TListForm::FormActivate left it.
    if (*m_def.pickCode > 0 && pickMode())
        dataSet()->locate(m_def.codeField, *m_def.pickCode);
}

void TRefListBase::storePick()
{
    // On an empty list only the code becomes -1; pickName keeps whatever it held.
    if (dataSet()->isEmpty()) {
        *m_def.pickCode = -1;
    } else {
        *m_def.pickCode = dataSet()->fieldByName(m_def.codeField).asInteger();
        *m_def.pickName = dataSet()->fieldByName(m_def.nameField).asString();
    }
}

// "Выбрать" picks only a stored row: it is disabled while a row is being edited.
void TRefListBase::DataChange()
{
    // With SelectWhileEditing set the button's state is never changed here.
    if (selectButton() && !m_policy.SelectWhileEditing)
        selectButton()->setEnabled(!dataSet()->isEditing());
}

// Refuses the delete of a row that employees still use, listing them; otherwise asks.
bool TRefListBase::confirmDelete(data::DataSetBase& DataSet)
{
    // The statement takes the code as a whole number only.
    dstTmp->setSelectSql(m_def.usersSelect.arg(DataSet.fieldByName(m_def.codeField).asInteger()));
    dstTmp->open();
    const bool unused = dstTmp->isEmpty();
    if (!unused) {
        QString text = m_def.refusal;
        data::Field& fio = dstTmp->fieldByName(QStringLiteral("FIO"));
        // Each employee found adds one line below the refusal text.
        for (dstTmp->first(); !dstTmp->eof(); dstTmp->next())
            text += QStringLiteral("\r\n") + fio.asString();
        dlg::message(dlg::WarningCaption, text, dlg::Icon::Information, dlg::Buttons::Ok, this);
    }
    // The query is closed before the confirmation is asked, whichever branch ran.
    dstTmp->close();
    // A code still in use returns false without asking; the question appears only for unused rows.
    return unused &&
           dlg::ask(dlg::WarningCaption,
                    QStringLiteral("Удалить \"") + DataSet.fieldByName(m_def.nameField).asString() +
                        QStringLiteral("\"?"),
                    dlg::Icon::Question, this);
}

void TRefListBase::deleteFinished(bool done, int row)
{
    // A row brought back is current again.
    if (done)
        dataSet()->setRecNo(row);
}
