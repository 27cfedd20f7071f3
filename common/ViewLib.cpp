#include "ViewLib.h"
#include "ui_ViewLib.h"

#include "LibViewControls.h"

#include <QCloseEvent>

QPointer<TfmViewLib> fmViewLib;

TfmViewLib::TfmViewLib(QWidget* owner) : TBaseForm(owner), ui(std::make_unique<Ui::TfmViewLib>())
{
    ui->setupUi(this);
    HtmlView* view = ui->HtmlViewer;
    m_controls = new LibViewControls(
        view, {ui->sbtBack, ui->sbtForward, ui->sbtSearch, ui->sbtCatalog, ui->sbtIndex},
        ui->ProgressBar, this);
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

// The form frees itself on closing (WA_DeleteOnClose); the global is cleared at once so that
// the next reference does not reuse a browser on its way out.
void TfmViewLib::FormClose()
{
    if (fmViewLib == this)
        fmViewLib = nullptr;
}

void TfmViewLib::closeEvent(QCloseEvent* event)
{
    TBaseForm::closeEvent(event);
    if (event->isAccepted())
        FormClose();
}

void TfmViewLib::done(int result)
{
    // Escape closes a dialog without a close event.
    FormClose();
    TBaseForm::done(result);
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
