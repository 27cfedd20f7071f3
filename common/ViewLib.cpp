/*
 * Builds the library browser. The designer's HTML view, its five navigation buttons and its
 * progress bar go to LibViewControls, which does the browsing. Every text the controls report, and
 * every link clicked or hovered, is shown in the info panel. finishCreate runs last, after the
 * controls and signals are set up.
 */
#include "ViewLib.h"
#include "ui_ViewLib.h"

#include "LibViewControls.h"

// Passed to ViewerWindow, which clears it when this window closes.
QPointer<TfmViewLib> fmViewLib;

TfmViewLib::TfmViewLib(QWidget* owner)
    : ViewerWindow(owner, fmViewLib), ui(std::make_unique<Ui::TfmViewLib>())
{
    ui->setupUi(this);
    HtmlView* view = ui->HtmlViewer;
    m_controls = new LibViewControls(
        view, {ui->sbtBack, ui->sbtForward, ui->sbtSearch, ui->sbtCatalog, ui->sbtIndex},
        ui->ProgressBar, this);
    // The controls report their messages through this handler, so the info panel is their only
    // output here.
    m_controls->setInfoHandler([this](const QString& text) { showInfo(text); });
    connect(view, &HtmlView::linkClicked, this, &TfmViewLib::HtmlViewerHotSpotClick);
    connect(view, &HtmlView::linkHovered, this, &TfmViewLib::HtmlViewerHotSpotCovered);

    finishCreate();
}

TfmViewLib::~TfmViewLib() = default;

HtmlView* TfmViewLib::HtmlViewer() const
{
    return ui->HtmlViewer;
}

void TfmViewLib::showInfo(const QString& text)
{
    ui->InfoPanel->setText(text);
}

void TfmViewLib::HtmlViewerHotSpotClick(const QString& target)
{
    showInfo(target);
}

void TfmViewLib::HtmlViewerHotSpotCovered(const QString& target)
{
    showInfo(target);
}
