/*
 * Implements the item editor. The constructor builds the lists, the answer pages, the attachments,
 * the notepad and the search panel, routes every dstQuest dataset event to a handler here, and
 * lays out the splitters. Moving between items calls dsQuestDataChange(), which decides from the
 * item's level and edit state what the grid and the answer pages allow. The insert, edit, post,
 * cancel and delete handlers coordinate QuestPost, QuestTypes and QuestAnswers. After each post,
 * failed delete or import, refreshCounts() re-reads the counts of the theme and document.
 */
#include "Quest.h"
#include "ui_Quest.h"

#include "AnswerRules.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "EditGrid.h"
#include "ErrorBox.h"
#include "FindPanel.h"
#include "ItemCounts.h"
#include "LevelRule.h"
#include "ListColumns.h"
#include "QuestAnswers.h"
#include "QuestAttachments.h"
#include "QuestLists.h"
#include "QuestNotepad.h"
#include "QuestPost.h"
#include "QuestRecord.h"
#include "QuestionTypeView.h"
#include "dmMain.h"

#include <QShowEvent>

// The form is kept in a QPointer, so the pointer reads null once the form is destroyed.
QPointer<TfmQuest> fmQuest;

namespace {

// The field order matches every locate below, which passes {sysQuestCode, sysQuestLevel}.
const QString QuestKeyFields = QStringLiteral("SysQuestCode;SysQuestLevel");

} // namespace

TfmQuest::TfmQuest(QWidget* owner) : TBaseForm(owner), ui(std::make_unique<Ui::TfmQuest>())
{
    ui->setupUi(this);

    // The lists made next hold the same counts object, so a re-read through m_counts shows in
    // their count columns.
    m_counts = std::make_shared<bank::ItemCounts>(this);
    const QuestLists lists = makeQuestLists(this, m_counts);
    dstTema = lists.dstTema;
    dsTema = lists.dsTema;
    dstTemaDoc = lists.dstTemaDoc;
    dsTemaDoc = lists.dsTemaDoc;
    dstQuest = lists.dstQuest;
    dsQuest = lists.dsQuest;
    // For an insert the order is BeforeInsert, OnNewRecord (dstQuestAfterInsert), BeforePost,
    // AfterPost.
    dstQuest->setBeforeScroll([this](data::DataSetBase& ds) { dstQuestBeforeScroll(ds); });
    dstQuest->setAfterScroll([this](data::DataSetBase& ds) { dstQuestAfterScroll(ds); });
    dstQuest->setOnNewRecord([this](data::DataSetBase& ds) { dstQuestAfterInsert(ds); });
    dstQuest->setBeforeEdit([this](data::DataSetBase& ds) { dstQuestBeforeEdit(ds); });
    dstQuest->setBeforeInsert([this](data::DataSetBase& ds) { dstQuestBeforeInsert(ds); });
    dstQuest->setBeforePost([this](data::DataSetBase& ds) { dstQuestBeforePost(ds); });
    dstQuest->setAfterPost([this](data::DataSetBase& ds) { dstQuestAfterPost(ds); });
    dstQuest->setAfterCancel([this](data::DataSetBase& ds) { dstQuestAfterCancel(ds); });
    dstQuest->setBeforeDelete([this](data::DataSetBase& ds) { dstQuestBeforeDelete(ds); });
    dstQuest->setAfterDelete([this](data::DataSetBase& ds) { dstQuestAfterDelete(ds); });
    connect(dsQuest, &data::DataSource::dataChanged, this, [this] { dsQuestDataChange(); });
    // State changes count too, so entering or leaving edit re-evaluates the lock and the type.
    connect(dsQuest, &data::DataSource::stateChanged, this, [this] { dsQuestDataChange(); });
    m_post = std::make_unique<QuestPost>(this, dstQuest);

    // The answers receive a getter rather than a value, so each call reads the type m_types holds
    // at that moment.
    m_answers = new QuestAnswers(this,
                                 {ui->ehAnswerList, ui->ehAnsSequence, ui->ehAnsStatement,
                                  ui->ehAnsAssociative, ui->pnlNumber, ui->navNumber,
                                  ui->edAnsNumber, ui->edPrec},
                                 dstQuest, dsQuest, [this] { return m_types.current(); });
    dstAnswer = m_answers->dstAnswer;
    dsAnswer = m_answers->dsAnswer;
    dstAnsStatement = m_answers->dstAnsStatement;
    dsAnsStatement = m_answers->dsAnsStatement;
    dstAnsAssociative = m_answers->dstAnsAssociative;
    dsAnsAssociative = m_answers->dsAnsAssociative;

    listcols::viewGrid(ui->ehTemaList, dsTema);
    listcols::addCountedColumns(ui->ehTemaList, QStringLiteral("TEMA"), QStringLiteral("Тема"));
    listcols::viewGrid(ui->ehDocList, dsTemaDoc);
    listcols::addCountedColumns(ui->ehDocList, QStringLiteral("DOC"), QStringLiteral("Документ"));
    // This must come before setupQuestGrid(), which adds the attachment buttons through
    // m_attachments.
    m_attachments = new QuestAttachments(this, dstQuest, dstTemaDoc, ui->spbPictComment);
    setupQuestGrid();

    // The panes as designed; a stored layout replaces them. A resize of the form goes to the
    // answers, the documents and the item text, so that the kept panes keep their sizes.
    for (auto [splitter, keptPane] :
         {std::pair{ui->Splitter1, 0}, std::pair{ui->Splitter2, 0}, std::pair{ui->Splitter3, 0},
          std::pair{ui->Splitter4, 1}, std::pair{ui->Splitter5, 1}}) {
        // The kept pane gets stretch factor 0 and the other pane 1. For Splitter4 the kept pane is
        // 1, so pane 0 takes the resize.
        splitter->setStretchFactor(keptPane, 0);
        splitter->setStretchFactor(1 - keptPane, 1);
    }
    // At first the theme and document lists show their first rows and the items, where the
    // work is, five rows; the answers take the rest.
    ui->Splitter1->setSizes({415, 600});
    // Both lists show at least three rows, whichever list needs the greater height.
    ui->Splitter2->setSizes(
        {qMax(ui->ehTemaList->heightForRows(3), ui->ehDocList->heightForRows(3)), 600});
    ui->Splitter3->setSizes({ui->ehQuestList->heightForRows(5), 400});
    ui->Splitter4->setSizes({850, 173});
    ui->Splitter5->setSizes({600, 412});
    keepSplitter(1, ui->Splitter1, 0);
    keepSplitter(2, ui->Splitter2, 0);
    keepSplitter(3, ui->Splitter3, 0);
    keepSplitter(4, ui->Splitter4, 1, PaneFit::GivesWay); // the notepad, before the lists
    keepSplitter(5, ui->Splitter5, 1);

    // Search over the whole bank; a found item is shown in the three lists.
    ui->pnlFind->setup(dm->DB_BTZ, dm->IBTransaction1, bank::wholeBankSearch,
                       [this](const bank::FoundQuest& found) {
                           return bank::locateFound(dstTema, dstTemaDoc, dstQuest, found);
                       });
    // After a jump the answer page must match the type of the item found.
    connect(ui->pnlFind, &FindPanel::located, this, &TfmQuest::SetAnsType);

    // The notepad is told whether the item or an answer is in edit, and after an import it calls
    // reloadAfterImport().
    m_notepad = new QuestNotepad(
        this, {ui->mText, ui->bLoad, ui->bSave, ui->bAutoInput, ui->bClearText},
        {[this] { return dstQuest->isEditing() || m_answers->editing(); }, dstTemaDoc,
         [this](const bank::TemaDocPair& pair, const std::optional<bank::QuestKey>& last) {
             reloadAfterImport(pair, last);
         }});

    // The picture comment has a button of its own that stays hidden.
    connect(ui->spbPictComment, &QToolButton::clicked, this, &TfmQuest::spbPictCommentClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &TfmQuest::FormClose);

    // This runs last, once every part the form's hooks use exists.
    finishCreate();
}

TfmQuest::~TfmQuest() = default;

int TfmQuest::Execute(QWidget* owner)
{
    return executeForm(fmQuest, owner);
}

int TfmQuest::ExecuteAt(QWidget* owner)
{
    // FormActivate() clears both flags after using them, so only the first activation moves the
    // lists.
    GotoCurTema = true;
    GotoCurDoc = true;
    return Execute(owner);
}

void TfmQuest::setupQuestGrid()
{
    DBGrid* g = ui->ehQuestList;
    setupEditGrid(g, dsQuest);
    g->setRowLines(3);
    g->setRowHeightFitsText(true);
    listcols::addItemColumns(g, QStringLiteral("Вопрос"), {50, 40, 60, 55, 75, 50, 70, 330});
    // The item key columns cannot be typed into.
    for (const char* key : {"SYSQUESTCODE", "SYSQUESTLEVEL"})
        g->columnByField(QLatin1String(key))->setReadOnly(true);
    // Edits of the type column go through ehQuestListColumns6UpdateData() before they reach the
    // field.
    g->columnByField(QStringLiteral("QUESTTYPE"))
        ->setUpdateDataHandler([this](QVariant& value, bool& handled) {
            ehQuestListColumns6UpdateData(value, handled);
        });
    auto& link = g->addColumn(QStringLiteral("HELPFILE"), QStringLiteral("Адрес документа"));
    link.setReadOnly(true);
    link.setWidth(150);
    auto& picture = g->addColumn(QStringLiteral("PICTBODY"), QStringLiteral("Рисунок"));
    picture.setReadOnly(true);
    picture.setWidth(90);
    // The picture is binary, so its cell shows no text, only the button added by the attachments.
    picture.setCellParamsHandler([](DBGridCellParams& p) { p.text.clear(); });
    m_attachments->addButtons(g, link, picture);

    m_post->watchNumberColumns(g);

    g->setCellParamsHandler([this, g](DBGridCellParams& p) {
        // The level is read at the painted row, not the current one, so each row is greyed by its
        // own level.
        const int level =
            dstQuest->valueAt(p.row, dstQuest->fieldByName("SYSQUESTLEVEL").index()).toInt();
        if (LevelRule::below(level))
            p.foreground = LevelRule::greyText();
        editPointer(g, p);
    });
}

void TfmQuest::spbPictCommentClick()
{
    m_attachments->spbPictCommentClick();
}

void TfmQuest::reloadAfterImport(const bank::TemaDocPair& pair,
                                 const std::optional<bank::QuestKey>& last)
{
    // This puts the document list back on the pair the import wrote into.
    dstTemaDoc->locate(QStringLiteral("TemaCode;TemaLevel;DocCode;DocLevel"),
                       {pair.temaCode, pair.temaLevel, pair.docCode, pair.docLevel});
    refreshCounts();
    dstQuest->close();
    m_answers->close();
    // Reopening the items needs IBTransaction5 running; it is started only when inactive.
    dm->IBTransaction5->startIfInactive();
    dstQuest->open();
    // Without a last item the list stays on its first row.
    if (last)
        dstQuest->locate(QuestKeyFields, {last->sysQuestCode, last->sysQuestLevel});
    m_answers->open();
    dsQuestDataChange();
}

// --- creation, activation, closing

void TfmQuest::FormCreate()
{
    FirstActivation = true;
    // Counts are read before the lists open, so their count columns are filled from the first
    // paint.
    m_counts->readAll();
    dstTema->open();
    dstTemaDoc->open();
    m_types = QuestTypes();
    dstQuest->open();
    m_answers->open();
    dsQuestDataChange();
    // This is called directly, so the answers follow the first item's level as soon as the form
    // opens.
    dstQuestAfterScroll(*dstQuest);
}

QList<DBGrid*> TfmQuest::sortedGrids() const
{
    return {ui->ehTemaList, ui->ehDocList, ui->ehQuestList};
}

void TfmQuest::FormActivate()
{
    m_answers->clearSortMarks();
    // Each flag is consumed once, so later activations leave the lists where the user put them.
    if (GotoCurTema) {
        dstTema->locate(QStringLiteral("TemaCode;TemaLevel"), {CurTemaCode, CurTemaLevel});
        GotoCurTema = false;
    }
    if (GotoCurDoc) {
        dstTemaDoc->locate(QStringLiteral("DocCode;DocLevel"), {CurDocCode, CurDocLevel});
        GotoCurDoc = false;
    }
}

bool TfmQuest::FormCloseQuery()
{
    return m_notepad->mayClose();
}

void TfmQuest::FormClose()
{
    // A record left in edit is not written.
    m_answers->cancelEdits();
    if (dstQuest->isEditing())
        dstQuest->cancel();
    ui->pnlFind->bClearClick();
    m_answers->close();
    // Items are closed before their document and the document before its theme.
    for (data::DataSet* ds : {dstQuest, dstTemaDoc, dstTema})
        ds->close();
}

// --- the item

void TfmQuest::dstQuestBeforeScroll(data::DataSetBase& DataSet)
{
    // An empty list has no current item whose type could be left.
    if (!DataSet.isEmpty())
        m_types.leave(bank::typeOf(DataSet));
}

void TfmQuest::dstQuestAfterScroll(data::DataSetBase&)
{
    m_answers->followLevel();
}

void TfmQuest::dsQuestDataChange()
{
    if (!dstQuest->active())
        return;
    const bool editing = dstQuest->isEditing();
    // Example: an item below CurLevel, not in edit, leaves only Insert. In edit nothing is locked,
    // so a post can finish.
    const bool locked = !editing && bank::belowCurLevel(*dstQuest);
    ui->ehQuestList->setAllowedOperations(locked ? DBGrid::Operations(DBGrid::Operation::Insert)
                                                 : DBGrid::Operations(DBGrid::Operation::Insert) |
                                                       DBGrid::Operation::Update |
                                                       DBGrid::Operation::Delete);
    m_answers->followItem(locked, editing);
    if (!editing)
        ui->ehQuestList->setEditing(false);
    // In edit the type comes from the field, which may have just been chosen; otherwise it comes
    // from the stored item.
    m_types.follow(editing ? dstQuest->fieldByName(QStringLiteral("QUESTTYPE")).asInteger()
                           : bank::typeOf(*dstQuest),
                   editing);
    SetAnsType();
}

void TfmQuest::dstQuestBeforeInsert(data::DataSetBase& DataSet)
{
    // The type of the item left behind is recorded before the new row replaces it, and the answers
    // are locked until post or cancel.
    m_types.leave(bank::typeOf(DataSet));
    m_post->inserting();
    m_answers->lock(true);
}

void TfmQuest::dstQuestAfterInsert(data::DataSetBase& DataSet)
{
    // The new item belongs to the current theme-document row and to the installation's level.
    for (const char* name : {"TEMACODE", "TEMALEVEL", "DOCCODE", "DOCLEVEL"})
        DataSet.fieldByName(QLatin1String(name))
            .setValue(dstTemaDoc->fieldByName(QLatin1String(name)).value());
    DataSet.fieldByName(QStringLiteral("SYSQUESTLEVEL")).setAsInteger(CurLevel);
    // The type shown is the type stored.
    DataSet.fieldByName(QStringLiteral("QUESTTYPE")).setAsInteger(m_types.forNewItem());
}

void TfmQuest::dstQuestBeforeEdit(data::DataSetBase& DataSet)
{
    m_post->editing(DataSet);
    m_answers->lock(true);
}

void TfmQuest::ehQuestListColumns6UpdateData(QVariant& value, bool& handled)
{
    const int chosen = bank::questTypeFromChoice(value);
    // Choosing "Выбор" for an item stored with 0 changes nothing: a stored 0 stays.
    if (m_types.choose(chosen))
        value = chosen;
    else
        handled = true;
}

void TfmQuest::dstQuestBeforePost(data::DataSetBase& DataSet)
{
    m_post->beforePost(DataSet);
}

void TfmQuest::dstQuestAfterPost(data::DataSetBase&)
{
    // The key is taken before the write, so the row can be found again after it.
    const bank::QuestKey key = bank::keyOf(*dstQuest);
    const bool dropAnswers = m_types.changed();
    // Answers are deleted only when the type changed, inside the same write as the item.
    const bool written = m_post->write([this, dropAnswers](const bank::QuestKey& item) {
        if (dropAnswers)
            m_answers->deleteAll(item);
    });
    if (!written) {
        // Back in edit as typed.
        if (dstQuest->isEditing())
            ui->ehQuestList->setEditing(true);
        return;
    }
    // Each recount reads every item of the theme.
    if (m_post->countsChanged())
        refreshCounts();
    // When the key is not found, setting the same row number re-reads the cursor's current row.
    if (!dstQuest->locate(QuestKeyFields, {key.sysQuestCode, key.sysQuestLevel}))
        dstQuest->setRecNo(dstQuest->recNo());
    if (dropAnswers)
        m_answers->reopen();
    m_types.restart(m_types.current());
    SetAnsType();
    m_answers->lock(false);
}

// The current theme's and document's counts, read again (the theme's items, once).
void TfmQuest::refreshCounts()
{
    // With no theme current, only the lists are refreshed.
    if (!dstTema->isEmpty())
        m_counts->readTheme(dstTema->fieldByName(QStringLiteral("TEMACODE")).asInteger(),
                            dstTema->fieldByName(QStringLiteral("TEMALEVEL")).asInteger());
    dstTema->refresh();
    dstTemaDoc->refresh();
}

void TfmQuest::dstQuestAfterCancel(data::DataSetBase& DataSet)
{
    data::cancelAndRollback(DataSet);
    m_post->cancelled();
    m_types.restart(bank::typeOf(DataSet));
    m_answers->lock(false);
    SetAnsType();
}

void TfmQuest::dstQuestBeforeDelete(data::DataSetBase& DataSet)
{
    // Row and key are saved now because the delete moves the cursor.
    m_deleted.row = DataSet.recNo();
    m_deleted.key = bank::keyOf(DataSet);
    m_deleted.confirmed = dlg::ask(dlg::WarningCaption,
                                   QStringLiteral("Удалить вопрос\r\n\"") +
                                       DataSet.fieldByName(QStringLiteral("QUESTTEXT")).asString() +
                                       QStringLiteral("\"?"),
                                   dlg::Icon::Question, this);
}

void TfmQuest::dstQuestAfterDelete(data::DataSetBase& DataSet)
{
    if (m_deleted.confirmed) {
        try {
            data::applyAndCommit(DataSet);
        } catch (const std::exception& error) {
            dlg::showError(error, this);
        }
        // Counts are refreshed even when the commit failed, so they show what the database holds.
        refreshCounts();
    } else {
        data::cancelAndRollback(DataSet);
    }
    // A refused delete returns to the item, found by its key or else by its old row. After a
    // confirmed delete the cursor stays where the delete left it.
    if (!DataSet.locate(QuestKeyFields,
                        {m_deleted.key.sysQuestCode, m_deleted.key.sysQuestLevel}) &&
        !m_deleted.confirmed)
        DataSet.setRecNo(m_deleted.row);
}

void TfmQuest::SetAnsType()
{
    // The page shown follows m_types, not the field, so an unposted type change already switches
    // the page.
    showQuestionTypeView(
        {ui->ehAnswerList, ui->ehAnsSequence, ui->pnlEquivalent, ui->pnlNumber, ui->lbTZ},
        m_types.current());
}
