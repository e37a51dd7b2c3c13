// Rules for roots and absolute values, and for merging them side by side in a product.

#include "mexpression.h"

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
void runPass(MExpression& e, int pass)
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

} // namespace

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
        if (a.containsImaginary()) {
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
        runPass(*this, pass);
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
            runPass(*m_operands.at(i), pass);
    }
    if (mergedAny)
        runPass(*this, pass);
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
