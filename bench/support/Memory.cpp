/*
 * Reports the process's memory: heap use from glibc's mallinfo2(), and resident and peak resident
 * sizes from Linux /proc files. The peak is reset by writing to clear_refs.
 */
#include "Memory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <malloc.h>

namespace bench {

qint64 heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    // uordblks is the heap bytes in use; hblkhd adds the blocks mapped separately.
    return qint64(m.uordblks + m.hblkhd);
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    // The second field counts resident pages, each taken as 4096 bytes.
    return parts.size() > 1 ? parts[1].toLongLong() * 4096 : 0;
}

qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

bool resetPeakResident()
{
    // "5" clears the kernel's high-water mark of the resident size.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace bench
