/*
 * Prints a benchmark's results to stdout and flushes after each block, so the lines appear while
 * later runs are still going. print and printWithoutGoal share the figures block and differ only
 * in the ratio line. Only a ratio of medians, passed to met(), decides a goal.
 */
#include "Verdict.h"

#include <cstdio>

namespace bench {

void printBaseline(const Baseline& baseline)
{
    std::printf("  baseline \"%s\": %s\n", baseline.name, baseline.does);
    std::fflush(stdout);
}

namespace {

void printFigures(const char* what, const Baseline& baseline,
                  const std::pair<Figure, Figure>& figures)
{
    const auto& [base, ours] = figures;
    std::printf("%s\n", what);
    printBaseline(baseline);
    // Only ours shows its worst time; the baseline's worst time is measured but not printed.
    std::printf("  baseline: best %9.2f ms  median %9.2f ms\n"
                "  ours:     best %9.2f ms  median %9.2f ms  worst %9.2f ms\n",
                ms(base.best), ms(base.median), ms(ours.best), ms(ours.median), ms(ours.worst));
}

} // namespace

void print(const char* what, const Baseline& baseline, const std::pair<Figure, Figure>& figures,
           double goal)
{
    printFigures(what, baseline, figures);
    const auto& [base, ours] = figures;
    // The best ratio is shown for information only. For example, an ours median of 3 ms against a
    // baseline median of 2 ms gives 1.50, which is met for a goal of 1.5.
    std::printf("  ratio: best %.2f  median %.2f (goal <= %.1f): %s\n",
                double(ours.best) / double(base.best), double(ours.median) / double(base.median),
                goal, met(double(ours.median) / double(base.median), goal));
    std::fflush(stdout);
}

void printWithoutGoal(const char* what, const Baseline& baseline,
                      const std::pair<Figure, Figure>& figures, const char* why)
{
    printFigures(what, baseline, figures);
    const auto& [base, ours] = figures;
    std::printf("  ratio: best %.2f  median %.2f (no goal: %s)\n",
                double(ours.best) / double(base.best), double(ours.median) / double(base.median),
                why);
    std::fflush(stdout);
}

void printRatio(const char* what, double ours, double base, double goal, const char* unit)
{
    std::printf("%s: %.2f %s against %.2f %s: ratio %.3f (goal <= %.1f): %s\n", what, ours, unit,
                base, unit, ours / base, goal, met(ours / base, goal));
    std::fflush(stdout);
}

const char* met(double value, double goal)
{
    // The bound is inclusive: a value equal to the goal counts as met.
    return value <= goal ? "met" : "missed";
}

} // namespace bench
