/*
 * Reads a number as a user types it: blanks are trimmed, the first comma becomes a point, and the
 * C locale parses the rest; unparsable or non-finite results give nothing.
 */
#include "Decimal.h"

#include <QLocale>
#include <cmath>

namespace data {

std::optional<double> parseDecimal(const QString& text)
{
    QString number = text.trimmed();
    const qsizetype comma = number.indexOf(QLatin1Char(','));
    if (comma >= 0)
        number[comma] = QLatin1Char('.');
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace data
