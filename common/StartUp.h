#pragma once

#include "unique_utils.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// A program of the suite and the warning shown when it is found running.
struct SuiteProgram
{
    QString key;
    QString runningMessage;
};

const SuiteProgram& contentProgram();  // "RiduZuzuvu"
const SuiteProgram& testingProgram();  // "RoviZarira"
const SuiteProgram& trainingProgram(); // "ZudiRovuruv"

// Probes the other programs in the given order, then the own program (the last entry).
// When one answers, shows its warning ("Предупреждение", one OK button) and returns
// nullptr: the caller ends with exit code 1. Otherwise returns the own guard, listening.
std::unique_ptr<TUniqueInstance> claimSingleInstance(const QList<SuiteProgram>& probeOrder);

class Host;
class QMainWindow;
class TApplication;
namespace fb {
class Database;
}

// What a program makes once it may start: its data module and main form.
struct ProgramForms
{
    QMainWindow* mainForm;          // freed when the program ends
    QList<fb::Database*> databases; // given the deployment's credentials
};

// The start-up sequence of every program of the suite, on the application object: Qt's
// translations and the default locale (programLocale()), the dialog log when asked for, the
// shared resources; the single-instance
// guard (claimSingleInstance; exit code 1 when refused); the title and the host; then create()
// makes the data module and the main form, the splash form shows while the databases get
// their credentials, and the main form runs until it closes; then the database client shuts
// down (fb::shutdownClient) and the guard stops.
int runProgram(TApplication& app, const QList<SuiteProgram>& probeOrder, const QString& title,
               Host& programHost, const std::function<ProgramForms()>& create);
