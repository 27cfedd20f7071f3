#pragma once

#include "TestComposition.h"

#include <QObject>

class DBGrid;
class QLabel;
class QPushButton;
namespace data {
class DataSetBase;
class DataSource;
class MemTable;
} // namespace data

// The widgets of a form that show a test plan.
struct PlanPanelWidgets
{
    DBGrid* ehTemaList;    // the themes
    DBGrid* ehDoc;         // the documents of the theme shown, one row per group
    QPushButton* bGruop;   // group the rows ticked
    QPushButton* bUnGroup; // ungroup them
    QLabel* lbQuestCnt;    // questions available in the plan
    QLabel* lbQuestTemSel; // questions chosen in the theme shown
    QLabel* lbQuestSel;    // questions chosen in the plan
    QLabel* lbDocCnt;      // documents of the theme shown (may be nullptr)
};

// Shows a test plan and edits it: the themes (MTTema) and, for the current theme, its
// documents (MTDoc, one row per ungrouped document and one per group, the group's members
// listed in its name; its rows grow to their text). A count typed into "Выбрано" goes into
// the plan at once: a number above what the row has is taken as that number; anything but a
// whole number of 0 or more is refused with "Введите целое число" and 0 is taken. Ticked
// rows are grouped into a new group with count 0, or ungrouped, each document count 0.
//
// Every theme row carries its theme's key and the panel keeps the theme it shows, so the
// counts of the documents shown always land in their own theme, whatever order the theme
// grid is sorted in. The rows ticked are the grid's selection. Every theme shown has its
// groups renumbered 1, 2, ...; a theme never shown keeps the group numbers it came with.
class TPlanPanel : public QObject
{
    Q_OBJECT

public:
    TPlanPanel(QObject* parent, const PlanPanelWidgets& widgets);
    ~TPlanPanel() override;

    // Off: the plan is only shown (no count entry, no ticks, no grouping).
    void setEditable(bool on);
    bool editable() const { return m_editable; }

    // Shows the plan from its first theme.
    void setPlan(TestComposition plan);
    const TestComposition& plan() const { return m_plan; }

    void bGruopClick();
    void bUnGroupClick();

    data::MemTable* MTTema = nullptr;
    data::MemTable* MTDoc = nullptr;
    data::DataSource* dsTema = nullptr;
    data::DataSource* dsDoc = nullptr;

private:
    void dsTemaRowChanged();
    void FillTemaDocMem();
    void updateTotals();
    void ehDocSelectionChanged();
    void ehDocColumns4UpdateData(QVariant& value, bool& handled);
    // The plan rows (indexes into TestComposition::Rows) of the rows ticked in ehDoc.
    QList<int> tickedRows() const;

    PlanPanelWidgets m_w;
    TestComposition m_plan;
    int m_tema = -1;
    bool m_editable = true;
    bool m_filling = false;
};
