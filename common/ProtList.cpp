/*
 * Shows every row of the Protocol table in a multi-select grid, lets the user open the current
 * protocol in the protocol view, and deletes the ticked protocols. The constructor binds the list
 * dataset to the host's protocol database and Protocols transaction, adds the calculated clcMark,
 * and builds the grid. It then applies view mode if asked. Ticking rows turns on the delete button
 * and the grid's Delete operation, and the navigator's Delete button is routed to bDelClick.
 * Deletion closes the list, runs the delete statements in one unit of work, then reopens the list
 * on its last row.
 */
#include "ProtList.h"
#include "ui_ProtList.h"

#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "FbTransaction.h"
#include "Host.h"
#include "ProtView.h"
#include "SqlCommand.h"
#include "UnitOfWork.h"

#include <cmath>

// The single instance that Execute hands to executeForm; being a QPointer, it reads as null once
// the form has been destroyed.
QPointer<TfmProtList> fmProtList;

namespace {

// Ordered by PROTCODE, so the last() calls in FormCreate and reopenAtLastRow land on the highest
// protocol code.
const QString ProtListSql = QStringLiteral(
    "select CURDATE, MARK, NEXTDATE, ShowNEXTDATE, flQCardSet, ProgName,  PROTCODE, QUESTCNT, "
    "TESTTIME, TESTNAME, FIO from Protocol ORDER BY PROTCODE");

// The rows of the ticked protocols (%1: their codes), child tables first.
const QString DeleteStatements[] = {
    QStringLiteral("Delete from ProtAns where ProtCode IN(%1)"),
    QStringLiteral("Delete from ProtQuest where ProtCode IN(%1)"),
    QStringLiteral("Delete from Protocol where ProtCode IN(%1)"),
};

} // namespace

TfmProtList::TfmProtList(QWidget* owner, FormMode mode)
    : TListForm(owner), ui(std::make_unique<Ui::TfmProtList>())
{
    ui->setupUi(this);
    // Both buttons stay connected while hidden: opening is reached through the code column's cell
    // button and deleting through the navigator's Delete button.
    ui->bDel->hide();
    ui->bSelect->hide();

    Host* h = host();
    // With no host the dataset gets a null database and a null transaction.
    dstProtList = listDataSet("dstProtList", "dsProtList", h ? h->DB_Prot() : nullptr,
                              h ? h->transaction(TransactionKind::Protocols) : nullptr,
                              data::Statements::selectOnly(ProtListSql));
    dstProtList->addCalcField(QStringLiteral("clcMark"), data::FieldType::Float);
    // clcMark is filled per record by dstProtListCalcFields and shown in a hidden grid column.
    dstProtList->setOnCalcFields([this](data::DataSetBase&) { dstProtListCalcFields(); });
    dsProtList = dataSource();

    setupProtGrid();

    connect(ui->bSelect, &QPushButton::clicked, this, [this] { bSelectClick(); });
    connect(ui->bDel, &QPushButton::clicked, this, [this] { bDelClick(); });

    // View mode is applied before finishCreate, so the form is finished already read-only.
    if (mode == FormMode::View)
        setViewOnly();
    finishCreate();
}

TfmProtList::~TfmProtList() = default;

int TfmProtList::Execute(QWidget* owner, FormMode mode)
{
    return executeForm(fmProtList, owner, mode);
}

void TfmProtList::setupProtGrid()
{
    DBGrid* grid = ui->ehProt;
    setupGrid(grid, nullptr, ui->bExit);
    grid->setFooterVisible(false);
    // No operation is allowed at first; ehProtSelectionChanged grants Delete only while rows are
    // ticked.
    grid->setAllowedOperations({});
    grid->setMultiSelect(true);
    grid->setTitleSort(true);
    grid->setRecordCountVisible(true);

    DBGridColumn& code = grid->addColumn(QStringLiteral("PROTCODE"), QStringLiteral("Код"));
    code.setWidth(55);
    DBGridCellButton& open = code.addCellButton(DBGridCellButton::Style::Ellipsis,
                                                QStringLiteral("Открыть текущий протокол"));
    // The row number passed to the handler is ignored; the protocol opened is the dataset's
    // current row.
    open.clickHandler = [this](int) { bSelectClick(); };

    DBGridColumn& date = grid->addColumn(QStringLiteral("CURDATE"), QStringLiteral("Дата"));
    date.setDisplayFormat(QStringLiteral("DD.MM.YYYY"));
    date.setWidth(95);
    grid->addColumn(QStringLiteral("FIO"), QStringLiteral("ФИО")).setWidth(210);
    DBGridColumn& mark = grid->addColumn(QStringLiteral("MARK"), QStringLiteral("Оценка"));
    mark.setDisplayFormat(QStringLiteral("##.##"));
    mark.setWidth(60);
    grid->addColumn(QStringLiteral("clcMark"), QStringLiteral("Оценка")).setVisible(false);
    grid->addColumn(QStringLiteral("TESTNAME"), QStringLiteral("Регламент тестирования"))
        .setWidth(200);
    grid->addColumn(QStringLiteral("PROGNAME"), QStringLiteral("Программа")).setWidth(200);
    grid->addColumn(QStringLiteral("TESTTIME"), QStringLiteral("Время")).setWidth(40);
    grid->addColumn(QStringLiteral("QUESTCNT"), QStringLiteral("Всего вопросов")).setWidth(60);
    grid->setFitColumns(true);

    connect(grid, &DBGrid::selectedRowsChanged, this, [this] { ehProtSelectionChanged(); });
    grid->setNavigatorButtonHandler([this](DBGrid::NavButton button, bool& handled) {
        ehProtNavigatorPanelButtonClick(button, handled);
    });
}

void TfmProtList::setViewOnly()
{
    DBGrid* grid = ui->ehProt;
    // The ticks are cleared before multi-selection is turned off, so no hidden selection survives
    // into view mode.
    grid->clearRowSelection();
    grid->setEditing(false);
    grid->setMultiSelect(false);
    setEditable(false);
    ui->bDel->setEnabled(false);
}

void TfmProtList::FormCreate()
{
    TListForm::FormCreate();
    dstProtList->last();
}

void TfmProtList::dstProtListCalcFields()
{
    const double mark = dstProtList->fieldByName(QStringLiteral("MARK")).asFloat();
    // Rounds to two decimals, e.g. MARK 4.567 gives 456.7, rounded to 457, then 4.57.
    dstProtList->fieldByName(QStringLiteral("clcMark"))
        .setAsFloat(std::round(mark * 100.0) / 100.0);
}

void TfmProtList::bSelectClick()
{
    if (!dstProtList->active() || dstProtList->isEmpty())
        return;
    if (Host* h = host())
        h->selection().CurProtCode =
            dstProtList->fieldByName(QStringLiteral("PROTCODE")).asInteger();
    executeForm(fmProtView, this, ProtViewMode::QuestionsAndAnswers);
}

void TfmProtList::ehProtSelectionChanged()
{
    DBGrid* grid = ui->ehProt;
    const bool ticked = grid->selectedRowCount() > 0;
    ui->bDel->setEnabled(ticked);
    DBGrid::Operations allowed = grid->allowedOperations();
    // The grid's Delete operation is switched on and off together with the delete button.
    allowed.setFlag(DBGrid::Operation::Delete, ticked);
    grid->setAllowedOperations(allowed);
}

void TfmProtList::ehProtNavigatorPanelButtonClick(DBGrid::NavButton button, bool& handled)
{
    switch (button) {
    case DBGrid::NavButton::Delete:
        bDelClick();
        // Marked handled so that the grid does not also run its own delete; other buttons fall
        // through unhandled.
        handled = true;
        break;
    default:
        break;
    }
}

// Deletes the ticked protocols with their questions and answers in one transaction of the
// protocol database; their themes and documents go with them (the database cascades).
void TfmProtList::bDelClick()
{
    DBGrid* grid = ui->ehProt;
    const QList<data::Bookmark> ticked = grid->selectedBookmarks();
    if (ticked.isEmpty() || !dstProtList->active())
        return;

    // The codes are formatted from the integer column only: the statements below are built
    // as text around this list.
    QStringList codes;
    for (const data::Bookmark& row : ticked) {
        // Bookmarks that can no longer be reached are skipped; if none can be reached, nothing is
        // asked or deleted.
        if (dstProtList->gotoBookmark(row))
            codes << QString::number(
                dstProtList->fieldByName(QStringLiteral("PROTCODE")).asInteger());
    }
    if (codes.isEmpty())
        return;
    // E.g. ticked codes 3, 7 and 12 give "3,7,12", which is used both in the question and in each
    // IN(%1).
    const QString list = codes.join(QLatin1Char(','));

    if (!dlg::ask(dlg::WarningCaption,
                  QStringLiteral("Удалить протоколы с кодами \"") + list + QStringLiteral("\"?"),
                  dlg::Icon::Question, this))
        return;

    fb::Transaction* tr = host() ? host()->transaction(TransactionKind::Protocols) : nullptr;
    if (!tr)
        return;
    try {
        // The work is committed only after all three statements have run; an exception on any of
        // them skips commit and goes to the handler.
        data::UnitOfWork work(tr);
        // The list is closed before the deletes, and both the success path and the error path
        // reopen it through reopenAtLastRow.
        dstProtList->close();
        data::SqlCommand sqlDelProt;
        sqlDelProt.setTransaction(tr);
        for (const QString& statement : DeleteStatements) {
            sqlDelProt.setSql(statement.arg(list));
            sqlDelProt.execute();
        }
        work.commit();
    } catch (const std::exception& error) {
        dlg::showError(error, this, QStringLiteral("Ошибка при удалении"));
        // Nothing was deleted: show the list again rather than an empty grid.
        try {
            reopenAtLastRow();
        } catch (const std::exception&) {
        }
        return;
    }
    // The delete is committed: a failure to show the list again is not a failed delete and
    // takes the ordinary error report.
    reopenAtLastRow();
}

void TfmProtList::reopenAtLastRow()
{
    // The ticks are cleared so that no row appears selected from before the reload; on an empty
    // result last() is skipped.
    ui->ehProt->clearRowSelection();
    dstProtList->open();
    if (!dstProtList->isEmpty())
        dstProtList->last();
}
