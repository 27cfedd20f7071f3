#include "ViewLib.h"
#include "ui_ViewLib.h"

#include "Dialogs.h"
#include "Host.h"
#include "ViewLibFind.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QStyle>

QPointer<TfmViewLib> fmViewLib;

TfmViewLib::TfmViewLib(QWidget* owner) : TBaseForm(owner), ui(std::make_unique<Ui::TfmViewLib>())
{
    ui->setupUi(this);
    ui->ProgressBar->hide();
    ui->sbtBack->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    ui->sbtForward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    ui->sbtSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->sbtCatalog->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    ui->sbtIndex->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));

    FindDialog1 = new ViewLibFindDialog(this);
    FindDialog1->setObjectName(QStringLiteral("FindDialog1"));

    connect(ui->sbtBack, &QToolButton::clicked, this, &TfmViewLib::sbtBackClick);
    connect(ui->sbtForward, &QToolButton::clicked, this, &TfmViewLib::sbtForwardClick);
    connect(ui->sbtSearch, &QToolButton::clicked, this, &TfmViewLib::sbtSearchClick);
    connect(ui->sbtCatalog, &QToolButton::clicked, this, &TfmViewLib::sbtCatalogClick);
    connect(ui->sbtIndex, &QToolButton::clicked, this, &TfmViewLib::sbtIndexClick);
    connect(FindDialog1, &ViewLibFindDialog::find, this, &TfmViewLib::FindDialog1Find);
    HtmlView* view = ui->HtmlViewer;
    connect(view, &HtmlView::historyChanged, this, &TfmViewLib::HtmlViewerHistoryChange);
    connect(view, &HtmlView::linkClicked, this, &TfmViewLib::HtmlViewerHotSpotClick);
    connect(view, &HtmlView::linkHovered, this, &TfmViewLib::HtmlViewerHotSpotCovered);
    connect(view, &HtmlView::processing, this, &TfmViewLib::HtmlViewerProcessing);
    connect(view, &HtmlView::progress, this, &TfmViewLib::HtmlViewerProgress);
    connect(view, &HtmlView::parseEnd, this, &TfmViewLib::HtmlViewerParseEnd);

    finishCreate();
}

TfmViewLib::~TfmViewLib() = default;

HtmlView* TfmViewLib::htmlViewer() const
{
    return ui->HtmlViewer;
}

void TfmViewLib::FormCreate()
{
    QPalette palette = ui->HtmlViewer->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    ui->HtmlViewer->setPalette(palette);
    ui->HtmlViewer->setHistoryMaxCount(6);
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

void TfmViewLib::showCurrentFile()
{
    showInfo(QDir::toNativeSeparators(ui->HtmlViewer->currentFile()));
}

void TfmViewLib::sbtSearchClick()
{
    FindDialog1->execute();
}

void TfmViewLib::FindDialog1Find()
{
    const QString text = FindDialog1->findText();
    if (!ui->HtmlViewer->findText(text, FindDialog1->down(), FindDialog1->matchCase())) {
        dlg::message(QStringLiteral("Информация"),
                     QStringLiteral("Не найден текст \"") + text + QLatin1Char('"'),
                     dlg::Icon::Information, dlg::Buttons::Ok, FindDialog1);
    }
}

// History index 0 is the newest page: forward leads towards it, back away from it.
void TfmViewLib::updateHistoryButtons()
{
    const HtmlView* view = ui->HtmlViewer;
    ui->sbtForward->setEnabled(view->historyIndex() > 0);
    ui->sbtBack->setEnabled(view->historyIndex() < view->historyCount() - 1);
}

void TfmViewLib::HtmlViewerHistoryChange()
{
    updateHistoryButtons();
    showCurrentFile();
}

void TfmViewLib::sbtBackClick()
{
    HtmlView* view = ui->HtmlViewer;
    view->setHistoryIndex(view->historyIndex() + 1);
    showInfo(QDir::toNativeSeparators(view->historyFile(view->historyIndex())));
}

void TfmViewLib::sbtForwardClick()
{
    HtmlView* view = ui->HtmlViewer;
    view->setHistoryIndex(view->historyIndex() - 1);
    showInfo(QDir::toNativeSeparators(view->historyFile(view->historyIndex())));
}

void TfmViewLib::sbtCatalogClick()
{
    Host* h = host();
    if (h)
        ui->HtmlViewer->loadFile(h->paths().LibIndexFile);
    showCurrentFile();
}

void TfmViewLib::sbtIndexClick()
{
    QString s = ui->HtmlViewer->currentFile();
    const qsizetype cut = qMax(s.lastIndexOf(QLatin1Char('/')), s.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        s.truncate(cut + 1);
    ui->HtmlViewer->loadFile(s + QStringLiteral("Index.htm"));
    showCurrentFile();
}

void TfmViewLib::HtmlViewerHotSpotClick(const QString& target)
{
    showInfo(target);
}

void TfmViewLib::HtmlViewerHotSpotCovered(const QString& target)
{
    showInfo(target);
}

void TfmViewLib::HtmlViewerProcessing(bool busy)
{
    if (busy) {
        ui->sbtBack->setEnabled(false);
        ui->sbtForward->setEnabled(false);
        ui->sbtSearch->setEnabled(false);
    } else {
        updateHistoryButtons();
        ui->sbtSearch->setEnabled(!ui->HtmlViewer->currentFile().isEmpty());
    }
}

// Shows the progress bar at once, while the page is still being read.
void TfmViewLib::flushProgressBar()
{
    ui->ProgressBar->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmViewLib::HtmlViewerProgress(HtmlView::ProgressStage stage, int percent)
{
    ui->ProgressBar->setValue(percent);
    if (stage == HtmlView::ProgressStage::Start) {
        ui->ProgressBar->show();
    } else if (stage == HtmlView::ProgressStage::End) {
        ui->ProgressBar->setValue(ui->ProgressBar->maximum());
        ui->ProgressBar->hide();
    }
    flushProgressBar();
}

void TfmViewLib::HtmlViewerParseEnd()
{
    ui->ProgressBar->hide();
    flushProgressBar();
}
