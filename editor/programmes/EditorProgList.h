#pragma once

#include "ProgList.h"

class LevelRule;

// The content program's "Справочник программ обучения": the shared programme list over the
// data module's dm.dstProg (whose handlers give new rows CurLevel, write posts at once and
// guard deletes). Rows of a lower level are grey and can be neither changed nor deleted
// (LevelRule). The cell button of "Программа" opens the items of the programme
// (TfmProgQuest): for changing while the row is being inserted or edited, which is posted
// first (when that fails, nothing opens), for viewing otherwise.
//
// From the main menu: CurProgCode := 0, EditMode := true, TEditorProgList::Execute(fmMain).
// For picking (EditMode false, the grid read-only): TEditorProgList::Pick(owner); only
// "Выбрать" changes CurProgCode, CurProgLevel and CurProgName, the items view leaves them.
class TEditorProgList : public TfmProgList
{
public:
    explicit TEditorProgList(QWidget* owner);

    static int Execute(QWidget* owner);
    static bool Pick(QWidget* owner);

    // The "Программа" cell button.
    void bEditClick();

protected:
    void GetCellParams(DBGridCellParams& params) override;

private:
    LevelRule* m_levels = nullptr;
};
