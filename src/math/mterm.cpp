/*
 * Implements the arithmetic, comparison and queries of a single monomial. Most operations work on
 * the coefficient and the variable list separately, mark the term as needing normalisation and
 * then call normalize(), which folds powers of i into the coefficient and tidies both parts. Const
 * methods that depend on normal form go through normalizedView(), which copies into a scratch term
 * only when needed. The state and the cached box are shared by all of this: code that changes the
 * value must drop the box, and must reset the state through setState() if normal form may be lost.
 */
#include "mterm.h"

#include "carchive.h"
#include "checksums.h"
#include "roundingfunctions.h"
#include "simplifywork.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

// The constants without variables are built at compile time. The letter e needs a heap-allocated
// factor, so it is built before every other static of default priority (which may copy it).
constinit const MTerm MTerm::zero(ConstantTag{}, 0, false);
constinit const MTerm MTerm::one(ConstantTag{}, 1, false);
constinit const MTerm MTerm::minusOne(ConstantTag{}, -1, false);
// The unit is the coefficient 1 with its imaginary flag set, not a variable i, so it is in normal
// form from the start.
constinit const MTerm MTerm::imaginaryUnit(ConstantTag{}, 1, true);
[[gnu::init_priority(101)]] const MTerm MTerm::constantE('e', 1);

namespace {

// The largest prime below 2^32.
constexpr std::uint32_t hashModulus = 4294967291u;

// An integer that normal form leaves as it is (an imaginary zero is not demoted yet).
bool isNormalInteger(const MNumber& number)
{
    // Other kinds of number are left to normalize() even if they are already reduced; that costs
    // one extra pass but cannot give a wrong state.
    return number.kind() == MNumber::Integer && !(number.isZero() && number.isImaginary());
}

// A subscript makes a different variable: e with a subscript is not Euler's number, so the code
// alone is not enough to recognise a constant.
bool isPlainVariable(const MVariablePower& factor, char code)
{
    return factor.code() == code && !factor.subscript();
}

} // namespace

// Construction -------------------------------------------------------------------------------------

MTerm::MTerm(const MNumber& coefficient)
    : m_coefficient(coefficient), m_state(isNormalInteger(coefficient) ? Normalized : NeedsNormalizing)
{
}

MTerm::MTerm(const MNumber& coefficient, const MVariablePower& factor) : m_coefficient(coefficient)
{
    m_variables.append(factor);
    // A zero coefficient or exponent still has to be tidied away.
    const bool normal = isNormalInteger(coefficient) && !coefficient.isZero() && factor.code() != 'i'
        && !factor.subscript() && factor.exponent() > 0;
    // The test is cautious. A term wrongly marked Normalized would stay as it is, since
    // normalize() returns at once for it: 2 times i^2 has to be marked NeedsNormalizing to become
    // -2.
    m_state = normal ? Normalized : NeedsNormalizing;
}

MTerm::MTerm(const MVariablePower& factor) : m_state(NeedsNormalizing)
{
    m_variables.append(factor);
}

MTerm::MTerm(char letter, int exponent)
{
    if (!isAsciiLetter(letter) || letter == 'i') {
        // The state keeps its default Normalized, which fits a bare 0 without variables.
        m_coefficient.setInteger(0);
        return;
    }
    // x^0 is the constant 1.
    if (exponent != 0)
        m_variables.append(MVariablePower(letter, exponent));
    // Only the list needs work: the coefficient is an integer and i was refused above, so the
    // default state Normalized holds.
    m_variables.normalize(standardMode);
}

MTerm::MTerm(int specialCode, int exponent, int coefficient)
{
    if (!isSpecialCode(specialCode)) {
        m_coefficient.setInteger(0);
        return;
    }
    m_coefficient.setInteger(coefficient);
    // A zero coefficient or exponent leaves no factor behind, so 0 times a power is plain 0 and a
    // zeroth power is the coefficient alone.
    if (coefficient != 0 && exponent != 0)
        m_variables.append(MVariablePower(char(specialCode), exponent));
    m_variables.normalize(standardMode);
}

MTerm::MTerm(const MTerm& a, const MTerm& b)
{
    // a divided by the common factor: the coefficients in their smallest ratio, the shared
    // variable powers gone.
    MTerm aRest(a);
    // Both rests are copies because reducing the ratio and cancelling the variables change both
    // sides; only the rest of a is used afterwards.
    MTerm bRest(b);
    aRest.m_coefficient.reduceRatio(bRest.m_coefficient);
    aRest.m_variables.cancelCommon(bRest.m_variables);
    aRest.setState(NeedsNormalizing);
    aRest.normalize(standardMode);

    MTerm factor;
    // Dividing a by its own rest leaves the common factor. For 6x²y and 4xy³ the ratio 6:4 becomes
    // 3:2, the rest of a is 3x, and 6x²y / 3x = 2xy.
    if (a.divideIfExact(aRest, &factor))
        assign(factor);
    if (m_coefficient.isNegative())
        negate();
}

MTerm::MTerm(const MTerm& other)
    : MPrintable(), m_coefficient(other.m_coefficient), m_variables(other.m_variables), m_state(other.m_state),
      m_sizeCached(other.m_sizeCached), m_sizeBox(other.m_sizeBox)
{
}

// The cached box moves along with the content it was measured for, so the new term need not be
// measured again.
MTerm::MTerm(MTerm&& other) noexcept
    : MPrintable(), m_coefficient(other.m_coefficient), m_variables(std::move(other.m_variables)),
      m_state(other.m_state), m_sizeCached(other.m_sizeCached), m_sizeBox(other.m_sizeBox)
{
}

MTerm::~MTerm() = default;

void MTerm::copyFrom(const MTerm& other)
{
    m_coefficient = other.m_coefficient;
    m_variables.assign(other.m_variables);
    m_state = other.m_state;
    m_sizeCached = other.m_sizeCached;
    m_sizeBox = other.m_sizeBox;
}

void MTerm::assign(MTerm& other)
{
    // The move assignment operator has no self test of its own and relies on this one; without it
    // the term's own list would be handed to itself.
    if (&other == this)
        return;
    m_coefficient = other.m_coefficient;
    m_state = other.m_state;
    m_sizeCached = other.m_sizeCached;
    m_sizeBox = other.m_sizeBox;
    m_variables.moveAssign(other.m_variables);
}

// Archive ------------------------------------------------------------------------------------------

void MTerm::store(CArchive& ar) const
{
    m_coefficient.store(ar);
    m_variables.store(ar);
    ar.writeInt32(m_state);
}

void MTerm::load(CArchive& ar)
{
    // The fields have to be read in the order in which store() writes them.
    m_coefficient.load(ar);
    m_variables.load(ar);
    // Any state but "normalised" only means the term is normalised again before use.
    m_state = ar.readInt32() == Normalized ? Normalized : NeedsNormalizing;
    // The box measured for the former content no longer fits.
    m_sizeCached = 0;
}

// Helpers ------------------------------------------------------------------------------------------

const MTerm& MTerm::normalizedView(MTerm& scratch) const
{
    // The result refers either to this term or to scratch, so scratch must outlive it and must not
    // be reused while the view is still needed.
    if (m_state == Normalized)
        return *this;
    scratch.copyFrom(*this);
    scratch.normalize(standardMode);
    return scratch;
}

void MTerm::cancelledCopies(const MTerm& divisor, MTerm& dividend, MTerm& rest) const
{
    // One scratch serves both views because each is copied out before the next one is made.
    MTerm scratch;
    dividend.copyFrom(normalizedView(scratch));
    rest.copyFrom(divisor.normalizedView(scratch));
    dividend.cancelCommon(rest);
}

void MTerm::divideInto(const MTerm& divisor, MTerm* out) const
{
    Q_ASSERT(out);
    MTerm ownScratch;
    MTerm divisorScratch;
    const MTerm& dividend = normalizedView(ownScratch);
    const MTerm& by = divisor.normalizedView(divisorScratch);

    // The quotient is built apart and handed over last, so out may be this term or the divisor
    // without disturbing the operands while they are read.
    MTerm quotient(dividend);
    MVariableList divisorVariables(by.m_variables);
    quotient.m_coefficient = dividend.m_coefficient.divide(by.m_coefficient);
    // Whatever does not cancel stays in divisorVariables and is dropped with it. Callers therefore
    // check first that the divisor's variables all cancel.
    quotient.m_variables.cancelCommon(divisorVariables);
    quotient.setState(NeedsNormalizing);
    quotient.normalize(standardMode);
    out->assign(quotient);
}

// Comparison ---------------------------------------------------------------------------------------

bool MTerm::equals(const MTerm& other) const
{
    // Terms written alike are equal without the normalised copies, whose subscripts would each be
    // simplified again.
    if (m_coefficient.equals(other.m_coefficient) && m_variables.isWrittenAlike(other.m_variables))
        return true;
    // Each normalised comparison compares the subscripts again, with their own normalised copies: work
    // that grows exponentially with their nesting. Past the work bound only terms written alike are equal.
    SimplifyWorkScope::chargeStep();
    // Past the bound, false means only that equality was not established, not that the terms
    // differ.
    if (SimplifyWorkScope::exhausted())
        return false;
    // Two scratches are needed here, since both views are in use at the same time.
    MTerm ownScratch;
    MTerm otherScratch;
    const MTerm& a = normalizedView(ownScratch);
    const MTerm& b = other.normalizedView(otherScratch);
    return a.m_coefficient.equals(b.m_coefficient) && a.m_variables.equals(b.m_variables);
}

bool MTerm::isLikeTerm(const MTerm& other) const
{
    // Two normalised terms need no scratch copies (sums compare thousands of pairs).
    if (m_state == Normalized && other.m_state == Normalized)
        return m_coefficient.sameImaginary(other.m_coefficient) && m_variables.equals(other.m_variables);
    MTerm ownScratch;
    MTerm otherScratch;
    const MTerm& a = normalizedView(ownScratch);
    const MTerm& b = other.normalizedView(otherScratch);
    return a.m_coefficient.sameImaginary(b.m_coefficient) && a.m_variables.equals(b.m_variables);
}

bool MTerm::isDivisibleBy(const MTerm& divisor) const
{
    // Nothing divides by zero (a decimal dividend would otherwise pass the decimal rule below).
    if (divisor.m_coefficient.isZero())
        return false;
    MTerm dividend;
    MTerm rest;
    // What is left of the divisor decides. 6x² by 3x leaves 1 and divides; 3x by 2x leaves 2 and
    // does not, unless one of the coefficients is a decimal.
    cancelledCopies(divisor, dividend, rest);
    if (rest.equals(one) || rest.equals(minusOne))
        return true;
    const bool decimal = dividend.m_coefficient.kind() == MNumber::Decimal || rest.m_coefficient.kind() == MNumber::Decimal;
    return decimal && rest.m_variables.count() == 0;
}

bool MTerm::containsVariablesOf(const MTerm& other) const
{
    MTerm ownScratch;
    MTerm otherScratch;
    // Cancelling changes both lists, so it runs on copies.
    MVariableList own(normalizedView(ownScratch).m_variables);
    MVariableList rest(other.normalizedView(otherScratch).m_variables);
    own.cancelCommon(rest);
    return rest.count() == 0;
}

// Calculation --------------------------------------------------------------------------------------

void MTerm::normalize(int mode)
{
    // The state is trusted here without looking at the content, so code that edits a field
    // directly has to reset it for this pass to happen.
    if (m_state == Normalized)
        return;
    if (m_coefficient.isZero()) {
        m_coefficient.setInteger(0);
        m_variables.clear();
    } else {
        // This first pass comes before the search for i, so that the exponent read below belongs
        // to a tidied list.
        m_variables.normalize(mode);
        // Positive powers of i fold into the coefficient; negative ones stay variables.
        MVariablePower unit('i', 0);
        const int k = m_variables.exponentOf(unit);
        if (k > 0) {
            // Powers of i repeat every four: i^7 has remainder 3 and gives -i, i^6 has remainder 2
            // and gives -1, and i^8 leaves the coefficient alone.
            switch (k % 4) {
            case 1:
                m_coefficient.multiplyBy(MNumber::imaginaryUnit);
                break;
            case 2:
                m_coefficient.negate();
                break;
            case 3:
                m_coefficient.negate();
                m_coefficient.multiplyBy(MNumber::imaginaryUnit);
                break;
            default:
                break;
            }
            m_variables.setExponent('i', 0);
        }
    }
    // Reduction follows the folding because multiplying by the unit or negating changes the
    // coefficient.
    m_coefficient.reduce();
    // Removing i edits the list after its first pass, so it is normalised once more.
    m_variables.normalize(mode);
    setState(Normalized);
}

void MTerm::multiplyBy(const MTerm& other)
{
    // Zero is settled before any variable work; the result is already in normal form.
    if (m_coefficient.isZero() || other.m_coefficient.isZero()) {
        m_coefficient.setInteger(0);
        m_variables.clear();
        setState(Normalized);
        return;
    }
    m_coefficient.multiplyBy(other.m_coefficient);
    if (other.m_variables.count() > 0)
        m_variables.multiplyBy(other.m_variables);
    setState(NeedsNormalizing);
    normalize(standardMode);
}

MTerm MTerm::product(const MTerm& a, const MTerm& b)
{
    // No early exit for zero here: normalize() clears the variables when the coefficient has
    // become 0.
    MTerm result(a);
    result.m_coefficient.multiplyBy(b.m_coefficient);
    if (b.m_variables.count() > 0)
        result.m_variables.multiplyBy(b.m_variables);
    result.setState(NeedsNormalizing);
    result.normalize(standardMode);
    return result;
}

bool MTerm::addLikeTerm(const MTerm& other)
{
    // This happens before the sum is tried, so even a call that returns false can leave the term
    // rewritten in normal form, with the same value.
    normalize(standardMode);
    MTerm scratch;
    const MTerm& addend = other.normalizedView(scratch);
    if (!m_coefficient.addTo(addend.m_coefficient))
        return false;
    // The sum may be 0, as for 3x and -3x, and the variables must then go.
    setState(NeedsNormalizing);
    normalize(standardMode);
    return true;
}

bool MTerm::negate()
{
    const bool negated = m_coefficient.negate();
    // The value changed, so the measured box did too; normal form is kept.
    m_sizeCached = 0;
    return negated;
}

void MTerm::cancelCommon(MTerm& other)
{
    // As a fraction, 6x² over 4xy becomes 3x over 2y: the coefficients shrink to their smallest
    // ratio and the shared x is removed from both sides.
    m_coefficient.reduceRatio(other.m_coefficient);
    m_variables.cancelCommon(other.m_variables);
    setState(NeedsNormalizing);
    other.setState(NeedsNormalizing);
    normalize(standardMode);
    other.normalize(standardMode);
}

bool MTerm::divideIfExact(const MTerm& divisor, MTerm* out) const
{
    if (!isDivisibleBy(divisor))
        return false;
    divideInto(divisor, out);
    return true;
}

bool MTerm::divideIfVariablesCancel(const MTerm& divisor, MTerm* out) const
{
    // Unlike isDivisibleBy(), this puts no condition on the coefficients besides a non-zero
    // divisor, so 3x by 2x is accepted and gives 3/2.
    if (divisor.m_coefficient.isZero() || !containsVariablesOf(divisor))
        return false;
    divideInto(divisor, out);
    return true;
}

// Setters ------------------------------------------------------------------------------------------

void MTerm::setCoefficient(const MNumber& number)
{
    // The variables stay even if the number is 0; the next normalize() clears them.
    m_coefficient = number;
    setState(NeedsNormalizing);
}

void MTerm::makeCoefficientUnit()
{
    // An integer 1, real or imaginary, is already normal, so the state can stay and only the box
    // is dropped.
    m_coefficient = MNumber(1, m_coefficient.isImaginary());
    m_sizeCached = 0;
}

void MTerm::keepRealCoefficient()
{
    m_coefficient.clearImaginary();
    m_variables.clear();
    setState(NeedsNormalizing);
}

bool MTerm::setExponent(const MVariablePower& factor)
{
    const bool changed = m_variables.setExponent(factor);
    if (changed)
        m_sizeCached = 0;
    return changed;
}

bool MTerm::setExponent(char code, int exponent)
{
    return setExponent(MVariablePower(code, exponent));
}

bool MTerm::markNormalized(bool flag)
{
    // Writes the field directly instead of calling setState(), so the cached box survives. The
    // caller vouches for the state, because normalize() skips a term marked Normalized.
    m_state = flag ? Normalized : NeedsNormalizing;
    return m_variables.hasSubscripts();
}

// Queries ------------------------------------------------------------------------------------------

int MTerm::variableCount(bool excludeE, bool excludePi) const
{
    return m_variables.countVariables(excludeE, excludePi);
}

bool MTerm::isConstant(bool excludePi, bool excludeE) const
{
    // The two flags change places here: variableCount() takes e first, isConstant() takes π first.
    return variableCount(excludeE, excludePi) == 0;
}

bool MTerm::hasVariables(bool countImaginary) const
{
    return m_variables.count() > 0 || (countImaginary && m_coefficient.isImaginary());
}

bool MTerm::isImaginary() const
{
    // Normalising first matters because a factor i may still stand in the variable list, where the
    // coefficient's flag does not show it.
    MTerm scratch;
    return normalizedView(scratch).m_coefficient.isImaginary();
}

bool MTerm::equalsInteger(int n) const
{
    // The term is judged as it is written, without normalising: i² still has a variable and does
    // not count as -1 here.
    return m_variables.count() == 0 && m_coefficient.isInteger(n);
}

bool MTerm::isRealInteger() const
{
    return m_variables.count() == 0 && m_coefficient.isReal() && m_coefficient.kind() == MNumber::Integer;
}

bool MTerm::integerValue(int* out) const
{
    if (!isRealInteger())
        return false;
    *out = m_coefficient.intValue();
    return true;
}

bool MTerm::isNonNegative() const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    const MNumber& c = t.m_coefficient;
    // Even exponents keep a real product from turning negative, so 4x² passes while -4x² and x do
    // not. Illegal coefficients are turned down explicitly.
    return c.isReal() && c.kind() != MNumber::Illegal && !c.isNegative() && t.m_variables.allExponentsEven();
}

bool MTerm::hasNoPiOrE(bool realOnly) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    if (t.m_coefficient.isImaginary())
        return false;
    if (realOnly)
        return true;
    return t.exponentOfVariable('e') <= 0 && t.exponentOfVariable(char(SpecialPi)) <= 0;
}

int MTerm::exponentOfVariable(char code) const
{
    // Summed over every plain factor of the code, which is the exponent after normalisation.
    unsigned sum = 0;
    // A list not yet merged can hold x² and x³ separately, which gives 5. The unsigned sum wraps
    // on overflow, where signed addition would be undefined.
    for (int i = 0; i < m_variables.count(); ++i) {
        const MVariablePower factor = m_variables.factorAt(i);
        if (isPlainVariable(factor, code))
            sum += unsigned(factor.exponent());
    }
    return int(sum);
}

int MTerm::exponentSum(bool excludeE) const
{
    return m_variables.exponentSum(excludeE);
}

char MTerm::highestPowerCode(bool excludeE) const
{
    return m_variables.highestPower(excludeE).code();
}

bool MTerm::highestPowerFactor(MVariablePower* out, bool excludeE) const
{
    const MVariablePower factor = m_variables.highestPower(excludeE);
    if (factor.exponent() <= 0)
        return false;
    *out = factor;
    return true;
}

void MTerm::largestMagnitude(double* out) const
{
    // Starting from an absolute value means negative exponents have no effect: 2x^-5 gives 2,
    // while 2x^5 gives 5.
    double largest = std::fabs(m_coefficient.toDouble());
    for (int i = 0; i < m_variables.count(); ++i)
        largest = std::max(largest, double(m_variables.factorAt(i).exponent()));
    *out = largest;
}

bool MTerm::hasPlainVariable(char code) const
{
    return m_variables.containsPlain(code);
}

void MTerm::letters(int* count, char* out)
{
    m_variables.letters(count, out, false, false);
}

MVariablePower* MTerm::variableFactors(int* count, bool keepExponents) const
{
    MTerm scratch;
    MVariablePower* factors = normalizedView(scratch).m_variables.factorArray(count, false, false, false);
    // Negative exponents become 1 as well, so the result lists which variables occur and not their
    // powers. Without variables the count is 0 and the loop does not touch the null array.
    if (!keepExponents) {
        for (int i = 0; i < *count; ++i)
            factors[i].setExponent(1);
    }
    return factors;
}

MTerm MTerm::variablePart(bool dropE, bool dropPi) const
{
    MTerm scratch;
    MTerm part(normalizedView(scratch));
    // Sign and size go with the coefficient: -3πx² without π gives x². A zero term has no
    // variables once normalised, so its variable part is 1.
    part.m_coefficient = MNumber::one;
    if (dropE)
        part.m_variables.setExponent('e', 0);
    if (dropPi)
        part.m_variables.setExponent(char(SpecialPi), 0);
    part.setState(NeedsNormalizing);
    part.normalize(standardMode);
    return part;
}

MTerm MTerm::constantPart(bool dropPi, bool dropE) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    MTerm part(t.m_coefficient);
    // Everything but the wanted constants is left out, negative powers of them included: 3π²x/e
    // gives 3π². Note that the flags come in the opposite order to variablePart().
    for (int i = 0; i < t.m_variables.count(); ++i) {
        const MVariablePower factor = t.m_variables.factorAt(i);
        const bool kept = factor.exponent() > 0
            && ((!dropPi && isPlainVariable(factor, char(SpecialPi))) || (!dropE && isPlainVariable(factor, 'e')));
        if (kept)
            part.m_variables.append(factor);
    }
    part.setState(NeedsNormalizing);
    part.normalize(standardMode);
    return part;
}

bool MTerm::isFlat() const
{
    return m_variables.isFlat();
}

bool MTerm::subscriptsContain(int k) const
{
    return m_variables.subscriptsContain(k);
}

int MTerm::displayFactorCount() const
{
    // A coefficient of 1 is not counted beside variables, so 3x counts 2 and x counts 1; the
    // constant 1 is raised from 0 to 1 below.
    const int count = m_variables.count() + (m_coefficient.equals(MNumber::one) ? 0 : 1);
    return std::max(count, 1);
}

std::uint32_t MTerm::hashValue() const
{
    // The coefficient's hash is the base and the rotated hash of the variables the exponent. Both
    // come from the fields as they stand, without a normalised copy.
    return powMod(m_coefficient.hashValue(), rotateRight(int(m_variables.hashValue()), 5), hashModulus);
}

bool MTerm::approximate(double* out, char variable, double value) const
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    if (t.m_coefficient.isImaginary() || t.m_coefficient.kind() == MNumber::Illegal)
        return false;

    int eExponent = 0;
    int piExponent = 0;
    int variableExponent = 0;
    // Each exponent is assigned, not summed, which relies on the normalised list having merged
    // equal factors. The test for e comes first, so naming e as the variable still uses Euler's
    // number and ignores value.
    for (int i = 0; i < t.m_variables.count(); ++i) {
        const MVariablePower factor = t.m_variables.factorAt(i);
        if (isPlainVariable(factor, 'e'))
            eExponent = factor.exponent();
        else if (isPlainVariable(factor, char(SpecialPi)))
            piExponent = factor.exponent();
        else if (variable != 0 && isPlainVariable(factor, variable))
            variableExponent = factor.exponent();
        else
            return false;   // a free variable
    }

    // e^0 and pi^0 are 1: skipping them gives the same bits.
    double result = eExponent != 0 ? std::exp(double(eExponent)) : 1.0;
    if (piExponent != 0)
        result *= std::pow(std::numbers::pi, double(piExponent));
    // The order of these multiplications affects rounding, so rearranging them may change the last
    // bits of the result.
    result *= t.m_coefficient.toDouble();
    // pow(v, 1) is v exactly.
    if (variableExponent == 1)
        result *= value;
    else if (variableExponent != 0)
        result *= std::pow(value, double(variableExponent));
    // x^-1 at x = 0, or a value beyond the double range.
    if (!std::isfinite(result))
        return false;
    *out = result;
    return true;
}

// Printable slots ----------------------------------------------------------------------------------

bool MTerm::supportsNotation(int notation)
{
    return m_coefficient.supportsNotation(notation) && m_variables.supportsNotation(notation);
}

QList<MPrintable*> MTerm::childPrintables()
{
    return m_variables.childPrintables();
}

MNumber MTerm::normalizedCoefficient() const
{
    // The coefficient is returned by value because the normalised copy below ends with the call.
    if (isNormalized())
        return coefficient();
    MTerm copy(*this);
    copy.normalize();
    return copy.coefficient();
}
