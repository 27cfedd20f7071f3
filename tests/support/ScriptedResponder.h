#pragma once

#include "Dialogs.h"

#include <QList>
#include <QQueue>
#include <optional>

// Answers the dialogs seam instead of the user while it exists: installs itself on
// construction and restores the previous responder when destroyed.
//
// Message boxes take their answers from a queue, then from the default answer; file
// dialogs take their paths from a queue, then from the default path (empty = cancelled).
// Every request is recorded, so a test can read the caption, text, icon and buttons of
// each box shown and every file request.
//
// Long work (dlg::Progress) is told to go on unless a cancel is scripted; each work is
// recorded with how far it came.
//
// Strict: a request beyond the scripted ones fails the running test (with the request in
// the message) and is answered negatively: No for Yes/No, Cancel for OK/Cancel and
// Yes/No/Cancel, OK for a plain box, an empty path for a file. A scripted answer the box
// cannot give (Yes for an OK box) fails the test as well, strict or not.
class ScriptedResponder : public dlg::Responder
{
public:
    explicit ScriptedResponder(bool strict = false);
    ~ScriptedResponder() override;
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    // Script
    ScriptedResponder& answer(dlg::Answer answer);
    ScriptedResponder& answers(std::initializer_list<dlg::Answer> answers);
    ScriptedResponder& path(const QString& chosenPath);
    // Cancels the next long work that begins at its first report of at least this share of
    // its total (0: as it begins), as a user clicking "Отмена" there would; one work per
    // call, in order.
    ScriptedResponder& cancelProgressAt(double share);
    void setDefaultAnswer(dlg::Answer answer); // unset: the negative answer of the box
    void setDefaultPath(const QString& chosenPath);
    void setStrict(bool strict) { m_strict = strict; }

    struct Work
    {
        dlg::ProgressRequest request;
        QList<qint64> reports; // the done of every report after the beginning, in order
        bool cancelled = false;
    };

    // What was asked, oldest first
    const QList<dlg::MessageRequest>& messages() const { return m_messages; }
    const QList<dlg::FileRequest>& fileRequests() const { return m_files; }
    const QList<Work>& works() const { return m_works; }
    dlg::MessageRequest lastMessage() const { return m_messages.value(m_messages.size() - 1); }
    // Failures noticed so far (also reported to the running test)
    const QStringList& failures() const { return m_failures; }
    // Scripted answers and paths not yet used
    qsizetype pendingAnswers() const { return m_answers.size(); }
    qsizetype pendingPaths() const { return m_paths.size(); }
    void clear();

    dlg::Answer message(const dlg::MessageRequest& request) override;
    QString file(const dlg::FileRequest& request) override;
    std::optional<bool> progressBegins(const dlg::ProgressRequest& request) override;
    bool progress(const dlg::ProgressRequest& request, qint64 done) override;

private:
    void fail(const QString& text);

    dlg::Responder* m_previous = nullptr;
    bool m_strict = false;
    QQueue<dlg::Answer> m_answers;
    QQueue<QString> m_paths;
    std::optional<dlg::Answer> m_defaultAnswer;
    QString m_defaultPath;
    QList<dlg::MessageRequest> m_messages;
    QList<dlg::FileRequest> m_files;
    QQueue<double> m_cancels;
    std::optional<qint64> m_cancelAt; // of the work under way
    QList<Work> m_works;
    QStringList m_failures;
};

// Readable names for test messages.
QString answerName(dlg::Answer answer);
