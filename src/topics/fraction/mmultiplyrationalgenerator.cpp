/*
 * Makes multiplication questions with two to four random factors, which may be integers, decimals,
 * fractions or mixed numbers. generateQuestion has buildProduct draw the factors, simplifies a
 * copy of their product into the key, and then fills four wrong choices modelled on typical
 * mistakes. The sum that buildProduct collects along the way serves as one of those mistakes. Both
 * stages spend the same attempt budget, which is restarted once per question, so a hard
 * combination of settings ends in a failure result and not in an endless loop.
 */
#include "mmultiplyrationalgenerator.h"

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
#include <cmath>

namespace ft = fractiontopic;

namespace {

// A decimal is written with 12 significant digits, and below 0.0001 in exponent form: a product
// whose exact value needs more digits (those of its whole part and the factors' decimal places
// together) would show a rounded key, a tiny one an unreadable key.
bool writtenExactly(double product, int decimalPlaces)
{
    // Only the size matters, so the sign is dropped. With 5 decimal places 0.00005 is refused at
    // once, while an exact zero passes this test.
    const double magnitude = std::fabs(product);
    if (decimalPlaces > 0 && magnitude > 0.0 && magnitude < 0.0001)
        return false;
    // The logarithm is taken only from 1 upwards, which also keeps zero away from it. For 123.4567
    // it gives 2, hence 3 whole digits, and with 4 places 7 digits are needed, within the 12.
    const int wholeDigits = magnitude >= 1.0 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    return wholeDigits + decimalPlaces <= 12;
}

} // namespace

void MMultiplyRationalSettings::clamp()
{
    m_nNumbersInvolved = ft::clampedField(m_nNumbersInvolved, 0, 2);
    // With only positives no factor is negative, so buildProduct would turn down each product for
    // being all positive until the budget ran out.
    if (m_bOnlyPositives)
        m_bAvoidAllPositives = 0;
}

int MMultiplyRationalSettings::factorLimitOf() const
{
    static const int fractionLimits[] = {4, 6, 8, 10, 12, 14, 16, 18, 20};
    static const int otherLimits[] = {4, 6, 8, 10, 12, 14, 20, 35, 50};
    // The index is checked before either table of nine is read, and an index outside 0..8 gives
    // 13. The tables part at index 6, where types 2 and 3 get 16 and the others 20.
    if (m_nSizeIndex < 0 || m_nSizeIndex > 8)
        return 13;
    if (m_nNumberType == 2 || m_nNumberType == 3) {
        if (m_nNumbersInvolved < 0 || m_nNumbersInvolved > 2)
            return 13;
        return fractionLimits[m_nSizeIndex];
    }
    return otherLimits[m_nSizeIndex];
}

// Generators ------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MMultiplyRationalGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MMultiplyDecimalsGenerator, "MMultiplyRationalGenerator", 1, []() -> CObject* {
    // The number type is preset on the new object. Loading an archive replaces it, as it is among
    // the serialized fields.
    auto* g = new MMultiplyDecimalsGenerator;
    g->m_nNumberType = 1;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MMultiplyFractionsGenerator, "MMultiplyRationalGenerator", 1, []() -> CObject* {
    auto* g = new MMultiplyFractionsGenerator;
    g->m_nNumberType = 2;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MMultiplyMixedNumbersGenerator, "MMultiplyRationalGenerator", 1, []() -> CObject* {
    auto* g = new MMultiplyMixedNumbersGenerator;
    g->m_nNumberType = 3;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MMultiplyImproperFractionsGenerator, "MMultiplyRationalGenerator", 1,
                               []() -> CObject* {
                                   auto* g = new MMultiplyImproperFractionsGenerator;
                                   g->m_nNumberType = 4;
                                   return g;
                               })

MMultiplyRationalGenerator::MMultiplyRationalGenerator()
{
    m_directions = "Find each product.";
    m_description = "Multiplying Rational Numbers";
}

MMultiplyRationalGenerator::~MMultiplyRationalGenerator() = default;

void MMultiplyRationalGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    const int version = serializeFields(ar, ArchiveVersion,
                                        {&m_bMultipleChoice, &m_nSizeIndex, &m_nNumberType, &m_nProductStyle,
                                         &m_bAvoidAllPositives, &m_bCanUseZero, &m_nNumbersInvolved});
    // m_bOnlyPositives follows the seven common fields, so reading must keep that order. A version
    // 1 archive does not hold it, and its number type still needs converting.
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

int MMultiplyRationalGenerator::factorLimit() const
{
    return current().factorLimitOf();
}

MExpression MMultiplyRationalGenerator::randomFactor() const
{
    const MMultiplyRationalSettings& s = current();
    const int limit = factorLimit();
    MExpression out;
    // The range is symmetric unless only positives are wanted: a limit of 12 gives -12 to 12, or 0
    // to 12.
    randomNumberExpression(out, s.m_bOnlyPositives ? 0 : -limit, limit, numberKindFromFourWayOption(s.m_nNumberType),
                           !s.m_bCanUseZero, 1, 0, 0);
    return out;
}

// The key and the wrong choices all pass through here, so they follow the same rule for mixed
// numbers.
void MMultiplyRationalGenerator::writeAsAnswer(MExpression& e) const
{
    applyMixedNumberForm(e, numberKindFromFourWayOption(current().m_nNumberType));
}

bool MMultiplyRationalGenerator::buildProduct(MExpression* product, MExpression* sum, int* identity) const
{
    const MMultiplyRationalSettings& s = current();
    const bool fractionType = s.m_nNumberType >= 2 && s.m_nNumberType <= 4;
    // The setting counts from 0, so 0..2 means two to four factors.
    const int factors = s.m_nNumbersInvolved + 2;
    for (;;) {
        // Cleared on each round, so a rejected product leaves nothing behind and the places of
        // unused factors stay 0.
        std::fill(identity, identity + 4, 0);
        MExpression factor;
        do {
            // Each draw costs an attempt, rejected ones included, which bounds these inner loops
            // as well as the outer one.
            if (!m_attempts.next())
                return false;
            factor = randomFactor();
        } while (MExpression::isEquivalent(factor, MExpression::one)
                 || MExpression::isEquivalent(factor, MExpression::minusOne));
        double v = ft::valueOrZero(factor);
        // Thousandths tell fractional factors apart: 2.5 becomes 2500 and 2/3 becomes 666. They
        // keep the order of drawing, which can differ from the order shown.
        identity[0] = truncateToInt(v * 1000.0);
        bool allNonNegative = v >= 0.0;
        // Only a quotient counts as the first factor's fraction.
        bool sawFraction = factor.kind() == KindQuotient;
        int decimalPlaces = factor.maxDecimalPlaces();
        *product = factor;
        *sum = factor;
        for (int k = 2; k <= factors; ++k) {
            do {
                if (!m_attempts.next())
                    return false;
                // A later factor may be -1 as long as no fraction has come before it, whereas 1 is
                // refused throughout.
                factor = randomFactor();
            } while (MExpression::isEquivalent(factor, MExpression::one)
                     || (sawFraction && MExpression::isEquivalent(factor, MExpression::minusOne)));
            v = ft::valueOrZero(factor);
            // Decimal places add up under multiplication: 1.25 times 0.5 has 2 + 1 = 3 places,
            // 0.625. Trailing zeros in the result still count, so the sum is an upper bound.
            decimalPlaces += factor.maxDecimalPlaces();
            if (k <= 4)
                identity[k - 1] = truncateToInt(v * 1000.0);
            if (v < 0.0)
                allNonNegative = false;
            const bool quotient = factor.kind() == KindQuotient;
            // A mixed number sets the flag but is not a quotient, so the test below puts it in
            // front too: 5 followed by 2 1/2 becomes 2 1/2 times 5.
            if (factor.isMixedNumberConstant() || quotient)
                sawFraction = true;
            // A whole number after a fraction stands in front of the product.
            if (!quotient && sawFraction)
                *product = MExpression::makeProduct(factor, *product);
            else
                product->multiplyBy(factor);
            sum->add(factor);
        }
        // The factors are judged, not the product, so -2 times -3 is accepted. Zero counts as
        // non-negative. A rejection starts over from the first factor.
        if (s.m_bAvoidAllPositives && allNonNegative)
            continue;
        // Draws for the fraction types can come out whole, and a product such as 2 times 3 would
        // not practise fractions.
        if (fractionType && !sawFraction)
            continue;
        if (!writtenExactly(ft::valueOrZero(*product), decimalPlaces))
            continue;
        sum->simplify(SIMPLIFY_STANDARD);
        return true;
    }
}

MExpQuestion* MMultiplyRationalGenerator::generateQuestion()
{
    const MMultiplyRationalSettings& s = current();
    m_attempts.restart();

    MExpression product;
    MExpression sum;
    int identity[4] = {};
    if (!buildProduct(&product, &sum, identity))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
    product.simplify(SIMPLIFY_TIDY);
    if (s.m_nProductStyle == 0)
        product.setDisplayOption(ProductSignCross, false);
    else if (s.m_nProductStyle == 1)
        product.setDisplayOption(ProductSignNone, false);
    else if (s.m_nProductStyle == 2)
        product.setDisplayOption(ProductSignDot, false);

    // The key is worked out on a copy, because product itself is kept as the question to be shown.
    MExpression answer(product);
    answer.simplify(SIMPLIFY_STANDARD);
    writeAsAnswer(answer);

    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], 0, 0);
    question->setPrompt("Multiply: ");

    static const char* const titles[] = {"Multiplying Integers", "Multiplying Decimals", "Multiplying Fractions",
                                         "Multiplying Mixed Numbers", "Multiplying Improper Fractions"};
    if (s.m_nNumberType >= 0 && s.m_nNumberType <= 4)
        m_description = titles[s.m_nNumberType];

    MMathList math;
    math.append(MMathObject(product));
    question->setQuestionMath(math);
    // The math and the identity constants are set before the repeat check. Until it is returned
    // the question belongs to this method, so each early exit deletes it.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    // Slot 0 holds the key, marked 1 as correct. The loop below fills slots 1 to 4 with 0.
    question->setChoice(0, MMathObject(answer), 1);

    // Every wrong choice is printed as the key is (whole, so many decimal places, a fraction or a
    // mixed number) so that no choice stands out; values near the key in its form when the
    // mistakes keep missing it.
    const choiceforms::NumberForm keyForm = choiceforms::printedForm(answer);
    MExactValue keyValue;
    // keyValue is filled only when the key has a recognised form, and it is used only while
    // formKept holds.
    bool formKept = keyForm.kind != choiceforms::NumberForm::None && choiceforms::printedValue(answer, &keyValue);
    auto printedAsKey = [&](const MExpression& e) { return !formKept || choiceforms::printedForm(e) == keyForm; };
    int misses = 0;
    int nearby = 0;
    const int factors = s.m_nNumbersInvolved + 2;
    int index = 1;
    while (index <= 4) {
        // Each pass costs an attempt whether or not it fills a slot, since index moves on only
        // when setChoice accepts.
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        MExpression wrong;
        // After 61 form mismatches without an accepted choice from the common path, the mistakes
        // give way to values near the key. An accepted choice there sets the count back to 0.
        const int r = formKept && misses > 60 ? -1 : randomInt(0, 10);
        if (r < 0) {
            MExactValue near;
            if (!choiceforms::nearbyValueInForm(keyValue, keyForm, ++nearby, &near)
                || !choiceforms::writeInForm(near, keyForm, &wrong)) {
                // No neighbour could be found or written, so the form requirement is dropped for
                // the remaining choices and the random mistakes are used again.
                formKept = false;
                continue;
            }
        } else if (r <= 2) {
            // The sign error.
            wrong = MExpression::makeNegative(answer);
            wrong.simplify(SIMPLIFY_STANDARD);
        } else if (r == 3) {
            // A wrong product, and its negative.
            MExpression other = randomFactor();
            for (int k = 2; k <= factors; ++k)
                other.multiplyBy(randomFactor());
            other.simplify(SIMPLIFY_STANDARD);
            // The pair needs two free slots. At index 4 only one is left, so the wrong product
            // goes alone through the common checks below.
            if (index < 4) {
                MExpression shown(other);
                writeAsAnswer(shown);
                double v = 0.0;
                // This choice is stored ahead of the common checks, so it makes the same tests
                // itself. Its sign needs none: under only positives its factors are drawn from 0
                // upwards.
                if (ft::numericValue(shown, &v) && !ft::writtenInExponentForm(shown) && printedAsKey(shown)
                    && question->setChoice(index, MMathObject(shown), 0))
                    ++index;
                wrong = MExpression::makeNegative(other);
                wrong.simplify(SIMPLIFY_STANDARD);
            } else {
                wrong = other;
            }
        } else if (r <= 5) {
            // Adding instead of multiplying.
            wrong = sum;
        } else {
            // Off by one factor's worth.
            const MExpression f = randomFactor();
            // With a key of 12 and a factor of 5 this offers 17 or 7.
            wrong = chance(50) ? MExpression::makeSum(answer, f) : answer.makeDifference(f);
            wrong.simplify(SIMPLIFY_STANDARD);
        }
        // The answer form is applied before the checks, as printedAsKey compares what will
        // actually be printed.
        writeAsAnswer(wrong);
        double v = 0.0;
        // Under only positives a negative choice would give itself away, so sign errors are mostly
        // dropped here. These rejections do not count as form misses.
        if (!ft::numericValue(wrong, &v) || ft::writtenInExponentForm(wrong) || (s.m_bOnlyPositives && v < 0.0))
            continue;
        if (!printedAsKey(wrong)) {
            ++misses;
            continue;
        }
        if (question->setChoice(index, MMathObject(wrong), 0)) {
            ++index;
            misses = 0;
        }
    }
    // Shuffling comes last, because the code above relies on the key being in slot 0.
    question->shuffleChoices(1);
    return question;
}
