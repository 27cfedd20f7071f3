#pragma once

#include "DBFieldLink.h"

#include <QPlainTextEdit>

// A multi-line text bound to a field; typing puts the dataset into edit state (with the data
// source's auto-edit; otherwise read-only while the record is browsed) and writes the text.
// What is typed, pasted or dropped stops at the characters the field's column holds: the
// end of the insertion that does not fit is dropped, as a line edit drops it.
// Tab leaves it for the next control (it types no tab character).
class DBMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)

public:
    explicit DBMemo(QWidget* parent = nullptr);

    data::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

private:
    void showValue();
    void updateReadOnly();
    void changed();
    void dropWhatDoesNotFit();

    DBFieldLink* m_link;
    bool m_readOnly = false;
    bool m_loading = false;
};
