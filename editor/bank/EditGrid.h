#pragma once

class DBGrid;
struct DBGridCellParams;
namespace data {
class DataSource;
}

// The editable grids of the item editor, its items and its answers: each shows its rows with
// a footer, the navigator and the search panel, its columns fitted, and takes typing only
// between the navigator's Insert or Edit and its Post or Cancel.
void setupEditGrid(DBGrid* grid, data::DataSource* source);

// The no-entry pointer over the read-only cells of the row being edited and the default
// pointer over every other cell; the grid's cell handler runs it for each cell.
void editPointer(const DBGrid* grid, DBGridCellParams& params);
