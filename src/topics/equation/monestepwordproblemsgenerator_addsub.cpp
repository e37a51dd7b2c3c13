// The one-step word problems solved by adding or subtracting: money received, change, distances
// run, ages, cups of an ingredient, money before a purchase and prizes given away.

#include "monestepwordproblemsgenerator.h"

#include "numberfunctions.h"
#include "numberwords.h"
#include "onestepwordproblemparts.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "randompickers.h"
#include "roundingfunctions.h"
#include "textfunctions.h"
#include "wordbank.h"
#include "wordproblemsteps.h"

#include <algorithm>
#include <cstdlib>


namespace {

// (dish, ingredient) of the cooking stories.
struct OneStepWordRecipe
{
    // Carries its own article where it needs one ("a cake"), because the story texts put it
    // straight after "is cooking" or "A recipe for".
    const char* dish;
    // Fills the gap after "cups of", so it has to be something measured by volume and written
    // without an article.
    const char* ingredient;
};

// buildCups draws a row with randomInt(1, 13), so adding or removing a row means changing that 13
// as well. Dishes listed more than once come up more often: "a cake" holds 3 of the 13 rows.
const OneStepWordRecipe OneStepWordRecipes[] = {
    {"bread", "flour"},     {"cookies", "flour"},   {"cookies", "sugar"},     {"a cake", "flour"},
    {"a cake", "sugar"},    {"muffins", "flour"},   {"muffins", "sugar"},     {"cupcakes", "sugar"},
    {"cupcakes", "flour"},  {"a casserole", "rice"}, {"pancakes", "flour"},   {"pancakes", "milk"},
    {"a cake", "water"},
};

// The distance unit after the Units preference.
CString oneStepWordDistanceUnit()
{
    // Read once into a local, so that both tests below judge the same value even if the preference
    // changes in between.
    const int units = currentUnits.load();
    if (units == 1)
        return CString("kilometers");
    // The coin is tossed only for the value 0, where the two units come up equally often. Any
    // value other than 0 and 1 falls through to miles.
    if (units == 0 && chance(50))
        return CString("kilometers");
    // Both units are returned as plurals ending in a plain "s"; buildDistance relies on this when
    // it cuts the last letter to get the singular.
    return CString("miles");
}

// An expression simplified with every quotient written as a mixed number.
MExpression oneStepWordMixed(MExpression e)
{
    // Simplifying comes first so that the quotient is already reduced when it is turned into a
    // mixed number: 14/4 becomes 7/2, then 3 1/2. The parameter is a copy, so the caller's
    // expression keeps its form.
    e.simplify(600);
    e.randomlyMixQuotients(100);
    return e;
}

} // namespace

// Draws the gift and the starting money, adds them, and hides one of the two. With a start of
// $12.50 and a gift of $9.25 the cents are 1250 and 925 and the total is 2175; the story shows
// $21.75 and one part and asks for the other part.
bool MOneStepWordProblemsGenerator::buildMoneyReceived(MMathList& question, MMathList& answer, int ids[3])
{
    // One kind is drawn for both amounts, so a story does not mix whole dollars with dollars and
    // cents.
    const int kind = decimalRuleKind(current());
    m_problem.numberKind = kind;
    MExpression giftDrawn;
    MExpression startDrawn;
    randomNumberExpressionWithValue(giftDrawn, 8, 20, kind, ids[0], true, 0, 0, 2);
    randomNumberExpressionWithValue(startDrawn, 4, 39, kind, ids[1], true, 0, 0, 2);
    // From here on the amounts are whole cents, which keeps the sum and the differences exact;
    // doubles come back only for answerValue and the two ratios.
    const long long g = onestepword::scaledValue(giftDrawn, 100);
    const long long s = onestepword::scaledValue(startDrawn, 100);
    const long long t = s + g;

    // Each text has to read well both after "for" inside a sentence and after "For" at the start
    // of one. Only the birthday depends on the person, through the possessive.
    CString occasion;
    switch (randomInt(1, 8)) {
    case 1:
        occasion.format("%s birthday", m_problem.possessivePronoun.data());
        break;
    case 2:
        occasion = "a good report card";
        break;
    case 3:
        occasion = "mowing the lawn";
        break;
    case 4:
        occasion = "washing the car";
        break;
    case 5:
        occasion = "babysitting";
        break;
    case 6:
        occasion = "weeding the garden";
        break;
    case 7:
        occasion = "washing the dog";
        break;
    default:
        occasion = "cleaning the attic";
        break;
    }

    const CString& p = m_problem.personName;
    CString sentence;
    long long asked = 0;
    // Half the questions ask for the start and half for the gift. ids[2] tells the two apart,
    // since the same pair of amounts serves both; the choice between the two wordings for the
    // start is not recorded.
    if (chance(50)) {
        asked = s;
        ids[2] = 1;
        if (chance(50))
            sentence.format("%s was given %s for %s.  %s now has %s.  How much money did %s start with?", p.data(),
                            onestepword::centsText(g).data(), occasion.data(),
                            m_problem.subjectPronounCapitalized.data(), onestepword::centsText(t).data(),
                            m_problem.subjectPronoun.data());
        else
            sentence.format("For %s %s was given %s.  Now %s has %s.  How much money did %s have before?",
                            occasion.data(), p.data(), onestepword::centsText(g).data(),
                            m_problem.subjectPronoun.data(), onestepword::centsText(t).data(),
                            m_problem.subjectPronoun.data());
    } else {
        asked = g;
        ids[2] = 2;
        sentence.format("Last Friday %s had %s.  Over the weekend %s received some money for %s.  %s now has %s.  "
                        "How much money did %s receive?",
                        p.data(), onestepword::centsText(s).data(), m_problem.subjectPronoun.data(), occasion.data(),
                        m_problem.subjectPronounCapitalized.data(), onestepword::centsText(t).data(),
                        m_problem.subjectPronoun.data());
    }
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, onestepword::centsText(asked));
    // In dollars, while the answer text is made from cents: 1250 gives 12.5.
    m_problem.answerValue = asked / 100.0;
    m_problem.moneyAnswer = 1;
    // The gift may be larger than the start, so the difference is taken without its sign. For 1250
    // and 925 the wrong answers are $3.25, $31.00 (the gift added once more), and the ratios 1.35
    // and 2.35.
    m_problem.wrongAnswerTexts[0] = onestepword::centsText(std::llabs(s - g));
    m_problem.wrongAnswerTexts[1] = onestepword::centsText(t + g);
    // Cents divided by cents is a plain ratio, so it goes to dollarsText as it is and must not be
    // scaled again. The gift's lower bound of 8 keeps the divisor away from zero.
    m_problem.wrongAnswerTexts[2] = onestepword::dollarsText(double(s) / double(g));
    m_problem.wrongAnswerTexts[3] = onestepword::dollarsText(double(t) / double(g));
    return true;
}

// Draws an item with its price, takes the amount handed over from that price, and asks for the
// difference. A price of $13.75 paid with $20 gives p = 1375 and c = 2000, so the answer is $6.25.
bool MOneStepWordProblemsGenerator::buildChange(MMathList& question, MMathList& answer, int ids[3])
{
    const int kind = decimalRuleKind(current());
    m_problem.numberKind = kind;
    CString item;
    double price = RandomFailure;
    long long p = 0;
    long long c = 0;
    // A price paid exactly (a whole multiple of $100 is handed over as it is) leaves no change to
    // ask about: drawn again.
    for (;;) {
        // The attempt is counted before the draw, so the loop ends even if every price is turned
        // down.
        if (!m_attempts.next())
            return false;
        randomSalePrice(item, price, kind, 800, 1);
        // A price that is not positive cannot be used in the story, so it is dropped and the next
        // pass takes another attempt.
        if (price <= 0)
            continue;
        // Rounded, not truncated: 19.99 * 100 comes out just below 1999 as a double, and a cast
        // would lose a cent. The amount handed over is then worked out from these rounded cents,
        // the same price the story shows.
        p = std::llround(price * 100);
        c = std::llround(amountTendered(p / 100.0) * 100);
        if (c > p)
            break;
    }
    ids[0] = int(p);
    // The two values have different scales: the price is in cents, the amount handed over in
    // tenths of a cent, so $20 is stored as 20000.
    ids[1] = int(c * 10);
    // Picks the verb for the first wording: an item name ending in "s" counts as plural and takes
    // "cost", any other takes "costs". The length test comes first so that an empty name is not
    // indexed at -1.
    const char* ending = item.length() > 0 && item.data()[item.length() - 1] == 's' ? "" : "s";

    const CString& name = m_problem.personName;
    const char* he = m_problem.subjectPronoun.data();
    CString sentence;
    switch (randomInt(1, 3)) {
    case 1:
        sentence.format("%s wants to buy %s that cost%s %s.  How much change does %s receive if %s gives the cashier "
                        "%s?",
                        name.data(), item.data(), ending, onestepword::centsText(p).data(), he, he,
                        onestepword::centsText(c).data());
        break;
    case 2:
        sentence.format("%s wants to buy %s for %s.  %s gives the cashier %s.  What is %s change?", name.data(),
                        item.data(), onestepword::centsText(p).data(), m_problem.subjectPronounCapitalized.data(),
                        onestepword::centsText(c).data(), m_problem.possessivePronoun.data());
        break;
    default:
        sentence.format("%s wants to buy %s for %s.  %s gives the cashier %s.  How much change does %s receive?",
                        name.data(), item.data(), onestepword::centsText(p).data(),
                        m_problem.subjectPronounCapitalized.data(), onestepword::centsText(c).data(), he);
        break;
    }
    setWordProblemSentence(question, sentence);
    // At least one cent, because the loop above leaves only with c greater than p.
    setWordProblemAnswer(answer, onestepword::centsText(c - p));
    m_problem.answerValue = (c - p) / 100.0;
    m_problem.moneyAnswer = 1;
    // The sum of the two amounts and the price doubled: $33.75 and $27.50 for $13.75 paid with
    // $20.
    m_problem.wrongAnswerTexts[0] = onestepword::centsText(c + p);
    m_problem.wrongAnswerTexts[1] = onestepword::centsText(p + p);
    return true;
}

// One pair of distances serves both stories; more decides which runner is the person and so which
// distance is hidden. With 32.5 and 14 the difference is 18.5: "more" states 32.5 and asks for 14,
// "less" states 14 and asks for 32.5.
bool MOneStepWordProblemsGenerator::buildDistance(MMathList& question, MMathList& answer, int ids[3], bool more)
{
    CString other;
    // The story tells the runners apart by name alone, so a second name equal to the first is
    // drawn again, at the cost of an attempt.
    do {
        if (!m_attempts.next())
            return false;
        other = randomPersonNameOtherThan(CString());
    } while (other == m_problem.personName);

    const int kind = decimalRuleKind(current());
    m_problem.numberKind = kind;
    m_problem.roundingStep = 10;
    MExpression longerDrawn;
    MExpression shorterDrawn;
    // The bounds 20 to 50 and 5 to 19 do not overlap, so the first distance is the longer one
    // without a check and the difference stays positive.
    randomNumberExpressionWithValue(longerDrawn, 20, 50, kind, ids[0], false, 0, 0, 1);
    randomNumberExpressionWithValue(shorterDrawn, 5, 19, kind, ids[1], false, 0, 0, 1);
    // In tenths: t the longer run, d the shorter, m their difference.
    const long long t = onestepword::scaledValue(longerDrawn, 10);
    const long long d = onestepword::scaledValue(shorterDrawn, 10);
    const long long m = t - d;
    const CString unit = oneStepWordDistanceUnit();

    // More: the person ran t, the other d; less: the person ran d, the other t.
    const char* pattern = nullptr;
    // All four texts take the same nine arguments in the same order, which lets a single format
    // call below serve them. A new wording has to keep to it: person, difference, its unit, other,
    // person, own distance, unit, unit, other.
    if (more)
        pattern = randomInt(1, 2) == 1 ? "%s ran %s %s more than %s last week.  %s ran %s %s.  How many %s did %s run?"
                                       : "Last week %s ran %s %s more than %s.  %s ran %s %s.  How many %s did %s run?";
    else
        pattern = randomInt(1, 2) == 1 ? "%s ran %s %s less than %s last week.  %s ran %s %s.  How many %s did %s run?"
                                       : "Last week %s ran %s %s less than %s.  %s ran %s %s.  How many %s did %s run?";
    const long long own = more ? t : d;
    const long long asked = more ? d : t;
    // A difference of exactly 1 takes the singular: "1 mile more".
    const CString differenceUnit = m == 10 ? unit.leftPart(unit.length() - 1) : unit;
    CString sentence;
    // Only the difference can need the singular unit. The runs themselves are at least 5, so the
    // person's own distance and the final question keep the plural.
    sentence.format(pattern, m_problem.personName.data(), onestepword::valueText(m / 10.0).data(),
                    differenceUnit.data(), other.data(), m_problem.personName.data(), onestepword::valueText(own / 10.0).data(), unit.data(),
                    unit.data(), other.data());
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, onestepword::valueText(asked / 10.0));
    m_problem.answerValue = asked / 10.0;
    // The difference can exceed the shorter run, hence the absolute value. For 325, 140 and 185
    // tenths the wrong answers are 4.5 and 51.
    m_problem.wrongAnswerTexts[0] = onestepword::valueText(std::llabs(d - m) / 10.0);
    m_problem.wrongAnswerTexts[1] = onestepword::valueText((t + m) / 10.0);
    return true;
}

// Works from two ages that lie y years apart, a the later and other the earlier. The future story
// states a and asks for other; the past story states other and asks for a. Ages are whole numbers
// whatever number types the settings allow.
bool MOneStepWordProblemsGenerator::buildAge(MMathList& question, MMathList& answer, int ids[3], bool future)
{
    m_problem.numberKind = 3;
    const CString& name = m_problem.personName;
    const char* he = m_problem.subjectPronoun.data();
    // a is the age the story states as the larger one: the future age, or the age now.
    const int a = randomInt(10, 90);
    // The upper limit keeps the earlier age at 3 or more and the gap at 20 or less. For a = 10 the
    // gap is 4 to 7, for a = 40 it is 4 to 20, so the range is not empty for any a drawn above.
    const int y = randomInt(4, std::min(a - 3, 20));
    const int other = a - y;
    ids[0] = a;
    ids[1] = other;
    CString sentence;
    // Drawn before the branch, as both stories have three wordings. The ages are printed as
    // digits; only the number of years may be spelled out.
    const int pattern = randomInt(1, 3);
    if (future) {
        if (pattern == 1)
            sentence.format("In %s years %s will be %i years old.  How old is %s now?",
                            numberAsDigitsOrWords(y, 100).data(), name.data(), a, he);
        else if (pattern == 2)
            sentence.format("%s will be %i years old in %s years.  How old is %s now?", name.data(), a,
                            numberAsDigitsOrWords(y, 100).data(), he);
        else
            sentence.format("How old is %s if %s will be %i years old in %s years?", name.data(), he, a,
                            numberAsDigitsOrWords(y, 100).data());
    } else {
        // In the second of these wordings the years open the sentence, so a spelled-out number
        // needs its capital there.
        if (pattern == 1)
            sentence.format("%s was %i years old %s years ago.  How old is %s now?", name.data(), other,
                            numberAsDigitsOrWords(y, 100).data(), he);
        else if (pattern == 2)
            sentence.format("%s years ago, %s was %i years old.  How old is %s now?",
                            capitalizeFirstLetter(numberAsDigitsOrWords(y, 100)).data(), name.data(), other, he);
        else
            sentence.format("How old is %s if %s was %i years old %s years ago?", name.data(), he, other,
                            numberAsDigitsOrWords(y, 100).data());
    }
    // The future story asks for the age now (a - y), the past one for the age now (a).
    const int asked = future ? other : a;
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, intToCString(asked));
    m_problem.answerValue = asked;
    // With a = 40 and y = 12 the earlier age is 28 and both stories offer 16 and 52. The absolute
    // value matters when the gap is the larger number: 3 and 12 give 9.
    m_problem.wrongAnswerTexts[0] = intToCString(std::abs(other - y));
    m_problem.wrongAnswerTexts[1] = intToCString(y + a);
    return true;
}

// Works on expressions where the money stories use cents, so that mixed numbers stay exact: 5 1/2
// less 3 3/4 is 1 3/4. Two unequal amounts are drawn, put in the order the story needs, and
// subtracted.
bool MOneStepWordProblemsGenerator::buildCups(MMathList& question, MMathList& answer, int ids[3], bool extra)
{
    const int kind = mixedNumberRuleKind(current());
    m_problem.numberKind = kind;
    const OneStepWordRecipe& recipe = OneStepWordRecipes[randomInt(1, 13) - 1];
    MExpression r;
    MExpression q;
    // Equal amounts would leave no cups to ask about, so the pair is drawn again until the two
    // differ or the attempts run out.
    do {
        if (!m_attempts.next())
            return false;
        randomNumberExpressionWithValue(r, 3, 10, kind, ids[0], false, 0, 0, 0);
        randomNumberExpressionWithValue(q, extra ? 3 : 2, 10, kind, ids[1], false, 0, 0, 0);
    } while (MExpression::isEquivalent(r, q));
    // The recipe's amount r is the larger when cups are missing, the amount put in q when extra.
    if (extra ? ids[1] < ids[0] : ids[0] < ids[1]) {
        // The order is judged by the identity values, so these change places together with the
        // amounts, and ids[0] still belongs to the recipe. With extra set, a recipe of 5 and 3 put
        // in become a recipe of 3 and 5 put in.
        std::swap(r, q);
        std::swap(ids[0], ids[1]);
    }
    // After the swap this difference is positive in both stories.
    const MExpression larger = extra ? q : r;
    const MExpression smaller = extra ? r : q;
    const MExpression a = oneStepWordMixed(larger.makeDifference(smaller));

    const CString& name = m_problem.personName;
    const char* he = m_problem.subjectPronoun.data();
    // When the person opens the story, the second sentence goes on with the pronoun. In the other
    // wording the name first appears in the second sentence, so the "he" or "she" of the question
    // has someone to refer to either way.
    const bool cooking = randomInt(1, 2) == 1;
    CString text;
    if (cooking)
        text.format("%s is cooking %s. The recipe calls for ", name.data(), recipe.dish);
    else
        text.format("A recipe for %s calls for ", recipe.dish);
    // The story is built from left to right out of text and math pieces, because the two amounts
    // are set as expressions. text is reused for each piece, so it has to be appended before it is
    // formatted again.
    onestepword::appendText(question, text);
    question.append(MMathObject(r));
    text.format(extra ? " cups of %s.  %s accidentally put in " : " cups of %s.  %s has already put in ",
                recipe.ingredient, cooking ? m_problem.subjectPronounCapitalized.data() : name.data());
    onestepword::appendText(question, text);
    question.append(MMathObject(q));
    text.format(extra ? " cups.  How many extra cups did %s put in?"
                      : " cups.  How many more cups does %s need to put in?",
                he);
    onestepword::appendText(question, text);
    // Comes after the last piece, so that the whole story is there to be wrapped.
    onestepword::wrapStory(question);

    // The flag goes with the form of the answer: a mixed number is appended as an expression, a
    // whole number as text.
    m_problem.expressionChoices = kind == 4 ? 1 : 0;
    if (kind == 4) {
        answer.append(MMathObject(a));
    } else {
        setWordProblemAnswer(answer, approximationText(a));
    }
    // The divisor is not zero, since the amounts are drawn from 2 or 3 upwards.
    const MExpression ratio = MExpression::makeQuotient(r, q);
    MExpression oneLess = MExpression(1).makeDifference(ratio);
    oneLess.simplify(600);
    double oneLessValue = 0.0;
    // Turns 1 - r/q positive. The sign is negative when cups are missing, where r is the larger,
    // and already positive when there are extra cups. For r = 6 and q = 4 it is 1 - 3/2 = -1/2,
    // offered as 1/2. If no value can be computed, the expression stays as it is.
    if (oneLess.approximate(&oneLessValue, 0, 0.0) && oneLessValue < 0)
        oneLess = MExpression::makeNegative(oneLess);
    // For 6 and 4 cups, with the answer 2, the four wrong answers are 10, 8, 1 1/2 and 1/2.
    m_problem.wrongAnswerExpressions[0] = oneStepWordMixed(MExpression::makeSum(r, q));
    m_problem.wrongAnswerExpressions[1] = oneStepWordMixed(MExpression::makeSum(r, a));
    m_problem.wrongAnswerExpressions[2] = oneStepWordMixed(ratio);
    m_problem.wrongAnswerExpressions[3] = oneStepWordMixed(oneLess);
    return true;
}

// Draws what is left and what was paid and adds them, so the total has no need to be checked.
// $12.40 left after paying $5.25 gives 1240 + 525 = 1765, the answer $17.65.
bool MOneStepWordProblemsGenerator::buildMoneyBefore(MMathList& question, MMathList& answer, int ids[3])
{
    const int kind = decimalRuleKind(current());
    m_problem.numberKind = kind;
    MExpression leftDrawn;
    MExpression costDrawn;
    randomNumberExpressionWithValue(leftDrawn, 3, 39, kind, ids[0], false, 0, 0, 2);
    randomNumberExpressionWithValue(costDrawn, 2, 9, kind, ids[1], false, 0, 0, 2);
    const long long l = onestepword::scaledValue(leftDrawn, 100);
    const long long k = onestepword::scaledValue(costDrawn, 100);
    const long long s = l + k;
    // The sentences write "a" in front of the food, so a name that takes "an" would not fit. The
    // index below covers exactly these four.
    static const char* const foods[] = {"sandwich", "pizza", "fruit drink", "salad"};
    const char* food = foods[randomInt(1, 4) - 1];

    const CString& name = m_problem.personName;
    const char* he = m_problem.subjectPronoun.data();
    const char* He = m_problem.subjectPronounCapitalized.data();
    CString sentence;
    // Four wordings of one question, so the choice is not kept in ids. The second and third name
    // the food twice and need it as an extra last argument.
    switch (randomInt(1, 4)) {
    case 1:
        sentence.format("%s paid %s for a %s.  %s now has %s.  With how much money did %s start?", name.data(),
                        onestepword::centsText(k).data(), food, He, onestepword::centsText(l).data(), he);
        break;
    case 2:
        sentence.format("%s paid %s for a %s.  %s now has %s.  How much money did %s have before buying the %s?",
                        name.data(), onestepword::centsText(k).data(), food, He, onestepword::centsText(l).data(), he,
                        food);
        break;
    case 3:
        sentence.format("After paying %s for a %s, %s has %s.  How much money did %s have before buying the %s?",
                        onestepword::centsText(k).data(), food, name.data(), onestepword::centsText(l).data(), he,
                        food);
        break;
    default:
        sentence.format("After paying %s for a %s, %s has %s.  With how much money did %s start?",
                        onestepword::centsText(k).data(), food, name.data(), onestepword::centsText(l).data(), he);
        break;
    }
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, onestepword::centsText(s));
    m_problem.answerValue = s / 100.0;
    m_problem.moneyAnswer = 1;
    // The cost may be more than the money left (up to 9 against 3 or more), hence the absolute
    // value. In the $17.65 example the wrong answers are $7.15 and $22.90.
    m_problem.wrongAnswerTexts[0] = onestepword::centsText(std::llabs(l - k));
    m_problem.wrongAnswerTexts[1] = onestepword::centsText(s + k);
    return true;
}

// Subtracts the prizes given away from those won and shows only the two ends. With 60 won and 24
// given away the story states 60 and 36, and the answer is 24.
bool MOneStepWordProblemsGenerator::buildPrizes(MMathList& question, MMathList& answer, int ids[3])
{
    m_problem.numberKind = 3;
    // Multiples of five from 35 to 80. The smallest, less the largest number given away, is 35 -
    // 31 = 4, so some prizes remain whatever is drawn and no pair has to be rejected.
    const int w = 5 * randomInt(7, 16);
    const int g = randomInt(12, 31);
    const int r = w - g;
    ids[0] = w;
    ids[1] = g;
    // The number of entries in this table and the next is repeated in the draws below, so the two
    // have to change together.
    static const char* const prizes[] = {"lollipops", "pieces of gum", "super bouncy balls"};
    static const char* const games[] = {"hoops", "basketball", "horseshoes", "the bean bag toss"};
    const char* prize = prizes[randomInt(1, 3) - 1];
    const char* game = games[randomInt(1, 4) - 1];

    const CString& name = m_problem.personName;
    const char* he = m_problem.subjectPronoun.data();
    const char* his = m_problem.possessivePronoun.data();
    const char* He = m_problem.subjectPronounCapitalized.data();
    CString sentence;
    switch (randomInt(1, 3)) {
    case 1:
        sentence.format("%s won %i %s playing %s at the county fair.  At school %s gave one to every student in %s "
                        "math class.  %s only has %i remaining.  How many did %s give away?",
                        name.data(), w, prize, game, he, his, He, r, he);
        break;
    case 2:
        sentence.format("%s won %i %s playing %s at %s school's game night.  Later, %s gave one to each of %s "
                        "friends.  %s only has %i remaining.  How many did %s give away?",
                        name.data(), w, prize, game, his, he, his, He, r, he);
        break;
    default:
        sentence.format("%s won %i %s playing %s.  After giving some away %s only has %i remaining.  How many did %s "
                        "give away?",
                        name.data(), w, prize, game, he, r, he);
        break;
    }
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, intToCString(g));
    m_problem.answerValue = g;
    // For 60 and 24 these are 84 and 12. More can be given away than remain, as with 31 and 4, so
    // the second drops its sign.
    m_problem.wrongAnswerTexts[0] = intToCString(g + w);
    m_problem.wrongAnswerTexts[1] = intToCString(std::abs(r - g));
    return true;
}
