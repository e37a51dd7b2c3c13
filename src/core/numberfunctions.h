#pragma once

#include "cstring.h"

#include <cstdint>

// Integer number theory and integer scaling ---------------------------------

// 1 when a or b is 0, otherwise the greatest common divisor of |a| and |b|.
int greatestCommonDivisor(int a, int b);

// Divides both by their greatest common divisor and returns it (1, and nothing changes, when either is 0).
int reduceFraction(int& numerator, int& denominator);

// The largest perfect square dividing |n|: 72 -> 36, 7 -> 1, 0 -> 1.
int largestSquareDivisor(int n);

// a * b / c with a 64-bit product, rounded half away from zero; -1 when c is 0 or the quotient does not fit an int.
int multiplyDivideRounded(int a, int b, int c);

// n! for 0 <= n <= 12; 0 for negative n and once a partial product passes 2147483647.
std::int64_t factorial(int n);

double degreesToRadians(double x);

// Bisection in an ascending array: the index of an element equal to key, or -1.
int findSortedInt(const int* array, int count, int key);

// qsort comparator on unsigned values: *b - *a, which orders them descending.
int compareDescending(const void* a, const void* b);

// Floating-point comparison -------------------------------------------------

// The equality test for doubles of the whole program: relative tolerance of ulps machine epsilons,
// with an absolute floor of 1e-13.
bool nearlyEqual(double a, double b, double ulps = 4);

// -tol < a - b < tol
bool withinTolerance(double a, double b, double tol);

// Conversion to a fraction --------------------------------------------------

// Continued-fraction approximation of x. Returns 1 and sets the outputs (denominator positive,
// numerator with the sign of x) on success; returns 0 and leaves them alone on failure.
int approximateAsFraction(double x, int& numerator, int& denominator);

// Number-kind options -------------------------------------------------------
// Kinds: 1 decimal, 2 fraction or mixed number, 3 integer, 4 mixed number, 505 fraction.

int numberKindFromThreeWayOption(int i);
int numberKindFromFourWayOption(int i);
// Converts a value stored by the older option schema: 1 -> 4, 2 -> 1.
void upgradeNumberTypeOption(int& value);

// Number text (always with "." whatever the locale) ---------------------------

CString intToCString(int n);
CString longToCString(long n);
CString doubleToCString(double x);
CString formatCString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// x as "%.12g" without trailing zeros, grouped by thousands with commas.
CString formatNumberGrouped(double x, bool spacesInDecimals);
// x to 12 significant digits, trailing zeros and a trailing point removed, never in exponent form
// and without grouping: 999700.02, 1000000, 0.00005, 34.5.
CString formatNumberPlain(double x);

// Strips leading zeros, then inserts thousands commas (commas) and a blank after every third decimal
// (spacesInDecimals). caret is an index into the text and keeps pointing at the same character.
CString groupDigits(const CString& text, int& caret, bool commas, bool spacesInDecimals);

// A number text whose whole part has five or more digits grouped by thousands with commas, as data
// lists print them ("442,200", "-926,000,000.5"); shorter whole parts ("2010", "0.00345") unchanged.
CString groupLongNumber(const CString& text);

// "$" and x, with two decimals unless x is whole (then every digit): $12, $12.50, $1000000, $-5.
CString formatDollars(double x);
