/*
 * Runs the free-format and template test-choice form. A TPlanPanel shows the programme's themes
 * and document counts, and a TChoiceHeader handles the examinee, the regulation and the dates.
 * bTestClick packs the globals and the plan into a TestChoice for the examination entry. A
 * template plan waits in m_template until an activation with a programme chosen moves it into the
 * panel.
 */
#include "Lessons.h"
#include "ui_Lessons.h"

#include "ChoiceHeader.h"
#include "DBGrid.h"
#include "Dialogs.h"
#include "ExamEntry.h"
#include "MemTable.h"
#include "PlanPanel.h"
#include "PlanSource.h"
#include "TestChoice.h"
#include "TesterProgList.h"
#include "dmMain.h"

#include <QGuiApplication>
#include <QScopeGuard>

QPointer<TfmLessons> fmLessons;

TfmLessons::TfmLessons(QWidget* owner) : TBaseForm(owner), ui(std::make_unique<Ui::TfmLessons>())
{
    ui->setupUi(this);
    m_panel = new TPlanPanel(this, {ui->ehTemaList, ui->ehDoc, ui->bGruop, ui->bUnGroup,
                                    ui->lbQuestCnt, ui->lbQuestTemSel, ui->lbQuestSel, nullptr});
    m_header = new TChoiceHeader(this, {ui->lbFio, ui->lbFirm, ui->lbPost, ui->lbTitle, ui->bPers,
                                        ui->bTestType, ui->dtDate, ui->dtNextDate, ui->stNextDate});
    ui->Splitter1->setSizes({170, 400});
    keepSplitter(1, ui->Splitter1, 0);

    connect(ui->bProg, &QToolButton::clicked, this, &TfmLessons::bProgClick);
    connect(ui->bTest, &QPushButton::clicked, this, &TfmLessons::bTestClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &TfmLessons::FormClose);
    finishCreate();
}

TfmLessons::~TfmLessons() = default;

int TfmLessons::Execute(QWidget* owner)
{
    return executeForm(fmLessons, owner);
}

void TfmLessons::useTemplate(TestComposition plan)
{
    setWindowTitle(QStringLiteral("Формирование теста на основе шаблона"));
    ui->bProg->hide();
    m_template = std::move(plan);
}

void TfmLessons::setNextDateShown(bool shown)
{
    m_header->setNextDateShown(shown);
}

void TfmLessons::FormCreate()
{
    FirstActivation = true;
    // This clearing is why TfmTaskList reads a template's regulation only after it has made this
    // form.
    CurShowNextDate = false;
}

QList<DBGrid*> TfmLessons::sortedGrids() const
{
    return {};
}

void TfmLessons::FormActivate()
{
    m_header->showChoice();
    if (CurProgCode > 0) {
        ui->lbProg->setText(CurProgName);
        m_panel->setPlan(std::move(m_template));
        // m_template is emptied after the hand-over, so a template plan reaches the panel at most
        // once.
        m_template.Clear();
    }
}

void TfmLessons::bProgClick()
{
    pickFromForm<TfmProgList, TTesterProgList>(fmProgList, this);
    if (CurProgCode <= 0)
        return;
    ui->lbProg->setText(CurProgName);
    // The scope guard restores the cursor even if reading the programme throws.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // Whatever happens below, no plan of another programme stays on show.
    m_panel->setPlan({});
    // PlanDocs::All is used here, whereas the template path in TfmTaskList reads the programme
    // with PlanDocs::Linked.
    m_panel->setPlan(TestComposition(plansource::readProgramme(
        dm->DB_BTZ, dm->IBTransaction1, CurProgCode, CurProgLevel, plansource::PlanDocs::All)));
}

void TfmLessons::bTestClick()
{
    if (!m_header->checkRegulationAndExaminee())
        return;
    const TestComposition& plan = m_panel->plan();
    // The checks run regulation, examinee, programme, themes, then counts; the first failing one
    // is shown and nothing starts.
    if (CurProgCode <= 0)
        return m_header->refuse(QStringLiteral("Выберите ПРОГРАММУ"));
    if (plan.IsEmpty())
        return m_header->refuse(QStringLiteral("Выберите ТЕМЫ"));
    // A result of 0 means themes are present but no document was given a question count.
    if (plan.Selected() == 0)
        return m_header->refuse(QStringLiteral("Задайте количество вопросов по документам"));
    if (!dlg::ask(dlg::WarningCaption, QStringLiteral("Вы готовы начать тестирование?"),
                  dlg::Icon::Question, this, dlg::DefaultButton::Positive))
        return;

    // False marks a plan-based test; the ticket-set form sets it to true.
    QCardMode = false;
    TestChoice choice;
    choice.Regulation = CurRegulation();
    choice.Examinee = CurExaminee();
    choice.ProgCode = CurProgCode;
    choice.ProgLevel = CurProgLevel;
    choice.ProgName = CurProgName;
    choice.Plan = plan;
    choice.QuestSel = plan.Selected();
    choice.TestDate = m_header->testDate();
    choice.NextDate = m_header->nextDate();
    // Run returns after the modal examination closes, and close() then dismisses this choice form.
    examEntry().Run(this, choice);
    close();
}

void TfmLessons::FormClose()
{
    // The panel's in-memory tables are closed whenever the dialog finishes, whatever its result.
    m_panel->MTDoc->close();
    m_panel->MTTema->close();
}
