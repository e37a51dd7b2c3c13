/*
 * Builds random algebraic expressions from drawn coefficients: sums of two terms, quadratic forms,
 * monomials, sums with scaled binomials, square roots, and linear expressions that take a given
 * value. Most numbers come from randomNumberExpressionWithValue as an expression plus an integer
 * holding the value times 1000, so 2.5 is reported as 2500. Where fractions or mixed numbers are
 * asked for, draws that come out whole are repeated, and the accepted coefficients are then
 * assembled and simplified. When the tries run out, the RandomFailure marker takes the place of
 * both the number and its value, so callers have to check for it.
 */
#include "randomexpressionpickers.h"

#include "mexpression.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"

#include <cstdint>

namespace {

// Redraw loops give up after this many tries; with any acceptable outcome in reach this never happens.
constexpr int MaxPickerRedraws = 1000;

// A coefficient in lo ... hi: not zero, nothing avoided, free denominator and places.
MExpression& coefficientIn(MExpression& out, int lo, int hi, int kind, int& value)
{
    return randomNumberExpressionWithValue(out, lo, hi, kind, value, true);
}

MExpression& failedCoefficient(MExpression& out, int& value)
{
    // The value is the marker times 1000, the same scale as for a drawn number, so a caller can
    // test either the expression or the value.
    out = MExpression(RandomFailure);
    value = RandomFailure * 1000;
    return out;
}

// c·x simplified, with its numeric coefficients pulled out of quotients.
MExpression termTimes(const MExpression& c, const MExpression& x)
{
    MExpression term = MExpression::makeProduct(c, x);
    term.simplify(SIMPLIFY_STANDARD);
    term.pullCoefficientsOutOfQuotients(0);
    return term;
}

// The last step shared by linear combinations and quadratic forms.
void finishCombination(MExpression& e, int kind)
{
    // The sum is ordered by degree last, once dividing out and pulling out coefficients have given
    // its terms their final shape.
    if (kind == RandomFractionOrMixed) {
        e.simplify(SIMPLIFY_DIVIDED_OUT);
        e.pullCoefficientsOutOfQuotients(0);
        e.orderSumByDegree();
    } else {
        e.simplify(SIMPLIFY_STANDARD);
    }
}

// 2 ... max (2 when max <= 2).
int factorUpTo(int max)
{
    // With max 5 the remainder is 0 ... 3 and the factor 2 ... 5. The test for max <= 2 also keeps
    // the divisor from being zero at max 1.
    return max <= 2 ? 2 : 2 + threadRand() % (max - 1);
}

// Whether a scaled binomial is of degree 1. A number times a binomial in a lone letter (neither π
// nor e) with coefficients other than zero always is; anything else is worked out.
bool scaledIsLinear(const MExpression& scaled, const MExpression& x, bool variableFactor)
{
    // variableFactor is the caller's permission for a letter in the factor, not whether one was
    // drawn, so the shortcut is skipped as soon as a letter is possible.
    if (!variableFactor && x.kind() == KindTerm && x.term().variables().count() == 1) {
        const MVariablePower& factor = x.term().variables().factorAt(0);
        if (factor.exponent() == 1 && !factor.subscript() && factor.code() != SpecialPi && factor.code() != 'e')
            return true;
    }
    return scaled.polynomialDegree(true, true) == 1;
}

bool isConstantOne(const MExpression& e)
{
    return e.equalsInteger(1);
}

} // namespace

// Gives coefficient1·p + coefficient2·q and reports both coefficients with their values times
// 1000. The flags for the first coefficient have a rank: firstIsOne overrules the other two, and
// firstIsPrime counts only together with firstFromZero. randomBinomial relies on this when it sets
// firstFromZero and firstIsOne independently.
MExpression& randomLinearCombination(MExpression& out, const MExpression& p, const MExpression& q, int& value1,
                                     int& value2, MExpression& coefficient1, MExpression& coefficient2, int lo,
                                     int hi, int kind, bool firstFromZero, bool firstIsOne, bool firstIsPrime)
{
    // Copied because the coefficients are written before the terms are used, so p or q may be the
    // same object as one of the outputs.
    const MExpression first(p);
    const MExpression second(q);
    bool drawn = false;
    // Kinds other than RandomFractionOrMixed are done after one pass. Otherwise a pair such as 3
    // and 2 is dropped and both are drawn again, while 3 and 1/2 passes. With firstIsOne the
    // second coefficient has to supply the fraction.
    for (int tries = 0; tries < MaxPickerRedraws && !drawn; ++tries) {
        if (firstIsOne) {
            coefficient1 = MExpression::one;
            value1 = 1000;
        } else if (!firstFromZero) {
            coefficientIn(coefficient1, lo, hi, kind, value1);
        } else if (firstIsPrime) {
            const int prime = randomPrimeBelow(hi);
            coefficient1 = MExpression(prime);
            value1 = prime * 1000;
        } else {
            coefficientIn(coefficient1, 0, hi, kind, value1);
        }
        coefficientIn(coefficient2, lo, hi, kind, value2);
        // Fractions and mixed numbers: at least one coefficient must not be whole.
        drawn = kind != RandomFractionOrMixed || !coefficient1.isIntegerConstant()
            || !coefficient2.isIntegerConstant();
    }
    // The sum is still built from the markers, so a failure has to be read from value1 and value2.
    if (!drawn) {
        failedCoefficient(coefficient1, value1);
        failedCoefficient(coefficient2, value2);
    }

    out = MExpression::makeSum(MExpression::makeProduct(coefficient1, first),
                               MExpression::makeProduct(coefficient2, second));
    finishCombination(out, kind);
    return out;
}

// Form 0 gives a sum of like terms, 1 a scaled binomial, 2 a scaled binomial plus one more term,
// and any other number a sum of two scaled binomials. The form decides how many entries of values
// are written: up to four for 0, three for 1, four for 2 and six otherwise. The array must have
// that much room.
MExpression& randomLinearExpressionOfForm(MExpression& out, const MExpression& x, int form, int range, int* values,
                                          int kind, bool allowVariableFactor, bool negativeFactor,
                                          bool factorFirst)
{
    const MExpression variable(x);
    if (form == 0)
        return randomLikeTermsExpression(out, variable, range, kind, values, false);

    MExpression scaled;
    randomScaledBinomial(scaled, variable, range, kind, allowVariableFactor, negativeFactor, factorFirst,
                         values[0], values[1], values[2]);
    if (form == 1) {
        out = scaled;
        return out;
    }

    if (form == 2) {
        MExpression k;
        coefficientIn(k, -range, range, kind, values[3]);
        // Beside a degree-1 expression: k·X or k; beside any other: k·X or k·X·X.
        MExpression extra(k);
        const bool linearTerm = threadRand() % 100 < 50;
        // The extra term gets a partner of the same degree. For a letter x, 3(2x + 5) holds an x
        // term and a constant, so k·x or k fits; x(2x + 5) holds x·x and x terms, so k·x or k·x·x
        // fits.
        const int xFactors = linearTerm ? 1 : (scaledIsLinear(scaled, variable, allowVariableFactor) ? 0 : 2);
        for (int i = 0; i < xFactors; ++i)
            extra.multiplyBy(variable);
        extra.simplify(SIMPLIFY_STANDARD);
        extra.pullCoefficientsOutOfQuotients(0);
        if (threadRand() % 100 < 50)
            out = MExpression::makeSum(extra, scaled);
        else
            out = MExpression::makeSum(scaled, extra);
        out.simplify(SIMPLIFY_TIDY);
        return out;
    }

    MExpression second;
    // Entries 3 ... 5 repeat the layout of 0 ... 2: the two coefficients of the binomial, then the
    // number in its factor.
    randomScaledBinomial(second, variable, range, kind, allowVariableFactor, negativeFactor, factorFirst,
                         values[3], values[4], values[5]);
    out = MExpression::makeSum(scaled, second);
    out.simplify(SIMPLIFY_TIDY);
    return out;
}

// Half the time the sum is c1·x + c2·x. The other half is a binomial plus a single term, or,
// unless binomialOnly is set, equally often two binomials. These shapes write two, three and four
// entries of values; the rest keep their old content, so binomialOnly callers need room for three
// and others for four.
MExpression& randomLikeTermsExpression(MExpression& out, const MExpression& x, int range, int kind, int* values,
                                       bool binomialOnly)
{
    const MExpression variable(x);
    if (threadRand() % 100 < 50) {
        MExpression c1;
        MExpression c2;
        coefficientIn(c1, -range, range, kind, values[0]);
        coefficientIn(c2, -range, range, kind, values[1]);
        out = MExpression::makeSum(termTimes(c1, variable), termTimes(c2, variable));
    } else if (binomialOnly || threadRand() % 100 < 50) {
        MExpression binomial;
        randomBinomial(binomial, variable, range, kind, values[0], values[1], 35);
        MExpression k;
        coefficientIn(k, -range, range, kind, values[2]);
        // values[2] holds the bare number k in both cases and does not tell whether x was
        // multiplied in.
        if (threadRand() % 100 < 50)
            k = termTimes(k, variable);
        out = MExpression::makeSum(binomial, k);
    } else {
        MExpression first;
        MExpression second;
        randomBinomial(first, variable, range, kind, values[0], values[1], 35);
        randomBinomial(second, variable, range, kind, values[2], values[3], 35);
        out = MExpression::makeSum(first, second);
    }
    out.simplify(SIMPLIFY_TIDY);
    return out;
}

// Multiplies one coefficient by a random number of copies of f1 and f2. Either factor can be
// missing, and so can both, which leaves the bare coefficient.
MExpression& randomMonomial(MExpression& out, const MExpression& f1, const MExpression& f2, int& value,
                            MExpression& coefficient, int lo, int hi, int kind, bool fromZero,
                            bool coefficientIsOne, int maxFactors)
{
    const MExpression first(f1);
    const MExpression second(f2);
    MExpression c;
    if (coefficientIsOne) {
        c = MExpression::one;
        value = 1000;
    } else {
        bool drawn = false;
        for (int tries = 0; tries < MaxPickerRedraws && !drawn; ++tries) {
            // Unlike in the sums, 1 is avoided here; only coefficientIsOne produces it. With
            // RandomFractionOrMixed the single coefficient itself must not be whole, as no other
            // one could supply the fraction.
            randomNumberExpressionWithValue(c, fromZero ? 0 : lo, hi, kind, value, true, 1);
            drawn = kind != RandomFractionOrMixed || !c.isIntegerConstant();
        }
        if (!drawn)
            failedCoefficient(c, value);
    }
    coefficient = c;

    out = c;
    int count = 0;
    // Both factors share the limit maxFactors, and f1 is served first: with a limit of 2, two hits
    // for f1 leave nothing for f2. Each further copy has a 40 percent chance. A factor without
    // variables is skipped, so passing a constant for f2 gives a monomial in f1 alone.
    for (const MExpression* factor : {&first, &second}) {
        if (factor->variableCount(true, true) == 0)
            continue;
        while (count < maxFactors && threadRand() % 100 < 40) {
            out.multiplyBy(*factor);
            ++count;
        }
    }
    out.simplify(kind == RandomFractionOrMixed ? SIMPLIFY_DIVIDED_OUT : SIMPLIFY_STANDARD);
    return out;
}

// Gives coefficient0·x·x + coefficient1·x·y + coefficient2·y·y, with the values in the same order.
// Passing one for y turns this into an ordinary quadratic such as 2x·x + 3x + 5.
MExpression& randomQuadraticForm(MExpression& out, const MExpression& x, const MExpression& y, int& value0,
                                 int& value1, int& value2, MExpression& coefficient0, MExpression& coefficient1,
                                 MExpression& coefficient2, int lo, int hi, int kind, bool firstFromZero,
                                 bool firstIsOne)
{
    const MExpression first(x);
    const MExpression second(y);
    bool drawn = false;
    for (int tries = 0; tries < MaxPickerRedraws && !drawn; ++tries) {
        if (firstIsOne) {
            coefficient0 = MExpression::one;
            value0 = 1000;
        } else {
            coefficientIn(coefficient0, firstFromZero ? 0 : lo, hi, kind, value0);
        }
        coefficientIn(coefficient1, lo, hi, kind, value1);
        coefficientIn(coefficient2, lo, hi, kind, value2);
        // One coefficient that is not whole is enough; if all three are whole, all three are drawn
        // again.
        drawn = kind != RandomFractionOrMixed || !coefficient0.isIntegerConstant()
            || !coefficient1.isIntegerConstant() || !coefficient2.isIntegerConstant();
    }
    if (!drawn) {
        failedCoefficient(coefficient0, value0);
        failedCoefficient(coefficient1, value1);
        failedCoefficient(coefficient2, value2);
    }

    MExpression squareX = MExpression::makeProduct(coefficient0, first);
    squareX.multiplyBy(first);
    MExpression mixed = MExpression::makeProduct(coefficient1, first);
    mixed.multiplyBy(second);
    MExpression squareY = MExpression::makeProduct(coefficient2, second);
    squareY.multiplyBy(second);
    out = MExpression::makeSum(squareX, mixed);
    out.add(squareY);
    finishCombination(out, kind);
    return out;
}

// Gives the square root of n·f1^e1·f2^e2·f3^e3, on request with a whole coefficient in front. n
// either contains a square, so that a factor can be taken out of the root, or is square-free. code
// is a number formed from n, e1 and e2 for comparing radicands.
MExpression& randomSquareRootWithFactors(MExpression& out, const MExpression& f1, const MExpression& f2,
                                         const MExpression& f3, int& code, int& value, int squareFreePercent,
                                         bool withCoefficient, int max, int maxExponent, int squareFactor,
                                         int secondFactor, bool positiveCoefficient)
{
    const MExpression factors[3] = {f1, f2, f3};
    int exponents[3] = {0, 0, 0};
    int n = 1;
    // Exponents in 1 ... maxExponent, or 0 ... 1 beside a square-free number.
    int lowestExponent = 1;
    int highestExponent = maxExponent;
    // Below 5 no square-free product exists: three factors out of 2, 3 and 4 either repeat a prime
    // or include 4. At 5 the only one is 2·3·5 = 30. A given squareFactor forces this branch; a
    // given secondFactor does not, and is used only if the branch is taken.
    if (threadRand() % 100 >= squareFreePercent || squareFactor != 0 || max < 5) {
        int q = squareFactor;
        if (q == 0) {
            // s = 3 and t = 2 give n = 18, whose root is 3 times the root of 2. A squareFactor
            // from the caller is used as it stands, not squared again.
            const int s = factorUpTo(max);
            q = s * s;
        }
        const int t = secondFactor != 0 ? secondFactor : factorUpTo(max);
        n = q * t;
    } else {
        bool squareFree = false;
        for (int tries = 0; tries < MaxPickerRedraws && !squareFree; ++tries) {
            const int a = factorUpTo(max);
            const int b = factorUpTo(max);
            const int c = factorUpTo(max);
            n = b * c * a;
            squareFree = largestSquareDivisor(n) == 1;
        }
        if (!squareFree) {
            out = MExpression(RandomFailure);
            code = RandomFailure;
            value = RandomFailure * 1000;
            return out;
        }
        // An exponent of 2 or more would bring a square back under the root.
        lowestExponent = 0;
        highestExponent = 1;
    }

    MExpression radicand(n);
    // With maxExponent 0 the factors stay out of the radicand and the exponents remain 0.
    if (maxExponent > 0) {
        for (int i = 0; i < 3; ++i) {
            exponents[i] = randomInt(lowestExponent, highestExponent);
            radicand.multiplyBy(MExpression::makePower(factors[i], MExpression(exponents[i])));
        }
    }
    radicand.simplify(SIMPLIFY_STANDARD);
    MExpression::squareRootOf(&out, radicand);

    if (withCoefficient) {
        // Neither 0 nor 1 is accepted as coefficient, but -1 is. k starts as the marker, so
        // running out of tries shows in both the product and the value.
        int k = RandomFailure;
        for (int tries = 0; tries < MaxPickerRedraws; ++tries) {
            const int drawn = positiveCoefficient ? randomInt(2, max) : randomInt(-max, max);
            if (drawn != 0 && drawn != 1) {
                k = drawn;
                break;
            }
        }
        out = MExpression::makeProduct(MExpression(k), out);
        value = k * 1000;
    } else {
        // Plain 1, not 1000, stands for no coefficient; a drawn k gives a multiple of 1000 and
        // cannot be confused with it.
        value = 1;
    }

    // One to any power is one, so its drawn exponent must not count, or equal radicands would get
    // different codes.
    const int e1 = isConstantOne(f1) ? 0 : exponents[0] * 1000;
    const int e2 = isConstantOne(f2) ? 0 : exponents[1] * 1000;
    // Wraps around like a hash for radicands too large to be told apart.
    code = int(std::uint32_t(n) * 100000u + 101u * std::uint32_t(e1) + 10u * std::uint32_t(e2));
    return out;
}

MExpression& randomSquareRoot(MExpression& out, int& code, int& value, int squareFreePercent, bool withCoefficient,
                              int max, int maxExponent, int squareFactor, int secondFactor,
                              bool positiveCoefficient)
{
    // Exponents are still drawn for the three ones but change neither radicand nor code, so n = 18
    // gives code 1800000.
    return randomSquareRootWithFactors(out, MExpression::one, MExpression::one, MExpression::one, code, value,
                                       squareFreePercent, withCoefficient, max, maxExponent, squareFactor,
                                       secondFactor, positiveCoefficient);
}

// Gives l·x + k with the value target at x = xValue. For xValue 3, target 20 and spread 16, g is 6
// and l is drawn from 4 ... 8; l = 5 leaves k = 20 - 15 = 5.
MExpression& randomLinearExpressionWithValue(MExpression& out, const MExpression& x, int xValue, int target,
                                             int spread, int& coefficient, int& constant, bool positiveOnly)
{
    const MExpression variable(x);
    // Zero cannot be divided by, and there any slope will do because k alone is the value. A
    // target smaller than xValue divides to 0, which would centre the range on a vanishing slope.
    int g = xValue == 0 ? 1 : target / xValue;
    if (g == 0)
        g = 1;
    // A spread below 8 gives h = 0, so the slope is not varied around g.
    const int h = spread / 8;
    const int low = g - h <= 0 && positiveOnly ? 1 : g - h;
    const int l = randomInt(low, g + h, true);
    // The constant takes up whatever the rounded division and the random slope leave over, so the
    // value is met exactly; it can be zero or negative.
    const int k = target - xValue * l;
    coefficient = l;
    constant = k;

    const int r = threadRand() % 100;
    // The constant leads in 10 percent of the cases for a positive slope, and in 5 percent
    // otherwise.
    const bool constantFirst = l <= 0 ? r > 94 : r >= 90;
    const MExpression term = MExpression::makeProduct(MExpression(l), variable);
    if (constantFirst)
        out = MExpression::makeSum(MExpression(k), term);
    else
        out = MExpression::makeSum(term, MExpression(k));
    out.simplify(SIMPLIFY_STANDARD);
    return out;
}

MExpression& randomLinearExpressionWithValue(MExpression& out, const MExpression& x, int xValue, int target,
                                             int spread, bool positiveOnly)
{
    int coefficient = 0;
    int constant = 0;
    // The same draw for callers that need neither slope nor constant.
    return randomLinearExpressionWithValue(out, x, xValue, target, spread, coefficient, constant, positiveOnly);
}
