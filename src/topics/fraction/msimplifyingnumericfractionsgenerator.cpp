/*
 * Makes questions that ask for a fraction in lowest terms, with four wrong choices.
 * generateQuestion restarts the attempt budget and fixes the size limit, then buildFractionProblem
 * draws a reduced fraction and multiplies both parts by random primes to get the one shown. Both
 * forms stay in members, from which wrongPair derives pairs that are simplified too little or are
 * simply wrong. The redraw loops share the one budget, so a question that cannot be completed ends
 * in a failure result instead of an endless loop.
 */
#include "msimplifyingnumericfractionsgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "randomfunctions.h"

#include <algorithm>
#include <string>
#include <utility>

// clamp() leaves stored values alone, so the index is checked here before it reaches the table.
// The default index 2 gives 8.
int MSimplifyingNumericFractionsSettings::termLimitOf() const
{
    static const int limits[] = {4, 6, 8, 10, 12, 15, 25, 50};
    if (m_nSizeIndex < 0 || m_nSizeIndex > 7)
        return 13;
    return limits[m_nSizeIndex];
}

// Generators ------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MSimplifyingNumericFractionsGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MSimplifyMixedNumbersGenerator, "MSimplifyingNumericFractionsGenerator", 1,
                               []() -> CObject* {
                                   auto* g = new MSimplifyMixedNumbersGenerator;
                                   g->m_nFractionFormat = 1;
                                   return g;
                               })
VELTO_IMPLEMENT_SERIAL_FACTORY(MSimplifyImproperFractionsGenerator, "MSimplifyingNumericFractionsGenerator", 1,
                               []() -> CObject* {
                                   auto* g = new MSimplifyImproperFractionsGenerator;
                                   // Formats 2 and 4 both show an improper fraction, but 4 keeps
                                   // the answer improper while 2 turns it into a mixed number.
                                   g->m_nFractionFormat = 4;
                                   return g;
                               })

MSimplifyingNumericFractionsGenerator::MSimplifyingNumericFractionsGenerator() = default;

MSimplifyingNumericFractionsGenerator::~MSimplifyingNumericFractionsGenerator() = default;

// The order of the list is the archive layout; reordering it would load existing files into the
// wrong fields.
void MSimplifyingNumericFractionsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // Stored order: the size index comes last.
    serializeSettings(ar, ArchiveVersion, {&m_bMultipleChoice, &m_nFractionFormat, &m_nCommonFactors, &m_nSizeIndex});
}

int MSimplifyingNumericFractionsGenerator::termLimit() const
{
    return current().termLimitOf();
}

// Used for the answer and the wrong choices alike, so they share one written form. It reads
// m_format, which buildFractionProblem must have set for this question.
MMathList MSimplifyingNumericFractionsGenerator::makeFractionList(int a, int b) const
{
    MExpression e = MExpression::makeQuotient(MExpression(a), MExpression(b));
    if (m_format != 4)
        e.randomlyMixQuotients(100);
    return MMathList(MMathObject(e));
}

// Example for format 0 and limit 8: a draw of 6 and 4 is swapped to 4/6 and reduced to 2/3. With k
// = 2 the bound is 3 * 3 * 4 = 36, so the primes 5 and 5 (50/75) are drawn again, while 2 and 3
// give 12/18. The question shows 12/18 and the answer is 2/3.
bool MSimplifyingNumericFractionsGenerator::buildFractionProblem(MMathList* questionList, MMathList* answerList,
                                                                 int* identity)
{
    const MSimplifyingNumericFractionsSettings& s = current();
    // Setting 3 is settled into 0, 1 or 2 for each question, and later steps use m_format. A
    // stored format outside 0..4 passes through and behaves like 2.
    m_format = s.m_nFractionFormat == 3 ? randomInt(0, 2) : s.m_nFractionFormat;

    // The base fraction: never whole, proper for format 0 and improper otherwise.
    const int high = std::max(m_limit, 6);
    int n = 1;
    int d = 1;
    do {
        if (!m_attempts.next())
            return false;
        n = randomInt(1, high);
        d = randomInt(std::max(2, m_limit / 3), high);
        // Equal parts, and a denominator of 1 that the swap can produce, are both caught by the
        // loop condition. So d is at least 2 on leaving the loop, and stays so after reduction
        // because the value is not whole.
        if (m_format == 0 ? n > d : n <= d)
            std::swap(n, d);
    } while (n % d == 0);
    reduceFraction(n, d);

    // Stays 1 for a setting outside 0..2, so at least one common factor is always present;
    // wrongPair relies on that.
    int k = 1;
    if (s.m_nCommonFactors == 0)
        k = weightedChoice2(70, 30, 1, 2);
    else if (s.m_nCommonFactors == 1)
        k = weightedChoice2(70, 30, 2, 3);
    else if (s.m_nCommonFactors == 2)
        k = weightedChoice2(70, 30, 3, 4);
    // Amounts to a common factor of at most 3 * 2^k, which k twos always meet. With parts up to 50
    // and k up to 4 the bound is at most 2400, so the casts to int below lose nothing.
    const long long bound = 3LL * std::max(n, d) * (1LL << k);

    // The common factor: k primes whose product keeps both parts within the bound.
    long long shownN = 0;
    long long shownD = 0;
    for (;;) {
        if (!m_attempts.next())
            return false;
        long long p = 1;
        for (int i = 0; i < k; ++i)
            p *= randomPrimeBelow(m_limit);
        shownN = p * n;
        shownD = p * d;
        // A common factor of 10 mostly gets drawn again, even when it is within the bound.
        if (shownN > bound || shownD > bound || (p == 10 && chance(94)))
            continue;
        break;
    }
    m_shownNumerator = int(shownN);
    m_shownDenominator = int(shownD);
    if (m_format == 1) {
        // The same whole number goes into both forms, so they stay equal in value: 12/8 and 3/2
        // with whole 2 become 28/8 and 7/2.
        const int whole = randomInt(0, m_limit - 1);
        m_shownNumerator += whole * m_shownDenominator;
        n += whole * d;
    }
    m_numerator = n;
    m_denominator = d;

    MExpression shown = MExpression::makeQuotient(MExpression(m_shownNumerator), MExpression(m_shownDenominator));
    if (m_format == 1)
        shown.randomlyMixQuotients(100);
    *questionList = MMathList(MMathObject(shown));
    *answerList = makeFractionList(n, d);
    identity[0] = m_format;
    identity[1] = m_shownNumerator;
    identity[2] = m_shownDenominator;
    return true;
}

// Compares the pairs as written, not by value: 4/6 and 6/9 count as different.
bool MSimplifyingNumericFractionsGenerator::isRecorded(int a, int b) const
{
    for (int i = 0; i < m_pairCount; ++i) {
        if (m_pairs[i][0] == a && m_pairs[i][1] == b)
            return true;
    }
    return false;
}

// Picks one of three ways to a wrong pair and starts over while the result is already recorded.
// Since the answer is recorded first, its own pair never comes back as a wrong choice.
bool MSimplifyingNumericFractionsGenerator::wrongPair(int* a, int* b)
{
    const int n = m_numerator;
    const int d = m_denominator;
    const int shownN = m_shownNumerator;
    const int shownD = m_shownDenominator;
    for (;;) {
        if (!m_attempts.next())
            return false;
        int way = pickOfThree(45, 10);
        if (way == 0) {
            // Not simplified far enough.
            way = 1;
            // The answer scaled by a prime, kept below the shown denominator: 2/3 shown as 12/18
            // can give 4/6, 6/9 or 10/15. When the shown factor is just 2 no prime fits, and after
            // 49 tries the second way takes over.
            for (int i = 0; i < 49; ++i) {
                const int p = randomPrimeBelow(m_limit);
                if (p * d < shownD) {
                    *a = p * n;
                    *b = p * d;
                    way = 0;
                    break;
                }
            }
        }
        if (way == 1) {
            // A fraction in between.
            for (;;) {
                if (!m_attempts.next())
                    return false;
                // Both ranges run from the reduced part to the shown part. The smaller or larger
                // draw then goes on top, so the choice is proper or improper like the question.
                const int x = randomInt(n, shownN);
                const int y = randomInt(d, shownD);
                *a = m_format == 0 ? std::min(x, y) : std::max(x, y);
                *b = m_format == 0 ? std::max(x, y) : std::min(x, y);
                // A whole number would show as a mixed number with a zero fraction ("11 0/4").
                const bool wholeShownMixed = m_format != 4 && *a % *b == 0;
                if (x != y && *b != 1 && !wholeShownMixed)
                    break;
            }
        } else if (way == 2) {
            // One common factor divided out.
            int p = 2;
            // A fitting prime exists because the shown parts were multiplied by at least one. With
            // a single common factor the division gives the answer itself, which the isRecorded
            // check then rejects.
            do {
                if (!m_attempts.next())
                    return false;
                p = randomPrimeBelow(m_limit);
            } while (shownN % p != 0 || shownD % p != 0);
            *a = shownN / p;
            *b = shownD / p;
        }
        if (!isRecorded(*a, *b))
            return true;
    }
}

MExpQuestion* MSimplifyingNumericFractionsGenerator::generateQuestion()
{
    const MSimplifyingNumericFractionsSettings& s = current();
    m_attempts.restart();
    m_limit = termLimit();
    MMathList questionList;
    MMathList answerList;
    int identity[3] = {};
    if (!buildFractionProblem(&questionList, &answerList, identity))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    // Owned here until it is returned, so each early exit below has to delete it.
    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], 0, 0, 0);

    if (m_format == 4) {
        question->setPrompt("Simplify.  Leave answer as an improper fraction: ");
        m_directions = "Simplify each.  Leave your answer as an improper fraction.";
    } else {
        question->setPrompt("Simplify: ");
        m_directions = "Simplify each.  Write your answer as a mixed number when possible.";
    }
    static const char* const formatTitles[] = {"Simplifying Numeric Proper Fractions",
                                               "Simplifying Numeric Mixed Numbers",
                                               "Simplifying Numeric Improper Fractions",
                                               "Simplifying Numeric Fractions",
                                               "Simplifying Numeric Improper Fractions"};
    static const char* const factorTitles[] = {" - Few Common Factors", " - Some Common Factors",
                                               " - Many Common Factors"};
    // The title follows the setting, not the format drawn for this question, so a set of mixed
    // formats keeps one title.
    const int format = s.m_nFractionFormat;
    m_description = CString(format >= 0 && format <= 4 ? formatTitles[format] : formatTitles[3]);
    if (s.m_nCommonFactors >= 0 && s.m_nCommonFactors <= 2)
        m_description += factorTitles[s.m_nCommonFactors];

    question->setQuestionMath(questionList);
    // Tested before the choices are made, so a dropped repeat spends no attempts on wrong pairs.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, answerList, 1);

    // Wrong choices carry 1, 2, 3 or 4 trailing spaces: no two choice lists are equal, and the
    // partly simplified ones (equal in value to the answer) stay out of the numeric choice check.
    m_pairs[0][0] = m_numerator;
    // The answer takes slot 0; the four wrong choices fill the other slots of m_pairs.
    m_pairs[0][1] = m_denominator;
    m_pairCount = 1;
    for (int index = 1; index <= 4;) {
        int a = 0;
        int b = 0;
        if (!wrongPair(&a, &b)) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        MMathList wrong = makeFractionList(a, b);
        wrong.append(MMathObject(CString(std::string(size_t(m_pairCount), ' ').c_str())));
        // The index moves on only when the choice is accepted. A refused pair is not recorded, and
        // the next wrongPair call draws on the budget, which ends the loop if refusals go on.
        if (question->setChoice(index, wrong, 0)) {
            m_pairs[m_pairCount][0] = a;
            m_pairs[m_pairCount][1] = b;
            ++m_pairCount;
            ++index;
        }
    }

    if (s.m_bMultipleChoice)
        m_spaceTrailing = MultipleChoiceSpacing;
    question->setSpaceAfter(m_spaceTrailing);
    question->shuffleChoices(1);
    return question;
}
