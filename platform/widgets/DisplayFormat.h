#pragma once

#include "FieldType.h"

#include <QString>
#include <QVariant>

// Display formats of the grids and the data-aware controls, written the way the forms write
// them:
//   dates and times  "DD.MM.YYYY", "dd.mm.yyyy hh:nn", "HHч. NNм. SSс."  (letters in any case:
//                    D day, M month (minutes right after an hour), Y year, H hour, N minutes,
//                    S seconds, Z milliseconds; text in quotes and every other character is
//                    kept as it is)
//   numbers          "##.##", "0.00", "#,##0.0", "0.00;-0.00;нуль"  ("0" a digit always shown,
//                    "#" a digit shown when needed, "." the decimal point, "," in the integer
//                    part groups thousands; up to three sections for positive, negative and
//                    zero values; quoted text and other characters are kept)
// Numbers show the locale's decimal separator (the one the data-aware edits accept besides
// "."), and a blank as the thousands separator.
namespace dbformat {

// The text of a field's value: with an empty format the field's plain text (dates as
// dd.MM.yyyy); a null value gives an empty text; a format that does not fit the type is
// ignored.
QString formatValue(const QVariant& value, data::FieldType type, const QString& format);

// A number in a number format (see above); an empty format gives plainNumber().
QString formatNumber(double value, const QString& format);

// The shortest exact text of a number (15 significant digits), without grouping.
QString plainNumber(double value);

// Fixed-point with `decimals` places; a number with more than four digits before the decimal
// separator takes the exponent form with four significant digits.
QString fixedNumber(double value, int decimals);

// A date-time format (see above) in Qt's QDateTime::toString() notation.
QString qtDateTimeFormat(const QString& format);

} // namespace dbformat
