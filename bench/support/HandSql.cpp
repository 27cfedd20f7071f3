/*
 * Runs prepared statements by hand. The helpers bind parameters by position or by name, then
 * execute and walk the rows. readAll() reads each value through readRow(), while fetchAll() only
 * fetches, so comparing the two isolates the cost of reading values. The overloads stack as
 * prepare, then bind, then execute and fetch, each calling the next.
 */
#include "HandSql.h"

#include "FbStatement.h"

namespace bench {

// Value i goes to parameter i. Parameters beyond the list are not touched.
void execute(fb::Statement& st, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        st.setParam(i, values.at(i));
    st.execute();
}

// A parameter :TemaCode is looked up as "temacode". A missing key gets otherwise, which is a null
// QVariant unless given.
void bind(fb::Statement& st, const QVariantMap& values, const QVariant& otherwise)
{
    for (const QString& name : st.paramNames())
        st.setParam(name, values.value(name.toLower(), otherwise));
}

// Each column tries, in turn, the unboxed integer path, the unboxed text path and then value().
// For example, a row holding a 4-byte integer, a 12-character text and a null counts 16.
qint64 readRow(const fb::Statement& st)
{
    qint64 bytes = 0;
    for (int c = 0; c < st.columnCount(); ++c) {
        if (st.isNull(c))
            continue;
        const fb::ColumnInfo& column = st.column(c);
        qint64 number = 0;
        // An integer counts its declared width, not its value. If readInteger() fails, the column
        // falls through to the text and QVariant paths.
        if (column.type == fb::FieldType::Integer && st.readInteger(c, &number)) {
            bytes += column.size;
            continue;
        }
        // A negative length means the column is not readable as text here. Nulls were already
        // skipped above.
        if (const qsizetype length = st.textLength(c); length >= 0) {
            QString text(length, Qt::Uninitialized);
            st.readText(c, reinterpret_cast<char16_t*>(text.data()));
            bytes += length;
            continue;
        }
        const QVariant v = st.value(c);
        switch (column.type) {
        case fb::FieldType::Integer:
            bytes += column.size;
            break;
        case fb::FieldType::Text:
        case fb::FieldType::TextBlob:
            bytes += v.toString().size();
            break;
        case fb::FieldType::Blob:
            bytes += v.toByteArray().size();
            break;
        // Floating numbers, dates and other types count a flat 8 bytes.
        default:
            bytes += 8;
        }
    }
    return bytes;
}

qint64 integerAt(const fb::Statement& st, int column)
{
    qint64 number = 0;
    // Only a value that is neither an integer nor null is fatal; a null passes.
    if (!st.readInteger(column, &number) && !st.isNull(column))
        qFatal("column %d holds no integer", column);
    return number;
}

// Values are read and discarded; only the row count is returned.
int readAll(fb::Statement& st)
{
    st.execute();
    int rows = 0;
    while (st.fetch()) {
        ++rows;
        readRow(st);
    }
    return rows;
}

int readAll(fb::Statement& st, const QVariantMap& values)
{
    bind(st, values);
    return readAll(st);
}

int readAll(fb::Transaction* tr, const QString& sql, const QVariantMap& values)
{
    fb::Statement st(tr);
    st.prepare(sql);
    return readAll(st, values);
}

int fetchAll(fb::Statement& st)
{
    st.execute();
    int rows = 0;
    while (st.fetch())
        ++rows;
    return rows;
}

int fetchAll(fb::Transaction* tr, const QString& sql, const QVariantMap& values,
             const QVariant& otherwise)
{
    fb::Statement st(tr);
    st.prepare(sql);
    bind(st, values, otherwise);
    return fetchAll(st);
}

} // namespace bench
