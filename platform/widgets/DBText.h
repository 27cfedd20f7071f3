#pragma once

#include "DBFieldLink.h"

#include <QLabel>

// A read-only text showing a field's value at the current record, in a display format
// when one is set ("##.##", "DD.MM.YYYY").
class DBText : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)

public:
    explicit DBText(QWidget* parent = nullptr);

    data::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);

private:
    void showValue();

    DBFieldLink* m_link;
    QString m_displayFormat;
};
