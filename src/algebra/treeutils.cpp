/*
 * Moves, copies, builds, searches and rewrites expression trees one node at a time. The builders
 * end in buildNode, which deep-copies the operands into a local node and moves that into the
 * result, so a result may be one of its own operands. The queries recurse through the operands and
 * treat a term leaf as the end of a branch, because its variables sit in the term and not in
 * operands. Nodes with a payload are answered from the payload in some queries and through their
 * operands in others, so check which applies before relying on a result.
 */
#include "mexpression.h"

#include "mnumber.h"
#include "mvariablelist.h"

#include <initializer_list>

namespace {

// result becomes a new node of the kind holding copies of the operands, state 850.
MExpression& buildNode(MExpression& result, int kind, std::initializer_list<const MExpression*> operands)
{
    MExpression node;
    node.setKind(kind);
    node.operands().reserve(int(operands.size()));
    for (const MExpression* operand : operands)
        node.operands().append(new MExpression(*operand));
    node.setState(StateChanged);
    // Built apart first: an operand may be the result itself or lie inside it.
    return result.moveAssign(node);
}

// Works in mutual recursion with isFlat, so one operand that is not flat makes its ancestors not
// flat either. An empty list counts as flat.
bool allOperandsFlat(const MOperandList& operands)
{
    for (const MExpression* operand : operands) {
        if (!operand->isFlat())
            return false;
    }
    return true;
}

} // namespace

// Moving, copying, resetting ---------------------------------------------------------------------------

void MExpression::takeContents(MExpression& source)
{
    // The same as a move: operands and payloads change hands, the node's own are deleted.
    moveAssign(source);
}

void MExpression::becomeBuilt(MExpression& built)
{
    // Read before the takeover so that the node's own unit survives it, whatever unit the built
    // node carried.
    const int unit = m_angleUnit;
    takeContents(built);
    setDisplayOption(unit, true);
    markChanged();
}

// Unlike becomeBuilt, this makes no markChanged call of its own and passes false to
// setDisplayOption.
void MExpression::takeContentsKeepingUnit(MExpression& source)
{
    const int unit = m_angleUnit;
    takeContents(source);
    setDisplayOption(unit, false);
}

// Overwrites the kind, state, cached size and styles, but appends the operands: a target that
// already holds 2 operands and receives 3 ends up with 5. Callers that want an exact copy must
// pass a target without operands.
void MExpression::copyInto(MExpression& target) const
{
    target.m_kind = m_kind;
    // When a node is copied into itself its term and payload are already in place; only the
    // operand list grows, to twice its length.
    if (&target != this) {
        // A target that becomes another kind keeps whatever its term held before, so the term
        // means something only while the kind is KindTerm.
        if (m_kind == KindTerm)
            target.m_term.copyFrom(m_term);
        if (isPayloadKind(m_kind))
            copyPayloadInto(target);
    }
    target.m_state = m_state;
    target.m_sizeCached = m_sizeCached;
    target.m_sizeBox = m_sizeBox;
    target.m_quotientStyle = m_quotientStyle;
    target.m_productSignStyle = m_productSignStyle;
    target.m_negativeConstantStyle = m_negativeConstantStyle;
    target.m_imaginaryStyle = m_imaginaryStyle;
    target.m_angleUnit = m_angleUnit;

    // Counted first: copying a node into itself appends to the list being read.
    const int count = m_operands.count();
    target.m_operands.reserve(target.m_operands.count() + count);
    for (int i = 0; i < count; ++i)
        target.m_operands.append(new MExpression(*m_operands.at(i)));
}

// Pointers to former operands are dangling afterwards. The result is always true, so it carries no
// information about success.
bool MExpression::makeIllegal()
{
    m_operands.deleteAll();
    m_kind = KindIllegal;
    setState(StateChanged);
    return true;
}

// Builders ---------------------------------------------------------------------------------------------

MExpression& makeUnaryNode(MExpression& result, int kind, const MExpression& operand)
{
    return buildNode(result, kind, {&operand});
}

MExpression& MExpression::absoluteValueOf(MExpression& result, const MExpression& e)
{
    return makeUnaryNode(result, KindAbsoluteValue, e);
}

MExpression& makeComposition(MExpression& result, const MExpression& f, const MExpression& g)
{
    return buildNode(result, KindComposition, {&f, &g});
}

// The operands are stored as order, function, argument. An argument equivalent to zero is left
// out, giving a node of two operands, so code reading the argument must check the operand count
// first.
MExpression& makePrimeDerivative(MExpression& result, const MExpression& function, const MExpression& argument,
                                 const MExpression& order)
{
    if (MExpression::isEquivalent(argument, MExpression::zero))
        return buildNode(result, KindPrimeDerivative, {&order, &function});
    return buildNode(result, KindPrimeDerivative, {&order, &function, &argument});
}

MExpression& makePrimeDerivativeOfOrder(MExpression& result, const MExpression& function,
                                        const MExpression& argument, int order)
{
    // This local constant may go out of scope on return because the new node holds a copy of it,
    // not a pointer to it.
    const MExpression orderConstant(order);
    return makePrimeDerivative(result, function, argument, orderConstant);
}

// Same operand order as the prime form, but the third operand is stored even when it is equivalent
// to zero.
MExpression& makeLeibnizDerivative(MExpression& result, const MExpression& function, const MExpression& variable,
                                   const MExpression& order)
{
    return buildNode(result, KindLeibnizDerivative, {&order, &function, &variable});
}

MExpression& makeLeibnizDerivativeOfOrder(MExpression& result, const MExpression& function,
                                          const MExpression& variable, int order)
{
    const MExpression orderConstant(order);
    return buildNode(result, KindLeibnizDerivative, {&orderConstant, &function, &variable});
}

// Queries ----------------------------------------------------------------------------------------------

bool MExpression::containsSubexpression(const MExpression& target) const
{
    // The whole node is tried first, then the operands depth first. Only when both fail does the
    // last line accept a partial match, where the target is a term that divides this term leaf.
    if (isEquivalent(*this, target))
        return true;
    for (const MExpression* operand : m_operands) {
        if (operand && operand->containsSubexpression(target))
            return true;
    }
    return m_kind == KindTerm && target.m_kind == KindTerm && m_term.isDivisibleBy(target.m_term);
}

// One number is tested both as a node kind and as a variable code, so a variable whose code equals
// a kind's number matches too. Use containsKind where only node kinds may count.
bool MExpression::containsKindOrVariable(int code) const
{
    if (m_kind == code)
        return true;
    if (m_kind == KindTerm) {
        const MVariableList& variables = m_term.variables();
        for (int i = 0; i < variables.count(); ++i) {
            if (variables.factorAt(i).code() == code)
                return true;
        }
        return false;
    }
    // The payload's answer is final here; the operands of such a node are not visited.
    if (isPayloadKind(m_kind))
        return payloadContainsKindOrVariable(code);
    for (const MExpression* operand : m_operands) {
        if (operand->containsKindOrVariable(code))
            return true;
    }
    return false;
}

// Counts leaves, not powers or occurrences: a leaf adds 1 at most, and the sums run up through the
// operands.
int MExpression::countTermLeavesWithVariable(char letter) const
{
    if (m_kind == KindTerm)
        return m_term.hasPlainVariable(letter) ? 1 : 0;
    int count = 0;
    for (const MExpression* operand : m_operands)
        count += operand->countTermLeavesWithVariable(letter);
    return count;
}

// Adds to what the list already holds and never clears it, so start with an empty list to get the
// variables of this tree alone.
void MExpression::collectVariables(MVariableList& list) const
{
    if (m_kind == KindTerm) {
        if (m_term.equals(MTerm::zero))
            return;
        if (m_term.isNormalized()) {
            list.mergeMaxExponents(m_term.variables());
        } else {
            // Normalizing a copy leaves the leaf as it was, which this const query must do.
            MTerm normalized(m_term);
            normalized.normalize();
            list.mergeMaxExponents(normalized.variables());
        }
        return;
    }
    for (const MExpression* operand : m_operands)
        operand->collectVariables(list);
}

int MExpression::variableCount(bool excludeE, bool excludePi) const
{
    MVariableList variables;
    collectVariables(variables);
    return variables.countVariables(excludeE, excludePi);
}

// Follows first operands down through products and quotients until another kind turns up. For (−3x
// · y) ÷ 2 the path is quotient, product, term −3x, so the answer is true. For −x + 1 it is false,
// because the walk stops at the sum.
bool MExpression::leadingCoefficientIsNegative() const
{
    const MExpression* node = this;
    while (node->m_kind == KindProduct || node->m_kind == KindQuotient) {
        if (node->m_operands.isEmpty())
            return false;
        node = node->m_operands.at(0);
    }
    return node->m_kind == KindTerm && node->m_term.normalizedCoefficient().isNegative();
}

// Walks through products only, so a leading quotient gives false. The leaf needs coefficient 1 and
// at least one variable: x qualifies, while 3x, −x and the bare number 1 do not.
bool MExpression::leadingTermIsMonic() const
{
    const MExpression* node = this;
    while (node->m_kind == KindProduct) {
        if (node->m_operands.isEmpty())
            return false;
        node = node->m_operands.at(0);
    }
    if (node->m_kind != KindTerm)
        return false;
    const MNumber coefficient = node->m_term.normalizedCoefficient();
    return coefficient.isReal() && coefficient.equals(MNumber::one) && node->m_term.variableCount(false, false) > 0;
}

// Kinds missing from the list, KindPower and KindRoot among them, fall to the default and are
// never flat.
bool MExpression::isFlat() const
{
    switch (m_kind) {
    case KindSum:
    case KindProduct:
    case KindLog:
    case KindSin:
    case KindCos:
    case KindTan:
    case KindSec:
    case KindCsc:
    case KindCot:
    case KindComposition:
    case KindGreatestInteger:
    case KindFactorial:
    case KindPermutations:
    case KindCombinations:
        return allOperandsFlat(m_operands);
    // Only the division-sign style passes. QuotientBuiltUpForTerms is refused even where
    // drawsAsBuiltUpFraction would return false for the same node.
    case KindQuotient:
        return m_quotientStyle == QuotientDivisionSign && allOperandsFlat(m_operands);
    case KindTerm:
        return m_term.isFlat();
    case KindEvaluation:
    case KindVectorVariable:
    case KindVector2D:
    case KindVector3D:
        return payloadIsFlat();
    default:
        return false;
    }
}

// Small rewrites ------------------------------------------------------------------------------------------

void MExpression::negateAndSimplify(int mode)
{
    multiplyBy(minusOne);
    applySimplifyMode(mode);
}

// Compares position by position and ignores the two nodes' kinds, so the caller must compare
// those. The operands a, b do not match b, a, and two empty lists do match.
bool MExpression::operandsEquivalent(const MExpression& other) const
{
    const int count = m_operands.count();
    if (count != other.m_operands.count())
        return false;
    for (int i = 0; i < count; ++i) {
        if (!isEquivalent(*m_operands.at(i), *other.m_operands.at(i)))
            return false;
    }
    return true;
}
