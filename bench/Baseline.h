#pragma once

// What a benchmark compares with: the least work the job needs, done by hand (the fewest
// statements and rows a careful hand-written program would touch, or the plainest Qt
// facility that does the same), under a short name.
#include <cstdio>

namespace bench {

struct Baseline
{
    const char* name;
    const char* does;
};

inline void printBaseline(const Baseline& baseline)
{
    std::printf("  baseline \"%s\": %s\n", baseline.name, baseline.does);
    std::fflush(stdout);
}

} // namespace bench
