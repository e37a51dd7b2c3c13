// Structural equality, substitution, roots, rounding, the skipping builders and other small
// operations on expression trees.

#include "mexpression.h"
#include "simplifywork.h"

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

// The node counts as the constant: it holds no variable (an imaginary number is no variable here)
// and is equivalent to the constant.
bool isConstant(const MExpression& e, const MExpression& constant)
{
    // The variable test comes first, so an expression such as x − x is turned down without an
    // equivalence test and never counts as the constant zero here.
    return !e.containsVariable(false) && MExpression::isEquivalent(e, constant);
}

} // namespace

// Structural equality ----------------------------------------------------------------------------------

bool MExpression::isSameTree(const MExpression& other) const
{
    // Equal kinds are a precondition for everything below: each case reads the same member from
    // both nodes.
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case KindTerm:
        return m_term.equals(other.m_term);
    case KindIllegal:
        // An illegal node equals nothing, not even itself, so a sum or product holding one is not
        // the same tree as its own copy either.
        return false;
    case KindMatrix:
    case KindSummation:
    case KindEvaluation:
    case KindIntegral:
    case KindVectorVariable:
    case KindVector2D:
    case KindVector3D:
        return payloadEquals(other, true);
    default:
        break;
    }
    // Operands are compared position by position, so a + b and b + a are different trees here. The
    // loop dereferences each operand without a null test, so the lists must have been compacted
    // before.
    if (m_operands.count() != other.m_operands.count())
        return false;
    for (int i = 0; i < m_operands.count(); ++i) {
        if (!m_operands.at(i)->isSameTree(*other.m_operands.at(i)))
            return false;
    }
    return true;
}

// Substitution -----------------------------------------------------------------------------------------

void MExpression::substitute(char letter, const MExpression& value, int flag)
{
    if (m_kind == KindTerm) {
        MExpression result;
        m_term.substitute(&result, letter, value, flag != 0);
        // The node keeps its display options.
        const std::int32_t options[] = {m_quotientStyle, m_productSignStyle, m_negativeConstantStyle,
                                        m_imaginaryStyle, m_angleUnit};
        // The move replaces the whole node by what the term's substitution built, display options
        // included, so the five values have to be read before it and written back after it.
        moveAssign(result);
        m_quotientStyle = options[0];
        m_productSignStyle = options[1];
        m_negativeConstantStyle = options[2];
        m_imaginaryStyle = options[3];
        m_angleUnit = options[4];
    } else {
        for (MExpression* operand : m_operands)
            operand->substitute(letter, value, flag);
    }
    markChanged();
}

// Tries three things in turn: the whole node, then repeated division if the node is a term, then
// the operands. Only whole nodes and factors of a term are matched, so the pattern a + b is not
// found inside a + b + c. Returns whether anything was replaced.
bool MExpression::replaceSubexpression(const MExpression& pattern, const MExpression& replacement)
{
    if (isEquivalent(*this, pattern)) {
        assign(*this, replacement);
        markChanged();
        return true;
    }

    if (m_kind == KindTerm) {
        // Dividing by 1 or −1 never uses a term up, so these patterns match only a whole node, in
        // the test above.
        if (pattern.m_kind != KindTerm || pattern.m_term.equalsInteger(1) || pattern.m_term.equalsInteger(-1))
            return false;
        // A pattern that takes a positive power of some variable out of the term divides it only
        // so often. Any other pattern (a constant, or only negative powers) may divide a term
        // without end (a decimal by 2, x² by x⁻¹): such a division counts only while it leaves an
        // exact coefficient of smaller magnitude.
        MTerm divisor(pattern.m_term);
        // The signs of the exponents are read from the normalised factors, and the same normalised
        // divisor is used for every division.
        divisor.normalize();
        bool takesVariable = false;
        for (int i = 0; i < divisor.variables().count(); ++i) {
            if (divisor.variables().factorAt(i).exponent() > 0)
                takesVariable = true;
        }
        // Inside a simplification the run of divisions (x^100000 by x) stops at the work bound.
        int k = 0;
        MTerm quotient;
        // For x^5 with the pattern x² the loop divides twice, leaving x and k = 2. When the work
        // bound ends the run early, the divisions already made still get their replacements below,
        // so the term stays balanced.
        while (!SimplifyWorkScope::exhausted() && m_term.divideIfExact(divisor, &quotient)) {
            SimplifyWorkScope::chargeStep();
            if (!takesVariable) {
                // Dividing x² by x⁻¹ leaves the coefficient at 1, and 1 < 1 fails, so the quotient
                // is dropped before it reaches m_term. The negated comparison also stops the run
                // when a coefficient converts to NaN.
                const MNumber& before = m_term.coefficient();
                const MNumber& after = quotient.coefficient();
                if (after.kind() == MNumber::Decimal || after.kind() == MNumber::Illegal
                    || !(std::fabs(after.toDouble()) < std::fabs(before.toDouble())))
                    break;
            }
            m_term = quotient;
            ++k;
        }
        if (k == 0)
            return false;
        // One factor of the replacement goes in for each division: x^5 with x² replaced by y
        // becomes x·y². This waits until the loop is over because a replacement that holds the
        // pattern, such as x² for x, would otherwise be divided again, and because the node may no
        // longer be a term after a multiplication.
        for (int i = 0; i < k; ++i)
            multiplyBy(replacement);
        markChanged();
        return true;
    }

    // Every operand is visited even after a match, so all occurrences are replaced. A replacement
    // just put in is not searched itself.
    bool replaced = false;
    for (MExpression* operand : m_operands) {
        if (operand->replaceSubexpression(pattern, replacement))
            replaced = true;
    }
    if (replaced)
        markChanged();
    return replaced;
}

// Roots and rounding -----------------------------------------------------------------------------------

MExpression* MExpression::makeRoot(MExpression* out, const MExpression& index, const MExpression& radicand)
{
    // Built apart first: the index or the radicand may be out itself or lie inside it.
    MExpression root(KindRoot, new MExpression(index), new MExpression(radicand));
    out->moveAssign(root);
    return out;
}

MExpression* MExpression::squareRootOf(MExpression* out, const MExpression& radicand)
{
    return makeRoot(out, two, radicand);
}

// Collapses the whole tree into one rounded number. On a step below 1, or when no numeric value
// can be had, it returns false before anything is deleted.
bool MExpression::roundTo(int subdivisions)
{
    // Rounding to 1/0 or a negative step has no meaning.
    if (subdivisions < 1)
        return false;
    double value = 0.0;
    if (!approximate(&value, 0, 0.0))
        return false;
    // The value was computed from these operands and payloads, so they may go only now. Both are
    // freed because a term node uses neither.
    m_operands.deleteAll();
    deletePayloads();
    m_kind = KindTerm;
    m_term = MTerm(MNumber(roundToSubdivision(value, subdivisions)));
    // The node is now a single number, so it is declared to be in standard form instead of being
    // marked as changed.
    setState(StateStandard);
    return true;
}

// Skipping builders ------------------------------------------------------------------------------------

MExpression* MExpression::makeSumSkippingZero(MExpression* out, const MExpression& a, const MExpression& b)
{
    const bool aZero = isConstant(a, zero);
    const bool bZero = isConstant(b, zero);
    // Two operands that are merely equivalent to zero, such as 1 − 1, give a plain 0 rather than a
    // copy of either.
    if (aZero && bZero) {
        MExpression result(0);
        out->moveAssign(result);
    } else if (aZero) {
        assign(*out, b);
    } else if (bZero) {
        assign(*out, a);
    } else {
        MExpression result = makeSum(a, b);
        out->moveAssign(result);
    }
    return out;
}

MExpression* MExpression::makeDifferenceSkippingZero(MExpression* out, const MExpression& a, const MExpression& b)
{
    const bool aZero = isConstant(a, zero);
    const bool bZero = isConstant(b, zero);
    // The result is built apart and moved at the end, so out may be a or b itself.
    MExpression result;
    // The two sides are not symmetric: 0 − b becomes the negative of b, while a − 0 is a
    // unchanged.
    if (aZero && bZero)
        result = MExpression(0);
    else if (aZero)
        result = makeNegative(b);
    else if (bZero)
        result = a;
    else
        result = a.makeDifference(b);
    out->moveAssign(result);
    return out;
}

MExpression* MExpression::makeProductSkippingTrivial(MExpression* out, const MExpression& a, const MExpression& b)
{
    MExpression result;
    // With a variable on both sides isConstant would fail for either one, so the equivalence tests
    // are skipped with the same outcome. With a variable on one side only, the other may still be
    // 0 or 1: 0·x gives 0 and 1·x gives x.
    if (a.containsVariable(false) && b.containsVariable(false)) {
        result = makeProduct(a, b);
    } else if (isConstant(a, zero) || isConstant(b, zero)) {
        // Zero is tested before one, so 0·1 ends here as 0.
        result = MExpression(0);
    } else {
        const bool aOne = isConstant(a, one);
        const bool bOne = isConstant(b, one);
        if (aOne && bOne)
            result = MExpression(1);
        else if (aOne)
            result = b;
        else if (bOne)
            result = a;
        else
            result = makeProduct(a, b);
    }
    out->moveAssign(result);
    return out;
}

MExpression* MExpression::makeQuotientSkippingOne(MExpression* out, const MExpression& a, const MExpression& b)
{
    // Only the denominator is looked at; a zero numerator still builds a quotient.
    MExpression result = isConstant(b, one) ? a : makeQuotient(a, b);
    out->moveAssign(result);
    return out;
}

MExpression* MExpression::makePowerSkippingOne(MExpression* out, const MExpression& a, const MExpression& b)
{
    // Only the exponent 1 is skipped. An exponent 0 or a base 1 still builds a power node.
    MExpression result = isConstant(b, one) ? a : makePower(a, b);
    out->moveAssign(result);
    return out;
}

// Housekeeping -----------------------------------------------------------------------------------------

void MExpression::clearCachedSizes()
{
    m_sizeCached = 0;
    if (m_kind == KindTerm) {
        m_term.clearCachedSize();
        return;
    }
    // These kinds keep their content in a payload object instead of the operand list, so the call
    // is handed to that object. A node whose payload pointer is null is passed over.
    if (isPayloadKind(m_kind)) {
        if (m_matrix && m_kind == KindMatrix)
            m_matrix->clearCachedSizes();
        else if (m_summation && m_kind == KindSummation)
            m_summation->clearCachedSizes();
        else if (m_evaluation && m_kind == KindEvaluation)
            m_evaluation->clearCachedSizes();
        else if (m_integral && m_kind == KindIntegral)
            m_integral->clearCachedSizes();
        else if (m_vectorVariable && m_kind == KindVectorVariable)
            m_vectorVariable->clearCachedSizes();
        else if (m_vector2D && m_kind == KindVector2D)
            m_vector2D->components().clearCachedSizes();
        else if (m_vector3D && m_kind == KindVector3D)
            m_vector3D->components().clearCachedSizes();
        return;
    }
    for (MExpression* operand : m_operands)
        operand->clearCachedSizes();
}

// Coefficients and variables ---------------------------------------------------------------------------

void MExpression::coefficientPart()
{
    // Reduces the node in place to its numeric factor, the counterpart of stripCoefficients. In a
    // product or quotient each operand is reduced on its own, so 6x/(2y) becomes 6/2, which is
    // left unevaluated.
    if (m_kind == KindTerm) {
        m_term.keepRealCoefficient();
        markChanged();
    } else if (m_kind == KindProduct || m_kind == KindQuotient) {
        for (MExpression* operand : m_operands)
            operand->coefficientPart();
    } else if (containsVariable(true)) {
        // Any other node with a variable contributes the factor 1: 5·(x + 1) becomes 5·1. A node
        // without variables, such as a root of 2, is a number already and stays as it is.
        m_operands.deleteAll();
        deletePayloads();
        m_kind = KindTerm;
        m_term = MTerm(1);
        markChanged();
    }
}

void MExpression::stripVariables(bool keepE, bool keepPi)
{
    if (m_kind == KindTerm) {
        // The exponents are taken from a normalised copy, so that repeated factors of e or π count
        // together.
        MTerm term(m_term);
        term.normalize();
        // Starts from the bare coefficient and multiplies back only what is to be kept: 3x²e²
        // becomes 3e² with keepE and 3 without it.
        MTerm kept(term.coefficient());
        const int eExponent = term.exponentOfVariable('e');
        const int piExponent = term.exponentOfVariable(char(SpecialPi));
        if (keepE && eExponent != 0)
            kept.multiplyBy(MTerm(MNumber::one, MVariablePower('e', eExponent)));
        if (keepPi && piExponent != 0)
            kept.multiplyBy(MTerm(MNumber::one, MVariablePower(char(SpecialPi), piExponent)));
        m_term = kept;
    } else {
        // The shape of the tree stays and only its terms change: x + 3y becomes 1 + 3, not 4.
        for (MExpression* operand : m_operands)
            operand->stripVariables(keepE, keepPi);
    }
    markChanged();
}

// Finds the terms a and b share, each with the smaller coefficient: 5x + 2y and 3x + 4y give 3x +
// 2y. Both arguments are taken by value, so simplifying them leaves the caller's expressions
// alone.
bool MExpression::commonLikeTerms(MExpression a, MExpression b, MExpression* out)
{
    a.simplify(SIMPLIFY_DIVIDED_OUT);
    b.simplify(SIMPLIFY_DIVIDED_OUT);

    auto termsOf = [](const MExpression& e) {
        QList<const MExpression*> terms;
        if (e.m_kind == KindSum) {
            for (const MExpression* operand : e.m_operands)
                terms.append(operand);
        } else {
            // The lists point into a and b rather than copying, so neither may be changed from
            // here until the picks have been copied out.
            terms.append(&e);
        }
        return terms;
    };
    const QList<const MExpression*> termsA = termsOf(a);
    const QList<const MExpression*> termsB = termsOf(b);

    // The smaller of each matching pair, gathered into one flat sum at the end (adding them one by
    // one would copy the growing sum for every match).
    QList<const MExpression*> picks;
    for (const MExpression* s : termsA) {
        MExpression strippedS(*s);
        strippedS.stripCoefficients();
        for (const MExpression* t : termsB) {
            MExpression strippedT(*t);
            strippedT.stripCoefficients();
            if (!isEquivalent(strippedS, strippedT))
                continue;
            // The coefficients are gone from the stripped copies, so they are taken from fresh
            // copies of the two terms.
            MExpression coefficientS(*s);
            MExpression coefficientT(*t);
            coefficientS.coefficientPart();
            coefficientT.coefficientPart();
            double valueS = 0.0;
            double valueT = 0.0;
            if (!coefficientS.approximate(&valueS, 0, 0.0) || !coefficientT.approximate(&valueT, 0, 0.0))
                continue;
            // Signed values are compared, not magnitudes: of 3x and −5x the pick is −5x. On a tie
            // the term of b is taken.
            picks.append(valueT <= valueS ? t : s);
        }
    }
    // Without a match out is left untouched.
    if (picks.isEmpty())
        return false;
    // A single pick is handed over bare, since a sum is built from at least two operands.
    if (picks.count() == 1) {
        assign(*out, *picks.first());
        return true;
    }
    MExpression sum(KindSum, new MExpression(*picks.at(0)), new MExpression(*picks.at(1)));
    for (qsizetype i = 2; i < picks.count(); ++i)
        sum.m_operands.append(new MExpression(*picks.at(i)));
    out->moveAssign(sum);
    return true;
}

MExpression* MExpression::principalVariable(MExpression* out, MVariablePower defaultVariable) const
{
    MVariableList variables;
    collectVariables(variables);
    // The first variable below is the first in this normalised list, which need not be the first
    // one met in the expression.
    variables.normalize();

    // The first variable that is not one of the constants e and π.
    MVariablePower chosen(defaultVariable);
    for (int i = 0; i < variables.count(); ++i) {
        MVariablePower factor = variables.factorAt(i);
        // Only a plain e or π is passed over; with a subscript it is an ordinary variable.
        const bool constant = !factor.subscript() && (factor.code() == 'e' || factor.code() == char(SpecialPi));
        if (!constant) {
            // The variable itself is wanted, not its power, so x³ yields x. The default variable
            // keeps whatever exponent the caller gave it.
            factor.setExponent(1);
            chosen = factor;
            break;
        }
    }
    MTerm term(chosen);
    term.normalize();
    MExpression result(term);
    out->moveAssign(result);
    return out;
}

// Splits a term or a flat sum of terms by whether the letter occurs. Any other kind gives false,
// with both outputs set to 0.
bool MExpression::splitByVariable(char letter, MExpression* with, MExpression* without) const
{
    MExpression withPart(0);
    MExpression withoutPart(0);

    if (m_kind == KindTerm) {
        MTerm term(m_term);
        term.normalize();
        // A term with the letter only in a negative power counts as being without it.
        if (term.exponentOfVariable(letter) > 0)
            withPart = *this;
        else
            withoutPart = *this;
    } else if (m_kind == KindSum) {
        // All operands are checked before any is sorted, so a sum with one operand that is not a
        // term is refused as a whole.
        for (const MExpression* operand : m_operands) {
            if (operand->m_kind != KindTerm) {
                *with = MExpression(0);
                *without = MExpression(0);
                return false;
            }
        }
        for (const MExpression* operand : m_operands) {
            // Terms without the letter are subtracted, as if moved to the other side of an
            // equation: 3x + 2 gives 3x and −2. A lone term, handled above, keeps its sign.
            if (operand->m_term.hasPlainVariable(letter))
                withPart.add(*operand);
            else
                withoutPart.subtract(*operand);
        }
        withPart.tidyTree();
        withoutPart.tidyTree();
    } else {
        *with = MExpression(0);
        *without = MExpression(0);
        return false;
    }
    *with = std::move(withPart);
    *without = std::move(withoutPart);
    return true;
}

// Sets the coefficients of a term, or of the factors of a product or quotient, to one, so 6x/(2y)
// becomes x/y. Sums and function nodes are left whole: sin(2x) keeps its 2, which is why sin(2x)
// and sin(3x) do not pass as alike.
void MExpression::stripCoefficients()
{
    if (m_kind == KindTerm) {
        m_term.makeCoefficientUnit();
        markChanged();
    } else if (m_kind == KindProduct || m_kind == KindQuotient) {
        for (MExpression* operand : m_operands)
            operand->stripCoefficients();
    }
}
