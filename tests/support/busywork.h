#pragma once

#include <chrono>
#include <ctime>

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
