#pragma once

#include "unique_utils.h"

#include <QList>
#include <QString>
#include <memory>

// A program of the suite and the warning shown when it is found running.
struct SuiteProgram
{
    QString key;
    QString runningMessage;
};

const SuiteProgram& contentProgram();   // "RiduZuzuvu"
const SuiteProgram& testingProgram();   // "RoviZarira"
const SuiteProgram& trainingProgram();  // "ZudiRovuruv"

// Probes the other programs in the given order, then the own program (the last entry).
// When one answers, shows its warning ("Предупреждение", one OK button) and returns
// nullptr: the caller ends with exit code 1. Otherwise returns the own guard, listening.
std::unique_ptr<TUniqueInstance> claimSingleInstance(const QList<SuiteProgram>& probeOrder);
