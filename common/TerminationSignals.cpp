#include "TerminationSignals.h"

#include "Dialogs.h"
#include "FbShutdown.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_writeEnd = -1;

extern "C" void onTerminationSignal(int signal)
{
    // Only async-signal-safe calls here.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &number, 1);
    errno = savedErrno;
}

// Answers every question negatively without showing it: nobody may be there to answer.
class NoAnswers : public dlg::Responder
{
public:
    dlg::Answer message(const dlg::MessageRequest& request) override
    {
        return dlg::negativeAnswer(request.buttons);
    }
    QString file(const dlg::FileRequest&) override { return QString(); }
};

void closeProgram(QWidget* mainForm)
{
    NoAnswers noAnswers;
    dlg::Responder* previous = dlg::setResponder(&noAnswers);
    // The modal forms, innermost first, as a user leaving them one by one would.
    QSet<QWidget*> seen;
    while (QWidget* form = QApplication::activeModalWidget()) {
        if (seen.contains(form))
            break;
        seen.insert(form);
        if (!form->close())
            form->hide(); // ends its modal loop all the same
    }
    if (mainForm)
        mainForm->close();
    dlg::setResponder(previous);
    // Every event loop ends, the modal ones still on the stack as well.
    QCoreApplication::exit(0);
}

} // namespace

void closeOnTerminationSignals(QWidget* mainForm)
{
    int ends[2];
    if (g_writeEnd >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_writeEnd = ends[1];
    fb::keepClientThroughSignals();

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A hangup ignored from the start (nohup) stays ignored. SIGTERM and SIGINT are always
    // taken: the database client takes them otherwise, ignored or not.
    struct sigaction hangup = {};
    if (::sigaction(SIGHUP, nullptr, &hangup) != 0 || hangup.sa_handler != SIG_IGN)
        ::sigaction(SIGHUP, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);

    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, mainForm);
    QObject::connect(notifier, &QSocketNotifier::activated, mainForm,
                     [notifier, form = QPointer<QWidget>(mainForm)] {
                         unsigned char numbers[64];
                         while (::read(notifier->socket(), numbers, sizeof numbers) > 0) {
                         }
                         // Once: the close may take a moment, and a second signal within it
                         // asks for nothing more.
                         notifier->setEnabled(false);
                         closeProgram(form);
                     });
}

void ignoreTerminationSignals()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal : {SIGHUP, SIGTERM, SIGINT})
        ::sigaction(signal, &ignore, nullptr);
}
