// Logarithm and trigonometric rules: undefined logarithms, log of 1, merging logarithms, exact
// values of trigonometric functions at special angles and the angles of inverse functions.

#include "mexpression.h"

#include "exacttrig.h"
#include "expressionwriters.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "numberfunctions.h"

#include <cmath>

namespace {

// (π·degrees)/180, left for the next pass to reduce; the angle is an integer when it is whole.
MExpression radiansFromDegrees(double degrees)
{
    const MExpression angle(MTerm(MNumber(degrees), MVariablePower(char(SpecialPi), 1)));
    return MExpression::makeQuotient(angle, MExpression(180));
}

// This node becomes replacement, keeping its angle unit down the new subtree.
void replaceKeepingUnit(MExpression& node, MExpression& replacement)
{
    const int unit = node.angleUnit();
    node.takeContents(replacement);
    node.setDisplayOption(unit, false);
}

} // namespace

// Logarithms ---------------------------------------------------------------------------------------------

bool MExpression::evaluateLogarithm()
{
    if (m_kind != KindLog || m_operands.count() != 2)
        return false;
    double base = 0.0;
    double argument = 0.0;
    const bool baseKnown = m_operands.at(0)->approximate(&base, 0, 0.0) && !std::isnan(base);
    const bool argumentKnown = m_operands.at(1)->approximate(&argument, 0, 0.0) && !std::isnan(argument);
    if ((baseKnown && (nearlyEqual(base, 1.0, 4) || base <= 0.0)) || (argumentKnown && argument <= 0.0)) {
        makeIllegal();
        return false;
    }
    if (isEquivalent(*m_operands.at(1), MExpression::one)) {
        MExpression zeroConstant(0);
        replaceKeepingUnit(*this, zeroConstant);
        return true;
    }
    return false;
}

bool MExpression::combineLogarithms()
{
    if (m_kind == KindProduct) {
        if (m_operands.count() < 2)
            return false;
        int index = -1;
        for (int i = 0; i < m_operands.count(); ++i) {
            const MExpression* factor = m_operands.at(i);
            if (factor->kind() == KindLog && factor->operands().count() == 2) {
                index = i;
                break;
            }
        }
        if (index < 0)
            return false;
        MExpression* logarithm = m_operands.at(index);
        m_operands.removeAt(index);
        // The rest of the product, even a single factor, becomes the argument's exponent.
        MExpression* argument = logarithm->operands().at(1);
        MExpression power = makePower(*argument, *this);
        *argument = power;
        logarithm->markChanged();
        replaceKeepingUnit(*this, *logarithm);
        delete logarithm;
        markChanged();
        return true;
    }
    if (m_kind != KindSum)
        return false;

    for (MExpression* operand : m_operands) {
        if (operand->kind() == KindProduct)
            operand->combineLogarithms();
    }
    bool merged = false;
    for (int i = 0; i < m_operands.count(); ++i) {
        MExpression* first = m_operands.at(i);
        if (first->kind() != KindLog || first->operands().count() != 2)
            continue;
        int j = i + 1;
        while (j < m_operands.count()) {
            MExpression* later = m_operands.at(j);
            if (later->kind() == KindLog && later->operands().count() == 2
                && isEquivalent(*later->operands().at(0), *first->operands().at(0))) {
                m_operands.removeAt(j);
                first->operands().at(1)->multiplyBy(*later->operands().at(1));
                delete later;
                first->markChanged();
                markChanged();
                merged = true;
            } else {
                ++j;
            }
        }
    }
    return merged;
}

// Trigonometric functions ----------------------------------------------------------------------------------

void MExpression::simplifyTrig()
{
    if (!isDirectTrigKind(m_kind) || m_operands.count() != 1)
        return;
    const MExpression* x = m_operands.at(0);
    if (x->angleUnit() == AngleDegrees) {
        if (x->variableCount(false, false) > 0)   // π and e are variables here
            return;
    } else if (x->angleUnit() == AngleRadians) {
        if (x->variableCount(false, true) > 0)    // π allowed, e not
            return;
    } else {
        return;
    }
    double angle = 0.0;
    if (!x->approximate(&angle, 0, 0.0) || !std::isfinite(angle))
        return;
    if (m_angleUnit == AngleRadians)
        angle = radiansToDegrees(angle);

    // An undefined value such as tan 90° comes back illegal (1/0 simplified).
    MExpression exact;
    if (!exactTrigValue(trigFunctionIndex(m_kind), &exact, angle, true))
        return;
    if (exact.kind() == KindQuotient && exact.operands().count() == 2 && exact.operands().at(1)->equalsInteger(0))
        exact.makeIllegal();
    replaceKeepingUnit(*this, exact);
}

void MExpression::simplifyInverseTrig()
{
    if (!isInverseTrigKind(m_kind) || m_operands.count() != 1)
        return;
    const MExpression* v = m_operands.at(0);
    if (v->variableCount(false, false) > 0)
        return;
    if (m_angleUnit != AngleDegrees && m_angleUnit != AngleRadians)
        return;

    double degrees = 0.0;
    if (!exactInverseTrigAngle(trigFunctionIndex(m_kind), &degrees, *v, nullptr))
        return;
    const bool radians = m_angleUnit == AngleRadians;
    MExpression angle = radians ? radiansFromDegrees(degrees) : MExpression(degrees);
    replaceKeepingUnit(*this, angle);
    markChanged();
    // π·30/180 is reduced now (π/6), so that one simplification gives the standard form.
    if (radians)
        standardPass();
}

bool MExpression::containsTrigFunction() const
{
    for (int kind = KindSin; kind <= KindCot; ++kind) {
        if (containsKind(kind))
            return true;
    }
    return false;
}
