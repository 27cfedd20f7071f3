#pragma once

#include "ReportObjects.h"

#include <QString>

#include <memory>
#include <vector>

namespace report {

// A horizontal strip of the report holding objects. A data band with a dataset prints once
// per row of that dataset, followed each time by its detail bands; a band without a
// dataset prints once. A band always grows to hold its objects.
//
// When a memo grows with its text, every object whose top lies at or below that memo's
// original bottom moves down by the growth, so objects written one below the other
// (top = bottom() of the band so far) keep following each other, and a row of objects
// side by side moves as a whole below the tallest memo of the row above it.
class Band
{
public:
    enum class Kind
    {
        Title,  // once, at the start of the report
        Data,   // master data band; its details are nested through addDetail()
        Summary // once, at the end of the report
    };

    Band(Kind kind, double height, const QString& dataset = {});
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    Kind kind() const { return m_kind; }
    const QString& dataset() const { return m_dataset; }

    Memo& addMemo(double left, double top, double width, double height, const QString& text = {});
    Picture& addPicture(double left, double top, double width, double height, const QImage& image);
    // A detail band printed after each print of this band, over its own dataset.
    Band& addDetail(double height, const QString& dataset);

    // The lowest bottom of the objects placed so far (0 for an empty band), in cm.
    double bottom() const;

    const std::vector<std::unique_ptr<Object>>& objects() const { return m_objects; }
    const std::vector<std::unique_ptr<Band>>& details() const { return m_details; }

    double height; // cm, before growing

private:
    Kind m_kind;
    QString m_dataset;
    std::vector<std::unique_ptr<Object>> m_objects;
    std::vector<std::unique_ptr<Band>> m_details;
};

} // namespace report
