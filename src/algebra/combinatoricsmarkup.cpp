// Markup of permutation and combination nodes.

#include "mexpression.h"

#include "markuphelpers.h"
#include "mpreferences.h"

// Writes a permutation or combination node in one of two styles chosen by the global preferences,
// with letter as its symbol. Both operands are turned into text first and then joined in the
// requested notation; out is overwritten and also returned. If an operand is missing, out receives
// a visible error text instead.
CString& MExpression::toCombinatoricsMarkup(CString& out, int notation, char letter)
{
    MExpression* n = m_operands.count() > 0 ? m_operands.at(0) : nullptr;
    MExpression* r = m_operands.count() > 1 ? m_operands.at(1) : nullptr;
    const bool asciiMath = notation == NotationAsciiMath;
    if (!n || !r) {
        out = asciiMath ? "text(Illegal Expression)" : "\\text{Illegal Expression}";
        return out;
    }
    const CString left = n->toMarkup(notation);
    const CString right = r->toMarkup(notation);
    const CString name(letter);

    if (MPreferences::global().combinatoricsStyle == 0) {
        // Subscript notation: n before the letter, r after it.
        if (asciiMath) {
            const auto operand = [](const CString& text) {
                return isSingleAsciiMathOperand(text, false, false) ? text : "(" + text + ")";
            };
            // The empty group {::} gives the left subscript something to hang on. For 5, 3 and the
            // letter P the result is {::}_5P_3, with parentheses around operands that are not
            // single.
            out = "{::}_" + operand(left) + name + "_" + operand(right);
        } else {
            const auto operand = [](const CString& text) {
                return isSingleTeXOperand(text) ? text : "{" + text + "}";
            };
            out = "{_" + operand(left) + name + "_" + operand(right) + "}";
        }
        return out;
    }

    // Function notation; TeX stretches the parentheses around stacked operands.
    const bool stretch = !asciiMath && !(n->isFlat() && r->isFlat());
    const CString open(stretch ? "\\left(" : "(");
    const CString close(stretch ? "\\right)" : ")");
    // Joined in two steps, the second starting from the text of the first: "P(5," and then "3)".
    out = joinNotationText(notation, name, open, left, CString(","));
    out = joinNotationText(notation, out, right, close);
    return out;
}
