/*
 * Lists the training programmes with their item counts. One constructor builds its own dataset on
 * the host's question bank from the statements given; the other wraps a dataset that the program
 * already owns. Both then set up the same columns and finish creation. locateCurrent and storePick
 * carry the choice between the current row and the programme fields of host()->selection().
 */
#include "ProgList.h"
#include "ui_ProgList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "Host.h"

QPointer<TfmProgList> fmProgList;

namespace {

// The correlated subquery counts each programme's QuestProg links; a programme with no links gets
// 0.
const QString PickerSql = QStringLiteral(
    "select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select COUNT(*) from QuestProg "
    "where QuestProg.ProgCode= p.ProgCode AND QuestProg.ProgLevel=p.ProgLevel ) as qCnt from "
    "PROGRAMM p GROUP BY p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel ORDER BY p.ProgNum");

} // namespace

TfmProgList::TfmProgList(QWidget* owner, const data::Statements& statements)
    : TListForm(owner), ui(std::make_unique<Ui::TfmProgList>())
{
    ui->setupUi(this);
    Host* h = host();
    // Without a host, the dataset gets no database and no transaction.
    dstProg = listDataSet("dstProg", "dsProg", h ? h->DB_BTZ() : nullptr,
                          h ? h->transaction(TransactionKind::QuestionBank) : nullptr, statements);
    dsProg = dataSource();
    setupColumns();
    finishCreate();
}

TfmProgList::TfmProgList(QWidget* owner, data::DataSet* shared)
    : TListForm(owner), ui(std::make_unique<Ui::TfmProgList>())
{
    ui->setupUi(this);
    dstProg = sharedDataSet(shared, "dsProg");
    dsProg = dataSource();
    setupColumns();
    finishCreate();
}

void TfmProgList::setupColumns()
{
    DBGrid* grid = ui->ehProgList;
    // Ties the grid to the select and exit buttons before the columns are added.
    setupGrid(grid, ui->bSelect, ui->bExit);
    using Col = DBGridColumn;
    Col& code = grid->addColumn(QStringLiteral("PROGCODE"), QStringLiteral("Код"));
    code.setReadOnly(true);
    code.setFooter(Col::Footer::Count);
    code.setWidth(60);
    Col& level = grid->addColumn(QStringLiteral("PROGLEVEL"), QStringLiteral("Ур."));
    level.setReadOnly(true);
    level.setWidth(40);
    grid->addColumn(QStringLiteral("PROGNUM"), QStringLiteral("Номер")).setWidth(60);
    Col& name = grid->addColumn(QStringLiteral("PROGNAME"), QStringLiteral("Программа"));
    name.setWidth(500);
    // The name is marked as the column that must be filled.
    requireColumn(name);
    Col& count = grid->addColumn(QStringLiteral("QCNT"), QStringLiteral("Заданий"));
    count.setReadOnly(true);
    count.setWidth(70);
    grid->setFitColumns(true);
    grid->setTitleSort(true);
}

TfmProgList::~TfmProgList() = default;

data::Statements TfmProgList::pickerStatements()
{
    return data::Statements::selectOnly(PickerSql);
}

int TfmProgList::currentItemCount() const
{
    // A closed or empty dataset has no current record to read, so 0 is returned.
    if (!dstProg->active() || dstProg->isEmpty())
        return 0;
    return dstProg->fieldByName(QStringLiteral("QCNT")).asInteger();
}

void TfmProgList::locateCurrent()
{
    const HostSelection& sel = host()->selection();
    // A code of 0 or below means nothing is chosen, for example the -1 stored after an empty list,
    // so the cursor stays where it is.
    if (sel.CurProgCode > 0)
        dstProg->locate(QStringLiteral("PROGCODE;PROGLEVEL"), {sel.CurProgCode, sel.CurProgLevel});
}

void TfmProgList::storePick()
{
    HostSelection& sel = host()->selection();
    if (dstProg->isEmpty()) {
        // Only the code is cleared; the level and name keep their old values.
        sel.CurProgCode = -1;
        return;
    }
    sel.CurProgCode = dstProg->fieldByName(QStringLiteral("PROGCODE")).asInteger();
    sel.CurProgLevel = dstProg->fieldByName(QStringLiteral("PROGLEVEL")).asInteger();
    sel.CurProgName = dstProg->fieldByName(QStringLiteral("PROGNAME")).asString();
}
