#pragma once

#include "ListForm.h"

#include <QString>

// What a reference list of the personnel database is made of.
struct RefListDef
{
    QString codeField;   // "FIRMCODE"
    QString nameField;   // "FIRMNAME"
    QString nameTitle;   // title of the name column
    QString usersSelect; // names of the employees using a code (%1)
    QString refusal;     // first line of the message that refuses deleting a row in use
    int* pickCode;       // the pick globals: code and name of the row chosen
    QString* pickName;
};

// What a program decides about its firm and post lists.
struct TRefListPolicy
{
    bool Editable = true;            // rows may be changed in the grid
    bool SelectWhileEditing = false; // "Выбрать" stays enabled while a row is being edited
};

// A reference list of the personnel database (the firms, the posts): code and name of every
// row, on the host's personnel database and its transaction 3. A row that employees still
// refer to is not deleted: the refusal lists those employees; any other delete is asked.
//
// Pick mode: the list opens on the row of the pick code when that is above 0 (on every
// showing); "Выбрать" stores the current row's code and name in the pick globals (-1 as the
// code of an empty list) and is disabled while a row is being edited, unless the policy
// keeps it enabled.
class TRefListBase : public TListForm
{
    Q_OBJECT

public:
    ~TRefListBase() override;

protected:
    TRefListBase(QWidget* owner, const TRefListPolicy& policy);

    // The list's dataset (see TListForm::listDataSet) on the host's personnel database.
    data::DataSet* refDataSet(const char* dataSetName, const char* dataSourceName,
                              const data::Statements& statements);
    // The grid with the code and name columns (after refDataSet()), editable as the policy
    // says.
    void setupRefGrid(const RefListDef& def, DBGrid* grid, QPushButton* bSelect,
                      QPushButton* bExit);

    void FormActivate() override;
    bool confirmDelete(data::DataSetBase& DataSet) override;
    void deleteFinished(bool done, int row) override;
    void storePick() override;

private:
    void DataChange();

    RefListDef m_def;
    TRefListPolicy m_policy;
    data::DataSet* dstTmp = nullptr;
};
