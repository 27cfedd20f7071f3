#pragma once

#include "DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

// What a data-aware control knows of its field: the data source and the field's name. It
// tells the control when the field's value may have changed and when the record's state
// changed, puts the dataset into edit state for the control and writes the field.
class DBFieldLink : public QObject
{
    Q_OBJECT

public:
    explicit DBFieldLink(QObject* parent = nullptr);

    data::DataSource* dataSource() const { return m_source; }
    void setDataSource(data::DataSource* source);
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);

    // The field while the dataset is open and has it; nullptr otherwise.
    data::Field* field() const;
    // The field's value at the current record (null when there is none).
    QVariant value() const;
    // How many characters the field's column holds; 0 when it is not a text of fixed size.
    int maxLength() const;
    bool editing() const; // the dataset is in edit or insert state
    // Whether typing may change the field: it exists and may be written, and the record is
    // being edited or the data source starts editing by itself.
    bool canModify() const;
    // Puts the dataset into edit state when it is not (the data source's auto-edit);
    // true when it is in edit or insert state afterwards.
    bool edit();
    // Writes the field (edit() first); false with the reason in error when it is refused. A
    // value the field cannot take is reported under the control's caption().
    bool setValue(const QVariant& value, QString* error = nullptr);
    // What the user knows the control by: the text of the label whose buddy it is, without
    // its shortcut mark and closing colon; empty when no label names it.
    QString caption() const;

signals:
    // The field's value may have changed (another record, a post, a cancel, a write
    // made elsewhere).
    void valueChanged();
    // The dataset's state or the binding changed: whether the field may be written.
    void stateChanged();

private:
    void rebind();

    QPointer<data::DataSource> m_source;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_links;
    bool m_writing = false;
};

// Binds the data-aware controls of a form to a data source in one call: every control inside
// root (root included; forms opened from it are not searched) that names a data field and
// has no data source yet gets source. The controls name their fields in the form's .ui file
// (the property dataField, with valueChecked / valueUnchecked of a check box and items /
// values of a radio group); the form gives the sources in code, the most specific first:
//     bindDataControls(ui->pnlAnswer, dsAnswer); // the answer panel
//     bindDataControls(this, dsQuest);           // every other control
void bindDataControls(QWidget* root, data::DataSource* source);
