/*
 * Draws the numbers for greatest-common-factor and least-common-multiple questions, finds the
 * right answer and bends it into wrong ones. beginNumbers picks the letters and a common factor,
 * drawNumbers multiplies that factor into two or three distinct cofactors, and the finished
 * numbers feed the list and the answer functions. beginNumbers has to run first, because monomial
 * cofactors are built from the letters it sets. The letters and the attempt budget are reached
 * through pointers, so these must be set before a draw. Drawn values are carried in thousandths,
 * hence the divisions by 1000.
 */
#include "commonfactors.h"

#include "mmathlist.h"
#include "mmathobject.h"
#include "mterm.h"
#include "randomexpressionpickers.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string commonFactorLetters(const MExpression& e)
{
    // One place more than variableCount reports keeps the buffer from being empty; the collected
    // count, held to the buffer's size, then cuts it to length.
    std::string letters(size_t(e.variableCount(false, false)) + 1, '\0');
    int count = 0;
    e.collectVariableLetters(&count, letters.data(), true, true);
    letters.resize(size_t(qBound(0, count, int(letters.size()))));
    return letters;
}

} // namespace

void alphabetizeLetters(MExpression& e)
{
    e.alphabetizeLetters();
}

int commonFactorLargestNumber(int sizeIndex)
{
    static const int largest[] = {20, 30, 40, 50, 60, 80, 100, 200, 400, 1000};
    return sizeIndex >= 0 && sizeIndex <= 9 ? largest[sizeIndex] : 13;
}

MExpression MCommonFactorDraw::randomFactor(int divisor, int& value1000, int& degree) const
{
    // Rounding down keeps divisor times factor within the largest number: with 100 and divisor 20
    // a cofactor is at most 5. A divisor below 1 counts as 1.
    const int high = largest / std::max(1, divisor);
    MExpression factor;
    if (!monomials) {
        randomNumberExpressionWithValue(factor, 1, high, RandomInteger, value1000, true, 1);
        degree = 0;
        return factor;
    }
    MExpression coefficient;
    randomMonomial(factor, *variableA, *variableB, value1000, coefficient, 1, high, RandomInteger, false, false, 2);
    factor.simplify(SIMPLIFY_STANDARD);
    degree = factor.polynomialDegree(false, false);
    return factor;
}

void MCommonFactorDraw::beginNumbers(int* identity, MExpression& common, int& c) const
{
    randomVariablePair(*variableA, *variableB);
    // The variant code is 200 or 300 for two or three numbers, plus 1 for monomials, as in 301.
    identity[0] = (count() * 100) + (monomials ? 1 : 0);
    if (chance(5)) {
        common = MExpression(1);
        c = 1;
        return;
    }
    int value = 0;
    int degree = 0;
    common = randomFactor(4, value, degree);
    // At least 1, since c becomes the divisor that limits the cofactors in drawNumbers.
    c = std::max(1, value / 1000);
}

bool MCommonFactorDraw::drawNumbers(const MExpression& common, int c, MExpression* numbers, int* identity) const
{
    const int n = count();
    MExpression cofactors[3];
    int values[3] = {};
    int degrees[3] = {};
    const bool commonHasLetter = common.polynomialDegree(false, false) != 0;
    for (;;) {
        // One attempt pays for a fresh set of cofactors. On failure numbers and identity[1]
        // onwards are still unwritten.
        if (!attempts->next())
            return false;
        bool anyLetter = commonHasLetter;
        for (int i = 0; i < n; ++i) {
            cofactors[i] = randomFactor(c, values[i], degrees[i]);
            anyLetter = anyLetter || degrees[i] != 0;
        }
        bool distinct = true;
        // The same common factor goes into each number, so distinct cofactors are what keeps the
        // numbers distinct.
        for (int i = 0; i < n && distinct; ++i) {
            for (int j = i + 1; j < n && distinct; ++j)
                distinct = !MExpression::isEquivalent(cofactors[i], cofactors[j]);
        }
        if (distinct && (!monomials || anyLetter))
            break;
    }

    // Identity entries: largest value first; with two numbers only the values change places.
    std::pair<int, int> entries[3];
    for (int i = 0; i < n; ++i)
        entries[i] = {values[i], degrees[i]};
    if (n == 3) {
        // Whole pairs are compared, so a degree stays with its value and equal values are ordered
        // by the larger degree.
        std::sort(entries, entries + 3, [](const auto& a, const auto& b) { return a > b; });
    } else if (entries[0].first < entries[1].first) {
        std::swap(entries[0].first, entries[1].first);
    }
    // A cofactor value of 7000 with c = 6 is stored as 42, the coefficient of the finished number.
    identity[1] = c * (entries[0].first / 1000);
    identity[2] = entries[0].second;
    identity[3] = c * (entries[1].first / 1000);
    identity[4] = entries[1].second;
    identity[5] = n == 3 ? c * (entries[2].first / 1000) : 0;

    for (int i = 0; i < n; ++i) {
        numbers[i] = cofactors[i];
        numbers[i].multiplyBy(common);
        numbers[i].simplify(SIMPLIFY_STANDARD);
        alphabetizeLetters(numbers[i]);
    }
    return true;
}

void MCommonFactorDraw::fillMathList(const MExpression* numbers, MMathList& list) const
{
    list.deleteAll();
    for (int i = 0; i < count(); ++i) {
        if (i > 0)
            list.append(MMathObject(", "));
        list.append(MMathObject(numbers[i]));
    }
}

MExpression MCommonFactorDraw::greatestCommonFactor(const MExpression* numbers) const
{
    // Worked out from the numbers and not taken from the drawn common factor, because cofactors
    // may share a factor too: 5 times 4 and 5 times 6 are 20 and 30, with 10 in common.
    MExpression result = MExpression::greatestCommonFactor(numbers[0], numbers[1]);
    if (threeNumbers)
        result = MExpression::greatestCommonFactor(result, numbers[2]);
    result.simplify(SIMPLIFY_STANDARD);
    alphabetizeLetters(result);
    return result;
}

MExpression MCommonFactorDraw::leastCommonMultiple(const MExpression* numbers) const
{
    MExpression result = MExpression::leastCommonMultiple(numbers[0], numbers[1]);
    if (threeNumbers)
        result = MExpression::leastCommonMultiple(numbers[2], result);
    alphabetizeLetters(result);
    return result;
}

MExpression MCommonFactorDraw::makeDistractor(const MExpression& answer, int a) const
{
    // A second letter equal to 1 would leave the expression unchanged, so the first letter is used
    // then.
    auto multiplyByALetter = [this](MExpression& e) {
        if (!variableB->equalsInteger(1) && chance(50))
            e.multiplyBy(*variableB);
        else
            e.multiplyBy(*variableA);
    };
    // 1 has no proper divisor and a prime only itself.
    const int low = a == 1 || isPrime(a) ? 2 : 0;
    // Rules 0 and 1 share a case, which gives the proper divisor twice the weight of another rule.
    // Rules 4 and 5 change letters and are open to monomials only.
    const int rule = randomInt(low, monomials ? 5 : 3);
    MExpression result(answer);
    switch (rule) {
    case 0:
    case 1: {
        int d = 1;
        do {
            if (!attempts->next()) {
                result.makeIllegal();
                return result;
            }
            d = randomDivisor(a);
        } while (d == 1 || d == a);
        // Dividing by a and multiplying by d swaps the coefficient and leaves the letters alone:
        // 12x with d = 4 becomes 4x.
        result.divideBy(MExpression(a));
        result.multiplyBy(MExpression(d));
        break;
    }
    case 2:
        result.divideBy(MExpression(a));
        result.multiplyBy(MExpression(randomInt(2, a - 1)));
        break;
    case 3:
        result.multiplyBy(MExpression(randomInt(2, 5)));
        break;
    case 4:
        multiplyByALetter(result);
        break;
    default: {
        // Takes one random letter out. An expression left without letters gets one multiplied in,
        // so 6x may become 6 and then 6y.
        const std::string letters = commonFactorLetters(result);
        if (!letters.empty()) {
            const char letter = letters[size_t(randomInt(0, int(letters.size()) - 1))];
            result.divideBy(MExpression(MTerm(letter, 1)));
            result.simplify(SIMPLIFY_STANDARD);
        }
        if (result.polynomialDegree(false, false) == 0)
            multiplyByALetter(result);
        break;
    }
    }
    result.simplify(SIMPLIFY_STANDARD);
    alphabetizeLetters(result);
    return result;
}
