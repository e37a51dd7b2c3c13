// Numeric approximation of expression trees and the numeric rewrites built on it.

#include "mexpression.h"

#include "mevaluation.h"
#include "mexpvector.h"
#include "mnumber.h"
#include "mterm.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "simplifywork.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// The largest 32-bit int, which a double holds exactly. Factorials, permutations and combinations
// are refused above it, and toExactNumber keeps its numerator and denominator within it.
constexpr double intLimit = 2147483647.0;

bool isZero(double x)
{
    return nearlyEqual(x, 0.0, 4);
}

bool isIntegral(double x)
{
    return isNearlyInteger(x, 400);
}

double toDegrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// A real integer constant: no variables at all and an integer coefficient.
bool isIntegerConstantValueLeaf(const MExpression* e)
{
    return e->kind() == KindTerm && e->term().isRealInteger();
}

// A term leaf without variables besides e and π.
bool isConstantValueLeaf(const MExpression* e)
{
    return e->kind() == KindTerm && e->term().isConstant(true, true);
}

// The node becomes a term leaf of the given term, keeping its display options.
void becomeTerm(MExpression& e, const MTerm& term)
{
    // Operands and payloads are destroyed before term is read, so term must not lie inside them.
    // The callers in this file pass a temporary or a local object.
    e.operands().deleteAll();
    e.deletePayloads();
    e.setKind(KindTerm);
    e.term() = term;
    e.markChanged();
}

// Computes a^b over the real numbers, and the order of the tests matters: 0^0 goes first, then the
// exponent 1, then negative exponents, and negative bases last. False means there is no value; a
// NaN from std::pow still returns true and is filtered by approximate.
bool powerValue(double a, double b, double* result)
{
    if (isZero(a) && isZero(b))
        return false;   // 0^0
    if (nearlyEqual(b, 1.0, 4)) {
        *result = a;
        return true;
    }
    // A negative exponent becomes a positive one on the reciprocal: 2^-3 turns into 0.5^3 = 0.125.
    // A zero base has no reciprocal and is refused before the division.
    if (b < 0.0) {
        if (isZero(a))
            return false;
        a = 1.0 / a;
        b = -b;
    }
    if (a < 0.0) {
        // The real odd root of a negative base, raised to the numerator.
        int p = 0;
        int q = 0;
        // With a = -8 and b read as 2/3, p is 2 and q is 3: the cube root of 8 is 2, negated it is
        // -2, and squared it gives 4. Whole exponents (q = 1) are left to std::pow, which accepts
        // them for a negative base.
        if (approximateAsFraction(b, p, q) && q >= 2 && q <= 99 && q % 2 == 1) {
            *result = std::pow(-std::pow(-a, 1.0 / q), double(p));
            return true;
        }
    }
    // Not a number for a negative base with any other fractional exponent; approximate rejects it.
    *result = std::pow(a, b);
    return true;
}

bool rootValue(double n, double x, double* result)
{
    // k is 0 when the index is not a whole number, which puts such an index with the even ones: a
    // negative radicand is then refused. With index 3 and radicand -8, k is odd and the result is
    // -(8^(1/3)) = -2.
    const int k = isIntegral(n) ? roundToInt(n) : 0;
    if (isZero(n) || n < 0.0)
        return false;
    if (k % 2 != 0 && x < 0.0) {
        *result = -std::pow(-x, 1.0 / n);
        return true;
    }
    if (x < 0.0)
        return false;
    *result = std::pow(x, 1.0 / n);
    return true;
}

// Lets a value with a small rounding error pass as the integer it stands next to; out is left
// untouched when the value is not integral.
bool integerArgument(double x, int* out)
{
    if (!isIntegral(x))
        return false;
    *out = roundToInt(x);
    return true;
}

bool factorialValue(double x, double* result)
{
    int n = 0;
    if (!integerArgument(x, &n) || n < 0)
        return false;
    // The product is tested after each step, so it is at most 2^31 - 1 before the next
    // multiplication and cannot overflow 64 bits. 12! = 479001600 passes, 13! = 6227020800 is
    // refused, and 0! and 1! skip the loop and give 1.
    std::int64_t product = 1;
    for (int i = 2; i <= n; ++i) {
        product *= i;
        if (product > std::int64_t(intLimit))
            return false;
    }
    *result = double(product);
    return true;
}

bool permutationsValue(double x, double y, double* result)
{
    int n = 0;
    int r = 0;
    if (!integerArgument(x, &n) || !integerArgument(y, &r) || n < 0 || r < 0 || r > n)
        return false;
    // Multiplies r factors counting down from n: for n = 5 and r = 3 that is 5 * 4 * 3 = 60. With
    // r = 0 the loop does not run and the value is 1.
    std::int64_t product = 1;
    for (int i = 0; i < r; ++i) {
        product *= n - i;
        if (product > std::int64_t(intLimit))
            return false;
    }
    *result = double(product);
    return true;
}

bool combinationsValue(double x, double y, double* result)
{
    int n = 0;
    int r = 0;
    if (!integerArgument(x, &n) || !integerArgument(y, &r) || n < 0 || r < 0 || r > n)
        return false;
    if (r == 0 || r == n) {
        *result = 1.0;
        return true;
    }
    // Choosing r items or leaving out r items gives the same count, so the shorter loop is taken.
    // For n = 5 and r = 3 there are 2 steps: 1 * 5 / 1 = 5, then 5 * 4 / 2 = 10.
    const int steps = std::min(r, n - r);
    std::int64_t value = 1;
    for (int i = 1; i <= steps; ++i) {
        value *= n - i + 1;
        if (value > std::int64_t(intLimit))
            return false;
        // The division leaves no remainder, because after step i the value is itself the number of
        // ways to choose i of n. Dividing before multiplying would break this; the limit above
        // therefore applies to the undivided product.
        value /= i;
    }
    *result = double(value);
    return true;
}

// The value of one node; the operands go through MExpression::approximate, so each level is
// checked for a finite value.
bool nodeValue(const MExpression& e, double* result, char variable, double value)
{
    const MOperandList& operands = e.operands();
    const int count = operands.count();
    // The operands' values, for the kinds with a fixed number of operands.
    double v[2] = {0.0, 0.0};
    // Fills v from the leading operands and fails if the count is not exactly the one asked for,
    // so a malformed node gives no value instead of a bad index. v has two places, so needed must
    // not exceed 2.
    auto operandValues = [&](int needed) {
        if (count != needed)
            return false;
        for (int i = 0; i < needed; ++i) {
            if (!operands.at(i)->approximate(&v[i], variable, value))
                return false;
        }
        return true;
    };
    // The unit belongs to the node: the six trigonometric kinds convert their argument from
    // degrees, the six inverse kinds convert their resulting angle to degrees.
    const bool degrees = e.angleUnit() == AngleDegrees;

    switch (e.kind()) {
    case KindSum: {
        double sum = 0.0;
        // One operand without a value leaves the whole sum without one; the product below works
        // alike. With no operands the loops leave 0 for a sum and 1 for a product.
        for (const MExpression* operand : operands) {
            double x = 0.0;
            if (!operand->approximate(&x, variable, value))
                return false;
            sum += x;
        }
        *result = sum;
        return true;
    }
    case KindProduct: {
        double product = 1.0;
        for (const MExpression* operand : operands) {
            double x = 0.0;
            if (!operand->approximate(&x, variable, value))
                return false;
            product *= x;
        }
        *result = product;
        return true;
    }
    case KindQuotient:
        if (!operandValues(2) || isZero(v[1]))
            return false;
        *result = v[0] / v[1];
        return true;
    case KindPower:
        return operandValues(2) && powerValue(v[0], v[1], result);
    case KindTerm:
        return e.term().approximate(result, variable, value);
    case KindAbsoluteValue:
        if (!operandValues(1))
            return false;
        *result = std::fabs(v[0]);
        return true;
    case KindRoot:
        return operandValues(2) && rootValue(v[0], v[1], result);
    case KindLog:
        // Operand 0 is the base and operand 1 the argument. Base 1 is excluded because its
        // logarithm, the divisor below, is 0. Base 2 with argument 8 gives ln 8 / ln 2 = 3.
        if (!operandValues(2) || v[0] <= 0.0 || nearlyEqual(v[0], 1.0, 4) || v[1] <= 0.0)
            return false;
        *result = std::log(v[1]) / std::log(v[0]);
        return true;
    case KindSin:
    case KindCos:
    case KindTan:
    case KindSec:
    case KindCsc:
    case KindCot: {
        if (!operandValues(1))
            return false;
        const double x = degrees ? degreesToRadians(v[0]) : v[0];
        const double s = std::sin(x);
        const double c = std::cos(x);
        switch (e.kind()) {
        case KindSin:
            *result = s;
            return true;
        case KindCos:
            *result = c;
            return true;
        case KindTan:
            // At 90 degrees the computed cosine is a tiny number rather than exactly 0, so the
            // pole is found with a tolerance; an exact comparison would let a huge tangent
            // through.
            if (isZero(c))
                return false;
            *result = std::tan(x);
            return true;
        case KindSec:
            if (isZero(c))
                return false;
            *result = 1.0 / c;
            return true;
        case KindCsc:
            if (isZero(s))
                return false;
            *result = 1.0 / s;
            return true;
        default:
            if (isZero(s))
                return false;
            *result = c / s;
            return true;
        }
    }
    case KindArcsin:
    case KindArccos:
    case KindArctan:
    case KindArcsec:
    case KindArccsc:
    case KindArccot: {
        if (!operandValues(1))
            return false;
        const double x = v[0];
        double angle = 0.0;
        switch (e.kind()) {
        case KindArcsin:
            if (x > 1.0 || x < -1.0)
                return false;
            angle = std::asin(x);
            break;
        case KindArccos:
            if (x > 1.0 || x < -1.0)
                return false;
            angle = std::acos(x);
            break;
        case KindArctan:
            angle = std::atan(x);
            break;
        case KindArcsec:
            // The gap between -1 and 1 has no real angle, and refusing it also keeps 0 out of the
            // division below. For x = 2 the angle is acos(0.5), which is 60 degrees.
            if (x > -1.0 && x < 1.0)
                return false;
            angle = std::acos(1.0 / x);
            break;
        case KindArccsc:
            if (x > -1.0 && x < 1.0)
                return false;
            angle = std::asin(1.0 / x);
            break;
        default:
            // This form gives angles between 0 and π without a jump at x = 0: for x = -1 it is 90
            // + 45 = 135 degrees, where atan(1/x) would give -45.
            angle = std::numbers::pi / 2.0 - std::atan(x);
            break;
        }
        *result = degrees ? toDegrees(angle) : angle;
        return true;
    }
    case KindGreatestInteger:
        // A value that is integral within the tolerance is returned as it is instead of being
        // floored, so a 3 that arrives as slightly less than 3 through rounding does not drop to
        // 2. The result may therefore carry that small error.
        if (!operandValues(1))
            return false;
        *result = isIntegral(v[0]) ? v[0] : double(floorToInt(v[0]));
        return true;
    case KindFactorial:
        return operandValues(1) && factorialValue(v[0], result);
    case KindPermutations:
        return operandValues(2) && permutationsValue(v[0], v[1], result);
    case KindCombinations:
        return operandValues(2) && combinationsValue(v[0], v[1], result);
    case KindEvaluation:
        return e.evaluation() && e.evaluation()->approximate(result, variable, value);
    case KindNorm: {
        // The length of a vector operand.
        const MExpression* operand = operands.isEmpty() ? nullptr : operands.at(0);
        // The operand is inspected directly instead of through operandValues, because a vector
        // node has no single value and nodeValue refuses it. Its magnitude is an expression and is
        // approximated in turn.
        if (operand && operand->kind() == KindVector2D && operand->vector2D())
            return operand->vector2D()->magnitude().approximate(result, variable, value);
        if (operand && operand->kind() == KindVector3D && operand->vector3D())
            return operand->vector3D()->magnitude().approximate(result, variable, value);
        return false;
    }
    // Kinds without a case, such as matrices, integrals and derivatives, have no numeric value
    // here, and neither does an expression that contains one as an operand.
    default:
        return false;
    }
}

} // namespace

// Approximation --------------------------------------------------------------------------------------

bool MExpression::approximate(double* result, char variable, double value) const
{
    // A value that is not a number or is infinite (a negative base to an even root's power,
    // an overflow) is no value.
    double x = 0.0;
    // Terms normalised on the way simplify their subscripts: one work budget for the whole value.
    const SimplifyWorkScope work;
    // The result is written only on success, so callers keep their own value on failure. Operands
    // come back through this method, which stops an infinite intermediate value at the level where
    // it arises.
    if (!nodeValue(*this, &x, variable, value) || !std::isfinite(x))
        return false;
    *result = x;
    return true;
}

// Numeric rewrites -------------------------------------------------------------------------------------

void MExpression::evaluateGreatestInteger()
{
    if (m_kind != KindGreatestInteger)
        return;
    double value = 0.0;
    if (!approximate(&value, 0, 0.0))
        return;
    // Rounded because approximate may return a value that is only nearly integral (see
    // KindGreatestInteger in nodeValue).
    becomeTerm(*this, MTerm(roundToInt(value)));
}

// Works out a power or logarithm of two constants where that loses no exactness. A decimal operand
// allows both kinds, so 1.5^2 becomes 2.25; otherwise only an integer base with a non-negative
// integer exponent is worked out: 2^3 becomes 8, while 2^-3 and the base-2 logarithm of 8 stay as
// they are.
void MExpression::evaluateConstantPowerOrLog()
{
    if ((m_kind != KindPower && m_kind != KindLog) || m_operands.count() != 2)
        return;
    const MExpression* first = m_operands.at(0);
    const MExpression* second = m_operands.at(1);
    if (!isConstantValueLeaf(first) || !isConstantValueLeaf(second))
        return;
    // Imaginary constants have no real value to approximate: leave them to the other rules.
    if (first->term().isImaginary() || second->term().isImaginary())
        return;

    const bool decimal = first->term().coefficient().kind() == MNumber::Decimal
                         || second->term().coefficient().kind() == MNumber::Decimal;
    if (!decimal) {
        if (m_kind == KindLog)
            return;
        if (!isIntegerConstantValueLeaf(first) || !isIntegerConstantValueLeaf(second))
            return;
        if (second->term().coefficient().isNegative())
            return;
    }

    double value = 0.0;
    // The operands are known constants here, so a missing value means that the expression itself
    // has none: 0^0 ends as an illegal node.
    if (!approximate(&value, 0, 0.0) || !std::isfinite(value)) {
        makeIllegal();
        return;
    }
    // An exact power too large to write with every digit (2^40) stays a power rather than
    // becoming a rounded decimal.
    if (!decimal && std::fabs(value) > MNumber::maxExactlyWrittenInteger)
        return;
    becomeTerm(*this, MTerm(MNumber(value)));
}

// Integers and quotients of two integers already count as exact and return true unchanged. A
// decimal constant is turned into a term or a quotient; anything else returns false and is left
// alone.
bool MExpression::toExactNumber()
{
    if (isIntegerConstantValueLeaf(this))
        return true;
    if (m_kind == KindQuotient && m_operands.count() == 2 && isIntegerConstantValueLeaf(m_operands.at(0))
        && isIntegerConstantValueLeaf(m_operands.at(1)))
        return true;
    if (m_kind != KindTerm || !m_term.isConstant(true, true) || m_term.isImaginary()
        || m_term.coefficient().kind() != MNumber::Decimal)
        return false;

    const double x = m_term.coefficient().toDouble();
    int numerator = 0;
    int denominator = 1;
    if (!approximateAsFraction(x, numerator, denominator)) {
        denominator = 1;
        // Fallback when no fraction was found: the denominator grows by tens while it and the
        // scaled value still fit an int. For 0.12345 it would reach 1000000000 with numerator
        // 123450000, which reduces to 2469/20000. The 10LL keeps the test itself from overflowing.
        while (std::fabs(10.0 * denominator * x) < intLimit && 10LL * denominator <= std::int64_t(intLimit))
            denominator *= 10;
        numerator = roundToInt(denominator * x);
        reduceFraction(numerator, denominator);
    }

    // e and π factors stay with the numerator.
    MTerm top(m_term);
    top.setCoefficient(MNumber(numerator));
    top.normalize();
    if (denominator == 1) {
        becomeTerm(*this, top);
        return true;
    }
    // Resets the node to an empty term before it becomes a quotient, which clears old operands and
    // the decimal coefficient. top had to be copied from m_term before this step. The two new
    // operands belong to the node's list.
    becomeTerm(*this, MTerm());
    m_kind = KindQuotient;
    m_operands.append(new MExpression(top));
    m_operands.append(new MExpression(MTerm(denominator)));
    markChanged();
    return true;
}

// Succeeds for a quotient of integers whose numerator is larger in size than its denominator: 7/3
// gives 2 1/3. On false, result is untouched, which the callers rely on.
bool MExpression::quotientToMixedNumber(MExpression& result) const
{
    if (m_kind != KindQuotient || m_operands.count() != 2 || !isIntegerConstantValueLeaf(m_operands.at(0))
        || !isIntegerConstantValueLeaf(m_operands.at(1)))
        return false;
    int numerator = 0;
    int denominator = 0;
    m_operands.at(0)->term().integerValue(&numerator);
    m_operands.at(1)->term().integerValue(&denominator);
    // Widened to 64 bits because the absolute value of INT_MIN does not fit an int. Proper
    // fractions and quotients such as 3/3 stop here.
    if (std::abs(std::int64_t(numerator)) <= std::abs(std::int64_t(denominator)))
        return false;
    // The sign goes to the whole part: 7/-3 is -2 1/3, not "-2 1/-3".
    if (denominator < 0) {
        // INT_MIN has no positive counterpart, so it cannot be negated. The denominator needs no
        // such test: no int numerator is larger in size than INT_MIN, so that denominator was
        // turned away above.
        if (numerator == INT_MIN)
            return false;
        numerator = -numerator;
        denominator = -denominator;
    }
    becomeTerm(result, MTerm(MNumber(numerator, denominator, true, false)));
    return true;
}

void applyMixedNumberForm(MExpression& e, int kind)
{
    if (kind != RandomFractionOrMixed && kind != RandomMixedNumber)
        return;
    // The conversion goes into a separate node, so e keeps its quotient when no mixed form exists.
    MExpression mixed;
    if (e.quotientToMixedNumber(mixed))
        e = mixed;
}

void MExpression::randomlyMixQuotients(int percent)
{
    if (m_kind == KindQuotient && m_operands.count() == 2 && isIntegerConstantValueLeaf(m_operands.at(0))
        && isIntegerConstantValueLeaf(m_operands.at(1))) {
        // The chance is drawn once for each integer quotient, before it is known whether a mixed
        // form exists; a proper fraction such as 1/2 uses up a draw and stays unchanged. Its
        // operands are integer leaves, so the walk ends here.
        if (chance(percent)) {
            MExpression mixed;
            if (quotientToMixedNumber(mixed))
                becomeTerm(*this, mixed.term());
        }
        return;
    }
    for (MExpression* operand : m_operands)
        operand->randomlyMixQuotients(percent);
}

// Looks for a greatest-integer node whose value differs between a and b. Other nodes pass the
// search to their operands and the first hit wins. The codes are written only when a step is
// found, so they mean nothing after false.
bool MExpression::findStepEndpoints(double a, double b, char variable, int* codeA, int* codeB) const
{
    if (m_kind != KindGreatestInteger) {
        for (const MExpression* operand : m_operands) {
            if (operand && operand->findJumpEndpoints(a, b, variable, codeA, codeB))
                return true;
        }
        return false;
    }
    double valueA = 0.0;
    double valueB = 0.0;
    if (!approximate(&valueA, variable, a) || !approximate(&valueB, variable, b))
        return false;
    if (nearlyEqual(valueA, valueB, 4))
        return false;

    *codeA = 2;
    *codeB = 2;
    // Both codes stay 2 from here on if the arguments cannot be compared: the step is known, but
    // not which end lies nearer to it.
    if (m_operands.count() != 1)
        return true;
    double argumentA = 0.0;
    double argumentB = 0.0;
    if (!m_operands.at(0)->approximate(&argumentA, variable, a)
        || !m_operands.at(0)->approximate(&argumentB, variable, b))
        return true;
    // The end whose value lies nearer its argument gets 1, the other 0. For the greatest integer
    // of x with a = 1.9 and b = 2.1 the values are 1 and 2, the distances 0.9 and 0.1, so codeA is
    // 0 and codeB is 1. On a tie b gets the 1.
    if (std::fabs(valueB - argumentB) > std::fabs(valueA - argumentA)) {
        *codeA = 1;
        *codeB = 0;
    } else {
        *codeA = 0;
        *codeB = 1;
    }
    return true;
}
