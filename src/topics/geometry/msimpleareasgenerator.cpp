/*
 * Makes questions that ask for the area of one drawn figure. makeProblem picks a kind and its
 * units, has the figure built and labelled, and hands over the drawing, the area text and the
 * identity numbers; generateQuestion repeats it until a figure succeeds, then adds the
 * distractors. Figure, units and area pass between these steps through members that are reset at
 * the start of each draw. The subclasses differ from the base only in the settings their
 * constructors choose.
 */
#include "msimpleareasgenerator.h"

#include "carchive.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpolygon.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "wordbank.h"

namespace {

int simpleAreasClamped(int value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MSimpleAreasSettings::clamp()
{
    for (int* flag : {&useTriangles, &useSquares, &useRectangles, &useParallelograms, &useTrapezoids, &extraInfo})
        *flag = simpleAreasClamped(*flag, 0, 1);
    mixUnits = simpleAreasClamped(mixUnits, 0, 2);
    // Comes after the clamping, so a negative flag, by then 0, does not count as a kind that is
    // on.
    if (!anyKind())
        useTriangles = 1;
}

bool MSimpleAreasSettings::anyKind() const
{
    return useTriangles || useSquares || useRectangles || useParallelograms || useTrapezoids;
}

int MSimpleAreasSettings::sizeLimitOf(int sizeIndex)
{
    static const int limits[] = {3, 5, 8, 10, 12, 14, 20, 50, 100, 1000};
    return sizeIndex >= 0 && sizeIndex <= 9 ? limits[sizeIndex] : 13;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MSimpleAreasGenerator, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(MAreaTrianglesGenerator, "MSimpleAreasGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MAreaSquaresGenerator, "MSimpleAreasGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MAreaRectanglesGenerator, "MSimpleAreasGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MAreaParallelogramsGenerator, "MSimpleAreasGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MAreaTrapezoidsGenerator, "MSimpleAreasGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MQuadrilateralAreaGenerator, "MSimpleAreasGenerator", 1)

MSimpleAreasGenerator::MSimpleAreasGenerator()
{
    // A placeholder, replaced when generateQuestion sets the real directions.
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Area of Triangles and Quadrilaterals";
}

MSimpleAreasGenerator::~MSimpleAreasGenerator()
{
    // The figure is owned here between being built and being handed to the question; deleting null
    // does nothing.
    delete m_figure;
}

MAreaTrianglesGenerator::MAreaTrianglesGenerator()
{
    useTriangles = 1;
    // The base switches on parallelograms and trapezoids by default, so the other kinds must be
    // cleared explicitly.
    useSquares = useRectangles = useParallelograms = useTrapezoids = 0;
    settingsToDialog();
}

MAreaSquaresGenerator::MAreaSquaresGenerator()
{
    useSquares = 1;
    useTriangles = useRectangles = useParallelograms = useTrapezoids = 0;
    settingsToDialog();
}

MAreaRectanglesGenerator::MAreaRectanglesGenerator()
{
    useRectangles = 1;
    useTriangles = useSquares = useParallelograms = useTrapezoids = 0;
    settingsToDialog();
}

MAreaParallelogramsGenerator::MAreaParallelogramsGenerator()
{
    useParallelograms = 1;
    useTriangles = useSquares = useRectangles = useTrapezoids = 0;
    settingsToDialog();
}

MAreaTrapezoidsGenerator::MAreaTrapezoidsGenerator()
{
    useTrapezoids = 1;
    useTriangles = useSquares = useRectangles = useParallelograms = 0;
    settingsToDialog();
}

MQuadrilateralAreaGenerator::MQuadrilateralAreaGenerator()
{
    useTriangles = 0;
    useSquares = useRectangles = useParallelograms = useTrapezoids = 1;
    sizeIndex = 4;
    mixUnits = 0;
    extraInfo = 0;
    settingsToDialog();
}

void MSimpleAreasGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of this list is the storage order of the nine settings and must stay as it is for
    // saved data to load.
    serializeSettings(ar, ArchiveVersion,
                      {&multipleChoice, &sizeIndex, &useTriangles, &useSquares, &useRectangles, &useParallelograms,
                       &useTrapezoids, &mixUnits, &extraInfo});
}

int MSimpleAreasGenerator::sizeLimit() const
{
    return sizeLimitOf(current().sizeIndex);
}

CString MSimpleAreasGenerator::areaText(double value) const
{
    // The two escaped bytes are the UTF-8 form of the superscript two. The area is written in the
    // main unit even when a dimension is labelled in the small one.
    return formatNumberPlain(value) + " " + m_mainUnit + "\xc2\xb2";
}

bool MSimpleAreasGenerator::makeProblem(MMathList& question, MMathList& answer, int identity[4])
{
    const MSimpleAreasSettings& s = current();
    // Working values from the draw before are cleared, and a leftover figure is deleted, before
    // anything new is drawn.
    m_figureKind = 0;
    m_base = m_height = m_top = 0;
    m_area = 0;
    m_drawScale = 0;
    m_unitFactor = 0;
    delete m_figure;
    m_figure = nullptr;
    m_limit = sizeLimitOf(s.sizeIndex);

    // The flags follow the order of FigureKind, since the random number below serves as both the
    // index here and the kind.
    const int flags[] = {s.useTriangles, s.useSquares, s.useRectangles, s.useParallelograms, s.useTrapezoids};
    for (;;) {
        if (!m_attempts.next())
            return false;
        m_figureKind = randomInt(0, 4);
        if (flags[m_figureKind])
            break;
    }

    // Setting 2 mixes units every time and setting 1 in some of the questions. Otherwise both
    // units are the same and the factor is 1.
    if (s.mixUnits == 2 || (s.mixUnits == 1 && chance(40))) {
        randomUnitPair(m_mainUnit, m_smallUnit, m_unitFactor);
    } else {
        m_mainUnit = randomLengthUnit();
        m_smallUnit = m_mainUnit;
        m_unitFactor = 1;
    }

    // Cleared for each draw, so that a blocked label on an earlier figure does not reject this
    // one. In the test below, labelsOverlap comes last because it needs the figure that a
    // successful buildFigure leaves behind.
    m_labelBlocked = false;
    // Measures on sides placed after the height's label may land on it: such a figure is drawn
    // again too.
    if (!buildFigure() || m_labelBlocked || m_figure->labelsOverlap(0, 0)) {
        delete m_figure;
        m_figure = nullptr;
        return false;
    }

    // Dimensions enter the identity in tenths, so a height of 4.5 is stored as 45. The top base
    // counts for trapezoids alone and is 0 for other kinds.
    identity[0] = m_figureKind;
    identity[1] = roundToInt(10 * m_height);
    identity[2] = roundToInt(10 * m_base);
    identity[3] = m_figureKind == Trapezoid ? roundToInt(10 * m_top) : 0;

    question.append(MMathObject(static_cast<const MShape&>(*m_figure)));
    delete m_figure;
    // Set to null so that neither the next draw nor the destructor deletes the figure a second
    // time.
    m_figure = nullptr;
    answer.append(MMathObject(areaText(m_area)));
    return true;
}

// Fills choices 1 to 4 with likely mistakes first and then with values around a running number r,
// which starts at the true area and drifts. For an area of 24 the first two offers are 48 and 12.
bool MSimpleAreasGenerator::addDistractors(MExpQuestion* question)
{
    double r = m_area;
    int i = 1;
    // An area of 0 (half of a tiny area) is no choice.
    auto offer = [this, question, &i](double value) {
        // The slot number is captured by reference and moves on only when setChoice accepts the
        // value, so a refused offer leaves no gap.
        if (value > 0 && question->setChoice(i, MMathObject(areaText(value)), 0)) {
            ++i;
            return true;
        }
        return false;
    };
    // The forgotten half, then half the area.
    if (chance(80))
        offer(2 * r);
    if (chance(80))
        offer(roundToSubdivision(0.5 * r, 10));
    while (i <= 4) {
        if (!m_attempts.next())
            return false;
        if (chance(50)) {
            double d = randomInt(8, 100) / 10.0;
            // A step is subtracted only when r is larger than it, which keeps r above 0: with r =
            // 5 and a step of 6.2 the result is 11.2.
            if (chance(50) && r > d)
                d = -d;
            // Areas have at most three decimals: no rounding noise accumulates in the running value.
            r = roundToSubdivision(r + d, 1000);
            offer(r);
        } else if (chance(50)) {
            // By now r may have moved, so doubling gives a new value: 24 less 2.5 is 21.5, and 43
            // is offered.
            offer(2 * r);
        } else {
            offer(roundToSubdivision(0.5 * r, 10));
        }
    }
    return true;
}

MExpQuestion* MSimpleAreasGenerator::generateQuestion()
{
    const MSimpleAreasSettings& s = current();
    m_attempts.restart();
    m_triangleRedraws = 0;
    MMathList questionList;
    MMathList answerList;
    int identity[4] = {0, 0, 0, 0};
    // A figure that cannot be labelled clear is drawn again.
    while (!makeProblem(questionList, answerList, identity)) {
        // makeProblem also returns false for a figure with colliding labels, so the budget is
        // asked here whether another draw is allowed.
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion("MSimpleAreasGenerator");
        questionList.deleteAll();
        answerList.deleteAll();
    }

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], 0, 0);
    question->setPrompt("Find the area: ");
    m_directions = "Find the area of each.";
    // The names stand in the same order as the flags below, and both are read with the same index
    // k.
    static const char* const kindNames[] = {"Triangles", "Squares", "Rectangles", "Parallelograms", "Trapezoids"};
    const int flags[] = {s.useTriangles, s.useSquares, s.useRectangles, s.useParallelograms, s.useTrapezoids};
    CString description("Finding Areas of ");
    // Commas go before each name but the first, so the default settings read "Finding Areas of
    // Triangles, Parallelograms, Trapezoids".
    bool first = true;
    for (int k = 0; k < 5; ++k) {
        if (!flags[k])
            continue;
        if (!first)
            description += ", ";
        description += kindNames[k];
        first = false;
    }
    m_description = description;
    question->setQuestionMath(questionList);
    // A repeat is dropped before the choices are made, and the caller gets null.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, answerList, 1);
    // When the attempts run out halfway through the distractors, the unfinished question is
    // deleted and not returned with fewer choices.
    if (!addDistractors(question)) {
        delete question;
        return m_attempts.cannotMakeQuestion("MSimpleAreasGenerator");
    }
    question->shuffleChoices(1);
    return question;
}
