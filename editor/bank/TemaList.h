#pragma once

#include "ListForm.h"

#include <memory>

class LevelRule;
namespace Ui {
class TfmTemaList;
}

// "Справочник тем": the themes of the question bank with their item counts (grid ehTemaList
// over the data module's dm.dstTema, whose handlers give new rows CurLevel, write posts at
// once and guard deletes). Rows of a lower level are grey and can be neither changed nor
// deleted (LevelRule). Every data change stores the current theme in CurTemaCode and
// CurTemaLevel. The cell button of "Документы" opens the documents of the theme
// (TfmTemaDoc); the list re-reads its counts afterwards. The rows keep the data module's
// order, even when sort marks were kept with the grid's layout.
//
// From the main menu, with dm.dstTema open: TfmTemaList::Execute(fmMain);
class TfmTemaList : public TListForm
{
    Q_OBJECT

public:
    enum Column
    {
        ColCode,
        ColLevel,
        ColName,
        ColDocs,
        ColQuests
    };

    explicit TfmTemaList(QWidget* owner = nullptr);
    ~TfmTemaList() override;

    static int Execute(QWidget* owner);

protected:
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;
    void GetCellParams(DBGridCellParams& params) override;

private:
    void dsTemaDataChange();
    void ehTemaListColumns3CellButtons0MouseClick();

    std::unique_ptr<Ui::TfmTemaList> ui;
    LevelRule* m_levels = nullptr;
};

extern QPointer<TfmTemaList> fmTemaList;
