// General solutions of the basic trigonometric equations f(x) = value.

#include "exacttrig.h"

#include "exactvalues.h"
#include "mexpression.h"
#include "msolutionset.h"
#include "mvariablelist.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <cfloat>
#include <cmath>

namespace {

// Nearly 0 relative to its own size, or below the smallest normal double.
bool nearlyZeroAngle(double x)
{
    // 1e-14 counts as 0 and 1e-12 does not. A NaN fails both comparisons and gives false.
    const double magnitude = std::fabs(x);
    return magnitude < std::max(1e-13, 4 * DBL_EPSILON * magnitude) || magnitude < DBL_MIN;
}

int powerOfTen(int decimals)
{
    int factor = 1;
    // The test on factor ends the loop at 10^9, which still fits a 32-bit int, so 9 or more
    // decimals all give 10^9; 3 gives 1000, and 0 or less gives 1.
    for (int i = 0; i < decimals && factor <= 100000000; ++i)
        factor *= 10;
    return factor;
}

// The angle as an exact number in degrees, or as a multiple of π in radians.
MExpression angleValue(double degrees, bool inDegrees, int decimals)
{
    MExpression value;
    if (isNearlyInteger(degrees, 400)) {
        const int whole = roundToInt(degrees);
        if (inDegrees)
            value = MExpression(whole);
        else
            radiansExpressionFromDegrees(&value, whole);
        return value;
    }
    // Whole angles have returned above and stay exact whatever decimals says. In radians 22.5
    // becomes about 0.3927, and 0.39 with two decimals.
    value = MExpression(inDegrees ? degrees : degrees * M_PI / 180.0);
    if (decimals > 0)
        value.roundTo(powerOfTen(decimals));
    return value;
}

// period × the parameter letter, simplified.
MExpression periodMultiple(int degrees, bool inDegrees, char letter)
{
    MExpression period(degrees);
    if (!inDegrees) {
        const MExpression pi(MTerm(SpecialPi, 1, 1));
        // In radians every value other than 180 gives 2π, so callers must pass 180 or 360.
        period = degrees == 180 ? pi : MExpression::makeProduct(MExpression::two, pi);
    }
    const MTerm parameter = isSpecialCode(letter) ? MTerm(int(letter), 1, 1) : MTerm(letter, 1);
    MExpression multiple = MExpression::makeProduct(period, MExpression(parameter));
    multiple.simplify(SIMPLIFY_STANDARD);
    return multiple;
}

// angle + period, or the period alone for the angle 0.
void addFamily(MSolutionSet* out, double angle, const MExpression& value, const MExpression& period)
{
    // The angle is in degrees even when value and period are in radians; it serves only for this
    // test.
    if (nearlyZeroAngle(angle))
        out->addValue(period, 1);
    else
        out->addValue(MExpression::makeSum(value, period), 1);
}

} // namespace

bool solveBasicTrigEquation(int index, const MExpression& value, MSolutionSet* out, bool inDegrees, int decimals,
                            char parameterLetter, bool* failed)
{
    if (failed)
        *failed = false;

    double principal = 0.0;
    bool readFailed = false;
    // The exact table comes first and the numeric inverse is the fallback. The local readFailed
    // keeps "unreadable" apart from "no solution" even when the caller passes a null failed.
    if (!exactInverseTrigAngle(index, &principal, value, &readFailed)) {
        if (readFailed) {
            if (failed)
                *failed = true;
            return false;
        }
        if (!inverseTrigDegrees(index, &principal, value, &readFailed)) {
            if (readFailed && failed)
                *failed = true;
            return false;
        }
    }

    // Cleared only once an angle is known, so a false return leaves the caller's set as it was.
    out->clear();

    double second = principal;
    // Sine and cosecant repeat at 180 − x (30 gives 150), cosine and secant at −x (60 gives −60,
    // then 300). Tangent and cotangent keep second equal to principal.
    if (index == 0 || index == 3)
        second = 180.0 - principal;
    else if (index == 1 || index == 4)
        second = -principal;
    double first = normalizeDegrees(principal);
    second = normalizeDegrees(second);
    // Ordering the pair makes second − first nonnegative, which the 180 test below relies on.
    if (second < first)
        std::swap(first, second);

    const MExpression firstValue = angleValue(first, inDegrees, decimals);
    const MExpression secondValue = angleValue(second, inDegrees, decimals);
    const MExpression half = periodMultiple(180, inDegrees, parameterLetter);
    const MExpression full = periodMultiple(360, inDegrees, parameterLetter);

    if (index == 2 || index == 5) {
        addFamily(out, first, firstValue, half);
    } else if (nearlyEqual(first, second)) {
        addFamily(out, first, firstValue, full);
    } else if (nearlyEqual(second - first, 180.0)) {
        // Two angles half a turn apart merge into one family: cos x = 0 has 90 and 270, written 90
        // + 180k.
        addFamily(out, first, firstValue, half);
    } else {
        addFamily(out, first, firstValue, full);
        addFamily(out, second, secondValue, full);
    }
    return true;
}
