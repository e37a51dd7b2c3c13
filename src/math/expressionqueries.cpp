// Queries on expression trees that the writers and the layout ask: node kinds, big operators and
// the only variable.

#include "mexpression.h"

#include "mterm.h"
#include "mvariablelist.h"

#include <memory>

namespace {

// Some term leaf below the node has a variable other than e and π.
bool holdsVariable(const MExpression& e)
{
    return e.variableCount(true, true) > 0;
}

bool isBigOperatorKind(int kind)
{
    return kind == KindSummation || kind == KindLimit || kind == KindIntegral;
}

} // namespace

bool MExpression::containsKind(int kind, bool withVariable) const
{
    if (m_kind == kind) {
        if (!withVariable || holdsVariable(*this))
            return true;
        // A node of the kind without a variable holds none below it either.
        return false;
    }
    for (const MExpression* operand : m_operands) {
        if (operand->containsKind(kind, withVariable))
            return true;
    }
    return false;
}

bool MExpression::containsBigOperator() const
{
    if (isBigOperatorKind(m_kind))
        return true;
    if (m_kind == KindTerm)
        return m_term.subscriptsHaveBigOperators();
    for (const MExpression* operand : m_operands) {
        if (operand->containsBigOperator())
            return true;
    }
    return false;
}

bool MExpression::onlyVariableFactor(MVariablePower& out, bool excludeE, bool excludePi, bool skipZero) const
{
    MVariableList variables;
    collectVariables(variables);
    int count = 0;
    std::unique_ptr<MVariablePower[]> factors(variables.factorArray(&count, excludeE, excludePi, skipZero));
    if (count != 1)
        return false;
    out = factors[0];
    out.setExponent(1);
    return true;
}

bool MTerm::subscriptsHaveBigOperators() const
{
    // Not yet: each expression subscript answers with its containsBigOperator, with the
    // MMathObject holder; until it exists no factor holds a subscript.
    return false;
}

bool MExpression::containsVariable(bool imaginaryCounts) const
{
    if (m_kind == KindTerm)
        return m_term.hasVariables(imaginaryCounts);
    for (const MExpression* operand : m_operands) {
        if (operand && operand->containsVariable(imaginaryCounts))
            return true;
    }
    return false;
}

bool MExpression::containsPlainVariable(char letter) const
{
    if (m_kind == KindTerm)
        return m_term.hasPlainVariable(letter);
    for (int i = m_operands.count() - 1; i >= 0; --i) {
        const MExpression* operand = m_operands.at(i);
        if (operand && operand->containsPlainVariable(letter))
            return true;
    }
    return false;
}

bool MExpression::containsFunctionNode() const
{
    const bool functionKind = m_kind == KindAbsoluteValue || m_kind == KindRoot || m_kind == KindLog
        || (m_kind >= KindSin && m_kind <= KindArctan) || (m_kind >= KindArcsec && m_kind <= KindArccot)
        || (m_kind >= KindGreatestInteger && m_kind <= KindNorm);
    if (functionKind)
        return true;
    for (const MExpression* operand : m_operands) {
        if (operand && operand->containsFunctionNode())
            return true;
    }
    return false;
}

bool MExpression::lastFactorIsRealConstant() const
{
    const MExpression* node = this;
    while (node->kind() == KindProduct) {
        const int count = node->operands().count();
        node = count > 0 ? node->operands().at(count - 1) : nullptr;
        if (!node)
            return false;
    }
    return node->kind() == KindTerm && node->term().isConstant(true, true) && !node->term().isImaginary();
}
