// Term powers, roots and rewrites: extracting powers, raising to expressions, splitting roots,
// prime factorisation, substitution and the power-rule derivative.

#include "mterm.h"

#include "mexpression.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The fraction 1/0 stands for failure. It travels as an ordinary return value, so callers must
// compare kind() with Illegal before using it.
MNumber illegalNumber()
{
    return MNumber(1, 0, false, false);
}

// The smallest prime above n: 2, 3, 5, 7, then odd candidates tested for primality.
int primeAfter(int n)
{
    if (n < 2)
        return 2;
    // Starting odd and stepping by 2 skips the even numbers, so trial division needs odd divisors
    // only. From 7 the candidates are 9, rejected by 3, and then 11.
    long long candidate = n % 2 == 0 ? n + 1 : n + 2;
    for (;; candidate += 2) {
        bool prime = true;
        for (long long d = 3; d * d <= candidate; d += 2) {
            if (candidate % d == 0) {
                prime = false;
                break;
            }
        }
        if (prime)
            return int(candidate);
    }
}

// The prime factors of m ≥ 1 in increasing order, each with its multiplicity.
template <typename Visit>
void forEachPrimeFactor(long long m, Visit visit)
{
    // For 360 the visits are (2, 3), which leaves 45, then (3, 2), which leaves 5, then (5, 1)
    // through the early exit. An m of 0 or 1 visits nothing.
    for (int p = 2; m > 1; p = primeAfter(p)) {
        // All primes below p have been divided out by now, so a composite remainder would be at
        // least p². The product is widened because p * p can exceed int.
        if (static_cast<long long>(p) * p > m) {
            // What is left is itself prime.
            visit(static_cast<int>(m), 1);
            return;
        }
        int multiplicity = 0;
        while (m % p == 0) {
            m /= p;
            ++multiplicity;
        }
        if (multiplicity > 0)
            visit(p, multiplicity);
    }
}

// base^n for n ≥ 0 by repeated squaring; illegal as soon as a step leaves the number range.
MNumber numberPower(MNumber base, int n)
{
    // For 3^5 the set bits of 5 pick 3 and 81 out of the squares 3, 9, 81, giving 243. An n of 0
    // skips the loop and returns 1.
    MNumber result(1);
    while (n > 0) {
        if (n & 1)
            result = result.multiply(base);
        n >>= 1;
        // No square is taken after the last bit. An unused one could leave the number range and
        // turn a result that fits into an illegal one.
        if (n > 0)
            base = base.multiply(base);
        const bool overflow = (result.kind() == MNumber::Decimal && !std::isfinite(result.toDouble()))
            || (base.kind() == MNumber::Decimal && !std::isfinite(base.toDouble()));
        if (overflow || result.kind() == MNumber::Illegal || base.kind() == MNumber::Illegal)
            return illegalNumber();
    }
    return result;
}

} // namespace

// Divides the highest power of base that fits out of this term and returns its exponent p. Taking
// 2x out of 12x^5, the variables allow 5 but 12 holds only two factors 2, so p is 2 and 3x^3
// remains. A return of 0 means nothing was divided out; the term is then normalized but keeps its
// value.
int MTerm::extractPower(MTerm base)
{
    normalize(standardMode);
    base.normalize(standardMode);

    // Limit set by the variables; −1 when the base has none.
    int c = -1;
    const int baseCount = base.m_variables.count();
    if (baseCount > 0) {
        if (m_variables.count() == 0)
            return 0;
        // The scarcest variable sets the limit, and the integer division drops remainders: x^7
        // holds x^3 twice. Exponents of opposite sign give a quotient below 1 and end the search,
        // while two negative ones can still match.
        for (int i = 0; i < baseCount; ++i) {
            MVariablePower factor = base.m_variables.factorAt(i);
            const int baseExponent = factor.exponent();
            const int exponent = m_variables.exponentOf(factor);
            if (exponent == 0 || baseExponent == 0)
                return 0;
            const int quotient = exponent / baseExponent;
            if (quotient < 1)
                return 0;
            if (c < 0 || quotient < c)
                c = quotient;
        }
    }

    // Limit set by the coefficients; −1 when they impose none.
    int n = -1;
    const MNumber& mine = m_coefficient;
    const MNumber& theirs = base.m_coefficient;
    if (mine.kind() == MNumber::Integer && theirs.kind() == MNumber::Integer) {
        // Only magnitudes are counted here; the division further down settles the sign. Widening
        // before llabs keeps the most negative int from overflowing.
        const long long d = std::llabs(static_cast<long long>(theirs.intValue()));
        long long e = std::llabs(static_cast<long long>(mine.intValue()));
        // A divisor of 0 or 1 sets no limit, so n stays −1 and the variables alone decide. From 2
        // upwards the loop also stops at the variable limit c, as further factors could not be
        // used.
        if (d >= 2) {
            if (e < d || e % d != 0)
                return 0;
            n = 0;
            while (e % d == 0 && e > 0 && (c <= 0 || n < c)) {
                e /= d;
                ++n;
            }
        }
    } else if (mine.kind() == MNumber::Decimal && theirs.kind() == MNumber::Decimal) {
        // The first three powers are compared directly, so 6.25 against 2.5 gives 2 without
        // logarithms. Other powers come from log a / log b, which must be finite and close to an
        // integer. When one coefficient is a decimal and the other is not, neither branch runs and
        // n stays −1.
        const double a = std::fabs(mine.toDouble());
        const double b = std::fabs(theirs.toDouble());
        if (nearlyEqual(a, b))
            n = 1;
        else if (nearlyEqual(a, b * b))
            n = 2;
        else if (nearlyEqual(a, b * b * b))
            n = 3;
        else {
            const double ratio = std::log(a) / std::log(b);
            if (!std::isfinite(ratio) || !isNearlyInteger(ratio, 400))
                return 0;
            // Only a positive power divides out.
            n = std::max(0, static_cast<int>(std::lround(ratio)));
        }
    }

    // With n and c both −1 nothing limits the power, as for a base of 1, which would divide out
    // without end. That case is reported as no power.
    if (n == 0 || (n == -1 && c == -1))
        return 0;
    int p = n == -1 ? c : (c == -1 ? n : std::min(n, c));

    const bool termImaginary = mine.isImaginary();
    const bool baseImaginary = theirs.isImaginary();
    MNumber coefficient = mine;
    // Powers of i repeat every four steps. A real term can only give up an imaginary base in
    // multiples of 4, where i^p is 1, so 6 becomes 4. If both are imaginary, p is lowered to the
    // form 4m + 1, so 4 becomes 1; i^p is then i and cancels the i of the term.
    if (baseImaginary && !termImaginary) {
        p -= p % 4;
        if (p <= 0)
            return 0;
    } else if (baseImaginary && termImaginary) {
        p = ((p - 1) / 4) * 4 + 1;
        coefficient.clearImaginary();
    }

    for (int i = 0; i < baseCount; ++i) {
        MVariablePower factor = base.m_variables.factorAt(i);
        const int baseExponent = factor.exponent();
        const int exponent = m_variables.exponentOf(factor);
        if (exponent == 0)
            continue;
        // p was held to the smallest quotient, so this subtraction cannot carry an exponent past 0
        // to the other sign.
        factor.setExponent(exponent - p * baseExponent);
        m_variables.setExponent(factor);
    }

    // The coefficient divided by |base|^p; exactly when neither is a decimal.
    MNumber realBase = theirs;
    realBase.clearImaginary();
    MNumber realCoefficient = coefficient;
    realCoefficient.clearImaginary();
    MNumber result;
    bool exact = false;
    if (realCoefficient.kind() != MNumber::Decimal && realBase.kind() != MNumber::Decimal) {
        const MNumber divisor = numberPower(realBase, p);
        if (divisor.kind() != MNumber::Illegal) {
            result = realCoefficient.divide(divisor);
            exact = result.kind() != MNumber::Illegal;
        }
    }
    // This also catches an exact attempt that failed, for instance because numberPower() left the
    // number range. The quotient is then computed in doubles and stored as a decimal.
    if (!exact)
        result = MNumber(realCoefficient.toDouble() / std::pow(realBase.toDouble(), p), false);
    // An i that the base did not take is put back, since the division ran on real values.
    if (coefficient.isImaginary())
        result.setImaginary();
    m_coefficient = result;
    setState(NeedsNormalizing);
    normalize(standardMode);
    return p;
}

// Raises the coefficient and multiplies each exponent by n: (2x^3)^−2 becomes 1/4 · x^−6. The
// result is built in a local term and stored last, so out may be this term itself. An n of 0 gives
// 1 for every term, 0 included.
MTerm* MTerm::power(MTerm* out, int n) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    MTerm result;
    if (n == 0) {
        result = MTerm(1);
    } else {
        const int magnitude = n == INT_MIN ? INT_MAX : std::abs(n);
        MNumber coefficient = numberPower(t.m_coefficient, magnitude);
        if (n < 0)
            coefficient = MNumber(1).divide(coefficient);   // 0 to a negative power is illegal
        bool inRange = coefficient.kind() != MNumber::Illegal;
        MVariableList variables;
        for (int i = 0; i < t.m_variables.count() && inRange; ++i) {
            MVariablePower factor = t.m_variables.factorAt(i);
            // The product is formed in 64 bits because two int exponents can multiply past the int
            // range, as 100000 · 100000 does. One exponent out of range makes the whole result
            // illegal.
            const long long exponent = static_cast<long long>(factor.exponent()) * n;
            if (exponent > INT_MAX || exponent < INT_MIN) {
                inRange = false;
                break;
            }
            factor.setExponent(static_cast<int>(exponent));
            variables.append(factor);
        }
        if (!inRange) {
            // Failure has no return code. The caller recognizes it by the illegal coefficient,
            // which stands here without variables.
            result.m_coefficient = illegalNumber();
            result.setState(Normalized);
        } else {
            result.m_coefficient = coefficient;
            result.m_variables = variables;
            result.setState(NeedsNormalizing);
            result.normalize(standardMode);
        }
    }
    *out = result;
    return out;
}

// Spreads an exponent that may itself be an expression over the factors: (3ix^2)^a becomes 3^a ·
// i^a · x^(2·a). A real part of 1 adds no power of its own.
void MTerm::toPowerExpression(MExpression* out, const MExpression& exponent) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    MExpression result(1);
    MNumber real = t.m_coefficient;
    real.clearImaginary();
    if (!real.isInteger(1))
        result = MExpression::makePower(MExpression(MTerm(real)), exponent);
    if (t.m_coefficient.isImaginary())
        result.multiplyBy(MExpression::makePower(MExpression::imaginaryUnit, exponent));
    for (int i = 0; i < t.m_variables.count(); ++i) {
        MVariablePower factor = t.m_variables.factorAt(i);
        const int k = factor.exponent();
        // The exponent k moves into the product with the outer exponent, so the base must be left
        // with power 1; otherwise k would count twice.
        factor.setExponent(1);
        MTerm base(factor);
        base.normalize(standardMode);
        const MExpression power = MExpression::makePower(
            MExpression(base), MExpression::makeProduct(MExpression(k), exponent));
        result.multiplyBy(power);
    }
    *out = result;
}

// Writes the n-th root of this term as outside times the root of inside. For ∛(−54x^4) the number
// splits into 3 and 2, the sign goes out through the odd root, and x^4 gives x outside and x
// inside: −3x·∛(2x). With n below 1 both outputs stay untouched.
void MTerm::splitRoot(int n, MExpression* outside, MExpression* inside, const MSimplifyOptions* options,
                      bool besideNonReal) const
{
    if (n < 1)
        return;
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);

    MNumber real = t.m_coefficient;
    real.clearImaginary();
    const bool negative = real.isNegative();
    // The number is split by magnitude, and its sign is placed afterwards, because the right place
    // depends on n and on what stays under the root.
    if (negative)
        real.negate();
    MNumber outsideNumber, insideNumber;
    real.splitRoot(n, outsideNumber, insideNumber);
    if (t.m_coefficient.isImaginary() && insideNumber.kind() != MNumber::Illegal)
        insideNumber.setImaginary();

    // Term factors collect in these two terms; absolute values and i become further factors.
    MTerm outsideTerm(outsideNumber);
    MTerm insideTerm(insideNumber);
    // A variable left under the root decides the sign of what is inside: √(−12x³) is 2|x|·√(−3x)
    // (real for x ≤ 0), not 2i|x|·√(3x), which has the opposite sign there.
    bool variableLeftInside = false;
    for (int i = 0; i < t.m_variables.count(); ++i) {
        const int k = t.m_variables.factorAt(i).exponent();
        if (k < 0 || k % n != 0)
            variableLeftInside = true;
    }
    // The sign of a non-real radicand stays under the root: √(−6i) is −i·√(6i), not i·√(6i).
    const bool nonReal = t.m_coefficient.isImaginary() || besideNonReal;
    bool outsideTimesI = false;
    // ∛(−8) moves its sign outside as −2, and √(−4) becomes 2 times i. Other even roots keep the
    // minus inside: ∜(−16) has no such simple factor i, and a square root with a variable left
    // inside may still be real.
    if (negative) {
        if (nonReal)
            insideTerm.negate();
        else if (n == 2 && !variableLeftInside)
            outsideTimesI = true;
        else if (n % 2 == 0)
            insideTerm.negate();
        else
            outsideTerm.negate();
    }

    const bool bars = options == nullptr || options->absoluteValueBars != 0;
    QList<MExpression> absoluteFactors;
    for (int i = 0; i < t.m_variables.count(); ++i) {
        MVariablePower factor = t.m_variables.factorAt(i);
        const int k = factor.exponent();
        // Division truncates towards 0, so the split into q and r below is meant for k ≥ 0 only.
        if (k < 0) {
            // A negative power stays whole under the root.
            insideTerm.multiplyBy(MTerm(factor));
            continue;
        }
        // Beside a non-real value only x^k ≥ 0 leaves the root: ∛(8i·x³) is not 2x·∛i for x < 0.
        int q = k / n;
        // With n = 3, x^3 stays inside whole, while x^6 may still leave as x^2, which is never
        // negative for real x.
        if (nonReal && n % 2 != 0 && q % 2 != 0)
            --q;
        // The remainder is taken after q may have dropped, so it can reach n or more: k = 9 and n
        // = 3 beside a non-real value give q = 2 and r = 3.
        const int r = k - q * n;
        if (q > 0) {
            MVariablePower taken(factor);
            taken.setExponent(q);
            // An even root is not negative, but an odd power taken out of it can be: √(x^2) is
            // |x|, while √(x^4) is x^2 and needs no bars. Without options the bars are on.
            if (q % 2 != 0 && n % 2 == 0 && bars) {
                MExpression bar;
                makeUnaryNode(bar, KindAbsoluteValue, MExpression(MTerm(taken)));
                absoluteFactors.append(bar);
            } else {
                outsideTerm.multiplyBy(MTerm(taken));
            }
        }
        if (r > 0) {
            MVariablePower left(factor);
            left.setExponent(r);
            insideTerm.multiplyBy(MTerm(left));
        }
    }

    MExpression outsideResult{outsideTerm};
    if (outsideTimesI)
        outsideResult.multiplyBy(MExpression::imaginaryUnit);
    for (const MExpression& bar : absoluteFactors)
        outsideResult.multiplyBy(bar);
    *outside = outsideResult;
    *inside = MExpression(insideTerm);
}

void MTerm::rootComplement(MExpression* out, int n) const
{
    if (n < 1)
        return;
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    if (t.m_coefficient.kind() != MNumber::Integer || t.m_coefficient.isImaginary()) {
        MExpression radicand = MExpression::makePower(MExpression(t), MExpression(n - 1));
        MExpression::makeRoot(out, MExpression(n), radicand);
        return;
    }
    MNumber coefficient(1);
    // 0 is already a perfect power: it needs no further factor.
    const long long magnitude = std::llabs(static_cast<long long>(t.m_coefficient.intValue()));
    forEachPrimeFactor(magnitude, [&](int p, int m) {
        coefficient.multiplyBy(numberPower(MNumber(p), n - m % n));
    });
    MTerm result(coefficient);
    result.m_variables = t.m_variables.rootComplement(n);
    result.setState(NeedsNormalizing);
    result.normalize(standardMode);
    *out = MExpression(result);
}

// The coefficient takes no part: the result starts from 1 and receives only the divided exponents.
// A false return leaves out untouched.
bool MTerm::variablesRootOf(int n, MTerm* out) const
{
    MVariableList root;
    if (n < 1 || !m_variables.divideExponents(n, root))
        return false;
    MTerm result(1);
    result.m_variables = root;
    result.setState(NeedsNormalizing);
    result.normalize(standardMode);
    *out = result;
    return true;
}

bool MTerm::hasPowerFactor(int n) const
{
    if (n < 1)
        return false;
    if (m_coefficient.hasPowerFactor(n))
        return true;
    // The list is asked through a copy, so the call cannot change this const term.
    MVariableList copy(m_variables);
    return copy.hasPowerFactor(n);
}

// Finds r with base^r equal to this term. For 8x^3 against 4x^2 the exponents give 3/2, and log 8
// / log 4 confirms 1.5. Imaginary terms are turned down, and a false return leaves out untouched.
bool MTerm::exponentRelativeTo(const MTerm& base, MExpression* out) const
{
    MTerm scratchA, scratchB;
    const MTerm& t = normalizedView(scratchA);
    const MTerm& b = base.normalizedView(scratchB);
    if (t.isImaginary() || b.isImaginary())
        return false;
    // Equal counts are needed as well as the loop below, which looks only at the variables of base
    // and would not notice an extra one in this term.
    if (t.variableCount(false, false) != b.variableCount(false, false))
        return false;

    // The first variable sets r and each later one must agree with it: x^2y^3 against xy fails,
    // since 2 and 3 differ.
    MNumber r(1);
    MVariableList mine(t.m_variables);
    for (int i = 0; i < b.m_variables.count(); ++i) {
        MVariablePower factor = b.m_variables.factorAt(i);
        const int baseExponent = factor.exponent();
        const int exponent = mine.exponentOf(factor);
        if (baseExponent == 0 || exponent == 0)
            return false;
        MNumber ratio(exponent, baseExponent, false, false);
        ratio.reduce();
        if (i == 0)
            r = ratio;
        else if (!r.equals(ratio))
            return false;
    }

    // A coefficient of 1 has logarithm 0 and would make the ratio useless, so it is matched
    // separately. Elsewhere a negative coefficient yields NaN and is turned down by the finiteness
    // test.
    const bool mineOne = t.m_coefficient.isInteger(1);
    const bool baseOne = b.m_coefficient.isInteger(1);
    if (mineOne != baseOne)
        return false;
    if (!mineOne) {
        const double ratio = std::log(t.m_coefficient.toDouble()) / std::log(b.m_coefficient.toDouble());
        if (!std::isfinite(ratio) || !nearlyEqual(ratio, r.toDouble()))
            return false;
    }

    MExpression result{MTerm(r)};
    result.simplify(SIMPLIFY_STANDARD);
    *out = result;
    return true;
}

// Writes −12x^2 as −1 · 2^2 · 3 · x^2 with exponentForm, and as −1 · 2 · 2 · 3 · x · x without it.
// Zero, fractions, decimals, imaginary coefficients and a bare 1 or −1 come back as the normalized
// term.
void MTerm::primeFactorization(MExpression* out, bool exponentForm) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    const MNumber& c = t.m_coefficient;
    if (c.kind() != MNumber::Integer || c.isImaginary() || c.isZero()
        || ((c.isInteger(1) || c.isInteger(-1)) && t.m_variables.count() == 0)) {
        *out = MExpression(t);
        return;
    }

    // Each group is one flat product of its factors.
    auto appendFactor = [](MExpression& group, bool& empty, const MExpression& factor) {
        if (empty)
            group = factor;
        else
            group.multiplyBy(factor);
        empty = false;
    };

    MExpression primes;
    bool noPrimes = true;
    const long long magnitude = std::llabs(static_cast<long long>(c.intValue()));
    forEachPrimeFactor(magnitude, [&](int p, int m) {
        if (exponentForm && m > 1) {
            appendFactor(primes, noPrimes, MExpression::makePower(MExpression(p), MExpression(m)));
        } else {
            for (int j = 0; j < m; ++j)
                appendFactor(primes, noPrimes, MExpression(p));
        }
    });

    MExpression variables;
    bool noVariables = true;
    for (int i = 0; i < t.m_variables.count(); ++i) {
        const MVariablePower factor = t.m_variables.factorAt(i);
        const int k = factor.exponent();
        if ((exponentForm && k > 1) || k < 1) {
            // A negative power stays one factor.
            appendFactor(variables, noVariables, MExpression(MTerm(factor)));
        } else {
            MVariablePower single(factor);
            single.setExponent(1);
            for (int j = 0; j < k; ++j)
                appendFactor(variables, noVariables, MExpression(MTerm(single)));
        }
    }

    MExpression result;
    bool empty = true;
    for (int g = 0; g < 2; ++g) {
        const bool none = g == 0 ? noPrimes : noVariables;
        if (none)
            continue;
        MExpression group = g == 0 ? primes : variables;
        // The sign goes before the first group that exists. For −x^2 there are no primes, so the
        // −1 lands in front of the variables.
        if (empty && c.isNegative())
            group = MExpression::makeProduct(MExpression(-1), group);
        if (empty)
            result = group;
        else
            result = MExpression::makeProduct(result, group);
        empty = false;
    }
    *out = result;
}

// Replaces letter in a copy of the term and leaves the original alone: 3x^2 with 5 for x becomes 3
// · 5^2. Without the letter, out receives the normalized copy.
void MTerm::substitute(MExpression* out, char letter, const MExpression& replacement, bool omitUnitFactor) const
{
    MTerm rest(*this);
    if (rest.m_variables.hasSubscripts()) {
        rest.m_variables.substituteInSubscripts(letter, replacement, omitUnitFactor ? 1 : 0);
        rest.setState(NeedsNormalizing);
    }
    // The exponent is read only after subscripts are replaced and the copy is normalized, since
    // the replacement can change which factors are alike.
    rest.normalize(standardMode);
    const int k = rest.exponentOfVariable(letter);

    MExpression value;
    if (k != 0) {
        rest.setExponent(letter, 0);
        value = k == 1 ? replacement : MExpression::makePower(replacement, MExpression(k));
    } else if (letter == 'i' && rest.isImaginary()) {
        MNumber coefficient = rest.coefficient();
        coefficient.clearImaginary();
        rest.setCoefficient(coefficient);
        rest.normalize(standardMode);
        value = replacement;
    } else {
        *out = MExpression(rest);
        return;
    }

    if (omitUnitFactor && rest.equals(MTerm::one))
        *out = value;
    else
        *out = MExpression::makeProduct(MExpression(rest), value);
}

// Outside 301 to 399 this is the plain rule: 3x^4 becomes 12x^3. The other modes give deliberately
// different terms: 301 gives 12x^4, 302 gives 12x, 303 gives 3x^3, 304 gives 9x^3, and 305 to 399
// keep x^4 under a random coefficient.
void MTerm::derivativeByPowerRule(char code, int mode)
{
    normalize(standardMode);
    const int k = exponentOfVariable(code);
    // A term without the variable becomes 0, or a random number in modes 301 to 399.
    if (k == 0) {
        *this = MTerm(mode >= 301 && mode <= 399 ? randomInt(-10, 10, true) : 0);
        setState(Normalized);
        return;
    }
    if (mode == 301) {
        m_coefficient.multiplyBy(MNumber(k));
    } else if (mode == 302) {
        m_coefficient.multiplyBy(MNumber(k));
        m_variables.setExponent(code, 1);
    } else if (mode == 303) {
        m_variables.setExponent(code, k - 1);
    } else if (mode == 304) {
        m_coefficient.multiplyBy(MNumber(k - 1));
        m_variables.setExponent(code, k - 1);
        setState(NeedsNormalizing);
        normalize(600);
        return;
    } else if (mode >= 305 && mode <= 399) {
        m_coefficient = MNumber(randomInt(-10, 10, true));
    } else {
        m_coefficient.multiplyBy(MNumber(k));
        m_variables.setExponent(code, k - 1);
    }
    // The term is left for a later normalize(): with k = 1 an exponent of 0 may still stand in the
    // list. Only the constant case and mode 304 return before this.
    setState(NeedsNormalizing);
}

// Splits x^5 into x, kept here, and 5 in out. It needs a coefficient of 1 and a single variable
// whose power is not 1. A false return leaves out alone, though the term has been normalized.
bool MTerm::splitOffExponent(MExpression* out)
{
    normalize(standardMode);
    if (!m_coefficient.isInteger(1) || m_variables.count() != 1)
        return false;
    MVariablePower factor = m_variables.factorAt(0);
    const int k = factor.exponent();
    if (k == 1)
        return false;
    *out = MExpression(k);
    factor.setExponent(1);
    m_variables.setExponent(factor);
    setState(Normalized);
    return true;
}
