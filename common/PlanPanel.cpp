/*
 * Shows a TestComposition in two grids through in-memory tables. setPlan loads the themes into
 * MTTema, and every theme cursor move runs dsTemaRowChanged, which rebuilds MTDoc from the chosen
 * theme's plan rows. Count edits and the group buttons change m_plan first and then update or
 * rebuild the tables, so the plan is the source and the tables only mirror it. m_tema is the plan
 * index of the theme shown, or -1; m_filling mutes selection handling while MTDoc is being
 * rebuilt.
 */
#include "PlanPanel.h"

#include "DBGrid.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "ListColumns.h"
#include "MemTable.h"

#include <QLabel>
#include <QPushButton>

namespace {

using data::FieldType;

// Field names shared by MTDoc and the columns of its grid.
const QString Code = QStringLiteral("Code");
const QString Level = QStringLiteral("Level");
const QString Name = QStringLiteral("Name");
const QString Group = QStringLiteral("Group");
const QString SelQuest = QStringLiteral("SelQuest");
const QString QuestCnt = QStringLiteral("QuestCnt");
const QString Num = QStringLiteral("Num");

} // namespace

TPlanPanel::TPlanPanel(QObject* parent, const PlanPanelWidgets& widgets)
    : QObject(parent), m_w(widgets)
{
    // The cell handler below reads TEMACODE and TEMALEVEL as columns 0 and 1, so these two must
    // stay first.
    MTTema = new data::MemTable(this);
    MTTema->setObjectName(QStringLiteral("MTTema"));
    MTTema->addField(QStringLiteral("TEMACODE"), FieldType::Integer);
    MTTema->addField(QStringLiteral("TEMALEVEL"), FieldType::Integer);
    MTTema->addField(QStringLiteral("TEMANAME"), FieldType::Text, 500);
    MTTema->addField(QStringLiteral("QCNT"), FieldType::Integer);
    dsTema = new data::DataSource(MTTema, this);
    dsTema->setObjectName(QStringLiteral("dsTema"));

    MTDoc = new data::MemTable(this);
    MTDoc->setObjectName(QStringLiteral("MTDoc"));
    // Num holds the row's 1-based position in Rows(m_tema); tickedRows and the count handler
    // subtract 1 to reach the plan row.
    MTDoc->addField(Num, FieldType::Integer);
    MTDoc->addField(Name, FieldType::Text, 2000);
    MTDoc->addField(Group, FieldType::Integer);
    MTDoc->addField(SelQuest, FieldType::Integer);
    MTDoc->addField(QuestCnt, FieldType::Integer);
    MTDoc->addField(Level, FieldType::Integer);
    MTDoc->addField(Code, FieldType::Integer);
    dsDoc = new data::DataSource(MTDoc, this);
    dsDoc->setObjectName(QStringLiteral("dsDoc"));

    DBGrid* temas = m_w.ehTemaList;
    // The columns share the grid's width, so that the counts stay in view on a small screen.
    listcols::viewGrid(temas, dsTema, listcols::Part::Footer | listcols::Part::Fit);
    DBGridColumn& temaCode = temas->addColumn(QStringLiteral("TEMACODE"), QStringLiteral("Код"));
    temaCode.setFooter(DBGridColumn::Footer::Count);
    temaCode.setWidth(60);
    temas->addColumn(QStringLiteral("TEMALEVEL"), QStringLiteral("Ур.")).setWidth(40);
    temas->addColumn(QStringLiteral("TEMANAME"), QStringLiteral("Тема")).setWidth(450);
    DBGridColumn& available = temas->addColumn(QStringLiteral("QCNT"), QStringLiteral("Всего"));
    available.setFooter(DBGridColumn::Footer::Sum);
    available.setWidth(70);
    // "Выбрано" is no field: each theme's cell shows its count in the plan.
    DBGridColumn& chosen = temas->addColumn(QStringLiteral("SCNT"), QStringLiteral("Выбрано"));
    chosen.setWidth(70);
    chosen.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chosen.setFooter(DBGridColumn::Footer::Text);
    // Finds the theme by key rather than by row position, so a sorted grid still shows the right
    // count; an unknown theme leaves the cell empty.
    chosen.setCellParamsHandler([this](DBGridCellParams& p) {
        const int t =
            m_plan.FindTema(MTTema->valueAt(p.row, 0).toInt(), MTTema->valueAt(p.row, 1).toInt());
        p.text = t < 0 ? QString() : QString::number(m_plan.Tema(t).SelQuest);
    });
    // Column 4 is "Выбрано", the fifth column added; its Text footer gets the plan's total.
    temas->setFooterParamsHandler([this](int column, QString& text) {
        if (column == 4)
            text = QString::number(m_plan.Selected());
    });

    DBGrid* docs = m_w.ehDoc;
    docs->setDataSource(dsDoc);
    docs->setFooterVisible(true);
    // Only updates are allowed, so rows can neither be added nor deleted from the grid.
    docs->setAllowedOperations(DBGrid::Operation::Update);
    docs->setEditing(true);
    docs->setRowHeightFitsText(true);
    docs->setFitColumns(true);
    DBGridColumn& code = docs->addColumn(Code, QStringLiteral("Код"));
    code.setReadOnly(true);
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(60);
    docs->addColumn(Level, QStringLiteral("Ур.")).setReadOnly(true);
    docs->column(1).setWidth(40);
    DBGridColumn& name = docs->addColumn(Name, QStringLiteral("Документ"));
    name.setReadOnly(true);
    name.setWidth(450);
    DBGridColumn& all = docs->addColumn(QuestCnt, QStringLiteral("Всего"));
    all.setReadOnly(true);
    all.setFooter(DBGridColumn::Footer::Sum);
    all.setWidth(70);
    DBGridColumn& count = docs->addColumn(SelQuest, QStringLiteral("Выбрано"));
    count.setFooter(DBGridColumn::Footer::Sum);
    count.setWidth(70);
    // The handler writes the value itself through the plan.
    count.setUpdateDataHandler(
        [this](QVariant& value, bool& handled) { ehDocColumns4UpdateData(value, handled); });
    // Group and Num stay as hidden columns.
    for (const QString& hidden : {Group, Num})
        docs->addColumn(hidden).setVisible(false);

    MTTema->open();
    MTDoc->open();
    connect(dsTema, &data::DataSource::currentRowChanged, this, &TPlanPanel::dsTemaRowChanged);
    // rowsReset goes to the same slot, so refilling MTTema also refreshes the documents.
    connect(dsTema, &data::DataSource::rowsReset, this, &TPlanPanel::dsTemaRowChanged);
    connect(docs, &DBGrid::selectedRowsChanged, this, &TPlanPanel::ehDocSelectionChanged);
    connect(m_w.bGruop, &QPushButton::clicked, this, &TPlanPanel::bGruopClick);
    connect(m_w.bUnGroup, &QPushButton::clicked, this, &TPlanPanel::bUnGroupClick);
    // Runs last, once the buttons are connected, so their enabled state starts right.
    setEditable(true);
}

TPlanPanel::~TPlanPanel() = default;

void TPlanPanel::setEditable(bool on)
{
    m_editable = on;
    m_w.ehDoc->setReadOnly(!on);
    m_w.ehDoc->setMultiSelect(on);
    ehDocSelectionChanged();
}

void TPlanPanel::setPlan(TestComposition plan)
{
    m_plan = std::move(plan);
    // Without this reset, a new plan whose first theme also has index 0 would stop at the t ==
    // m_tema check and keep the old documents.
    m_tema = -1;
    // Controls are off during the bulk fill, so the grid is not redrawn row by row.
    MTTema->disableControls();
    MTTema->emptyTable();
    for (const TTema& t : m_plan.Temas()) {
        MTTema->append();
        MTTema->fieldByName(QStringLiteral("TEMACODE")).setAsInteger(t.TemaCode);
        MTTema->fieldByName(QStringLiteral("TEMALEVEL")).setAsInteger(t.TemaLevel);
        MTTema->fieldByName(QStringLiteral("TEMANAME")).setAsString(t.TemaName);
        MTTema->fieldByName(QStringLiteral("QCNT")).setAsInteger(t.QuestCnt);
        MTTema->post();
    }
    MTTema->first();
    MTTema->enableControls();
    // Called directly so the first theme's documents are shown; the reset of m_tema above makes it
    // refill.
    dsTemaRowChanged();
}

void TPlanPanel::dsTemaRowChanged()
{
    const int t =
        MTTema->isEmpty()
            ? -1
            : m_plan.FindTema(MTTema->fieldByName(QStringLiteral("TEMACODE")).asInteger(),
                              MTTema->fieldByName(QStringLiteral("TEMALEVEL")).asInteger());
    // Only a valid theme that is already shown is skipped; -1 passes, so an empty or unknown theme
    // still clears MTDoc.
    if (t == m_tema && t >= 0)
        return;
    m_tema = t;
    // A theme the user opens has its groups numbered 1, 2, ...; the others keep theirs.
    if (m_tema >= 0)
        m_plan.RenGroup(m_tema);
    FillTemaDocMem();
}

void TPlanPanel::FillTemaDocMem()
{
    // Set before clearing the selection and appending, so the selection handler does not run over
    // a half-filled table; it runs once at the end.
    m_filling = true;
    m_w.ehDoc->clearRowSelection();
    MTDoc->disableControls();
    MTDoc->emptyTable();
    if (m_tema >= 0) {
        for (const TPlanRow& row : m_plan.Rows(m_tema)) {
            MTDoc->append();
            MTDoc->fieldByName(Num).setAsInteger(row.Num);
            MTDoc->fieldByName(Name).setAsString(row.Name);
            MTDoc->fieldByName(Group).setAsInteger(row.Group);
            MTDoc->fieldByName(SelQuest).setAsInteger(row.SelQuest);
            MTDoc->fieldByName(QuestCnt).setAsInteger(row.QuestCnt);
            // Group rows have no code or level, so those cells stay empty.
            if (!row.IsGroup()) {
                MTDoc->fieldByName(Level).setAsInteger(row.Level);
                MTDoc->fieldByName(Code).setAsInteger(row.Code);
            }
            MTDoc->post();
        }
    }
    MTDoc->first();
    MTDoc->enableControls();
    m_filling = false;
    ehDocSelectionChanged();
    updateTotals();
}

void TPlanPanel::updateTotals()
{
    m_w.lbQuestCnt->setText(QString::number(m_plan.Available()));
    m_w.lbQuestTemSel->setText(QString::number(m_tema < 0 ? 0 : m_plan.Tema(m_tema).SelQuest));
    m_w.lbQuestSel->setText(QString::number(m_plan.Selected()));
    // lbDocCnt is optional, so it is checked for null.
    if (m_w.lbDocCnt)
        m_w.lbDocCnt->setText(
            QString::number(m_tema < 0 ? 0 : int(m_plan.Tema(m_tema).Docs.size())));
    // The SCNT cells and footer come from m_plan, not from MTTema, so the theme grid is repainted
    // to show the new counts.
    m_w.ehTemaList->update();
    m_w.ehTemaList->view()->viewport()->update();
}

void TPlanPanel::ehDocColumns4UpdateData(QVariant& value, bool& handled)
{
    bool ok = false;
    // Surrounding spaces are trimmed: " 7 " gives 7, while "abc" or "-3" shows the message and
    // falls back to 0.
    int count = value.toString().trimmed().toInt(&ok);
    if (!ok || count < 0) {
        dlg::message(dlg::ErrorCaption, QStringLiteral("Введите целое число"), dlg::Icon::Error,
                     dlg::Buttons::Ok, m_w.ehDoc);
        count = 0;
    }
    if (m_tema >= 0) {
        const int row = MTDoc->fieldByName(Num).asInteger() - 1;
        // SetCount returns the count the plan took, which may differ from what was typed; that
        // value is the one shown.
        count = m_plan.SetCount(m_tema, row, count);
    }
    // The row shows what the plan took, and is written at once.
    MTDoc->fieldByName(SelQuest).setAsInteger(count);
    // Posted at once, so the record is not left in edit state.
    MTDoc->post();
    // Tells the grid that the value has already been written.
    handled = true;
    updateTotals();
}

QList<int> TPlanPanel::tickedRows() const
{
    QList<int> rows;
    const int num = MTDoc->fieldByName(Num).index();
    // A bookmark whose row is no longer found is skipped.
    for (const data::Bookmark& b : m_w.ehDoc->selectedBookmarks())
        if (const int r = MTDoc->rowOf(b); r >= 0)
            rows << MTDoc->valueAt(r, num).toInt() - 1;
    // Ascending, so Group and Ungroup get the rows in plan order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TPlanPanel::ehDocSelectionChanged()
{
    if (m_filling)
        return;
    // Read-only mode passes an empty list, which disables both buttons.
    const QList<int> rows = m_editable ? tickedRows() : QList<int>();
    bool grouped = false;
    if (m_tema >= 0) {
        const QList<TPlanRow> all = m_plan.Rows(m_tema);
        for (int r : rows)
            grouped = grouped || all.at(r).IsGroup();
    }
    // Grouping needs at least two rows; ungrouping needs at least one ticked group.
    m_w.bGruop->setEnabled(rows.size() >= 2);
    m_w.bUnGroup->setEnabled(grouped);
}

void TPlanPanel::bGruopClick()
{
    if (m_tema < 0)
        return;
    m_plan.Group(m_tema, tickedRows());
    // The row count changes, so MTDoc is rebuilt instead of edited.
    FillTemaDocMem();
}

void TPlanPanel::bUnGroupClick()
{
    if (m_tema < 0)
        return;
    m_plan.Ungroup(m_tema, tickedRows());
    FillTemaDocMem();
}
