#pragma once

// Small expression trees for the math tests, built without the parser.

#include "mexpression.h"
#include "mterm.h"

#include <initializer_list>

namespace testtrees {

// The term leaf letter^exponent.
inline MExpression var(char letter, int exponent = 1)
{
    return MExpression(MTerm(letter, exponent));
}

// The constant n as a term leaf.
inline MExpression num(int n)
{
    return MExpression(MTerm(n));
}

// A node of the kind holding copies of the operands, marked changed.
inline MExpression node(int kind, std::initializer_list<MExpression> operands)
{
    MExpression e;
    e.setKind(kind);
    for (const MExpression& operand : operands)
        e.operands().append(new MExpression(operand));
    e.markChanged();
    return e;
}

inline MExpression sum(std::initializer_list<MExpression> operands)
{
    return node(KindSum, operands);
}

inline MExpression product(std::initializer_list<MExpression> operands)
{
    return node(KindProduct, operands);
}

} // namespace testtrees
