/*
 * Holds a single row of named values, found case-insensitively in insertion order. set replaces a
 * value in place and keeps the name as first spelled.
 */
#include "RowCursor.h"

namespace report {

RowCursor& RowCursor::set(const QString& field, const QVariant& value)
{
    for (auto& entry : m_values) {
        if (entry.first.compare(field, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return *this;
        }
    }
    m_values.append({field, value});
    return *this;
}

QVariant RowCursor::value(const QString& field) const
{
    for (const auto& entry : m_values)
        if (entry.first.compare(field, Qt::CaseInsensitive) == 0)
            return entry.second;
    return {};
}

} // namespace report
