/*
 * Makes circle questions around one running radius, m_radius. generateQuestion draws it, writes
 * the given measure, works out the answer and then alters the radius again and again to get wrong
 * choices. When answers are rounded, each value builder also resets m_radius to the radius its
 * rounded result implies, so the order of these calls decides the numbers. The settings choose
 * what is given, what is asked and how it is rounded.
 */
#include "mcirclesgenerator.h"

#include "carchive.h"
#include "mcircle.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "tenthstext.h"
#include "wordbank.h"

#include <cmath>
#include <memory>

namespace {

constexpr double circlesPi = 3.141592653589793;
// How far (twips) a line may reach into a label's painted box before it counts as crossing it.
constexpr double circleLineInset = 15;

int circlesClamped(int value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

// c·π, the coefficient an integer when whole.
MExpression circlesMultipleOfPi(double c)
{
    MExpression product = MExpression::makeProduct(MExpression(c), MExpression(MTerm(int(SpecialPi), 1, 1)));
    product.simplify(600);
    return product;
}

CString circlesSquared(const CString& unit)
{
    // The two bytes are the superscript two in UTF-8, so "cm" becomes " cm²". The leading space
    // lets the text follow a number directly.
    return CString(" ") + unit + "\xc2\xb2";
}

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MCirclesSettings::clamp()
{
    given = circlesClamped(given, 0, 6);
    roundTo = circlesClamped(roundTo, 0, 2);
    find = circlesClamped(find, 0, 3);
    // Comes after the clamps so that it sees corrected values: given = -1 with roundTo = 0 first
    // becomes given = 0 and then gets roundTo = 2.
    if (given == 0 && roundTo == 0)
        roundTo = 2;
}

int MCirclesSettings::sizeLimitOf(int sizeIndex)
{
    static const int limits[] = {3, 5, 8, 10, 12, 14, 20, 50, 100, 1000};
    // The bounds test guards the table read; index 4 gives 12.
    return sizeIndex >= 0 && sizeIndex <= 9 ? limits[sizeIndex] : 13;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MCirclesGenerator, "CObject", 1)

MCirclesGenerator::MCirclesGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
}

MCirclesGenerator::~MCirclesGenerator() = default;

void MCirclesGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The list order is the stored order, so moving an entry would make existing archives load
    // into the wrong settings.
    serializeSettings(ar, ArchiveVersion, {&multipleChoice, &given, &roundTo, &find, &sizeIndex});
}

int MCirclesGenerator::sizeLimit() const
{
    return sizeLimitOf(current().sizeIndex);
}

double MCirclesGenerator::rounded(double value) const
{
    // The second argument is the number of steps per unit: 12.57 becomes 13 with 1 and 12.6 with
    // 10. Exact mode never gets here, as the value builders return before calling this.
    return roundToSubdivision(value, current().roundTo == 1 ? 1 : 10);
}

MExpression MCirclesGenerator::areaValue(double r, bool wholeValue)
{
    if (current().roundTo == 0) {
        // Exact mode leaves m_radius as it is. With r = 2.5 the coefficient is 6.25, or 6 when a
        // whole value is wanted.
        double c = r * r;
        if (wholeValue)
            c = roundToSubdivision(c, 1);
        return circlesMultipleOfPi(c);
    }
    const double value = rounded(circlesPi * r * r);
    // For r = 3 to the tenth, 28.274 becomes 28.3 and the running radius about 3.0014, so what is
    // worked out next agrees with the number shown.
    m_radius = std::sqrt(value / circlesPi);
    return MExpression(value);
}

MExpression MCirclesGenerator::circumferenceValue(double r, bool wholeValue)
{
    if (current().roundTo == 0) {
        double c = 2 * r;
        if (wholeValue)
            c = roundToSubdivision(c, 1);
        return circlesMultipleOfPi(c);
    }
    const double value = rounded(2 * circlesPi * r);
    // For r = 3 to the tenth the value is 18.8 and the radius about 2.992. An area asked from it
    // is then 28.1, as a student would find, and not the 28.3 of the unrounded radius.
    m_radius = value / (2 * circlesPi);
    return MExpression(value);
}

MExpression MCirclesGenerator::diameterValue(double r, bool wholeValue)
{
    if (current().roundTo == 0)
        return MExpression(wholeValue ? roundToSubdivision(2 * r, 1) : 2 * r);
    const double value = rounded(2 * r);
    // To the nearest whole, r = 2.35 gives 4.7, shown as 5, and a running radius of 2.5.
    m_radius = value / 2;
    return MExpression(value);
}

MExpression MCirclesGenerator::radiusValue(double r, bool wholeValue)
{
    if (current().roundTo == 0)
        return MExpression(wholeValue ? roundToSubdivision(r, 1) : r);
    const double value = rounded(r);
    m_radius = value;
    return MExpression(value);
}

double MCirclesGenerator::freshRadius()
{
    // Exact questions need a whole radius to keep the multiple of π whole. Otherwise 40 percent of
    // the radii come in tenths, from 2.0 up to the limit.
    if (current().roundTo == 0 || chance(60))
        return randomInt(2, m_limit);
    return randomInt(20, 10 * m_limit) / 10.0;
}

MShape* MCirclesGenerator::buildCircleFigure()
{
    // A figure whose label finds no place the circle leaves clear is drawn again, at another size
    // and angle.
    for (int attempt = 0;; ++attempt) {
        bool clear = true;
        std::unique_ptr<MShape> figure(drawCircleFigure(&clear));
        // The twentieth drawing is accepted even if its label is crossed, so the loop ends.
        // Rejected figures are freed by the unique_ptr; the accepted one passes to the caller.
        // Redrawing does not shift the radius, since rounding a rounded value changes nothing.
        if (clear || attempt == 19)
            return figure.release();
    }
}

MShape* MCirclesGenerator::drawCircleFigure(bool* clear)
{
    const MCirclesSettings& s = current();
    // Only a figure to be measured is to scale: 2.5 cm becomes about 1417 twips. The others get a
    // random size unrelated to the number on their label.
    const double drawn = s.given == 0 ? m_radius * TwipsPerCentimetre : double(randomInt(600, 1200));
    auto circle = std::make_unique<MCircle>(0, 0, drawn, CString("Work Shape"));
    circle->addCenter(CString());
    if (s.given == 1 || s.given == 2) {
        const double degrees = 30 * randomInt(0, 11);
        MLineSegment* segment = s.given == 1 ? circle->addRadius(degrees, CString("Work Shape Radius"))
                                             : circle->addDiameter(degrees, CString("Work Shape Diameter"));
        CString number = (s.given == 1 ? radiusValue(m_radius, false) : diameterValue(m_radius, false)).toPlainText();
        // Zeros are trimmed only after a decimal point, or "10" would turn into "1". "3.50"
        // becomes "3.5", while "3.00" loses its zeros and then the point.
        if (number.indexOfChar('.') >= 0) {
            number.trimTrailing('0');
            number.trimTrailing('.');
        }
        CString text;
        text.format("%s %s", number.data(), m_unit.data());
        if (segment) {
            // Beside the segment's left side at its middle; where the circle runs through the label, the
            // first of the right side and the places nearer the centre that it leaves clear.
            const MLabel label(text, MPoint(0, 0), MLabel::AlignCentred);
            // The first label stays attached while the other places are tried. If one of them is
            // clear the first is removed, and if none is, it remains, so that even the last
            // permitted drawing has a label.
            MLabel* first = nullptr;
            for (const double fraction : {0.5, 0.35, 0.2}) {
                for (const int side : {1, 0}) {
                    MLabel* placed = segment->addLabel(label, side, fraction, 0, 40, CString(), 0);
                    if (!first) {
                        first = placed;
                        if (!circle->lineArtCrossesLabel(*placed, circleLineInset, segment))
                            return circle.release();
                    } else if (circle->lineArtCrossesLabel(*placed, circleLineInset, segment)) {
                        // The segment gives up the label on detaching, so it has to be deleted
                        // here.
                        delete segment->detachChild(placed);
                    } else {
                        delete segment->detachChild(first);
                        return circle.release();
                    }
                }
            }
            *clear = false;
        }
    }
    return circle.release();
}

// In rounded mode this changes m_radius too, through the value builder. The question's identity
// and the first wrong choice therefore start from the radius of the rounded answer.
void MCirclesGenerator::appendAsked(MMathList& list, double r, bool wholeValue)
{
    const MCirclesSettings& s = current();
    MExpression value;
    switch (s.find) {
    case 0:
        value = areaValue(r, wholeValue);
        break;
    case 1:
        value = circumferenceValue(r, wholeValue);
        break;
    case 2:
        value = radiusValue(r, wholeValue);
        break;
    default:
        value = diameterValue(r, wholeValue);
        break;
    }
    // Choices asked to the tenth are all written with their tenth, a whole one too, so that none
    // stands out in its form.
    double tenths = 0;
    if (s.multipleChoice == 1 && s.roundTo == 2 && value.approximate(&tenths, 'x', 0))
        list.append(MMathObject(tenthsText(tenths)));
    else
        list.append(MMathObject(value));
    list.append(MMathObject(s.find == 0 ? circlesSquared(m_unit) : CString(" ") + m_unit));
}

void MCirclesGenerator::buildGivenAndAnswer(MMathList& question, MMathList& answer)
{
    const MCirclesSettings& s = current();
    const CString unitText = CString(" ") + m_unit;
    switch (s.given) {
    case 0:
    case 1:
    case 2: {
        std::unique_ptr<MShape> figure(buildCircleFigure());
        // The question gets a copy made as a plain MShape; the drawn figure is freed at the end of
        // this case.
        question.appendShape(new MShape(*figure));
        break;
    }
    case 3:
        question.append(MMathObject(CString("radius = ")));
        question.append(MMathObject(radiusValue(m_radius, false)));
        question.append(MMathObject(unitText));
        break;
    case 4:
        question.append(MMathObject(CString("diameter = ")));
        question.append(MMathObject(diameterValue(m_radius, false)));
        question.append(MMathObject(unitText));
        break;
    case 5:
        question.append(MMathObject(CString("circumference = ")));
        question.append(MMathObject(circumferenceValue(m_radius, false)));
        question.append(MMathObject(unitText));
        break;
    default:
        question.append(MMathObject(CString("area = ")));
        question.append(MMathObject(areaValue(m_radius, false)));
        question.append(MMathObject(circlesSquared(m_unit)));
        break;
    }
    // The given value came first, so a rounded one has already set the radius the answer uses.
    appendAsked(answer, m_radius, false);
}

// Each call alters the radius left by the previous one, so the wrong choices wander away from the
// answer step by step. A candidate may still equal an earlier choice; the caller checks whether
// setChoice takes it.
void MCirclesGenerator::makeDistractor(MMathList& list)
{
    list.deleteAll();
    // The weights add up to 1000: 20 percent each for the two mistakes, 58.8 for a small step and
    // 1.2 for a fresh radius.
    const int outcome = weightedChoice4(200, 200, 588, 12, 1, 2, 3, 4);
    switch (outcome) {
    case 1:
        // Radius and diameter confused.
        m_radius *= chance(50) ? 2 : 0.5;
        break;
    case 2:
        // Squaring confused.
        m_radius = chance(75) ? std::sqrt(m_radius) : m_radius * m_radius;
        break;
    case 3:
        // Adds 0 to 1.0 in tenths and never subtracts. A step of 0 is half as likely as any other,
        // since the others are reached from both signs.
        m_radius += std::abs(randomInt(-10, 10)) / 10.0;
        break;
    default:
        break;
    }
    // Brings a radius that has strayed back into range: with a limit of 12, anything above 36 or
    // below 2 is replaced, so 3 halved to 1.5 gives a fresh draw.
    if (m_radius > 3 * m_limit || m_radius < 2 || outcome == 4)
        m_radius = freshRadius();
    // Whole values are asked for so that exact choices keep a whole coefficient, as the answer
    // does; in rounded mode the flag has no effect.
    appendAsked(list, m_radius, true);
}

// Returns a question the caller owns, or null when it is dropped as a repeat or the attempts run
// out. Afterwards m_radius holds the last candidate's radius and not the answer's.
MExpQuestion* MCirclesGenerator::generateQuestion()
{
    const MCirclesSettings& s = current();
    m_attempts.restart();
    m_limit = sizeLimitOf(s.sizeIndex);
    // A circle to be measured has a radius of 0.5 to 4.1 cm whatever the size setting, because it
    // is drawn at true size.
    m_radius = s.given == 0 ? randomInt(5, 41) / 10.0 : freshRadius();
    m_unit = s.given == 0 ? CString("cm") : randomLengthUnit();

    MMathList questionList;
    MMathList answerList;
    buildGivenAndAnswer(questionList, answerList);

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    // Has to follow buildGivenAndAnswer, which may have changed the radius. It is stored in
    // hundredths, so 2.992 becomes 299.
    question->setIdentityConstants(IdentityKind, roundToInt(100 * m_radius), s.given, s.find, 0, 0, 0);

    static const char* const prompts[2][4] = {
        {"Find the area: ", "Find the circumference: ", "Find the radius: ", "Find the diameter: "},
        {"Find the area by measuring with centimeters: ", "Find the circumference by measuring with centimeters: ",
         "Find the radius by measuring with centimeters: ", "Find the diameter by measuring with centimeters: "}};
    static const char* const directions[2][4] = {
        {"Find the area of each.", "Find the circumference of each circle.", "Find the radius of each circle.",
         "Find the diameter of each circle."},
        {"Find the area of each by measuring.  Use centimeters.",
         "Find the circumference of each by measuring.  Use centimeters.",
         "Find the radius of each by measuring.  Use centimeters.",
         "Find the diameter of each by measuring.  Use centimeters."}};
    static const char* const descriptions[2][4] = {
        {"Circles: Finding Area", "Circles: Finding Circumference", "Circles: Finding the Radius",
         "Circles: Finding the Diameter"},
        {"Circles: Finding Area by Measurement", "Circles: Finding Circumference by Measurement",
         "Circles: Finding the Radius by Measurement", "Circles: Finding the Diameter by Measurement"}};
    static const char* const givenSuffixes[] = {"",
                                                " Given a Diagram with the Radius",
                                                " Given a Diagram with the Diameter",
                                                " Given the Radius",
                                                " Given the Diameter",
                                                " Given the Circumference",
                                                " Given the Area"};
    // These index the text tables below, so they are kept in range even if the settings are not.
    const int find = circlesClamped(s.find, 0, 3);
    const int given = circlesClamped(s.given, 0, 6);
    const int measuring = given == 0 ? 1 : 0;
    question->setPrompt(prompts[measuring][find]);
    CString directionText(directions[measuring][find]);
    // Applies only to area and circumference, where the measurement feeds a calculation. For
    // radius and diameter the measurement itself is the answer.
    if (measuring && find <= 1)
        directionText += "  Round your measurement to the nearest tenth.";
    if (s.roundTo == 1)
        directionText += "  Round your answer to the nearest whole.";
    else if (s.roundTo == 2)
        directionText += "  Round your answer to the nearest tenth.";
    m_directions = directionText;
    m_description = CString(descriptions[measuring][find]) + givenSuffixes[given];

    question->setQuestionMath(questionList);
    // Tested as soon as the question has its identity and text, before any work goes into wrong
    // choices.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, answerList, 1);
    MMathList list;
    // The index advances only when setChoice accepts the candidate, while every try uses up an
    // attempt. Four wrong choices are made for free response questions as well.
    for (int i = 1; i <= 4;) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MCirclesGenerator");
        }
        makeDistractor(list);
        if (question->setChoice(i, list, 0))
            ++i;
    }
    // Must come last: until here choice 0 is the right answer and the loop fills 1 to 4.
    question->shuffleChoices(1);
    return question;
}
