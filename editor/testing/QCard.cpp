/*
 * Edits the tickets of one ticket set and the items on each ticket, and lets the user browse the
 * set's programme items by theme and document to pick from. Tickets live in the cached list
 * dataset dstQCard on IBTransaction1. Its before-edit, before-post and after-post hooks keep
 * ticket numbers free in the set and commit each post. The current ticket's items (dstQCardList)
 * follow the list's data source and are read again after every change. Items are added and removed
 * by single SQL writes on IBTransaction2 through writeItem, each committed alone, and then
 * reopenItems rereads them. m_answerViewFollows is cleared around scrolls, rereads and printing,
 * so the all-answers view only follows a settled current item.
 */
#include "QCard.h"
#include "ui_QCard.h"

#include "BankLookUp.h"
#include "CurrentItemViews.h"
#include "DBFieldLink.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "FindPanel.h"
#include "ListColumns.h"
#include "PlanSource.h"
#include "Preview.h"
#include "QCardReport.h"
#include "SqlCommand.h"
#include "UnitOfWork.h"
#include "ViewAllAns.h"
#include "dmMain.h"

// Holds the open form, if any, for executeForm; as a QPointer it becomes null once the form is
// destroyed.
QPointer<TfmQCard> fmQCard;

namespace {

// The tickets of the set named by :QCardSetCode, each with an item count computed from QCardList
// as qCnt and shown as QCNT. modify and remove match the row by its stored number (the OLD_
// values), so a renumbered ticket is still found under its old number.
const data::Statements QCardStatements{
    .select = QStringLiteral(
        "Select QCardSetCode, QCardCode, QCardName, (Select Count(*) from QCardList qcl where "
        "qcl.QCardCode= qc.QCardCode AND qcl.QCardSetCode= qc.QCardSetCode) as qCnt from QCard qc "
        "where qc.QCardSetCode= :QCardSetCode ORDER BY qc.QCardSetCode,  qc.QCardCode"),
    .refresh = QStringLiteral(
        "Select QCardSetCode, QCardCode, QCardName, (Select Count(*) from QCardList qcl where "
        "qcl.QCardCode= qc.QCardCode AND qcl.QCardSetCode= qc.QCardSetCode) as qCnt from QCard qc "
        "where qc.QCardSetCode= :QCardSetCode AND qc.QCardCode= :QCardCode"),
    .insert = QStringLiteral("insert into QCard (QCARDCODE, QCARDNAME, QCARDSETCODE) values "
                             "(:QCARDCODE, :QCARDNAME, :QCARDSETCODE)"),
    .modify = QStringLiteral("update QCard set QCARDCODE = :QCARDCODE, QCARDNAME = :QCARDNAME, "
                             "QCARDSETCODE = :QCARDSETCODE where QCARDCODE = :OLD_QCARDCODE and "
                             "QCARDSETCODE = :OLD_QCARDSETCODE"),
    .remove = QStringLiteral("delete from QCard where QCARDCODE = :OLD_QCARDCODE and "
                             "QCARDSETCODE = :OLD_QCARDSETCODE"),
};

// The items on one ticket, joined to Quest by their system code and level; the ticket is given by
// :QCardSetCode and :QCardCode.
const QString QCardListSelect = QStringLiteral(
    "Select TemaCode, TemaLevel, DocCode, DocLevel, q.SysQuestCode, q.SysQuestLevel, RazdCode, "
    "GlavaCode, ParaCode, QuestCode, QuestText, QCardSetCode, QCardCode, QuestType, q.HelpFile, "
    "q.PictFile, q.PictBody from  QCardList qcl, Quest q where qcl.QCardSetCode= :QCardSetCode "
    "AND qcl.QCardCode= :QCardCode AND qcl.SysQuestCode= q.SysQuestCode AND qcl.SysQuestLevel= "
    "q.SysQuestLevel");

// The items of the current theme and document that belong to the programme :ProgCode/:ProgLevel
// through QuestProg, ordered by RazdCode, GlavaCode, ParaCode and QuestCode.
const QString TicketQuestSelect = QStringLiteral(
    "Select * from Quest q where q.TemaCode= :TemaCode AND q.TemaLevel= :TemaLevel AND "
    "q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND EXISTS (Select * from QuestProg qp where "
    "qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode "
    "AND qp.SysQuestLevel= q.SysQuestLevel) ORDER BY RazdCode, GlavaCode, ParaCode, QuestCode");

// Reads a picture when it is asked for.
const QString TicketPictureRefresh = QStringLiteral(
    "Select * from Quest where SysQuestCode= :SysQuestCode AND SysQuestLevel= :SysQuestLevel");

// Gives null when the set has no tickets; maxTicketCode turns that into 0.
const QString MaxCodeSelect =
    QStringLiteral("Select Max(QCardCode) as maxCode from QCard where QCardSetCode= :QCardSetCode");
// Any row returned means the number is already taken in the set.
const QString CheckQCardCodeSelect = QStringLiteral(
    "Select QCardCode from QCard where QCardSetCode= :QCardSetCode AND QCardCode= :QCardCode");
// Any row returned means the item is already on this ticket.
const QString CheckQuestSelect = QStringLiteral(
    "Select SysQuestCode, SysQuestLevel from QCardList where QCardSetCode= :QCardSetCode AND "
    "QCardCode= :QCardCode AND SysQuestCode= :SysQuestCode AND SysQuestLevel= :SysQuestLevel");
const QString QCardListInsert = QStringLiteral(
    "insert into QCardList (QCARDCODE, QCARDSETCODE, SYSQUESTCODE, SYSQUESTLEVEL) values "
    "(:QCARDCODE, :QCARDSETCODE, :SYSQUESTCODE, :SYSQUESTLEVEL)");
// Both item writes take the same four parameters, which writeItem sets.
const QString QCardListDelete = QStringLiteral(
    "delete from QCardList where QCARDCODE = :QCARDCODE and QCARDSETCODE = :QCARDSETCODE and "
    "SYSQUESTCODE = :SYSQUESTCODE and SYSQUESTLEVEL = :SYSQUESTLEVEL");

// An item list reads an item's picture only when it is shown.
void readPicturesOnDemand(data::DataSet* items)
{
    // PICTBODY is left out of the rows as they are read; the single-item statement keyed by
    // SysQuestCode and SysQuestLevel fetches it.
    items->setRefreshSql(TicketPictureRefresh);
    items->setDeferredBlobs({QStringLiteral("PICTBODY")});
}

// A read-only list of themes or documents: code, level, name and item count (prefix TEMA or
// DOC names the columns).
void setupTicketCountGrid(DBGrid* grid, data::DataSource* source, const QString& prefix,
                          const QString& nameTitle)
{
    listcols::viewGrid(grid, source, listcols::Part::Footer | listcols::Part::Fit);
    listcols::addCountedColumns(grid, prefix, nameTitle, {60, 40, 600, 70});
}

} // namespace

TfmQCard::TfmQCard(QWidget* owner, data::DataSource* dsProg, data::DataSource* dsQCardSet)
    : TListForm(owner), ui(std::make_unique<Ui::TfmQCard>())
{
    // setupUi must run first, because every widget reached through ui below is created here.
    ui->setupUi(this);

    // The ticket list uses the bank's transaction 1 and writes through QCardStatements; its hooks
    // are attached next.
    dstQCard = listDataSet("dstQCard", "dsQCard", dm->DB_BTZ, dm->IBTransaction1, QCardStatements);
    // The stored number is kept at the start of an edit, so the before-post check can tell a
    // changed number from an unchanged one.
    dstQCard->setBeforeEdit([this](data::DataSetBase& ds) {
        m_storedCode = ds.fieldByName(QStringLiteral("QCARDCODE")).value();
    });
    dstQCard->setBeforePost([this](data::DataSetBase& ds) { dstQCardBeforePost(ds); });
    dstQCard->setAfterPost([this](data::DataSetBase& ds) { dstQCardAfterPost(ds); });
    // The answers view is held still for the length of a ticket scroll.
    dstQCard->setBeforeScroll([this](data::DataSetBase&) { m_answerViewFollows = false; });
    dstQCard->setAfterScroll([this](data::DataSetBase&) { m_answerViewFollows = true; });

    using listcols::sourceOf;
    using listcols::viewDataSet;
    const listcols::Connection bank{dm->DB_BTZ, dm->IBTransaction1};
    // The current ticket's items are read through the list's own data source, so they change with
    // the current ticket.
    dstQCardList = viewDataSet(this, "dstQCardList", QCardListSelect, bank, dataSource());
    readPicturesOnDemand(dstQCardList);
    dstQCardList->addIndex(QStringLiteral("SysQuestCode;SysQuestLevel"));
    dsQCardList = sourceOf(this, dstQCardList, "dsQCardList");

    // First the programme's themes, then the documents of the current theme, then the items of the
    // current document; each set follows the source before it.
    dstTema = viewDataSet(this, "dstTema",
                          plansource::themeSelect(plansource::KeyOrder::LevelFirst), bank);
    dstTema->addIndex(QStringLiteral("TemaCode;TemaLevel"));
    dsTema = sourceOf(this, dstTema, "dsTema");
    dstTemaDoc =
        viewDataSet(this, "dstTemaDoc",
                    plansource::linkedDocSelect(plansource::KeyOrder::LevelFirst), bank, dsTema);
    dstTemaDoc->addIndex(QStringLiteral("DocCode;DocLevel"));
    dsTemaDoc = sourceOf(this, dstTemaDoc, "dsTemaDoc");
    dstQuest = viewDataSet(this, "dstQuest", TicketQuestSelect, bank, dsTemaDoc);
    readPicturesOnDemand(dstQuest);
    dstQuest->addIndex(QStringLiteral("SysQuestCode;SysQuestLevel"));
    dsQuest = sourceOf(this, dstQuest, "dsQuest");

    // Item writes run on IBTransaction2, apart from transaction 1 used by the browsed sets, so
    // each write can be committed by itself.
    sqlEdQCardList = new data::SqlCommand(this);
    sqlEdQCardList->setObjectName(QStringLiteral("sqlEdQCardList"));
    sqlEdQCardList->setDatabase(dm->DB_BTZ);
    sqlEdQCardList->setTransaction(dm->IBTransaction2);

    // The read-only fields of the two panels show the caller's programme row and ticket set row.
    bindDataControls(ui->pnlProg, dsProg);
    bindDataControls(ui->pnlTop, dsQCardSet);

    // The tickets: their number is typed, their name is never shown.
    setupGrid(ui->ehQCard, nullptr, ui->bExit);
    DBGridColumn& number =
        ui->ehQCard->addColumn(QStringLiteral("QCARDCODE"), QStringLiteral("Номер билета"));
    number.setFooter(DBGridColumn::Footer::Count);
    number.setWidth(110);
    // With the number required, a post with an empty number is refused.
    requireColumn(number);
    ui->ehQCard->addColumn(QStringLiteral("QCARDNAME"), QStringLiteral("Билет")).setVisible(false);
    DBGridColumn& count =
        ui->ehQCard->addColumn(QStringLiteral("QCNT"), QStringLiteral("Заданий по билету"));
    // Counts come from the query, so this column cannot be typed in; its footer sums them over all
    // tickets.
    count.setReadOnly(true);
    count.setFooter(DBGridColumn::Footer::Sum);
    count.setWidth(130);
    ui->ehQCard->setSearchPanelVisible(false);
    ui->ehQCard->setNavigatorButtonHandler([this](DBGrid::NavButton button, bool& handled) {
        // Only Insert is taken over; the other navigator buttons keep their own action because
        // handled is left untouched.
        if (button != DBGrid::NavButton::Insert)
            return;
        // This is set before newTicket runs, so the grid's own insert does not run even when
        // newTicket fails.
        handled = true;
        // The new ticket is stored at once; with editing switched on, its number can be typed
        // over.
        if (newTicket())
            ui->ehQCard->setEditing(true);
    });

    // Only the ticket's items get the withPlace columns; the programme's items do not.
    setupItemGrid(ui->ehQCardList, dsQCardList, dstQCardList, QStringLiteral("Тестовое задание"),
                  true);
    setupTicketCountGrid(ui->ehTemaList, dsTema, QStringLiteral("TEMA"), QStringLiteral("Тема"));
    setupTicketCountGrid(ui->ehDocList, dsTemaDoc, QStringLiteral("DOC"),
                         QStringLiteral("Документ"));
    setupItemGrid(ui->ehQuestList, dsQuest, dstQuest, QStringLiteral("Задание"), false);

    // A resize goes to the tickets' items and to the programme's items.
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 1);
    ui->Splitter1->setSizes({260, 760});
    ui->Splitter2->setStretchFactor(0, 0);
    ui->Splitter2->setStretchFactor(1, 1);
    ui->Splitter2->setSizes({250, 450});
    ui->Splitter3->setStretchFactor(0, 0);
    ui->Splitter3->setStretchFactor(1, 1);
    ui->Splitter3->setSizes({110, 340});
    ui->Splitter4->setStretchFactor(0, 0);
    ui->Splitter4->setStretchFactor(1, 1);
    ui->Splitter4->setSizes({110, 230});
    // The numbers the splitters are kept under do not follow their names: Splitter3 is kept as 2
    // and Splitter2 as 4.
    keepSplitter(1, ui->Splitter1, 0);
    keepSplitter(2, ui->Splitter3, 0);
    keepSplitter(3, ui->Splitter4, 0);
    keepSplitter(4, ui->Splitter2, 0);

    // The search looks at the items of the set's programme, of any level.
    ui->pnlFind->setup(
        dm->DB_BTZ, dm->IBTransaction1,
        [] { return bank::programmeSearch(CurProgCode, CurProgLevel, true); },
        [this](const bank::FoundQuest& found) {
            return bank::locateFound(dstTema, dstTemaDoc, dstQuest, found);
        });
    ui->pnlFind->setUnreachableMessage(bank::unavailableMessage);

    // The buttons follow the tickets, the ticket's items and the programme's items, on both data
    // and state changes.
    for (data::DataSource* source : {dataSource(), dsQCardList, dsQuest}) {
        connect(source, &data::DataSource::dataChanged, this, [this] { updateButtons(); });
        connect(source, &data::DataSource::stateChanged, this, [this] { updateButtons(); });
    }
    // Only a change reported without a field reaches the answers view; an edit of a single field
    // does not.
    connect(dsQuest, &data::DataSource::dataChanged, this, [this](data::Field* field) {
        if (!field)
            dsQuestDataChange();
    });
    connect(ui->bAdd, &QPushButton::clicked, this, &TfmQCard::bAddClick);
    connect(ui->bReduce, &QPushButton::clicked, this, &TfmQCard::bReduceClick);
    connect(ui->bPrint, &QPushButton::clicked, this, &TfmQCard::bPrintClick);
    connect(ui->cbAllAnsQuest, &QCheckBox::toggled, this, &TfmQCard::cbAllAnsQuestClick);
    // Closing the dialog, whatever its result, closes the browse sets and the answers view.
    connect(this, &QDialog::finished, this, &TfmQCard::FormClose);

    finishCreate();
}

TfmQCard::~TfmQCard() = default;

int TfmQCard::Execute(QWidget* owner, data::DataSource* dsProg, data::DataSource* dsQCardSet)
{
    return executeForm(fmQCard, owner, dsProg, dsQCardSet);
}

// The columns of an item list, with the buttons of its text: the item's library document
// and its picture, each pressed only in the current row and only when the item has one.
void TfmQCard::setupItemGrid(DBGrid* grid, data::DataSource* source, data::DataSet* items,
                             const QString& textTitle, bool withPlace)
{
    listcols::viewGrid(grid, source, listcols::Part::Footer | listcols::Part::Fit);
    // Three text lines per row let an item's text show beyond its first line.
    grid->setRowLines(3);
    DBGridColumn& text =
        listcols::addItemColumns(grid, textTitle, {60, 35, 55, 50, 70, 50, 80, 480}, withPlace);
    listcols::addItemViewButtons(
        text, items, [this, items] { showCurrentItemLibRef(this, items, true); },
        [this, items] { showCurrentItemPicture(this, items); });
    grid->addColumn(QStringLiteral("HELPFILE"), QStringLiteral("Библиотека")).setVisible(false);
}

void TfmQCard::FormCreate()
{
    // EditMode is read once, when the form opens; without it the form is retitled and made
    // read-only, and every change method checks m_ticketsEditable.
    m_ticketsEditable = EditMode;
    if (!m_ticketsEditable) {
        setWindowTitle(QStringLiteral("Просмотр комплекта билетов"));
        setEditable(false);
    }
    // The view is held while the lists open, so opening dstQuest does not open or refresh the
    // answers view.
    m_answerViewFollows = false;
    dstQCard->setParam(QStringLiteral("QCardSetCode"), CurQCardSetCode);
    TListForm::FormCreate();
    dstQCardList->open();
    m_answerViewFollows = true;
    // dstQuest filters by :ProgCode and :ProgLevel; the same values go to the theme and document
    // sets.
    for (data::DataSet* ds : {dstTema, dstTemaDoc, dstQuest}) {
        ds->setParam(QStringLiteral("ProgCode"), CurProgCode);
        ds->setParam(QStringLiteral("ProgLevel"), CurProgLevel);
    }
    // The sets open master first: themes, then the documents of the current theme, then their
    // items.
    dstTema->open();
    dstTemaDoc->open();
    dstQuest->open();
    // This runs after the sets are open, because the buttons depend on them being active and not
    // empty.
    updateButtons();
}

QList<DBGrid*> TfmQCard::sortedGrids() const
{
    // The tickets' grid comes first, then the ticket's items, then the browse grids from theme
    // down to item.
    return {grid(), ui->ehQCardList, ui->ehTemaList, ui->ehDocList, ui->ehQuestList};
}

void TfmQCard::FormClose()
{
    // The sets close from the items up to the themes, so each detail closes before the set it
    // follows.
    for (data::DataSet* ds : {dstQCardList, dstQuest, dstTemaDoc, dstTema})
        ds->close();
    if (fmViewAllAns)
        fmViewAllAns->close();
}

// With tickets 1, 2 and 5 in the set this returns 5, so a new ticket gets 6; gaps below the
// largest number are never reused.
int TfmQCard::maxTicketCode()
{
    // Max() of no rows is null: an empty set starts at 1.
    return firstValue(MaxCodeSelect, {{QStringLiteral("QCardSetCode"), CurQCardSetCode}})
        .value_or(QVariant())
        .toInt();
}

// The navigator's Insert: a ticket numbered after the set's largest, stored at once.
bool TfmQCard::newTicket()
{
    // A read-only form refuses quietly; the grid's own insert has already been suppressed by the
    // handler.
    if (!m_ticketsEditable)
        return false;
    try {
        // Any pending edit must post first; if it cannot, no ticket is added.
        if (!dstQCard->checkBrowseMode())
            return false;
        // The number is read from the database before the new row exists.
        const int code = maxTicketCode() + 1;
        if (!dstQCard->append())
            return false;
        dstQCard->fieldByName(QStringLiteral("QCARDCODE")).setValue(code);
        dstQCard->fieldByName(QStringLiteral("QCARDSETCODE")).setValue(CurQCardSetCode);
        // post runs dstQCardBeforePost and, on success, dstQCardAfterPost, which commits; the
        // result tells the handler whether to switch editing on.
        return dstQCard->post();
    } catch (const std::exception& e) {
        // A failed post leaves the row in insert state; cancel drops it so the grid does not keep
        // an unsaved ticket.
        if (dstQCard->isEditing())
            dstQCard->cancel();
        dlg::showError(e, this);
    }
    return false;
}

// A number that is new or changed must be free in the set; a taken one is replaced by the
// largest + 1.
void TfmQCard::dstQCardBeforePost(data::DataSetBase& DataSet)
{
    data::Field& code = DataSet.fieldByName(QStringLiteral("QCARDCODE"));
    if (code.isNull())
        return; // refused as the number column requires
    // An edit that keeps the stored number needs no check; a new row is always checked, since it
    // never passed through before-edit.
    const bool inserting = DataSet.state() == data::DataSetBase::State::Insert;
    if (!inserting && code.value() == m_storedCode)
        return;
    // If no row is found, the number is free and the post goes on unchanged.
    if (!firstValue(CheckQCardCodeSelect, {{QStringLiteral("QCardSetCode"), CurQCardSetCode},
                                           {QStringLiteral("QCardCode"), code.asInteger()}}))
        return;
    dlg::message(dlg::NoticeCaption,
                 QStringLiteral("Билет с кодом ") + code.asString() +
                     QStringLiteral(" уже существует\r\nАвтоматически устанавливается "
                                    "доступный код."),
                 dlg::Icon::Information, dlg::Buttons::Ok, this);
    // Example: with tickets 1 to 4, a new or edited ticket typed as 3 becomes 5, and the post goes
    // on with 5.
    code.setValue(maxTicketCode() + 1);
}

void TfmQCard::dstQCardAfterPost(data::DataSetBase& DataSet)
{
    // Every post is applied and committed on the list's transaction at once; the refresh then
    // rereads the ticket, including its item count.
    data::applyAndCommit(DataSet);
    dstQCard->refresh();
    // The items were read when the post changed the number, before the database moved them
    // to it.
    dstQCardList->close();
    dstQCardList->open();
}

bool TfmQCard::confirmDelete(data::DataSetBase& DataSet)
{
    // In a read-only form the delete is stopped before any question is asked.
    if (!m_ticketsEditable)
        data::abortOperation();
    // The row number is kept so deleteFinished can put the cursor back near it.
    m_deleteRow = DataSet.recNo();
    // A ticket has no name here: the question names its number.
    QString name = DataSet.fieldByName(QStringLiteral("QCARDNAME")).asString();
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Билет № ") +
               DataSet.fieldByName(QStringLiteral("QCARDCODE")).asString();
    return dlg::ask(dlg::WarningCaption,
                    QStringLiteral("Удалить\r\n\"") + name + QStringLiteral("\"?"),
                    dlg::Icon::Question, this);
}

void TfmQCard::deleteFinished(bool done, int)
{
    // After a delete the cursor moves to the row before it: deleting row 5 lands on 4, and
    // deleting row 1 stays on 1. A refused or failed delete returns to the same row.
    dstQCard->setRecNo(done ? std::max(1, m_deleteRow - 1) : m_deleteRow);
}

void TfmQCard::writeItem(const QString& sql, int sysQuestCode, int sysQuestLevel)
{
    // If execute throws, commit is never reached, so the unit of work ends without committing and
    // the exception goes to the caller.
    data::UnitOfWork work(dm->IBTransaction2);
    sqlEdQCardList->setSql(sql);
    sqlEdQCardList->setParam(QStringLiteral("QCARDSETCODE"), CurQCardSetCode);
    // The ticket is the current list row, identified by its number as it now stands in the
    // dataset.
    sqlEdQCardList->setParam(QStringLiteral("QCARDCODE"),
                             dstQCard->fieldByName(QStringLiteral("QCARDCODE")).value());
    sqlEdQCardList->setParam(QStringLiteral("SYSQUESTCODE"), sysQuestCode);
    sqlEdQCardList->setParam(QStringLiteral("SYSQUESTLEVEL"), sysQuestLevel);
    sqlEdQCardList->execute();
    work.commit();
}

// The ticket's items read again at a row number; the ticket's count with them.
void TfmQCard::reopenItems(int recNo)
{
    dstQCardList->close();
    dstQCardList->open();
    dstQCardList->setRecNo(recNo);
    dstQCard->refresh();
}

void TfmQCard::bAddClick()
{
    // Nothing is added without a settled current ticket and a current programme item; the same
    // conditions enable bAdd in updateButtons.
    if (!m_ticketsEditable || dstQCard->isEmpty() || dstQCard->isEditing() || !dstQuest->active() ||
        dstQuest->isEmpty())
        return;
    // The item's system code and level are its key on the ticket.
    const int code = dstQuest->fieldByName(QStringLiteral("SYSQUESTCODE")).asInteger();
    const int level = dstQuest->fieldByName(QStringLiteral("SYSQUESTLEVEL")).asInteger();
    // The answers view is held while the items are written and reread.
    m_answerViewFollows = false;
    try {
        // An item already on this ticket is reported to the user and not written a second time.
        if (firstValue(CheckQuestSelect,
                       {{QStringLiteral("QCardSetCode"), CurQCardSetCode},
                        {QStringLiteral("QCardCode"),
                         dstQCard->fieldByName(QStringLiteral("QCARDCODE")).value()},
                        {QStringLiteral("SysQuestCode"), code},
                        {QStringLiteral("SysQuestLevel"), level}})) {
            dlg::message(dlg::NoticeCaption,
                         QStringLiteral("Тестовое задание с кодом ") + QString::number(code) +
                             QStringLiteral(" и уровнем доступа ") + QString::number(level) +
                             QStringLiteral("\r\nуже внесено в билет"),
                         dlg::Icon::Information, dlg::Buttons::Ok, this);
        } else {
            // Example: with the cursor on item 3, the list is reread with the cursor set to row 4.
            const int row = dstQCardList->recNo();
            writeItem(QCardListInsert, code, level);
            reopenItems(row + 1);
        }
    } catch (const std::exception& e) {
        dlg::showError(e, this);
    }
    m_answerViewFollows = true;
    // The buttons are brought up to date even after a failure.
    updateButtons();
    // The next item is chosen where this one was.
    ui->ehQuestList->setFocus();
}

void TfmQCard::bReduceClick()
{
    if (!m_ticketsEditable || dstQCardList->isEmpty())
        return;
    m_answerViewFollows = false;
    // The removed item is the current row of the ticket's items; its number is kept for the
    // reread.
    const int row = dstQCardList->recNo();
    try {
        writeItem(QCardListDelete,
                  dstQCardList->fieldByName(QStringLiteral("SYSQUESTCODE")).asInteger(),
                  dstQCardList->fieldByName(QStringLiteral("SYSQUESTLEVEL")).asInteger());
        // The same row number is kept, so the cursor stays in place in the shorter list.
        reopenItems(row);
    } catch (const std::exception& e) {
        dlg::showError(e, this, QStringLiteral("Ошибка удаления"));
    }
    m_answerViewFollows = true;
    updateButtons();
}

void TfmQCard::updateButtons()
{
    // A ticket counts only when the list is open, has rows and is not being edited, so items are
    // never written for an unposted ticket.
    const bool ticket = dstQCard->active() && !dstQCard->isEmpty() && !dstQCard->isEditing();
    ui->bAdd->setEnabled(m_ticketsEditable && ticket && dstQuest->active() && !dstQuest->isEmpty());
    ui->bReduce->setEnabled(m_ticketsEditable && ticket && dstQCardList->active() &&
                            !dstQCardList->isEmpty());
}

void TfmQCard::cbAllAnsQuestClick()
{
    // Unchecking closes the view; checking shows it for the current programme item.
    if (!ui->cbAllAnsQuest->isChecked()) {
        if (fmViewAllAns)
            fmViewAllAns->close();
        return;
    }
    if (!dstQuest->active() || dstQuest->isEmpty())
        return;
    // ShowFor is given only the owner, so the item's code, level and type are placed in these
    // globals first.
    CurSysQuestCode = dstQuest->fieldByName(QStringLiteral("SYSQUESTCODE")).asInteger();
    CurSysQuestLevel = dstQuest->fieldByName(QStringLiteral("SYSQUESTLEVEL")).asInteger();
    CurQuestType = dstQuest->fieldByName(QStringLiteral("QUESTTYPE")).asInteger();
    TfmViewAllAns::ShowFor(this);
}

void TfmQCard::dsQuestDataChange()
{
    // dstTema being active means FormCreate has already opened the browse sets.
    if (m_answerViewFollows && dstTema->active() && ui->cbAllAnsQuest->isChecked())
        cbAllAnsQuestClick();
}

void TfmQCard::bPrintClick()
{
    if (dstQCard->isEmpty()) {
        dlg::message(dlg::NoticeCaption, QStringLiteral("В комплекте нет ни одного билета."),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
        return;
    }
    // Unchecking closes the answers view through the toggled handler before the preview shows.
    ui->cbAllAnsQuest->setChecked(false);
    m_answerViewFollows = false;
    try {
        // The report reads the set on transaction 1; its title uses the set name as the field
        // currently shows it.
        QCardReportBuilder printer(dm->DB_BTZ, dm->IBTransaction1);
        report::showPreview(printer.build(CurQCardSetCode, ui->edCardSet->text()), this);
    } catch (const std::exception& e) {
        dlg::showError(e, this);
    }
    m_answerViewFollows = true;
}
