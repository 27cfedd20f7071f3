#include "ShowCatalog.h"

#include "ViewLib.h"

void showCatalog(QWidget* owner, const QString& catalogFile)
{
    if (!fmViewLib)
        fmViewLib = new TfmViewLib(owner);
    fmViewLib->setWindowState(fmViewLib->windowState() &
                              ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    fmViewLib->show();
    fmViewLib->raise();
    fmViewLib->activateWindow();
    fmViewLib->htmlViewer()->loadFile(catalogFile);
}
