/*
 * Makes questions that show a line in one way and ask for its equation in standard or
 * slope-intercept form. generateQuestion restarts the attempt budget, lets chooseLine draw the
 * line and set the shown math, prompt and directions, and then writes the key and four wrong
 * answers through answerEquation. The wrong lines form a chain, each made from the one before.
 * Once the budget is spent, the question is given up.
 */
#include "mlinearequationsgenerator.h"

#include "choiceforms.h"
#include "graphingplanes.h"
#include "mbinaryrelation.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mlinearequation.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "mpreferences.h"
#include "randomfunctions.h"

#include <algorithm>
#include <numeric>
#include <memory>
#include <utility>

namespace {

// Indexed by p_nGiven, so the order must follow its values 0 to 5.
const char* const linearEquationsGivenNames[] = {"a Graph",     "Slope And Y-Intercept", "Standard Form",
                                                 "Slope-Intercept Form", "Any Equation", "Two Points"};

// The line in lowest terms: a line of one non-zero coefficient keeps its factor through the
// normalisation (0x - 3y = 0), which a written equation must not show.
MLinearEquation linEqLowestTerms(const MLinearEquation& line)
{
    // std::gcd ignores signs, so they survive the division: (0, -3, 0) has g = 3 and becomes (0,
    // -1, 0).
    const int g = std::gcd(std::gcd(line.a(), line.b()), line.c());
    // g is 0 when all three numbers are 0, and this return also keeps that case from a division by
    // zero.
    if (g <= 1)
        return line;
    return MLinearEquation(line.a() / g, line.b() / g, line.c() / g, 0);
}

} // namespace

void MLinearEquationsSettings::clamp()
{
    p_nGiven = std::clamp(p_nGiven, 0, 5);
    p_nAnswerForm = std::clamp(p_nAnswerForm, 0, 1);
    // The ranges come first because this test compares exact values: given form 3 with answer form
    // 7 is first clamped to 1 and then switched to 0.
    if (p_nGiven == 3 && p_nAnswerForm == 1)
        p_nAnswerForm = 0;
    else if (p_nGiven == 2 && p_nAnswerForm == 0)
        p_nAnswerForm = 1;
}

VELTO_IMPLEMENT_SERIAL(MLinearEquationsGenerator, "CObject", 1)

MLinearEquationsGenerator::MLinearEquationsGenerator()
{
    // A placeholder: the directions depend on the given kind and the answer form, so chooseLine
    // sets them with each line it draws.
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Writing Linear Equations";
}

MLinearEquationsGenerator::~MLinearEquationsGenerator() = default;

void MLinearEquationsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of the fields is the archive's; changing it would load stored settings into the
    // wrong fields.
    serializeSettings(ar, ArchiveVersion, {&p_bMultipleChoice, &p_nGiven, &p_nAnswerForm});
}

// The key, the wrong answers and the test for a scrambled equation that equals the answer all use
// this one choice of form, so they stay comparable.
MEquation MLinearEquationsGenerator::answerEquation(const MLinearEquation& line) const
{
    return current().p_nAnswerForm == 1 ? line.slopeInterceptForm(nullptr) : line.standardForm();
}

bool MLinearEquationsGenerator::chooseLine(MLinearEquation& line, MMathList& math, CString& prompt)
{
    const MLinearEquationsSettings& st = current();
    const CString form = st.p_nAnswerForm == 1 ? "slope-intercept form" : "standard form";
    MOrderedPair first;
    MOrderedPair second;
    // Draws until the line is one (a usable draw), then until accept(line) holds.
    const auto draw = [&](int firstOnYAxisPercent, int range, const auto& accept) {
        for (;;) {
            if (!m_attempts.next())
                return false;
            // At 100 percent the flag is 1 without a call to chance. The two points are kept for
            // the case that shows them; the others use the line alone.
            line = MLinearEquation::randomLine(&first, &second, 10, firstOnYAxisPercent >= 100 || chance(firstOnYAxisPercent) ? 1 : 0, range);
            // accept() is reached only for a real line, so a condition never has to deal with a
            // and b both zero.
            if ((line.a() != 0 || line.b() != 0) && accept())
                return true;
        }
    };
    const auto always = [] { return true; };
    math.deleteAll();
    switch (std::clamp(st.p_nGiven, 0, 5)) {
    case 0: {
        if (!draw(100, 5, always))
            return false;
        std::unique_ptr<MGeometryGraph> graph(
            line.graphOfLine(GraphSize, GraphSize, GraphingBlue, -5, 5, -5, 5, 1, 1, 1, 1, CString()));
        math.append(MMathObject(static_cast<MShape*>(graph.release())));
        prompt = CString("Write the ") + form + " equation of: ";
        m_directions = CString("Write the ") + form + " of the equation of each line.";
        break;
    }
    case 1:
        // With b = 0 the line is vertical and has no slope to print, so it is drawn again.
        if (!draw(100, 5, [&line] { return line.b() != 0; }))
            return false;
        math.append(MMathObject("Slope = "));
        math.append(MMathObject(line.slope()));
        math.append(MMathObject(",   y-intercept = "));
        math.append(MMathObject(line.yIntercept()));
        prompt = CString("Write the ") + form + " equation when: ";
        m_directions = CString("Write the ") + form + " of the equation of each line given the slope and y-intercept.";
        break;
    case 2:
    case 3:
    case 4: {
        const int kind = std::clamp(st.p_nGiven, 0, 5);
        MEquation given;
        if (kind == 2) {
            if (!draw(80, 8, always))
                return false;
            given = line.standardForm();
        } else if (kind == 3) {
            if (!draw(100, 6, always))
                return false;
            given = line.slopeInterceptForm(nullptr);
        } else {
            // An arrangement that is the answer itself is drawn again, line and all.
            if (!draw(80, 5, [&] {
                    // The test also assigns given, so after a successful draw it holds the very
                    // arrangement that passed.
                    given = line.scrambledForm();
                    return !given.isEqual(answerEquation(line));
                }))
                return false;
        }
        math.append(MMathObject(given));
        prompt = CString("Write the ") + form + " of the equation of: ";
        m_directions = CString("Write the ") + form + " of the equation of each line.";
        break;
    }
    default:
        // After the clamp only 5, two points, gets here.
        if (!draw(40, 5, always))
            return false;
        // Without the swap, a point put on the y-axis by the draw would always be printed first.
        if (chance(50))
            std::swap(first, second);
        math.append(MMathObject("through: "));
        math.append(MMathObject(first));
        math.append(MMathObject(" and "));
        math.append(MMathObject(second));
        prompt = CString("Write the ") + form + " of the equation of the line through: ";
        m_directions = CString("Write the ") + form + " of the equation of the line through the given points.";
        break;
    }
    return true;
}

MExpQuestion* MLinearEquationsGenerator::generateQuestion()
{
    const MLinearEquationsSettings& st = current();
    m_attempts.restart();
    MLinearEquation line;
    MMathList math;
    CString prompt;
    if (!chooseLine(line, math, prompt))
        return m_attempts.cannotMakeQuestion("MLinearEquationsGenerator");

    auto question = std::make_unique<MExpQuestion>();
    // The record holds the given kind and the line but not the answer form, so the same line asked
    // for in the other form has the same identity.
    question->setIdentityConstants(IdentityKind, st.p_nGiven, line.a(), line.b(), line.c(), 0, 0);
    if (dropsRepeat(*question))
        return nullptr;
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setPrompt(prompt);
    m_description = CString(st.p_nAnswerForm == 1 ? "Writing Slope-Intercept Form Given " : "Writing Standard Form Given ")
                    + linearEquationsGivenNames[std::clamp(st.p_nGiven, 0, 5)];
    question->setQuestionMath(math);
    question->setChoice(0, MMathObject(answerEquation(line)), 1);

    // Written in slope-intercept form, a wrong line prints its numbers as the answer does (whole
    // numbers, fractions or both) where a few draws find one, so that none stands out by its form.
    const bool slopeIntercept = st.p_nAnswerForm == 1;
    const QString answerForms = choiceforms::printedNumberForms(MMathObject(answerEquation(line)));
    MLinearEquation wrong = line;
    for (int i = 1; i <= 4; ++i) {
        // The count starts anew for each choice and includes rejected draws: draws 0 to 39 must
        // match the key's number forms, and from draw 40 on a line in another form may pass. The
        // attempt budget still ends the loop.
        for (int draw = 0;; ++draw) {
            if (!m_attempts.next())
                return m_attempts.cannotMakeQuestion("MLinearEquationsGenerator");
            const MLinearEquation next = wrong.makeDistractor(slopeIntercept ? 1 : 0);
            if (next.a() == 0 && next.b() == 0)
                continue;
            // The answer's line written with the other sign of B is no wrong answer.
            const MLinearEquation shown = linEqLowestTerms(next);
            // Each wrong line is made from the one before: one in another form is passed over,
            // or the lines after it would keep that form.
            if (slopeIntercept && draw < FormMatchingDraws
                && choiceforms::printedNumberForms(MMathObject(answerEquation(shown))) != answerForms)
                continue;
            // The chain moves on even if the line is refused below, so the next draw starts from a
            // new line. It keeps the coefficients as made; only the comparison and the printed
            // equation use lowest terms.
            wrong = next;
            if (linesCoincide(shown, line))
                continue;
            // A choice the question refuses leaves i as it is, and another line is drawn for the
            // same place.
            if (question->setChoice(i, MMathObject(answerEquation(shown)), 0))
                break;
        }
    }
    question->shuffleChoices(1);
    return question.release();
}
