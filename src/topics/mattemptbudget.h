#pragma once

class MExpQuestion;

// The bound on the random redraws of one question. A topic's generateQuestion restarts it, every
// retry loop takes an attempt from it before each draw, and once the attempts are spent every loop
// gives up: generateQuestion then returns cannotMakeQuestion(), which logs one warning and gives
// null ("cannot make a question"). The bound lies far above what any setting a dialog can produce
// needs; it ends only settings that admit no question.
class MAttemptBudget
{
public:
    static constexpr int DefaultLimit = 250000;

    explicit MAttemptBudget(int limit = DefaultLimit) : m_limit(limit) {}

    // A new question: the whole budget again.
    void restart() { m_used = 0; }
    // Takes one attempt: true while the budget lasts, false from then on.
    bool next()
    {
        if (m_used >= m_limit)
            return false;
        ++m_used;
        return true;
    }
    // Gives up the question: every later next() is false.
    void spendAll() { m_used = m_limit; }
    bool spent() const { return m_used >= m_limit; }
    int used() const { return m_used; }
    int limit() const { return m_limit; }

    // What generateQuestion returns when it cannot make a question: logs one warning naming the
    // topic and returns null.
    MExpQuestion* cannotMakeQuestion(const char* topic) const;

private:
    int m_limit;
    int m_used = 0;
};
