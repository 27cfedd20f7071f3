/*
 * Connects a library view's browse buttons, find dialog and progress bar to an HtmlView. The
 * constructor sets the icons, the view's history size and a file policy that accepts only files
 * inside LibDir, then connects the button clicks and the view's signals to private slots. The
 * slots keep the buttons' enabled state in step with the view's history and busy state. They send
 * status texts to the optional info handler and tell the user about refused files and web
 * addresses.
 */
#include "LibViewControls.h"

#include "Dialogs.h"
#include "Host.h"
#include "LibRefPath.h"
#include "ViewLibFind.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QStyle>

namespace {

// With no host the folder is empty, libFileState answers Missing and the view's policy accepts no
// file at all.
QString libraryFolder()
{
    Host* h = host();
    return h ? h->paths().LibDir : QString();
}

const QString WebLinkMessage = QStringLiteral("Ссылки на адреса в сети не открываются.");

} // namespace

LibViewControls::LibViewControls(HtmlView* view, const LibViewButtons& buttons,
                                 QProgressBar* progress, QWidget* form)
    : QObject(form), m_view(view), m_form(form), m_buttons(buttons), m_progress(progress)
{
    QStyle* style = form->style();
    m_buttons.back->setIcon(style->standardIcon(QStyle::SP_ArrowBack));
    m_buttons.forward->setIcon(style->standardIcon(QStyle::SP_ArrowForward));
    m_buttons.search->setIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));
    m_buttons.catalog->setIcon(style->standardIcon(QStyle::SP_DirHomeIcon));
    m_buttons.index->setIcon(style->standardIcon(QStyle::SP_FileDialogListView));
    m_progress->hide();

    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    m_view->setPalette(palette);
    m_view->setHistoryMaxCount(6);
    // LibDir is read on each request, so a library folder changed later applies at once.
    m_view->setFilePolicy([](const QString& path) {
        return libFileState(path, libraryFolder()) == LibFileState::Inside;
    });

    // The dialog's parent is the form, so the form deletes it.
    m_find = new ViewLibFindDialog(form);
    m_find->setObjectName(QStringLiteral("FindDialog1"));

    connect(m_buttons.back, &QAbstractButton::clicked, this, &LibViewControls::back);
    connect(m_buttons.forward, &QAbstractButton::clicked, this, &LibViewControls::forward);
    connect(m_buttons.search, &QAbstractButton::clicked, this, &LibViewControls::search);
    connect(m_buttons.catalog, &QAbstractButton::clicked, this, &LibViewControls::catalog);
    connect(m_buttons.index, &QAbstractButton::clicked, this, &LibViewControls::index);
    connect(m_find, &ViewLibFindDialog::find, this, &LibViewControls::find);
    connect(view, &HtmlView::historyChanged, this, &LibViewControls::historyChanged);
    connect(view, &HtmlView::processing, this, &LibViewControls::processing);
    connect(view, &HtmlView::progress, this, &LibViewControls::progress);
    connect(view, &HtmlView::parseEnd, this, &LibViewControls::parseEnd);
    connect(view, &HtmlView::fileRefused, this, &LibViewControls::refused);
    connect(view, &HtmlView::addressRefused, this, &LibViewControls::addressRefused);
}

void LibViewControls::info(const QString& text)
{
    // Without a handler set, status texts are dropped.
    if (m_info)
        m_info(text);
}

// A file of the library that is not there is passed over, as a broken link is. The status
// line names the document still shown, not the link refused.
void LibViewControls::refused(const QString& path)
{
    const QString libDir = libraryFolder();
    // Only a file outside the library gets the message; a missing file in it is passed over
    // silently.
    if (libFileState(path, libDir) == LibFileState::Outside)
        dlg::message(dlg::NoticeCaption, outsideLibraryMessage(libDir), dlg::Icon::Information,
                     dlg::Buttons::Ok, m_form);
    showCurrentFile();
}

// A web address is not opened, in the view or outside it; the user is told so, as for a file
// out of the library.
void LibViewControls::addressRefused(const QUrl& address)
{
    const QString scheme = address.scheme();
    // Other schemes get no message; only the status line is reset.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        dlg::message(dlg::NoticeCaption, WebLinkMessage, dlg::Icon::Information, dlg::Buttons::Ok,
                     m_form);
    showCurrentFile();
}

void LibViewControls::showCurrentFile()
{
    info(QDir::toNativeSeparators(m_view->currentFile()));
}

void LibViewControls::search()
{
    m_find->execute();
}

void LibViewControls::find()
{
    const QString text = m_find->findText();
    if (!m_view->findText(text, m_find->down(), m_find->matchCase())) {
        dlg::message(QStringLiteral("Информация"),
                     QStringLiteral("Не найден текст \"") + text + QLatin1Char('"'),
                     dlg::Icon::Information, dlg::Buttons::Ok, m_find);
    }
}

// History index 0 is the newest page: forward leads towards it, back away from it.
void LibViewControls::updateHistoryButtons()
{
    // With 3 pages: at index 0 forward is off and back on (0 < 2); at index 2 back is off.
    m_buttons.forward->setEnabled(m_view->historyIndex() > 0);
    m_buttons.back->setEnabled(m_view->historyIndex() < m_view->historyCount() - 1);
}

void LibViewControls::historyChanged()
{
    updateHistoryButtons();
    showCurrentFile();
}

void LibViewControls::back()
{
    // Back moves to a higher index, because 0 is the newest page.
    m_view->setHistoryIndex(m_view->historyIndex() + 1);
    // The status line shows the history entry now reached.
    info(QDir::toNativeSeparators(m_view->historyFile(m_view->historyIndex())));
}

void LibViewControls::forward()
{
    m_view->setHistoryIndex(m_view->historyIndex() - 1);
    info(QDir::toNativeSeparators(m_view->historyFile(m_view->historyIndex())));
}

void LibViewControls::catalog()
{
    // Without a host nothing is loaded, but the status line is still refreshed.
    if (Host* h = host())
        m_view->loadFile(h->paths().LibIndexFile);
    showCurrentFile();
}

void LibViewControls::index()
{
    QString s = m_view->currentFile();
    // Both separators are checked: "C:\lib\a\doc.htm" gives "C:\lib\a\Index.htm", while a name
    // with no separator gives a bare "Index.htm".
    const qsizetype cut = qMax(s.lastIndexOf(QLatin1Char('/')), s.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        s.truncate(cut + 1);
    m_view->loadFile(s + QStringLiteral("Index.htm"));
    showCurrentFile();
}

void LibViewControls::processing(bool busy)
{
    // Catalog and index stay enabled while the view is busy; only back, forward and find are
    // switched off.
    if (busy) {
        m_buttons.back->setEnabled(false);
        m_buttons.forward->setEnabled(false);
        m_buttons.search->setEnabled(false);
    } else {
        updateHistoryButtons();
        // Find is enabled only when a document is shown.
        m_buttons.search->setEnabled(!m_view->currentFile().isEmpty());
    }
}

// Shows the progress bar at once, while the page is still being read.
void LibViewControls::flushProgressBar()
{
    m_progress->repaint();
    // User input is excluded so that clicks cannot act in the middle of a load.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LibViewControls::progress(HtmlView::ProgressStage stage, int percent)
{
    // The percent is set for every stage; End then forces the maximum before the bar is hidden.
    m_progress->setValue(percent);
    if (stage == HtmlView::ProgressStage::Start) {
        m_progress->show();
    } else if (stage == HtmlView::ProgressStage::End) {
        m_progress->setValue(m_progress->maximum());
        m_progress->hide();
    }
    flushProgressBar();
}

void LibViewControls::parseEnd()
{
    // Hiding here covers a load whose parse finishes without an End progress stage.
    m_progress->hide();
    flushProgressBar();
}
