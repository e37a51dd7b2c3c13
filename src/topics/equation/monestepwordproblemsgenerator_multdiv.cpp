// The one-step word problems solved by multiplying or dividing: the price of one item, packages
// bought, a fraction of a present's cost, of a weight and of the muffins, a shared bill, found money
// and a field's area.

#include "monestepwordproblemsgenerator.h"

#include "numberfunctions.h"
#include "numberwords.h"
#include "onestepwordproblemparts.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "textfunctions.h"
#include "wordbank.h"
#include "wordproblemsteps.h"


namespace {

// A drawn price in cents and a drawn count, as kinds 51 and 52 share them.
struct OneStepWordPurchase
{
    // Whole cents, so that price times count is an exact total.
    long long priceCents = 0;
    long long count = 0;
    // Kept beside the plain number because the stories still need the expression: kind 51 writes
    // it as digits or words, and kind 52 prints it as the answer.
    MExpression countDrawn;
};

// Leaves the price in ids[0] and the count in ids[1]. kind applies to the price alone.
OneStepWordPurchase oneStepWordPurchase(int kind, int ids[3])
{
    OneStepWordPurchase purchase;
    MExpression priceDrawn;
    randomNumberExpressionWithValue(priceDrawn, 2, 8, kind, ids[0], false, 0, 0, 2);
    // The literal 3 asks for an integer, so the count is whole even when the price has cents.
    randomNumberExpressionWithValue(purchase.countDrawn, 3, 10, 3, ids[1], false, 0, 0, 0);
    purchase.priceCents = onestepword::scaledValue(priceDrawn, 100);
    purchase.count = onestepword::scaledValue(purchase.countDrawn, 1);
    return purchase;
}

// The first sentence of the muffin stories.
const char* const OneStepWordMuffinActors[] = {"A hungry elf ate", "A mean ogre stole", "The wind blew away",
                                               "A stray dog ate", "A colony of ants carried away"};

} // namespace

// Starts from the answer: the unit price is drawn and multiplied up to the total, so dividing back
// comes out exact to the cent. $3.25 for each of 6 gives 325 * 6 = 1950, and the story shows
// $19.50.
bool MOneStepWordProblemsGenerator::buildPriceOfOne(MMathList& question, MMathList& answer, int ids[3])
{
    const int kind = decimalRuleKind(current());
    m_problem.numberKind = kind;
    const OneStepWordPurchase purchase = oneStepWordPurchase(kind, ids);
    const long long p = purchase.priceCents;
    const long long c = purchase.count;
    const long long t = p * c;
    // The plural used in the story, then the singular used in the question. The last wording makes
    // its own plural by adding "s" to the singular, so an entry with an irregular plural would not
    // fit there.
    static const char* const items[][2] = {
        {"toy cars", "toy car"}, {"fancy pens", "pen"}, {"colored markers", "marker"}, {"candy bars", "candy bar"}};
    const char* const* item = items[randomInt(1, 4) - 1];
    const CString count = valueAsDigitsOrWords(purchase.countDrawn, 100);

    const CString& name = m_problem.personName;
    CString sentence;
    switch (randomInt(1, 3)) {
    case 1:
        sentence.format("%s bought %s %s for a total of %s.  How much did each %s cost?", name.data(), count.data(),
                        item[0], onestepword::centsText(t).data(), item[1]);
        break;
    case 2:
        sentence.format("%s spent %s on %s %s.  How much did each %s cost?", name.data(),
                        onestepword::centsText(t).data(), count.data(), item[0], item[1]);
        break;
    default:
        // In "%ss" the second "s" is a letter of the text: "toy car" prints as "toy cars".
        sentence.format("Find the price of one %s if %s %ss cost %s.", item[1], count.data(), item[1],
                        onestepword::centsText(t).data());
        break;
    }
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, onestepword::centsText(p));
    m_problem.answerValue = p / 100.0;
    m_problem.moneyAnswer = 1;
    // The total multiplied by the count where it should be divided: $19.50 times 6 is $117.
    m_problem.wrongAnswerTexts[0] = onestepword::centsText(t * c);
    return true;
}

// The purchase of buildPriceOfOne turned round: the story gives the total and the unit price and
// asks for the count. $19.50 at $3.25 a box gives 6 boxes.
bool MOneStepWordProblemsGenerator::buildPackages(MMathList& question, MMathList& answer, int ids[3])
{
    const int kind = decimalRuleKind(current());
    m_problem.numberKind = kind;
    const OneStepWordPurchase purchase = oneStepWordPurchase(kind, ids);
    const long long p = purchase.priceCents;
    const long long c = purchase.count;
    const long long t = p * c;
    // Goods, one container, several containers. Both container forms are listed because "boxes"
    // cannot be made by adding a plain "s".
    static const char* const goodsTable[][3] = {{"diapers", "package", "packages"},
                                                {"tissues", "box", "boxes"},
                                                {"cereal", "box", "boxes"},
                                                {"envelopes", "box", "boxes"},
                                                {"batteries", "pack", "packs"}};
    const char* const* goods = goodsTable[randomInt(1, 5) - 1];

    const CString& name = m_problem.personName;
    const char* he = m_problem.subjectPronoun.data();
    CString sentence;
    // The wordings take the total and the unit price in different orders, so the arguments differ
    // from case to case. The second opens with the goods and needs a capital; the last speaks to
    // "you" and uses neither name nor pronoun.
    switch (randomInt(1, 3)) {
    case 1:
        sentence.format("%s spent %s on %s. If they cost %s / %s, how many %s did %s buy?", name.data(),
                        onestepword::centsText(t).data(), goods[0], onestepword::centsText(p).data(), goods[1],
                        goods[2], he);
        break;
    case 2:
        sentence.format("%s cost %s / %s.  How many %s did %s buy if %s spent %s?",
                        capitalizeFirstLetter(CString(goods[0])).data(), onestepword::centsText(p).data(), goods[1],
                        goods[2], name.data(), he, onestepword::centsText(t).data());
        break;
    default:
        sentence.format("How many %s of %s can you buy with %s if one %s costs %s?", goods[2], goods[0],
                        onestepword::centsText(t).data(), goods[1], onestepword::centsText(p).data());
        break;
    }
    setWordProblemSentence(question, sentence);
    // A count and not an amount of money, so the text comes from the drawn expression and
    // moneyAnswer is left alone.
    setWordProblemAnswer(answer, approximationText(purchase.countDrawn));
    m_problem.answerValue = double(c);
    return true;
}

// Starts from the full cost, chosen so that the fraction of it is a whole amount. For 3/8 and
// whole dollars, e is 800, so h = 3 gives a cost of $24 and a gift of $9.
bool MOneStepWordProblemsGenerator::buildPresentCost(MMathList& question, MMathList& answer, int ids[3])
{
    // Puts a relative in place of the person already drawn, name and pronouns alike, so it has to
    // come before anything reads them.
    randomRelative(m_problem.personName, m_problem.subjectPronoun, m_problem.possessivePronoun);
    const int kind = decimalRuleKind(current());
    m_problem.numberKind = kind;
    int n = 0;
    int d = 0;
    // Nothing has been added to the question or the answer yet, so giving up here leaves both as
    // they came in.
    if (!drawProperFraction(n, d))
        return false;
    // Packs the fraction into one number: d is at most 10, so two digits hold it and 3/8 becomes
    // 308.
    ids[0] = 100 * n + d;
    // The cost is h·e cents: whole multiples of d dollars, or of d cents, up to $30.
    const int e = kind == 3 ? 100 * d : d;
    // The range is not empty for any d: the largest e is 1000, which still allows h to be 2 or 3.
    const int h = randomInt(2, 3000 / e);
    const long long costCents = (long long)h * e;
    ids[1] = int(costCents);
    // The gift n/d of the cost, in whole cents since d divides e.
    const long long giftCents = costCents / d * n;

    CString text;
    text.format("Your %s gave you %s with which to buy a present.  This covered ", m_problem.personName.data(),
                onestepword::centsText(giftCents).data());
    onestepword::appendText(question, text);
    question.append(MMathObject(onestepword::fractionExpression(n, d)));
    onestepword::appendText(question, CString(" of the cost.  How much did the present cost?"));
    onestepword::wrapStory(question);
    setWordProblemAnswer(answer, onestepword::centsText(costCents));
    m_problem.answerValue = costCents / 100.0;
    m_problem.moneyAnswer = 1;
    return true;
}

// The same scheme as buildPresentCost, counted in tenths of a pound: the weight is a multiple of
// d, so the fraction of it is exact. For 3/4 and decimals, h = 31 gives 124 tenths and 93 tenths:
// the story states 9.3 and the answer is 12.4.
bool MOneStepWordProblemsGenerator::buildPackageWeight(MMathList& question, MMathList& answer, int ids[3])
{
    const int kind = decimalRuleKind(current());
    m_problem.numberKind = kind;
    // Follows the kind: whole pounds for integers, tenths for decimals.
    m_problem.roundingStep = kind == 3 ? 1 : 10;
    int n = 0;
    int d = 0;
    if (!drawProperFraction(n, d))
        return false;
    ids[0] = 100 * n + d;
    // The weight is h·e tenths of a pound: whole multiples of d, or of d tenths, up to 100.
    const int e = kind == 3 ? 10 * d : d;
    // e is at most 100, so h has a range of at least 2 to 10.
    const int h = randomInt(2, 1000 / e);
    const long long weightTenths = (long long)h * e;
    ids[1] = int(weightTenths);
    const long long resultTenths = weightTenths / d * n;

    onestepword::appendText(question, CString("If the weight of a package is multiplied by "));
    question.append(MMathObject(onestepword::fractionExpression(n, d)));
    // A result of exactly 1 comes up only with decimals, as when 2/3 of 1.5 pounds is 10 tenths.
    // With integers the result is at least 4 pounds.
    CString text;
    // A weight of exactly 1 takes the singular: "1 pound".
    text.format(" the result is %s %s.  Find the weight of the package.",
                onestepword::valueText(resultTenths / 10.0).data(), resultTenths == 10 ? "pound" : "pounds");
    onestepword::appendText(question, text);
    onestepword::wrapStory(question);
    setWordProblemAnswer(answer, onestepword::valueText(weightTenths / 10.0));
    m_problem.answerValue = weightTenths / 10.0;
    return true;
}

// Both stories share one set of numbers, and left decides whether the rest or the start is asked
// for. With 3/4 and h = 6 there were 24 muffins and 18 were taken, so the answer is 6 or 24.
bool MOneStepWordProblemsGenerator::buildMuffins(MMathList& question, MMathList& answer, int ids[3], bool left)
{
    m_problem.numberKind = 3;
    const char* actor = OneStepWordMuffinActors[randomInt(1, 5) - 1];
    int n = 0;
    int d = 0;
    if (!drawProperFraction(n, d))
        return false;
    ids[0] = 100 * n + d;
    // Keeps the start at 50 muffins or fewer. The largest d is 10, which still leaves 2 to 5 for
    // h.
    const int h = randomInt(2, 50 / d);
    const int m = h * d;
    ids[1] = m;
    // n parts of h muffins each, a whole number without any division.
    const int k = n * h;

    CString text;
    text.format("%s %s of your muffins.  That was ", actor, onestepword::valueText(k).data());
    onestepword::appendText(question, text);
    question.append(MMathObject(onestepword::fractionExpression(n, d)));
    onestepword::appendText(question, CString(left ? " of all of them!  How many are left?"
                                      : " of all of them!  With how many did you start?"));
    onestepword::wrapStory(question);
    setWordProblemAnswer(answer, onestepword::valueText(left ? m - k : m));
    // The random wrong answers start from the muffins at the start in both stories.
    m_problem.answerValue = m;
    // The fraction applied to the muffins taken: offered only as a whole number of muffins.
    const CString takenTimesFraction = k * n % d == 0 ? onestepword::valueText(k * n / d) : CString();
    // The number at the start is a wrong answer only when the rest is asked for; in the other
    // story it is the right one. Of 12 taken at 2/3, 12 * 2 / 3 = 8 can be offered, while 18 at
    // 3/4 would give 13.5 and is left out.
    if (left) {
        m_problem.wrongAnswerTexts[0] = onestepword::valueText(m);
        m_problem.wrongAnswerTexts[1] = takenTimesFraction;
    } else {
        m_problem.wrongAnswerTexts[0] = takenTimesFraction;
    }
    return true;
}

// Multiplies one share by the number of people, which is one more than the number of friends. Five
// friends and $12.50 each give 5 * 1250 + 1250 = 7500, a bill of $75.
bool MOneStepWordProblemsGenerator::buildSharedBill(MMathList& question, MMathList& answer, int ids[3])
{
    const int kind = decimalRuleKind(current());
    m_problem.numberKind = kind;
    MExpression friendsDrawn;
    MExpression shareDrawn;
    randomNumberExpressionWithValue(friendsDrawn, 3, 10, 3, ids[0], false, 0, 0, 0);
    randomNumberExpressionWithValue(shareDrawn, 6, 20, kind, ids[1], true, 0, 0, 2);
    const long long n = onestepword::scaledValue(friendsDrawn, 1);
    const long long s = onestepword::scaledValue(shareDrawn, 100);
    // The added s is the person's own share; n counts the friends only.
    const long long t = n * s + s;
    const CString friends = valueAsDigitsOrWords(friendsDrawn, 80);

    const CString& name = m_problem.personName;
    const char* his = m_problem.possessivePronoun.data();
    CString sentence;
    // The possessive stands after the number in the first wording ("five of his friends") and
    // before it in the second ("his five friends"), so the two calls pass these arguments in
    // opposite order.
    if (randomInt(1, 2) == 1)
        sentence.format("%s and %s of %s friends went out to eat.  They decided to split the bill evenly.  Each person "
                        "paid %s.  What was the total bill?",
                        name.data(), friends.data(), his, onestepword::centsText(s).data());
    else
        sentence.format("At a restaurant, %s and %s %s friends decided to divide the bill evenly.  If each person paid "
                        "%s, then what was the total bill?",
                        name.data(), his, friends.data(), onestepword::centsText(s).data());
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, onestepword::centsText(t));
    m_problem.answerValue = t / 100.0;
    m_problem.moneyAnswer = 1;
    // The bill without the person's own share, $62.50 in the example.
    m_problem.wrongAnswerTexts[0] = onestepword::centsText(t - s);
    // dollarsText is given dollars, so the cents are scaled down before the share is divided by
    // the friends: $12.50 over 5 is $2.50. The friends are drawn from 3 upwards, so the divisor is
    // not zero.
    m_problem.wrongAnswerTexts[1] = onestepword::dollarsText(double(s) / 100.0 / double(n));
    return true;
}

// Two people split the money, so the total is the share doubled, and the share alone goes into
// ids. Each getting $12.50 means $25 was found.
bool MOneStepWordProblemsGenerator::buildFoundMoney(MMathList& question, MMathList& answer, int ids[3])
{
    static const char* const places[] = {"in an envelope", "in a trash can", "under the couch", "buried in a field"};
    const char* place = places[randomInt(1, 4) - 1];
    const int kind = decimalRuleKind(current());
    m_problem.numberKind = kind;
    MExpression shareDrawn;
    randomNumberExpressionWithValue(shareDrawn, 4, 30, kind, ids[0], true, 0, 0, 2);
    const long long s = onestepword::scaledValue(shareDrawn, 100);
    const long long t = s + s;

    CString sentence;
    sentence.format("%s and %s best friend found some money %s.  They split the money evenly, each getting %s.  How "
                    "much money did they find?",
                    m_problem.personName.data(), m_problem.possessivePronoun.data(), place,
                    onestepword::centsText(s).data());
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, onestepword::centsText(t));
    m_problem.answerValue = t / 100.0;
    m_problem.moneyAnswer = 1;
    // One step for two divisions: by 100 from cents to dollars and by 2 for halving the share
    // where it should be doubled. 1250 gives $6.25.
    m_problem.wrongAnswerTexts[0] = onestepword::dollarsText(double(s) / 200.0);
    return true;
}

// Multiplies the area of one plot by the number of workers, as each has a plot of the same size.
// Six workers with plots of 8 by 7 give 6 * 56 = 336. The numbers are integers whatever the
// settings, and all three identity values are used.
bool MOneStepWordProblemsGenerator::buildFieldArea(MMathList& question, MMathList& answer, int ids[3])
{
    m_problem.numberKind = 3;
    static const char* const tasks[] = {"to weed a field by hand", "to seed a field by hand",
                                        "to harvest strawberries from a field", "to harvest potatoes from a field"};
    const char* task = tasks[randomInt(1, 4) - 1];
    const int w = randomInt(4, 10);
    const int a = randomInt(5, 12);
    const int b = randomInt(5, 12);
    ids[0] = w;
    ids[1] = a;
    ids[2] = b;
    // 12 by 7 and 7 by 12 are one problem.
    orderAscending(ids[1], ids[2]);
    // Only the identity values were sorted; a and b keep the order they were drawn in, which is
    // the order the story prints.
    const long area = long(a) * b * w;
    const int units = currentUnits.load();
    // The value 1 gives meters, 0 gives either unit with equal chance, and any other value gives
    // feet.
    const char* unit = units == 1 || (units == 0 && chance(50)) ? "meters" : "feet";
    // The number opens the story, so it needs a capital when it is written as a word.
    const CString workers = capitalizeFirstLetter(numberAsDigitsOrWords(w, 100));

    CString sentence;
    sentence.format("%s workers are hired %s.  Each is given a plot which is %i\u00D7%i %s in size.  What is the total "
                    "area of the field?",
                    workers.data(), task, a, b, unit);
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, longToCString(area));
    m_problem.answerValue = double(area);
    // The workers counted twice: 336 times 6 is 2016.
    m_problem.wrongAnswerTexts[0] = longToCString(area * w);
    return true;
}
