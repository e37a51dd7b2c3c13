#pragma once

// The process's peak resident memory, for tests that bound how much a piece of work holds at once.

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QTimer>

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

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTO_PEAK_MEMORY_UNMEASURED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELTO_PEAK_MEMORY_UNMEASURED 1
#endif

// Starts the peak over from the memory in use now; false where the peak says nothing: the system
// does not report it, or the address sanitizer keeps freed memory in quarantine.
inline bool resetPeakMemory()
{
#ifdef VELTO_PEAK_MEMORY_UNMEASURED
    return false;
#else
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1 && refs.flush() && peakMemoryBytes() >= 0;
#endif
}

// Keeps the thread's event loop busy while it lives: each turn of the loop first hashes 8 MiB,
// so that work waiting for the thread (a reply's data, say) is taken later than it comes.
class BusyEventLoop
{
public:
    BusyEventLoop()
        : m_work(8 << 20, 'w')
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                         [this] { QCryptographicHash::hash(m_work, QCryptographicHash::Sha256); });
        m_timer.start(0);
    }

private:
    QByteArray m_work;
    QTimer m_timer;
};
