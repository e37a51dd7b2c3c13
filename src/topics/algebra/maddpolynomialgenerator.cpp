/*
 * Makes questions on adding and subtracting two or three polynomials. A pool of distinct monomials
 * is drawn first and each addend takes its terms from it, so the addends tend to share like terms;
 * the answer is the simplified question, and each wrong choice adds further pool terms to it. The
 * pool and the recorded coefficients are members that are refilled on each attempt, so
 * buildMonomials must run before buildPolynomial. One attempt counter is shared by the retry
 * loops, which ends them when draws keep failing.
 */
#include "maddpolynomialgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "exactexpressions.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"

#include <algorithm>
#include <utility>

namespace {

int clampAddendSetting(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

} // namespace

// sizeOfNumbers is not limited here; coefficientLimitOfIndex answers an index outside its table
// with 13.
void MAddPolynomialSettings::clamp()
{
    questionType = clampAddendSetting(questionType, 0, 1);
    numberFormat = clampAddendSetting(numberFormat, 0, 2);
    operations = clampAddendSetting(operations, 0, 2);
    leadCoefPositive = clampAddendSetting(leadCoefPositive, 0, 1);
    useParentheses = clampAddendSetting(useParentheses, 0, 1);
    twoVariables = clampAddendSetting(twoVariables, 0, 1);
    maxDegreeIndex = clampAddendSetting(maxDegreeIndex, 0, 2);
    firstAddendTerms = clampAddendSetting(firstAddendTerms, 0, 1);
    secondAddendTerms = clampAddendSetting(secondAddendTerms, 0, 1);
    thirdAddendTerms = clampAddendSetting(thirdAddendTerms, 0, 2);
}

VELTO_IMPLEMENT_SERIAL(MAddPolynomialGenerator, "CObject", 1)

MAddPolynomialGenerator::MAddPolynomialGenerator()
{
    m_directions = "Add or subtract...set this dynamically.";
    m_description = "Adding and Subtracting Polynomials";
}

MAddPolynomialGenerator::~MAddPolynomialGenerator() = default;

void MAddPolynomialGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    serializeSettings(ar, ArchiveVersion,
                      {&questionType, &sizeOfNumbers, &numberFormat, &operations, &leadCoefPositive, &useParentheses,
                       &twoVariables, &maxDegreeIndex, &firstAddendTerms, &secondAddendTerms, &thirdAddendTerms});
}

void MAddPolynomialGenerator::record(int value)
{
    // Further values are dropped. One question records nine at most, from three addends of three
    // terms.
    if (m_identityCount < 12)
        m_identity[m_identityCount++] = value;
}

int MAddPolynomialGenerator::monomialCount() const
{
    const MAddPolynomialSettings& s = current();
    // The settings are offsets, not counts: 0 means two terms for the first and second addend,
    // while for the third 0 means no addend, 1 two terms and 2 three.
    const int a = s.firstAddendTerms + 2;
    const int b = s.secondAddendTerms + 2;
    const int c = s.thirdAddendTerms > 0 ? s.thirdAddendTerms + 1 : 0;
    // The pool must not be smaller than the longest addend, since the terms of one addend are all
    // different monomials. Every return below keeps to that.
    const int m = std::max({a, b, c});
    const int degree = s.maxDegreeIndex + 3;
    if (a == 2 && b == 2 && c == 0)
        return chance(75) ? 2 : 3;
    if ((a == 2 && b == 3 && c == 0) || (a == 3 && b == 2 && c == 0))
        return 3;
    if (a == 3 && b == 3 && c == 0)
        return randomInt(3, 4);
    if (a == 2 && b == 2 && c == 2) {
        if (chance(40))
            return 2;
        return chance(67) ? 3 : 4;
    }
    // The upper bound forces like terms: addends of 3, 3 and 2 terms share at most five monomials
    // among their eight terms.
    if (s.twoVariables)
        return randomInt(m, a + b + c - 3);
    // One variable offers only degree + 1 distinct powers, the constant included: four for degree
    // 3.
    return randomInt(m, degree + 1);
}

bool MAddPolynomialGenerator::buildMonomials()
{
    const MAddPolynomialSettings& s = current();
    const int n = monomialCount();
    const int degree = s.maxDegreeIndex + 3;
    m_pool.clear();
    if (!s.twoVariables) {
        MExpression x;
        randomVariableExpression(x);
        std::vector<int> exponents(size_t(degree) + 1);
        for (int i = 0; i <= degree; ++i)
            exponents[size_t(i)] = i;
        // Shuffles by swapping each place with itself or a later one, so the first n exponents are
        // a random choice without repeats.
        for (int i = 0; i < degree; ++i)
            std::swap(exponents[size_t(i)], exponents[size_t(randomInt(i, degree))]);
        // Never more entries than distinct powers.
        for (int i = 0; i < n && i <= degree; ++i)
            m_pool.push_back(MExpression::makePower(x, MExpression(exponents[size_t(i)])));
    } else {
        MExpression x;
        MExpression y;
        randomVariablePair(x, y);
        for (int i = 0; i < n; ++i) {
            MExpression entry;
            bool repeated = true;
            // Exponent pairs are drawn until the monomial differs from those already in the pool.
            // Each draw uses up an attempt, and running out returns false with the pool only
            // partly filled.
            while (repeated) {
                if (!m_attempts.next())
                    return false;
                const int xExponent = randomInt(0, degree);
                const int yExponent = randomInt(0, degree);
                entry = MExpression::makeProduct(MExpression::makePower(x, MExpression(xExponent)),
                                                 MExpression::makePower(y, MExpression(yExponent)));
                repeated = std::any_of(m_pool.begin(), m_pool.end(), [&entry](const MExpression& earlier) {
                    return !MExpression::isNotEquivalent(entry, earlier);
                });
            }
            m_pool.push_back(entry);
        }
    }
    // Comes after the comparisons, because the entries were built with their exponents written
    // out, even 0 and 1.
    for (MExpression& entry : m_pool)
        entry.simplify(SIMPLIFY_STANDARD);
    return true;
}

MExpression MAddPolynomialGenerator::buildPolynomial(int terms)
{
    const MAddPolynomialSettings& s = current();
    const int n = int(m_pool.size());
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = i;
    // Shuffling the indices gives each addend its own selection and order while the pool itself
    // stays unchanged.
    for (int i = 0; i < n - 1; ++i)
        std::swap(order[size_t(i)], order[size_t(randomInt(i, n - 1))]);
    const int limit = coefficientLimit(*this);
    const int kind = numberKindFromThreeWayOption(s.numberFormat);
    MExpression polynomial;
    for (int i = 0; i < terms && i < n; ++i) {
        // The setting concerns only the first term built, which is a random monomial of the pool;
        // the others may have either sign.
        const int low = i == 0 && s.leadCoefPositive ? 0 : -limit;
        MExpression coefficient;
        int value = 0;
        randomNumberExpressionWithValue(coefficient, low, limit, kind, value, true);
        MExpression term = MExpression::makeProduct(coefficient, m_pool[size_t(order[size_t(i)])]);
        term.simplify(SIMPLIFY_STANDARD);
        term.pullCoefficientsOutOfQuotients(0);
        // Values are recorded in the order of drawing, addend after addend, and generateQuestion
        // passes them on as the identity of the question.
        record(value);
        if (i == 0)
            polynomial = term;
        else
            polynomial.add(term);
    }
    polynomial.simplify(SIMPLIFY_TIDY);
    return polynomial;
}

MExpression MAddPolynomialGenerator::buildQuestionExpression()
{
    const MAddPolynomialSettings& s = current();
    // With operations 2 the sign is drawn anew for each further addend, so a mixed question may
    // also come out with two pluses or two minuses.
    auto drawAddition = [&s] { return s.operations == 0 || (s.operations == 2 && chance(50)); };
    // A subtracted addend without parentheses: its signs changed, ready to join a flat sum.
    auto negated = [](MExpression& p) {
        p.multiplyBy(MExpression::minusOne);
        p.simplify(SIMPLIFY_DIVIDED_OUT);
        p.pullCoefficientsOutOfQuotients(0);
    };

    // The first addend must be built before the second, as both calls record their coefficients.
    MExpression p1 = buildPolynomial(s.firstAddendTerms + 2);
    MExpression p2 = buildPolynomial(s.secondAddendTerms + 2);
    MExpression e;
    if (drawAddition()) {
        if (s.useParentheses) {
            // The factor one makes a group of each addend, and nothing is simplified afterwards;
            // the branches without parentheses tidy a flat sum instead.
            e = MExpression::makeSum(MExpression::makeProduct(MExpression::one, p1),
                                     MExpression::makeProduct(MExpression::one, p2));
        } else {
            e = MExpression::makeSum(p1, p2);
            e.simplify(SIMPLIFY_TIDY);
        }
    } else if (s.useParentheses) {
        e = MExpression::makeProduct(MExpression::one, p1).makeDifference(p2);
    } else {
        // Subtracting becomes adding the opposite: 3x - 2 turns into -3x + 2 and joins the sum of
        // p1.
        negated(p2);
        e = MExpression::makeSum(p1, p2);
        e.simplify(SIMPLIFY_TIDY);
    }

    if (s.thirdAddendTerms > 0) {
        // e already holds the first two addends, so the third applies to their result from left to
        // right, as in (p1 - p2) - p3.
        MExpression p3 = buildPolynomial(s.thirdAddendTerms + 1);
        if (drawAddition()) {
            if (s.useParentheses) {
                e = MExpression::makeSum(e, MExpression::makeProduct(MExpression::one, p3));
            } else {
                e.add(p3);
                e.simplify(SIMPLIFY_TIDY);
            }
        } else if (s.useParentheses) {
            e = e.makeDifference(p3);
        } else {
            negated(p3);
            e.add(p3);
            e.simplify(SIMPLIFY_TIDY);
        }
    }
    return e;
}

// Returns a new question that passes to the caller, or null when dropsRepeat rejects it; running
// out of attempts ends in cannotMakeQuestion.
MExpQuestion* MAddPolynomialGenerator::generateQuestion()
{
    const MAddPolynomialSettings& s = current();
    m_attempts.restart();
    // The pool and the addends need term counts and a degree the dialog offers.
    if (s.maxDegreeIndex < 0 || s.maxDegreeIndex > 2 || s.firstAddendTerms < 0 || s.firstAddendTerms > 1
        || s.secondAddendTerms < 0 || s.secondAddendTerms > 1 || s.thirdAddendTerms < 0 || s.thirdAddendTerms > 2)
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
    MExpression e;
    MExpression answer;
    // Large fractions can leave the exact range while the answer is collected: drawn again.
    do {
        if (!m_attempts.next() || !buildMonomials()) {
            m_pool.clear();
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        // A rejected round has already recorded its coefficients; without this reset they would
        // stand ahead of those of the question that is kept.
        std::fill(std::begin(m_identity), std::end(m_identity), 0);
        m_identityCount = 0;
        e = buildQuestionExpression();
        e.randomlyMixQuotients(100);
        // The answer is worked out on a copy, so e keeps the unsimplified form that the question
        // shows.
        answer = e;
        answer.simplify(SIMPLIFY_DIVIDED_OUT);
        answer.orderSumByDegree();
        answer.pullCoefficientsOutOfQuotients(0);
        answer.randomlyMixQuotients(100);
        answer.alphabetizeLetters();
    } while (!isExactlyWritten(e) || !isExactlyWritten(answer));

    auto* question = new MExpQuestion;
    question->setFormat(s.questionType != 0 ? 8 : 9);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    // Only the first six recorded values go in: three addends of two terms fill them exactly, and
    // of 3, 3 and 2 terms the third addend is left out.
    question->setIdentityConstants(IdentityKind, m_identity[0], m_identity[1], m_identity[2], m_identity[3],
                                   m_identity[4], m_identity[5]);

    static const char* const directions[] = {"Simplify each sum.", "Simplify each difference.",
                                              "Simplify each expression."};
    static const char* const descriptions[] = {"Adding Polynomials", "Subtracting Polynomials",
                                               "Adding + Subtracting Polynomials"};
    static const char* const prompts[] = {"Add: ", "Subtract: ", "Simplify: "};
    static const char* const containing[] = {" Containing Integers", " Containing Fractions",
                                             " Containing Decimals"};
    if (s.operations >= 0 && s.operations <= 2) {
        m_directions = directions[s.operations];
        m_description = descriptions[s.operations];
        question->setPrompt(prompts[s.operations]);
    }
    // The suffix is appended to the description assigned just above; without that assignment it
    // would pile up from question to question.
    if (s.numberFormat >= 0 && s.numberFormat <= 2)
        m_description += containing[s.numberFormat];

    question->setQuestionMath(MMathList(MMathObject(e)));
    // Checked before any choice is built, so a repeat costs no further draws; the question is
    // still owned here and must be deleted.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    // Each distractor is the previous wrong answer with one more random term of the pool, its
    // numbers written as the key's are (decimals in the key's places) where a few draws find one.
    const int limit = coefficientLimit(*this);
    const int kind = numberKindFromThreeWayOption(s.numberFormat);
    const QString keyForms = choiceforms::printedNumberForms(answer);
    // Only decimals ask for a number of places; the other kinds pass 0.
    const int places = kind == RandomDecimal ? answer.maxDecimalPlaces() : 0;
    MExpression wrong(answer);
    int index = 1;
    int unlike = 0;
    // Fills choices 1 to 4, the key being choice 0. From 5x + 2 a drawn 3x gives 8x + 2, and a
    // following -4 gives 8x - 2.
    while (index <= 4) {
        // The counter goes on from the loop above, so a question that was hard to draw leaves
        // fewer attempts for its choices.
        if (!m_attempts.next()) {
            delete question;
            m_pool.clear();
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        // Kept so that a draw whose numbers are in the wrong form can be undone.
        const MExpression previous(wrong);
        MExpression term;
        randomNumberExpression(term, -limit, limit, kind, true, 0, 0, places);
        // The monomial comes from the pool, so a wrong choice has no power that the pool lacks and
        // does not stand out by it.
        term.multiplyBy(m_pool[size_t(randomInt(0, int(m_pool.size()) - 1))]);
        // The round before ended in randomlyMixQuotients, so the expression is simplified before
        // the new term is added, and again to collect it.
        wrong.simplify(SIMPLIFY_DIVIDED_OUT);
        wrong.add(term);
        wrong.simplify(SIMPLIFY_DIVIDED_OUT);
        wrong.pullCoefficientsOutOfQuotients(0);
        wrong.randomlyMixQuotients(100);
        // Terms that left the exact range start over from the answer.
        if (!isExactlyWritten(wrong)) {
            wrong = answer;
            continue;
        }
        wrong.alphabetizeLetters();
        // Only unlike forms raise the count. After UnlikeFormDraws of them the form no longer
        // matters until a choice is accepted, which keeps this rule from using up all attempts.
        if (choiceforms::printedNumberForms(wrong) != keyForms && ++unlike <= UnlikeFormDraws) {
            wrong = previous;
            continue;
        }
        // When setChoice refuses, index stays and wrong keeps its added term, so the next draw
        // moves further from the answer.
        if (question->setChoice(index, MMathObject(wrong), 0)) {
            ++index;
            unlike = 0;
        }
    }
    // The key was placed at index 0, so shuffling has to wait until the choices are set.
    question->shuffleChoices(1);
    m_pool.clear();
    return question;
}
