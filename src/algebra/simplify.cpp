// Simplification entry, modes and the standard pass.

#include "mexpression.h"
#include "simplifywork.h"

#include "mevaluation.h"
#include "mexpvector.h"
#include "mmatrix.h"
#include "mnumber.h"
#include "mterm.h"

#include <algorithm>
#include <cmath>

namespace {

// The recursion budget of the simplification running on this thread: the number of nested
// standard-pass levels still allowed, −1 for no limit. Each thread simplifies only its own trees.
thread_local int t_recursionBudget = -1;

// Installs an options record's budget for one simplification; a call without a record keeps the
// budget of the simplification it runs inside.
class BudgetScope
{
public:
    explicit BudgetScope(const MSimplifyOptions* options) : m_saved(t_recursionBudget)
    {
        if (options)
            t_recursionBudget = options->recursionBudget;
    }
    ~BudgetScope() { t_recursionBudget = m_saved; }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

private:
    int m_saved;
};

// One level of the standard pass: a positive budget is one lower while the node is worked on.
class BudgetLevel
{
public:
    BudgetLevel() : m_saved(t_recursionBudget)
    {
        if (t_recursionBudget > 0)
            --t_recursionBudget;
    }
    ~BudgetLevel() { t_recursionBudget = m_saved; }
    BudgetLevel(const BudgetLevel&) = delete;
    BudgetLevel& operator=(const BudgetLevel&) = delete;

private:
    int m_saved;
};

bool holdsIllegalPart(const MExpression& e);

bool matrixHoldsIllegalEntry(const MMatrix* matrix)
{
    if (!matrix)
        return false;
    for (int row = 1; row <= matrix->rowCount(); ++row) {
        for (int column = 1; column <= matrix->columnCount(); ++column) {
            const MExpression* entry = matrix->entry(row, column);
            if (entry && holdsIllegalPart(*entry))
                return true;
        }
    }
    return false;
}

// An illegal node anywhere in the tree, matrix entries and vector components included. A term
// whose coefficient overflowed is illegal too: it equals nothing, not even itself.
bool holdsIllegalPart(const MExpression& e)
{
    if (e.kind() == KindIllegal)
        return true;
    switch (e.kind()) {
    case KindTerm:
        return e.term().coefficient().kind() == MNumber::Illegal;
    case KindMatrix:
        return matrixHoldsIllegalEntry(e.matrix());
    case KindVector2D:
        return e.vector2D() && matrixHoldsIllegalEntry(&e.vector2D()->components());
    case KindVector3D:
        return e.vector3D() && matrixHoldsIllegalEntry(&e.vector3D()->components());
    default:
        break;
    }
    for (const MExpression* operand : e.operands()) {
        if (holdsIllegalPart(*operand))
            return true;
    }
    return false;
}

// Whether an even root of a radicand that may be negative stands in e outside bars: isNonNegative
// counts √x as at least 0, which holds only where it is real; |√(x − 8)| is √8, not i√8, at x = 0.
bool holdsRootOfUnknownSign(const MExpression& e)
{
    if (e.kind() == KindAbsoluteValue || e.kind() == KindNorm)
        return false;
    int n = 0;
    if (e.kind() == KindRoot && e.operands().count() == 2 && e.operands().at(0)->integerValue(&n) && n % 2 == 0
        && !e.operands().at(1)->isNonNegative())
        return true;
    for (const MExpression* operand : e.operands()) {
        if (holdsRootOfUnknownSign(*operand))
            return true;
    }
    return false;
}

// Known to be at least 0 wherever it has a value, principal values of even roots included.
bool knownNonNegative(const MExpression& e)
{
    return e.isNonNegative() && !holdsRootOfUnknownSign(e);
}

} // namespace

bool recursionBudgetAllows(int levels)
{
    return t_recursionBudget < 0 || t_recursionBudget >= levels;
}

SimplifyWorkScope::SimplifyWorkScope()
{
    if (s_nesting++ == 0) {
        s_steps = 0;
        s_copies = 0;
        s_stepLimit = maxSteps;
        s_copyLimit = maxCopies;
    }
    m_outerStepLimit = s_stepLimit;
    m_outerCopyLimit = s_copyLimit;
    ++s_steps;
}

SimplifyWorkScope::SimplifyWorkScope(long stepAllowance, long copyAllowance) : SimplifyWorkScope()
{
    s_stepLimit = std::min(s_stepLimit, s_steps + stepAllowance);
    s_copyLimit = std::min(s_copyLimit, s_copies + copyAllowance);
}

SimplifyWorkScope::~SimplifyWorkScope()
{
    s_stepLimit = m_outerStepLimit;
    s_copyLimit = m_outerCopyLimit;
    --s_nesting;
}

// Entry and modes -----------------------------------------------------------------------------------

void MExpression::simplify(int mode, const MSimplifyOptions* options)
{
    applySimplifyMode(mode, options);
}

void MExpression::applySimplifyMode(int mode, const MSimplifyOptions* options)
{
    switch (mode) {
    case SIMPLIFY_STANDARD:
    case SIMPLIFY_FACTORED:
    case SIMPLIFY_DIVIDED_OUT:
    case SIMPLIFY_SHORTEST:
    case SIMPLIFY_TIDY:
    case SIMPLIFY_TIDY_PRODUCTS:
    case SIMPLIFY_STRUCTURE:
        break;
    default:
        return;   // not a mode: the tree stays as it is
    }

    BudgetScope budget(options);
    SimplifyWorkScope work;
    const int unit = angleUnit();

    if (mode != SIMPLIFY_TIDY)
        coefficientFractionsToQuotients();

    switch (mode) {
    case SIMPLIFY_STANDARD:
        standardPass();
        divideDecimalConstants();
        mergeLikeFactors();
        break;
    case SIMPLIFY_FACTORED:
        tidyTree();
        factoredPass();
        divideDecimalConstants();
        mergeLikeFactors();
        break;
    case SIMPLIFY_DIVIDED_OUT:
        standardPass();
        divideOut();
        divideDecimalConstants();
        mergeLikeFactors();
        break;
    case SIMPLIFY_SHORTEST: {
        // The smallest of the standard, divided-out and factored forms; a tie keeps the earlier.
        // An illegal candidate (which measures −1) never wins; when all are illegal, so is the result.
        MExpression best;
        bool found = false;
        int bestSize = 0;
        for (const int candidateMode : {SIMPLIFY_STANDARD, SIMPLIFY_DIVIDED_OUT, SIMPLIFY_FACTORED}) {
            MExpression candidate(*this);
            candidate.applySimplifyMode(candidateMode);
            if (candidate.kind() == KindIllegal)
                continue;
            const int size = candidate.sizeMeasure();
            if (!found || size < bestSize) {
                best.moveAssign(candidate);
                bestSize = size;
                found = true;
            }
        }
        makeIllegal();
        if (found)
            best.copyInto(*this);
        break;
    }
    case SIMPLIFY_TIDY:
        flattenTree();
        normalizeTermLeaves();
        break;
    case SIMPLIFY_TIDY_PRODUCTS:
        flattenTree();
        tidyProducts();
        break;
    case SIMPLIFY_STRUCTURE:
        tidyTree();
        break;
    default:
        break;
    }

    // An undefined part leaves nothing to show: the whole result is illegal.
    if (m_kind != KindIllegal && holdsIllegalPart(*this))
        makeIllegal();

    setDisplayOption(unit);
}

int MExpression::sizeMeasure() const
{
    if (m_kind == KindTerm)
        return m_term.displayFactorCount();
    const int count = m_operands.count();
    if (count == 0)
        return -1;
    int size = count - 1;
    for (const MExpression* operand : m_operands)
        size += operand->sizeMeasure();
    return size;
}

void MExpression::normalizeTermLeaves()
{
    if (m_kind == KindIllegal)
        return;
    for (MExpression* operand : m_operands)
        operand->normalizeTermLeaves();
    if (m_kind == KindTerm && !m_term.isNormalized()) {
        m_term.normalize(SIMPLIFY_TIDY);
        markChanged();
    }
}

// Standard pass ---------------------------------------------------------------------------------------

void MExpression::standardPass()
{
    if (m_state == StateStandard)
        return;
    if (t_recursionBudget == 0) {
        // Nested deeper than the caller allowed.
        makeIllegal();
        setState(StateStandard);
        return;
    }
    BudgetLevel level;
    SimplifyWorkScope work;
    if (SimplifyWorkScope::exhausted()) {
        makeIllegal();
        setState(StateStandard);
        return;
    }

    switch (m_kind) {
    case KindSum:
        sumPass();
        break;
    case KindProduct:
        productPass();
        break;
    case KindQuotient:
        quotientPass();
        break;
    case KindPower:
        powerPass();
        break;
    case KindTerm:
        if (!m_term.isNormalized())
            m_term.normalize(MTerm::standardMode);
        break;
    case KindAbsoluteValue:
        absoluteValuePass();
        break;
    case KindRoot:
        rootPass();
        break;
    case KindLog:
        simplifyChildren();
        if (m_kind == KindLog)
            evaluateLogarithm();
        if (m_kind == KindLog)
            evaluateConstantPowerOrLog();
        if (m_kind == KindLog)
            logarithmRules();
        break;
    case KindMatrix:
        if (m_matrix)
            m_matrix->simplifyEntries(SIMPLIFY_STANDARD);
        break;
    case KindComposition:
        simplifyChildren();
        flattenSameKind();
        break;
    case KindEvaluation:
        if (m_evaluation && m_evaluation->hasComputableBounds()) {
            MExpression value;
            if (m_evaluation->evaluate(value)) {
                takeContents(value);
                standardPass();
                return;
            }
        }
        break;
    case KindPrimeDerivative:
        simplifyChildren();
        break;
    case KindLeibnizDerivative:
        leibnizDerivativePass();
        break;
    case KindLimit:
        limitPass();
        break;
    case KindGreatestInteger:
        simplifyChildren();
        evaluateGreatestInteger();
        if (m_kind == KindGreatestInteger && m_operands.count() == 1 && m_operands.at(0)->isIntegerValued())
            replaceByOperand(0);
        break;
    case KindFactorial:
    case KindPermutations:
    case KindCombinations: {
        // Evaluated on the operands as written: (2 + 1)! becomes 3! in this pass, 3! becomes 6.
        int evaluated = 0;
        if (m_kind == KindFactorial)
            evaluated = evaluateFactorial();
        else if (m_kind == KindPermutations)
            evaluated = evaluatePermutations();
        else
            evaluated = evaluateCombinations();
        if (!evaluated)
            simplifyChildren();
        break;
    }
    case KindVector2D:
        if (m_vector2D)
            m_vector2D->components().simplifyEntries(SIMPLIFY_STANDARD);
        break;
    case KindVector3D:
        if (m_vector3D)
            m_vector3D->components().simplifyEntries(SIMPLIFY_STANDARD);
        break;
    case KindNorm:
        if (evaluateVectorNorm()) {
            standardPass();
            return;
        }
        simplifyChildren();
        if (evaluateVectorNorm()) {
            standardPass();
            return;
        }
        break;
    default:
        if (isDirectTrigKind(m_kind)) {
            simplifyChildren();
            if (m_kind != KindIllegal)
                simplifyTrig();
        } else if (isInverseTrigKind(m_kind)) {
            simplifyChildren();
            simplifyInverseTrig();
        }
        // Summations, integrals, vector variables and illegal nodes are left alone.
        break;
    }

    setState(StateStandard);
}

void MExpression::productPass()
{
    // Each rule may turn the product into another kind of node; the rest then no longer applies.
    simplifyChildren();
    flattenSameKind();
    if (m_kind != KindProduct || eliminateZeroOperand())
        return;
    mergeRootFactors(PassStandard);
    if (m_kind != KindProduct)
        return;
    mergeAbsoluteFactors(PassStandard);
    if (m_kind != KindProduct)
        return;
    flattenSameKind();
    mergeTermFactors();
    multiplyMatrixFactors(PassStandard);
    scaleVectorFactor(PassStandard);
    if (m_kind != KindProduct)
        return;
    gatherQuotientFactors(PassStandard);
    if (m_kind != KindProduct)
        return;
    mergePowersOfSameBase();
    eliminateUnitOperand();
    unwrapSingleOperand();
    if (m_kind != KindProduct)
        return;
    distributeOverSum(PassStandard, true);
    if (m_kind != KindProduct)
        return;
    termFactorFirst();
    rootSumLogFactorsLast();
    vectorFactorsLast();
}

void MExpression::powerPass()
{
    simplifyChildren();
    if (m_kind != KindPower)
        return;
    mergeNestedPower();
    if (m_kind != KindPower)
        return;
    evaluateConstantPowerOrLog();
    if (m_kind != KindPower)
        return;
    dropAbsUnderEvenPower();
    powerOfLogarithm();
    if (m_kind != KindPower)
        return;
    fractionalExponentToRoot(PassStandard);
    if (m_kind != KindPower)
        return;
    powerOfRoot(PassStandard);
    if (m_kind != KindPower)
        return;
    invertNegativePowerOfQuotient(PassStandard);
    if (m_kind != KindPower)
        return;
    expandPowerOfSum();
    if (m_kind != KindPower)
        return;
    expandIntegerPower(PassStandard);
    if (m_kind != KindPower)
        return;
    trivialPower();
    if (m_kind != KindPower)
        return;
    negativeExponentToQuotient(PassStandard);
}

void MExpression::simplifyChildren()
{
    passOnOperands(&MExpression::standardPass);
}

void MExpression::passOnOperands(void (MExpression::*pass)())
{
    if (m_kind == KindIllegal)
        return;
    for (int i = 0; i < m_operands.count(); ++i) {
        MExpression* operand = m_operands.at(i);
        (operand->*pass)();
        if (operand->kind() == KindIllegal) {
            makeIllegal();
            return;
        }
    }
}

void MExpression::absoluteValuePass()
{
    unwrapNestedAbs();
    if (m_kind != KindAbsoluteValue || m_operands.count() != 1)
        return;
    MExpression* operand = m_operands.at(0);
    if (knownNonNegative(*operand)) {
        replaceByOperand(0);
        markChanged();
        standardPass();
        return;
    }
    operand->standardPass();
    if (operand->kind() == KindIllegal) {
        makeIllegal();
        return;
    }
    if (absoluteValueOfNonReal())
        return;
    dropBarsWhereSignIsKnown();
}

void MExpression::dropBarsWhereSignIsKnown()
{
    if (m_kind != KindAbsoluteValue || m_operands.count() != 1)
        return;
    MExpression* operand = m_operands.at(0);
    double value = 0.0;
    if (operand->approximate(&value, 0, 0.0) && !std::isnan(value)) {
        if (value < 0.0) {
            operand->multiplyBy(MExpression::minusOne);
            operand->standardPass();
        }
        replaceByOperand(0);
        markChanged();
        return;
    }
    // No value (variables or undefined): the bars stay unless the operand is known to be
    // non-negative.
    if (knownNonNegative(*operand)) {
        replaceByOperand(0);
        markChanged();
    }
}

void MExpression::leibnizDerivativePass()
{
    simplifyChildren();
    if (m_kind != KindLeibnizDerivative)
        return;
    mergeNestedLeibniz();

    // An integer order 1 to 9 with respect to a plain variable: the derivative is taken.
    if (m_operands.count() != 3)
        return;
    int order = 0;
    const MExpression* variable = m_operands.at(2);
    if (!variable->isSingleVariable(false, false) || !m_operands.at(0)->integerValue(&order) || order < 1 || order > 9)
        return;
    MTerm term(variable->term());
    term.normalize();
    const MVariablePower factor = term.variables().factorAt(0);
    if (factor.subscript() != nullptr)
        return;
    MExpression* function = m_operands.at(1);
    for (int i = 0; i < order; ++i)
        function->differentiate(factor.code());
    MExpression result(*function);
    takeContents(result);
    standardPass();
}

void MExpression::mergeNestedLeibniz()
{
    if (m_kind != KindLeibnizDerivative || m_operands.count() != 3)
        return;
    MExpression* inner = m_operands.at(1);
    if (inner->kind() != KindLeibnizDerivative || inner->operands().count() != 3
        || !isEquivalent(*inner->operands().at(2), *m_operands.at(2)))
        return;
    // d/dx (d/dx f) = d²/dx² f: the orders add, the inner function moves up.
    m_operands.at(0)->add(*inner->operands().at(0));
    MExpression* function = inner->operands().replaceAt(1, nullptr);
    m_operands.replaceAt(1, function);
    delete inner;
    markChanged();
}

void MExpression::limitPass()
{
    simplifyChildren();
    if (m_kind != KindLimit || m_operands.count() < 3)
        return;

    // Absolute values are resolved just beside the approached value, on the side the limit comes from.
    const char letter = m_operands.at(0)->onlyVariable();
    double x = 0.0;
    if (letter != 0 && m_operands.at(1)->approximate(&x, 0, 0.0)) {
        if (m_operands.count() > 3) {
            if (isEquivalent(*m_operands.at(3), MExpression::minusOne))
                x -= 0.000001;
            else if (isEquivalent(*m_operands.at(3), MExpression::one))
                x += 0.000001;
        }
        if (resolveAbsoluteValuesAt(letter, x))
            m_operands.at(2)->standardPass();
    }

    // Evaluation by direct substitution, unless the limit runs to infinity or through a step.
    if (m_kind == KindLimit && m_operands.count() >= 3 && !containsPlainVariable(char(SpecialInfinity))
        && !containsKind(KindGreatestInteger, true)) {
        MExpression value;
        if (m_operands.at(2)->substituteAndCheck(m_operands.at(0), m_operands.at(1), &value)) {
            takeContents(value);
            standardPass();
        }
    }
}

bool MExpression::resolveAbsoluteValuesAt(char letter, double x)
{
    if (m_kind == KindAbsoluteValue && m_operands.count() == 1) {
        MExpression* operand = m_operands.at(0);
        double value = 0.0;
        if (!operand->approximate(&value, letter, x))
            return false;
        if (!(value >= 0.0))   // below 0, or not a number
            operand->multiplyBy(MExpression::minusOne);
        replaceByOperand(0);
        markChanged();
        return true;
    }
    bool removed = false;
    for (MExpression* operand : m_operands) {
        if (operand->resolveAbsoluteValuesAt(letter, x))
            removed = true;
    }
    // The nodes above a resolved value are simplified again.
    if (removed)
        markChanged();
    return removed;
}
