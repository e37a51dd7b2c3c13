// Limit nodes: the worded text form and the direction operand.
#include "mexpression.h"

namespace {

// The contents of the "[" group after the keyword, or false when there is none.
bool groupAfter(const CString& text, const char* keyword, CString& contents)
{
    int open = 0;
    int close = 0;
    if (text.findBracketGroupAfter(keyword, open, close, 0) == 0)
        return false;
    // Both brackets are left out: with open at 2 and close at 5, the two characters at 3 and 4 are
    // taken.
    contents = text.middle(open + 1, close - open - 1);
    return true;
}

MExpression* tidiedFromText(const CString& text)
{
    auto* e = new MExpression(text.data());
    e->simplify(SIMPLIFY_TIDY);
    return e;
}

void appendDirection(MExpression* limit, int direction)
{
    // A direction other than -1 or 1 adds no operand, and the resulting three-operand limit is
    // what isTwoSidedLimit reports as two-sided.
    if (direction == -1 || direction == 1)
        limit->operands().append(new MExpression(direction));
}

} // namespace

MExpression* MExpression::parseLimit(MExpression* out, const char* text)
{
    // The node stays illegal until all three groups are found, so a caller recognises failed
    // parsing by the kind of the returned node.
    out->makeIllegal();
    CString worded(text);
    worded.trim(' ');
    if (worded.length() >= 2 && worded.charAt(0) == '[' && worded.charAt(worded.length() - 1) == ']')
        worded = worded.middle(1, worded.length() - 2);

    CString variable;
    CString value;
    CString function;
    if (!groupAfter(worded, "as", variable) || !groupAfter(worded, "approaches", value)
        || !groupAfter(worded, "of", function))
        return out;

    // Operand order is fixed as variable, value, function, then the optional direction;
    // isLimitFromRight reads the direction at index 3.
    out->operands().append(tidiedFromText(variable));
    out->operands().append(tidiedFromText(value));
    out->operands().append(tidiedFromText(function));
    out->setKind(KindLimit);

    // Lowercasing waits until the groups have been copied out, so letter case in the variable and
    // the expressions survives. The direction words match only when written without spaces.
    worded.toLowerAscii();
    if (worded.indexOf("fromtheleft") >= 0)
        appendDirection(out, -1);
    if (worded.indexOf("fromtheright") >= 0)
        appendDirection(out, 1);
    out->setState(StateChanged);
    return out;
}

MExpression* MExpression::makeLimit(MExpression* out, const MExpression& variable, const MExpression& value,
                                    const MExpression& function, int direction)
{
    // The reset precedes the copying, so none of the three arguments may be out itself.
    out->makeIllegal();
    out->operands().append(new MExpression(variable));
    out->operands().append(new MExpression(value));
    out->operands().append(new MExpression(function));
    appendDirection(out, direction);
    out->setKind(KindLimit);
    out->setState(StateChanged);
    return out;
}

bool MExpression::isLimitFromRight() const
{
    return m_kind == KindLimit && m_operands.count() == 4 && isEquivalent(*m_operands.at(3), MExpression::one);
}

bool MExpression::isTwoSidedLimit() const
{
    if (m_kind != KindLimit)
        return false;
    if (m_operands.count() == 3)
        return true;
    // A fourth operand that is neither -1 nor 1 still counts as two-sided, though appendDirection
    // never adds one.
    return m_operands.count() == 4 && !isEquivalent(*m_operands.at(3), MExpression::minusOne)
           && !isEquivalent(*m_operands.at(3), MExpression::one);
}
