#pragma once

#include "DBFieldLink.h"

#include <QDateEdit>

// A date edit bound to a date field (shown as dd.MM.yyyy); an empty field shows an empty
// edit. A change by the user puts the dataset into edit state (with the data source's
// auto-edit; otherwise read-only while the record is browsed) and stores the date.
class DBDateEdit : public QDateEdit
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)

public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    data::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    // The date shown; invalid when the field is empty.
    QDate value() const;

private:
    void showValue();
    void updateReadOnly();
    void changed(const QDate& date);

    DBFieldLink* m_link;
    bool m_readOnly = false;
    bool m_loading = false;
};
