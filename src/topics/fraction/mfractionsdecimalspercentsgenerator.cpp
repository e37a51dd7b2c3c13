/*
 * Makes questions that turn a number from one of three forms, percent, decimal or fraction, into
 * another. generateQuestion calls buildQuestion, which has pickValue choose m_value and writes it
 * once in the given form and once in the target form; unusable pairs are drawn again. The wrong
 * choices then come from the same m_value, altered by writeWrongAnswer and written through
 * writeInTargetForm like the key. Accuracy affects both which values may be drawn and how they are
 * written, and one attempt budget covers the search from start to end.
 */
#include "mfractionsdecimalspercentsgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "fractiontopichelpers.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "rationalnumberwriters.h"
#include "roundingfunctions.h"

namespace {

// A list that ends in a bare decimal point: a repeating block too long to write.
bool conversionEndsInPoint(const MMathList& list)
{
    // An empty list counts as unusable too. Just the last item is looked at, and an item without
    // text passes.
    if (list.count() == 0)
        return true;
    const CString* text = list.at(list.count() - 1)->text();
    return text && *text == CString(".");
}

MExpression conversionQuotient(int n, int d)
{
    return MExpression::makeQuotient(MExpression(n), MExpression(d));
}

int conversionPower(int base, int exponent)
{
    int p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= base;
    return p;
}

} // namespace

void MFractionsDecimalsPercentsSettings::separateForms()
{
    // The forms are numbered 0 percents, 1 decimals, 2 fractions. A target equal to the source
    // moves down by one and wraps from 0 to 2: decimals to decimals becomes decimals to percents.
    if (m_nConvertTo == m_nConvertFrom)
        m_nConvertTo = m_nConvertTo == ConversionPercents ? ConversionFractions : m_nConvertTo - 1;
}

void MFractionsDecimalsPercentsSettings::clamp()
{
    if (m_nAccuracy < 0 || m_nAccuracy > 3)
        m_nAccuracy = 0;
    if (m_nConvertFrom < 0 || m_nConvertFrom > 2)
        m_nConvertFrom = ConversionFractions;
    if (m_nConvertTo < 0 || m_nConvertTo > 2)
        m_nConvertTo = ConversionPercents;
    // Has to come last, since a correction above can itself make the two forms equal: source 7 and
    // target 2 become 2 and 2, then 2 and 1.
    separateForms();
}

// Generators ------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MFractionsDecimalsPercentsGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MDecimalToFractionGenerator, "MFractionsDecimalsPercentsGenerator", 1,
                               []() -> CObject* {
                                   auto* g = new MDecimalToFractionGenerator;
                                   // Accuracy 0 asks for exact answers with repeating decimals; 1
                                   // writes remainders of percents as fractions, 2 rounds to
                                   // thousandths or tenths of a percent, 3 to hundredths or whole
                                   // percents.
                                   g->m_nAccuracy = 0;
                                   g->m_nConvertFrom = ConversionDecimals;
                                   g->m_nConvertTo = ConversionFractions;
                                   g->m_bBigPercents = 0;
                                   g->m_bSmallPercents = 1;
                                   g->m_bSpecialValues = 0;
                                   return g;
                               })
VELTO_IMPLEMENT_SERIAL_FACTORY(MDecimalToPercentGenerator, "MFractionsDecimalsPercentsGenerator", 1,
                               []() -> CObject* {
                                   auto* g = new MDecimalToPercentGenerator;
                                   g->m_nAccuracy = 2;
                                   g->m_nConvertFrom = ConversionDecimals;
                                   g->m_nConvertTo = ConversionPercents;
                                   g->m_bBigPercents = 1;
                                   g->m_bSmallPercents = 1;
                                   g->m_bSpecialValues = 0;
                                   return g;
                               })
VELTO_IMPLEMENT_SERIAL_FACTORY(MFractionToDecimalGenerator, "MFractionsDecimalsPercentsGenerator", 1,
                               []() -> CObject* {
                                   auto* g = new MFractionToDecimalGenerator;
                                   g->m_nAccuracy = 0;
                                   g->m_nConvertFrom = ConversionFractions;
                                   g->m_nConvertTo = ConversionDecimals;
                                   g->m_bBigPercents = 1;
                                   g->m_bSmallPercents = 1;
                                   g->m_bSpecialValues = 1;
                                   return g;
                               })
VELTO_IMPLEMENT_SERIAL_FACTORY(MPercentToDecimalGenerator, "MFractionsDecimalsPercentsGenerator", 1,
                               []() -> CObject* {
                                   auto* g = new MPercentToDecimalGenerator;
                                   g->m_nAccuracy = 2;
                                   g->m_nConvertFrom = ConversionPercents;
                                   g->m_nConvertTo = ConversionDecimals;
                                   g->m_bBigPercents = 1;
                                   g->m_bSmallPercents = 1;
                                   g->m_bSpecialValues = 0;
                                   return g;
                               })
VELTO_IMPLEMENT_SERIAL_FACTORY(MPercentToFractionGenerator, "MFractionsDecimalsPercentsGenerator", 1,
                               []() -> CObject* {
                                   auto* g = new MPercentToFractionGenerator;
                                   g->m_nAccuracy = 0;
                                   g->m_nConvertFrom = ConversionPercents;
                                   g->m_nConvertTo = ConversionFractions;
                                   // With both off the magnitude stays at 2, so no value above
                                   // 100% is asked for.
                                   g->m_bBigPercents = 0;
                                   g->m_bSmallPercents = 0;
                                   g->m_bSpecialValues = 1;
                                   return g;
                               })

MFractionsDecimalsPercentsGenerator::MFractionsDecimalsPercentsGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
}

MFractionsDecimalsPercentsGenerator::~MFractionsDecimalsPercentsGenerator() = default;

void MFractionsDecimalsPercentsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The position in this list is the position in the archive, so moving a field would load
    // stored files into the wrong settings.
    serializeSettings(ar, ArchiveVersion,
                      {&m_bMultipleChoice, &m_nAccuracy, &m_nConvertFrom, &m_nConvertTo, &m_bBigPercents,
                       &m_bSmallPercents, &m_bSpecialValues});
}

// Values -----------------------------------------------------------------------------------------

MExpression MFractionsDecimalsPercentsGenerator::pickPowerOfTenValue(int magnitude)
{
    // Magnitude 1 stays below 1%: 99/10000 is 0.99% and 999/100000 is 0.999%. Powers of ten as
    // denominators give decimals that end, which suits a mere shift of the point.
    if (magnitude == 1) {
        if (chance(90))
            return conversionQuotient(randomInt(1, 99), 10000);
        return conversionQuotient(randomInt(101, 999), 100000);
    }
    if (magnitude == 3) {
        if (chance(80))
            return conversionQuotient(randomInt(101, 999), 100);
        return conversionQuotient(randomInt(1001, 9999), 1000);
    }
    // Of the draws that get here 20% are single hundredths, about 16% tenths, about 44% two-digit
    // hundredths and 20% thousandths.
    if (chance(80)) {
        if (chance(25))
            return conversionQuotient(randomInt(1, 9), 100);
        if (chance(27))
            return conversionQuotient(randomInt(1, 9), 10);
        return conversionQuotient(randomInt(10, 99), 100);
    }
    return conversionQuotient(randomInt(1, 999), 1000);
}

MExpression MFractionsDecimalsPercentsGenerator::pickExactValue(int magnitude)
{
    return exactValue(magnitude, false);
}

MExpression MFractionsDecimalsPercentsGenerator::exactValue(int magnitude, bool givenFractions)
{
    // The percentage of numerators with no common factor that are drawn again. This favours values
    // that reduce, such as 33/99, equal to 1/3, over 37/99.
    const int gcdChance = givenFractions ? 90 : 70;
    const bool a = chance(66);
    int d = 1;
    int n = 1;
    // Denominators built from 2 and 5 alone, here 100 to 2000, give decimals that end; 999 and
    // 9999 give repeating blocks of up to three or four digits.
    if (magnitude == 1) {
        if (a)
            d = chance(45) ? conversionPower(2, randomInt(2, 4)) * 25 : conversionPower(2, randomInt(0, 4)) * 125;
        else
            d = chance(80) ? 999 : 9999;
        // The numerator is at most a hundredth of the denominator, so the value is at most 1%.
        // Where the range holds one or two numbers no redraw is tried; 125 allows just 1. next()
        // stands last so that an attempt is spent on an actual redraw alone.
        do {
            n = randomInt(1, d / 100);
        } while (greatestCommonDivisor(n, d) == 1 && d / 100 > 2 && chance(gcdChance) && m_attempts.next());
        return conversionQuotient(n, d);
    }
    if (a) {
        const int c = randomInt(0, chance(50) ? 4 : 3);
        // The last argument is true just when c is 0: exponents 0 and 0 would give denominator 1,
        // with no numerator below it.
        const int e = randomInt(0, 3, c == 0);
        d = conversionPower(2, c) * conversionPower(5, e);
    } else if (givenFractions) {
        d = chance(20) ? 9 : (chance(93) ? 99 : 999);
    } else {
        d = chance(30) ? 9 : (chance(80) ? 99 : (chance(70) ? 999 : 9999));
    }
    // For denominator 200 the numerator runs from 3 to 199, so above 1% and below 100%. A prime
    // denominator shares no factor with a smaller numerator, so redrawing would merely use up
    // attempts.
    do {
        n = randomInt(d / 100 + 1, d - 1);
    } while (greatestCommonDivisor(n, d) == 1 && !isPrime(d) && chance(gcdChance) && m_attempts.next());
    MExpression value = conversionQuotient(n, d);
    if (magnitude == 3)
        value.add(MExpression(randomInt(1, 9)));
    return value;
}

MExpression MFractionsDecimalsPercentsGenerator::pickFractionValue(int magnitude)
{
    const int accuracy = current().m_nAccuracy;
    // Exact answers need denominators whose decimals end or repeat in a short block. With rounding
    // a wider choice of denominators will do, since the answer is cut to a few places.
    if (accuracy != 2 && accuracy != 3)
        return exactValue(magnitude, true);
    const bool a = chance(20);
    int d = 1;
    // All four ranges start above 100, so d / 100 is at least 1 and the numerator range is not
    // empty. d = 250 gives 1/250 or 2/250, both under 1%.
    if (magnitude == 1) {
        if (a)
            d = randomInt(2, 10) * 100;
        else if (chance(50))
            d = randomInt(11, 30) * 10;
        else if (chance(50))
            d = randomInt(6, 20) * 20;
        else
            d = randomInt(101, 250);
        return conversionQuotient(randomInt(1, d / 100), d);
    }
    if (a)
        d = randomInt(1, 9) * 10;
    else if (chance(50))
        d = randomInt(1, 19) * 5;
    else if (chance(50))
        d = randomInt(1, 3) * 25;
    else
        d = randomInt(1, 99);
    // d is below 100 here, so the lower bound works out as 1; d = 75 gives numerators from 1 to
    // 74.
    MExpression value = conversionQuotient(randomInt(d / 100 + 1, d - 1, true), d);
    if (magnitude == 3)
        value.add(MExpression(randomInt(1, 9)));
    return value;
}

void MFractionsDecimalsPercentsGenerator::pickValue()
{
    const MFractionsDecimalsPercentsSettings& s = current();
    // Magnitude 2 is the middle range, 1 stands for small percents and 3 for those above 100%.
    // With both options on the split is 60, 20 and 20 in a hundred; with one it is 80 to 20.
    int magnitude = 2;
    if (s.m_bBigPercents && s.m_bSmallPercents)
        magnitude = chance(60) ? 2 : (chance(50) ? 1 : 3);
    else if (s.m_bBigPercents)
        magnitude = chance(80) ? 2 : 3;
    else if (s.m_bSmallPercents)
        magnitude = chance(80) ? 2 : 1;

    const int from = s.m_nConvertFrom;
    const int to = s.m_nConvertTo;
    const bool rounding = s.m_nAccuracy == 2 || s.m_nAccuracy == 3;
    // These two conversions move the point by two places, so they take values over powers of ten
    // and ignore m_bSpecialValues.
    if ((from == ConversionPercents && to == ConversionDecimals)
        || (from == ConversionDecimals && to == ConversionPercents)) {
        m_value = pickPowerOfTenValue(magnitude);
    } else if (s.m_bSpecialValues && chance(56)) {
        static const int denominators[] = {2, 3, 4, 5, 8, 10, 100};
        int d = 2;
        // Thirds repeat without end and are passed over when answers are rounded.
        do {
            d = denominators[randomInt(1, 7) - 1];
        } while (d == 3 && rounding && m_attempts.next());
        int n = 1;
        // Keeps the fraction in lowest terms: 6/8 is drawn again, 5/8 stays.
        do {
            n = magnitude == 2 ? randomInt(1, d - 1) : randomInt(d + 1, 10 * d - 1);
        } while (greatestCommonDivisor(n, d) != 1 && m_attempts.next());
        m_value = conversionQuotient(n, d);
    } else if (from == ConversionFractions) {
        m_value = pickFractionValue(magnitude);
    } else {
        m_value = pickExactValue(magnitude);
    }
}

// Questions --------------------------------------------------------------------------------------

void MFractionsDecimalsPercentsGenerator::writeInTargetForm(const MExpression& value, MMathList* out) const
{
    const MFractionsDecimalsPercentsSettings& s = current();
    out->deleteAll();
    if (s.m_nConvertTo == ConversionFractions) {
        writeRationalNumber(value, out, true);
        return;
    }
    if (s.m_nConvertTo == ConversionDecimals) {
        // 0.0347 shows as 0.035 at accuracy 2 and as 0.03 at accuracy 3.
        if (s.m_nAccuracy == 2 || s.m_nAccuracy == 3)
            out->append(MMathObject(roundedDecimalText(fractiontopic::valueOrZero(value), s.m_nAccuracy == 2 ? 3 : 2)));
        else
            writeRationalNumber(value, out, false);
        return;
    }
    const MExpression percent = MExpression::makeProduct(value, MExpression(100));
    // Percents keep two places fewer than decimals, because the value is already multiplied by
    // 100: 0.1234 gives 12.3 or 12.
    if (s.m_nAccuracy == 2 || s.m_nAccuracy == 3)
        out->append(MMathObject(roundedDecimalText(fractiontopic::valueOrZero(percent), s.m_nAccuracy == 2 ? 1 : 0)));
    else
        writeRationalNumber(percent, out, s.m_nAccuracy == 1);
    out->append(MMathObject("%"));
}

bool MFractionsDecimalsPercentsGenerator::buildQuestion(MMathList* question, MMathList* answer, int identity[3])
{
    const MFractionsDecimalsPercentsSettings& s = current();
    pickValue();
    double x = fractiontopic::valueOrZero(m_value);
    if ((s.m_nAccuracy == 2 || s.m_nAccuracy == 3) && s.m_nConvertFrom != ConversionFractions) {
        // Given percents and decimals show no more places than the answer keeps.
        const int scale = s.m_nAccuracy == 3 ? 100 : 1000;
        // 0.0347 at scale 1000 becomes 35/1000, given as 0.035 or 3.5%. The key is written from
        // this rounded value, so question and key agree. roundToInt clears the floating-point
        // remainder of the product.
        m_value = conversionQuotient(roundToInt(roundToSubdivision(x, scale) * scale), scale);
        x = fractiontopic::valueOrZero(m_value);
    }
    question->deleteAll();
    if (s.m_nConvertFrom == ConversionFractions) {
        writeRationalNumber(m_value, question, true);
    } else if (s.m_nConvertFrom == ConversionDecimals) {
        writeRationalNumber(m_value, question, false);
    } else {
        writeRationalNumber(MExpression::makeProduct(m_value, MExpression(100)), question, s.m_nAccuracy == 1);
        question->append(MMathObject("%"));
    }
    writeInTargetForm(m_value, answer);
    // 0.375 from fractions to percents is stored as 37500 and 20; the two form numbers are single
    // digits, so each pair has its own code.
    identity[0] = truncateToInt(x * 100000.0);
    identity[1] = s.m_nConvertFrom * 10 + s.m_nConvertTo;
    identity[2] = s.m_nAccuracy;
    // The picking loops also end when the budget runs out, with a value that may miss their
    // condition, so such a value is not used.
    return !m_attempts.spent();
}

void MFractionsDecimalsPercentsGenerator::writeWrongAnswer(MMathList* out)
{
    const MFractionsDecimalsPercentsSettings& s = current();
    MExpression w(m_value);
    int num = 0;
    int den = 0;
    // Both stay 0 when the value is not a plain quotient, and the misread-digits mistake below is
    // then skipped.
    if (m_value.kind() == KindQuotient && m_value.operands().count() == 2) {
        num = truncateToInt(fractiontopic::valueOrZero(*m_value.operands().at(0)));
        den = truncateToInt(fractiontopic::valueOrZero(*m_value.operands().at(1)));
    }
    CString digits;
    bool changed = false;
    // The result of the call alone decides here, not the digits. 3/8 turns into 8/3, and the next
    // step can turn that into 1 - 8/3, whose minus sign is removed later.
    if (chance(20) && repeatingDigits(den, num, &digits)) {
        w = MExpression::makeQuotient(MExpression(1), w);
        changed = true;
    }
    if (chance(20) && repeatingDigits(num, den, &digits)) {
        w = MExpression(1).makeDifference(w);
        changed = true;
    }
    bool shift = false;
    if (chance(30) && num != 0 && den != 0) {
        // 3/8 read as 3.8, 7/12 as 7.12.
        const int p = den <= 9 ? 10 : (den <= 99 ? 100 : (den <= 999 ? 1000 : 10000));
        w = MExpression::makeSum(MExpression(num), conversionQuotient(den, p));
        if (s.m_nConvertFrom == ConversionPercents)
            w.multiplyBy(MExpression(100));
        // writeInTargetForm multiplies percents by 100 and this division cancels it, so a given
        // 3/8 shows as 3.8% at accuracy 0.
        if (s.m_nConvertTo == ConversionPercents)
            w.divideBy(MExpression(100));
        shift = chance(20);
    } else if (changed) {
        shift = chance(20);
    } else if (chance(60)) {
        // Nothing has been changed so far, so one of the last two branches must do it: 60% shift
        // the point, 40% add 1 to 9 tenths or hundredths.
        shift = true;
    } else {
        const int scale = chance(50) ? 10 : 100;
        w.add(conversionQuotient(randomInt(1, 9), scale));
    }
    if (shift) {
        switch (randomInt(1, 4)) {
        case 1:
            w.multiplyBy(MExpression(10));
            break;
        case 2:
            w.multiplyBy(MExpression(100));
            break;
        case 3:
            w.divideBy(MExpression(10));
            break;
        default:
            w.divideBy(MExpression(100));
            break;
        }
    }
    double y = fractiontopic::valueOrZero(w);
    if (y < 0) {
        w = MExpression::makeNegative(w);
        y = -y;
    }
    const double measured = y;
    // Rounding could print smaller values as 0, so they are raised to the smallest step shown: 1%
    // or 0.01 at accuracy 3, 0.1% or 0.001 at accuracy 2. An exact 0.0004 becomes 0.02.
    if (y < 0.01 && s.m_nAccuracy == 3)
        w = MExpression("1/100");
    else if (y < 0.001 && s.m_nAccuracy == 2)
        w = MExpression("1/1000");
    else if (y < 0.001)
        w.multiplyBy(MExpression(50));
    if (measured > 999)
        w.divideBy(MExpression(50));
    w.simplify(SIMPLIFY_STANDARD);
    writeInTargetForm(w, out);
}

MExpQuestion* MFractionsDecimalsPercentsGenerator::generateQuestion()
{
    const MFractionsDecimalsPercentsSettings& s = current();
    m_attempts.restart();
    MMathList questionList;
    MMathList answerList;
    int identity[3] = {};
    for (;;) {
        if (!m_attempts.next() || !buildQuestion(&questionList, &answerList, identity))
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        // Rounding can bring a small value down to 0: 0.0004 at scale 1000 gives 0/1000.
        if (!MExpression::isEquivalent(m_value, MExpression(0)) && !conversionEndsInPoint(questionList)
            && !conversionEndsInPoint(answerList))
            break;
    }

    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], 0, 0, 0);

    // These tables follow the form numbering from percents at 0; the indexes are clamped below so
    // that they stay inside the arrays.
    static const char* const fromTexts[] = {"Changing Percents ", "Changing Decimals ", "Changing Fractions "};
    static const char* const toTexts[] = {"to Percents", "to Decimals", "to Fractions"};
    static const char* const leadTexts[] = {"Write as a percent: ", "Write as a decimal: ", "Write as a fraction: "};
    static const char* const directions[] = {"Write each as a percent.", "Write each as a decimal.",
                                             "Write each as a fraction."};
    static const char* const percentSentences[] = {"  Use repeating decimals when necessary.",
                                                   "  Write remainders as a fraction.",
                                                   "  Round to the nearest tenth of a percent.",
                                                   "  Round to the nearest percent."};
    static const char* const decimalSentences[] = {"  Use repeating decimals when necessary.", "",
                                                   "  Round to the thousandths place.",
                                                   "  Round to the hundredths place."};
    const int from = fractiontopic::clampedField(s.m_nConvertFrom, 0, 2);
    const int to = fractiontopic::clampedField(s.m_nConvertTo, 0, 2);
    const int accuracy = fractiontopic::clampedField(s.m_nAccuracy, 0, 3);
    m_description = CString(fromTexts[from]) + CString(toTexts[to]);
    question->setPrompt(leadTexts[to]);
    m_directions = directions[to];
    if (to == ConversionPercents)
        m_directions += percentSentences[accuracy];
    else if (to == ConversionDecimals)
        m_directions += decimalSentences[accuracy];

    question->setQuestionMath(questionList);
    // The caller gets the question only at the final return, so the early exits from here on
    // delete it.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, answerList, 1);
    // Done after both lists are written, so the printed forms are not affected. writeWrongAnswer
    // then works on lowest terms: 35/1000 becomes 7/20, misread as 7.20.
    m_value.simplify(SIMPLIFY_STANDARD);

    auto offer = [question](int index, const MMathList& choice) {
        return !conversionEndsInPoint(choice) && question->setChoice(index, choice, 0);
    };
    int index = 1;
    MMathList choice;
    if (s.m_nConvertFrom == ConversionPercents) {
        // The percent's number taken as the answer.
        writeInTargetForm(MExpression::makeProduct(m_value, MExpression(100)), &choice);
        if (offer(index, choice))
            index = 2;
    }
    if (s.m_nConvertTo == ConversionPercents) {
        // The value's own digits with a percent sign.
        MExpression t = MExpression::makeQuotient(m_value, MExpression(100));
        const double y = fractiontopic::valueOrZero(t);
        if (y < 0.01 && s.m_nAccuracy == 3)
            t = MExpression("1/100");
        else if (y < 0.001 && s.m_nAccuracy == 2)
            t = MExpression("1/1000");
        writeInTargetForm(t, &choice);
        if (offer(index, choice))
            ++index;
    }
    // The mistakes change the form of the number (a shifted point, the percent's own number), so
    // the key is never left alone in its form: while no wrong choice shares it, a mistake printed
    // as the key is comes first, as long as the draws give one. A key alone in its form is found
    // unworked.
    const choiceforms::NumberForm keyForm = choiceforms::printedForm(answerList);
    // Starts out true for a key with no recognised form, which switches the rule off.
    bool keyFormShared = keyForm.kind == choiceforms::NumberForm::None;
    for (int i = 1; i < index && !keyFormShared; ++i)
        keyFormShared = question->choice(i) && choiceforms::printedForm(*question->choice(i)) == keyForm;
    int misses = 0;
    while (index < 5) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        writeWrongAnswer(&choice);
        const bool asKey = choiceforms::printedForm(choice) == keyForm;
        // After 40 misses for one place any form is accepted, so a form the mistakes cannot reach
        // does not use up the whole budget. An accepted choice resets the count.
        if (!keyFormShared && !asKey && misses < 40) {
            ++misses;
            continue;
        }
        if (offer(index, choice)) {
            ++index;
            misses = 0;
            keyFormShared = keyFormShared || asKey;
        }
    }
    question->shuffleChoices(1);
    return question;
}
