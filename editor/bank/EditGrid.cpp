/*
 * Sets up the item editor's editable grids and chooses the mouse pointer for each of their cells.
 */
#include "EditGrid.h"

#include "DBGrid.h"

void setupEditGrid(DBGrid* grid, data::DataSource* source)
{
    grid->setDataSource(source);
    grid->setFooterVisible(true);
    grid->setNavigatorVisible(true);
    grid->setSearchPanelVisible(true);
    grid->setFitColumns(true);
    grid->setEditingFromNavigator(true);
}

void editPointer(const DBGrid* grid, DBGridCellParams& params)
{
    // Outside the row being edited, every cell shows the arrow; inside that row, only the cells
    // the grid reports as editable do.
    if (!params.editingRow)
        params.cursor = Qt::ArrowCursor;
    else
        params.cursor =
            grid->cellEditable(params.row, params.column) ? Qt::ArrowCursor : Qt::ForbiddenCursor;
}
