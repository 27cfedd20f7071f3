/*
 * Helpers the test-choice forms use to build read-only lists: a dataset with its data source on
 * the question bank, a grid set up only to show and sort rows, and the programme columns of such a
 * grid.
 */
#include "ChoiceGrids.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "dmMain.h"

namespace choicegrids {

data::DataSet* viewDataSet(QObject* form, const char* name, const QString& sql,
                           data::DataSource* master, data::DataSource*& source)
{
    auto* ds = new data::DataSet(form);
    ds->setObjectName(QLatin1String(name));
    ds->setDatabase(dm->DB_BTZ);
    ds->setTransaction(dm->IBTransaction1);
    ds->setSelectSql(sql);
    ds->setReadOnly(true);
    // With a master source, the dataset is the detail of the master's current row.
    if (master)
        ds->setMasterSource(master);
    source = new data::DataSource(ds, form);
    // The source name keeps the dataset name after its first three characters, so "dstProg" gives
    // "dsProg".
    source->setObjectName(QStringLiteral("ds") + QLatin1String(name).mid(3));
    return ds;
}

void viewGrid(DBGrid* grid, data::DataSource* source)
{
    grid->setDataSource(source);
    grid->setReadOnly(true);
    grid->setAllowedOperations({});
    grid->setFooterVisible(true);
    grid->setNavigatorVisible(true);
    grid->setTitleSort(true);
}

void progColumns(DBGrid* grid, const QString& countCaption)
{
    using Col = DBGridColumn;
    Col& code = grid->addColumn(QStringLiteral("PROGCODE"), QStringLiteral("Код"));
    code.setFooter(Col::Footer::Count);
    code.setWidth(60);
    grid->addColumn(QStringLiteral("PROGLEVEL"), QStringLiteral("Ур.")).setWidth(35);
    grid->addColumn(QStringLiteral("PROGNUM"), QStringLiteral("Номер")).setVisible(false);
    grid->addColumn(QStringLiteral("PROGNAME"), QStringLiteral("Программа")).setWidth(500);
    grid->addColumn(QStringLiteral("QCNT"), countCaption).setWidth(90);
    grid->setFitColumns(true);
}

} // namespace choicegrids
