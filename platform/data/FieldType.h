#pragma once

namespace data {

// Types a field holds its values in (the native QVariant type of each in brackets):
//   Boolean  (bool)        Integer  (int, 32 bit)   LargeInt (qint64)   Float (double)
//   Text     (QString)     Memo     (QString: a text blob, or text of any length)
//   Date     (QDate)       Time     (QTime)         DateTime (QDateTime, local and naive)
//   Blob     (QByteArray)  Variant  (anything else, kept as it came)
enum class FieldType
{
    Boolean,
    Integer,
    LargeInt,
    Float,
    Text,
    Memo,
    Date,
    Time,
    DateTime,
    Blob,
    Variant
};

} // namespace data
