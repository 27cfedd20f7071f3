/*
 * Implements the report preview dialog around a QPrintPreviewWidget, which draws the prepared
 * document through printDocument whenever it needs pages. The navigation buttons, the page spin
 * box and the zoom combo go through setCurrentPage and cbZoomChange. pagesChanged then brings the
 * spin box, the page-count label and the button states back in step. Printing draws the same
 * document on a printer set up in the system dialog. exportTo picks a file and hands the document
 * to the PDF, HTML or RTF writer.
 */
#include "Preview.h"

#include "ReportHtml.h"
#include "ReportPainter.h"
#include "ReportRtf.h"
#include "ui_Preview.h"

#include "Dialogs.h"

#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <utility>

namespace report {

namespace {

// The name an export proposes for a report: its title, each character a file name cannot
// hold on a common system (separators, wildcards, quotes, control characters) made a blank,
// blanks run together, with neither a blank nor a dot at either end (a name that starts with
// a dot is hidden); "Отчёт" for a report without a title.
QString proposedFileName(const QString& title)
{
    QString name;
    for (const QChar c : title) {
        const bool unfit =
            c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += unfit ? u' ' : c;
    }
    // simplified() trims both ends and turns each run of whitespace, including the blanks just put
    // in, into one space: "Sales: Q1/Q2" becomes "Sales  Q1 Q2" and then "Sales Q1 Q2".
    name = name.simplified();
    // Dots and blanks are stripped one character at a time, so ".. .x" loses all four leading
    // characters and leaves "x".
    while (!name.isEmpty() && (name.front() == u'.' || name.front() == u' '))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' '))
        name.chop(1);
    // A title made only of unfit characters, dots or blanks ends up empty and gets the fixed name
    // instead.
    return name.isEmpty() ? QStringLiteral("Отчёт") : name;
}

} // namespace

Preview::Preview(Document document, QWidget* parent)
    : FittedWindow(parent), ui(std::make_unique<Ui::Preview>()), m_document(std::move(document)),
      m_printer(QPrinter::HighResolution)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    fillScreen(this);
    if (!m_document.title.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + m_document.title);

    // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
    // area, which matches item coordinates measured from the paper's top left.
    m_printer.setFullPage(true);
    m_printer.setPageSize(m_document.pageSize);
    m_printer.setPageOrientation(m_document.orientation);
    m_pages = new QPrintPreviewWidget(&m_printer, ui->pnlPages);
    m_pages->setObjectName(QStringLiteral("pvPages"));
    ui->lyPages->addWidget(m_pages);
    // paintRequested comes each time the widget rebuilds its pages, and the whole document is
    // drawn again on the printer the widget supplies.
    connect(m_pages, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { printDocument(printer, m_document); });
    // previewChanged also fires for page or zoom changes made inside the widget itself, which
    // keeps the controls in step with them.
    connect(m_pages, &QPrintPreviewWidget::previewChanged, this, &Preview::pagesChanged);

    connect(ui->bFirst, &QToolButton::clicked, this, [this] { setCurrentPage(1); });
    // Prior and Next may ask for a page past either end; setCurrentPage clamps the number.
    connect(ui->bPrior, &QToolButton::clicked, this, [this] { setCurrentPage(currentPage() - 1); });
    connect(ui->bNext, &QToolButton::clicked, this, [this] { setCurrentPage(currentPage() + 1); });
    connect(ui->bLast, &QToolButton::clicked, this, [this] { setCurrentPage(pageCount()); });
    connect(ui->sePage, &QSpinBox::valueChanged, this, &Preview::setCurrentPage);
    connect(ui->cbZoom, &QComboBox::currentIndexChanged, this, &Preview::cbZoomChange);
    connect(ui->bPrint, &QToolButton::clicked, this, &Preview::bPrintClick);
    connect(ui->bExportPdf, &QToolButton::clicked, this, [this] { exportTo(Format::Pdf); });
    connect(ui->bExportHtml, &QToolButton::clicked, this, [this] { exportTo(Format::Html); });
    connect(ui->bExportRtf, &QToolButton::clicked, this, [this] { exportTo(Format::Rtf); });
    connect(ui->bClose, &QPushButton::clicked, this, &QDialog::accept);

    // Renders the pages now, so currentPage() reports a real page when the controls are first
    // synced below.
    m_pages->updatePreview();
    cbZoomChange(ui->cbZoom->currentIndex());
    pagesChanged();
}

Preview::~Preview() = default;

// The dialog lives on the stack and exec() blocks until it closes, so the window is gone when this
// returns.
void showPreview(Document document, QWidget* parent)
{
    Preview preview(std::move(document), parent);
    preview.exec();
}

int Preview::pageCount() const
{
    return m_document.pageCount();
}

int Preview::currentPage() const
{
    return m_pages->currentPage();
}

void Preview::setCurrentPage(int page)
{
    // Clamps into 1..pageCount, with the upper bound held at 1 for an empty document: page 0 of a
    // 5-page report becomes 1, and page 9 becomes 5.
    page = qBound(1, page, qMax(1, pageCount()));
    if (page != m_pages->currentPage())
        m_pages->setCurrentPage(page);
    // Runs even when the page did not change, so a clamped request still resets the spin box to
    // the page actually shown.
    pagesChanged();
}

void Preview::pagesChanged()
{
    const int page = m_pages->currentPage();
    const int count = pageCount();
    {
        // Without the blocker, setRange/setValue would emit valueChanged and call setCurrentPage
        // again.
        const QSignalBlocker block(ui->sePage);
        ui->sePage->setRange(1, qMax(1, count));
        ui->sePage->setValue(page);
    }
    ui->lbPageCount->setText(QStringLiteral("из %1").arg(count));
    ui->bFirst->setEnabled(page > 1);
    ui->bPrior->setEnabled(page > 1);
    // Next and Last are enabled only while page < count, so both are disabled on the last page.
    ui->bNext->setEnabled(page < count);
    ui->bLast->setEnabled(page < count);
}

void Preview::cbZoomChange(int index)
{
    // The first two entries are fit modes. Any other entry is read as a percentage from its text,
    // so "150%" gives a zoom factor of 1.5. Text that does not parse, or a value of zero or less,
    // leaves the zoom as it was.
    if (index == 0) {
        m_pages->fitToWidth();
    } else if (index == 1) {
        m_pages->fitInView();
    } else {
        QString text = ui->cbZoom->itemText(index);
        text.remove(u'%');
        bool ok = false;
        const double percent = text.toDouble(&ok);
        if (ok && percent > 0)
            m_pages->setZoomFactor(percent / 100.0);
    }
}

void Preview::bPrintClick()
{
    // A fresh printer is used instead of m_printer, so settings chosen in the print dialog do not
    // reach the preview.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(m_document.pageSize);
    printer.setPageOrientation(m_document.orientation);
    printer.setDocName(m_document.title);
    QPrintDialog dialog(&printer, this);
    // The dialog offers page numbers from 1 to pageCount, held at 1 for an empty document.
    dialog.setMinMax(1, qMax(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printDocument(&printer, m_document))
        dlg::message(dlg::ErrorCaption, QStringLiteral("Не удалось напечатать отчёт"),
                     dlg::Icon::Error, dlg::Buttons::Ok, this);
}

bool Preview::exportTo(Format format)
{
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Save;
    request.confirmOverwrite = true;
    switch (format) {
    case Format::Pdf:
        request.title = QStringLiteral("Экспорт в PDF");
        request.filter = QStringLiteral("Файл Adobe Acrobat (*.pdf)|*.pdf");
        request.defaultExt = QStringLiteral(".pdf");
        break;
    case Format::Html:
        request.title = QStringLiteral("Экспорт в HTML");
        request.filter = QStringLiteral("Файл HTML (*.html)|*.html");
        request.defaultExt = QStringLiteral(".html");
        break;
    case Format::Rtf:
        request.title = QStringLiteral("Экспорт в RTF");
        request.filter = QStringLiteral("Документ RTF (*.rtf)|*.rtf");
        request.defaultExt = QStringLiteral(".rtf");
        break;
    }
    // The proposed name is the cleaned title plus the format's extension, for example "Sales
    // Q1.pdf".
    request.fileName = proposedFileName(m_document.title) + request.defaultExt;
    const QString path = dlg::file(request, this);
    if (path.isEmpty())
        return false;

    // PDF and HTML show their progress when the export takes a while; RTF does not.
    std::unique_ptr<QProgressDialog> progressDialog;
    // progress stays empty for RTF; for PDF and HTML it passes the pages done on to the dialog.
    Progress progress;
    if (format != Format::Rtf) {
        // A null cancel text gives the dialog no cancel button, so an export cannot be stopped
        // halfway.
        progressDialog = std::make_unique<QProgressDialog>(QStringLiteral("Экспорт..."), QString(),
                                                           0, pageCount(), this);
        progressDialog->setWindowModality(Qt::WindowModal);
        // The dialog shows only once the export looks set to last longer than half a second.
        progressDialog->setMinimumDuration(500);
        // The lambda holds progressDialog by reference. It is called only from the writers below,
        // while the pointer still owns the dialog.
        progress = [&progressDialog](int done, int) { progressDialog->setValue(done); };
    }
    bool written = false;
    switch (format) {
    case Format::Pdf:
        written = writePdf(m_document, path, progress);
        break;
    case Format::Html:
        written = writeHtml(m_document, path, progress);
        break;
    case Format::Rtf:
        written = writeRtf(m_document, path);
        break;
    }
    // The progress dialog is destroyed before any error message is shown over this window.
    progressDialog.reset();
    if (!written)
        dlg::message(dlg::ErrorCaption, QStringLiteral("Не удалось сохранить файл\r\n") + path,
                     dlg::Icon::Error, dlg::Buttons::Ok, this);
    return written;
}

} // namespace report
