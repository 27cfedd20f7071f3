/*
 * Shows one programme with its themes, documents and items, and adds items to it or removes them.
 * Four view datasets on IBTransaction1 are chained programme, themes, documents, items, and
 * progquest::showLists sets their statements for the current state: items inside the programme in
 * Viewing and Removal, items outside it in Addition. Entering a grid, or an item column, sets
 * ScopeKind, which decides whether the action buttons are enabled and what a change applies to.
 * changeScope asks the user, lets progquest::collect fill a membership change on the programme
 * side, then rereads the lists. The form falls back to read-only viewing when editing is off or
 * the programme's level is below CurLevel.
 */
#include "ProgQuest.h"
#include "ui_ProgQuest.h"

#include "CurrentItemViews.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "FindPanel.h"
#include "ListColumns.h"
#include "Preview.h"
#include "ProgMembership.h"
#include "ProgQuestLists.h"
#include "ProgQuestReport.h"
#include "ViewAllAns.h"
#include "dmMain.h"

#include <QApplication>
#include <QScopeGuard>

QPointer<TfmProgQuest> fmProgQuest;

using progquest::Membership;
using progquest::Scope;

namespace {

QString progQuestText(const data::DataSet* ds, const char* field)
{
    return ds->fieldByName(QLatin1String(field)).asString();
}

int progQuestInt(const data::DataSet* ds, const char* field)
{
    return ds->fieldByName(QLatin1String(field)).asInteger();
}

} // namespace

TfmProgQuest::TfmProgQuest(QWidget* owner)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmProgQuest>())
{
    ui->setupUi(this);

    // Their statements are set by the state the form switches to.
    using listcols::sourceOf;
    using listcols::viewDataSet;
    const listcols::Connection bank{dm->DB_BTZ, dm->IBTransaction1};
    dstProg = viewDataSet(this, "dstProg", QString(), bank);
    dsProg = sourceOf(this, dstProg, "dsProg");
    // The key is read from CurProgCode and CurProgLevel on every open, so each reopen follows the
    // current values of those globals.
    dstProg->setBeforeOpen([this](data::DataSetBase&) {
        dstProg->setParam(QStringLiteral("ProgCode"), CurProgCode);
        dstProg->setParam(QStringLiteral("ProgLevel"), CurProgLevel);
    });
    // Each later dataset is the detail of the one before it through the source passed last.
    // Opening or moving a master therefore rereads its details.
    dstTema = viewDataSet(this, "dstTema", QString(), bank, dsProg);
    dsTema = sourceOf(this, dstTema, "dsTema");
    dstTemaDoc = viewDataSet(this, "dstTemaDoc", QString(), bank, dsTema);
    dsTemaDoc = sourceOf(this, dstTemaDoc, "dsTemaDoc");
    dstProgQuest = viewDataSet(this, "dstProgQuest", QString(), bank, dsTemaDoc);
    dsProgQuest = sourceOf(this, dstProgQuest, "dsProgQuest");
    // Pictures are read when one is shown, not with the list.
    dstProgQuest->setDeferredBlobs({QStringLiteral("PICTBODY")});

    setupGrids();
    // The programme's one row, the themes, the documents taking the rest, the items.
    ui->Splitter1->setSizes({110, 170, 190, 300});
    keepSplitter(1, ui->Splitter1, 0);
    keepSplitter(2, ui->Splitter1, 1);
    keepSplitter(3, ui->Splitter1, 2);

    connect(ui->rbAdd, &QRadioButton::clicked, this, &TfmProgQuest::rbAddClick);
    connect(ui->rbDel, &QRadioButton::clicked, this, &TfmProgQuest::rbDelClick);
    connect(ui->bAdd, &QPushButton::clicked, this, &TfmProgQuest::bAddClick);
    connect(ui->bDel, &QPushButton::clicked, this, &TfmProgQuest::bDelClick);
    connect(ui->bPrint, &QPushButton::clicked, this, &TfmProgQuest::bPrintClick);
    connect(ui->cbAllAnsQuest, &QCheckBox::clicked, this, &TfmProgQuest::cbAllAnsQuestClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(dsProgQuest, &data::DataSource::dataChanged, this,
            &TfmProgQuest::dsProgQuestDataChange);
    connect(this, &QDialog::finished, this, &TfmProgQuest::FormClose);
    // The search finds what the lists show: the programme's items, or in the addition state
    // the items outside it.
    ui->pnlFind->setup(
        dm->DB_BTZ, dm->IBTransaction1,
        [this] {
            return bank::programmeSearch(CurProgCode, CurProgLevel, m_state != State::Addition);
        },
        [this](const bank::FoundQuest& found) {
            return bank::locateFound(dstTema, dstTemaDoc, dstProgQuest, found);
        });
    ui->pnlFind->setUnreachableMessage(bank::unavailableMessage);

    finishCreate();
}

TfmProgQuest::~TfmProgQuest() = default;

int TfmProgQuest::Execute(QWidget* owner)
{
    return executeForm(fmProgQuest, owner);
}

void TfmProgQuest::setupGrids()
{
    // Entering a grid chooses its scope; the item grid's column may narrow it.
    const struct
    {
        DBGrid* grid;
        data::DataSource* source;
        Scope scope;
    } grids[] = {{ui->ehProgList, dsProg, Scope::None},
                 {ui->ehTemaList, dsTema, Scope::Theme},
                 {ui->ehDocList, dsTemaDoc, Scope::Document},
                 {ui->ehQuestList, dsProgQuest, Scope::Item}};
    for (const auto& g : grids) {
        listcols::viewGrid(g.grid, g.source);
        const Scope scope = g.scope;
        DBGrid* grid = g.grid;
        // scope and grid are copied into the lambda because g belongs to the loop and is gone once
        // the loop moves on.
        connect(grid, &DBGrid::gridEntered, this, [this, scope, grid] {
            if (scope == Scope::Item)
                questColumnEntered(grid->currentColumn());
            else
                setScope(scope);
        });
    }

    const listcols::Widths listWidths{60, 40, 600, 140};
    listcols::addProgrammeColumns(ui->ehProgList, QStringLiteral("Из программы"),
                                  QStringLiteral("Заданий"), listWidths);
    listcols::addCountedColumns(ui->ehTemaList, QStringLiteral("TEMA"), QStringLiteral("Из темы"),
                                listWidths);
    listcols::addCountedColumns(ui->ehDocList, QStringLiteral("DOC"),
                                QStringLiteral("Из документа"), listWidths);

    DBGrid* quest = ui->ehQuestList;
    quest->setRowLines(3);
    DBGridColumn& questText = listcols::addItemColumns(quest, QStringLiteral("Задание"),
                                                       {50, 40, 60, 55, 75, 50, 70, 500});
    listcols::addItemViewButtons(
        questText, dstProgQuest, [this] { showLibrary(); }, [this] { showPicture(); });
    // Column changes count only while focus is inside the item grid. This keeps a column change
    // elsewhere from changing the scope.
    connect(quest, &DBGrid::columnEntered, this, [this, quest](int column) {
        if (quest->isAncestorOf(QApplication::focusWidget()))
            questColumnEntered(column);
    });
}

// The item grid chooses the item, or from "Раздел" and "Глава" its section or chapter.
void TfmProgQuest::questColumnEntered(int column)
{
    // Item is set first and stays in force when the column index is out of range. Entering
    // RAZDCODE, for example, narrows it to Section.
    setScope(Scope::Item);
    if (column < 0 || column >= ui->ehQuestList->columnCount())
        return;
    const QString field = ui->ehQuestList->column(column).fieldName();
    if (field == QLatin1String("RAZDCODE"))
        setScope(Scope::Section);
    else if (field == QLatin1String("GLAVACODE"))
        setScope(Scope::Chapter);
}

void TfmProgQuest::FormCreate()
{
    FirstActivation = true;
    ScopeKind = Scope::None;
    // Editing survives only at the user's level or above. For example, with CurProgLevel 1 and
    // CurLevel 2 the form opens in Viewing.
    EditMode = EditMode && CurProgLevel >= CurLevel;
    if (EditMode) {
        ui->rbDel->setEnabled(true);
        switchState(State::Removal);
        return;
    }
    setWindowTitle(QStringLiteral("Просмотр содержимого программы"));
    // switchState sets titles only for the editing states, so the viewing titles are set here
    // instead.
    switchState(State::Viewing);
    ui->ehProgList->columnByField(QStringLiteral("PROGNAME"))
        ->setTitle(QStringLiteral("Программа"));
    ui->ehTemaList->columnByField(QStringLiteral("TEMANAME"))->setTitle(QStringLiteral("Тема"));
    ui->ehDocList->columnByField(QStringLiteral("DOCNAME"))->setTitle(QStringLiteral("Документ"));
    for (DBGrid* g : {ui->ehProgList, ui->ehTemaList, ui->ehDocList})
        g->columnByField(QStringLiteral("QCNT"))->setTitle(QStringLiteral("Заданий"));
    ui->rbAdd->setEnabled(false);
    ui->rbDel->setEnabled(false);
    ui->bAdd->hide();
    ui->bDel->hide();
    ui->lbTypeDoc->hide();
}

QList<DBGrid*> TfmProgQuest::sortedGrids() const
{
    return {ui->ehProgList, ui->ehTemaList, ui->ehDocList, ui->ehQuestList};
}

void TfmProgQuest::FormClose()
{
    // The details are closed before their masters.
    for (data::DataSet* ds : {dstProgQuest, dstTemaDoc, dstTema, dstProg})
        ds->close();
    if (fmViewAllAns)
        fmViewAllAns->close();
    fmViewAllAns = nullptr;
}

void TfmProgQuest::rbAddClick()
{
    switchState(State::Addition);
}

void TfmProgQuest::rbDelClick()
{
    switchState(State::Removal);
}

void TfmProgQuest::switchState(State state)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor and clears the find panel on every exit from this function,
    // including when showLists throws.
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        ui->pnlFind->bClearClick();
    });
    m_state = state;
    const bool adding = state == State::Addition;
    // Viewing keeps its buttons hidden and its titles as FormCreate set them. It still lists the
    // programme's items, because adding is false.
    if (state != State::Viewing) {
        ui->bDel->setVisible(!adding);
        ui->bAdd->setVisible(adding);
        ui->rbAdd->setEnabled(!adding);
        ui->rbDel->setEnabled(adding);
        ui->rbAdd->setChecked(adding);
        ui->rbDel->setChecked(!adding);
        ui->ehProgList->columnByField(QStringLiteral("PROGNAME"))
            ->setTitle(adding ? QStringLiteral("Добавление заданий в программу:")
                              : QStringLiteral("Исключение заданий из программы:"));
        for (DBGrid* g : {ui->ehProgList, ui->ehTemaList, ui->ehDocList})
            g->columnByField(QStringLiteral("QCNT"))
                ->setTitle(adding ? QStringLiteral("Не включено заданий")
                                  : QStringLiteral("Включено заданий"));
    }
    UpdateActionButtons();

    progquest::showLists({dstProg, dstTema, dstTemaDoc, dstProgQuest},
                         adding ? Membership::Outside : Membership::Inside);
}

void TfmProgQuest::setScope(Scope scope)
{
    ScopeKind = scope;
    UpdateActionButtons();
    ui->lbTypeDoc->setText(progquest::scopeName(scope));
}

void TfmProgQuest::UpdateActionButtons()
{
    // Visibility comes from the state, and enabling comes from whether a scope has been chosen.
    ui->bAdd->setEnabled(ScopeKind != Scope::None);
    ui->bDel->setEnabled(ScopeKind != Scope::None);
}

void TfmProgQuest::bAddClick()
{
    // The button is only visible in Addition, and this check also refuses a call from any other
    // state.
    if (m_state == State::Addition)
        changeScope(true);
}

void TfmProgQuest::bDelClick()
{
    if (m_state == State::Removal)
        changeScope(false);
}

void TfmProgQuest::changeScope(bool adding)
{
    // If the chosen scope has no rows to act on, nothing is asked and nothing changes.
    if (!scopeListed())
        return;
    const Scope scope = ScopeKind;
    const progquest::Target target = currentTarget();
    // An empty question means the change goes ahead without asking.
    const QString question = progquest::question(scope, adding, target);
    // Adding takes nothing away: Enter may say yes; a removal defaults to no.
    if (!question.isEmpty() &&
        !dlg::ask(dlg::NoticeCaption, question, dlg::Icon::None, this,
                  adding ? dlg::DefaultButton::Positive : dlg::DefaultButton::Negative))
        return;
    // The rows are taken before the change so that redisplay can come back to them. Both are
    // 1-based record numbers.
    const int docRow = dstTemaDoc->recNo();
    const int itemRow = dstProgQuest->recNo();
    membership::change(
        this, membership::Side::Programme, target.prog,
        [&](membership::Change& change) { progquest::collect(change, scope, adding, target); });
    // One item: the lists stand where they stood, the items on the row before it. A removed
    // section or chapter: the document's first item.
    if (scope == Scope::Item)
        redisplay(docRow, qMax(1, itemRow - 1));
    else
        redisplay(0, !adding && (scope == Scope::Section || scope == Scope::Chapter) ? 1 : 0);
}

// A theme needs no document, the item, its section and its chapter an item.
bool TfmProgQuest::scopeListed() const
{
    // Theme scope needs only a theme row. Item, Section and Chapter also need an item row, since
    // progquest::needsItem says which scopes read it.
    const Scope scope = ScopeKind;
    return scope != Scope::None && dstProg->active() && !dstProg->isEmpty() &&
           !dstTema->isEmpty() && (scope == Scope::Theme || !dstTemaDoc->isEmpty()) &&
           !(progquest::needsItem(scope) && dstProgQuest->isEmpty());
}

progquest::Target TfmProgQuest::currentTarget() const
{
    progquest::Target target;
    target.prog = {progQuestInt(dstProg, "PROGCODE"), progQuestInt(dstProg, "PROGLEVEL")};
    target.pair.temaCode = progQuestInt(dstTema, "TEMACODE");
    target.pair.temaLevel = progQuestInt(dstTema, "TEMALEVEL");
    target.temaName = progQuestText(dstTema, "TEMANAME");
    // The document and item parts are filled only when their lists have rows. Otherwise they keep
    // Target's defaults.
    if (!dstTemaDoc->isEmpty()) {
        target.pair.docCode = progQuestInt(dstTemaDoc, "DOCCODE");
        target.pair.docLevel = progQuestInt(dstTemaDoc, "DOCLEVEL");
        target.docName = progQuestText(dstTemaDoc, "DOCNAME");
    }
    if (!dstProgQuest->isEmpty()) {
        target.item = {progQuestInt(dstProgQuest, "SYSQUESTCODE"),
                       progQuestInt(dstProgQuest, "SYSQUESTLEVEL")};
        // The section and chapter codes are kept as raw values, so a null code stays
        // distinguishable from a number.
        target.razdCode = dstProgQuest->fieldByName(QStringLiteral("RAZDCODE")).value();
        target.glavaCode = dstProgQuest->fieldByName(QStringLiteral("GLAVACODE")).value();
    }
    return target;
}

// The programme's and the theme's counts read again (the theme stays listed even at 0), the
// documents and items listed anew. A database that refuses to show them says why.
void TfmProgQuest::redisplay(int docRow, int itemRow)
{
    try {
        // refresh keeps the programme and theme on their rows while rereading their counts. A
        // theme whose count fell to 0 therefore stays listed until the lists are shown anew.
        if (dstProg->active() && !dstProg->isEmpty())
            dstProg->refresh();
        if (dstTema->active() && !dstTema->isEmpty())
            dstTema->refresh();
        // docRow 0 means keep the current document. That row number has to be read before the
        // close that follows.
        const int docAt = docRow > 0 ? docRow : dstTemaDoc->recNo();
        dstTemaDoc->close();
        dstTemaDoc->open();
        if (docAt > 0)
            dstTemaDoc->setRecNo(docAt);
        dstProgQuest->close();
        dstProgQuest->open();
        if (itemRow > 0)
            dstProgQuest->setRecNo(itemRow);
    } catch (const std::exception& error) {
        dlg::showError(error, this);
    }
}

void TfmProgQuest::bPrintClick()
{
    if (!dstProgQuest->active() || dstProgQuest->isEmpty())
        return;
    // Unchecking the box and calling its handler closes the answers window before the preview
    // opens.
    ui->cbAllAnsQuest->setChecked(false);
    cbAllAnsQuestClick();
    ProgQuestPrintTitle title;
    title.listing = m_state == State::Addition ? ProgQuestPrintTitle::Listing::OutsideProgramme
                                               : ProgQuestPrintTitle::Listing::InProgramme;
    title.progName = progQuestText(dstProg, "PROGNAME");
    title.temaName = progQuestText(dstTema, "TEMANAME");
    title.docName = progQuestText(dstTemaDoc, "DOCNAME");
    report::showPreview(printProgQuestList(*dstProgQuest, title), this);
}

void TfmProgQuest::cbAllAnsQuestClick()
{
    if (ui->cbAllAnsQuest->isChecked()) {
        // Turning the box on opens the answers window for the current item at once.
        dsProgQuestDataChange();
        return;
    }
    if (fmViewAllAns)
        fmViewAllAns->close();
    fmViewAllAns = nullptr;
}

void TfmProgQuest::dsProgQuestDataChange()
{
    // Print is enabled whenever items are listed. This runs on every data change of the item
    // source, so it tracks each move and reopen.
    ui->bPrint->setEnabled(dstProgQuest->active() && !dstProgQuest->isEmpty());
    if (!ui->cbAllAnsQuest->isChecked() || !dstProgQuest->active() || dstProgQuest->isEmpty())
        return;
    // The current item's key and type are stored in these globals just before
    // TfmViewAllAns::ShowFor. The answers window follows the current row while the box stays
    // checked.
    CurSysQuestCode = progQuestInt(dstProgQuest, "SYSQUESTCODE");
    CurSysQuestLevel = progQuestInt(dstProgQuest, "SYSQUESTLEVEL");
    CurQuestType = progQuestInt(dstProgQuest, "QUESTTYPE");
    TfmViewAllAns::ShowFor(this);
}

void TfmProgQuest::showLibrary()
{
    showCurrentItemLibRef(this, dstProgQuest, true);
}

void TfmProgQuest::showPicture()
{
    showCurrentItemPicture(this, dstProgQuest);
}
