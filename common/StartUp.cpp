/*
 * Names the suite's programs by their single-instance keys and runs the start-up every program
 * shares. claimSingleInstance probes each key in turn and keeps only the last guard. runProgram
 * installs translations, locale, logging and resources, claims the guard, sets the title and host,
 * creates the forms, gives the databases their credentials behind a splash, and runs the event
 * loop. After the main form closes, termination signals are ignored, the database client shuts
 * down and the guard stops listening.
 */
#include "StartUp.h"

#include "Application.h"
#include "CommonResources.h"
#include "Dialogs.h"
#include "FbDatabase.h"
#include "FbShutdown.h"
#include "Host.h"
#include "LogResponder.h"
#include "Splash.h"
#include "TerminationSignals.h"
#include "Translations.h"

#include <QMainWindow>

const SuiteProgram& contentProgram()
{
    static const SuiteProgram p{QStringLiteral("RiduZuzuvu"),
                                QStringLiteral("Уже запущен Модуль управления контентом.\r\n"
                                               "Второй модуль запустить нельзя.")};
    return p;
}

const SuiteProgram& testingProgram()
{
    static const SuiteProgram p{QStringLiteral("RoviZarira"),
                                QStringLiteral("Уже запущен Модуль тестирования.\r\n"
                                               "Второй модуль запустить нельзя.")};
    return p;
}

const SuiteProgram& trainingProgram()
{
    static const SuiteProgram p{QStringLiteral("ZudiRovuruv"),
                                QStringLiteral("Уже запущен Модуль обучения.\r\n"
                                               "Второй модуль запустить нельзя.")};
    return p;
}

std::unique_ptr<TUniqueInstance> claimSingleInstance(const QList<SuiteProgram>& probeOrder)
{
    std::unique_ptr<TUniqueInstance> guard;
    for (const SuiteProgram& program : probeOrder) {
        // Each probe replaces the previous guard, so only the last entry's guard survives; the own
        // program must therefore be last. An empty probeOrder returns nullptr without any warning,
        // which runProgram turns into exit code 1.
        guard = std::make_unique<TUniqueInstance>(program.key);
        if (guard->IsRunning()) {
            guard.reset();
            dlg::message(QStringLiteral("Предупреждение"), program.runningMessage,
                         dlg::Icon::Warning);
            return nullptr;
        }
    }
    // The last guard probed the own key: it stays and serves it.
    if (guard)
        guard->StartListening();
    return guard;
}

int runProgram(TApplication& app, const QList<SuiteProgram>& probeOrder, const QString& title,
               Host& programHost, const std::function<ProgramForms()>& create)
{
    installQtTranslations();
    QLocale::setDefault(programLocale());
    LogResponder::installFromEnvironment();
    initCommonResources();

    auto guard = claimSingleInstance(probeOrder);
    if (!guard)
        return 1;

    setApplicationTitle(title);
    setHost(&programHost);
    // create() runs after setHost, so the forms it makes can already reach the host.
    const ProgramForms forms = create();

    auto* splash = new TSplashForm;
    splash->show();
    // The event loop is not running yet, so repaint and processEvents draw the splash before the
    // credentials are set.
    splash->repaint();
    QCoreApplication::processEvents();

    const fb::Credentials credentials = fb::Credentials::fromDeployment(programHost.paths().ExeDir);
    for (fb::Database* db : forms.databases)
        db->setCredentials(credentials);

    splash->hide();
    delete splash;

    closeOnTerminationSignals(forms.mainForm);
    forms.mainForm->show();
    const int result = app.exec();
    delete forms.mainForm;
    // The program has closed; the database client ends next, then the process.
    ignoreTerminationSignals();
    fb::shutdownClient();
    guard->StopListening();
    return result;
}
