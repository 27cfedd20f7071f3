/*
 * Lists the documents linked to the theme current in dm->dstTema in an upper grid, and the
 * documents not linked to it in a lower grid. Both grids sit over read-only datasets built with
 * dm->dsTema. TLinkForm receives both lists through setLists and does the adding and removing.
 * This class supplies the link key through linkOf, marks unchangeable rows through rowGrey and
 * enables the two buttons in updateButtons. Each document row has a button that opens its library
 * file, and the upper grid's count column opens the items of the theme and that document.
 */
#include "TemaDoc.h"
#include "ui_TemaDoc.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "LevelRule.h"
#include "ListColumns.h"
#include "OpenLibRef.h"
#include "dmMain.h"

#include <QApplication>
#include <QStyle>

// The single instance of the form, handed to executeForm; QPointer turns it null once the form is
// destroyed.
QPointer<TfmTemaDoc> fmTemaDoc;

namespace {

// Linked documents of the theme :TemaCode, :TemaLevel, each with qCnt, the number of Quest rows
// that carry both this theme and this document. The upper grid's DOCCODE, DOCLEVEL, DOCNAME and
// QCNT columns and the DocFile button read these result columns.
const QString TemaDocSelect = QStringLiteral(
    "select td.TemaCode, td.TemaLevel, d.DocCode, d.DocName, d.DocLevel, d.DocFile, "
    "(select count(*) from Quest q where q.TemaCode = td.TemaCode and q.TemaLevel = "
    "td.TemaLevel and q.DocCode = d.DocCode and q.DocLevel = d.DocLevel) as qCnt "
    "from Doc d join TemaDoc td on td.DocCode = d.DocCode and td.DocLevel = d.DocLevel "
    "where td.TemaCode = :TemaCode and td.TemaLevel = :TemaLevel "
    "order by td.TemaCode, td.TemaLevel, d.DocCode, d.DocLevel");
// Every document with no TemaDoc row for the theme, so a document shows in the lower list only
// while it is not linked to the theme.
const QString ChangeDocSelect = QStringLiteral(
    "select d.DocCode, d.DocLevel, d.DocName, d.DocFile from Doc d where not exists (select * "
    "from TemaDoc td where td.TemaCode = :TemaCode and td.TemaLevel = :TemaLevel and "
    "td.DocCode = d.DocCode and td.DocLevel = d.DocLevel) order by d.DocCode, d.DocLevel");
// Key fields of both lists, passed to TLinkForm; linkOf and the items button read an entry's code
// at position 0 and its level at position 1, in this order.
const QString DocKey = QStringLiteral("DocCode;DocLevel");
const QString DocFile = QStringLiteral("DocFile");

// Read afresh on each call, so rowGrey and linkOf always use the theme under the data module's
// cursor at that moment.
int temaLevel()
{
    return dm->dstTema->fieldByName(QStringLiteral("TemaLevel")).asInteger();
}

} // namespace

// The base receives the noun for a row, the name field shown for it and the key fields.
TfmTemaDoc::TfmTemaDoc(QWidget* owner)
    : TLinkForm(owner, QStringLiteral("документ"), QStringLiteral("DocName"), DocKey),
      ui(std::make_unique<Ui::TfmTemaDoc>())
{
    ui->setupUi(this);
    // The documents of the theme current in dm.dstTema: the linked ones are read in the
    // transaction of the links, which a change commits.
    dstTemaDoc = listcols::viewDataSet(this, "dstTemaDoc", TemaDocSelect,
                                       {dm->DB_BTZ, dm->IBTransaction2}, dm->dsTema);
    dsTemaDoc = listcols::sourceOf(this, dstTemaDoc, "dsTemaDoc");
    dstChangeDoc = listcols::viewDataSet(this, "dstChangeDoc", ChangeDocSelect,
                                         {dm->DB_BTZ, dm->IBTransaction1}, dm->dsTema);
    dsChangeDoc = listcols::sourceOf(this, dstChangeDoc, "dsChangeDoc");

    // The theme panel at the top shows the current theme's fields through the data module's
    // source.
    bindDataControls(ui->pnlTema, dm->dsTema);

    // Builds the code, level and name columns that both grids share; title heads the name column.
    // The view button is enabled only for a row that has a DocFile.
    const auto columns = [this](DBGrid* grid, data::DataSource* source, const QString& title) {
        grid->setDataSource(source);
        DBGridColumn& code = grid->addColumn(QStringLiteral("DOCCODE"), QStringLiteral("Код"));
        code.setFooter(DBGridColumn::Footer::Count);
        code.setWidth(60);
        grid->addColumn(QStringLiteral("DOCLEVEL"), QStringLiteral("Ур.")).setWidth(40);
        DBGridColumn& name = grid->addColumn(QStringLiteral("DOCNAME"), title);
        name.setWidth(560);
        DBGridCellButton& view = name.addCellButton(
            DBGridCellButton::Style::Glyph, QStringLiteral("Просмотр документа из библиотеки"));
        view.glyph = QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
        auto* ds = static_cast<data::DataSet*>(source->dataSet());
        view.enabledHandler = [ds](int row) { return listcols::currentRowHas(ds, row, DocFile); };
        // The file comes from the dataset's current record, not from the row argument, and is
        // stored in m_viewLibRef for bViewLibClick.
        view.clickHandler = [this, ds](int) {
            m_viewLibRef = ds->fieldByName(DocFile).asString();
            bViewLibClick();
        };
    };
    // The upper grid alone gets a fourth column after the three shared ones: the item counts,
    // summed in the footer.
    columns(ui->ehDocList, dsTemaDoc, QStringLiteral("Документы, входящие в тему"));
    DBGridColumn& quests =
        ui->ehDocList->addColumn(QStringLiteral("QCNT"), QStringLiteral("Заданий"));
    quests.setFooter(DBGridColumn::Footer::Sum);
    quests.setWidth(90);
    DBGridCellButton& questsButton = quests.addCellButton(
        DBGridCellButton::Style::Ellipsis, QStringLiteral("Задания, входящие в документ"));
    // The row argument is not used; the handler works from the current entry of dstTemaDoc.
    questsButton.clickHandler = [this](int) { ehDocListColumns3CellButtons0MouseClick(); };
    columns(ui->ehAllDoc, dsChangeDoc, QStringLiteral("Документы, не входящие в тему"));
    // The upper list is paired with its removing button and the lower list with its adding button;
    // bExit is the form's exit button.
    setLists({dstTemaDoc, ui->ehDocList, ui->bReduce}, {dstChangeDoc, ui->ehAllDoc, ui->bAdd},
             ui->bExit);

    ui->Splitter1->setSizes({237, 300});
    keepSplitter(1, ui->Splitter1, 0);
    finishCreate();
}

TfmTemaDoc::~TfmTemaDoc() = default;

int TfmTemaDoc::Execute(QWidget* owner)
{
    return executeForm(fmTemaDoc, owner);
}

// The theme's code and level come from dm->dstTema and the document's from entry positions 0 and
// 1; QVariantList::value gives an invalid variant, and so 0, for a missing position. Example: for
// theme 5 at level 2 and entry {17, 1}, the link is {5, 2, 17, 1}.
bank::TemaDocPair TfmTemaDoc::linkOf(const QVariantList& entry) const
{
    return {dm->dstTema->fieldByName(QStringLiteral("TemaCode")).asInteger(), temaLevel(),
            entry.value(0).toInt(), entry.value(1).toInt()};
}

// An inactive list or an out-of-range row is never grey. A row is grey only when LevelRule::below
// holds for both levels, so a lower-level theme linked to a document of the installation's level
// stays changeable.
bool TfmTemaDoc::rowGrey(const data::DataSet* list, int row) const
{
    if (!list->active() || row < 0 || row >= list->recordCount())
        return false;
    const int docLevel =
        list->valueAt(row, list->fieldByName(QStringLiteral("DocLevel")).index()).toInt();
    return LevelRule::below(temaLevel()) && LevelRule::below(docLevel);
}

// A link may be removed (added) when the theme or the document is of the installation's
// level; never for no row.
void TfmTemaDoc::updateButtons()
{
    // An empty list gives an empty current entry, and so a disabled button.
    for (auto [list, button] : {std::pair{dstTemaDoc, ui->bReduce}, {dstChangeDoc, ui->bAdd}})
        button->setEnabled(!currentEntry(list).isEmpty() && !rowGrey(list, list->currentRow()));
}

void TfmTemaDoc::bViewLibClick()
{
    // Opens the library reference stored by the last click on a view button.
    OpenLibRef(this, m_viewLibRef, false);
}

void TfmTemaDoc::ehDocListColumns3CellButtons0MouseClick()
{
    // The document goes into CurDocCode and CurDocLevel before showQuests runs; with no current
    // entry nothing is stored or shown.
    const QVariantList doc = currentEntry(dstTemaDoc);
    if (doc.isEmpty())
        return;
    CurDocCode = doc[0].toInt();
    CurDocLevel = doc[1].toInt();
    showQuests(doc);
}
