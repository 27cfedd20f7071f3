/*
 * Starts the training program step by step. It claims a single instance against the suite's three
 * programs, then sets the title and host before the data module and main form are built. It sets
 * the question bank's credentials while the splash shows, then runs the event loop until exit.
 */
#include "Main.h"
#include "Application.h"
#include "CommonResources.h"
#include "FbDatabase.h"
#include "LogResponder.h"
#include "Splash.h"
#include "StartUp.h"
#include "TrainerHost.h"
#include "Translations.h"
#include "dmMain.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    installQtTranslations();
    LogResponder::installFromEnvironment();
    initCommonResources();

    auto guard = claimSingleInstance({contentProgram(), testingProgram(), trainingProgram()});
    // When the claim fails, the program exits with 1 before anything is built.
    if (!guard)
        return 1;

    setApplicationTitle(QStringLiteral("DODO - Модуль обучения"));
    TrainerHost trainerHost;
    setHost(&trainerHost);

    dm = new Tdm(&app);
    fmMain = new TfmMain;

    auto* splash = new TSplashForm;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    dm->DB_BTZ->setCredentials(fb::Credentials::fromDeployment(trainerHost.paths().ExeDir));

    splash->hide();
    delete splash;

    // The main form is deleted after the loop, and only then does the guard stop listening.
    fmMain->show();
    const int result = app.exec();
    delete fmMain;
    guard->StopListening();
    return result;
}
