/*
 * Edits one test template. The constructor creates sqlTaskEdit on IBTransaction2 and the
 * TPlanPanel over the theme and document grids. FormCreate reads the shared EditMode, CurTestCode,
 * CurProgCode and CurProgLevel, then loads the programme's plan and the stored template into the
 * panel. bSaveClick checks the row and the choices, then has storeTemplate write the Task row and
 * replace its TaskList rows in one UnitOfWork. showStored then takes the list's dataset out of
 * edit and shows the stored row, and FormClose closes the panel's memory tables.
 */
#include "TaskCard.h"
#include "ui_TaskCard.h"

#include "BankLookUp.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "MemTable.h"
#include "PlanPanel.h"
#include "PlanSource.h"
#include "SqlCommand.h"
#include "TestTypeList.h"
#include "TestTypePolicy.h"
#include "UnitOfWork.h"
#include "dmMain.h"

namespace {

const QString SaveInterrupted = QStringLiteral("Сохранение прервано!");

const QString TestNameSelect =
    QStringLiteral("Select TestName from TestOpt where TestCode= :TestCode");
const QString ProgNameSelect = QStringLiteral(
    "Select ProgName from Programm where ProgCode= :ProgCode AND ProgLevel= :ProgLevel");
const QString TaskInsert =
    QStringLiteral("insert into Task (TASKCODE, TASKNAME, PROGCODE, PROGLEVEL, TESTCODE) values "
                   "(:TaskCode, :TaskName, :ProgCode, :ProgLevel, :TestCode)");
const QString TaskUpdate =
    QStringLiteral("update Task set TASKNAME = :TaskName, PROGCODE = :ProgCode, PROGLEVEL = "
                   ":ProgLevel, TESTCODE = :TestCode where TASKCODE = :TaskCode");
const QString TaskListDelete = QStringLiteral("Delete from TaskList where TaskCode= :TaskCode");
const QString TaskListInsert = QStringLiteral(
    "Insert into TaskList (TaskCode, TemaCode, TemaLevel, DocCode, DocLevel, QuestCnt, Grp) "
    "values (:TaskCode, :TemaCode, :TemaLevel, :DocCode, :DocLevel, :QuestCnt, :Grp)");

// The one value a one-row select gives; an empty string when there is no row.
QString readName(const QString& sql, const QVariantMap& params)
{
    // A NULL value in that first column also yields an empty string.
    return firstValue(sql, params).value_or(QVariant()).toString();
}

} // namespace

QPointer<TfmTaskCard> fmTaskCard;

TfmTaskCard::TfmTaskCard(QWidget* owner, data::DataSet* dstTask)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmTaskCard>()), m_dstTask(dstTask)
{
    ui->setupUi(this);
    // The form is the command's parent. It runs on IBTransaction2, the same transaction that
    // storeTemplate's unit of work uses.
    sqlTaskEdit = new data::SqlCommand(this);
    sqlTaskEdit->setObjectName(QStringLiteral("sqlTaskEdit"));
    sqlTaskEdit->setTransaction(dm->IBTransaction2);

    m_panel =
        new TPlanPanel(this, {ui->ehTemaList, ui->ehDoc, ui->bGruop, ui->bUnGroup, ui->lbQuestCnt,
                              ui->lbQuestTemSel, ui->lbQuestSel, ui->lbDocCnt});
    // The themes' panel keeps its design height, the documents take the rest of the form.
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 1);
    ui->Splitter1->setSizes({270, 390});
    keepSplitter(1, ui->Splitter1, 0);

    connect(ui->bTestType, &QToolButton::clicked, this, &TfmTaskCard::bTestTypeClick);
    connect(ui->bSave, &QPushButton::clicked, this, &TfmTaskCard::bSaveClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    // The panel's memory tables are closed however the dialog ends, whether by save, by Выход or
    // by the window's close button.
    connect(this, &QDialog::finished, this, &TfmTaskCard::FormClose);
    finishCreate();
}

TfmTaskCard::~TfmTaskCard() = default;

int TfmTaskCard::Execute(QWidget* owner, data::DataSet* dstTask)
{
    return executeForm(fmTaskCard, owner, dstTask);
}

void TfmTaskCard::FormCreate()
{
    // The edit state is fixed for the form's whole life. When it is off, only viewing and Выход
    // remain.
    m_templateEditable = EditMode;
    if (!m_templateEditable) {
        setWindowTitle(QStringLiteral("Просмотр шаблона теста"));
        for (QWidget* w : {static_cast<QWidget*>(ui->bTestType), static_cast<QWidget*>(ui->bProg),
                           static_cast<QWidget*>(ui->bGruop), static_cast<QWidget*>(ui->bUnGroup)})
            w->setEnabled(false);
        ui->bSave->hide();
        m_panel->setEditable(false);
    }
    // A code of 0 or below means no regulation has been chosen, and the title is left as designed.
    if (CurTestCode > 0)
        ui->lbTitle->setText(readName(TestNameSelect, {{QStringLiteral("TestCode"), CurTestCode}}));
    // Without a programme the panel stays without a plan and lbProg is left unset.
    if (CurProgCode <= 0)
        return;
    ui->lbProg->setText(readName(ProgNameSelect, {{QStringLiteral("ProgCode"), CurProgCode},
                                                  {QStringLiteral("ProgLevel"), CurProgLevel}}));
    // The plan holds the programme's themes with their linked documents, read on IBTransaction1.
    // The template's stored rows for this TASKCODE are then laid over it.
    TestComposition plan(plansource::readProgramme(dm->DB_BTZ, dm->IBTransaction1, CurProgCode,
                                                   CurProgLevel, plansource::PlanDocs::Linked));
    plan.LoadTemplate(
        plansource::readTemplate(dm->DB_BTZ, dm->IBTransaction1,
                                 m_dstTask->fieldByName(QStringLiteral("TASKCODE")).asInteger()));
    // From here on the plan is reached only through m_panel->plan().
    m_panel->setPlan(std::move(plan));
    ui->lbTemaCnt->setText(QString::number(m_panel->plan().TemaCount()));
}

void TfmTaskCard::FormClose()
{
    m_panel->MTDoc->close();
    m_panel->MTTema->close();
}

void TfmTaskCard::bTestTypeClick()
{
    // Cleared so that contentTestTypePolicy opens the regulation list for picking only. The pick
    // comes back in CurTestCode and CurTestName, and EditMode stays off afterwards.
    EditMode = false;
    TfmTestTypeList::Pick(this, contentTestTypePolicy());
    if (CurTestCode > 0)
        ui->lbTitle->setText(CurTestName);
}

void TfmTaskCard::bSaveClick()
{
    if (!m_templateEditable)
        return;
    // The template's row is stored as the list holds it: what the list requires of a row (its
    // name) it requires here, naming the field by the column's title.
    try {
        // A row missing a required field throws here, before any check below or any write.
        m_dstTask->validateRequired();
    } catch (const std::exception& error) {
        dlg::showError(error, this, SaveInterrupted);
        return;
    }
    const auto refuse = [this](const QString& text) {
        dlg::message(dlg::NoticeCaption, text, dlg::Icon::Information, dlg::Buttons::Ok, this);
    };
    // Checked in order: regulation, then programme, then at least one template row. Each refusal
    // is only a notice, and the form stays open with its plan.
    if (CurTestCode <= 0)
        return refuse(QStringLiteral("Выберите РЕГЛАМЕНТ ТЕСТИРОВАНИЯ"));
    if (CurProgCode <= 0)
        return refuse(QStringLiteral("Выберите ПРОГРАММУ"));
    if (m_panel->plan().TemplateRows().isEmpty())
        return refuse(QStringLiteral("Задайте количество вопросов по документам"));

    try {
        // A failed store leaves the form open with its plan, so the save can be tried again.
        storeTemplate();
    } catch (const std::exception& error) {
        dlg::showError(error, this, SaveInterrupted);
        return;
    }
    try {
        // The data is already stored at this point, so a failure to show it is reported without
        // "Сохранение прервано!" and the form still closes.
        showStored();
    } catch (const std::exception& error) {
        dlg::showError(error, this);
    }
    close();
}

void TfmTaskCard::storeTemplate()
{
    // Every statement below runs in this unit. An exception before work.commit() leaves none of
    // them committed.
    data::UnitOfWork work(dm->IBTransaction2);
    const int taskCode = m_dstTask->fieldByName(QStringLiteral("TASKCODE")).asInteger();

    // The template's row goes with its rows, as the list holds it: new, renamed or as read.
    const bool created = m_dstTask->state() == data::DataSetBase::State::Insert;
    // An inserted list row gets TaskInsert and any other row gets TaskUpdate; both take the same
    // five parameter names.
    sqlTaskEdit->setSql(created ? TaskInsert : TaskUpdate);
    sqlTaskEdit->clearParams();
    sqlTaskEdit->setParam(QStringLiteral("TaskName"),
                          m_dstTask->fieldByName(QStringLiteral("TASKNAME")).value());
    sqlTaskEdit->setParam(QStringLiteral("ProgCode"), CurProgCode);
    sqlTaskEdit->setParam(QStringLiteral("ProgLevel"), CurProgLevel);
    sqlTaskEdit->setParam(QStringLiteral("TestCode"), CurTestCode);
    // TaskCode is not set again below: this binding also serves TaskListDelete and every
    // TaskListInsert.
    sqlTaskEdit->setParam(QStringLiteral("TaskCode"), taskCode);
    sqlTaskEdit->execute();
    // Another user deleted the template meanwhile: its rows would have nothing to belong to.
    if (!created && sqlTaskEdit->rowsAffected() == 0)
        throw data::RecordGone();

    // The template's old rows are removed before its current rows are written, so the stored rows
    // are exactly the plan's TemplateRows.
    sqlTaskEdit->setSql(TaskListDelete);
    sqlTaskEdit->execute();

    sqlTaskEdit->setSql(TaskListInsert);
    for (const TTaskRow& row : m_panel->plan().TemplateRows()) {
        sqlTaskEdit->setParam(QStringLiteral("TemaCode"), row.TemaCode);
        sqlTaskEdit->setParam(QStringLiteral("TemaLevel"), row.TemaLevel);
        sqlTaskEdit->setParam(QStringLiteral("DocCode"), row.DocCode);
        sqlTaskEdit->setParam(QStringLiteral("DocLevel"), row.DocLevel);
        sqlTaskEdit->setParam(QStringLiteral("QuestCnt"), row.QuestCnt);
        sqlTaskEdit->setParam(QStringLiteral("Grp"), row.Grp);
        sqlTaskEdit->execute();
    }
    work.commit();
}

// The list's row, new or renamed there, was stored by the save: the list leaves its edit
// and shows the row as it is stored now.
void TfmTaskCard::showStored()
{
    // Both the key and whether the row is new are read before cancel, because cancel ends the
    // Insert state.
    const int taskCode = m_dstTask->fieldByName(QStringLiteral("TASKCODE")).asInteger();
    const bool created = m_dstTask->state() == data::DataSetBase::State::Insert;
    // The typed buffer is discarded: what the list shows next comes from the database.
    if (m_dstTask->isEditing())
        m_dstTask->cancel();
    if (created) {
        // After cancel, a new row exists only in the database. Reopening the list and locating it
        // by its key shows the row and makes it current again.
        m_dstTask->close();
        m_dstTask->open();
        m_dstTask->locate(QStringLiteral("TASKCODE"), taskCode);
    } else {
        // For an existing row, the list's refresh statement re-reads just that row by TASKCODE.
        m_dstTask->refresh();
    }
}
