/*
 * Picks the Russian noun form from the last two digits of a number, and prefixes the number
 * itself.
 */
#include "RussianPlural.h"

QString pluralForm(qint64 n, const QString& one, const QString& few, const QString& many)
{
    // The remainder is negated rather than n, so the minimum qint64 cannot overflow: -123 % 100 is
    // -23, giving 23 and the few form.
    const qint64 lastTwo = n < 0 ? -(n % 100) : n % 100;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    switch (lastTwo % 10) {
    case 1:
        return one;
    case 2:
    case 3:
    case 4:
        return few;
    default:
        return many;
    }
}

QString countOf(qint64 n, const QString& one, const QString& few, const QString& many)
{
    return QString::number(n) + u' ' + pluralForm(n, one, few, many);
}
