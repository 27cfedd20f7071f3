#pragma once

#include <QString>

class DBGrid;
class QObject;
namespace data {
class DataSet;
class DataSource;
} // namespace data

// The read-only lists of the test-choice forms.
namespace choicegrids {

// A read-only dataset of the form on the question bank (IBTransaction1), the detail of master
// when one is given, with its data source ("ds" and the name after "dst").
data::DataSet* viewDataSet(QObject* form, const char* name, const QString& sql,
                           data::DataSource* master, data::DataSource*& source);

// A grid that only shows its rows: no editing, the navigator only moves, sorting by title.
void viewGrid(DBGrid* grid, data::DataSource* source);

// The programme list's columns: "Код" (with the row count), "Ур.", "Номер" (hidden),
// "Программа" and the count column of the form's own.
void progColumns(DBGrid* grid, const QString& countCaption);

} // namespace choicegrids
