// The standard pass of root nodes: perfect powers leave the radicand; powers of roots.

#include "mexpression.h"

#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"

#include <climits>
#include <cmath>
#include <numeric>
#include <vector>

#include <QList>

namespace {

// A new node of the kind over the two operands (taken over), in the given angle unit.
MExpression* newRootNode(int kind, MExpression* a, MExpression* b, int unit)
{
    auto* e = new MExpression(kind, a, b);
    e->setDisplayOption(unit, true);
    return e;
}

// b, or b^k for k other than 1.
MExpression powerOf(const MExpression& b, int k, int unit)
{
    if (k == 1)
        return b;
    MExpression power(KindPower, new MExpression(b), new MExpression(k));
    power.setDisplayOption(unit, true);
    return power;
}

// An index p/q with integers p and q: a quotient of two integer constants or a fraction coefficient.
bool rationalIndex(const MExpression& index, int* p, int* q)
{
    if (index.kind() == KindQuotient && index.operands().count() == 2)
        return index.operands().at(0)->integerValue(p) && index.operands().at(1)->integerValue(q);
    if (index.kind() != KindTerm || index.term().variableCount(false, false) != 0 || index.term().isImaginary())
        return false;
    const MNumber& c = index.term().coefficient();
    if (c.kind() != MNumber::Fraction && c.kind() != MNumber::Mixed)
        return false;
    *p = c.numerator().intValue();
    *q = c.denominator().intValue();
    return true;
}

// One factor of a radicand as base^exponent.
struct RadicandFactor
{
    MExpression base;
    int exponent = 1;
    MExpression written;   // the factor as it stood, for one that joins nothing
    bool joined = false;
};

// A term leaf x^k (coefficient 1, one letter): true with the base x and k.
bool letterPower(const MExpression& e, MExpression* base, int* k)
{
    if (e.kind() != KindTerm || !e.term().coefficient().isInteger(1) || e.term().isImaginary()
        || e.term().variables().count() != 1)
        return false;
    const MVariablePower v = e.term().variables().factorAt(0);
    if (v.exponent() < 1 || v.subscript() || v.code() == 'i')
        return false;
    MVariablePower single(v);
    single.setExponent(1);
    *base = MExpression(MTerm(single));
    *k = v.exponent();
    return true;
}

bool isOpposite(const MExpression& a, const MExpression& b)
{
    MExpression negated(a);
    negated.multiplyBy(MExpression::minusOne);
    negated.standardPass();
    return MExpression::isEquivalent(negated, b);
}

// The operand of |c|, when e is one.
const MExpression* barsOperand(const MExpression& e)
{
    return e.kind() == KindAbsoluteValue && e.operands().count() == 1 ? e.operands().at(0) : nullptr;
}

// Factors of a product radicand with equal or opposite bases join into one power (a sign −1 goes
// in front), and |c| joins an even power of c, so that a perfect power spread over several factors
// is found: (6 + x)²(−6 − x) = −(6 + x)³, x²·|x| = |x|³. True when anything joined.
bool gatherRadicandFactors(MExpression& radicand, int unit)
{
    if (radicand.kind() != KindProduct || radicand.operands().count() < 2)
        return false;
    QList<MExpression> terms;
    std::vector<RadicandFactor> factors;
    bool negative = false;
    bool joined = false;
    for (const MExpression* operand : radicand.operands()) {
        RadicandFactor f;
        f.written = *operand;
        int k = 0;
        if (letterPower(*operand, &f.base, &k)) {
            // x² meets |x| as a power of x: x²·|x| = |x|³.
            f.exponent = k;
        } else if (operand->kind() == KindTerm) {
            terms.append(*operand);
            continue;
        } else if (operand->kind() == KindPower && operand->operands().count() == 2
            && operand->operands().at(1)->integerValue(&k) && k >= 1) {
            f.base = *operand->operands().at(0);
            f.exponent = k;
        } else {
            f.base = *operand;
        }
        bool merged = false;
        for (RadicandFactor& g : factors) {
            const MExpression* fBars = barsOperand(f.base);
            const MExpression* gBars = barsOperand(g.base);
            if (MExpression::isEquivalent(f.base, g.base)) {
                merged = true;
            } else if (isOpposite(f.base, g.base)) {
                negative ^= (f.exponent % 2 != 0);
                merged = true;
            } else if (fBars && g.exponent % 2 == 0 && !fBars->containsImaginary()
                       && MExpression::isEquivalent(*fBars, g.base)) {
                g.base = f.base;   // c^(2k)·|c| = |c|^(2k + 1) for a real c
                merged = true;
            } else if (gBars && f.exponent % 2 == 0 && !gBars->containsImaginary()
                       && MExpression::isEquivalent(*gBars, f.base)) {
                merged = true;
            }
            if (merged) {
                g.exponent += f.exponent;
                g.joined = true;
                break;
            }
        }
        if (merged)
            joined = true;
        else
            factors.push_back(f);
    }
    if (!joined)
        return false;

    MExpression product;
    product.setKind(KindProduct);
    product.setDisplayOption(unit, true);
    if (negative)
        product.operands().append(new MExpression(MExpression::minusOne));
    for (const MExpression& t : terms)
        product.operands().append(new MExpression(t));
    for (const RadicandFactor& f : factors)
        product.operands().append(new MExpression(f.joined ? powerOf(f.base, f.exponent, unit) : f.written));
    product.markChanged();
    radicand.becomeBuilt(product);
    return true;
}

// For a term b of unknown sign under an even root of index n: the factor c with b·c = ±r^n and r.
// The sign of b's coefficient goes into c, so that a/b = a·c / r^n.
bool completedTermRoot(const MTerm& b, int n, MTerm* c, MTerm* r)
{
    MTerm magnitude(b);
    const bool negative = magnitude.coefficient().isNegative();
    if (negative && !magnitude.negate())
        return false;
    MTerm completing;
    if (!completingRootFactor(magnitude, n, &completing))
        return false;
    const MTerm perfect = MTerm::product(magnitude, completing);
    if (perfect.coefficient().kind() != MNumber::Integer || perfect.coefficient().isImaginary())
        return false;
    const long long coefficient = perfect.coefficient().intValue();
    // The integer n-th root, checked exactly (the floating root may be off by one).
    const auto power = [n](long long x) {
        long long p = 1;
        for (int i = 0; i < n && p <= INT_MAX; ++i)
            p *= x;
        return p;
    };
    long long base = std::llround(std::pow(double(coefficient), 1.0 / n));
    while (base > 1 && power(base) > coefficient)
        --base;
    while (power(base + 1) <= coefficient)
        ++base;
    if (power(base) != coefficient)
        return false;
    MTerm result{MNumber(int(base))};
    for (int i = 0; i < perfect.variables().count(); ++i) {
        MVariablePower v = perfect.variables().factorAt(i);
        if (v.exponent() % n != 0)
            return false;
        v.setExponent(v.exponent() / n);
        result.setExponent(v);
    }
    result.normalize(MTerm::standardMode);
    if (negative && !completing.negate())
        return false;
    *c = completing;
    *r = result;
    return true;
}

} // namespace

void MExpression::rootPass()
{
    if (m_kind != KindRoot || m_operands.count() != 2)
        return;

    MExpression* index = m_operands.at(0);
    index->standardPass();
    if (index->kind() == KindIllegal || isEquivalent(*index, zero)) {
        makeIllegal();
        return;
    }

    const bool nested = m_operands.at(1)->kind() == KindRoot;
    mergeNestedRoots();
    if (nested || m_kind != KindRoot)
        return;   // the merge has run the pass on the node already

    // root(p/q, x) = x^(q/p) = root(p, x^q)
    int p = 0;
    int q = 1;
    if (rationalIndex(*m_operands.at(0), &p, &q) && q != 1 && p != 0) {
        if (q < 0) {
            p = -p;
            q = -q;
        }
        MExpression* radicand = m_operands.at(1);
        m_operands.replaceAt(1, newRootNode(KindPower, radicand, new MExpression(q), m_angleUnit));
        delete m_operands.replaceAt(0, new MExpression(p));
        markChanged();
        rootPass();
        return;
    }

    // Perfect powers leave the radicand only for an integer index of 2 or more; any other index
    // (a letter, a negative integer) keeps the radicand whole.
    int m = 0;
    if (m_operands.at(0)->integerValue(&m) && m >= 2)
        extractRootFactors(m, PassStandard);

    if (m_kind == KindRoot && m_operands.count() == 2) {
        m_operands.at(1)->standardPass();
        if (m_operands.at(1)->kind() == KindIllegal) {
            makeIllegal();
            return;
        }
    }

    simplifyRoot();

    if (m_kind != KindRoot || m_operands.count() != 2)
        return;
    coefficientFractionsToQuotients();

    // root(n, a/b) = root(n, a) / root(n, b)
    if (evenRootOfQuotient(PassStandard))
        return;
    const MExpression* radicand = m_operands.at(1);
    if (radicand->kind() == KindQuotient && radicand->operands().count() == 2) {
        const MExpression* n = m_operands.at(0);
        MExpression* top = newRootNode(KindRoot, new MExpression(*n), new MExpression(*radicand->operands().at(0)), m_angleUnit);
        MExpression* bottom =
            newRootNode(KindRoot, new MExpression(*n), new MExpression(*radicand->operands().at(1)), m_angleUnit);
        MExpression quotient(KindQuotient, top, bottom);
        becomeBuilt(quotient);
        standardPass();
    }
}

bool MExpression::evenRootOfQuotient(int pass)
{
    if (m_kind != KindRoot || m_operands.count() != 2)
        return false;
    // root(n, a)/root(n, b) loses the sign of b for an even n: √(x/y) is real for x, y < 0.
    const MExpression* radicand = m_operands.at(1);
    int n = 0;
    if (radicand->kind() != KindQuotient || radicand->operands().count() != 2 || !m_operands.at(0)->integerValue(&n)
        || n < 2 || n % 2 != 0)
        return false;
    const MExpression& b = *radicand->operands().at(1);
    if (b.isNonNegative() || b.mayBeNonReal() || radicand->operands().at(0)->mayBeNonReal())
        return false;
    // root(n, a/b) = root(n, a·b^(n − 1)) / |b|; a term b takes only what completes it instead,
    // since b^(n − 1) overflows for modest b such as 4096x⁹ under a 4th root.
    MExpression factor = powerOf(b, n - 1, m_angleUnit);
    MExpression denominator(b);
    MTerm completing;
    MTerm root;
    if (b.kind() == KindTerm && completedTermRoot(b.term(), n, &completing, &root)) {
        factor = MExpression(completing);
        denominator = MExpression(root);
    }
    auto* inner = new MExpression(KindProduct, new MExpression(*radicand->operands().at(0)), new MExpression(factor));
    inner->setDisplayOption(m_angleUnit, true);
    MExpression* top = newRootNode(KindRoot, new MExpression(*m_operands.at(0)), inner, m_angleUnit);
    auto* bottom = new MExpression;
    MExpression::absoluteValueOf(*bottom, denominator);
    bottom->setDisplayOption(m_angleUnit, true);
    MExpression quotient(KindQuotient, top, bottom);
    becomeBuilt(quotient);
    if (pass == PassFactored)
        factoredPass();
    else
        standardPass();
    return true;
}

bool MExpression::extractRootFactors(int n, int pass)
{
    if (m_kind != KindRoot || m_operands.count() != 2)
        return false;
    MExpression* radicand = m_operands.at(1);
    radicand->applySimplifyMode(SIMPLIFY_FACTORED);
    MExpression outside(MExpression::one);
    MExpression inside(MExpression::one);
    if (radicand->kind() == KindTerm) {
        if (!radicand->term().hasPowerFactor(n))
            return false;
        radicand->splitRootFactor(n, &outside, &inside);
    } else if (radicand->kind() == KindProduct) {
        gatherRadicandFactors(*radicand, m_angleUnit);
        // A negative coefficient leaves an even root as i only when the rest is known to be at
        // least 0: √(−5·ln x) is real for 0 < x < 1. Otherwise its sign stays inside.
        bool restNonNegative = true;
        if (n % 2 == 0) {
            for (const MExpression* factor : radicand->operands()) {
                if (factor->kind() != KindTerm && !factor->isNonNegative()) {
                    restNonNegative = false;
                    break;
                }
            }
        }
        // Beside a non-real factor the sign and odd powers stay under an odd root as well:
        // ∛(−8(1 + i)) is 2·∛(−(1 + i)), and ∛(y³(1 + i)) is not y·∛(1 + i) for y < 0.
        const bool nonReal = radicand->mayBeNonReal();
        // Each factor's parts start at 1: a factor that leaves them unfilled changes nothing.
        for (MExpression* factor : radicand->operands()) {
            MExpression o(MExpression::one);
            MExpression i(MExpression::one);
            if (n % 2 == 0 && !restNonNegative && factor->kind() == KindTerm && factor->term().coefficient().isReal()
                && factor->term().coefficient().isNegative()) {
                MExpression positive(*factor);
                positive.term().negate();
                positive.markChanged();
                positive.splitRootFactor(n, &o, &i);
                i.multiplyBy(MExpression::minusOne);
            } else {
                factor->splitRootFactor(n, &o, &i, nonReal);
            }
            outside.multiplyBy(o);
            inside.multiplyBy(i);
        }
    } else {
        radicand->splitRootFactor(n, &outside, &inside);
    }
    if (isEquivalent(outside, MExpression::one))
        return false;

    if (pass == PassFactored) {
        outside.factoredPass();
        inside.factoredPass();
    } else {
        outside.standardPass();
        inside.standardPass();
    }
    MExpression* root = newRootNode(KindRoot, new MExpression(*m_operands.at(0)), new MExpression(inside), m_angleUnit);
    root->simplifyRoot();
    outside.multiplyBy(*root);
    delete root;
    becomeBuilt(outside);
    tidyTree();
    return true;
}

void MExpression::splitRootFactor(int n, MExpression* outside, MExpression* inside, bool besideNonReal)
{
    if (n >= 1 && m_kind == KindTerm) {
        m_term.splitRoot(n, outside, inside, nullptr, besideNonReal);
        return;
    }

    // A power of a value that may not be real stays inside whole: √((−1 + i)²) is 1 − i, not |−1 + i|.
    int k = 0;
    if (n >= 1 && m_kind == KindPower && m_operands.count() == 2 && m_operands.at(1)->integerValue(&k) && k >= 0
        && !m_operands.at(0)->mayBeNonReal()) {
        const MExpression& b = *m_operands.at(0);
        int f = k / n;
        if (besideNonReal && n % 2 != 0 && f % 2 != 0)
            --f;
        const int g = k - f * n;
        if (f <= 0) {
            *outside = MExpression::one;
        } else {
            *outside = powerOf(b, f, m_angleUnit);
            // An odd power taken out of an even root keeps its sign only inside bars.
            if (n % 2 == 0 && f % 2 == 1) {
                MExpression bars;
                MExpression::absoluteValueOf(bars, *outside);
                bars.setDisplayOption(m_angleUnit, true);
                *outside = bars;
            }
        }
        *inside = g <= 0 ? MExpression::one : powerOf(b, g, m_angleUnit);
        return;
    }

    // Anything else (including negative powers) stays inside whole.
    *outside = MExpression::one;
    *inside = *this;
}

void MExpression::powerOfRoot(int pass)
{
    if (m_kind != KindPower || m_operands.count() != 2)
        return;
    MExpression* root = m_operands.at(0);
    if (root->kind() != KindRoot || root->operands().count() != 2)
        return;
    MExpression* c = m_operands.at(1);
    MExpression* n = root->operands().at(0);

    int exponent = 0;
    int index = 0;
    if (c->integerValue(&exponent) && n->integerValue(&index)) {
        // Integers divide exactly by their greatest common divisor.
        const int g = std::gcd(exponent, index);
        if (g <= 1)
            return;
        delete m_operands.replaceAt(1, new MExpression(exponent / g));
        delete root->operands().replaceAt(0, new MExpression(index / g));
        m_operands.at(1)->markChanged();
        root->operands().at(0)->markChanged();
    } else {
        const MExpression g = greatestCommonFactor(*c, *n);
        if (isEquivalent(g, MExpression::one) || isEquivalent(g, MExpression::zero))
            return;
        c->divideBy(g);
        n->divideBy(g);
    }
    root->markChanged();
    markChanged();
    if (pass == PassStandard)
        standardPass();
    else if (pass == PassFactored)
        factoredPass();
}
