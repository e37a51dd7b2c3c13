/*
 * Builds the two sides of an equation by drawing random expressions and keeping a pair only when
 * its solution suits the question. Usually a number s is drawn first and put into side A, and B is
 * then made to take the same value there, so s is a solution by construction. Two distributions on
 * both sides work the other way: the sides are drawn freely and their solution is tested
 * afterwards. One attempt budget is shared by nested loops and helpers, which is what ends them.
 * Failed draws overwrite the outputs and the record, so these count only after a true return.
 */
#include "multistepsidebuilders.h"

#include "mattemptbudget.h"
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "msolutionset.h"
#include "randomexpressionpickers.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

// |value| truncated toward zero; false when the expression has no value.
bool multiStepMagnitude(const MExpression& e, double* out)
{
    // No variable is supplied here, so callers pass expressions that should already be constants.
    // Truncation makes limits looser than they look: 20.9 counts as 20 and passes a limit of 20,
    // while 21 does not.
    double v = 0.0;
    if (!e.approximate(&v, 0, 0.0) || !std::isfinite(v))
        return false;
    *out = std::fabs(std::trunc(v));
    return true;
}

// The result is left unsimplified; callers simplify it once it is part of a difference or has
// become side B.
MExpression multiStepAt(const MExpression& e, const MExpression& value)
{
    MExpression out;
    e.substituteOnlyVariable(&out, &value);
    return out;
}

MExpression multiStepDifference(const MExpression& a, const MExpression& b, int mode)
{
    MExpression d = a.makeDifference(b);
    d.simplify(mode);
    return d;
}

bool multiStepHasVariable(const MExpression& e)
{
    return e.variableCount(true, true) > 0;
}

// The variable is ruled out first, so an expression that still holds one is never taken for zero.
bool multiStepIsZero(const MExpression& e)
{
    return !multiStepHasVariable(e) && e.equalsInteger(0);
}

// side + n, restructured.
void multiStepAddTo(MExpression* side, const MExpression& n, int mode)
{
    *side = MExpression::makeSum(*side, n);
    side->simplify(mode);
}

MExpression multiStepLinear(const MExpression& v, int form, int range, int* record, int kind)
{
    MExpression out;
    randomLinearExpressionOfForm(out, v, form, range, record, kind, false, false, false);
    return out;
}

// Takes the first character of the plain text, so v has to be the bare variable and not a product
// such as 2x.
char multiStepLetter(const MExpression& v)
{
    MExpression copy(v);
    return copy.toPlainText().charAt(0);
}

// A side drawn to be paired with sides of the other kind: its values at 0 and 1 (known: it has
// them) and the coefficients its draw reports.
struct MultiStepCandidate
{
    MExpression side;
    MultiStepRecord record = {};
    double at0 = 0.0;
    double at1 = 0.0;
    bool known = false;
};

// Two sample values fix a linear side completely: at0 is its constant and at1 - at0 its slope. The
// later pair test can then run on doubles without touching the expressions.
MultiStepCandidate multiStepCandidate(const MExpression& v, char letter, int form, int range, int kind)
{
    MultiStepCandidate c;
    c.side = multiStepLinear(v, form, range, c.record, kind);
    c.known = c.side.approximate(&c.at0, letter, 0.0) && c.side.approximate(&c.at1, letter, 1.0);
    return c;
}

// Whether the solution of a = b, worked out in doubles, is sure to fail the exact checks: larger
// than bound, or (decimals) off the grid of thousandths by far more than rounding. The exact
// solving costs many times more and most decimal draws fail it; when the doubles cannot tell (no
// values, no clear slope), the exact checks decide.
bool multiStepSolutionSurelyFails(const MultiStepCandidate& a, const MultiStepCandidate& b, double bound,
                                  bool decimals)
{
    if (!a.known || !b.known)
        return false;
    // Setting the two lines equal gives x = (b0 - a0) / (slope a - slope b). For 2x + 3 = 5x the
    // values are 3, 5 and 0, 5, so the slope is 2 - 5 = -3 and x = (0 - 3) / -3 = 1. A slope near
    // 0 means there may be no single solution, which is left to the exact check.
    const double slope = (a.at1 - a.at0) - (b.at1 - b.at0);
    if (!std::isfinite(slope) || std::fabs(slope) < 1e-6)
        return false;
    const double x = (b.at0 - a.at0) / slope;
    if (!std::isfinite(x))
        return false;
    // The exact check drops |x| truncated above bound, i.e. |x| >= floor(bound) + 1.
    if (std::fabs(x) >= (std::floor(bound) + 1.0) * (1.0 + 1e-9))
        return true;
    // A solution of 0.125 gives 125 and goes on to the exact check; 1/3 gives 333.33, is a third
    // off the grid and is dropped. The tolerance of 1e-4 absorbs rounding in the doubles.
    const double thousandths = x * 1000.0;
    return decimals && std::fabs(thousandths - std::round(thousandths)) > 1e-4;
}

// Whether a = b has one solution a question of two distributions shows: the sides differ in the
// variable, and the solution is whole for integers, of size at most 2 × range, and of at most three
// places for decimals.
bool multiStepSolutionFits(const MExpression& a, const MExpression& b, int range, int kind)
{
    // A difference of degree 0 has lost the variable, so the equation would be true for every
    // number or for none.
    MExpression e = multiStepDifference(a, b, SIMPLIFY_STANDARD);
    if (e.polynomialDegree(false, false) == 0)
        return false;
    MSolutionSet roots;
    MExpression solution(1);
    if (e.solveLinear(&roots) != 0 && roots.valueAt(0, &solution))
        solution.simplify(SIMPLIFY_STANDARD);
    else
        solution = MExpression(1);
    if (kind == RandomInteger && solution.kind() != KindTerm)
        return false;
    double size = 0.0;
    if (!multiStepMagnitude(solution, &size) || size > 2.0 * range)
        return false;
    return kind != RandomDecimal || solution.maxDecimalPlaces() <= 3;
}

// Sides with the variable on both, of two distributions (80 %: A a scaled binomial, alone or with
// a term, beside B of either kind; else two scaled binomials beside like terms), whose solution
// fits. Among fractions and decimals few pairs do, and drawing a side costs far more than judging
// a pair in doubles: each side drawn is paired with every side of the other kind drawn before it,
// up to a pool of MultiStepPool each for one choice of forms.
bool multiStepPairedSides(const MExpression& v, int range, int kind, MExpression* a, MExpression* b, int* record,
                          MAttemptBudget& attempts)
{
    constexpr size_t MultiStepPool = 16;
    const char letter = multiStepLetter(v);
    // Runs the cheap test in doubles before the exact one, and writes the outputs only for a pair
    // that passes both. The whole first record is copied before slots 4 and 5 are replaced by the
    // second side's values; the reverse order would lose them.
    const auto fits = [&](const MultiStepCandidate& first, const MultiStepCandidate& second) {
        if (multiStepSolutionSurelyFails(first, second, 2.0 * range, kind == RandomDecimal)
            || !multiStepSolutionFits(first.side, second.side, range, kind))
            return false;
        *a = first.side;
        *b = second.side;
        std::copy(std::begin(first.record), std::end(first.record), record);
        record[4] = second.record[0];
        record[5] = second.record[1];
        return true;
    };
    for (;;) {
        // The forms are chosen once per pool so that every first side may be paired with every
        // second. A full pool has cost 32 attempts and judged 16 × 16 = 256 pairs; then both lists
        // are dropped and the forms are chosen anew.
        const bool binomials = chance(80);
        std::vector<MultiStepCandidate> firsts;
        std::vector<MultiStepCandidate> seconds;
        while (firsts.size() < MultiStepPool) {
            if (!attempts.next())
                return false;
            firsts.push_back(multiStepCandidate(v, letter, binomials ? (chance(60) ? 1 : 2) : 3, range, kind));
            for (const MultiStepCandidate& second : seconds) {
                if (fits(firsts.back(), second))
                    return true;
            }
            if (!attempts.next())
                return false;
            seconds.push_back(multiStepCandidate(v, letter, binomials ? randomInt(1, 2) : 0, range, kind));
            // The first side just added is included here, so each pair is judged exactly once,
            // when its later member arrives.
            for (const MultiStepCandidate& first : firsts) {
                if (fits(first, seconds.back()))
                    return true;
            }
        }
    }
}

} // namespace

int rangeFromSizeSlider(int position)
{
    static const int ranges[] = {3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 20, 40, 75, 100};
    return position >= 0 && position <= 13 ? ranges[position] : 13;
}

bool buildMatchingSide(MExpression* side, int range, int kind, const MExpression& v, const MExpression& s,
                       const MExpression& aAtS, int* record, double boundFactor, bool alwaysTerm,
                       MAttemptBudget& attempts)
{
    // False can mean that 11 sides failed or that the budget ran out. Callers that want to go on
    // with another s must tell the two apart, by spent() or by their own next attempt.
    for (int attempt = 1; attempt <= 11; ++attempt) {
        if (!attempts.next())
            return false;
        if (chance(70) || alwaysTerm) {
            MExpression n;
            randomNumberExpressionWithValue(n, -range, range, kind, record[0], true);
            *side = MExpression::makeProduct(n, v);
            side->simplify(SIMPLIFY_STANDARD);
            side->pullCoefficientsOutOfQuotients(0);
        } else {
            randomLikeTermsExpression(*side, v, range, kind, record, true);
        }
        // k is the gap between the sides at s. If A is 11 at s = 2 and the side is 3v, then k = 11
        // - 6 = 5, and 3v + 5 or 5 + 3v meets A there. A gap of 0 is not added, which avoids a
        // stray zero term.
        MExpression k = aAtS.makeDifference(multiStepAt(*side, s));
        k.simplify(SIMPLIFY_STANDARD);
        double size = 0.0;
        if (!multiStepMagnitude(k, &size) || size > range * boundFactor)
            continue;
        if (!multiStepIsZero(k))
            *side = chance(70) ? MExpression::makeSum(k, *side) : MExpression::makeSum(*side, k);
        side->simplify(SIMPLIFY_TIDY);
        return true;
    }
    return false;
}

bool buildSidesNoDistributing(const MExpression& v, int range, int kind, bool bothSides, bool includeSpecial,
                              MExpression* a, MExpression* b, int* record, MAttemptBudget& attempts)
{
    // About one question in ten is special when this is allowed. The choice is made once, before
    // the loop, so rejected draws do not shift that share.
    const bool special = includeSpecial && chance(10);
    const bool wantContradiction = chance(50);
    for (;;) {
        if (!attempts.next())
            return false;
        if (bothSides) {
            if (chance(60))
                randomBinomial(*a, v, range, kind, record[0], record[1], 35);
            else
                randomLikeTermsExpression(*a, v, range, kind, record, true);
            // B's values are collected apart because the helpers write from slot 0 and would
            // overwrite A's. They move to slots 3 to 5 once B is accepted.
            MultiStepRecord own = {};
            // A is kept while s is redrawn, until some B can be matched to it.
            for (;;) {
                if (!attempts.next())
                    return false;
                MExpression s;
                randomNumberExpression(s, -range, range, kind);
                if (buildMatchingSide(b, range, kind, v, s, multiStepAt(*a, s), own, 2.0, false, attempts))
                    break;
            }
            record[3] = own[0];
            record[4] = own[1];
            record[5] = own[2];
        } else {
            randomLikeTermsExpression(*a, v, range, kind, record, true);
            double size = 0.0;
            // B is A's value at s, so s solves the equation. With range 10, a value of 30.9 counts
            // as 30 and is kept, while 31 brings a new s.
            do {
                if (!attempts.next())
                    return false;
                MExpression s;
                randomNumberExpressionWithValue(s, -range, range, kind, record[4]);
                *b = multiStepAt(*a, s);
                b->simplify(SIMPLIFY_STANDARD);
            } while (!multiStepMagnitude(*b, &size) || size > 3.0 * range);
        }
        // Whether the variable survives in A - B decides the case: an ordinary question needs it
        // to remain, a special one needs it to cancel. Draws of the wrong sort start over.
        const MExpression d = multiStepDifference(*a, *b, SIMPLIFY_STANDARD);
        if (!special) {
            if (!multiStepHasVariable(d))
                continue;
            return true;
        }
        if (multiStepHasVariable(d))
            continue;
        if (wantContradiction) {
            // A nonzero constant difference is already a contradiction; only sides that are equal
            // need a number added to B.
            if (multiStepIsZero(d)) {
                MExpression n;
                randomNumberExpression(n, -range, range, kind, true);
                multiStepAddTo(b, n, SIMPLIFY_STRUCTURE);
            }
            return true;
        }
        // Adding A - B to B makes the sides equal: for A = 2x + 5 and B = 2x + 3, d is 2 and B
        // becomes 2x + 3 + 2.
        if (!multiStepIsZero(d))
            multiStepAddTo(b, d, SIMPLIFY_STRUCTURE);
        // An identity whose sides are the same tree would give itself away, so it is drawn again.
        if (a->isSameTree(*b))
            continue;
        return true;
    }
}

bool buildSidesDistributeOnce(const MExpression& v, int range, int kind, bool bothSides, bool includeSpecial,
                              MExpression* a, MExpression* b, int* record, MAttemptBudget& attempts)
{
    for (;;) {
        if (!attempts.next())
            return false;
        *a = multiStepLinear(v, chance(60) ? 1 : 2, range, record, kind);
        bool found = false;
        // One A gets up to 20 values of s before it is replaced, so an A that suits no s cannot
        // hold the loop.
        for (int draw = 0; draw < 20 && !found; ++draw) {
            if (!attempts.next())
                return false;
            MExpression s;
            randomNumberExpression(s, -range, range, kind);
            if (bothSides) {
                MultiStepRecord own = {};
                if (buildMatchingSide(b, range, kind, v, s, multiStepAt(*a, s), own, 5.0, true, attempts)) {
                    record[4] = own[0];
                    record[5] = own[1];
                    // A failed match with budget left only means that this s did not work, so the
                    // next draw tries another.
                    found = true;
                } else if (attempts.spent()) {
                    return false;
                }
            } else {
                *b = multiStepAt(*a, s);
                double size = 0.0;
                // With range 10 the truncated size must be above 100, so 100.5 is redrawn and 101
                // is kept.
                if (multiStepMagnitude(*b, &size) && size > 10.0 * range) {
                    b->simplify(SIMPLIFY_STANDARD);
                    found = true;
                }
            }
        }
        if (!found)
            continue;
        // The sides agree at s, so a difference without the variable means an identity. It is kept
        // only if special cases are allowed, and half of those get a number added to B.
        const MExpression d = multiStepDifference(*a, *b, SIMPLIFY_STANDARD);
        if (d.polynomialDegree(false, false) != 0)
            return true;
        if (!includeSpecial)
            continue;
        if (chance(50)) {
            MExpression n;
            randomNumberExpression(n, -range, range, kind, true);
            multiStepAddTo(b, n, SIMPLIFY_STANDARD);
        }
        return true;
    }
}

bool buildSidesDistributeTwice(const MExpression& v, int range, int kind, bool bothSides, bool includeSpecial,
                               MExpression* a, MExpression* b, int* record, MAttemptBudget& attempts)
{
    if (includeSpecial && chance(10))
        return buildSidesWithoutUniqueSolution(v, range, kind, bothSides, includeSpecial, a, b, record, attempts);
    for (;;) {
        if (!attempts.next())
            return false;
        if (!bothSides) {
            *a = multiStepLinear(v, 3, range, record, kind);
            bool found = false;
            for (int draw = 0; draw < 50 && !found; ++draw) {
                if (!attempts.next())
                    return false;
                MExpression s;
                randomNumberExpression(s, -range, range, kind);
                *b = multiStepAt(*a, s);
                double size = 0.0;
                if (multiStepMagnitude(*b, &size) && size <= 10.0 * range) {
                    b->simplify(SIMPLIFY_STANDARD);
                    found = true;
                }
            }
            if (!found)
                continue;
        } else if (kind != RandomInteger) {
            // Pairs from the pool need no check below, since the exact fit test has already turned
            // down sides whose difference lost the variable.
            return multiStepPairedSides(v, range, kind, a, b, record, attempts);
        } else {
            // Form 0 for B goes with form 3 for A, the one holding both distributions; otherwise
            // each side gets one of forms 1 and 2.
            int bForm = 0;
            if (chance(80)) {
                *a = multiStepLinear(v, chance(60) ? 1 : 2, range, record, kind);
                bForm = randomInt(1, 2);
            } else {
                *a = multiStepLinear(v, 3, range, record, kind);
            }
            MultiStepRecord own = {};
            *b = multiStepLinear(v, bForm, range, own, kind);
            record[4] = own[0];
            record[5] = own[1];
            if (!multiStepSolutionFits(*a, *b, range, kind))
                continue;
        }
        // This matters for the variable on one side, where A's own variable terms may have
        // cancelled.
        const MExpression d = multiStepDifference(*a, *b, SIMPLIFY_STANDARD);
        if (d.polynomialDegree(false, false) == 0)
            continue;
        return true;
    }
}

bool buildSidesWithoutUniqueSolution(const MExpression& v, int range, int kind, bool bothSides,
                                     bool /*includeSpecial*/, MExpression* a, MExpression* b, int* record,
                                     MAttemptBudget& attempts)
{
    const bool wantContradiction = chance(50);
    const char letter = multiStepLetter(v);
    // The bound starts at the range and grows with each rejection for size. It is declared outside
    // the loop, so a hard case loosens gradually and keeps what it has gained.
    double bound = range;
    double percent = 1.0;
    for (;;) {
        if (!attempts.next())
            return false;
        if (!bothSides) {
            MExpression constant;
            for (;;) {
                if (!attempts.next())
                    return false;
                *a = multiStepLinear(v, 3, range, record, kind);
                // The chance of forcing the variable out creeps from 1 % towards 100 %, reaching
                // about 10 % after 1000 draws. Early on, sides that cancel by themselves are
                // therefore preferred.
                percent += (100.0 - percent) * 0.0001;
                if (chance(int(percent))) {
                    // The derivative of a linear side is its coefficient c. Adding -c·v to A
                    // cancels the variable: with c = 4, the term -4x is added. A coefficient above
                    // the bound adds nothing but raises the bound by 10 %.
                    MExpression c(*a);
                    c.simplify(SIMPLIFY_STANDARD);
                    c.differentiate(letter);
                    c.simplify(SIMPLIFY_STANDARD);
                    double largest = 0.0;
                    if (c.largestMagnitude(&largest) && largest > bound) {
                        bound *= 1.1;
                    } else if (c.maxDecimalPlaces() < 2) {
                        MExpression term = MExpression::makeProduct(c, v);
                        term.negateAndSimplify(SIMPLIFY_STANDARD);
                        term.pullCoefficientsOutOfQuotients(0);
                        multiStepAddTo(a, term, SIMPLIFY_STRUCTURE);
                    }
                }
                constant = *a;
                constant.simplify(SIMPLIFY_STANDARD);
                if (!multiStepHasVariable(constant))
                    break;
            }
            *b = constant;
            // For an identity B stays A's simplified value; for a contradiction it is redrawn
            // until it differs from that value.
            if (wantContradiction) {
                do {
                    if (!attempts.next())
                        return false;
                    randomNumberExpression(*b, -range, range, kind);
                } while (MExpression::isEquivalent(*b, constant));
            }
        } else {
            // Sides stored under their variable's coefficient (× 1000): two sides under one key
            // differ by a constant only.
            std::unordered_map<int, MExpression> firstSides;
            std::unordered_map<int, MExpression> secondSides;
            const int aForm = 1 + pickOfThree(48, 32);
            const int bForm = aForm == 3 ? 0 : randomInt(1, 2);
            // The limit of 2.0e6 keeps the key within an int, as 2.0e6 × 1000 is 2,000,000,000,
            // just below the maximum of 2,147,483,647.
            auto keyOf = [letter](MExpression side, int* key) {
                side.simplify(SIMPLIFY_STANDARD);
                side.differentiate(letter);
                double coefficient = 0.0;
                if (!side.approximate(&coefficient, 0, 0.0) || !std::isfinite(coefficient)
                    || std::fabs(coefficient) > 2.0e6)
                    return false;
                *key = roundToInt(coefficient * 1000.0);
                return true;
            };
            // Each new side can match any stored side of the other kind, not only the one drawn
            // with it, so matches become likelier as the maps fill. The first side stored under a
            // key stays there.
            for (;;) {
                if (!attempts.next())
                    return false;
                const MExpression candidateA = multiStepLinear(v, aForm, range, record, kind);
                MultiStepRecord scratch = {};
                const MExpression candidateB = multiStepLinear(v, bForm, range, scratch, kind);
                int keyA = 0;
                int keyB = 0;
                const bool hasA = keyOf(candidateA, &keyA);
                const bool hasB = keyOf(candidateB, &keyB);
                if (hasA)
                    firstSides.try_emplace(keyA, candidateA);
                if (hasB)
                    secondSides.try_emplace(keyB, candidateB);
                if (!hasA || !hasB)
                    continue;
                if (firstSides.count(keyB)) {
                    *a = firstSides.at(keyB);
                    *b = secondSides.at(keyB);
                } else if (secondSides.count(keyA)) {
                    *a = firstSides.at(keyA);
                    *b = secondSides.at(keyA);
                } else {
                    continue;
                }
                // Keys are rounded, so coefficients 0.3333 and 0.333 share key 333. The exact
                // difference confirms that the variable really cancels.
                const MExpression d = multiStepDifference(*a, *b, SIMPLIFY_STANDARD);
                if (d.polynomialDegree(false, false) != 0)
                    continue;
                if (!wantContradiction) {
                    // An identity needs d added to B, so a large d would show up as an oversized
                    // term. Each refusal raises the bound by 5 %, for example from 10 to 10.5.
                    double largest = 0.0;
                    if (d.largestMagnitude(&largest) && largest > bound) {
                        bound *= 1.05;
                        continue;
                    }
                }
                if (wantContradiction) {
                    if (multiStepIsZero(d)) {
                        MExpression n;
                        randomNumberExpression(n, -range, range, kind, true);
                        multiStepAddTo(b, n, SIMPLIFY_STRUCTURE);
                    }
                } else if (!multiStepIsZero(d)) {
                    multiStepAddTo(b, d, SIMPLIFY_STRUCTURE);
                }
                // These sides come from the maps, so the values of the latest draw do not describe
                // them. Hashes of the two sides are recorded instead, in ascending order so that
                // swapping the sides gives the same record.
                int first = int(a->hashCode());
                int second = int(b->hashCode());
                orderAscending(first, second);
                record[0] = first;
                record[1] = second;
                for (int i = 2; i < 6; ++i)
                    record[i] = 765432;
                break;
            }
        }
        // Solving the finished equation is the final test: a contradiction must have an empty
        // solution set and an identity all real numbers. Anything else starts a new round, with
        // new forms and empty maps when both sides hold the variable.
        MEquation equation(*a, *b);
        MSolutionSet solutions;
        if (!equation.solve(&solutions, nullptr, true))
            continue;
        if (wantContradiction ? (solutions.kind() == SOLUTION_FINITE && solutions.isEmpty())
                              : solutions.kind() == SOLUTION_ALL_REALS)
            return true;
    }
}

bool buildMultiStepSides(int complexity, const MExpression& v, int range, int kind, bool bothSides,
                         bool includeSpecial, MExpression* a, MExpression* b, int* record, MAttemptBudget& attempts)
{
    switch (complexity) {
    case 1:
        return buildSidesDistributeOnce(v, range, kind, bothSides, includeSpecial, a, b, record, attempts);
    case 2:
        return buildSidesDistributeTwice(v, range, kind, bothSides, includeSpecial, a, b, record, attempts);
    default:
        return buildSidesNoDistributing(v, range, kind, bothSides, includeSpecial, a, b, record, attempts);
    }
}
