/*
 * Edits a list of expression nodes in place: splices children, deletes, flips signs, folds the
 * list into a product and drops factors and powers that change nothing. Items are raw pointers:
 * deleteAll and deleteAt free them, while toProduct hands them on and leaves the list empty.
 * Entries may be null, hence the checks before each use.
 */
#include "moperandlist.h"

#include "mexpression.h"

namespace {

bool isIntegerConstant(const MExpression* e, int n)
{
    return e && e->kind() == KindTerm && e->term().equalsInteger(n);
}

// A power whose exponent is the integer n.
bool isPowerWithExponent(const MExpression* e, int n)
{
    return e && e->kind() == KindPower && e->operands().count() == 2 && isIntegerConstant(e->operands().at(1), n);
}

} // namespace

void MOperandList::spliceChildrenAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    MExpression* item = m_items[index];
    removeAt(index);
    if (!item)
        return;
    const MOperandList& children = item->operands();
    // The offset keeps the children's order: [a, P, d] with b and c under P at index 1 becomes [a,
    // b, c, d].
    for (int i = 0; i < children.count(); ++i)
        insertAt(index + i, children.at(i));
}

void MOperandList::deleteAll()
{
    for (int i = m_count - 1; i >= 0; --i)
        delete m_items[i];
    m_count = 0;
}

void MOperandList::deleteAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    delete m_items[index];
    removeAt(index);
}

// Only the first term found changes sign, as flipping two would cancel out. Without a term, a
// factor -1 goes in front.
bool MOperandList::negateProduct()
{
    for (int i = 0; i < m_count; ++i) {
        MExpression* factor = m_items[i];
        if (factor && factor->kind() == KindTerm) {
            const bool negated = factor->term().negate();
            // The drawn sign changes: the measured boxes no longer fit.
            factor->term().clearCachedSize();
            factor->setState(factor->state());
            return negated;
        }
    }
    insertAt(0, new MExpression(-1));
    return true;
}

// The result owns the items afterwards: the list is left empty.
MExpression* MOperandList::toProduct()
{
    if (m_count == 0)
        return new MExpression(1);
    if (m_count == 1) {
        MExpression* item = m_items[0];
        clear();
        return item;
    }
    auto* product = new MExpression;
    product->setKind(KindProduct);
    product->operands().moveAssign(*this);
    product->setState(StateChanged);
    return product;
}

bool MOperandList::unwrapUnitPowers()
{
    bool any = false;
    for (int i = 0; i < m_count; ++i) {
        MExpression* power = m_items[i];
        if (!isPowerWithExponent(power, 1))
            continue;
        MExpression* base = power->operands().at(0);
        // The base leaves the operands first, so the power no longer holds it when it is deleted
        // below.
        power->operands().removeAt(0);
        power->takeContents(*base);
        delete base;
        any = true;
    }
    return any;
}

bool MOperandList::dropUnitFactors()
{
    bool any = false;
    for (int i = 0; i < m_count; ++i) {
        MExpression* item = m_items[i];
        // x^0 counts as 1, but 0^0 is kept.
        const bool unit = isIntegerConstant(item, 1)
                          || (isPowerWithExponent(item, 0) && !isIntegerConstant(item->operands().at(0), 0));
        if (unit) {
            delete item;
            // The null holds the slot so that i stays valid; compact() runs after the loop.
            m_items[i] = nullptr;
            any = true;
        }
    }
    if (any)
        compact();
    return any;
}
