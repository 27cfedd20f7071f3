#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

class DBGrid;
namespace data {
class DataSource;
class DataSetBase;
class Field;
} // namespace data

// The table model of a DBGrid: rows are the records of the data source's dataset (read by
// row, never moving the cursor), columns the grid's columns. Display text, check state and
// editability come from the grid; an edited value is stored through the data source.
class DBGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DBGridModel(DBGrid* grid);

    void setDataSource(data::DataSource* source);
    data::DataSetBase* dataSet() const;
    bool live() const;
    data::Field* field(int column) const;

    // Column list changes of the grid.
    void columnAdded(int column);
    void columnChanged(int column, bool headerOnly);
    void refreshFields();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    QString lastError() const { return m_lastError; }

signals:
    void rowsChanged(); // any change of rows or values (for footers)

private:
    void aboutToReset();
    void reset();
    bool storeValue(int row, int column, QVariant value);

    DBGrid* m_grid;
    QPointer<data::DataSource> m_source;
    QList<QMetaObject::Connection> m_links;
    std::vector<data::Field*> m_fields;
    bool m_resetting = false;
    QString m_lastError;
};
