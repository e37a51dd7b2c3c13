// Queries on expression trees: node kinds, big operators, variables, degrees, operands and the
// extraction of subtrees.

#include "mexpression.h"

#include "mterm.h"
#include "mvariablelist.h"

#include "coblist.h"
#include "mnumber.h"

#include <QList>

#include <algorithm>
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

// Kinds whose nodes are collected as outermost function nodes.
bool isCollectedFunctionKind(int kind)
{
    return kind == KindAbsoluteValue || kind == KindRoot || kind == KindLog || (kind >= KindSin && kind <= KindArctan)
        || (kind >= KindArcsec && kind <= KindArccot) || kind == KindGreatestInteger || kind == KindFactorial
        || kind == KindPermutations || kind == KindCombinations || kind == KindNorm;
}

// Depth first, node before its operands: the first node of the kind. With needsVariable a node of
// the kind without a variable is passed over together with its subtree.
const MExpression* findFirstOfKind(const MExpression& e, int kind, bool needsVariable)
{
    // With needsVariable a matching node without a variable ends only its own branch; the caller's
    // loop then goes on to the next sibling. In sin(2) + sin(x) the search for a sine with a
    // variable passes over sin(2) and returns sin(x).
    if (e.kind() == kind)
        return !needsVariable || holdsVariable(e) ? &e : nullptr;
    for (const MExpression* operand : e.operands()) {
        if (!operand)
            continue;
        if (const MExpression* found = findFirstOfKind(*operand, kind, needsVariable))
            return found;
    }
    return nullptr;
}

// Depth first like findFirstOfKind, but a power whose base has the kind matches too, and the power
// is returned instead of its base. A search for KindSin in sin(x)^2 gives the whole power, because
// the parent is tested before its operands are visited.
const MExpression* findFirstOfKindOrBase(const MExpression& e, int kind)
{
    if (e.kind() == kind)
        return &e;
    if (e.kind() == KindPower && !e.operands().isEmpty() && e.operands().at(0)->kind() == kind)
        return &e;
    for (const MExpression* operand : e.operands()) {
        if (!operand)
            continue;
        if (const MExpression* found = findFirstOfKindOrBase(*operand, kind))
            return found;
    }
    return nullptr;
}

// Depth first: the first term leaf holding a variable, or null.
const MExpression* firstLeafWithVariable(const MExpression& e, bool excludePi, bool excludeE)
{
    // The two flags change places here: this function takes π first, the term's count takes e
    // first. Both are bool, so a mix-up would compile silently.
    if (e.kind() == KindTerm)
        return e.term().variableCount(excludeE, excludePi) > 0 ? &e : nullptr;
    for (const MExpression* operand : e.operands()) {
        if (!operand)
            continue;
        if (const MExpression* found = firstLeafWithVariable(*operand, excludePi, excludeE))
            return found;
    }
    return nullptr;
}

// Sums, products, quotients and powers of terms only.
bool isPlainArithmetic(const MExpression& e)
{
    switch (e.kind()) {
    case KindTerm:
        return true;
    case KindSum:
    case KindProduct:
    case KindQuotient:
    case KindPower:
        for (const MExpression* operand : e.operands()) {
            // A null operand makes the tree count as not plain, which sends polynomialDegree down
            // the full replacement path.
            if (!operand || !isPlainArithmetic(*operand))
                return false;
        }
        return true;
    default:
        return false;
    }
}

} // namespace

bool MExpression::containsKind(int kind, bool withVariable) const
{
    return findFirstOfKind(*this, kind, withVariable) != nullptr;
}

// Copies the first matching node into out; when nothing matches it returns false and leaves out
// untouched.
bool MExpression::extractFirstOfKind(int kind, MExpression* out, bool needsVariable) const
{
    const MExpression* found = findFirstOfKind(*this, kind, needsVariable);
    if (!found)
        return false;
    // The tree itself is the match and also the target, so the result is already in place.
    if (found == out)
        return true;
    // The copy is taken before out is written, because out may be this very tree and found a node
    // inside it, which the write could destroy while it is being read.
    const MExpression copy(*found);
    assign(*out, copy);
    return true;
}

bool MExpression::extractFirstOfKindOrBase(int kind, MExpression* out) const
{
    const MExpression* found = findFirstOfKindOrBase(*this, kind);
    if (!found)
        return false;
    if (found == out)
        return true;
    const MExpression copy(*found);
    assign(*out, copy);
    return true;
}

// Appends pointers to nodes of this tree, not copies, so the list is usable only while the tree
// stands unchanged. The search does not go below a collected node: for sin(abs(x)) + log(y) the
// list gets the sine and the logarithm, but not the absolute value.
void MExpression::collectFunctionNodes(CPtrList* out) const
{
    if (m_kind == KindIllegal)
        return;
    if (isCollectedFunctionKind(m_kind)) {
        out->addTail(const_cast<MExpression*>(this));
        return;
    }
    for (const MExpression* operand : m_operands) {
        if (!operand)
            continue;
        if (isCollectedFunctionKind(operand->kind()))
            out->addTail(const_cast<MExpression*>(operand));
        else
            operand->collectFunctionNodes(out);
    }
}

// The pointer returned still belongs to this node. An index out of range gives null, so callers
// can probe for an optional operand.
MExpression* MExpression::operandAt(int index) const
{
    if (index < 0 || index >= m_operands.count())
        return nullptr;
    return m_operands.at(index);
}

// Looks one level down only. 0 means that there are no operands at all, KindTerm that every
// operand is a term.
int MExpression::firstNonTermOperandKind() const
{
    if (m_operands.isEmpty())
        return 0;
    for (const MExpression* operand : m_operands) {
        if (operand->kind() != KindTerm)
            return operand->kind();
    }
    return KindTerm;
}

// Goes one level further than firstNonTermOperandKind: it picks the first operand that is not a
// term and asks that one alone. For 2 * sin(x + 1) the sine is picked and the answer is KindSum. 0
// means that no such operand exists, or that it has no operands itself.
int MExpression::firstNonTermKindInFirstComplexOperand() const
{
    for (const MExpression* operand : m_operands) {
        if (operand->kind() != KindTerm)
            return operand->firstNonTermOperandKind();
    }
    return 0;
}

// Only the coefficient is read, so a term with variables answers by its coefficient as well.
bool MExpression::termIntegerValue(int* out) const
{
    if (m_kind != KindTerm)
        return false;
    MNumber coefficient(m_term.coefficient());
    return coefficient.getInteger(out);
}

bool MExpression::denominatorInto(MExpression* out) const
{
    if (m_kind != KindQuotient || m_operands.count() != 2)
        return false;
    // Copied first because out may be this quotient, whose operands would go away with the
    // assignment.
    const MExpression copy(*m_operands.at(1));
    assign(*out, copy);
    return true;
}

// Works in both directions: KindSin gives KindArcsin and KindArcsin gives KindSin. A kind of 0
// stands for this node's own kind, and a result of 0 says that the kind is not in the table.
int MExpression::inverseTrigKind(int kind) const
{
    if (kind == 0)
        kind = m_kind;
    static const int pairs[][2] = {{KindSin, KindArcsin}, {KindCos, KindArccos}, {KindTan, KindArctan},
                                   {KindSec, KindArcsec}, {KindCsc, KindArccsc}, {KindCot, KindArccot}};
    for (const auto& pair : pairs) {
        if (kind == pair[0])
            return pair[1];
        if (kind == pair[1])
            return pair[0];
    }
    return 0;
}

// The first variable in depth-first order, as a term with exponent 1 and without its coefficient:
// 5x^3 gives x. The constant term 1 stands for "none", so callers have to look at the variable
// count of the result, as substituteOnlyVariable does.
MTerm MExpression::firstVariable(bool excludePi, bool excludeE) const
{
    const MExpression* leaf = firstLeafWithVariable(*this, excludePi, excludeE);
    if (!leaf)
        return MTerm(1);
    int count = 0;
    std::unique_ptr<MVariablePower[]> factors(leaf->term().variables().factorArray(&count, excludeE, excludePi, true));
    if (count == 0)
        return MTerm(1);
    MVariablePower factor(factors[0]);
    factor.setExponent(1);
    return MTerm(factor);
}

// -1 means that there is no polynomial degree, 0 that there is no variable. All the work happens
// on a copy, so the tree keeps its π and e. With piAsConstant, π in πx^2 is replaced by 1 and no
// longer adds to the degree.
int MExpression::polynomialDegree(bool piAsConstant, bool eAsConstant) const
{
    if (!containsVariable(false))
        return 0;

    MExpression copy(*this);
    // Replacing compares every node with π or e; a tree of plain arithmetic holding neither has
    // nothing that could match.
    const bool arithmetic = isPlainArithmetic(*this);
    if (piAsConstant && !(arithmetic && !containsKindOrVariable(SpecialPi)))
        copy.replaceSubexpression(MExpression(MTerm(SpecialPi, 1, 1)), one);
    if (eAsConstant && !(arithmetic && !containsKindOrVariable('e')))
        copy.replaceSubexpression(MExpression("e"), one);
    copy.standardPass();
    if (!copy.isPolynomial())
        return -1;

    // The kind is that of the copy after the pass, which need not be the kind of this node. The
    // recursive calls pass false for both constants because the replacements have already been
    // made throughout the copy.
    switch (copy.kind()) {
    case KindTerm:
        return copy.term().exponentSum(false);
    case KindRoot:
    case KindLog:
        return 0;
    case KindSum: {
        int largest = 0;
        for (const MExpression* operand : copy.operands())
            largest = std::max(largest, operand->polynomialDegree(false, false));
        return largest;
    }
    case KindQuotient:
        // Only the numerator counts; the copy has already passed the polynomial test.
        return copy.operands().isEmpty() ? -1 : copy.operands().at(0)->polynomialDegree(false, false);
    case KindProduct: {
        int sum = 0;
        for (const MExpression* operand : copy.operands()) {
            const int degree = operand->polynomialDegree(false, false);
            // -1 is a signal and must not enter the sum: a factor of degree 2 next to one without
            // a degree would otherwise add up to 1.
            if (degree == -1)
                return -1;
            sum += degree;
        }
        return sum;
    }
    default:
        return -1;
    }
}

// A variable of 0 asks the method to find the variable itself. Two or more variables fail; with
// none the variable stays 0 and the constant value is approximated. x is read in that case too, so
// it must point to a number.
bool MExpression::evaluateAt(const double* x, double* out, char variable) const
{
    if (variable == 0) {
        const int count = variableCount(true, true);
        if (count >= 2)
            return false;
        if (count == 1) {
            variable = onlyVariable();
            if (variable == 0)
                return false;
        }
    }
    return approximate(out, variable, *x);
}

// An expression with two or more variables, not counting e and π, gives a default-constructed
// expression; one without variables comes back unchanged.
MExpression* MExpression::substituteOnlyVariable(MExpression* out, const MExpression* value) const
{
    const int count = variableCount(true, true);
    if (count >= 2) {
        *out = MExpression();
        return out;
    }
    // The result is built apart and moved into out at the end, so value is still intact when it is
    // read, even if out is the same object as value or this tree.
    MExpression copy(*this);
    if (count == 1) {
        const MTerm variable = firstVariable(true, true);
        if (variable.variables().count() > 0)
            copy.substitute(variable.variables().factorAt(0).code(), *value, 0);
    }
    *out = std::move(copy);
    return out;
}

// Expands integer powers in this tree itself, not in a copy, before counting factors. The number
// of factors is not returned: out needs a slot for each operand of the product as it stands after
// the expansion, or one slot for any other node.
void MExpression::factorsInto(MExpression out[])
{
    expandIntegerPowersDeep();
    if (m_kind == KindProduct) {
        for (int i = 0; i < m_operands.count(); ++i) {
            const MExpression copy(*m_operands.at(i));
            assign(out[i], copy);
        }
        return;
    }
    const MExpression copy(*this);
    assign(out[0], copy);
}

// Moves the operand nodes into the lists instead of copying them, so whoever holds the lists owns
// them afterwards. (a * b) / c puts a and b into numerator and c into denominator. Anything but a
// quotient of two operands leaves the lists and the tree alone.
void MExpression::splitQuotientFactors(CPtrList* numerator, CPtrList* denominator)
{
    if (m_kind != KindQuotient || m_operands.count() != 2)
        return;
    CPtrList* targets[] = {numerator, denominator};
    for (int side = 0; side < 2; ++side) {
        MExpression* operand = m_operands.at(side);
        if (operand->kind() == KindProduct) {
            for (MExpression* factor : operand->operands())
                targets[side]->addTail(factor);
            // The factors now belong to the list, so the product gives them up before it is
            // deleted.
            operand->operands().clear();
            delete operand;
        } else {
            targets[side]->addTail(operand);
        }
    }
    // The quotient keeps no pointers to nodes it has handed over; it stays behind without
    // operands.
    m_operands.clear();
    markChanged();
}

// Divides a term, or a sum made of terms only, and succeeds only if each term divides exactly:
// 6x^2 + 4x by 2x gives 3x + 2. out is written after the last division, so a failure leaves it as
// it was.
bool MExpression::divideByTerm(const MTerm& divisor, MExpression* out) const
{
    QList<const MExpression*> terms;
    if (m_kind == KindTerm) {
        terms.append(this);
    } else if (m_kind == KindSum) {
        for (const MExpression* operand : m_operands) {
            if (operand->kind() != KindTerm)
                return false;
            terms.append(operand);
        }
    } else {
        return false;
    }

    MExpression sum;
    sum.setState(StateChanged);
    for (const MExpression* leaf : terms) {
        MTerm quotient;
        if (!leaf->term().isDivisibleBy(divisor) || !leaf->term().divideIfExact(divisor, &quotient))
            return false;
        sum.add(MExpression(quotient));
    }
    sum.tidyTree();
    *out = std::move(sum);
    return true;
}

bool MExpression::containsBigOperator() const
{
    if (isBigOperatorKind(m_kind))
        return true;
    // A term has no operands to search, but the subscripts of its variables can hold expressions
    // with big operators.
    if (m_kind == KindTerm)
        return m_term.subscriptsHaveBigOperators();
    for (const MExpression* operand : m_operands) {
        if (operand->containsBigOperator())
            return true;
    }
    return false;
}

// out is written only when exactly one factor is left after the exclusions. Its exponent is set to
// 1, so it names the variable and not the power found in the tree.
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
    return m_variables.subscriptsHaveBigOperators();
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

// Operands are visited from last to first; that affects only how soon a match is found, not the
// answer.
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
    // The ranges depend on the order of the kind constants: a new kind placed between
    // KindGreatestInteger and KindNorm would count as a function here at once, while
    // isCollectedFunctionKind names those kinds one by one.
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

// Follows the last operand down through nested products, so x * (y * 3) ends at 3 and gives true.
// A product without operands gives false.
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
