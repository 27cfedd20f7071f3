#pragma once

// What a benchmark prints: what it compares with (the least work the job needs, done by hand:
// the fewest statements and rows a careful hand-written program would touch, or the plainest
// Qt facility that does the same), both sides' figures and their ratio against the goal.
#include "Timing.h"

namespace bench {

struct Baseline
{
    const char* name;
    const char* does;
};

// '  baseline "name": does'
void printBaseline(const Baseline& baseline);

// What was measured, the baseline, the best and median of both sides (and ours' worst) and
// the ratios ours / baseline of the best and the median against the goal.
void print(const char* what, const Baseline& baseline, const std::pair<Figure, Figure>& figures,
           double goal);

// The same for a comparison shown for what it tells, without a goal: why says why it has none.
void printWithoutGoal(const char* what, const Baseline& baseline,
                      const std::pair<Figure, Figure>& figures, const char* why);

// "what: ours ms against base ms: ratio r (goal <= g)" for two single figures, by default
// milliseconds.
void printRatio(const char* what, double ours, double base, double goal, const char* unit = "ms");

// Whether value is at most goal, as "met" or "missed".
const char* met(double value, double goal);

} // namespace bench
