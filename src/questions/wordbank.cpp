/*
 * Supplies the random names, units, prices, triples and letters from which word problems are
 * built. Fixed tables hold the vocabulary, and the public functions draw a row with the thread's
 * random source and copy its columns to the caller's variables, so values that belong together
 * come from one row. Draws with a condition first make sure that a fitting value exists, or keep a
 * known one to fall back on, and bound their redraws by MaxRedraws. Unit choices also follow the
 * shared currentUnits setting. Where nothing fits, a function leaves its outputs alone, returns an
 * empty string or reports RandomFailure.
 */
#include "wordbank.h"

#include "randomfunctions.h"
#include "randompickers.h"
#include "textfunctions.h"

#include <cmath>

namespace {

// Redraw loops give up after this many tries and fall back to a value known to fit.
constexpr int MaxRedraws = 10000;

// The flag selects "she" and "her" when true, "he" and "his" when false. Keep the names distinct
// and at least two in number, since the fallback of randomPersonNameOtherThan depends on both.
const WordBankName FirstNames[] = {
    {"Emma", true}, {"Olivia", true}, {"Ava", true}, {"Sophia", true}, {"Isabella", true}, {"Mia", true},
    {"Amelia", true}, {"Harper", true}, {"Evelyn", true}, {"Abigail", true}, {"Emily", true}, {"Ella", true},
    {"Grace", true}, {"Chloe", true}, {"Lily", true}, {"Hannah", true}, {"Zoe", true}, {"Nora", true},
    {"Lucy", true}, {"Anna", true}, {"Sarah", true}, {"Maria", true}, {"Rachel", true}, {"Laura", true},
    {"Megan", true}, {"Jessica", true}, {"Ashley", true}, {"Nicole", true}, {"Kayla", true}, {"Julia", true},
    {"Rosa", true}, {"Aisha", true}, {"Priya", true}, {"Mei", true}, {"Fatima", true}, {"Elena", true},
    {"Sofia", true}, {"Leah", true}, {"Ruby", true}, {"Alice", true}, {"Claire", true}, {"Naomi", true},
    {"Keisha", true}, {"Carmen", true}, {"Yuki", true},
    {"Liam", false}, {"Noah", false}, {"Oliver", false}, {"Elijah", false}, {"James", false}, {"William", false},
    {"Benjamin", false}, {"Lucas", false}, {"Henry", false}, {"Jack", false}, {"Daniel", false}, {"Michael", false},
    {"David", false}, {"Joseph", false}, {"Samuel", false}, {"Matthew", false}, {"Ethan", false}, {"Ryan", false},
    {"Nathan", false}, {"Tyler", false}, {"Kevin", false}, {"Brandon", false}, {"Carlos", false}, {"Diego", false},
    {"Luis", false}, {"Ahmed", false}, {"Omar", false}, {"Raj", false}, {"Arjun", false}, {"Kenji", false},
    {"Wei", false}, {"Andre", false}, {"Marcus", false}, {"Jamal", false}, {"Tomas", false}, {"Peter", false},
    {"Owen", false}, {"Caleb", false}, {"Isaac", false}, {"Aaron", false}, {"Dylan", false},
};

struct Relative
{
    const char* noun;
    const char* subjectPronoun;
    const char* possessivePronoun;
};

// "cousin" has a row for each pronoun, so it comes up twice as often as any other relative.
const Relative Relatives[] = {
    {"father", "he", "his"},
    {"mother", "she", "her"},
    {"cousin", "he", "his"},
    {"cousin", "she", "her"},
    {"aunt", "she", "her"},
    {"uncle", "he", "his"},
    {"grandmother", "she", "her"},
    {"grandfather", "he", "his"},
};

const char* const Weekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};

// Either system first: the metric units, then the imperial ones.
const char* const LengthUnits[] = {"cm", "m", "km", "in", "ft", "yd", "mi"};
// Must match the number of metric units at the front of LengthUnits; the rest of the table counts
// as imperial.
constexpr int MetricLengthUnitCount = 3;

// One larger unit equals factor smaller ones: 1 yd is 3 ft.
struct UnitPair
{
    const char* larger;
    const char* smaller;
    double factor;
};

const UnitPair UnitPairs[] = {{"ft", "in", 12}, {"yd", "ft", 3}, {"cm", "mm", 10}, {"m", "cm", 100}};
// First rows of the two systems in UnitPairs. Each system must keep exactly two adjacent rows,
// because randomUnitPair adds 0 or 1 to these offsets.
constexpr int ImperialPairOffset = 0;
constexpr int MetricPairOffset = 2;

struct Currency
{
    const char* place;
    const char* name;
    const char* plural;
    // Units of the currency for one dollar: at 117.423, ten dollars make 1174.23 Yen. The rates
    // are fixed table values.
    double perDollar;
};

const Currency Currencies[] = {
    {"Europe", "Euro", "Euros", 0.761863},
    {"Japan", "Yen", "Yen", 117.423},
    {"India", "Rupee", "Rupees", 44.17},
    {"South Africa", "Rand", "Rand", 7.36855},
    {"Algeria", "Dinar", "Dinars", 71.2145},
    {"Thailand", "Baht", "Baht", 32.9493},
    {"Turkey", "New Lira", "New Lira", 1.419},
    {"the United Arab Emirates", "Dirham", "Dirhams", 3.67202},
    {"central Africa", "Franc CFA", "Franc CFA", 499.837},
    {"the eastern Caribbean islands", "Eastern Caribbean Dollar", "Eastern Caribbean Dollars", 2.67},
    {"Zambia", "Kwacha", "Kwacha", 4215.0},
    {"Sweden", "Kronor", "Kronor", 7.08712},
    {"South Korea", "Won", "Won", 947.233},
    {"Saudi Arabia", "Riyal", "Riyals", 3.74908},
    {"Russia", "Ruble", "Rubles", 26.229},
    {"Peru", "Nuevo Sole", "Nuevos Soles", 3.1847},
    {"Mexico", "Peso", "Pesos", 11.137},
    {"Kenya", "Shilling", "Shillings", 69.651},
    {"Switzerland", "Franc", "Francs", 1.22915},
    {"Albania", "Leke", "Leke", 95.5595},
    {"Argentina", "Peso", "Pesos", 3.1038},
    {"Croatia", "Kuna", "Kuna", 5.60488},
    {"Hungary", "Forint", "Forint", 191.207},
    {"Iceland", "Kronur", "Kronur", 67.1601},
    {"Indonesia", "Rupiah", "Rupiahs", 9212.18},
    {"Jordan", "Dinar", "Dinars", 0.708497},
    {"Malaysia", "Ringgit", "Ringgits", 3.50729},
    {"Oman", "Rial", "Rials", 0.385},
    {"the Philippines", "Peso", "Pesos", 48.4125},
    {"Poland", "Zlotych", "Zlotych", 2.95112},
    {"Moldova", "Lei", "Lei", 12.715},
    {"Tajikistan", "Somoni", "Somoni", 3.2138},
    {"Western Samoa", "Tala", "Tala", 2.75482},
    {"Uganda", "Shilling", "Shillings", 1760.0},
    {"Tonga", "Pa'anga", "Pa'anga", 2.06186},
    {"Egypt", "Pound", "Pounds", 5.70338},
    {"China", "Yuan", "Yuan", 7.739},
    {"Angola", "Kwanza", "Kwanza", 79.7649},
    {"Bolivia", "Boliviano", "Bolivianos", 7.9962},
    {"Kuwait", "Dinar", "Dinars", 0.28908},
};

// One article in two wordings, each with its plural: the full description ("bag of potatoes") and
// the short word for counting or pricing it ("bag"). The price is for a single one.
struct GroceryItem
{
    const char* item;
    const char* plural;
    const char* unit;
    const char* units;
    double price;
};

const GroceryItem GroceryItems[] = {
    {"banana", "bananas", "banana", "bananas", 0.29},
    {"bag of potatoes", "bags of potatoes", "bag", "bags", 1.49},
    {"turnip", "turnips", "turnip", "turnips", 0.49},
    {"package of strawberries", "packages of strawberries", "package", "packages", 2.89},
    {"avocado", "avocados", "avocado", "avocados", 1.49},
    {"bunch of asparagus", "bunches of asparagus", "bunch", "bunches", 2.49},
    {"head of cabbage", "heads of cabbage", "head", "heads", 0.89},
    {"bag of carrots", "bags of carrots", "bag", "bags", 3.39},
    {"mango", "mangos", "mango", "mangos", 0.89},
    {"cantaloupe", "cantaloupes", "cantaloupe", "cantaloupes", 2.49},
    {"seedless watermelon", "seedless watermelons", "watermelon", "watermelons", 1.89},
    {"nectarine", "nectarines", "nectarine", "nectarines", 0.79},
    {"bag of yellow onions", "bags of yellow onions", "bag", "bags", 1.89},
    {"peach", "peaches", "peach", "peaches", 0.69},
    {"plum", "plums", "plum", "plums", 0.79},
    {"red potato", "red potatoes", "potato", "potatoes", 0.45},
    {"yellow potato", "yellow potatoes", "potato", "potatoes", 0.45},
    {"Fuji apple", "Fuji apples", "apple", "apples", 0.69},
    {"blood orange", "blood oranges", "orange", "oranges", 0.99},
    {"red pear", "red pears", "pear", "pears", 0.99},
    {"bag of radishes", "bags of radishes", "bag", "bags", 1.99},
    {"honey tangerine", "honey tangerines", "tangerine", "tangerines", 0.69},
    {"package of blackberries", "packages of blackberries", "package", "packages", 2.99},
    {"package of blueberries", "packages of blueberries", "package", "packages", 2.99},
    {"package of raspberries", "packages of raspberries", "package", "packages", 2.99},
    {"bunch of seedless black grapes", "bunches of seedless black grapes", "bunch", "bunches", 2.49},
    {"bunch of seedless green grapes", "bunches of seedless green grapes", "bunch", "bunches", 2.49},
    {"bunch of seedless red grapes", "bunches of seedless red grapes", "bunch", "bunches", 2.49},
    {"honeydew melon", "honeydew melons", "honeydew", "honeydews", 3.99},
    {"golden delicious apple", "golden delicious apples", "apple", "apples", 0.59},
    {"fruit basket", "fruit baskets", "basket", "baskets", 29.99},
    {"fruit platter", "fruit platters", "platter", "platters", 19.99},
    {"kiwi fruit", "kiwi fruit", "kiwi", "kiwi", 0.50},
    {"lemon", "lemons", "lemon", "lemons", 0.50},
    {"lime", "limes", "lime", "limes", 0.33},
    {"papaya", "papayas", "papaya", "papayas", 2.99},
    {"Anjou pear", "Anjou pears", "pear", "pears", 0.79},
    {"Bosc pear", "Bosc pears", "pear", "pears", 0.79},
    {"pineapple", "pineapples", "pineapple", "pineapples", 3.99},
    {"can of pineapple chunks", "cans of pineapple chunks", "can", "cans", 1.69},
    {"plantain", "plantains", "plantain", "plantains", 0.49},
    {"star fruit", "star fruit", "star fruit", "star fruit", 1.99},
    {"package of cherry tomatoes", "packages of cherry tomatoes", "package", "packages", 2.99},
    {"package of grape tomatoes", "packages of grape tomatoes", "package", "packages", 2.50},
    {"jar of sun-dried tomatoes", "jars of sun-dried tomatoes", "jar", "jars", 4.49},
    {"tub of dried blueberries", "tubs of dried blueberries", "tub", "tubs", 7.99},
    {"container of dried cherries", "containers of dried cherries", "container", "containers", 6.99},
    {"tub of dried cranberries", "tubs of dried cranberries", "tub", "tubs", 3.99},
    {"package of fresh chives", "packages of fresh chives", "package", "packages", 1.99},
    {"bunch of fennel", "bunches of fennel", "bunch", "bunches", 2.29},
    {"bulb of garlic", "bulbs of garlic", "bulb", "bulbs", 0.39},
    {"bulb of elephant garlic", "bulbs of elephant garlic", "bulb", "bulbs", 1.99},
    {"bulb of jumbo garlic", "bulbs of jumbo garlic", "bulb", "bulbs", 0.99},
    {"package of basil", "packages of basil", "package", "packages", 2.99},
    {"bunch of cilantro", "bunches of cilantro", "bunch", "bunches", 1.59},
    {"package of shallots", "packages of shallots", "package", "packages", 3.99},
    {"jar of crushed ginger", "jars of crushed ginger", "jar", "jars", 1.99},
};

// Something for sale with its price range in whole dollars, both ends included. The name brings
// its own article where it needs one, as in "a hat" but "shoes", so a sentence should not add
// another.
struct SaleItem
{
    const char* name;
    int lowest;
    int highest;
};

const SaleItem SaleItems[] = {
    {"a sweater", 5, 50},
    {"a hat", 2, 40},
    {"a purse", 10, 200},
    {"shoes", 20, 150},
    {"a book", 2, 100},
    {"pants", 5, 80},
    {"a shirt", 1, 90},
    {"a car", 5000, 60000},
    {"a computer", 800, 4000},
    {"a cell phone", 50, 250},
    {"a camera", 90, 1000},
    {"a comic book", 1, 4},
    {"concert tickets", 80, 200},
    {"an MP3 player", 30, 260},
    {"shorts", 4, 60},
    {"socks", 3, 30},
    {"a tie", 3, 40},
    {"a truck", 4000, 60000},
    {"an SUV", 3000, 60000},
    {"a bicycle", 50, 2000},
    {"a motorcycle", 2000, 15000},
    {"a CD", 12, 24},
    {"a radio", 10, 80},
    {"a jacket", 30, 600},
    {"a calendar", 2, 15},
    {"a comb", 1, 4},
    {"an oil change", 15, 40},
    {"a computer game", 8, 50},
    {"a telescope", 20, 700},
    {"a microscope", 6, 300},
    {"a microphone", 4, 180},
    {"a puppy", 30, 400},
    {"a kitten", 30, 250},
    {"a parrot", 60, 600},
    {"a goldfish", 1, 8},
    {"a lizard", 6, 50},
    {"a pen", 1, 3},
    {"a wagon", 9, 300},
    {"a sled", 15, 170},
};

// Rows are ordered by the shorter leg, not by the hypotenuse (25 comes before 17), so a search by
// hypotenuse has to look at the whole table.
const PythagoreanTriple PythagoreanTriples[] = {
    {3, 4, 5}, {5, 12, 13}, {7, 24, 25}, {8, 15, 17}, {9, 40, 41}, {11, 60, 61},
    {12, 35, 37}, {13, 84, 85}, {15, 112, 113}, {16, 63, 65}, {17, 144, 145}, {19, 180, 181},
    {20, 21, 29}, {20, 99, 101}, {21, 220, 221}, {23, 264, 265}, {24, 143, 145}, {25, 312, 313},
    {27, 364, 365}, {28, 45, 53}, {28, 195, 197}, {29, 420, 421}, {31, 480, 481}, {32, 255, 257},
    {33, 56, 65}, {33, 544, 545}, {35, 612, 613}, {36, 77, 85}, {36, 323, 325}, {37, 684, 685},
    {39, 80, 89}, {39, 760, 761}, {40, 399, 401}, {41, 840, 841}, {43, 924, 925}, {44, 117, 125},
    {44, 483, 485}, {48, 55, 73}, {48, 575, 577}, {51, 140, 149}, {52, 165, 173}, {52, 675, 677},
    {56, 783, 785}, {57, 176, 185}, {60, 91, 109}, {60, 221, 229}, {60, 899, 901}, {65, 72, 97},
};

// Takes the array by reference, so the length comes from its type and follows the table when rows
// are added; a plain pointer would not compile here.
template <typename T, int N>
constexpr int rowCount(const T (&)[N])
{
    return N;
}

// Each row has the same weight, so a value listed in several rows is drawn more often.
template <typename T, int N>
const T& randomRow(const T (&table)[N])
{
    return table[threadRand() % N];
}

// 1 stands for metric and 2 for imperial; callers treat other values as no preference. Relaxed
// order is enough because the setting is read on its own and no other data depends on it. Callers
// read it once per draw, so a change made meanwhile cannot mix two systems in one result.
int unitsPreference()
{
    return currentUnits.load(std::memory_order_relaxed);
}

// A maxPrice of zero or less means no limit. The top of the range is compared, so that any price
// within it respects the limit: at 50 the sweater (5 to 50) fits, but the purse (10 to 200) does
// not, although it can cost less.
bool saleItemFits(const SaleItem& item, int maxPrice)
{
    return maxPrice <= 0 || item.highest <= maxPrice;
}

// Row of the goods drawn for maxPrice; -1 when no goods are that cheap.
int randomSaleRow(int maxPrice)
{
    // Finding the first fitting row up front shows whether redrawing can succeed at all and
    // provides the fallback. With a limit of 3 only "a pen" fits; with a limit of 2 nothing does.
    int firstFit = -1;
    for (int row = 0; row < rowCount(SaleItems) && firstFit < 0; ++row) {
        if (saleItemFits(SaleItems[row], maxPrice))
            firstFit = row;
    }
    if (firstFit < 0)
        return -1;
    // Redrawing over the whole table gives every fitting row the same chance.
    for (int tries = 0; tries < MaxRedraws; ++tries) {
        const int row = threadRand() % rowCount(SaleItems);
        if (saleItemFits(SaleItems[row], maxPrice))
            return row;
    }
    return firstFit;
}

// A whole number of cents from lowest to highest dollars, evenly over the whole range.
double randomPriceInCents(int lowest, int highest)
{
    // Drawing whole cents as integers avoids fractions of a cent: 1 to 3 dollars becomes 100 to
    // 300, then 1.00 to 3.00. The highest table price, 60000 dollars, makes 6000000 cents and fits
    // in an int.
    return double(randomIntFullSpan(lowest * 100, highest * 100)) / 100.0;
}

// Whole dollars; a fraction of 0.499999 or more rounds up.
double roundedToDollars(double price)
{
    // 12.49 gives 12 and 12.5 gives 13. The threshold just under one half also rounds up a half
    // that floating point holds slightly too low.
    double whole = std::floor(price);
    if (price - whole >= 0.499999)
        whole += 1;
    return whole;
}

// Consecutive capitals: start 2 and count 3 give "CDE". The sum of start and count must not exceed
// 26, or the run would leave the alphabet.
CString letterRun(int start, int count)
{
    CString run;
    for (int i = 0; i < count; ++i)
        run += char('A' + start + i);
    return run;
}

// Joining the run and the excluded letters turns the overlap test into a search for a repeat:
// "CDE" with "XD" has two Ds and is refused. Letters within a run always differ, so a repeat
// involves the excluded text. The letter O is barred in any case.
bool isAdmissibleRun(const CString& run, const CString& excluded)
{
    return run.indexOfChar('O') < 0 && !hasRepeatedCharacter(run + excluded);
}

} // namespace

// The span refers to the static table, so it stays valid for the whole run of the program and
// nothing needs to be freed.
std::span<const WordBankName> firstNameTable()
{
    return FirstNames;
}

std::span<const PythagoreanTriple> pythagoreanTripleTable()
{
    return PythagoreanTriples;
}

// Name and pronouns come from the same row and therefore agree.
void randomPersonName(CString& name, CString& subjectPronoun, CString& possessivePronoun)
{
    const WordBankName& row = randomRow(FirstNames);
    name = row.name;
    subjectPronoun = row.usesShe ? "she" : "he";
    possessivePronoun = row.usesShe ? "her" : "his";
}

// The comparison is exact, including case. The pronouns of the drawn name are dropped, so this
// suits only callers that need the name alone.
CString randomPersonNameOtherThan(const CString& avoid)
{
    CString name, subjectPronoun, possessivePronoun;
    for (int tries = 0; tries < MaxRedraws; ++tries) {
        randomPersonName(name, subjectPronoun, possessivePronoun);
        if (name != avoid)
            return name;
    }
    // The names are distinct, so one of the first two differs.
    return avoid == FirstNames[0].name ? CString(FirstNames[1].name) : CString(FirstNames[0].name);
}

// The pronouns must be used together with the noun, since "cousin" alone does not tell which of
// its two rows was drawn.
void randomRelative(CString& relative, CString& subjectPronoun, CString& possessivePronoun)
{
    const Relative& row = randomRow(Relatives);
    relative = row.noun;
    subjectPronoun = row.subjectPronoun;
    possessivePronoun = row.possessivePronoun;
}

CString randomWeekday()
{
    return CString(randomRow(Weekdays));
}

CString randomLengthUnit()
{
    // Metric draws use indexes 0 to 2. Imperial draws add 0 to 3 to the metric count, which gives
    // "in", "ft", "yd" or "mi".
    switch (unitsPreference()) {
    case 1:
        return CString(LengthUnits[threadRand() % MetricLengthUnitCount]);
    case 2: {
        const int imperialCount = rowCount(LengthUnits) - MetricLengthUnitCount;
        return CString(LengthUnits[MetricLengthUnitCount + threadRand() % imperialCount]);
    }
    default:
        return CString(randomRow(LengthUnits));
    }
}

void randomUnitPair(CString& larger, CString& smaller, double& factor)
{
    int row;
    switch (unitsPreference()) {
    case 1:
        // Rows 2 and 3, the cm/mm and m/cm pairs; the imperial case takes rows 0 and 1 in the same
        // way.
        row = MetricPairOffset + threadRand() % 2;
        break;
    case 2:
        row = ImperialPairOffset + threadRand() % 2;
        break;
    default:
        row = threadRand() % rowCount(UnitPairs);
        break;
    }
    larger = UnitPairs[row].larger;
    smaller = UnitPairs[row].smaller;
    factor = UnitPairs[row].factor;
}

// The currency name alone does not settle the rate: "Peso" occurs with 11.137 for Mexico and
// 3.1038 for Argentina, so place and rate have to stay together.
void randomCurrency(CString& place, CString& currency, CString& plural, double& rate)
{
    const Currency& row = randomRow(Currencies);
    place = row.place;
    currency = row.name;
    plural = row.plural;
    rate = row.perDollar;
}

void randomGroceryItem(CString& item, CString& plural, CString& unit, CString& units, double& price)
{
    const GroceryItem& row = randomRow(GroceryItems);
    item = row.item;
    plural = row.plural;
    unit = row.unit;
    units = row.units;
    price = row.price;
}

void randomSaleItem(CString& name, int& lowest, int& highest, int maxPrice)
{
    const int row = randomSaleRow(maxPrice);
    // With no fitting goods the outputs keep their old values, so a caller that passes a limit
    // should set them beforehand.
    if (row < 0)
        return;
    name = SaleItems[row].name;
    lowest = SaleItems[row].lowest;
    highest = SaleItems[row].highest;
}

// Draws goods and then a price in their range. Kind 1 refuses whole-dollar prices, kind 3 rounds
// to whole dollars, and other kinds take the first candidate; cents selects which price function
// draws it.
void randomSalePrice(CString& name, double& price, int kind, int maxPrice, int cents)
{
    // Set first, so that each exit without a price reports the failure. If only the redraws run
    // out, name has already been replaced, so callers should test price and not name.
    price = RandomFailure;
    const int row = randomSaleRow(maxPrice);
    if (row < 0)
        return;
    const SaleItem& item = SaleItems[row];
    name = item.name;
    for (int tries = 0; tries < MaxRedraws; ++tries) {
        double candidate =
            cents ? randomPriceInCents(item.lowest, item.highest) : randomPrice(item.lowest, item.highest);
        if (kind == 3) {
            // The limit is checked after rounding, because the rounded figure is the one handed
            // out.
            candidate = roundedToDollars(candidate);
            if (candidate > 0 && (maxPrice <= 0 || candidate <= maxPrice)) {
                price = candidate;
                return;
            }
        } else if (kind != 1 || candidate != std::trunc(candidate)) {
            // For kind 1 this is reached only when truncation changes the candidate: 12.00 is
            // drawn again, 12.35 is kept.
            price = candidate;
            return;
        }
    }
}

// Picks evenly among the triples within the limit by counting them and then walking to the chosen
// one. For a limit of 17 three rows fit; choosing the third passes over 7, 24, 25 and gives 8, 15,
// 17.
void randomPythagoreanTriple(int& shorterLeg, int& longerLeg, int& hypotenuse, int limit)
{
    // The hypotenuse is the largest of the three.
    int count = 0;
    for (const PythagoreanTriple& triple : PythagoreanTriples)
        count += triple.hypotenuse <= limit ? 1 : 0;
    // A limit below 5, the smallest hypotenuse in the table, leaves the outputs unchanged.
    if (count == 0)
        return;
    // A single candidate uses no random number, so the thread's sequence does not advance.
    const int chosen = count == 1 ? 1 : 1 + threadRand() % count;
    int seen = 0;
    for (const PythagoreanTriple& triple : PythagoreanTriples) {
        // The order of the tests matters: seen may grow only for rows within the limit, or it
        // would not match the count above.
        if (triple.hypotenuse <= limit && ++seen == chosen) {
            shorterLeg = triple.shorterLeg;
            longerLeg = triple.longerLeg;
            hypotenuse = triple.hypotenuse;
            return;
        }
    }
}

// Returns consecutive capitals, sometimes reversed, that avoid O and the excluded letters, or an
// empty string when there are none. As O is barred, the longest possible run is A to N, so counts
// from 15 to 25 also end up empty.
CString randomLetterRun(int count, const CString& excluded)
{
    if (count < 1 || count > 25)
        return CString();
    // Runs are in capitals, so a lowercase excluded letter would otherwise go unnoticed.
    CString upperExcluded(excluded);
    upperExcluded.toUpperAscii();

    // Number of starts that keep the run inside the alphabet: for count 3 there are 24, from 0
    // ("ABC") to 23 ("XYZ").
    const int starts = 27 - count;
    int firstAdmissible = -1;
    for (int s = 0; s < starts && firstAdmissible < 0; ++s) {
        if (isAdmissibleRun(letterRun(s, count), upperExcluded))
            firstAdmissible = s;
    }
    if (firstAdmissible < 0)
        return CString();

    CString run;
    int tries = 0;
    do {
        run = letterRun(threadRand() % starts, count);
    } while (!isAdmissibleRun(run, upperExcluded) && ++tries < MaxRedraws);
    // The loop can also end because the tries ran out, so the last run is tested again before it
    // is used.
    if (!isAdmissibleRun(run, upperExcluded))
        run = letterRun(firstAdmissible, count);

    // Three times in ten the run is turned round, "CDE" into "EDC"; this adds no letters, so the
    // run stays admissible.
    if (threadRand() % 100 < 30) {
        CString reversed;
        for (int i = run.length() - 1; i >= 0; --i)
            reversed += run.charAt(i);
        run = reversed;
    }
    return run;
}

// Removes one item of a comma-separated list but never the first or the last; a list with fewer
// than three items comes back unchanged.
CString dropRandomInnerItem(const CString& text)
{
    int commas = 0;
    for (int i = 0; i < text.length(); ++i)
        commas += text.charAt(i) == ',' ? 1 : 0;
    if (commas < 2)
        return text;

    // Three commas allow item 1 or 2. With two commas there is only one inner item, and no random
    // number is drawn.
    const int item = commas == 2 ? 1 : 1 + threadRand() % (commas - 1);
    // The item starts after the item-th comma and ends with the comma after it.
    int start = -1;
    // Starting from -1 makes the first search begin at index 0.
    for (int seen = 0; seen < item; ++seen)
        start = text.indexOfChar(',', start + 1);
    const int end = text.indexOfChar(',', start + 1);
    CString result(text);
    // Removes the item with the comma after it and keeps the one before. In "a,b,c,d" with item 2,
    // start is 3 and end is 5, so "c," goes and "a,b,d" remains.
    result.removeRange(start + 1, end - start);
    return result;
}
