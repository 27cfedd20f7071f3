/*
 * Records each dialog request as one tab-separated line appended to a log file and answers it
 * without showing anything. message() writes the caption, the text and the icon's name, then picks
 * an answer from the button set; file() writes the title and gives an empty path. append() opens
 * the file anew for every line, so no handle is held between requests. installFromEnvironment()
 * installs one function-static responder.
 */
#include "LogResponder.h"

#include <QFile>

namespace {
QString iconText(dlg::Icon icon)
{
    switch (icon) {
    case dlg::Icon::Information:
        return QStringLiteral("information");
    case dlg::Icon::Warning:
        return QStringLiteral("warning");
    case dlg::Icon::Error:
        return QStringLiteral("error");
    case dlg::Icon::Question:
        return QStringLiteral("question");
    case dlg::Icon::Stop:
        return QStringLiteral("stop");
    case dlg::Icon::None:
        break;
    }
    return QStringLiteral("none");
}

QString oneLine(QString text)
{
    // The CRLF pair is replaced first so that "a\r\nb" becomes "a\\nb"; done the other way round
    // it would leave "a\r\\nb". A lone "\r" is kept as it is.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}
} // namespace

LogResponder::LogResponder(const QString& logFile) : m_file(logFile) {}

dlg::Answer LogResponder::message(const dlg::MessageRequest& request)
{
    append(QStringLiteral("message\t%1\t%2\t%3")
               .arg(oneLine(request.caption), oneLine(request.text), iconText(request.icon)));
    // Buttons::Ok, and any value not listed, reach the final return and get Answer::Ok.
    switch (request.buttons) {
    case dlg::Buttons::YesNo:
        return dlg::Answer::No;
    case dlg::Buttons::OkCancel:
    case dlg::Buttons::YesNoCancel:
        return dlg::Answer::Cancel;
    case dlg::Buttons::Ok:
        break;
    }
    return dlg::Answer::Ok;
}

QString LogResponder::file(const dlg::FileRequest& request)
{
    append(QStringLiteral("file\t%1").arg(oneLine(request.title)));
    return QString();
}

void LogResponder::append(const QString& line)
{
    QFile f(m_file);
    // When the file cannot be opened the line is dropped without any report. In text mode the
    // newline may be written as the platform's line end.
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((line + QLatin1Char('\n')).toUtf8());
}

void LogResponder::installFromEnvironment()
{
    const QString file = qEnvironmentVariable("DODO_DIALOG_LOG");
    if (file.isEmpty())
        return;
    // Built only the first time this line is reached: a later call, even with another file name,
    // installs the same responder, which keeps writing to the first file.
    static LogResponder responder(file);
    dlg::setResponder(&responder);
}
