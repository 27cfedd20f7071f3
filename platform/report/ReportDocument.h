#pragma once

#include "ReportTypes.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

namespace report {

class MeasuredText;

// One placed, measured object on a page. Coordinates in dots from the paper's top left.
struct Item
{
    enum class Kind
    {
        Text,
        Image
    };

    Kind kind = Kind::Text;
    QRectF rect;
    Frame frame;
    // Text: the lines [lineFrom, lineTo) of a measured memo text; a memo split over two
    // pages leaves one item per page. textTop is the distance from rect's top to the first
    // shown line.
    std::shared_ptr<const MeasuredText> text;
    int lineFrom = 0;
    int lineTo = 0;
    double textTop = 0;
    // Image: drawn into imageRect (inside rect, proportions kept).
    QImage image;
    QRectF imageRect;
};

struct Page
{
    QList<Item> items;
};

// A prepared report: pages of placed objects, the one model every output renders.
struct Document
{
    QString title;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF paper;   // dots
    QRectF content; // dots: the paper within its margins
    bool pageFrame = false;
    QList<Page> pages;

    int pageCount() const { return int(pages.size()); }
};

// Called by the writers after each page: (pages done, pages in all).
using Progress = std::function<void(int done, int total)>;

} // namespace report
