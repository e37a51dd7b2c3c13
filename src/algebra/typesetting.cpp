// How products, power bases and quotients are set: product signs, parentheses, built-up fractions.

#include "mexpression.h"

#include "mnumber.h"
#include "mprograminfo.h"
#include "mvariablelist.h"

namespace {

// The operand at index, or null when there is none.
const MExpression* operandOf(const MExpression& e, int index)
{
    return index < e.operands().count() ? e.operands().at(index) : nullptr;
}

// The base of a power node; null for any other node.
const MExpression* powerBase(const MExpression& e)
{
    return e.kind() == KindPower ? operandOf(e, 0) : nullptr;
}

bool isPowerWithBaseKind(const MExpression& e, bool (*test)(int))
{
    const MExpression* base = powerBase(e);
    return base && test(base->kind());
}

bool isTrigOrInverseKind(int kind)
{
    return isDirectTrigKind(kind) || isInverseTrigKind(kind);
}

bool isSumKind(int kind)
{
    return kind == KindSum;
}

// One variable to the first power with coefficient 1, i and e included.
bool isSingleVariableLeaf(const MExpression* e)
{
    return e && e->isSingleVariable(true, true);
}

bool isPowerOfSingleVariable(const MExpression& e)
{
    return isSingleVariableLeaf(powerBase(e));
}

bool isImaginaryLeafInParentheses(const MExpression& e)
{
    return e.kind() == KindTerm && e.term().isImaginary() && e.imaginaryStyle() == ImaginaryInParentheses;
}

// The term leaf dx.
bool isDxLeaf(const MExpression& e)
{
    if (e.kind() != KindTerm)
        return false;
    const MTerm& term = e.term();
    const MNumber coefficient = term.normalizedCoefficient();
    return coefficient.isReal() && coefficient.isInteger(1) && term.variableCount(false, false) == 2
        && term.exponentOfVariable('d') == 1 && term.exponentOfVariable('x') == 1;
}

bool isMixedCoefficient(const MExpression& e)
{
    return e.term().coefficient().kind() == MNumber::Mixed;
}

// A term leaf, a product or a quotient whose leading coefficient is below 0.
bool isNegativeLeadingNode(const MExpression& e)
{
    const int kind = e.kind();
    return (kind == KindTerm || kind == KindProduct || kind == KindQuotient) && e.leadingCoefficientIsNegative();
}

// A term leaf read as one factor whatever its sign: a real number (mixed numbers included), i, or one
// letter (π and e included) to the first power with coefficient 1.
bool readsAsOneFactor(const MTerm& leaf)
{
    MTerm scratch;
    const MTerm* term = &leaf.normalizedView(scratch);
    const MNumber& coefficient = term->coefficient();
    const MVariableList& variables = term->variables();
    if (variables.count() == 0)
        return coefficient.isReal() || coefficient.isImaginaryUnit();
    return coefficient.isReal() && coefficient.isInteger(1) && variables.count() == 1
        && variables.factorAt(0).exponent() == 1;
}

bool isDerivativeOrOperatorKind(int kind)
{
    switch (kind) {
    case KindLog:
    case KindSummation:
    case KindLimit:
    case KindEvaluation:
    case KindPrimeDerivative:
    case KindLeibnizDerivative:
    case KindIntegral:
        return true;
    default:
        return false;
    }
}

// A quotient (or −1 times a quotient) written with the division sign. Juxtaposed with what follows,
// "9 ÷ 3(4 + 5)" or "9 ÷ 3x" reads two ways, so it is always followed by a product sign.
bool isInlineQuotientFactor(const MExpression& e)
{
    const MExpression* quotient = &e;
    if (e.kind() == KindProduct && e.operands().count() == 2)
        quotient = e.operands().at(1);
    return quotient && quotient->kind() == KindQuotient && !quotient->drawsAsBuiltUpFraction();
}

// Rules that decide only where the sign is left out; -1 when none applies.
int noSignRule(const MExpression& left, const MExpression& right, int leftIndex)
{
    const int l = left.kind();
    const int r = right.kind();
    const bool leftIsTerm = l == KindTerm;

    if (leftIsTerm && (isPowerWithBaseKind(right, isTrigOrInverseKind) || isPowerWithBaseKind(right, isSumKind)))
        return 0;
    if (left.isNumericFraction() && isPowerWithBaseKind(right, isSumKind))
        return 0;
    if (leftIsTerm && isPowerOfSingleVariable(right))
        return 0;
    if (leftIsTerm && leftIndex == 0 && isImaginaryLeafInParentheses(right))
        return 0;
    if (isImaginaryLeafInParentheses(left) && isImaginaryLeafInParentheses(right))
        return 0;
    if (leftIsTerm && left.term().isConstant(false, false) && right.isEvaluationAtPoint())
        return 0;
    if (isPowerOfSingleVariable(left) && isPowerOfSingleVariable(right))
        return 0;
    if ((l == KindQuotient && r == KindSum) || (l == KindSum && isPowerWithBaseKind(right, isSumKind)))
        return 0;
    if (left.isNumericFraction() && (isPowerOfSingleVariable(right) || r == KindRoot))
        return 0;
    if (isDirectTrigKind(l) && (isDirectTrigKind(r) || isPowerWithBaseKind(right, isTrigOrInverseKind)))
        return 0;
    if (l == KindFactorial && r == KindFactorial)
        return 0;
    if ((left.isTrigPower() || leftIsTerm) && isPowerWithBaseKind(right, isTrigOrInverseKind))
        return 0;
    if (isPowerWithBaseKind(left, isDirectTrigKind) && !left.isTrigPower()) {
        if (isDirectTrigKind(r))
            return 1;
        if (isPowerWithBaseKind(right, isDirectTrigKind) && !right.isTrigPower())
            return 0;
    }
    if (MProgramInfo::buildEditionId == 7) {
        if (left.containsPlainVariable(SpecialCapDelta) || right.containsPlainVariable(SpecialCapDelta) || isDxLeaf(right))
            return 0;
    }
    return -1;
}

} // namespace

bool MExpression::needsParenthesesAsBase() const
{
    switch (m_kind) {
    case KindAbsoluteValue:
    case KindMatrix:
    case KindGreatestInteger:
    case KindNorm:
        return false;
    case KindTerm:
        break;
    default:
        return true;
    }

    MTerm scratch;
    const MTerm* term = &m_term.normalizedView(scratch);
    const MNumber& coefficient = term->coefficient();
    if (coefficient.kind() == MNumber::Mixed)
        return true;
    const MVariableList& variables = term->variables();
    if (variables.count() == 0) {
        if (coefficient.isImaginary())
            return !coefficient.isImaginaryUnit();
        return coefficient.isNegative();
    }
    // One variable to the first power with coefficient 1.
    return !(coefficient.isReal() && coefficient.isInteger(1) && variables.count() == 1
             && variables.factorAt(0).exponent() == 1);
}

bool MExpression::drawsAsBuiltUpFraction() const
{
    switch (m_quotientStyle) {
    case QuotientBuiltUp:
        return true;
    case QuotientBuiltUpForTerms: {
        const MExpression* numerator = operandOf(*this, 0);
        const MExpression* denominator = operandOf(*this, 1);
        return numerator && denominator && numerator->m_kind == KindTerm && denominator->m_kind == KindTerm
            && !isMixedCoefficient(*numerator) && !isMixedCoefficient(*denominator);
    }
    default:
        return false;
    }
}

bool MExpression::needsParenthesesInInlineQuotient(const MExpression& operand, bool isDivisor,
                                                   bool omitSign) const
{
    const MExpression* numerator = operandOf(*this, 0);
    const MExpression* denominator = operandOf(*this, 1);
    // Two evaluations at points are both left without parentheses.
    if (numerator && denominator && numerator->isEvaluationAtPoint() && denominator->isEvaluationAtPoint())
        return false;
    const int kind = operand.m_kind;
    if (kind == KindIntegral)
        return false;
    const bool negative = isNegativeLeadingNode(operand);
    // Read left to right, "q ÷ 2p" or "q ÷ x²" divides by the first factor only, and "q ÷ −3" shows
    // two signs side by side: the divisor is kept together in parentheses.
    if (isDivisor && negative)
        return true;
    if (kind == KindQuotient && operand.m_quotientStyle == QuotientBuiltUp)
        return false;
    if (isDivisor && kind == KindPower)
        return true;
    if (isDivisor && kind == KindTerm)
        return !readsAsOneFactor(operand.m_term);
    if (kind == KindPower || kind == KindTerm
        || (operand.isNumericFraction() && m_quotientStyle == QuotientBuiltUpForTerms))
        return !omitSign && m_negativeConstantStyle == NegativeConstantsInParentheses && operand.isNumericFraction()
            && negative;
    return true;
}

bool MExpression::keepsNumeratorSign() const
{
    if (m_negativeConstantStyle != NegativeConstantsInParentheses)
        return false;
    // A fraction of two numbers is a number itself: its minus goes before the bar, and the fraction
    // goes in parentheses as a whole where it needs them. Any other numerator keeps its sign, so a
    // negative number there gets its own parentheses.
    const MExpression* numerator = operandOf(*this, 0);
    const MExpression* denominator = operandOf(*this, 1);
    const auto isNumber = [](const MExpression* part) {
        return part && part->m_kind == KindTerm && part->m_term.isConstant(false, false);
    };
    return !(isNumber(numerator) && isNumber(denominator));
}

bool MExpression::needsParenthesesAsFactor(bool isFirst, bool writerFlag, int productSignStyle) const
{
    if (productSignStyle == ProductSignNone || m_kind == KindSum || m_kind == KindComposition) {
        if (productSignStyle != ProductSignNone)
            return true;
        const MExpression* base = powerBase(*this);
        return !(base && !isTrigPower() && base->needsParenthesesAsBase());
    }
    if (m_negativeConstantStyle == NegativeConstantsInParentheses) {
        if (isFirst && writerFlag && (m_kind == KindProduct || m_kind == KindQuotient || m_kind == KindTerm))
            return false;
        if (isNumericFraction() && leadingCoefficientIsNegative())
            return true;
    }
    // Node kinds only: a variable code that happens to equal the matrix kind does not count.
    return !isFirst && m_kind == KindProduct && containsKind(KindMatrix);
}

bool MExpression::needsProductSign(const MExpression& left, const MExpression& right, int leftIndex,
                                   bool leadingUnit, MExpression* scratch) const
{
    Q_UNUSED(scratch);
    // A factor that starts with a minus sign follows a sign of its own: "|x| × −2y" would otherwise
    // read as the subtraction "|x| − 2y". After a leading −1 drawn as a bare minus it stays as it is.
    if (!leadingUnit && isNegativeLeadingNode(right))
        return true;
    if (isInlineQuotientFactor(left))
        return true;
    const int decided = noSignRule(left, right, leftIndex);
    if (decided >= 0)
        return decided == 1;

    const int l = left.m_kind;
    const int r = right.m_kind;
    const bool rightIsTerm = r == KindTerm;

    if (l == KindPower && (rightIsTerm || r == KindProduct || r == KindQuotient || r == KindPower))
        return true;

    if (l == KindTerm) {
        if (r == KindQuotient)
            return !leadingUnit;
        if (rightIsTerm)
            return !(leadingUnit || (left.lastFactorIsRealConstant() && right.leadingTermIsMonic()));
        if ((r == KindPower || r == KindProduct) && !leadingUnit)
            return true;
    } else if (l == KindQuotient) {
        if (r == KindPower || r == KindSum || r == KindQuotient)
            return true;
        if (r == KindVectorVariable || (rightIsTerm && right.m_term.equals(MTerm::imaginaryUnit)))
            return false;
        if (rightIsTerm)
            return !right.leadingTermIsMonic() || left.variableCount(false, true) > 0;
        if (right.leadingCoefficientIsNegative() || !right.leadingTermIsMonic() || r == KindProduct)
            return true;
    } else if (l == KindProduct) {
        if (r == KindProduct || r == KindQuotient || r == KindPower || rightIsTerm)
            return true;
        if (r == KindRoot && left.containsKind(KindRoot))
            return true;
        if (leftIndex == 0 && r == KindMatrix)
            return true;
    } else if (l == KindSum) {
        const bool notMonic = !right.leadingTermIsMonic();
        if ((rightIsTerm && notMonic) || r == KindQuotient || ((r == KindPower || r == KindProduct) && notMonic)
            || r == KindMatrix)
            return true;
    } else if (l == KindAbsoluteValue) {
        if (r == KindAbsoluteValue || r == KindQuotient || rightIsTerm)
            return true;
        const MExpression* base = powerBase(right);
        if (base && !base->needsParenthesesAsBase())
            return true;
    } else if (l == KindRoot) {
        if (r == KindRoot || r == KindProduct || r == KindQuotient || rightIsTerm || r == KindVectorVariable)
            return true;
        const MExpression* base = powerBase(right);
        if (base && !base->needsParenthesesAsBase() && base->m_kind != KindTerm)
            return true;
    } else if (isDerivativeOrOperatorKind(l)) {
        return true;
    } else if (l == KindMatrix) {
        if (!(rightIsTerm && right.leadingTermIsMonic()))
            return true;
    }

    // Decided by the right factor.
    if (l == KindGreatestInteger && (r == KindGreatestInteger || rightIsTerm))
        return true;
    const bool leftIsTerm = l == KindTerm;
    switch (r) {
    case KindLimit:
        if (!(leftIsTerm && leadingUnit))
            return true;
        break;
    case KindEvaluation:
        if (!leftIsTerm || !leadingUnit)
            return true;
        break;
    case KindSummation:
    case KindPrimeDerivative:
    case KindLeibnizDerivative:
        if (!leadingUnit)
            return true;
        break;
    case KindIntegral:
        if (!leftIsTerm)
            return true;
        break;
    default:
        break;
    }
    if (l == KindFactorial || r == KindFactorial)
        return true;
    if (l == KindPermutations || l == KindCombinations || r == KindPermutations || r == KindCombinations)
        return true;
    return isDirectTrigKind(l) || isInverseTrigKind(l);
}
