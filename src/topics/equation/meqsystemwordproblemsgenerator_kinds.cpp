/*
 * Holds the six story builders and their small helpers. Each builder draws the two counts first or
 * after the prices, rates or capacities, computes the totals from them, and writes a story that
 * gives the totals and asks for the counts, so the answer is known before the story exists. Where
 * a draw could leave the system without a unique solution, it is repeated within the shared
 * attempt budget, and the builder returns false when that runs out. Each one ends with
 * finishProblem and fills the answer members that addDistractors works from.
 */
#include "meqsystemwordproblemsgenerator.h"

#include "expressionvaluetext.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "textfunctions.h"

namespace {

// An integer in [lo, hi] as an expression; value1000 is its value × 1000.
MExpression eqSysWordCount(int lo, int hi, int& value1000)
{
    // The scaled value goes into the caller's identity array, so a count of 5 is recorded there as
    // 5000.
    MExpression count;
    randomNumberExpressionWithValue(count, lo, hi, RandomInteger, value1000);
    return count;
}

// a·p + b·q in standard form.
MExpression eqSysWordTotal(const MExpression& a, const MExpression& p, const MExpression& b, const MExpression& q)
{
    // Worked out on expressions, so fractional prices such as 7/20 enter the sum as they are;
    // rounding waits until the amount is printed.
    MExpression total = MExpression::makeSum(MExpression::makeProduct(a, p), MExpression::makeProduct(b, q));
    total.simplify(SIMPLIFY_STANDARD);
    return total;
}

double eqSysWordValue(const MExpression& e)
{
    // Starts at 0 so that the result is defined whatever approximate does with it.
    double v = 0.0;
    e.approximate(&v, 0, 0.0);
    return v;
}

// Money in whole cents: a sum of decimal prices may come out a hair off a whole amount, which
// would print as "$127.00".
CString eqSysWordMoney(const MExpression& e)
{
    return formatExpressionDollars(MExpression(roundToSubdivision(eqSysWordValue(e), 100)));
}

CString eqSysWordSuffix(const char* noun)
{
    // The leading space is part of the suffix because addDistractors puts it directly after the
    // number: 5 and " cows" give "5 cows".
    CString suffix(" ");
    suffix += noun;
    return suffix;
}

} // namespace

// Two equations, b + q animals and 2b + 4q legs. Four birds and three four-legged animals make 7
// and 20; taking two legs from each of the 7 leaves 6, which is 2 for each of the 3. The leg
// counts differ, so the solution is always unique, nothing is redrawn and the builder cannot fail.
bool MEqSystemWordProblemsGenerator::makeAnimalsProblem(MMathList& question, MMathList& answer, int ids[5])
{
    static const char* const birds[] = {"chickens", "ducks", "geese"};
    static const char* const fourLegged[] = {"oxen", "cows", "horses", "pigs", "goats", "sheep", "buffalo"};
    const char* bird = birds[randomInt(1, 3) - 1];
    const char* beast = fourLegged[randomInt(1, 7) - 1];
    const int b = randomInt(2, 10);
    const int q = randomInt(2, 20);
    // Only the counts are recorded, so stories that differ just in the animals named or in the
    // wording have the same identity values.
    ids[0] = b;
    ids[1] = q;
    const int animals = b + q;
    const int legs = 2 * b + 4 * q;

    CString story;
    // The wordings may name the four-legged animal first, but the answer always starts with the
    // bird, and the members below follow the answer's order.
    switch (randomInt(1, 3)) {
    case 1:
        story.format("There are %i animals in the barn.  Some are %s and some are %s.  There are %i legs in all.  "
                     "How many of each animal are there?",
                     animals, bird, beast, legs);
        break;
    case 2:
        story.format("There are %i animals in the field.  Some are %s and some are %s.  There are %i legs in all.  "
                     "How many of each animal are in the field?",
                     animals, beast, bird, legs);
        break;
    default:
        story.format("A farmhouse shelters %i animals.  Some are %s and some are %s.  Altogether there are %i legs.  "
                     "How many of each animal are there?",
                     animals, beast, bird, legs);
        break;
    }
    CString text;
    text.format("%i %s and %i %s", b, bird, q, beast);
    finishProblem(question, answer, story, text);
    m_answerValue1 = b;
    m_answerValue2 = q;
    m_answerTotal = animals;
    m_answerSuffix1 = eqSysWordSuffix(bird);
    m_answerSuffix2 = eqSysWordSuffix(beast);
    return true;
}

bool MEqSystemWordProblemsGenerator::makePurchaseProblem(MMathList& question, MMathList& answer, int ids[5])
{
    // One row is two items with the words for them and their price ranges. A price is drawn from
    // lo to hi and then multiplied by the factor, so 5 to 8 with factor 10 means 50 to 80 dollars.
    struct PurchasePair
    {
        const char* item1;
        const char* item2;
        const char* kindNoun;
        const char* collective;
        int lo1, hi1, factor1, lo2, hi2, factor2;
    };
    static const PurchasePair pairs[] = {
        {"fancy shirts", "plain shirts", "type of shirt", "shirts", 20, 30, 1, 8, 15, 1},
        {"math books", "science books", "type of book", "books", 5, 8, 10, 5, 8, 10},
        {"pens", "pencils", "writing utensil", "writing utensils", 1, 6, 1, 1, 3, 1},
        {"math books", "English books", "type of book", "books", 20, 30, 1, 20, 30, 1},
        {"spoons", "forks", "eating utensil", "eating utensils", 2, 6, 1, 2, 6, 1},
        {"dress pants", "jeans", "type of pants", "pairs of pants", 5, 10, 10, 2, 9, 10},
        {"tee shirts", "long sleeve shirts", "type of shirt", "shirts", 2, 10, 1, 4, 15, 1},
    };
    // Has to come before the draws below, since drawPrice reads it.
    m_priceKind = current().numberType == 1 ? RandomDecimal : RandomInteger;
    const PurchasePair* pair = nullptr;
    MExpression price1;
    MExpression price2;
    // Equal prices would make the cost depend only on the number of items: at 5 dollars each, any
    // split of 7 items costs 35. The pair is drawn again along with the prices, so a retry may
    // change the items as well.
    do {
        if (!m_attempts.next())
            return false;
        pair = &pairs[randomInt(1, 7) - 1];
        // The identity value is the price before the factor, times 1000: a draw of 6 with factor
        // 10 is recorded as 6000 while the story says 60 dollars.
        price1 = MExpression::makeProduct(drawPrice(pair->lo1, pair->hi1, ids[0]), MExpression(pair->factor1));
        price1.simplify(SIMPLIFY_STANDARD);
        price2 = MExpression::makeProduct(drawPrice(pair->lo2, pair->hi2, ids[1]), MExpression(pair->factor2));
        price2.simplify(SIMPLIFY_STANDARD);
    } while (MExpression::isEquivalent(price1, price2));

    const MExpression q1 = eqSysWordCount(2, 6, ids[2]);
    const MExpression q2 = eqSysWordCount(2, 6, ids[3]);
    // The story's two totals. Two fancy shirts at 25 and three plain ones at 10 dollars give a
    // cost of 80 and a count of 5.
    const MExpression cost = eqSysWordTotal(q1, price1, q2, price2);
    MExpression count = MExpression::makeSum(q1, q2);
    count.simplify(SIMPLIFY_STANDARD);

    const CString costText = eqSysWordMoney(cost);
    const CString countText = approximationText(count);
    const CString price1Text = eqSysWordMoney(price1);
    const CString price2Text = eqSysWordMoney(price2);
    // The item starts a sentence in both wordings, while the answer and the suffix use it in lower
    // case.
    const CString item1Capital = capitalizeFirstLetter(CString(pair->item1));
    CString story;
    if (randomInt(1, 2) == 1)
        story.format("%s bought %s %s for a total of %s.  %s cost %s and %s cost %s.  How many of each %s did %s buy?",
                     m_personName.data(), countText.data(), pair->collective, costText.data(), item1Capital.data(),
                     price1Text.data(), pair->item2, price2Text.data(), pair->kindNoun, m_subjectPronoun.data());
    else
        story.format("%s spent %s on %s.  %s cost %s and %s cost %s.  If %s bought a total of %s, then how many of "
                     "each kind did %s buy?",
                     m_personName.data(), costText.data(), pair->collective, item1Capital.data(), price1Text.data(),
                     pair->item2, price2Text.data(), m_subjectPronoun.data(), countText.data(),
                     m_subjectPronoun.data());
    CString text;
    // The texts are temporaries, but they live until the end of the whole statement, so their
    // pointers are valid throughout the format call.
    text.format("%s %s and %s %s", approximationText(q1).data(), pair->item1, approximationText(q2).data(),
                pair->item2);
    finishProblem(question, answer, story, text);
    m_answerValue1 = eqSysWordValue(q1);
    m_answerValue2 = eqSysWordValue(q2);
    // The total is stated in the story, so the wrong choices are mostly made to add up to it.
    m_answerTotal = m_answerValue1 + m_answerValue2;
    m_answerSuffix1 = eqSysWordSuffix(pair->item1);
    m_answerSuffix2 = eqSysWordSuffix(pair->item2);
    return true;
}

bool MEqSystemWordProblemsGenerator::makeStoreSalesProblem(MMathList& question, MMathList& answer, int ids[5])
{
    struct SalesPair
    {
        const char* item1;
        const char* item2;
        const char* collective;
    };
    // The first five rows are food and have to stay first, because the seller is chosen by
    // position. A new row also needs the upper end of the draw below raised.
    static const SalesPair pairs[] = {
        {"apples", "bananas", "pieces of fruit"},
        {"pears", "oranges", "pieces of fruit"},
        {"apples", "pears", "pieces of fruit"},
        {"oranges", "tangerines", "pieces of fruit"},
        {"corn chips", "potato chips", "bags of chips"},
        {"pencils", "pens", "writing utensils"},
        {"pencil sharpeners", "erasers", "of these items"},
        {"graph paper", "lined paper", "pieces of paper"},
        {"highlighters", "permanent markers", "of these items"},
        {"correction fluid", "correction tape", "of these items"},
        {"AAA batteries", "nine-volt batteries", "batteries"},
    };
    const int index = randomInt(1, 11);
    const SalesPair& pair = pairs[index - 1];
    // Food is sold by the cafeteria or the store with equal chance; for the other rows the
    // comparison fails first and the store is the seller.
    const char* seller = index <= 5 && !chance(50) ? "the school cafeteria" : "the school store";

    MExpression price1;
    MExpression price2;
    do {
        if (!m_attempts.next())
            return false;
        // Prices are twentieths of a dollar, from 3/20 (15 cents) to 26/20 (1.30 dollars), so each
        // is a multiple of five cents. The identity value records the numerator: 7000 for 7/20,
        // which is 35 cents.
        const MExpression m1 = eqSysWordCount(3, 26, ids[0]);
        const MExpression m2 = eqSysWordCount(3, 26, ids[1]);
        price1 = MExpression::makeQuotient(m1, MExpression(20));
        price1.simplify(SIMPLIFY_STANDARD);
        price2 = MExpression::makeQuotient(m2, MExpression(20));
        // Kept as fractions, so the comparison that ends the loop is not disturbed by binary
        // rounding. It refuses equal prices, which would leave the two counts open.
        price2.simplify(SIMPLIFY_STANDARD);
    } while (MExpression::isEquivalent(price1, price2));

    const MExpression q1 = eqSysWordCount(2, 10, ids[2]);
    const MExpression q2 = eqSysWordCount(2, 10, ids[3]);
    // Three items at 35 cents and four at 50 cents earn 3.05 dollars, and the story pairs that
    // amount with the 7 items sold.
    const MExpression earned = eqSysWordTotal(q1, price1, q2, price2);
    MExpression sold = MExpression::makeSum(q1, q2);
    sold.simplify(SIMPLIFY_STANDARD);
    // Only decoration: the day is not among the identity values.
    const CString day = randomWeekday();

    const CString sellerCapital = capitalizeFirstLetter(CString(seller));
    const CString item1Capital = capitalizeFirstLetter(CString(pair.item1));
    const CString price1Text = eqSysWordMoney(price1);
    const CString price2Text = eqSysWordMoney(price2);
    const CString soldText = approximationText(sold);
    const CString earnedText = eqSysWordMoney(earned);
    CString story;
    // Both wordings state the same four facts, the two prices, the number sold and the amount
    // earned, but take their arguments in a different order.
    if (randomInt(1, 2) == 1)
        story.format("%s sells %s and %s.  %s cost %s and %s cost %s.  On %s they sold %s %s earning a total of %s.  "
                     "How many of each item did they sell?",
                     sellerCapital.data(), pair.item1, pair.item2, item1Capital.data(), price1Text.data(), pair.item2,
                     price2Text.data(), day.data(), soldText.data(), pair.collective, earnedText.data());
    else
        story.format("%s sells %s for %s and %s for %s.  On %s they sold %s %s earning a total of %s.  How many of "
                     "each item did they sell?",
                     sellerCapital.data(), pair.item1, price1Text.data(), pair.item2, price2Text.data(), day.data(),
                     soldText.data(), pair.collective, earnedText.data());
    CString text;
    text.format("%s %s and %s %s", approximationText(q1).data(), pair.item1, approximationText(q2).data(),
                pair.item2);
    finishProblem(question, answer, story, text);
    m_answerValue1 = eqSysWordValue(q1);
    m_answerValue2 = eqSysWordValue(q2);
    // Every wrong pair that addDistractors repairs adds up to this number of items sold.
    m_answerTotal = m_answerValue1 + m_answerValue2;
    m_answerSuffix1 = eqSysWordSuffix(pair.item1);
    m_answerSuffix2 = eqSysWordSuffix(pair.item2);
    return true;
}

bool MEqSystemWordProblemsGenerator::makeFieldTripProblem(MMathList& question, MMathList& answer, int ids[5])
{
    const char* singular1 = "";
    const char* plural1 = "";
    const char* singular2 = "";
    const char* plural2 = "";
    int capacity1 = 0;
    int capacity2 = 0;
    int pairIndex = 0;
    // The capacities run from 3 to 5 for cars, 6 to 13 for vans and 15 to 60 for buses. These
    // ranges do not overlap, so the first draw is accepted; the test keeps equal capacities, and
    // with them an ambiguous story, out if a range is changed.
    do {
        if (!m_attempts.next())
            return false;
        pairIndex = randomInt(1, 3);
        // Each branch sets all names and both capacities, so nothing from an earlier round can
        // remain.
        if (pairIndex == 1) {
            singular1 = "car", plural1 = "cars", capacity1 = randomInt(3, 5);
            singular2 = "van", plural2 = "vans", capacity2 = randomInt(6, 13);
        } else if (pairIndex == 2) {
            singular1 = "car", plural1 = "cars", capacity1 = randomInt(3, 5);
            // Buses hold a multiple of five students.
            singular2 = "bus", plural2 = "buses", capacity2 = 5 * randomInt(3, 12);
        } else {
            singular1 = "van", plural1 = "vans", capacity1 = randomInt(6, 13);
            singular2 = "bus", plural2 = "buses", capacity2 = 5 * randomInt(3, 12);
        }
    } while (capacity1 == capacity2);

    const int k1 = randomInt(2, 8);
    const int k2 = randomInt(2, 8);
    ids[0] = k1;
    ids[1] = k2;
    ids[2] = capacity1;
    ids[3] = capacity2;
    // Every vehicle is full. Three cars of 4 and two vans of 10 carry 12 + 20 = 32 students in 5
    // vehicles, and those two totals lead back to 3 and 2.
    const int students = capacity1 * k1 + capacity2 * k2;
    const int vehicles = k1 + k2;

    int form = 0;
    // Wording 0 says that all buses were in use, so it is possible only for cars and vans. They
    // get it 80 percent of the time and otherwise share the three general wordings with the other
    // pairs.
    if (pairIndex == 1 && chance(80))
        form = 0;
    else
        form = randomInt(1, 3);
    CString story;
    switch (form) {
    // The wordings name and count things in different orders. The arguments are matched to the
    // placeholders by position alone, so a changed sentence needs its argument list changed with
    // it.
    case 0:
        story.format("A class used %s and %s to go on a field trip because all of the buses were already in use.  "
                     "They used %i vehicles to go on the trip.  Each %s holds %i students and each %s holds %i "
                     "students.  If %i students went on the trip, then how many of each type of vehicle did the "
                     "class use?",
                     plural1, plural2, vehicles, singular1, capacity1, singular2, capacity2, students);
        break;
    case 1:
        story.format("A class used %s and %s to go on a field trip.  They used %i vehicles to go on the trip.  Each "
                     "%s holds %i students and each %s holds %i students.  If %i students went on the trip, then how "
                     "many of each type of vehicle did the class use?",
                     plural1, plural2, vehicles, singular1, capacity1, singular2, capacity2, students);
        break;
    case 2:
        story.format("A class of %i students went on a field trip.  They took %i vehicles, some %s and some %s.  "
                     "Find the number of %s and the number of %s they took if each %s holds %i students and each "
                     "%s holds %i students.",
                     students, vehicles, plural1, plural2, plural1, plural2, singular1, capacity1, singular2,
                     capacity2);
        break;
    default:
        story.format("All %i students in the Math Club went on a field trip.  Some students rode in %s which hold "
                     "%i students each and some students rode in %s which hold %i students each.  How many of each "
                     "type of vehicle did they use if there were %i vehicles total?",
                     students, plural1, capacity1, plural2, capacity2, vehicles);
        break;
    }
    CString text;
    text.format("%i %s and %i %s", k1, plural1, k2, plural2);
    finishProblem(question, answer, story, text);
    m_answerValue1 = k1;
    m_answerValue2 = k2;
    // Both counts are at least 2, so the total is at least 4 and the lower bound of 2 in
    // addDistractors always applies.
    m_answerTotal = vehicles;
    m_answerSuffix1 = eqSysWordSuffix(plural1);
    m_answerSuffix2 = eqSysWordSuffix(plural2);
    return true;
}

bool MEqSystemWordProblemsGenerator::makePrintingPressProblem(MMathList& question, MMathList& answer, int ids[5])
{
    int rateA = 0;
    int rateB = 0;
    // Model A prints 40 to 80 books in steps of 10 and Model B 30 to 75 in steps of 5, so equal
    // rates such as 50 and 50 can come up. They are redrawn, because the number of books would
    // then say nothing about the split.
    do {
        if (!m_attempts.next())
            return false;
        rateA = 10 * randomInt(4, 8);
        rateB = 5 * randomInt(6, 15);
    } while (rateA == rateB);
    const int a = randomInt(2, 10);
    const int b = randomInt(2, 10);
    ids[0] = a;
    ids[1] = b;
    ids[2] = rateA;
    ids[3] = rateB;
    // Three presses at 50 and four at 35 books print 150 + 140 = 290 a day; the story gives this
    // and the 7 presses.
    const int books = a * rateA + b * rateB;
    const int presses = a + b;
    const CString owner = ownerPossessive();

    CString story;
    if (randomInt(1, 2) == 1)
        story.format("%s Printing Inc. has two types of printing presses: Model A and Model B.  Model A can print %i "
                     "books per day and Model B can print %i books per day.  Altogether %s has %i printing presses.  "
                     "If %s can print %i books in a day, then how many of each press does %s have?",
                     owner.data(), rateA, rateB, m_personName.data(), presses, m_subjectPronoun.data(), books,
                     m_subjectPronoun.data());
    else
        story.format("At %s Printing Company LLC there are two kinds of printing presses: Model A which can print %i "
                     "books per day and Model B which can print %i books per day.  The company owns %i total printing "
                     "presses and this allows them to print %i books per day.  How many of each type of press do they "
                     "have?",
                     owner.data(), rateA, rateB, presses, books);
    CString text;
    // The wording after each number has to match the two suffixes set below, or the right answer
    // would stand out among the choices.
    text.format("%i of Model A and %i of Model B", a, b);
    finishProblem(question, answer, story, text);
    m_answerValue1 = a;
    m_answerValue2 = b;
    m_answerTotal = presses;
    m_answerSuffix1 = " of Model A";
    m_answerSuffix2 = " of Model B";
    return true;
}

// Unlike the other stories, this one gives two amounts of money and never the number of items. Its
// equations are cost times count for the materials and price times count for the sales, each
// summed over forks and spoons.
bool MEqSystemWordProblemsGenerator::makeKitchenSuppliesProblem(MMathList& question, MMathList& answer, int ids[5])
{
    m_priceKind = current().numberType == 1 ? RandomDecimal : RandomInteger;
    const MExpression forks = eqSysWordCount(4, 20, ids[0]);
    const MExpression spoons = eqSysWordCount(4, 20, ids[1]);

    MExpression costFork;
    MExpression costSpoon;
    MExpression priceFork;
    MExpression priceSpoon;
    int priceFork1000 = 0;
    // The outer loop checks costs and prices together, the inner one only the costs. Both spend
    // attempts, and a rejected round overwrites its identity values in the next.
    for (;;) {
        if (!m_attempts.next())
            return false;
        // If both costs were 1 dollar, the amount spent would simply be the number of items made.
        do {
            if (!m_attempts.next())
                return false;
            costFork = drawPrice(1, 2, ids[2]);
            costSpoon = drawPrice(1, 2, ids[3]);
        } while (MExpression::isEquivalent(costFork, MExpression(1)) && MExpression::isEquivalent(costSpoon, MExpression(1)));
        // The identity has room for five values: the two counts, the two costs and the spoon's
        // price. The fork's price therefore goes into a local that is not used further. Prices
        // start at 4 and costs end at 2, so every item sells for more than it costs.
        priceFork = drawPrice(4, 6, priceFork1000);
        priceSpoon = drawPrice(4, 6, ids[4]);
        // The equations have one solution only if fork cost × spoon price differs from spoon cost
        // × fork price. Costs 1 and 2 with prices 4 and 6 give 6 and 8 and pass; costs 2 and 2
        // with prices 5 and 5 give 10 twice, and everything is drawn again.
        MExpression cross1 = MExpression::makeProduct(costFork, priceSpoon);
        cross1.simplify(SIMPLIFY_STANDARD);
        MExpression cross2 = MExpression::makeProduct(costSpoon, priceFork);
        cross2.simplify(SIMPLIFY_STANDARD);
        if (!MExpression::isEquivalent(cross1, cross2))
            break;
    }

    // Both amounts use the same counts. Ten forks and five spoons at costs 1 and 2 and prices 4
    // and 6 give 20 dollars spent and 70 dollars in sales.
    const MExpression spent = eqSysWordTotal(forks, costFork, spoons, costSpoon);
    const MExpression sales = eqSysWordTotal(forks, priceFork, spoons, priceSpoon);
    const CString owner = ownerPossessive();
    CString story;
    story.format("%s Custom Kitchen Supplies sells handmade forks and spoons.  It costs the store %s to buy the "
                 "supplies to make a fork and %s to buy the supplies to make a spoon.  The store sells forks for %s "
                 "and spoons for %s.  Last April %s Custom Kitchen Supplies spent %s on materials for forks and "
                 "spoons.  They sold the finished products for a total of %s.  How many forks and how many spoons "
                 "did they make last April?",
                 owner.data(), eqSysWordMoney(costFork).data(), eqSysWordMoney(costSpoon).data(),
                 eqSysWordMoney(priceFork).data(), eqSysWordMoney(priceSpoon).data(), owner.data(),
                 eqSysWordMoney(spent).data(), eqSysWordMoney(sales).data());
    CString text;
    text.format("%s forks and %s spoons", approximationText(forks).data(), approximationText(spoons).data());
    finishProblem(question, answer, story, text);
    m_answerValue1 = eqSysWordValue(forks);
    m_answerValue2 = eqSysWordValue(spoons);
    // Zero tells addDistractors that there is no total to keep, because the story does not state
    // how many items were made.
    m_answerTotal = 0.0;
    m_answerSuffix1 = " forks";
    m_answerSuffix2 = " spoons";
    return true;
}
