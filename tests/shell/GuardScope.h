#pragma once

#include "unique_utils.h"

#include <QProcessEnvironment>
#include <memory>

// The test run keeps its programs' single-instance keys in a scope of its own
// (DODO_GUARD_SCOPE, set when a suite starts). These helpers act as a program outside the run
// would, in no scope: the one a user has open on this machine.
namespace guardscope {

inline constexpr char Variable[] = "DODO_GUARD_SCOPE";

// A guard made outside the run's scope.
inline std::unique_ptr<TUniqueInstance> outside(const QString& key)
{
    const QByteArray scope = qgetenv(Variable);
    qunsetenv(Variable);
    auto guard = std::make_unique<TUniqueInstance>(key);
    qputenv(Variable, scope);
    return guard;
}

// The environment of a process started outside the run's scope.
inline QProcessEnvironment
outsideEnvironment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    env.remove(QLatin1String(Variable));
    return env;
}

} // namespace guardscope
