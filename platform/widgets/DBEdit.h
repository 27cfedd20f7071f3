#pragma once

#include "DBFieldLink.h"

#include <QLineEdit>

// A line edit bound to a field. It shows the field's value at the current record; typing
// first puts the dataset into edit state (with the data source's auto-edit; otherwise the
// edit is read-only while the record is browsed) and writes each accepted change to the
// field. Text that does not convert to the field's type is not stored: when the edit is
// left (or Enter is pressed) it shows the conversion message, the field keeps the value it
// had before the typing, and the edit keeps the focus.
class DBEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)

public:
    explicit DBEdit(QWidget* parent = nullptr);

    data::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }
    data::Field* field() const { return m_link->field(); }

    // The control's own read-only switch (the field and the record state add theirs).
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

    // Shown while the edit does not have the focus, or always when it cannot change the value
    // ("##.##", "DD.MM.YYYY"); the plain value is edited.
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);

    // Stores the text typed and not yet stored; false, after showing the conversion
    // message, when the text does not convert.
    bool commit();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The text typed as the value to store (a number edit reads it as a number).
    virtual QVariant valueOfText(const QString& text, QString* error) const;
    DBFieldLink* link() const { return m_link; }

private:
    void showValue();
    void updateReadOnly();
    void typed(const QString& text);

    DBFieldLink* m_link;
    bool m_readOnly = false;
    QString m_displayFormat;
    bool m_pending = false; // typed text that did not convert
    QString m_pendingError;
    QVariant m_before; // the value before this typing began
    bool m_typing = false;
};
