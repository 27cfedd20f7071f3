#pragma once

#include "ReportBand.h"
#include "ReportCursor.h"
#include "ReportDocument.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace report {

struct PageSettings
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // millimetres
    bool frame = false;                // a line around the area within the margins
};

// A banded report built in code: page settings, bands with their objects, and the datasets
// that drive the bands and fill field references. prepare() lays it out into pages; the
// export functions and the preview render those pages.
//
//   report::Report r;
//   r.addDataset("dstRProt", &protocolCursor);
//   auto& title = r.addBand(report::Band::Kind::Title, 1);
//   title.addMemo(0, 0, 19, 0.5, "[dstRProt.\"FIO\"]");
//   auto& theme = r.addBand(report::Band::Kind::Data, 1, "dstTema");
//   theme.addDetail(1, "dstDoc").addMemo(0, 0, 19, 0.5, "[dstDoc.\"DOCNAME\"]");
//   r.exportPdf("list.pdf");
class Report
{
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Removes every band and dataset and restores the default page settings.
    void clear();

    // Registers a dataset under a name (compared without regard to case). The report does
    // not own it; it must live until the report is prepared.
    void addDataset(const QString& name, Cursor* cursor);
    Cursor* dataset(const QString& name) const;

    // Title bands print first and summary bands last, whatever the order they are added
    // in; data bands print in the order added.
    Band& addBand(Band::Kind kind, double height, const QString& dataset = {});
    const std::vector<std::unique_ptr<Band>>& bands() const { return m_bands; }

    // Walks the datasets and lays the bands out into pages.
    Document prepare();

    // Prepare and write to a file; false when the file could not be written.
    bool exportPdf(const QString& path);
    bool exportHtml(const QString& path);
    bool exportRtf(const QString& path);

    // Prepares the report and shows it in the modal preview window.
    void showPreview(QWidget* parent = nullptr);

    QString title; // the document title of the exported files
    PageSettings page;

private:
    struct Dataset
    {
        QString name;
        Cursor* cursor;
    };
    std::vector<Dataset> m_datasets;
    std::vector<std::unique_ptr<Band>> m_bands;
};

} // namespace report
