/*
 * Runs a Side's timed call, after its untimed before step when it has one, and reduces the
 * nanosecond times to best, median and worst.
 */
#include "Timing.h"

#include <QElapsedTimer>
#include <algorithm>

namespace bench {

namespace {

qint64 timeRun(const Side& side, int i)
{
    if (side.before)
        side.before();
    return side.run(i);
}

} // namespace

Figure figureOf(QList<qint64> times)
{
    if (times.isEmpty())
        return {};
    std::sort(times.begin(), times.end());
    // The median is the element at size/2 after sorting: for {1,2,3,4} it is 3, the upper of the
    // two middle values.
    return Figure{times.first(), times.at(times.size() / 2), times.last()};
}

qint64 timeOf(const std::function<void()>& run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed();
}

Figure runsOf(int runs, const Side& side)
{
    QList<qint64> times;
    for (int i = 0; i < runs; ++i)
        times << timeRun(side, i);
    return figureOf(times);
}

std::pair<Figure, Figure> compare(int runs, const Side& base, const Side& ours)
{
    QList<qint64> a;
    QList<qint64> b;
    for (int i = 0; i < runs; ++i) {
        // Base and ours alternate within each iteration and share the run number i.
        a << timeRun(base, i);
        b << timeRun(ours, i);
    }
    return {figureOf(a), figureOf(b)};
}

} // namespace bench
