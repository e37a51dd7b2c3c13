/*
 * Builds questions that add or subtract a chain of two to four numbers of one type, with the key
 * and four wrong choices. generateQuestion restarts the attempt budget, lets buildExpression draw
 * chains from randomTerm until one passes the filters of the settings, and then makes the wrong
 * choices from the simplified answer. Chain and choices spend the same budget, so a chain that
 * took many tries leaves fewer for the choices, and running out at either stage ends in
 * cannotMakeQuestion.
 */
#include "maddrationalgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "fractiontopichelpers.h"
#include "mexactvalue.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mpreferences.h"
#include "mterm.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace ft = fractiontopic;

namespace {

// Two numbers of the largest limit (1000) over a common denominator need at most six digits.
constexpr int ReadableDenominatorDigits = 6;

int digitsOf(qint64 n)
{
    // Starts at 1 so that 0 counts as one digit; the sign is not counted.
    int digits = 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++digits;
    return digits;
}

// Euclid's algorithm on magnitudes. gcdOf(0, m) is |m|, so reducing 0/m gives 0/1; only two zeros
// give 0.
__int128 gcdOf(__int128 a, __int128 b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// A real integer, fraction or mixed number leaf as numerator / denominator, as stored.
bool exactNumberLeaf(const MExpression& e, qint64* numerator, qint64* denominator)
{
    if (e.kind() != KindTerm || e.term().variables().count() != 0)
        return false;
    const MNumber& c = e.term().coefficient();
    const int kind = c.kind();
    if (!c.isReal() || (kind != MNumber::Integer && kind != MNumber::Fraction && kind != MNumber::Mixed))
        return false;
    *numerator = c.numerator().intValue();
    *denominator = kind == MNumber::Integer ? 1 : c.denominator().intValue();
    // Refusing a zero denominator here keeps m in exactNumber non-zero, and with it the gcd that
    // both parts are divided by.
    return *denominator != 0;
}

// A number as this topic writes it (an integer, fraction or mixed number leaf, or a quotient of two
// such leaves) as a reduced numerator / positive denominator; false for anything else, decimals
// among them.
bool exactNumber(const MExpression& e, qint64* numerator, qint64* denominator)
{
    qint64 n = 0, m = 1;
    if (e.kind() != KindQuotient) {
        if (!exactNumberLeaf(e, &n, &m))
            return false;
    } else {
        qint64 a = 0, b = 1, c = 0, d = 1;
        if (e.operands().count() != 2 || !exactNumberLeaf(*e.operands().at(0), &a, &b)
            || !exactNumberLeaf(*e.operands().at(1), &c, &d) || c == 0)
            return false;
        // Dividing by c/d multiplies by d/c: (1/2) / (3/4) gives 4/6, reduced below to 2/3. This
        // is why c must not be 0.
        n = a * d;
        m = b * c;
    }
    // A negative divisor leaves the minus in m; it moves to the numerator, since
    // readableWrongChoice compares denominators without taking their magnitude.
    if (m < 0) {
        n = -n;
        m = -m;
    }
    const qint64 g = qint64(gcdOf(n, m));
    *numerator = n / g;
    *denominator = m / g;
    return true;
}

// Whether answer ± term, worked out exactly, makes a wrong choice a teacher can read: its
// denominator no longer than six digits or than the answer's, and both parts within the 32-bit
// numbers a choice is written with. True when either is no exact number (decimals): the math
// engine decides then.
bool readableWrongChoice(const MExpression& answer, const MExpression& term, bool addition)
{
    qint64 an = 0, ad = 1, tn = 0, td = 1;
    if (!exactNumber(answer, &an, &ad) || !exactNumber(term, &tn, &td))
        return true;
    // Cross-multiplied in 128 bits because products of two 64-bit parts can pass 64 bits. For 1/6
    // - 3/4: n = 1*4 - 3*6 = -14 and d = 24, reduced to -7/12.
    __int128 n = __int128(an) * td + (addition ? 1 : -1) * __int128(tn) * ad;
    __int128 d = __int128(ad) * td;
    const __int128 g = gcdOf(n, d);
    n /= g;
    d /= g;
    const __int128 int32Max = std::numeric_limits<qint32>::max();
    // Tested on the reduced parts, so large products that cancel still pass. It also makes the
    // narrowing of d to qint64 below lossless.
    if (n > int32Max || n < -int32Max || d > int32Max)
        return false;
    // An answer whose own denominator has seven digits allows seven in the wrong choices too;
    // otherwise six is the most.
    return digitsOf(qint64(d)) <= std::max(ReadableDenominatorDigits, digitsOf(ad));
}

} // namespace

void MAddRationalSettings::clamp()
{
    if (m_nNumberType < 0 || m_nNumberType > 4)
        m_nNumberType = 0;
    m_nNumbersInvolved = ft::clampedField(m_nNumbersInvolved, 0, 2);
    // With both flags on and addition only, buildExpression would reject each chain, as one
    // without negative numbers is just what "avoid all positives" refuses.
    if (m_bOnlyPositives)
        m_bAvoidAllPositives = 0;
}

int MAddRationalSettings::termLimitOf() const
{
    static const int fractionLimits[] = {5, 8, 12, 16, 25, 50, 75, 100, 200};
    static const int otherLimits[] = {5, 8, 12, 16, 25, 50, 100, 500, 1000};
    if (m_nSizeIndex < 0 || m_nSizeIndex > 8)
        return 13;
    // Improper fractions (type 4) share the limits of integers and decimals: at size index 6 they
    // reach 100, while fractions and mixed numbers stop at 75.
    const bool fractionsOrMixed = m_nNumberType == 2 || m_nNumberType == 3;
    return fractionsOrMixed ? fractionLimits[m_nSizeIndex] : otherLimits[m_nSizeIndex];
}

// Generators ------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MAddRationalGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MAddDecimalsGenerator, "MAddRationalGenerator", 1, []() -> CObject* {
    // The type is preset in the factory, not in a constructor, so an object made by a plain new
    // does not get it.
    auto* g = new MAddDecimalsGenerator;
    g->m_nNumberType = 1;
    g->m_description = "Adding + Subtracting Decimals";
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MAddFractionsGenerator, "MAddRationalGenerator", 1, []() -> CObject* {
    auto* g = new MAddFractionsGenerator;
    g->m_nNumberType = 2;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MAddMixedNumGenerator, "MAddRationalGenerator", 1, []() -> CObject* {
    auto* g = new MAddMixedNumGenerator;
    g->m_nNumberType = 3;
    g->m_description = "Adding + Subtracting Mixed Numbers";
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MAddImproperFractionsGenerator, "MAddRationalGenerator", 1, []() -> CObject* {
    auto* g = new MAddImproperFractionsGenerator;
    g->m_nNumberType = 4;
    g->m_description = "Adding + Subtracting Improper Fractions";
    return g;
})

MAddRationalGenerator::MAddRationalGenerator()
{
    m_directions = "Add or subtract...which one?";
    m_description = "Adding and Subtracting Rational Numbers";
}

MAddRationalGenerator::~MAddRationalGenerator() = default;

void MAddRationalGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // Stored order: the negatives-in-parentheses flag comes before the count of numbers.
    const int version = serializeFields(ar, ArchiveVersion,
                                        {&m_bMultipleChoice, &m_nSizeIndex, &m_nNumberType, &m_nOperations,
                                         &m_bNegInParen, &m_nNumbersInvolved, &m_bAvoidAllPositives, &m_bCanUseZero});
    // The last two flags are not in the list above because version 1 files lack them. They are
    // written and read in this same order, after the listed fields.
    if (ar.isStoring()) {
        ar.writeInt32(m_bOnlyPositives);
        ar.writeInt32(m_bLikeDenominators);
        return;
    }
    // Version 1 files get both flags cleared and their number type converted; a version 2 type
    // must not be converted again.
    if (version == 1) {
        m_bOnlyPositives = 0;
        m_bLikeDenominators = 0;
        upgradeNumberTypeOption(m_nNumberType);
    } else if (version == 2) {
        m_bOnlyPositives = ar.readInt32();
        m_bLikeDenominators = ar.readInt32();
    }
    settingsLoaded();
}

int MAddRationalGenerator::termLimit() const
{
    return current().termLimitOf();
}

MExpression MAddRationalGenerator::randomTerm(int commonDenominator) const
{
    const MAddRationalSettings& s = current();
    const int limit = termLimit();
    // With a limit of 8 the range is 0..8 for "only positives", else -8..8.
    const int lo = s.m_bOnlyPositives ? 0 : -limit;
    int kind = 0;
    int denominator = 0;
    switch (s.m_nNumberType) {
    case 0:
        kind = RandomInteger;
        break;
    case 1:
        kind = RandomDecimal;
        break;
    // Only the three fraction types pass the common denominator on; for integers and decimals it
    // stays 0.
    case 2:
        kind = RandomFractionOrMixed;
        denominator = commonDenominator;
        break;
    case 3:
        kind = RandomMixedNumber;
        denominator = commonDenominator;
        break;
    case 4:
        kind = RandomFraction;
        denominator = commonDenominator;
        break;
    default:
        // An unknown type never yields a legal number, so buildExpression runs through its
        // attempts and reports failure.
        return ft::illegalExpression();
    }
    MExpression out;
    randomNumberExpression(out, lo, limit, kind, !s.m_bCanUseZero, 0, denominator, 0);
    return out;
}

MExpression MAddRationalGenerator::buildExpression(int* identity, MExpression* answer) const
{
    const MAddRationalSettings& s = current();
    // For like denominators the draw lies between a third of the limit and the limit: 2..5 for
    // limit 5, where 5 / 3 = 1 is raised to 2, and 66..200 for limit 200.
    const int limit = termLimit();
    // Drawn once per question and kept for every retry.
    const int commonDenominator = s.m_bLikeDenominators ? randomInt(std::max(2, limit / 3), limit, true) : 0;
    while (m_attempts.next()) {
        // Cleared on each retry, or a rejected chain would leave its codes behind. Seven slots
        // hold four numbers, so m_nNumbersInvolved must stay within 0..2. The chain 3 - 5 gives
        // 300, 20, 500 and then zeros.
        std::fill(identity, identity + 7, 0);
        MExpression chain = randomTerm(commonDenominator);
        if (!chain.isLegal())
            continue;
        double first = 0.0;
        ft::numericValue(chain, &first);
        // Cut off, not rounded: 2/3 is recorded as 66.
        identity[0] = truncateToInt(first * 100.0);
        bool onlyNonNegativeAdditions = first >= 0.0;
        bool runningNonNegative = first >= 0.0;
        bool laterNumbersWhole = true;
        bool legal = true;
        for (int k = 1; k <= s.m_nNumbersInvolved + 1; ++k) {
            const MExpression term = randomTerm(commonDenominator);
            if (!term.isLegal()) {
                legal = false;
                break;
            }
            double v = 0.0;
            ft::numericValue(term, &v);
            if (v < 0.0)
                onlyNonNegativeAdditions = false;
            if (!ft::isWholeValue(v))
                laterNumbersWhole = false;
            const bool addition = s.m_nOperations == 0 || (s.m_nOperations == 2 && chance(50));
            int code = 10;
            if (addition) {
                chain.add(MExpression::makeProduct(MExpression::one, term));
            } else {
                chain.subtract(term);
                code = 20;
                onlyNonNegativeAdditions = false;
            }
            identity[2 * k - 1] = code;
            identity[2 * k] = truncateToInt(v * 100.0);
            // Checks the running value after each number, not just the end: 3 - 5 + 4 ends at 2
            // but passes through -2. A chain without a numeric value counts as 0 here.
            if (ft::valueOrZero(chain) < 0.0)
                runningNonNegative = false;
        }
        if (!legal)
            continue;
        // A subtraction or a negative number anywhere is enough to keep the chain: 4 + 3 is
        // refused, 4 - 3 is not.
        if (s.m_bAvoidAllPositives && onlyNonNegativeAdditions)
            continue;
        // The first number is not looked at: 1/2 + 3 is refused while 3 + 1/2 stays. Integers are
        // exempt, since their later numbers are always whole.
        if (s.m_nNumberType > 0 && laterNumbersWhole)
            continue;
        if (s.m_bOnlyPositives && !runningNonNegative)
            continue;
        chain.simplify(SIMPLIFY_TIDY);
        // A value beyond the 32-bit numbers of the math engine has no answer to show.
        MExpression value(chain);
        // Works on a copy, so that chain remains the expression to print while value becomes the
        // answer.
        value.simplify(SIMPLIFY_STANDARD);
        double v = 0.0;
        if (!value.isLegal() || !ft::numericValue(value, &v))
            continue;
        *answer = value;
        return chain;
    }
    return ft::illegalExpression();
}

MExpQuestion* MAddRationalGenerator::generateQuestion()
{
    const MAddRationalSettings& s = current();
    // Must come before buildExpression, which spends from this budget; without it, a question
    // would inherit what the previous one had left.
    m_attempts.restart();
    const int kind = numberKindFromFourWayOption(s.m_nNumberType);

    int identity[7] = {};
    MExpression answer;
    MExpression q = buildExpression(identity, &answer);
    if (!q.isLegal())
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    // Done before the key is set and its printed form is read, because the wrong choices are
    // matched to that form.
    if (s.m_nNumberType == 2 || s.m_nNumberType == 3)
        applyMixedNumberForm(answer, kind);
    if (s.m_bNegInParen)
        q.setDisplayOption(NegativeConstantsInParentheses, false);

    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);

    static const char* const operationWords[] = {"Adding ", "Subtracting ", "Adding + Subtracting "};
    static const char* const typeWords[] = {"Integers", "Decimals", "Fractions", "Mixed Numbers",
                                            "Improper Fractions"};
    // The type needs no check of its own: one outside 0..4 gives no legal chain and has already
    // returned above.
    if (s.m_nOperations >= 0 && s.m_nOperations <= 2)
        m_description = CString(operationWords[s.m_nOperations]) + CString(typeWords[s.m_nNumberType]);

    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);

    if (s.m_nOperations == 0) {
        m_directions = "Find each sum.";
        question->setPrompt("Add ");
    } else if (s.m_nOperations == 1) {
        m_directions = "Find each difference.";
        question->setPrompt("Subtract ");
    } else {
        m_directions = "Evaluate each expression.";
        question->setPrompt("Evaluate ");
    }

    MMathList math;
    math.append(MMathObject(q));
    question->setQuestionMath(math);
    // Asked before the choices are made, so a repeat costs no further attempts. The question is
    // still owned here and has to be deleted; the caller gets null.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    // Wrong choices: the answer plus or minus a further number of the type, printed as the key is
    // (whole, so many decimal places, a fraction or a mixed number) so that no choice stands out;
    // values near the key in its form when the draws keep missing it.
    const choiceforms::NumberForm keyForm = choiceforms::printedForm(answer);
    MExactValue keyValue;
    // When the key has no recognised form or exact value, formKept starts false and wrong choices
    // of any form are taken.
    bool formKept = keyForm.kind != choiceforms::NumberForm::None && choiceforms::printedValue(answer, &keyValue);
    // misses counts wrong values in another form than the key since the last accepted choice.
    // nearby is not reset, so each later choice goes on to new candidates instead of repeating old
    // ones.
    int misses = 0;
    int nearby = 0;
    int index = 1;
    while (index <= 4) {
        // Each pass costs an attempt, also those that end in continue, which is what guarantees
        // that the loop ends.
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        MExpression wrong;
        // The 61st miss switches from random draws to values near the key; an accepted choice sets
        // misses to 0 and random draws get their turn again.
        if (formKept && misses > 60) {
            MExactValue near;
            if (!choiceforms::nearbyValueInForm(keyValue, keyForm, ++nearby, &near)
                || !choiceforms::writeInForm(near, keyForm, &wrong)) {
                // No further candidate can be had or written, so the form is given up and the
                // remaining choices come from random draws in any form.
                formKept = false;
                continue;
            }
            // Still the key plus or minus a number of the type: one within the limit, over a
            // denominator within it.
            const qint64 stepDenominator = keyValue.denominator * near.denominator;
            // The step is near - key as a fraction. Key 3/4 and near 5/6 give (5*4 - 3*6) / 24 =
            // 2/24, reduced to 1/12: accepted with a limit of 12, refused with 8. The second test
            // compares the step's size with the limit without dividing.
            const qint64 stepNumerator =
                near.numerator * keyValue.denominator - keyValue.numerator * near.denominator;
            const qint64 g = std::gcd(stepNumerator, stepDenominator);
            if (g == 0 || stepDenominator / g > termLimit()
                || std::llabs(stepNumerator) > termLimit() * stepDenominator)
                continue;
        } else {
            // The 0 means no common denominator: the further number is drawn freely even when the
            // question uses like denominators.
            const MExpression term = randomTerm(0);
            if (!term.isLegal())
                continue;
            const bool addition = chance(50);
            // Screened before the engine builds and simplifies the value, so an unreadable result
            // costs only the exact arithmetic.
            if (!readableWrongChoice(answer, term, addition))
                continue;
            wrong = addition ? MExpression::makeSum(answer, term) : answer.makeDifference(term);
            wrong.simplify(SIMPLIFY_STANDARD);
        }
        double v = 0.0;
        if (!ft::numericValue(wrong, &v))
            continue;
        // With "only positives" the key is never negative, so a negative choice would give itself
        // away.
        if (s.m_bOnlyPositives && v < 0.0)
            continue;
        applyMixedNumberForm(wrong, kind);
        // For a whole key such as 5, a wrong 5 1/2 is a miss. Only form mismatches count; draws
        // refused for other reasons leave misses alone.
        if (formKept && !(choiceforms::printedForm(wrong) == keyForm)) {
            ++misses;
            continue;
        }
        // A value equal to the key or to an earlier choice is refused, as when the further number
        // is 0; index then stays and the slot is tried again.
        if (question->setChoice(index, MMathObject(wrong), 0)) {
            ++index;
            misses = 0;
        }
    }
    // Shuffled last, because until here choice 0 has to be the key and index the next free slot.
    question->shuffleChoices(1);
    return question;
}
