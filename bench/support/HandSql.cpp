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
