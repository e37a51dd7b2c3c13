// Power rules.

#include "mexpression.h"

#include "mnumber.h"
#include "mterm.h"

// Turns a term with a fractional or mixed coefficient into a quotient node, so (3/4)x becomes 3x
// over 4; other kinds only recurse into their operands and report whether one changed.
bool MExpression::coefficientFractionsToQuotients()
{
    if (m_kind != KindTerm) {
        bool changed = false;
        for (MExpression* operand : m_operands) {
            if (operand->coefficientFractionsToQuotients())
                changed = true;
        }
        // An operand that became a quotient gained nodes, so the size cached here no longer holds.
        if (changed)
            m_sizeCached = 0;
        return changed;
    }

    const MNumber& coefficient = m_term.coefficient();
    if (coefficient.kind() != MNumber::Fraction && coefficient.kind() != MNumber::Mixed)
        return false;

    // A mixed number is held as its improper fraction; the sign goes with the numerator.
    int numerator = coefficient.numerator().intValue();
    int denominator = coefficient.denominator().intValue();
    // Keeps the denominator positive: 3/(−4) becomes −3/4.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // The numerator is rebuilt from a plain int, which drops the imaginary unit, so it is
    // multiplied back in below.
    const bool imaginary = coefficient.isImaginary();

    MTerm top = m_term.variablePart(false, false);
    top.setCoefficient(MNumber(numerator));
    top.normalize();
    auto* upper = new MExpression(top);
    if (imaginary)
        upper->multiplyBy(MExpression::imaginaryUnit);
    auto* lower = new MExpression(MTerm(denominator));

    // Cleared only now, since the numerator was built from this term.
    m_term = MTerm();
    m_kind = KindQuotient;
    m_operands.append(upper);
    m_operands.append(lower);
    markChanged();
    return true;
}
