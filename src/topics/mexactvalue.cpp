/*
 * Reduces an expression tree to one number by recursion: evaluateExact picks a routine by node
 * kind, and that routine evaluates its operands through evaluateExact again. A result is a
 * fraction in lowest terms or, in decimals mode, possibly a plain double. Status 1 means a value
 * was found, 0 that it is undefined or out of range, and -1 that the expression has a form not
 * handled here. Exact parts stay within 32 bits, so the product of two of them fits in 64 and can
 * be checked after multiplying.
 */
#include "mexactvalue.h"

#include "mexpression.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr qint64 Int32Max = std::numeric_limits<qint32>::max();

// The range is symmetric and leaves out the lowest 32-bit integer, so negating a value in range
// keeps it in range.
bool inRange(qint64 v)
{
    return v >= -Int32Max && v <= Int32Max;
}

double valueOf(const MExactValue& v)
{
    return v.exact ? double(v.numerator) / double(v.denominator) : v.value;
}

// Evaluates the flattened operands of a sum or product into results; 1 when all gave a value,
// otherwise the first other status (-1 also for too many or no operands).
int evaluateOperands(const MExpression& node, bool decimalsMode, MExactValue* results, int* count,
                     bool* anyInexact)
{
    const MExpression* items[MaxExactOperands];
    *count = 0;
    if (!collectOperands(node, items, count) || *count == 0)
        return -1;
    *anyInexact = false;
    for (int i = 0; i < *count; ++i) {
        const int status = evaluateExact(*items[i], decimalsMode, &results[i]);
        if (status != 1)
            return status;
        if (!results[i].exact)
            *anyInexact = true;
    }
    return 1;
}

int evaluateQuotient(const MExpression& quotient, bool decimalsMode, MExactValue* out)
{
    if (quotient.operands().count() != 2)
        return -1;
    MExactValue dividend, divisor;
    int status = evaluateExact(*quotient.operands().at(0), decimalsMode, &dividend);
    if (status != 1)
        return status;
    status = evaluateExact(*quotient.operands().at(1), decimalsMode, &divisor);
    if (status != 1)
        return status;
    // Multiplies by the reciprocal: 1/2 over 3/4 gives 4/6, stored as 2/3. A zero divisor makes
    // the new denominator 0, which makeExactRational turns into status 0.
    if (dividend.exact && divisor.exact)
        return makeExactRational(dividend.numerator * divisor.denominator,
                                 dividend.denominator * divisor.numerator, out);
    const double d = valueOf(divisor);
    if (d == 0.0)
        return 0;
    return exactFromDouble(valueOf(dividend) / d, out);
}

int evaluatePower(const MExpression& power, bool decimalsMode, MExactValue* out)
{
    if (power.operands().count() != 2)
        return -1;
    MExactValue exponent;
    // The exponent comes first and must be a whole number from 0 to 100; anything else, including
    // a failed evaluation, gives -1 whatever the base is.
    if (evaluateExact(*power.operands().at(1), decimalsMode, &exponent) != 1 || !exponent.exact
        || exponent.denominator != 1 || exponent.numerator < 0 || exponent.numerator > 100)
        return -1;
    MExactValue base;
    const int status = evaluateExact(*power.operands().at(0), decimalsMode, &base);
    if (status != 1)
        return status;
    const int k = int(exponent.numerator);
    if (!base.exact)
        return exactFromDouble(std::pow(base.value, k), out);
    qint64 n = 1;
    qint64 d = 1;
    for (int i = 0; i < k; ++i) {
        n *= base.numerator;
        d *= base.denominator;
        // Checking after every step keeps the next multiplication inside 64 bits. For base 2,
        // exponent 30 passes and exponent 31 gives 0.
        if (!inRange(n) || !inRange(d))
            return 0;
    }
    return makeExactRational(n, d, out);
}

int evaluateAbsoluteValue(const MExpression& node, bool decimalsMode, MExactValue* out)
{
    if (node.operands().count() != 1)
        return -1;
    const int status = evaluateExact(*node.operands().at(0), decimalsMode, out);
    if (status != 1)
        return status;
    // Both forms are made positive, since either the fraction or the double may be the one in use.
    out->numerator = std::abs(out->numerator);
    out->value = std::fabs(out->value);
    return 1;
}

} // namespace

int evaluateExact(const MExpression& expression, bool decimalsMode, MExactValue* out)
{
    out->clear();
    switch (expression.kind()) {
    case KindSum:
        return evaluateSum(expression, decimalsMode, out);
    case KindProduct:
        return evaluateProduct(expression, decimalsMode, out);
    case KindQuotient:
        return evaluateQuotient(expression, decimalsMode, out);
    case KindPower:
        return evaluatePower(expression, decimalsMode, out);
    case KindTerm:
        return evaluateLeaf(expression, decimalsMode, out);
    case KindAbsoluteValue:
        return evaluateAbsoluteValue(expression, decimalsMode, out);
    default:
        return -1;
    }
}

int evaluateLeaf(const MExpression& leaf, bool decimalsMode, MExactValue* out)
{
    out->clear();
    if (leaf.kind() != KindTerm)
        return -1;
    int integer = 0;
    if (leaf.integerValue(&integer)) {
        if (integer == std::numeric_limits<int>::min())
            return 0;
        return makeExactRational(integer, 1, out);
    }
    double v = 0.0;
    if (!leaf.approximate(&v, 0, 0.0))
        return -1;
    if (decimalsMode)
        return exactFromDouble(v, out);
    if (std::isnan(v))
        return -1;
    if (std::fabs(v) > double(Int32Max))
        return 0;
    // Tries denominators upwards and takes the first that brings the value within 1e-6 of a whole
    // number: 0.75 gives 1.5, 2.25, then 3, hence 3/4. A whole value matches at 2 and is reduced
    // again, so 3.0 becomes 6/2 and then 3/1.
    for (int i = 2; i <= 1000; ++i) {
        const double scaled = i * v;
        const double nearest = std::floor(scaled + 0.5);
        if (std::fabs(scaled - nearest) < 1e-6)
            return makeExactRational(qint64(nearest), i, out);
    }
    return -1;
}

int evaluateSum(const MExpression& sum, bool decimalsMode, MExactValue* out)
{
    out->clear();
    MExactValue terms[MaxExactOperands];
    int count = 0;
    bool anyInexact = false;
    const int status = evaluateOperands(sum, decimalsMode, terms, &count, &anyInexact);
    if (status != 1)
        return status;
    // One inexact term turns the whole sum into doubles.
    if (anyInexact) {
        double total = 0.0;
        for (int i = 0; i < count; ++i)
            total += valueOf(terms[i]);
        return exactFromDouble(total, out);
    }
    qint64 common = 1;
    for (int i = 0; i < count; ++i) {
        // Least common multiple, dividing before multiplying to keep the numbers small. For 1/4 +
        // 1/6 it goes 1, 4, 12, and the scaled numerators 3 and 2 give 5/12.
        common = common / std::gcd(common, terms[i].denominator) * terms[i].denominator;
        if (!inRange(common))
            return 0;
    }
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        const qint64 scaled = terms[i].numerator * (common / terms[i].denominator);
        if (!inRange(scaled))
            return 0;
        total += scaled;
        if (!inRange(total))
            return 0;
    }
    return makeExactRational(total, common, out);
}

int evaluateProduct(const MExpression& product, bool decimalsMode, MExactValue* out)
{
    out->clear();
    MExactValue factors[MaxExactOperands];
    int count = 0;
    bool anyInexact = false;
    const int status = evaluateOperands(product, decimalsMode, factors, &count, &anyInexact);
    if (status != 1)
        return status;
    if (anyInexact) {
        double total = 1.0;
        for (int i = 0; i < count; ++i)
            total *= valueOf(factors[i]);
        return exactFromDouble(total, out);
    }
    // A zero factor settles the product before the range checks, so large factors beside it cannot
    // turn the answer into status 0.
    for (int i = 0; i < count; ++i) {
        if (factors[i].numerator == 0)
            return makeExactRational(0, 1, out);
    }
    qint64 n = 1;
    qint64 d = 1;
    for (int i = 0; i < count; ++i) {
        n *= factors[i].numerator;
        d *= factors[i].denominator;
        if (!inRange(n) || !inRange(d))
            return 0;
    }
    return makeExactRational(n, d, out);
}

// Flattens nested nodes of the same kind, so (a + b) + c yields a, b, c, while a product inside a
// sum stays one item. It appends at count, which the caller must set to 0 first, and gives false
// when the flattened list exceeds MaxExactOperands.
bool collectOperands(const MExpression& node, const MExpression** items, int* count)
{
    for (const MExpression* operand : node.operands()) {
        if (operand->kind() == node.kind()) {
            if (!collectOperands(*operand, items, count))
                return false;
        } else {
            if (*count >= MaxExactOperands)
                return false;
            items[(*count)++] = operand;
        }
    }
    return true;
}

int exactFromDouble(double x, MExactValue* out)
{
    out->clear();
    if (std::isnan(x) || std::fabs(x) > 1e300)
        return 0;
    const double nearest = std::floor(x + 0.5);
    // A double within 1e-9 of an integer in range becomes exact again, so rounding noise such as
    // 2.9999999999 ends as 3/1. Other values, such as 0.5, stay inexact and still return 1.
    if (std::fabs(x) <= double(Int32Max) && std::fabs(x - nearest) < 1e-9)
        return makeExactRational(qint64(nearest), 1, out);
    out->value = x;
    return 1;
}

int makeExactRational(qint64 n, qint64 d, MExactValue* out)
{
    out->clear();
    if (d == 0 || !inRange(n) || !inRange(d))
        return 0;
    // The sign moves to the numerator before reducing: 6/-4 becomes -6/4, and the divisor 2 gives
    // -3/2. Zero over any denominator ends as 0/1.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const qint64 divisor = std::gcd(n, d);
    out->exact = true;
    out->numerator = n / divisor;
    out->denominator = d / divisor;
    out->value = double(out->numerator) / double(out->denominator);
    return 1;
}
