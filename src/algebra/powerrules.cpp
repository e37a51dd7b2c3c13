// Rewrite rules for power nodes, and the expansion of integer powers used to count factors.

#include "mexpression.h"

#include "mnumber.h"
#include "mterm.h"

#include <cmath>
#include <cstdint>

namespace {

// An integer power is expanded into copies of its base only while the product stays below this
// many nodes; beyond it the power is left as it is. The product's like factors are merged again
// pairwise, so the work grows with the square of the copies.
constexpr std::int64_t maxExpandedNodes = 256;

bool isTermEqualTo(const MExpression* e, int n)
{
    return e->kind() == KindTerm && e->term().equals(MTerm(n));
}

// A term leaf without variables other than e and π.
bool isConstantTermLeaf(const MExpression* e)
{
    return e->kind() == KindTerm && e->term().isConstant(true, true);
}

// Nodes in the subtree, counting stops once it passes limit.
std::int64_t powerNodeCount(const MExpression& e, std::int64_t limit)
{
    std::int64_t count = 1;
    for (const MExpression* operand : e.operands()) {
        if (count > limit)
            break;
        count += powerNodeCount(*operand, limit - count);
    }
    return count;
}

// A new node of the kind over the two operands (taken over), in the given angle unit.
MExpression* newNode(int kind, MExpression* a, MExpression* b, int unit)
{
    auto* e = new MExpression(kind, a, b);
    e->setDisplayOption(unit, true);
    return e;
}

// The node takes over a new node built in its place (which is deleted); its angle unit stays.
void adoptBuilt(MExpression& e, MExpression* built)
{
    e.becomeBuilt(*built);
    delete built;
}

// The node times −1: a term leaf negates its coefficient, any other node becomes a product.
void negateInPlace(MExpression& e)
{
    if (e.kind() == KindTerm) {
        MTerm negated(e.term());
        if (negated.negate()) {
            e.term() = negated;
            e.markChanged();
            return;
        }
    }
    e.multiplyBy(MExpression::minusOne);
}

void runPowerPass(MExpression& e, int pass)
{
    if (pass == PassStandard)
        e.standardPass();
    else if (pass == PassFactored)
        e.factoredPass();
}

} // namespace

void MExpression::mergeNestedPower()
{
    if (m_kind != KindPower || m_operands.count() != 2)
        return;
    MExpression* inner = m_operands.at(0);
    if (inner->kind() != KindPower || inner->operands().count() != 2)
        return;

    // (x^a)^b: the inner node becomes the product a·b and x moves up.
    MExpression* x = inner->operands().at(0);
    inner->operands().removeAt(0);
    MExpression* b = m_operands.at(1);
    m_operands.removeAt(1);
    inner->operands().append(b);
    inner->setKind(KindProduct);
    inner->markChanged();
    inner->standardPass();

    m_operands.replaceAt(0, x);
    m_operands.append(inner);
    markChanged();
}

bool MExpression::dropAbsUnderEvenPower()
{
    if (m_kind != KindPower || m_operands.count() != 2)
        return false;
    MExpression* base = m_operands.at(0);
    int n = 0;
    if (base->kind() != KindAbsoluteValue || base->operands().count() != 1 || !m_operands.at(1)->integerValue(&n)
        || n <= 0 || n % 2 != 0)
        return false;
    // |z|² is not z² for a non-real z: |2i|² = 4, (2i)² = −4.
    if (base->operands().at(0)->mayBeNonReal())
        return false;
    base->replaceByOperand(0);
    markChanged();
    return true;
}

bool MExpression::powerOfLogarithm()
{
    if (m_kind != KindPower || m_operands.count() != 2)
        return false;
    const MExpression* exponent = m_operands.at(1);
    if (exponent->kind() != KindLog || exponent->operands().count() != 2
        || !isEquivalent(*exponent->operands().at(0), *m_operands.at(0)))
        return false;
    adoptBuilt(*this, new MExpression(*exponent->operands().at(1)));
    return true;
}

bool MExpression::fractionalExponentToRoot(int pass)
{
    coefficientFractionsToQuotients();
    if (m_kind != KindPower || m_operands.count() != 2)
        return false;
    const MExpression* exponent = m_operands.at(1);
    if (exponent->kind() != KindQuotient || exponent->operands().count() != 2
        || !isConstantTermLeaf(exponent->operands().at(0)) || !isConstantTermLeaf(exponent->operands().at(1)))
        return false;

    // x^(p/q) = root(q, x^p); a negative base under an even q, or a non-real base, takes the
    // principal value root(q, x)^p instead: (−9)^(3/2) = (√(−9))³ = −27i.
    const int unit = m_angleUnit;
    const MExpression& base = *m_operands.at(0);
    int q = 0;
    int p = 0;
    double baseValue = 0.0;
    const bool evenQ = exponent->operands().at(1)->integerValue(&q) && q % 2 == 0;
    const bool integerP = exponent->operands().at(0)->integerValue(&p);
    const bool mayBeNegative = base.containsVariable(true) && !base.isNonNegative() && !base.mayBeNonReal();
    // x^(−p/q) for an even q and an x of unknown sign is 1/x^(p/q), as the quotient rule below
    // writes it: root(q, x^(−p)) would be √(1/x) = √x/|x| for x^(−1/2), the wrong sign of the
    // principal value for x < 0 (x^(−1/2)/x^(1/2) = 1/x). A quotient base would be turned upside
    // down there instead, (x/3)^(−1/2) = (3/x)^(1/2), just as wrong: it takes the principal form.
    const bool reciprocalMayBeNegative = integerP && p < 0 && evenQ && mayBeNegative;
    if (reciprocalMayBeNegative && base.kind() != KindQuotient)
        return false;
    // root(q, x^p) for an even q is the principal value only for x ≥ 0 or p ≡ 1 (mod 2q): for x < 0,
    // √(x³) = |x|·√x while x^(3/2) = x·√x, and root(4, x³) is real times root(4, −1), not its cube,
    // so a base that may be negative takes the principal form as well.
    const bool signMatters = evenQ && integerP && p > 1 && p % (2 * q) != 1;
    const bool principal = base.mayBeNonReal()
        || (evenQ && !base.containsVariable(true) && base.approximate(&baseValue, 0, 0.0) && baseValue < 0.0)
        || (signMatters && base.containsVariable(true) && !base.isNonNegative()) || reciprocalMayBeNegative;
    if (principal) {
        MExpression* root = newNode(KindRoot, new MExpression(*exponent->operands().at(1)), new MExpression(base), unit);
        adoptBuilt(*this, newNode(KindPower, root, new MExpression(*exponent->operands().at(0)), unit));
        runPowerPass(*this, pass);
        return true;
    }
    MExpression* power = newNode(KindPower, new MExpression(base), new MExpression(*exponent->operands().at(0)), unit);
    MExpression* root = newNode(KindRoot, new MExpression(*exponent->operands().at(1)), power, unit);
    adoptBuilt(*this, root);
    runPowerPass(*this, pass);
    return true;
}

void MExpression::invertNegativePowerOfQuotient(int pass)
{
    if (m_kind != KindPower || m_operands.count() != 2)
        return;
    MExpression* base = m_operands.at(0);
    if (base->kind() != KindQuotient || base->operands().count() != 2)
        return;
    if (hasNegativeExponent()) {
        negateInPlace(*m_operands.at(1));
        MExpression* a = base->operands().at(0);
        base->operands().replaceAt(0, base->operands().at(1));
        base->operands().replaceAt(1, a);
        base->markChanged();
    }

    // (a/b)^n = a^n / b^n
    const MExpression* exponent = m_operands.at(1);
    const int unit = m_angleUnit;
    MExpression* top = newNode(KindPower, new MExpression(*base->operands().at(0)), new MExpression(*exponent), unit);
    MExpression* bottom =
        newNode(KindPower, new MExpression(*base->operands().at(1)), new MExpression(*exponent), unit);
    adoptBuilt(*this, newNode(KindQuotient, top, bottom, unit));
    runPowerPass(*this, pass);
}

bool MExpression::expandIntegerPower(int pass)
{
    if (m_kind != KindPower || m_operands.count() != 2)
        return false;
    const MExpression* base = m_operands.at(0);
    int n = 0;
    if (base->kind() == KindAbsoluteValue || !m_operands.at(1)->integerValue(&n) || n <= 0)
        return false;
    // A constant power too large to write exactly (2^40) stays a power.
    double baseValue = 0.0;
    if (base->kind() == KindTerm && base->term().isConstant(false, false) && base->approximate(&baseValue, 0, 0.0)
        && std::fabs(baseValue) > 1.0
        && n * std::log10(std::fabs(baseValue)) > std::log10(MNumber::maxExactlyWrittenInteger))
        return false;
    // A product too large to work with stays a power.
    if (powerNodeCount(*base, maxExpandedNodes) * n > maxExpandedNodes)
        return false;

    m_operands.deleteAt(1);
    m_kind = KindProduct;
    m_operands.reserve(n);
    for (int i = 1; i < n; ++i)
        m_operands.append(new MExpression(*base));
    markChanged();
    runPowerPass(*this, pass);
    return true;
}

bool MExpression::trivialPower()
{
    if (m_kind != KindPower || m_operands.count() != 2)
        return false;
    const MExpression* base = m_operands.at(0);
    const MExpression* exponent = m_operands.at(1);
    const bool baseZero = isTermEqualTo(base, 0);

    if (isTermEqualTo(exponent, 0)) {
        if (baseZero)
            return makeIllegal();   // 0^0
        becomeConstant(*this, 1);
        return true;
    }
    if (baseZero) {
        // 0 to a negative power divides by zero.
        if (hasNegativeExponent())
            return makeIllegal();
        becomeConstant(*this, 0);
        return true;
    }
    if (isTermEqualTo(base, 1)) {
        becomeConstant(*this, 1);
        return true;
    }
    if (isTermEqualTo(exponent, 1)) {
        replaceByOperand(0);
        markChanged();
        return true;
    }
    return false;
}

bool MExpression::negativeExponentToQuotient(int pass)
{
    if (m_kind != KindPower || m_operands.count() != 2 || !hasNegativeExponent())
        return false;
    negateInPlace(*m_operands.at(1));
    MExpression* base = m_operands.at(0);
    if (base->kind() == KindQuotient && base->operands().count() == 2) {
        // (a/b)^(−n) = (b/a)^n
        MExpression* a = base->operands().at(0);
        base->operands().replaceAt(0, base->operands().at(1));
        base->operands().replaceAt(1, a);
        base->markChanged();
        markChanged();
    } else {
        // x^(−n) = 1 / x^n
        auto* power = new MExpression(*this);
        power->markChanged();
        adoptBuilt(*this, newNode(KindQuotient, new MExpression(MExpression::one), power, m_angleUnit));
    }
    runPowerPass(*this, pass);
    return true;
}

void MExpression::expandIntegerPowersDeep()
{
    for (MExpression* operand : m_operands) {
        if (operand->kind() != KindTerm)
            operand->expandIntegerPowersDeep();
    }
    if (m_kind == KindPower)
        expandIntegerPower(PassFactored);
    tidyTree();
}

int MExpression::factorCount() const
{
    MExpression copy(*this);
    copy.expandIntegerPowersDeep();
    return copy.kind() == KindProduct ? copy.operands().count() : 1;
}
