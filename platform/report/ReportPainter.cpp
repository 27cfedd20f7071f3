/*
 * Paints laid-out pages with QPainter in layout dots. printDocument scales the painter from the
 * printer's resolution to the layout resolution. writePdf sets the writer's resolution to the
 * layout resolution, so no scaling is needed. Both set the paper from the document and paint with
 * zero margins, so the layout's paper coordinates map directly onto the device.
 */
#include "ReportPainter.h"

#include "RichText.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace report {

namespace {

// Dots per point are kLayoutDpi / 72.
constexpr double kLineWidth = kLayoutDpi / 72.0 * 0.75; // frame lines: 0.75 pt

void drawFrame(QPainter& painter, const QRectF& r, const Frame& frame)
{
    if (!frame.sides)
        return;
    // With FlatCap each line ends exactly at the rect's corner, whether it is dotted or solid.
    QPen pen(Qt::black, kLineWidth, frame.style == Frame::Dotted ? Qt::DotLine : Qt::SolidLine,
             Qt::FlatCap);
    painter.setPen(pen);
    if (frame.has(Frame::Top))
        painter.drawLine(r.topLeft(), r.topRight());
    if (frame.has(Frame::Bottom))
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (frame.has(Frame::Left))
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.has(Frame::Right))
        painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

void paintPage(QPainter& painter, const Document& document, int page)
{
    // A page number outside the document paints nothing.
    if (page < 0 || page >= document.pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (document.pageFrame)
        drawFrame(painter, document.content, Frame{Frame::All, Frame::Solid});
    for (const Item& item : document.pages[page].items) {
        if (item.kind == Item::Kind::Text) {
            // Only the item's shown lines are drawn, starting kTextGapX in from the left and
            // textTop down from the top. A text with no shown lines still gets its frame.
            if (item.text && item.lineTo > item.lineFrom) {
                painter.setPen(Qt::black);
                item.text->draw(
                    &painter, QPointF(item.rect.left() + kTextGapX, item.rect.top() + item.textTop),
                    item.lineFrom, item.lineTo);
            }
        } else if (!item.image.isNull() && !item.imageRect.isEmpty()) {
            painter.drawImage(item.imageRect, item.image);
        }
        // The frame is drawn after the content, so it lies on top of it.
        drawFrame(painter, item.rect, item.frame);
    }
    painter.restore();
}

bool printDocument(QPrinter* printer, const Document& document)
{
    // With full-page mode the painter's origin is the paper's corner, which is the origin the
    // layout uses.
    printer->setFullPage(true);
    printer->setPageSize(document.pageSize);
    printer->setPageOrientation(document.orientation);
    printer->setDocName(document.title);
    int from = 1, to = document.pageCount();
    // fromPage 0 means no range was chosen. A toPage of 0 falls back to the last page. Example
    // with 10 pages: 5–20 prints pages 5 to 10. A start beyond the end prints nothing.
    if (printer->fromPage() > 0) {
        from = qMax(from, printer->fromPage());
        to = qMin(to, printer->toPage() > 0 ? printer->toPage() : to);
    }
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // Converts layout dots to printer device units.
    const double scale = printer->resolution() / kLayoutDpi;
    for (int page = from; page <= to; ++page) {
        // A new sheet is started only between pages, never before the first one.
        if (page > from)
            printer->newPage();
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, document, page - 1);
        painter.restore();
    }
    return painter.end();
}

bool writePdf(const Document& document, const QString& path, const Progress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer lives in its own block, so it is destroyed and finishes the PDF before
        // commit. An early return leaves the file uncommitted, and the previous file stays.
        QPdfWriter writer(&file);
        // Device units are layout dots, so paintPage needs no scaling.
        writer.setResolution(int(kLayoutDpi));
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        writer.setTitle(document.title);
        // Zero margins match the full-page coordinates the layout uses.
        writer.setPageLayout(QPageLayout(document.pageSize, document.orientation, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        for (int page = 0; page < document.pageCount(); ++page) {
            if (page > 0)
                writer.newPage();
            paintPage(painter, document, page);
            if (progress)
                progress(page + 1, document.pageCount());
        }
        if (!painter.end())
            return false;
    }
    return file.commit();
}

} // namespace report
