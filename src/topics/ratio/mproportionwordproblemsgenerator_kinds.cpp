// The three kinds of proportion word problems: cost, exchange rate, enlargement/reduction.

#include "mproportionwordproblemsgenerator.h"

#include "mmathlist.h"
#include "numberfunctions.h"
#include "numberwords.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "textfunctions.h"
#include "wordbank.h"
#include "wordproblemsteps.h"

#include <algorithm>
#include <cmath>

namespace {

// Decimal problems use this to turn down figures that come out whole and so would not practise
// decimals.
bool proportionWhole(double x)
{
    return isNearlyInteger(x, 400);
}

// Wrong values at or above a million are not offered.
constexpr double ProportionWrongLimit = 1000000.0;

// The suffix after an amount: the singular one after 1 ("1 Pound"), when the record has one.
const CString& proportionCurrencySuffix(double amount, const MWordProblemData& data)
{
    // The exact comparison with 1 relies on the callers passing amounts that are already rounded.
    return amount == 1.0 && !data.choiceSuffixOne.isEmpty() ? data.choiceSuffixOne : data.choiceSuffix;
}

} // namespace

// Finds a purchase of q1 items for c1 dollars, multiplies both by a whole k, and asks how many
// items the second sum buys. With q1 = 1, c1 = 3 and k = 4, one item costs $3 and the question is
// how many $12 buys: 4. The scaling by k makes the answer whole even when prices have decimals.
bool MProportionWordProblemsGenerator::buildCostProblem(MMathList& question, MMathList& answer, int ints[4])
{
    const MProportionWordProblemsSettings& st = current();
    const bool decimals = st.m_bUseDecimals != 0;
    const int limit = maxWordProblemValue();
    m_problem.numberKind = decimals ? 1 : 3;
    // The square root bounds the base figures so that there is room under the limit to multiply
    // them.
    const int root = roundToInt(std::sqrt(double(limit)));
    // One wording has a second person make the first purchase, so the two names must differ.
    const CString otherPerson = randomPersonNameOtherThan(m_problem.personName);
    // The number of steps in a dollar: 1 keeps whole dollars, 10 gives tenths and 100 gives cents.
    // Decimal problems take tenths 60 times in 100.
    const int step = decimals ? (chance(60) ? 10 : 100) : 1;

    CString item;
    CString plural;
    CString package;
    CString packages;
    double price = 0.0;
    double q1 = 1.0;
    double c1 = 0.0;
    for (;;) {
        if (!m_attempts.next())
            return false;
        randomGroceryItem(item, plural, package, packages, price);
        // Moves the item's price by up to 20 percent either way, so the same item does not keep
        // one price.
        price = price * (1 + randomInt(-20, 20) / 100.0);
        q1 = 1.0;
        if (!st.m_bUnitRatesOnly && chance(80)) {
            // Cheap items may come in larger numbers. With a limit of 100 and a price of 0.25, the
            // root is 10 but the square root of 400 is 20, so q1 runs from 2 to 20; at a price of
            // 4 the root of 10 wins over 5.
            const int most = roundToInt(std::max(double(root), std::sqrt(limit / price)));
            q1 = randomInt(2, std::max(2, most));
        }
        // The cost is rounded after multiplying, so the shown cost may differ a little from q1
        // times the price.
        c1 = roundToSubdivision(q1 * price, step);
        // Rounding may shift the cost by at most a fifth. An item at 0.40 in whole dollars rounds
        // to 0, a ratio of 0, and is redrawn; three of them cost 1.20, shown as 1, a ratio of
        // 0.83, which passes. This test also keeps c1 above zero for the division by it below. A
        // cost equal to the quantity is refused because the answer would then repeat the dollar
        // amount.
        const double ratio = c1 / (q1 * price);
        if (q1 <= limit && c1 <= limit && ratio >= 0.8 && ratio <= 1.2 && !(decimals && proportionWhole(c1))
            && !nearlyEqual(c1, q1))
            break;
    }

    // Both the items and the dollars limit k. With a limit of 100, q1 = 4 and c1 = 5 the bounds
    // are 25 and 20, so k runs from 2 to 20. The floor of 2 holds even when a figure is over half
    // the limit, so that the two purchases differ.
    const int k = randomInt(2, std::max(2, std::min(roundToInt(limit / q1), roundToInt(limit / c1))));
    double q2 = k * q1;
    double c2 = k * c1;
    // The larger purchase given, the smaller asked for.
    if (!nearlyEqual(q1, 1.0) && chance(65)) {
        // Quantity and cost must be swapped together to keep the proportion. From 3 items for $5
        // and k = 4, the problem becomes 12 items for $20, how many for $5, with the answer 3. A
        // single item is left as the given purchase.
        std::swap(q1, q2);
        std::swap(c1, c2);
    }

    CString purchase;
    // One item takes the singular noun, which the verb in the first wording has to match.
    if (nearlyEqual(q1, 1.0))
        purchase.format("one %s", item.data());
    else if (q1 <= 10)
        purchase.format("%s %s", numberAsDigitsOrWords(q1, 100).data(), plural.data());
    else
        purchase.format("%g %s", q1, plural.data());

    // The identity holds the varied price in thousandths and the quantities in hundredths after
    // any swap, so the two directions of one purchase count as different problems.
    ints[0] = roundToInt(price * 1000);
    ints[1] = roundToInt(q1 * 100);
    ints[2] = roundToInt(q2 * 100);
    ints[3] = 1;

    const CString& itemWord = chance(50) ? packages : plural;
    CString sentence;
    switch (randomInt(1, 3)) {
    case 1:
        sentence.format(nearlyEqual(q1, 1.0) ? "%s costs %s.  How many %s can you buy for %s?"
                                             : "%s cost %s.  How many %s can you buy for %s?",
                        capitalizeFirstLetter(purchase).data(), formatDollars(c1).data(), itemWord.data(),
                        formatDollars(c2).data());
        break;
    case 2:
        sentence.format("%s bought %s for %s.  How many %s can %s buy if %s has %s?", otherPerson.data(),
                        purchase.data(), formatDollars(c1).data(), itemWord.data(), m_problem.personName.data(),
                        m_problem.subjectPronoun.data(), formatDollars(c2).data());
        break;
    default:
        sentence.format("If you can buy %s for %s, then how many can you buy with %s?", purchase.data(),
                        formatDollars(c1).data(), formatDollars(c2).data());
        break;
    }
    // The answer text and answerValue both come from q2, so they must change together.
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, wordProblemValueText(q2, CString()));
    m_problem.answerValue = q2;
    // The answer counts items, so it is rounded to whole numbers even in decimal problems.
    m_problem.roundingStep = 1;
    // The proportion set up upside down.
    const double upsideDown = roundToSubdivision(c2 * c1 / q1, 1);
    if (upsideDown > 0 && upsideDown < ProportionWrongLimit)
        m_problem.wrongAnswerTexts[0] = wordProblemValueText(upsideDown, CString());
    return true;
}

// Keeps a pair in which `dollars` is worth `rate` units of the currency, picks an amount to
// convert, and asks for the conversion in one direction or the other. At 3 dollars for 5 units, 30
// dollars become 50 units, and 50 units go back to 30 dollars.
bool MProportionWordProblemsGenerator::buildExchangeRateProblem(MMathList& question, MMathList& answer, int ints[4])
{
    const MProportionWordProblemsSettings& st = current();
    const bool decimals = st.m_bUseDecimals != 0;
    const int limit = maxWordProblemValue();
    m_problem.numberKind = decimals ? 1 : 3;
    const int step = decimals ? 10 : 1;
    const int half = limit / 2;

    CString country;
    CString currency;
    CString currencies;
    double dollars = 1.0;
    double rate = 1.0;
    for (;;) {
        if (!m_attempts.next())
            return false;
        dollars = 1.0;
        randomCurrency(country, currency, currencies, rate);
        // Shifts the drawn rate by up to 20 percent either way, in steps of a tenth of a percent.
        rate = rate * (1 + randomInt(-200, 200) / 1000.0);
        // Mostly one unit of a currency worth more than a dollar.
        if (rate < 1 && chance(85)) {
            // Turns the pair round without changing its worth: 0.8 units for 1 dollar becomes 1
            // unit for 1.25 dollars.
            dollars = 1 / rate;
            rate = 1.0;
        }
        if (!st.m_bUnitRatesOnly && chance(80)) {
            if (!decimals) {
                // Both sides grow by the same factor, so the rate is kept: 1.25 dollars for 1 unit
                // times 4 is 5 dollars for 4 units.
                const int h = randomInt(2, std::min(10, half));
                dollars *= h;
                rate *= h;
            } else {
                // Fewer than four units to the dollar are quoted as one unit. The dollar side is
                // then drawn directly, from 0.5 to 10.0 in tenths.
                if (4 * dollars > rate)
                    rate = 1.0;
                dollars = randomInt(5, 100) / 10.0;
            }
        }
        // The tests look at the rounded figures because those are the ones shown. The units per
        // dollar may be at most half the limit, the two sides must differ or converting would
        // change nothing, and rounding may move the rate side by no more than a fifth.
        const double roundedRate = roundToSubdivision(rate, step);
        const double roundedDollars = roundToSubdivision(dollars, step);
        const double drift = roundedRate / rate;
        if (roundedRate / roundedDollars <= half && roundedRate <= limit && roundedDollars <= limit
            && roundedRate != roundedDollars && drift >= 0.8 && drift <= 1.2) {
            // The rounded pair replaces the exact one, so everything computed from here on agrees
            // with the sentence.
            rate = roundedRate;
            dollars = roundedDollars;
            break;
        }
    }

    double amount = 0.0;
    if (!decimals) {
        const int d = roundToInt(dollars);
        // The amount is a whole multiple of d, so the conversion comes out whole. With a limit of
        // 100 and 3 dollars for 5 units, lo is 10 and hi is 20, so the amount is 30 to 60 dollars
        // and converts to 50 to 100 units. The floors of 2 and 3 keep the range from being empty
        // when the rate is high.
        const int lo = truncateToInt(limit * dollars / (2 * d * rate));
        const int hi = truncateToInt(limit * dollars / (d * rate));
        amount = d * randomInt(std::max(2, lo), std::max(3, hi), true);
    } else {
        // The bounds count tenths and aim the conversion at between half the limit and the limit.
        // With a limit of 100 and 2.5 dollars for 1 unit they are 1250 and 2500, an amount of
        // 125.0 to 250.0.
        const int lo = truncateToInt(5 * limit * dollars / rate);
        const int hi = truncateToInt(10 * limit * dollars / rate);
        amount = randomInt(lo, hi, true) / 10.0;
    }
    const double converted = roundToSubdivision(amount * rate / dollars, step);
    // The identity takes the amount in tenths and the units per dollar in thousandths; the
    // direction follows in ints[2], 1 for back into dollars and 2 for out of them.
    ints[0] = roundToInt(amount * 10);
    ints[1] = roundToInt(rate * 1000 / dollars);

    const CString& unitWord = nearlyEqual(rate, 1.0) ? currency : currencies;
    const CString dollarText = formatDollars(dollars);
    CString rateText;
    // Eight wordings of the same pair, four with the dollars first and four with the currency
    // first.
    switch (randomInt(1, 8)) {
    case 1:
        rateText.format("%s for %g %s", dollarText.data(), rate, unitWord.data());
        break;
    case 2:
        rateText.format("%s = %g %s", dollarText.data(), rate, unitWord.data());
        break;
    case 3:
        rateText.format("%g %s = %s", rate, unitWord.data(), dollarText.data());
        break;
    case 4:
        rateText.format("%g %s for %s", rate, unitWord.data(), dollarText.data());
        break;
    case 5:
        rateText.format("%s to %g %s", dollarText.data(), rate, unitWord.data());
        break;
    case 6:
        rateText.format("%g %s to %s", rate, unitWord.data(), dollarText.data());
        break;
    case 7:
        rateText.format("%s for every %g %s", dollarText.data(), rate, unitWord.data());
        break;
    default:
        rateText.format("%g %s for every %s", rate, unitWord.data(), dollarText.data());
        break;
    }

    const CString& he = m_problem.subjectPronoun;
    CString sentence;
    if (chance(50)) {
        ints[2] = 1;
        // Worked from the rounded figure in the sentence and not from the amount. For 6 dollars at
        // 1.3 dollars a unit the sentence shows 4.6 units, and those are worth 5.98 dollars, not
        // 6.
        const double back = roundToSubdivision(converted * dollars / rate, decimals ? 100 : 1);
        const CString& exchanged = nearlyEqual(converted, 1.0) ? currency : currencies;
        switch (randomInt(1, 3)) {
        case 1:
            sentence.format("The currency in %s is the %s.  The exchange rate is approximately %s.  At this rate, how "
                            "many dollars would you get if you exchanged %g %s?",
                            country.data(), currency.data(), rateText.data(), converted, exchanged.data());
            break;
        case 2:
            sentence.format("%s took a trip to %s.  Upon leaving %s decided to convert all of %s %s back into "
                            "dollars.  How many dollars did %s receive if %s exchanged %g %s at a rate of %s?",
                            m_problem.personName.data(), country.data(), he.data(),
                            m_problem.possessivePronoun.data(), currencies.data(), he.data(), he.data(), converted,
                            exchanged.data(), rateText.data());
            break;
        default:
            sentence.format("The money used in %s is called the %s.  The exchange rate is %s.  Find how many dollars "
                            "you would receive if you exchanged %g %s.",
                            country.data(), currency.data(), rateText.data(), converted, exchanged.data());
            break;
        }
        setWordProblemAnswer(answer, formatDollars(back));
        m_problem.answerValue = back;
        m_problem.moneyAnswer = 1;
        m_problem.roundingStep = step;
        // The rate applied the wrong way.
        const double wrongWay = converted * rate / dollars;
        if (wrongWay >= 0.1 && wrongWay < ProportionWrongLimit)
            m_problem.wrongAnswerTexts[0] = formatDollars(wrongWay);
    } else {
        ints[2] = 2;
        const CString amountText = formatDollars(amount);
        switch (randomInt(1, 3)) {
        case 1:
            sentence.format("The currency in %s is the %s.  The exchange rate is approximately %s.  At this rate, how "
                            "many %s would you get if you exchanged %s?",
                            country.data(), currency.data(), rateText.data(), currencies.data(), amountText.data());
            break;
        case 2:
            sentence.format("%s was planning a trip to %s.  Before going, %s did some research and learned that the "
                            "exchange rate is %s.  How many %s would %s get if %s exchanged %s?",
                            m_problem.personName.data(), country.data(), he.data(), rateText.data(),
                            currencies.data(), he.data(), he.data(), amountText.data());
            break;
        default:
            sentence.format("The money used in %s is called the %s.  The exchange rate is %s.  Find how many %s you "
                            "would receive if you exchanged %s.",
                            country.data(), currency.data(), rateText.data(), currencies.data(), amountText.data());
            break;
        }
        // Both suffixes must be in the record before the answer is written, because
        // proportionCurrencySuffix reads them for the answer and the wrong choice alike.
        m_problem.choiceSuffix = CString(" ") + currencies;
        m_problem.choiceSuffixOne = CString(" ") + currency;
        setWordProblemAnswer(answer, wordProblemValueText(converted, proportionCurrencySuffix(converted, m_problem)));
        m_problem.answerValue = converted;
        m_problem.roundingStep = step;
        const double wrongWay = amount * dollars / rate;
        if (wrongWay >= 0.1 && wrongWay < ProportionWrongLimit) {
            // Rounded like the right answer, so the number of decimals does not give the wrong
            // choice away.
            const double shown = roundToSubdivision(wrongWay, step);
            m_problem.wrongAnswerTexts[0] = wordProblemValueText(shown, proportionCurrencySuffix(shown, m_problem));
        }
    }
    setWordProblemSentence(question, sentence);
    return true;
}

// Draws a small shape a by b and a whole factor k, then starts from either the small or the large
// one. With a = 3, b = 5 and k = 4, a 3 by 5 shape enlarged to 12 has 20 as its other side;
// reduced, 12 by 20 goes to 3 and the answer is 5.
bool MProportionWordProblemsGenerator::buildEnlargementProblem(MMathList& question, MMathList& answer, int ints[4])
{
    const MProportionWordProblemsSettings& st = current();
    const bool decimals = st.m_bUseDecimals != 0;
    const int limit = maxWordProblemValue();
    m_problem.numberKind = decimals ? 1 : 3;
    const CString unit = chooseUnitSystem() == 1 ? "cm" : "in";
    const int root = roundToInt(std::sqrt(double(limit)));
    // The rectangle is listed twice and so comes up twice as often as each other shape.
    static const char* const shapes[] = {"rectangle", "triangle", "photo", "rectangle", "frame", "painting"};
    const CString shape = shapes[randomInt(1, 6) - 1];

    int step = 1;
    double a = 0.0;
    double b = 0.0;
    if (!decimals) {
        // At least three lengths to choose from, so two different sides can be found even for a
        // small limit.
        const int top = std::max(root, 3);
        do {
            if (!m_attempts.next())
                return false;
            a = randomInt(1, top);
            // Equal sides are redrawn, since the asked side would then just repeat the given one.
            b = randomInt(1, top);
        } while (a == b);
    } else {
        step = 10;
        // Sides are drawn in tenths, from 0.3 up to the root, and at least one of them must not be
        // whole.
        const int top = 10 * root;
        do {
            if (!m_attempts.next())
                return false;
            a = randomInt(3, top) / 10.0;
            b = randomInt(3, top) / 10.0;
        } while (nearlyEqual(a, b) || (proportionWhole(a) && proportionWhole(b)));
    }
    int longest = roundToInt(std::max(a, b));
    // Sides such as 0.3 and 0.4 round to 0, which would be a division by zero in the next step.
    if (longest == 0)
        longest = 1;
    // Whole-number division: a limit of 100 and a longest side of 7 allow k up to 14, which makes
    // 98. A factor of at least 2 is kept so that the size really changes.
    const int k = randomInt(2, std::max(2, limit / longest));
    ints[0] = roundToInt(a * 1000);
    ints[1] = roundToInt(b * 1000);
    ints[2] = roundToInt(k * 1000.0);

    const bool tallFirst = chance(50);
    // The words for side a end in 1 and those for side b in 2. The new length of a is given and
    // that of b is asked for, so they must stay paired with their values.
    const char* adjective1 = tallFirst ? "tall" : "wide";
    const char* noun1 = tallFirst ? "height" : "width";
    const char* adjective2 = tallFirst ? "wide" : "tall";
    const char* noun2 = tallFirst ? "width" : "height";

    const bool enlarge = chance(50);
    // The sentences add a "d" to this word, which gives "enlarged" or "reduced".
    const char* action = enlarge ? "enlarge" : "reduce";
    const double startA = enlarge ? a : k * a;
    const double startB = enlarge ? b : k * b;
    const double newA = enlarge ? k * a : a;
    const double newB = enlarge ? k * b : b;
    // Since k is at least 2, the new side tells an enlargement from a reduction of the same shape.
    ints[3] = roundToInt(newB * 1000);

    // The arguments of each format call must follow the order and types of these placeholders: the
    // lengths are doubles for %g, the rest are strings.
    static const char* const scaled =
        "A %s is %g %s %s and %g %s %s.  If it is %sd to a %s of %g %s, then how %s will it be?";
    static const char* const resized =
        "%s %sd the size of a %s to a %s of %g %s.  What is the new %s if it was originally %g %s %s and %g %s %s?";
    const char* u = unit.data();
    CString sentence;
    switch (randomInt(1, 4)) {
    case 1:
        sentence.format(scaled, shape.data(), startA, u, adjective1, startB, u, adjective2, action, noun1, newA, u,
                        adjective2);
        break;
    // The original sides are told in the other order here, while the given new side is still a and
    // the asked one b.
    case 2:
        sentence.format(scaled, shape.data(), startB, u, adjective2, startA, u, adjective1, action, noun1, newA, u,
                        adjective2);
        break;
    case 3:
        sentence.format(resized, m_problem.personName.data(), action, shape.data(), noun1, newA, u, noun2, startB, u,
                        adjective2, startA, u, adjective1);
        break;
    default:
        sentence.format(resized, m_problem.personName.data(), action, shape.data(), noun1, newA, u, noun2, startA, u,
                        adjective1, startB, u, adjective2);
        break;
    }
    setWordProblemSentence(question, sentence);
    // The unit must be set before the answer and the wrong choices are written, as both append it.
    m_problem.choiceSuffix = CString(" ") + unit;
    setWordProblemAnswer(answer, wordProblemValueText(newB, m_problem.choiceSuffix));
    m_problem.answerValue = newB;
    m_problem.roundingStep = step;

    // The factor applied the wrong way or to the wrong side; one of the first two is the answer,
    // which the choice filler skips.
    const double mistakes[] = {k * startB, startB / k, k * newA, newA / k};
    for (int i = 0; i < 4; ++i) {
        // Each mistake is offered independently, so a problem may end up with anything from none
        // to four of them.
        if (!chance(60))
            continue;
        const double v = roundToSubdivision(mistakes[i], step);
        // A small side over a large factor may round to 0, as 1 / 4 does in whole numbers, and a
        // length of 0 is left out.
        if (v > 0)
            m_problem.wrongAnswerTexts[size_t(i)] = wordProblemValueText(v, m_problem.choiceSuffix);
    }
    return true;
}
