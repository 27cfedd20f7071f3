#pragma once

#include <QString>

class DBGrid;
namespace data {
class DataSource;
}

// The read-only lists of the programme forms: the grid over its source with footer,
// navigator, search panel and fitted columns, and the columns these lists share.
namespace listcols {

// Shows source in the grid, read-only, with footer, navigator and search panel.
void readOnlyList(DBGrid* grid, data::DataSource* source);

// "Код" (PROGCODE, counted), "Ур.", the hidden "Номер", the name under nameTitle and the
// count (QCNT) under countTitle.
void addProgrammeColumns(DBGrid* grid, const QString& nameTitle,
                         const QString& countTitle = QStringLiteral("Заданий"));

// "Код" (<prefix>CODE, counted), "Ур." (<prefix>LEVEL), the name (<prefix>NAME) under
// nameTitle and "Заданий" (QCNT, summed); prefix is "TEMA" or "DOC".
void addCountedColumns(DBGrid* grid, const QString& prefix, const QString& nameTitle);

} // namespace listcols
