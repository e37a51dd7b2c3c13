// Greatest common factor and least common multiple of two expressions.

#include "mexpression.h"

#include "coblist.h"

#include <QList>

#include <memory>

namespace {

using Owned = std::unique_ptr<MExpression>;
using OwnedList = std::vector<Owned>;

// The multiset of factors of e after the factored pass (factorList).
OwnedList factorsOf(const MExpression& e)
{
    CObList list;
    e.factorList(&list);
    OwnedList factors;
    // Each head is taken off the list and at once owned by a unique_ptr. The cast relies on
    // factorList putting nothing but MExpression objects in the list.
    while (!list.isEmpty())
        factors.push_back(Owned(static_cast<MExpression*>(list.CPtrList::takeHead())));
    return factors;
}

int firstTermLeaf(const OwnedList& list)
{
    // The index is also the position to erase, so it must be used before the list changes. −1
    // means that no factor is a plain term.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->kind() == KindTerm)
            return int(i);
    }
    return -1;
}

MExpression simplifiedCopy(const MExpression& e)
{
    // Works on a copy because the caller still needs the factor in its original form for the
    // result.
    MExpression copy(e);
    copy.standardPass();
    return copy;
}

MExpression* newPower(const MExpression& base, const MExpression& exponent)
{
    // The caller receives a raw pointer and must hand it on to an owner.
    auto* power = new MExpression(MExpression::makePower(base, exponent));
    power->setState(StateChanged);
    return power;
}

// exponent − m, in place of the power's exponent; the power is simplified again.
void lowerExponent(MExpression& power, const MExpression& m)
{
    // The power must have an operand at index 1; the caller checks for exactly two operands first.
    MExpression* exponent = power.operands().at(1);
    MExpression reduced = MExpression::makeSum(*exponent, MExpression::makeProduct(MExpression::minusOne, m));
    exponent->takeContents(reduced);
    exponent->setState(StateChanged);
    // The exponent was edited in place, so the old state no longer describes the power.
    // isEquivalent takes a side in StateStandard as already simplified.
    power.setState(StateChanged);
    power.standardPass();
}

} // namespace

MExpression MExpression::greatestCommonFactor(const MExpression& a, const MExpression& b)
{
    if (a.isSameTree(b))
        return MExpression(a);

    if (a.kind() == KindTerm && b.kind() == KindTerm) {
        MExpression common{MTerm(a.term(), b.term())};
        common.setState(StateChanged);
        return common;
    }

    OwnedList fa = factorsOf(a);
    OwnedList fb = factorsOf(b);
    // The shorter list becomes fa, which the loops below walk. Common factors are copied from it,
    // so their written form may come from either argument.
    if (fb.size() < fa.size())
        std::swap(fa, fb);

    MExpression result;
    result.setKind(KindProduct);
    result.setState(StateChanged);
    // The pointer goes into the result's operands, so callers pass a newly allocated node, not one
    // that fa or fb still owns.
    auto appendToResult = [&result](MExpression* factor) { result.operands().append(factor); };

    // The term factors.
    const int ta = firstTermLeaf(fa);
    const int tb = firstTermLeaf(fb);
    if (ta >= 0 && tb >= 0) {
        const MTerm g(fa[size_t(ta)]->term(), fb[size_t(tb)]->term());
        // A common term of 1 adds nothing to the product, yet both leaves are still removed below
        // so that later steps do not pair them again.
        if (!g.equals(MTerm(1))) {
            auto* leaf = new MExpression(g);
            leaf->setState(StateChanged);
            appendToResult(leaf);
        }
        fa.erase(fa.begin() + ta);
        fb.erase(fb.begin() + tb);
    }

    // Identical factors.
    for (size_t i = 0; i < fa.size() && !fb.empty();) {
        bool found = false;
        for (size_t j = 0; j < fb.size(); ++j) {
            if (fa[i]->isSameTree(*fb[j])) {
                appendToResult(new MExpression(*fa[i]));
                // Erasing moves the next factor to position i, so i advances only when nothing
                // matched. Removing the partner from fb as well makes repeated factors count as
                // often as both sides have them.
                fa.erase(fa.begin() + long(i));
                fb.erase(fb.begin() + long(j));
                found = true;
                break;
            }
        }
        if (!found)
            ++i;
    }

    // Equivalent factors, a factor and its negative counting as common.
    OwnedList sa;
    OwnedList sb;
    for (const Owned& f : fa)
        sa.push_back(std::make_unique<MExpression>(simplifiedCopy(*f)));
    for (const Owned& f : fb)
        sb.push_back(std::make_unique<MExpression>(simplifiedCopy(*f)));
    for (size_t i = 0; i < sa.size() && !sb.empty();) {
        const MExpression negative = simplifiedCopy(makeNegative(*sa[i]));
        bool found = false;
        for (size_t j = 0; j < sb.size(); ++j) {
            if (isEquivalent(*sb[j], *sa[i]) || isEquivalent(*sb[j], negative)) {
                // The factor is copied from fa, so the result shows its original form. For x − 3
                // against 3 − x it is the one in fa that is kept.
                appendToResult(new MExpression(*fa[i]));
                fa.erase(fa.begin() + long(i));
                sa.erase(sa.begin() + long(i));
                fb.erase(fb.begin() + long(j));
                sb.erase(sb.begin() + long(j));
                found = true;
                break;
            }
        }
        if (!found)
            ++i;
    }

    // Powers of equivalent bases whose common exponent holds a variable.
    MOperandList listA;
    MOperandList listB;
    // The lists only borrow these pointers; sa and sb still own the factors and use them below.
    for (const Owned& f : sa)
        listA.append(f.get());
    for (const Owned& f : sb)
        listB.append(f.get());
    const bool symbolic = hasSymbolicCommonPower(listA, listB);
    listA.clear();
    listB.clear();
    if (symbolic && !fa.empty()) {
        for (size_t i = 0; i < sa.size();) {
            bool removedA = false;
            for (size_t j = 0; j < sb.size() && !removedA;) {
                MExpression& pa = *sa[i];
                MExpression& pb = *sb[j];
                if (pa.kind() != KindPower || pb.kind() != KindPower || pa.operands().count() != 2
                    || pb.operands().count() != 2 || !isEquivalent(*pa.operands().at(0), *pb.operands().at(0))) {
                    ++j;
                    continue;
                }
                MExpression m;
                if (!commonLikeTerms(*pa.operands().at(1), *pb.operands().at(1), &m)) {
                    ++j;
                    continue;
                }
                appendToResult(newPower(*pa.operands().at(0), m));
                // Both tests must come before any exponent is lowered, since lowering changes the
                // operands they read. If m is n for the exponents 2n and n, the second power is
                // used up and the first is left with n.
                const bool allOfA = isEquivalent(m, *pa.operands().at(1));
                const bool allOfB = isEquivalent(m, *pb.operands().at(1));
                // Either sb shrinks or j advances, so the inner loop ends. A power with exponent
                // left over stays in the list for the other factors.
                if (allOfB) {
                    if (j < fb.size())
                        fb.erase(fb.begin() + long(j));
                    sb.erase(sb.begin() + long(j));
                } else {
                    lowerExponent(pb, m);
                    ++j;
                }
                if (allOfA) {
                    if (i < fa.size())
                        fa.erase(fa.begin() + long(i));
                    sa.erase(sa.begin() + long(i));
                    // pa refers to the erased element from here on, and the flag ends the inner
                    // loop before it is read again. i stays, as the next factor has moved into its
                    // place.
                    removedA = true;
                } else {
                    lowerExponent(pa, m);
                }
            }
            if (!removedA)
                ++i;
        }
    }

    // Nothing in common gives 1 instead of an empty product. It is marked as already standard,
    // unlike the other results.
    if (result.operands().isEmpty()) {
        MExpression unit(1);
        unit.setState(StateStandard);
        return unit;
    }
    if (result.operands().count() == 1)
        result.replaceByOperand(0);
    return result;
}

MExpression MExpression::leastCommonMultiple(const MExpression& a, const MExpression& b)
{
    // For 4x and 6x the product 24x² over the common factor 2x leaves 12x.
    const MExpression product = makeProduct(a, b);
    const MExpression common = greatestCommonFactor(a, b);
    MExpression result = makeQuotient(product, common);
    result.applySimplifyMode(SIMPLIFY_STANDARD);
    return result;
}
