#pragma once

#include "cstring.h"

#include <cstdint>

// Rounding ------------------------------------------------------------------
// Results outside the int range are clamped to it; NaN gives 0.

// Toward zero, clamped to the int range; NaN gives 0.
int truncateToInt(double x);
// Rounding with halves away from zero: the one rounding rule of the program.
// Adds 0.5 to a non-negative value or subtracts it from a negative one, then truncates.
int roundToInt(double x);
int floorToInt(double x);
int ceilToInt(double x);

double roundToMultiple(double x, double step);
int roundIntToMultiple(int a, int step);
// x rounded to the nearest 1/n; fractions within 0.000001 below a half round outward too.
double roundToSubdivision(double x, int n);
double roundToSignificant(double x, int digits);
// x rounded to so many decimal places, halves away from zero, past the int range too.
double roundToPlaces(double x, int places);

int inchesToTwips(double inches);
int millimetresToTwips(double millimetres);

// Counting ------------------------------------------------------------------

// C(n, r); 0 for invalid arguments and when an intermediate product passes 2147483647.
std::int64_t combinationCount(int n, int r);
// n! / (n - r)!; 0 for invalid arguments and when a partial product passes 2147483647.
std::uint64_t permutationCount(int n, int r);
// "1, 2, 3, 4, 6, 12": every divisor of |n| in ascending order.
CString factorListText(int n);

// Predicates ----------------------------------------------------------------

bool isPrime(int n);
bool isPerfectSquare(int n);
bool isFinite(double x);
// x lies within the nearlyEqual tolerance of its rounded integer.
bool isNearlyInteger(double x, double ulps);
bool isAsciiLetter(char c);
bool isAsciiDigit(char c);

// Sorting in place, ascending unless named otherwise -------------------------

void orderAscending(int& a, int& b);
// Returns b's value from before the call.
double orderAscending(double& a, double& b);
void sortThreeInts(int& a, int& b, int& c);
void sortFourInts(int& a, int& b, int& c, int& d);
void sortThreeDoubles(double& a, double& b, double& c);
void sortIntsDescending(int* array, int count);

// Other values --------------------------------------------------------------

// The natural step of a value: 300 -> 100, 250 -> 250, 15 -> 5, 0.75 -> 0.25; 10000000 for 0,
// -1 when no step of 0.5, 0.25 or 0.1 fits.
double valueGranularity(double x);

// A deterministic value in [0, 1] that looks random; the same for the same input everywhere.
double scatterFraction(double x);
