/*
 * Forwards a dataset's events to the controls bound to it as Qt signals, and drops them while the
 * source is disabled. The dataset reports through the friend call dataEvent(). setDataSet() and
 * setEnabled() wrap their change in rowsAboutToBeReset() and then announce a reset, the state, the
 * current row and a whole-record change, so a model always gets the reset pair. The dataset
 * pointer is raw and is detached in the destructor. Details are held as QPointer and drop out of
 * details() once destroyed.
 */
#include "DataSource.h"

namespace data {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(DataSetBase* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->detachSource(this);
}

void DataSource::setDataSet(DataSetBase* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    // Sent while the old dataset is still attached, before any part of the change.
    emit rowsAboutToBeReset();
    if (m_dataSet)
        m_dataSet->detachSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->attachSource(this);
    emit rowsReset();
    emit stateChanged();
    // The row is -1 while there is no dataset or the source is disabled, in step with state()
    // reading Inactive.
    emit currentRowChanged(m_dataSet && m_enabled ? m_dataSet->currentRow() : -1);
    emit dataChanged(nullptr);
}

void DataSource::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    // Emitted before the flag changes, so the pair is sent when disabling too.
    emit rowsAboutToBeReset();
    m_enabled = on;
    announceAll();
}

void DataSource::announceAll()
{
    emit rowsReset();
    emit stateChanged();
    emit currentRowChanged(m_dataSet && m_enabled ? m_dataSet->currentRow() : -1);
    emit dataChanged(nullptr);
}

DataSetBase::State DataSource::state() const
{
    if (!m_dataSet || !m_enabled)
        return DataSetBase::State::Inactive;
    return m_dataSet->state();
}

bool DataSource::edit()
{
    if (!m_dataSet || !m_dataSet->active())
        return false;
    // An edit already in progress counts, whatever autoEdit says.
    if (m_dataSet->isEditing())
        return true;
    if (!m_autoEdit)
        return false;
    // Success needs both the dataset's answer and its resulting state.
    return m_dataSet->edit() && m_dataSet->isEditing();
}

QList<DataSetBase*> DataSource::details() const
{
    QList<DataSetBase*> list;
    for (const QPointer<DataSetBase>& d : m_details)
        if (d)
            list << d.data();
    return list;
}

void DataSource::addDetail(DataSetBase* detail)
{
    if (!m_details.contains(detail))
        m_details.append(detail);
}

void DataSource::removeDetail(DataSetBase* detail)
{
    m_details.removeAll(detail);
}

void DataSource::dataEvent(DataSetBase::Event event, int row, Field* field)
{
    // Every event is dropped while disabled, reset pairs included; setEnabled(true) makes up for
    // them through announceAll().
    if (!m_enabled)
        return;
    using E = DataSetBase::Event;
    switch (event) {
    case E::FieldChange:
        emit dataChanged(field);
        break;
    case E::RecordChange:
        emit dataChanged(nullptr);
        break;
    case E::Scroll:
        emit currentRowChanged(row);
        break;
    case E::StateChange:
        emit stateChanged();
        break;
    case E::AboutToReset:
        emit rowsAboutToBeReset();
        break;
    case E::Reset:
        emit rowsReset();
        break;
    case E::AboutToInsertRow:
        emit rowAboutToBeInserted(row);
        break;
    case E::RowInserted:
        emit rowInserted(row);
        break;
    case E::AboutToRemoveRow:
        emit rowAboutToBeRemoved(row);
        break;
    case E::RowRemoved:
        emit rowRemoved(row);
        break;
    case E::RowUpdated:
        emit rowUpdated(row);
        break;
    case E::EditResumed:
        emit editResumed();
        break;
    }
}

} // namespace data
