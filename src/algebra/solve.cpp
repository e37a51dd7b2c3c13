// Expression solvers: the roots of one factor h of an equation h = 0, the values where an
// expression is undefined, the discontinuities of a rational function and its horizontal asymptote.

#include "mexpression.h"

#include "exacttrig.h"
#include "mbinaryrelation.h"
#include "mnumber.h"
#include "msolutionset.h"
#include "mterm.h"
#include "mvariablelist.h"

#include <cstring>

namespace {

// Candidates for the integer parameter of periodic solutions, in order of preference.
constexpr char TRIG_PARAMETER_LETTERS[] = "nmabdhrck";

// A copy of the first node of the kind that holds a variable: the node itself, else the first one
// found depth first among its operands.
bool findVariableNode(const MExpression& h, int kind, MExpression* out)
{
    return h.extractFirstOfKind(kind, out, true);
}

bool holdsUnknown(const MExpression& e)
{
    return e.variableCount(true, true) > 0;
}

// The right-hand side r with target = r equivalent to h = 0; false when h is not linear in the
// target as far as the isolation can tell.
bool isolateAgainstZero(const MExpression& h, const MExpression& target, MExpression* r)
{
    MExpression side(h);
    MExpression rhs(0);
    if (!side.isolate(&target, &rhs))
        return false;
    rhs.simplify(SIMPLIFY_STANDARD);
    *r = std::move(rhs);
    return true;
}

// A number below 0 when the expression has a numeric value.
bool isNegativeNumber(const MExpression& e)
{
    double value = 0.0;
    return e.approximate(&value, 0, 0.0) && value < 0.0;
}

// Adds the value unless it holds an imaginary number: the sets hold real solutions only.
void addRealValue(MSolutionSet* out, const MExpression& value, int multiplicity)
{
    if (!value.containsImaginary())
        out->addValue(value, multiplicity);
}

// An empty set with the flag and label of the given one.
MSolutionSet emptyLike(const MSolutionSet& model)
{
    MSolutionSet set(model);
    set.clear();
    return set;
}

// Every part of a sum, product, quotient or power base that is not a term leaf and has no variable
// (ln 5, √2, e²) becomes 1. Exponents and the insides of other functions stay: x^√2 is no polynomial.
void numbersToOne(MExpression* e)
{
    if (e->kind() == KindTerm)
        return;
    if (!holdsUnknown(*e)) {
        *e = MExpression(1);
        return;
    }
    if (e->kind() == KindPower && e->operands().count() == 2) {
        numbersToOne(e->operands().at(0));
    } else if (e->kind() == KindSum || e->kind() == KindProduct || e->kind() == KindQuotient) {
        for (MExpression* operand : e->operands())
            numbersToOne(operand);
    }
    e->markChanged();
}

// A part that is a number without being a term leaf (ln 5, √2).
bool hasNumberParts(const MExpression& e)
{
    if (e.kind() == KindTerm)
        return false;
    if (!holdsUnknown(e))
        return true;
    for (const MExpression* operand : e.operands()) {
        if (hasNumberParts(*operand))
            return true;
    }
    return false;
}

// h at the value v of its variable, simplified.
MExpression valueAt(const MExpression& h, int v)
{
    MExpression out;
    const MExpression value(v);
    h.substituteOnlyVariable(&out, &value);
    out.simplify(SIMPLIFY_STANDARD);
    return out;
}

} // namespace

int MExpression::solvingDegree() const
{
    MExpression copy(*this);
    numbersToOne(&copy);
    if (copy.polynomialDegree(false, false) == -1)
        return -1;
    return copy.polynomialDegree(true, true);
}

int MExpression::solveEqualsZero(MSolutionSet& set, MSolveDomain* domain) const
{
    MEquation equation(*this, zero);
    return equation.solve(&set, domain, true) ? 1 : 0;
}

int MExpression::solveLinear(MSolutionSet* out)
{
    if (m_kind != KindTerm && m_kind != KindSum)
        return 0;
    // e and π count as numbers throughout: x − e² is linear.
    if (solvingDegree() != 1)
        return 0;

    MExpression constant;
    MExpression coefficient;
    if (hasNumberParts(*this)) {
        // Read by degree, the e of ln 5 would count as a variable: h(0) and h(1) − h(0) instead.
        constant = valueAt(*this, 0);
        coefficient = valueAt(*this, 1).makeDifference(constant);
        coefficient.simplify(SIMPLIFY_STANDARD);
    } else {
        termsOfDegree(constant, 0, true, true);
        termsOfDegree(coefficient, 1, true, true);
    }

    MExpression root = makeQuotient(makeProduct(minusOne, constant), coefficient);
    root.simplify(SIMPLIFY_STANDARD);
    out->addValue(root, 1);

    coefficient.standardPass();
    if (coefficient.kind() == KindTerm && coefficient.term().isConstant(false, false)
        && coefficient.term().coefficient().lessThan(MNumber(0)))
        return 2;
    return 1;
}

int MExpression::solveQuadratic(MSolutionSet* out)
{
    if (m_kind != KindTerm && m_kind != KindSum)
        return 0;
    if (solvingDegree() != 2)
        return 0;

    MExpression c;
    MExpression b;
    MExpression a;
    if (hasNumberParts(*this)) {
        // c = h(0), b = (h(1) − h(−1))/2, a = (h(1) + h(−1))/2 − c.
        const MExpression plus = valueAt(*this, 1);
        const MExpression minus = valueAt(*this, -1);
        c = valueAt(*this, 0);
        b = makeQuotient(plus.makeDifference(minus), two);
        a = makeQuotient(makeSum(plus, minus), two).makeDifference(c);
        b.simplify(SIMPLIFY_STANDARD);
        a.simplify(SIMPLIFY_STANDARD);
    } else {
        termsOfDegree(c, 0, true, true);
        termsOfDegree(b, 1, true, true);
        termsOfDegree(a, 2, true, true);
    }
    c.tidyTree();
    b.tidyTree();
    a.tidyTree();

    MExpression discriminant = makeProduct(b, b).makeDifference(makeProduct(makeProduct(four, a), c));
    discriminant.standardPass();
    // A negative discriminant has no real roots.
    if (isNegativeNumber(discriminant))
        return 1;

    MExpression root;
    squareRootOf(&root, discriminant);
    const MExpression minusB = makeProduct(minusOne, b);
    const MExpression twoA = makeProduct(two, a);
    MExpression first = makeQuotient(makeSum(minusB, root), twoA);
    MExpression second = makeQuotient(minusB.makeDifference(root), twoA);
    first.simplify(SIMPLIFY_STANDARD);
    second.simplify(SIMPLIFY_STANDARD);
    addRealValue(out, first, 1);
    addRealValue(out, second, 1);
    return 1;
}

int MExpression::solveBinomial(MSolutionSet* out)
{
    if (m_kind != KindSum || termCount() != 2)
        return 0;
    MExpression h(*this);
    if (h.operands().count() != 2)
        h.simplify(SIMPLIFY_STANDARD);
    if (h.kind() != KindSum || h.operands().count() != 2)
        return 0;

    const int d1 = h.operands().at(0)->solvingDegree();
    const int d2 = h.operands().at(1)->solvingDegree();
    const int low = std::min(d1, d2);
    const int n = std::max(d1, d2);
    if (low != 0 || n < 1)
        return 0;

    MExpression c;
    MExpression a;
    h.termsOfDegree(c, 0, true, true);
    h.termsOfDegree(a, n, true, true);

    MExpression radicand = makeQuotient(makeProduct(minusOne, c), a);
    radicand.simplify(SIMPLIFY_STANDARD);
    // An even root of a negative number is not real.
    if (n % 2 == 0 && isNegativeNumber(radicand))
        return 1;

    MExpression root;
    makeRoot(&root, MExpression(n), radicand);
    root.simplify(SIMPLIFY_STANDARD);
    addRealValue(out, root, 1);
    if (n % 2 == 0) {
        MExpression negative = makeNegative(root);
        negative.simplify(SIMPLIFY_STANDARD);
        addRealValue(out, negative, 1);
    }
    return 1;
}

int MExpression::solvePowerEquation(MSolutionSet* out)
{
    out->clear();
    MExpression power;
    if (m_kind == KindPower)
        power = *this;
    else if (!findVariableNode(*this, KindPower, &power))
        return 0;
    if (power.operands().count() != 2)
        return 0;
    // Only a variable exponent is taken down by a logarithm; x^√2 = 3 would otherwise turn into
    // log_x 3 = √2 and back again.
    if (!holdsUnknown(*power.operands().at(1)))
        return 0;

    MExpression rhs;
    if (!isolateAgainstZero(*this, power, &rhs) || holdsUnknown(rhs))
        return 0;

    MExpression logarithm(KindLog, new MExpression(*power.operands().at(0)), new MExpression(rhs));
    MEquation equation(*power.operands().at(1), logarithm);
    return equation.solve(out, nullptr, true) ? 1 : 0;
}

int MExpression::solveLogEquation(MSolutionSet* out)
{
    out->clear();
    standardPass();
    if (combineLogarithms())
        standardPass();

    MExpression logarithm;
    if (m_kind == KindLog)
        logarithm = *this;
    else if (!findVariableNode(*this, KindLog, &logarithm))
        return 0;
    if (logarithm.operands().count() != 2)
        return 0;

    MExpression rhs;
    if (!isolateAgainstZero(*this, logarithm, &rhs) || holdsUnknown(rhs))
        return 0;

    MExpression power(KindPower, new MExpression(*logarithm.operands().at(0)), new MExpression(rhs));
    MEquation equation(*logarithm.operands().at(1), power);
    return equation.solve(out, nullptr, true) ? 1 : 0;
}

int MExpression::solveRadical(MSolutionSet* out)
{
    out->clear();
    MExpression root;
    if (m_kind == KindRoot)
        root = *this;
    else if (!findVariableNode(*this, KindRoot, &root))
        return 0;
    if (root.operands().count() != 2)
        return 0;

    MExpression rhs;
    if (!isolateAgainstZero(*this, root, &rhs))
        return 0;

    const MExpression& index = *root.operands().at(0);
    const MExpression& radicand = *root.operands().at(1);
    MExpression left;
    MExpression right;
    if (radicand.kind() == KindPower && radicand.operands().count() == 2) {
        left = *radicand.operands().at(0);
        right = makePower(rhs, makeQuotient(index, *radicand.operands().at(1)));
    } else {
        left = radicand;
        right = makePower(rhs, index);
    }
    MEquation equation(left, right);
    return equation.solve(out, nullptr, false) ? 1 : 0;
}

int MExpression::solveAbsoluteValue(MSolutionSet* out)
{
    MExpression absolute;
    if (m_kind == KindAbsoluteValue)
        absolute = *this;
    else if (!findVariableNode(*this, KindAbsoluteValue, &absolute))
        return 0;
    if (absolute.operands().count() != 1)
        return 0;
    const MExpression& inside = *absolute.operands().at(0);

    // The operand as it is, then negated. A branch that cannot be solved leaves the answer
    // incomplete, so it fails the whole. A branch that holds for all reals holds only where the
    // operand has its sign (|x| = x for x ≥ 0), an interval no set here can express.
    MSolutionSet result = emptyLike(*out);
    MExpression positive(*this);
    positive.replaceSubexpression(absolute, inside);
    if (!MEquation(positive, zero).solve(&result, nullptr, true) || result.kind() != SOLUTION_FINITE)
        return 0;

    MSolutionSet second = emptyLike(*out);
    MExpression negative(*this);
    negative.replaceSubexpression(absolute, makeNegative(inside));
    if (!MEquation(negative, zero).solve(&second, nullptr, true) || second.kind() != SOLUTION_FINITE)
        return 0;
    result.unite(second);

    *out = result;
    return 1;
}

int MExpression::solveTrigonometric(MSolutionSet* out, bool degrees)
{
    mergeLikeFactors();
    MSolutionSet families = emptyLike(*out);

    static const int kinds[][2] = {{KindSin, 0}, {KindCos, 1}, {KindTan, 2},
                                   {KindCsc, 3}, {KindSec, 4}, {KindCot, 5}};
    MExpression trig;
    int code = -1;
    for (const auto& entry : kinds) {
        if (extractFirstOfKindOrBase(entry[0], &trig)) {
            code = entry[1];
            break;
        }
    }
    if (code < 0)
        return 0;

    int exponent = 1;
    if (trig.kind() == KindPower) {
        const MExpression& power = *trig.operands().at(1);
        if (power.kind() != KindTerm || !(power.equalsInteger(2) || power.equalsInteger(3)))
            return 0;
        exponent = power.equalsInteger(2) ? 2 : 3;
    }

    MExpression value;
    if (!isolateAgainstZero(*this, trig, &value) || holdsUnknown(value))
        return 0;

    if (exponent > 1) {
        MExpression base(*trig.operands().at(0));
        trig = std::move(base);
        if (exponent == 3) {
            MExpression root;
            makeRoot(&root, three, value);
            value = std::move(root);
        } else {
            if (isNegativeNumber(value))
                return 1;
            MExpression root;
            squareRootOf(&root, value);
            value = std::move(root);
        }
    }
    if (trig.operands().count() != 1)
        return 0;

    char letter = char(SpecialTheta);
    for (const char* p = TRIG_PARAMETER_LETTERS; *p; ++p) {
        if (!containsPlainVariable(*p)) {
            letter = *p;
            break;
        }
    }

    bool failed = false;
    if (!solveBasicTrigEquation(code, value, &families, degrees, 0, letter, &failed) && failed)
        return 0;
    if (exponent == 2) {
        MSolutionSet negatives = emptyLike(*out);
        MExpression negativeValue = makeNegative(value);
        if (!solveBasicTrigEquation(code, negativeValue, &negatives, degrees, 0, letter, &failed) && failed)
            return 0;
        families.unite(negatives);
    }

    const MExpression& argument = *trig.operands().at(0);
    if (argument.isSingleVariable(false, false)) {
        *out = families;
        return 1;
    }
    if (argument.polynomialDegree(true, true) != 1)
        return 0;

    MExpression variable;
    argument.principalVariable(&variable, MVariablePower('x', 1));
    MSolutionSet values = emptyLike(*out);
    for (int i = 0; i < families.count(); ++i) {
        MExpression family;
        if (!families.valueAt(i, &family))
            return 0;
        MExpression side(argument);
        if (!side.isolate(&variable, &family))
            return 0;
        family.standardPass();
        family.divideOut();
        values.addValue(family, 1);
    }
    *out = values;
    return 1;
}

MSolutionSet* MExpression::undefinedValues(MSolutionSet* out, MSolveDomain* domain)
{
    out->clear();
    out->label() = "No solution.";
    if (m_kind == KindTerm || m_kind == KindIllegal)
        return out;

    for (MExpression* operand : m_operands) {
        MSolutionSet inner;
        operand->undefinedValues(&inner, domain);
        out->unite(inner);
    }
    if (m_kind == KindQuotient && m_operands.count() == 2) {
        MSolutionSet zeros;
        MEquation(*m_operands.at(1), zero).solve(&zeros, domain, true);
        out->unite(zeros);
    } else if (m_kind == KindPower && m_operands.count() == 2) {
        MSolutionSet baseZeros;
        MSolutionSet exponentZeros;
        m_operands.at(0)->solveEqualsZero(baseZeros, domain);
        m_operands.at(1)->solveEqualsZero(exponentZeros, domain);
        out->unite(MSolutionSet::setIntersection(baseZeros, exponentZeros));
    }
    return out;
}

bool MExpression::discontinuities(MSolutionSet* removable, MSolutionSet* nonRemovable, MSolveDomain* domain)
{
    double value = 0.0;
    if (approximate(&value, 0, 0.0))
        return true;

    MExpression factored(*this);
    factored.simplify(SIMPLIFY_FACTORED);
    MExpression numerator(factored);
    MExpression denominator(1);
    if (factored.kind() == KindQuotient) {
        factored.numeratorInto(numerator);
        factored.denominatorInto(&denominator);
    }

    // Zeros of the reduced denominator.
    MSolutionSet holes;
    if (denominator.variableCount(true, true) == 1)
        denominator.solveEqualsZero(holes, domain);
    if (holes.kind() != SOLUTION_FINITE)
        return false;

    MSolutionSet undefined;
    undefinedValues(&undefined, domain);
    if (undefined.kind() != SOLUTION_FINITE)
        return false;
    if (holes.isEmpty() && undefined.isEmpty())
        return true;

    // Zeros of the numerator, by solving or else by testing the candidates.
    MSolutionSet zeros;
    if (!numerator.approximate(&value, 0, 0.0) && !numerator.solveEqualsZero(zeros, domain)) {
        zeros.clear();
        MSolutionSet candidates = holes.setUnion(undefined);
        for (int i = 0; i < candidates.count(); ++i) {
            MExpression candidate;
            if (!candidates.valueAt(i, &candidate))
                return false;
            MExpression substituted;
            const int variables = numerator.variableCount(true, true);
            if (variables == 0)
                substituted = numerator;
            else if (variables == 1)
                numerator.substituteOnlyVariable(&substituted, &candidate);
            else
                substituted = MExpression(0);
            substituted.simplify(SIMPLIFY_STANDARD);
            if (isEquivalent(substituted, zero))
                zeros.addValue(candidate, 1);
        }
    }
    if (zeros.kind() != SOLUTION_FINITE)
        return false;

    zeros.removeImaginaryValues();
    holes.removeImaginaryValues();
    undefined.removeImaginaryValues();

    holes = MSolutionSet::setIntersection(holes, undefined);
    *nonRemovable = holes.setDifference(zeros);
    *removable = undefined.setDifference(*nonRemovable);
    removable->label() = "None";
    nonRemovable->label() = "None";
    return true;
}

int MExpression::horizontalAsymptote(MExpression* out)
{
    MExpression e(*this);
    e.simplify(SIMPLIFY_STANDARD);
    MExpression numerator(e);
    MExpression denominator(1);
    if (e.kind() == KindQuotient) {
        e.numeratorInto(numerator);
        e.denominatorInto(&denominator);
    }
    if (!numerator.isPolynomial() || !denominator.isPolynomial())
        return 0;

    const int g = numerator.polynomialDegree(false, false);
    const int h = denominator.polynomialDegree(false, false);
    if ((g == 0 && h == 0) || h < g)
        return -1;
    if (g < h) {
        *out = MExpression(0);
        return 1;
    }
    MExpression leadingN;
    MExpression leadingD;
    numerator.termsOfDegree(leadingN, g, true, true);
    denominator.termsOfDegree(leadingD, h, true, true);
    MExpression ratio = makeQuotient(leadingN, leadingD);
    ratio.simplify(SIMPLIFY_STANDARD);
    *out = std::move(ratio);
    return 1;
}
