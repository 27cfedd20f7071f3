/*
 * Keeps the program's title in a function-local static, and gives TApplication's event dispatch a
 * catch-all that shows any escaping error in a box captioned with that title.
 */
#include "Application.h"

#include "ErrorBox.h"

namespace {
QString& title()
{
    static QString value;
    return value;
}
} // namespace

QString applicationTitle()
{
    return title();
}

void setApplicationTitle(const QString& value)
{
    title() = value;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        // The event that threw is reported as not handled (false), and the program keeps running.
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
    dlg::showError(error, nullptr, QString(), applicationTitle());
}
