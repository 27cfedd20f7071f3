#include "OpenLibRef.h"

#include "Dialogs.h"
#include "Host.h"
#include "LibRefPath.h"
#include "ViewLib.h"

void OpenLibRef(QWidget* owner, const QString& reference, bool reuseShownDocument)
{
    Host* h = host();
    const QString libDir = h ? h->paths().LibDir : QString();
    const QString path = reference.trimmed();

    const qsizetype hash = path.indexOf(QLatin1Char('#'));
    const QString anchorPart = hash < 0 ? QString() : path.mid(hash); // keeps the "#"
    // The library's references are written with Windows separators.
    const QString filePart = libFilePath(libDir, hash < 0 ? path : path.left(hash));

    // References come from stored and imported rows: none may open a file out of the
    // library, whether by "..", an absolute path or a symbolic link.
    switch (libFileState(filePart, libDir)) {
    case LibFileState::Inside:
        break;
    case LibFileState::Outside:
        dlg::message(dlg::NoticeCaption, outsideLibraryMessage(libDir), dlg::Icon::Information,
                     dlg::Buttons::Ok, owner);
        return;
    case LibFileState::Missing:
        dlg::message(dlg::ErrorCaption, QStringLiteral("Файл библиотеки не найден"),
                     dlg::Icon::Error, dlg::Buttons::Ok, owner);
        return;
    }

    HtmlView* view = showForm(fmViewLib, owner)->HtmlViewer();
    const QString shown = view->currentFile().section(QLatin1Char('#'), 0, 0);
    if (reuseShownDocument && !shown.isEmpty() &&
        shown.compare(filePart, Qt::CaseInsensitive) == 0) {
        view->jumpToAnchor(anchorPart);
        return;
    }
    view->loadFile(filePart + anchorPart);
}
