// Rewrite routines that the passes, the factoring and solving code, the plotter and the generators
// call: coefficients pulled out of quotients, exact logarithms, isolation of a subexpression,
// positive denominators, substitution with a check, and the markers of a jump on a plotted step.

#include "mexpression.h"

#include "mnumber.h"
#include "mterm.h"

namespace {

// A null pointer is accepted and counts as no term leaf.
bool isTermLeaf(const MExpression* e)
{
    return e && e->kind() == KindTerm;
}

} // namespace

// Coefficient pulling ------------------------------------------------------------------------------------

int MExpression::pullCoefficientsOutOfQuotients(int flag)
{
    // Operands come first, so a quotient nested inside this one has already been rewritten when
    // this node is examined.
    for (MExpression* operand : m_operands)
        operand->pullCoefficientsOutOfQuotients(flag);

    if (m_kind != KindQuotient || m_operands.count() != 2)
        return 1;
    const MExpression* numerator = m_operands.at(0);
    const MExpression* denominator = m_operands.at(1);

    // First form, a term over a term: variables above, none below. Other quotients fall through to
    // the second form.
    if (isTermLeaf(numerator) && isTermLeaf(denominator) && numerator->term().variableCount(true, true) > 0
        && denominator->term().variableCount(true, true) == 0) {
        // π goes with the number, so that the product keeps the quotient's value: (3πx)/4 is
        // (3π/4)·x.
        const MTerm& top = numerator->term();
        // The numerator is split into its variables and the rest: for (3x)/4 these are x and 3,
        // which gives (3/4)·x. If the division doesn't come out exact, the node stays untouched.
        const MTerm variables = top.variablePart(false, true);
        MTerm number;
        if (!top.divideIfExact(variables, &number))
            return 1;
        MExpression quotient = makeQuotient(MExpression(number), *denominator);
        // New nodes with default display options, which the node takes over.
        MExpression product = makeProduct(quotient, MExpression(variables));
        // The numerator and denominator pointers lead into the operands replaced here, so they
        // must not be read after this call.
        takeContents(product);
        setState(StateChanged);
        return 1;
    }

    // Second form, only with the flag set: an integer in front of a product, over an integer.
    // (3·x·y)/4 becomes (3/4)·x·y.
    if (flag && isTermLeaf(denominator) && denominator->isIntegerConstant()
        && numerator->kind() == KindProduct && numerator->operands().count() > 1
        && numerator->operands().at(0)->isIntegerConstant()) {
        MExpression* top = m_operands.at(0);
        MExpression* bottom = m_operands.at(1);
        // Nodes are moved here, not copied. The first factor leaves its product and the operand
        // list is emptied without deleting, so each node keeps exactly one owner once the new
        // quotient takes two of them.
        MExpression* firstFactor = top->operands().at(0);
        top->operands().removeAt(0);
        m_operands.clear();
        auto* quotient = new MExpression(KindQuotient, firstFactor, bottom);
        const int state = m_state;
        m_kind = KindProduct;
        m_operands.append(quotient);
        for (MExpression* factor : top->operands())
            m_operands.append(factor);
        // The remaining factors now belong to this node. The old product must let go of them
        // before it is deleted, or they would be destroyed with it.
        top->operands().clear();
        delete top;
        // The state stays as it was; only the cached box goes.
        setState(state);
    }
    return 1;
}

// Exact logarithms -----------------------------------------------------------------------------------

bool MExpression::exactLogarithm(const MExpression* base, MExpression* out) const
{
    // Each case works on local results and writes to out only on success, so after a false out is
    // as it was.
    if (!base || !out)
        return false;
    // Tested before the comparison with the base, so 1 gives 0 even when the base is itself
    // equivalent to 1.
    if (isEquivalent(*this, one)) {
        *out = MExpression(0);
        return true;
    }
    // Holds for a base of any kind, such as x + 1 to the base x + 1. The term case below needs a
    // term as base.
    if (isEquivalent(*this, *base)) {
        *out = MExpression(1);
        return true;
    }

    switch (m_kind) {
    case KindPower: {
        if (m_operands.count() != 2)
            return false;
        MExpression c;
        if (!m_operands.at(0)->exactLogarithm(base, &c))
            return false;
        // The logarithm of u^k is k times that of u: with base 2, 2^x gives 1·x.
        MExpression result = makeProduct(c, *m_operands.at(1));
        result.standardPass();
        out->takeContents(result);
        return true;
    }
    case KindRoot: {
        if (m_operands.count() != 2)
            return false;
        MExpression c;
        if (!m_operands.at(1)->exactLogarithm(base, &c))
            return false;
        // The index is operand 0, so the radicand's logarithm is divided by it: the square root of
        // 2 to base 2 gives 1/2.
        MExpression result = makeQuotient(c, *m_operands.at(0));
        out->takeContents(result);
        return true;
    }
    case KindTerm: {
        if (base->kind() != KindTerm)
            return false;
        MExpression result;
        if (!m_term.exponentRelativeTo(base->term(), &result))
            return false;
        out->takeContents(result);
        return true;
    }
    case KindProduct: {
        // The logarithms of the factors add up from 0. One factor without an exact logarithm fails
        // the whole product.
        MExpression sum(0);
        for (const MExpression* factor : m_operands) {
            MExpression c;
            if (!factor->exactLogarithm(base, &c))
                return false;
            sum = makeSum(sum, c);
        }
        sum.standardPass();
        out->takeContents(sum);
        return true;
    }
    case KindQuotient: {
        if (m_operands.count() != 2)
            return false;
        MExpression b;
        MExpression c;
        if (!m_operands.at(0)->exactLogarithm(base, &b) || !m_operands.at(1)->exactLogarithm(base, &c))
            return false;
        // Numerator minus denominator: 2^x over 2 gives x − 1 to base 2.
        MExpression result = makeSum(b, makeNegative(c));
        result.standardPass();
        out->takeContents(result);
        return true;
    }
    default:
        return false;
    }
}

// Isolation ----------------------------------------------------------------------------------------------

bool MExpression::isolate(const MExpression* target, MExpression* rhs)
{
    if (!target || !rhs)
        return false;
    // The sum case works on a copy, so rhs stays unchanged when no operand contains the target.
    MExpression right(*rhs);

    if (m_kind == KindSum) {
        MExpression coefficient(0);
        bool found = false;
        for (const MExpression* operand : m_operands) {
            // Operands free of the target go to the other side; the others are divided by it and
            // their quotients added up. In 3x + 2x + 4 = 19 the right side becomes 15, the
            // coefficient 5 and the result 3.
            if (!operand->containsSubexpression(*target)) {
                right.subtract(*operand);
                continue;
            }
            MExpression q = makeQuotient(*operand, *target);
            q.quotientPass();
            coefficient = makeSum(coefficient, q);
            found = true;
        }
        if (!found)
            return false;
        right.divideBy(coefficient);
        rhs->takeContents(right);
        return true;
    }

    if ((m_kind == KindProduct || m_kind == KindTerm) && containsSubexpression(*target)) {
        MExpression q = makeQuotient(*this, *target);
        q.quotientPass();
        // Dividing the left side by the target leaves its cofactor, which then divides the right
        // side: 3x = 12 gives 12/3.
        rhs->divideBy(q);
        return true;
    }

    if (m_kind == KindQuotient && m_operands.count() == 2) {
        MExpression* numerator = m_operands.at(0);
        MExpression* denominator = m_operands.at(1);
        const bool inNumerator = numerator->containsSubexpression(*target);
        const bool inDenominator = denominator->containsSubexpression(*target);
        // A target in both parts of the quotient matches neither branch and ends at the final
        // comparison.
        if (inNumerator && !inDenominator) {
            // x/4 = 3 becomes x = 3·4. The step is applied to rhs before the recursion, so rhs has
            // a meaning only when the result is true.
            rhs->multiplyBy(*denominator);
            return numerator->isolate(target, rhs);
        }
        if (inDenominator && !inNumerator) {
            // 6/x = 2 becomes x = 6/2. The quotient is built separately because it still reads the
            // old rhs.
            MExpression inverted = makeQuotient(*numerator, *rhs);
            rhs->takeContents(inverted);
            return denominator->isolate(target, rhs);
        }
    }

    // No step is left to undo: this succeeds only when the left side is the target itself, and rhs
    // then already holds the answer.
    return isEquivalent(*this, *target);
}

// Positive denominators ----------------------------------------------------------------------------------

void MExpression::makeDenominatorPositive()
{
    if (m_kind != KindQuotient || m_operands.count() != 2 || !isTermLeaf(m_operands.at(1)))
        return;
    if (m_operands.at(1)->term().normalizedCoefficient().toDouble() > 0.0)
        return;
    // Both parts change sign together, which keeps the value: x/(−3) becomes (−x)/3.
    for (MExpression* operand : m_operands) {
        operand->multiplyBy(minusOne);
        operand->standardPass();
    }
    markChanged();
}

// Substitution with a check ------------------------------------------------------------------------------

bool MExpression::substituteAndCheck(const MExpression* pattern, const MExpression* replacement,
                                     MExpression* out) const
{
    if (!pattern || !replacement || !out)
        return false;
    assign(*out, *this);
    out->replaceSubexpression(*pattern, *replacement);
    // The simplified copy serves only for the verdict. The caller gets the substituted expression
    // in out without this pass applied, and gets it even when the result is false.
    MExpression simplified(*out);
    simplified.standardPass();
    return simplified.isWellFormed();
}

// Jump endpoints -----------------------------------------------------------------------------------------

bool MExpression::findJumpEndpoints(double a, double b, char variable, int* first, int* second) const
{
    // The ends may come in either order; the markers below refer to the lower and upper end, not
    // to a and b.
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    double value = 0.0;
    // A jump at the upper end counts only if the expression has a value at the lower end. That
    // value is needed as proof and is not used further.
    if (hasJumpAt(hi, variable, 0) && approximate(&value, variable, lo)) {
        *first = 0;
        *second = 2;
        return true;
    }
    // The mirrored case, with the two markers exchanged. It is reached only when the upper end
    // didn't qualify, so that end has priority.
    if (hasJumpAt(lo, variable, 1) && approximate(&value, variable, hi)) {
        *first = 2;
        *second = 0;
        return true;
    }
    return findStepEndpoints(lo, hi, variable, first, second);
}
