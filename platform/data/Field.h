#pragma once

#include "FieldType.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

namespace data {

class DataSetBase;

// What a dataset knows of one of its columns before it becomes a Field.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::Variant;
    int size = 0;          // characters for texts, 0 when not fixed
    bool required = false; // a post refuses the record while the field is null
    QString origin;        // "TABLE.COLUMN" for a table column, empty for a computed one
};

// One column of a dataset as seen at its current record (the edit buffer while the record is
// edited or inserted). Field objects belong to their dataset; a pointer stays valid while the
// dataset's columns stay the same (a reopen with the same columns keeps them).
//
// Reading: value() gives the native QVariant (see FieldType.h), null as a null QVariant; the
// typed getters convert (null reads as 0, "", false, an invalid date, empty bytes).
// Writing is allowed only while the dataset is in edit or insert state (a calculated field
// only inside the calc-fields event); the setters convert to the field's type and raise
// data::Error for a value that does not convert ("abc" into an integer) or out of state.
class Field
{
public:
    enum class Kind
    {
        Data,
        Calculated
    };

    Field(DataSetBase* dataSet, int index, const FieldDef& def, Kind kind);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    DataSetBase* dataSet() const { return m_dataSet; }
    int index() const { return m_index; }
    QString name() const { return m_name; }
    FieldType type() const { return m_type; }
    int size() const { return m_size; }
    Kind kind() const { return m_kind; }
    bool isCalculated() const { return m_kind == Kind::Calculated; }
    QString origin() const { return m_origin; }

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    // A post refuses the record while the field is empty (DataSetBase::requireField()).
    bool required() const { return m_required; }
    // What messages call the field: the label it was required with, or else its name.
    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }

    bool isNull() const;
    QVariant value() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    QString asString() const;
    QByteArray asBytes() const;

    void setValue(const QVariant& value);
    // The same for a value the user typed under a caption (a grid column's title, an edit's
    // label): a refusal names the field by that caption (by displayLabel() when empty).
    void setValue(const QVariant& value, const QString& caption);
    void setAsInteger(int value) { setValue(QVariant(value)); }
    void setAsFloat(double value) { setValue(QVariant(value)); }
    void setAsBoolean(bool value) { setValue(QVariant(value)); }
    void setAsString(const QString& value) { setValue(QVariant(value)); }
    void setAsDate(const QDate& value) { setValue(QVariant(value)); }
    void setAsBytes(const QByteArray& value) { setValue(QVariant(value)); }
    void clear() { setValue(QVariant()); }

    // Converts a value to this field's native type; data::Error when it does not convert,
    // naming the field by caption, or by displayLabel() when caption is empty.
    QVariant toNative(const QVariant& value, const QString& caption = QString()) const;
    // The text of a native value as asString() gives it.
    static QString textOf(FieldType type, const QVariant& nativeValue);

private:
    friend class DataSetBase;
    void redefine(int index, const FieldDef& def);

    DataSetBase* m_dataSet;
    int m_index;
    QString m_name;
    FieldType m_type;
    int m_size;
    Kind m_kind;
    QString m_origin;
    QString m_label;
    bool m_readOnly = false;
    bool m_required = false;
    bool m_columnRequired = false; // the column's not-null rule
};

} // namespace data
