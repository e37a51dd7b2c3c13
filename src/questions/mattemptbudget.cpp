#include "mattemptbudget.h"

#include "mlogfile.h"

#include <algorithm>
#include <ctime>

namespace {

// The calling thread's processor time in nanoseconds; the wall clock where there is none.
long long threadCpuNanoseconds()
{
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
#endif
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The shortest wait between two readings of the processor time.
constexpr std::chrono::nanoseconds CheckInterval = std::chrono::milliseconds(5);

// The thread's last reading of its processor time and the wall clock then. Reading the processor
// time is a system call, costly next to a question dropped early: a restart this soon after the last
// reading takes that reading plus the wall time since as its start. A thread's processor time runs
// no faster than the wall clock, so the start is never too early and the limit is reached at most
// this much later.
constexpr std::chrono::nanoseconds ReadingReuse = std::chrono::milliseconds(5);

struct CpuReading
{
    long long cpu = 0;
    std::chrono::steady_clock::time_point wall;
    bool valid = false;
};

thread_local CpuReading lastReading;

long long readThreadCpu()
{
    lastReading.cpu = threadCpuNanoseconds();
    lastReading.wall = std::chrono::steady_clock::now();
    lastReading.valid = true;
    return lastReading.cpu;
}

} // namespace

void MAttemptBudget::restart()
{
    m_used = 0;
    m_timedOut = false;
    const Clock::time_point now = Clock::now();
    const Clock::duration since = now - lastReading.wall;
    if (lastReading.valid && since >= Clock::duration::zero() && since < ReadingReuse)
        m_startCpu = lastReading.cpu + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    else
        m_startCpu = readThreadCpu();
    m_nextCheck = now + m_timeLimit;
}

bool MAttemptBudget::timeSpent()
{
    const long long limit = std::chrono::duration_cast<std::chrono::nanoseconds>(m_timeLimit).count();
    const long long spent = readThreadCpu() - m_startCpu;
    if (spent >= limit)
        return true;
    // Not before the rest of the limit could have passed.
    m_nextCheck = Clock::now() + std::max(CheckInterval, std::chrono::nanoseconds(limit - spent));
    return false;
}

MExpQuestion* MAttemptBudget::cannotMakeQuestion(const char* topic) const
{
    if (m_timedOut) {
        MLogFile::application()->addFormatted(2, "%s - cannot make a question (gave up after %i ms of attempts)",
                                              topic, int(std::chrono::duration_cast<std::chrono::milliseconds>(m_timeLimit).count()));
        return nullptr;
    }
    MLogFile::application()->addFormatted(2, "%s - cannot make a question (%i of %i attempts used)", topic, m_used,
                                          m_limit);
    return nullptr;
}
