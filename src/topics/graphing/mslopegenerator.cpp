/*
 * Makes questions that ask for a slope, from a graph, from two points, or from an equation, where
 * the line asked about may also be parallel or perpendicular to the given one. generateQuestion
 * draws a random line, builds the question math and the identity from it, drops repeats, and then
 * has addSlopeChoices put the right slope and four wrong ones in place. Drawing lines and filling
 * choices spend the same attempt budget, restarted for each question.
 */
#include "mslopegenerator.h"

#include "graphingplanes.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mlinearequation.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "mpointelement.h"
#include "mpreferences.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <memory>

namespace {

// Takes its argument by value, since simplify works in place and the caller's expression must stay
// as it is.
MExpression slopeSimplified(MExpression e)
{
    e.simplify(SIMPLIFY_STANDARD);
    return e;
}

// Turns a coordinate into whole thousandths for the identity, cutting off the rest: 1/2 gives 500
// and 1/3 gives 333.
int slopeCoordinate1000(const MExpression& e)
{
    double v = 0;
    e.approximate(&v, 'x', 0.0);
    return truncateToInt(v * 1000.0);
}

// This and the next two arrays are indexed by the equation form, so their order must match the
// form tests in generateQuestion; the last entry goes with scrambledForm.
const char* const slopeFormNames[] = {"Standard Form", "Slope Intercept Form", "Any Equation"};
const char* const slopeParallelFormNames[] = {"Parallel Line in Standard Form", "Parallel Line in Slope Intercept Form",
                                              "Parallel Line as Any Equation"};
const char* const slopePerpendicularFormNames[] = {"Perpendicular Line in Standard Form",
                                                   "Perpendicular Line in Slope Intercept Form",
                                                   "Perpendicular Line as Any Equation"};

} // namespace

// The form indexes the three name arrays, so it must stay within 0 to 2. Complexity 0 is a graph,
// 1 two points, 2 the line itself, 3 a parallel and 4 a perpendicular.
void MSlopeSettings::clamp()
{
    p_nEquationForm = std::clamp(p_nEquationForm, 0, 2);
    p_nComplexity = std::clamp(p_nComplexity, 0, 4);
}

VELTO_IMPLEMENT_SERIAL(MSlopeGenerator, "CObject", 1)

MSlopeGenerator::MSlopeGenerator()
{
    // Both texts stand until generateQuestion sets those of the question it makes.
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Finding Slope";
}

MSlopeGenerator::~MSlopeGenerator() = default;

void MSlopeGenerator::serialize(CArchive& ar)
{
    // The base class data comes first, then the four settings in this order; changing either order
    // would misread existing archives.
    MGenerator::serialize(ar);
    serializeSettings(ar, ArchiveVersion, {&p_bMultipleChoice, &p_nEquationForm, &p_bDrawPoints, &p_nComplexity});
}

// Puts the right answer in slot 0 and fills slots 1 to 4 with likely mistakes, then random slopes.
// For 2/3 these are -2/3, 3/2 and -3/2, which leaves slot 4 to a random slope. An illegal m, the
// slope of a vertical line, is shown as "Undefined". Returns false when the attempts run out
// first.
bool MSlopeGenerator::addSlopeChoices(MExpQuestion& question, const MExpression& m)
{
    const bool legal = m.isLegal();
    question.setChoice(0, legal ? MMathObject(m) : MMathObject("Undefined"), 1);
    int k = 1;
    // k moves on only when setChoice accepts, so a refused choice leaves its slot to the next one
    // offered.
    const auto offer = [&question, &k](const MMathObject& choice) {
        if (k < 5 && question.setChoice(k, choice, 0))
            ++k;
    };
    if (legal) {
        offer(MMathObject(slopeSimplified(MExpression::makeNegative(m))));
        const MExpression r = slopeSimplified(MExpression::makeQuotient(MExpression(1), m));
        if (r.isLegal()) {
            offer(MMathObject(r));
            offer(MMathObject(slopeSimplified(MExpression::makeNegative(r))));
        } else {
            // A slope of 0 has no reciprocal, so "Undefined" stands in for it as a wrong answer.
            offer(MMathObject("Undefined"));
        }
    } else {
        offer(MMathObject(MExpression(0)));
    }
    // Each turn costs an attempt, which ends the loop even if choices keep being refused.
    while (k < 5) {
        if (!m_attempts.next())
            return false;
        const MExpression s = randomSlope(0);
        offer(MMathObject(s));
        offer(MMathObject(slopeSimplified(MExpression::makeNegative(s))));
    }
    return true;
}

// The caller owns the question returned. A repeat gives null; running out of attempts ends through
// cannotMakeQuestion.
MExpQuestion* MSlopeGenerator::generateQuestion()
{
    const MSlopeSettings& st = current();
    m_attempts.restart();
    // Clamped here as well, because form indexes the name arrays below.
    const int form = std::clamp(st.p_nEquationForm, 0, 2);
    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);

    MOrderedPair p1;
    MOrderedPair p2;
    MLinearEquation line;
    // Redraws until a or b is nonzero, since with both zero the equation describes no line. False
    // means the attempts ran out.
    const auto drawLine = [&](int percentSpecial, int firstOnYAxis, int range) {
        do {
            if (!m_attempts.next())
                return false;
            line = MLinearEquation::randomLine(&p1, &p2, percentSpecial, firstOnYAxis, range);
        } while (line.a() == 0 && line.b() == 0);
        return true;
    };
    int identity[6] = {};
    MExpression m;
    MMathList math;
    if (st.p_nComplexity == 0) {
        if (!drawLine(10, 0, 4))
            return m_attempts.cannotMakeQuestion("MSlopeGenerator");
        m = line.slope();
        std::unique_ptr<MGeometryGraph> graph(
            line.graphOfLine(GraphSize, GraphSize, GraphingBlue, -5, 5, -5, 5, 1, 1, 1, 0, CString()));
        if (st.p_bDrawPoints) {
            for (const MOrderedPair* point : {&p1, &p2}) {
                if (MPointElement* dot = graph->plotPoint(point, 0)) {
                    dot->style().setColor(GraphingBlue, 255);
                    dot->style().scaleWidth(1.25);
                }
            }
        }
        line.coefficients(&identity[0], &identity[1], &identity[2]);
        // The graph is handed over to the math object here, so it must be finished by this point.
        math.append(MMathObject(static_cast<MShape*>(graph.release())));
        question->setPrompt("Find the slope: ");
        m_directions = "Find the slope of each line.";
        m_description = st.p_bDrawPoints ? "Finding the Slope of a Line from a Graph with Points Labeled"
                                         : "Finding the Slope of a Line from a Graph";
    } else if (st.p_nComplexity == 1) {
        if (!drawLine(10, 0, 20))
            return m_attempts.cannotMakeQuestion("MSlopeGenerator");
        math.append(MMathObject(p1));
        math.append(MMathObject(", "));
        math.append(MMathObject(p2));
        m = line.slope();
        // Coordinates may be fractions, so they go in as thousandths. The entries keep the order
        // of the points: the same two swapped give different ones.
        identity[0] = slopeCoordinate1000(p1.x());
        identity[1] = slopeCoordinate1000(p1.y());
        identity[2] = slopeCoordinate1000(p2.x());
        identity[3] = slopeCoordinate1000(p2.y());
        question->setPrompt("Find the slope of the line through the points: ");
        m_directions = "Find the slope of the line through each pair of points.";
        m_description = "Finding Slope Given Two Points";
    } else {
        if (!drawLine(10, 1, 5))
            return m_attempts.cannotMakeQuestion("MSlopeGenerator");
        m = line.slope();
        // The perpendicular slope is -1/m, so 2/3 becomes -3/2. A vertical line has no legal slope
        // and its perpendicular gets 0; a horizontal one gives -1/0, which addSlopeChoices shows
        // as "Undefined".
        if (st.p_nComplexity == 4)
            m = m.isLegal() ? slopeSimplified(MExpression::makeQuotient(MExpression(-1), m)) : MExpression(0);
        if (form == 0)
            math.append(MMathObject(line.standardForm()));
        else if (form == 1)
            math.append(MMathObject(line.slopeInterceptForm(nullptr)));
        else
            math.append(MMathObject(line.scrambledForm()));
        line.coefficients(&identity[0], &identity[1], &identity[2]);
        // A parallel line has the same slope, so m stays as it is and only the wording differs.
        if (st.p_nComplexity == 3) {
            question->setPrompt("Find the slope of a line parallel to: ");
            m_directions = "Find the slope of a line parallel to each given line.";
            m_description = CString("Finding Slope from ") + slopeParallelFormNames[form];
        } else if (st.p_nComplexity == 4) {
            question->setPrompt("Find the slope of a line perpendicular to: ");
            m_directions = "Find the slope of a line perpendicular to each given line.";
            m_description = CString("Finding Slope from ") + slopePerpendicularFormNames[form];
        } else {
            question->setPrompt("Find the slope of the line: ");
            m_directions = "Find the slope of each line.";
            m_description = CString("Finding Slope from ") + slopeFormNames[form];
        }
    }
    question->setQuestionMath(math);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    // Tested before the choices are made, so a repeat spends no attempts on them.
    if (dropsRepeat(*question))
        return nullptr;
    if (!addSlopeChoices(*question, m))
        return m_attempts.cannotMakeQuestion("MSlopeGenerator");
    // Must follow addSlopeChoices, which counts on the right answer being in slot 0.
    question->shuffleChoices(1);
    return question.release();
}
