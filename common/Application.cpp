#include "Application.h"

#include "Dialogs.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showException(error);
    } catch (...) {
        showException(std::runtime_error("Неизвестная ошибка"));
    }
    return false;
}

void TApplication::showException(const std::exception& error)
{
    dlg::message(applicationDisplayName(), QString::fromUtf8(error.what()), dlg::Icon::Error);
}
