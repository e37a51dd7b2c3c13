// Expansion, evaluation and sign rules: products over sums, powers of sums, quotient factors in
// products, factorials and counts of constants, logarithms of constants, rationalising factors.

#include "mexpression.h"
#include "simplifywork.h"

#include "mexpvector.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The node becomes the integer constant n, simplified, keeping its angle unit.
void becomeEvaluated(MExpression& e, int n)
{
    MExpression constant(n);
    e.takeContentsKeepingUnit(constant);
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


// Products of two sums of terms ----------------------------------------------------------------------

// What makes terms alike (the imaginary flag and the variable factors of the normalised term) as a
// hashable key: the flag, then each factor's code and exponent in code order. False when a factor
// has a subscript or a base repeats, where the key might not follow isLikeTerm.
bool likeTermKey(const MTerm& term, std::string* key)
{
    MTerm scratch;
    const MTerm& view = term.normalizedView(scratch);
    MVariableList copy;
    const MVariableList* list = &view.variables();
    if (!list->isNormalized()) {
        copy = list->normalizedCopy();
        list = &copy;
    }
    std::array<std::pair<int, int>, 8> factors;
    const int count = list->count();
    if (count > int(factors.size()))
        return false;
    for (int i = 0; i < count; ++i) {
        const MVariablePower factor = list->factorAt(i);
        if (factor.subscript())
            return false;
        factors[size_t(i)] = {int(static_cast<unsigned char>(factor.code())), factor.exponent()};
    }
    std::sort(factors.begin(), factors.begin() + count);
    key->assign(1, view.coefficient().isImaginary() ? 'i' : 'r');
    for (size_t i = 0; i < size_t(count); ++i) {
        if (i > 0 && factors[i].first == factors[i - 1].first)
            return false;
        key->push_back(char(factors[i].first));
        const auto exponent = static_cast<std::uint32_t>(factors[i].second);
        for (int shift = 0; shift < 32; shift += 8)
            key->push_back(char((exponent >> shift) & 0xFF));
    }
    return true;
}

bool isZeroTerm(const MTerm& t)
{
    return t.coefficient().isZero() || t.equalsInteger(0);
}

bool isIllegalTerm(const MTerm& t)
{
    return t.coefficient().kind() == MNumber::Illegal;
}

// The terms of sum times rest made in one pass, each merged into the first like term before it as
// it is made: rest·s1 + rest·s2 + … distributed term by term and its like terms collected left to
// right give the same terms, nodes and order. keysChanged: a merge left a term no longer alike to
// what it was (it cancelled to 0). False, with nothing made, where the shortcut could differ from
// that: operands that are not nonzero terms, an overflow, subscripted variables.
bool multiplyTermSums(const MExpression& rest, const MExpression& sum, std::vector<MExpression*>* out,
                      bool* keysChanged)
{
    const int n = rest.operands().count();
    const int m = sum.operands().count();
    // rest·s is distributed only within these bounds.
    if (n < 2 || m < 2 || n > kMaxExpandedTerms || std::int64_t(n) * (n + 3) > kMaxExpandedNodes)
        return false;
    const auto usable = [](const MExpression* e) { return e && e->kind() == KindTerm; };
    if (!std::all_of(rest.operands().begin(), rest.operands().end(), usable)
        || !std::all_of(sum.operands().begin(), sum.operands().end(), usable))
        return false;

    // Each factor as the distributed product reads it: simplified first.
    std::vector<MExpression> restTerms;
    std::vector<MExpression> sumTerms;
    restTerms.reserve(size_t(n));
    sumTerms.reserve(size_t(m));
    for (const MExpression* operand : rest.operands()) {
        restTerms.emplace_back(*operand);
        restTerms.back().standardPass();
    }
    for (const MExpression* operand : sum.operands()) {
        sumTerms.emplace_back(*operand);
        sumTerms.back().standardPass();
    }
    const auto unusable = [](const MExpression& e) {
        return e.kind() != KindTerm || isZeroTerm(e.term()) || isIllegalTerm(e.term());
    };
    if (std::any_of(restTerms.begin(), restTerms.end(), unusable)
        || std::any_of(sumTerms.begin(), sumTerms.end(), unusable))
        return false;

    std::vector<MExpression*> made;
    made.reserve(size_t(n) + size_t(m));
    std::vector<std::string> keys;
    struct Alike
    {
        // The terms made so far alike to the key, in order: the first takes the next like one.
        std::vector<int> terms;
        // The last row that made a term with the key.
        int row = -1;
    };
    std::unordered_map<std::string, Alike> alike;
    bool changed = false;
    const auto giveUp = [&made]() {
        for (MExpression* e : made)
            delete e;
        return false;
    };

    for (int i = 0; i < m; ++i) {
        // Times 1 the product is rest itself: its terms stay as they are.
        const bool unit = sumTerms[size_t(i)].term().equalsInteger(1);
        for (int j = 0; j < n; ++j) {
            SimplifyWorkScope::chargeStep();
            // The term as the distributed product leaves it: s·r, a node like s.
            const MExpression& source = unit ? *rest.operands().at(j) : sumTerms[size_t(i)];
            MTerm product(source.term());
            if (!unit) {
                product.multiplyBy(restTerms[size_t(j)].term());
                if (isZeroTerm(product) || isIllegalTerm(product))
                    return giveUp();
            }
            std::string key;
            // Like terms within one row would have been collected before the rows were.
            if (!likeTermKey(product, &key))
                return giveUp();
            Alike& entry = alike[key];
            if (entry.row == i)
                return giveUp();
            entry.row = i;
            std::vector<int>& candidates = entry.terms;
            if (candidates.empty()) {
                auto* term = new MExpression(source);
                if (!unit) {
                    term->term() = std::move(product);
                    term->setState(StateStandard);
                }
                candidates.push_back(int(made.size()));
                made.push_back(term);
                keys.push_back(std::move(key));
                continue;
            }
            const int first = candidates.front();
            MExpression* target = made[size_t(first)];
            if (!target->term().isLikeTerm(product) || !target->term().addLikeTerm(product))
                return giveUp();
            target->markChanged();
            // A sum of like terms keeps their variables and kind of coefficient unless it is 0.
            const MNumber& sumCoefficient = target->term().coefficient();
            if (!sumCoefficient.isZero() && sumCoefficient.isImaginary() == (keys[size_t(first)][0] == 'i'))
                continue;
            std::string now;
            if (!likeTermKey(target->term(), &now))
                return giveUp();
            if (now != keys[size_t(first)]) {
                // It now takes the terms alike to its new value, ahead of any later one.
                changed = true;
                candidates.erase(candidates.begin());
                std::vector<int>& others = alike[now].terms;
                others.insert(std::lower_bound(others.begin(), others.end(), first), first);
                keys[size_t(first)] = std::move(now);
            }
        }
    }
    *out = std::move(made);
    *keysChanged = changed;
    return true;
}

// The end of the standard pass of a sum whose like terms multiplyTermSums collected as it made them;
// keysChanged: some cancelled, so like terms may be left.
void finishMultipliedSums(MExpression& e, bool keysChanged)
{
    SimplifyWorkScope work;
    if (SimplifyWorkScope::exhausted()) {
        e.makeIllegal();
        e.setState(StateStandard);
        return;
    }
    e.combineLikeFunctionTerms();
    // Without a cancellation no two terms left are alike.
    if (keysChanged || e.containsFunctionNode())
        e.addLikeOperands();
    if (e.kind() == KindSum) {
        e.eliminateZeroOperand();
        e.unwrapSingleOperand();
    }
    e.setState(StateStandard);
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

    // A sum of terms times a sum of terms: multiplied in one pass with like terms merged as they are
    // made. The rows below nest five standard-pass levels deep.
    std::vector<MExpression*> terms;
    bool keysChanged = false;
    if (passCode == PassStandard && simplifyRest && rest->kind() == KindSum && recursionBudgetAllows(6)
        && !SimplifyWorkScope::exhausted() && multiplyTermSums(*rest, *sum, &terms, &keysChanged)) {
        MExpression expanded;
        expanded.setKind(KindSum);
        adoptOptions(expanded, *rest);
        expanded.operands().reserve(int(terms.size()));
        for (MExpression* term : terms)
            expanded.operands().append(term);
        delete rest;
        delete sum;
        expanded.markChanged();
        takeContentsKeepingUnit(expanded);
        markChanged();
        finishMultipliedSums(*this, keysChanged);
        return;
    }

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
    takeContentsKeepingUnit(expanded);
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
    takeContentsKeepingUnit(expanded);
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
    if (isEquivalent(*m_operands.at(0), *m_operands.at(1))) {
        MExpression constant(1);
        takeContentsKeepingUnit(constant);
        return 1;
    }
    double value = 0.0;
    if (approximate(&value, 0, 0.0) && std::isfinite(value) && std::fabs(value) < double(INT_MAX)) {
        // The nearest integer: log₁₀ 1000 comes out just below 3.
        const int nearest = roundToInt(value);
        if (nearlyEqual(value, double(nearest), 4)) {
            MExpression constant(nearest);
            takeContentsKeepingUnit(constant);
            return 1;
        }
    }
    // Exact logarithms such as log_x x³ = 3.
    MExpression exact;
    if (m_operands.at(1)->exactLogarithm(m_operands.at(0), &exact)) {
        takeContentsKeepingUnit(exact);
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
