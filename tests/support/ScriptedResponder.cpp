/*
 * Implements the scripted dialogs responder. The constructor installs it with dlg::setResponder
 * and the destructor puts back the responder it replaced, so nested instances must end in reverse
 * order of creation. The script methods fill FIFO queues, and message, file and progressBegins
 * each take one entry per request before falling back to the defaults, unless strict. Every
 * request is recorded before it is answered. Each mismatch goes through fail, which keeps the text
 * and also reports it.
 */
#include "ScriptedResponder.h"

#include <QTest>
#include <cmath>

namespace {

// True only when the answer is one of the buttons in the set, so Yes on an OkCancel box gives
// false; a Buttons value the switch does not list also gives false.
bool canGive(dlg::Buttons buttons, dlg::Answer answer)
{
    using dlg::Answer;
    switch (buttons) {
    case dlg::Buttons::Ok:
        return answer == Answer::Ok;
    case dlg::Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case dlg::Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case dlg::Buttons::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    }
    return false;
}


QString describe(const dlg::MessageRequest& r)
{
    return QStringLiteral("box \"%1\" / \"%2\" (%3)").arg(r.caption, r.text, dlg::iconName(r.icon));
}

} // namespace

QString answerName(dlg::Answer answer)
{
    switch (answer) {
    case dlg::Answer::Ok:
        return QStringLiteral("Ok");
    case dlg::Answer::Yes:
        return QStringLiteral("Yes");
    case dlg::Answer::No:
        return QStringLiteral("No");
    case dlg::Answer::Cancel:
        return QStringLiteral("Cancel");
    }
    return QString();
}

ScriptedResponder::ScriptedResponder(bool strict) : m_strict(strict)
{
    // The returned responder is kept so the destructor can reinstate it.
    m_previous = dlg::setResponder(this);
}

ScriptedResponder::~ScriptedResponder()
{
    dlg::setResponder(m_previous);
}

ScriptedResponder& ScriptedResponder::answer(dlg::Answer answer)
{
    m_answers.enqueue(answer);
    return *this;
}

ScriptedResponder& ScriptedResponder::answers(std::initializer_list<dlg::Answer> answers)
{
    for (dlg::Answer a : answers)
        m_answers.enqueue(a);
    return *this;
}

ScriptedResponder& ScriptedResponder::path(const QString& chosenPath)
{
    m_paths.enqueue(chosenPath);
    return *this;
}

ScriptedResponder& ScriptedResponder::cancelProgressAt(double share)
{
    m_cancels.enqueue(share);
    return *this;
}

void ScriptedResponder::setDefaultAnswer(dlg::Answer answer)
{
    m_defaultAnswer = answer;
}

void ScriptedResponder::setDefaultPath(const QString& chosenPath)
{
    m_defaultPath = chosenPath;
}

// Only scripts and records are emptied; the default answer, default path and strictness stay as
// they were.
void ScriptedResponder::clear()
{
    m_answers.clear();
    m_paths.clear();
    m_messages.clear();
    m_files.clear();
    m_cancels.clear();
    // Without this reset, a threshold left from a cancelled work could still cancel the next
    // progress reports.
    m_cancelAt.reset();
    m_works.clear();
    m_failures.clear();
}

void ScriptedResponder::fail(const QString& text)
{
    m_failures << text;
    const QByteArray message = ("ScriptedResponder: " + text).toUtf8();
    // qFail only marks the running test failed and returns, so callers still go on to return an
    // answer. With no current test function the text is only logged as a warning. Either way it
    // stays in m_failures.
    if (QTest::currentTestFunction())
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    else
        qWarning("%s", message.constData());
}

dlg::Answer ScriptedResponder::message(const dlg::MessageRequest& request)
{
    m_messages << request;
    // A scripted answer is used up even when it does not fit the box, so later answers are not
    // shifted.
    if (!m_answers.isEmpty()) {
        const dlg::Answer a = m_answers.dequeue();
        if (canGive(request.buttons, a))
            return a;
        fail(QStringLiteral("scripted answer %1 does not fit the %2")
                 .arg(answerName(a), describe(request)));
        return dlg::negativeAnswer(request.buttons);
    }
    // Strictness wins over any default answer once the queue is empty.
    if (m_strict) {
        fail(QStringLiteral("unscripted %1").arg(describe(request)));
        return dlg::negativeAnswer(request.buttons);
    }
    // A default the box cannot give is ignored without a failure, and the box's negative answer is
    // returned instead.
    if (m_defaultAnswer && canGive(request.buttons, *m_defaultAnswer))
        return *m_defaultAnswer;
    return dlg::negativeAnswer(request.buttons);
}

QString ScriptedResponder::file(const dlg::FileRequest& request)
{
    m_files << request;
    // A scripted path is returned as given; an empty one reads as a cancelled dialog.
    if (!m_paths.isEmpty())
        return m_paths.dequeue();
    if (m_strict) {
        fail(QStringLiteral("unscripted file dialog \"%1\"").arg(request.title));
        return QString();
    }
    return m_defaultPath;
}

std::optional<bool> ScriptedResponder::progressBegins(const dlg::ProgressRequest& request)
{
    // The share becomes a done threshold rounded up: share 0.5 with total 7 gives ceil(3.5) = 4,
    // so the first report with done of at least 4 cancels. Share 0 gives 0, which cancels the work
    // as it begins.
    const std::optional<qint64> cancelAt =
        m_cancels.isEmpty() ? std::nullopt
                            : std::optional(qint64(std::ceil(m_cancels.dequeue() * request.total)));
    // Each beginning replaces the threshold, so a work with no cancel scripted clears the previous
    // one.
    m_cancelAt = cancelAt;
    m_works << Work{request, {}, cancelAt == 0};
    return !m_works.last().cancelled;
}

bool ScriptedResponder::progress(const dlg::ProgressRequest&, qint64 done)
{
    // Reports that arrive before any work has begun are answered "go on" and are not recorded.
    if (m_works.isEmpty())
        return true;
    Work& work = m_works.last();
    work.reports << done;
    // Once set, cancelled never goes back to false for this work. Later reports are still appended
    // and keep answering false.
    if (m_cancelAt && done >= *m_cancelAt)
        work.cancelled = true;
    return !work.cancelled;
}
