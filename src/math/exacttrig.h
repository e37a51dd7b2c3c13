#pragma once

class MExpression;
class MSolutionSet;

// Exact trigonometric values, exact inverse angles and small angle helpers. Function index: 0 sin,
// 1 cos, 2 tan, 3 csc, 4 sec, 5 cot; for the inverse routines arcsin … arccot. Angles are in
// degrees unless a flag says radians. The function names themselves are trigFunctionName
// (expressionwriters.h).

// The exact value of the function at the angle (quadrant angles, reference angles 30, 45 and 60,
// odd multiples of 15 and 22.5), simplified; an undefined value is 1/0. False when there is none.
bool exactTrigValue(int index, MExpression* out, double angle, bool inDegrees);
// The angle in degrees whose function value is the special value argument (0, ±1/2, ±√2/2, …).
// False when there is none; an index outside 0 … 5 also sets failed. failed may be null.
bool exactInverseTrigAngle(int index, double* degrees, const MExpression& argument, bool* failed);
// The numeric inverse function in degrees. False outside the domain (failed clear), and false with
// failed set for another index or an argument that cannot be approximated. failed may be null.
bool inverseTrigDegrees(int index, double* degrees, MExpression argument, bool* failed);
// The general solution of f(x) = value: each angle plus a multiple of the period written with the
// parameter letter (an ASCII letter or a special variable code), as 30 + 360k, or 180k alone when
// the angle is 0. Angles that are not whole are rounded to decimals places when decimals > 0.
// failed is set when the value cannot be read; false with failed clear when it lies outside the
// function's range (no solution). failed may be null.
bool solveBasicTrigEquation(int index, const MExpression& value, MSolutionSet* out, bool inDegrees, int decimals,
                            char parameterLetter, bool* failed);

// x reduced to [0, 360).
double normalizeDegrees(double x);
// x reduced to (−180, 180].
double signedDegrees(double x);
// Both ends mapped by signedDegrees, then 360 added to the end when it lies before the start;
// returns the new start.
double normalizeAngleRange(double* start, double* end);
// 1 to 4; the quadrant boundaries belong to the lower quadrant (90 is in 1, 180 in 2).
int quadrantOfAngle(double x);
// The acute angle to the x axis, 0 … 90.
double referenceAngle(double x);
double radiansToDegrees(double x);
