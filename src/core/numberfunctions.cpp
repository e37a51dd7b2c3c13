/*
 * Holds integer arithmetic, tolerant comparison of doubles, conversion to fractions, option
 * mapping and number formatting. The integer functions work in 64 bits and narrow at the end.
 * nearlyEqual is the test by which approximateAsFraction accepts a result. The grouped formatters
 * first produce plain text and then pass it to groupDigits, which also moves a caret along with
 * the characters it inserts or removes. No state is kept between calls.
 */
#include "numberfunctions.h"

#include "roundingfunctions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>

namespace {

constexpr double smallestNormalDouble = 2.2250738585072014e-308;

} // namespace

int greatestCommonDivisor(int a, int b)
{
    // Returning 1 for a zero operand gives reduceFraction a divisor it can always divide by.
    if (a == 0 || b == 0)
        return 1;
    // 64 bits so that |INT_MIN| is representable.
    std::int64_t larger = std::llabs(std::int64_t(a));
    std::int64_t smaller = std::llabs(std::int64_t(b));
    if (smaller > larger)
        std::swap(larger, smaller);
    // Euclid's algorithm: 18 and 12 go to 12 and 6, then to 6 and 0, which leaves 6.
    while (smaller != 0) {
        const std::int64_t remainder = larger % smaller;
        larger = smaller;
        smaller = remainder;
    }
    return int(larger);
}

// The divisor is positive, so signs stay where they were: -6/8 becomes -3/4 and 6/-8 becomes 3/-4.
int reduceFraction(int& numerator, int& denominator)
{
    const int divisor = greatestCommonDivisor(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    return divisor;
}

int largestSquareDivisor(int n)
{
    std::int64_t c = std::llabs(std::int64_t(n));
    std::int64_t result = 1;
    // Dividing c down shortens the search and keeps composite k from matching again. For 72, k = 2
    // leaves 18 with result 4, k = 3 leaves 2 with result 36, and 4 * 4 > 2 ends the loop.
    for (std::int64_t k = 2; k * k <= c; ++k) {
        const std::int64_t square = k * k;
        while (c % square == 0) {
            c /= square;
            result *= square;
        }
    }
    return int(result);
}

int multiplyDivideRounded(int a, int b, int c)
{
    if (c == 0)
        return -1;
    std::int64_t product = std::int64_t(a) * b;
    // half carries the sign of c, so adding or subtracting it moves the product away from zero
    // before the truncating division: 7 / 2 becomes 8 / 2 = 4, and 7 / -2 becomes 8 / -2 = -4.
    const std::int64_t half = c / 2;
    if ((product >= 0) == (c > 0))
        product += half;
    else
        product -= half;
    const std::int64_t quotient = product / c;
    if (quotient > INT_MAX || quotient < INT_MIN)
        return -1;
    return int(quotient);
}

std::int64_t factorial(int n)
{
    if (n < 0)
        return 0;
    std::int64_t result = 1;
    for (int k = 2; k <= n; ++k) {
        result *= k;
        // Checked after every factor, so the 64-bit product cannot overflow however large n is;
        // 13! is the first to be refused.
        if (result > INT_MAX)
            return 0;
    }
    return result;
}

double degreesToRadians(double x)
{
    return x * 3.141592653589793 / 180.0;
}

// An empty array gives -1. Among duplicates the index is whichever the bisection meets first, not
// necessarily the lowest.
int findSortedInt(const int* array, int count, int key)
{
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (array[mid] == key)
            return mid;
        if (array[mid] < key)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return -1;
}

int compareDescending(const void* a, const void* b)
{
    // Wraps like the difference of two ints, so int arrays sort descending too.
    return int(*static_cast<const unsigned*>(b) - *static_cast<const unsigned*>(a));
}

bool nearlyEqual(double a, double b, double ulps)
{
    // The sum a + b is about twice the magnitude, so the default 4 allows roughly 8 epsilons of
    // the value. The 1e-13 floor takes over below about 56. NaN compares unequal to everything,
    // and so do two infinities, whose difference is NaN.
    const double difference = std::fabs(a - b);
    return difference < std::max(1e-13, std::fabs(a + b) * 2.220446049250313e-16 * ulps)
        || difference < smallestNormalDouble;
}

bool withinTolerance(double a, double b, double tol)
{
    const double difference = a - b;
    return -tol < difference && difference < tol;
}

int approximateAsFraction(double x, int& numerator, int& denominator)
{
    if (nearlyEqual(x, 0.0)) {
        numerator = 0;
        denominator = 1;
        return 1;
    }

    const double m = std::fabs(x);
    const int rounded = roundToInt(m);
    // The wider tolerance of 400 turns a value with accumulated rounding error into a whole
    // number; near 3 it accepts a gap of about 5e-13.
    if (nearlyEqual(m, rounded, 400)) {
        numerator = x < 0 ? -rounded : rounded;
        denominator = 1;
        return 1;
    }

    // Written to fail for NaN as well.
    if (!(m >= 4.656612875245797e-10 && m <= 2147483647.0))
        return 0;

    // Terms and convergents are kept in doubles: exact while they fit an int, and anything
    // beyond an int (including a term of 1/0) cannot be returned anyway.
    double rest = m;
    double term = std::trunc(rest);
    double previousDenominator = 0.0;
    double currentDenominator = 1.0;
    // Each round takes the next continued-fraction term and builds the denominator from the two
    // before it; the numerator is d * m rounded. For 0.75 the first term 1 gives 1/1, then term 3
    // gives d = 1 + 3 * 1 = 4 and p = 3, which matches. The search gives up at the 20th convergent
    // without testing it.
    for (int convergent = 1;; ++convergent) {
        rest = 1.0 / (rest - term);
        term = std::trunc(rest);
        const double d = previousDenominator + term * currentDenominator;
        const double p = std::trunc(d * m + 0.5);
        if (convergent == 20)
            return 0;
        if (!(d <= INT_MAX && p <= INT_MAX))
            return 0;
        const double value = p / d;
        if (nearlyEqual(value, m) || std::fabs(value - m) < smallestNormalDouble) {
            numerator = x < 0 ? -int(p) : int(p);
            denominator = int(d);
            return 1;
        }
        previousDenominator = currentDenominator;
        currentDenominator = d;
    }
}

// The two option schemas number their choices differently: 1 means kind 2 here but kind 1 in
// numberKindFromFourWayOption, so their values must not be mixed.
int numberKindFromThreeWayOption(int i)
{
    switch (i) {
    case 0:
        return 3;
    case 1:
        return 2;
    default:
        return 1;
    }
}

int numberKindFromFourWayOption(int i)
{
    switch (i) {
    case 0:
        return 3;
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    default:
        return 505;
    }
}

// Run it once per stored value: a second pass would turn an old 2, already converted to 1, into 4.
void upgradeNumberTypeOption(int& value)
{
    if (value == 1)
        value = 4;
    else if (value == 2)
        value = 1;
}

CString intToCString(int n)
{
    CString text;
    text.format("%i", n);
    return text;
}

CString longToCString(long n)
{
    CString text;
    text.format("%li", n);
    return text;
}

CString doubleToCString(double x)
{
    CString text;
    text.format("%g", x);
    return text;
}

CString formatCString(const char* format, ...)
{
    CString text;
    va_list args;
    va_start(args, format);
    text.formatArgs(format, args);
    va_end(args);
    return text;
}

CString formatNumberGrouped(double x, bool spacesInDecimals)
{
    CString text;
    text.format("%.12g", x);
    if (text.indexOfChar('.') >= 0)
        text.trimTrailing('0');
    if (text.endsWith("."))
        text.dropLast(1);
    int caret = 0;
    return groupDigits(text, caret, true, spacesInDecimals);
}

CString formatNumberPlain(double x)
{
    CString text;
    if (!std::isfinite(x)) {
        text.format("%g", x);
        return text;
    }
    // Catches negative zero too, which "%.12g" would print as "-0".
    if (x == 0)
        return CString("0");
    text.format("%.12g", x);
    if (text.indexOfChar('e') >= 0) {
        // Fixed notation with as many decimals as 12 significant digits need.
        const int integerDigits = int(std::floor(std::log10(std::fabs(x)))) + 1;
        // For 0.00005 integerDigits is -4, giving 16 decimals whose trailing zeros are trimmed
        // below. From 12 integer digits on, the clamp leaves no decimals.
        const int decimals = std::clamp(12 - integerDigits, 0, 40);
        text.format("%.*f", decimals, x);
    }
    // Zeros are trimmed only behind a point; without this test 1200 would shrink to 12.
    if (text.indexOfChar('.') >= 0)
        text.trimTrailing('0');
    if (text.endsWith("."))
        text.dropLast(1);
    return text;
}

CString groupDigits(const CString& text, int& caret, bool commas, bool spacesInDecimals)
{
    CString result(text);

    // A zero right before the point stays, as does a lone zero: "007.5" becomes "7.5", while "0.5"
    // and "0" are kept.
    while (result.length() >= 2 && result.charAt(0) == '0' && result.charAt(1) != '.') {
        result.removeRange(0, 1);
        if (caret > 0)
            --caret;
    }

    if (commas) {
        const int point = result.indexOfChar('.');
        const int end = point >= 0 ? point : result.length();
        // A sign is not a digit: "-123" stays "-123".
        const int firstDigit = result.charAt(0) == '-' || result.charAt(0) == '+' ? 1 : 0;
        // Working from right to left keeps the positions still to come valid: "1234567" becomes
        // "1234,567" at k = 4, then "1,234,567" at k = 1. A caret at or after an insertion moves
        // with its character.
        for (int k = end - 3; k > firstDigit; k -= 3) {
            result.insertChar(k, ',');
            if (caret >= k)
                ++caret;
        }
    }

    if (spacesInDecimals) {
        // The point is looked up again because commas may have shifted it. Steps of 4 span three
        // digits and the blank just inserted: "0.1234567" becomes "0.123 456 7".
        const int point = result.indexOfChar('.');
        if (point >= 0) {
            for (int k = point + 4; k < result.length(); k += 4) {
                result.insertChar(k, ' ');
                if (caret >= k)
                    ++caret;
            }
        }
    }
    return result;
}

CString groupLongNumber(const CString& text)
{
    const int first = text.charAt(0) == '-' || text.charAt(0) == '+' ? 1 : 0;
    int digits = 0;
    while (text.charAt(first + digits) >= '0' && text.charAt(first + digits) <= '9')
        ++digits;
    // Short numbers return before groupDigits, which would also strip their leading zeros.
    if (digits < 5)
        return text;
    int caret = 0;
    return groupDigits(text, caret, true, false);
}

CString formatDollars(double x)
{
    double whole = 0.0;
    // The test is exact, so 11.999 is not whole and prints as "$12.00", while 12 prints as "$12".
    const bool isWhole = std::modf(x, &whole) == 0.0;
    CString text;
    // Whole amounts keep every digit: "$%g" would print a million as "$1e+06".
    text.format(isWhole ? "$%.0f" : "$%.2f", x);
    return text;
}
