#pragma once

#include <QApplication>

// The application object of each program. An error that no handler caught ends up here
// and is shown in an error box instead of ending the program (the default error report).
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error that reached the top of an event handler.
    static void showException(const std::exception& error);
};

// The program's title ("DODO - Модуль управления контентом"): the main window's caption, the
// caption of the default error report and the name of the per-user settings folder. It is
// not Qt's application display name, which Qt would append to every window's caption.
QString applicationTitle();
void setApplicationTitle(const QString& title);
