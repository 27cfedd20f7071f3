#pragma once

#include "DataSetBase.h"

#include <QObject>
#include <QPointer>

namespace data {

// Links a dataset to the controls that show it. Controls listen to its signals and write
// through edit() first, which, with autoEdit on (the default), puts a browsing dataset into
// edit state. While disabled, or while the dataset's controls are disabled, it tells nothing
// (disabled: state() reads Inactive); enabling it again reports a full change.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(DataSetBase* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    DataSetBase* dataSet() const { return m_dataSet; }
    void setDataSet(DataSetBase* dataSet);

    bool autoEdit() const { return m_autoEdit; }
    // Tells the controls (stateChanged()), as it changes whether they may start an edit.
    void setAutoEdit(bool on)
    {
        if (on == m_autoEdit)
            return;
        m_autoEdit = on;
        emit stateChanged();
    }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

    DataSetBase::State state() const;
    // Makes the dataset ready for a control's change: true when it is in edit or insert state
    // afterwards (entered here only with autoEdit on).
    bool edit();

    // The datasets whose records follow this source's current record (their master source).
    QList<DataSetBase*> details() const;

signals:
    // A field of the current record changed (field given), or the whole record or dataset
    // may have changed (field nullptr: scroll, open, close, post, cancel, refresh).
    void dataChanged(data::Field* field);
    void stateChanged();
    // The current record moved to another row (0-based, -1 when none).
    void currentRowChanged(int row);
    // Row-level changes in the order a model needs them.
    void rowsAboutToBeReset();
    void rowsReset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowUpdated(int row);
    // A record whose write failed is being edited again (DataSetBase::takeBackPost()).
    void editResumed();

private:
    friend class DataSetBase;
    friend class DataSet;
    void dataEvent(DataSetBase::Event event, int row, Field* field);
    void announceAll();
    void addDetail(DataSetBase* detail);
    void removeDetail(DataSetBase* detail);

    DataSetBase* m_dataSet = nullptr;
    QList<QPointer<DataSetBase>> m_details;
    bool m_autoEdit = true;
    bool m_enabled = true;
};

} // namespace data
