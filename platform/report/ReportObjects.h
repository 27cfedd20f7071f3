#pragma once

#include "ReportTypes.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace report {

// Something placed in a band; position and size in centimetres from the band's top left.
class Object
{
public:
    enum class Kind
    {
        Memo,
        Picture
    };

    virtual ~Object() = default;

    Kind kind() const { return m_kind; }
    double right() const { return left + width; }
    double bottom() const { return top + height; }

    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    Frame frame;

protected:
    Object(Kind kind, double left, double top, double width, double height)
        : left(left), top(top), width(width), height(height), m_kind(kind)
    {
    }

private:
    Kind m_kind;
};

// A text object. Its lines may hold field references ([dataset."FIELD"], [Line#]) that
// are filled each time the band prints, and, with html, the tags <b>, <i>, <u>.
class Memo : public Object
{
public:
    Memo(double left, double top, double width, double height, const QString& text = {});

    // The text as lines joined by "\r\n"; setText splits at "\r\n", "\n" or "\r".
    QString text() const;
    void setText(const QString& text);
    void addLine(const QString& line) { lines.append(line); }

    // Width (cm) the text needs on one line per written line, gaps included: for a label
    // sized to its text.
    double textWidth() const;
    // Height (cm) of the text at the memo's width, gaps included. Field references are
    // measured as written.
    double textHeight() const;

    QStringList lines;
    bool html = false;
    Font font;
    Align align = Align::Left;
    bool wordWrap = true;
    Stretch stretch = Stretch::None;
    // Applied to date and time values of field references; see formatDateTime().
    QString displayFormat;
};

// A picture scaled into the object's rectangle, keeping its proportions, centred.
class Picture : public Object
{
public:
    Picture(double left, double top, double width, double height, const QImage& image)
        : Object(Kind::Picture, left, top, width, height), image(image)
    {
    }

    QImage image;
};

} // namespace report
