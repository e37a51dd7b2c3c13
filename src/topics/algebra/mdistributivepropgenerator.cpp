/*
 * Draws a linear expression in a random letter, simplifies a copy of it into the answer and adds
 * four wrong answers. generateQuestion takes the raw expression from randomExpression, redraws it
 * while either form falls outside the exact range, and gives the question its identity before
 * testing it for a repeat. One attempt budget, restarted for each question, bounds both the search
 * for the expression and the search for wrong answers, so a loop that rejects its draws still
 * ends.
 */
#include "mdistributivepropgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "exactexpressions.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "randomexpressionpickers.h"
#include "randomexpressions.h"
#include "randomfunctions.h"

#include <algorithm>

void MDistributivePropSettings::clamp()
{
    questionType = std::clamp(questionType, 0, 1);
    numberFormat = std::clamp(numberFormat, 0, 2);
    complexity = std::clamp(complexity, 0, 3);
    distributeVariable = std::clamp(distributeVariable, 0, 1);
    leftOnly = std::clamp(leftOnly, 0, 1);
    alwaysNegative = std::clamp(alwaysNegative, 0, 1);
}

VELTO_IMPLEMENT_SERIAL(MDistributivePropGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MSimplifyVariableExpressionsGenerator, "MDistributivePropGenerator", 1,
                               []() -> CObject* {
                                   // The base constructor has already written its own title, so
                                   // the subclass title has to be set after construction.
                                   auto* g = new MSimplifyVariableExpressionsGenerator;
                                   g->m_description = "Simplifying Variable Expressions";
                                   g->complexity = 0;
                                   return g;
                               })

MDistributivePropGenerator::MDistributivePropGenerator()
{
    m_directions = "Simplify each expression.";
    m_description = "Using The Distributive Property";
}

MDistributivePropGenerator::~MDistributivePropGenerator() = default;

void MDistributivePropGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The position in this list decides which archived value a field receives, so reordering it
    // would misread existing archives.
    serializeSettings(ar, ArchiveVersion,
                      {&questionType, &sizeOfNumbers, &numberFormat, &complexity, &distributeVariable, &leftOnly,
                       &alwaysNegative});
}

// Turns the current settings into the arguments of the shared linear expression builder. record
// must have room for the coefficients written there; the caller passes six slots.
MExpression MDistributivePropGenerator::randomExpression(const MExpression& x, int* record) const
{
    const MDistributivePropSettings& s = current();
    MExpression e;
    randomLinearExpressionOfForm(e, x, s.complexity, coefficientLimit(*this), record,
                                 numberKindFromThreeWayOption(s.numberFormat), s.distributeVariable != 0,
                                 s.alwaysNegative != 0, s.leftOnly != 0);
    return e;
}

MExpQuestion* MDistributivePropGenerator::generateQuestion()
{
    const MDistributivePropSettings& s = current();
    m_attempts.restart();
    MExpression x;
    randomVariableExpression(x);
    int record[6] = {};
    MExpression expression;
    MExpression answer;
    // Large fractions can leave the exact range while the answer is collected: drawn again.
    do {
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        // Cleared for each draw so that coefficients of a rejected expression can't end up in the
        // question's identity.
        std::fill(std::begin(record), std::end(record), 0);
        expression = randomExpression(x, record);
        // Simplified as a copy, because the question has to show the expression as it was drawn.
        answer = expression;
        answer.simplify(SIMPLIFY_DIVIDED_OUT);
        answer.pullCoefficientsOutOfQuotients(0);
        answer.alphabetizeLetters();
    } while (!isExactlyWritten(expression) || !isExactlyWritten(answer));

    auto* question = new MExpQuestion;
    question->setFormat(s.questionType == 1 ? 8 : 9);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, record[0], record[1], record[2], record[3], record[4], record[5]);
    question->setPrompt("Simplify: ");
    question->setQuestionMath(MMathList(MMathObject(expression)));
    // A repeat gives null as well, so null doesn't by itself mean that the attempts ran out. The
    // question is still owned here and has to be deleted on this path and on the one below.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    // Near misses of the answer (one more term each time) or other random expressions, their
    // numbers written as the key's are (decimals in the key's places) where a few draws find one.
    const int limit = coefficientLimit(*this);
    const int kind = numberKindFromThreeWayOption(s.numberFormat);
    const QString keyForms = choiceforms::printedNumberForms(answer);
    // Places matter for decimals alone; the other number kinds pass 0.
    const int places = kind == RandomDecimal ? answer.maxDecimalPlaces() : 0;
    MExpression wrong(answer);
    int index = 1;
    int unlike = 0;
    while (index <= 4) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        // Kept so that a term with unlike number forms can be taken back without losing the
        // earlier changes.
        const MExpression previous(wrong);
        // Values 0 and 1 add a term to the last candidate, so the changes pile up: from 2x + 3,
        // adding 4 gives 2x + 7, and adding x next gives 3x + 7. Other values start a fresh
        // expression.
        if (randomInt(0, 3) <= 1) {
            MExpression n;
            randomNumberExpression(n, -limit, limit, kind, true, 0, 0, places);
            // A plain number is added when the factor has no letter and the form isn't like terms,
            // and even then chance(25) turns some into multiples of x. In the other cases the
            // added term contains x.
            const bool numberOnly = !s.distributeVariable && s.complexity != 0 && !chance(25);
            wrong.add(numberOnly ? n : MExpression::makeProduct(x, n));
        } else {
            // The identity constants are already set, so record serves as scratch space here.
            wrong = randomExpression(x, record);
        }
        wrong.simplify(SIMPLIFY_DIVIDED_OUT);
        wrong.pullCoefficientsOutOfQuotients(0);
        // Terms that left the exact range start over from the answer.
        if (!isExactlyWritten(wrong)) {
            wrong = answer;
            continue;
        }
        wrong.alphabetizeLetters();
        // The count rises on mismatches alone, since the form test comes first. Twelve mismatches
        // are undone; the 13th goes on to setChoice, as do later ones until a filled slot resets
        // the count.
        if (choiceforms::printedNumberForms(wrong) != keyForms && ++unlike <= UnlikeFormDraws) {
            wrong = previous;
            continue;
        }
        // A refused candidate keeps its slot number open and stays in wrong, so the next added
        // term builds on it.
        if (question->setChoice(index, MMathObject(wrong), 0)) {
            ++index;
            unlike = 0;
        }
    }
    question->shuffleChoices(1);
    return question;
}
