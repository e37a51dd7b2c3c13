/*
 * Makes yes-or-no questions that show two ratios and ask whether they form a proportion.
 * makeRatioPair decides the answer first, draws one ratio and multiplies its terms to get the
 * other, by one factor for a proportion and by two different ones otherwise. It leaves the answer
 * in m_isProportion, from which generateQuestion marks the right choice. Both loops of
 * makeRatioPair draw on one attempt budget, which generateQuestion restarts before the call.
 */
#include "mcheckproportiongenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "randomexpressions.h"
#include "randomfunctions.h"

#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <cmath>
#include <utility>

namespace {

// The value × 1000 truncated toward zero; a product a rounding error off a whole number (6.9 × 1000
// giving 6899.999...) counts as that number.
int checkProportionThousandths(const MExpression& e)
{
    double v = 0.0;
    // An expression without an approximate value counts as 0.
    if (!e.approximate(&v, 0, 0.0))
        return 0;
    const double scaled = v * 1000.0;
    const double nearest = std::round(scaled);
    return truncateToInt(nearlyEqual(scaled, nearest) ? nearest : scaled);
}

} // namespace

void MCheckProportionSettings::clamp()
{
    // Only the number type is corrected; m_nSizeIndex stays as stored, because sizeLimitOf answers
    // an index outside 0 to 9 with 13.
    if (m_nNumberType < 0 || m_nNumberType > 1)
        m_nNumberType = 0;
}

int MCheckProportionSettings::sizeLimitOf() const
{
    static const int limits[] = {8, 10, 12, 14, 20, 40, 80, 100, 200, 500};
    if (m_nSizeIndex < 0 || m_nSizeIndex > 9)
        return 13;
    return limits[m_nSizeIndex];
}

VELTO_IMPLEMENT_SERIAL(MCheckProportionGenerator, "CObject", 1)

MCheckProportionGenerator::MCheckProportionGenerator()
{
    m_directions = "State if each pair of ratios forms a proportion.";
    m_description = "Testing for a Proportion";
}

MCheckProportionGenerator::~MCheckProportionGenerator() = default;

void MCheckProportionGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    serializeSettings(ar, ArchiveVersion, {&m_bMultipleChoice, &m_nSizeIndex, &m_nNumberType});
}

int MCheckProportionGenerator::sizeLimit() const
{
    return current().sizeLimitOf();
}

// Takes the rounded square root because makeRatioPair multiplies two numbers bounded by it: a
// limit of 100 gives 10, and 10 × 10 reaches the limit. A small limit such as 8 has a root that
// rounds to 3 and is raised to 4, so half the result is at least 2.
int MCheckProportionGenerator::largestTermOf(int limit)
{
    const int g = int(std::sqrt(float(limit)) + 0.5f);
    return g < 4 ? 4 : g;
}

bool MCheckProportionGenerator::makeRatioPair(MMathList* list, int* identity)
{
    const int g = largestTermOf(sizeLimit());
    const int h = g / 2;
    const bool decimals = current().m_nNumberType == 1;
    const int kind = decimals ? RandomDecimal : RandomInteger;
    // Decided once, ahead of the loops, so that redrawn numbers do not shift the even odds.
    m_isProportion = chance(50);

    MExpression a;
    MExpression b;
    // Equal terms are drawn again, as they would make the first ratio 1.
    do {
        if (!m_attempts.next())
            return false;
        randomNumberExpressionWithValue(a, h, g, kind, identity[0], true, 0, 0, decimals ? 1 : 0);
        randomNumberExpressionWithValue(b, h, g, kind, identity[1], true, 0, 0, decimals ? 1 : 0);
    } while (MExpression::isEquivalent(a, b));

    MExpression c;
    MExpression d;
    // Different factors can make the new terms meet: 3 and 2 with factors 2 and 3 both give 6, and
    // such a pair is drawn again.
    do {
        if (!m_attempts.next())
            return false;
        int value1000 = 0;
        MExpression k;
        randomNumberExpressionWithValue(k, 2, g, RandomInteger, value1000, true);
        MExpression k2(k);
        // For a proportion both terms keep the same factor, so 3/4 with 2 gives 6/8. Otherwise k2
        // is k plus a small number, so 3/4 with 2 and 3 gives 6/12. The swap lets either term
        // receive the larger factor.
        if (!m_isProportion) {
            MExpression u;
            randomNumberExpressionWithValue(u, 1, 2, RandomInteger, value1000);
            k2 = MExpression::makeSum(k, u);
            if (chance(50))
                std::swap(k, k2);
        }
        c = MExpression::makeProduct(a, k);
        c.simplify(SIMPLIFY_STANDARD);
        d = MExpression::makeProduct(b, k2);
        d.simplify(SIMPLIFY_STANDARD);
    } while (MExpression::isEquivalent(c, d));

    // Taken before the ratios may change places, so the same pair has the same identity in either
    // order. The last two identity values stay 0.
    identity[2] = checkProportionThousandths(c);
    identity[3] = checkProportionThousandths(d);
    // Numerators and denominators are swapped together, which moves whole ratios and keeps the
    // answer. Without this the multiplied ratio would always stand second.
    if (chance(50)) {
        std::swap(a, c);
        std::swap(b, d);
    }
    // The list is touched only once the pair is complete, so a false return leaves it as it was.
    list->deleteAll();
    list->append(MMathObject(MExpression::makeQuotient(a, b)));
    list->append(MMathObject("  and  "));
    list->append(MMathObject(MExpression::makeQuotient(c, d)));
    return true;
}

MExpQuestion* MCheckProportionGenerator::generateQuestion()
{
    const MCheckProportionSettings& s = current();
    m_attempts.restart();
    MMathList list;
    int identity[6] = {};
    // No question has been allocated yet, so there is nothing to delete on this path.
    if (!makeRatioPair(&list, identity))
        return m_attempts.cannotMakeQuestion("MCheckProportionGenerator");

    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setAnswersRevealed(m_answersRevealed);
    // Yes and No are the only answers, so the counts are fixed at 2 and the preferred number of
    // choices is not used.
    question->setAvailableChoices(2);
    question->setNumChoices(2);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    question->setPrompt("Is this a proportion? ");
    if (s.m_nNumberType == 0)
        m_description = "Testing for a Proportion Using Integers";
    else if (s.m_nNumberType == 1)
        m_description = "Testing for a Proportion Using Decimals";
    question->setQuestionMath(list);
    if (dropsRepeat(*question)) {
        // The question has not been handed over yet, so it is freed here before null is returned.
        delete question;
        return nullptr;
    }
    // The two flags are opposites, so exactly one choice is marked right.
    question->setChoice(0, MMathObject("Yes"), m_isProportion);
    question->setChoice(1, MMathObject("No"), !m_isProportion);
    question->shuffleChoices(1);
    return question;
}
