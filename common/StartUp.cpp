#include "StartUp.h"

#include "Dialogs.h"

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
