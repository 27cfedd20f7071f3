#pragma once

#include <QString>

// Plain value types shared by the report model, the layout and the outputs.
namespace report {

// The layout works in dots of 1/1200 inch; the model is written in centimetres.
inline constexpr double kLayoutDpi = 1200.0;
inline constexpr double kDotsPerCm = kLayoutDpi / 2.54;
// Screen units of 96 dpi, in which some layouts give heights and widths.
inline constexpr double kUnitsPerCm = 37.7953;

constexpr double cmToDots(double cm)
{
    return cm * kDotsPerCm;
}
constexpr double dotsToCm(double dots)
{
    return dots / kDotsPerCm;
}
constexpr double unitsToCm(double units)
{
    return units / kUnitsPerCm;
}

struct Font
{
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;

    bool operator==(const Font&) const = default;
};

enum class Align
{
    Left,
    Center,
    Right
};

// How a memo's height follows its text once the band is filled.
enum class Stretch
{
    None,  // keeps its height; lines beyond it are not shown
    Grow,  // grows downward to hold all its lines (never shrinks)
    ToBand // grows to its lines and then down to the bottom of the band
};

struct Frame
{
    enum Side : unsigned
    {
        Top = 1,
        Bottom = 2,
        Left = 4,
        Right = 8,
        All = 15
    };
    enum Style
    {
        Solid,
        Dotted
    };

    unsigned sides = 0;
    Style style = Solid;

    bool has(Side side) const { return (sides & side) != 0; }
};

} // namespace report
