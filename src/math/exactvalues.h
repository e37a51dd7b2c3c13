#pragma once

class MExpression;
class MOrderedPair;

// Exact trigonometric values at the odd multiples of 15 and 22.5 degrees, and builders of exact
// answers for the graphing topics. Function index: 0 sin, 1 cos, 2 tan, 3 csc, 4 sec, 5 cot.

// 1 and the simplified value in out when the angle (degrees, any turn) is an odd multiple of 15 and
// the index is 0 to 5; otherwise 0 and out untouched.
int exactTrigValueAtOddMultipleOf15(int index, double angle, MExpression* out);
// As above for 22.5 + 45k degrees; the angle must be exactly such a value.
int exactTrigValueAtOddMultipleOf22_5(int index, double angle, MExpression* out);
// π·x/180 simplified: 90 gives π/2, 22.5 gives π·22.5/180 in simplified form.
MExpression* radiansExpressionFromDegrees(MExpression* out, double degrees);
// Simplifies both coordinates; optionally replaces them by values rounded to thousandths (always, or
// when the x coordinate holds a root) and writes quotients of integers as mixed numbers.
void tidyCoordinatePair(MExpression* x, MExpression* y, bool approximateWhenRoot, bool approximateAlways,
                        bool mixedNumbers);
// √((x2 − x1)² + (y2 − y1)²) of the two points into out, not simplified (the caller simplifies it).
MExpression* distanceExpression(MExpression* out, const MOrderedPair& first, const MOrderedPair& second);
