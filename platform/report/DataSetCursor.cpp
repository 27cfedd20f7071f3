/*
 * Forwards cursor calls to a data-layer dataset. A missing or inactive dataset reads as empty, and
 * value() also gives null for an empty dataset or an unknown field.
 */
#include "DataSetCursor.h"

#include "DataSetBase.h"

namespace report {

void DataSetCursor::first()
{
    if (m_dataSet && m_dataSet->active())
        m_dataSet->first();
}

void DataSetCursor::next()
{
    if (m_dataSet && m_dataSet->active())
        m_dataSet->next();
}

bool DataSetCursor::eof() const
{
    return !m_dataSet || !m_dataSet->active() || m_dataSet->eof();
}

QVariant DataSetCursor::value(const QString& field) const
{
    if (!m_dataSet || !m_dataSet->active() || m_dataSet->isEmpty())
        return {};
    const data::Field* f = m_dataSet->findField(field);
    return f ? f->value() : QVariant();
}

} // namespace report
