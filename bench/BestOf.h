#pragma once

// The best (shortest) of several runs of one measurement, in nanoseconds.
#include <QtGlobal>

#include <functional>

namespace bench {

inline qint64 bestOf(int runs, const std::function<qint64()>& run)
{
    qint64 result = -1;
    for (int i = 0; i < runs; ++i) {
        const qint64 t = run();
        if (result < 0 || t < result)
            result = t;
    }
    return result;
}

} // namespace bench
