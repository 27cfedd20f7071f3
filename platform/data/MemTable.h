#pragma once

#include "DataSetBase.h"

namespace data {

// An in-memory table: fields defined in code, records only in memory, with the navigation,
// editing, states, events, bookmarks, locate, sorting and calculated fields of every dataset.
// Posts and deletes are final (no cache of updates).
//
//     data::MemTable t;
//     t.addField("Name", data::FieldType::Text, 2000);
//     t.addField("Cnt", data::FieldType::Integer);
//     t.open();                       // an empty table
//     t.append(); t.fieldByName("Name").setAsString("a"); t.post();
class MemTable : public DataSetBase
{
    Q_OBJECT
public:
    explicit MemTable(QObject* parent = nullptr);

    // Defines a data field (only while closed); the definitions keep across opens.
    Field& addField(const QString& name, FieldType type, int size = 0);

    // Removes every record; the table stays open (opens it when closed).
    void emptyTable();
    // Replaces the records by those of source, from its first record to its last; fields are
    // matched by name, others stay null. The source's cursor is left where it was. With no
    // fields defined yet, takes the source's data fields first. Opens the table when closed.
    void loadFrom(const DataSetBase& source);

protected:
    void doOpen() override;

private:
    QList<FieldDef> m_defs;
};

} // namespace data
