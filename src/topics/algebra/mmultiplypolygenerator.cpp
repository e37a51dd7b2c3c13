/*
 * Makes questions that ask for the product of two polynomial factors and expands that product into
 * the answer. generateQuestion picks the letters, lets buildProduct draw the factors, and
 * simplifies and orders a copy of the product as the key. It then fills four wrong choices, either
 * from the key's coefficients by imitating a mistake or from another buildProduct call. The arrays
 * k and c carry the coefficients between the two methods, and one attempt budget, restarted for
 * each question, bounds all the drawing loops together.
 */
#include "mmultiplypolygenerator.h"

#include "carchive.h"
#include "exactexpressions.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "randomexpressionpickers.h"
#include "randomexpressions.h"
#include "randomfunctions.h"

#include <algorithm>

// Out-of-range values move to the nearest end: a numberFormat of 7 becomes 2, which means
// decimals.
void MMultiplyPolySettings::clamp()
{
    questionType = std::clamp(questionType, 0, 1);
    numberFormat = std::clamp(numberFormat, 0, 2);
    twoVariables = std::clamp(twoVariables, 0, 1);
    diffOfSquares = std::clamp(diffOfSquares, 0, 1);
    perfectSquares = std::clamp(perfectSquares, 0, 1);
    firstFactor = std::clamp(firstFactor, 0, 1);
    secondFactor = std::clamp(secondFactor, 0, 1);
    leadCoefPositive = std::clamp(leadCoefPositive, 0, 1);
}

VELTO_IMPLEMENT_SERIAL(MMultiplyPolyGenerator, "CObject", 1)

MMultiplyPolyGenerator::MMultiplyPolyGenerator()
{
    m_directions = "Find each product.";
    m_description = "Multiplying Polynomials";
    m_spaceTrailing = 800;
}

MMultiplyPolyGenerator::~MMultiplyPolyGenerator() = default;

void MMultiplyPolyGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The list gives the order in the archive, so moving an entry would load saved settings into
    // the wrong fields.
    serializeSettings(ar, ArchiveVersion,
                      {&questionType, &sizeOfNumbers, &numberFormat, &twoVariables, &diffOfSquares, &perfectSquares,
                       &firstFactor, &secondFactor, &leadCoefPositive});
}

MExpression MMultiplyPolyGenerator::buildProduct(const MExpression& u, const MExpression& w, int* k, MExpression* c)
{
    const MMultiplyPolySettings& s = current();
    const int limit = coefficientLimit(*this);
    const int kind = numberKindFromThreeWayOption(s.numberFormat);
    const bool positive = s.leadCoefPositive != 0;
    const bool binomials = s.firstFactor != 0 && s.secondFactor == 0;
    MExpression first;
    MExpression second;
    // A pass is repeated only for an unwanted difference of squares. With diffOfSquares off, (3x +
    // 5)(3x - 5) has k[0] = k[4] = 3000 and k[1] = 5000 = -k[5], so both factors are drawn again.
    for (;;) {
        if (!m_attempts.next()) {
            MExpression failed;
            failed.makeIllegal();
            return failed;
        }
        if (s.firstFactor == 0)
            randomMonomial(first, u, w, k[0], c[0], -limit, limit, kind, positive, false, 6);
        else
            randomLinearCombination(first, u, w, k[0], k[1], c[0], c[1], -limit, limit, kind, positive, false, false);
        if (s.secondFactor == 0)
            randomLinearCombination(second, u, w, k[4], k[5], c[4], c[5], -limit, limit, kind, positive, false, false);
        else
            randomQuadraticForm(second, u, w, k[3], k[4], k[5], c[3], c[4], c[5], -limit, limit, kind, positive, false);
        // Without differences of squares, no (ax + b)(ax - b).
        if (s.diffOfSquares || !binomials || k[0] != k[4] || k[1] != -k[5])
            break;
    }
    // Equal coefficients are enough to recognize equal factors, as both are built on the same
    // letters: (2x + 3)(2x + 3) is returned as (2x + 3)^2. With perfectSquares off it stays a
    // plain product.
    if (s.perfectSquares && binomials && k[0] == k[4] && k[1] == k[5])
        return MExpression::makePower(first, MExpression::two);
    return MExpression::makeProduct(first, second);
}

MExpQuestion* MMultiplyPolyGenerator::generateQuestion()
{
    const MMultiplyPolySettings& s = current();
    m_attempts.restart();
    MExpression u(MExpression::one);
    MExpression w(MExpression::one);
    if (s.twoVariables)
        randomVariablePair(u, w);
    else
        randomVariableExpression(u);
    int k[6] = {};
    MExpression c[6];

    MExpression product;
    MExpression answer;
    // Large fractions can leave the exact range while the product is expanded: drawn again.
    do {
        // Slots that the chosen shape doesn't fill, such as 1 to 3 for a monomial times a
        // binomial, stay 0 in the identity constants.
        std::fill(std::begin(k), std::end(k), 0);
        product = buildProduct(u, w, k, c);
        if (!product.isLegal())
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        product.randomlyMixQuotients(100);
        // The key starts as the very product that is asked, so both come from one draw; only this
        // copy is expanded and ordered.
        answer = product;
        answer.simplify(SIMPLIFY_DIVIDED_OUT);
        answer.pullCoefficientsOutOfQuotients(0);
        answer.orderSumByDegree();
        answer.randomlyMixQuotients(100);
        answer.alphabetizeLetters();
    } while (!isExactlyWritten(product) || !isExactlyWritten(answer));

    auto* question = new MExpQuestion;
    question->setFormat(s.questionType == 1 ? 8 : 9);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    // Must come before the distractor loop, where buildProduct draws other coefficients into k.
    question->setIdentityConstants(IdentityKind, k[0], k[1], k[2], k[3], k[4], k[5]);
    question->setPrompt("Multiply: ");

    static const char* const containing[] = {" Containing Integers", " Containing Fractions",
                                             " Containing Decimals"};
    m_description = CString("Multiplying ") + (s.firstFactor == 0 ? "Monomials x " : "Binomials x ")
        + (s.secondFactor == 0 ? "Binomials" : "Trinomials");
    if (s.numberFormat >= 0 && s.numberFormat <= 2)
        m_description += containing[s.numberFormat];

    question->setQuestionMath(MMathList(MMathObject(product)));
    // The check needs the identity and the question math set above. A repeat yields null here, so
    // a null result doesn't prove that the attempts ran out.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    const bool binomials = s.firstFactor != 0 && s.secondFactor == 0;
    int index = 1;
    // The index moves on only when a choice is accepted, and each pass costs an attempt, so
    // settings with too few different wrong answers end in the failure return instead of looping
    // on.
    while (index <= 4) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        int r = randomInt(0, 4);
        // Other factor shapes always get another product.
        if (!binomials)
            r = 4;
        MExpression wrong;
        // For (3x + 2)(x + 5) this gives 3x^2 + 10, where the key is 3x^2 + 17x + 10.
        if (r <= 1) {
            // The outer and inner products left out.
            MExpression squareU = MExpression::makeProduct(c[0], c[4]);
            squareU.multiplyBy(u);
            squareU.multiplyBy(u);
            MExpression squareW = MExpression::makeProduct(c[1], c[5]);
            squareW.multiplyBy(w);
            squareW.multiplyBy(w);
            wrong = MExpression::makeSum(squareU, squareW);
        } else if (r <= 3) {
            // The sign of one factor's second term changed.
            const MExpression firstLead = MExpression::makeProduct(c[0], u);
            const MExpression firstLast = MExpression::makeProduct(c[1], w);
            const MExpression secondLead = MExpression::makeProduct(c[4], u);
            const MExpression secondLast = MExpression::makeProduct(c[5], w);
            // For (3x + 2)(x + 5), r = 2 expands (3x - 2)(x + 5) to 3x^2 + 13x - 10, and r = 3
            // expands (3x + 2)(x - 5) to 3x^2 - 13x - 10.
            if (r == 2)
                wrong = MExpression::makeProduct(firstLead.makeDifference(firstLast),
                                                 MExpression::makeSum(secondLead, secondLast));
            else
                wrong = MExpression::makeProduct(MExpression::makeSum(firstLead, firstLast),
                                                 secondLead.makeDifference(secondLast));
        } else {
            wrong = buildProduct(u, w, k, c);
            if (!wrong.isLegal())
                continue;
        }
        // Written as the answer is written, so that its form gives nothing away ("49m²/16" beside
        // "3 1/16 m²").
        wrong.simplify(SIMPLIFY_DIVIDED_OUT);
        wrong.pullCoefficientsOutOfQuotients(0);
        wrong.orderSumByDegree();
        wrong.randomlyMixQuotients(100);
        wrong.alphabetizeLetters();
        if (!isExactlyWritten(wrong))
            continue;
        if (question->setChoice(index, MMathObject(wrong), 0))
            ++index;
    }
    // Shuffling comes last because the loop above addresses the choices by index, with the key in
    // slot 0.
    question->shuffleChoices(1);
    if (s.numberFormat == 1)
        question->setSpaceAfter(m_spaceTrailing);
    return question;
}
