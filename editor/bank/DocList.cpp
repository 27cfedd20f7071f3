/*
 * Builds the document list grid over dm->dstDoc and wires its file and themes cell buttons to the
 * state of the current row. It also keeps CurDocCode and CurDocLevel in step with the data. The
 * constructor adds the columns in the order of the Column enum and attaches a LevelRule, which
 * paints each cell through GetCellParams. It routes every data change to dsDocDataChange, which
 * refreshes the rule before copying the codes. FormCreate runs that handler once, so the codes
 * match the opening row.
 */
#include "DocList.h"
#include "ui_DocList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DocMove.h"
#include "LevelRule.h"
#include "LibRefPath.h"
#include "OpenLibRef.h"
#include "QuestGoto.h"
#include "dmMain.h"

#include <QApplication>
#include <QStyle>

QPointer<TfmDocList> fmDocList;

namespace {

// This is the field name the library buttons read and write; the grid column binds the upper-case
// DOCFILE.
const QString DocFileField = QStringLiteral("DocFile");

} // namespace

TfmDocList::TfmDocList(QWidget* owner) : TListForm(owner), ui(std::make_unique<Ui::TfmDocList>())
{
    ui->setupUi(this);
    sharedDataSet(dm->dstDoc, "dsDoc");
    setupGrid(ui->ehDocList, nullptr, ui->bExit);

    DBGrid* grid = ui->ehDocList;
    DBGridColumn& code = grid->addColumn(QStringLiteral("DOCCODE"), QStringLiteral("Код"));
    code.setReadOnly(true);
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(60);
    DBGridColumn& level = grid->addColumn(QStringLiteral("DOCLEVEL"), QStringLiteral("Ур."));
    level.setReadOnly(true);
    level.setWidth(40);
    DBGridColumn& name = grid->addColumn(QStringLiteral("DOCNAME"), QStringLiteral("Документ"));
    name.setWidth(330);
    requireColumn(name);
    DBGridColumn& file =
        grid->addColumn(QStringLiteral("DOCFILE"), QStringLiteral("Адрес размещения"));
    file.setReadOnly(true);
    file.setWidth(180);
    QStyle* style = QApplication::style();
    DBGridCellButton& view =
        file.addCellButton(DBGridCellButton::Style::Glyph, QStringLiteral("Посмотреть документ"));
    view.glyph = style->standardIcon(QStyle::SP_FileDialogContentsView);
    // Both file buttons are asked row by row, so they can light up only on the current row; the
    // view button also needs a reference that is not blank.
    view.enabledHandler = [this](int row) { return viewEnabled(row); };
    view.clickHandler = [this](int) { bViewLibClick(); };
    DBGridCellButton& choose = file.addCellButton(
        DBGridCellButton::Style::Glyph, QStringLiteral("Выбор файла документа в библиотеке"));
    choose.glyph = style->standardIcon(QStyle::SP_DirOpenIcon);
    choose.enabledHandler = [this](int row) { return chooseEnabled(row); };
    // The click checks chooseEnabled again, so a click on a row other than the current one, or
    // outside edit state, does nothing.
    choose.clickHandler = [this](int row) {
        if (chooseEnabled(row))
            bLibFileClick();
    };
    // This column has no field and only carries its button.
    DBGridColumn& temas = grid->addColumn(QString(), QStringLiteral("Темы"));
    temas.setReadOnly(true);
    temas.setWidth(70);
    DBGridCellButton& temasButton = temas.addCellButton(
        DBGridCellButton::Style::Ellipsis, QStringLiteral("Темы, содержащие документ"));
    // The themes form is never opened while the document row is being edited; the click handler
    // checks the same condition again.
    temasButton.enabledHandler = [](int) { return !dm->dstDoc->isEditing(); };
    temasButton.clickHandler = [this](int) { ehDocListColumns4CellButtons0MouseClick(); };
    DBGridColumn& quests = grid->addColumn(QStringLiteral("QCNT"), QStringLiteral("Заданий"));
    quests.setReadOnly(true);
    quests.setFooter(DBGridColumn::Footer::Sum);
    quests.setWidth(80);
    grid->setFitColumns(true);

    m_levels = new LevelRule(grid, QStringLiteral("DocLevel"));
    connect(dataSource(), &data::DataSource::dataChanged, this, &TfmDocList::dsDocDataChange);
    finishCreate();
}

TfmDocList::~TfmDocList() = default;

int TfmDocList::Execute(QWidget* owner)
{
    return executeForm(fmDocList, owner);
}

// The level rule and the current codes follow the row the list opens on, as they follow
// every later one.
void TfmDocList::FormCreate()
{
    TListForm::FormCreate();
    dsDocDataChange();
}

void TfmDocList::GetCellParams(DBGridCellParams& params)
{
    m_levels->paint(params);
}

void TfmDocList::dsDocDataChange()
{
    m_levels->update();
    const data::DataSet* ds = dm->dstDoc;
    // On a closed or empty set, CurDocCode and CurDocLevel keep their previous values.
    if (!ds->active() || ds->isEmpty())
        return;
    CurDocCode = ds->fieldByName(QStringLiteral("DocCode")).asInteger();
    CurDocLevel = ds->fieldByName(QStringLiteral("DocLevel")).asInteger();
}

bool TfmDocList::viewEnabled(int row) const
{
    const data::DataSet* ds = dm->dstDoc;
    // For example, a DocFile made only of spaces trims to empty, so the view button stays disabled
    // on that row.
    return row == ds->currentRow() && !ds->fieldByName(DocFileField).asString().trimmed().isEmpty();
}

bool TfmDocList::chooseEnabled(int row) const
{
    const data::DataSet* ds = dm->dstDoc;
    // The edit state and the level are both read from the current record, which is why row must
    // equal currentRow().
    return row == ds->currentRow() && ds->isEditing() &&
           !LevelRule::below(ds->fieldByName(QStringLiteral("DocLevel")).asInteger());
}

void TfmDocList::bViewLibClick()
{
    OpenLibRef(this, dm->dstDoc->fieldByName(DocFileField).asString(), false);
}

// The reference of a file inside the library; the row stays in edit state and is written
// when posted.
void TfmDocList::bLibFileClick()
{
    data::DataSet* ds = dm->dstDoc;
    const std::optional<QString> reference =
        chooseLibRef(this, ds->fieldByName(DocFileField).asString(), QStringLiteral("Выбор файла"),
                     QStringLiteral("Файлы HTML|*.htm; *.html"));
    // When chooseLibRef gives nothing, the field stays untouched, and it also stays untouched when
    // the row left edit state while the chooser was open.
    if (reference && ds->isEditing())
        ds->fieldByName(DocFileField).setAsString(*reference);
}

void TfmDocList::ehDocListColumns4CellButtons0MouseClick()
{
    if (dm->dstDoc->isEditing())
        return;
    GotoCurTema = true;
    GotoCurDoc = true;
    TfmDocMove::Execute(this);
}
