#pragma once

#include "Dialogs.h"

#include <QString>

// Answers every dialog without showing it and appends what was asked to a file, one line
// per request ("message<TAB>caption<TAB>text<TAB>icon" or "file<TAB>title"). Text line breaks
// are written as "\n". Used when a whole program runs under test (the test harness names
// the file in the environment); a message box gets its negative answer, a file dialog none.
class LogResponder : public dlg::Responder
{
public:
    explicit LogResponder(const QString& logFile);
    dlg::Answer message(const dlg::MessageRequest& request) override;
    QString file(const dlg::FileRequest& request) override;

    // Installs a LogResponder when the environment variable DODO_DIALOG_LOG names a file.
    static void installFromEnvironment();

private:
    void append(const QString& line);
    QString m_file;
};
