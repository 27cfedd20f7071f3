#pragma once

#include "DataSet.h"
#include "ListForm.h"

class QSplitter;

// What a list of the programmes' templates or ticket sets is made of.
struct ProgDetailDef
{
    const char* dataSetName; // "dstTask", with its data source "dsTask"
    const char* dataSourceName;
    QString progSelect;       // the programmes with the number of their rows ("QCNT")
    QString countTitle;       // title of the programmes' count column
    data::Statements details; // the rows of the current programme (:ProgCode, :ProgLevel)
    QString generator;        // generator and field of a new row's key
    QString keyField;
    QString nameField;
    QString deleteQuestion; // the question before a delete; the row's name and "?" follow
};

// The programmes (read-only grid ehProgList over dstProg) above the rows of the current
// programme (the list's grid over its cached dataset, detail of dsProg), both on the
// host's question bank and its transaction 1, with the splitter between them kept as
// "SplitterPosition1". A new row takes its programme from the current programme row; a
// delete is asked and anything but Yes leaves the row; the rows a deleted one owns go with
// it in the database.
class TProgDetailList : public TListForm
{
    Q_OBJECT

public:
    ~TProgDetailList() override;

    data::DataSet* dstProg = nullptr;
    data::DataSource* dsProg = nullptr;

protected:
    explicit TProgDetailList(QWidget* owner);

    // The datasets and both grids' common columns; the detail grid's own columns and the
    // buttons follow in the list's constructor.
    data::DataSet* setupLists(const ProgDetailDef& def, DBGrid* progGrid, QSplitter* splitter,
                              DBGrid* detailGrid, QPushButton* bExit);

    void FormCreate() override;
    // The programmes before their rows.
    QList<DBGrid*> sortedGrids() const override;
    bool confirmDelete(data::DataSetBase& DataSet) override;

private:
    ProgDetailDef m_def;
    DBGrid* m_progGrid = nullptr;
};
