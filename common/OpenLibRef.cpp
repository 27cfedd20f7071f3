#include "OpenLibRef.h"

#include "Dialogs.h"
#include "Host.h"
#include "ViewLib.h"

#include <QFileInfo>

namespace {

void bringForward(TfmViewLib* form)
{
    if (form->isMinimized())
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->show();
    form->raise();
    form->activateWindow();
}

} // namespace

void OpenLibRef(QWidget* owner, const QString& reference, bool reuseShownDocument)
{
    Host* h = host();
    const QString libDir = h ? h->paths().LibDir : QString();
    const QString path = (libDir + reference.trimmed()).trimmed();

    const qsizetype hash = path.indexOf(QLatin1Char('#'));
    QString filePart = hash < 0 ? path : path.left(hash);
    const QString anchorPart = hash < 0 ? QString() : path.mid(hash); // keeps the "#"
    // The library's references are written with Windows separators.
    filePart.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!filePart.isEmpty())
        filePart = QFileInfo(filePart).absoluteFilePath();

    if (filePart.isEmpty() || !QFileInfo(filePart).isFile()) {
        dlg::message(QStringLiteral("Ошибка"), QStringLiteral("Файл библиотеки не найден"),
                     dlg::Icon::Error, dlg::Buttons::Ok, owner);
        return;
    }

    if (!fmViewLib)
        fmViewLib = new TfmViewLib(owner);
    bringForward(fmViewLib);

    HtmlView* view = fmViewLib->htmlViewer();
    const QString shown = view->currentFile().section(QLatin1Char('#'), 0, 0);
    if (reuseShownDocument && !shown.isEmpty() &&
        shown.compare(filePart, Qt::CaseInsensitive) == 0) {
        view->jumpToAnchor(anchorPart);
        return;
    }
    view->loadFile(filePart + anchorPart);
}
