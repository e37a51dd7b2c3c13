// Expansion, evaluation and sign rules: products over sums, powers of sums, quotient factors in
// products, factorials and counts of constants, logarithms of constants, rationalising factors.

#include "mexpression.h"

#include "mexpvector.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The node becomes the integer constant n, simplified, keeping its angle unit.
void becomeEvaluated(MExpression& e, int n)
{
    MExpression constant(n);
    const int unit = e.angleUnit();
    e.takeContents(constant);
    e.setDisplayOption(unit, false);
    e.setState(StateStandard);
}

// Expansions whose result would hold more terms than this are not done: the node stays as written.
constexpr std::int64_t kMaxExpandedTerms = 1000;
// Nor those whose result would hold more nodes than this (terms times the size of their parts).
constexpr std::int64_t kMaxExpandedNodes = 100000;

// 0! … 12!, the factorials that fit an int.
constexpr int kFactorials[13] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320, 362880, 3628800, 39916800, 479001600};

// n!, or 0 for n < 0 and above the int range.
int factorialOf(int n)
{
    if (n < 0 || n > 12)
        return 0;
    return kFactorials[n];
}

std::int64_t nodeCount(const MExpression& e)
{
    std::int64_t count = 1;
    for (const MExpression* operand : e.operands())
        count += nodeCount(*operand);
    return count;
}

// Gives a node built by a rule the display options of the node it replaces, the angle unit down
// the whole subtree (so that trigonometric rules further down read the right unit).
void adoptOptions(MExpression& target, const MExpression& from)
{
    target.setDisplayOption(from.quotientStyle(), true);
    target.setDisplayOption(from.productSignStyle(), true);
    target.setDisplayOption(from.negativeConstantStyle(), true);
    target.setDisplayOption(from.imaginaryStyle(), true);
    target.setDisplayOption(from.angleUnit(), false);
}

// The same node kind with the options of from, state 850, no operands.
MExpression* newNodeLike(int kind, const MExpression& from)
{
    auto* node = new MExpression;
    node->setKind(kind);
    adoptOptions(*node, from);
    node->markChanged();
    return node;
}

void runPass(MExpression& e, int passCode)
{
    if (passCode == PassStandard) {
        e.standardPass();
    } else if (passCode == PassFactored) {
        e.factoredPass();
    }
}

bool holdsRoot(const MExpression& e)
{
    return e.containsKind(KindRoot);
}

} // namespace

// Products over sums --------------------------------------------------------------------------------------

void MExpression::distributeOverSum(int passCode, bool simplifyRest)
{
    if (m_kind != KindProduct || m_operands.count() < 2)
        return;
    int sumIndex = -1;
    std::int64_t expandedTerms = 1;
    for (int i = 0; i < m_operands.count(); ++i) {
        const MExpression* factor = m_operands.at(i);
        if (factor->kind() != KindSum || factor->operands().isEmpty())
            continue;
        if (sumIndex < 0)
            sumIndex = i;
        // Every sum factor multiplies the number of terms the full expansion ends with.
        expandedTerms *= factor->operands().count();
        if (expandedTerms > kMaxExpandedTerms)
            return;
    }
    if (sumIndex < 0)
        return;
    if (expandedTerms * nodeCount(*this) > kMaxExpandedNodes)
        return;

    MExpression* sum = m_operands.at(sumIndex);
    m_operands.removeAt(sumIndex);

    // P takes over the rest of the product; this node is rebuilt as the sum.
    MExpression* rest = new MExpression;
    rest->takeContents(*this);
    rest->markChanged();
    if (simplifyRest)
        rest->standardPass();
    else
        rest->flattenTree();

    MExpression expanded;
    expanded.setKind(KindSum);
    adoptOptions(expanded, *rest);
    const int m = sum->operands().count();
    expanded.operands().reserve(m);
    for (int i = 0; i < m; ++i) {
        MExpression* product = newNodeLike(KindProduct, *rest);
        product->operands().append(i == 0 ? nullptr : new MExpression(*rest));
        product->operands().append(sum->operands().at(i));
        expanded.operands().append(product);
    }
    expanded.operands().at(0)->operands().replaceAt(0, rest);
    sum->operands().clear();
    delete sum;
    expanded.markChanged();
    const int unit = m_angleUnit;
    takeContents(expanded);
    setDisplayOption(unit, false);
    markChanged();

    if (passCode == PassStandard)
        standardPass();
}

// Powers of sums ------------------------------------------------------------------------------------------

void MExpression::expandPowerOfSum()
{
    if (m_kind != KindPower || m_operands.count() != 2)
        return;
    const MExpression* base = m_operands.at(0);
    int n = 0;
    if (base->kind() != KindSum || base->operands().isEmpty() || !m_operands.at(1)->isIntegerConstant()
        || !m_operands.at(1)->getInteger(&n) || n < 2 || n > 12)
        return;
    const int m = base->operands().count();
    const std::int64_t termTotal = combinationCount(n + m - 1, n);
    if (termTotal <= 0 || termTotal > kMaxExpandedTerms)
        return;
    // Each result term holds at most n factors of the base's terms, each up to the n-th power.
    if (termTotal * (nodeCount(*base) * n + 2) > kMaxExpandedNodes)
        return;

    MExpression* sum = m_operands.at(0);
    m_operands.removeAt(0);
    const int unit = m_angleUnit;

    // powers[i][j − 1] is term i to the j-th power.
    std::vector<std::vector<MExpression*>> powers(m);
    for (int i = 0; i < m; ++i) {
        const MExpression* t = sum->operands().at(i);
        powers[i].push_back(new MExpression(*t));
        for (int j = 2; j <= n; ++j) {
            MExpression* next = new MExpression(*powers[i][j - 2]);
            next->multiplyBy(*t);
            next->setDisplayOption(unit, false);
            next->standardPass();
            powers[i].push_back(next);
        }
    }

    MExpression expanded;
    expanded.setKind(KindSum);
    adoptOptions(expanded, *this);
    expanded.operands().reserve(int(termTotal));
    // k runs over the non-decreasing index sequences in lexicographic order.
    std::vector<int> k(n, 0);
    std::vector<int> r(m, 0);
    for (;;) {
        std::fill(r.begin(), r.end(), 0);
        for (int index : k)
            ++r[index];
        int coefficient = kFactorials[n];
        for (int i = 0; i < m; ++i) {
            if (r[i] > 1)
                coefficient /= kFactorials[r[i]];
        }
        MExpression* product = newNodeLike(KindProduct, *this);
        product->operands().append(new MExpression(coefficient));
        for (int i = 0; i < m; ++i) {
            if (r[i] > 0)
                product->operands().append(new MExpression(*powers[i][r[i] - 1]));
        }
        product->setDisplayOption(unit, false);
        expanded.operands().append(product);

        int position = n - 1;
        while (position >= 0 && k[position] == m - 1)
            --position;
        if (position < 0)
            break;
        const int value = k[position] + 1;
        for (int j = position; j < n; ++j)
            k[j] = value;
    }

    for (auto& list : powers) {
        for (MExpression* power : list)
            delete power;
    }
    delete sum;
    expanded.markChanged();
    takeContents(expanded);
    setDisplayOption(unit, false);
    markChanged();
    standardPass();
}

// Quotient factors in products ----------------------------------------------------------------------------

int MExpression::gatherQuotientFactors(int passCode)
{
    if (m_kind != KindProduct)
        return 0;
    while (mergeTwoQuotientFactors()) {
    }
    if (m_kind == KindProduct) {
        int q = -1;
        for (int i = 0; i < m_operands.count(); ++i) {
            if (m_operands.at(i)->kind() == KindQuotient && m_operands.at(i)->operands().count() == 2) {
                q = i;
                break;
            }
        }
        if (q < 0)
            return 1;
        MExpression* quotient = m_operands.at(q);
        m_operands.removeAt(q);
        // What is left of the product multiplies the numerator.
        MExpression rest;
        const int unit = m_angleUnit;
        if (m_operands.count() == 1) {
            rest = *m_operands.at(0);
        } else {
            rest.takeContents(*this);
        }
        quotient->operands().at(0)->multiplyBy(rest);
        quotient->markChanged();
        takeContents(*quotient);
        delete quotient;
        setDisplayOption(unit, false);
        markChanged();
    }
    runPass(*this, passCode);
    return 1;
}

// Factorials and counts of constants ----------------------------------------------------------------------

int MExpression::evaluateFactorial()
{
    int n = 0;
    if (m_kind != KindFactorial || m_operands.count() != 1 || !m_operands.at(0)->isIntegerConstant()
        || !m_operands.at(0)->getInteger(&n))
        return 0;
    const int value = factorialOf(n);
    if (value <= 0)
        return 0;
    becomeEvaluated(*this, value);
    return 1;
}

int MExpression::evaluatePermutations()
{
    int n = 0;
    int k = 0;
    if (m_kind != KindPermutations || m_operands.count() != 2 || !m_operands.at(0)->isIntegerConstant()
        || !m_operands.at(1)->isIntegerConstant() || !m_operands.at(0)->getInteger(&n)
        || !m_operands.at(1)->getInteger(&k))
        return 0;
    // The one arrangement of nothing.
    if (n == 0 && k == 0) {
        becomeEvaluated(*this, 1);
        return 1;
    }
    const std::uint64_t count = permutationCount(n, k);
    if (count == 0 || count > std::uint64_t(INT_MAX))
        return 0;
    becomeEvaluated(*this, static_cast<int>(count));
    return 1;
}

int MExpression::evaluateCombinations()
{
    int n = 0;
    int k = 0;
    if (m_kind != KindCombinations || m_operands.count() != 2 || !m_operands.at(0)->isIntegerConstant()
        || !m_operands.at(1)->isIntegerConstant() || !m_operands.at(0)->getInteger(&n)
        || !m_operands.at(1)->getInteger(&k))
        return 0;
    // The one empty choice out of nothing.
    if (n == 0 && k == 0) {
        becomeEvaluated(*this, 1);
        return 1;
    }
    if (n <= 0)
        return 0;
    const std::int64_t count = combinationCount(n, k);
    if (count <= 0 || count > INT_MAX)
        return 0;
    becomeEvaluated(*this, static_cast<int>(count));
    return 1;
}

int MExpression::evaluateVectorNorm()
{
    if (m_kind != KindNorm || m_operands.isEmpty())
        return 0;
    const MExpression& operand = *m_operands.at(0);
    const MExpVectorBase* vector = nullptr;
    if (operand.kind() == KindVector2D)
        vector = operand.vector2D();
    else if (operand.kind() == KindVector3D)
        vector = operand.vector3D();
    if (!vector)
        return 0;
    MExpression length = vector->magnitude();
    takeContents(length);
    return 1;
}

// Logarithms of constants ---------------------------------------------------------------------------------

int MExpression::logarithmRules()
{
    if (m_kind != KindLog || m_operands.count() != 2)
        return 0;
    const int unit = m_angleUnit;
    if (isEquivalent(*m_operands.at(0), *m_operands.at(1))) {
        MExpression constant(1);
        takeContents(constant);
        setDisplayOption(unit, false);
        return 1;
    }
    double value = 0.0;
    if (approximate(&value, 0, 0.0) && std::isfinite(value) && std::fabs(value) < double(INT_MAX)) {
        // The nearest integer: log₁₀ 1000 comes out just below 3.
        const int nearest = roundToInt(value);
        if (nearlyEqual(value, double(nearest), 4)) {
            MExpression constant(nearest);
            takeContents(constant);
            setDisplayOption(unit, false);
            return 1;
        }
    }
    // Exact logarithms such as log_x x³ = 3.
    MExpression exact;
    if (m_operands.at(1)->exactLogarithm(m_operands.at(0), &exact)) {
        takeContents(exact);
        setDisplayOption(unit, false);
        return 1;
    }
    return 0;
}

// Rationalising factors -----------------------------------------------------------------------------------

bool completingRootFactor(const MTerm& radicand, int k, MTerm* out)
{
    int c = 0;
    const MNumber& coefficient = radicand.coefficient();
    if (coefficient.kind() != MNumber::Integer || coefficient.isImaginary() || radicand.isImaginary()
        || radicand.exponentOfVariable('i') != 0)
        return false;
    c = coefficient.intValue();
    if (c == 0 || (c < 0 && k % 2 == 0))
        return false;
    std::int64_t rest = c < 0 ? -std::int64_t(c) : std::int64_t(c);
    std::int64_t factor = 1;
    const auto times = [&factor](std::int64_t p, int e) {
        for (int j = 0; j < e; ++j) {
            factor *= p;
            if (factor > INT_MAX)
                return false;
        }
        return true;
    };
    for (std::int64_t p = 2; p * p <= rest; ++p) {
        int e = 0;
        while (rest % p == 0) {
            rest /= p;
            ++e;
        }
        if (e % k != 0 && !times(p, k - e % k))
            return false;
    }
    if (rest > 1 && !times(rest, k - 1))
        return false;
    // The completed radicand must stay an exact integer too.
    if (factor * (c < 0 ? -std::int64_t(c) : std::int64_t(c)) > INT_MAX)
        return false;

    MTerm result{MNumber(int(factor))};
    for (int i = 0; i < radicand.variables().count(); ++i) {
        MVariablePower v = radicand.variables().factorAt(i);
        const int needed = ((-v.exponent()) % k + k) % k;
        if (needed == 0)
            continue;
        v.setExponent(needed);
        result.setExponent(v);
    }
    result.normalize(MTerm::standardMode);
    *out = result;
    return true;
}

bool rationalizingFactor(const MExpression& e, MExpression* out)
{
    MExpression E(e);
    E.simplify(SIMPLIFY_DIVIDED_OUT);
    const int kind = E.kind();
    if (kind != KindSum && kind != KindProduct && kind != KindTerm && kind != KindRoot)
        return false;
    if (E.isFreeOfRadicals(true))
        return false;

    const int terms = E.termCount();
    bool operandHoldsRoot = false;
    for (const MExpression* operand : E.operands()) {
        if (holdsRoot(*operand))
            operandHoldsRoot = true;
    }
    if ((terms == 1 || terms == 2) && kind != KindRoot && !operandHoldsRoot) {
        if (terms == 1) {
            // The conjugate of an imaginary term: 3i gets −i, −3i gets i (i·i = −1).
            MExpression factor(1);
            const MExpression* leaf = &E;
            while (leaf->kind() == KindProduct && !leaf->operands().isEmpty())
                leaf = leaf->operands().at(0);
            if (leaf->kind() == KindTerm && leaf->term().isImaginary()) {
                MNumber real = leaf->term().coefficient();
                real.clearImaginary();
                const bool positive = !real.isNegative() && !real.isZero();
                factor = MExpression(MTerm(MNumber(positive ? -1 : 1, true)));
            }
            factor.tidyTree();
            *out = factor;
        } else {
            MExpression conjugate(E);
            conjugate.operands().at(1)->multiplyBy(MExpression::minusOne);
            conjugate.markChanged();
            *out = conjugate;
        }
        return true;
    }

    switch (kind) {
    case KindRoot: {
        int k = 0;
        if (E.operands().count() != 2 || !E.operands().at(0)->integerValue(&k) || E.hasVariableExponent())
            return false;
        MExpression factor(E);
        if (k != 2) {
            MExpression* radicand = factor.operands().at(1);
            if (k < 2)
                return false;
            MTerm completing;
            if (radicand->kind() == KindTerm && radicand->term().coefficient().kind() == MNumber::Integer
                && !radicand->term().isImaginary()) {
                // No exact factor (beyond the int range, or an even root of a negative): none.
                if (!completingRootFactor(radicand->term(), k, &completing))
                    return false;
                *radicand = MExpression(completing);
            } else if (radicand->kind() == KindTerm) {
                MTerm raised;
                radicand->term().power(&raised, k - 1);
                *radicand = MExpression(raised);
            } else {
                MExpression exponent(k - 1);
                MExpression power = MExpression::makePower(*radicand, exponent);
                *radicand = power;
            }
            factor.markChanged();
        }
        *out = factor;
        return true;
    }
    case KindProduct: {
        bool found = false;
        for (const MExpression* factor : E.operands()) {
            MExpression part;
            if (!rationalizingFactor(*factor, &part))
                continue;
            if (found)
                out->multiplyBy(part);
            else
                *out = part;
            found = true;
        }
        return found;
    }
    case KindSum:
        if (E.operands().count() == 2 && E.hasOnlySquareRoots()) {
            MExpression conjugate(E);
            conjugate.operands().at(1)->multiplyBy(MExpression::minusOne);
            conjugate.markChanged();
            *out = conjugate;
            return true;
        }
        return false;
    default:
        return false;
    }
}
