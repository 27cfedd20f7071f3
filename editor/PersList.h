#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

class DBGrid;
namespace data {
class DataSet;
class DataSetBase;
class DataSource;
} // namespace data
namespace Ui {
class TfmPersList;
}

// "Справочник сотрудников": every employee with the names of its firm and post (grid
// ehPerson over dstPers, a cached dataset on dm->DB_Person / dm->IBTransaction3). The firm
// and post of the row being edited are chosen with the cell buttons of their columns, which
// open the firm and post lists for picking; only the codes are stored. Editing starts from
// the grid's navigator (Insert appends at the end); every post is applied and committed at
// once. The form frees itself when it closes and clears fmPersList.
//
// From the main menu: TfmPersList::Execute(fmMain);
class TfmPersList : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmPersList(QWidget* owner = nullptr);
    ~TfmPersList() override;

    // Creates fmPersList with owner when there is none and shows it modally.
    static int Execute(QWidget* owner);

    // Off: the grid takes no changes and the firm and post buttons are hidden, so neither
    // picker can be reached (a program that may only read the personnel).
    void setEditable(bool on);

    DBGrid* ehPerson() const;
    data::DataSet* dstPers = nullptr;
    data::DataSource* dsPers = nullptr;

    void LoadSettings(const SettingsKeeper& keeper) override;
    void SaveSettings(SettingsKeeper& keeper) override;

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void FormClose();
    void addPickButtons();
    bool pickButtonEnabled(int row) const;
    void ehPersonColumns2CellButtons0MouseClick();
    void ehPersonColumns3CellButtons0MouseClick();
    void dstPersBeforeDelete(data::DataSetBase& DataSet);
    void dstPersAfterDelete(data::DataSetBase& DataSet);
    void dstPersAfterPost(data::DataSetBase& DataSet);
    void dstPersAfterCancel(data::DataSetBase& DataSet);

    std::unique_ptr<Ui::TfmPersList> ui;
    bool FirstActivation = false;
    bool m_deleteConfirmed = false;
};

extern QPointer<TfmPersList> fmPersList;
