// Read-only tests on expression trees that the simplifier, the solvers, the writers and the
// generators ask before they rewrite, print or accept an expression. None of them changes the
// expression; the few that simplify work on copies.

#include "mexpression.h"

#include "mevaluation.h"
#include "mexpvector.h"
#include "mintegral.h"
#include "mmatrix.h"
#include "mnumber.h"
#include "msummation.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "mvectorvar.h"
#include "roundingfunctions.h"

#include <cmath>

namespace {

bool isPlainFactor(const MVariablePower& factor, int code)
{
    // The code is narrowed to char so that it compares like with like. A subscripted letter is a
    // different variable and never matches.
    return factor.code() == char(code) && !factor.subscript();
}

// The term, or a normalised copy of it in scratch.
const MTerm& normalizedTerm(const MTerm& term, MTerm& scratch)
{
    // The result may refer to scratch, so scratch has to outlive every use of it.
    if (term.isNormalized())
        return term;
    scratch = term;
    scratch.normalize();
    return scratch;
}

// Real for every real value of the variables where it is defined, principal values assumed: √x and
// ln x are not (i√5 at x = −5), |√x| and √(x² + 1) are. Cautious: false when unsure.
bool realForAllValues(const MExpression& e)
{
    switch (e.kind()) {
    case KindTerm:
        // The imaginary unit can sit in the coefficient or appear as the variable i, so both
        // places are checked.
        return !e.term().isImaginary() && e.term().exponentOfVariable('i') == 0;
    case KindAbsoluteValue:
    case KindNorm:
        // Real whatever the operand is, so the operand is not examined.
        return true;
    case KindSum:
    case KindProduct:
    case KindQuotient:
        break;
    case KindPower: {
        if (e.operands().count() != 2)
            return false;
        const MExpression& base = *e.operands().at(0);
        const MExpression& exponent = *e.operands().at(1);
        if (!realForAllValues(base) || !realForAllValues(exponent))
            return false;
        if (base.isNonNegative())
            return true;
        // A negative base only to an integer or to p/q with an odd q (a real odd root).
        double value = 0.0;
        // The odd-denominator test needs a number, so an exponent with a variable, or one that
        // cannot be evaluated to a finite value, ends in the cautious answer.
        if (exponent.containsVariable(true) || !exponent.approximate(&value, 0, 0.0) || !std::isfinite(value))
            return false;
        // Looks for an odd q up to 99 that makes value·q an integer within rounding error. For
        // 2/3, q = 3 gives 2 and the power is real; for 1/2 each odd q leaves a half, so the
        // answer is no.
        for (int q = 1; q < 100; q += 2) {
            if (std::fabs(value * q - std::round(value * q)) < 1e-9)
                return true;
        }
        return false;
    }
    case KindRoot: {
        if (e.operands().count() != 2 || !realForAllValues(*e.operands().at(1)))
            return false;
        int n = 0;
        // An odd root of a real radicand is real for either sign; any other index needs a radicand
        // known to be at least 0.
        return (e.operands().at(0)->integerValue(&n) && n % 2 != 0) || e.operands().at(1)->isNonNegative();
    }
    default:
        // The direct trigonometric functions join sums, products and quotients in the operand
        // check below; any other kind is refused as unknown.
        if (!isDirectTrigKind(e.kind()))
            return false;
        break;
    }
    for (const MExpression* operand : e.operands()) {
        if (!realForAllValues(*operand))
            return false;
    }
    return true;
}

// A term leaf without variables (e and π counted), not imaginary, with an integer coefficient.
bool isIntegerConstantLeaf(const MExpression& e)
{
    if (e.kind() != KindTerm)
        return false;
    const MTerm& term = e.term();
    return term.variableCount(false, false) == 0 && !term.isImaginary()
        && term.coefficient().kind() == MNumber::Integer;
}

// A term leaf without variables other than e and π.
bool isConstantLeaf(const MExpression* e)
{
    return e->kind() == KindTerm && e->term().isConstant(true, true);
}

// True for a node without operands. Operands are dereferenced unchecked, so none may be null.
bool allOperands(const MExpression& e, bool (MExpression::*test)() const)
{
    for (const MExpression* operand : e.operands()) {
        if (!(operand->*test)())
            return false;
    }
    return true;
}

// The payload of a payload node exists and is itself well formed.
bool payloadIsWellFormed(const MExpression& e)
{
    switch (e.kind()) {
    case KindMatrix:
        return e.matrix() && e.matrix()->isWellFormed();
    case KindSummation:
        return e.summation() && e.summation()->isWellFormed();
    case KindEvaluation:
        return e.evaluation() && e.evaluation()->isWellFormed();
    case KindIntegral:
        return e.integral() && e.integral()->isWellFormed();
    case KindVectorVariable:
        return e.vectorVariable() && e.vectorVariable()->isWellFormed();
    case KindVector2D:
        return e.vector2D() && e.vector2D()->components().isWellFormed();
    case KindVector3D:
        return e.vector3D() && e.vector3D()->components().isWellFormed();
    default:
        return true;
    }
}

} // namespace

bool MExpression::isLegal() const
{
    // Tests this node alone; isWellFormed() is the test that also goes down into operands and
    // payloads.
    return m_kind != KindIllegal;
}

bool MExpression::isWellFormed() const
{
    // Payload kinds are sent to their payload and ordinary kinds to their operands, so a new
    // payload kind must be added both here and in payloadIsWellFormed(), whose default accepts.
    switch (m_kind) {
    case KindIllegal:
        return false;
    case KindTerm:
        return m_term.coefficient().kind() != MNumber::Illegal;
    case KindMatrix:
    case KindSummation:
    case KindEvaluation:
    case KindIntegral:
    case KindVectorVariable:
    case KindVector2D:
    case KindVector3D:
        return payloadIsWellFormed(*this);
    default:
        return allOperands(*this, &MExpression::isWellFormed);
    }
}

bool MExpression::equalsInteger(int k) const
{
    return m_kind == KindTerm && m_term.equalsInteger(k);
}

// Writes out only on success, so callers must check the result before relying on the number. A
// term such as 3π fails, because e and π count as variables here.
bool MExpression::integerValue(int* out) const
{
    if (!isIntegerConstantLeaf(*this))
        return false;
    *out = m_term.coefficient().intValue();
    return true;
}

bool MExpression::getInteger(int* out) const
{
    if (!isIntegerConstantLeaf(*this))
        return false;
    MNumber coefficient = m_term.coefficient();
    return coefficient.getInteger(out);
}

bool MExpression::isIntegerConstant() const
{
    return isIntegerConstantLeaf(*this);
}

bool MExpression::isMixedNumberConstant() const
{
    return m_kind == KindTerm && m_term.coefficient().kind() == MNumber::Mixed
        && m_term.variableCount(false, false) == 0;
}

bool MExpression::isDecimalConstant() const
{
    // Constants with e or π pass, so 2.5π counts as a decimal, whereas isMixedNumberConstant()
    // turns such terms away.
    return m_kind == KindTerm && m_term.isConstant(true, true) && !m_term.isImaginary()
        && m_term.coefficient().kind() == MNumber::Decimal;
}

bool MExpression::isSingleVariable(bool acceptImaginaryUnit, bool acceptE) const
{
    if (m_kind != KindTerm)
        return false;
    // Has to come before the coefficient test, which rejects anything that is not real.
    if (acceptImaginaryUnit && m_term.equals(MTerm::imaginaryUnit))
        return true;
    MTerm scratch;
    const MTerm& term = normalizedTerm(m_term, scratch);
    const MNumber& coefficient = term.coefficient();
    if (!coefficient.isReal() || !coefficient.equals(MNumber::one))
        return false;
    const MVariableList& variables = term.variables();
    if (variables.count() != 1)
        return false;
    const MVariablePower factor = variables.factorAt(0);
    // π is never accepted as a variable, while e is left to the caller's flag in the return below.
    if (factor.exponent() != 1 || isPlainFactor(factor, SpecialPi))
        return false;
    return acceptE || !isPlainFactor(factor, 'e');
}

bool MExpression::isConstantQuotient() const
{
    return m_kind == KindQuotient && m_operands.count() == 2 && isConstantLeaf(m_operands.at(0))
        && isConstantLeaf(m_operands.at(1));
}

bool MExpression::isNumericFraction() const
{
    if (isConstantQuotient())
        return true;
    if (m_kind != KindProduct || m_operands.count() != 2)
        return false;
    // Also accepts a quotient with a separate sign factor in front, as in −1·(2/3). The sign must
    // be the first operand; (2/3)·(−1) is not recognised.
    const MExpression* sign = m_operands.at(0);
    return sign->kind() == KindTerm && (sign->term().equals(MTerm::minusOne) || sign->term().equals(MTerm::one))
        && m_operands.at(1)->isConstantQuotient();
}

bool MExpression::isRealConstant() const
{
    return !containsImaginary() && variableCount(true, true) == 0;
}

bool MExpression::containsImaginary() const
{
    // Asks the term leaves for an imaginary coefficient and does not evaluate anything: √(−1)
    // gives false, because its leaf −1 is real. mayBeNonReal() is the question to ask about
    // values.
    if (m_kind == KindTerm)
        return m_term.isImaginary();
    for (const MExpression* operand : m_operands) {
        if (operand->containsImaginary())
            return true;
    }
    return false;
}

// Decides by structure where it can and falls back on a numeric value for the rest. A sum, product
// or absolute value with an operand not known to be an integer is refused without that fallback,
// so 1/2 + 1/2 gives false.
bool MExpression::isIntegerValued() const
{
    switch (m_kind) {
    case KindTerm:
        return m_term.isRealInteger();
    case KindGreatestInteger:
    case KindFactorial:
    case KindPermutations:
    case KindCombinations:
        return true;
    case KindPower: {
        if (!allOperands(*this, &MExpression::isIntegerValued))
            return false;
        // An integer to a negative power is a fraction in general: 2^(−1) is decided by its value.
        double exponent = 0.0;
        // Leaving the switch hands the power to the numeric test: 2^(−1) = 0.5 fails while 1^(−1)
        // = 1 passes.
        if (m_operands.count() == 2 && m_operands.at(1)->approximate(&exponent, 0, 0.0) && exponent < 0.0)
            break;
        return true;
    }
    case KindSum:
    case KindProduct:
    case KindAbsoluteValue:
        return allOperands(*this, &MExpression::isIntegerValued);
    default:
        break;
    }
    double value = 0.0;
    // Reached by quotients among others, so 6/3 passes with the value 2. When no value can be
    // computed the answer is no.
    return approximate(&value, 0, 0.0) && isNearlyInteger(value, 400);
}

// Known to be 0 or below for every real value of its variables (with the root rules).
bool isNonPositive(const MExpression& e);

// True means known to be at least 0; false only means not proven. A sum or product needs each
// operand to pass, so 5 + (−3) gives false although its value is 2. Callers must not read false as
// negative.
bool MExpression::isNonNegative() const
{
    switch (m_kind) {
    case KindTerm:
        return m_term.isNonNegative();
    case KindSum:
    case KindProduct:
    case KindQuotient:
        return allOperands(*this, &MExpression::isNonNegative);
    case KindPower:
    case KindRoot: {
        if (m_operands.count() != 2)
            return false;
        // A power's base is its first operand, a root's radicand its second.
        const MExpression* inner = m_operands.at(m_kind == KindPower ? 0 : 1);
        const MExpression* evenPart = m_operands.at(m_kind == KindPower ? 1 : 0);
        // A base or radicand known to be at least 0 settles it for any exponent or index, before
        // the parity is looked at.
        if (inner->isNonNegative())
            return true;
        // An even power or root of a value that may not be real (i², √(−1)) has no sign, and
        // neither has an even power of a value that is not real for some x: (√x)⁻² = 1/x.
        // An even root counts as at least 0 unless its radicand is known to be at most 0 (√x does).
        int n = 0;
        // Without that, the sign is known only for an even integer exponent or index; x³ or a
        // variable exponent stops here.
        if (!evenPart->integerValue(&n) || n % 2 != 0)
            return false;
        if (m_kind == KindRoot)
            return !evenPart->mayBeNonReal() && !inner->mayBeNonReal() && !isNonPositive(*inner);
        // Both tests are needed: the power itself must not be possibly non-real, and its base must
        // be real for all values of the variables. x² passes; (√x)² does not, being −5 at x = −5.
        return !mayBeNonReal() && realForAllValues(*inner);
    }
    case KindLog: {
        double value = 0.0;
        // A logarithm takes either sign, so only one that evaluates to a number can be accepted.
        return approximate(&value, 0, 0.0) && value >= 0.0;
    }
    case KindAbsoluteValue:
    case KindFactorial:
    case KindPermutations:
    case KindCombinations:
    case KindNorm:
        return true;
    case KindGreatestInteger:
        // Rounding down a value of at least 0 cannot go below 0, while for a negative operand
        // nothing is promised.
        return m_operands.count() == 1 && m_operands.at(0)->isNonNegative();
    default:
        return false;
    }
}

bool MExpression::isTrigPower() const
{
    if (m_kind != KindPower || m_operands.count() != 2 || !isDirectTrigKind(m_operands.at(0)->kind()))
        return false;
    const MExpression* exponent = m_operands.at(1);
    if (exponent->kind() != KindTerm)
        return false;
    // The exponent must be a positive integer: sin²x counts, while a power with exponent −1, 0 or
    // n does not.
    const MTerm& term = exponent->term();
    return term.variableCount(false, false) == 0 && !term.isImaginary()
        && term.coefficient().kind() == MNumber::Integer && term.coefficient().greaterThan(MNumber::zero);
}

bool MExpression::hasConstantDenominatorsAndExponents() const
{
    if (m_kind == KindQuotient || m_kind == KindPower) {
        if (m_operands.count() != 2)
            return false;
        // The second operand is the denominator or the exponent, so one test serves both kinds:
        // x²/3 passes and 3/x fails. Only the first operand can contain variables and is searched
        // further.
        return !m_operands.at(1)->containsVariable(false) && m_operands.at(0)->hasConstantDenominatorsAndExponents();
    }
    return allOperands(*this, &MExpression::hasConstantDenominatorsAndExponents);
}

// Tries a cheap structural test first and simplifies a copy only when that fails, so an expression
// that merely looks non-polynomial gets a second chance. The operands of the simplified copy go
// through the whole test again, which can mean further copies at each level.
bool MExpression::isPolynomial() const
{
    if (!containsFunctionNode() && !containsImaginary() && hasConstantDenominatorsAndExponents())
        return true;

    MExpression copy(*this);
    copy.applySimplifyMode(SIMPLIFY_STANDARD);
    switch (copy.kind()) {
    case KindTerm:
        return true;
    case KindSum:
    case KindProduct:
        return allOperands(copy, &MExpression::isPolynomial);
    case KindQuotient:
        // After simplification only a constant term may remain as the denominator.
        return copy.operands().count() == 2 && copy.operands().at(0)->isPolynomial()
            && isConstantLeaf(copy.operands().at(1));
    case KindRoot:
    case KindLog:
        // A root or logarithm without variables, such as √2, is just a constant coefficient; with
        // a variable inside it ends the polynomial.
        for (const MExpression* operand : copy.operands()) {
            if (operand->variableCount(true, true) > 0)
                return false;
        }
        return true;
    default:
        return false;
    }
}

bool MExpression::isDescendingIntegerPolynomial() const
{
    // The count here includes e and π, so πx + 1 has two variables and is refused.
    if (m_kind != KindSum || variableCount(false, false) > 1)
        return false;
    int previousDegree = 0;
    for (int i = 0; i < m_operands.count(); ++i) {
        const MExpression* operand = m_operands.at(i);
        if (operand->kind() != KindTerm)
            return false;
        const MNumber& coefficient = operand->term().coefficient();
        if (!coefficient.isReal() || coefficient.kind() != MNumber::Integer)
            return false;
        const int degree = operand->term().exponentSum(false);
        // Degrees may stay equal but not rise: x² + 3x − 1 runs 2, 1, 0 and passes, while 1 + x
        // runs 0, 1 and fails. The first operand has nothing to be compared with, hence i > 0.
        if (i > 0 && degree > previousDegree)
            return false;
        previousDegree = degree;
    }
    return true;
}

// Finds a sum with a product still to be multiplied out, as in 3(x+1) + 2. Only direct factors are
// inspected; a sum under a power, 3(x+1)² + 2, does not count.
bool MExpression::hasProductWithSumFactor() const
{
    if (m_kind != KindSum)
        return false;
    for (const MExpression* operand : m_operands) {
        if (operand->kind() != KindProduct)
            continue;
        for (const MExpression* factor : operand->operands()) {
            if (factor->kind() == KindSum)
                return true;
        }
    }
    return false;
}

bool MExpression::isFreeOfRadicals(bool allowPiAndE) const
{
    switch (m_kind) {
    case KindTerm:
        return m_term.hasNoPiOrE(allowPiAndE);
    case KindRoot: {
        // A root is judged by what simplification leaves: √4 turns into 2 and passes, √2 remains a
        // root and fails. The recursion is entered only when the copy is no longer a root node.
        MExpression copy(*this);
        copy.standardPass();
        return copy.kind() != KindRoot && copy.isFreeOfRadicals(allowPiAndE);
    }
    case KindPower: {
        MExpression copy(*this);
        copy.markChanged();
        copy.standardPass();
        // A fractional exponent shows no root node until it is rewritten, as
        // fractionalExponentToRoot() does with x^(1/2), so the simplified copy is searched at
        // every depth and not the power as it stands.
        return copy.kind() != KindRoot && !copy.containsKind(KindRoot);
    }
    default:
        for (const MExpression* operand : m_operands) {
            if (!operand->isFreeOfRadicals(allowPiAndE))
                return false;
        }
        return true;
    }
}
