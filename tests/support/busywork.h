#pragma once

#include <QtGlobal>

#include <chrono>
#include <ctime>

// The processor time the whole process (every thread) has used, in milliseconds.
inline qint64 processProcessorMs()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

// Keeps the processor busy for about the given time of the calling thread's processor clock.
inline void keepProcessorBusy(std::chrono::microseconds duration)
{
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    const auto end = now() + duration;
    volatile unsigned sink = 0;
    while (now() < end) {
        for (int i = 0; i < 1000; ++i)
            sink = sink * 31u + unsigned(i);
    }
}
