#pragma once

#include <chrono>

class MExpQuestion;

// Builds with the address or thread sanitizer run the same work about ten times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELTO_SANITIZER_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELTO_SANITIZER_BUILD 1
#endif
#endif

// The bound on the random redraws of one question. A topic's generateQuestion restarts it, every
// retry loop takes an attempt from it before each draw, and once the attempts are spent every loop
// gives up: generateQuestion then returns cannotMakeQuestion(), which logs one warning and gives
// null ("cannot make a question"). The bound lies far above what any setting a dialog can produce
// needs; it ends only settings that admit no question.
// Attempts can be costly (a data set built, a figure drawn), so the budget also ends once the
// question has used a second of its thread's processor time since the restart (ten in a sanitizer
// build, so that a question gets as much work there as in a plain build).
class MAttemptBudget
{
public:
    static constexpr int DefaultLimit = 250000;
#ifdef VELTO_SANITIZER_BUILD
    static constexpr int SlowdownFactor = 10;
#else
    static constexpr int SlowdownFactor = 1;
#endif
    static constexpr int DefaultTimeLimitMs = 1000 * SlowdownFactor;

    explicit MAttemptBudget(int limit = DefaultLimit, int timeLimitMs = DefaultTimeLimitMs)
        : m_limit(limit), m_timeLimit(std::chrono::milliseconds(timeLimitMs))
    {
        restart();
    }

    // A new question: the whole budget again.
    void restart();
    // Takes one attempt: true while the budget lasts, false from then on.
    bool next()
    {
        if (m_used >= m_limit)
            return false;
        ++m_used;
        // The wall clock is cheap to read and never runs slower than the thread's processor time,
        // so the processor time is read only once the wall clock has passed the limit.
        if (Clock::now() >= m_nextCheck && timeSpent()) {
            m_timedOut = true;
            m_used = m_limit;
            return false;
        }
        return true;
    }
    // Gives up the question: every later next() is false.
    void spendAll() { m_used = m_limit; }
    bool spent() const { return m_used >= m_limit; }
    // True when the time limit, not the number of attempts, ended the budget.
    bool timedOut() const { return m_timedOut; }
    int used() const { return m_used; }
    int limit() const { return m_limit; }

    // What generateQuestion returns when it cannot make a question: logs one warning naming the
    // topic and returns null.
    MExpQuestion* cannotMakeQuestion(const char* topic) const;

private:
    using Clock = std::chrono::steady_clock;

    // True once the thread's processor time since the restart reaches the limit; otherwise sets
    // the next wall-clock time to look again.
    bool timeSpent();

    int m_limit;
    int m_used = 0;
    bool m_timedOut = false;
    Clock::duration m_timeLimit;
    Clock::time_point m_nextCheck;
    long long m_startCpu = 0;
};
