/*
 * Implements TRefList, an editable list of one reference table on the personnel database, and
 * TfmFirmList, its use for enterprises. A RefListDef gives the SQL, the field names, the refusal
 * text and the globals that a pick writes. The constructor makes a cached dataset and a scratch
 * dataset for checks. bind then attaches the subclass's grid and buttons, and FormCreate opens the
 * data. Each post, and each delete that is allowed, is applied and committed at once; each cancel
 * or refused delete is rolled back. pick shows Select and runs the dialog modally, writing the
 * chosen code and name into the def's globals.
 */
#include "FirmList.h"
#include "ui_FirmList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "SettingsKeeper.h"
#include "dmMain.h"

#include <QPushButton>

QPointer<TfmFirmList> fmFirmList;

namespace {
const QString Attention = QStringLiteral("Внимание!");
}

TRefList::TRefList(QWidget* owner, const RefListDef& def, const QString& dataSetName,
                   const QString& dataSourceName)
    : TBaseForm(owner), m_def(def)
{
    m_data = new data::DataSet(this);
    m_data->setObjectName(dataSetName);
    m_data->setDatabase(dm->DB_Person);
    m_data->setTransaction(dm->IBTransaction3);
    // With cached updates, changes wait in the dataset until Tdm::applyAndCommit in AfterPost or
    // AfterDelete writes them.
    m_data->setCachedUpdates(true);
    // New rows get their code from the def's generator in codeField.
    m_data->setGenerator(def.generator, def.codeField);
    m_data->setSelectSql(def.selectSql);
    m_data->setRefreshSql(def.refreshSql);
    m_data->setInsertSql(def.insertSql);
    m_data->setModifySql(def.modifySql);
    m_data->setDeleteSql(def.deleteSql);
    m_data->setBeforeDelete([this](data::DataSetBase& ds) { BeforeDelete(ds); });
    m_data->setAfterDelete([this](data::DataSetBase& ds) { AfterDelete(ds); });
    m_data->setAfterPost([this](data::DataSetBase& ds) { AfterPost(ds); });
    m_data->setAfterCancel([this](data::DataSetBase& ds) { AfterCancel(ds); });

    m_source = new data::DataSource(m_data, this);
    m_source->setObjectName(dataSourceName);
    // Both state and data changes re-evaluate Select through DataChange.
    connect(m_source, &data::DataSource::stateChanged, this, &TRefList::DataChange);
    connect(m_source, &data::DataSource::dataChanged, this, &TRefList::DataChange);

    // dstTmp is used only by BeforeDelete, to list the employees of a row.
    dstTmp = new data::DataSet(this);
    dstTmp->setObjectName(QStringLiteral("dstTmp"));
    dstTmp->setDatabase(dm->DB_Person);
    dstTmp->setTransaction(dm->IBTransaction3);

    connect(this, &QDialog::finished, this, &TRefList::FormClose);
}

TRefList::~TRefList() = default;

void TRefList::bind(DBGrid* grid, QPushButton* bSelect, QPushButton* bExit)
{
    m_grid = grid;
    m_bSelect = bSelect;
    // Select stays hidden unless the list is opened through pick.
    m_bSelect->hide();

    grid->setDataSource(m_source);
    DBGridColumn& code = grid->addColumn(m_def.codeField, QStringLiteral("Код"));
    // The code column is read-only because the generator fills the code.
    code.setReadOnly(true);
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(60);
    grid->addColumn(m_def.nameField, m_def.nameTitle).setWidth(600);
    grid->setFitColumns(true);
    grid->setFooterVisible(true);
    grid->setNavigatorVisible(true);
    grid->setSearchPanelVisible(true);
    grid->setEditingFromNavigator(true);
    // No-entry cursor over the read-only cells of the row being edited.
    grid->setCellParamsHandler([this](DBGridCellParams& p) {
        // Only the current row's read-only cells, and only while a row is being edited, get the
        // forbidden cursor; every other cell gets the arrow.
        const bool locked =
            m_data->isEditing() && p.currentRow && m_grid->column(p.column).isReadOnly();
        p.cursor = locked ? Qt::ForbiddenCursor : Qt::ArrowCursor;
    });

    connect(bSelect, &QPushButton::clicked, this, &TRefList::bSelectClick);
    connect(bExit, &QPushButton::clicked, this, &QWidget::close);
}

void TRefList::FormCreate()
{
    // FirstActivation is raised on creation, so sorting is applied on the first show only.
    FirstActivation = true;
    m_data->open();
}

void TRefList::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    FormActivate();
}

void TRefList::FormActivate()
{
    if (FirstActivation) {
        m_grid->applySorting();
        FirstActivation = false;
    }
    // A positive pick code preselects the earlier choice, but only in pick mode; 0 or -1 leaves
    // the cursor where opening put it.
    if (*m_def.pickCode > 0 && !m_bSelect->isHidden())
        m_data->locate(m_def.codeField, *m_def.pickCode);
}

void TRefList::FormClose()
{
    m_data->close();
}

bool TRefList::pick()
{
    m_bSelect->show();
    // Returns true only when Select accepted the dialog.
    return exec() == QDialog::Accepted;
}

void TRefList::setEditable(bool on)
{
    m_grid->setReadOnly(!on);
}

void TRefList::bSelectClick()
{
    // An empty list writes -1 as the code, leaves the name unchanged, and still accepts.
    if (m_data->isEmpty()) {
        *m_def.pickCode = -1;
    } else {
        *m_def.pickCode = m_data->fieldByName(m_def.codeField).asInteger();
        *m_def.pickName = m_data->fieldByName(m_def.nameField).asString();
    }
    accept();
}

// "Выбрать" picks only a stored row: it is disabled while a row is being edited.
void TRefList::DataChange()
{
    // m_bSelect is null until bind, and signals may arrive before it.
    if (m_bSelect)
        m_bSelect->setEnabled(!m_data->isEditing());
}

void TRefList::AfterPost(data::DataSetBase& DataSet)
{
    Tdm::applyAndCommit(DataSet);
}

void TRefList::AfterCancel(data::DataSetBase& DataSet)
{
    Tdm::cancelAndRollback(DataSet);
}

// Refuses the delete of a row that employees still use, listing them; otherwise asks.
// The removal itself always happens in the cache; AfterDelete completes or undoes it.
void TRefList::BeforeDelete(data::DataSetBase& DataSet)
{
    // The statement takes the code as a whole number only.
    m_deletedCode = QString::number(DataSet.fieldByName(m_def.codeField).asInteger());
    // The statement is the def's prefix with the code appended as a number.
    dstTmp->setSelectSql(m_def.usersSelect + m_deletedCode);
    dstTmp->open();
    bool allowed = dstTmp->isEmpty();
    if (!allowed) {
        QString text = m_def.refusal;
        data::Field& fio = dstTmp->fieldByName(QStringLiteral("FIO"));
        // Every employee's FIO goes into the refusal text, one per line.
        for (dstTmp->first(); !dstTmp->eof(); dstTmp->next())
            text += QStringLiteral("\r\n") + fio.asString();
        dlg::message(Attention, text, dlg::Icon::Information, dlg::Buttons::Ok, this);
    }
    dstTmp->close();
    if (allowed)
        allowed =
            dlg::ask(Attention,
                     QStringLiteral("Удалить \"") +
                         DataSet.fieldByName(m_def.nameField).asString() + QStringLiteral("\"?"),
                     dlg::Icon::Question, this);
    // The outcome is stored for AfterDelete, which applies the delete or undoes it.
    m_deleteGoesAhead = allowed;
}

void TRefList::AfterDelete(data::DataSetBase& DataSet)
{
    // The row number is read before apply or cancel, which may change it.
    const int row = DataSet.recNo();
    const bool goesAhead = m_deleteGoesAhead;
    m_deleteGoesAhead = false;
    m_deletedCode.clear();
    if (goesAhead) {
        Tdm::applyAndCommit(DataSet);
        // After the delete the following row takes its place, so the same number lands on it.
        DataSet.setRecNo(row);
    } else {
        Tdm::cancelAndRollback(DataSet);
        // The row back in its place pushes the one that followed it down by one.
        DataSet.setRecNo(row + 1);
    }
}

void TRefList::LoadSettings(const SettingsKeeper& keeper)
{
    TBaseForm::LoadSettings(keeper);
    m_grid->loadLayout(keeper);
}

void TRefList::SaveSettings(SettingsKeeper& keeper)
{
    TBaseForm::SaveSettings(keeper);
    m_grid->storeLayout(keeper);
}

// ---------------------------------------------------------------- TfmFirmList

namespace {
RefListDef firmDef()
{
    RefListDef d;
    d.codeField = QStringLiteral("FIRMCODE");
    d.nameField = QStringLiteral("FIRMNAME");
    d.nameTitle = QStringLiteral("Предприятие (Подразделение)");
    d.generator = QStringLiteral("GN_FIRMCODE");
    d.selectSql = QStringLiteral("select * from FIRM ORDER BY FirmCode");
    d.refreshSql = QStringLiteral("Select FIRMCODE, FIRMNAME from FIRM where FIRMCODE = "
                                  ":FIRMCODE ORDER BY FirmCode");
    d.insertSql =
        QStringLiteral("insert into FIRM (FIRMCODE, FIRMNAME) values (:FIRMCODE, :FIRMNAME)");
    d.modifySql = QStringLiteral("update FIRM set FIRMCODE = :FIRMCODE, FIRMNAME = :FIRMNAME "
                                 "where FIRMCODE = :OLD_FIRMCODE");
    d.deleteSql = QStringLiteral("delete from FIRM where FIRMCODE = :OLD_FIRMCODE");
    // Ends with FirmCode=, so BeforeDelete can append the code.
    d.usersSelect = QStringLiteral("Select Fio from Person where FirmCode=");
    d.refusal =
        QStringLiteral("Нельзя удалить предприятие, пока в списке сотрудников есть его работники:");
    // A pick writes the chosen firm into CurFirmCode and CurFirmName.
    d.pickCode = &CurFirmCode;
    d.pickName = &CurFirmName;
    return d;
}
} // namespace

TfmFirmList::TfmFirmList(QWidget* owner)
    : TRefList(owner, firmDef(), QStringLiteral("dstFirm"), QStringLiteral("dsFirm")),
      ui(std::make_unique<Ui::TfmFirmList>())
{
    ui->setupUi(this);
    bind(ui->ehFirm, ui->bSelect, ui->bExit);
    // finishCreate runs after bind, so the grid exists when the base form finishes creating the
    // form.
    finishCreate();
}

TfmFirmList::~TfmFirmList()
{
    // The layout is saved when the form is destroyed.
    saveLayout();
}

int TfmFirmList::Execute(QWidget* owner)
{
    // Created once and reused by later calls; fmFirmList becomes null if the form is destroyed.
    if (!fmFirmList)
        fmFirmList = new TfmFirmList(owner);
    // Runs the dialog modally with Select hidden, for editing only.
    return fmFirmList->exec();
}
