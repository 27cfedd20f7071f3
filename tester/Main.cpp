/*
 * Builds the testing program's main window. It gives the base form its titles, its help file name
 * and the three databases it uses, sets up the designer UI and the shared menu, then wires each
 * menu action. Every route handler first checks the databases it needs through ensureDatabase;
 * some also reset Cur… selection globals before opening their form. CheckDB runs a database check
 * through the host, and readIni sets the two edit flags.
 */
#include "Main.h"
#include "ui_Main.h"

#include "CheckDB.h"
#include "FbDatabase.h"
#include "Host.h"
#include "Lessons.h"
#include "ProtList.h"
#include "QCardSet.h"
#include "SetDB_BTZConnect.h"
#include "SetDB_PersConnect.h"
#include "SetDB_ProtConnect.h"
#include "SetLibraryConnect.h"
#include "TaskList.h"
#include "TesterPersList.h"
#include "TesterTestTypePolicy.h"
#include "dmMain.h"

#include <QSettings>

// Reset to nullptr by the destructor, so TesterHost::checkConnection answers false once the window
// is gone.
TfmMain* fmMain = nullptr;

TfmMain::TfmMain(QWidget* parent)
    : TMainFormBase(parent,
                    {QStringLiteral("Программный комплекс для автоматизированного обучения\r\n"
                                    "и проверки знаний персонала \"DODO-Vuzazoz\"\r\n"
                                    "Модуль тестирования"),
                     QStringLiteral("Модуль тестирования"),
                     QStringLiteral("RAZU_OT.pdf"),
                     {DatabaseKind::QuestionBank, DatabaseKind::Personnel, DatabaseKind::Protocols},
                     true}),
      ui(std::make_unique<Ui::TfmMain>())
{
    ui->setupUi(this);
    // Comes after setupUi because the shared menu is built on the actions setupUi creates.
    setupCommonMenu(*ui);

    connect(ui->nDataTestingFree, &QAction::triggered, this, &TfmMain::nDataTestingFreeClick);
    connect(ui->nDataTestingTempl, &QAction::triggered, this, &TfmMain::nDataTestingTemplClick);
    connect(ui->nDataTestingSetTicket, &QAction::triggered, this,
            &TfmMain::nDataTestingSetTicketClick);
    connect(ui->nDataTestingProtocol, &QAction::triggered, this,
            &TfmMain::nDataTestingProtocolClick);
    connect(ui->nDataTestingReglam, &QAction::triggered, this, &TfmMain::nDataTestingReglamClick);
    connect(ui->nStudent, &QAction::triggered, this, &TfmMain::nStudentClick);
    // The settings actions have no handler of their own: each opens its dialog through a
    // showSettingsDialog instantiation.
    connect(ui->nSetDBBTZ, &QAction::triggered, this, &showSettingsDialog<TfmSetDB_BTZConnect>);
    connect(ui->nSetDBPers, &QAction::triggered, this, &showSettingsDialog<TfmSetDB_PersConnect>);
    connect(ui->nSetDBProt, &QAction::triggered, this, &showSettingsDialog<TfmSetDB_ProtConnect>);
    connect(ui->nSetLib, &QAction::triggered, this, &showSettingsDialog<TfmSetLibraryConnect>);

    // FormCreate runs last, after every action is connected.
    FormCreate();
}

TfmMain::~TfmMain()
{
    if (fmMain == this)
        fmMain = nullptr;
}

bool TfmMain::CheckDB(DatabaseKind databaseKind)
{
    // The database is taken from the host by its kind; checkDatabase shows its own messages and
    // answers whether the database is connected.
    return checkDatabase(host()->database(databaseKind), dst, checkDBWording(databaseKind), this);
}

void TfmMain::readIni(QSettings& ini)
{
    // A missing key is read as "0" before iniFlag turns it into a flag. TestOptEdit has no key of
    // its own and always mirrors PersEdit.
    PersEdit =
        iniFlag(ini.value(QStringLiteral("DB_Pers/PersEdit"), QStringLiteral("0")).toString());
    TestOptEdit = PersEdit;
}

// Every test route needs the question bank and, for the protocol the examination writes at
// its end, the protocol database: both are checked before anything opens.

void TfmMain::nDataTestingFreeClick()
{
    // The || stops at the first failure, so the protocol database is not checked when the question
    // bank fails.
    if (!ensureDatabase(DatabaseKind::QuestionBank) || !ensureDatabase(DatabaseKind::Protocols))
        return;
    // The current test, program and person codes are cleared only once both checks have passed.
    CurTestCode = 0;
    CurProgCode = 0;
    CurPersCode = 0;
    TfmLessons::Execute(this);
}

void TfmMain::nDataTestingTemplClick()
{
    if (ensureDatabase(DatabaseKind::QuestionBank) && ensureDatabase(DatabaseKind::Protocols))
        tester::TfmTaskList::Execute(this);
}

void TfmMain::nDataTestingSetTicketClick()
{
    // Unlike the free route, these codes are cleared even when a check below fails.
    CurTestCode = 0;
    CurPersCode = 0;
    if (ensureDatabase(DatabaseKind::QuestionBank) && ensureDatabase(DatabaseKind::Protocols))
        tester::TfmQCardSet::Execute(this);
}

void TfmMain::nDataTestingProtocolClick()
{
    // Viewing protocols needs only the protocol database.
    if (ensureDatabase(DatabaseKind::Protocols))
        TfmProtList::Execute(this, FormMode::View);
}

void TfmMain::nDataTestingReglamClick()
{
    if (!ensureDatabase(DatabaseKind::QuestionBank))
        return;
    // The current test code is cleared only after the question bank check has passed.
    CurTestCode = 0;
    TfmTestTypeList::Execute(this, testerTestTypePolicy());
}

void TfmMain::nStudentClick()
{
    // The person list needs only the personnel database.
    if (ensureDatabase(DatabaseKind::Personnel))
        TTesterPersList::Execute(this);
}
