#pragma once

#include <QString>

class DBGrid;
class DBGridColumn;
class QObject;
namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace fb {
class Transaction;
}

// The read-only lists of the programme forms: the grid over its source with footer,
// navigator, search panel and fitted columns, and the columns these lists share.
namespace listcols {

// A read-only dataset of the question bank (dm.DB_BTZ) named name, on transaction (by default
// IBTransaction1), a detail of master when one is given.
data::DataSet* bankDataSet(QObject* owner, const char* name, const QString& sql,
                           data::DataSource* master = nullptr,
                           fb::Transaction* transaction = nullptr);
// The data source of a dataset, named name.
data::DataSource* sourceOf(QObject* owner, data::DataSet* dataSet, const char* name);

// Shows source in the grid, read-only, with footer, navigator and search panel.
void readOnlyList(DBGrid* grid, data::DataSource* source);

// "Код" (PROGCODE, counted), "Ур.", the hidden "Номер", the name under nameTitle and the
// count (QCNT) under countTitle.
void addProgrammeColumns(DBGrid* grid, const QString& nameTitle,
                         const QString& countTitle = QStringLiteral("Заданий"));

// "Код" (<prefix>CODE, counted), "Ур." (<prefix>LEVEL), the name (<prefix>NAME) under
// nameTitle and "Заданий" (QCNT, summed); prefix is "TEMA" or "DOC".
void addCountedColumns(DBGrid* grid, const QString& prefix, const QString& nameTitle);

// "Тип ТЗ" (QUESTTYPE) by name: "Выбор", "Послед.", "Соотв.", "Число" for 1 to 4; an item
// stored with 0 is a choice item as well.
DBGridColumn& addQuestTypeColumn(DBGrid* grid);

} // namespace listcols
