// The standard pass of a quotient, rationalising denominators and cancelling common factors.

#include "mexpression.h"

#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

// Simplifies a quotient by cancelling what its two operands share, clearing radicals from the
// denominator and keeping a minus sign out of a constant denominator. quotientPass edits the tree
// in place and hands over to standardPass as soon as the node stops being a quotient.
// cancelCommonFactors instead copies both sides into factor lists, matches them pairwise while
// counting sign flips, and writes the tree back only if something matched. The helpers before them
// rewrite single powers or factor lists, and they read exponents only from powers with exactly two
// operands.
bool isPowerNode(const MExpression& e)
{
    return e.kind() == KindPower && e.operands().count() == 2;
}

// The integer value of a constant term leaf.
bool integerConstant(const MExpression& e, int* k)
{
    return e.kind() == KindTerm && e.term().isConstant(false, false) && e.term().coefficient().isReal()
        && e.term().integerValue(k);
}

// b ≡ −a.
bool isOppositeFactor(const MExpression& a, const MExpression& b)
{
    // The negation is built and simplified as a separate expression, so neither argument changes.
    // Without the pass, −(a − b) would be compared in its raw form rather than as a simplified
    // sum.
    MExpression negated = MExpression::makeNegative(a);
    negated.standardPass();
    return MExpression::isEquivalent(b, negated);
}

// The exponent of a power becomes a − b (or b − a when swapped), simplified in the mode.
void lowerQuotientExponent(MExpression& power, const MExpression& by, int mode)
{
    // With x^5 and by = 3 the new exponent is 5 − 3 = 2. The node stays a power even when the
    // result is 1 or 0; tidyFactors unwraps or drops it later.
    MExpression lowered = MExpression::makeSum(*power.operands().at(1), MExpression::makeNegative(by));
    lowered.applySimplifyMode(mode);
    power.operands().at(1)->takeContents(lowered);
    power.markChanged();
}

// Turns b^e into b^(1 − e), the result of dividing a bare factor by a power of the same base: x /
// x^3 gives x^(1 − 3) = x^(−2). The base is left alone, and the caller moves the power to the
// other side.
void oneMinusExponent(MExpression& power, int mode)
{
    MExpression changed = MExpression::makeSum(MExpression::one, MExpression::makeNegative(*power.operands().at(1)));
    changed.applySimplifyMode(mode);
    power.operands().at(1)->takeContents(changed);
    power.markChanged();
}

// A power with a term-leaf base of one variable (coefficient 1) meets a term leaf: the term gives
// up the whole powers of that base it holds and the exponent is lowered by their number.
bool cancelBaseFromTerm(MExpression& power, MExpression& term, int mode)
{
    // Example: for the power (x^2)^n and the term x^5, the base exponent is 2 and held is 5, so k
    // = 2. The term keeps x^1 and the power becomes (x^2)^(n − 2).
    const MExpression& base = *power.operands().at(0);
    // The base coefficient has to be 1 because only the variable is taken out of the term; with a
    // base 2x the factor 2^k would be left unaccounted for.
    if (base.kind() != KindTerm || term.kind() != KindTerm || !base.term().coefficient().isInteger(1)
        || base.term().variables().count() != 1)
        return false;
    const MVariablePower factor = base.term().variables().factorAt(0);
    // A base exponent of 0 would divide by zero two lines further down.
    if (factor.exponent() <= 0 || factor.subscript())
        return false;
    const int held = term.term().exponentOfVariable(factor.code());
    // Integer division truncates toward zero, so a negative held count works too: x^(−4) with base
    // x^2 gives k = −2, the term loses the variable and the exponent rises by 2.
    const int k = held / factor.exponent();
    if (k == 0)
        return false;
    term.term().setExponent(factor.code(), held - k * factor.exponent());
    term.term().normalize(MTerm::standardMode);
    term.markChanged();
    lowerQuotientExponent(power, MExpression(k), mode);
    return true;
}

// Removes unit factors, unwraps powers with exponent 1, drops powers with exponent 0.
void tidyFactors(std::vector<MExpression>& list)
{
    // The index advances only past a factor that is kept. An unwrapped power is looked at again in
    // the same place, so 1^1 first becomes 1 and is then erased.
    for (size_t i = 0; i < list.size();) {
        MExpression& f = list[i];
        if (isPowerNode(f) && f.operands().at(1)->kind() == KindTerm && f.operands().at(1)->term().equalsInteger(1)) {
            f.replaceByOperand(0);
            continue;
        }
        const bool unit = f.kind() == KindTerm && f.term().equalsInteger(1);
        // A power with exponent 0 counts as 1 unless its base is the constant 0, so 0^0 stays in
        // the list.
        const bool zeroPower = isPowerNode(f) && f.operands().at(1)->kind() == KindTerm
            && f.operands().at(1)->term().equalsInteger(0)
            && !(f.operands().at(0)->kind() == KindTerm && f.operands().at(0)->term().coefficient().isZero());
        if (unit || zeroPower) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// A single factor, a product of the factors, or 1.
MExpression productOf(const std::vector<MExpression>& list, int unit)
{
    // An empty list means that every factor cancelled, so the empty product 1 stands in and a
    // quotient keeps a valid numerator.
    if (list.empty())
        return MExpression(1);
    if (list.size() == 1)
        return list.front();
    MExpression product;
    product.setKind(KindProduct);
    for (const MExpression& f : list)
        product.operands().append(new MExpression(f));
    product.setDisplayOption(unit, true);
    product.markChanged();
    return product;
}

// Multiplies both operands of a quotient by the factor and re-simplifies them.
void multiplyBoth(MExpression& q, const MExpression& factor)
{
    // Each side is simplified on its own and the quotient around them is not passed again, so the
    // caller can still inspect the new denominator before deciding to keep it.
    for (int i = 0; i < 2; ++i) {
        MExpression* side = q.operands().at(i);
        side->multiplyBy(factor);
        side->standardPass();
    }
    q.markChanged();
}

} // namespace

// Runs from cheap cancelling to costly rewriting. Each step may change the node's kind, hence the
// repeated kind checks; branches that restructure the node start a new standard pass and return,
// since the remaining steps assume a simplified two-operand quotient.
void MExpression::quotientPass()
{
    if (m_kind != KindQuotient)
        return;
    if (m_operands.count() != 2) {
        makeIllegal();
        return;
    }

    // Common parts are cancelled before the operands are simplified. The factored pass then turns
    // sums into products where it can, which gives reduceQuotient further factors to match.
    reduceQuotientCoefficients();
    reduceQuotient();
    if (m_kind == KindQuotient) {
        factoredPassChildren();
        reduceQuotient();
        reduceQuotientCoefficients();
    }
    // The node has collapsed to another kind, so the rules of that kind have to run instead of the
    // rest of this method.
    if (m_kind != KindQuotient) {
        markChanged();
        standardPass();
        return;
    }

    simplifyChildren();
    if (m_kind != KindQuotient)
        return;
    reduceQuotient();
    reduceQuotientCoefficients();
    reduceQuotientCoefficients();
    if (m_kind == KindQuotient)
        simplifyChildren();   // the factors the rules set to 1 go
    if (m_kind != KindQuotient)
        return;
    if (eliminateZeroOperand())
        return;
    if (eliminateUnitOperand()) {
        markChanged();
        standardPass();
        return;
    }

    // The denominator is checked first, so (a/b)/(c/d) becomes the product of a/b and d/c. The
    // called method runs the standard pass itself, so nothing may follow here.
    if (m_operands.at(1)->kind() == KindQuotient) {
        invertQuotientDenominator(PassStandard);
        return;
    }
    if (m_operands.at(0)->kind() == KindQuotient) {
        mergeQuotientNumerator(PassStandard);
        return;
    }

    if (!m_operands.at(1)->isFreeOfRadicals(true)) {
        MExpression factor;
        if (rationalizingFactor(*m_operands.at(1), &factor)) {
            // A radical the factor cannot clear stays in the denominator as it was, and so does
            // one whose clearing runs past the number range.
            MExpression before(*this);
            // With the factor √2, 1/√2 becomes √2/2. The multiplication works in place, which is
            // why the copy has to be taken first.
            multiplyBoth(*this, factor);
            if (m_operands.at(1)->isFreeOfRadicals(true)) {
                standardPass();
                // An ill-formed result is accepted only if the quotient was already ill-formed
                // before; otherwise the copy is put back.
                if (isWellFormed() || !before.isWellFormed())
                    return;
            }
            takeContents(before);
        }
    }

    // Moves the sign into the numerator: 3/(−2) is multiplied by −1 on both sides and becomes
    // −3/2.
    if (m_kind == KindQuotient && m_operands.at(1)->kind() == KindTerm
        && !(m_operands.at(1)->term().coefficient().toDouble() > 0.0))
        multiplyBoth(*this, MExpression::minusOne);

    // The sign change can leave a denominator of 1, as when x/(−1) turns into −x/1, so units are
    // removed once more.
    eliminateUnitOperand();
    if ((m_kind == KindSum || m_kind == KindProduct) && m_operands.count() == 1)
        replaceByOperand(0);
}

// Does the same clearing as quotientPass, but the caller picks the pass that follows. With a value
// other than PassFactored or PassStandard, the multiplied quotient stays as it is.
void MExpression::rationalizeDenominator(int pass)
{
    if (m_kind != KindQuotient || m_operands.count() != 2 || m_operands.at(1)->isFreeOfRadicals(true))
        return;
    MExpression factor;
    if (!rationalizingFactor(*m_operands.at(1), &factor))
        return;
    MExpression before(*this);
    multiplyBoth(*this, factor);
    // A factor that clears only part of the radicals is undone completely, so the denominator is
    // either free of them or unchanged.
    if (!m_operands.at(1)->isFreeOfRadicals(true)) {
        takeContents(before);
        return;
    }
    if (pass == PassFactored)
        factoredPass();
    if (pass == PassStandard)
        standardPass();
    // Clearing the radical ran past the number range: the radical stays.
    if (!isWellFormed() && before.isWellFormed())
        takeContents(before);
}

// Works from the leaves up: the operands cancel their own quotients first, so this level compares
// operands that are already reduced. The result is true if this node or one below it changed.
bool MExpression::cancelCommonFactors(int mode)
{
    bool changed = false;
    for (MExpression* operand : m_operands) {
        if (operand->cancelCommonFactors(mode))
            changed = true;
    }
    if (m_kind != KindQuotient || m_operands.count() != 2)
        return changed;

    // The lists hold copies, so factors can be erased and moved while the tree stays intact until
    // the matching is finished.
    std::vector<MExpression> n;
    std::vector<MExpression> d;
    for (int side = 0; side < 2; ++side) {
        const MExpression* e = m_operands.at(side);
        std::vector<MExpression>& list = side == 0 ? n : d;
        if (e->kind() == KindProduct) {
            for (const MExpression* f : e->operands())
                list.push_back(*f);
        } else {
            list.push_back(*e);
        }
    }

    int signChanges = 0;
    bool matched = false;
    // After a numerator factor is erased, the next one slides into index i, so i advances only if
    // the factor survived all denominator factors.
    for (size_t i = 0; i < n.size();) {
        bool removedN = false;
        for (size_t j = 0; j < d.size() && !removedN;) {
            MExpression& x = n[i];
            MExpression& y = d[j];
            int k = 0;
            // x^5 / x^3 becomes x^2 in the numerator. After the erase, j already points at the
            // next denominator factor, which is then tried against the lowered power.
            if (isPowerNode(x) && isPowerNode(y) && isEquivalent(*x.operands().at(0), *y.operands().at(0))) {
                lowerQuotientExponent(x, *y.operands().at(1), mode);
                d.erase(d.begin() + static_cast<std::ptrdiff_t>(j));
                matched = true;
                continue;
            }
            if (isPowerNode(x) && isPowerNode(y) && isOppositeFactor(*x.operands().at(0), *y.operands().at(0))) {
                if (integerConstant(*y.operands().at(1), &k)) {
                    lowerQuotientExponent(x, *y.operands().at(1), mode);
                    d.erase(d.begin() + static_cast<std::ptrdiff_t>(j));
                    // (b − a)^3 is (−1)^3·(a − b)^3, so the integer exponent supplies 3 sign
                    // flips. The absolute value suffices because (−1)^(−3) equals (−1)^3.
                    signChanges += std::abs(k);
                    matched = true;
                    continue;
                }
                // Only the numerator exponent is a known integer, so the power in the denominator
                // is kept: (a − b)^2 / (b − a)^n becomes 1 / (b − a)^(n − 2).
                if (integerConstant(*x.operands().at(1), &k)) {
                    lowerQuotientExponent(y, *x.operands().at(1), mode);
                    n.erase(n.begin() + static_cast<std::ptrdiff_t>(i));
                    signChanges += std::abs(k);
                    matched = true;
                    removedN = true;
                    continue;
                }
                // With no integer exponent on either side the sign (−1)^n is undetermined, so the
                // pair stays.
                ++j;
                continue;
            }
            if (isPowerNode(x) && y.kind() == KindTerm && cancelBaseFromTerm(x, y, mode)) {
                matched = true;
                // Both factors stay in their lists, as the term may hold other variables or a
                // coefficient; if it shrank to 1, tidyFactors removes it.
                ++j;
                continue;
            }
            if (isPowerNode(y) && x.kind() == KindTerm && cancelBaseFromTerm(y, x, mode)) {
                matched = true;
                ++j;
                continue;
            }
            // A factor 1 cancels nothing: taken for the opposite of a base −1, it would turn
            // (−1)^a / 1 into −1 / (−1)^(1 − a), which the factored pass turns back without end.
            const auto isOne = [](const MExpression& f) { return f.kind() == KindTerm && f.term().equalsInteger(1); };
            if (isPowerNode(y) && !isPowerNode(x) && !isOne(x)) {
                const bool same = isEquivalent(*y.operands().at(0), x);
                if (same || isOppositeFactor(x, *y.operands().at(0))) {
                    oneMinusExponent(y, mode);
                    // The power is copied into the numerator before the erase, because y refers to
                    // the element being erased. For opposite bases, a − b over (b − a)^n equals
                    // −(b − a)^(1 − n), a single flip whatever n is.
                    n[i] = y;
                    d.erase(d.begin() + static_cast<std::ptrdiff_t>(j));
                    if (!same)
                        ++signChanges;
                    matched = true;
                    continue;
                }
            }
            if (isPowerNode(x) && !isPowerNode(y) && !isOne(y)) {
                const bool same = isEquivalent(*x.operands().at(0), y);
                if (same || isOppositeFactor(y, *x.operands().at(0))) {
                    oneMinusExponent(x, mode);
                    // The mirrored case: x^n / x becomes 1 / x^(1 − n), with the power kept in the
                    // denominator. Again the copy must come before the erase.
                    d[j] = x;
                    n.erase(n.begin() + static_cast<std::ptrdiff_t>(i));
                    if (!same)
                        ++signChanges;
                    matched = true;
                    removedN = true;
                    continue;
                }
            }
            if (isEquivalent(x, y) || isOppositeFactor(x, y)) {
                if (!isEquivalent(x, y))
                    ++signChanges;
                n.erase(n.begin() + static_cast<std::ptrdiff_t>(i));
                d.erase(d.begin() + static_cast<std::ptrdiff_t>(j));
                matched = true;
                removedN = true;
                continue;
            }
            ++j;
        }
        if (!removedN)
            ++i;
    }
    if (!matched)
        return changed;

    tidyFactors(n);
    tidyFactors(d);
    // Pairs of flips cancel, so only an odd count needs one minus sign. It goes to the first term
    // leaf of the numerator, or in front as a new factor −1.
    const bool odd = signChanges % 2 != 0;
    if (odd) {
        bool negated = false;
        for (MExpression& f : n) {
            if (f.kind() == KindTerm) {
                f.term().negate();
                f.markChanged();
                negated = true;
                break;
            }
        }
        if (!negated)
            n.insert(n.begin(), MExpression(-1));
    }

    // Saved because takeContents may bring in another unit; it is written back after all three
    // branches.
    const int unit = m_angleUnit;
    if (n.empty() && d.empty()) {
        MExpression constant(1);
        takeContents(constant);
    } else if (!d.empty() || n.empty()) {
        MExpression top = productOf(n, unit);
        MExpression bottom = productOf(d, unit);
        m_operands.at(0)->takeContents(top);
        m_operands.at(1)->takeContents(bottom);
    } else {
        // The whole denominator cancelled, so the numerator alone replaces the quotient.
        MExpression top = productOf(n, unit);
        takeContents(top);
    }
    m_angleUnit = unit;
    markChanged();

    // The sign may have added or altered a constant, so the first term leaf of each side is
    // reduced against the other. A zero in the denominator is not touched.
    if (odd && m_kind == KindQuotient && m_operands.count() == 2) {
        MExpression* top = m_operands.at(0);
        MExpression* bottom = m_operands.at(1);
        MExpression* a = top->kind() == KindTerm ? top : nullptr;
        MExpression* b = bottom->kind() == KindTerm ? bottom : nullptr;
        if (!a && top->kind() == KindProduct) {
            for (MExpression* f : top->operands()) {
                if (f->kind() == KindTerm) {
                    a = f;
                    break;
                }
            }
        }
        if (!b && bottom->kind() == KindProduct) {
            for (MExpression* f : bottom->operands()) {
                if (f->kind() == KindTerm) {
                    b = f;
                    break;
                }
            }
        }
        if (a && b && !b->term().coefficient().isZero()) {
            a->term().cancelCommon(b->term());
            a->markChanged();
            b->markChanged();
        }
        markChanged();
        top->tidyTree();
        bottom->tidyTree();
    }
    return true;
}
