// Display options of expression trees.

#include "mexpression.h"
#include "mmatrix.h"

// Stores a display option in an expression node and, unless topOnly is set, recursively in its
// operands; the range the code falls in selects the field, which holds the code itself.
void MExpression::setDisplayOption(int code, bool topOnly)
{
    std::int32_t* field = nullptr;
    if (code >= QuotientBuiltUp && code <= QuotientBuiltUpForTerms)
        field = &m_quotientStyle;
    else if (code >= ProductSignDot && code <= ProductSignNone)
        field = &m_productSignStyle;
    else if (code == NegativeConstantsInParentheses || code == NegativeConstantsBare)
        field = &m_negativeConstantStyle;
    else if (code == ImaginaryInParentheses || code == ImaginaryBare)
        field = &m_imaginaryStyle;
    else if (code == AngleDegrees || code == AngleRadians)
        field = &m_angleUnit;
    // An unrecognised code ends the walk here, leaving operands and matrix untouched too.
    if (!field)
        return;

    if (*field != code) {
        *field = code;
        // The node may be drawn differently: measure it again.
        m_sizeCached = 0;
    }
    // Tested before topOnly, so a matrix receives the code even when topOnly is true.
    if (m_kind == KindMatrix) {
        if (m_matrix)
            m_matrix->setDisplayOption(code);
        return;
    }
    if (topOnly)
        return;
    // Runs even if this node already held the code, since operands may differ.
    for (MExpression* operand : m_operands)
        operand->setDisplayOption(code, false);
}

void MExpression::setDisplayOption(int code)
{
    setDisplayOption(code, false);
}
