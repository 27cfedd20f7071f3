/*
 * Sets up the content program's programme list. The grid's editability follows EditMode, the
 * number column is hidden, and the name column gets an ellipsis button that runs bEditClick.
 * LevelRule paints rows by ProgLevel and is refreshed on every data change. bEditClick posts a
 * pending edit first, then loads the Cur* programme globals for TfmProgQuest, and in pick mode
 * restores them afterwards.
 */
#include "EditorProgList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "ErrorBox.h"
#include "LevelRule.h"
#include "ProgQuest.h"
#include "dmMain.h"

TEditorProgList::TEditorProgList(QWidget* owner) : TfmProgList(owner, dm->dstProg)
{
    DBGrid* grid = this->grid();
    setEditable(EditMode);
    grid->column(ColNum).setVisible(false);
    DBGridCellButton& items = grid->column(ColName).addCellButton(
        DBGridCellButton::Style::Ellipsis,
        QStringLiteral("Посмотреть/Изменить наполнение программы"));
    items.clickHandler = [this](int) { bEditClick(); };

    m_levels = new LevelRule(grid, QStringLiteral("ProgLevel"));
    // The level rule is recomputed on each data change, so inserted or reloaded rows are painted
    // by their own level.
    connect(dataSource(), &data::DataSource::dataChanged, this, [this] { m_levels->update(); });
    m_levels->update();
}

int TEditorProgList::Execute(QWidget* owner)
{
    return executeForm<TfmProgList, TEditorProgList>(fmProgList, owner);
}

bool TEditorProgList::Pick(QWidget* owner)
{
    // The constructor reads EditMode through setEditable, so setting it false first makes the
    // picking grid read-only.
    EditMode = false;
    return pickFromForm<TfmProgList, TEditorProgList>(fmProgList, owner);
}

void TEditorProgList::GetCellParams(DBGridCellParams& params)
{
    m_levels->paint(params);
}

void TEditorProgList::bEditClick()
{
    data::DataSet& ds = *dstProg;
    if (!ds.active())
        return;
    const bool editing = ds.isEditing();
    if (editing) {
        // The items are written against the Programm row: it is stored first.
        try {
            // A post that returns false, or one that throws, leaves the items closed and the row
            // still in edit.
            if (!ds.post())
                return;
        } catch (const std::exception& error) {
            dlg::showError(error, this);
            return;
        }
    }
    if (ds.isEmpty())
        return;

    // In pick mode only "Выбрать" chooses: the programme shown is not a choice.
    const int savedCode = CurProgCode;
    const int savedLevel = CurProgLevel;
    const QString savedName = CurProgName;
    CurProgCode = ds.fieldByName(QStringLiteral("PROGCODE")).asInteger();
    CurProgLevel = ds.fieldByName(QStringLiteral("PROGLEVEL")).asInteger();
    CurProgName = ds.fieldByName(QStringLiteral("PROGNAME")).asString();
    // The items open for changing only when the programme row was being inserted or edited before
    // the press.
    EditMode = editing;
    TfmProgQuest::Execute(this);
    if (pickMode()) {
        CurProgCode = savedCode;
        CurProgLevel = savedLevel;
        CurProgName = savedName;
    }
}
