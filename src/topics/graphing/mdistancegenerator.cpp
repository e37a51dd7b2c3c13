/*
 * Makes questions that ask for the distance between two points, written as ordered pairs or drawn
 * as a segment on a graph. generateQuestion draws points through makePoints until the finished
 * distance is usable, records them as the question's identity, then fills four wrong choices,
 * first from typical mistakes and then from the distances of other random points. The right answer
 * and the wrong ones pass through finished and tooLarge, so they share one form and one size
 * limit. Each random retry draws on the same m_attempts budget, restarted once per question, which
 * keeps the loops finite.
 */
#include "mdistancegenerator.h"

#include "choiceforms.h"
#include "exactvalues.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "morderedpair.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "pointpairs.h"
#include "randomexpressionpickers.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A square-free radicand from 2 to range; false when the attempts ran out.
bool distanceRadicand(int range, MAttemptBudget& attempts, int* out)
{
    // A radicand with a square factor is drawn again, because its root would shorten: 8 is
    // rejected since √8 is 2√2, while 6 stays.
    do {
        if (!attempts.next())
            return false;
        *out = randomInt(2, std::max(2, range));
    } while (largestSquareDivisor(*out) != 1);
    return true;
}

MExpression distanceAbs(const MExpression& e)
{
    MExpression result;
    MExpression::absoluteValueOf(result, e);
    return result;
}

MExpression distanceSquare(const MExpression& e)
{
    return MExpression::makePower(e, MExpression(2));
}

MExpression distanceRoot(const MExpression& radicand)
{
    MExpression root;
    MExpression::makeRoot(&root, MExpression(2), radicand);
    return root;
}

// Indexed by number format 0 to 2; format 3 has no title here, so the index must be checked before
// use.
const char* const distanceTitles[] = {"Using The Distance Formula with Integers",
                                      "Using The Distance Formula with Fractions",
                                      "Using The Distance Formula with Decimals"};

} // namespace

// Only these two fields are limited. A size index outside the table is handled by
// distanceCoordinateRange, which falls back to a fixed bound.
void MDistanceSettings::clamp()
{
    p_nAnswerForm = std::clamp(p_nAnswerForm, 0, 1);
    p_nComplexity = std::clamp(p_nComplexity, 0, 1);
}

int distanceCoordinateRange(int sizeIndex, int numberFormat)
{
    // Fractions stop growing at 14: index 8 gives 50 for integers but 14 for fractions.
    if (numberFormat == 1 && sizeIndex > 6)
        return 14;
    static constexpr int limits[] = {2, 4, 6, 8, 10, 12, 14, 20, 50, 100, 500};
    return sizeIndex >= 0 && sizeIndex <= 10 ? limits[sizeIndex] : 13;
}

VELTO_IMPLEMENT_SERIAL(MDistanceGenerator, "CObject", 1)

MDistanceGenerator::MDistanceGenerator()
{
    m_directions = "Find the distance between each pair of points.";
    m_description = "Using the Distance Formula";
}

MDistanceGenerator::~MDistanceGenerator() = default;

void MDistanceGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    if (ar.isStoring()) {
        serializeFields(ar, ArchiveVersion,
                        {&p_bMultipleChoice, &p_nSize, &p_nNumberFormat, &p_nAnswerForm, &p_nComplexity});
        return;
    }
    // Version 3 added the complexity; version 1 stored fractions and decimals the other way round.
    const int version =
        serializeFields(ar, ArchiveVersion, {&p_bMultipleChoice, &p_nSize, &p_nNumberFormat, &p_nAnswerForm});
    p_nComplexity = version >= 3 ? ar.readInt32() : 0;
    // Subtracting from 3 swaps 1 and 2, and the condition leaves 0 and 3 as they are.
    if (version == 1 && (p_nNumberFormat == 1 || p_nNumberFormat == 2))
        p_nNumberFormat = 3 - p_nNumberFormat;
    settingsLoaded();
}

int MDistanceGenerator::coordinateRange() const
{
    return distanceCoordinateRange(current().p_nSize, current().p_nNumberFormat);
}

// Brings a value into the form the answer setting asks for. Rounded, √13 = 3.605… becomes 3.6; a
// value with no finite approximation is returned unrounded. Exact values are simplified instead.
MExpression MDistanceGenerator::finished(const MExpression& value) const
{
    MExpression e(value);
    if (current().p_nAnswerForm == 1) {
        double v = 0.0;
        if (e.approximate(&v, 0, 0.0) && std::isfinite(v))
            return MExpression(MTerm(MNumber(roundToSubdivision(v, 10))));
        return e;
    }
    e.simplify(SIMPLIFY_STANDARD);
    e.randomlyMixQuotients(100);
    return e;
}

// The limit follows the size setting even for graph questions: size index 3 means coordinates up
// to 8 and a limit of 80.
bool MDistanceGenerator::tooLarge(const MExpression& value) const
{
    // A value the engine could not work out exactly (an overflowing fraction) is no answer either.
    return !value.isWellFormed() || value.exceedsMagnitude(10.0 * coordinateRange());
}

bool MDistanceGenerator::makePoints(MOrderedPair* p1, MOrderedPair* p2, int record[6], bool noGraph)
{
    const MDistanceSettings& st = current();
    // Callers reuse the record and this object keeps the last graph, so both are cleared first;
    // slots that the chosen branch does not fill stay 0.
    std::fill(record, record + 6, 0);
    m_pGraph.reset();
    if (st.p_nComplexity == 1) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        for (;;) {
            if (!m_attempts.next())
                return false;
            x1 = randomInt(-5, 5);
            y1 = randomInt(-5, 5);
            x2 = randomInt(-5, 5);
            y2 = randomInt(-5, 5);
            // The squared distance is enough to reject identical points (0) and neighbours one
            // unit apart (1) without taking a root. For (1, 2) and (4, 6) it is 9 + 16 = 25.
            const int d2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
            if (d2 == 0 || d2 == 1)
                continue;
            if (!m_bAllowAxisAligned && (x1 == x2 || y1 == y2))
                continue;
            break;
        }
        *p1 = MOrderedPair(MExpression(x1), MExpression(y1));
        *p2 = MOrderedPair(MExpression(x2), MExpression(y2));
        if (!noGraph)
            m_pGraph.reset(newSegmentGraph(x1, y1, x2, y2));
        record[0] = x1;
        record[1] = y1;
        record[2] = x2;
        record[3] = y2;
        // Marks the graph variant, so its identity differs from that of a written pair with the
        // same coordinates, which has 0 in this slot.
        record[4] = 1;
        return true;
    }
    const int range = coordinateRange();
    for (;;) {
        if (!m_attempts.next())
            return false;
        MExpression x1, y1, x2, y2;
        if (st.p_nNumberFormat <= 2) {
            const int kind = numberKindFromThreeWayOption(st.p_nNumberFormat);
            randomNumberExpressionWithValue(x1, -range, range, kind, record[0]);
            randomNumberExpressionWithValue(y1, -range, range, kind, record[1]);
            randomNumberExpressionWithValue(x2, -range, range, kind, record[2]);
            randomNumberExpressionWithValue(y2, -range, range, kind, record[3]);
            record[4] = 0;
            record[5] = 0;
        } else {
            // One radicand r serves both x values, because roots of the same number combine: 3√2 -
            // √2 = 2√2, whose square is the whole number 8. The second value is drawn again while
            // it equals the first, so this difference cannot vanish.
            int r = 2;
            if (!distanceRadicand(range, m_attempts, &r))
                return false;
            randomSquareRoot(x1, record[0], record[1], 100, chance(80), range, 0, r, 1);
            do {
                if (!m_attempts.next())
                    return false;
                randomSquareRoot(x2, record[2], record[3], 100, chance(1), range, 0, r, 1);
            } while (MExpression::isEquivalent(x1, x2));
            // The other coordinate is either a second pair of roots with a radicand of its own or
            // a pair of integers. Equal integers are not drawn again here; the check for
            // axis-aligned points after the branches deals with them.
            if (chance(30)) {
                int r2 = 2;
                if (!distanceRadicand(range, m_attempts, &r2))
                    return false;
                randomSquareRoot(y1, record[4], record[5], 100, chance(80), range, 0, r2, 1);
                int unusedCode = 0;
                int unusedValue = 0;
                do {
                    if (!m_attempts.next())
                        return false;
                    randomSquareRoot(y2, unusedCode, unusedValue, 100, true, range, 0, r2, 1);
                } while (MExpression::isEquivalent(y1, y2));
            } else {
                randomNumberExpressionWithValue(y1, -range, range, RandomInteger, record[4]);
                randomNumberExpressionWithValue(y2, -range, range, RandomInteger, record[5]);
            }
            // Exchanging both points' coordinates together leaves the distance unchanged and lets
            // the roots appear in y as well as in x.
            if (chance(50)) {
                std::swap(x1, y1);
                std::swap(x2, y2);
            }
        }
        if (!m_bAllowAxisAligned && (MExpression::isEquivalent(x1, x2) || MExpression::isEquivalent(y1, y2)))
            continue;
        *p1 = MOrderedPair(x1, y1);
        *p2 = MOrderedPair(x2, y2);
        return true;
    }
}

namespace {

// The places of a value printed as one decimal; 0 for anything else.
int distanceDecimalPlaces(const MExpression& value)
{
    const choiceforms::NumberForm form = choiceforms::printedForm(value);
    return form.kind == choiceforms::NumberForm::Decimal ? form.places : 0;
}

} // namespace

MExpQuestion* MDistanceGenerator::generateQuestion()
{
    const MDistanceSettings& st = current();
    m_attempts.restart();
    // Drawn once per question and read by each makePoints call, so the points behind the wrong
    // answers follow the same rule as the real pair.
    m_bAllowAxisAligned = chance(6);
    MOrderedPair p1;
    MOrderedPair p2;
    int record[6] = {};
    MExpression answer;
    double distanceValue = 0.0;
    for (;;) {
        if (!m_attempts.next() || !makePoints(&p1, &p2, record, false)) {
            m_pGraph.reset();
            return m_attempts.cannotMakeQuestion("MDistanceGenerator");
        }
        MExpression distance;
        distanceExpression(&distance, p1, p2);
        answer = finished(distance);
        // distanceValue keeps the distance before rounding; the wrong choices are compared with it
        // later.
        if (!tooLarge(answer) && distance.approximate(&distanceValue, 0, 0.0))
            break;
    }
    MMathList math;
    if (m_pGraph) {
        math.append(MMathObject(static_cast<const MShape&>(*m_pGraph)));
        m_pGraph.reset();
    } else {
        math.append(MMathObject(p1));
        math.append(MMathObject(",  "));
        math.append(MMathObject(p2));
    }
    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, record[0], record[1], record[2], record[3], record[4], record[5]);
    // The identity constants must be set before this test. A repeat returns null too, and the
    // unique_ptr frees the unfinished question.
    if (dropsRepeat(*question))
        return nullptr;
    question->setPrompt("Find the distance: ");
    if (st.p_nNumberFormat >= 0 && st.p_nNumberFormat <= 2)
        m_description = distanceTitles[st.p_nNumberFormat];
    // Comes after the title by number format so that the graph title replaces it.
    if (st.p_nComplexity == 1)
        m_description = "Using The Distance Formula with a Graph";
    m_directions = st.p_nAnswerForm == 0 ? "Find the distance between each pair of points."
                                         : "Find the distance between each pair of points.  Round your answer to "
                                           "the nearest tenth, if necessary.";
    question->setQuestionMath(math);
    question->setChoice(0, MMathObject(answer), 1);

    // A decimal answer prints its twelve digits: a wrong decimal with more places is rounded to
    // the answer's, so that no choice stands out by its length.
    const int answerPlaces = distanceDecimalPlaces(answer);
    // Choice 0 holds the right answer, so q is the next free slot from 1 to 4. It advances only
    // when setChoice accepts the candidate, so a refused one leaves the slot open.
    int q = 1;
    const auto offer = [&](const MExpression& value) {
        if (q >= 5)
            return;
        MExpression candidate = finished(value);
        double decimal = 0.0;
        if (answerPlaces > 0 && distanceDecimalPlaces(candidate) > answerPlaces && candidate.approximate(&decimal, 0, 0.0))
            candidate = MExpression(MTerm(MNumber(roundToPlaces(decimal, answerPlaces))));
        double v = 0.0;
        if (tooLarge(candidate) || (candidate.approximate(&v, 0, 0.0) && v == 0.0))
            return;
        // Another distance of the same size is a second answer, though it may print otherwise
        // (a decimal beside the answer's root).
        double unfinished = 0.0;
        if (!value.approximate(&unfinished, 0, 0.0)
            || std::abs(unfinished - distanceValue) <= 1e-12 * std::max(1.0, std::abs(distanceValue)))
            return;
        if (question->setChoice(q, MMathObject(candidate), 0))
            ++q;
    };
    const MExpression& x1 = p1.x();
    const MExpression& y1 = p1.y();
    const MExpression& x2 = p2.x();
    const MExpression& y2 = p2.y();
    // The first mistake forgets to square the differences, the second subtracts within each point.
    // For (1, 2) and (4, 6), whose distance is 5, they give √(3 + 4) = √7 and √(1 + 2) = √3. With
    // exact square-root coordinates they could put roots under a root, so they are left out.
    if (!(st.p_nNumberFormat > 2 && st.p_nAnswerForm == 0)) {
        offer(distanceRoot(
            MExpression::makeSum(distanceAbs(x2.makeDifference(x1)), distanceAbs(y2.makeDifference(y1)))));
        offer(distanceRoot(
            MExpression::makeSum(distanceAbs(x1.makeDifference(y1)), distanceAbs(x2.makeDifference(y2)))));
    }
    // Adding coordinates instead of subtracting them gives √(25 + 64) = √89 for the same points;
    // taking the difference of those squares gives √39. Each is offered only some of the time, so
    // the set of mistakes varies.
    const MExpression xSumSquared = distanceSquare(MExpression::makeSum(x2, x1));
    const MExpression ySumSquared = distanceSquare(MExpression::makeSum(y2, y1));
    if (chance(80))
        offer(distanceRoot(MExpression::makeSum(xSumSquared, ySumSquared)));
    if (chance(80))
        offer(distanceRoot(distanceAbs(xSumSquared.makeDifference(ySumSquared))));
    // Remaining slots take distances between freshly drawn points. The separate scratch record
    // leaves the question's own alone, and no graph is built, as only the distance is wanted.
    // makePoints also clears m_pGraph, so the question's graph must have been added by now.
    while (q < 5) {
        MOrderedPair s1;
        MOrderedPair s2;
        int scratch[6] = {};
        if (!m_attempts.next() || !makePoints(&s1, &s2, scratch, true))
            return m_attempts.cannotMakeQuestion("MDistanceGenerator");
        MExpression distance;
        distanceExpression(&distance, s1, s2);
        offer(distance);
    }
    question->shuffleChoices(1);
    return question.release();
}
