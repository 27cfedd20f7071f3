#pragma once

// Timing a benchmark's runs: one side alone, or its two sides (the baseline and ours) run
// alternately, so that a busy machine weighs on both alike.
#include <QList>
#include <QtGlobal>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace bench {

// The best (shortest), the median and the worst of a set of runs, in nanoseconds.
struct Figure
{
    qint64 best = 0;
    qint64 median = 0;
    qint64 worst = 0;
};

Figure figureOf(QList<qint64> times);

// The time of one call, in nanoseconds.
qint64 timeOf(const std::function<void()>& run);

// What one side runs: a call that is timed whole, or one that returns the nanoseconds it
// counts itself (a run that times only part of its work); either may take the run's number
// (from 0). Before, when given, runs untimed before each run (to put back what the last run
// moved, or to make what the run acts on).
struct Side
{
    template <typename Run>
    requires std::invocable<Run&> || std::invocable<Run&, int>
    Side(Run timed, std::function<void()> untimed = {}) : before(std::move(untimed))
    {
        run = [timed = std::move(timed)](int i) mutable -> qint64 {
            const auto call = [&] {
                if constexpr (std::invocable<Run&, int>)
                    return timed(i);
                else
                    return timed();
            };
            if constexpr (std::is_void_v<decltype(call())>)
                return timeOf(call);
            else
                return qint64(call());
        };
    }

    std::function<qint64(int)> run;
    std::function<void()> before;
};

// The figure of runs runs of one side.
Figure runsOf(int runs, const Side& side);

// The figures of base and ours over runs alternate runs, the baseline first in each.
std::pair<Figure, Figure> compare(int runs, const Side& base, const Side& ours);

inline double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

} // namespace bench
