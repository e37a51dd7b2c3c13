// Rewrite rules for quotient nodes: nested quotients, decimal constants, common factors and
// dividing a sum out.

#include "mexpression.h"

#include "mnumber.h"
#include "mterm.h"

#include <QList>

#include <memory>
#include <vector>

namespace {

// The operands of a product, else the node itself: the tree's own nodes.
QList<MExpression*> quotientFactorsOf(MExpression* e)
{
    // The list holds pointers into the tree, so a change to an element changes the expression.
    // They stay usable only while the product keeps its operands, which is why reduceQuotient
    // overwrites matched factors with 1 instead of removing them.
    QList<MExpression*> list;
    if (e->kind() == KindProduct) {
        for (MExpression* operand : e->operands())
            list.append(operand);
    } else {
        list.append(e);
    }
    return list;
}

// The node itself when it is a term leaf, or the first term-leaf operand of a product.
MExpression* leadingTermLeaf(MExpression* e)
{
    if (e->kind() == KindTerm)
        return e;
    if (e->kind() == KindProduct) {
        for (MExpression* operand : e->operands()) {
            if (operand->kind() == KindTerm)
                return operand;
        }
    }
    return nullptr;
}

// The operand count is part of the test, so callers can read the base at 0 and the exponent at 1
// without a check of their own.
bool isPower(const MExpression* e)
{
    return e->kind() == KindPower && e->operands().count() == 2;
}

// A product or quotient leading with a negative coefficient, or a term leaf below 0.
bool isNegativeExponent(const MExpression& e)
{
    if (e.kind() == KindProduct || e.kind() == KindQuotient)
        return e.leadingCoefficientIsNegative();
    if (e.kind() == KindTerm)
        return e.term().coefficient().isReal() && e.term().coefficient().isNegative();
    // A sum such as n − m ends up here and counts as not negative, since its sign is open.
    // reduceQuotient then leaves the power in the numerator as x^(n − m).
    return false;
}

// Gives comparisons a simplified form while the original node keeps its shape, so a failed match
// leaves no trace in the tree.
MExpression simplifiedQuotientCopy(const MExpression& e)
{
    MExpression copy(e);
    copy.markChanged();
    copy.standardPass();
    return copy;
}

} // namespace

// Rewrites a/(b/c) as a·(c/b), for example 12/(3/4) as 12·(4/3). The nodes are moved, not copied,
// and the chosen pass then simplifies the product.
void MExpression::invertQuotientDenominator(int pass)
{
    if (m_kind != KindQuotient || m_operands.count() != 2 || m_operands.at(1)->kind() != KindQuotient)
        return;
    MExpression* inner = m_operands.at(1);
    if (inner->operands().count() != 2)
        return;
    // replaceAt hands back the node it displaces, so the two operands trade places through an
    // empty slot that exists only until the third call fills it.
    MExpression* top = inner->operands().replaceAt(0, nullptr);
    MExpression* bottom = inner->operands().replaceAt(1, top);
    inner->operands().replaceAt(0, bottom);
    inner->markChanged();
    // The operands already are a and c/b, so changing the kind is all that is needed to turn the
    // division into a multiplication.
    m_kind = KindProduct;
    markChanged();
    if (pass == PassFactored)
        factoredPass();
    if (pass == PassStandard)
        standardPass();
}

// Rewrites (a/b)/c as a/(b·c), so (x/2)/3 gets the denominator 2·3, which the chosen pass
// multiplies out.
void MExpression::mergeQuotientNumerator(int pass)
{
    if (m_kind != KindQuotient || m_operands.count() != 2 || m_operands.at(0)->kind() != KindQuotient
        || m_operands.at(0)->operands().count() != 2)
        return;
    const int unit = m_angleUnit;
    // The numerator is a child of this node, so the new contents are assembled in a copy before
    // takeContents replaces what it was read from.
    MExpression merged(*m_operands.at(0));
    MExpression denominator = makeProduct(*merged.operands().at(1), *m_operands.at(1));
    denominator.setDisplayOption(unit, true);
    merged.operands().at(1)->takeContents(denominator);
    takeContents(merged);
    m_angleUnit = unit;
    markChanged();
    if (pass == PassFactored)
        factoredPass();
    if (pass == PassStandard)
        standardPass();
}

// Carries out a division of two constants if at least one is a decimal: 1.5/2 becomes 0.75, while
// 3/4 stays a fraction.
void MExpression::divideDecimalConstants()
{
    if (m_kind != KindQuotient || m_operands.count() != 2)
        return;
    const MExpression* top = m_operands.at(0);
    const MExpression* bottom = m_operands.at(1);
    if (top->kind() != KindTerm || bottom->kind() != KindTerm || !top->term().isConstant(true, true)
        || !bottom->term().isConstant(true, true))
        return;
    if (top->term().coefficient().kind() != MNumber::Decimal && bottom->term().coefficient().kind() != MNumber::Decimal)
        return;
    MTerm result;
    // The result goes into a local term first, because deleteAll destroys the operands that top
    // and bottom point to. Neither may be used after that.
    if (top->term().divideIfExact(bottom->term(), &result)) {
        m_operands.deleteAll();
        m_kind = KindTerm;
        m_term = result;
        markChanged();
    } else if (bottom->term().coefficient().isZero()) {
        makeIllegal();
    }
    // Any other failure (a power of π or e left over in the divisor) leaves the quotient as it is.
}

// Cancels between the first term leaf of each side, in place; 6·(a + b) over 4·(c + d) reduces
// through its 6 and 4. True means that both sides had such a leaf, not that something was
// cancelled, so it cannot serve as a test for progress.
bool MExpression::reduceQuotientCoefficients()
{
    if (m_kind != KindQuotient || m_operands.count() != 2)
        return false;
    MExpression* top = m_operands.at(0);
    MExpression* bottom = m_operands.at(1);
    MExpression* topTerm = leadingTermLeaf(top);
    MExpression* bottomTerm = leadingTermLeaf(bottom);
    if (!topTerm || !bottomTerm)
        return false;
    // A zero denominator is left to the zero rule, which makes the quotient illegal.
    if (bottomTerm->term().coefficient().isZero())
        return false;
    topTerm->term().cancelCommon(bottomTerm->term());
    topTerm->markChanged();
    bottomTerm->markChanged();
    top->markChanged();
    bottom->markChanged();
    markChanged();
    top->tidyTree();
    bottom->tidyTree();
    return true;
}

// Cancels factors in stages: a single pair, identical trees, roots, then equal or opposite
// simplified forms, and last powers of one base. Later stages compare simplified copies but write
// to the tree's own nodes. Cancelled factors usually remain as 1, so callers have to clean up
// afterwards.
void MExpression::reduceQuotient()
{
    if (m_kind != KindQuotient || m_operands.count() != 2)
        return;
    MExpression* top = m_operands.at(0);
    MExpression* bottom = m_operands.at(1);
    // A side that is a bare term leaf is not handled here; reduceQuotientCoefficients covers the
    // case where both sides offer one.
    if (top->kind() == KindTerm || bottom->kind() == KindTerm)
        return;
    QList<MExpression*> n = quotientFactorsOf(top);
    QList<MExpression*> d = quotientFactorsOf(bottom);
    for (const MExpression* e : n + d) {
        if (e->kind() == KindIllegal)
            return;
    }

    // Single factors: equal, opposite, or powers of one base.
    if (n.count() == 1 && d.count() == 1) {
        const MExpression a = simplifiedQuotientCopy(*top);
        const MExpression b = simplifiedQuotientCopy(*bottom);
        if (isEquivalent(a, b)) {
            // Equal operands that are both 0 would be 0/0, so the result is illegal and not 1. The
            // opposite case below needs the same check, since 0 is its own negative.
            if (isEquivalent(a, MExpression::zero))
                makeIllegal();
            else
                becomeConstant(*this, 1);
            return;
        }
        if (isEquivalent(a, simplifiedQuotientCopy(makeNegative(b)))) {
            if (isEquivalent(a, MExpression::zero))
                makeIllegal();
            else
                becomeConstant(*this, -1);
            return;
        }
        // A single pair goes on only if both are powers of the same base, such as x^5 over x^3;
        // other pairs are finished here.
        if (!isPower(&a) || !isPower(&b) || !isEquivalent(*a.operands().at(0), *b.operands().at(0)))
            return;
    }

    // Exact matches.
    {
        // Marks denominator factors already used, so each cancels at most once: in f·f·g over f·h
        // only the first f finds a partner.
        QList<bool> matchedD(d.count(), false);
        int matchedN = 0;
        int matchedCount = 0;
        for (MExpression* x : n) {
            for (int j = 0; j < d.count(); ++j) {
                // Compares the trees as they stand, which needs no simplified copies. A factor
                // equal to 0 is passed over, because 0/0 must not turn into 1.
                if (matchedD.at(j) || !x->isSameTree(*d.at(j)) || isEquivalent(*x, MExpression::zero))
                    continue;
                becomeConstant(*x, 1);
                becomeConstant(*d.at(j), 1);
                matchedD[j] = true;
                ++matchedN;
                ++matchedCount;
                break;
            }
        }
        if (matchedCount > 0) {
            top->markChanged();
            bottom->markChanged();
            markChanged();
        }
        // One side has cancelled completely, so the units are removed at once, repeatedly because
        // several factors may have become 1. The method must then return, as the pointers in n and
        // d may no longer be valid.
        if (matchedCount > 0 && (matchedN == n.count() || matchedCount == d.count())) {
            for (MExpression* side : {top, bottom}) {
                while (side->eliminateUnitOperand()) {
                }
                side->unwrapSingleOperand();
            }
            eliminateUnitOperand();
            return;
        }
    }

    // Roots with equal indexes: the quotient of their radicands.
    if (top->containsKind(KindRoot) && bottom->containsKind(KindRoot)) {
        // Operand 0 of a root is the index and operand 1 the radicand. The loop goes on after a
        // match, so √12 over √2·√3 first takes 12/2 = 6, then 6/3 = 2, leaving √2 over two roots
        // of 1.
        for (MExpression* x : n) {
            if (x->kind() != KindRoot || x->operands().count() != 2)
                continue;
            for (MExpression* y : d) {
                if (y->kind() != KindRoot || y->operands().count() != 2
                    || !isEquivalent(*x->operands().at(0), *y->operands().at(0)))
                    continue;
                MExpression ratio = makeQuotient(*x->operands().at(1), *y->operands().at(1));
                ratio.setDisplayOption(m_angleUnit, true);
                ratio.standardPass();
                // If the ratio stays a fraction, its parts go back under the two roots; otherwise
                // the numerator root takes the whole value and the other radicand becomes 1.
                if (ratio.kind() == KindQuotient && ratio.operands().count() == 2) {
                    MExpression p(*ratio.operands().at(0));
                    MExpression q(*ratio.operands().at(1));
                    x->operands().at(1)->takeContents(p);
                    y->operands().at(1)->takeContents(q);
                } else {
                    x->operands().at(1)->takeContents(ratio);
                    MExpression unit(1);
                    y->operands().at(1)->takeContents(unit);
                }
                x->markChanged();
                y->markChanged();
                top->markChanged();
                bottom->markChanged();
                markChanged();
            }
        }
    }

    // Simplified copies; copies equal to 0 take no part.
    std::vector<std::unique_ptr<MExpression>> nc;
    // nc and dc run parallel to n and d by index. A null entry stands for a factor equal to 0, so
    // each later access tests the pointer first.
    std::vector<std::unique_ptr<MExpression>> dc;
    int nLive = 0;
    int dLive = 0;
    for (MExpression* x : n) {
        auto copy = std::make_unique<MExpression>(simplifiedQuotientCopy(*x));
        if (isEquivalent(*copy, MExpression::zero))
            copy.reset();
        else
            ++nLive;
        nc.push_back(std::move(copy));
    }
    for (MExpression* y : d) {
        auto copy = std::make_unique<MExpression>(simplifiedQuotientCopy(*y));
        if (isEquivalent(*copy, MExpression::zero))
            copy.reset();
        else
            ++dLive;
        dc.push_back(std::move(copy));
    }
    // If a side has nothing but zero factors there is nothing to cancel, and 0/0 is kept from
    // being reduced.
    if (nLive == 0 || dLive == 0)
        return;

    // A change in a factor has to be flagged on both sides and on the quotient as well, since
    // markChanged is called separately for each level.
    auto touch = [&](MExpression* element) {
        element->markChanged();
        top->markChanged();
        bottom->markChanged();
        markChanged();
    };

    // Equal and opposite factors.
    for (int i = 0; i < n.count(); ++i) {
        if (!nc[i])
            continue;
        // Equal factors are searched for first; the negated copy is built only if none was found.
        // For a − b over b − a the hit comes with sign −1, and the pair becomes −1 over 1.
        int hit = -1;
        int sign = 1;
        for (int j = 0; j < d.count() && hit < 0; ++j) {
            if (dc[j] && isEquivalent(*nc[i], *dc[j]))
                hit = j;
        }
        if (hit < 0) {
            const MExpression negated = simplifiedQuotientCopy(makeNegative(*nc[i]));
            for (int j = 0; j < d.count() && hit < 0; ++j) {
                if (dc[j] && isEquivalent(negated, *dc[j])) {
                    hit = j;
                    sign = -1;
                }
            }
        }
        if (hit < 0)
            continue;
        becomeConstant(*n[i], sign);
        // The copies are set to 1 along with the tree nodes, so the power stage below does not
        // cancel the same factors again.
        becomeConstant(*d[hit], 1);
        *nc[i] = MExpression(1);
        *dc[hit] = MExpression(1);
        touch(n[i]);
    }

    // Powers of equal bases: the smaller exponent is taken from the larger.
    for (int i = 0; i < n.count(); ++i) {
        if (!nc[i] || !isPower(nc[i].get()))
            continue;
        for (int j = 0; j < d.count(); ++j) {
            if (!dc[j] || !isPower(dc[j].get())
                || !isEquivalent(*dc[j]->operands().at(0), *nc[i]->operands().at(0)))
                continue;
            const MExpression& p = *nc[i]->operands().at(1);
            const MExpression& q = *dc[j]->operands().at(1);
            // For x^5 over x^3, r = 2 and the numerator keeps x^2. For x^3 over x^5, r = −2 is
            // refused, and s = 2 leaves x^2 in the denominator, so no negative constant exponent
            // is produced.
            MExpression r = makeSum(p, makeNegative(q));
            r.standardPass();
            // The match was made on the simplified copy, so the tree's own node has to be tested
            // too: it may not be a power, and then has no exponent to overwrite.
            if (!isNegativeExponent(r) && isPower(n[i])) {
                n[i]->operands().at(1)->takeContents(r);
                touch(n[i]);
                *nc[i] = simplifiedQuotientCopy(*n[i]);
                becomeConstant(*d[j], 1);
                *dc[j] = MExpression(1);
                // Leaving the loop is required: p refers into the copy that was just replaced, and
                // the numerator factor has been dealt with for this round.
                break;
            }
            MExpression s = makeSum(q, makeNegative(p));
            s.standardPass();
            if (!isNegativeExponent(s) && isPower(d[j])) {
                d[j]->operands().at(1)->takeContents(s);
                touch(d[j]);
                *dc[j] = simplifiedQuotientCopy(*d[j]);
                becomeConstant(*n[i], 1);
                *nc[i] = MExpression(1);
                break;
            }
        }
    }
    // The factors that became 1 stay; the calling pass removes them.
}

// Divides both expressions by their greatest common factor, so their ratio is unchanged: 6x and 4x
// with the factor 2x become 3 and 2. Both are changed in place.
void MExpression::reduceByCommonFactor(MExpression& other)
{
    factoredPass();
    other.factoredPass();
    MExpression g = greatestCommonFactor(*this, other);
    // With no common factor nothing is divided, but both expressions stay in the factored form
    // they were given above.
    if (g.kind() == KindTerm && g.term().equalsInteger(1))
        return;
    if (g.kind() == KindIllegal)
        return;
    g.factoredPass();
    divideBy(g);
    other.divideBy(g);
    // Each division can leave a quotient with common factors or a unit denominator, so the same
    // clean-up runs on both.
    for (MExpression* e : {this, &other}) {
        e->reduceQuotient();
        e->reduceQuotientCoefficients();
        e->eliminateUnitOperand();
    }
}

// Divides each summand by the term: (x^2 + 3)/x becomes x + 3/x. It returns false without a change
// unless the numerator is a sum of at least two operands and the denominator a term leaf.
bool MExpression::divideSumByTerm()
{
    if (m_kind != KindQuotient || m_operands.count() != 2)
        return false;
    const MExpression* top = m_operands.at(0);
    const MExpression* bottom = m_operands.at(1);
    if (top->kind() != KindSum || top->operands().count() < 2 || bottom->kind() != KindTerm)
        return false;
    // Built apart from the node, because the summands and the divisor are read from its operands
    // until the last part is done.
    MExpression sum;
    sum.setKind(KindSum);
    sum.setDisplayOption(m_angleUnit, true);
    for (const MExpression* summand : top->operands()) {
        auto* part = new MExpression(makeQuotient(*summand, *bottom));
        part->setDisplayOption(m_angleUnit, true);
        part->standardPass();
        // Runs after the standard pass, so that a part left as a quotient of constants with a
        // decimal, such as 1.5/2, is also worked out.
        part->divideDecimalConstants();
        sum.operands().append(part);
    }
    const int unit = m_angleUnit;
    takeContents(sum);
    m_angleUnit = unit;
    markChanged();
    return true;
}

// Splits a fraction into a whole part and a remainder: (x^2 + 1)/(x + 1) becomes x − 1 + 2/(x +
// 1). Term denominators take the simpler route through divideSumByTerm.
bool MExpression::divideOut()
{
    if (m_kind != KindQuotient || m_operands.count() != 2 || m_operands.at(0)->kind() != KindSum)
        return false;
    if (m_operands.at(1)->kind() == KindTerm)
        return divideSumByTerm();
    MExpression quotient;
    MExpression remainder;
    // If the division fails, the node has not been touched yet, so returning false leaves the
    // quotient as it was.
    if (!polynomialDivide(*m_operands.at(0), *m_operands.at(1), quotient, remainder))
        return false;
    // The divisor is still needed here, so the fraction must be made before takeContents replaces
    // the operands. Only this part gets a standard pass; the sum as a whole is just tidied.
    MExpression fraction = makeQuotient(remainder, *m_operands.at(1));
    fraction.setDisplayOption(m_angleUnit, true);
    fraction.standardPass();
    MExpression sum = makeSum(quotient, fraction);
    const int unit = m_angleUnit;
    takeContents(sum);
    m_angleUnit = unit;
    markChanged();
    tidyTree();
    return true;
}
