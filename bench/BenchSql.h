#pragma once

// Filling the benchmarks' databases through prepared statements.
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

} // namespace bench
