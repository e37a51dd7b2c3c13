/*
 * Builds one quadrilateral question at a time: naming the figure, finding an angle from the other
 * three, or solving for x in angle expressions. generateQuestion draws an enabled kind, then
 * repeats buildFigure and composeQuestion until the labels fit, and last walks makeDistractor
 * through the wrong choices. m_quadKind selects the shape, m_angles carries its rounded angles to
 * the labels, and m_answerValue passes the answer on to the distractors, so these steps depend on
 * their order. All the redraws of a question share one attempt budget.
 */
#include "mquadrilateralsgenerator.h"

#include "carchive.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mquadrilaterals.h"
#include "randomexpressionpickers.h"
#include "randomfigures.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

CString quadDegreeText(int degrees)
{
    CString text;
    text.format("%i\xc2\xb0", degrees);
    return text;
}

int quadClamped(int value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

// How far (twips) a line may reach into a label's painted box before it counts as crossing it.
constexpr double quadLineInset = 15;

// Labels sit further from a sharp corner so they clear both sides.
double quadLabelDistance(int degrees)
{
    return degrees <= 55 ? 50.0 : 30.0;
}

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MQuadrilateralsSettings::clamp()
{
    for (int* flag : {&useSquares, &useRectangles, &useRhombuses, &useParallelograms, &useTrapezoids,
                      &useGeneralQuadrilaterals})
        *flag = quadClamped(*flag, 0, 1);
    // With no kind enabled, the draw in generateQuestion could not succeed and would use up the
    // whole attempt budget, so squares are switched on.
    if (!anyKind())
        useSquares = 1;
    complexity = quadClamped(complexity, 0, 2);
}

bool MQuadrilateralsSettings::anyKind() const
{
    for (int kind = 1; kind <= 6; ++kind) {
        if (useFlag(kind))
            return true;
    }
    return false;
}

// The kind numbers 1 to 6 are the same in kindName, buildFigure and addMarkings, so a change of
// order has to be made in all of them.
int MQuadrilateralsSettings::useFlag(int kind) const
{
    switch (kind) {
    case 1: return useSquares;
    case 2: return useRectangles;
    case 3: return useRhombuses;
    case 4: return useParallelograms;
    case 5: return useTrapezoids;
    case 6: return useGeneralQuadrilaterals;
    default: return 0;
    }
}

int MQuadrilateralsSettings::sizeLimitOf(int sizeIndex)
{
    static const int limits[] = {3, 5, 8, 10, 12, 14, 20, 50, 100, 200};
    return sizeIndex >= 0 && sizeIndex <= 9 ? limits[sizeIndex] : 13;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MQuadrilateralsGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL(MQuadrilateralAngleSumGenerator, "MQuadrilateralsGenerator", 1)

MQuadrilateralAngleSumGenerator::MQuadrilateralAngleSumGenerator()
{
    complexity = 1;
    useSquares = 0;
    useRectangles = 0;
    useRhombuses = 0;
    useParallelograms = 0;
    useTrapezoids = 1;
    useGeneralQuadrilaterals = 1;
    // Comes after the assignments so that it works on this preset and not on the defaults.
    settingsToDialog();
}

MQuadrilateralsGenerator::MQuadrilateralsGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
}

MQuadrilateralsGenerator::~MQuadrilateralsGenerator() = default;

void MQuadrilateralsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    serializeSettings(ar, ArchiveVersion,
                      {&multipleChoice, &useSquares, &useRectangles, &useRhombuses, &useParallelograms,
                       &useTrapezoids, &useGeneralQuadrilaterals, &sizeIndex, &complexity});
}

int MQuadrilateralsGenerator::sizeLimit() const
{
    return sizeLimitOf(current().sizeIndex);
}

CString MQuadrilateralsGenerator::kindName(int kind)
{
    static const char* const names[] = {"Square", "Rectangle", "Rhombus", "Parallelogram", "Trapezoid",
                                        "Quadrilateral"};
    if (kind < 1 || kind > 6)
        return CString("Error 4.7");
    return CString(names[kind - 1]);
}

// Needs m_quadKind to be set. Returns null when the attempt budget runs out, which can happen for
// the general quadrilateral alone, since the other kinds are built in one go.
std::unique_ptr<MPolygon> MQuadrilateralsGenerator::buildFigure()
{
    const CString name = kindName(m_quadKind);
    std::unique_ptr<MPolygon> figure;
    switch (m_quadKind) {
    case 1:
        figure = std::make_unique<MRectangle>(1000.0, 1000.0, name);
        break;
    case 2:
        // The ranges keep each kind from looking like a more special one: the rectangle is at most
        // 800 by 1000 and so not a square, the rhombus has no right angle, and the parallelogram's
        // second side stops at 700 against 1000, so it is not a rhombus.
        figure = std::make_unique<MRectangle>(double(randomInt(500, 800)), 1000.0, name);
        break;
    case 3:
        figure = std::make_unique<MParallelogram>(1000.0, double(randomInt(30, 60)), 1000.0, name);
        break;
    case 4: {
        const int angle = randomInt(30, 60);
        const int side = randomInt(400, 700);
        figure = std::make_unique<MParallelogram>(1000.0, double(angle), double(side), name);
        break;
    }
    case 5: {
        const int leg = randomInt(400, 700);
        const int top = randomInt(600, 900);
        // The right leg stands upright or leans inward: the top never overhangs the bottom.
        const int lowest = roundToInt(std::acos((1000.0 - top) / leg) * 180.0 / M_PI);
        // For top 700 and leg 500 the lowest angle is acos(300 / 500), about 53 degrees. There the
        // leg takes up 300 of the bottom's 1000 and the top the other 700, so the right leg stands
        // upright; a steeper angle makes it lean inward.
        const int angle = randomInt(lowest, 90);
        figure = std::make_unique<MTrapezoid>(1000.0, double(angle), double(leg), double(top), name);
        break;
    }
    default:
        // Neither pair of opposite sides within about 10 degrees of parallel, and no reflex angle.
        for (;;) {
            if (!m_attempts.next())
                return nullptr;
            figure.reset(randomPolygon(4, 300, 1000, 10, name));
            // Neighbouring angles that add up to 180 mean a pair of parallel sides. Angles of 100
            // and 85 are 5 away from that and are drawn again, while 100 and 95 are 15 away and
            // pass.
            if (figure && std::fabs(figure->angleAt(1) + figure->angleAt(2) - 180.0) >= 10.0 &&
                std::fabs(figure->angleAt(2) + figure->angleAt(3) - 180.0) >= 10.0 && !figure->hasReflexAngle())
                break;
            ++m_shapeRedraws;
        }
        break;
    }
    // Scaling, turning and reflecting come before the marks, so they act on the bare figure. Marks
    // are added for classification only, where the figure has to show its kind.
    prepareFigure(*figure);
    if (current().complexity == 0)
        addMarkings(*figure);
    return figure;
}

void MQuadrilateralsGenerator::prepareFigure(MPolygon& figure)
{
    figure.scaleToWidth(4000);
    figure.randomlyReflectAndRotate(0, 80, 5);
    figure.shrinkToFit(4500000, 3200, 4000);
    const int c = current().complexity;
    // Applied after the fit, so the figure ends up smaller than the space allowed: half size for
    // classifying, larger when the corners must hold labels or expressions.
    figure.scale(c <= 0 ? 0.5 : (c == 1 ? 0.6 : 0.8));
}

void MQuadrilateralsGenerator::addMarkings(MPolygon& figure)
{
    const auto ticks = [&figure](int side, int count, double fraction) {
        if (MLineSegment* s = figure.side(side))
            s->addTicks(count, fraction, 1.0, 0);
    };
    const auto arrows = [&figure](int side, int count, double fraction) {
        if (MLineSegment* s = figure.side(side))
            s->addMarks(count, fraction, 1.0, MVector(), 0);
    };
    switch (m_quadKind) {
    case 1:
        for (int side = 1; side <= 4; ++side)
            ticks(side, 1, 0.5);
        figure.addAllRightAngleMarks(1.0, 0);
        break;
    case 2:
        figure.addAllRightAngleMarks(1.0, 0);
        if (chance(50)) {
            // One tick on the odd sides and two on the even ones, so that opposite sides read as
            // equal and neighbouring ones do not.
            for (int side = 1; side <= 4; ++side)
                ticks(side, side % 2 == 1 ? 1 : 2, 0.5);
        }
        break;
    case 3:
        // The ticks sit at 0.66 of the side and the arrows at 0.33, which keeps them apart. One
        // arrow or two tells the two pairs of parallel sides from each other.
        for (int side = 1; side <= 4; ++side)
            ticks(side, 1, 0.66);
        for (int side = 1; side <= 4; ++side)
            arrows(side, side % 2 == 1 ? 1 : 2, 0.33);
        break;
    case 4:
        figure.markParallelogram(1, 0);
        break;
    case 5:
        figure.markParallelBases(0);
        break;
    default:
        break;
    }
}

// Labels the figure and writes the answer for the current complexity, reading m_angles, which must
// be filled first. The figure is taken over and ends with this call; the question gets a new shape
// built from it. On false, both lists are as empty as they came and the caller has to build
// another figure.
bool MQuadrilateralsGenerator::composeQuestion(std::unique_ptr<MPolygon> figure, MMathList& question,
                                               MMathList& answer)
{
    const int c = quadClamped(current().complexity, 0, 2);
    if (c == 0) {
        answer.append(MMathObject(kindName(m_quadKind)));
        m_answerValue = 0;
    } else if (c == 1) {
        const int u = randomInt(0, 3);
        for (int v = 1; v <= 4; ++v) {
            if (v == u + 1)
                continue;
            if (m_angles[v - 1] == 90)
                figure->addRightAngleMark(v, 1.0, 0);
            else
                figure->addAngleLabel(v, MLabel(quadDegreeText(m_angles[v - 1]), MPoint(0, 0), MLabel::AlignCentred),
                                      0, quadLabelDistance(m_angles[v - 1]), '<', 0);
        }
        figure->addAngleLabel(u + 1, MLabel(CString("b"), MPoint(0, 0), MLabel::AlignCentred), 0,
                              quadLabelDistance(m_angles[u]), '<', 0);
        m_answerValue = m_angles[u];
        answer.append(MMathObject(quadDegreeText(m_answerValue)));
    } else {
        const int limit = sizeLimit();
        // Four angles that add up to 360 have a largest of at least 90. The division drops the
        // remainder: 120 divided by 7 gives x = 17, and the angle could then read 7x + 1.
        const int largest = *std::max_element(m_angles, m_angles + 4);
        const int x = largest / randomInt(2, limit);
        const int u = randomInt(0, 3);
        MExpression expressions[4];
        const MExpression letter("x");
        // Corner u is sure to get an expression in x, so the question can be solved for it; each
        // other corner gets one by chance and otherwise shows its plain number.
        randomLinearExpressionWithValue(expressions[u], letter, x, m_angles[u], limit, chance(90));
        for (int v = 0; v < 4; ++v) {
            if (v == u)
                continue;
            if (chance(30))
                randomLinearExpressionWithValue(expressions[v], letter, x, m_angles[v], limit, chance(90));
            else
                expressions[v] = MExpression(m_angles[v]);
        }
        for (int v = 1; v <= 4; ++v) {
            MLabel label;
            expressions[v - 1].angleLabel(label, true, 7);
            figure->addAngleLabel(v, label, 0, quadLabelDistance(m_angles[v - 1]), '<', 0);
        }
        m_answerValue = x;
        CString text;
        text.format("%i", x);
        answer.append(MMathObject(text));
    }
    // Labels over each other, or pushed out of their angles across a side or a mark: drawn again.
    if (figure->labelsOverlap(0, 0) || figure->lineArtCrossesAnyLabel(quadLineInset)) {
        // The answer was appended before the overlap test, and the caller uses the same list for
        // the next figure, so it would otherwise hold two answers.
        answer.deleteAll();
        return false;
    }
    question.appendShape(new MShape(*figure));
    return true;
}

// Overwrites m_answerValue, so each numeric distractor starts from the one before: 80 may become
// 87 and then 78. After the first call the member no longer holds the right answer. A kind name is
// drawn from all six and can be the right one, which is left to setChoice to refuse.
void MQuadrilateralsGenerator::makeDistractor(MMathList& list)
{
    list.deleteAll();
    const int c = current().complexity;
    if (c <= 0) {
        list.append(MMathObject(kindName(randomInt(1, 6))));
        return;
    }
    const int step = randomInt(5, 10);
    m_answerValue = chance(50) ? m_answerValue + step : m_answerValue - step;
    CString text;
    if (c == 1)
        text = quadDegreeText(m_answerValue);
    else
        text.format("%i", m_answerValue);
    list.append(MMathObject(text));
}

MExpQuestion* MQuadrilateralsGenerator::generateQuestion()
{
    const MQuadrilateralsSettings& s = current();
    m_attempts.restart();
    m_shapeRedraws = 0;
    m_overlapRebuilds = 0;
    for (;;) {
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion("MQuadrilateralsGenerator");
        // Draws again until an enabled kind comes up, each miss costing an attempt. The kind then
        // stays fixed while figures are rebuilt, so kinds whose labels often collide do not become
        // rarer.
        m_quadKind = randomInt(1, 6);
        if (s.useFlag(m_quadKind))
            break;
    }
    MMathList questionList;
    MMathList answerList;
    for (;;) {
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion("MQuadrilateralsGenerator");
        std::unique_ptr<MPolygon> figure = buildFigure();
        if (!figure)
            return m_attempts.cannotMakeQuestion("MQuadrilateralsGenerator");
        // Angles of 70.4, 109.4, 100.4 and 79.8 round to 70, 109 and 100, and the fourth becomes
        // 81 instead of 80. Subtracting the shown angles from 360 therefore gives exactly the
        // expected answer.
        for (int v = 0; v < 3; ++v)
            m_angles[v] = roundToInt(figure->angleAt(v + 1));
        // The fourth completes 360 whatever the rounding of the other three.
        m_angles[3] = 360 - m_angles[0] - m_angles[1] - m_angles[2];
        if (composeQuestion(std::move(figure), questionList, answerList))
            break;
        ++m_overlapRebuilds;
    }
    int sorted[4] = {m_angles[0], m_angles[1], m_angles[2], m_angles[3]};
    sortFourInts(sorted[0], sorted[1], sorted[2], sorted[3]);

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    // The angles go in sorted, so the same shape turned or reflected counts as a repeat.
    question->setIdentityConstants(IdentityKind, m_quadKind, sorted[0], sorted[1], sorted[2], sorted[3], 0);
    static const char* const prompts[] = {"Classify: ", "Find b: ", "Find x: "};
    static const char* const directions[] = {"Classify each quadrilateral with the name that best describes it.",
                                             "Find the measure of angle b.", "Find the value of x."};
    static const char* const descriptions[] = {"Classifying Quadrilaterals", "Finding Angle Measures in Quadrilaterals",
                                               "Using the Angle Sum of Quadrilaterals to Solve Equations"};
    const int c = quadClamped(s.complexity, 0, 2);
    question->setPrompt(prompts[c]);
    m_directions = directions[c];
    m_description = descriptions[c];
    question->setQuestionMath(questionList);
    // Null here means a repeat and comes without a call to cannotMakeQuestion, unlike the returns
    // for a spent budget.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, answerList, 1);
    // The walk of the distractors goes on from where the last attempt left it.
    MMathList list;
    // The right answer already sits in choice 0, so a distractor equal to it can be refused. A
    // refusal leaves i unchanged and costs another attempt.
    for (int i = 1; i <= 4;) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MQuadrilateralsGenerator");
        }
        makeDistractor(list);
        if (question->setChoice(i, list, 0))
            ++i;
    }
    question->shuffleChoices(1);
    return question;
}
