/*
 * Makes questions that ask to name a solid or to find its volume or surface area, from a diagram
 * or a sentence. The settings part keeps the choice of kinds consistent, and the thin subclasses
 * only preset it. generateQuestion has makeSolidQuestion pick a kind and build its figure and
 * measures, fillQuestionAndAnswer turns these into question and key, and the wrong choices are
 * then derived from the key. The measures live in members shared by these steps, so they must stay
 * untouched until the choices are done, while the figure is freed as soon as the question has its
 * copy.
 */
#include "msolidsgenerator.h"

#include "carchive.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mshape.h"
#include "mverticallist.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "tenthstext.h"
#include "wordbank.h"

namespace {

int solidsClamped(int value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

// Width of the description sentence, in twips.
constexpr int solidsDescriptionWidth = 4464;

} // namespace

// Settings ----------------------------------------------------------------------------------------

bool MSolidsSettings::hasDescription(int kind)
{
    // These are the kinds for which solidDescription has a sentence; a kind added here needs a
    // case there as well.
    return kind == SquarePrism || kind == RectangularPrism || kind == SquarePyramid || kind == Cylinder
           || kind == Cone || kind == Sphere;
}

// Complexity 0 asks for the name, 1 for the volume and 2 for the surface area. Naming allows each
// kind, and a description limits the choice to the kinds with a sentence before the measure is
// looked at. From a diagram, the rectangular pyramid is allowed for volume only.
bool MSolidsSettings::kindAllowed(int kind, int complexity, int given)
{
    if (complexity == 0)
        return true;
    if (given == 1)
        return hasDescription(kind);
    switch (kind) {
    case TrapezoidalPrism:
    case PentagonalPrism:
    case HexagonalPrism:
    case PentagonalPyramid:
    case HexagonalPyramid:
        return false;
    case RectangularPyramid:
        return complexity == 1;
    default:
        return true;
    }
}

void MSolidsSettings::applyKindRules()
{
    // Naming works from a diagram only, so given is reset before the kinds are tested against it.
    if (complexity == 0)
        given = 0;
    for (int kind = 1; kind <= KindCount; ++kind) {
        if (!kindAllowed(kind, complexity, given))
            useFigure[kind] = 0;
    }
    // The square prism passes kindAllowed under each combination of settings, so at least one
    // usable kind is left. The draw in makeSolidQuestion depends on that.
    if (!anyKind())
        useFigure[SquarePrism] = 1;
}

bool MSolidsSettings::anyKind() const
{
    for (int kind = 1; kind <= KindCount; ++kind) {
        if (useFigure[kind])
            return true;
    }
    return false;
}

void MSolidsSettings::clamp()
{
    // The plain ranges come first because applyKindRules reads complexity and given and may switch
    // a kind on.
    multipleChoice = solidsClamped(multipleChoice, 0, 1);
    given = solidsClamped(given, 0, 1);
    complexity = solidsClamped(complexity, 0, 2);
    for (int kind = 1; kind <= KindCount; ++kind)
        useFigure[kind] = solidsClamped(useFigure[kind], 0, 1);
    applyKindRules();
}

int MSolidsSettings::sizeLimitOf(int sizeIndex)
{
    static const int limits[] = {5, 6, 8, 10, 12, 14, 20, 30, 50, 100};
    // Index 4, which the presets use, gives 12. An index outside the table gives 13 instead of
    // reading past its end.
    return sizeIndex >= 0 && sizeIndex <= 9 ? limits[sizeIndex] : 13;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MSolidsGenerator, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(MSurfaceAreaConesGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MSurfaceAreaCylindersGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MSurfaceAreaPrismsGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MSurfaceAreaPyramidsGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MSurfaceAreaSolidsGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MSurfaceAreaSphereGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MVolumeConesGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MVolumeCylindersGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MVolumePrismsGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MVolumePyramidsGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MVolumeSolidsGenerator, "MSolidsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MVolumeSphereGenerator, "MSolidsGenerator", 1)

MSolidsGenerator::MSolidsGenerator()
{
    // Both texts hold only until generateQuestion sets the ones that match the complexity.
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
}

MSolidsGenerator::~MSolidsGenerator()
{
    delete m_figure;
}

namespace {

// The preset of a thin subclass: the measure and the kinds it asks.
void solidsPreset(MSolidsSettings& s, int complexity, std::initializer_list<int> kinds)
{
    s.sizeIndex = 4;
    s.given = 0;
    s.complexity = complexity;
    // All kinds are cleared first, so that only the listed ones are on, whatever the base class
    // had set. Kinds count from 1, and slot 0 is not used.
    for (int kind = 1; kind <= MSolidsSettings::KindCount; ++kind)
        s.useFigure[kind] = 0;
    for (int kind : kinds)
        s.useFigure[kind] = 1;
}

} // namespace

// The kinds are passed as the variable arguments, because the commas between them would otherwise
// split them into separate macro parameters. The settings go to the dialog after the preset, so
// both start out alike.
#define VELTO_SOLIDS_PRESET(Name, complexity, ...)                                                          \
    Name::Name()                                                                                            \
    {                                                                                                       \
        solidsPreset(*this, complexity, {__VA_ARGS__});                                                     \
        settingsToDialog();                                                                                 \
    }

// The second argument is the complexity: 2 for surface area, 1 for volume. The rectangular pyramid
// appears only in volume lists, in line with kindAllowed.
VELTO_SOLIDS_PRESET(MSurfaceAreaConesGenerator, 2, Cone)
VELTO_SOLIDS_PRESET(MSurfaceAreaCylindersGenerator, 2, Cylinder)
VELTO_SOLIDS_PRESET(MSurfaceAreaPrismsGenerator, 2, TriangularPrism, SquarePrism, RectangularPrism)
VELTO_SOLIDS_PRESET(MSurfaceAreaPyramidsGenerator, 2, TriangularPyramid, SquarePyramid)
VELTO_SOLIDS_PRESET(MSurfaceAreaSolidsGenerator, 2, TriangularPrism, SquarePrism, RectangularPrism,
                    TriangularPyramid, SquarePyramid, Cylinder, Cone, Sphere)
VELTO_SOLIDS_PRESET(MSurfaceAreaSphereGenerator, 2, Sphere)
VELTO_SOLIDS_PRESET(MVolumeConesGenerator, 1, Cone)
VELTO_SOLIDS_PRESET(MVolumeCylindersGenerator, 1, Cylinder)
VELTO_SOLIDS_PRESET(MVolumePrismsGenerator, 1, TriangularPrism, SquarePrism, RectangularPrism)
VELTO_SOLIDS_PRESET(MVolumePyramidsGenerator, 1, TriangularPyramid, SquarePyramid, RectangularPyramid)
VELTO_SOLIDS_PRESET(MVolumeSolidsGenerator, 1, TriangularPrism, SquarePrism, RectangularPrism,
                    TriangularPyramid, SquarePyramid, RectangularPyramid, Cylinder, Cone, Sphere)
VELTO_SOLIDS_PRESET(MVolumeSphereGenerator, 1, Sphere)

#undef VELTO_SOLIDS_PRESET

void MSolidsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of these pointers is the order in the archive. Complexity comes after the fourteen
    // kind flags, and moving an entry would make stored settings load into the wrong fields.
    int* fields[] = {&multipleChoice, &sizeIndex, &given,
                     &useFigure[1], &useFigure[2], &useFigure[3], &useFigure[4], &useFigure[5],
                     &useFigure[6], &useFigure[7], &useFigure[8], &useFigure[9], &useFigure[10],
                     &useFigure[11], &useFigure[12], &useFigure[13], &useFigure[14], &complexity};
    serializeSettings(ar, ArchiveVersion, std::span<int* const>(fields));
}

int MSolidsGenerator::sizeLimit() const
{
    return sizeLimitOf(current().sizeIndex);
}

CString MSolidsGenerator::solidName(int code)
{
    // The order must follow the kind codes, as code n reads entry n - 1: 1 is the triangular prism
    // and 14 the sphere.
    static const char* const names[] = {"triangular prism",   "square prism",       "rectangular prism",
                                        "trapezoidal prism",  "pentagonal prism",   "hexagonal prism",
                                        "triangular pyramid", "square pyramid",     "rectangular pyramid",
                                        "pentagonal pyramid", "hexagonal pyramid",  "cylinder",
                                        "cone",               "sphere"};
    if (code < 1 || code > KindCount)
        return CString("Error Q52");
    return CString(names[code - 1]);
}

// Writes the value as it stands, without rounding; wholeLengthText is the one that rounds to a
// whole number.
CString MSolidsGenerator::lengthText(double value) const
{
    return formatNumberPlain(value) + " " + m_unitText;
}

CString MSolidsGenerator::wholeLengthText(double value) const
{
    return intToCString(roundToInt(value)) + " " + m_unitText;
}

CString MSolidsGenerator::measureText(double value) const
{
    // The choices of one question are all written to the tenth, a whole key too: one printed
    // unlike the others would stand out.
    if (current().multipleChoice == 1)
        return tenthsText(value);
    return formatNumberPlain(roundToSubdivision(value, 10));
}

// Words the measures left by the builder, so it must run after buildFigure. Round solids are given
// by radius or diameter at random, which makes the reader halve the number in some questions.
CString MSolidsGenerator::solidDescription()
{
    const int complexity = current().complexity;
    const auto len = [this](double v) { return lengthText(v); };
    switch (m_figureKind) {
    case SquarePrism:
        return "A square prism measuring " + len(m_edgeA) + " along each edge of the base and " + len(m_height)
               + " tall.";
    case RectangularPrism:
        return "A rectangular prism measuring " + len(m_edgeA) + " and " + len(m_edgeB) + " along the base and "
               + len(m_height) + " tall.";
    case SquarePyramid:
        // The volume needs the upright height and the surface area the slant height, so the
        // sentence gives the one that fits the question.
        if (complexity == 1)
            return "A square pyramid measuring " + len(m_edgeA) + " along each edge of the base with a height of "
                   + len(m_height) + ".";
        return "A square pyramid measuring " + len(m_edgeA) + " along the base with a slant height of "
               + len(m_slantHeight) + ".";
    case Cylinder:
        if (chance(50))
            return "A cylinder with a radius of " + len(m_radius) + " and a height of " + len(m_height) + ".";
        return "A cylinder with a diameter of " + len(2 * m_radius) + " and a height of " + len(m_height) + ".";
    case Cone: {
        const bool byRadius = chance(50);
        const CString start = byRadius ? "A cone with radius " + len(m_radius)
                                       : "A cone with diameter " + len(2 * m_radius);
        if (complexity == 1)
            return start + " and a height of " + len(m_height) + ".";
        return start + " and a slant height of " + len(m_slantHeight) + ".";
    }
    case Sphere:
        if (chance(50))
            return "A sphere with a radius of " + len(m_radius) + ".";
        return "A sphere with a diameter of " + len(2 * m_radius) + ".";
    default:
        return CString("A description for this figure is not available.");
    }
}

// Resets everything a builder fills in, so that no measure of the previous solid reaches the next
// question. The pointer is nulled after the delete because the destructor deletes it too.
void MSolidsGenerator::clearMeasures()
{
    delete m_figure;
    m_figure = nullptr;
    m_height = m_edgeA = m_edgeB = m_edgeC = 0;
    m_radius = m_slantHeight = m_volume = m_surfaceArea = 0;
}

// Square and rectangular solids share a builder, with the flag telling them apart; 5 and 6 are the
// numbers of base edges. A false from a builder ends the question.
bool MSolidsGenerator::buildFigure()
{
    switch (m_figureKind) {
    case TriangularPrism:
        return buildTriangularPrism();
    case SquarePrism:
        return buildRectangularPrism(true);
    case RectangularPrism:
        return buildRectangularPrism(false);
    case TrapezoidalPrism:
        return buildTrapezoidalPrism();
    case PentagonalPrism:
        return buildRegularPrism(5);
    case HexagonalPrism:
        return buildRegularPrism(6);
    case TriangularPyramid:
        return buildTriangularPyramid();
    case SquarePyramid:
        return buildRectangularPyramid(true);
    case RectangularPyramid:
        return buildRectangularPyramid(false);
    case PentagonalPyramid:
        return buildRegularPyramid(5);
    case HexagonalPyramid:
        return buildRegularPyramid(6);
    case Cylinder:
        return buildCylinder();
    case Cone:
        return buildCone();
    default:
        return buildSphere();
    }
}

// Picks a kind, builds it and fills both lists. False means that the attempts ran out or a builder
// failed, and the lists are then still empty. The identity numbers are written only on success.
bool MSolidsGenerator::makeSolidQuestion(MMathList& question, MMathList& answer, int identity[6])
{
    const MSolidsSettings& s = current();
    m_unitText = randomLengthUnit();
    clearMeasures();
    // A kind the rules allow; stored settings are kept to them on loading, this guards the rest.
    do {
        if (!m_attempts.next())
            return false;
        // Draws from all kinds and repeats until one is both switched on and allowed, which gives
        // each usable kind the same chance. The attempt counter ends the loop if none turns up.
        m_figureKind = randomInt(1, KindCount);
    } while (!s.useFigure[m_figureKind] || !kindAllowed(m_figureKind, s.complexity, s.complexity == 0 ? 0 : s.given));

    m_buildsThisQuestion = 0;
    // Rebuilds the same kind until its labels keep clear of each other; the kind is not drawn
    // again. This also applies when a description will be shown instead of the figure.
    for (;;) {
        if (!buildFigure())
            return false;
        if (!m_figure->labelsOverlap(0, 0))
            break;
        ++m_overlapRebuilds;
    }

    int answerId = 0;
    fillQuestionAndAnswer(question, answer, &answerId);
    // Packs kind, measure and presentation into one number: a cone, kind 13, asked for its volume
    // from a diagram gives 130100.
    identity[0] = m_figureKind * 10000 + s.complexity * 100 + s.given;
    // Edges are rounded to whole numbers before packing, so 6 and 4 give 604.
    identity[1] = roundToInt(m_edgeA) * 100 + roundToInt(m_edgeB);
    identity[2] = roundToInt(m_edgeC);
    identity[3] = roundToInt(m_radius) * 100 + roundToInt(m_height);
    identity[4] = 0;
    identity[5] = answerId;
    return true;
}

void MSolidsGenerator::fillQuestionAndAnswer(MMathList& question, MMathList& answer, int* answerId)
{
    const MSolidsSettings& s = current();
    // Naming is always by diagram: a description would name its own answer.
    if (s.given == 1 && s.complexity != 0) {
        // The sentence is built from the measures, not from the figure, so it can still be worded
        // the same way once the figure is gone.
        const CString text = solidDescription();
        question.append(MMathObject(MVerticalList(text.data(), solidsDescriptionWidth)));
    } else {
        // The question receives a shape of its own made from the figure, which is why the figure
        // can be deleted right after.
        question.appendShape(new MShape(*m_figure));
    }
    // Freed on both paths, as a description question has built a figure too. Nulling the pointer
    // keeps clearMeasures and the destructor from deleting it again.
    delete m_figure;
    m_figure = nullptr;

    switch (s.complexity) {
    case 0:
        // The name's id is the negative kind code, while a measure's id is its value in tenths, so
        // 37.7 becomes 377. The sign keeps the two sorts apart.
        answer.append(MMathObject(solidName(m_figureKind)));
        *answerId = -m_figureKind;
        break;
    case 1:
        // The two bytes are the UTF-8 form of the raised 3 for cubic units; the surface area below
        // uses the raised 2.
        answer.append(MMathObject(measureText(m_volume) + " " + m_unitText + "\xc2\xb3"));
        *answerId = roundToInt(m_volume * 10);
        break;
    default:
        answer.append(MMathObject(measureText(m_surfaceArea) + " " + m_unitText + "\xc2\xb2"));
        *answerId = roundToInt(m_surfaceArea * 10);
        break;
    }
}

// Returns a finished question that the caller takes over, null when dropsRepeat turns it down, or
// whatever cannotMakeQuestion returns once the attempts are used up.
MExpQuestion* MSolidsGenerator::generateQuestion()
{
    const MSolidsSettings& s = current();
    // One counter covers the whole question, from picking the kind to finding the wrong choices,
    // so it is restarted only here.
    m_attempts.restart();
    m_figureRetries = 0;
    m_overlapRebuilds = 0;
    m_limit = sizeLimitOf(s.sizeIndex);

    MMathList questionList;
    MMathList answerList;
    MMathList scratch;
    int identity[6] = {0, 0, 0, 0, 0, 0};
    if (!makeSolidQuestion(questionList, answerList, identity)) {
        // A failed build may leave a figure and some measures behind; they are dropped before
        // giving up.
        clearMeasures();
        return m_attempts.cannotMakeQuestion("MSolidsGenerator");
    }

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);

    const CString givenSuffix = s.given == 1 ? " Given a Description" : " Given a Diagram";
    switch (s.complexity) {
    case 0:
        question->setPrompt("Name: ");
        m_directions = "Name each figure.";
        m_description = "Naming Solids";
        break;
    case 1:
        question->setPrompt("Find the volume: ");
        m_directions = "Find the volume of each figure.  Round to the nearest tenth.";
        m_description = CString("Finding the Volume of Solids") + givenSuffix;
        break;
    default:
        question->setPrompt("Find the surface area: ");
        m_directions = "Find the surface area of each figure.  Round to the nearest tenth.";
        m_description = CString("Finding the Surface Area of Solids") + givenSuffix;
        break;
    }

    question->setQuestionMath(questionList);
    // Comes after the identity constants and the question math are set, so the test sees the
    // complete question. A repeat is deleted here, before any work goes into its choices.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    // Choice 0 is the key and is passed with a 1; the wrong choices below are passed with a 0.
    question->setChoice(0, answerList, 1);

    // Starts at the key and moves on from one wrong value to the next, so the choices spread out:
    // 40 raised by 15 percent gives 46, and halving that gives 23.
    double x = s.complexity == 1 ? m_volume : m_surfaceArea;
    const CString unit = m_unitText + (s.complexity == 1 ? "\xc2\xb3" : "\xc2\xb2");
    for (int i = 1; i <= 4;) {
        // Ends the search when too many candidates are refused, and the unfinished question is
        // deleted first.
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MSolidsGenerator");
        }
        // Emptied on each pass, or a refused candidate would stay in front of the next one.
        scratch.deleteAll();
        if (s.complexity == 0) {
            // The draw covers all kinds, not only those switched on, and may hit the right name;
            // the return value of setChoice decides whether it counts.
            scratch.append(MMathObject(solidName(randomInt(1, KindCount))));
        } else {
            if (!chance(30))
                x *= (100 + randomInt(10, 20) * randomInt(-1, 1, true)) / 100.0;
            else if (chance(50))
                x *= 2;
            else
                x /= 2;
            // Rounded before it is carried on, so the next step starts from the value as printed.
            // In 70 percent of the draws x is scaled by a percentage, and doubling and halving
            // share the rest equally.
            x = roundToSubdivision(x, 10);
            scratch.append(MMathObject(measureText(x) + " " + unit));
        }
        // The index moves on only when the choice is accepted; otherwise the same place is tried
        // again with a new value.
        if (question->setChoice(i, scratch, 0))
            ++i;
    }
    question->shuffleChoices(1);
    return question;
}
