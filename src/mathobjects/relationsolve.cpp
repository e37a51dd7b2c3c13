// Solving equations and inequalities: the solution set of a one-variable relation, rewriting an
// equation for a variable, isolating the variable of a linear inequality, checking candidates by
// substitution and restricting periodic solutions to a range.

#include "mbinaryrelation.h"

#include "msolutionset.h"
#include "mvariablelist.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Candidates agreeing this closely with the equation are solutions.
constexpr double solutionTolerance = 1.0000000000000001e-11;

// Nested solves allowed on one thread. The factor solvers hand simpler equations back to the
// relation solver; a chain that does not get simpler ends here.
constexpr int maximumSolveDepth = 16;
thread_local int t_solveDepth = 0;

class SolveDepth
{
public:
    SolveDepth() { ++t_solveDepth; }
    ~SolveDepth() { --t_solveDepth; }
    SolveDepth(const SolveDepth&) = delete;
    SolveDepth& operator=(const SolveDepth&) = delete;
    bool exceeded() const { return t_solveDepth > maximumSolveDepth; }
};

// The label of a set whose equation holds on an interval.
const char* const intervalLabel = "Infinite number of solutions.";
// The label of a set whose equation the solver could not solve: it may well have solutions.
const char* const unsolvedLabel = "Not solved.";

// More instances than this in one range are not listed.
constexpr int maximumInstances = 10000;

// The term leaf 1·letter¹ (a letter or a special variable code).
MExpression variableExpression(char letter)
{
    const MTerm term = isSpecialCode(letter) ? MTerm(int(letter), 1, 1) : MTerm(letter, 1);
    return MExpression(term);
}

// The only variable letter of e (e and π left out), 0 when there is none.
char soleLetter(const MExpression& e)
{
    int count = 0;
    char letters[64] = {};
    if (e.variableCount(true, true) != 1)
        return 0;
    e.collectVariableLetters(&count, letters, true, true);
    return count >= 1 ? letters[0] : 0;
}

// Whether e leaves the real numbers at the value of the letter: an even root of a negative
// radicand, or a logarithm of an argument that is not positive (or to a base that is not).
bool leavesRealDomain(const MExpression& e, char letter, const MExpression& value)
{
    const auto valueOf = [&](const MExpression& part, double* out) {
        MExpression copy(part);
        copy.substitute(letter, value, 0);
        return copy.approximate(out, 0, 0.0);
    };
    const MOperandList& operands = e.operands();
    if (e.kind() == KindRoot && operands.count() == 2 && operands.at(1)->variableCount(true, true) > 0) {
        double index = 0.0;
        double radicand = 0.0;
        if (operands.at(0)->approximate(&index, 0, 0.0) && std::fmod(index, 2.0) == 0.0
            && valueOf(*operands.at(1), &radicand) && radicand < -1e-12)
            return true;
    }
    if (e.kind() == KindLog && operands.count() == 2) {
        double argument = 0.0;
        if (operands.at(1)->variableCount(true, true) > 0 && valueOf(*operands.at(1), &argument) && argument <= 0.0)
            return true;
        double base = 0.0;
        if (operands.at(0)->variableCount(true, true) > 0 && valueOf(*operands.at(0), &base)
            && (base <= 0.0 || base == 1.0))
            return true;
    }
    for (const MExpression* operand : operands) {
        if (leavesRealDomain(*operand, letter, value))
            return true;
    }
    return false;
}

// Whether every part of e that holds the variable is defined for all real values except at the
// zeros of denominators (which the undefined values take care of). An even root, a logarithm,
// a power of the variable with another exponent than a whole number, tan, sec, csc, cot and the
// inverse functions other than arctan restrict it to less than that.
bool definedForAllReals(const MExpression& e)
{
    if (e.variableCount(true, true) == 0)
        return true;
    switch (e.kind()) {
    case KindTerm:
    case KindSum:
    case KindProduct:
    case KindQuotient:
    case KindAbsoluteValue:
    case KindSin:
    case KindCos:
    case KindArctan:
        break;
    case KindPower: {
        if (e.operands().count() != 2)
            return false;
        const MExpression& base = *e.operands().at(0);
        const MExpression& exponent = *e.operands().at(1);
        double k = 0.0;
        if (base.variableCount(true, true) > 0
            && !(exponent.variableCount(true, true) == 0 && exponent.approximate(&k, 0, 0.0) && k >= 0.0
                 && k == std::floor(k)))
            return false;
        break;
    }
    case KindRoot: {
        double index = 0.0;
        if (e.operands().count() != 2 || !e.operands().at(0)->approximate(&index, 0, 0.0)
            || index != std::floor(index) || std::fmod(index, 2.0) == 0.0)
            return false;
        break;
    }
    default:
        return false;
    }
    for (const MExpression* operand : e.operands()) {
        if (!definedForAllReals(*operand))
            return false;
    }
    return true;
}

// Whether left = right holds around two or more of a spread of sample points, each with a point on
// either side of it: its solutions then fill an interval (|x − 3| = x − 3 for x ≥ 3, √x = √x for
// x ≥ 0), which no solution set lists. A root that happens to be a sample point holds there alone.
bool holdsOnAnInterval(const MExpression& left, const MExpression& right, char letter)
{
    static const double samples[] = {-1013.3, -123.7, -37.1, -7.3, -3.1, -1.7, -0.6, 0.45,
                                     1.3,     2.6,    5.9,   11.2, 37.1, 123.7, 1013.3};
    const auto holdsAt = [&](double x) {
        double l = 0.0;
        double r = 0.0;
        return left.approximate(&l, letter, x) && right.approximate(&r, letter, x) && std::isfinite(l)
               && std::isfinite(r) && std::fabs(l - r) <= 1e-9 * std::max({1.0, std::fabs(l), std::fabs(r)});
    };
    int holding = 0;
    for (const double x : samples) {
        const double step = 1e-3 * std::max(1.0, std::fabs(x));
        if (holdsAt(x) && holdsAt(x - step) && holdsAt(x + step) && ++holding >= 2)
            return true;
    }
    return false;
}

} // namespace

// Ranges --------------------------------------------------------------------------------------------

MSolveDomain::MSolveDomain(double low, bool lowIncluded, double high, bool highIncluded)
    : low(low), lowIncluded(lowIncluded ? 1 : 0), high(high), highIncluded(highIncluded ? 1 : 0)
{
}

void MSolveDomain::set(double low, double high, bool lowIncluded, bool highIncluded)
{
    this->low = low;
    this->high = high;
    this->lowIncluded = lowIncluded ? 1 : 0;
    this->highIncluded = highIncluded ? 1 : 0;
}

bool MSolveDomain::contains(double x) const
{
    if (x < low || (nearlyEqual(x, low) && !lowIncluded))
        return false;
    if (x > high || (nearlyEqual(x, high) && !highIncluded))
        return false;
    return true;
}

bool inDomainRange(double x, double low, bool lowIncluded, double high, bool highIncluded)
{
    return (x > low || (lowIncluded && nearlyEqual(x, low))) && (x < high || (highIncluded && nearlyEqual(x, high)));
}

bool valueInstancesInRange(MExpression value, double low, bool lowIncluded, double high, bool highIncluded,
                           MSolutionSet* out)
{
    const int variables = value.variableCount(true, true);
    if (variables > 1)
        return false;
    out->clear();

    if (variables == 0) {
        double y = 0.0;
        if (!value.approximate(&y, 0, 0.0) || !inDomainRange(y, low, lowIncluded, high, highIncluded))
            return false;
        out->addValue(value, 1);
        return true;
    }

    // A family c + p·k.
    MExpression constantPart;
    value.termsOfDegree(constantPart, 0, true, true);
    double c = 0.0;
    if (!constantPart.approximate(&c, 0, 0.0))
        return false;
    MExpression rest = value.makeDifference(constantPart);
    const double one = 1.0;
    double p = 0.0;
    if (!rest.evaluateAt(&one, &p, 0) || nearlyEqual(p, 0.0))
        return false;

    const double g = (low - c) / p;
    const double h = (high - c) / p;
    const double first = std::floor(std::min(g, h));
    const double last = std::ceil(std::max(g, h));
    if (!std::isfinite(first) || !std::isfinite(last) || last - first > maximumInstances)
        return false;
    for (int k = floorToInt(first); k <= ceilToInt(last); ++k) {
        const MExpression parameter(k);
        MExpression instance;
        value.substituteOnlyVariable(&instance, &parameter);
        instance.simplify(SIMPLIFY_STANDARD);
        double y = 0.0;
        if (instance.approximate(&y, 0, 0.0) && inDomainRange(y, low, lowIncluded, high, highIncluded))
            out->addValue(instance, 1);
    }
    return true;
}

bool MSolutionSet::restrictedTo(double low, bool lowIncluded, double high, bool highIncluded,
                                MSolutionSet* out) const
{
    if (m_kind == SOLUTION_ALL_REALS) {
        *out = *this;
        return true;
    }
    if (m_kind != SOLUTION_FINITE || !(low < high))
        return false;

    out->clear();
    MSolutionSet values(*this);
    for (int i = 0; i < values.count(); ++i) {
        MExpression value;
        if (!values.valueAt(i, &value))
            continue;
        MSolutionSet instances(*out);
        instances.clear();
        valueInstancesInRange(value, low, lowIncluded, high, highIncluded, &instances);
        out->unite(instances);
    }
    return true;
}

bool MSolutionSet::restrictToDomain(double low, bool lowIncluded, double high, bool highIncluded)
{
    MSolutionSet restricted;
    if (!restrictedTo(low, lowIncluded, high, highIncluded, &restricted))
        return false;
    *this = restricted;
    return true;
}

// Solving --------------------------------------------------------------------------------------------

bool MBinaryRelation::solve(MSolutionSet* out, MSolveDomain* domain, bool excludeUndefined)
{
    SolveDepth depth;
    if (depth.exceeded()) {
        out->label() = unsolvedLabel;
        return false;
    }

    MSolutionSet current;
    MSolutionSet extraneous;
    current.setTracksMultiplicities(out->tracksMultiplicities());
    extraneous.setTracksMultiplicities(out->tracksMultiplicities());

    MExpression d = m_left.makeDifference(m_right);
    if (d.variableCount(true, true) != 1)
        return false;

    out->clear();
    // A failed solve never reads "No solution.": it says that the equation holds on an interval,
    // or else that it was not solved. A set used again loses that text.
    if (out->label() == intervalLabel || out->label() == unsolvedLabel)
        out->label() = "No solution.";
    const char letter = soleLetter(d);
    const auto giveUp = [&]() {
        if (holdsOnAnInterval(m_left, m_right, letter)) {
            out->clear();
            out->label() = intervalLabel;
        } else {
            out->label() = unsolvedLabel;
        }
        return false;
    };
    d.simplify(SIMPLIFY_FACTORED);
    if (d.kind() == KindQuotient) {
        MExpression numerator;
        d.numeratorInto(numerator);
        d = std::move(numerator);
    }

    const int factorCount = d.factorCount();
    std::vector<MExpression> factors(size_t(std::max(factorCount, 1)));
    d.factorsInto(factors.data());

    for (MExpression& h : factors) {
        current.clear();
        // e, π and ln 5 are numbers here: x − e² is linear.
        const int degree = h.solvingDegree();
        if (degree == 0)
            continue;
        if (degree == 1) {
            if (!h.solveLinear(&current))
                return giveUp();
            out->unite(current);
            continue;
        }
        if (degree == 2) {
            if (!h.solveQuadratic(&current))
                return giveUp();
            out->unite(current);
            continue;
        }
        if (degree >= 3 && h.kind() == KindTerm) {
            out->addValue(MExpression::zero, degree);
            continue;
        }
        if (degree >= 3 && h.termCount() == 2) {
            if (!h.solveBinomial(&current))
                return giveUp();
            out->unite(current);
            continue;
        }

        int solved = 0;
        if (h.containsKind(KindLog, true)) {
            solved = h.solveLogEquation(&current);
        } else if (h.containsKind(KindPower, true)) {
            solved = h.solvePowerEquation(&current);
        } else if (h.containsKind(KindRoot, true)) {
            solved = h.solveRadical(&current);
        } else if (h.containsKind(KindAbsoluteValue, true)) {
            solved = h.solveAbsoluteValue(&current);
        } else if (h.containsTrigFunction()) {
            if (!h.solveTrigonometric(&current, m_left.angleUnit() == AngleDegrees))
                return giveUp();
            if (domain) {
                current.restrictToDomain(domain->low, domain->lowIncluded != 0, domain->high,
                                         domain->highIncluded != 0);
                findExtraneousSolutions(current, &extraneous);
                current.subtract(extraneous);
            }
            out->unite(current);
            continue;
        } else {
            return giveUp();
        }
        // A set other than a finite one cannot be checked by substitution: |x| = x gives all reals
        // for one branch, yet holds only for x ≥ 0.
        if (!solved || current.kind() != SOLUTION_FINITE)
            return giveUp();
        findExtraneousSolutions(current, &extraneous);
        current.subtract(extraneous);
        out->unite(current);
    }

    if (MExpression::isEquivalent(d, MExpression::zero)) {
        // √x = √x holds for x ≥ 0 only, which a solution set cannot express.
        if (!definedForAllReals(m_left) || !definedForAllReals(m_right))
            return giveUp();
        out->setKind(SOLUTION_ALL_REALS);
    }

    if (excludeUndefined) {
        MExpression left(m_left);
        MExpression right(m_right);
        MSolutionSet undefined;
        MSolutionSet undefinedRight;
        left.undefinedValues(&undefined, nullptr);
        right.undefinedValues(&undefinedRight, nullptr);
        undefined.unite(undefinedRight);
        out->subtract(undefined);
    }
    return true;
}

bool MEquation::solve(MSolutionSet* out, MSolveDomain* domain, bool excludeUndefined)
{
    return MBinaryRelation::solve(out, domain, excludeUndefined);
}

bool MBinaryRelation::findExtraneousSolutions(const MSolutionSet& candidates, MSolutionSet* out)
{
    out->clear();
    if (candidates.kind() != SOLUTION_FINITE)
        return false;
    const char letter = soleLetter(MExpression::makeSum(m_left, m_right));
    if (letter == 0)
        return false;

    MSolutionSet values(candidates);
    for (int i = 0; i < values.count(); ++i) {
        MExpression value;
        if (!values.valueAt(i, &value))
            continue;
        MExpression left(m_left);
        MExpression right(m_right);
        left.substitute(letter, value, 0);
        right.substitute(letter, value, 0);
        if (leavesRealDomain(m_left, letter, value) || leavesRealDomain(m_right, letter, value)) {
            out->addValue(value, 1);
            continue;
        }
        double l = 0.0;
        double r = 0.0;
        const bool numeric = left.approximate(&l, 0, 0.0) && right.approximate(&r, 0, 0.0);
        if (MExpression::isNotEquivalent(left, right) && (!numeric || !withinTolerance(l, r, solutionTolerance)))
            out->addValue(value, 1);
    }
    return true;
}

bool MEquation::solveForVariable(char variable, MEquation* out, int simplifyMode)
{
    MExpression left(m_left);
    MExpression right(m_right);
    left.simplify(SIMPLIFY_STANDARD);
    right.simplify(SIMPLIFY_STANDARD);

    // Cross-multiplication: nL·dR = dL·nR.
    MExpression numeratorL(left);
    MExpression denominatorL(1);
    MExpression numeratorR(right);
    MExpression denominatorR(1);
    if (left.kind() == KindQuotient) {
        left.numeratorInto(numeratorL);
        left.denominatorInto(&denominatorL);
    }
    if (right.kind() == KindQuotient) {
        right.numeratorInto(numeratorR);
        right.denominatorInto(&denominatorR);
    }
    MExpression g = MExpression::makeProduct(numeratorL, denominatorR)
                        .makeDifference(MExpression::makeProduct(denominatorL, numeratorR));
    g.simplify(SIMPLIFY_STANDARD);
    if (!g.usesVariable(variable))
        return false;
    if (g.kind() == KindSum) {
        for (const MExpression* operand : g.operands()) {
            if (operand->kind() != KindTerm)
                return false;
        }
    } else if (g.kind() != KindTerm) {
        return false;
    }

    MExpression withVariable;
    MExpression rest;
    if (!g.splitByVariable(variable, &withVariable, &rest))
        return false;

    // withVariable = variable^k · F.
    const MTerm divisor = isSpecialCode(variable) ? MTerm(int(variable), 1, 1) : MTerm(variable, 1);
    MExpression factor;
    if (!withVariable.divideByTerm(divisor, &factor))
        return false;
    int k = 1;
    MExpression next;
    while (k < 1000 && factor.usesVariable(variable) && factor.divideByTerm(divisor, &next)) {
        factor = std::move(next);
        ++k;
    }
    if (factor.usesVariable(variable))
        return false;

    MExpression value = MExpression::makeQuotient(rest, factor);
    value.simplify(simplifyMode);
    MExpression power = MExpression::makePower(variableExpression(variable), MExpression(k));
    power.simplify(SIMPLIFY_STANDARD);
    *out = MEquation(power, value);
    return true;
}

bool MInequality::isolateVariable(MInequality* out)
{
    MExpression d = m_left.makeDifference(m_right);
    if (d.variableCount(true, true) != 1)
        return false;
    const char letter = soleLetter(d);
    if (letter == 0)
        return false;
    d.simplify(SIMPLIFY_STANDARD);

    if (d.kind() == KindQuotient) {
        MExpression denominator;
        d.denominatorInto(&denominator);
        if (denominator.variableCount(true, true) > 0)
            return false;
        MExpression numerator;
        d.numeratorInto(numerator);
        d = std::move(numerator);
    }
    if (d.polynomialDegree(false, false) != 1)
        return false;

    MSolutionSet roots;
    const int result = d.solveLinear(&roots);
    MExpression value;
    if (result == 0 || !roots.valueAt(0, &value))
        return false;
    *out = MInequality(variableExpression(letter), m_relation, value);
    if (result == 2)
        out->reverseRelation();
    return true;
}
