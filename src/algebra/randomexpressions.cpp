/*
 * Draws random numbers as expressions in the requested kind, picks variable letters from weighted
 * pools, and forms binomials from both. randomNumberExpression hands the request to a helper for
 * integers, decimals, fractions or mixed numbers, and randomNumberExpressionWithValue adds the
 * value times 1000. randomBinomial decides the shape and leaves the coefficients to
 * randomLinearCombination, which comes back here for its numbers; randomScaledBinomial multiplies
 * the outcome by a factor. A draw that finds no acceptable number yields the RandomFailure marker
 * instead.
 */
#include "randomexpressions.h"

#include "mexpression.h"
#include "mnumber.h"
#include "numberfunctions.h"
#include "randomexpressionpickers.h"
#include "randomfunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// Redraw loops give up after this many tries; with any acceptable outcome in reach this never happens.
constexpr int MaxRedraws = 10000;

// Repeated letters are weights: x fills 4 of the 14 places. The other two pools are read in groups
// of two and three, where xy is 4 of 7 pairs and xyz 4 of 9 triples, so an edit must keep their
// lengths divisible by 2 and 3.
const char DefaultLetterPool[] = "xxxxnnnabmkvrp";
const char DefaultPairPool[] = "xyxyxyxymnabuv";
const char DefaultTriplePool[] = "xyzabcmnppqrhjkmpqxyzxyzxyz";

MExpression& fail(MExpression& out)
{
    out = MExpression(RandomFailure);
    return out;
}

// A denominator in 2 ... hi when lo < 3 (2 when hi < 3), else in lo ... hi.
int chooseDenominator(int lo, int hi)
{
    if (lo < 3)
        return hi < 3 ? 2 : randomInt(2, hi);
    return randomInt(lo, hi);
}

// Draws a whole number of tenths, hundredths or thousandths: 2 ... 5 with one place draws m from
// 20 ... 50, and 37 becomes 3.7. With places 0, one place is used in 85 percent of the cases. The
// result can still be whole, as with m = 30.
MExpression& randomDecimal(MExpression& out, int lo, int hi, int avoid, int places)
{
    int f = 1;
    if (places > 0) {
        for (int i = 0; i < places; ++i)
            f *= 10;
    } else if (threadRand() % 100 < 85) {
        f = 10;
    } else {
        f = chance(66) ? 100 : 1000;
    }
    const int loF = lo * f;
    const int hiF = hi * f;
    for (int tries = 0; tries < MaxRedraws; ++tries) {
        // Zero is always left out of a true range.
        const int m = loF >= hiF ? loF : randomInt(loF, hiF, true);
        // avoid is scaled like the bounds, so avoiding 1 at two places rejects m = 100. A range
        // that holds nothing but avoid uses up the tries and fails.
        if (avoid == 0 || m != avoid * f) {
            out = MExpression(double(m) / f);
            return out;
        }
    }
    return fail(out);
}

// avoid 0 means that nothing is avoided; zero itself is kept out through notZero.
MExpression& randomInteger(MExpression& out, int lo, int hi, bool notZero, int avoid)
{
    for (int tries = 0; tries < MaxRedraws; ++tries) {
        const int n = randomInt(lo, hi, notZero);
        if (avoid == 0 || n != avoid) {
            out = MExpression(n);
            return out;
        }
    }
    return fail(out);
}

MExpression& simplifiedQuotient(MExpression& out, int numerator, int denominator)
{
    out = MExpression::makeQuotient(MExpression(numerator), MExpression(denominator));
    out.simplify(SIMPLIFY_STANDARD);
    return out;
}

// lo and hi bound the denominator, not the value: the numerator goes up to 2d, so the fraction
// lies within -2 ... 2, or above 0 when lo is not negative. With d = 6, g = 8 gives 4/3. In 7
// percent of the cases a whole number within lo ... hi is returned instead.
MExpression& randomFraction(MExpression& out, int lo, int hi, bool notZero, int avoid, int denominator)
{
    if (threadRand() % 100 < 7)
        return randomInteger(out, lo, hi, notZero, avoid);

    const bool fixed = denominator >= 2;
    for (int tries = 0; tries < MaxRedraws; ++tries) {
        const int d = fixed ? denominator : chooseDenominator(lo, hi);
        int g = 0;
        bool coprime = false;
        for (int numeratorTries = 0; numeratorTries < MaxRedraws && !coprime; ++numeratorTries) {
            // A fixed denominator has to survive simplifying, hence the coprime numerator. A free
            // one may shrink or vanish, as in 12/6 = 2.
            g = lo < 0 ? randomInt(-2 * d, 2 * d, notZero) : randomInt(1, 2 * d);
            // gcd(0, d) is d: zero is no numerator over a fixed denominator.
            coprime = !fixed || std::gcd(g, d) == 1;
        }
        if (!coprime)
            break;
        // g = avoid·d is the one numerator whose fraction equals avoid.
        if (avoid != 0 && g == avoid * d)
            continue;
        return simplifiedQuotient(out, g, d);
    }
    return fail(out);
}

MExpression& randomMixedNumber(MExpression& out, int lo, int hi, bool notZero, int avoid, int denominator)
{
    if (threadRand() % 100 < 5)
        return randomInteger(out, lo, hi, notZero, avoid);

    // The whole parts whose mixed number lies within lo ... hi: w f/d lies between w and w + 1 for
    // w >= 0, between w - 1 and w for w < 0.
    const int lowest = lo < 0 ? lo + 1 : lo;
    // For -5 ... 5 the whole parts are -4 ... 4. With hi = 0 the highest is -1, since a whole part
    // of 0 stands for a positive fraction. For 3 ... 3 nothing is left, and an integer is drawn.
    const int highest = hi > 0 ? hi - 1 : std::min(hi, -1);
    if (lowest > highest)
        return randomInteger(out, lo, hi, notZero, avoid);

    // From here on the result is not whole, because f and d are coprime and d is at least 2. That
    // is why notZero and avoid matter only to the integer fallbacks.
    const int d = denominator >= 2 ? denominator : chooseDenominator(lo, hi);
    // f = 1 is always coprime with d, so the loop ends.
    int f = 1;
    for (int tries = 0; tries < MaxRedraws; ++tries) {
        f = randomInt(1, d - 1);
        if (std::gcd(f, d) == 1)
            break;
        // Restores the coprime fallback, so running out of tries cannot leave an f that shares a
        // divisor with d.
        f = 1;
    }

    // Mostly small whole parts; now and then any in range. A bound that falls outside the range
    // gives way to the range's end.
    int w = 0;
    if (threadRand() % 100 < 95) {
        // For -9 ... 9 this gives -3 ... 4, and for 5 ... 20 it gives 5 ... 10. For 15 ... 20 the
        // top of 10 lies below the lowest whole part, so w stays 15.
        w = std::min(std::max(lowest, -3), highest);
        const int top = std::min(hi < 6 ? 2 : std::min(hi / 2, 100), highest);
        if (w < top)
            w = randomInt(w, top);
    } else {
        const int top = std::min(highest, 100);
        w = lowest < top ? randomInt(lowest, top) : lowest;
    }

    if (w == 0)
        return simplifiedQuotient(out, f, d);
    // The fraction extends away from zero: -2 1/3 is (-6 - 1)/3 = -7/3, while adding f would give
    // -5/3. The numerator stays coprime with d, so nothing needs reducing.
    const int numerator = w > 0 ? w * d + f : w * d - f;
    out = MExpression(MNumber(numerator, d, true, false));
    return out;
}

// The value times 1000 truncated toward zero. A product that lies a rounding error below a whole number
// (2.01 × 1000 gives 2009.9999999999998) counts as that number.
int valueTimes1000(const MExpression& e)
{
    double v = 0.0;
    if (!e.approximate(&v, 0, 0.0))
        return RandomFailure * 1000;
    const double scaled = v * 1000.0;
    const double nearest = std::round(scaled);
    // 2/3 becomes 666 and -2/3 becomes -666.
    const double value = nearlyEqual(scaled, nearest) ? nearest : std::trunc(scaled);
    // Written as a negated comparison so that NaN, which compares false, fails too. Converting a
    // double beyond the range of int would be undefined.
    if (!(std::fabs(value) < 2147483647.0))
        return RandomFailure * 1000;
    return int(value);
}

MExpression& singleVariable(MExpression& out, char letter)
{
    const char text[2] = {letter, 0};
    out = MExpression(text);
    return out;
}

} // namespace

// Not every argument reaches every kind: decimals ignore notZero and denominator, and only
// decimals use places. An unknown kind gives the marker.
MExpression& randomNumberExpression(MExpression& out, int lo, int hi, int kind, bool notZero, int avoid,
                                    int denominator, int places)
{
    switch (kind) {
    case RandomDecimal:
        return randomDecimal(out, lo, hi, avoid, places);
    case RandomFractionOrMixed:
        if (threadRand() % 100 < 50)
            return randomMixedNumber(out, lo, hi, notZero, avoid, denominator);
        return randomFraction(out, lo, hi, notZero, avoid, denominator);
    case RandomInteger:
        return randomInteger(out, lo, hi, notZero, avoid);
    case RandomMixedNumber:
        return randomMixedNumber(out, lo, hi, notZero, avoid, denominator);
    case RandomFraction:
        return randomFraction(out, lo, hi, notZero, avoid, denominator);
    default:
        return fail(out);
    }
}

MExpression& randomNumberExpressionWithValue(MExpression& out, int lo, int hi, int kind, int& value1000,
                                             bool notZero, int avoid, int denominator, int places)
{
    randomNumberExpression(out, lo, hi, kind, notZero, avoid, denominator, places);
    // Read back from the finished expression, so it matches what was drawn whichever helper
    // produced it.
    value1000 = valueTimes1000(out);
    return out;
}

char randomVariableLetter(const char* pool)
{
    const bool empty = pool == nullptr || pool[0] == 0;
    // A preference of 1 settles on x only if the pool offers x or no pool was given; a pool
    // without x is still drawn from.
    if (currentVariablePreference.load() == 1 && (empty || std::strchr(pool, 'x') != nullptr))
        return 'x';
    if (empty)
        pool = DefaultLetterPool;
    return pool[threadRand() % int(std::strlen(pool))];
}

MExpression& randomVariableExpression(MExpression& out, const char* pool)
{
    return singleVariable(out, randomVariableLetter(pool));
}

void randomVariablePair(MExpression& first, MExpression& second, const char* pool)
{
    int n = pool == nullptr ? 0 : int(std::strlen(pool));
    // A pool that does not split into pairs is replaced as a whole by the default one. Unlike
    // single letters, pairs and triples do not look at currentVariablePreference.
    if (n == 0 || n % 2 != 0) {
        pool = DefaultPairPool;
        n = int(std::strlen(pool));
    }
    const int start = 2 * (threadRand() % (n / 2));
    singleVariable(first, pool[start]);
    singleVariable(second, pool[start + 1]);
}

void randomVariableTriple(MExpression& first, MExpression& second, MExpression& third, const char* pool)
{
    int n = pool == nullptr ? 0 : int(std::strlen(pool));
    if (n == 0 || n % 3 != 0) {
        pool = DefaultTriplePool;
        n = int(std::strlen(pool));
    }
    const int triples = n / 3;
    // A pool with one triple takes no random number.
    const int start = 3 * (triples == 1 ? 0 : threadRand() % triples);
    singleVariable(first, pool[start]);
    singleVariable(second, pool[start + 1]);
    singleVariable(third, pool[start + 2]);
}

// Gives a random number times p plus a random number, with p first in 60 percent of the cases.
// value1 belongs to the term that comes first, so it may be the coefficient of p or the constant.
// percent is the chance that this first coefficient is exactly 1.
MExpression& randomBinomial(MExpression& out, const MExpression& p, int range, int kind, int& value1, int& value2,
                            int percent)
{
    const bool oneFirst = threadRand() % 100 >= 60;
    const MExpression first = oneFirst ? MExpression::one : p;
    const MExpression second = oneFirst ? p : MExpression::one;
    // Drawn in separate statements because C++ does not fix the order in which call arguments are
    // evaluated; inside the call, the two draws could swap roles.
    const int r1 = threadRand();
    const int r2 = threadRand();
    MExpression coefficient1;
    MExpression coefficient2;
    return randomLinearCombination(out, first, second, value1, value2, coefficient1, coefficient2, -range, range,
                                   kind, r2 % 100 < 50, r1 % 100 < percent, false);
}

// Gives a factor times a random binomial in p. value1 and value2 describe the binomial as in
// randomBinomial, and factorValue1000 holds the number in the factor, even when p is multiplied in
// as well.
MExpression& randomScaledBinomial(MExpression& out, const MExpression& p, int range, int kind,
                                  bool allowVariableFactor, bool negativeFactor, bool factorFirst, int& value1,
                                  int& value2, int& factorValue1000)
{
    const MExpression variable(p);
    MExpression binomial;
    randomBinomial(binomial, variable, range, kind, value1, value2, 35);

    const bool variableFactor = allowVariableFactor && threadRand() % 100 < 40;
    MExpression number;
    MExpression factor;
    // negativeFactor comes first, so it yields a plain number even if a variable factor was drawn.
    if (negativeFactor) {
        randomNumberExpressionWithValue(number, -range, -1, kind, factorValue1000);
        factor = number;
    } else if (!variableFactor) {
        // 1 is avoided for a plain number, as it would leave no visible factor. Beside the
        // variable it is allowed, since x(2x + 5) is still a product.
        randomNumberExpressionWithValue(number, -range, range, kind, factorValue1000, true, 1);
        factor = number;
    } else {
        randomNumberExpressionWithValue(number, -range, range, kind, factorValue1000, true);
        factor = MExpression::makeProduct(variable, number);
    }
    factor.simplify(SIMPLIFY_STANDARD);
    factor.pullCoefficientsOutOfQuotients(0);

    // The factor leads in 65 percent of the cases unless factorFirst demands it.
    if (factorFirst || threadRand() % 100 <= 64)
        out = MExpression::makeProduct(factor, binomial);
    else
        out = MExpression::makeProduct(binomial, factor);
    out.simplify(SIMPLIFY_TIDY);
    return out;
}
