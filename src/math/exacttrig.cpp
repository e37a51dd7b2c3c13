// Exact trigonometric values, inverse angles of special values and angle helpers.

#include "exacttrig.h"

#include "exactvalues.h"
#include "mexpression.h"
#include "numberfunctions.h"

#include <cfloat>
#include <cmath>

namespace {

// In degrees. It absorbs the rounding of a radian conversion, so that π/3 still matches 60.
constexpr double kTolerance = 1e-12;
// Table cells without an angle.
constexpr double kNone = 1000.0;

MExpression undefinedValue()
{
    return MExpression("1/0");
}

MExpression exactSquareRoot(int k)
{
    MExpression out;
    MExpression::squareRootOf(&out, MExpression(k));
    return out;
}

MExpression over(const MExpression& numerator, int denominator)
{
    return MExpression::makeQuotient(numerator, MExpression(denominator));
}

// Nearly 0 relative to its own size, or below the smallest normal double.
bool nearlyZero(double x)
{
    const double magnitude = std::fabs(x);
    return magnitude < std::max(1e-13, 4 * DBL_EPSILON * magnitude) || magnitude < DBL_MIN;
}

// Special value number row, 0 … 18, in the order of the inverse table.
MExpression specialValue(int row)
{
    // The sign is put around the finished positive value, so −√3/2 is built as the negative of the
    // quotient √3/2.
    const auto negative = [](const MExpression& e) { return MExpression::makeNegative(e); };
    switch (row) {
    case 0:
        return MExpression(0);
    case 1:
        return over(MExpression(1), 2);
    case 2:
        return over(exactSquareRoot(2), 2);
    case 3:
        return over(exactSquareRoot(3), 2);
    case 4:
        return MExpression(1);
    case 5:
        return negative(over(MExpression(1), 2));
    case 6:
        return negative(over(exactSquareRoot(2), 2));
    case 7:
        return negative(over(exactSquareRoot(3), 2));
    case 8:
        return MExpression(-1);
    case 9:
        return over(exactSquareRoot(3), 3);
    case 10:
        return exactSquareRoot(3);
    case 11:
        return negative(over(exactSquareRoot(3), 3));
    case 12:
        return negative(exactSquareRoot(3));
    case 13:
        return MExpression(2);
    case 14:
        return exactSquareRoot(2);
    case 15:
        return over(MExpression::makeProduct(MExpression(2), exactSquareRoot(3)), 3);
    case 16:
        return MExpression(-2);
    case 17:
        return negative(exactSquareRoot(2));
    default:
        return negative(over(MExpression::makeProduct(MExpression(2), exactSquareRoot(3)), 3));
    }
}

// The row count ties specialValue to inverseTable: a new value needs a case there, a table row at
// the same position and a higher count here. The default case stands for row 18 and would also
// answer for a row added without its own case.
constexpr int kSpecialRows = 19;

// Angles by special value (rows as above) and inverse function (arcsin … arccot).
constexpr double inverseTable[kSpecialRows][6] = {
    {0, 90, 0, kNone, kNone, 90},                 // 0
    {30, 60, kNone, kNone, kNone, kNone},         // 1/2
    {45, 45, kNone, kNone, kNone, kNone},         // √2/2
    {60, 30, kNone, kNone, kNone, kNone},         // √3/2
    {90, 0, 45, 90, 0, 45},                       // 1
    {-30, 120, kNone, kNone, kNone, kNone},       // −1/2
    {-45, 135, kNone, kNone, kNone, kNone},       // −√2/2
    {-60, 150, kNone, kNone, kNone, kNone},       // −√3/2
    {-90, 180, -45, -90, 180, 135},               // −1
    {kNone, kNone, 30, kNone, kNone, 60},         // √3/3
    {kNone, kNone, 60, kNone, kNone, 30},         // √3
    {kNone, kNone, -30, kNone, kNone, 120},       // −√3/3
    {kNone, kNone, -60, kNone, kNone, 150},       // −√3
    {kNone, kNone, kNone, 30, 60, kNone},         // 2
    {kNone, kNone, kNone, 45, 45, kNone},         // √2
    {kNone, kNone, kNone, 60, 30, kNone},         // 2√3/3
    {kNone, kNone, kNone, -30, 120, kNone},       // −2
    {kNone, kNone, kNone, -45, 135, kNone},       // −√2
    {kNone, kNone, kNone, -60, 150, kNone},       // −2√3/3
};

// The unsimplified exact value, or false.
bool exactValueUnsimplified(int index, MExpression* out, double angle)
{
    // Tabled values come first and get the angle as passed in; everything below works on the angle
    // brought into 0 to 360.
    MExpression tabled;
    if (exactTrigValueAtOddMultipleOf15(index, angle, &tabled)
        || exactTrigValueAtOddMultipleOf22_5(index, angle, &tabled)) {
        *out = tabled;
        return true;
    }

    const double e = normalizeDegrees(angle);
    // Rows 0, 90, 180, 270; columns sin … cot; 2 stands for the undefined value.
    static constexpr int quadrantTable[4][6] = {
        {0, 1, 0, 2, 1, 2},
        {1, 0, 2, 1, 2, 0},
        {0, -1, 0, 2, -1, 2},
        {-1, 0, 2, -1, 2, 0},
    };
    // Quadrant angles must be settled before the quotients below. There the denominator would be
    // 0, as with the tangent of 90, whose cosine is 0; the table marks that cell 2 and gives 1/0
    // instead.
    for (int q = 0; q < 4; ++q) {
        if (std::fabs(e - 90.0 * q) < kTolerance) {
            const int v = quadrantTable[q][index];
            if (v == 2)
                *out = undefinedValue();
            else if (v == -1)
                *out = MExpression::makeNegative(MExpression(1));
            else
                *out = MExpression(v);
            return true;
        }
    }

    // Index 3, 4 or 5 is one over index 0, 1 or 2. For the secant of 240 the call with index 1
    // gives −1/2, and the result is 1/(−1/2), left for exactTrigValue to simplify. The recursion
    // ends because cotangent leads to tangent, and tangent to sine and cosine.
    if (index >= 3) {
        MExpression reciprocal;
        if (!exactTrigValue(index - 3, &reciprocal, e, true))
            return false;
        *out = MExpression::makeQuotient(MExpression(1), reciprocal);
        return true;
    }
    if (index == 2) {
        MExpression sine, cosine;
        if (!exactTrigValue(0, &sine, e, true) || !exactTrigValue(1, &cosine, e, true))
            return false;
        *out = MExpression::makeQuotient(sine, cosine);
        return true;
    }

    // Only sine and cosine get this far. The size comes from the reference angle and the sign from
    // the quadrant: for the sine of 300 the reference angle is 60, giving √3/2, and quadrant 4
    // makes it −√3/2.
    const double r = referenceAngle(e);
    MExpression value;
    if (std::fabs(r - 30) < kTolerance)
        value = index == 0 ? over(MExpression(1), 2) : over(exactSquareRoot(3), 2);
    else if (std::fabs(r - 45) < kTolerance)
        value = over(exactSquareRoot(2), 2);
    else if (std::fabs(r - 60) < kTolerance)
        value = index == 0 ? over(exactSquareRoot(3), 2) : over(MExpression(1), 2);
    else
        return false;
    const int quadrant = quadrantOfAngle(e);
    // Sine is negative below the x-axis, cosine left of the y-axis. Angles on the axes have
    // already returned, so the quadrant given to a boundary has no effect here.
    const bool negate = index == 0 ? (quadrant == 3 || quadrant == 4) : (quadrant == 2 || quadrant == 3);
    *out = negate ? MExpression::makeNegative(value) : value;
    return true;
}

} // namespace

// Index 0 to 5 means sine, cosine, tangent, cosecant, secant, cotangent. False means there is no
// exact value, and out is then untouched. An undefined value such as the tangent of 90 still
// returns true, as the expression 1/0 after simplifying.
bool exactTrigValue(int index, MExpression* out, double angle, bool inDegrees)
{
    if (index < 0 || index > 5)
        return false;
    if (!inDegrees)
        angle = radiansToDegrees(angle);
    MExpression value;
    if (!exactValueUnsimplified(index, &value, angle))
        return false;
    value.simplify(SIMPLIFY_STANDARD);
    *out = value;
    return true;
}

// Looks the argument up among the special values by equivalence, so its written form need not
// match the table's. For arccos of −1/2 the first five rows differ and row 5 gives 120. False with
// failed unset means only that the value is not tabled for this function; failed is set for a bad
// index alone. degrees is written only on success, and failed may be null.
bool exactInverseTrigAngle(int index, double* degrees, const MExpression& argument, bool* failed)
{
    if (index < 0 || index > 5) {
        if (failed)
            *failed = true;
        return false;
    }
    if (failed)
        *failed = false;
    for (int row = 0; row < kSpecialRows; ++row) {
        const double angle = inverseTable[row][index];
        // An empty cell is skipped before the comparison, which saves building and comparing an
        // expression that could give no angle.
        if (angle == kNone)
            continue;
        if (MExpression::isEquivalent(argument, specialValue(row))) {
            if (angle < -100 || angle > 200)
                return false;
            *degrees = angle;
            return true;
        }
    }
    return false;
}

// The numeric counterpart of exactInverseTrigAngle, for arguments outside its table. failed is set
// when the index is bad or the argument has no numeric value; an argument outside the function's
// domain returns false with failed cleared, so a caller can tell the two apart.
bool inverseTrigDegrees(int index, double* degrees, MExpression argument, bool* failed)
{
    double x = 0.0;
    if (index < 0 || index > 5 || !argument.approximate(&x, 0, 0.0)) {
        if (failed)
            *failed = true;
        return false;
    }
    if (failed)
        *failed = false;
    double radians = 0.0;
    switch (index) {
    case 0:
    case 1:
        if (x < -1 || x > 1)
            return false;
        radians = index == 0 ? std::asin(x) : std::acos(x);
        break;
    case 2:
        radians = std::atan(x);
        break;
    case 3:
    case 4:
        // No cosecant or secant lies strictly between −1 and 1. The test also keeps 0 away from
        // the division below; an argument of 2 becomes asin(0.5), which is 30 degrees.
        if (x > -1 && x < 1)
            return false;
        radians = index == 3 ? std::asin(1 / x) : std::acos(1 / x);
        break;
    default:
        if (nearlyZero(x))
            return false;
        radians = std::atan(1 / x);
        break;
    }
    *degrees = radiansToDegrees(radians);
    return true;
}

// Brings an angle into 0 up to but not including 360: 750 gives 30 and −30 gives 330.
double normalizeDegrees(double x)
{
    if (x >= 360) {
        // x − 360·trunc(x/360), worked out exactly.
        return std::fmod(x, 360.0);
    }
    if (x >= 0)
        return x;
    const double rest = std::fmod(-x, 360.0);
    // A negative whole number of turns, such as −720, leaves no rest and must give 0, not 360.
    if (rest == 0)
        return 0;
    const double result = 360.0 - rest;
    // A tiny negative angle would round up to a full turn.
    return result >= 360.0 ? 0.0 : result;
}

// The range is above −180 up to and including 180: 270 becomes −90, while 180 stays as it is.
double signedDegrees(double x)
{
    const double n = normalizeDegrees(x);
    return n > 180 ? n - 360 : n;
}

double normalizeAngleRange(double* start, double* end)
{
    *start = signedDegrees(*start);
    *end = signedDegrees(*end);
    // Lifts the end so that it never lies below the start: 170 and 190 first become 170 and −170,
    // then 170 and 190 again. A full turn such as 0 to 360 ends as 0 to 0, the same as two equal
    // angles.
    if (*end < *start)
        *end += 360;
    return *start;
}

// A boundary angle counts to the quadrant before it, so 90 is in 1, 180 in 2 and 270 in 3, while 0
// and 360 are both in 1.
int quadrantOfAngle(double x)
{
    const double n = normalizeDegrees(x);
    if (n <= 90)
        return 1;
    if (n <= 180)
        return 2;
    if (n <= 270)
        return 3;
    return 4;
}

// The angle to the nearer half of the x-axis, from 0 to 90: 150 gives 30, 240 gives 60 and 300
// gives 60.
double referenceAngle(double x)
{
    const double n = normalizeDegrees(x);
    if (n <= 90)
        return n;
    if (n < 270)
        return std::fabs(n - 180);
    return 360 - n;
}

double radiansToDegrees(double x)
{
    return x * 180.0 / M_PI;
}
