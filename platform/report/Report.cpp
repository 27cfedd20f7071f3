/*
 * Stores a report's bands, named dataset cursors and page settings. prepare() hands the whole
 * report to layoutReport, and each export and the preview prepare a fresh document before
 * rendering it.
 */
#include "Report.h"

#include "Preview.h"
#include "ReportHtml.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportRtf.h"

namespace report {

Report::Report() = default;
Report::~Report() = default;

void Report::clear()
{
    m_bands.clear();
    m_datasets.clear();
    // title is left as it was; only bands, datasets and page settings are reset.
    page = PageSettings{};
}

void Report::addDataset(const QString& name, Cursor* cursor)
{
    // A name already present in any case replaces that entry's cursor and keeps the first
    // spelling, so the dataset count does not grow.
    for (Dataset& d : m_datasets) {
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
            d.cursor = cursor;
            return;
        }
    }
    m_datasets.push_back({name, cursor});
}

Cursor* Report::dataset(const QString& name) const
{
    for (const Dataset& d : m_datasets)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return d.cursor;
    return nullptr;
}

Band& Report::addBand(Band::Kind kind, double height, const QString& dataset)
{
    m_bands.push_back(std::make_unique<Band>(kind, height, dataset));
    return *m_bands.back();
}

Document Report::prepare()
{
    return layoutReport(*this);
}

bool Report::exportPdf(const QString& path)
{
    return writePdf(prepare(), path);
}

bool Report::exportHtml(const QString& path)
{
    return writeHtml(prepare(), path);
}

bool Report::exportRtf(const QString& path)
{
    return writeRtf(prepare(), path);
}

void Report::showPreview(QWidget* parent)
{
    report::showPreview(prepare(), parent);
}

} // namespace report
