/*
 * Builds the content program's main window, wires each menu action to a handler, and checks
 * databases on demand. Every list command first makes sure its database is connected, then sets
 * any shared globals the list reads and opens it modally with this window as owner. CheckDB
 * reconnects a database and, for the question bank only, refreshes CurLevel, which the level view
 * command later reports.
 */
#include "Main.h"
#include "ui_Main.h"

#include "CheckDB.h"
#include "DocList.h"
#include "EditorProgList.h"
#include "EditorSetDB_BTZConnect.h"
#include "FbDatabase.h"
#include "FirmList.h"
#include "Host.h"
#include "PersList.h"
#include "PostList.h"
#include "ProgCopy.h"
#include "ProgPrint.h"
#include "ProtList.h"
#include "QCardSet.h"
#include "Quest.h"
#include "QuestProg.h"
#include "SetDB_PersConnect.h"
#include "SetDB_ProtConnect.h"
#include "SetLibraryConnect.h"
#include "TaskList.h"
#include "TemaList.h"
#include "TestTypePolicy.h"
#include "dmMain.h"

#include "Dialogs.h"

TfmMain* fmMain = nullptr;

// The base receives the long and short window titles, a document file name and the three database
// kinds this program works with.
TfmMain::TfmMain(QWidget* parent)
    : TMainFormBase(
          parent, {QStringLiteral("Программный комплекс для автоматизированного обучения\r\n"
                                  "и проверки знаний персонала \"DODO-Vuzazoz\"\r\n"
                                  "Модуль управления контентом"),
                   QStringLiteral("Модуль управления контентом"),
                   QStringLiteral("RiduZuzuvu.pdf"),
                   {DatabaseKind::QuestionBank, DatabaseKind::Personnel, DatabaseKind::Protocols}}),
      ui(std::make_unique<Ui::TfmMain>())
{
    ui->setupUi(this);
    // Runs after setupUi() because the shared menu is built from the actions that setupUi()
    // creates.
    setupCommonMenu(*ui);

    connect(ui->nBTZDocument, &QAction::triggered, this, &TfmMain::nBTZDocumentClick);
    connect(ui->nBTZTema, &QAction::triggered, this, &TfmMain::nBTZTemaClick);
    connect(ui->nBTZTest, &QAction::triggered, this, &TfmMain::nBTZTestClick);
    connect(ui->nTrainingProg, &QAction::triggered, this, &TfmMain::nTrainingProgClick);
    connect(ui->nTrainingProgCopyTaskSet, &QAction::triggered, this,
            &TfmMain::nTrainingProgCopyTaskSetClick);
    connect(ui->nTrainingProgEnableProgTask, &QAction::triggered, this,
            &TfmMain::nTrainingProgEnableProgTaskClick);
    connect(ui->nTrainingProgPrint, &QAction::triggered, this, &TfmMain::nTrainingProgPrintClick);
    connect(ui->nDataTestingReglam, &QAction::triggered, this, &TfmMain::nDataTestingReglamClick);
    connect(ui->nDataTestingTempl, &QAction::triggered, this, &TfmMain::nDataTestingTemplClick);
    connect(ui->nDataTestingSetTicket, &QAction::triggered, this,
            &TfmMain::nDataTestingSetTicketClick);
    connect(ui->nDataTestingProtocol, &QAction::triggered, this,
            &TfmMain::nDataTestingProtocolClick);
    connect(ui->nStudent, &QAction::triggered, this, &TfmMain::nStudentClick);
    connect(ui->nStudentDepart, &QAction::triggered, this, &TfmMain::nStudentDepartClick);
    connect(ui->nStudentPost, &QAction::triggered, this, &TfmMain::nStudentPostClick);
    // The settings commands open a dialog class directly through the shared template, with no
    // handler of this form in between.
    connect(ui->nSetDBBTZ, &QAction::triggered, this, &showSettingsDialog<TEditorSetDB_BTZConnect>);
    connect(ui->nLevelView, &QAction::triggered, this, &TfmMain::nLevelViewClick);
    connect(ui->nSetDBPers, &QAction::triggered, this, &showSettingsDialog<TfmSetDB_PersConnect>);
    connect(ui->nSetDBProt, &QAction::triggered, this, &showSettingsDialog<TfmSetDB_ProtConnect>);
    connect(ui->nSetLib, &QAction::triggered, this, &showSettingsDialog<TfmSetLibraryConnect>);

    // Called last, once the menu and all connections exist.
    FormCreate();
}

TfmMain::~TfmMain()
{
    // Clears the global only when it still points at this window, so a newer main window keeps its
    // pointer.
    if (fmMain == this)
        fmMain = nullptr;
}

bool TfmMain::CheckDB(DatabaseKind databaseKind)
{
    // The check works through the form's dst dataset and shows its own messages with the wording
    // for that database kind.
    const bool connected =
        checkDatabase(host()->database(databaseKind), dst, checkDBWording(databaseKind), this);
    // The access level is read after the check, outside its error handling.
    if (databaseKind == DatabaseKind::QuestionBank && connected)
        CurLevel = readAccessLevel(dst);
    return connected;
}

// Each command checks its database first; a list over a shared dataset of the data module
// opens that dataset before it shows the list.
void TfmMain::nBTZDocumentClick()
{
    if (!ensureDatabase(DatabaseKind::QuestionBank))
        return;
    dm->dstDoc->open();
    TfmDocList::Execute(this);
}

void TfmMain::nBTZTemaClick()
{
    if (!ensureDatabase(DatabaseKind::QuestionBank))
        return;
    dm->dstTema->open();
    TfmTemaList::Execute(this);
}

void TfmMain::nBTZTestClick()
{
    if (ensureDatabase(DatabaseKind::QuestionBank))
        TfmQuest::Execute(this);
}

void TfmMain::nTrainingProgClick()
{
    if (!ensureDatabase(DatabaseKind::QuestionBank))
        return;
    // The globals are set before the list opens, so every opening starts from program code 0 in
    // edit mode.
    CurProgCode = 0;
    EditMode = true;
    TEditorProgList::Execute(this);
}

void TfmMain::nTrainingProgCopyTaskSetClick()
{
    if (ensureDatabase(DatabaseKind::QuestionBank))
        TfmProgCopy::Execute(this);
}

void TfmMain::nTrainingProgEnableProgTaskClick()
{
    if (ensureDatabase(DatabaseKind::QuestionBank))
        TfmQuestProg::Execute(this);
}

void TfmMain::nTrainingProgPrintClick()
{
    if (ensureDatabase(DatabaseKind::QuestionBank))
        TfmProgPrint::Execute(this);
}

void TfmMain::nDataTestingReglamClick()
{
    if (!ensureDatabase(DatabaseKind::QuestionBank))
        return;
    EditMode = true;
    // Test code is reset to 0 and the content policy is passed, so the type list opens for editing
    // here.
    CurTestCode = 0;
    TfmTestTypeList::Execute(this, contentTestTypePolicy());
}

void TfmMain::nDataTestingTemplClick()
{
    if (!ensureDatabase(DatabaseKind::QuestionBank))
        return;
    EditMode = true;
    TfmTaskList::Execute(this);
}

void TfmMain::nDataTestingSetTicketClick()
{
    if (!ensureDatabase(DatabaseKind::QuestionBank))
        return;
    EditMode = true;
    TfmQCardSet::Execute(this);
}

void TfmMain::nDataTestingProtocolClick()
{
    // Protocols, employees, firms and posts need their own databases, not the question bank.
    if (ensureDatabase(DatabaseKind::Protocols))
        TfmProtList::Execute(this);
}

void TfmMain::nStudentClick()
{
    if (ensureDatabase(DatabaseKind::Personnel))
        TfmPersList::Execute(this);
}

void TfmMain::nStudentDepartClick()
{
    if (ensureDatabase(DatabaseKind::Personnel))
        TfmFirmList::Execute(this);
}

void TfmMain::nStudentPostClick()
{
    if (ensureDatabase(DatabaseKind::Personnel))
        TfmPostList::Execute(this);
}

void TfmMain::nLevelViewClick()
{
    if (!ensureDatabase(DatabaseKind::QuestionBank))
        return;
    // Reports CurLevel as the last successful question-bank check left it.
    dlg::message(QStringLiteral("Сообщение"),
                 QStringLiteral("Текущий уровень доступа к базе данных -- ") +
                     QString::number(CurLevel),
                 dlg::Icon::Information, dlg::Buttons::Ok, this);
}
