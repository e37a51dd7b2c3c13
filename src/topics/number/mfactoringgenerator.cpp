/*
 * Makes factoring questions: the list of all factors of a number (complexity 0), or the prime
 * factorization of a number or monomial without exponents (1) or with them (2). generateQuestion
 * restarts the attempt budget, makeProblem draws until an answer can be shown, and makeDistractor
 * supplies four wrong choices. An expression and its integer coefficient n travel as a pair and
 * have to change together. Wrong factorizations build on one another, each starting from the term
 * the last one left, while m_questionExpression and m_questionNumber keep the original to return
 * to.
 */
#include "mfactoringgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mterm.h"
#include "numberfunctions.h"
#include "randomexpressionpickers.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "wordbank.h"

#include <QtGlobal>

#include <cstdlib>
#include <string>

namespace {

// The longest factor list a question shows.
constexpr int LongestFactorList = 55;

// The distinct letters of an expression's term leaves.
// A wrong factorization is that of a number with at least two prime factors (1 has none).
bool isCompositeFactoringNumber(int n)
{
    const int magnitude = std::abs(n);
    // 4 is the smallest composite, so 0 to 3 are ruled out before isPrime is asked; -12 counts by
    // its size.
    return magnitude >= 4 && !isPrime(magnitude);
}

std::string factoringLetters(const MExpression& e)
{
    std::string letters(size_t(e.variableCount(false, false)) + 1, '\0');
    int count = 0;
    e.collectVariableLetters(&count, letters.data(), true, true);
    letters.resize(size_t(qBound(0, count, int(letters.size()))));
    return letters;
}

} // namespace

void MFactoringSettings::clamp()
{
    multipleChoice = qBound(0, multipleChoice, 1);
    monomials = qBound(0, monomials, 1);
    complexity = qBound(0, complexity, 2);
    useNegatives = qBound(0, useNegatives, 1);
    includePrimes = qBound(0, includePrimes, 1);
    // The dialog asks for the factor list of numbers only; a monomial's list would hold its
    // coefficient's factors alone.
    if (complexity == 0)
        monomials = 0;
}

int MFactoringSettings::largestNumber() const
{
    static const int largest[] = {10, 15, 20, 25, 30, 50, 75, 100, 400, 1000};
    return sizeIndex >= 0 && sizeIndex <= 9 ? largest[sizeIndex] : 13;
}

VELTO_IMPLEMENT_SERIAL(MFactoringGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MFactoringMonomialsGenerator, "MFactoringGenerator", 1, []() -> CObject* {
    // Both fields are needed: factorsMonomials() asks for both, and clamp() would clear monomials
    // if complexity were 0.
    auto* g = new MFactoringMonomialsGenerator;
    g->complexity = 1;
    g->monomials = 1;
    return g;
})

MFactoringGenerator::MFactoringGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
    // The value 1 stands for no letter, which multiplyByALetter tests for.
    for (MExpression& v : m_variables)
        v = MExpression(1);
}

MFactoringGenerator::~MFactoringGenerator() = default;

void MFactoringGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of the fields is the file format and must stay. Loading ends in clamp(), which may
    // turn monomials off.
    serializeSettings(ar, ArchiveVersion,
                      {&multipleChoice, &monomials, &complexity, &useNegatives, &sizeIndex, &includePrimes});
}

bool MFactoringGenerator::factorsMonomials() const
{
    // clamp() works on the set's own settings while this reads current(), so the rule that factor
    // lists are for numbers only is applied here too.
    return current().monomials != 0 && current().complexity != 0;
}

int MFactoringGenerator::largestNumber() const
{
    return current().largestNumber();
}

bool MFactoringGenerator::makeNumber(MExpression& expression, int& n, int& degree)
{
    const MFactoringSettings& s = current();
    const int largest = largestNumber();
    if (!factorsMonomials()) {
        for (;;) {
            if (!m_attempts.next())
                return false;
            int value = 0;
            // Without negatives the draw covers the upper half of the range, with them everything
            // from -largest to largest. The value comes back in thousandths.
            randomNumberExpressionWithValue(expression, s.useNegatives ? -largest : largest / 2, largest,
                                            RandomInteger, value, true, 1);
            n = value / 1000;
            const int magnitude = std::abs(n);
            // Sizes below 6 are drawn again. With largest 10 and neither primes nor negatives this
            // leaves 6, 8, 9 and 10.
            if (magnitude >= 6 && (s.includePrimes || !isPrime(magnitude)))
                break;
        }
        degree = expression.polynomialDegree(false, false);
        return true;
    }

    // Clears the last question's letters, since the branches below do not all set the same number
    // of variables.
    for (MExpression& v : m_variables)
        v = MExpression(1);
    // The second chance applies only to the remaining 40 percent, so the split is 60 percent a
    // pair, 16 a triple and 24 a single letter.
    if (chance(60))
        randomVariablePair(m_variables[0], m_variables[1]);
    else if (chance(40))
        randomVariableTriple(m_variables[0], m_variables[1], m_variables[2], "xyzabcmnppqrmpqxyzxyzxyz");
    else
        randomVariableExpression(m_variables[0], "xxxxnnnabmvrp");

    // With negative numbers the coefficient's size lies from the lower bound (half the largest
    // number for prime powers, else 1) to the largest number, either sign.
    const int low = s.complexity == 2 ? largest / 2 : 1;
    for (;;) {
        if (!m_attempts.next())
            return false;
        const int count = randomInt(2, 3);
        int value = 0;
        MExpression coefficient;
        randomMonomial(expression, m_variables[0], m_variables[1], value, coefficient, low, largest, RandomInteger,
                       !s.useNegatives, false, count);
        // The sign is put into the expression and the value alike, so that n stays the coefficient
        // of what is shown.
        if (s.useNegatives && chance(50)) {
            expression.multiplyBy(MExpression(-1));
            expression.simplify(SIMPLIFY_STANDARD);
            value = -value;
        }
        n = value / 1000;
        // A term without a letter would be a plain number question, so it is drawn again, as is a
        // prime coefficient when primes are off.
        if (expression.variableCount(true, true) >= 1 && (s.includePrimes || !isPrime(std::abs(n))))
            break;
    }
    degree = expression.polynomialDegree(false, false);
    return true;
}

namespace {

// The factorization writes the letters in the order of the term's: x·y·y, as a teacher does.
MExpression alphabetized(const MExpression& expression)
{
    MExpression copy(expression);
    copy.alphabetizeLetters();
    return copy;
}

} // namespace

bool MFactoringGenerator::makeProblem(MExpression& expression, MMathObject& answer, int& n, int* identity)
{
    const MFactoringSettings& s = current();
    int degree = 0;
    for (;;) {
        // Every pass goes through makeNumber, which spends an attempt, so the continue statements
        // below cannot loop for ever.
        if (!makeNumber(expression, n, degree))
            return false;
        if (s.complexity == 0) {
            // A long list means a new number, not a shortened answer: 360 has 24 factors, which
            // with commas and spaces take 89 characters.
            const CString text = factorListText(n);
            if (text.length() > LongestFactorList)
                continue;
            answer = MMathObject(text);
        } else {
            MExpression factored;
            // The letters are sorted in a copy; the expression the question shows is left as
            // drawn. A term that cannot be factored is replaced by a new one.
            if (!alphabetized(expression).primeFactorization(factored, s.complexity == 2))
                continue;
            answer = MMathObject(factored);
        }
        break;
    }
    // The number is stored in thousandths, so -36 becomes -36000.
    const int ids[6] = {s.complexity, factorsMonomials() ? 1 : 0, n * 1000, degree, 0, 0};
    std::copy(ids, ids + 6, identity);
    return true;
}

CString MFactoringGenerator::factorListWithWrongFactor(int n)
{
    const int a = std::abs(n);
    // Sizes 0 and 1 leave no room for a wrong factor between 1 and the number, so a fixed text is
    // returned.
    if (a <= 1)
        return CString("0");
    int wrong = 0;
    do {
        if (!m_attempts.next())
            return CString();
        // Mostly stays within two thirds of the number: for 12 the usual range is 2 to 8,
        // otherwise 2 to 11. Divisors are drawn again, since they would not be wrong.
        wrong = chance(90) ? randomInt(2, (2 * a) / 3) : randomInt(2, a - 1);
    } while (a % wrong == 0);
    CString text("1");
    bool inserted = false;
    for (int d = 2; d <= a; ++d) {
        if (a % d != 0)
            continue;
        // Placed before the first larger factor so that the list stays ascending: 12 with wrong
        // factor 5 gives "1, 2, 3, 4, 5, 6, 12". The wrong factor is less than a, so it goes in at
        // the latest before a itself.
        if (!inserted && d > wrong) {
            text += formatCString(", %i", wrong);
            inserted = true;
        }
        text += formatCString(", %i", d);
    }
    return text;
}

void MFactoringGenerator::multiplyByALetter(MExpression& expression) const
{
    if (!m_variables[1].equalsInteger(1) && chance(50))
        expression.multiplyBy(m_variables[1]);
    else
        expression.multiplyBy(m_variables[0]);
}

bool MFactoringGenerator::makeDistractor(MExpression& expression, int& n, MMathObject& out)
{
    const MFactoringSettings& s = current();
    if (s.complexity == 0) {
        if (chance(5)) {
            out = MMathObject(formatCString("1, %i", n));
            return true;
        }
        CString text;
        // Takes the true list with one or two inner items dropped, or a list with a wrong factor
        // and none, one or two dropped. A drop may hit the inserted factor and restore the true
        // list, so the caller has to check whether the choice is accepted.
        switch (randomInt(1, 5)) {
        case 1:
            text = dropRandomInnerItem(factorListText(n));
            break;
        case 2:
            text = factorListWithWrongFactor(n);
            break;
        case 3:
            text = dropRandomInnerItem(factorListWithWrongFactor(n));
            break;
        case 4:
            text = dropRandomInnerItem(dropRandomInnerItem(factorListWithWrongFactor(n)));
            break;
        default:
            text = dropRandomInnerItem(dropRandomInnerItem(factorListText(n)));
            break;
        }
        // An exhausted budget shows up as an empty text from factorListWithWrongFactor, which may
        // have passed through the drops above, so the budget is asked and not the text.
        if (m_attempts.spent())
            return false;
        out = MMathObject(text);
        return true;
    }

    for (;;) {
        if (!m_attempts.next())
            return false;
        // Numbers always take the coefficient change. For monomials half the draws change the
        // coefficient, a quarter add a letter and a quarter remove one.
        const int change = factorsMonomials() ? randomInt(0, 3) : 0;
        if (change <= 1) {
            // Changes add up over the calls and one of them can make the number up to ten times as
            // large, so an oversized one goes back to the question's own term first.
            if (std::abs(n) > LargestChangedNumber) {
                expression = m_questionExpression;
                n = m_questionNumber;
            }
            do {
                if (!m_attempts.next())
                    return false;
                // Swaps one divisor for a nearby number, in n and the expression alike: 12 with
                // divisor 4 and a change of +1 becomes 3 times 5, which is 15. If the result is
                // prime, as when 6 loses its 2 and becomes 3, another change follows.
                int d = randomDivisor(n);
                n /= d;
                expression.divideBy(MExpression(d));
                d += randomInt(-2, 2, true);
                // A divisor of 1 or 2 can be moved to 0 or below, which would wipe out the number
                // or turn its sign.
                if (d < 1)
                    d = randomInt(3, 10);
                n *= d;
                expression.multiplyBy(MExpression(d));
            } while (!isCompositeFactoringNumber(n));
        } else if (change == 2) {
            multiplyByALetter(expression);
        } else {
            const std::string letters = factoringLetters(expression);
            if (!letters.empty()) {
                const char letter = letters[size_t(randomInt(0, int(letters.size()) - 1))];
                expression.divideBy(MExpression(MTerm(letter, 1)));
                expression.simplify(SIMPLIFY_STANDARD);
            }
            // When the last letter is gone, one is multiplied in so that the wrong answer remains
            // a monomial.
            if (expression.polynomialDegree(false, false) == 0)
                multiplyByALetter(expression);
        }
        expression.simplify(SIMPLIFY_STANDARD);
        MExpression factored;
        if (alphabetized(expression).primeFactorization(factored, s.complexity == 2)) {
            out = MMathObject(factored);
            return true;
        }
        // No longer one term: start again from the question.
        expression = m_questionExpression;
        n = m_questionNumber;
    }
}

MExpQuestion* MFactoringGenerator::generateQuestion()
{
    const MFactoringSettings& s = current();
    m_attempts.restart();
    MExpression expression;
    MMathObject answer;
    int n = 0;
    int ids[6] = {};
    if (!makeProblem(expression, answer, n, ids))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
    // Saved before the wrong choices are made, because makeDistractor changes expression and n
    // through references.
    m_questionExpression = expression;
    m_questionNumber = n;

    auto* q = new MExpQuestion;
    q->setFormat(s.multipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    q->setNumChoices(MPreferences::global().numChoices);
    q->setAnswersRevealed(m_answersRevealed);
    q->setIdentityConstants(IdentityKind, ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    if (s.complexity == 0) {
        q->setPrompt("List all positive factors: ");
        m_directions = "List all positive factors of each.";
        m_description = "Finding All Factors of a Number";
    } else if (s.complexity == 1) {
        q->setPrompt("Write the prime factorization, without exponents: ");
        m_directions = "Write the prime factorization of each.  Do not use exponents.";
        m_description = CString("Prime Factorization ") + (s.monomials ? "of Monomials " : "of Numbers ")
            + "Without Exponents";
    } else {
        q->setPrompt("Write the prime-power factorization: ");
        m_directions = "Write the prime-power factorization of each.";
        m_description = CString("Prime-Power Factorization ") + (s.monomials ? "with Monomials" : "with Numbers");
    }
    MMathList math;
    // The question has to take its copy here, while the expression is still the one that was
    // drawn.
    math.append(MMathObject(expression));
    q->setQuestionMath(math);
    if (dropsRepeat(*q)) {
        delete q;
        return nullptr;
    }
    q->setChoice(0, answer, 1);
    for (int i = 1; i <= 4;) {
        MMathObject distractor;
        // The attempt taken here is needed although makeDistractor has its own: some factor-list
        // variants spend none, and refused choices could otherwise repeat without end.
        if (!m_attempts.next() || !makeDistractor(expression, n, distractor)) {
            delete q;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        // A refused choice leaves i where it is, but for factorizations the changed expression and
        // n are kept, so the next try starts from them.
        if (q->setChoice(i, distractor, 0))
            ++i;
    }
    q->shuffleChoices(1);
    return q;
}
