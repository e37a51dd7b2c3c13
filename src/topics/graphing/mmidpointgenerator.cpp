/*
 * Builds midpoint questions: two endpoints, shown as ordered pairs or as a segment on a plane,
 * become a question with the true midpoint and four wrong ones. generateQuestion restarts the
 * attempt budget, then makeProblem draws the endpoints and works out the answer, and
 * addDistractors makes the wrong pairs from the same endpoints. Both spend from that one budget,
 * and when it runs out the question is given up. Right and wrong pairs alike go through
 * finishedPair, so their form does not give the answer away.
 */
#include "mmidpointgenerator.h"

#include "exactvalues.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "pointpairs.h"
#include "randomexpressions.h"
#include "randomfunctions.h"

#include <algorithm>
#include <memory>

namespace {

// Works on expressions, so an odd sum such as 1 + 4 is not cut short by integer division.
MExpression midpointHalf(const MExpression& a, const MExpression& b)
{
    return MExpression::makeQuotient(MExpression::makeSum(a, b), MExpression(2));
}

const char* const midpointTitles[] = {"Using The Midpoint Formula with Integers",
                                      "Using The Midpoint Formula with Fractions",
                                      "Using The Midpoint Formula with Decimals"};

} // namespace

int midpointCoordinateRange(int sizeIndex)
{
    static constexpr int limits[] = {4, 6, 8, 10, 12, 14, 20, 40, 75, 200, 1000};
    // The 10 is the last index of the table, so a longer table needs a new bound here too.
    return sizeIndex >= 0 && sizeIndex <= 10 ? limits[sizeIndex] : 13;
}

void midpointRandomValues(int range, int kind, MExpression values[4])
{
    for (int i = 0; i < 4; ++i)
        randomNumberExpression(values[i], -range, range, kind);
}

VELTO_IMPLEMENT_SERIAL(MMidpointGenerator, "CObject", 1)

MMidpointGenerator::MMidpointGenerator()
{
    m_directions = "Set the directions dynamically.";
    m_description = "Using The Midpoint Formula";
}

MMidpointGenerator::~MMidpointGenerator() = default;

void MMidpointGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The list follows the archive's field order; moving an entry would load stored values into
    // the wrong settings.
    serializeSettings(ar, ArchiveVersion,
                      {&p_bMultipleChoice, &p_nSize, &p_nNumberFormat, &p_nAnswerForm, &p_nComplexity});
}

int MMidpointGenerator::coordinateRange() const
{
    return midpointCoordinateRange(current().p_nSize);
}

MOrderedPair MMidpointGenerator::finishedPair(const MExpression& x, const MExpression& y) const
{
    MOrderedPair pair(x, y);
    tidyCoordinatePair(&pair.x(), &pair.y(), false, current().p_nAnswerForm == 1, true);
    return pair;
}

bool MMidpointGenerator::makeProblem(MMathList* math, MOrderedPair* midpoint, MOrderedPair* p1, MOrderedPair* p2,
                                     int record[6])
{
    const MMidpointSettings& st = current();
    // Cleared first because neither branch below writes all six entries, yet all six go into the
    // question's identity.
    std::fill(record, record + 6, 0);
    *math = MMathList();
    if (st.p_nComplexity == 1) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        for (;;) {
            if (!m_attempts.next())
                return false;
            x1 = randomInt(-5, 5);
            y1 = randomInt(-5, 5);
            x2 = randomInt(-5, 5);
            y2 = randomInt(-5, 5);
            const int d2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
            // The squared distance 0 means one point twice and 1 means neighbours on the grid, and
            // both are drawn again. (2, 3) and (2, 4) give 1 and are refused; (2, 3) and (3, 4)
            // give 2 and stay.
            if (d2 != 0 && d2 != 1)
                break;
        }
        *p1 = MOrderedPair(MExpression(x1), MExpression(y1));
        *p2 = MOrderedPair(MExpression(x2), MExpression(y2));
        std::unique_ptr<MGeometryGraph> graph(newSegmentGraph(x1, y1, x2, y2));
        math->append(MMathObject(static_cast<const MShape&>(*graph)));
        record[0] = x1;
        record[1] = y1;
        record[2] = x2;
        record[3] = y2;
        // Keeps a graph question apart from a pair question with the same four coordinates, which
        // leaves 0 here.
        record[4] = 1;
    } else {
        const int range = coordinateRange();
        const int kind = numberKindFromThreeWayOption(st.p_nNumberFormat);
        MExpression x1, y1, x2, y2;
        randomNumberExpressionWithValue(x1, -range, range, kind, record[0]);
        randomNumberExpressionWithValue(y1, -range, range, kind, record[1]);
        randomNumberExpressionWithValue(x2, -range, range, kind, record[2]);
        randomNumberExpressionWithValue(y2, -range, range, kind, record[3]);
        *p1 = MOrderedPair(x1, y1);
        *p2 = MOrderedPair(x2, y2);
        math->append(MMathObject(*p1));
        math->append(MMathObject(",  "));
        math->append(MMathObject(*p2));
    }
    *midpoint = finishedPair(midpointHalf(p1->x(), p2->x()), midpointHalf(p1->y(), p2->y()));
    return true;
}

bool MMidpointGenerator::addDistractors(MExpQuestion& question, const MOrderedPair& p1, const MOrderedPair& p2)
{
    const MExpression& x1 = p1.x();
    const MExpression& y1 = p1.y();
    const MExpression& x2 = p2.x();
    const MExpression& y2 = p2.y();
    int next = 1;
    // The slot number moves on only when setChoice accepts the pair, so a refused pair leaves its
    // slot to the next offer.
    const auto offer = [&](const MExpression& x, const MExpression& y) {
        if (next < 5 && question.setChoice(next, MMathObject(finishedPair(x, y)), 0))
            ++next;
    };
    const MExpression two(2);
    // Takes the second point for the midpoint and finds the other end: (1, 2) and (3, 6) give (5,
    // 10) where (2, 4) is right.
    offer(MExpression::makeProduct(two, x2).makeDifference(x1), MExpression::makeProduct(two, y2).makeDifference(y1));
    // Subtracts where the formula adds: the same points give (-1, -2).
    offer(MExpression::makeQuotient(x1.makeDifference(x2), two), MExpression::makeQuotient(y1.makeDifference(y2), two));
    // Averages each point's own coordinates: the same points give (3/2, 9/2).
    offer(midpointHalf(x1, y1), midpointHalf(x2, y2));
    // Random pairs in the question's number kind, zero allowed.
    const int range = coordinateRange();
    // Graph endpoints are whole whatever the number format says, so their random wrong pairs are
    // whole too.
    const int kind =
        current().p_nComplexity == 1 ? RandomInteger : numberKindFromThreeWayOption(current().p_nNumberFormat);
    // Tops up the slots the three mistakes left open. Refused pairs also cost an attempt, which is
    // what ends the loop when no new pair can be found.
    while (next < 5) {
        if (!m_attempts.next())
            return false;
        MExpression v[4];
        midpointRandomValues(range, kind, v);
        offer(midpointHalf(v[0], v[1]), midpointHalf(v[2], v[3]));
    }
    return true;
}

MExpQuestion* MMidpointGenerator::generateQuestion()
{
    const MMidpointSettings& st = current();
    m_attempts.restart();
    MMathList math;
    MOrderedPair midpoint;
    MOrderedPair p1;
    MOrderedPair p2;
    int record[6] = {};
    if (!makeProblem(&math, &midpoint, &p1, &p2, record))
        return m_attempts.cannotMakeQuestion("MMidpointGenerator");
    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, record[0], record[1], record[2], record[3], record[4], record[5]);
    // Needs the identity set just above. A repeat also returns null, before the directions and
    // title are touched.
    if (dropsRepeat(*question))
        return nullptr;
    question->setPrompt("Find the midpoint: ");
    m_directions = st.p_nComplexity == 0 ? "Find the midpoint of the line segment with the given endpoints."
                                         : "Find the midpoint of each line segment.";
    if (st.p_nNumberFormat >= 0 && st.p_nNumberFormat <= 2)
        m_description = midpointTitles[st.p_nNumberFormat];
    // Comes after the title by number format because it replaces it.
    if (st.p_nComplexity == 1)
        m_description = "Using The Midpoint Formula Given a Graph";
    question->setQuestionMath(math);
    question->setChoice(0, MMathObject(midpoint), 1);
    if (!addDistractors(*question, p1, p2))
        return m_attempts.cannotMakeQuestion("MMidpointGenerator");
    m_spaceTrailing = SpaceAfter;
    question->setSpaceAfter(SpaceAfter);
    // Left to the end, since the steps above count on the right answer being choice 0 and the
    // wrong ones filling 1 to 4.
    question->shuffleChoices(1);
    return question.release();
}
