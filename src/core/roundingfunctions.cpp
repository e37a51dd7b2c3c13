/*
 * Supplies the numeric groundwork: conversion of doubles to int, rounding to steps and places,
 * counting, primality, small sorts and two special value functions. The int conversions all end in
 * truncateToInt, so they share its clamping and its treatment of NaN. Functions that round through
 * roundToInt inherit that limit on the quotient, while roundToSubdivision and roundToPlaces stay
 * in doubles and avoid it. Nothing here keeps state, so equal inputs give equal results.
 */
#include "roundingfunctions.h"

#include "numberfunctions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

int truncateToInt(double x)
{
    // NaN fails both comparisons below, and converting NaN or an out-of-range double to int is
    // undefined in C++, so all three tests must precede the cast.
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT_MAX;
    if (x <= -2147483648.0)
        return INT_MIN;
    return int(x);
}

int roundToInt(double x)
{
    return truncateToInt(x >= 0.0 ? x + 0.5 : x - 0.5);
}

int floorToInt(double x)
{
    // Truncation goes toward zero, so only negative fractions need the correction: -2.3 truncates
    // to -2 and then drops to -3. Adjusting in doubles leaves the clamping to the last step.
    double t = std::trunc(x);
    if (x < t)
        t -= 1.0;
    return truncateToInt(t);
}

int ceilToInt(double x)
{
    double t = std::trunc(x);
    if (x > t)
        t += 1.0;
    return truncateToInt(t);
}

double roundToMultiple(double x, double step)
{
    // The quotient passes through an int, so it is x / step, not x, that must fit the int range.
    return roundToInt(x / step) * step;
}

int roundIntToMultiple(int a, int step)
{
    return roundToInt(double(roundToInt(double(a) / step)) * step);
}

double roundToSubdivision(double x, int n)
{
    const double whole = std::trunc(x);
    const double fraction = x - whole;
    // The negative branch mirrors the positive one. For 2.3 in quarters, 0.3 * 4 + 0.500001 floors
    // to 1, giving 2.25; -2.3 gives -2.25.
    const double k = x >= 0.0 ? std::floor(fraction * n + 0.500001) : std::ceil(fraction * n - 0.500001);
    return whole + k / n;
}

double roundToSignificant(double x, int digits)
{
    // For 4567 and 2 digits the scale is 10^(3 - 2 + 1) = 100, and 45.67 rounds to 46, giving
    // 4600. Zero makes the scale 0 and the quotient NaN, which roundToInt turns into 0.
    const double s = std::pow(10.0, std::floor(std::log10(std::fabs(x))) - digits + 1);
    return roundToInt(x / s) * s;
}

double roundToPlaces(double x, int places)
{
    const double scale = std::pow(10.0, places);
    return std::trunc(x * scale + (x < 0 ? -0.5 : 0.5)) / scale;
}

int inchesToTwips(double inches)
{
    return roundToInt(inches * 1440.0);
}

int millimetresToTwips(double millimetres)
{
    return roundToInt(millimetres * 1440.0 / 25.4);
}

std::int64_t combinationCount(int n, int r)
{
    if (n <= 0 || r < 0 || r > n)
        return 0;
    if (r == 0 || r == n)
        return 1;
    std::int64_t result = n;
    std::int64_t c = std::int64_t(n) - 1;
    // C(n, r) equals C(n, n - r), so the shorter side is used: C(6, 4) runs only to i = 2, as 6 *
    // 5 / 2 = 15.
    const int last = std::min(r, n - r);
    for (int i = 2; i <= last; ++i) {
        const std::int64_t product = result * c;
        if (product > INT_MAX || product < 0)
            return 0;
        // The division is exact because result becomes C(n, i) after each round. The limit is
        // tested on the product before dividing, so 0 can come back even when the final count
        // would fit.
        result = product / i;
        --c;
    }
    return result;
}

std::uint64_t permutationCount(int n, int r)
{
    if (n <= 0 || r < 0 || r > n)
        return 0;
    std::uint64_t result = 1;
    for (int k = n; k > n - r; --k) {
        // Testing after every factor keeps the product of two int-sized numbers well inside 64
        // bits, so it cannot wrap unnoticed.
        result *= std::uint64_t(k);
        if (result > INT_MAX)
            return 0;
    }
    return result;
}

CString factorListText(int n)
{
    const long long a = std::llabs(static_cast<long long>(n));
    CString text("1");
    // No divisor other than the number itself exceeds half of it, so the loop stops there and the
    // number is appended afterwards.
    for (long long d = 2; d <= a / 2; ++d) {
        if (a % d == 0)
            text += formatCString(", %lld", d);
    }
    text += formatCString(", %lld", a);
    return text;
}

bool isPrime(int n)
{
    static constexpr bool smallPrimes[30] = {
        false, false, true,  true,  false, true,  false, true,  false, false, // 0 ... 9
        false, true,  false, true,  false, false, false, true,  false, true,  // 10 ... 19
        false, false, false, true,  false, false, false, false, false, true,  // 20 ... 29
    };
    if (n < 0)
        return false;
    if (n <= 29)
        return smallPrimes[n];
    for (int p : {2, 3, 5, 7, 11, 13, 17, 19, 23}) {
        if (n % p == 0)
            return false;
    }
    // The smallest composite without a prime factor up to 23 is 29 * 29 = 841, so anything left up
    // to 840 is prime.
    if (n <= 840)
        return true;
    const int limit = int(std::sqrt(double(n)));
    // Even divisors are already ruled out, hence the step of 2. The limit is inclusive to catch
    // squares of primes such as 31 * 31 = 961.
    for (int i = 29; i <= limit; i += 2) {
        if (n % i == 0)
            return false;
    }
    return true;
}

bool isPerfectSquare(int n)
{
    if (n < 0)
        return false;
    const std::int64_t root = std::int64_t(std::sqrt(double(n)));
    return root * root == n;
}

bool isFinite(double x)
{
    return std::isfinite(x);
}

bool isNearlyInteger(double x, double ulps)
{
    return nearlyEqual(x, roundToInt(x), ulps);
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

void orderAscending(int& a, int& b)
{
    if (b < a)
        std::swap(a, b);
}

double orderAscending(double& a, double& b)
{
    const double old = b;
    if (b < a)
        std::swap(a, b);
    return old;
}

void sortThreeInts(int& a, int& b, int& c)
{
    // The third comparison is needed because the second can bring a smaller value into b: 3, 2, 1
    // becomes 2, 3, 1, then 2, 1, 3, then 1, 2, 3.
    orderAscending(a, b);
    orderAscending(b, c);
    orderAscending(a, b);
}

void sortFourInts(int& a, int& b, int& c, int& d)
{
    // After the first four comparisons a holds the smallest and d the largest value, leaving only
    // the middle pair to settle.
    orderAscending(a, b);
    orderAscending(c, d);
    orderAscending(a, c);
    orderAscending(b, d);
    orderAscending(b, c);
}

void sortThreeDoubles(double& a, double& b, double& c)
{
    orderAscending(a, b);
    orderAscending(b, c);
    orderAscending(a, b);
}

void sortIntsDescending(int* array, int count)
{
    if (array != nullptr && count > 1)
        std::qsort(array, size_t(count), sizeof(int), compareDescending);
}

double valueGranularity(double x)
{
    const double magnitude = std::fabs(x);
    if (nearlyEqual(magnitude, 0.0))
        return 10000000.0;

    const int whole = roundToInt(magnitude);
    if (!nearlyEqual(magnitude, whole, 400)) {
        // Coarser steps are tried first, since a half would also pass the test for quarters. For
        // 2.75, doubling gives 1.5 and fails, while four times 0.75 is 3, so the step is 0.25.
        const double fraction = magnitude - std::trunc(magnitude);
        if (isNearlyInteger(2 * fraction, 400))
            return 0.5;
        if (isNearlyInteger(4 * fraction, 400))
            return 0.25;
        if (isNearlyInteger(10 * fraction, 400))
            return 0.1;
        return -1.0;
    }

    int stripped = whole;
    double power = 1.0;
    // Zero is divisible by 10 too, so the test for it keeps the loop from running forever.
    while (stripped != 0 && stripped % 10 == 0) {
        stripped /= 10;
        power *= 10.0;
    }
    if (stripped % 10 == 2)
        return power * 2;
    // Must come before the test for 5, which 25 would also pass: 250 strips to 25 with power 10
    // and gives 250.
    if (stripped % 100 == 25)
        return power * 25;
    if (stripped % 10 == 5)
        return power * 5;
    return power;
}

// MSpacedValuePicker places its slots with this value, so any change to the arithmetic moves the
// numbers it produces.
double scatterFraction(double x)
{
    if (!std::isfinite(x))
        return 0.0;

    // The integer mixing wraps in 32 bits; the other truncations stay in doubles so that
    // no value overflows.
    const std::int32_t n = truncateToInt(x);
    // Multiplying as unsigned makes the wrap well defined; signed overflow would not be.
    const auto times = [](std::int32_t v, std::uint32_t k) { return std::int32_t(std::uint32_t(v) * k); };
    const double a = double(std::llabs(std::int64_t(n & times(n, 17))) % 19);
    const double b = double(std::llabs(std::int64_t(n ^ times(n, 19))) % 17);
    const double c = std::fmod(std::fabs(std::trunc(2 * x * x + 3 * x * x)), 13.0);
    const double d = std::fmod(std::fabs(std::trunc(x * x * x)), 17.0);
    const double m = std::min(std::max(b, a), std::max(d, c));
    // Keeping e below 51 keeps exp(e) finite in the next line.
    const double e = std::fmod(std::fabs(std::trunc((m + x) * x)), 51.0);
    const double g = std::trunc(std::log(std::exp(e) + std::fabs(101 * x)) * (3 * x + 1559) + m);
    // The whole number g leaves a remainder of 0 to 7000, so both 0 and 1 can occur.
    const double result = std::fmod(std::fabs(g), 7001.0) / 7000.0;
    // Inputs so large that x * x * x overflows.
    return std::isnan(result) ? 0.0 : result;
}
