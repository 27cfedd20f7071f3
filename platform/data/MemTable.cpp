/*
 * An in-memory dataset on top of DataSetBase. addField() keeps its FieldDefs in m_defs, which
 * every open replays through beginLoad() and finishLoad(). emptyTable() and loadFrom() refill the
 * rows of an open table through reloadRows().
 */
#include "MemTable.h"

namespace data {

MemTable::MemTable(QObject* parent) : DataSetBase(parent) {}

Field& MemTable::addField(const QString& name, FieldType type, int size)
{
    if (active())
        throw Error(QStringLiteral("Нельзя добавить поле \"%1\" в открытую таблицу.").arg(name));
    if (findField(name))
        throw Error(QStringLiteral("Поле \"%1\" определено дважды.").arg(name));
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    m_defs.append(def);
    // The Field object appears at once, so it can be configured before the first open.
    beginLoad(m_defs);
    return fieldByName(name);
}

void MemTable::doOpen()
{
    beginLoad(m_defs);
    finishLoad();
}

void MemTable::emptyTable()
{
    if (!active()) {
        // Opening gives the empty table, as doOpen() loads no rows.
        open();
        return;
    }
    if (isEditing())
        cancel();
    reloadRows([] {});
}

void MemTable::loadFrom(const DataSetBase& source)
{
    // Fields are copied only into a closed table that has none defined; calculated ones are
    // skipped.
    if (m_defs.isEmpty() && !active()) {
        for (Field* f : source.fields()) {
            if (f->isCalculated())
                continue;
            addField(f->name(), f->type(), f->size());
        }
    }
    if (!active())
        open();
    // A pending edit is dropped before the rows are replaced.
    if (isEditing())
        cancel();
    std::vector<std::pair<int, int>> map; // source field -> own field
    for (int i = 0; i < dataFieldCount(); ++i)
        if (Field* src = source.findField(field(i)->name()))
            map.emplace_back(src->index(), i);
    reloadRows([&] {
        const int rows = source.recordCount();
        store().reserve(rows + 1);
        for (int row = 0; row < rows; ++row) {
            const int slot = loadSlot();
            for (const auto& [from, to] : map) {
                const QVariant v = source.valueAt(row, from);
                // Values go through nativeForField(), which converts them to this table's field
                // types; nulls skip the conversion.
                store().setValue(to, slot, v.isNull() ? QVariant() : nativeForField(to, v));
            }
        }
    });
    first();
}

} // namespace data
