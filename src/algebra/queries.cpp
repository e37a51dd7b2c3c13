// Queries on expressions (magnitudes, term counts, hashes, coefficients of a degree, variables,
// jumps), three small rewrites, and the polynomial helpers: quadratic factoring and long division.

#include "mexpression.h"
#include "simplifywork.h"

#include "coblist.h"
#include "mevaluation.h"
#include "mexpvector.h"
#include "mintegral.h"
#include "mintpolynomial.h"
#include "mmatrix.h"
#include "mnumber.h"
#include "msummation.h"
#include "mvariablelist.h"
#include "mvectorvar.h"

#include <QList>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The table is indexed by the distance from KindSum, so it depends on the order of the kinds and
// needs an entry for each one up to KindNorm. A kind outside that range gives 0, and since the
// hash is multiplied by this value cubed, such a node hashes to 0.
std::uint32_t kindPrime(int kind)
{
    static const std::uint32_t primes[] = {17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,  61,
                                           67,  71,  73,  79,  83,  97,  101, 103, 107, 109, 113, 127,
                                           131, 137, 139, 149, 151, 157, 163, 167, 173, 179, 181, 191};
    if (kind < KindSum || kind > KindNorm)
        return 0;
    return primes[kind - KindSum];
}

// These kinds keep their content in an object of their own instead of in operands. The list must
// agree with the cases in payloadHash and payloadLargestMagnitude: a kind added only here would
// hash to 0 and report no magnitude.
bool isPayloadNodeKind(int kind)
{
    return kind == KindMatrix || kind == KindSummation || kind == KindEvaluation || kind == KindIntegral
        || kind == KindVectorVariable || kind == KindVector2D || kind == KindVector3D;
}

// Declared ahead because hashBody and hashOfTidied call each other on the way down the tree.
std::uint32_t hashOfTidied(const MExpression& e);

std::uint32_t payloadHash(const MExpression& e)
{
    switch (e.kind()) {
    case KindMatrix:
        return e.matrix() ? e.matrix()->hashCode() : 0;
    case KindSummation:
        return e.summation() ? e.summation()->hashCode() : 0;
    case KindEvaluation:
        return e.evaluation() ? e.evaluation()->hashCode() : 0;
    case KindIntegral:
        return e.integral() ? e.integral()->hashCode() : 0;
    case KindVectorVariable:
        return e.vectorVariable() ? e.vectorVariable()->hash() : 0;
    case KindVector2D:
        return e.vector2D() ? e.vector2D()->hash() : 0;
    case KindVector3D:
        return e.vector3D() ? e.vector3D()->hash() : 0;
    default:
        return 0;
    }
}

// A node without its payload has nothing to report and leaves out alone.
bool payloadLargestMagnitude(const MExpression& e, double* out)
{
    switch (e.kind()) {
    case KindMatrix:
        return !e.matrix() || e.matrix()->largestMagnitude(out);
    case KindSummation:
        return !e.summation() || e.summation()->largestMagnitude(out);
    case KindEvaluation:
        return !e.evaluation() || e.evaluation()->largestMagnitude(out);
    case KindIntegral:
        return !e.integral() || e.integral()->largestMagnitude(out);
    case KindVectorVariable:
        return !e.vectorVariable() || e.vectorVariable()->largestMagnitude(out);
    case KindVector2D:
        return !e.vector2D() || e.vector2D()->components().largestMagnitude(out);
    case KindVector3D:
        return !e.vector3D() || e.vector3D()->components().largestMagnitude(out);
    default:
        return true;
    }
}

// The value h of a node of a tidied tree, before the factor of its kind.
std::uint32_t hashBody(const MExpression& e)
{
    std::uint32_t h = 0;
    if (e.kind() == KindTerm) {
        h = e.term().hashValue();
    } else if (isPayloadNodeKind(e.kind())) {
        h = payloadHash(e);
    } else if (e.kind() == KindSum || e.kind() == KindProduct) {
        // Plain addition, wrapping at 32 bits, makes the order of summands and factors irrelevant,
        // so a + b and b + a get the same value.
        for (const MExpression* operand : e.operands())
            h += hashOfTidied(*operand);
    } else {
        // Here the order counts. Each step rotates the previous value right by one bit and
        // combines it with the operand's hash times its position: two operands with hashes A and B
        // give 2·B xor the rotated A, so a/b and b/a normally differ.
        for (int i = 0; i < e.operands().count(); ++i) {
            const std::uint32_t s = i == 0 ? 0u : (h >> 1) | (h << 31);
            h = std::uint32_t(i + 1) * hashOfTidied(*e.operands().at(i)) ^ s;
        }
    }
    return h;
}

// The hash of a node of a tree that has already been tidied.
std::uint32_t hashOfTidied(const MExpression& e)
{
    if (e.kind() == KindIllegal)
        return 0xF0F0F0F0u;
    const std::uint32_t k = kindPrime(e.kind());
    return k * k * k * hashBody(e);
}

bool isMinusOne(const MExpression* e)
{
    return e && e->isSameTree(MExpression::minusOne);
}

// A term leaf with exactly one variable, to the first power, and any coefficient.
bool isCoefficientTimesVariable(const MExpression& e)
{
    if (e.kind() != KindTerm)
        return false;
    // The test normalizes a copy, so the caller's term keeps its form. 5x passes, x^2 and xy do
    // not.
    MTerm term(e.term());
    term.normalize();
    if (term.variables().count() != 1)
        return false;
    return term.variables().factorAt(0).exponent() == 1;
}

// The power D of raiseVariableFromDenominator: base coefficient times a variable, exponent no sum.
bool isRaisablePower(const MExpression& d)
{
    return d.kind() == KindPower && d.operands().count() == 2 && isCoefficientTimesVariable(*d.operands().at(0))
        && d.operands().at(1)->kind() != KindSum;
}

// The negated value is moved into the existing exponent node, so the power keeps the same operand
// pointer. The power must have two operands, which isRaisablePower checks for its callers.
void negateExponent(MExpression& power)
{
    MExpression* exponent = power.operands().at(1);
    MExpression negative = MExpression::makeNegative(*exponent);
    exponent->takeContents(negative);
    power.markChanged();
}

bool approximateAt(const MExpression& e, char variable, double x, double* out)
{
    return e.approximate(out, variable, x);
}

// Meant for a sum already sorted by orderSumByDegree, where operand 0 has the highest degree. An
// expression with fewer than two operands, such as a rest of 3x, is its own leading term.
MExpression leadingTerm(const MExpression& e)
{
    if (e.operands().count() >= 2)
        return MExpression(*e.operands().at(0));
    return MExpression(e);
}

} // namespace

// Magnitudes ----------------------------------------------------------------------------------------

bool MExpression::largestMagnitude(double* out) const
{
    if (m_kind == KindTerm) {
        m_term.largestMagnitude(out);
        return true;
    }
    if (isPayloadNodeKind(m_kind))
        return payloadLargestMagnitude(*this, out);
    // The first operand sets the result and later ones can only raise it, so the caller's initial
    // value does not mix in. With no operands out is left untouched and the result is still true.
    bool first = true;
    for (const MExpression* operand : m_operands) {
        double value = 0.0;
        // The running maximum is passed in as the starting value. An operand with nothing to
        // report leaves it alone and so cannot lower or distort the result.
        if (!first)
            value = *out;
        if (!operand->largestMagnitude(&value))
            return false;
        if (first || value > *out)
            *out = value;
        first = false;
    }
    return true;
}

bool MExpression::exceedsMagnitude(double limit) const
{
    // Starting from minus infinity means that an expression which reports no magnitude exceeds no
    // limit.
    double largest = -std::numeric_limits<double>::infinity();
    return largestMagnitude(&largest) && limit < largest;
}

// Counting and structure ------------------------------------------------------------------------------

int MExpression::termCount() const
{
    // A term leaf counts as one without being simplified. Anything else is counted on a simplified
    // copy, so this can be costly, and −1 means that the expression is not a polynomial or has a
    // form that is not counted.
    if (m_kind == KindTerm)
        return 1;
    MExpression copy(*this);
    copy.simplify(SIMPLIFY_STANDARD);
    if (!copy.isPolynomial())
        return -1;
    switch (copy.kind()) {
    case KindSum: {
        int count = 0;
        // Each summand is counted by the same method, which simplifies it again; x^2 + 3x + 1
        // gives 1 + 1 + 1 = 3. A single −1 makes the whole count −1.
        for (const MExpression* operand : copy.operands()) {
            const int n = operand->termCount();
            if (n < 0)
                return -1;
            count += n;
        }
        return count;
    }
    case KindProduct:
    case KindTerm:
        return 1;
    // Only the numerator is counted, so (x + 1)/2 has two terms if it is still a quotient after
    // simplifying.
    case KindQuotient:
        return copy.operands().isEmpty() ? -1 : copy.operands().at(0)->termCount();
    default:
        return -1;
    }
}

bool MExpression::numeratorInto(MExpression& out) const
{
    if (m_kind != KindQuotient || m_operands.isEmpty())
        return false;
    // The numerator is copied before out is cleared, so out may be this very expression.
    const MExpression numerator(*m_operands.at(0));
    out.makeIllegal();
    numerator.copyInto(out);
    return true;
}

bool MExpression::primeFactorization(MExpression& out, bool withExponents) const
{
    if (m_kind != KindTerm)
        return false;
    // Only term leaves with an integer coefficient are factored. In the other cases out is not
    // touched.
    MNumber coefficient(m_term.coefficient());
    if (!coefficient.getInteger(nullptr))
        return false;
    m_term.primeFactorization(&out, withExponents);
    return true;
}

// Hashes a flattened copy and leaves this tree as it was. Nested sums or products come out like
// their flat form, which hashOfTidied takes for granted. Equal hashes do not prove equal
// expressions.
std::uint32_t MExpression::hashCode() const
{
    if (m_kind == KindIllegal)
        return 0xF0F0F0F0u;
    MExpression copy(*this);
    copy.flattenTree();
    // The factor is that of this node's kind, even when tidying changed the kind at the top.
    const std::uint32_t k = kindPrime(m_kind);
    return k * k * k * hashBody(copy);
}

// Yields the coefficient that belongs to a degree: for 3x^2 + 5x + 2 and degree 2 the summand 3x^2
// is stripped to 3, which becomes the result. If no summand has that degree, or the degree is
// negative, out becomes a default-constructed expression.
void MExpression::termsOfDegree(MExpression& out, int degree, bool piIsConstant, bool eIsConstant) const
{
    if (degree < 0) {
        out = MExpression();
        return;
    }
    MExpression c(*this);
    MExpression accumulator;
    bool accumulated = false;

    if (c.kind() == KindTerm && c.polynomialDegree(piIsConstant, eIsConstant) == degree) {
        c.stripVariables(eIsConstant, piIsConstant);
        out = std::move(c);
        return;
    }
    if (c.kind() == KindSum) {
        for (MExpression* operand : c.operands()) {
            if (operand->polynomialDegree(piIsConstant, eIsConstant) != degree)
                continue;
            // The flags are passed in the opposite order to polynomialDegree: here e comes first,
            // then pi. Swapping them would strip the wrong constant.
            operand->stripVariables(eIsConstant, piIsConstant);
            if (accumulated)
                accumulator.add(*operand);
            else
                accumulator = *operand;
            accumulated = true;
        }
        c.markChanged();
    }
    // In the example the copy now reads 3 + 5x + 2, whose degree 1 is not 2, so the collected
    // coefficients are returned. The copy itself is returned when it still has the wanted degree,
    // as with a sum of constants and degree 0, or a node that is neither term nor sum.
    if (c.polynomialDegree(piIsConstant, eIsConstant) == degree)
        out = std::move(c);
    else
        out = std::move(accumulator);
}

// Variables -------------------------------------------------------------------------------------------

char MExpression::onlyVariable() const
{
    MVariablePower factor;
    if (!onlyVariableFactor(factor, true, true, true))
        return 0;
    return factor.code();
}

// The fallback is for expressions without variables only. With several variables the answer is the
// one onlyVariable gives, not the fallback.
char MExpression::onlyVariableOr(char fallback) const
{
    if (variableCount(true, true) == 0)
        return fallback;
    return onlyVariable();
}

CString MExpression::variableLetters(bool leaveOutE) const
{
    MVariableList variables;
    collectVariables(variables);
    // The buffer has one place more than there are variables and starts out zeroed, so the text is
    // terminated without writing an end mark.
    std::unique_ptr<char[]> buffer(new char[size_t(variables.count()) + 1]());
    int count = 0;
    variables.letters(&count, buffer.get(), leaveOutE, true);
    return CString(buffer.get());
}

// Multiplies the variables of the term leaves together whatever operators join them, so x + xy
// gives x^2·y. The product serves to tell which letters occur; its exponents are not those of the
// expression.
MTerm MExpression::productOfTermVariables(bool dropE, bool dropPi) const
{
    if (m_kind == KindTerm) {
        // A term equal to zero contributes 1, so variables attached to a zero coefficient do not
        // count as used.
        if (m_term.equals(MTerm::zero))
            return MTerm(1);
        return m_term.variablePart(dropE, dropPi);
    }
    MTerm product(1);
    for (const MExpression* operand : m_operands)
        product.multiplyBy(operand->productOfTermVariables(dropE, dropPi));
    return product;
}

void MExpression::collectVariableLetters(int* count, char* buffer, bool excludeE, bool excludePi) const
{
    MTerm product = productOfTermVariables(excludeE, excludePi);
    product.letters(count, buffer);
}

// Both e and pi are dropped before the search, so they are not treated as variables here.
bool MExpression::usesVariable(char letter) const
{
    MTerm product = productOfTermVariables(true, true);
    std::unique_ptr<char[]> buffer(new char[size_t(product.variableCount(false, false)) + 1]());
    int count = 0;
    product.letters(&count, buffer.get());
    for (int i = 0; i < count; ++i) {
        if (buffer[i] == letter)
            return true;
    }
    return false;
}

bool MExpression::hasVariableExponent() const
{
    // A power answers from its own exponent alone; its base is not searched.
    if (m_kind == KindPower)
        return m_operands.count() == 2 && m_operands.at(1)->variableCount(true, true) > 0;
    if (m_kind == KindTerm || m_kind == KindIllegal)
        return false;
    for (const MExpression* operand : m_operands) {
        if (operand->hasVariableExponent())
            return true;
    }
    return false;
}

bool MExpression::hasNegativeExponent() const
{
    if (m_kind != KindPower || m_operands.count() != 2)
        return false;
    const MExpression* exponent = m_operands.at(1);
    // The numeric value decides first, which covers constant exponents of any shape, such as −1/2
    // written as a quotient. If that gives no negative value, a term is judged by its coefficient,
    // so x^(−2n) counts as negative although n is unknown.
    double value = 0.0;
    if (exponent->approximate(&value, 0, 0.0) && value < 0.0)
        return true;
    if (exponent->kind() == KindTerm) {
        const MNumber& coefficient = exponent->term().coefficient();
        return coefficient.isReal() && coefficient.isNegative();
    }
    return false;
}

// Numeric tests ---------------------------------------------------------------------------------------

bool MExpression::hasJumpAt(double x, char variable, int side) const
{
    // A jump needs a gap at x itself and values on both sides of it. A value at x, or a missing
    // value 0.001 away on either side, rules it out.
    double value = 0.0;
    if (approximateAt(*this, variable, x, &value))
        return false;
    double l1 = 0.0;
    double r1 = 0.0;
    if (!approximateAt(*this, variable, x - 0.001, &l1) || !approximateAt(*this, variable, x + 0.001, &r1))
        return false;
    // For |x|/x at 0 the two sides give −1 and 1, a difference of 2, which passes. Sides closer
    // than 0.05 count as a mere hole in the curve.
    if (std::fabs(l1 - r1) < 0.05)
        return false;
    if (side != 0 && side != 1 && side != 2)
        return false;
    // Side 0 tests only the left, 1 only the right, and 2 goes through both. With side 2 a left
    // sample that cannot be computed is passed over, while side 0 answers false.
    if (side == 0 || side == 2) {
        double l2 = 0.0;
        if (approximateAt(*this, variable, x - 0.002, &l2)) {
            // A steep change between the two samples means a pole, not a step: 1/x gives −1000 at
            // −0.001 and −500 at −0.002, and the distance of 500 is far above 25.
            if (std::fabs(l1 - l2) > 25.0)
                return false;
            if (side == 0)
                return true;
        } else if (side == 0) {
            return false;
        }
    }
    double r2 = 0.0;
    if (!approximateAt(*this, variable, x + 0.002, &r2))
        return false;
    return std::fabs(r2 - r1) <= 25.0;
}

// Pairs up the function nodes of both trees by equivalence. The collected lists only point into
// the trees, so nothing is freed here.
bool MExpression::functionNodesDiffer(const MExpression& other) const
{
    CPtrList listA;
    CPtrList listB;
    collectFunctionNodes(&listA);
    other.collectFunctionNodes(&listB);
    QList<const MExpression*> a;
    QList<const MExpression*> b;
    for (CPosition p = listA.headPosition(); p;)
        a.append(static_cast<const MExpression*>(listA.nextValue(p)));
    for (CPosition p = listB.headPosition(); p;)
        b.append(static_cast<const MExpression*>(listB.nextValue(p)));

    QList<bool> marked(b.size(), false);
    // Each node of this tree uses up one partner of the other tree. Two sin(x) here against one
    // there therefore counts as a difference.
    for (const MExpression* node : a) {
        bool found = false;
        for (qsizetype j = 0; j < b.size(); ++j) {
            if (!marked[j] && isEquivalent(*node, *b[j])) {
                marked[j] = true;
                found = true;
                break;
            }
        }
        if (!found)
            return true;
    }
    // Nodes without a partner only need an equivalent somewhere in this tree. One sin(x) here
    // against two there is thus no difference, and the result can depend on which expression the
    // method is called on.
    for (qsizetype j = 0; j < b.size(); ++j) {
        if (marked[j])
            continue;
        bool found = false;
        for (const MExpression* node : a) {
            if (isEquivalent(*b[j], *node)) {
                found = true;
                break;
            }
        }
        if (!found)
            return true;
    }
    return false;
}

bool hasSymbolicCommonPower(const MOperandList& a, const MOperandList& b)
{
    for (const MExpression* pa : a) {
        if (!pa || pa->kind() != KindPower || pa->operands().count() != 2)
            continue;
        for (const MExpression* pb : b) {
            if (!pb || pb->kind() != KindPower || pb->operands().count() != 2)
                continue;
            if (!MExpression::isEquivalent(*pa->operands().at(0), *pb->operands().at(0)))
                continue;
            // Equal bases alone are not enough: the exponents must share a part that holds a
            // variable. A shared n makes the result true, a shared plain 2 does not.
            MExpression common;
            if (!MExpression::commonLikeTerms(*pa->operands().at(1), *pb->operands().at(1), &common))
                continue;
            if (common.variableCount(false, false) > 0)
                return true;
        }
    }
    return false;
}

// Rewrites --------------------------------------------------------------------------------------------

bool MExpression::cancelMinusOneFactors(const MSimplifyOptions* options)
{
    if (m_kind != KindProduct)
        return false;
    bool changed = false;

    int m = 0;
    for (const MExpression* factor : m_operands) {
        if (isMinusOne(factor))
            ++m;
    }
    if (m >= 2) {
        // Only whole pairs go, since (−1)·(−1) is 1: of five factors −1, 2·(5/2) = 4 are deleted
        // and one stays to carry the sign.
        int toDelete = 2 * (m / 2);
        for (int i = 0; i < m_operands.count() && toDelete > 0;) {
            if (isMinusOne(m_operands.at(i))) {
                m_operands.deleteAt(i);
                --toDelete;
            } else {
                ++i;
            }
        }
        markChanged();
        changed = true;
    }

    // A product made up of nothing but an even number of −1 factors has no operands left, and the
    // empty product is 1.
    if (m_operands.isEmpty()) {
        assign(*this, MExpression(1));
        setState(StateStandard);
        return changed;
    }

    // With an odd m exactly one −1 is left at this point. It is either moved to the front or, next
    // to a single sum, multiplied into that sum.
    if (m_operands.count() > 1 && m % 2 == 1) {
        if (m_operands.count() == 2) {
            const int at = isMinusOne(m_operands.at(0)) ? 0 : 1;
            MExpression* minus = m_operands.at(at);
            // The −1 is detached but not deleted, so each branch below must either put it back or
            // free it.
            m_operands.removeAt(at);
            MExpression* other = m_operands.at(0);
            if (other->kind() != KindSum) {
                m_operands.append(minus);
                m_operands.moveToFront(m_operands.count() - 1);
                // Taking out a −1 that was already in front and putting it back alters nothing, so
                // no change is reported.
                if (at != 0) {
                    markChanged();
                    changed = true;
                }
            } else {
                delete minus;
                // The sign goes into the sum and the two passes work the result through, after
                // which the product has one operand and is replaced by it.
                other->multiplyBy(minusOne);
                other->standardPass();
                other->factoredPass();
                (void)options;
                replaceByOperand(0);
                markChanged();
                changed = true;
            }
        } else {
            // The search starts at 1 because a −1 at index 0 is already where it belongs.
            for (int i = 1; i < m_operands.count(); ++i) {
                if (isMinusOne(m_operands.at(i))) {
                    m_operands.moveToFront(i);
                    markChanged();
                    changed = true;
                    break;
                }
            }
        }
    }
    return changed;
}

// Moves a power of the letter up into the numerator with the opposite sign in its exponent, for
// example 3/(2x^2) to 3·x^(−2) over 2. The denominator may be a term, a power, or a product of
// constants with one power. A numerator that already holds the letter is refused.
bool MExpression::raiseVariableFromDenominator(char letter)
{
    if (m_kind != KindQuotient || m_operands.count() != 2)
        return false;
    MExpression* n = m_operands.at(0);
    MExpression* d = m_operands.at(1);
    if (n->kind() == KindTerm ? n->term().hasPlainVariable(letter) : n->containsPlainVariable(letter))
        return false;

    if (d->kind() == KindTerm) {
        MTerm denominator(d->term());
        denominator.normalize();
        const int k = denominator.exponentOfVariable(letter);
        // Setting the exponent to 0 takes the letter out of the denominator. The exponent k was
        // read before that, and the term is normalized again because it has changed.
        denominator.setExponent(letter, 0);
        denominator.markNormalized(false);
        denominator.normalize();
        d->term() = denominator;
        d->markChanged();
        MExpression power = makePower(MExpression(MTerm(letter, 1)), MExpression(-k));
        n->multiplyBy(power);
        n->eliminateUnitOperand();
        markChanged();
        // A denominator such as x^2 has become 1 by now and can be dropped. The node may be
        // restructured by this, so n and d should not be used afterwards.
        eliminateUnitOperand();
        return true;
    }

    if (d->kind() == KindPower) {
        if (!isRaisablePower(*d))
            return false;
        // Clearing the list leaves n and d in the hands of this block. The power is multiplied
        // into the numerator and freed, then the node takes over the numerator's contents and the
        // emptied n is freed too.
        m_operands.clear();
        negateExponent(*d);
        n->multiplyBy(*d);
        delete d;
        takeContents(*n);
        delete n;
        markChanged();
        return true;
    }

    if (d->kind() == KindProduct) {
        int powerIndex = -1;
        for (int i = 0; i < d->operands().count(); ++i) {
            const MExpression* factor = d->operands().at(i);
            // Exactly one power with the letter is allowed, and the remaining factors must be real
            // terms without variables. These checks and the one on the power come before the first
            // change, so a refusal leaves the quotient intact.
            if (factor->kind() == KindPower && factor->usesVariable(letter)) {
                if (powerIndex >= 0)
                    return false;
                powerIndex = i;
                continue;
            }
            if (factor->kind() != KindTerm || factor->term().hasVariables(false) || factor->term().isImaginary())
                return false;
        }
        if (powerIndex < 0)
            return false;
        MExpression* power = d->operands().at(powerIndex);
        if (!isRaisablePower(*power))
            return false;
        // The power is detached before the denominator is unwrapped, so 2·x^n leaves just 2 below
        // the line. From here the power is owned locally and is freed once it has been multiplied
        // into the numerator.
        d->operands().removeAt(powerIndex);
        d->unwrapSingleOperand();
        d->markChanged();
        negateExponent(*power);
        n->multiplyBy(*power);
        delete power;
        markChanged();
        return true;
    }
    return false;
}

// Multiplies sums out, flattens the tree and merges equal bases before it tidies. Term leaves are
// brought to the front last, because the earlier steps can create or move factors.
void MExpression::reorderProductFactors(int mode, const MSimplifyOptions* options)
{
    distributeOverSum(0, false);
    flattenTree();
    // The simplifier's bottom-up product step: equal bases merge into one power.
    mergeLikeFactors();
    (void)mode;
    (void)options;
    tidyTree();

    auto termFirst = [](MExpression& product) {
        if (product.kind() != KindProduct || product.operands().count() < 2)
            return;
        for (int i = 0; i < product.operands().count(); ++i) {
            if (product.operands().at(i)->kind() == KindTerm) {
                if (i > 0) {
                    product.operands().moveToFront(i);
                    product.markChanged();
                }
                return;
            }
        }
    };
    // Only this node and its direct operands are reordered; products further down keep their
    // order.
    for (MExpression* operand : m_operands)
        termFirst(*operand);
    termFirst(*this);
}

void MExpression::simplifyStructure()
{
    applySimplifyMode(SIMPLIFY_STRUCTURE);
}

// Polynomial helpers ----------------------------------------------------------------------------------

bool factorIntegerQuadratic(MNumber a, MNumber b, MNumber c, MNumber& p, MNumber& q, MNumber& r, MNumber& s)
{
    // Looks for (p·x + q)(r·x + s) equal to a·x^2 + b·x + c with integers. The four results are
    // written only on success.
    int ia = 0;
    int ib = 0;
    int ic = 0;
    if (!a.getInteger(&ia) || !b.getInteger(&ib) || !c.getInteger(&ic))
        return false;
    MIntPolynomial polynomial(ia, ib, ic);
    CPtrList factors;
    // A common factor goes into the list first and linear factors follow it, while the polynomial
    // keeps what is left. The code below depends on that order when it reads the first and last
    // entries.
    const bool hasContent = polynomial.extractCommonFactor(factors);
    polynomial.findLinearFactors(factors);

    QList<MIntPolynomial*> list;
    for (CPosition position = factors.headPosition(); position;)
        list.append(static_cast<MIntPolynomial*>(factors.nextValue(position)));

    bool success = false;
    const int linearCount = int(list.size()) - (hasContent ? 1 : 0);
    // Exactly one linear factor must have been split off, with a rest of degree 1 or less as the
    // second one.
    if (linearCount == 1 && polynomial.isValid() && polynomial.degree() <= 1) {
        const MIntPolynomial* linear = list.last();
        const int g = hasContent ? list.first()->coefficient(0) : 1;
        if (!hasContent || g != 0) {
            // The common factor is multiplied into the first bracket. For 6x^2 + 15x + 6 with
            // content 3, linear factor 2x + 1 and rest x + 2, this gives p = 6, q = 3, r = 1, s =
            // 2, and the middle term is 6·2 + 3·1 = 15.
            p = MNumber(g * linear->coefficient(1));
            q = MNumber(g * linear->coefficient(0));
            r = MNumber(polynomial.coefficient(1));
            s = MNumber(polynomial.coefficient(0));
            success = true;
        }
    }
    // The list entries belong to this function and are freed whether or not the search succeeded.
    for (MIntPolynomial* factor : list)
        delete factor;
    return success;
}

// Coefficients that are not all integers are handled by trying factor pairs: p·r makes up a, q·s
// makes up c, and a pair of pairs fits if p·s + q·r equals b. Nothing is written to the results
// unless a fit is found.
bool factorQuadratic(MNumber a, MNumber b, MNumber c, MNumber& p, MNumber& q, MNumber& r, MNumber& s)
{
    if (a.kind() == MNumber::Integer && b.kind() == MNumber::Integer && c.kind() == MNumber::Integer)
        return factorIntegerQuadratic(a, b, c, p, q, r, s);
    // Zero cannot be split into a finite set of factor pairs, so these cases are turned away
    // before the search.
    if (a.isZero() || c.isZero())
        return false;

    MNumber outerR(1);
    MNumber outerP(a);
    do {
        // The inner pair starts again at 1 and c for each outer pair, so that each split of a
        // meets the splits of c from the beginning.
        MNumber innerQ(1);
        MNumber innerS(c);
        do {
            MNumber sum;
            // For x^2/2 + 2x + 2 the first try already fits: p = 1/2, s = 2 and q = r = 1 give
            // 1/2·2 + 1·1 = 2, hence (x/2 + 1)(x + 2).
            if (outerP.multiply(innerS).add(innerQ.multiply(outerR), sum) && sum.equals(b) && !outerP.isImaginary()
                && !innerQ.isImaginary() && !outerR.isImaginary() && !innerS.isImaginary()) {
                p = outerP;
                q = innerQ;
                r = outerR;
                s = innerS;
                return true;
            }
        } while (innerQ.nextFactorPair(innerS));
    } while (outerR.nextFactorPair(outerP));
    return false;
}

// Long division, leaving dividend = divisor · quotient + remainder. For x^2 + 3x + 5 over x + 1
// the rounds yield x with rest 2x + 5, then 2 with rest 3, so the quotient is x + 2 and the
// remainder 3. Both results are written only at the very end, so a false return leaves them as
// they were.
bool polynomialDivide(const MExpression& dividend, const MExpression& divisor, MExpression& quotient,
                      MExpression& remainder)
{
    MExpression g(dividend);
    MExpression h(divisor);
    MExpression q;
    if (!g.isPolynomial() || !h.isPolynomial())
        return false;
    if (g.polynomialDegree(false, false) < h.polynomialDegree(false, false))
        return false;
    g.simplify(SIMPLIFY_DIVIDED_OUT);
    h.simplify(SIMPLIFY_DIVIDED_OUT);
    // The degrees are taken again because simplifying may have cancelled leading terms.
    int degreeG = g.polynomialDegree(false, false);
    const int degreeH = h.polynomialDegree(false, false);
    // A divisor of one term or of degree 0 is not divided here.
    if (degreeG < 0 || degreeH <= 0 || h.kind() != KindSum)
        return false;
    g.orderSumByDegree();
    h.orderSumByDegree();

    // The quotient's terms, one per round, summed once at the end.
    QList<MExpression> quotientTerms;
    // Each round lowers the degree of g; a round that does not ends the division. Inside a
    // simplification past its work bound (a degree in the thousands) the division is given up.
    for (int rounds = 0; degreeG >= degreeH; ++rounds) {
        if (rounds > degreeG + degreeH + 64 || SimplifyWorkScope::exhausted())
            return false;
        // One round divides the leading terms and takes that multiple of the divisor away from g.
        // If the quotient of the leading terms is not a polynomial, the whole division is given
        // up.
        MExpression t = MExpression::makeQuotient(leadingTerm(g), leadingTerm(h));
        t.standardPass();
        if (!t.isPolynomial())
            return false;
        MExpression next = MExpression::makeSum(g, MExpression::makeNegative(MExpression::makeProduct(h, t)));
        next.simplify(SIMPLIFY_DIVIDED_OUT);
        // Coefficients beyond the number range (x¹³ over x − 5 reaches 5¹³) leave the quotient whole.
        if (!t.isWellFormed() || !next.isWellFormed())
            return false;
        // leadingTerm simply takes operand 0, so the new rest has to be sorted before the next
        // round.
        next.orderSumByDegree();
        const int nextDegree = next.polynomialDegree(false, false);
        // A rest whose degree has not dropped would keep the loop going without progress. Zero is
        // exempt whatever degree it reports, since it means the division came out even.
        if (nextDegree >= degreeG && !next.isSameTree(MExpression::zero))
            return false;
        g = std::move(next);
        quotientTerms.append(std::move(t));
        degreeG = g.polynomialDegree(false, false);
        if (degreeG < 0)
            return false;
        if (g.isSameTree(MExpression::zero))
            break;
    }
    if (quotientTerms.size() == 1) {
        q = std::move(quotientTerms.first());
    } else if (quotientTerms.size() > 1) {
        // The sum is created with its first two terms and the others are appended directly as flat
        // operands. It owns the new nodes.
        MExpression sum(KindSum, new MExpression(quotientTerms.at(0)), new MExpression(quotientTerms.at(1)));
        for (qsizetype i = 2; i < quotientTerms.size(); ++i)
            sum.operands().append(new MExpression(quotientTerms.at(i)));
        q = std::move(sum);
    }
    q.tidyTree();
    // The inputs were copied at the start, so quotient or remainder may be the same object as
    // dividend or divisor. The two results must be separate objects, or the second would overwrite
    // the first.
    quotient.makeIllegal();
    q.copyInto(quotient);
    remainder.makeIllegal();
    g.copyInto(remainder);
    return true;
}
