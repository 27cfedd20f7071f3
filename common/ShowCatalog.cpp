#include "ShowCatalog.h"

#include "ViewLib.h"

void showCatalog(QWidget* owner, const QString& catalogFile)
{
    // The catalogue comes in the browser's normal window state.
    TfmViewLib* view = openForm(fmViewLib, owner);
    view->setWindowState(view->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    showForm(fmViewLib, owner)->HtmlViewer()->loadFile(catalogFile);
}
