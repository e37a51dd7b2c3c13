#pragma once

#include <QtGlobal>

class MExpression;

// The value of a numeric expression as a reduced fraction of 32-bit integers, or a double when the
// expression cannot be held exactly. Exact: reduced, denominator positive, both magnitudes at most
// 2147483647, value = numerator / denominator. Inexact: 0 / 1 and the approximation in value.
struct MExactValue
{
    bool exact = false;
    qint64 numerator = 0;
    qint64 denominator = 1;
    double value = 0.0;

    // Inexact, 0 / 1, 0.0.
    void clear() { *this = MExactValue(); }
};

// Exact evaluation of order-of-operations expressions. Every function returns a status: 1 a value
// was found (exact or not), 0 refused (outside the 32-bit range, division by zero), -1 a node that is
// not supported. decimalsMode only changes how number leaves that are not integers are read: as
// doubles, not as fractions.

// The largest number of operands of a flattened sum or product.
constexpr int MaxExactOperands = 40;

int evaluateExact(const MExpression& expression, bool decimalsMode, MExactValue* out);
// A term leaf: an integer constant exactly, any other leaf through its approximation.
int evaluateLeaf(const MExpression& leaf, bool decimalsMode, MExactValue* out);
// A sum (nested sums flattened) over a common denominator.
int evaluateSum(const MExpression& sum, bool decimalsMode, MExactValue* out);
// A product (nested products flattened), factor by factor.
int evaluateProduct(const MExpression& product, bool decimalsMode, MExactValue* out);
// Appends the operands of the node, descending into operands of the node's own kind, to items from
// *count on; false when more than MaxExactOperands would be needed.
bool collectOperands(const MExpression& node, const MExpression** items, int* count);
// x as an exact integer when it is within 1e-9 of one inside the 32-bit range, else inexact;
// refused when x is not a number or its magnitude exceeds 1e300.
int exactFromDouble(double x, MExactValue* out);
// n / d reduced with the sign in the numerator; refused when d is 0 or either magnitude is outside
// the 32-bit range.
int makeExactRational(qint64 n, qint64 d, MExactValue* out);
