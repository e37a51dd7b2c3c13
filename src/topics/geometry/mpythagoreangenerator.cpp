/*
 * Builds one right-triangle question at a time: finding a side from the other two, or telling
 * whether three lengths make a right triangle. generateQuestion has chooseSides fill the three
 * lengths, their scale and the missing side, then buildQuestionBody turn them into text or a
 * figure plus the answer, and last addDistractors fill the wrong choices. The lengths are integers
 * whose unit depends on the side, so they are compared and labelled through sideValue. One attempt
 * budget, restarted for each question, covers both the side draws and the distractor draws.
 */
#include "mpythagoreangenerator.h"

#include "carchive.h"
#include "mexpquestion.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mtriangle.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "wordbank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int pythagoreanClamped(int value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

// Plain digits however large: a squared side of a thousand keeps its tenth and no exponent.
CString pythagoreanNumber(double value)
{
    return formatNumberPlain(value);
}

double pythagoreanTenths(double value)
{
    return roundToSubdivision(value, 10);
}

constexpr double PythagoreanDegrees = 180.0 / 3.14159265358979323846;

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MPythagoreanSettings::clamp()
{
    complexity = pythagoreanClamped(complexity, 0, 3);
    numbersGiven = pythagoreanClamped(numbersGiven, 0, 1);
    given = pythagoreanClamped(given, 0, 1);
}

int MPythagoreanSettings::sizeLimitOf(int sizeIndex)
{
    static const int limits[] = {6, 8, 10, 12, 14, 20, 50, 100, 200, 1000};
    return sizeIndex >= 0 && sizeIndex <= 9 ? limits[sizeIndex] : 13;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MPythagoreanGenerator, "CObject", 1)

MPythagoreanGenerator::MPythagoreanGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "The Pythagorean Theorem";
}

MPythagoreanGenerator::~MPythagoreanGenerator() = default;

void MPythagoreanGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of this array is the archive layout, since the same loop order writes and reads
    // it. Moving an entry would load existing archives into the wrong settings.
    int* fields[] = {&multipleChoice, &numbersGiven, &given, &complexity, &sizeIndex};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : fields)
            ar.writeInt32(*field);
        return;
    }
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : fields)
        *field = ar.readInt32();
    settingsLoaded();
}

int MPythagoreanGenerator::sizeLimit() const
{
    return sizeLimitOf(current().sizeIndex);
}

// With m_lengthScale 1, legs 5 and 7 are stored as 5 and 7 but the missing hypotenuse as 86, which
// gives 8.6. The side must be 1 to 3 because it indexes the array directly, so MissingNone must
// not be passed.
double MPythagoreanGenerator::sideValue(int side) const
{
    const int lengths[] = {m_a, m_b, m_c};
    return double(lengths[side - 1]) / (side == m_missingSide ? 10.0 : double(m_lengthScale));
}

bool MPythagoreanGenerator::chooseSides()
{
    const MPythagoreanSettings& s = current();
    const int n = sizeLimit();
    m_lengthScale = s.numbersGiven == 1 ? 10 : 1;
    const int scale = m_lengthScale;
    // The limit in stored units: 14 becomes 140 with decimals, and a draw from 10 to 140 means 1.0
    // to 14.0. A computed hypotenuse may go beyond it.
    const int top = n * scale;
    for (;;) {
        if (!m_attempts.next())
            return false;
        if (s.complexity == 3) {
            int a = 0;
            int b = 0;
            int c = 0;
            randomPythagoreanTriple(a, b, c, top);
            if (c <= 0) {
                ++m_sideRedraws;
                continue;
            }
            // A whole multiple of a triple is still a triple. With top 14 and 3-4-5 the factor is
            // 1 or 2, so 6-8-10 is the largest result and stays within the limit.
            const int m = randomInt(1, top / c);
            m_a = a * m;
            m_b = b * m;
            m_c = c * m;
            m_missingSide = MissingNone;
        } else {
            if (s.complexity == 0 || (s.complexity == 2 && chance(45)))
                m_missingSide = MissingHypotenuse;
            else
                m_missingSide = randomInt(1, 2);
            int x = 0;
            int y = 0;
            for (;;) {
                if (!m_attempts.next())
                    return false;
                x = randomInt(scale, top);
                y = randomInt(scale, top);
                // With a leg missing, the larger draw becomes the hypotenuse, so equal draws would
                // leave a leg of length 0. Equal legs are fine when the hypotenuse is sought.
                if (x != y || m_missingSide == MissingHypotenuse)
                    break;
            }
            // Brings the root to tenths before rounding. Whole legs 5 and 7 give 8.602, times 10
            // and rounded 86; with decimals they are 50 and 70 already, and the root 86.02 needs
            // no factor.
            const double k = scale == 1 ? 10.0 : 1.0;
            const double dx = x;
            const double dy = y;
            if (m_missingSide == MissingLegA) {
                m_c = std::max(x, y);
                m_b = std::min(x, y);
                m_a = roundToInt(std::sqrt(double(m_c) * m_c - double(m_b) * m_b) * k);
            } else if (m_missingSide == MissingLegB) {
                m_c = std::max(x, y);
                m_a = std::min(x, y);
                m_b = roundToInt(std::sqrt(double(m_c) * m_c - double(m_a) * m_a) * k);
            } else {
                m_a = x;
                m_b = y;
                m_c = roundToInt(std::sqrt(dx * dx + dy * dy) * k);
            }
        }
        // The test uses real lengths because the stored integers can be in different units. Each
        // ratio is the cosine of an acute angle and must not exceed 1, where std::acos has no
        // value. Both angles must reach 15 degrees: legs 3 and 13 give 13.3, and acos(13 / 13.3)
        // is about 12 degrees, so they are drawn again.
        const double a = sideValue(1);
        const double b = sideValue(2);
        const double c = sideValue(3);
        if (c > 0 && a / c <= 1 && b / c <= 1 && std::acos(a / c) * PythagoreanDegrees >= 15 &&
            std::acos(b / c) * PythagoreanDegrees >= 15)
            return true;
        ++m_sideRedraws;
    }
}

void MPythagoreanGenerator::buildQuestionBody(MMathList& question, MMathList& answer)
{
    const MPythagoreanSettings& s = current();
    const bool alter = chance(50) && m_missingSide == MissingNone;
    // Shortens the hypotenuse of a triple but keeps it longer than both legs. From 6-8-10 it takes
    // off 1 or 2: 9 stands, while 8 is raised to 9 by the loop. 3-4-5 goes to 4 and back to 5, so
    // a shortened triple can still end as a right triangle.
    auto alterHypotenuse = [this, alter] {
        if (!alter)
            return;
        m_c -= randomInt(1, m_c - std::max(m_a, m_b));
        while (m_c <= m_a || m_c <= m_b)
            m_c += m_lengthScale;
    };
    if (s.given == 1) {
        alterHypotenuse();
        const double sc = m_lengthScale;
        const auto side = [sc](int length) { return pythagoreanNumber(length / sc); };
        const CString unknown("?");
        const CString a = m_missingSide == MissingLegA ? unknown : side(m_a);
        const CString b = m_missingSide == MissingLegB ? unknown : side(m_b);
        const CString c = m_missingSide == MissingHypotenuse ? unknown : side(m_c);
        const CString text = "a = " + a + ",  b = " + b + ",  c = " + c;
        question.append(MMathObject(MFancyText(text, FancyTextItalic, 12, CString("Times New Roman"), 0)));
    } else {
        // Every side in one unit: tenths of the missing side times 1000 match whole units times 10 000.
        auto drawn = [this](int length, int side) {
            return double(length) * (side == m_missingSide && m_lengthScale == 1 ? 1000.0 : 10000.0);
        };
        // Drawn before the hypotenuse is altered, so the figure keeps a true right angle, while
        // the labels below read the altered length.
        auto* triangle = new MTriangle(drawn(m_c, 3), drawn(m_a, 1), drawn(m_b, 2), 0, CString("Triangle"));
        alterHypotenuse();
        triangle->makeSideBase(randomInt(1, 3));
        triangle->shrinkToFit(0, 1400, 1800);
        triangle->scale(0.7);
        // No mark in the check question, where it would give the answer away.
        if (m_missingSide != MissingNone)
            triangle->addRightAngleMark(2, 1.0, 0);
        for (int side = 1; side <= 3; ++side) {
            if (side == m_missingSide)
                continue;
            triangle->addSideLabel(side, MLabel(pythagoreanNumber(sideValue(side)), MPoint(0, 0), MLabel::AlignCentred),
                                   0, '(', 0);
        }
        // The answer is labelled on its side like the others, then moved into a shape of its own
        // so that the question figure does not show it. If the label cannot be detached,
        // m_answerShape stays null and no answer shape is set.
        if (m_missingSide != MissingNone) {
            MLabel* label = triangle->addSideLabel(
                m_missingSide, MLabel(pythagoreanNumber(sideValue(m_missingSide)), MPoint(0, 0), MLabel::AlignCentred),
                0, '(', 0);
            if (label) {
                label->setTextColor(255);
                MLineSegment* side = triangle->side(m_missingSide);
                if (side && side->detachChild(label)) {
                    m_answerShape = new MShape(CString("Answer Shape"));
                    m_answerShape->addChild(label);
                }
            }
        }
        m_figure = triangle;
        question.deleteAll();
    }
    // Decided from the final lengths and not from alter, since a shortened hypotenuse can return
    // to its old length. All three sides share one unit here: 60-80-100 in tenths gives 3600 +
    // 6400 = 10000, so Yes.
    if (m_missingSide == MissingNone) {
        const std::int64_t a = m_a;
        const std::int64_t b = m_b;
        const std::int64_t c = m_c;
        answer.append(MMathObject(CString(a * a + b * b == c * c ? "Yes" : "No")));
    } else {
        answer.append(MMathObject(pythagoreanNumber(sideValue(m_missingSide))));
    }
}

// Expects the right answer in choice 0 already: when setChoice refuses No, the right answer is
// taken to be No and Yes becomes the wrong choice.
bool MPythagoreanGenerator::addDistractors(MExpQuestion* question)
{
    if (m_missingSide == MissingNone) {
        if (!question->setChoice(1, MMathObject(CString("No")), 0))
            question->setChoice(1, MMathObject(CString("Yes")), 0);
        return true;
    }
    const double a = sideValue(1);
    const double b = sideValue(2);
    const double c = sideValue(3);
    const double v = sideValue(m_missingSide);
    int i = 1;
    auto offer = [question, &i](double value) {
        if (question->setChoice(i, MMathObject(pythagoreanNumber(pythagoreanTenths(value))), 0))
            ++i;
    };
    if (chance(90))
        offer(v * v);
    if (chance(90)) {
        if (m_missingSide == MissingHypotenuse)
            offer(a + b);
        else if (m_missingSide == MissingLegA)
            offer(c - b);
        else
            offer(c - a);
    }
    // Fills the remaining choices up to 4 with values 0.3 to 3.0 away from the answer, or
    // sometimes with the square of that offset. A refused value leaves i alone and costs another
    // attempt. The absolute value keeps lengths from going negative: 1.2 - 2.1 is offered as 0.9.
    while (i < 5) {
        if (!m_attempts.next())
            return false;
        double w = randomInt(1, 10) * 0.3;
        if (chance(50))
            w = -w;
        double value = std::fabs(pythagoreanTenths(v + w));
        if (chance(20))
            value = pythagoreanTenths(w * w);
        offer(value);
    }
    return true;
}

MExpQuestion* MPythagoreanGenerator::generateQuestion()
{
    const MPythagoreanSettings& s = current();
    m_attempts.restart();
    m_sideRedraws = 0;
    m_figure = nullptr;
    m_answerShape = nullptr;
    if (!chooseSides())
        return m_attempts.cannotMakeQuestion("MPythagoreanGenerator");
    MMathList questionList;
    MMathList answerList;
    buildQuestionBody(questionList, answerList);

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    // The legs go in by size, so 5 and 7 count the same as 7 and 5. m_c is the length after any
    // shortening.
    question->setIdentityConstants(IdentityKind, std::min(m_a, m_b), std::max(m_a, m_b), m_c, 0, 0, 0);
    static const char* const descriptions[] = {"Using The Pythagorean Theorem to Find the Hypotenuse",
                                               "Using The Pythagorean Theorem to Find the Missing Leg",
                                               "Using The Pythagorean Theorem to Find the Missing Side",
                                               "Using The Pythagorean Theorem to Check for Right Triangles"};
    const int complexity = pythagoreanClamped(s.complexity, 0, 3);
    if (complexity == 3) {
        question->setPrompt("Does this make a right triangle? ");
        m_directions = "Do the following lengths form a right triangle?";
        question->setAvailableChoices(2);
        question->setNumChoices(2);
    } else {
        question->setPrompt("Find the missing side: ");
        m_directions = "Find each missing length to the nearest tenth.";
    }
    m_description = descriptions[complexity];
    question->setQuestionMath(questionList);
    question->setChoice(0, answerList, 1);
    if (m_figure) {
        auto* container = new MShape(CString("Container Shape"));
        container->addChild(m_figure);
        question->setWorkShape(container);
        question->setWorkShapePlacement(1);
        if (m_answerShape)
            question->setAnswerShape(m_answerShape);
    }
    // The question has been given the shapes by now, so the members let go of them before it can
    // be deleted below.
    m_figure = nullptr;
    m_answerShape = nullptr;
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    if (!addDistractors(question)) {
        delete question;
        return m_attempts.cannotMakeQuestion("MPythagoreanGenerator");
    }
    question->shuffleChoices(1);
    return question;
}
