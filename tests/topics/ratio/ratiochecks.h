#pragma once

// Shared by the ratio topics' tests: exact values of terms, half-away rounding and a run with the
// kit's structural checks and a topic check.

#include "mexpquestion.h"
#include "mexpression.h"
#include "mpreferences.h"
#include "topictestkit.h"

namespace ratiochecks {

// x rounded half away from zero to hundredths.
inline ExactFraction hundredthsOf(const ExactFraction& x)
{
    const bool negative = x.n < 0;
    const ExactFraction a = negative ? -x : x;
    const ExactFraction scaled = a * ExactFraction::of(100);
    const __int128 whole = (__int128(scaled.n) * 2 + scaled.d) / (__int128(scaled.d) * 2);
    const ExactFraction rounded = ExactFraction::of(whole, 100);
    return negative ? -rounded : rounded;
}

// The preference "NumChoices" for the life of the object.
class RatioNumChoices
{
public:
    explicit RatioNumChoices(int n) : m_saved(MPreferences::global().numChoices)
    {
        MPreferences::global().numChoices = n;
    }
    ~RatioNumChoices() { MPreferences::global().numChoices = m_saved; }

private:
    int m_saved;
};

} // namespace ratiochecks
