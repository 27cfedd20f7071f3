#include "ListColumns.h"

#include "AnswerRules.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "dmMain.h"

namespace listcols {

data::DataSet* bankDataSet(QObject* owner, const char* name, const QString& sql,
                           data::DataSource* master, fb::Transaction* transaction)
{
    auto* ds = new data::DataSet(owner);
    ds->setObjectName(QLatin1String(name));
    ds->setDatabase(dm->DB_BTZ);
    ds->setTransaction(transaction ? transaction : dm->IBTransaction1);
    ds->setSelectSql(sql);
    ds->setReadOnly(true);
    if (master)
        ds->setMasterSource(master);
    return ds;
}

data::DataSource* sourceOf(QObject* owner, data::DataSet* dataSet, const char* name)
{
    auto* source = new data::DataSource(dataSet, owner);
    source->setObjectName(QLatin1String(name));
    return source;
}

void readOnlyList(DBGrid* grid, data::DataSource* source)
{
    grid->setDataSource(source);
    grid->setReadOnly(true);
    grid->setFooterVisible(true);
    grid->setNavigatorVisible(true);
    grid->setSearchPanelVisible(true);
    grid->setFitColumns(true);
}

void addProgrammeColumns(DBGrid* grid, const QString& nameTitle, const QString& countTitle)
{
    DBGridColumn& code = grid->addColumn(QStringLiteral("PROGCODE"), QStringLiteral("Код"));
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(60);
    grid->addColumn(QStringLiteral("PROGLEVEL"), QStringLiteral("Ур.")).setWidth(40);
    grid->addColumn(QStringLiteral("PROGNUM"), QStringLiteral("Номер")).setVisible(false);
    grid->addColumn(QStringLiteral("PROGNAME"), nameTitle).setWidth(500);
    grid->addColumn(QStringLiteral("QCNT"), countTitle).setWidth(90);
}

void addCountedColumns(DBGrid* grid, const QString& prefix, const QString& nameTitle)
{
    DBGridColumn& code = grid->addColumn(prefix + QStringLiteral("CODE"), QStringLiteral("Код"));
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(50);
    grid->addColumn(prefix + QStringLiteral("LEVEL"), QStringLiteral("Ур.")).setWidth(40);
    grid->addColumn(prefix + QStringLiteral("NAME"), nameTitle).setWidth(250);
    DBGridColumn& count = grid->addColumn(QStringLiteral("QCNT"), QStringLiteral("Заданий"));
    count.setFooter(DBGridColumn::Footer::Sum);
    count.setWidth(60);
}

DBGridColumn& addQuestTypeColumn(DBGrid* grid)
{
    DBGridColumn& type = grid->addColumn(QStringLiteral("QUESTTYPE"), QStringLiteral("Тип ТЗ"));
    type.setPickList({QStringLiteral("Выбор"), QStringLiteral("Послед."), QStringLiteral("Соотв."),
                      QStringLiteral("Число")});
    type.setKeyList(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    type.setCellParamsHandler([](DBGridCellParams& p) {
        if (!p.value.isNull() && p.value.toInt() != bank::ChoiceType &&
            bank::effectiveQuestType(p.value.toInt()) == bank::ChoiceType)
            p.text = QStringLiteral("Выбор");
    });
    return type;
}

} // namespace listcols
