/*
 * Adapts the dataset behind a data source to Qt's table model. setDataSource() wires the source's
 * row signals to the model's insert, remove and reset notifications, and each reset re-resolves
 * which field index every column shows. Reads go by row through valueAt() without moving the
 * cursor, while setData() and setCurrentRow() move it with setRecNo() and turn exceptions into
 * lastError(). live() gates reads, so a closed dataset, a disabled source or a destroyed one shows
 * no rows.
 */
#include "DataSetModel.h"

#include "DataSource.h"

namespace data {

DataSetModel::DataSetModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent)
{
    setDataSource(source);
}

DataSetBase* DataSetModel::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

bool DataSetModel::live() const
{
    const DataSetBase* ds = dataSet();
    return ds && ds->active() && m_source->enabled();
}

void DataSetModel::setDataSource(DataSource* source)
{
    // The reset opens before the old links are dropped and the source changes. The closing reset()
    // below then resolves the columns of the new source.
    aboutToReset();
    for (const auto& link : m_links)
        QObject::disconnect(link);
    m_links.clear();
    m_source = source;
    if (source) {
        m_links << connect(source, &DataSource::rowsAboutToBeReset, this,
                           &DataSetModel::aboutToReset);
        m_links << connect(source, &DataSource::rowsReset, this, &DataSetModel::reset);
        m_links << connect(source, &DataSource::rowAboutToBeInserted, this,
                           [this](int row) { beginInsertRows(QModelIndex(), row, row); });
        m_links << connect(source, &DataSource::rowInserted, this, [this] { endInsertRows(); });
        m_links << connect(source, &DataSource::rowAboutToBeRemoved, this,
                           [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
        m_links << connect(source, &DataSource::rowRemoved, this, [this] { endRemoveRows(); });
        // Nothing is emitted for a row outside the current count or when no column is shown, since
        // index() would give invalid indexes there.
        m_links << connect(source, &DataSource::rowUpdated, this, [this](int row) {
            if (row >= 0 && row < rowCount() && columnCount() > 0)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        m_links << connect(source, &DataSource::currentRowChanged, this,
                           &DataSetModel::currentRowChanged);
        // m_source is a QPointer, so it already reads null by the time this runs. The reset then
        // resolves no columns and live() reports no rows.
        m_links << connect(source, &QObject::destroyed, this, [this] {
            aboutToReset();
            reset();
        });
    }
    reset();
}

void DataSetModel::aboutToReset()
{
    // The flag keeps a second about-to-reset signal from nesting another beginResetModel before
    // its end.
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void DataSetModel::reset()
{
    // Called without a preceding aboutToReset() (construction, setFieldNames on an idle model), it
    // opens the reset itself, so every end has a begin.
    if (!m_resetting)
        beginResetModel();
    resolveColumns();
    m_resetting = false;
    endResetModel();
}

void DataSetModel::resolveColumns()
{
    m_columns.clear();
    const DataSetBase* ds = dataSet();
    if (!ds)
        return;
    // Names not found are skipped and the rest keep the given order. With fields Id(0) and
    // Name(1), ["Name", "Nope", "Id"] gives columns [1, 0].
    if (m_wanted.isEmpty()) {
        for (int i = 0; i < ds->fieldCount(); ++i)
            m_columns.push_back(i);
        return;
    }
    for (const QString& name : m_wanted)
        if (Field* f = ds->findField(name))
            m_columns.push_back(f->index());
}

void DataSetModel::setFieldNames(const QStringList& names)
{
    aboutToReset();
    m_wanted = names;
    reset();
}

QStringList DataSetModel::fieldNames() const
{
    QStringList names;
    for (int c = 0; c < int(m_columns.size()); ++c)
        names.append(fieldAt(c)->name());
    return names;
}

Field* DataSetModel::fieldAt(int column) const
{
    const DataSetBase* ds = dataSet();
    // This check rejects a column resolved for a field index the dataset no longer has before the
    // next reset.
    if (!ds || column < 0 || column >= int(m_columns.size()) ||
        m_columns[size_t(column)] >= ds->fieldCount())
        return nullptr;
    return ds->field(m_columns[size_t(column)]);
}

int DataSetModel::columnOf(const QString& fieldName) const
{
    for (int c = 0; c < int(m_columns.size()); ++c)
        if (fieldAt(c)->name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !live())
        return 0;
    return dataSet()->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !live() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    if (index.column() >= int(m_columns.size()))
        return QVariant();
    // Rows are 0-based and read without moving the cursor.
    return dataSet()->valueAt(index.row(), m_columns[size_t(index.column())]);
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    m_lastError.clear();
    if (!index.isValid() || role != Qt::EditRole || !live())
        return false;
    Field* f = fieldAt(index.column());
    DataSetBase* ds = dataSet();
    if (!f)
        return false;
    try {
        // The cell's row must be current before editing. setRecNo() may first settle an edited
        // record, and a refused post stops the move, so the change is dropped.
        if (ds->currentRow() != index.row()) {
            ds->setRecNo(index.row() + 1);
            if (ds->currentRow() != index.row())
                return false;
        }
        // The data source decides whether edit state is entered (its auto-edit).
        if (!m_source->edit()) {
            m_lastError = tr("Запись не находится в режиме редактирования.");
            return false;
        }
        f->setValue(value);
        return true;
    } catch (const std::exception& e) {
        m_lastError = QString::fromUtf8(e.what());
        return false;
    }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const Field* f = fieldAt(index.column());
    // Without a dataset, or for a calculated or read-only field, the cell stays not editable.
    if (f && !f->readOnly() && !f->isCalculated() && dataSet() && !dataSet()->readOnly())
        fl |= Qt::ItemIsEditable;
    return fl;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Row headers count from 1, as recNo() does.
    if (orientation == Qt::Vertical)
        return section + 1;
    const Field* f = fieldAt(section);
    return f ? QVariant(f->displayLabel()) : QVariant();
}

int DataSetModel::currentRow() const
{
    return live() ? dataSet()->currentRow() : -1;
}

bool DataSetModel::setCurrentRow(int row)
{
    m_lastError.clear();
    if (!live() || row < 0 || row >= rowCount())
        return false;
    try {
        dataSet()->setRecNo(row + 1);
    } catch (const std::exception& e) {
        m_lastError = QString::fromUtf8(e.what());
        return false;
    }
    // The move can stop short when leaving an edited record is refused, so the result compares the
    // row reached.
    return dataSet()->currentRow() == row;
}

QVariant DataSetModel::value(int row, const QString& fieldName) const
{
    const DataSetBase* ds = dataSet();
    const Field* f = ds ? ds->findField(fieldName) : nullptr;
    // The field is looked up among all the dataset's fields, not only the shown columns.
    return f && live() ? ds->valueAt(row, f->index()) : QVariant();
}

RowStatus DataSetModel::rowStatus(int row) const
{
    return live() ? dataSet()->rowStatus(row) : RowStatus::Unmodified;
}

bool DataSetModel::isEditingRow(int row) const
{
    return live() && dataSet()->isEditing() && dataSet()->currentRow() == row;
}

void DataSetModel::sort(int column, Qt::SortOrder order)
{
    const Field* f = fieldAt(column);
    // An unknown column sorts nothing. Qt's descending order becomes SortKey::descending.
    if (f)
        sortBy({SortKey{f->name(), order == Qt::DescendingOrder}});
}

void DataSetModel::sortBy(const QList<SortKey>& keys)
{
    m_lastError.clear();
    if (!live())
        return;
    try {
        // The current record stays current. A refused post on leaving it surfaces as lastError().
        dataSet()->sort(keys);
    } catch (const std::exception& e) {
        m_lastError = QString::fromUtf8(e.what());
    }
}

} // namespace data
