#pragma once

#include "DBFieldLink.h"

#include <QCheckBox>

// A check box bound to a field: ticked while the field holds the checked value; ticking
// stores the checked value, unticking the unchecked one ("1" and "0" unless set; true and
// false for a Boolean field). Any other value shows unticked.
class DBCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString valueChecked READ checkedValue WRITE setValueChecked)
    Q_PROPERTY(QString valueUnchecked READ uncheckedValue WRITE setValueUnchecked)

public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);

    data::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    QString checkedValue() const { return m_checked; }
    QString uncheckedValue() const { return m_unchecked; }
    void setValues(const QString& checkedValue, const QString& uncheckedValue);
    void setValueChecked(const QString& value) { setValues(value, m_unchecked); }
    void setValueUnchecked(const QString& value) { setValues(m_checked, value); }

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

protected:
    void nextCheckState() override;

private:
    void showValue();
    void updateReadOnly();

    DBFieldLink* m_link;
    QString m_checked = QStringLiteral("1");
    QString m_unchecked = QStringLiteral("0");
    bool m_readOnly = false;
};
