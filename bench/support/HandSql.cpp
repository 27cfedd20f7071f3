#include "HandSql.h"

#include "FbStatement.h"

namespace bench {

void execute(fb::Statement& st, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        st.setParam(i, values.at(i));
    st.execute();
}

void bind(fb::Statement& st, const QVariantMap& values, const QVariant& otherwise)
{
    for (const QString& name : st.paramNames())
        st.setParam(name, values.value(name.toLower(), otherwise));
}

int readAll(fb::Statement& st)
{
    st.execute();
    int rows = 0;
    while (st.fetch()) {
        ++rows;
        for (int c = 0; c < st.columnCount(); ++c)
            if (!st.isNull(c))
                (void)st.value(c);
    }
    return rows;
}

int readAll(fb::Statement& st, const QVariantMap& values)
{
    bind(st, values);
    return readAll(st);
}

qint64 rowBytes(const fb::Statement& st)
{
    qint64 bytes = 0;
    for (int c = 0; c < st.columnCount(); ++c) {
        if (st.isNull(c))
            continue;
        const QVariant v = st.value(c);
        switch (st.column(c).type) {
        case fb::FieldType::Integer:
            bytes += st.column(c).size;
            break;
        case fb::FieldType::Text:
        case fb::FieldType::TextBlob:
            bytes += v.toString().size();
            break;
        case fb::FieldType::Blob:
            bytes += v.toByteArray().size();
            break;
        default:
            bytes += 8;
        }
    }
    return bytes;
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
