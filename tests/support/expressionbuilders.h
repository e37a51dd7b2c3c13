#pragma once

// Small expression trees for the math tests, built without the parser.

#include "mexpression.h"
#include "mterm.h"
#include "mvariablelist.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace testtrees {

// Whether an illegal node stands anywhere in the tree.
inline bool holdsIllegalNode(const MExpression& e)
{
    if (e.kind() == KindIllegal)
        return true;
    for (const MExpression* operand : e.operands()) {
        if (holdsIllegalNode(*operand))
            return true;
    }
    return false;
}

// A variable list written as factors joined by "*": a letter or an upper-case special name ("PI",
// "DEGREES"), then "^" and the exponent when it is not 1 ("x^3*y*PI^-2"). Built by append, so the
// result is not normalised.
inline MVariableList variableList(const QString& text)
{
    MVariableList list;
    if (text.isEmpty())
        return list;
    for (const QString& piece : text.split('*')) {
        const QStringList parts = piece.split('^');
        const QByteArray name = parts.at(0).toLatin1();
        char code = name.at(0);
        if (name.size() > 1) {
            for (int c = 1; c <= 31; ++c) {
                if (name == specialCodeName(c))
                    code = char(c);
            }
        }
        list.append(MVariablePower(code, parts.size() > 1 ? parts.at(1).toInt() : 1));
    }
    return list;
}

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
