// Whether two expressions denote the same value.

#include "mexpression.h"

#include "mnumber.h"
#include "mterm.h"
#include "numberfunctions.h"
#include "simplifywork.h"

#include <QList>

namespace {

// Each operand of a finds its own partner among b's; the first match is taken, without
// backtracking.
bool operandsEquivalentInAnyOrder(const MExpression& a, const MExpression& b)
{
    QList<const MExpression*> unmatched;
    unmatched.reserve(b.operands().count());
    for (const MExpression* operand : b.operands())
        unmatched.append(operand);
    for (const MExpression* operand : a.operands()) {
        bool found = false;
        for (qsizetype j = 0; j < unmatched.size(); ++j) {
            if (MExpression::isEquivalent(*operand, *unmatched.at(j))) {
                unmatched.removeAt(j);
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// The direction of a limit node: −1 from the left, 1 from the right, 0 two-sided, 2 for a node
// with the wrong number of operands.
int limitDirection(const MExpression& limit)
{
    const int count = limit.operands().count();
    if (count == 3)
        return 0;
    if (count != 4)
        return 2;
    const MExpression& direction = *limit.operands().at(3);
    if (MExpression::isEquivalent(direction, MExpression::minusOne))
        return -1;
    if (MExpression::isEquivalent(direction, MExpression::one))
        return 1;
    return 0;
}

// A real number written with numbers alone: a term leaf without letters (e, π and i count as
// letters) and not imaginary, or a sum, product or quotient of such.
bool isPlainNumber(const MExpression& e)
{
    switch (e.kind()) {
    case KindTerm:
        return !e.term().hasVariables(true) && e.term().coefficient().kind() != MNumber::Illegal;
    case KindSum:
    case KindProduct:
    case KindQuotient:
        if (e.operands().isEmpty())
            return false;
        for (const MExpression* operand : e.operands()) {
            if (!isPlainNumber(*operand))
                return false;
        }
        return true;
    default:
        return false;
    }
}

} // namespace

bool MExpression::isEquivalent(const MExpression& first, const MExpression& second)
{
    const MExpression* a = &first;
    const MExpression* b = &second;
    // Simplified copies of the two sides, made at most once each.
    MExpression simplifiedA;
    MExpression simplifiedB;
    bool aSimplified = false;
    bool bSimplified = false;

    for (;;) {
        if (a->m_kind == KindTerm && b->m_kind == KindTerm)
            return a->m_term.equals(b->m_term);
        if (a->isSameTree(*b))
            return true;

        if (a->m_kind == KindPower && b->m_kind == KindPower && a->variableCount(true, true) == 0
            && b->variableCount(true, true) == 0) {
            double valueA = 0.0;
            double valueB = 0.0;
            if (!a->approximate(&valueA, 0, 0.0) || !b->approximate(&valueB, 0, 0.0))
                return false;
            return nearlyEqual(valueA, valueB, 4);
        }

        const bool simplifyA = a->m_state != StateStandard && !aSimplified;
        const bool simplifyB = b->m_state != StateStandard && !bSimplified;
        if (simplifyA || simplifyB) {
            // A simplification past its bounds cannot afford the copies: not known to be equal.
            if (SimplifyWorkScope::exhausted())
                return false;
            // Compared again from the start once the unsimplified sides have been through the
            // standard pass.
            if (simplifyA) {
                MExpression copy(*a);
                copy.standardPass();
                simplifiedA.moveAssign(copy);
                a = &simplifiedA;
                aSimplified = true;
            }
            if (simplifyB) {
                MExpression copy(*b);
                copy.standardPass();
                simplifiedB.moveAssign(copy);
                b = &simplifiedB;
                bSimplified = true;
            }
            continue;
        }

        const MOperandList& childrenA = a->m_operands;
        const MOperandList& childrenB = b->m_operands;

        if (a->m_kind == KindPrimeDerivative && b->m_kind == KindPrimeDerivative) {
            if (childrenA.count() < 2 || childrenB.count() < 2 || !isEquivalent(*childrenA.at(0), *childrenB.at(0))
                || !isEquivalent(*childrenA.at(1), *childrenB.at(1)))
                return false;
            if (childrenA.count() != 3 || childrenB.count() != 3)
                return true;
            // Only the arguments are left to compare; they are compared from the start.
            const MExpression* argumentA = childrenA.at(2);
            const MExpression* argumentB = childrenB.at(2);
            aSimplified = bSimplified = false;
            a = argumentA;
            b = argumentB;
            continue;
        }

        const int kind = a->m_kind;
        // One number in two forms (the quotient −3/2, the fraction −3/2, the mixed number −1 1/2, the
        // decimal −1.5) compares by value, as two term leaves do.
        if (kind != b->m_kind && isPlainNumber(*a) && isPlainNumber(*b)) {
            double valueA = 0.0;
            double valueB = 0.0;
            return a->approximate(&valueA, 0, 0.0) && b->approximate(&valueB, 0, 0.0)
                && nearlyEqual(valueA, valueB, 4);
        }
        if (kind != b->m_kind || childrenA.count() != childrenB.count() || kind == KindIllegal || kind < KindSum
            || kind > KindNorm)
            return false;

        switch (kind) {
        case KindSum:
        case KindProduct:
            return operandsEquivalentInAnyOrder(*a, *b);
        case KindQuotient:
        case KindPower:
        case KindRoot:
        case KindLog:
            return childrenA.count() >= 2 && isEquivalent(*childrenA.at(0), *childrenB.at(0))
                && isEquivalent(*childrenA.at(1), *childrenB.at(1));
        case KindAbsoluteValue: {
            if (childrenA.isEmpty())
                return false;
            if (isEquivalent(*childrenA.at(0), *childrenB.at(0)))
                return true;
            // |−u| = |u|: |−x − 3| and |x + 3| are like terms.
            if (SimplifyWorkScope::exhausted())
                return false;
            MExpression negated(*childrenB.at(0));
            negated.multiplyBy(MExpression::minusOne);
            negated.standardPass();
            return isEquivalent(*childrenA.at(0), negated);
        }
        case KindLimit: {
            const int direction = limitDirection(*a);
            if (direction == 2 || direction != limitDirection(*b))
                return false;
            for (int i = 0; i < 3; ++i) {
                if (!isEquivalent(*childrenA.at(i), *childrenB.at(i)))
                    return false;
            }
            return true;
        }
        case KindCombinations: {
            // C(n, r) = C(n, n − r).
            if (childrenA.count() != 2 || !isEquivalent(*childrenA.at(0), *childrenB.at(0)))
                return false;
            if (isEquivalent(*childrenA.at(1), *childrenB.at(1)))
                return true;
            return isEquivalent(*childrenA.at(1), childrenB.at(0)->makeDifference(*childrenB.at(1)));
        }
        case KindMatrix:
        case KindSummation:
        case KindEvaluation:
        case KindIntegral:
        case KindVectorVariable:
        case KindVector2D:
        case KindVector3D:
            return a->payloadEquals(*b, false);
        case KindPrimeDerivative:
            return false;
        default:
            return a->operandsEquivalent(*b);
        }
    }
}

bool MExpression::isNotEquivalent(const MExpression& a, const MExpression& b)
{
    return !isEquivalent(a, b);
}
