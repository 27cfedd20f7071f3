#pragma once

#include "ReportDocument.h"
#include "WindowFit.h"

#include <QDialog>
#include <QPrinter>

#include <memory>

class QPrintPreviewWidget;

namespace Ui {
class Preview;
}

namespace report {

// The preview window of a prepared report: page navigation, zoom, printing through the
// system print dialog and export to PDF, HTML and RTF (the file is chosen, and replacing
// an existing file confirmed, through the dialogs service). It opens as large as the screen
// its owner is on.
class Preview : public FittedWindow<QDialog>
{
    Q_OBJECT

public:
    explicit Preview(Document document, QWidget* parent = nullptr);
    ~Preview() override;

    const Document& document() const { return m_document; }
    int pageCount() const;
    int currentPage() const; // from 1
    void setCurrentPage(int page);

    enum class Format
    {
        Pdf,
        Html,
        Rtf
    };
    // Asks for a file and writes the report to it; false when cancelled or not written.
    bool exportTo(Format format);

private:
    void bPrintClick();
    void cbZoomChange(int index);
    void pagesChanged();

    std::unique_ptr<Ui::Preview> ui;
    Document m_document;
    QPrinter m_printer;
    QPrintPreviewWidget* m_pages = nullptr;
};

// Shows a prepared report in the modal preview window, freed when it closes.
void showPreview(Document document, QWidget* parent);

} // namespace report
