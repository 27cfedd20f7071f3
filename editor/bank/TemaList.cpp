/*
 * Builds the theme grid over the data module's dm->dstTema and wires its cell button, its level
 * colouring and the tracking of the current theme. A LevelRule is handed every painted cell by
 * GetCellParams and is updated on every data change of the source, and the same handler copies the
 * current theme into the globals. The documents button opens TfmTemaDoc modally and then reopens
 * dm->dstTema at the same theme.
 */
#include "TemaList.h"
#include "ui_TemaList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "LevelRule.h"
#include "ListReopen.h"
#include "TemaDoc.h"
#include "dmMain.h"

QPointer<TfmTemaList> fmTemaList;

TfmTemaList::TfmTemaList(QWidget* owner) : TListForm(owner), ui(std::make_unique<Ui::TfmTemaList>())
{
    ui->setupUi(this);
    sharedDataSet(dm->dstTema, "dsTema");
    setupGrid(ui->ehTemaList, nullptr, ui->bExit);

    DBGrid* grid = ui->ehTemaList;
    DBGridColumn& code = grid->addColumn(QStringLiteral("TEMACODE"), QStringLiteral("Код"));
    code.setReadOnly(true);
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(60);
    DBGridColumn& level = grid->addColumn(QStringLiteral("TEMALEVEL"), QStringLiteral("Ур."));
    level.setReadOnly(true);
    level.setWidth(40);
    DBGridColumn& name = grid->addColumn(QStringLiteral("TEMANAME"), QStringLiteral("Тема"));
    name.setWidth(460);
    requireColumn(name);
    // This column has no field; it only carries the cell button.
    DBGridColumn& docs = grid->addColumn(QString(), QStringLiteral("Документы"));
    docs.setReadOnly(true);
    docs.setWidth(90);
    DBGridCellButton& docsButton = docs.addCellButton(DBGridCellButton::Style::Ellipsis,
                                                      QStringLiteral("Документы, входящие в тему"));
    // Disabled while the theme row is being edited, so the documents form opens only on a posted
    // theme; the click handler checks the same condition again.
    docsButton.enabledHandler = [](int) { return !dm->dstTema->isEditing(); };
    docsButton.clickHandler = [this](int) { ehTemaListColumns3CellButtons0MouseClick(); };
    DBGridColumn& quests = grid->addColumn(QStringLiteral("QCNT"), QStringLiteral("Заданий"));
    quests.setReadOnly(true);
    quests.setFooter(DBGridColumn::Footer::Sum);
    quests.setWidth(80);
    grid->setFitColumns(true);

    // The rule reads each row's TemaLevel, which decides the grey and read-only rows.
    m_levels = new LevelRule(grid, QStringLiteral("TemaLevel"));
    // Every data change of the grid's source runs dsTemaDataChange, which keeps the level rule and
    // the current-theme globals in step.
    connect(dataSource(), &data::DataSource::dataChanged, this, &TfmTemaList::dsTemaDataChange);
    finishCreate();
}

TfmTemaList::~TfmTemaList() = default;

int TfmTemaList::Execute(QWidget* owner)
{
    return executeForm(fmTemaList, owner);
}

// The level rule and the current codes follow the row the list opens on, as they follow
// every later one.
void TfmTemaList::FormCreate()
{
    TListForm::FormCreate();
    dsTemaDataChange();
}

// The themes keep the data module's order: restored sort marks are not applied.
QList<DBGrid*> TfmTemaList::sortedGrids() const
{
    return {};
}

void TfmTemaList::GetCellParams(DBGridCellParams& params)
{
    m_levels->paint(params);
}

// The level rule is updated first, even for a closed or empty set; when there is no row, the
// globals keep their previous values.
void TfmTemaList::dsTemaDataChange()
{
    m_levels->update();
    const data::DataSet* ds = dm->dstTema;
    if (!ds->active() || ds->isEmpty())
        return;
    CurTemaCode = ds->fieldByName(QStringLiteral("TemaCode")).asInteger();
    CurTemaLevel = ds->fieldByName(QStringLiteral("TemaLevel")).asInteger();
}

void TfmTemaList::ehTemaListColumns3CellButtons0MouseClick()
{
    data::DataSet& ds = *dm->dstTema;
    if (ds.isEditing())
        return;
    // The theme's key is taken before the modal form opens, because reopenAt needs it afterwards
    // to land on the same row.
    const QVariantList theme = {ds.fieldByName(QStringLiteral("TemaCode")).value(),
                                ds.fieldByName(QStringLiteral("TemaLevel")).value()};
    TfmTemaDoc::Execute(this);
    // The counts and totals as they are now.
    reopenAt(ds, QStringLiteral("TemaCode;TemaLevel"), theme);
}
