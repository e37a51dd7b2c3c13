// Product order, like factors and the ordering of sum terms.

#include "mexpression.h"
#include "simplifywork.h"

#include "mexpvector.h"
#include "mmatrix.h"
#include "mnumber.h"
#include "mterm.h"

#include <QList>

#include <algorithm>
#include <vector>

namespace {

bool isTermOperand(const MExpression* e)
{
    return e->kind() == KindTerm;
}

// The operand count is part of the test, so a caller that gets true may read operand 0 as the base
// and operand 1 as the exponent without checking again.
bool isPowerNode(const MExpression* e)
{
    return e->kind() == KindPower && e->operands().count() == 2;
}

bool isVectorKind(int kind)
{
    return kind == KindVectorVariable || kind == KindVector2D || kind == KindVector3D;
}

// A constant whose coefficient is 1, −1, i or −i: dividing by it never ends.
bool isUnitConstant(const MTerm& term)
{
    if (term.variableCount(false, false) != 0)
        return false;
    const MNumber& c = term.coefficient();
    return c.isInteger(1) || c.isInteger(-1) || c.isImaginaryUnit() || c.isMinusImaginaryUnit();
}

bool hasDecimalCoefficient(const MTerm& term)
{
    return term.coefficient().kind() == MNumber::Decimal;
}

// Whether G's term may be divided by the base B while counting exponents.
bool mayDivideByBase(const MExpression& base, const MExpression& g)
{
    if (!isTermOperand(&base) || !isTermOperand(&g))
        return false;
    const MTerm& b = base.term();
    const bool constantBase = b.isConstant(false, false);
    // Dividing by a constant below 1 makes the quotient larger, 8 over 1/2 is 16, so repeated
    // division by it would not run down. The base 1 itself passes this test and is caught by
    // isUnitConstant next.
    if (constantBase && !b.coefficient().greaterOrEqual(MNumber::one))
        return false;
    if (isUnitConstant(b))
        return false;
    // Decimals bar the division only when they stand in a constant, whether that is the base or
    // the other factor. A term with variables and a decimal coefficient is still let through.
    if ((constantBase && hasDecimalCoefficient(b)) || (g.term().isConstant(false, false) && hasDecimalCoefficient(g.term())))
        return false;
    return true;
}

// The index of the factor eliminateUnitOperand would remove, or −1.
int lastUnitFactor(const MOperandList& operands)
{
    for (int i = operands.count() - 1; i >= 0; --i) {
        const MExpression* e = operands.at(i);
        if (e->kind() == KindTerm && e->term().equalsInteger(1))
            return i;
    }
    return -1;
}

// Negates the term leaf at the end of the chain of first operands.
void negateLeadingTerm(MExpression& e)
{
    MExpression* node = &e;
    // In a product or quotient the sign is carried by the first operand, so the walk follows
    // operand 0 down and marks each node it passes. The sign changes only if the walk ends at a
    // term leaf; cancelDoubleNegatives asks leadingCoefficientIsNegative before it calls this.
    while ((node->kind() == KindProduct || node->kind() == KindQuotient) && !node->operands().isEmpty()) {
        node->markChanged();
        node = node->operands().at(0);
    }
    if (node->kind() == KindTerm) {
        node->term().negate();
        node->markChanged();
    }
}

} // namespace

// Operands are merged first, then each factor of a product serves in turn as the base that absorbs
// the others: x · x^2 · y starts with base x and exponent 1, adds 2 and becomes x^3 · y. The
// result is true for a product even if nothing merged, and false for another kind even if
// something below it changed.
bool MExpression::mergeLikeFactors()
{
    for (MExpression* operand : m_operands)
        operand->mergeLikeFactors();
    if (m_kind != KindProduct)
        return false;

    for (int b = 0; b < m_operands.count(); ++b) {
        const MExpression* f = m_operands.at(b);
        // Base and exponent are copies, because the operand at b stays in the list until the
        // finished power replaces it. A factor that is no power counts as its own base with
        // exponent 1.
        MExpression base;
        MExpression exponent;
        if (isPowerNode(f)) {
            base = *f->operands().at(0);
            exponent = *f->operands().at(1);
        } else {
            base = *f;
            exponent = MExpression::one;
        }
        int merged = 0;
        // The scan covers the factors before b as well, since an earlier factor can be divisible
        // by a later base even when the reverse division failed.
        for (int g = 0; g < m_operands.count();) {
            if (g == b) {
                ++g;
                continue;
            }
            MExpression* other = m_operands.at(g);
            bool removed = false;
            if (isPowerNode(other) && isEquivalent(*other->operands().at(0), base)) {
                exponent.add(*other->operands().at(1));
                removed = true;
            } else if (isEquivalent(*other, base)) {
                exponent.add(MExpression::one);
                removed = true;
            } else if (mayDivideByBase(base, *other)) {
                // Counted first and added once: a long run of divisions would otherwise nest the
                // exponent one sum deeper per division. A huge exponent (x^100000 over x) stops at
                // the work bound, merged only in part.
                MTerm quotient;
                int divisions = 0;
                while (!SimplifyWorkScope::exhausted() && other->term().divideIfExact(base.term(), &quotient)) {
                    SimplifyWorkScope::chargeStep();
                    other->term() = quotient;
                    other->markChanged();
                    ++divisions;
                }
                if (divisions > 0) {
                    // With the term leaves x and x^2 and base x, two divisions turn x^2 into 1 and
                    // raise the exponent from 1 to 3. The factor left as 1 is not deleted here;
                    // eliminateUnitOperand takes it out further down.
                    exponent.add(MExpression(divisions));
                    merged += divisions;
                }
            }
            if (removed) {
                m_operands.deleteAt(g);
                // Deleting a factor in front of b moves the base one place to the left, so b
                // follows it. The index g stays, because the next factor has slid into its place.
                if (g < b)
                    --b;
                ++merged;
                continue;
            }
            ++g;
        }

        if (merged > 0) {
            // The exponent was built up by repeated add calls, so it is tidied once before it goes
            // into the power.
            exponent.tidyTree();
            MExpression* power = new MExpression(KindPower, new MExpression(base), new MExpression(exponent));
            power->setDisplayOption(m_angleUnit, true);
            power->markChanged();
            // The list hands back the operand it gave up, and it has to be deleted here. The
            // pointer f refers to that operand and must not be read from here on.
            delete m_operands.replaceAt(b, power);
            markChanged();
            // A changed base may now match factors it did not match before. The merge therefore
            // starts over on the whole node and returns, since b no longer describes a position
            // that can be continued from.
            if (power->dropAbsUnderEvenPower()) {
                mergeLikeFactors();
                return true;
            }
        }

        // The position has to be looked up before the removal, as it cannot be found afterwards.
        // If the removed 1 stood at or before b, the following factors moved left, and stepping b
        // back keeps the loop from skipping one.
        const int unit = lastUnitFactor(m_operands);
        if (eliminateUnitOperand() && unit >= 0 && unit <= b)
            --b;
        if (m_operands.count() == 1)
            replaceByOperand(0);
        // Replacing the node by its last factor can change its kind, and then the operand list no
        // longer holds factors of a product.
        if (m_kind != KindProduct)
            break;
    }
    return true;
}

// Later term leaves are multiplied into the first one, so 2 · sin(a) · 3x becomes 6x · sin(a).
// Other factors are stepped over and keep their order among themselves.
void MExpression::mergeTermFactors()
{
    if (m_kind != KindProduct)
        return;
    int t = -1;
    // The search stops before the last operand, since a term leaf in last place has nothing after
    // it to merge with.
    for (int i = 0; i + 1 < m_operands.count(); ++i) {
        if (isTermOperand(m_operands.at(i))) {
            t = i;
            break;
        }
    }
    if (t < 0)
        return;
    MExpression* target = m_operands.at(t);
    for (int j = t + 1; j < m_operands.count();) {
        MExpression* other = m_operands.at(j);
        if (!isTermOperand(other)) {
            ++j;
            continue;
        }
        target->term().multiplyBy(other->term());
        target->markChanged();
        m_operands.deleteAt(j);
        markChanged();
        // A coefficient out of range has no value to show.
        if (target->term().coefficient().kind() == MNumber::Illegal) {
            makeIllegal();
            return;
        }
        j = t + 1;
    }
}

namespace {

// The index of a term-leaf factor of a two-factor product (the first when both are), or -1.
int termLeafOfPair(const MOperandList& operands)
{
    if (operands.count() != 2)
        return -1;
    return isTermOperand(operands.at(0)) ? 0 : isTermOperand(operands.at(1)) ? 1 : -1;
}

} // namespace

// Matrix products depend on the order, so only direct neighbours are multiplied, left times right.
// Scaling by a term comes afterwards, which lets 2 · A · B first shrink to the pair 2 and AB.
void MExpression::multiplyMatrixFactors(int pass)
{
    if (m_kind != KindProduct)
        return;
    const int mode = pass == PassFactored ? SIMPLIFY_FACTORED : SIMPLIFY_STANDARD;
    // Adjacent matrices from the left; a merged matrix is tried against its new neighbour.
    for (int i = 0; i + 1 < m_operands.count();) {
        MExpression* left = m_operands.at(i);
        MExpression* right = m_operands.at(i + 1);
        MMatrix product;
        // When multiply returns false both matrices stay as they are and the loop moves on to the
        // next pair.
        if (left && right && left->kind() == KindMatrix && right->kind() == KindMatrix && left->matrix()
            && right->matrix() && left->matrix()->multiply(*right->matrix(), product)) {
            *left->matrix() = product;
            left->matrix()->simplifyEntries(mode);
            left->markChanged();
            // removeAt only detaches the operand, so the delete that follows is needed; deleteAt,
            // used elsewhere, does both.
            m_operands.removeAt(i + 1);
            delete right;
            markChanged();
            continue;
        }
        ++i;
    }
    // A term times a matrix, in either order.
    const int termAt = termLeafOfPair(m_operands);
    if (termAt < 0)
        return;
    MExpression* term = m_operands.at(termAt);
    // In a pair the other index is 1 minus the found one. If both factors are terms, index 0 is
    // found and the kind test below ends the method.
    MExpression* other = m_operands.at(1 - termAt);
    if (!other || other->kind() != KindMatrix || !other->matrix())
        return;
    if (termAt == 0) {
        MMatrix scaled;
        multiplyScalarByMatrix(scaled, *term, *other->matrix());
        *other->matrix() = scaled;
    } else {
        other->matrix()->multiplyEntriesBy(*term);
    }
    // The node stays a product with a single factor after this. It is not collapsed here, so code
    // that follows must cope with a one-factor product or unwrap it.
    m_operands.removeAt(termAt);
    delete term;
    other->matrix()->simplifyEntries(mode);
    other->markChanged();
    markChanged();
}

// Handles a pair of one term and one 2D or 3D vector by multiplying the term into the components.
// A vector variable is left alone. As with matrices, the node remains a product with one factor.
void MExpression::scaleVectorFactor(int pass)
{
    if (m_kind != KindProduct)
        return;
    const int termAt = termLeafOfPair(m_operands);
    if (termAt < 0)
        return;
    MExpression* term = m_operands.at(termAt);
    MExpression* other = m_operands.at(1 - termAt);
    MExpVectorBase* vector = nullptr;
    if (other && other->kind() == KindVector2D)
        vector = other->vector2D();
    else if (other && other->kind() == KindVector3D)
        vector = other->vector3D();
    if (!vector)
        return;
    // The multiplication must come before the removal and delete, because it reads the term.
    vector->multiplyBy(*term);
    m_operands.removeAt(termAt);
    delete term;
    vector->components().simplifyEntries(pass == PassFactored ? SIMPLIFY_FACTORED : SIMPLIFY_STANDARD);
    other->markChanged();
    markChanged();
}

// True means the node is a product with at least two factors, not that anything moved. Only the
// first term leaf is brought forward, so mergeTermFactors should have run if there may be several.
bool MExpression::termFactorFirst()
{
    if (m_kind != KindProduct || m_operands.count() < 2)
        return false;
    for (int i = 0; i < m_operands.count(); ++i) {
        if (isTermOperand(m_operands.at(i))) {
            if (i > 0) {
                m_operands.moveToFront(i);
                markChanged();
            }
            break;
        }
    }
    return true;
}

// Sorts the factors into four groups and keeps the order inside each: √2 · x · (a + b) · y becomes
// x · y · √2 · (a + b).
bool MExpression::rootSumLogFactorsLast()
{
    if (m_kind != KindProduct)
        return false;
    QList<MExpression*> others;
    QList<MExpression*> roots;
    QList<MExpression*> sums;
    QList<MExpression*> logs;
    for (MExpression* operand : m_operands) {
        switch (operand->kind()) {
        case KindRoot:
            roots.append(operand);
            break;
        case KindSum:
            sums.append(operand);
            break;
        case KindLog:
            logs.append(operand);
            break;
        default:
            others.append(operand);
            break;
        }
    }
    const QList<MExpression*> ordered = others + roots + sums + logs;
    for (int i = 0; i < ordered.count(); ++i) {
        // The new order holds exactly the same pointers, so overwriting the slots loses no operand
        // and duplicates none once the loop has finished. Leaving the loop early would break that
        // ownership.
        if (m_operands.at(i) != ordered.at(i)) {
            m_operands[i] = ordered.at(i);
            markChanged();
        }
    }
    return true;
}

bool MExpression::vectorFactorsLast()
{
    if (m_kind != KindProduct)
        return false;
    QList<MExpression*> others;
    QList<MExpression*> vectors;
    for (MExpression* operand : m_operands)
        (isVectorKind(operand->kind()) ? vectors : others).append(operand);
    const QList<MExpression*> ordered = others + vectors;
    for (int i = 0; i < ordered.count(); ++i) {
        if (m_operands.at(i) != ordered.at(i)) {
            m_operands[i] = ordered.at(i);
            markChanged();
        }
    }
    return true;
}

// The order of steps matters. Flattening brings the terms of nested products into one list so that
// they can merge, merging can produce a 1 to remove, and only the factors that remain are worth
// ordering.
void MExpression::tidyProducts()
{
    if (m_kind == KindIllegal)
        return;
    for (MExpression* operand : m_operands)
        operand->tidyProducts();
    if (m_kind != KindProduct)
        return;
    flattenSameKind();
    mergeTermFactors();
    eliminateUnitOperand();
    if (m_operands.count() == 1) {
        replaceByOperand(0);
        return;
    }
    // Each later pass keeps the order inside its groups, so the results add up: v · log a · 3 · √2
    // becomes 3 · v · log a · √2, then 3 · v · √2 · log a, and finally 3 · √2 · log a · v.
    termFactorFirst();
    rootSumLogFactorsLast();
    vectorFactorsLast();
}

// Selection sort by falling degree; polynomialDivide relies on it to find the leading term at
// index 0. Equal degrees may change places: in x + y + x^2 the swap of x^2 with x gives x^2 + y +
// x.
bool MExpression::orderSumByDegree()
{
    if (m_kind != KindSum)
        return false;
    const int count = m_operands.count();
    for (int i = 0; i + 1 < count; ++i) {
        int degree = m_operands.at(i)->polynomialDegree(true, true);
        int candidate = -1;
        for (int j = i + 1; j < count; ++j) {
            const int d = m_operands.at(j)->polynomialDegree(true, true);
            if (d > degree) {
                candidate = j;
                degree = d;
            }
        }
        if (candidate >= 0) {
            MExpression* first = m_operands.at(i);
            m_operands[i] = m_operands.at(candidate);
            m_operands[candidate] = first;
            markChanged();
        }
    }
    return true;
}

// Order 500 puts the lowest exponent of the letter first, 501 the highest. Every operand must be a
// term leaf, which is checked before anything moves, so a false result leaves the sum untouched.
bool MExpression::orderTermsByExponent(char letter, int order)
{
    if (m_kind != KindSum || letter == 0 || (order != 500 && order != 501))
        return false;
    for (const MExpression* operand : m_operands) {
        if (!isTermOperand(operand))
            return false;
    }
    const int count = m_operands.count();
    for (int i = 0; i + 1 < count; ++i) {
        int exponent = m_operands.at(i)->term().exponentOfVariable(letter);
        int candidate = -1;
        for (int j = i + 1; j < count; ++j) {
            const int g = m_operands.at(j)->term().exponentOfVariable(letter);
            if (order == 500 ? g < exponent : g > exponent) {
                candidate = j;
                exponent = g;
            }
        }
        if (candidate >= 0) {
            MExpression* first = m_operands.at(i);
            m_operands[i] = m_operands.at(candidate);
            m_operands[candidate] = first;
            markChanged();
        }
    }
    return true;
}

// Turns −1 · (−3x) · y into 3x · y. Only the first two factors are looked at, and the first must
// be exactly −1. The result is also true when only an operand changed.
bool MExpression::cancelDoubleNegatives()
{
    bool changed = false;
    for (MExpression* operand : m_operands) {
        if (operand->cancelDoubleNegatives())
            changed = true;
    }
    if (m_kind != KindProduct || m_operands.count() < 2)
        return changed;
    const MExpression* first = m_operands.at(0);
    MExpression* second = m_operands.at(1);
    if (first->kind() != KindTerm || !first->term().equalsInteger(-1) || !second->leadingCoefficientIsNegative())
        return changed;
    negateLeadingTerm(*second);
    // This destroys the −1 that first points to and moves the negated factor to the front. If it
    // is now the only factor, the node takes its place.
    m_operands.deleteAt(0);
    markChanged();
    if (m_operands.count() == 1)
        replaceByOperand(0);
    return true;
}

namespace {

bool isLetterCode(char code)
{
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

// x before X before y.
int letterRank(char code)
{
    // Lower case gets the even ranks and upper case the odd ones: x is 46, X is 47 and y is 48.
    // The argument must have passed isLetterCode.
    return (code >= 'A' && code <= 'Z') ? (code - 'A') * 2 + 1 : (code - 'a') * 2;
}

} // namespace

bool MExpression::alphabetizeLetters()
{
    bool moved = false;
    // The call stands left of the || so that every operand is visited, even after one has already
    // reported a move.
    for (MExpression* operand : m_operands)
        moved = operand->alphabetizeLetters() || moved;
    // The state stays what it was; only the cached box goes.
    if (moved)
        setState(m_state);
    if (m_kind != KindTerm || m_term.variables().count() < 2)
        return moved;
    const MVariableList& list = m_term.variables();
    std::vector<MVariablePower> factors;
    std::vector<int> letterPlaces;
    for (int i = 0; i < list.count(); ++i) {
        factors.push_back(list.factorAt(i));
        // Only the places held by letters take part in the sort. Other codes stay where they are,
        // so y, π, x becomes x, π, y.
        if (isLetterCode(factors.back().code()))
            letterPlaces.push_back(i);
    }
    std::vector<MVariablePower> letters;
    for (const int i : letterPlaces)
        letters.push_back(factors[size_t(i)]);
    std::stable_sort(letters.begin(), letters.end(), [](const MVariablePower& a, const MVariablePower& b) {
        return letterRank(a.code()) < letterRank(b.code());
    });
    for (size_t k = 0; k < letterPlaces.size(); ++k) {
        MVariablePower& place = factors[size_t(letterPlaces[k])];
        // Only a change of code counts as a move, so a term already in order is not rebuilt.
        if (place.code() != letters[k].code())
            moved = true;
        place = letters[k];
    }
    if (!moved)
        return false;
    // The term is built anew by multiplying the factors on in their sorted order, starting from
    // the old coefficient.
    MTerm sorted(m_term.coefficient());
    for (const MVariablePower& factor : factors)
        sorted.multiplyBy(MTerm(factor));
    m_term = sorted;
    setState(m_state);
    return true;
}
