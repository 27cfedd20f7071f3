/*
 * Builds a band's content. Each add call creates the object or detail band on the heap, moves it
 * into the band's vectors and returns a reference, which stays valid as the vectors grow.
 */
#include "ReportBand.h"

namespace report {

Band::Band(Kind kind, double height, const QString& dataset)
    : height(height), m_kind(kind), m_dataset(dataset)
{
}

Band::~Band() = default;

Memo& Band::addMemo(double left, double top, double width, double height, const QString& text)
{
    auto memo = std::make_unique<Memo>(left, top, width, height, text);
    Memo& result = *memo;
    m_objects.push_back(std::move(memo));
    return result;
}

Picture& Band::addPicture(double left, double top, double width, double height, const QImage& image)
{
    auto picture = std::make_unique<Picture>(left, top, width, height, image);
    Picture& result = *picture;
    m_objects.push_back(std::move(picture));
    return result;
}

Band& Band::addDetail(double height, const QString& dataset)
{
    m_details.push_back(std::make_unique<Band>(Kind::Data, height, dataset));
    return *m_details.back();
}

double Band::bottom() const
{
    // Starting at 0 gives 0 for an empty band; memos ending at 0.5 and 1.2 cm give 1.2.
    double result = 0;
    for (const auto& object : m_objects)
        result = qMax(result, object->bottom());
    return result;
}

} // namespace report
