/*
 * Computes the next-test date from a test date and a span in years, then moves a weekend result
 * back to the Friday before.
 */
#include "CalcNextDateTime.h"

#include <cmath>

QDate CalcNextDateTime(const QDate& date, double years)
{
    const double whole = std::trunc(years);
    QDate next;
    if (years - whole == 0.0)
        next = date.addDays(-1).addYears(int(whole));
    else
        next = date.addDays(qint64(std::nearbyint(365.0 * years)) - 1);
    if (next.dayOfWeek() == Qt::Saturday)
        next = next.addDays(-1);
    else if (next.dayOfWeek() == Qt::Sunday)
        next = next.addDays(-2);
    return next;
}
