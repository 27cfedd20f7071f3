/*
 * Shows which themes hold the current document and which do not, and lets the user link, unlink or
 * swap them. Two read-only queries on IBTransaction1 feed the upper and lower grids, and each time
 * one of them opens, the global CurDocCode and CurDocLevel are bound as its parameters. TLinkForm
 * adds and removes links through linkOf. It asks rowGrey and updateButtons how rows and buttons of
 * a lower level behave. The document panel and the view button read dm->dstDoc directly, so that
 * set must stand on the document before this form is opened.
 */
#include "DocMove.h"
#include "ui_DocMove.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "LevelRule.h"
#include "LinkChanges.h"
#include "ListColumns.h"
#include "OpenLibRef.h"
#include "dmMain.h"

#include <QApplication>
#include <QStyle>

QPointer<TfmDocMove> fmDocMove;

namespace {

// The themes that hold the document :DocCode, :DocLevel, and those that lack it, with the
// number of its items in each.
const QString TemaFromSql = QStringLiteral(
    "select t.TemaCode, t.TemaLevel, t.TemaName, (select count(*) from Quest q where q.TemaCode = "
    "t.TemaCode and q.TemaLevel = t.TemaLevel and q.DocCode = :DocCode and q.DocLevel = "
    ":DocLevel) as qCnt from Tema t where exists (select * from TemaDoc td where td.TemaCode = "
    "t.TemaCode and td.TemaLevel = t.TemaLevel and td.DocCode = :DocCode and td.DocLevel = "
    ":DocLevel) order by t.TemaCode, t.TemaLevel");
// This query has the same columns as the upper one with the exists test negated, so each theme
// falls into exactly one of the two lists; its qCnt column is hidden in the lower grid.
const QString TemaToSql = QStringLiteral(
    "select t.TemaCode, t.TemaLevel, t.TemaName, (select count(*) from Quest q where q.TemaCode = "
    "t.TemaCode and q.TemaLevel = t.TemaLevel and q.DocCode = :DocCode and q.DocLevel = "
    ":DocLevel) as qCnt from Tema t where not exists (select * from TemaDoc td where "
    "td.TemaCode = t.TemaCode and td.TemaLevel = t.TemaLevel and td.DocCode = :DocCode and "
    "td.DocLevel = :DocLevel) order by t.TemaCode, t.TemaLevel");

// A theme is identified by its code and level together; these are the key fields TLinkForm uses to
// find a theme row.
const QString TemaKey = QStringLiteral("TemaCode;TemaLevel");

// The current document goes into a list's parameters as it opens.
void documentParams(data::DataSetBase& list)
{
    // Only the two query sets created below get this hook, and both are held as data::DataSet,
    // which is what the cast relies on.
    auto& sql = static_cast<data::DataSet&>(list);
    sql.setParam(QStringLiteral("DocCode"), CurDocCode);
    sql.setParam(QStringLiteral("DocLevel"), CurDocLevel);
}

} // namespace

TfmDocMove::TfmDocMove(QWidget* owner)
    : TLinkForm(owner, QStringLiteral("тему"), QStringLiteral("TemaName"), TemaKey),
      ui(std::make_unique<Ui::TfmDocMove>())
{
    ui->setupUi(this);
    dsDoc = listcols::sourceOf(this, dm->dstDoc, "dsDoc");
    // Both queries read through the same database and transaction.
    const listcols::Connection reading{dm->DB_BTZ, dm->IBTransaction1};
    dstTemaFrom = listcols::viewDataSet(this, "dstTemaFrom", TemaFromSql, reading);
    dstTemaFrom->setBeforeOpen(documentParams);
    dsTemaFrom = listcols::sourceOf(this, dstTemaFrom, "dsTemaFrom");
    dstTemaTo = listcols::viewDataSet(this, "dstTemaTo", TemaToSql, reading);
    dstTemaTo->setBeforeOpen(documentParams);
    dsTemaTo = listcols::sourceOf(this, dstTemaTo, "dsTemaTo");

    bindDataControls(ui->pnlDoc, dsDoc);
    ui->bViewLib->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));

    // These are the widths of the code, level, name and count columns, shared by both grids.
    const listcols::Widths widths{60, 40, 560, 90};
    ui->ehTemaList->setDataSource(dsTemaFrom);
    listcols::addCountedColumns(ui->ehTemaList, QStringLiteral("TEMA"),
                                QStringLiteral("Темы, содержащие документ"), widths);
    DBGridCellButton& questsButton =
        ui->ehTemaList->columnByField(QStringLiteral("QCNT"))
            ->addCellButton(DBGridCellButton::Style::Ellipsis,
                            QStringLiteral("Задания, входящие в тему"));
    questsButton.clickHandler = [this](int) { ehTemaListColumns3CellButtons0MouseClick(); };
    ui->ehToTema->setDataSource(dsTemaTo);
    listcols::addCountedColumns(ui->ehToTema, QStringLiteral("TEMA"),
                                QStringLiteral("Темы, не содержащие документ"), widths);
    // The lower list's count column is hidden because those themes do not hold the document.
    ui->ehToTema->columnByField(QStringLiteral("QCNT"))->setVisible(false);
    // Each triple ties a query to its grid and to the button that acts on it: bReduce unlinks a
    // theme taken from the upper list, and bAdd links one taken from the lower.
    setLists({dstTemaFrom, ui->ehTemaList, ui->bReduce}, {dstTemaTo, ui->ehToTema, ui->bAdd},
             ui->bExit);

    ui->Splitter1->setSizes({209, 300});
    keepSplitter(1, ui->Splitter1, 0);

    connect(ui->bViewLib, &QToolButton::clicked, this, &TfmDocMove::bViewLibClick);
    connect(ui->bMove, &QPushButton::clicked, this, &TfmDocMove::bMoveClick);
    finishCreate();
}

TfmDocMove::~TfmDocMove() = default;

int TfmDocMove::Execute(QWidget* owner)
{
    return executeForm(fmDocMove, owner);
}

void TfmDocMove::FormCreate()
{
    TLinkForm::FormCreate();
    const data::DataSet* doc = dm->dstDoc;
    // This is checked once, when the form is created.
    ui->bViewLib->setEnabled(
        doc->active() && !doc->isEmpty() &&
        !doc->fieldByName(QStringLiteral("DocFile")).asString().trimmed().isEmpty());
}

bank::TemaDocPair TfmDocMove::linkOf(const QVariantList& entry) const
{
    // The theme code and level come first in the entry, in the order of the query's columns;
    // value() gives 0 for an entry that is too short.
    return {entry.value(0).toInt(), entry.value(1).toInt(), CurDocCode, CurDocLevel};
}

std::optional<int> TfmDocMove::currentLevel(const data::DataSet* list) const
{
    if (!list->active() || list->isEmpty())
        return std::nullopt;
    return list->fieldByName(QStringLiteral("TemaLevel")).asInteger();
}

bool TfmDocMove::rowGrey(const data::DataSet* list, int row) const
{
    // A closed list, or a row outside the loaded range, is never grey.
    if (!list->active() || row < 0 || row >= list->recordCount())
        return false;
    const int level =
        list->valueAt(row, list->fieldByName(QStringLiteral("TemaLevel")).index()).toInt();
    // A row is grey only when both the document and the theme are below; a document that is not
    // below greys nothing.
    return LevelRule::below(CurDocLevel) && LevelRule::below(level);
}

// A document of the installation's level may be moved from and to any theme; one of a lower
// level only between themes of the installation's level. Nothing acts on an empty list.
void TfmDocMove::updateButtons()
{
    const std::optional<int> from = currentLevel(dstTemaFrom);
    const std::optional<int> to = currentLevel(dstTemaTo);
    const bool docBelow = LevelRule::below(CurDocLevel);
    bool move = true;
    bool reduce = true;
    // For example, take a document that is below: if the current upper theme is below too, nothing
    // may be moved or removed from it. If the upper theme is not below, moving needs a lower theme
    // that is not below either, while removing stays allowed.
    if (docBelow && from) {
        if (LevelRule::below(*from))
            move = reduce = false;
        else
            move = to && !LevelRule::below(*to);
    }
    ui->bMove->setEnabled(move && from && to);
    ui->bReduce->setEnabled(reduce && from);
    // Adding needs a current lower theme, and for a document that is below, that theme must not be
    // below.
    ui->bAdd->setEnabled(to && (!docBelow || !LevelRule::below(*to)));
}

void TfmDocMove::bViewLibClick()
{
    OpenLibRef(this, dm->dstDoc->fieldByName(QStringLiteral("DocFile")).asString(), false);
}

void TfmDocMove::ehTemaListColumns3CellButtons0MouseClick()
{
    // currentEntry gives an empty list when the upper list has no current theme.
    const QVariantList tema = currentEntry(dstTemaFrom);
    if (tema.isEmpty())
        return;
    // The chosen theme becomes the global current theme before its items are shown.
    CurTemaCode = tema[0].toInt();
    CurTemaLevel = tema[1].toInt();
    showQuests(tema);
}

// The document leaves the upper theme for the lower one: afterwards the upper list stands on
// the new theme and the lower one on the old.
void TfmDocMove::bMoveClick()
{
    const QVariantList from = currentEntry(dstTemaFrom);
    const QVariantList to = currentEntry(dstTemaTo);
    if (from.isEmpty() || to.isEmpty())
        return;
    if (!dlg::ask(dlg::WarningCaption,
                  QStringLiteral("Поменять темы местами вместе с тестовыми заданиями?"),
                  dlg::Icon::Question, this, dlg::DefaultButton::Positive))
        return;
    // runChange reports whether the move went through. On success, the upper list is put on the
    // target theme and the lower list on the source theme; on failure, each list stays on its own
    // theme.
    const bool done = links::runChange(
        this, [&] { links::moveDocument(linkOf(from), to.value(0).toInt(), to.value(1).toInt()); });
    showChange(done, done ? to : from, done ? from : to);
}
