// Rules for roots and absolute values, and for merging them side by side in a product.

#include "mexpression.h"

#include "mnumber.h"
#include "mterm.h"
#include "roundingfunctions.h"

#include <cmath>

namespace {

bool isRootNode(const MExpression* e)
{
    return e->kind() == KindRoot && e->operands().count() == 2;
}

bool isAbsNode(const MExpression* e)
{
    return e->kind() == KindAbsoluteValue && e->operands().count() == 1;
}

// Runs the pass a rule was called from on the node it rewrote.
void runRootAbsPass(MExpression& e, int pass)
{
    if (pass == PassStandard) {
        e.markChanged();
        e.standardPass();
    } else if (pass == PassFactored) {
        e.markChanged();
        e.factoredPass();
    }
}

// A real constant below 0 (no variable, no imaginary part).
bool isNegativeConstant(const MExpression& e)
{
    if (e.containsVariable(true))
        return false;
    double value = 0.0;
    return e.approximate(&value, 0, 0.0) && std::isfinite(value) && value < 0.0;
}

// The index as an integer, when it is one.
bool integerIndex(const MExpression& index, int* n)
{
    if (index.containsVariable(true))
        return false;
    double value = 0.0;
    if (!index.approximate(&value, 0, 0.0) || !std::isfinite(value) || std::fabs(value) > 1e9
        || value != std::floor(value))
        return false;
    *n = roundToInt(value);
    return true;
}

// A new node built by a rule: state 850 and the angle unit of the node it replaces.
MExpression* built(MExpression* e, const MExpression& from)
{
    e->setDisplayOption(from.angleUnit(), true);
    e->markChanged();
    return e;
}


// A real exponent that makes the power of a negative base real: an integer or p/q with q odd.
bool isRealPowerExponent(const MExpression& exponent)
{
    if (exponent.containsVariable(true))
        return false;
    double value = 0.0;
    if (!exponent.approximate(&value, 0, 0.0) || !std::isfinite(value))
        return false;
    for (int q = 1; q < 100; q += 2) {
        const double scaled = value * q;
        if (std::fabs(scaled - std::round(scaled)) < 1e-9)
            return true;
    }
    return false;
}

// A term leaf whose coefficient is imaginary (3i, −2ix).
bool isImaginaryTerm(const MExpression& e)
{
    return e.kind() == KindTerm && e.term().isImaginary() && e.term().exponentOfVariable('i') == 0;
}

// The term with its imaginary unit taken away: 3ix gives 3x.
MExpression realPartOfTerm(const MExpression& e)
{
    MTerm term(e.term());
    MNumber c = term.coefficient();
    c.clearImaginary();
    term.setCoefficient(c);
    MExpression result(term);
    result.setDisplayOption(e.angleUnit(), true);
    return result;
}

MExpression* barsAround(const MExpression& e)
{
    MExpression* bars = new MExpression;
    MExpression::absoluteValueOf(*bars, e);
    bars->setDisplayOption(e.angleUnit(), true);
    bars->markChanged();
    return bars;
}

} // namespace

// Known to be 0 or below for every real value of its variables (−x² − 1, −7, −3·x², 3 − 8).
bool isNonPositive(const MExpression& e)
{
    // A sum or product of numbers not yet worked out is as negative as its value.
    if (e.kind() != KindTerm && !e.containsImaginary() && isNegativeConstant(e))
        return true;
    switch (e.kind()) {
    case KindTerm: {
        if (!e.term().coefficient().isReal() || e.term().coefficient().kind() == MNumber::Illegal)
            return false;
        MTerm negated(e.term());
        return negated.negate() && negated.isNonNegative();
    }
    case KindSum:
        for (const MExpression* operand : e.operands()) {
            if (!isNonPositive(*operand))
                return false;
        }
        return !e.operands().isEmpty();
    case KindProduct:
    case KindQuotient: {
        // An odd number of factors at or below 0, the others at or above 0.
        int negatives = 0;
        for (const MExpression* operand : e.operands()) {
            if (operand->isNonNegative())
                continue;
            if (!isNonPositive(*operand))
                return false;
            ++negatives;
        }
        return negatives % 2 == 1;
    }
    default:
        return false;
    }
}

bool MExpression::mayBeNonReal() const
{
    switch (m_kind) {
    case KindIllegal:
    case KindAbsoluteValue:
    case KindNorm:
        return false;
    case KindTerm:
        return m_term.isImaginary() || m_term.exponentOfVariable('i') != 0;
    case KindRoot: {
        if (m_operands.count() != 2)
            return false;
        if (m_operands.at(0)->mayBeNonReal() || m_operands.at(1)->mayBeNonReal())
            return true;
        int n = 0;
        const bool odd = integerIndex(*m_operands.at(0), &n) && n % 2 != 0;
        // √x is not real for x < 0: only a radicand known to be at least 0 keeps an even root real.
        return !odd && !m_operands.at(1)->isNonNegative();
    }
    case KindPower:
        if (m_operands.count() != 2)
            return false;
        if (m_operands.at(0)->mayBeNonReal() || m_operands.at(1)->mayBeNonReal())
            return true;
        // x^y leaves the reals for x < 0 unless y is an integer or p/q with q odd.
        return !isRealPowerExponent(*m_operands.at(1)) && !m_operands.at(0)->isNonNegative();
    case KindLog:
        if (m_operands.count() != 2)
            return false;
        // log₃x is not real for x < 0: only a base and an argument known to be at least 0 keep it real.
        return m_operands.at(0)->mayBeNonReal() || m_operands.at(1)->mayBeNonReal()
            || !m_operands.at(0)->isNonNegative() || !m_operands.at(1)->isNonNegative();
    case KindArcsin:
    case KindArccos:
    case KindArcsec:
    case KindArccsc: {
        // arcsin 2 = π/2 + i·ln(2 + √3): arcsin and arccos are real only on [−1, 1], arcsec and
        // arccsc only outside (−1, 1). An argument without a value here (a variable) may leave the range.
        if (m_operands.count() != 1)
            return false;
        const MExpression& v = *m_operands.at(0);
        double value = 0.0;
        if (v.mayBeNonReal() || !v.approximate(&value, 0, 0.0) || !std::isfinite(value))
            return true;
        const bool onUnitInterval = std::fabs(value) <= 1.0;
        return (m_kind == KindArcsin || m_kind == KindArccos) ? !onUnitInterval : std::fabs(value) < 1.0;
    }
    default:
        for (const MExpression* operand : m_operands) {
            if (operand->mayBeNonReal())
                return true;
        }
        return false;
    }
}

bool MExpression::absoluteValueOfNonReal()
{
    if (!isAbsNode(this))
        return false;
    const MExpression& z = *m_operands.at(0);
    if (!z.mayBeNonReal())
        return false;

    MExpression result;
    switch (z.kind()) {
    case KindTerm:
        if (!isImaginaryTerm(z))
            return false;
    {
        MExpression* bars = barsAround(realPartOfTerm(z));
        result.takeContents(*bars);
        delete bars;
        break;
    }
    case KindProduct:
    case KindQuotient: {
        // |a·b| = |a|·|b|, |a/b| = |a|/|b|
        result.setKind(z.kind());
        for (const MExpression* operand : z.operands())
            result.operands().append(barsAround(*operand));
        break;
    }
    case KindRoot: {
        // |root(n, r)| = root(n, |r|), and |r| = −r for r at or below 0.
        const MExpression& r = *z.operands().at(1);
        MExpression* radicand = nullptr;
        if (!r.mayBeNonReal() && isNonPositive(r)) {
            radicand = new MExpression(r);
            radicand->multiplyBy(MExpression::minusOne);
            radicand->standardPass();
        } else {
            radicand = barsAround(r);
        }
        result = MExpression(KindRoot, new MExpression(*z.operands().at(0)), radicand);
        break;
    }
    case KindPower:
        // |b^k| = |b|^k for a real k
        if (z.operands().at(1)->mayBeNonReal())
            return false;
        result = MExpression(KindPower, barsAround(*z.operands().at(0)), new MExpression(*z.operands().at(1)));
        break;
    case KindSum: {
        // |a + bi| = √(a² + b²) with real a and b
        MExpression realPart;
        MExpression imaginaryPart;
        realPart.setKind(KindSum);
        imaginaryPart.setKind(KindSum);
        for (const MExpression* operand : z.operands()) {
            if (isImaginaryTerm(*operand))
                imaginaryPart.operands().append(new MExpression(realPartOfTerm(*operand)));
            else if (!operand->mayBeNonReal())
                realPart.operands().append(new MExpression(*operand));
            else
                return false;
        }
        MExpression squares;
        squares.setKind(KindSum);
        for (MExpression* part : {&realPart, &imaginaryPart}) {
            if (part->operands().isEmpty())
                continue;
            part->markChanged();
            squares.operands().append(new MExpression(KindPower, new MExpression(*part), new MExpression(2)));
        }
        result = MExpression(KindRoot, new MExpression(2), new MExpression(squares));
        break;
    }
    default:
        return false;
    }
    built(&result, *this);
    becomeBuilt(result);
    markChanged();
    standardPass();
    return true;
}

bool MExpression::simplifyRoot()
{
    if (!isRootNode(this))
        return false;
    const MExpression& index = *m_operands.at(0);
    const MExpression& radicand = *m_operands.at(1);
    if (isEquivalent(index, zero)) {
        makeIllegal();
        return true;
    }
    if (isEquivalent(index, one)) {
        replaceByOperand(1);
        markChanged();
        standardPass();
        return true;
    }
    for (int n : {0, 1}) {
        if (isEquivalent(radicand, n == 0 ? zero : one)) {
            m_operands.deleteAll();
            deletePayloads();
            m_kind = KindTerm;
            m_term = MTerm(n);
            markChanged();
            return true;
        }
    }
    return false;
}

void MExpression::mergeNestedRoots()
{
    bool merged = false;
    while (isRootNode(this) && isRootNode(m_operands.at(1))) {
        MExpression* inner = m_operands.at(1);
        m_operands.at(0)->multiplyBy(*inner->operands().at(0));
        MExpression* radicand = new MExpression(*inner->operands().at(1));
        delete m_operands.replaceAt(1, radicand);
        markChanged();
        merged = true;
    }
    if (merged)
        standardPass();
}

void MExpression::unwrapNestedAbs()
{
    while (isAbsNode(this) && isAbsNode(m_operands.at(0))) {
        replaceByOperand(0);
        markChanged();
    }
}

bool MExpression::mergeAbsoluteFactors(int pass)
{
    if (m_kind != KindProduct || m_operands.count() < 2)
        return false;
    bool mergedAny = false;
    for (int j = 0; j + 1 < m_operands.count(); ++j) {
        MExpression* factor = m_operands.at(j);
        if (!isAbsNode(factor))
            continue;
        const MExpression& a = *factor->operands().at(0);
        int e = 1;
        for (int k = j + 1; k < m_operands.count();) {
            const MExpression* later = m_operands.at(k);
            if (isAbsNode(later) && isEquivalent(*later->operands().at(0), a)) {
                m_operands.deleteAt(k);
                ++e;
            } else {
                ++k;
            }
        }
        if (e < 2)
            continue;

        MExpression* replacement = nullptr;
        if (a.mayBeNonReal()) {
            replacement = new MExpression(KindPower, new MExpression(*factor), new MExpression(e));
        } else if (e % 2 != 0) {
            MExpression* power = built(new MExpression(KindPower, new MExpression(a), new MExpression(e - 1)), *this);
            replacement = new MExpression(KindProduct, power, new MExpression(*factor));
        } else {
            replacement = new MExpression(KindPower, new MExpression(a), new MExpression(e));
        }
        built(replacement, *this);
        delete m_operands.replaceAt(j, replacement);
        markChanged();
        mergedAny = true;
    }
    if (mergedAny)
        runRootAbsPass(*this, pass);
    return mergedAny;
}

bool MExpression::mergeRootFactors(int pass)
{
    if (m_kind != KindProduct)
        return false;
    bool mergedAny = false;
    for (int i = 0; i < m_operands.count(); ++i) {
        if (!isRootNode(m_operands.at(i)))
            continue;
        bool equalIndexMerge = false;
        // Square roots of two negative constants: √(−a)·√(−b) = i√a·i√b = −√(ab).
        bool negate = false;
        for (int j = i + 1; j < m_operands.count() && isRootNode(m_operands.at(i));) {
            MExpression* root = m_operands.at(i);
            const MExpression* other = m_operands.at(j);
            if (!isRootNode(other)) {
                ++j;
                continue;
            }
            const MExpression& index = *root->operands().at(0);
            if (isEquivalent(index, *other->operands().at(0))) {
                int n = 0;
                const bool bothNegative = integerIndex(index, &n) && n % 2 == 0
                    && isNegativeConstant(*root->operands().at(1)) && isNegativeConstant(*other->operands().at(1));
                if (bothNegative && n != 2) {
                    // The principal roots do not multiply into one root: left as they are.
                    ++j;
                    continue;
                }
                if (!bothNegative && !(integerIndex(index, &n) && n % 2 != 0)
                    && isEquivalent(*root->operands().at(1), *other->operands().at(1))
                    && !root->operands().at(1)->isNonNegative()) {
                    // An even root of a value of unknown sign times itself: √a·√a = a, while
                    // √(a·a) = |a|. The power of the root keeps the principal value.
                    MExpression* square = built(new MExpression(KindPower, root, new MExpression(2)), *root);
                    m_operands.replaceAt(i, square);
                    markChanged();
                    m_operands.deleteAt(j);
                    equalIndexMerge = true;
                    mergedAny = true;
                    continue;
                }
                // Principal even roots multiply into one root only when a radicand is at least 0:
                // √(7x)·√x = x√7, while √(7x²) = |x|√7.
                const MExpression& a = *root->operands().at(1);
                const MExpression& b = *other->operands().at(1);
                const bool oddIndex = integerIndex(index, &n) && n % 2 != 0;
                if (!bothNegative && !oddIndex && !a.isNonNegative() && !b.isNonNegative()) {
                    ++j;
                    continue;
                }
                // Odd roots multiply into one root for real radicands (real roots) or beside a real
                // radicand at least 0; principal odd roots of non-real values do not: ∛i·∛i = ∛(i²) ≠ −1.
                const auto realNonNegative = [](const MExpression& e) { return e.isNonNegative() && !e.mayBeNonReal(); };
                if (oddIndex && (a.mayBeNonReal() || b.mayBeNonReal()) && !realNonNegative(a) && !realNonNegative(b)) {
                    ++j;
                    continue;
                }
                if (bothNegative)
                    negate = !negate;
                root->operands().at(1)->multiplyBy(*other->operands().at(1));
                root->markChanged();
                markChanged();
                m_operands.deleteAt(j);
                equalIndexMerge = true;
                mergedAny = true;
                continue;
            }
            if (isEquivalent(*root->operands().at(1), *other->operands().at(1))) {
                // (−a)^(1/m + 1/n) is the product of the principal roots only for odd m and n.
                int m = 0;
                int n = 0;
                if (isNegativeConstant(*root->operands().at(1))
                    && (!integerIndex(index, &m) || m % 2 == 0 || !integerIndex(*other->operands().at(0), &n)
                        || n % 2 == 0)) {
                    ++j;
                    continue;
                }
                MExpression exponent(KindSum, new MExpression(KindQuotient, new MExpression(one), new MExpression(index)),
                                     new MExpression(KindQuotient, new MExpression(one),
                                                     new MExpression(*other->operands().at(0))));
                exponent.applySimplifyMode(SIMPLIFY_STANDARD);
                // An x that may be negative takes x^(p/q) with an even q and p > 1 to root(q, x)^p,
                // which splits back into the factors: √x·root(4, x) = x^(3/4) stays as it is. With one
                // odd index there is no principal form to keep (∛x is real), and the root of the power
                // is written as it stands: ∛x·√x = root(6, x⁵).
                int p = 0;
                int q = 0;
                const bool principal = !root->operands().at(1)->isNonNegative() && exponent.kind() == KindQuotient
                    && exponent.operands().count() == 2 && exponent.operands().at(0)->integerValue(&p) && p > 1
                    && exponent.operands().at(1)->integerValue(&q) && q % 2 == 0;
                const bool evenIndices = integerIndex(index, &m) && m % 2 == 0
                    && integerIndex(*other->operands().at(0), &n) && n % 2 == 0;
                // root(q, w^p) is not the principal value w^(p/q) of a w that may not be real either.
                if (principal && (evenIndices || root->operands().at(1)->mayBeNonReal())) {
                    ++j;
                    continue;
                }
                if (principal) {
                    MExpression* radicand = built(new MExpression(KindPower, new MExpression(*root->operands().at(1)),
                                                                  new MExpression(*exponent.operands().at(0))),
                                                  *root);
                    MExpression* merged =
                        built(new MExpression(KindRoot, new MExpression(*exponent.operands().at(1)), radicand), *root);
                    delete m_operands.replaceAt(i, merged);
                    runRootAbsPass(*merged, pass);
                    markChanged();
                    m_operands.deleteAt(j);
                    mergedAny = true;
                    continue;
                }
                MExpression* power =
                    built(new MExpression(KindPower, new MExpression(*root->operands().at(1)), new MExpression(exponent)),
                          *root);
                delete m_operands.replaceAt(i, power);
                power->fractionalExponentToRoot(pass);
                markChanged();
                m_operands.deleteAt(j);
                mergedAny = true;
                continue;
            }
            ++j;
        }
        if (negate) {
            MExpression* root = m_operands.at(i);
            m_operands.replaceAt(i, built(new MExpression(KindProduct, new MExpression(-1), root), *root));
        }
        if (equalIndexMerge)
            runRootAbsPass(*m_operands.at(i), pass);
    }
    if (mergedAny)
        runRootAbsPass(*this, pass);
    return true;
}

bool MExpression::hasOnlySquareRoots() const
{
    switch (m_kind) {
    case KindIllegal:
        return false;
    case KindTerm:
        return true;
    case KindRoot:
        return m_operands.count() == 2 && isEquivalent(*m_operands.at(0), two);
    default:
        break;
    }
    for (const MExpression* operand : m_operands) {
        if (!operand->hasOnlySquareRoots())
            return false;
    }
    return true;
}
