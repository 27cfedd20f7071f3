#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <QString>
#include <memory>

class DBGrid;
class QPushButton;
namespace data {
class DataSet;
class DataSetBase;
class DataSource;
} // namespace data
namespace Ui {
class TfmFirmList;
}

// What a reference list of the personnel database (firms, posts) is made of.
struct RefListDef
{
    QString codeField;  // "FIRMCODE"
    QString nameField;  // "FIRMNAME"
    QString nameTitle;  // title of the name column
    QString generator;  // draws the code of a new row
    QString selectSql;  // every row, ordered by code
    QString refreshSql; // one row by :<code>
    QString insertSql;
    QString modifySql;
    QString deleteSql;
    QString usersSelect; // names of the employees using a code; the code is appended
    QString refusal;     // first line of the message that refuses deleting a row in use
    int* pickCode;       // the pick globals: code and name of the row chosen
    QString* pickName;
};

// A reference list of the personnel database: code and name of every row in a grid over a
// cached dataset on dm->DB_Person / dm->IBTransaction3. Editing starts from the grid's
// navigator (Insert appends at the end); every post is applied and committed at once. A row
// that employees still refer to is not deleted: the refusal lists those employees.
//
// Pick mode: the opener makes "Выбрать" visible (pick() does it) and shows the list modally;
// the list opens on the row of the pick code when that is above 0. "Выбрать" stores the
// current row's code and name in the pick globals (-1 as the code of an empty list) and
// closes the list with Accepted. "Выход" and the close button change nothing.
//
// Like every list, the form frees itself when it closes and its global is cleared then.
class TRefList : public TBaseForm
{
    Q_OBJECT

public:
    ~TRefList() override;

    // Shows the list modally for picking and answers whether "Выбрать" closed it. The form
    // is freed when this returns.
    bool pick();

    // Off: the grid takes no changes (lists of a program that may only read the personnel).
    void setEditable(bool on);

    DBGrid* grid() const { return m_grid; }
    QPushButton* selectButton() const { return m_bSelect; }
    data::DataSet* dataSet() const { return m_data; }
    data::DataSource* dataSource() const { return m_source; }

    void LoadSettings(const SettingsKeeper& keeper) override;
    void SaveSettings(SettingsKeeper& keeper) override;

protected:
    // names: the dataset and its data source ("dstFirm", "dsFirm").
    TRefList(QWidget* owner, const RefListDef& def, const QString& dataSetName,
             const QString& dataSourceName);
    // Binds the form's widgets; the derived constructor calls it after setupUi() and then
    // finishCreate().
    void bind(DBGrid* grid, QPushButton* bSelect, QPushButton* bExit);

    void FormCreate() override;
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void FormClose();
    void bSelectClick();
    void DataChange();
    void BeforeDelete(data::DataSetBase& DataSet);
    void AfterDelete(data::DataSetBase& DataSet);
    void AfterPost(data::DataSetBase& DataSet);
    void AfterCancel(data::DataSetBase& DataSet);

    RefListDef m_def;
    DBGrid* m_grid = nullptr;
    QPushButton* m_bSelect = nullptr;
    data::DataSet* m_data = nullptr;
    data::DataSource* m_source = nullptr;
    data::DataSet* dstTmp = nullptr;
    bool FirstActivation = false;
    bool m_deleteGoesAhead = false;
    QString m_deletedCode; // the code of the row being deleted, while its delete runs
};

// "Справочник предприятий (подразделений)": the firms and departments (grid ehFirm over
// dstFirm). From the main menu: TfmFirmList::Execute(fmMain);
class TfmFirmList : public TRefList
{
    Q_OBJECT

public:
    explicit TfmFirmList(QWidget* owner = nullptr);
    ~TfmFirmList() override;

    // Creates fmFirmList with owner when there is none and shows it modally for editing.
    static int Execute(QWidget* owner);

private:
    std::unique_ptr<Ui::TfmFirmList> ui;
};

extern QPointer<TfmFirmList> fmFirmList;
