#pragma once

#include "ReportCursor.h"

namespace data {
class DataSetBase;
}

namespace report {

// Lets a report walk a dataset of the data layer: first(), next() and eof() move the
// dataset's own cursor, value() reads a field of its current record. A closed dataset reads
// as empty. The dataset is not owned and must outlive the report's preparation.
class DataSetCursor : public Cursor
{
public:
    explicit DataSetCursor(data::DataSetBase* dataSet = nullptr) : m_dataSet(dataSet) {}

    data::DataSetBase* dataSet() const { return m_dataSet; }
    void setDataSet(data::DataSetBase* dataSet) { m_dataSet = dataSet; }

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& field) const override;

private:
    data::DataSetBase* m_dataSet;
};

} // namespace report
