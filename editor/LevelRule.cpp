/*
 * Decides from a row's level field whether the row lies below CurLevel, uses that to grey its text
 * and to narrow the grid's allowed operations for the current row.
 */
#include "LevelRule.h"

#include "DBGrid.h"
#include "DataSetBase.h"
#include "DataSource.h"
#include "dmMain.h"

#include <QApplication>
#include <QPalette>

LevelRule::LevelRule(DBGrid* grid, const QString& levelField)
    : QObject(grid), m_grid(grid), m_levelField(levelField)
{
    // Needs the grid's data source at construction; every later data change of it reruns update().
    connect(grid->dataSource(), &data::DataSource::dataChanged, this, &LevelRule::update);
}

bool LevelRule::below(int level)
{
    return level < CurLevel;
}

QColor LevelRule::greyText()
{
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

bool LevelRule::belowAt(int row) const
{
    const data::DataSetBase* ds = m_grid->dataSet();
    // No dataset, a closed one or a row outside it never counts as below, so such cells keep their
    // normal colour.
    if (!ds || !ds->active() || row < 0 || row >= ds->recordCount())
        return false;
    const data::Field* level = ds->findField(m_levelField);
    return level && below(ds->valueAt(row, level->index()).toInt());
}

void LevelRule::paint(DBGridCellParams& params) const
{
    if (belowAt(params.row))
        params.foreground = greyText();
}

void LevelRule::update()
{
    using Op = DBGrid::Operation;
    const data::DataSetBase* ds = m_grid->dataSet();
    // While a row is being edited, all operations stay allowed even on a lower row, so the edit in
    // progress can still be posted or cancelled.
    const bool locked = ds && ds->active() && !ds->isEditing() && belowAt(ds->currentRow());
    const DBGrid::Operations operations =
        locked ? DBGrid::Operations(Op::Insert) : (Op::Insert | Op::Update | Op::Delete);
    if (m_grid->allowedOperations() != operations)
        m_grid->setAllowedOperations(operations);
}
