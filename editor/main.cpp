/*
 * Starts the content program. It builds the application with its translations, logging and shared
 * resources, and exits with 1 when claimSingleInstance returns no guard for the three programs. It
 * then installs the editor host and creates the data module and the main form. Behind a splash it
 * gives the three databases the deployment's credentials, and then runs the event loop.
 */
#include "Main.h"
#include "Application.h"
#include "CommonResources.h"
#include "EditorHost.h"
#include "FbDatabase.h"
#include "LogResponder.h"
#include "Splash.h"
#include "StartUp.h"
#include "Translations.h"
#include "dmMain.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    installQtTranslations();
    LogResponder::installFromEnvironment();
    initCommonResources();

    auto guard = claimSingleInstance({testingProgram(), trainingProgram(), contentProgram()});
    if (!guard)
        return 1;

    setApplicationTitle(QStringLiteral("DODO - Модуль управления контентом"));
    EditorHost editorHost;
    setHost(&editorHost);

    // dm is parented to the application, so Qt deletes it with app; fmMain has no parent and is
    // deleted by hand after exec returns.
    dm = new Tdm(&app);
    fmMain = new TfmMain;

    auto* splash = new TSplashForm;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    const fb::Credentials credentials = fb::Credentials::fromDeployment(editorHost.paths().ExeDir);
    for (fb::Database* db : {dm->DB_BTZ, dm->DB_Person, dm->DB_Prot})
        db->setCredentials(credentials);

    splash->hide();
    delete splash;

    fmMain->show();
    const int result = app.exec();
    delete fmMain;
    guard->StopListening();
    return result;
}
