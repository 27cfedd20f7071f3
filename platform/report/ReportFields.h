#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace report {

class Cursor;

// Formats a date-time by a pattern of the form the reports are written with:
// d dd (day), m mm (month; minutes right after an hour), yy yyyy, h hh, n nn (minutes),
// s ss, z zzz; text in "..." or '...' is copied as it stands, other characters too.
// Example: "dd.mm.yyyy", "hh\"ч. \"mm\"м. \"ss\"с.\"".
QString formatDateTime(const QString& pattern, const QDateTime& value);

// A field value as printed: dates and times through the display format when one is
// given, otherwise in the usual dd.MM.yyyy / hh:mm:ss form; numbers in the locale's form;
// null and missing values as empty text.
QString formatValue(const QVariant& value, const QString& displayFormat = {});

struct FieldContext
{
    // The dataset registered under a name (names compare without regard to case).
    std::function<Cursor*(const QString& name)> dataset;
    int line = 1; // row number of the band being printed, for [Line#]
    QString displayFormat;
};

// Replaces [dataset."FIELD"], [dataset.FIELD] and [Line#] by their values. Brackets that
// name no registered dataset stay as written; inserted values are not scanned again.
QString expandFields(const QString& text, const FieldContext& context);

} // namespace report
