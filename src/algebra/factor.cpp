// The factored pass: every node brought into factored form, sums split into products where they can be.

#include "mexpression.h"
#include "simplifywork.h"

#include "mevaluation.h"
#include "mexpvector.h"
#include "mmatrix.h"
#include "mnumber.h"
#include "mterm.h"

#include <cmath>

namespace {

// Sums whose largest number reaches this are only tidied and common-factored.
constexpr int factoringBound = 10000;

} // namespace

// Brings this node into factored form and marks it StateFactored, so a second call returns at
// once. A break reaches the shared setState at the end; a return is used where a nested call has
// already marked the node or where it was marked by hand.
void MExpression::factoredPass()
{
    if (m_state == StateFactored)
        return;
    SimplifyWorkScope work;
    // When the work allowance is used up the node is made illegal and still marked, so that
    // callers see the failure and do not start the work again.
    if (SimplifyWorkScope::exhausted()) {
        makeIllegal();
        setState(StateFactored);
        return;
    }

    switch (m_kind) {
    case KindSum:
        flattenSameKind();
        unwrapSingleOperand();
        if (m_kind != KindSum) {
            // A sum of one operand is that operand.
            factoredPass();
            return;
        }
        {
            // Two candidates are prepared: this sum with factored operands and a copy in standard
            // form. The copy must be taken before factoredPassChildren, which rewrites the
            // operands in place.
            MExpression standard(*this);
            standard.standardPass();
            if (standard.kind() == KindTerm) {
                // A sum that collapses to one term is not factored.
                becomeBuilt(standard);
                break;
            }
            factoredPassChildren();
            if (m_kind == KindIllegal)
                break;
            if (isSameTree(standard)) {
                factorSum();
                break;
            }
            factorSum();
            standard.factorSum();
            const int s = standard.kind();
            bool takeStandard = false;
            // Between two sums the standard one wins when it is smaller, or when only this one
            // still holds a product with a sum factor. Otherwise a product or term from the
            // standard copy replaces a result of another kind; when both have reached the same
            // kind, this one stays.
            if (s == KindSum && m_kind == KindSum)
                takeStandard = standard.sizeMeasure() < sizeMeasure()
                               || (hasProductWithSumFactor() && !standard.hasProductWithSumFactor());
            else if (s == KindProduct)
                takeStandard = m_kind != KindProduct;
            else if (s == KindTerm)
                takeStandard = m_kind != KindTerm;
            if (takeStandard)
                becomeBuilt(standard);
        }
        break;
    case KindProduct:
        factoredPassChildren();
        if (m_kind == KindIllegal)
            break;
        // A factored operand may itself be a product, so its factors are lifted into this node
        // before the steps that compare factors with each other.
        flattenSameKind();
        eliminateZeroOperand();
        unwrapSingleOperand();
        gatherQuotientFactors(PassFactored);
        factoredPassChildren();
        if (m_kind == KindIllegal)
            break;
        mergeRootFactors(PassFactored);
        mergeAbsoluteFactors(PassFactored);
        flattenSameKind();
        mergeTermFactors();
        multiplyMatrixFactors(PassFactored);
        scaleVectorFactor(PassFactored);
        gatherQuotientFactors(PassFactored);
        eliminateUnitOperand();
        unwrapSingleOperand();
        termFactorFirst();
        rootSumLogFactorsLast();
        vectorFactorsLast();
        break;
    case KindQuotient:
        factoredPassChildren();
        if (m_kind == KindIllegal)
            break;
        invertQuotientDenominator(PassFactored);
        // The step before may have finished the node with a pass of its own; the state shows this,
        // and the remaining steps are skipped.
        if (m_state == StateFactored)
            break;
        mergeQuotientNumerator(PassFactored);
        if (m_state == StateFactored)
            break;
        eliminateZeroOperand();
        reduceQuotient();
        reduceQuotientCoefficients();
        rationalizeDenominator(PassFactored);
        makeDenominatorPositive();
        eliminateUnitOperand();
        unwrapSingleOperand();
        if (m_kind == KindQuotient && m_operands.count() == 2) {
            m_operands.at(0)->cancelMinusOneFactors(nullptr);
            m_operands.at(1)->cancelMinusOneFactors(nullptr);
        } else if (m_kind == KindProduct) {
            cancelMinusOneFactors(nullptr);
        }
        break;
    case KindPower:
        factoredPassChildren();
        if (m_kind == KindIllegal)
            break;
        mergeNestedPower();
        evaluateConstantPowerOrLog();
        dropAbsUnderEvenPower();
        powerOfLogarithm();
        fractionalExponentToRoot(PassFactored);
        powerOfRoot(PassFactored);
        expandIntegerPower(PassFactored);
        trivialPower();
        negativeExponentToQuotient(PassFactored);
        break;
    case KindTerm:
        m_term.normalize(SIMPLIFY_STANDARD);
        break;
    case KindAbsoluteValue:
        factoredAbsoluteValue();
        break;
    case KindRoot:
        factoredRoot();
        break;
    case KindLog:
        factoredPassChildren();
        if (m_kind == KindIllegal)
            break;
        evaluateLogarithm();
        evaluateConstantPowerOrLog();
        logarithmRules();
        break;
    case KindMatrix:
        if (m_matrix)
            m_matrix->simplifyEntries(SIMPLIFY_FACTORED);
        break;
    case KindEvaluation:
        if (m_evaluation && m_evaluation->hasComputableBounds()) {
            MExpression value;
            if (m_evaluation->evaluate(value)) {
                // The value replaces the node and goes through the pass under its new kind; that
                // nested call sets the state, hence the return.
                takeContents(value);
                factoredPass();
                return;
            }
        }
        break;
    case KindGreatestInteger:
        factoredPassChildren();
        if (m_kind == KindIllegal)
            break;
        evaluateGreatestInteger();
        // An integer is its own greatest integer, so an operand known to be integer-valued takes
        // the place of the node.
        if (m_kind == KindGreatestInteger && m_operands.count() == 1 && m_operands.at(0)->isIntegerValued())
            replaceByOperand(0);
        break;
    case KindFactorial:
        if (!evaluateFactorial())
            factoredPassChildren();
        break;
    case KindPermutations:
        if (!evaluatePermutations())
            factoredPassChildren();
        break;
    case KindCombinations:
        if (!evaluateCombinations())
            factoredPassChildren();
        break;
    case KindVector2D:
        if (m_vector2D)
            m_vector2D->components().simplifyEntries(SIMPLIFY_FACTORED);
        break;
    case KindVector3D:
        if (m_vector3D)
            m_vector3D->components().simplifyEntries(SIMPLIFY_FACTORED);
        break;
    case KindNorm:
        if (evaluateVectorNorm()) {
            markChanged();
            factoredPass();
        } else {
            factoredPassChildren();
        }
        break;
    default:
        if (isDirectTrigKind(m_kind)) {
            factoredPassChildren();
            if (m_kind != KindIllegal)
                simplifyTrig();
        } else if (isInverseTrigKind(m_kind)) {
            factoredPassChildren();
            if (m_kind != KindIllegal)
                simplifyInverseTrig();
        }
        // Summations, limits, compositions, derivatives, integrals and vector variables are marked
        // without visiting their operands.
        break;
    }

    setState(StateFactored);
}

void MExpression::factoredPassChildren()
{
    passOnOperands(&MExpression::factoredPass);
}

// Both returns give 1, so the outcome has to be read from m_kind, as factoredPass does.
int MExpression::factorSum()
{
    flattenSameKind();
    addLikeOperands();
    combineLikeFunctionTerms();
    // Combining function terms can produce new like terms, so they are added up a second time.
    addLikeOperands();
    eliminateZeroOperand();
    unwrapSingleOperand();

    combineFractionsInSum(PassFactored);

    // A result of 1 means the sum was handled as an integer polynomial, even if no factor was
    // found: for x^2 + x + 1 the remaining steps are skipped.
    if (factorIntegerPolynomial(factoringBound))
        return 1;

    factorOutCommonFactor();

    double largest = 0.0;
    // The common factor step may have turned the node into a product, so the kind is checked
    // again. The bound is exclusive: a largest number of 9999 is still factored, 10000 is not.
    if (m_kind == KindSum && largestMagnitude(&largest) && largest < factoringBound) {
        const int degree = polynomialDegree(false, false);
        if (degree >= 2) {
            // Each step tests for a sum itself, so once one succeeds and the node is a product the
            // following ones return without effect. The degree stays the one measured before them.
            factorBinomialSquares();
            factorQuadraticForm();
            factorCubicForm();
            factorByRationalRoots(degree);
        }
        factorByGrouping();
    }
    return 1;
}

void MExpression::factoredAbsoluteValue()
{
    unwrapNestedAbs();
    if (m_kind != KindAbsoluteValue || m_operands.count() != 1)
        return;
    MExpression* operand = m_operands.at(0);
    operand->factoredPass();
    if (operand->kind() == KindIllegal) {
        makeIllegal();
        return;
    }
    operand->mergeLikeFactors();
    if (absoluteValueOfNonReal())
        return;
    dropBarsWhereSignIsKnown();
}

void MExpression::factoredRoot()
{
    if (m_kind != KindRoot || m_operands.count() != 2)
        return;

    // Operand 0 is the index, operand 1 the radicand. The index gets the standard pass only, and
    // an index equivalent to zero makes the root illegal.
    MExpression* index = m_operands.at(0);
    index->standardPass();
    if (index->kind() == KindIllegal || isEquivalent(*index, zero)) {
        makeIllegal();
        return;
    }

    // A root of a root is one root whose index is the product of both.
    bool merged = false;
    while (m_operands.at(1)->kind() == KindRoot && m_operands.at(1)->operands().count() == 2) {
        MExpression* inner = m_operands.at(1);
        m_operands.at(0)->multiplyBy(*inner->operands().at(0));
        // Taking the radicand out of the inner root first keeps it alive when the inner root is
        // deleted. For root(2, root(3, x)) the index becomes 2·3 = 6 and x moves up, giving
        // root(6, x).
        MExpression* innerRadicand = inner->operands().replaceAt(1, nullptr);
        m_operands.replaceAt(1, innerRadicand);
        delete inner;
        markChanged();
        merged = true;
    }
    if (merged) {
        // The standard pass brings the multiplied index into a form that integerValue can read
        // below; the node may come out of it as another kind.
        standardPass();
        if (m_kind != KindRoot || m_operands.count() != 2)
            return;
    }

    // Factors leave the radicand only for a positive integer index: for any other index (a letter,
    // a negative number) the radicand stays whole.
    int k = 0;
    const MExpression* n = m_operands.at(0);
    const bool integerIndex = n->kind() == KindTerm && n->term().integerValue(&k);
    if (integerIndex && k >= 1)
        extractRootFactors(k, PassFactored);

    simplifyRoot();
    if (m_kind != KindRoot || m_operands.count() != 2)
        return;
    coefficientFractionsToQuotients();

    // root(n, a/b) = root(n, a) / root(n, b)
    if (evenRootOfQuotient(PassFactored))
        return;
    const MExpression* radicand = m_operands.at(1);
    if (radicand->kind() == KindQuotient && radicand->operands().count() == 2) {
        MExpression top;
        MExpression bottom;
        makeRoot(&top, *m_operands.at(0), *radicand->operands().at(0));
        makeRoot(&bottom, *m_operands.at(0), *radicand->operands().at(1));
        // The quotient replaces the root, so the pass is run again to reduce it and to treat the
        // two new roots by themselves.
        MExpression quotient = makeQuotient(top, bottom);
        becomeBuilt(quotient);
        factoredPass();
    }
}
