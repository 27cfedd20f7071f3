#pragma once

#include "DataSetBase.h"
#include "DataSource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

namespace data {

// A table model over the dataset of a data source: one row per record (0-based rows,
// recNo() - 1), one column per field. It reads values by row without moving the cursor and
// runs no statement of its own, so it suits datasets of any size. The current record and
// the view follow each other: currentRowChanged() reports the dataset's moves and
// setCurrentRow() moves the dataset. Editing a cell moves to its row, asks the data source
// for edit state (its auto-edit) and sets the field; a refused or failed change returns false
// and leaves its reason in lastError().
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(DataSource* source = nullptr, QObject* parent = nullptr);

    DataSource* dataSource() const { return m_source; }
    void setDataSource(DataSource* source);
    DataSetBase* dataSet() const;

    // The columns: these fields in this order; an empty list (the default) shows every field.
    void setFieldNames(const QStringList& names);
    QStringList fieldNames() const;
    Field* fieldAt(int column) const;
    int columnOf(const QString& fieldName) const; // -1 when not shown

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display and edit roles: the field's native value (null: an invalid QVariant).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int currentRow() const;
    bool setCurrentRow(int row);
    QVariant value(int row, const QString& fieldName) const;
    RowStatus rowStatus(int row) const;
    bool isEditingRow(int row) const; // the current row while in edit or insert state

    // Sorts the held records (no statement); the current record stays current.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void sortBy(const QList<SortKey>& keys);

    QString lastError() const { return m_lastError; }

signals:
    void currentRowChanged(int row);

private:
    bool live() const;
    void resolveColumns();
    void aboutToReset();
    void reset();

    QPointer<DataSource> m_source;
    QList<QMetaObject::Connection> m_links;
    QStringList m_wanted;
    std::vector<int> m_columns; // field indexes
    bool m_resetting = false;
    QString m_lastError;
};

} // namespace data
