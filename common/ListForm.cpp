/*
 * Base of list forms that show one dataset in a grid, with optional picking. A subclass calls
 * listDataSet or sharedDataSet first, then setupGrid, which needs the data source they create.
 * FormCreate opens the dataset and closing the dialog closes it. Posts, cancels and deletes of an
 * owned dataset are applied and committed or rolled back at once, and deletes ask confirmDelete
 * first. pick shows "Выбрать" and runs the dialog modally; bSelectClick stores the pick before
 * accepting.
 */
#include "ListForm.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"

#include <QPushButton>

TListForm::TListForm(QWidget* owner) : TBaseForm(owner)
{
    // Any close of the dialog, accepted or not, closes the dataset.
    connect(this, &QDialog::finished, this, &TListForm::FormClose);
}

TListForm::~TListForm() = default;

data::DataSet* TListForm::listDataSet(const char* dataSetName, const char* dataSourceName,
                                      fb::Database* database, fb::Transaction* transaction,
                                      const data::Statements& statements)
{
    m_data = new data::DataSet(this);
    m_data->setObjectName(QLatin1String(dataSetName));
    m_data->setDatabase(database);
    m_data->setTransaction(transaction);
    // Cached updates are applied row by row by the hooks below: a post commits and a cancel rolls
    // back.
    m_data->setCachedUpdates(true);
    m_data->setStatements(statements);
    m_data->setBeforeDelete([this](data::DataSetBase& ds) { BeforeDelete(ds); });
    m_data->setAfterDelete([this](data::DataSetBase& ds) { AfterDelete(ds); });
    m_data->setAfterPost([](data::DataSetBase& ds) { data::applyAndCommit(ds); });
    m_data->setAfterCancel([](data::DataSetBase& ds) { data::cancelAndRollback(ds); });

    m_source = new data::DataSource(m_data, this);
    m_source->setObjectName(QLatin1String(dataSourceName));
    return m_data;
}

// No hooks are installed here; the caller's dataset keeps its own, and the form adds only a
// source.
data::DataSet* TListForm::sharedDataSet(data::DataSet* dataSet, const char* dataSourceName)
{
    m_data = dataSet;
    m_source = new data::DataSource(m_data, this);
    m_source->setObjectName(QLatin1String(dataSourceName));
    return m_data;
}

void TListForm::setupGrid(DBGrid* grid, QPushButton* bSelect, QPushButton* bExit)
{
    m_grid = grid;
    m_bSelect = bSelect;
    m_bExit = bExit;
    grid->setDataSource(m_source);
    grid->setFooterVisible(true);
    grid->setNavigatorVisible(true);
    grid->setSearchPanelVisible(true);
    grid->setEditingFromNavigator(true);
    // The no-entry cursor over the read-only cells of the row being edited; a cell with
    // buttons is changed through them and keeps the default cursor.
    grid->setCellParamsHandler([this](DBGridCellParams& p) {
        const DBGridColumn& column = m_grid->column(p.column);
        const bool locked = m_data->isEditing() && p.currentRow && column.isReadOnly() &&
                            column.cellButtons().isEmpty();
        p.cursor = locked ? Qt::ForbiddenCursor : Qt::ArrowCursor;
        GetCellParams(p);
    });

    // The select button is optional and stays hidden until pick() shows it.
    if (bSelect) {
        bSelect->hide();
        connect(bSelect, &QPushButton::clicked, this, &TListForm::bSelectClick);
    }
    connect(bExit, &QPushButton::clicked, this, &QWidget::close);
}

void TListForm::requireColumn(const DBGridColumn& column)
{
    // The column's title is passed along with its field.
    m_data->requireField(column.fieldName(), column.title());
}

void TListForm::FormCreate()
{
    // Set again each time the form is created, before the dataset opens.
    FirstActivation = true;
    m_data->open();
}

QList<DBGrid*> TListForm::sortedGrids() const
{
    return {m_grid};
}

void TListForm::FormActivate()
{
    locateCurrent();
}

void TListForm::FormClose()
{
    m_data->close();
}

bool TListForm::pick()
{
    m_bSelect->show();
    // Enter chooses, as "Выбрать" does, where nothing takes it first (the grid posts a row
    // being edited); on "Выход", which has the keyboard then, it leaves.
    m_bSelect->setDefault(true);
    m_bExit->setAutoDefault(true);
    return exec() == QDialog::Accepted;
}

bool TListForm::pickMode() const
{
    // True only while a select button exists and is shown.
    return m_bSelect && !m_bSelect->isHidden();
}

void TListForm::setEditable(bool on)
{
    m_grid->setReadOnly(!on);
}

void TListForm::bSelectClick()
{
    // The pick is stored before accept(), so exec() has returned only after it is in place.
    storePick();
    accept();
}

void TListForm::BeforeDelete(data::DataSetBase& DataSet)
{
    // The answer is kept for AfterDelete, which runs after the row leaves the cache.
    m_deleteGoesAhead = confirmDelete(DataSet);
}

// The row has left the cache either way: complete the delete or bring the row back.
void TListForm::AfterDelete(data::DataSetBase& DataSet)
{
    // The row number is read before the apply or rollback.
    const int row = DataSet.recNo();
    const bool done = m_deleteGoesAhead;
    // Reset at once so that an answer never carries over into a later delete.
    m_deleteGoesAhead = false;
    if (done)
        data::applyAndCommit(DataSet);
    else
        data::cancelAndRollback(DataSet);
    deleteFinished(done, row);
}
