#pragma once

// Bounds on one simplification running on this thread. Rules that undo one another (a power of -1
// whose exponent flips between k and 1 - k, a quotient split and merged again) and subscripts that
// are simplified again each time their terms are compared can otherwise nest without end or grow
// into exponential work on hostile text; textbook work stays far below both bounds.
//
// Every pass level opens a scope; the outermost scope on the thread starts a fresh count. Past
// either bound the passes make the node illegal and subscripts keep their written form until the
// outermost scope closes.
class SimplifyWorkScope
{
public:
    SimplifyWorkScope();
    ~SimplifyWorkScope();
    SimplifyWorkScope(const SimplifyWorkScope&) = delete;
    SimplifyWorkScope& operator=(const SimplifyWorkScope&) = delete;

    // True inside a simplification that has passed a bound.
    static bool exhausted();

    static constexpr int maxNesting = 1000;
    static constexpr long maxSteps = 200000;
};
