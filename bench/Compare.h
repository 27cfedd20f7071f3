#pragma once

// Timing of a benchmark's two sides, its baseline and ours: the sides run
// alternately, so that a busy machine weighs on both alike; each figure is the best and the
// median of the runs.
#include "Baseline.h"
#include "FbStatement.h"

#include <QElapsedTimer>
#include <QList>
#include <QVariantList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace bench {

struct Figure
{
    qint64 best = 0;
    qint64 median = 0;
};

// The figures of base and ours over runs alternate runs; beforeOurs, when given, runs
// untimed before each run of ours (to put back what the last run moved).
inline std::pair<Figure, Figure> compare(int runs, const std::function<void()>& base,
                                         const std::function<void()>& ours,
                                         const std::function<void()>& beforeOurs = {})
{
    QList<qint64> a;
    QList<qint64> b;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        base();
        a << t.nsecsElapsed();
        if (beforeOurs)
            beforeOurs();
        t.start();
        ours();
        b << t.nsecsElapsed();
    }
    const auto figure = [](QList<qint64> v) {
        std::sort(v.begin(), v.end());
        return Figure{v.first(), v.at(v.size() / 2)};
    };
    return {figure(a), figure(b)};
}

inline double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// Prints what the baseline does, both sides and the ratios ours / baseline against the goal.
inline void print(const char* what, const Baseline& baseline, const std::pair<Figure, Figure>& f,
                  double goal)
{
    std::printf("%s\n", what);
    printBaseline(baseline);
    std::printf("  baseline: best %8.1f ms  median %8.1f ms\n"
                "  ours:     best %8.1f ms  median %8.1f ms\n"
                "  ratio: best %.2f  median %.2f (goal <= %.1f)\n",
                ms(f.first.best), ms(f.first.median), ms(f.second.best), ms(f.second.median),
                double(f.second.best) / double(f.first.best),
                double(f.second.median) / double(f.first.median), goal);
    std::fflush(stdout);
}

// Sets the parameters in order and executes.
inline void run(fb::Statement& st, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        st.setParam(i, values.at(i));
    st.execute();
}

} // namespace bench
