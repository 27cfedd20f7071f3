#pragma once

// What a process holds, for the benchmarks that weigh memory against the data it keeps.
#include <QtGlobal>

namespace bench {

// The bytes the heap holds in use (small blocks and mapped ones).
qint64 heapBytes();

// The resident size of the process in bytes (0 when it cannot be read).
qint64 residentBytes();

// The largest resident size of the process since the last resetPeakResident() (or its start),
// in bytes (0 when it cannot be read): what a job needed at its height, not what it left.
qint64 peakResidentBytes();
// Starts the peak afresh from the present resident size; false when the system refuses.
bool resetPeakResident();

} // namespace bench
