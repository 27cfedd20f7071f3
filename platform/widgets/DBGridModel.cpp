/*
 * Feeds the grid's table view from the dataset of a data source: one row per record and one column
 * per grid column, each column's field looked up by name. The data source's row signals (reset,
 * insert, remove, update) become model notifications, each followed by rowsChanged. Display texts,
 * alignment and whether a cell takes typing come back from the grid. Edits go through storeValue,
 * which moves the dataset's cursor to the row, asks the source for edit state and runs the
 * column's update handler before writing the field.
 */
#include "DBGridModel.h"

#include "DBGrid.h"
#include "DataSource.h"
#include "DisplayFormat.h"
#include "ErrorBox.h"

DBGridModel::DBGridModel(DBGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

data::DataSetBase* DBGridModel::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

// Rows exist only while the dataset is active and the source enabled; otherwise rowCount is 0 and
// data() returns nothing.
bool DBGridModel::live() const
{
    const data::DataSetBase* ds = dataSet();
    return ds && ds->active() && m_source->enabled();
}

// Null for an index outside the list, and for a column whose field the dataset lacks.
data::Field* DBGridModel::field(int column) const
{
    return column >= 0 && column < int(m_fields.size()) ? m_fields[size_t(column)] : nullptr;
}

// The reset begins before the old links are cut, so the views never see the old source's rows and
// the new one's within one reset; the final reset() ends it.
void DBGridModel::setDataSource(data::DataSource* source)
{
    aboutToReset();
    for (const auto& link : m_links)
        disconnect(link);
    m_links.clear();
    m_source = source;
    if (source) {
        using data::DataSource;
        m_links << connect(source, &DataSource::rowsAboutToBeReset, this,
                           &DBGridModel::aboutToReset);
        m_links << connect(source, &DataSource::rowsReset, this, &DBGridModel::reset);
        m_links << connect(source, &DataSource::rowAboutToBeInserted, this,
                           [this](int row) { beginInsertRows(QModelIndex(), row, row); });
        m_links << connect(source, &DataSource::rowInserted, this, [this] {
            endInsertRows();
            emit rowsChanged();
        });
        m_links << connect(source, &DataSource::rowAboutToBeRemoved, this,
                           [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
        m_links << connect(source, &DataSource::rowRemoved, this, [this] {
            endRemoveRows();
            emit rowsChanged();
        });
        m_links << connect(source, &DataSource::rowUpdated, this, [this](int row) {
            if (row >= 0 && row < rowCount() && columnCount() > 0)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
            emit rowsChanged();
        });
        // A destroyed source ends in a full reset, so the views ask again for counts instead of
        // keeping rows of a source that is gone.
        m_links << connect(source, &QObject::destroyed, this, [this] {
            aboutToReset();
            reset();
        });
    }
    reset();
}

// m_resetting pairs this with reset(): rowsAboutToBeReset begins the reset once, and rowsReset
// then only ends it; a reset() with none begun (rowsReset alone) begins it itself.
void DBGridModel::aboutToReset()
{
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void DBGridModel::reset()
{
    if (!m_resetting)
        beginResetModel();
    refreshFields();
    m_resetting = false;
    endResetModel();
    emit rowsChanged();
}

// One slot per grid column, all null while there is no dataset; columnCount() follows this list,
// so it must be rebuilt before endInsertColumns and endResetModel.
void DBGridModel::refreshFields()
{
    m_fields.assign(size_t(m_grid->columnCount()), nullptr);
    const data::DataSetBase* ds = dataSet();
    if (!ds)
        return;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_fields[size_t(c)] = ds->findField(m_grid->column(c).fieldName());
}

void DBGridModel::columnAdded(int column)
{
    beginInsertColumns(QModelIndex(), column, column);
    refreshFields();
    endInsertColumns();
}

// A header-only change repaints just the title; any other change repaints every row of the column.
void DBGridModel::columnChanged(int column, bool headerOnly)
{
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (!headerOnly && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

int DBGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !live())
        return 0;
    return dataSet()->recordCount();
}

int DBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DBGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !live())
        return QVariant();
    const int row = index.row();
    const int col = index.column();
    const DBGridColumn& column = m_grid->column(col);
    data::Field* f = field(col);
    switch (role) {
    case Qt::DisplayRole:
        // Check box columns draw no text, only the state from CheckStateRole.
        return column.isCheckBox() ? QVariant() : QVariant(m_grid->displayText(row, col));
    case Qt::EditRole: {
        if (!f || f->type() == data::FieldType::Blob)
            return QVariant();
        const QVariant v = dataSet()->valueAt(row, f->index());
        // With a key list the stored value is matched among the keys and the pick text at that
        // position is returned; a value with no key gives index -1 and so an empty text.
        if (!column.keyList().isEmpty()) {
            const int i = column.keyList().indexOf(data::Field::textOf(f->type(), v));
            return column.pickList().value(i);
        }
        // Dates and times go to the editor as values, not text; other types are formatted with no
        // display format.
        if (f->type() == data::FieldType::Date || f->type() == data::FieldType::DateTime ||
            f->type() == data::FieldType::Time)
            return v;
        return dbformat::formatValue(v, f->type(), QString());
    }
    case Qt::CheckStateRole: {
        if (!column.isCheckBox() || !f)
            return QVariant();
        const QVariant v = dataSet()->valueAt(row, f->index());
        const QString text = data::Field::textOf(f->type(), v);
        // Boolean fields read their value as a bool; other types compare the value's text with the
        // column's checkedValue.
        const bool on =
            f->type() == data::FieldType::Boolean ? v.toBool() : text == column.checkedValue();
        return on ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_grid->columnAlignment(col));
    default:
        return QVariant();
    }
}

bool DBGridModel::storeValue(int row, int column, QVariant value)
{
    m_lastError.clear();
    data::DataSetBase* ds = dataSet();
    data::Field* f = field(column);
    if (!ds || !f)
        return false;
    try {
        // RecNo counts from 1 while rows count from 0, so row 4 moves to record 5; if the cursor
        // does not land there, nothing is stored.
        if (ds->currentRow() != row) {
            ds->setRecNo(row + 1);
            if (ds->currentRow() != row)
                return false;
        }
        if (!m_source->edit()) {
            m_lastError = tr("Запись не находится в режиме редактирования.");
            return false;
        }
        // The column's handler may rewrite the value or store it itself and set handled; any
        // exception leaves its text in m_lastError and returns false.
        bool handled = false;
        if (const auto& handler = m_grid->column(column).updateDataHandler())
            handler(value, handled);
        if (!handled)
            f->setValue(value, m_grid->column(column).title());
        return true;
    } catch (const std::exception& e) {
        m_lastError = dlg::errorText(e);
        return false;
    }
}

bool DBGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !live() || !m_grid->cellEditable(index.row(), index.column()))
        return false;
    const DBGridColumn& column = m_grid->column(index.column());
    if (role == Qt::CheckStateRole) {
        if (!column.isCheckBox())
            return false;
        const bool on = value.toInt() == Qt::Checked;
        const data::Field* f = field(index.column());
        // A Boolean field stores true or false rather than the checked or unchecked text.
        QVariant stored = on ? column.checkedValue() : column.uncheckedValue();
        if (f && f->type() == data::FieldType::Boolean)
            stored = on;
        return storeValue(index.row(), index.column(), stored);
    }
    if (role != Qt::EditRole)
        return false;
    QVariant stored = value;
    // The picked text maps back to the key at its position; a text not in the pick list stores
    // null.
    if (!column.keyList().isEmpty()) {
        const int i = column.pickList().indexOf(value.toString());
        stored = i >= 0 ? QVariant(column.keyList().value(i)) : QVariant();
    } else if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) {
        stored = QVariant(); // an emptied cell stores null
    }
    return storeValue(index.row(), index.column(), stored);
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Check box columns are ticked in place rather than opening an editor, so they take
    // ItemIsUserCheckable instead of ItemIsEditable.
    if (m_grid->cellEditable(index.row(), index.column())) {
        fl |= m_grid->column(index.column()).isCheckBox() ? Qt::ItemIsUserCheckable
                                                          : Qt::ItemIsEditable;
    }
    return fl;
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the column titles are given; the vertical header gets nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_grid->column(section).title();
    return QVariant();
}
