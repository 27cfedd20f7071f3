#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The one service through which every message box, question and file dialog is shown.
// Tests install a Responder that answers instead of the user and records what was asked.
namespace dlg {

// The caption of an error box unless a program gives its own.
inline const QString ErrorCaption = QStringLiteral("Ошибка");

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

class Responder
{
public:
    virtual ~Responder() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // The chosen path, or an empty string when the user cancelled.
    virtual QString file(const FileRequest& request) = 0;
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

// The boxes and file dialogs of this service on screen now that were opened for owner or for
// a window within it (its children and the windows they own, however deep), innermost last.
QList<QWidget*> openDialogs(const QWidget* owner);
// Closes those dialogs, innermost first, as if the user had closed them: a box returns its
// negative answer, a file dialog no path. Returns how many it closed.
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
