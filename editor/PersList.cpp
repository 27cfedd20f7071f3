/*
 * Lists every employee in a grid over a cached dataset that joins person to post and firm, so
 * names show while only codes are written back. The constructor builds the dataset, its SQL and
 * delete and post hooks, the grid columns and the firm and post cell buttons; FormCreate opens the
 * dataset and the first show applies the grid's sorting. A cell button seeds the pick global with
 * the row's current code, opens the firm or post list for picking and copies the chosen code and
 * name into the row. Each post or confirmed delete is applied and committed at once; a cancel or
 * refused delete rolls back.
 */
#include "PersList.h"
#include "ui_PersList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "FirmList.h"
#include "PostList.h"
#include "SettingsKeeper.h"
#include "dmMain.h"

// A QPointer, so it becomes null by itself once the form is freed and Execute then builds a new
// one.
QPointer<TfmPersList> fmPersList;

namespace {

// The names of the firm and post come from the join; only the codes are written.
const QString PersJoin =
    QStringLiteral("select * from post p right outer join person pp on (p.postcode = "
                   "pp.postcode) left outer join firm f on (pp.firmcode = f.firmcode) ");

// Column indexes follow the order of addColumn() below (code 0, FIO 1, firm 2, post 3); changing
// that order means changing these.
enum Column
{
    ColFirm = 2,
    ColPost = 3
};

} // namespace

TfmPersList::TfmPersList(QWidget* owner) : TBaseForm(owner), ui(std::make_unique<Ui::TfmPersList>())
{
    ui->setupUi(this);

    dstPers = new data::DataSet(this);
    dstPers->setObjectName(QStringLiteral("dstPers"));
    dstPers->setDatabase(dm->DB_Person);
    dstPers->setTransaction(dm->IBTransaction3);
    // Changes stay cached until the post, cancel and delete hooks apply or discard them.
    dstPers->setCachedUpdates(true);
    // New rows draw their PERSCODE from this generator.
    dstPers->setGenerator(QStringLiteral("GN_PERSCODE"), QStringLiteral("PERSCODE"));
    dstPers->setSelectSql(PersJoin + QStringLiteral("ORDER BY pp. PersCode"));
    // Re-reading one row goes through the same join, so the firm and post names come back with the
    // codes.
    dstPers->setRefreshSql(PersJoin + QStringLiteral("where pp.PERSCODE = :PERSCODE"));
    dstPers->setInsertSql(QStringLiteral("insert into PERSON (FIO, FIRMCODE, PERSCODE, POSTCODE) "
                                         "values (:FIO, :FIRMCODE, :PERSCODE, :POSTCODE)"));
    dstPers->setModifySql(QStringLiteral("update PERSON set FIO = :FIO, FIRMCODE = :FIRMCODE, "
                                         "PERSCODE = :PERSCODE, POSTCODE = :POSTCODE where "
                                         "PERSCODE = :OLD_PERSCODE"));
    dstPers->setDeleteSql(QStringLiteral("delete from PERSON where PERSCODE = :OLD_PERSCODE"));
    dstPers->setBeforeDelete([this](data::DataSetBase& ds) { dstPersBeforeDelete(ds); });
    dstPers->setAfterDelete([this](data::DataSetBase& ds) { dstPersAfterDelete(ds); });
    dstPers->setAfterPost([this](data::DataSetBase& ds) { dstPersAfterPost(ds); });
    dstPers->setAfterCancel([this](data::DataSetBase& ds) { dstPersAfterCancel(ds); });
    dsPers = new data::DataSource(dstPers, this);
    dsPers->setObjectName(QStringLiteral("dsPers"));

    DBGrid* grid = ui->ehPerson;
    grid->setDataSource(dsPers);
    DBGridColumn& code = grid->addColumn(QStringLiteral("PERSCODE"), QStringLiteral("Код"));
    // The code is read-only because the generator supplies it.
    code.setReadOnly(true);
    // The footer under the code column shows the number of rows.
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(60);
    grid->addColumn(QStringLiteral("FIO"), QStringLiteral("ФИО")).setWidth(260);
    DBGridColumn& firm = grid->addColumn(QStringLiteral("FIRMNAME"), QStringLiteral("Предприятие"));
    firm.setReadOnly(true);
    firm.setWidth(240);
    DBGridColumn& post = grid->addColumn(QStringLiteral("POSTNAME"), QStringLiteral("Должность"));
    post.setReadOnly(true);
    post.setWidth(200);
    grid->setFitColumns(true);
    // Adds the firm and post buttons; setEditable(false) can remove them later.
    addPickButtons();
    grid->setFooterVisible(true);
    grid->setNavigatorVisible(true);
    grid->setSearchPanelVisible(true);
    grid->setEditingFromNavigator(true);
    // No-entry cursor over the read-only cells of the row being edited. The firm and post
    // cells take no typing, but their buttons change them: they keep the default cursor.
    grid->setCellParamsHandler([this](DBGridCellParams& p) {
        const DBGridColumn& column = ui->ehPerson->column(p.column);
        // Only the current row while editing is affected; read-only columns with cell buttons
        // (firm, post) are left out, so here just the code column gets the no-entry cursor.
        const bool locked = dstPers->isEditing() && p.currentRow && column.isReadOnly() &&
                            column.cellButtons().isEmpty();
        p.cursor = locked ? Qt::ForbiddenCursor : Qt::ArrowCursor;
    });

    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    // Closing the dialog in any way closes the dataset.
    connect(this, &QDialog::finished, this, &TfmPersList::FormClose);
    // Called after the dataset, grid and connections all exist.
    finishCreate();
}

TfmPersList::~TfmPersList()
{
    // The grid and form layout are saved before the form's widgets go away.
    saveLayout();
}

int TfmPersList::Execute(QWidget* owner)
{
    // An existing form is reused, so a second call shows the same instance.
    if (!fmPersList)
        fmPersList = new TfmPersList(owner);
    return fmPersList->exec();
}

DBGrid* TfmPersList::ehPerson() const
{
    return ui->ehPerson;
}

void TfmPersList::setEditable(bool on)
{
    // On adds the buttons again only when they are missing; off clears both button lists, so the
    // pickers cannot be reached.
    ui->ehPerson->setReadOnly(!on);
    if (on)
        addPickButtons();
    else
        for (int c : {ColFirm, ColPost})
            ui->ehPerson->column(c).cellButtons().clear();
}

void TfmPersList::addPickButtons()
{
    DBGridColumn& firm = ui->ehPerson->column(ColFirm);
    // Guards against a second pair of buttons, since the constructor already added them and
    // setEditable(true) calls this again.
    if (!firm.cellButtons().isEmpty())
        return;
    DBGridCellButton& firmButton = firm.addCellButton();
    firmButton.enabledHandler = [this](int row) { return pickButtonEnabled(row); };
    firmButton.clickHandler = [this](int) { ehPersonColumns2CellButtons0MouseClick(); };
    DBGridCellButton& postButton = ui->ehPerson->column(ColPost).addCellButton();
    postButton.enabledHandler = [this](int row) { return pickButtonEnabled(row); };
    postButton.clickHandler = [this](int) { ehPersonColumns3CellButtons0MouseClick(); };
}

void TfmPersList::FormCreate()
{
    FirstActivation = true;
    dstPers->open();
}

void TfmPersList::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    FormActivate();
}

void TfmPersList::FormActivate()
{
    if (!FirstActivation)
        return;
    ui->ehPerson->applySorting();
    FirstActivation = false;
}

void TfmPersList::FormClose()
{
    dstPers->close();
}

// The firm and post buttons act only in the row being edited or inserted.
bool TfmPersList::pickButtonEnabled(int row) const
{
    // A button is enabled only in the current row and only while that row is in edit or insert
    // state.
    return dstPers->isEditing() && row == dstPers->currentRow();
}

void TfmPersList::ehPersonColumns2CellButtons0MouseClick()
{
    if (!dstPers->isEditing())
        return;
    // Seeding the pick global with the row's firm code lets the firm list open on that firm.
    CurFirmCode = dstPers->fieldByName(QStringLiteral("FIRMCODE")).asInteger();
    if (!fmFirmList)
        fmFirmList = new TfmFirmList(this);
    // Only "Выбрать" on a row changes the firm; any other way out leaves it as it was.
    if (fmFirmList->pick() && CurFirmCode > 0) {
        dstPers->fieldByName(QStringLiteral("FIRMCODE")).setAsInteger(CurFirmCode);
        // The name is set only for display; insert and modify SQL write FIRMCODE alone.
        dstPers->fieldByName(QStringLiteral("FIRMNAME")).setAsString(CurFirmName);
    }
}

void TfmPersList::ehPersonColumns3CellButtons0MouseClick()
{
    if (!dstPers->isEditing())
        return;
    // Same steps as the firm button, with the post list and the post globals.
    CurPostCode = dstPers->fieldByName(QStringLiteral("POSTCODE")).asInteger();
    if (!fmPostList)
        fmPostList = new TfmPostList(this);
    if (fmPostList->pick() && CurPostCode > 0) {
        dstPers->fieldByName(QStringLiteral("POSTCODE")).setAsInteger(CurPostCode);
        dstPers->fieldByName(QStringLiteral("POSTNAME")).setAsString(CurPostName);
    }
}

void TfmPersList::dstPersAfterPost(data::DataSetBase& DataSet)
{
    Tdm::applyAndCommit(DataSet);
}

void TfmPersList::dstPersAfterCancel(data::DataSetBase& DataSet)
{
    Tdm::cancelAndRollback(DataSet);
}

void TfmPersList::dstPersBeforeDelete(data::DataSetBase& DataSet)
{
    // The answer is kept until AfterDelete, which decides there whether to commit or roll back.
    m_deleteConfirmed =
        dlg::ask(QStringLiteral("Внимание!"),
                 QStringLiteral("Удалить \"") +
                     DataSet.fieldByName(QStringLiteral("FIO")).asString() + QStringLiteral("\"?"),
                 dlg::Icon::Question, this);
}

void TfmPersList::dstPersAfterDelete(data::DataSetBase& DataSet)
{
    // The flag is reset before use, so every later delete starts unconfirmed.
    const bool confirmed = m_deleteConfirmed;
    m_deleteConfirmed = false;
    if (confirmed) {
        // The record number is read before the commit; e.g. recNo 5 lands on 4, and recNo 1 stays
        // on 1.
        const int row = DataSet.recNo();
        Tdm::applyAndCommit(DataSet);
        // Back to the row before the deleted one (the first row when there is none).
        DataSet.setRecNo(std::max(row - 1, 1));
    } else {
        // Rolling back the cached delete brings the row back.
        Tdm::cancelAndRollback(DataSet);
    }
}

void TfmPersList::LoadSettings(const SettingsKeeper& keeper)
{
    TBaseForm::LoadSettings(keeper);
    // The grid's column layout is loaded after the form's own settings.
    ui->ehPerson->loadLayout(keeper);
}

void TfmPersList::SaveSettings(SettingsKeeper& keeper)
{
    TBaseForm::SaveSettings(keeper);
    ui->ehPerson->storeLayout(keeper);
}
