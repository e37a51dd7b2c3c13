#pragma once

// Small helpers the fraction topics share.

#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "numberfunctions.h"

#include <cmath>

namespace fractiontopic {

// The numeric value of an expression without variables; false (and 0) when it has none, as for a
// division by zero.
inline bool numericValue(const MExpression& e, double* out)
{
    *out = 0.0;
    if (!e.approximate(out, 'x', 0.0)) {
        *out = 0.0;
        return false;
    }
    return std::isfinite(*out);
}

inline double valueOrZero(const MExpression& e)
{
    double v = 0.0;
    return numericValue(e, &v) ? v : 0.0;
}

inline bool isWholeValue(double v)
{
    return nearlyEqual(v, std::round(v), 4);
}

inline MExpression illegalExpression()
{
    MExpression e;
    e.makeIllegal();
    return e;
}

// A decimal below 0.0001 is written in exponent form ("6e-05"): unreadable as an answer, and its
// text (what maxDecimalPlaces reads) shows no decimal places although the value has five or more.
inline bool writtenInExponentForm(const MExpression& e)
{
    double v = 0.0;
    return e.kind() == KindTerm && e.term().coefficient().kind() == MNumber::Decimal && numericValue(e, &v)
           && v != 0.0 && std::fabs(v) < 0.0001;
}

inline int clampedField(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

} // namespace fractiontopic
