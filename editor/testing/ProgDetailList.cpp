#include "ProgDetailList.h"

#include "DBGrid.h"
#include "DataError.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "Host.h"
#include "ListColumns.h"

#include <QSplitter>

TProgDetailList::TProgDetailList(QWidget* owner) : TListForm(owner) {}

TProgDetailList::~TProgDetailList() = default;

data::DataSet* TProgDetailList::setupLists(const ProgDetailDef& def, DBGrid* progGrid,
                                           QSplitter* splitter, DBGrid* detailGrid,
                                           QPushButton* bExit)
{
    m_def = def;
    m_progGrid = progGrid;

    dstProg = listcols::viewDataSet(
        this, "dstProg", def.progSelect,
        {host()->DB_BTZ(), host()->transaction(TransactionKind::QuestionBank)});
    dsProg = listcols::sourceOf(this, dstProg, "dsProg");

    data::DataSet* details =
        listDataSet(def.dataSetName, def.dataSourceName, host()->DB_BTZ(),
                    host()->transaction(TransactionKind::QuestionBank), def.details);
    details->setGenerator(def.generator, def.keyField);
    details->setMasterSource(dsProg);
    details->setAfterInsert([this](data::DataSetBase& ds) {
        for (const char* key : {"PROGCODE", "PROGLEVEL"})
            ds.fieldByName(QLatin1String(key))
                .setValue(dstProg->fieldByName(QLatin1String(key)).value());
    });

    listcols::viewGrid(progGrid, dsProg, listcols::Part::Footer);
    listcols::addProgrammeColumns(progGrid, QStringLiteral("Программа"), def.countTitle);

    setupGrid(detailGrid, nullptr, bExit);
    DBGridColumn& key = detailGrid->addColumn(def.keyField, QStringLiteral("Код"));
    key.setReadOnly(true);
    key.setFooter(DBGridColumn::Footer::Count);
    key.setWidth(60);

    splitter->setChildrenCollapsible(false);
    progGrid->setMinimumHeight(100);
    splitter->setSizes({214, 10000});
    keepSplitter(1, splitter, 0);
    // The rows close before their programmes.
    connect(this, &QDialog::finished, this, [this] { dstProg->close(); });
    return details;
}

void TProgDetailList::FormCreate()
{
    FirstActivation = true;
    dstProg->open();
    dataSet()->open();
}

QList<DBGrid*> TProgDetailList::sortedGrids() const
{
    return {m_progGrid, grid()};
}

bool TProgDetailList::confirmDelete(data::DataSetBase& DataSet)
{
    if (!dlg::ask(dlg::WarningCaption,
                  m_def.deleteQuestion + QStringLiteral("\r\n\"") +
                      DataSet.fieldByName(m_def.nameField).asString() + QStringLiteral("\"?"),
                  dlg::Icon::Question, this))
        data::abortOperation();
    return true;
}
