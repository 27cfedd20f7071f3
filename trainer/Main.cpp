/*
 * Builds the training program's main window. The base class gets the window texts, a PDF file
 * name, the question bank as the one database and a flag. The menu actions are wired to handlers,
 * and FormCreate runs last. Both study handlers first make sure the question bank is available,
 * and the library handler opens the catalogue file only when it exists. fmMain is a global pointer
 * to the window, cleared by the destructor.
 */
#include "Main.h"
#include "ui_Main.h"

#include "CheckDB.h"
#include "Dialogs.h"
#include "Host.h"
#include "QCardSetSel.h"
#include "SetDB_BTZConnect.h"
#include "SetLibraryConnect.h"
#include "ShowCatalog.h"
#include "TrainerProgList.h"
#include "dmMain.h"

#include <QFileInfo>

TfmMain* fmMain = nullptr;

TfmMain::TfmMain(QWidget* parent)
    : TMainFormBase(parent,
                    {QStringLiteral("Программный комплекс для автоматизированного обучения\r\n"
                                    "и проверки знаний персонала \"DODO-Vuzazoz\"\r\n"
                                    "Модуль обучения"),
                     QStringLiteral("Модуль обучения"),
                     QStringLiteral("RAZU_OT.pdf"),
                     {DatabaseKind::QuestionBank},
                     true}),
      ui(std::make_unique<Ui::TfmMain>())
{
    ui->setupUi(this);
    // setupCommonMenu works on the actions that setupUi creates, so it has to come after it.
    setupCommonMenu(*ui);

    connect(ui->nStudyProg, &QAction::triggered, this, &TfmMain::nStudyProgClick);
    connect(ui->nStudyBil, &QAction::triggered, this, &TfmMain::nStudyBilClick);
    connect(ui->nStudyLib, &QAction::triggered, this, &TfmMain::nStudyLibClick);
    connect(ui->nSetDBBTZ, &QAction::triggered, this, &showSettingsDialog<TfmSetDB_BTZConnect>);
    connect(ui->nSetLib, &QAction::triggered, this, &showSettingsDialog<TfmSetLibraryConnect>);

    FormCreate();
}

TfmMain::~TfmMain()
{
    // The pointer is cleared only when it points at this window, so destroying another TfmMain
    // leaves it alone.
    if (fmMain == this)
        fmMain = nullptr;
}

bool TfmMain::CheckDB()
{
    return checkDatabase(dm->DB_BTZ, dst, trainingCheckDBWording(), this);
}

void TfmMain::nStudyProgClick()
{
    // If the question bank cannot be made available, nothing is opened.
    if (!ensureDatabase(DatabaseKind::QuestionBank))
        return;
    TTrainerProgList::Execute(this);
}

void TfmMain::nStudyBilClick()
{
    if (!ensureDatabase(DatabaseKind::QuestionBank))
        return;
    TfmQCardSetSel::Execute(this);
}

void TfmMain::nStudyLibClick()
{
    const QString catalog = host()->paths().LibIndexFile;
    // An empty path, or one naming a folder or nothing at all, leads to the error message instead.
    if (!catalog.isEmpty() && QFileInfo(catalog).isFile()) {
        showCatalog(this, catalog);
        return;
    }
    dlg::message(dlg::ErrorCaption, QStringLiteral("Файл каталога библиотеки не найден"),
                 dlg::Icon::Error, dlg::Buttons::Ok, this);
}
