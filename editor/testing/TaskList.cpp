/*
 * Lists the test templates of the current programme under the programme list, both built by
 * setupLists from TaskDef. The required name column has an ellipsis button that, like bEdit, runs
 * bEditClick. bEditClick passes the current template's regulation, programme and edit state to
 * TfmTaskCard through CurTestCode, CurProgCode, CurProgLevel and EditMode, then opens it on
 * dstTask.
 */
#include "TaskList.h"
#include "ui_TaskList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "TaskCard.h"
#include "dmMain.h"

namespace {

// Unlike the set list, modify and remove find the row by :TASKCODE, the key as the record holds it
// now. The refresh statement reads every Task column under that key.
const ProgDetailDef TaskDef{
    .dataSetName = "dstTask",
    .dataSourceName = "dsTask",
    .progSelect = QStringLiteral(
        "Select p.ProgCode, p.ProgLevel, p.ProgNum, p.ProgName, (Select count(*) from TASK ts "
        "where ts.ProgCode= p.ProgCode AND ts.ProgLevel= p.ProgLevel) as qCnt from Programm p"),
    .countTitle = QStringLiteral("Шаблонов"),
    .details =
        {
            .select = QStringLiteral(
                "Select ts.TaskCode, ts.TestCode, ts.TaskName,  ts.progcode, ts.proglevel from "
                "TASK ts where ts.ProgCode= :ProgCode AND ts.ProgLevel= :ProgLevel ORDER BY "
                "ts.TaskCode"),
            .refresh = QStringLiteral("Select * from Task where TASKCODE = :TASKCODE"),
            .insert = QStringLiteral(
                "insert into Task (PROGCODE, PROGLEVEL, TASKCODE, TASKNAME, TESTCODE) values "
                "(:PROGCODE,  :PROGLEVEL, :TASKCODE, :TASKNAME, :TESTCODE)"),
            .modify = QStringLiteral(
                "update Task set PROGCODE = :PROGCODE, PROGLEVEL = :PROGLEVEL, TASKNAME = "
                ":TASKNAME, TESTCODE = :TESTCODE where TASKCODE = :TASKCODE"),
            .remove = QStringLiteral("delete from Task where TASKCODE = :TASKCODE"),
        },
    .generator = QStringLiteral("GN_TASKCODE"),
    .keyField = QStringLiteral("TASKCODE"),
    .nameField = QStringLiteral("TASKNAME"),
    .deleteQuestion = QStringLiteral("Удалить"),
};

} // namespace

QPointer<TfmTaskList> fmTaskList;

TfmTaskList::TfmTaskList(QWidget* owner)
    : TProgDetailList(owner), ui(std::make_unique<Ui::TfmTaskList>())
{
    ui->setupUi(this);
    dstTask = setupLists(TaskDef, ui->ehProgList, ui->Splitter1, ui->ehTaskList, ui->bExit);
    DBGridColumn& name =
        ui->ehTaskList->addColumn(QStringLiteral("TASKNAME"), QStringLiteral("Шаблон теста"));
    name.setWidth(600);
    requireColumn(name);
    // The row argument is ignored: bEditClick works on dstTask's current row.
    name.addCellButton(DBGridCellButton::Style::Ellipsis,
                       QStringLiteral("Посмотреть/Изменить шаблон теста"))
        .clickHandler = [this](int) { bEditClick(); };
    connect(ui->bEdit, &QPushButton::clicked, this, &TfmTaskList::bEditClick);
    finishCreate();
}

TfmTaskList::~TfmTaskList() = default;

int TfmTaskList::Execute(QWidget* owner)
{
    return executeForm(fmTaskList, owner);
}

void TfmTaskList::bEditClick()
{
    // An empty list yields regulation 0, which the editor treats as none chosen.
    CurTestCode =
        dstTask->isEmpty() ? 0 : dstTask->fieldByName(QStringLiteral("TESTCODE")).asInteger();
    CurProgCode = dstTask->fieldByName(QStringLiteral("PROGCODE")).asInteger();
    CurProgLevel = dstTask->fieldByName(QStringLiteral("PROGLEVEL")).asInteger();
    // EditMode is on only while the row is being inserted or edited, so a browsed template opens
    // for viewing only.
    EditMode = dstTask->isEditing();
    TfmTaskCard::Execute(this, dstTask);
}
