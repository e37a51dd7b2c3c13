// The standard pass of sums and the sum rules: like operands, like function terms, fractions over
// one denominator.

#include "mexpression.h"
#include "simplifywork.h"

#include "mexpvector.h"
#include "mmatrix.h"
#include "mterm.h"

#include <vector>

namespace {

// A node a rule builds takes the angle unit of the node it came from.
void keepAngleUnit(MExpression& e, int unit)
{
    e.setDisplayOption(unit, true);
}

int quotientCount(const MExpression& e)
{
    int count = 0;
    for (const MExpression* operand : e.operands()) {
        if (operand && operand->kind() == KindQuotient)
            ++count;
    }
    return count;
}

int nextQuotientIndex(const MExpression& e, int from)
{
    for (int i = from; i < e.operands().count(); ++i) {
        const MExpression* operand = e.operands().at(i);
        if (operand && operand->kind() == KindQuotient && operand->operands().count() == 2)
            return i;
    }
    return -1;
}

// Candidates for combining like function terms: no quotient, and a function node or an operand
// that holds one (a term leaf holds none).
bool isFunctionCandidate(const MExpression* e)
{
    return e && e->kind() != KindQuotient && e->containsFunctionNode();
}

bool isRealNumberLeaf(const MExpression& e)
{
    return e.kind() == KindTerm && e.term().isConstant(false, false) && !e.term().isImaginary();
}

} // namespace

// Sum pass ---------------------------------------------------------------------------------------------

void MExpression::sumPass()
{
    if (m_kind != KindSum)
        return;
    const int unit = m_angleUnit;

    // Every operand into standard form.
    const int count = m_operands.count();
    for (int i = 0; i < count && i < m_operands.count(); ++i) {
        MExpression* operand = m_operands.at(i);
        // A quotient is factored (so that common factors cancel); a product it becomes is then
        // brought into standard form.
        if (operand->kind() == KindQuotient)
            operand->factoredPass();
        else
            operand->standardPass();
        if (operand->kind() == KindProduct)
            operand->standardPass();
        if (operand->kind() == KindIllegal) {
            makeIllegal();
            return;
        }
    }

    flattenSameKind();
    addLikeOperands();
    combineLikeFunctionTerms();
    addLikeOperands();

    if (m_kind == KindSum) {
        eliminateZeroOperand();
        unwrapSingleOperand();
    }

    if (m_kind != KindSum || quotientCount(*this) == 0)
        return;

    // Fractions: the quotients over one common denominator.
    while (m_kind == KindSum && quotientCount(*this) >= 2) {
        // Each round copies the growing numerator: past the work bound the sum is given up.
        if (SimplifyWorkScope::exhausted()) {
            makeIllegal();
            return;
        }
        if (!addQuotients())
            break;
        if (m_kind != KindSum) {
            keepAngleUnit(*this, unit);
            standardPass();
            return;
        }
    }

    // One quotient N/D left: (rest·D + N)/D.
    const int q = nextQuotientIndex(*this, 0);
    if (m_kind != KindSum)
        return;
    if (q < 0) {
        // The quotients came out as numbers or terms (1/3 + 2/3 is 1): they join the like terms.
        flattenSameKind();
        if (m_kind == KindSum) {
            addLikeOperands();
            combineLikeFunctionTerms();
            addLikeOperands();
            eliminateZeroOperand();
            unwrapSingleOperand();
        }
        return;
    }
    MExpression* quotient = m_operands.at(q);
    m_operands.removeAt(q);
    unwrapSingleOperand();
    multiplyBy(*quotient->operands().at(1));
    add(*quotient->operands().at(0));
    keepAngleUnit(*this, unit);
    divideBy(*quotient->operands().at(1));
    delete quotient;
    keepAngleUnit(*this, unit);
    standardPass();
}

// Sum rules ----------------------------------------------------------------------------------------------

namespace {

// Matrix operands of one shape are added into the first of them; after each addition the scan
// starts again behind it.
void addMatrixOperands(MOperandList& operands)
{
    for (int i = 0; i + 1 < operands.count(); ++i) {
        MExpression* first = operands.at(i);
        if (!first || first->kind() != KindMatrix || !first->matrix())
            continue;
        for (int j = i + 1; j < operands.count();) {
            MExpression* later = operands.at(j);
            if (!later || later->kind() != KindMatrix || !later->matrix()
                || !first->matrix()->sameShape(*later->matrix())) {
                ++j;
                continue;
            }
            MMatrix sum;
            first->matrix()->add(*later->matrix(), sum);
            *first->matrix() = sum;
            first->matrix()->simplifyEntries(SIMPLIFY_STANDARD);
            first->markChanged();
            operands.removeAt(j);
            delete later;
            j = i + 1;
        }
    }
}

MExpVectorBase* vectorOf(MExpression* e)
{
    if (!e)
        return nullptr;
    if (e->kind() == KindVector2D)
        return e->vector2D();
    if (e->kind() == KindVector3D)
        return e->vector3D();
    return nullptr;
}

// Vector operands of one dimension are added into the first of them.
void addVectorOperands(MOperandList& operands)
{
    for (int i = 0; i + 1 < operands.count(); ++i) {
        MExpVectorBase* first = vectorOf(operands.at(i));
        if (!first)
            continue;
        for (int j = i + 1; j < operands.count();) {
            MExpression* later = operands.at(j);
            MExpVectorBase* other = vectorOf(later);
            if (!other || other->dimension() != first->dimension()) {
                ++j;
                continue;
            }
            first->add(*other);
            first->components().simplifyEntries(SIMPLIFY_STANDARD);
            operands.at(i)->markChanged();
            operands.removeAt(j);
            delete later;
        }
    }
}

} // namespace

void MExpression::addLikeOperands()
{
    if (m_kind != KindSum)
        return;

    addMatrixOperands(m_operands);
    addVectorOperands(m_operands);
    if (m_kind != KindSum)
        return;

    const int count = m_operands.count();
    // Like terms as isLikeTerm finds them. A long sum (a large expanded power holds thousands of
    // terms) has each term's normalised form made once here rather than twice for every pair.
    const bool cached = count > 8;
    std::vector<MTerm> normalized(cached ? size_t(count) : 0);
    std::vector<MVariableList> variables(cached ? size_t(count) : 0);
    const auto normalizeAt = [&](int i) {
        MTerm& view = normalized[size_t(i)];
        view.copyFrom(m_operands.at(i)->term());
        view.normalize();
        const MVariableList& own = view.variables();
        variables[size_t(i)] = own.isNormalized() ? own : own.normalizedCopy();
    };
    const auto alike = [&](int i, int j) {
        if (!cached)
            return m_operands.at(i)->term().isLikeTerm(m_operands.at(j)->term());
        return normalized[size_t(i)].coefficient().sameImaginary(normalized[size_t(j)].coefficient())
               && variables[size_t(i)].equals(variables[size_t(j)]);
    };
    for (int i = 0; cached && i < count; ++i) {
        if (m_operands.at(i) && m_operands.at(i)->kind() == KindTerm)
            normalizeAt(i);
    }
    bool merged = false;
    for (int i = 0; i + 1 < count; ++i) {
        MExpression* first = m_operands.at(i);
        if (!first || first->kind() != KindTerm)
            continue;
        for (int j = i + 1; j < count; ++j) {
            MExpression* later = m_operands.at(j);
            if (!later || later->kind() != KindTerm || !alike(i, j))
                continue;
            // A sum the term cannot hold stays as two operands.
            if (!first->term().addLikeTerm(later->term()))
                continue;
            if (cached)
                normalizeAt(i);
            first->markChanged();
            delete later;
            m_operands.setNullAt(j);
            merged = true;
        }
    }
    if (merged) {
        m_operands.compact();
        markChanged();
    }
}

bool MExpression::equivalentUpToCoefficients(MExpression a, MExpression b)
{
    a.stripCoefficients();
    b.stripCoefficients();
    a.markChanged();
    b.markChanged();
    return isEquivalent(a, b);
}

void MExpression::combineLikeFunctionTerms()
{
    if (m_kind != KindSum || !containsFunctionNode())
        return;
    const int unit = m_angleUnit;
    expressLogarithmsOverCommonArguments();

    for (int i = 0; i + 1 < m_operands.count(); ++i) {
        MExpression* a = m_operands.at(i);
        if (!isFunctionCandidate(a))
            continue;
        bool absorbed = false;
        bool removedA = false;
        int j = i + 1;
        while (j < m_operands.count()) {
            MExpression* b = m_operands.at(j);
            if (!isFunctionCandidate(b) || a->functionNodesDiffer(*b) || !equivalentUpToCoefficients(*b, *a)) {
                ++j;
                continue;
            }
            const MExpression g = greatestCommonFactor(*a, *b);
            if (!g.containsFunctionNode()) {
                ++j;
                continue;
            }
            MExpression p = makeQuotient(*a, g);
            MExpression q = makeQuotient(*b, g);
            p.standardPass();
            q.standardPass();
            if (!isRealNumberLeaf(p) || !isRealNumberLeaf(q)) {
                ++j;
                continue;
            }
            MExpression s = makeSum(p, q);
            s.standardPass();

            if (isEquivalent(s, zero)) {
                // Both vanish.
                m_operands.deleteAt(j);
                m_operands.deleteAt(i);
                markChanged();
                if (m_operands.isEmpty()) {
                    MExpression constant(0);
                    keepAngleUnit(constant, unit);
                    takeContents(constant);
                    return;
                }
                removedA = true;
                break;
            }

            MExpression combined;
            if (s.kind() == KindProduct) {
                combined = std::move(s);
                combined.operands().append(new MExpression(g));
            } else {
                combined = MExpression(KindProduct, new MExpression(s), new MExpression(g));
            }
            combined.markChanged();
            keepAngleUnit(combined, unit);
            a->takeContents(combined);
            m_operands.deleteAt(j);
            markChanged();
            absorbed = true;
        }
        if (removedA) {
            // The operand now at a's position is looked at next.
            --i;
            continue;
        }
        if (absorbed) {
            a->eliminateUnitOperand();
            a->flattenSameKind();
            a->mergeTermFactors();
        }
    }
}

bool MExpression::addQuotients()
{
    if (m_kind != KindSum || SimplifyWorkScope::exhausted())
        return false;
    QList<int> at;
    for (int i = nextQuotientIndex(*this, 0); i >= 0; i = nextQuotientIndex(*this, i + 1))
        at.append(i);
    if (at.size() < 2)
        return false;
    // Two fractions: adding them is already over one denominator.
    if (at.size() == 2)
        return addTwoQuotients();
    const int unit = m_angleUnit;
    const auto denominator = [this](int i) -> const MExpression& { return *m_operands.at(i)->operands().at(1); };
    const auto isOne = [](const MExpression& e) { return e.kind() == KindTerm && e.term().equalsInteger(1); };

    // Sums of many fractions repeat a few denominators: each distinct one is worked on once.
    QList<int> distinct;
    QList<int> distinctOf;
    for (const int i : std::as_const(at)) {
        int found = -1;
        for (int k = 0; k < distinct.size() && found < 0; ++k) {
            if (isEquivalent(denominator(distinct.at(k)), denominator(i)))
                found = k;
        }
        if (found < 0) {
            found = int(distinct.size());
            distinct.append(i);
        }
        distinctOf.append(found);
    }

    // The common denominator, built once: each denominator's factors that it lacks are multiplied in.
    MExpression common(denominator(distinct.first()));
    common.factoredPass();
    for (int k = 1; k < distinct.size(); ++k) {
        MExpression held(common);
        MExpression missing(denominator(distinct.at(k)));
        held.reduceByCommonFactor(missing);
        if (!isOne(missing))
            common.multiplyBy(missing);
    }

    // What each denominator lacks of the common one. A denominator that does not divide the common
    // one exactly leaves the sum to the pairwise additions.
    QList<MExpression> cofactors;
    for (const int i : std::as_const(distinct)) {
        MExpression cofactor(common);
        MExpression rest(denominator(i));
        cofactor.reduceByCommonFactor(rest);
        if (!isOne(rest))
            return addTwoQuotients();
        // Expanded once here rather than in every numerator it multiplies.
        keepAngleUnit(cofactor, unit);
        cofactor.standardPass();
        cofactors.append(cofactor);
    }

    // Each numerator times its cofactor, expanded on its own and merged at once, so the numerator
    // stays as short as its result.
    MExpression numerator;
    numerator.setKind(KindSum);
    keepAngleUnit(numerator, unit);
    for (int j = 0; j < at.size(); ++j) {
        const MExpression& top = *m_operands.at(at.at(j))->operands().at(0);
        const MExpression& cofactor = cofactors.at(distinctOf.at(j));
        auto* part = new MExpression(isOne(cofactor) ? top : makeProduct(top, cofactor));
        keepAngleUnit(*part, unit);
        part->standardPass();
        numerator.operands().append(part);
        numerator.flattenSameKind();
        numerator.addLikeOperands();
    }

    MExpression* first = m_operands.at(at.first());
    first->operands().at(0)->takeContents(numerator);
    first->operands().at(1)->takeContents(common);
    first->markChanged();
    for (int j = at.size() - 1; j >= 1; --j)
        m_operands.deleteAt(at.at(j));
    if (!first->containsVariable(true))
        first->standardPass();

    markChanged();
    unwrapSingleOperand();
    return true;
}

bool MExpression::addTwoQuotients()
{
    if (m_kind != KindSum)
        return false;
    const int first = nextQuotientIndex(*this, 0);
    const int second = first < 0 ? -1 : nextQuotientIndex(*this, first + 1);
    if (second < 0)
        return false;
    const int unit = m_angleUnit;

    MExpression* ab = m_operands.at(first);
    MExpression* cd = m_operands.at(second);
    MExpression bReduced(*ab->operands().at(1));
    MExpression dReduced(*cd->operands().at(1));
    bReduced.factoredPass();
    dReduced.factoredPass();
    bReduced.reduceByCommonFactor(dReduced);

    MExpression left = makeProduct(*ab->operands().at(0), dReduced);
    MExpression right = makeProduct(*cd->operands().at(0), bReduced);
    keepAngleUnit(left, unit);
    keepAngleUnit(right, unit);
    MExpression numerator(KindSum, new MExpression(left), new MExpression(right));
    keepAngleUnit(numerator, unit);
    ab->operands().at(0)->takeContents(numerator);

    if (!(dReduced.kind() == KindTerm && dReduced.term().equalsInteger(1)))
        ab->operands().at(1)->multiplyBy(dReduced);

    ab->markChanged();
    m_operands.deleteAt(second);
    if (!ab->containsVariable(true))
        ab->standardPass();

    markChanged();
    unwrapSingleOperand();
    return true;
}
