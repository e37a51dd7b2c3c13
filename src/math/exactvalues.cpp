// Exact values at odd multiples of 15 and 22.5 degrees, and exact-value builders.

#include "exactvalues.h"

#include "exacttrig.h"
#include "mexpression.h"
#include "morderedpair.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <climits>
#include <cmath>

namespace {

// Atoms of the 15-degree table: √6, √2, √3 and the integer 2.
enum Atom : int { Root6 = 6, Root2 = 2, Root3 = 3, Two = 102 };

// first ± second, the first optionally negated, optionally over 4.
struct Entry15
{
    // An Atom code, turned into an expression by atom(); the same holds for second.
    int first;
    // Applies to the first atom alone, so −√6 − √2 needs negateFirst and minus together.
    bool negateFirst;
    bool minus;
    int second;
    // Set in the sine and cosine columns and clear in the other four.
    bool overFour;
};

// The position of an angle here is its row in table15, so both must keep the same order. 45, 135,
// 225 and 315 are odd multiples of 15 too but have no row.
constexpr int angles15[8] = {15, 75, 105, 165, 195, 255, 285, 345};

// Rows by angle, columns sin, cos, tan, csc, sec, cot.
constexpr Entry15 table15[8][6] = {
    // 15
    {{Root6, false, true, Root2, true}, {Root6, false, false, Root2, true}, {Two, false, true, Root3, false},
     {Root6, false, false, Root2, false}, {Root6, false, true, Root2, false}, {Two, false, false, Root3, false}},
    // 75
    {{Root6, false, false, Root2, true}, {Root6, false, true, Root2, true}, {Two, false, false, Root3, false},
     {Root6, false, true, Root2, false}, {Root6, false, false, Root2, false}, {Two, false, true, Root3, false}},
    // 105
    {{Root6, false, false, Root2, true}, {Root2, false, true, Root6, true}, {Two, true, true, Root3, false},
     {Root6, false, true, Root2, false}, {Root2, true, true, Root6, false}, {Two, true, false, Root3, false}},
    // 165
    {{Root6, false, true, Root2, true}, {Root6, true, true, Root2, true}, {Root3, false, true, Two, false},
     {Root6, false, false, Root2, false}, {Root2, false, true, Root6, false}, {Two, true, true, Root3, false}},
    // 195
    {{Root2, false, true, Root6, true}, {Root6, true, true, Root2, true}, {Two, false, true, Root3, false},
     {Root2, true, true, Root6, false}, {Root2, false, true, Root6, false}, {Two, false, false, Root3, false}},
    // 255
    {{Root6, true, true, Root2, true}, {Root2, false, true, Root6, true}, {Two, false, false, Root3, false},
     {Root2, false, true, Root6, false}, {Root2, true, true, Root6, false}, {Two, false, true, Root3, false}},
    // 285
    {{Root6, true, true, Root2, true}, {Root6, false, true, Root2, true}, {Two, true, true, Root3, false},
     {Root2, false, true, Root6, false}, {Root6, false, false, Root2, false}, {Two, true, false, Root3, false}},
    // 345
    {{Root2, false, true, Root6, true}, {Root6, false, false, Root2, true}, {Root3, false, true, Two, false},
     {Root2, true, true, Root6, false}, {Root6, false, true, Root2, false}, {Two, true, true, Root3, false}},
};

// The 22.5-degree table: a = √(2 − √2)/2, b = √(2 + √2)/2, t = √(3 − 2√2), T = √(3 + 2√2),
// c = √(4 − 2√2), C = √(4 + 2√2); a leading '-' negates the radical.
const char* const table22_5[8][6] = {
    {"a", "b", "t", "C", "c", "T"},         // 22.5
    {"b", "a", "T", "c", "C", "t"},         // 67.5
    {"b", "-a", "-T", "c", "-C", "-t"},     // 112.5
    {"a", "-b", "-t", "C", "-c", "-T"},     // 157.5
    {"-a", "-b", "t", "-C", "-c", "T"},     // 202.5
    {"-b", "-a", "T", "-c", "-C", "t"},     // 247.5
    {"-b", "a", "-T", "-c", "C", "-t"},     // 292.5
    {"-a", "b", "-t", "-C", "c", "-T"},     // 337.5
};

MExpression squareRoot(const MExpression& radicand)
{
    MExpression out;
    MExpression::squareRootOf(&out, radicand);
    return out;
}

MExpression atom(int code)
{
    // The root codes double as their radicands. The integer 2 therefore needs a code of its own,
    // since 2 already stands for √2.
    return code == Two ? MExpression(2) : squareRoot(MExpression(code));
}

// k ± 2√2 for the radicands of t, T, c, C, and 2 ± √2 for a and b.
MExpression nestedRadicand(int k, bool minus, bool doubled)
{
    // With k = 3, minus and doubled set, the result is 3 − 2√2, about 0.1716; its root, about
    // 0.4142, is the tangent of 22.5 degrees.
    MExpression inner = squareRoot(MExpression(2));
    if (doubled)
        inner = MExpression::makeProduct(MExpression(2), inner);
    const MExpression whole(k);
    return minus ? whole.makeDifference(inner) : MExpression::makeSum(whole, inner);
}

MExpression build22_5(const char* code)
{
    // The sign is split off first, so the switch sees the bare letter for both "a" and "-a".
    const bool negate = code[0] == '-';
    const char name = negate ? code[1] : code[0];
    MExpression radical;
    bool halve = false;
    switch (name) {
    case 'a':
        // √(2 − √2)/2 is about 0.3827, the sine of 22.5 degrees. The halving waits until after the
        // switch because a and b share it.
        radical = squareRoot(nestedRadicand(2, true, false));
        halve = true;
        break;
    case 'b':
        radical = squareRoot(nestedRadicand(2, false, false));
        halve = true;
        break;
    case 't':
        radical = squareRoot(nestedRadicand(3, true, true));
        break;
    case 'T':
        radical = squareRoot(nestedRadicand(3, false, true));
        break;
    case 'c':
        radical = squareRoot(nestedRadicand(4, true, true));
        break;
    default:   // 'C'
        radical = squareRoot(nestedRadicand(4, false, true));
        break;
    }
    // Negated before the division, so the minus sign ends up in the numerator of a halved value.
    if (negate)
        radical = MExpression::makeNegative(radical);
    if (halve)
        radical = MExpression::makeQuotient(radical, MExpression(2));
    return radical;
}

} // namespace

int exactTrigValueAtOddMultipleOf15(int index, double angle, MExpression* out)
{
    // The index is checked before it selects a table column, and the angle must be whole within
    // the tolerance before it is rounded to find a row.
    if (index < 0 || index > 5 || !isNearlyInteger(angle, 400))
        return 0;
    // Reduction to one turn lets a single set of eight rows serve every angle: −15 becomes 345 and
    // 375 becomes 15.
    const double reduced = normalizeDegrees(angle);
    const int n = roundToInt(reduced);
    int row = -1;
    for (int i = 0; i < 8; ++i) {
        if (angles15[i] == n)
            row = i;
    }
    // Whole angles without a row, such as 45 or 90, end here with out untouched.
    if (row < 0)
        return 0;

    // For the cosine of 105 the entry is √2 minus √6 over 4, about −0.2588. The steps below follow
    // that order: sign of the first atom, sum or difference, then the quotient.
    const Entry15& entry = table15[row][index];
    MExpression first = atom(entry.first);
    if (entry.negateFirst)
        first = MExpression::makeNegative(first);
    const MExpression second = atom(entry.second);
    MExpression value = entry.minus ? first.makeDifference(second) : MExpression::makeSum(first, second);
    if (entry.overFour)
        value = MExpression::makeQuotient(value, MExpression(4));
    // The value is built and simplified in a local and copied to out last, so out changes only on
    // success.
    value.simplify(SIMPLIFY_STANDARD);
    *out = value;
    return 1;
}

int exactTrigValueAtOddMultipleOf22_5(int index, double angle, MExpression* out)
{
    if (index < 0 || index > 5)
        return 0;
    // An angle such as −22.5 becomes 337.5 and finds the last row.
    const double reduced = normalizeDegrees(angle);
    const double difference = reduced - 22.5;
    // There is no tolerance here: 112.5 leaves 90, a multiple of 45, and passes; 37.5 leaves 15
    // and fails; 45 leaves 22.5 and fails as not whole. An infinite or NaN angle is turned away
    // first.
    if (!std::isfinite(difference) || difference != std::floor(difference) || std::fmod(difference, 45.0) != 0.0)
        return 0;
    int row = -1;
    for (int i = 0; i < 8; ++i) {
        // Row i stands for 22.5 + 45i, so 112.5 gives i = 2; table22_5 must keep this order.
        if (nearlyEqual(reduced, 22.5 + 45.0 * i))
            row = i;
    }
    if (row < 0)
        return 0;
    MExpression value = build22_5(table22_5[row][index]);
    value.simplify(SIMPLIFY_STANDARD);
    *out = value;
    return 1;
}

MExpression* radiansExpressionFromDegrees(MExpression* out, double degrees)
{
    const MExpression pi(MTerm(int(SpecialPi), 1, 1));
    // A nearly whole angle is taken as the nearest whole number.
    const bool whole = std::isfinite(degrees) && std::fabs(degrees) < double(INT_MAX) && isNearlyInteger(degrees, 400);
    // The whole flag also bounds the size by INT_MAX, so the rounding to int cannot overflow.
    // Other angles keep their double value as the coefficient.
    const MExpression x = whole ? MExpression(roundToInt(degrees)) : MExpression(MNumber(degrees));
    // The product is formed over 180 as an expression, not computed as a double, so π stays a
    // symbol in the answer.
    MExpression result = MExpression::makeQuotient(MExpression::makeProduct(pi, x), MExpression(180));
    result.simplify(SIMPLIFY_STANDARD);
    *out = result;
    return out;
}

void tidyCoordinatePair(MExpression* x, MExpression* y, bool approximateWhenRoot, bool approximateAlways,
                        bool mixedNumbers)
{
    // Both coordinates are simplified before x is searched for a root, so the test sees the
    // simplified form.
    x->simplify(SIMPLIFY_STANDARD);
    y->simplify(SIMPLIFY_STANDARD);
    if (approximateAlways || (approximateWhenRoot && x->containsKind(KindRoot))) {
        for (MExpression* e : {x, y}) {
            double value = 0.0;
            // A coordinate that cannot be approximated, or gives no finite value, keeps its exact
            // form while the other may still be rounded. 0.70710 becomes 0.707.
            if (e->approximate(&value, 0, 0.0) && std::isfinite(value))
                *e = MExpression(MTerm(MNumber(roundToSubdivision(value, 1000))));
        }
    }
    // Done last, so it works on the coordinates as the rounding step left them.
    if (mixedNumbers) {
        x->randomlyMixQuotients(100);
        y->randomlyMixQuotients(100);
    }
}

MExpression* distanceExpression(MExpression* out, const MOrderedPair& first, const MOrderedPair& second)
{
    // Serves both as the exponent of the squares and as the index of the root. For (1, 2) and (4,
    // 6) the result holds (4 − 1)² + (6 − 2)² under the root, still unevaluated.
    const MExpression two(2);
    const MExpression dx = MExpression::makePower(second.x().makeDifference(first.x()), two);
    const MExpression dy = MExpression::makePower(second.y().makeDifference(first.y()), two);
    return MExpression::makeRoot(out, two, MExpression::makeSum(dx, dy));
}
