#pragma once

#include "BaseFormUnit.h"

#include <QPointer>

class DBGrid;
class DBGridColumn;
struct DBGridCellParams;
class QPushButton;
namespace data {
class DataSet;
class DataSetBase;
class DataSource;
struct Statements;
} // namespace data
namespace fb {
class Database;
class Transaction;
} // namespace fb

// The base of the list forms: one cached dataset shown in a grid with its navigator, footer
// and search panel, edited from the navigator and written at once.
//
// A list's constructor, in this order (PostList.cpp is the shortest example):
//     ui->setupUi(this);
//     dstPost = listDataSet("dstPost", "dsPost", db, transaction, PostStatements);
//     dstPost->setGenerator(...);                   // and whatever else the dataset needs
//     setupGrid(ui->ehPost, ui->bSelect, ui->bExit); // bSelect: nullptr when it never picks
//     ui->ehPost->addColumn(...);                   // the columns
//     connect(...);                                 // its own buttons
//     finishCreate();
//
// What the base does:
//   creating   FirstActivation is set and the dataset opened (FormCreate; an override calls
//              it first);
//   showing    on the first showing the grid sorts by the marks restored with its layout
//              (sortedGrids(), TBaseForm) and FormActivate() calls locateCurrent(), which puts
//              the cursor on the current code;
//   editing    only from the navigator (Insert appends at the end); the no-entry cursor over
//              the read-only cells of the row being edited (cells with buttons excepted); a
//              new row nobody typed into is dropped, not stored (see DBGrid), and one without
//              its requireColumn() is refused;
//   posting    applies the cache and commits keeping the transaction's context. A write the
//              database refuses leaves nothing in the transaction, and the row in edit with
//              what was typed, to be posted again or cancelled; its message reaches the user
//              through the grid;
//   cancelling cancels the cache and rolls back keeping the context;
//   deleting   confirmDelete() decides (asks, or refuses with a message) before the row
//              leaves the cache; afterwards the delete is applied and committed, or cancelled
//              and rolled back so that the row comes back, and deleteFinished() places the
//              cursor;
//   picking    "Выбрать" is hidden unless the opener calls pick(), which makes it the default
//              button (Enter chooses); it stores the current row (storePick()) and closes the
//              list with Accepted; "Выход" and the close button change nothing;
//   closing    a row left in edit is settled first (TBaseForm::done()); then the dataset
//              closes; the form frees itself and its QPointer global is cleared; the grid's
//              layout is kept by TBaseForm.
class TListForm : public TBaseForm
{
    Q_OBJECT

public:
    ~TListForm() override;

    // Shows the list modally for picking and answers whether "Выбрать" closed it. The form is
    // freed when this returns.
    bool pick();
    // The opener showed "Выбрать".
    bool pickMode() const;

    // Off: the grid takes no changes (a program that may only read these rows).
    virtual void setEditable(bool on);

    DBGrid* grid() const { return m_grid; }
    QPushButton* selectButton() const { return m_bSelect; }
    data::DataSet* dataSet() const { return m_data; }
    data::DataSource* dataSource() const { return m_source; }

protected:
    explicit TListForm(QWidget* owner);

    // The list's dataset with its data source (objectName: the component names), cached,
    // with its statements and the handlers of the apply and delete patterns.
    data::DataSet* listDataSet(const char* dataSetName, const char* dataSourceName,
                               fb::Database* database, fb::Transaction* transaction,
                               const data::Statements& statements);
    // A list over a dataset that lives elsewhere (a data module's shared dataset): the form
    // only shows it through its own data source. The dataset keeps its own post, cancel and
    // delete handlers, so confirmDelete() and deleteFinished() are not called; the form
    // opens it at creation when it is closed and closes it when the form closes.
    data::DataSet* sharedDataSet(data::DataSet* dataSet, const char* dataSourceName);
    // The grid over the list's dataset with its footer, navigator and search panel, edited
    // from the navigator; "Выбрать" (hidden until pick()) and "Выход" of the bottom panel.
    void setupGrid(DBGrid* grid, QPushButton* bSelect, QPushButton* bExit);
    // What makes a row: a row is stored only with this column filled; a post without it is
    // refused, naming the column by its title.
    void requireColumn(const DBGridColumn& column);

    void FormCreate() override;
    // The list's grid.
    QList<DBGrid*> sortedGrids() const override;
    // The first showing locates (see above). Overrides call it first.
    void FormActivate() override;
    // Puts the cursor on the row of the current code, on the first showing.
    virtual void locateCurrent() {}
    // Whether the current row may be deleted: ask, or refuse with a message. Runs before the
    // row leaves the cache; false brings it back. An abortOperation() here stops the delete
    // before it starts.
    virtual bool confirmDelete(data::DataSetBase& /*DataSet*/) { return true; }
    // After the delete was applied and committed (done) or undone; row: the record number
    // that was current after the row left the cache.
    virtual void deleteFinished(bool /*done*/, int /*row*/) {}
    // "Выбрать": stores the current row, or what an empty list gives, in the pick globals.
    virtual void storePick() {}
    // What "Выбрать" does: storePick() and close the list with Accepted. A program whose
    // list does more on a choice (opens the next form and stays open) overrides it.
    virtual void bSelectClick();
    // Runs for every painted cell after the base's cursor rule (grey rows and the like).
    virtual void GetCellParams(DBGridCellParams& /*params*/) {}

private:
    void FormClose();
    void BeforeDelete(data::DataSetBase& DataSet);
    void AfterDelete(data::DataSetBase& DataSet);

    DBGrid* m_grid = nullptr;
    QPushButton* m_bSelect = nullptr;
    QPushButton* m_bExit = nullptr;
    data::DataSet* m_data = nullptr;
    data::DataSource* m_source = nullptr;
    bool m_deleteGoesAhead = false;
};
