#pragma once

// What a process holds, for the benchmarks that weigh memory against the data it keeps.
#include <QtGlobal>

namespace bench {

// The bytes the heap holds in use (small blocks and mapped ones).
qint64 heapBytes();

// The resident size of the process in bytes (0 when it cannot be read).
qint64 residentBytes();

} // namespace bench
