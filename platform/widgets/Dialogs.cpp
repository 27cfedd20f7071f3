#include "Dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>

namespace dlg {

namespace {

Responder* g_responder = nullptr;

// A dialog of this service while it runs; closeDialogs() marks the ones it closes.
struct Shown
{
    QPointer<QDialog> dialog;
    bool closedByCall = false;
};
QList<Shown*> g_shown; // innermost last

// Keeps a dialog in g_shown while it runs.
class Showing
{
public:
    explicit Showing(QDialog* dialog) : m_shown{dialog} { g_shown.append(&m_shown); }
    ~Showing() { g_shown.removeOne(&m_shown); }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

    bool closedByCall() const { return m_shown.closedByCall; }

private:
    Shown m_shown;
};

bool within(const QWidget* widget, const QWidget* owner)
{
    for (const QWidget* w = widget; w && owner; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

QList<Shown*> shownWithin(const QWidget* owner)
{
    QList<Shown*> result;
    for (Shown* shown : g_shown)
        if (shown->dialog && within(shown->dialog->parentWidget(), owner))
            result << shown;
    return result;
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton boxButton(Answer answer)
{
    switch (answer) {
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QString lines(const QString& text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// The text as a box shows it: lines wider than `width` broken at blanks, and inside a word
// that is wider than a line; at most `maxLines` lines, a longer text keeping its beginning and
// its end around a line "…". The box itself wraps only at blanks, so that a long name would
// run past its edge, and grows with its text, so that a long one would push its buttons off
// the screen.
QString boxText(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList shown;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : lines(text).split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            shown << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            shown << part;
        }
        layout.endLayout();
    }
    if (shown.size() > maxLines) {
        const int head = qMax(1, (maxLines - 1) / 2);
        const int tail = qMax(1, maxLines - 1 - head);
        shown = shown.mid(0, head) + QStringList{QStringLiteral("…")} +
                shown.mid(shown.size() - tail);
    }
    return shown.join(QLatin1Char('\n'));
}

Answer showMessageBox(const MessageRequest& request, QWidget* parent)
{
    QMessageBox box(boxIcon(request.icon), request.caption, QString(), boxButtons(request.buttons),
                    parent);
    box.setTextFormat(Qt::PlainText);
    // The box is at most half as wide as the screen (and 500 pixels), its icon and margins
    // included, and at most two thirds as high.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFont font = label ? label->font() : box.font();
    box.setText(boxText(request.text, font, qMin(room.width() / 2, 500) - 100,
                        qMax(3, room.height() * 2 / 3 / QFontMetrics(font).lineSpacing())));
    box.setDefaultButton(boxButton(defaultAnswer(request)));
    const Showing showing(&box);
    box.exec();
    if (showing.closedByCall())
        return negativeAnswer(request.buttons);
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        break;
    }
    return negativeAnswer(request.buttons);
}

// The list of Qt's own file dialog with its dates in the program's locale: Qt's file model
// writes them in the system's, which for a system without a language (C, POSIX) is English.
class FileListInProgramLocale : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        constexpr int DateModifiedColumn = 3;
        if (role == Qt::DisplayRole && index.column() == DateModifiedColumn) {
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale().toString(files->lastModified(mapToSource(index)),
                                          QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

QString showFileDialog(const FileRequest& request, QWidget* parent)
{
    QFileDialog dialog(parent, request.title, request.initialDir);
    dialog.setProxyModel(new FileListInProgramLocale(&dialog)); // (a native dialog has no list)
    dialog.setAcceptMode(request.mode == FileRequest::Save ? QFileDialog::AcceptSave
                                                           : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == FileRequest::Open && request.mustExist
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    QString suffix = request.defaultExt;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    const Showing showing(&dialog);
    if (dialog.exec() != QDialog::Accepted || showing.closedByCall())
        return QString();
    return dialog.selectedFiles().value(0);
}

// Keeps a dialog that runs without exec() in g_shown while the dialog lives.
class ShownWhileAlive : public QObject
{
public:
    explicit ShownWhileAlive(QDialog* dialog) : QObject(dialog), m_showing(dialog) {}

private:
    Showing m_showing;
};

// The scale of a progress window's bar, and how often it moves at most (milliseconds).
constexpr int ProgressSteps = 1000;
constexpr int ProgressRepaint = 40;

} // namespace

std::optional<bool> Responder::progressBegins(const ProgressRequest&)
{
    return std::nullopt;
}

bool Responder::progress(const ProgressRequest&, qint64)
{
    return true;
}

// The window of a Progress, made when it is due, and known to openDialogs() from then on.
struct Progress::Window
{
    QProgressDialog dialog;

    Window(const ProgressRequest& request, QWidget* parent) : dialog(parent)
    {
        new ShownWhileAlive(&dialog);
        dialog.setWindowTitle(request.caption);
        dialog.setLabelText(request.text);
        dialog.setCancelButtonText(QStringLiteral("Отмена"));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        dialog.setRange(0, ProgressSteps);
        dialog.setMinimumWidth(360);
    }
};

Progress::Progress(const ProgressRequest& request, QWidget* parent)
    : m_request(request), m_parent(parent)
{
    if (g_responder) {
        if (const std::optional<bool> goOn = g_responder->progressBegins(m_request)) {
            m_answered = true;
            m_cancelled = !*goOn;
            return;
        }
    }
    m_clock.start();
}

Progress::~Progress() = default;

bool Progress::step(qint64 done)
{
    if (m_cancelled)
        return false;
    if (m_answered) {
        m_cancelled = g_responder && !g_responder->progress(m_request, done);
        return !m_cancelled;
    }
    const qint64 total = qMax<qint64>(m_request.total, 1);
    const int value = int(qBound<qint64>(0, done, total) * ProgressSteps / total);
    // The window is made once the work has lasted and is touched when its bar moves, at most
    // every ProgressRepaint: a work of many small steps pays nothing for the others. Made no
    // sooner, it cannot come up over a box the work shows meanwhile.
    if (value == m_shownValue || m_clock.elapsed() < (m_window ? ProgressRepaint : ProgressDelay))
        return true;
    m_clock.start();
    m_shownValue = value;
    if (!m_window) {
        m_window = std::make_unique<Window>(m_request, m_parent);
        m_window->dialog.show();
    } else if (!m_window->dialog.isVisible()) {
        // Hidden since the last step: closed by closeDialogs().
        m_cancelled = true;
        return false;
    }
    QProgressDialog& d = m_window->dialog;
    d.setValue(value); // while the window is shown, runs the events
    // Closed by the user ("Отмена", Escape, the title bar) or by closeDialogs() meanwhile.
    m_cancelled = d.wasCanceled() || !d.isVisible();
    return !m_cancelled;
}

Responder* setResponder(Responder* responder)
{
    Responder* previous = g_responder;
    g_responder = responder;
    return previous;
}

Answer message(const MessageRequest& request, QWidget* parent)
{
    if (g_responder)
        return g_responder->message(request);
    return showMessageBox(request, parent);
}

Answer message(const QString& caption, const QString& text, Icon icon, Buttons buttons,
               QWidget* parent)
{
    MessageRequest request;
    request.caption = caption;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    return message(request, parent);
}

bool ask(const QString& caption, const QString& text, Icon icon, QWidget* parent,
         DefaultButton defaultButton)
{
    MessageRequest request;
    request.caption = caption;
    request.text = text;
    request.icon = icon;
    request.buttons = Buttons::YesNo;
    request.defaultButton = defaultButton;
    return message(request, parent) == Answer::Yes;
}

QString file(const FileRequest& request, QWidget* parent)
{
    if (g_responder)
        return g_responder->file(request);
    return showFileDialog(request, parent);
}

QList<QWidget*> openDialogs(const QWidget* owner)
{
    QList<QWidget*> result;
    for (Shown* shown : shownWithin(owner))
        result << shown->dialog.data();
    return result;
}

int closeDialogs(const QWidget* owner)
{
    const QList<Shown*> shown = shownWithin(owner);
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        (*it)->closedByCall = true;
        (*it)->dialog->done(QDialog::Rejected);
    }
    return int(shown.size());
}

QStringList qtNameFilters(const QString& filter)
{
    // A description that already shows its patterns ("Базы (*.fdb)") keeps only its words.
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)\\s*$"));
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(shownPatterns);
        description = description.trimmed();
        QStringList patterns;
        for (QString pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
            if (!pattern.isEmpty() && !patterns.contains(pattern))
                patterns << pattern;
        }
        if (patterns.isEmpty())
            continue;
        if (description.isEmpty())
            description = patterns.join(QLatin1Char(' '));
        result << description + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')');
    }
    return result;
}

Answer negativeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    case Buttons::Ok:
        break;
    }
    return Answer::Ok;
}

Answer defaultAnswer(const MessageRequest& request)
{
    if (request.defaultButton == DefaultButton::Negative || request.buttons == Buttons::Ok)
        return negativeAnswer(request.buttons);
    return request.buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

QString iconName(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QStringLiteral("None");
    case Icon::Information:
        return QStringLiteral("Information");
    case Icon::Warning:
        return QStringLiteral("Warning");
    case Icon::Error:
        return QStringLiteral("Error");
    case Icon::Question:
        return QStringLiteral("Question");
    case Icon::Stop:
        return QStringLiteral("Stop");
    }
    return QString();
}

} // namespace dlg
