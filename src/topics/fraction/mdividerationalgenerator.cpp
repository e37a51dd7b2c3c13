/*
 * Makes questions that ask for the quotient of two rational numbers, with one key and four wrong
 * choices. generateQuestion draws a divisor and a second number until the pair passes its filters,
 * builds the question, drops it if it is a repeat, and then collects wrong choices from typical
 * mistakes. One attempt budget, restarted at the start, bounds these loops, so a hard combination
 * of settings ends in no question and not in an endless search. The subclasses differ in the
 * preset number type.
 */
#include "mdividerationalgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "fractiontopichelpers.h"
#include "mexactvalue.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>

namespace ft = fractiontopic;

namespace {

// Equal to the integer of its value truncated toward zero.
bool isWholeNumberExpression(const MExpression& e)
{
    // 7/2 truncates to 3 and fails; -4 stays -4 and passes.
    return MExpression::isEquivalent(e, MExpression(truncateToInt(ft::valueOrZero(e))));
}

// A quotient of integers or decimals written as the one number of its value; false when it has
// none (a division by zero).
bool toNumberOfItsValue(MExpression& e)
{
    double v = 0.0;
    if (!ft::numericValue(e, &v))
        return false;
    e = MExpression(v);
    return true;
}

// Decimal places as the number is written; an exponent form counts as five or more.
int placesOfNumber(MExpression& e)
{
    // Five is above the limits of 2 and 3 places used in generateQuestion, so a number in exponent
    // form is refused both as key and as wrong choice.
    return ft::writtenInExponentForm(e) ? std::max(e.maxDecimalPlaces(), 5) : e.maxDecimalPlaces();
}

} // namespace

void MDivideRationalSettings::clamp()
{
    // With both set, the lower bound is 0 and every pair of positive numbers would be turned away,
    // leaving little but zero dividends to ask about.
    if (m_bOnlyPositives)
        m_bAvoidAllPositives = 0;
}

int MDivideRationalSettings::numberLimitOf() const
{
    static const int limits[] = {2, 5, 8, 10, 15, 20, 30, 50, 100};
    if (m_nSizeIndex < 0 || m_nSizeIndex > 8)
        return 13;
    return limits[m_nSizeIndex];
}

// Generators ------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MDivideRationalGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MDivideDecimalsGenerator, "MDivideRationalGenerator", 1, []() -> CObject* {
    auto* g = new MDivideDecimalsGenerator;
    // The constructor does not set the type, so an object made with a plain new starts as
    // integers. Reading an archive afterwards replaces the preset.
    g->m_nNumberType = 1;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MDivideFractionsGenerator, "MDivideRationalGenerator", 1, []() -> CObject* {
    auto* g = new MDivideFractionsGenerator;
    g->m_nNumberType = 2;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MDivideMixedNumbersGenerator, "MDivideRationalGenerator", 1, []() -> CObject* {
    auto* g = new MDivideMixedNumbersGenerator;
    g->m_nNumberType = 3;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MDivideImproperFractionsGenerator, "MDivideRationalGenerator", 1, []() -> CObject* {
    auto* g = new MDivideImproperFractionsGenerator;
    g->m_nNumberType = 4;
    return g;
})

MDivideRationalGenerator::MDivideRationalGenerator()
{
    m_directions = "Find each quotient.";
    m_description = "Dividing Rational Numbers";
}

MDivideRationalGenerator::~MDivideRationalGenerator() = default;

void MDivideRationalGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of these pointers is the archive layout. m_bOnlyPositives is handled after the
    // list because version 1 archives do not hold it.
    const int version = serializeFields(ar, ArchiveVersion,
                                        {&m_bMultipleChoice, &m_nSizeIndex, &m_nNumberType, &m_nDivisionStyle,
                                         &m_bAvoidAllPositives, &m_bCanUseZero});
    if (ar.isStoring()) {
        ar.writeInt32(m_bOnlyPositives);
        return;
    }
    if (version == 2) {
        m_bOnlyPositives = ar.readInt32();
    } else if (version == 1) {
        upgradeNumberTypeOption(m_nNumberType);
        m_bOnlyPositives = 0;
    }
    settingsLoaded();
}

int MDivideRationalGenerator::numberLimit() const
{
    return current().numberLimitOf();
}

MExpQuestion* MDivideRationalGenerator::generateQuestion()
{
    const MDivideRationalSettings& s = current();
    m_attempts.restart();
    const int limit = numberLimit();
    const int lo = s.m_bOnlyPositives ? 0 : -limit;
    const int kind = numberKindFromFourWayOption(s.m_nNumberType);
    const bool integers = s.m_nNumberType == 0;
    const bool decimals = s.m_nNumberType == 1;
    const bool fractionType = s.m_nNumberType >= 2 && s.m_nNumberType <= 4;
    // Decimal places an answer may have: 3 in one question of twenty.
    const int places = chanceAgainst(95) ? 3 : 2;

    MExpression divisor;
    MExpression dividend;
    MExpression q;
    MExpression answer;
    double storedValue = 0.0;
    for (;;) {
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        // The fifth argument is fixed at true here but follows m_bCanUseZero for the second
        // number: zero may be a dividend, never a divisor.
        randomNumberExpression(divisor, lo, limit, kind, true, 1);
        MExpression drawn;
        randomNumberExpression(drawn, lo, limit, kind, !s.m_bCanUseZero, 0);
        if (integers) {
            // The drawn number is the quotient: the dividend is its product with the divisor.
            bool spent = false;
            // A quotient of 1 would be refused further down; redrawing just this number keeps the
            // divisor.
            while (nearlyEqual(ft::valueOrZero(drawn), 1.0)) {
                if (!m_attempts.next()) {
                    // The break leaves the inner loop alone, so the flag sends control back to the
                    // outer loop's budget test.
                    spent = true;
                    break;
                }
                randomNumberExpression(drawn, lo, limit, kind, !s.m_bCanUseZero, 0);
            }
            if (spent)
                continue;
            // Drawn -3 with divisor 4 gives -12 ÷ 4, so integer questions come out whole.
            dividend = MExpression::makeProduct(drawn, divisor);
            dividend.simplify(SIMPLIFY_STANDARD);
        } else {
            dividend = drawn;
        }
        if (s.m_bAvoidAllPositives && ft::valueOrZero(drawn) > 0.0 && ft::valueOrZero(divisor) > 0.0)
            continue;
        // Two whole numbers would make an integer division in a fraction exercise; one whole
        // number, as in 6 ÷ 2/3, is kept.
        if (fractionType && isWholeNumberExpression(divisor) && isWholeNumberExpression(dividend))
            continue;
        if (s.m_nDivisionStyle == 0)
            dividend = MExpression::makeProduct(MExpression::one, dividend);
        storedValue = ft::valueOrZero(dividend);
        q = MExpression::makeQuotient(dividend, divisor);
        // q stays unsimplified because it is printed as the question; the copy becomes the key.
        answer = q;
        answer.simplify(SIMPLIFY_STANDARD);
        applyMixedNumberForm(answer, kind);
        // 1.2 ÷ 0.5 left as a quotient is rewritten as 2.4, and the identity then stores this
        // value in place of the dividend.
        if (decimals && answer.kind() == KindQuotient) {
            if (!toNumberOfItsValue(answer))
                continue;
            storedValue = ft::valueOrZero(answer);
        }
        double a = 0.0;
        // 0.125 has three places, so it passes in the one question of twenty that allows them. A
        // quotient of 1 is refused for all types.
        if (!ft::numericValue(answer, &a) || placesOfNumber(answer) > places || nearlyEqual(a, 1.0))
            continue;
        break;
    }
    if (s.m_nDivisionStyle == 1)
        q.setDisplayOption(s.m_nNumberType <= 1 ? QuotientDivisionSign : QuotientBuiltUpForTerms, false);

    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    // Thousandths are kept and the rest is cut off: -12 ÷ 4 gives -12000 and 4000.
    question->setIdentityConstants(IdentityKind, truncateToInt(storedValue * 1000.0),
                                   truncateToInt(ft::valueOrZero(divisor) * 1000.0), 0, 0, 0, 0);
    question->setPrompt("Find the quotient: ");
    static const char* const titles[] = {"Dividing Integers", "Dividing Decimals", "Dividing Fractions",
                                         "Dividing Mixed Numbers", "Dividing Improper Fractions"};
    // An index outside the table leaves the previous description standing.
    if (s.m_nNumberType >= 0 && s.m_nNumberType <= 4)
        m_description = titles[s.m_nNumberType];

    MMathList math;
    math.append(MMathObject(q));
    question->setQuestionMath(math);
    // The repeat test comes before the work on the choices. The question still belongs to this
    // function, so it is deleted here.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    // Every wrong choice is printed as the key is (whole, so many decimal places, a fraction or a
    // mixed number), else the one choice printed otherwise gives itself away as the key or as
    // wrong; a mistake the key's form cannot show gives way to another, and at last to a value
    // near the key in its form.
    const choiceforms::NumberForm keyForm = choiceforms::printedForm(answer);
    MExactValue keyValue;
    // Without a printed form and an exact value for the key, no form test is applied to the
    // choices.
    const bool formKept = keyForm.kind != choiceforms::NumberForm::None
        && choiceforms::printedValue(answer, &keyValue);
    const int keyPlaces = keyForm.kind == choiceforms::NumberForm::Decimal ? keyForm.places : 0;
    // Counts across all four choices, so a later choice goes on to new nearby values and does not
    // start over.
    int nearby = 0;
    for (int index = 1; index <= 4;) {
        // Attempts up to 60 use the drawn mistake. From 61 to 100, if the form is kept, a value
        // near the key overwrites it, and from 101 a small integer is taken whatever its form.
        for (int attempt = 1;; ++attempt) {
            if (!m_attempts.next()) {
                delete question;
                return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
            }
            MExpression wrong;
            bool hasValue = true;
            // Eleven outcomes: seven are mistakes, the other four give a random number.
            switch (randomInt(0, 10)) {
            case 0:
                // The division inverted.
                wrong = MExpression::makeQuotient(divisor, dividend);
                wrong.simplify(SIMPLIFY_STANDARD);
                // For integers the inverse is often a decimal, as -8 ÷ 4 turned into -0.5, and the
                // form test below then refuses it beside a whole key.
                if (integers || decimals)
                    hasValue = toNumberOfItsValue(wrong);
                break;
            case 2:
                // The sign error.
                wrong = MExpression::makeNegative(answer);
                wrong.simplify(SIMPLIFY_STANDARD);
                break;
            case 3:
                // Multiplying instead of dividing.
                wrong = MExpression::makeProduct(dividend, divisor);
                wrong.simplify(SIMPLIFY_STANDARD);
                break;
            // For -12 ÷ 4 the sum is -8, the difference -16, and the two products are -48 and 48.
            case 4:
                wrong = MExpression::makeSum(dividend, divisor);
                wrong.simplify(SIMPLIFY_STANDARD);
                break;
            case 5:
                wrong = dividend.makeDifference(divisor);
                wrong.simplify(SIMPLIFY_STANDARD);
                break;
            case 6:
                wrong = MExpression::makeProduct(MExpression::makeNegative(dividend), divisor);
                wrong.simplify(SIMPLIFY_STANDARD);
                break;
            case 7:
                wrong = MExpression::makeQuotient(MExpression::makeNegative(divisor), dividend);
                wrong.simplify(SIMPLIFY_STANDARD);
                if (integers || decimals)
                    hasValue = toNumberOfItsValue(wrong);
                break;
            default:
                // 1, 8, 9, 10: a random number of the type (a decimal with the key's places).
                randomNumberExpression(wrong, lo, limit, kind, true, 0, 0, keyPlaces);
                break;
            }
            // The printed forms are compared next, so wrong must first be put in the same
            // mixed-number form as the key.
            applyMixedNumberForm(wrong, kind);
            if (formKept && attempt > 60) {
                MExactValue near;
                if (choiceforms::nearbyValueInForm(keyValue, keyForm, ++nearby, &near)
                    && choiceforms::writeInForm(near, keyForm, &wrong))
                    hasValue = true;
            }
            if (attempt > 100) {
                wrong = MExpression(randomInt(-5, 5, true));
                hasValue = true;
            } else if (formKept && hasValue && !(choiceforms::printedForm(wrong) == keyForm)) {
                continue;
            }
            double v = 0.0;
            // A division by zero has no value, however the simplifier left it.
            if (!hasValue || placesOfNumber(wrong) > 3 || !wrong.isWellFormed() || !ft::numericValue(wrong, &v))
                continue;
            // When all the numbers are positive, a negative choice could be ruled out unworked.
            if (s.m_bOnlyPositives && v < 0.0)
                continue;
            if (question->setChoice(index, MMathObject(wrong), 0)) {
                ++index;
                break;
            }
        }
    }
    question->shuffleChoices(1);
    return question;
}
