#pragma once

// Filling the benchmarks' databases through prepared statements, and reading them back.
#include "FbStatement.h"

#include <QVariantList>

namespace bench {

// Sets the statement's parameters in order from values and executes it.
inline void execute(fb::Statement& st, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        st.setParam(i, values.at(i));
    st.execute();
}

// Executes the select and reads every value of every row; returns the rows.
inline int readAll(fb::Statement& st)
{
    st.execute();
    int rows = 0;
    while (st.fetch()) {
        ++rows;
        for (int c = 0; c < st.columnCount(); ++c)
            (void)st.value(c);
    }
    return rows;
}

} // namespace bench
