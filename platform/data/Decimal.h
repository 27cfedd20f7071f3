#pragma once

#include <QString>
#include <optional>

namespace data {

// A decimal number as a user types it, with a comma or a point as the decimal separator:
// blanks around it ignored, the first comma read as the point, a sign and an exponent
// allowed, nothing after the number. Nothing for any other text, or a number out of range.
std::optional<double> parseDecimal(const QString& text);

} // namespace data
