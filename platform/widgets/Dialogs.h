#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

// The one service through which every message box, question and file dialog is shown.
// Tests install a Responder that answers instead of the user and records what was asked.
namespace dlg {

// The caption of an error box unless a program gives its own.
inline const QString ErrorCaption = QStringLiteral("Ошибка");
// The two captions of boxes that call for the user's attention, without and with the
// exclamation mark; each box keeps the one it has always shown.
inline const QString NoticeCaption = QStringLiteral("Внимание");
inline const QString WarningCaption = QStringLiteral("Внимание!");

enum class Icon
{
    None,
    Information,
    Warning,
    Error,
    Question,
    Stop
};
enum class Buttons
{
    Ok,
    YesNo,
    OkCancel,
    YesNoCancel
};
enum class Answer
{
    Ok,
    Yes,
    No,
    Cancel
};
// The button that Enter presses in a box with more than one. A question defaults to its
// negative answer (No, Cancel), so that a key pressed in haste deletes, discards or
// interrupts nothing; only a question whose positive answer goes on with what the user asked
// for and throws nothing away (start the test, add the rows chosen) names Positive.
enum class DefaultButton
{
    Negative,
    Positive
};

struct MessageRequest
{
    QString caption;
    QString text; // "\r\n" (or "\n") separates lines
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    DefaultButton defaultButton = DefaultButton::Negative;
};

struct FileRequest
{
    enum Mode
    {
        Open,
        Save
    };
    Mode mode = Open;
    QString title;
    QString filter;     // "Description|*.a;*.b|All|*.*" as the forms write it
    QString defaultExt; // ".fdb" (with or without the dot)
    QString initialDir;
    QString fileName;
    bool mustExist = false;        // open: the file and its folder must exist
    bool confirmOverwrite = false; // save: ask before replacing a file
};

// A long piece of work that runs on the user-interface thread (Progress).
struct ProgressRequest
{
    QString caption;
    QString text;
    qint64 total = 0; // the whole work, in the work's own units
};

class Responder
{
public:
    virtual ~Responder() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // The chosen path, or an empty string when the user cancelled.
    virtual QString file(const FileRequest& request) = 0;
    // A long piece of work begins: true lets it go on and false cancels it; nothing leaves
    // it, from its beginning to its end, to the progress window. Otherwise each of its steps
    // reports how far it has come (done of request.total), and false cancels it.
    virtual std::optional<bool> progressBegins(const ProgressRequest& request);
    virtual bool progress(const ProgressRequest& request, qint64 done);
};

// Installs a responder (nullptr restores the real dialogs); returns the previous one.
Responder* setResponder(Responder* responder);

Answer message(const MessageRequest& request, QWidget* parent = nullptr);
Answer message(const QString& caption, const QString& text, Icon icon,
               Buttons buttons = Buttons::Ok, QWidget* parent = nullptr);
// Yes/No question; true on Yes. Enter answers No unless defaultButton says otherwise.
bool ask(const QString& caption, const QString& text, Icon icon = Icon::Question,
         QWidget* parent = nullptr, DefaultButton defaultButton = DefaultButton::Negative);
QString file(const FileRequest& request, QWidget* parent = nullptr);

// The progress window of a long piece of work that runs on the user-interface thread. The
// work reports how far it has come with step() as it goes; at the first step after it has
// taken ProgressDelay the window appears, application-modal, with the request's caption and
// text, a bar and "Отмена". Between the steps that move the bar the window paints and takes
// the user's click; the other windows take no input meanwhile. The window closes when the
// Progress is destroyed.
class Progress
{
public:
    explicit Progress(const ProgressRequest& request, QWidget* parent = nullptr);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // The work has come to done of the total; false once it is cancelled: by "Отмена",
    // Escape or closing the window, by closeDialogs() or by the responder.
    bool step(qint64 done);
    bool cancelled() const { return m_cancelled; }

private:
    struct Window;

    ProgressRequest m_request;
    QPointer<QWidget> m_parent;
    bool m_answered = false; // the responder answers instead of the window
    bool m_cancelled = false;
    QElapsedTimer m_clock; // since the work began, then since the bar last moved
    int m_shownValue = 0;
    std::unique_ptr<Window> m_window;
};

// How long a piece of work runs before its progress window appears.
inline constexpr int ProgressDelay = 500; // milliseconds

// The boxes, file dialogs and progress windows of this service on screen now that were opened
// for owner or for a window within it (its children and the windows they own, however deep),
// innermost last.
QList<QWidget*> openDialogs(const QWidget* owner);
// Closes those dialogs, innermost first, as if the user had closed them: a box returns its
// negative answer, a file dialog no path, a progress window cancels its work. Returns how
// many it closed.
int closeDialogs(const QWidget* owner);

// The answer of a box closed without a button: No, Cancel, or OK for a plain box.
Answer negativeAnswer(Buttons buttons);
// The answer Enter gives in the box the request shows.
Answer defaultAnswer(const MessageRequest& request);
// "Information", "Warning", "Error", "Question", "Stop" or "None".
QString iconName(Icon icon);

// The filter as the forms write it ("Text|*.txt|All|*.*") in Qt's form
// ("Text (*.txt)", "All (*)"); "*.*" means every file.
QStringList qtNameFilters(const QString& filter);

} // namespace dlg
