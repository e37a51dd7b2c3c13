#pragma once

// Bounds on one simplification running on this thread. Rules that undo one another (a power of -1
// whose exponent flips between k and 1 - k, a quotient split and merged again) and subscripts that
// are simplified again each time their terms are compared can otherwise nest without end or grow
// into exponential work on hostile text; textbook work stays far below every bound.
//
// Every pass level opens a scope, and so do reading a text, writing one and approximating a value,
// whose terms simplify their subscripts; the outermost scope on the thread starts a fresh count. Copied
// nodes are counted too, since a rule that copies a large tree once per operand pair does its work
// outside the passes. Past any bound the passes make the node illegal, derivatives are not worked
// out, terms are equal only when written alike, comparisons that would need a simplified copy answer
// "not equivalent" and subscripts keep their written form until the outermost scope closes.
//
// A scope may also be given an allowance: the work inside it may count that many more steps and
// copies (within the bounds of the scopes around it), and past them it is exhausted until it closes.
// Simplifying a subscript runs under an allowance in proportion to its size.
class SimplifyWorkScope
{
public:
    SimplifyWorkScope();
    SimplifyWorkScope(long stepAllowance, long copyAllowance);
    ~SimplifyWorkScope();
    SimplifyWorkScope(const SimplifyWorkScope&) = delete;
    SimplifyWorkScope& operator=(const SimplifyWorkScope&) = delete;

    // True inside a simplification that has passed a bound.
    static bool exhausted()
    {
        return s_nesting > 0 && (s_nesting > maxNesting || s_steps > s_stepLimit || s_copies > s_copyLimit);
    }

    // The steps and copies counted so far by the simplification running on this thread (0 outside one).
    static long steps() { return s_nesting > 0 ? s_steps : 0; }
    static long copies() { return s_nesting > 0 ? s_copies : 0; }

    // Counts one copied expression node against the simplification running on this thread.
    static void chargeCopy()
    {
        if (s_nesting > 0)
            ++s_copies;
    }

    // Counts one step of a loop that runs inside a pass (a run of divisions, say).
    static void chargeStep()
    {
        if (s_nesting > 0)
            ++s_steps;
    }

    static constexpr int maxNesting = 1000;
    static constexpr long maxSteps = 200000;
    static constexpr long maxCopies = 1000000;

private:
    long m_outerStepLimit;
    long m_outerCopyLimit;

    static inline thread_local int s_nesting = 0;
    static inline thread_local long s_stepLimit = maxSteps;
    static inline thread_local long s_copyLimit = maxCopies;
    static inline thread_local long s_steps = 0;
    static inline thread_local long s_copies = 0;
};

// Whether the standard passes running on this thread may still nest the given number of levels
// (always, without a recursion budget).
bool recursionBudgetAllows(int levels);
