/*
 * Draws an item with a price, applies the markup, discount and tax that are switched on, and asks
 * for the selling price. generateQuestion calls makeProblem, which takes an item from the table
 * through chooseItem and setItem, draws the rates and works out the answer with sellingPrice. The
 * results stay in members, and the wrong answers come from applying the same rates wrongly to the
 * same price. The attempt budget is spent only on those wrong answers, as the problem itself is
 * made without retries.
 */
#include "mmarkupdiscounttaxgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mverticallist.h"
#include "numberfunctions.h"
#include "percenttext.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <cmath>

namespace {

// The bounds are whole dollars; setItem picks its price steps from their difference.
struct MarkupSaleItem
{
    const char* name;
    int lowest;
    int highest;
};

// The array size is fixed by ItemCount, and chooseItem draws over all of it. A row too many does
// not compile, but a row too few leaves an entry with a null name and a range of 0 to 0.
const MarkupSaleItem MarkupSaleItems[MMarkupDiscountTaxGenerator::ItemCount] = {
    {"a sweater", 5, 50},        {"a hat", 2, 40},
    {"a purse", 10, 200},        {"shoes", 20, 150},
    {"a book", 2, 100},          {"pants", 5, 80},
    {"a shirt", 1, 90},          {"a car", 5000, 60000},
    {"a computer", 800, 4000},   {"a cell phone", 50, 250},
    {"a camera", 90, 1000},      {"a comic book", 1, 4},
    {"concert tickets", 80, 200}, {"an MP3 player", 30, 260},
    {"shorts", 4, 60},           {"socks", 3, 30},
    {"a tie", 3, 40},            {"a truck", 4000, 60000},
    {"an SUV", 3000, 60000},     {"a bicycle", 50, 2000},
    {"a motorcycle", 2000, 15000}, {"a CD", 12, 24},
    {"a radio", 10, 80},         {"a jacket", 30, 600},
    {"a calendar", 2, 15},       {"a comb", 1, 4},
    {"an oil change", 15, 40},   {"a computer game", 8, 50},
    {"a telescope", 20, 700},    {"a microscope", 6, 300},
    {"a microphone", 4, 180},    {"a puppy", 30, 400},
    {"a kitten", 30, 250},       {"a parrot", 60, 600},
    {"a goldfish", 1, 8},        {"a lizard", 6, 50},
    {"a pen", 1, 3},             {"a wagon", 9, 300},
    {"a sled", 15, 170},
};

// One stage of a wide range: multiples of step1, step2 or step3 dollars (a step of 0 means half
// dollars) with chances 33 and 50.
double markupStagePrice(int a, int b, int step1, int step2, int step3)
{
    // Integer division rounds both bounds down: 12 to 24 in steps of 5 draws 2 to 4 and gives 10,
    // 15 or 20. The step of 0 has to branch off before that division.
    auto draw = [a, b](int step) -> double {
        if (step == 0)
            return randomInt(2 * a, 2 * b, true) * 0.5;
        return double(randomInt(a / step, b / step, true)) * step;
    };
    // The three steps come out about equally likely: 33%, then half of the remaining 67% each.
    if (chance(33))
        return draw(step1);
    if (chance(50))
        return draw(step2);
    return draw(step3);
}

} // namespace

VELTO_IMPLEMENT_SERIAL(MMarkupDiscountTaxGenerator, "CObject", 1)

MMarkupDiscountTaxGenerator::MMarkupDiscountTaxGenerator()
{
    m_directions = "Find the selling price of each item.";
    m_description = "DESCRIPTION NOT SET";
}

MMarkupDiscountTaxGenerator::~MMarkupDiscountTaxGenerator() = default;

void MMarkupDiscountTaxGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // Stored values are matched to the flags by position, so this order has to stay as it is.
    serializeSettings(ar, ArchiveVersion, {&m_bMultipleChoice, &m_bMarkup, &m_bDiscount, &m_bTax, &m_bUseNames});
}

void MMarkupDiscountTaxGenerator::setItem(const CString& name, int a, int b)
{
    m_itemName = name;
    const int w = b - a;
    // A range exactly 10 wide takes the rule of the narrow ones.
    if (w <= 10) {
        // Narrow ranges use whole dollars, half dollars or steps of 5 cents. For 1 to 4 dollars
        // the last draws 20 to 80 twentieths, which is 1.00 to 4.00.
        if (chance(33))
            m_price = randomInt(a, b, true);
        else if (chance(50))
            m_price = randomInt(2 * a, 2 * b, true) * 0.5;
        else
            m_price = randomInt(20 * a, 20 * b, true) / 20.0;
    } else {
        // Each wider stage draws again and overwrites the price, so the last one that applies wins
        // and the tests must run from narrow to wide. A range of 5000 to 60000 passes all four and
        // ends with a multiple of 1000, 500 or 100.
        m_price = markupStagePrice(a, b, 5, 1, 0);
        if (w > 100)
            m_price = markupStagePrice(a, b, 50, 10, 5);
        if (w > 1000)
            m_price = markupStagePrice(a, b, 500, 100, 50);
        if (w > 10000)
            m_price = markupStagePrice(a, b, 1000, 500, 100);
    }
    // Most whole-dollar prices under 1000 become shop prices: 20 turns into 19.99, 19.95 or 19.50.
    // This can take the price just under the lower bound, as from 1 to 0.99.
    if (m_price == std::floor(m_price) && chance(80) && m_price < 1000.0) {
        if (chance(33))
            m_price -= 0.01;
        else if (chance(50))
            m_price -= 0.05;
        else
            m_price -= 0.50;
    }
}

double MMarkupDiscountTaxGenerator::sellingPrice(double price, double markup, double discount, double tax)
{
    // Rounding, not truncation, brings back the whole numbers: 0.29 * 100 is slightly below 29 in
    // binary floating point.
    const int p = roundToInt(price * 100.0);
    const int M = roundToInt(markup * 100.0);
    const int D = roundToInt(discount * 100.0);
    const int T = roundToInt(tax * 100.0);
    // The divisor is 100 * 100 * 100, one 100 for each percent factor. For 20.00 with 50% markup,
    // 20% discount and 5% tax: 2000 * (150 * 105 * 80) / 1000000 = 2520 cents, or 25.20. A rate of
    // 0 leaves its factor at 100 and changes nothing.
    const int cents = multiplyDivideRounded(p, (100 + M) * (100 + T) * (100 - D), 1000000);
    return roundToSubdivision(cents / 100.0, 100);
}

void MMarkupDiscountTaxGenerator::chooseItem()
{
    const MarkupSaleItem& item = MarkupSaleItems[randomInt(1, ItemCount) - 1];
    setItem(CString(item.name), item.lowest, item.highest);
}

void MMarkupDiscountTaxGenerator::makeProblem(MMathList& math, CString& answer, int* identity)
{
    const MMarkupDiscountTaxSettings& s = current();
    chooseItem();
    // Cleared first so that a modifier now switched off does not keep its rate from the previous
    // problem.
    m_markup = 0.0;
    m_discount = 0.0;
    m_tax = 0.0;
    if (s.m_bMarkup) {
        // 45% of the markups are multiples of 10, 33% multiples of 5 and 22% any whole percent
        // from 5 to 95. The discount below uses the same split but stops at 60.
        if (chance(45))
            m_markup = randomInt(1, 9) * 10;
        else if (chance(60))
            m_markup = randomInt(1, 19) * 5;
        else
            m_markup = randomInt(5, 95);
        m_markup /= 100.0;
    }
    if (s.m_bDiscount) {
        if (chance(45))
            m_discount = randomInt(1, 5) * 10;
        else if (chance(60))
            m_discount = randomInt(1, 12) * 5;
        else
            m_discount = randomInt(5, 60);
        m_discount /= 100.0;
    }
    if (s.m_bTax)
        m_tax = randomInt(1, 6) / 100.0;

    // Cents and whole percents identify the problem. The item name is not among them, so two items
    // with equal price and rates get the same numbers.
    identity[0] = truncateToInt(m_price * 100.0);
    identity[1] = truncateToInt(m_markup * 100.0);
    identity[2] = truncateToInt(m_discount * 100.0);
    identity[3] = truncateToInt(m_tax * 100.0);

    m_sellingPrice = sellingPrice(m_price, m_markup, m_discount, m_tax);

    const CString label = s.m_bMarkup ? "Cost" : "Original price";
    const CString priceText = percenttext::groupedMoney(m_price);
    MVerticalList lines;
    if (s.m_bUseNames)
        lines.appendLine(MMathObject(label + " of " + m_itemName + ": " + priceText));
    else
        lines.appendLine(MMathObject(label + ": " + priceText));
    auto rateLine = [&lines](const char* name, double rate) {
        // Rounding back to a whole percent keeps binary fractions of the rate out of the text.
        lines.appendLine(MMathObject(CString(name) + percenttext::plainNumber(roundToInt(rate * 100.0)) + "%"));
    };
    if (s.m_bMarkup)
        rateLine("Markup: ", m_markup);
    if (s.m_bDiscount)
        rateLine("Discount: ", m_discount);
    if (s.m_bTax)
        rateLine("Tax: ", m_tax);
    math.deleteAll();
    math.append(MMathObject(lines));
    answer = percenttext::groupedMoney(m_sellingPrice);
}

MExpQuestion* MMarkupDiscountTaxGenerator::generateQuestion()
{
    const MMarkupDiscountTaxSettings& s = current();
    m_attempts.restart();
    MMathList math;
    CString answer;
    int identity[4] = {};
    makeProblem(math, answer, identity);

    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], 0, 0);
    question->setPrompt("Find the selling price: ");

    const bool markup = s.m_bMarkup != 0;
    const bool discount = s.m_bDiscount != 0;
    const bool tax = s.m_bTax != 0;
    if (markup && discount && tax)
        m_description = "Markup, Discount, and Tax";
    else if (markup && discount)
        m_description = "Markup and Discount";
    else if (markup && tax)
        m_description = "Markup and Tax";
    else if (markup)
        m_description = "Markup Problems";
    else if (discount && tax)
        m_description = "Discounts and Tax";
    else if (discount)
        m_description = "Discount Problems";
    else if (tax)
        m_description = "Sales Tax Problems";

    question->setQuestionMath(math);
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    // Counts the rounds of this loop only, apart from m_attempts, to decide when the values need
    // extra variation.
    int attempts = 0;
    int index = 1;
    while (index <= 4) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        ++attempts;
        double v = m_price;
        // Treats a modifier in one of four ways: the rate alone, added, taken off, or forgotten.
        // For 20.00 and a 25% discount these give 5, 25, 15 and 20; here 15 is the right answer
        // and is dropped below.
        auto misapply = [&v](bool used, double rate) {
            if (!used)
                return;
            switch (randomInt(1, 4)) {
            case 1:
                v *= rate;
                break;
            case 2:
                v *= 1.0 + rate;
                break;
            case 3:
                v *= 1.0 - rate;
                break;
            default:
                break;
            }
        };
        misapply(markup, m_markup);
        misapply(discount, m_discount);
        misapply(tax, m_tax);
        // A single modifier yields too few different wrong values for four slots. After 20 rounds,
        // or when the price came through unchanged, the value is therefore scaled by a factor
        // between 0.80 and 1.20 in steps of 0.05.
        if (attempts > 20 || nearlyEqual(v, m_price, 4))
            v *= (100.0 + 5.0 * randomInt(-4, 4, true)) / 100.0;
        if (percenttext::withinACent(v, m_sellingPrice))
            continue;
        // A refused value leaves the index alone, so the same slot is tried again next round.
        if (question->setChoice(index, MMathObject(percenttext::groupedMoney(v)), 0))
            ++index;
    }
    question->shuffleChoices(1);
    return question;
}
