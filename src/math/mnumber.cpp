/*
 * Holds one number as an integer, fraction, mixed number or decimal, with a flag that multiplies
 * it by i; m_kind tells which value fields count. Arithmetic between exact kinds runs on 128-bit
 * numerators and denominators, and the result goes back into int fields only if it fits after
 * reducing, otherwise the number becomes illegal. One decimal operand moves the whole calculation
 * to doubles. Results then pass through reduce(), which turns whole values back into integers and
 * brings fractions to lowest terms. Root splitting, ratio reduction, text and archiving work on
 * the same fields.
 */
#include "mnumber.h"

#include "carchive.h"
#include "checksums.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

// Built at compile time, so they are ready before any other static is initialised and never change.
constinit const MNumber MNumber::zero(0, false);
constinit const MNumber MNumber::one(1, false);
constinit const MNumber MNumber::minusOne(-1, false);
constinit const MNumber MNumber::imaginaryUnit(1, true);

namespace {

using WideInteger = __int128;

bool fitsInt(WideInteger v)
{
    return v >= INT_MIN && v <= INT_MAX;
}

// The wide type matters here: the magnitude of INT_MIN, 2147483648, does not exist as an int.
WideInteger absWide(WideInteger v)
{
    return v < 0 ? -v : v;
}

// Both arguments non-zero.
WideInteger wideGcd(WideInteger a, WideInteger b)
{
    // Signs are dropped first so that the divisor comes out positive and dividing by it leaves the
    // signs of a fraction alone. For 12 and 18 the pairs run (18, 12), (12, 6), (6, 0), which
    // gives 6.
    a = absWide(a);
    b = absWide(b);
    while (b != 0) {
        const WideInteger r = a % b;
        a = b;
        b = r;
    }
    return a;
}

int clampToInt(WideInteger v)
{
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
}

// True and the integer when x is within 4 ulps of its truncation and that fits an int.
bool wholeValue(double x, int& whole)
{
    const double t = std::trunc(x);
    // Written as a negated range test so that a NaN, which fails every comparison, is turned away
    // too. The cast to int below is defined only inside this range.
    if (!(t >= double(INT_MIN) && t <= double(INT_MAX)) || !nearlyEqual(x, t, 4))
        return false;
    whole = int(t);
    return true;
}

// b^n by squaring; 0 when it passes the int range.
std::int64_t powerWithinInt(std::int64_t base, int n)
{
    // Neither factor is above INT_MAX before a multiplication, so the products fit 64 bits. For
    // 3^5 the result is 3 after the first bit and 3 * 81 = 243 after the last.
    std::int64_t result = 1;
    while (n > 0) {
        if (n & 1) {
            result *= base;
            if (result > INT_MAX)
                return 0;
        }
        n >>= 1;
        // No squaring after the last bit: 50000^1 fits, but the unneeded square of 50000 would
        // pass INT_MAX and report 0.
        if (n > 0) {
            base *= base;
            if (base > INT_MAX)
                return 0;
        }
    }
    return result;
}

bool integerHasPowerFactor(int k, bool real, int n)
{
    // The sign alone can leave such a root: the square root of -3 is i times that of 3, and the
    // cube root of -3 is minus that of 3.
    if (k < 0 && real && (n == 2 || n % 2 != 0))
        return true;
    // Index 1: the search below would stop at k's smallest divisor above 1, after up to k steps.
    if (n == 1)
        return k >= 2;
    // Some b^n divides k exactly when some prime's multiplicity in k reaches n: the primes are
    // divided out as they are found, so the search ends at the square root of what is left
    // rather than of k.
    if (n >= 2 && k >= 2) {
        std::int64_t rest = k;
        // Odd steps also try composites such as 9, but these no longer divide, as their primes are
        // already out. For 72 and n = 3, dividing by 2 gives 36, 18 and 9, so the multiplicity
        // reaches 3 and the answer is true.
        for (std::int64_t prime = 2; prime * prime <= rest; prime += prime == 2 ? 1 : 2) {
            int multiplicity = 0;
            while (rest % prime == 0) {
                rest /= prime;
                ++multiplicity;
            }
            if (multiplicity >= n)
                return true;
        }
        // What is left is 1 or a single prime, whose multiplicity of 1 cannot reach an n of 2 or
        // more.
        return false;
    }
    // Only k below 2 or n below 1 gets here, and the first turn decides. With b = 2 the power is
    // at least 4 for n of 2 or more, exactly 1 for n = 0, and a fraction that casts to 0 for a
    // negative n.
    for (std::int64_t b = 2;; ++b) {
        const double power = std::pow(double(b), n);
        // Past the int range the power exceeds every k.
        if (!(power < 2147483648.0))
            return false;
        const int p = int(power);
        if (p <= 0 || p > k)
            return false;
        if (k % p == 0)
            return true;
    }
}

// k = outside^n * inside with outside as large as the integer powers allow.
void splitIntegerRoot(int k, int n, int& outside, int& inside)
{
    // This start already satisfies k = outside^n * inside, so every early return leaves a valid
    // split.
    outside = 1;
    inside = k;
    // An index below 1 takes nothing out (every b^0 = 1 would divide forever).
    if (n < 1)
        return;
    // Index 1: the search below would take every factor out, after up to k steps.
    if (n == 1) {
        if (k >= 1) {
            outside = k;
            inside = 1;
        }
        return;
    }
    // For 72 and n = 2, b = 2 takes out 4 and leaves 18, b = 3 takes out 9 and leaves 2, and b = 4
    // stops because 16 is above 2: outside is 6 and inside is 2. A zero or negative k is below the
    // first power and stays inside whole.
    for (std::int64_t b = 2;; ++b) {
        const std::int64_t p = powerWithinInt(b, n);
        if (p <= 0 || inside < p)
            return;
        while (inside % p == 0) {
            inside = int(inside / p);
            outside = int(outside * b);
        }
    }
}

// Takes a long long because the whole part of a mixed number can be 2147483648, from INT_MIN over
// -1.
int wideDigitCount(long long n)
{
    CString text;
    text.format("%lld", n);
    return text.length() - (text.indexOfChar('-') >= 0 ? 1 : 0);
}

} // namespace

// The minus sign is not counted as a digit, so -120 gives 3.
int intDigitCount(int n)
{
    CString text;
    text.format("%li", long(n));
    return text.length() - (text.indexOfChar('-') >= 0 ? 1 : 0);
}

// Construction -------------------------------------------------------------------------------------

MNumber::MNumber(int numerator, int denominator, bool mixed, bool imaginary)
    : m_value(0.0), m_numerator(numerator), m_denominator(denominator), m_integer(0), m_imaginary(imaginary ? 1 : 0)
{
    // The parts are stored as given: 4/8 stays 4/8 until reduce() is called. Mixed is kept only
    // when there is a whole part to write, and llabs compares in a type that can hold the
    // magnitude of INT_MIN.
    if (denominator == 0)
        m_kind = Illegal;
    else if (mixed && std::llabs(denominator) < std::llabs(numerator))
        m_kind = Mixed;
    else
        m_kind = Fraction;
}

MNumber::MNumber(double x, bool imaginary) : m_kind(Decimal), m_value(x), m_imaginary(imaginary ? 1 : 0)
{
    // A whole value becomes an Integer at once, so 3.0 is stored as 3 and 0.0 loses its i.
    demote();
}

// Always gives a real number. setExactInteger, by contrast, keeps the i flag of any value but 0.
void MNumber::setInteger(int n)
{
    m_kind = Integer;
    m_integer = n;
    m_imaginary = 0;
}

// The fraction numerator/denominator of the given kind, demoted and reduced; illegal when the
// denominator is 0 or the reduced parts do not fit an int.
void MNumber::setExactFraction(WideInteger numerator, WideInteger denominator, int kind)
{
    if (denominator == 0) {
        makeIllegal();
        return;
    }
    // Without a whole part, as in 3/4, there is nothing mixed to write.
    if (kind == Mixed && absWide(numerator) < absWide(denominator))
        kind = Fraction;
    // This also catches a numerator of 0, which must not go on to wideGcd, whose arguments have to
    // be non-zero.
    if (numerator % denominator == 0) {
        setExactInteger(numerator / denominator);
        return;
    }
    // The sign is kept in the numerator: 6/-8 becomes -6/8 and then -3/4.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const WideInteger g = wideGcd(numerator, denominator);
    numerator /= g;
    denominator /= g;
    // Checked only after reducing, so a large product may still fit. 65536/3 times 65537/65536 has
    // the numerator 4295032832, beyond an int, but reduces to 65537/3.
    if (!fitsInt(numerator) || !fitsInt(denominator)) {
        makeIllegal();
        return;
    }
    m_kind = kind;
    m_numerator = int(numerator);
    m_denominator = int(denominator);
}

void MNumber::setExactInteger(WideInteger n)
{
    if (!fitsInt(n)) {
        makeIllegal();
        return;
    }
    m_kind = Integer;
    m_integer = int(n);
    // 0i is 0. Zero is kept real because equals() compares the flags and would otherwise tell the
    // two apart.
    if (m_integer == 0)
        m_imaginary = 0;
}

// Gives the coefficient without its i flag. Decimals and illegal numbers return false and leave
// the outputs unset; multiply, divide and add can ignore the result because they have dealt with
// those kinds before calling.
bool MNumber::exactParts(WideInteger& numerator, WideInteger& denominator) const
{
    if (m_kind == Integer) {
        numerator = m_integer;
        denominator = 1;
        return true;
    }
    if (isFractionKind() && m_denominator != 0) {
        numerator = m_numerator;
        denominator = m_denominator;
        return true;
    }
    return false;
}

// Inspection ---------------------------------------------------------------------------------------

bool MNumber::isZero() const
{
    // An illegal number is not zero, which is why divide() tests for it separately.
    switch (m_kind) {
    case Decimal:
        return nearlyEqual(m_value, 0.0, 4);
    case Fraction:
    case Mixed:
        return m_numerator == 0;
    case Integer:
        return m_integer == 0;
    default:
        return false;
    }
}

bool MNumber::isNegative() const
{
    // Imaginary numbers have no sign in this sense: -2i is not negative.
    if (isImaginary())
        return false;
    switch (m_kind) {
    case Decimal:
    case Fraction:
    case Mixed:
    case Integer:
        return toDouble() < 0.0;
    default:
        return false;
    }
}

bool MNumber::isInteger(int n) const
{
    // The kind is compared as it stands, without reducing, so 4/2 still held as a fraction is not
    // the integer 2.
    return m_kind == Integer && isReal() && m_integer == n;
}

bool MNumber::isWrittenOne() const
{
    if (!isReal())
        return false;
    if (m_kind == Integer)
        return m_integer == 1 || m_integer == -1;
    // decimalText() leaves out the sign and rounds to 12 digits, so -1 counts as well, and so does
    // 1.0000000000001.
    return m_kind == Decimal && decimalText() == "1";
}

bool MNumber::isImaginaryUnit() const
{
    return m_kind == Integer && m_integer == 1 && isImaginary();
}

bool MNumber::isMinusImaginaryUnit() const
{
    return m_kind == Integer && m_integer == -1 && isImaginary();
}

bool MNumber::sameImaginary(const MNumber& other) const
{
    return isImaginary() == other.isImaginary();
}

// Conversions --------------------------------------------------------------------------------------

double MNumber::toDouble() const
{
    // Gives the coefficient alone, so 2i reads as 2.0. An illegal number reads as 1.0, and a
    // caller that cares must look at the kind first.
    switch (m_kind) {
    case Decimal:
        return m_value;
    case Fraction:
    case Mixed:
        return double(m_numerator) / double(m_denominator);
    case Integer:
        return double(m_integer);
    default:
        return 1.0;
    }
}

int MNumber::intValue() const
{
    switch (m_kind) {
    case Decimal:
        return truncateToInt(m_value);
    case Fraction:
    case Mixed:
        if (m_denominator == 0)
            return 1;
        // Truncates toward zero, so -7/2 gives -3. INT_MIN over -1 is one more than an int holds
        // and is clamped to INT_MAX.
        return clampToInt(WideInteger(m_numerator) / m_denominator);
    case Integer:
        return m_integer;
    default:
        return 1;
    }
}

bool MNumber::getInteger(int* out)
{
    // Changes the number itself: 6/3 is an Integer 2 afterwards, even if the caller wants only the
    // answer. A null out is allowed, and on failure out is not written.
    reduce();
    if (m_kind != Integer || isImaginary())
        return false;
    if (out)
        *out = m_integer;
    return true;
}

MNumber MNumber::numerator() const
{
    // The i flag does not come along: 3/4 times i has the numerator 3. A decimal counts as its own
    // numerator.
    MNumber part;
    switch (m_kind) {
    case Fraction:
    case Mixed:
        part.setInteger(m_numerator);
        break;
    case Integer:
        part.setInteger(m_integer);
        break;
    case Decimal:
        part = MNumber(m_value, false);
        break;
    default:
        part.makeIllegal();
        break;
    }
    return part;
}

MNumber MNumber::denominator() const
{
    MNumber part;
    if (isFractionKind())
        part.setInteger(m_denominator);
    else if (m_kind == Illegal)
        part.makeIllegal();
    return part;
}

// Comparison ---------------------------------------------------------------------------------------

bool MNumber::equals(const MNumber& other) const
{
    // An illegal number equals nothing, itself included.
    if (m_kind == Illegal || other.m_kind == Illegal)
        return false;
    if (m_kind == Integer && other.m_kind == Integer)
        return sameImaginary(other) && m_integer == other.m_integer;
    if (!sameImaginary(other))
        return false;
    // The kind no longer matters here: 1/2, 2/4 and 0.5 are all equal.
    return nearlyEqual(toDouble(), other.toDouble(), 4);
}

bool MNumber::lessThan(const MNumber& other) const
{
    // Compares coefficients only; the i flag plays no part in the order.
    return toDouble() < other.toDouble();
}

bool MNumber::greaterThan(const MNumber& other) const
{
    return toDouble() > other.toDouble();
}

bool MNumber::greaterOrEqual(const MNumber& other) const
{
    return greaterThan(other) || nearlyEqual(toDouble(), other.toDouble(), 4);
}

std::uint32_t MNumber::hashValue() const
{
    // Hashing the double rather than the fields gives 1/2, 2/4 and 0.5 the same hash, in line with
    // equals().
    const double x = toDouble();
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const std::uint32_t low = std::uint32_t(bits);
    const std::uint32_t high = std::uint32_t(bits >> 32);
    std::uint32_t e = (low + 10u) ^ high;
    // Separates a number from its imaginary twin: 2 and 2i have the same bits but get different
    // exponents.
    e += isReal() ? 165u : 2979u;
    return powMod(472891731u, int(e), 4294967291u);
}

// Arithmetic ---------------------------------------------------------------------------------------

MNumber MNumber::multiply(const MNumber& other) const
{
    MNumber result;
    if (m_kind == Illegal || other.m_kind == Illegal) {
        result.makeIllegal();
        return result;
    }
    // i * i = -1
    const bool negateResult = isImaginary() && other.isImaginary();
    // Set before the value, because setExactInteger clears the flag when the product is 0; set
    // afterwards, it would turn 0 into 0i.
    result.m_imaginary = isImaginary() != other.isImaginary() ? 1 : 0;

    if (m_kind == Decimal || other.m_kind == Decimal) {
        double product;
        if (m_kind == Decimal) {
            if (other.m_kind == Decimal)
                product = m_value * other.m_value;
            else if (other.isFractionKind())
                product = m_value * other.m_numerator / other.m_denominator;
            else
                product = m_value * other.m_integer;
        } else if (isFractionKind()) {
            product = m_numerator * other.m_value / m_denominator;
        } else {
            product = m_integer * other.m_value;
        }
        result.m_kind = Decimal;
        result.m_value = negateResult ? -product : product;
    } else {
        WideInteger a, b, c, d;
        exactParts(a, b);
        other.exactParts(c, d);
        const WideInteger numerator = a * c;
        result.setExactFraction(negateResult ? -numerator : numerator, b * d, Fraction);
    }
    // A decimal product may come out whole: 0.5 * 4 is stored as the Integer 2.
    result.reduce();
    // An illegal result is kept without i, whatever the operands were.
    if (result.m_kind == Illegal)
        result.m_imaginary = 0;
    return result;
}

MNumber MNumber::divide(const MNumber& other) const
{
    MNumber result;
    if (other.isZero() || m_kind == Illegal || other.m_kind == Illegal) {
        result.makeIllegal();
        return result;
    }
    // x / (y i) = -(x / y) i
    const bool negateResult = isReal() && other.isImaginary();
    // Two imaginary operands cancel their i: 6i / 2i = 3. With just one of them the i stays, and 6
    // / 2i gives -3i through the sign above.
    result.m_imaginary = isImaginary() != other.isImaginary() ? 1 : 0;

    if (m_kind == Decimal || other.m_kind == Decimal) {
        double quotient;
        if (m_kind == Decimal) {
            if (other.m_kind == Decimal)
                quotient = m_value / other.m_value;
            else if (other.isFractionKind())
                quotient = m_value * other.m_denominator / other.m_numerator;
            else
                quotient = m_value / other.m_integer;
        } else if (isFractionKind()) {
            quotient = (double(m_numerator) / m_denominator) / other.m_value;
        } else {
            quotient = m_integer / other.m_value;
        }
        result.m_kind = Decimal;
        result.m_value = negateResult ? -quotient : quotient;
    } else {
        WideInteger a, b, c, d;
        exactParts(a, b);
        other.exactParts(c, d);
        // Multiplies by the reciprocal, a/b * d/c. A negative c makes the denominator negative,
        // and setExactFraction moves that sign to the numerator.
        const WideInteger numerator = a * d;
        result.setExactFraction(negateResult ? -numerator : numerator, b * c, Fraction);
    }
    result.reduce();
    if (result.m_kind == Illegal)
        result.m_imaginary = 0;
    return result;
}

bool MNumber::add(const MNumber& other, MNumber& result) const
{
    // A real and an imaginary part, both non-zero, do not fit in one number. The caller gets false
    // and result is left untouched.
    if (isImaginary() != other.isImaginary() && notEquals(zero) && other.notEquals(zero))
        return false;

    MNumber sum;
    // Where the flags differ, one side is zero, so the sum takes the i of the other: 0 + 2i = 2i.
    sum.m_imaginary = isImaginary() || other.isImaginary() ? 1 : 0;
    if (m_kind == Illegal || other.m_kind == Illegal) {
        sum.makeIllegal();
    } else if (m_kind == Decimal || other.m_kind == Decimal) {
        double total;
        if (m_kind == Decimal) {
            if (other.m_kind == Decimal)
                total = m_value + other.m_value;
            else if (other.isFractionKind())
                total = m_value + double(other.m_numerator) / other.m_denominator;
            else
                total = m_value + other.m_integer;
        } else if (isFractionKind()) {
            total = double(m_numerator) / m_denominator + other.m_value;
        } else {
            total = m_integer + other.m_value;
        }
        sum.m_kind = Decimal;
        sum.m_value = total;
    } else {
        WideInteger a, b, c, d;
        exactParts(a, b);
        other.exactParts(c, d);
        // 1/2 + 1/3 gives 1 * 2 + 1 * 3 = 5 over 3 * 2 = 6. The wide type holds these products of
        // ints and their sum.
        sum.setExactFraction(c * b + a * d, d * b, Fraction);
    }
    sum.reduce();
    if (sum.m_kind == Illegal)
        sum.m_imaginary = 0;
    // Written last and from a local, because result may be one of the operands: addTo() passes
    // this very number.
    result = sum;
    return true;
}

bool MNumber::addTo(const MNumber& other)
{
    return add(other, *this);
}

bool MNumber::subtract(const MNumber& other, MNumber& result) const
{
    return add(other.negated(), result);
}

MNumber MNumber::negated() const
{
    // Unlike negate(), this works on a copy and reduces fractions on the way: 2/4 gives -1/2,
    // where negate() keeps -2/4.
    MNumber result = *this;
    switch (m_kind) {
    case Decimal:
        result.m_value = -m_value;
        break;
    case Fraction:
    case Mixed:
        result.setExactFraction(-WideInteger(m_numerator), m_denominator, m_kind);
        break;
    case Integer:
        result.setExactInteger(-WideInteger(m_integer));
        break;
    default:
        return result;
    }
    if (result.m_kind == Illegal)
        result.m_imaginary = 0;
    return result;
}

// Flips the sign in place without reducing. False means the number is illegal afterwards, either
// because it was so before or because the negation does not fit.
bool MNumber::negate()
{
    switch (m_kind) {
    case Decimal:
        m_value = -m_value;
        return true;
    case Fraction:
    case Mixed:
        // -INT_MIN overflows an int, so it must be caught before the sign is flipped.
        if (m_numerator == INT_MIN)
            break;
        m_numerator = -m_numerator;
        return true;
    case Integer:
        if (m_integer == INT_MIN)
            break;
        m_integer = -m_integer;
        return true;
    default:
        return false;
    }
    // The negation does not fit an int.
    makeIllegal();
    m_imaginary = 0;
    return false;
}

// Moves the number to the simplest kind that holds its value, without cancelling common factors:
// 6/3 becomes 2, but 6/4 stays as it is until reduce() is called.
void MNumber::demote()
{
    switch (m_kind) {
    case Decimal: {
        int whole;
        if (wholeValue(m_value, whole)) {
            m_kind = Integer;
            m_integer = whole;
        }
        break;
    }
    case Fraction:
    case Mixed:
        if (m_denominator == 0) {
            makeIllegal();
            break;
        }
        if (m_kind == Mixed && std::llabs(m_numerator) < std::llabs(m_denominator))
            m_kind = Fraction;
        // The division is done in the wide type because INT_MIN % -1 overflows in int.
        if (WideInteger(m_numerator) % m_denominator == 0)
            setExactInteger(WideInteger(m_numerator) / m_denominator);
        break;
    default:
        break;
    }
    if (m_kind == Integer && m_integer == 0)
        m_imaginary = 0;
}

void MNumber::reduce()
{
    demote();
    // Cancels what demote() leaves: 6/4 becomes 3/2. The kind is passed on, so a mixed 10/4
    // becomes a mixed 5/2.
    if (isFractionKind())
        setExactFraction(m_numerator, m_denominator, m_kind);
}

// Roots --------------------------------------------------------------------------------------------

bool MNumber::hasPowerFactor(int n) const
{
    switch (m_kind) {
    case Integer:
        // The i flag is passed on so that the minus sign of a number such as -4i is not taken for
        // a factor that leaves the root.
        return integerHasPowerFactor(m_integer, isReal(), n);
    case Fraction:
    case Mixed:
        return integerHasPowerFactor(m_numerator, true, n) || integerHasPowerFactor(m_denominator, true, n);
    default:
        // splitRoot() takes the root of a decimal outright, so a decimal always has something to
        // give.
        return true;
    }
}

// Splits the n-th root of the number into a factor outside the root and the rest inside it. Only
// the coefficient is used; the i flag is left to the caller.
void MNumber::splitRoot(int n, MNumber& outside, MNumber& inside) const
{
    MNumber out;
    MNumber in;
    switch (m_kind) {
    case Decimal:
        // The whole root goes outside: for 2.25 and n = 2 that is 1.5.
        out = MNumber(std::pow(m_value, 1.0 / n), false);
        break;
    case Integer: {
        int o, i;
        splitIntegerRoot(m_integer, n, o, i);
        out.setInteger(o);
        in.setInteger(i);
        break;
    }
    case Fraction:
    case Mixed: {
        int outsideTop, insideTop, outsideBottom, insideBottom;
        // Top and bottom are split separately. The square root of 8/9 gives 2 and 2 for the top
        // and 3 and 1 for the bottom, so outside is 2/3 and inside is 2/1, stored as the Integer
        // 2.
        splitIntegerRoot(m_numerator, n, outsideTop, insideTop);
        splitIntegerRoot(m_denominator, n, outsideBottom, insideBottom);
        out.setExactFraction(outsideTop, outsideBottom, Fraction);
        in.setExactFraction(insideTop, insideBottom, Fraction);
        break;
    }
    default:
        out.makeIllegal();
        in.makeIllegal();
        break;
    }
    // Both are written at the end, so either may be the number being split.
    outside = out;
    inside = in;
}

// Rewrites this number and other as the smallest whole numbers in the same ratio. A pair that
// cannot be written so keeps its values.
void MNumber::reduceRatio(MNumber& other)
{
    if (m_kind == Decimal && other.m_kind == Decimal) {
        // isNearlyInteger fails outside the int range, so the rounding below always fits.
        const double ratio = m_value / other.m_value;
        // Two decimals become exact when one is a whole multiple of the other: 2.5 and 0.5 become
        // 5 and 1, and below, 0.5 and 2.5 become 1 and 5.
        if (isNearlyInteger(ratio, 400)) {
            m_kind = Integer;
            m_integer = roundToInt(ratio);
            other.m_kind = Integer;
            other.m_integer = 1;
        } else {
            const double inverse = other.m_value / m_value;
            if (isNearlyInteger(inverse, 400)) {
                m_kind = Integer;
                m_integer = 1;
                other.m_kind = Integer;
                other.m_integer = roundToInt(inverse);
            }
        }
    } else if (m_kind == Integer && other.m_kind == Decimal) {
        const double ratio = m_integer / other.m_value;
        if (isNearlyInteger(ratio, 400)) {
            m_integer = roundToInt(ratio);
            other.m_kind = Integer;
            other.m_integer = 1;
        }
    }

    WideInteger a, b, c, d;
    // A number that is still a decimal here has no whole ratio, and both stay as they are.
    if (!exactParts(a, b) || !other.exactParts(c, d))
        return;

    // Both times the product of the denominators are whole numbers.
    WideInteger multiplier = 1;
    // 1/2 and 3/4 get the multiplier 2 * 4 = 8, which makes them 4 and 6, and the common divisor 2
    // leaves 2 and 3. The divisions below have no remainder, because each denominator is a factor
    // of the multiplier.
    if (isFractionKind())
        multiplier *= b;
    if (other.isFractionKind())
        multiplier *= d;
    WideInteger first = a * multiplier / b;
    WideInteger second = c * multiplier / d;
    if (first != 0 && second != 0) {
        const WideInteger g = wideGcd(first, second);
        first /= g;
        second /= g;
    }
    // The sign is carried by the first number: 2 and -4 become -1 and 2.
    if (second < 0) {
        first = -first;
        second = -second;
    }
    // A ratio that cannot be written in ints is left as it is.
    if (!fitsInt(first) || !fitsInt(second))
        return;

    m_kind = Integer;
    m_integer = int(first);
    other.m_kind = Integer;
    other.m_integer = int(second);
    demote();
    other.demote();
    // An i in both cancels out of the ratio. An i in just one of them stays where it is.
    if (isImaginary() && other.isImaginary()) {
        m_imaginary = 0;
        other.m_imaginary = 0;
    }
}

// Text ---------------------------------------------------------------------------------------------

CString MNumber::decimalText() const
{
    // Works on the magnitude: the sign is left out, and plainText() writes it in front itself.
    const double magnitude = std::fabs(toDouble());
    // "%.12g" writes 0.000054478 as 5.4478e-05, which no worksheet shows: plain digits instead.
    if (magnitude != 0.0 && magnitude < 1e-4)
        return formatNumberPlain(magnitude);
    // As "%.12g" writes it, without the cost of printf.
    char digits[48];
    // to_chars writes no closing zero byte, so the length has to come from the end pointer it
    // returns.
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::general, 12);
    CString text(digits, int(written.ptr - digits));
    // Trailing zeros of an exponent ("1.5e+20") are digits of the exponent, not decimals.
    if (text.indexOfChar('.') >= 0 && text.indexOfAnyOf("eE") < 0)
        text.trimTrailing('0');
    text.trimTrailing('.');
    return text;
}

CString MNumber::plainText() const
{
    CString text;
    switch (m_kind) {
    case Decimal:
        if (m_value < 0.0)
            text = "-";
        text += decimalText();
        break;
    case Fraction:
        text.format("%li/%li", long(m_numerator), long(m_denominator));
        break;
    case Integer:
        // A coefficient of 1 is not written before i. The text stays empty here, and the i added
        // at the end makes "i", or "-i" for -1.
        if (isImaginary() && m_integer == 1)
            break;
        if (isImaginary() && m_integer == -1)
            text = "-";
        else
            text.format("%li", long(m_integer));
        break;
    case Mixed:
        if (m_denominator != 0) {
            // -7/2 gives the whole part -3 and the remainder 1, written "-3 1/2": the remainder
            // loses its sign because the whole part already shows it. Both are cast to long long
            // since printf formats have no 128-bit type.
            const WideInteger whole = WideInteger(m_numerator) / m_denominator;
            const WideInteger remainder = absWide(WideInteger(m_numerator) % m_denominator);
            text.format("%lld %lld/%li", (long long)whole, (long long)remainder, long(m_denominator));
        }
        break;
    default:
        text = "ERROR 011.4";
        break;
    }
    if (isImaginary())
        text += "i";
    return text;
}

int MNumber::digitCount() const
{
    switch (m_kind) {
    case Decimal: {
        CString text = decimalText();
        // The zero before the point does not count, nor does the point: 0.25 has 2 digits.
        if (text.startsWith("0"))
            text.removeRange(0, 1);
        return text.length() - (text.indexOfChar('.') >= 0 ? 1 : 0);
    }
    case Fraction:
        // The longer of the two parts counts: 12/345 gives 3.
        return std::max(intDigitCount(m_numerator), intDigitCount(m_denominator));
    case Integer:
        return intDigitCount(m_integer);
    case Mixed: {
        if (m_denominator == 0)
            return 1;
        const WideInteger whole = WideInteger(m_numerator) / m_denominator;
        const WideInteger remainder = absWide(WideInteger(m_numerator)) % absWide(WideInteger(m_denominator));
        return std::max({wideDigitCount((long long)whole), wideDigitCount((long long)remainder),
                         intDigitCount(m_denominator)});
    }
    default:
        return 1;
    }
}

int MNumber::decimalPlaces() const
{
    if (m_kind != Decimal)
        return 0;
    const CString text = decimalText();
    const int point = text.indexOfChar('.');
    // For "1.25" this is 4 - 1 - 1 = 2.
    return point < 0 ? 0 : text.length() - point - 1;
}

// Archive ------------------------------------------------------------------------------------------

void MNumber::store(CArchive& ar) const
{
    // The 1000 added to the kind marks the form with a version and an i flag; load() takes codes
    // up to 100 for the older form. The order written here, kind, version, flag and then value, is
    // the order load() reads.
    ar.writeInt32(m_kind + 1000);
    ar.writeInt32(2);
    ar.writeInt32(m_imaginary);
    switch (m_kind) {
    case Decimal:
        ar.writeDouble(m_value);
        break;
    case Fraction:
    case Mixed:
        ar.writeInt32(m_numerator);
        ar.writeInt32(m_denominator);
        break;
    case Integer:
        ar.writeInt32(m_integer);
        break;
    default:
        break;
    }
}

void MNumber::load(CArchive& ar)
{
    const qint32 code = ar.readInt32();
    int kind;
    if (code <= 100) {
        // The old form: the kind alone, a real number.
        kind = code;
        m_imaginary = 0;
    } else {
        kind = code - 1000;
        const qint32 version = ar.readInt32();
        if (version > 2)
            throwFutureVersionError();
        // Version 1 has no flag and keeps the one the number had.
        if (version == 2)
            m_imaginary = ar.readInt32() != 0 ? 1 : 0;
    }

    switch (kind) {
    case Decimal:
        m_kind = Decimal;
        // Values come in as stored, with no demote() or reduce(): a saved 2/4 stays 2/4 until
        // someone reduces it.
        m_value = ar.readDouble();
        break;
    case Fraction:
    case Mixed:
        m_numerator = ar.readInt32();
        m_denominator = ar.readInt32();
        // The data is not trusted: a zero denominator must never reach a division.
        m_kind = m_denominator == 0 ? Illegal : kind;
        break;
    case Integer:
        m_kind = Integer;
        m_integer = ar.readInt32();
        break;
    default:
        // Illegal, or a kind this program does not know: no payload.
        m_kind = Illegal;
        break;
    }
}

// Printable ----------------------------------------------------------------------------------------

bool MNumber::supportsNotation(int notation)
{
    // The answer is the same for every notation; the argument is not looked at.
    return true;
}
