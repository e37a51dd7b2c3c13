/*
 * Builds one angle question at a time, either a measure to draw or a drawn angle to measure.
 * generateQuestion picks the angle into m_currentAngle, then fills a work shape for the student
 * and a separate answer shape with the solution in red. The repeat check comes next, and only then
 * does addDistractors fill choices 1 to 4 around the correct choice 0. The distractors are derived
 * from m_currentAngle, so the angle must be drawn first. One attempt budget, restarted for each
 * question, bounds the search for them.
 */
#include "manglemeasuregenerator.h"

#include "carchive.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpointelement.h"
#include "mpreferences.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "randomfigures.h"
#include "randomfunctions.h"

#include <cstdlib>

namespace {

// How far (twips) a ray may reach into the answer label's painted box, and the steps (twips) by
// which the label moves out along the bisector to clear the rays.
constexpr double answerLabelInset = 15;
// With 60 steps of 30 the label moves at most 1800 twips beyond its first gap of 10.
constexpr double answerLabelStep = 30;
constexpr int answerLabelSteps = 60;

constexpr int AngleMeasureRed = 255;

// Both limits are inclusive.
int angleMeasureClamped(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// The two escaped bytes are the degree sign in UTF-8.
CString angleMeasureDegreeText(int degrees)
{
    CString text;
    text.format("%i\xc2\xb0", degrees);
    return text;
}

} // namespace

void MAngleMeasureSettings::clamp()
{
    angleMultiple = angleMeasureClamped(angleMultiple, 0, 3);
    angleTypes = angleMeasureClamped(angleTypes, 0, 2);
    // The complexity is settled before rayLength because it decides the upper limit: 4 becomes 3
    // when measuring and stays 4 when drawing.
    complexity = angleMeasureClamped(complexity, 0, 1);
    // The dialog offers no "None" when measuring: a measuring question always has an angle.
    rayLength = angleMeasureClamped(rayLength, 0, complexity == 1 ? 3 : 4);
}

VELTO_IMPLEMENT_SERIAL(MAngleMeasureGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MMeasuringAnglesGenerator, "MAngleMeasureGenerator", 1, []() -> CObject* {
    // The preset fields are set before settingsToDialog so that the dialog takes them over:
    // measuring, with rays of 2880 twips.
    auto* g = new MMeasuringAnglesGenerator;
    g->complexity = 1;
    g->rayLength = 1;
    g->settingsToDialog();
    return g;
})

MAngleMeasureGenerator::MAngleMeasureGenerator()
{
    // Holds only until generateQuestion sets the wording for its mode.
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Drawing and Measuring Angles";
}

MAngleMeasureGenerator::~MAngleMeasureGenerator() = default;

void MAngleMeasureGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // Storing and loading walk this one array, so its order is the archive format; moving an entry
    // would make existing archives load into the wrong settings.
    int* fields[] = {&multipleChoice, &angleMultiple, &rayLength, &angleTypes, &complexity};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : fields)
            ar.writeInt32(*field);
        return;
    }
    // The version is checked before any setting is read, so a newer layout is not taken for this
    // one.
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : fields)
        *field = ar.readInt32();
    settingsLoaded();
}

// A twip is 1/1440 inch, so 3600 is 2.5 inches. An index outside 0 to 4 gives 0, the same as no
// ray.
int MAngleMeasureGenerator::rayTwips(int rayLength)
{
    static const int twips[] = {3600, 2880, 2160, 1440, 0};
    return rayLength >= 0 && rayLength <= 4 ? twips[rayLength] : 0;
}

MMathObject MAngleMeasureGenerator::makeAngleChoice(int w, bool measuring) const
{
    if (measuring)
        return MMathObject(angleMeasureDegreeText(w));
    // Drawn choices have rays of 1000 twips whatever the ray setting, the same as the correct
    // drawing in generateQuestion, so length does not give the answer away.
    MShape figure;
    angleFigure(figure, w, 1000, CString());
    return MMathObject(figure);
}

// Tries three typical mistakes first, then a random walk until four choices are taken. For 60
// degrees the first three are 120, 30 and 150. The index i advances only when setChoice accepts a
// candidate, so a refused one leaves its slot to the next.
bool MAngleMeasureGenerator::addDistractors(MExpQuestion* question, bool measuring)
{
    const int a = m_currentAngle;
    // Candidates must differ from the answer by more than 10 degrees: for 60, 50 is refused and 49
    // passes.
    const auto offered = [a](int w) { return std::abs(w - a) > 10; };
    int i = 1;
    if (chance(90)) {
        // The supplement of 180 would be 0, so 180 stands in and is then refused for equalling the
        // answer.
        const int w = a == 180 ? 180 : 180 - a;
        if (offered(w) && question->setChoice(i, makeAngleChoice(w, measuring), 0))
            i = 2;
    }
    if (chance(70)) {
        // The complement, or 270 - a once that would be zero or less: 120 gives 150 and 90 gives
        // 180.
        const int w = 90 - a > 0 ? 90 - a : 270 - a;
        if (offered(w) && question->setChoice(i, makeAngleChoice(w, measuring), 0))
            ++i;
    }
    if (chance(70)) {
        int w = (a + 90) % 180;
        if (w == 0)
            w = 180;
        if (offered(w) && question->setChoice(i, makeAngleChoice(w, measuring), 0))
            ++i;
    }
    // The walk starts at the answer and p follows every candidate, refused ones too, so it does
    // not stall on one value.
    int p = a;
    while (i < 5) {
        if (!m_attempts.next())
            return false;
        int w = 0;
        // About a third of the passes each take the supplement of p, a step of 10 to 30 degrees
        // from p, or a fresh multiple of 5 from 15 to 170.
        if (chance(33))
            w = 180 - p;
        else if (chance(50))
            w = (p + 5 * randomInt(2, 6)) % 180;
        else
            w = 5 * randomInt(3, 34);
        w %= 360;
        if (w < 0)
            w += 360;
        if (w > 180)
            w -= 180;
        // A zero angle cannot be drawn or measured, so it becomes a straight one: 150 + 30 wraps
        // to 0 and is offered as 180.
        if (w == 0)
            w = 180;
        p = w;
        if (offered(w) && question->setChoice(i, makeAngleChoice(w, measuring), 0))
            ++i;
    }
    return true;
}

MExpQuestion* MAngleMeasureGenerator::generateQuestion()
{
    const MAngleMeasureSettings& s = current();
    m_attempts.restart();
    static const int steps[] = {1, 2, 5, 10};
    static const int lows[] = {15, 90, 15};
    static const int highs[] = {90, 180, 180};
    // These values index the tables above, so they are limited here as well.
    const int multiple = angleMeasureClamped(s.angleMultiple, 0, 3);
    const int types = angleMeasureClamped(s.angleTypes, 0, 2);
    const bool measuring = s.complexity == 1;
    // A measuring question always shows its angle, whatever the settings hold.
    const int rayLength = measuring && (s.rayLength < 0 || s.rayLength > 3) ? 3 : s.rayLength;
    const int step = steps[multiple];
    // Dividing the limits by the step keeps the result a multiple of it: step 5 with limits 15 and
    // 180 draws 3 to 36, which gives 15 to 180.
    m_currentAngle = step * randomInt(lows[types] / step, highs[types] / step);
    const double length = rayTwips(rayLength);
    const CString degreeText = angleMeasureDegreeText(m_currentAngle);

    MShape work;
    MShape answerShape;
    MMathObject questionItem(" ");
    MMathObject answer(degreeText);
    const MPoint vertex(0, 0);
    if (measuring) {
        angleFigure(work, m_currentAngle, length, CString());
        // The arc and label need the tip of the second ray. It is read from the figure, so they
        // follow the side the figure turned to; the start ray's tip is only the fallback.
        MPoint end(length, 0);
        if (auto* endRay = dynamic_cast<MSimpleLineSegment*>(MShape::findByName(&work, "Angle End Ray", 0)))
            end = endRay->end();
        answerShape.addAngleArcs(1, MPoint(length, 0), vertex, end, 0, 0, 1.0, CString("Answer Arc"),
                                 AngleMeasureRed);
        MLabel label(MMathObject(MFancyText(degreeText, 0, 10, CString("Arial"), AngleMeasureRed)), vertex,
                     MLabel::AlignCentred);
        // A narrow angle has no room for the label near its arc: it moves out along the bisector
        // until it clears both rays.
        MLabel* placed = answerShape.placeLabelInAngle(label, MPoint(length, 0), vertex, end, 10, '(', CString(), 0, 1);
        // Try k uses a gap of 10 + 30k twips. If no gap clears the rays, the last placement stays.
        for (int k = 1; k <= answerLabelSteps && work.lineArtCrossesLabel(*placed, answerLabelInset); ++k) {
            // The detached label belongs to this code and must be deleted before the pointer is
            // replaced.
            delete answerShape.detachChild(placed);
            placed = answerShape.placeLabelInAngle(label, MPoint(length, 0), vertex, end, 10 + k * answerLabelStep,
                                                   '(', CString(), 0, 1);
        }
    } else {
        questionItem = MMathObject(degreeText);
        MShape drawn;
        angleFigure(drawn, m_currentAngle, 1000, CString("Answer"));
        answer = MMathObject(drawn);
        // With a ray length the student gets the start ray and a dot at the vertex, and the end
        // ray goes to the answer shape alone.
        if (length > 0) {
            work.addChild(new MSimpleLineSegment(vertex, MPoint(length, 0), CString("Angle Start Ray")));
            auto* origin = new MPointElement(vertex, CString("Origin"));
            origin->style().setWidth(50);
            work.addChild(origin);
            // A white point that stretches the work shape to -length..length across and 0..length
            // in y, although the start ray lies along y = 0.
            auto* phantom = new MPointElement(MPoint(-length, length), CString("Phantom Point"));
            phantom->style().setWidth(4);
            phantom->style().setColor(0xFFFFFF, 255);
            work.addChild(phantom);
            auto* endRay = new MSimpleLineSegment(vertex, MPoint(length, 0), CString("Angle End Ray"));
            // The end ray starts on top of the start ray and is turned about the vertex, so both
            // have the same length.
            endRay->rotate(vertex, m_currentAngle);
            endRay->style().setColor(AngleMeasureRed, 255);
            answerShape.addChild(endRay);
        }
    }

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    // The identity holds the mode and the angle but not the ray length, and must be set before
    // dropsRepeat looks at the question.
    question->setIdentityConstants(IdentityKind, s.complexity, m_currentAngle, 0, 0, 0, 0);
    if (measuring) {
        question->setPrompt("Measure: ");
        m_directions = "Find the measure of each angle to the nearest degree.";
        m_description = "Measuring Angles";
    } else {
        question->setPrompt("Draw an angle with the given measurement: ");
        m_directions = "Draw an angle with the given measurement.";
        m_description = "Drawing Angles";
    }
    if (rayLength != 4) {
        question->setWorkShapeCopy(work);
        question->setAnswerShapeCopy(answerShape);
        if (measuring)
            question->setWorkShapePlacement(1);
    }
    question->setQuestionMath(MMathList(questionItem));
    // A repeat also returns null, without going through cannotMakeQuestion. Checking before the
    // distractors saves their attempts.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, answer, 1);
    if (!addDistractors(question, measuring)) {
        delete question;
        return m_attempts.cannotMakeQuestion("MAngleMeasureGenerator");
    }
    // A free-response drawing without a ray has no work shape, so blank space is requested for the
    // student's own figure.
    if (!measuring && rayLength == 4 && s.multipleChoice != 1) {
        m_spaceTrailing = 1000;
        question->setSpaceAfter(1000);
    }
    // Shuffling comes last because the code above relies on the answer being choice 0.
    question->shuffleChoices(1);
    return question;
}
