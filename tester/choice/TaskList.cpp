/*
 * Lists the programmes with their template counts and, as the detail of the current programme, its
 * test templates; "Выбрать" turns the current template into a template-based TfmLessons.
 * bSelectClick reads the template's programme and regulation into the examination globals and
 * builds the programme's plan from linked documents. It then loads the template's counts into the
 * plan and reports any count lowered because the bank now holds fewer questions. The lessons form
 * is then shown modally over this list, which closes after it.
 */
#include "TaskList.h"
#include "ui_TaskList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "Lessons.h"
#include "ListColumns.h"
#include "PlanSource.h"
#include "TesterTestTypePolicy.h"
#include "dmMain.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>

namespace tester {

QPointer<TfmTaskList> fmTaskList;

namespace {

// qCnt counts the templates of each programme and level; the grid shows it as "Шаблонов".
const QString TaskProgSql = QStringLiteral(
    "Select p.ProgCode, p.ProgLevel, p.ProgNum, p.ProgName, (Select count(*) from TASK ts where "
    "ts.ProgCode= p.ProgCode AND ts.ProgLevel= p.ProgLevel) as qCnt from Programm p");

// ProgCode and ProgLevel come from the current dstProg row through the master source dsProg.
const QString TaskSql =
    QStringLiteral("Select ts.TaskCode, ts.TestCode, ts.TaskName, ts.progcode, ts.proglevel from "
                   "TASK ts where ts.ProgCode= :ProgCode AND ts.ProgLevel= :ProgLevel ORDER BY "
                   "ts.TaskCode");

// The join with Programm means a template whose programme is gone returns no row, and bSelectClick
// refuses such a template.
const QString TaskTemplateSql = QStringLiteral(
    "Select t.ProgCode, t.ProgLevel, t.TestCode, p.ProgName from Task t, Programm p where "
    "t.ProgCode=p.ProgCode AND t.ProgLevel= p.ProgLevel AND TaskCode= :TaskCode");

const QString TaskRegulationSql = QStringLiteral("Select * from TestOpt where TestCode= :TestCode");

// One row of a one-off select on the question bank.
void openTaskRow(data::DataSet& row, const QString& sql, const QString& param, int value)
{
    row.setDatabase(dm->DB_BTZ);
    row.setTransaction(dm->IBTransaction1);
    row.setSelectSql(sql);
    row.setParam(param, value);
    row.open();
}

void taskNotice(QWidget* parent, const QString& text)
{
    dlg::message(dlg::NoticeCaption, text, dlg::Icon::Information, dlg::Buttons::Ok, parent);
}

// Each line gives theme, {code/level}, document, the new count and the old, for example "Тема /
// {12/1} Док: 3 вместо 5".
QString taskReducedNotice(const QList<TReducedDoc>& reduced)
{
    QStringList lines;
    for (const TReducedDoc& d : reduced)
        lines << QStringLiteral("%1 / {%2/%3} %4: %5 вместо %6")
                     .arg(d.TemaName)
                     .arg(d.DocCode)
                     .arg(d.DocLevel)
                     .arg(d.DocName)
                     .arg(d.Now)
                     .arg(d.Was);
    return QStringLiteral("В банке заданий теперь меньше вопросов, чем задано в шаблоне; "
                          "количество уменьшено:\n") +
           lines.join(u'\n');
}

} // namespace

TfmTaskList::TfmTaskList(QWidget* owner) : TBaseForm(owner), ui(std::make_unique<Ui::TfmTaskList>())
{
    ui->setupUi(this);
    using listcols::sourceOf;
    using listcols::viewDataSet;
    const listcols::Connection bank{dm->DB_BTZ, dm->IBTransaction1};
    dstProg = viewDataSet(this, "dstProg", TaskProgSql, bank);
    dsProg = sourceOf(this, dstProg, "dsProg");
    // Passing dsProg as the master makes the template list follow the current programme.
    dstTask = viewDataSet(this, "dstTask", TaskSql, bank, dsProg);
    dsTask = sourceOf(this, dstTask, "dsTask");

    using listcols::Part;
    listcols::viewGrid(ui->ehProgList, dsProg, Part::Footer | Part::Navigator | Part::Fit);
    listcols::addProgrammeColumns(ui->ehProgList, QStringLiteral("Программа"),
                                  QStringLiteral("Шаблонов"), {60, 35, 500, 90});
    DBGrid* tasks = ui->ehTaskList;
    listcols::viewGrid(tasks, dsTask, Part::Footer | Part::Navigator | Part::Fit);
    DBGridColumn& code = tasks->addColumn(QStringLiteral("TASKCODE"), QStringLiteral("Код"));
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(60);
    tasks->addColumn(QStringLiteral("TASKNAME"), QStringLiteral("Шаблон теста")).setWidth(500);

    ui->Splitter1->setSizes({250, 300});
    keepSplitter(1, ui->Splitter1, 0);

    connect(ui->bSelect, &QPushButton::clicked, this, &TfmTaskList::bSelectClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &TfmTaskList::FormClose);
    finishCreate();
}

TfmTaskList::~TfmTaskList() = default;

int TfmTaskList::Execute(QWidget* owner)
{
    return executeForm(fmTaskList, owner);
}

void TfmTaskList::FormCreate()
{
    FirstActivation = true;
    // The master opens before its detail, and FormClose closes them in the reverse order.
    dstProg->open();
    dstTask->open();
}

QList<DBGrid*> TfmTaskList::sortedGrids() const
{
    return {ui->ehProgList, ui->ehTaskList};
}

void TfmTaskList::FormClose()
{
    dstTask->close();
    dstProg->close();
}

void TfmTaskList::loadRegulation(int testCode)
{
    data::DataSet row;
    openTaskRow(row, TaskRegulationSql, QStringLiteral("TestCode"), testCode);
    // A missing regulation leaves CurTestCode 0, which the choice header treats as none chosen,
    // and clears the name and next-date values it would show.
    if (!row.isEmpty()) {
        StoreTesterRegulation(&row);
        return;
    }
    CurTestCode = 0;
    CurTestName.clear();
    CurNextDate = 0;
    CurShowNextDate = false;
}

void TfmTaskList::bSelectClick()
{
    // An empty detail means the current programme has no templates, so nothing is opened.
    if (dstTask->isEmpty())
        return taskNotice(this,
                          QStringLiteral("Выберите шаблон теста: у текущей программы шаблонов "
                                         "нет."));
    const int taskCode = dstTask->fieldByName(QStringLiteral("TASKCODE")).asInteger();
    const QString taskName = dstTask->fieldByName(QStringLiteral("TASKNAME")).asString();

    // The test form is made only for a template that can run, and before the template's
    // regulation is read: making it clears the next-test flag (CurShowNextDate).
    TfmLessons* lessons = nullptr;
    QList<TReducedDoc> reduced;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        data::DataSet task;
        openTaskRow(task, TaskTemplateSql, QStringLiteral("TaskCode"), taskCode);
        if (task.isEmpty())
            return taskNotice(this, QStringLiteral("Программа шаблона \"%1\" удалена: тест по нему "
                                                   "начать нельзя.")
                                        .arg(taskName));
        lessons = openForm(fmLessons, this);
        // The examinee is reset, so every template test starts with none chosen.
        CurPersCode = 0;
        CurProgCode = task.fieldByName(QStringLiteral("PROGCODE")).asInteger();
        CurProgLevel = task.fieldByName(QStringLiteral("PROGLEVEL")).asInteger();
        CurProgName = task.fieldByName(QStringLiteral("PROGNAME")).asString();
        loadRegulation(task.fieldByName(QStringLiteral("TESTCODE")).asInteger());
        // The next-date editor is shown only when a regulation was found and it asks for the date.
        lessons->setNextDateShown(CurTestCode > 0 && CurShowNextDate);

        // PlanDocs::Linked is used here, whereas the free-format programme choice in TfmLessons
        // reads PlanDocs::All.
        TestComposition plan(plansource::readProgramme(dm->DB_BTZ, dm->IBTransaction1, CurProgCode,
                                                       CurProgLevel,
                                                       plansource::PlanDocs::Linked));
        // LoadTemplate returns the documents whose template count exceeded what the bank now
        // allows, with their old and new counts.
        reduced =
            plan.LoadTemplate(plansource::readTemplate(dm->DB_BTZ, dm->IBTransaction1, taskCode));
        // The plan waits in the form until an activation puts it in the panel.
        lessons->useTemplate(std::move(plan));
    }
    // The notice comes after the wait cursor is restored and before the lessons form is shown.
    if (!reduced.isEmpty())
        taskNotice(this, taskReducedNotice(reduced));
    // exec() is used because the form was already made and filled above; this list closes once it
    // returns.
    lessons->exec();
    close();
}

} // namespace tester
