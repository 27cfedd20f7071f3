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
// The decimal point is shown as ".", the thousands separator as a blank.
namespace dbformat {

// The text of a field's value: with an empty format the field's plain text (dates as
// dd.MM.yyyy); a null value gives an empty text; a format that does not fit the type is
// ignored.
QString formatValue(const QVariant& value, data::FieldType type, const QString& format);

// A number in a number format (see above); an empty format gives the shortest exact text.
QString formatNumber(double value, const QString& format);

// A date-time format (see above) in Qt's QDateTime::toString() notation.
QString qtDateTimeFormat(const QString& format);

} // namespace dbformat
