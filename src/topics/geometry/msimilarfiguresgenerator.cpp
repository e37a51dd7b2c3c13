/*
 * Makes questions on a pair of similar polygons in which one side is marked x. The generator draws
 * a small figure on a grid of units, turns its sides into written lengths, copies and enlarges it,
 * then labels both figures. A pair whose labels collide is drawn again, and the finished pair gets
 * a right answer and four distractors worked out from the stored side lengths and the scale
 * factor. One attempt budget, restarted for each question, covers all the random retries, so a run
 * of bad luck ends in no question instead of an endless loop.
 */
#include "msimilarfiguresgenerator.h"

#include "carchive.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpolygon.h"
#include "mpreferences.h"
#include "mquadrilaterals.h"
#include "msimplelinesegment.h"
#include "notationfigures.h"
#include "numberfunctions.h"
#include "randomfigures.h"
#include "randomfunctions.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

int similarClamped(int value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

// A side length as written beside the side: exact, never in exponent form.
MLabel similarSideLabel(const CString& text)
{
    MLabel label;
    makeFancyTextLabel(label, text, 8, CString("Arial"));
    return label;
}

// One decimal place, cut off towards zero.
double similarTenthsTruncated(double v)
{
    // For example 7.68 becomes 76.8, is cut to 76 and comes back as 7.6.
    return std::trunc(10.0 * v) / 10.0;
}

// The position of the big figure's side that is the image of small side i. A reflection puts the
// sides in another order; each keeps its name "Big Shape Side <i>" from before.
int similarBigSidePosition(const MPolygon& big, int i)
{
    // The name is put together from the figure's own name, so side 2 is looked up as "Big Shape
    // Side 2".
    CString name;
    name.format("%s Side %i", big.name().data(), i);
    for (int p = 1; p <= big.count(); ++p) {
        const MLineSegment* side = big.side(p);
        if (side && side->segment() && side->segment()->name() == name)
            return p;
    }
    // With no side of that name, the number is taken as the position, which is right for a figure
    // whose sides kept their order.
    return i;
}

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MSimilarFiguresSettings::clamp()
{
    for (int* flag : {&useTriangles, &useRectangles, &useQuadrilaterals, &extraInformation, &sameOrientation})
        *flag = similarClamped(*flag, 0, 1);
    // Checked after the clamping, because a stored flag of -1 would count as on before it and as
    // off afterwards.
    if (!anyKind())
        useTriangles = 1;
    numberFormat = similarClamped(numberFormat, 0, 1);
}

bool MSimilarFiguresSettings::anyKind() const
{
    return useTriangles || useRectangles || useQuadrilaterals;
}

int MSimilarFiguresSettings::useFlag(int kind) const
{
    switch (kind) {
    case 1: return useTriangles;
    case 2: return useRectangles;
    case 3: return useQuadrilaterals;
    default: return 0;
    }
}

int MSimilarFiguresSettings::sizeLimitOf(int sizeIndex)
{
    static const int limits[] = {3, 5, 8, 10, 12, 14, 20, 50, 100, 1000};
    return sizeIndex >= 0 && sizeIndex <= 9 ? limits[sizeIndex] : 13;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MSimilarFiguresGenerator, "CObject", 1)

MSimilarFiguresGenerator::MSimilarFiguresGenerator()
{
    m_directions = "Each pair of figures is similar.  Find the missing side.";
    m_description = "Similar Figures";
}

MSimilarFiguresGenerator::~MSimilarFiguresGenerator() = default;

void MSimilarFiguresGenerator::serialize(CArchive& ar)
{
    // The base class data comes first, then the eight settings in a fixed order. That order is the
    // archive layout, so moving an entry would make older data load into the wrong settings.
    MGenerator::serialize(ar);
    serializeSettings(ar, ArchiveVersion,
                      {&multipleChoice, &sizeIndex, &numberFormat, &useTriangles, &useRectangles, &useQuadrilaterals,
                       &extraInformation, &sameOrientation});
}

int MSimilarFiguresGenerator::sizeLimit() const
{
    return sizeLimitOf(current().sizeIndex);
}

double MSimilarFiguresGenerator::unitLength() const
{
    const int c = current().numberFormat == 1 ? 10 : 1;
    // The inner division is between integers: a limit of 12 gives 166, not 166.67. With one
    // decimal place the unit is a tenth of that, 16.6, so one grid step stands for 0.1.
    return double(2000 / sizeLimit()) / c;
}

int MSimilarFiguresGenerator::sideStep() const
{
    // The random figures take no step below 1.
    const int step = int(unitLength());
    // A limit of 1000 with decimals has a unit of 0.2, which int() cuts to 0; the step is then
    // raised to 1.
    return step < 1 ? 1 : step;
}

// Picks a kind, draws and measures the small figure, derives the big one, chooses the sides to
// label and appends the pair in random order. The lengths are stored by the small figure's side
// numbers throughout, even when the big figure has been reflected.
MSimilarFiguresGenerator::FigurePair MSimilarFiguresGenerator::buildFigurePair(MMathList& question,
                                                                                MExpression& answer, int identity[6])
{
    const MSimilarFiguresSettings& s = current();
    const int limit = sizeLimit();
    int figureKind = 1;
    for (;;) {
        if (!m_attempts.next())
            return FigurePair::OutOfAttempts;
        // A kind that is switched off is simply drawn again, at the cost of one attempt.
        figureKind = randomInt(1, 3);
        if (s.useFlag(figureKind))
            break;
    }
    const double c = s.numberFormat == 1 ? 10.0 : 1.0;
    const double u = unitLength();
    const int step = sideStep();
    const CString smallName("Small Shape");
    std::unique_ptr<MPolygon> small;
    for (;;) {
        if (!m_attempts.next())
            return FigurePair::OutOfAttempts;
        if (figureKind == 2)
            small.reset(randomRectangle(200, 2000, step, smallName));
        else
            small.reset(randomPolygon(figureKind == 1 ? 3 : 4, 200, 2000, step, smallName));
        if (small)
            break;
        ++m_figureRedraws;
    }
    m_sideCount = small->count();
    for (int i = 1; i <= m_sideCount; ++i) {
        const MPoint a = small->vertex(i);
        // The last side closes the figure, running from the last vertex back to vertex 1.
        const MPoint b = small->vertex(i < m_sideCount ? i + 1 : 1);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // Adding 0.5 before cutting rounds to the nearest unit. At a limit of 12 with whole
        // numbers, a length of 1000 is 6.02 units and is written as 6. The measuring has to come
        // before shrinkToFit, since u belongs to the size as drawn.
        m_smallSides[i - 1] = std::trunc(length / u + 0.5) / c;
        // Sides enter the identity in hundredths, so 6.5 is stored as 650. A triangle leaves the
        // fourth entry at 0.
        identity[i - 1] = int(std::trunc(100.0 * m_smallSides[i - 1]));
    }
    small->makeSideBase(randomInt(1, m_sideCount));
    small->shrinkToFit(0, 2520, 1200);

    m_scaleFactor = randomInt(2, limit);
    // The big figure copies the small one's vertices (it has no marks yet), so its sides carry its
    // own name.
    auto big = std::make_unique<MPolygon>(CString("Big Shape"));
    for (int i = 1; i <= m_sideCount; ++i)
        big->addVertex(small->vertex(i));
    // The drawing grows by 1.3 to 1.9 only, whatever the written factor is. With a factor of 5, a
    // side of 6 is labelled 30 on the big figure though it may be drawn just 1.6 times as long, so
    // the answer can't be measured off the picture.
    big->scale(randomInt(13, 19) / 10.0);
    identity[5] = int(std::trunc(1000.0 * m_scaleFactor));
    if (s.sameOrientation == 0)
        big->randomlyReflectAndRotate(50, 100, 1);
    for (int i = 0; i < m_sideCount; ++i)
        m_bigSides[i] = m_smallSides[i] * m_scaleFactor;

    bool labelled[4] = {false, false, false, false};
    int m = 1;
    if (s.extraInformation) {
        for (bool& side : labelled)
            side = true;
        m = randomInt(1, m_sideCount);
    } else {
        // Here g is the side given on both figures and m the side asked for. In a rectangle,
        // opposite sides differ by 2 in number, so g = 1 leaves 2 or 4 for m.
        const int g = randomInt(1, m_sideCount);
        const bool rectangle = figureKind == 2;
        for (;;) {
            if (!m_attempts.next())
                return FigurePair::OutOfAttempts;
            m = randomInt(1, m_sideCount);
            // A rectangle never asks for the side opposite the given one: it equals it.
            if (m != g && !(rectangle && std::abs(m - g) == 2))
                break;
        }
        labelled[g - 1] = true;
        labelled[m - 1] = true;
    }
    m_missingSideIndex = m - 1;

    // The x goes on one figure and its partner keeps the number. Small sides 4 and 6 with a factor
    // of 3 can show 12 and x on the big figure, which makes x 18.
    const bool smallCarriesX = chance(50);
    const double value = smallCarriesX ? m_smallSides[m - 1] : m_bigSides[m - 1];
    for (int i = 1; i <= m_sideCount; ++i) {
        if (!labelled[i - 1])
            continue;
        const bool isX = i == m;
        small->addSideLabel(
            i, similarSideLabel(isX && smallCarriesX ? CString("x") : formatNumberPlain(m_smallSides[i - 1])), 0, '(',
            0);
        // The big figure's label needs the position lookup, because after a reflection side i may
        // sit elsewhere; using i directly could put a length on the wrong side.
        big->addSideLabel(similarBigSidePosition(*big, i),
                          similarSideLabel(isX && !smallCarriesX ? CString("x") : formatNumberPlain(m_bigSides[i - 1])),
                          0, '(', 0);
    }
    // The labels of two sides meeting at a sharp corner, one of them short, can run over each
    // other: such figures are drawn again.
    if (small->labelsOverlap(0, 0) || big->labelsOverlap(0, 0))
        return FigurePair::LabelsOverlap;
    answer = MExpression(value);

    const bool bigFirst = chance(50);
    question.append(MMathObject(bigFirst ? *big : *small));
    question.append(MMathObject(CString("    ")));
    question.append(MMathObject(bigFirst ? *small : *big));
    return FigurePair::Built;
}

MExpQuestion* MSimilarFiguresGenerator::generateQuestion()
{
    const MSimilarFiguresSettings& s = current();
    m_attempts.restart();
    m_figureRedraws = 0;
    MMathList questionList;
    MExpression answer;
    int identity[6] = {0, 0, 0, 0, 0, 0};
    // Figures whose labels overlap are drawn again; each draw spends attempts of the budget.
    for (;;) {
        const FigurePair pair = buildFigurePair(questionList, answer, identity);
        if (pair == FigurePair::Built)
            break;
        if (pair == FigurePair::OutOfAttempts)
            return m_attempts.cannotMakeQuestion("MSimilarFiguresGenerator");
        // A triangle drawn after a quadrilateral leaves the fourth side's identity at 0.
        std::fill(identity, identity + 6, 0);
    }

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    question->setPrompt("Find the missing side.  Figures are similar: ");
    question->setQuestionMath(questionList);
    // Tested before any distractor is made, so a repeat costs no further attempts. The question is
    // still owned here and has to be deleted.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    const int limit = sizeLimit();
    const double k = m_scaleFactor;
    const auto sideOf = [this](bool small, int index) { return small ? m_smallSides[index] : m_bigSides[index]; };
    int i = 1;
    // If the scale factor is refused as a choice, i stays at 1 and the loop below fills that slot.
    if (chance(33) && question->setChoice(1, MMathObject(MExpression(k)), 0))
        i = 2;
    // Slots 1 to 4 are filled in turn. A refused or out-of-range value leaves i alone and uses up
    // an attempt.
    while (i <= 4) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MSimilarFiguresGenerator");
        }
        double v = 0;
        if (chance(30)) {
            const bool small = chance(50);
            v = sideOf(small, randomInt(0, m_sideCount - 1));
        } else if (chance(40)) {
            const bool divide = chance(50);
            const double missing = sideOf(chance(50), m_missingSideIndex);
            // These are the slips of scaling the missing side the wrong way or once too often.
            // With 4 and 12 as the pair and a factor of 3, they give 1.3, 12, 4 or 36 once cut to
            // tenths.
            v = divide ? missing / k : missing * k;
        } else if (chance(90)) {
            const bool small = chance(50);
            v = sideOf(small, randomInt(0, m_sideCount - 1)) * k;
        } else {
            v = randomInt(1, int(std::trunc(limit * k)));
        }
        // Cutting comes before the test for zero, so that a value below 0.1, which turns into 0,
        // is caught. With a limit of 12 and a factor of 3, 36 still passes and 45 is rejected.
        v = similarTenthsTruncated(v);
        // No choice beyond the big figure's largest side can be: the size bounds the small
        // figure's sides and the scale factor.
        if (nearlyEqual(v, 0.0, 4) || v > limit * k)
            continue;
        if (question->setChoice(i, MMathObject(MExpression(v)), 0))
            ++i;
    }
    question->shuffleChoices(1);
    return question;
}
