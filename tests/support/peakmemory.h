#pragma once

// The process's peak resident memory, for tests that bound how much a piece of work holds at once.

#include <QByteArray>
#include <QFile>

// The peak resident memory in bytes (VmHWM), -1 where the system does not report it.
inline qint64 peakMemoryBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Starts the peak over from the memory in use now; false where the system cannot.
inline bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1 && refs.flush() && peakMemoryBytes() >= 0;
}
