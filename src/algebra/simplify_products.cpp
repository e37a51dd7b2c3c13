// Product rules and the structural tidying walks.

#include "mexpression.h"

#include "mterm.h"

namespace {

bool isProductTermEqualTo(const MExpression* e, int n)
{
    return e->kind() == KindTerm && e->term().equalsInteger(n);
}

// A function node that no rule evaluates but that has no value: n! for a negative integer n,
// arcsec 0 and arccsc 0 (the cosine or sine of their value would be 1/0).
bool holdsFunctionWithoutValue(const MExpression& e)
{
    int n = 0;
    const MOperandList& ops = e.operands();
    if (e.kind() == KindFactorial && ops.count() == 1 && ops.at(0)->isIntegerConstant() && ops.at(0)->getInteger(&n)
        && n < 0)
        return true;
    if ((e.kind() == KindArcsec || e.kind() == KindArccsc) && ops.count() == 1 && ops.at(0)->equalsInteger(0))
        return true;
    for (const MExpression* operand : ops) {
        if (holdsFunctionWithoutValue(*operand))
            return true;
    }
    return false;
}

// Whether the node has no value wherever it is taken: a part already marked illegal, a part that
// the standard pass finds undefined whatever its letters stand for (ln 0, log₁5, log₁x, logₓ0,
// ln(|x| − |x|), tan(π/2), cot 0, 1/(2 − 2)), or a function without a value. A factor 0 beside
// such a part does not make the product 0, in any mode: the verdict is the standard pass's own.
bool hasNoValue(const MExpression& e)
{
    if (!e.isWellFormed() || holdsFunctionWithoutValue(e))
        return true;
    if (e.kind() == KindTerm)
        return false;
    MExpression worked(e);
    worked.standardPass();
    return !worked.isWellFormed() || holdsFunctionWithoutValue(worked);
}

} // namespace

// The node becomes the integer constant n, keeping its display options.
void becomeConstant(MExpression& e, int n)
{
    e.operands().deleteAll();
    e.deletePayloads();
    e.setKind(KindTerm);
    e.term() = MTerm(n);
    e.markChanged();
}

void MExpression::flattenSameKind()
{
    if (m_kind != KindSum && m_kind != KindProduct && m_kind != KindComposition)
        return;
    bool nested = false;
    for (const MExpression* operand : m_operands) {
        if (operand->kind() == m_kind) {
            nested = true;
            break;
        }
    }
    if (!nested)
        return;

    markChanged();
    // In a product only the first operand holding a matrix is spliced, so that the order of
    // matrix factors stays as written.
    bool matrixSeen = false;
    int i = 0;
    while (i < m_operands.count()) {
        MExpression* operand = m_operands.at(i);
        bool holdsMatrix = false;
        if (m_kind == KindProduct)
            holdsMatrix = operand->containsKindOrVariable(KindMatrix);
        const bool splice = operand->kind() == m_kind && !(holdsMatrix && matrixSeen);
        matrixSeen = matrixSeen || holdsMatrix;
        if (!splice) {
            ++i;
            continue;
        }
        const int spliced = operand->operands().count();
        m_operands.spliceChildrenAt(i);
        operand->operands().clear();
        delete operand;
        i += spliced;
    }
}

void MExpression::unwrapSingleOperand()
{
    if ((m_kind == KindSum || m_kind == KindProduct) && m_operands.count() == 1)
        replaceByOperand(0);
}

void MExpression::replaceByOperand(int index)
{
    if (index < 0 || index >= m_operands.count())
        return;
    MExpression* operand = m_operands.at(index);
    m_operands.removeAt(index);
    takeContents(*operand);
    delete operand;
}

bool MExpression::eliminateUnitOperand()
{
    int k = -1;
    for (int i = m_operands.count() - 1; i >= 0; --i) {
        if (isProductTermEqualTo(m_operands.at(i), 1)) {
            k = i;
            break;
        }
    }
    if (k < 0)
        return false;
    if (m_kind == KindProduct && m_operands.count() > 1) {
        m_operands.deleteAt(k);
        markChanged();
        return true;
    }
    if (m_kind == KindQuotient && k == 1) {
        m_operands.deleteAt(1);
        replaceByOperand(0);
        markChanged();
        return true;
    }
    return false;
}

bool MExpression::eliminateZeroOperand()
{
    if (m_operands.count() < 2)
        return false;
    int k = -1;
    for (int i = m_operands.count() - 1; i >= 0; --i) {
        if (isProductTermEqualTo(m_operands.at(i), 0)) {
            k = i;
            break;
        }
    }
    if (k < 0)
        return false;
    if (m_kind == KindSum) {
        m_operands.deleteAt(k);
        markChanged();
        return true;
    }
    if (m_kind == KindQuotient && k == 1) {
        makeIllegal();
        return true;
    }
    // 0·M is a zero matrix, not the number 0.
    if (containsKindOrVariable(KindMatrix))
        return false;
    if (m_kind == KindProduct || (m_kind == KindQuotient && k == 0)) {
        // 0·(7/0) and 0·ln 0 are undefined, not 0: an undefined factor makes the whole product so.
        for (const MExpression* operand : m_operands) {
            if (hasNoValue(*operand))
                return makeIllegal();
        }
        becomeConstant(*this, 0);
        return true;
    }
    return false;
}

int MExpression::mergePowersOfSameBase()
{
    if (m_kind != KindProduct || m_operands.count() < 2)
        return 0;
    int merges = 0;
    for (int i = 0; i < m_operands.count(); ++i) {
        MExpression* first = m_operands.at(i);
        if (first->kind() != KindPower || first->operands().count() != 2)
            continue;
        bool absorbed = false;
        for (int j = i + 1; j < m_operands.count();) {
            MExpression* later = m_operands.at(j);
            if (later->kind() == KindPower && later->operands().count() == 2
                && isEquivalent(*later->operands().at(0), *first->operands().at(0))) {
                first->operands().at(1)->add(*later->operands().at(1));
                m_operands.deleteAt(j);
                first->markChanged();
                absorbed = true;
                ++merges;
            } else {
                ++j;
            }
        }
        if (absorbed)
            first->standardPass();
    }
    return merges;
}

bool MExpression::mergeTwoQuotientFactors()
{
    if (m_kind != KindProduct)
        return false;
    int first = -1;
    int second = -1;
    for (int i = 0; i < m_operands.count(); ++i) {
        const MExpression* operand = m_operands.at(i);
        if (operand->kind() != KindQuotient || operand->operands().count() != 2)
            continue;
        if (first < 0) {
            first = i;
        } else {
            second = i;
            break;
        }
    }
    if (first < 0 || second < 0)
        return false;

    MExpression* merged = m_operands.at(first);
    MExpression* other = m_operands.at(second);
    merged->operands().at(0)->multiplyBy(*other->operands().at(0));
    merged->operands().at(1)->multiplyBy(*other->operands().at(1));
    merged->markChanged();
    m_operands.deleteAt(second);
    markChanged();
    merged->tidyTree();
    unwrapSingleOperand();
    return true;
}

void MExpression::flattenTree()
{
    if (m_kind == KindIllegal)
        return;
    for (MExpression* operand : m_operands)
        operand->flattenTree();
    if (m_kind == KindSum || m_kind == KindProduct) {
        flattenSameKind();
        if (m_operands.count() == 1)
            replaceByOperand(0);
    }
}

void MExpression::tidyTree()
{
    if (m_kind != KindIllegal) {
        for (MExpression* operand : m_operands)
            operand->tidyTree();
    }
    switch (m_kind) {
    case KindSum:
        flattenSameKind();
        addLikeOperands();
        addLikeOperands();
        eliminateZeroOperand();
        if (m_kind == KindSum && m_operands.count() == 1)
            replaceByOperand(0);
        break;
    case KindProduct:
        unwrapSingleOperand();
        flattenSameKind();
        if (eliminateZeroOperand())
            break;
        mergeTermFactors();
        multiplyMatrixFactors(PassStandard);
        scaleVectorFactor(PassStandard);
        if (m_kind != KindProduct)
            break;
        eliminateUnitOperand();
        unwrapSingleOperand();
        break;
    case KindQuotient:
        eliminateUnitOperand();
        if (m_kind != KindQuotient)
            break;
        if (eliminateZeroOperand() || m_kind != KindQuotient)
            break;
        divideDecimalConstants();
        break;
    case KindPower:
        trivialPower();
        break;
    default:
        break;
    }
}
