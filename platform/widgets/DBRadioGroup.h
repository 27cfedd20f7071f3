#pragma once

#include "DBFieldLink.h"

#include <QGroupBox>
#include <QList>

class QRadioButton;
class QButtonGroup;

// A group of radio buttons bound to a field: item i is chosen while the field holds value i
// (the values default to the items' texts); choosing an item stores its value. A value
// that is no item's leaves every button unchosen. In a form's tab order the group is one
// stop, entered (by Tab or Shift+Tab) at the chosen item, or the first when none is chosen;
// read-only, Tab passes it by. The arrows go from item to item and choose it, as in every radio
// group (Qt's own arrow keys serve only groups whose buttons exclude each other, which would
// not let "no item" be shown).
class DBRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(QStringList values READ values WRITE setValues)

public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    explicit DBRadioGroup(const QString& title, QWidget* parent = nullptr);

    data::DataSource* dataSource() const { return m_link->dataSource(); }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    QString dataField() const { return m_link->fieldName(); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    QStringList items() const { return m_items; }
    void setItems(const QStringList& items);
    QStringList values() const { return m_values; }
    void setValues(const QStringList& values);

    int itemIndex() const { return m_index; } // -1 when no item is chosen
    QRadioButton* button(int index) const { return m_buttons.value(index); }

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The chosen item changed, by the user or by the record shown (also when first shown).
    void changed(int index);

private:
    void showValue();
    void updateReadOnly();
    void chosen(int index);
    QString valueAt(int index) const;
    void setIndex(int index);

    DBFieldLink* m_link;
    QStringList m_items;
    QStringList m_values;
    QList<QRadioButton*> m_buttons;
    QButtonGroup* m_group;
    int m_index = -1;
    bool m_readOnly = false;
};
