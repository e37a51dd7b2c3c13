// The three kinds of similar-figure word problems (shadow, scale model, map) and their word tables.

#include "msimilarfigurewordproblemsgenerator.h"

#include "mmathlist.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "textfunctions.h"
#include "wordproblemsteps.h"

#include <algorithm>
#include <cmath>

namespace {

// One object that can cast a shadow, with the whole-number range its height is drawn from. The
// imperial office building draws 2 to 25 with a multiple of 12, so it stands 24 to 300 ft tall in
// steps of 12.
struct SimilarShadowRow
{
    const char* noun;
    const char* withArticle;
    int lowest;
    int highest;
    // Heights are this multiple of a draw from lowest to highest (0: the draw itself).
    int multiple;
};

// Metres.
const SimilarShadowRow SimilarMetricShadows[] = {
    {"tree", "a tree", 5, 30, 0},
    {"tower", "a tower", 10, 65, 0},
    {"lighthouse", "a lighthouse", 10, 16, 0},
    {"statue", "a statue", 5, 15, 0},
    {"ladder", "a ladder", 6, 13, 0},
    {"office building", "an office building", 2, 25, 4},
    {"roller coaster", "a roller coaster", 5, 140, 0},
};

// Feet.
const SimilarShadowRow SimilarImperialShadows[] = {
    {"baby giraffe", "a baby giraffe", 5, 8, 0},
    {"adult giraffe", "an adult giraffe", 14, 18, 0},
    {"baby elephant", "a baby elephant", 3, 5, 0},
    {"adult elephant", "an adult elephant", 8, 11, 0},
    {"man", "a man", 5, 7, 0},
    {"woman", "a woman", 5, 6, 0},
    {"flagpole", "a flagpole", 15, 60, 0},
    {"tree", "a tree", 6, 80, 0},
    {"tower", "a tower", 30, 200, 0},
    {"lighthouse", "a lighthouse", 30, 50, 0},
    {"petrified stump", "a petrified stump", 4, 8, 0},
    {"statue", "a statue", 10, 18, 0},
    {"globe", "a globe", 1, 3, 0},
    {"telephone booth", "a telephone booth", 7, 9, 0},
    {"bird bath", "a bird bath", 3, 5, 0},
    {"ladder", "a ladder", 6, 40, 0},
    {"tent", "a tent", 4, 10, 0},
    {"cardboard box", "a cardboard box", 1, 8, 0},
    {"lawn ornament", "a lawn ornament", 1, 6, 0},
    {"car", "a car", 3, 7, 0},
    {"office building", "an office building", 2, 25, 12},
    {"roller coaster", "a roller coaster", 15, 456, 0},
};

// One object together with the dimension a problem gives or asks for. A noun may stand in several
// rows, as statue does once for tall and once for wide with different ranges, so noun, dimension
// and measure have to come from the same row.
struct SimilarModelRow
{
    const char* noun;
    const char* dimension;
    int lowest;
    int highest;
};

// Real measures in feet; the long train stands twice.
const SimilarModelRow SimilarModelObjects[] = {
    {"statue", "tall", 3, 30},      {"tree", "tall", 8, 200},         {"statue", "wide", 3, 10},
    {"house", "tall", 12, 80},      {"building", "tall", 12, 1500},   {"tunnel", "long", 20, 160000},
    {"house", "wide", 16, 60},      {"plane", "long", 25, 180},       {"plane", "tall", 5, 56},
    {"train", "long", 25, 5280},    {"train", "long", 25, 5280},      {"train", "tall", 10, 25},
    {"satellite", "wide", 8, 60},   {"car", "long", 10, 22},          {"motorcycle", "long", 6, 10},
    {"giraffe", "tall", 6, 18},     {"rocket", "tall", 6, 80},        {"power plant", "tall", 20, 100},
    {"igloo", "wide", 6, 16},       {"submarine", "long", 8, 200},
};

// randomCityName draws by position from 1 to 28, so the bound there must change together with the
// number of names here.
const char* const SimilarCityNames[] = {
    "Smithville", "Johnstown",  "Yorkshire", "Rockville", "Rivertown",   "Abbots Rise", "Riverside",
    "Mount Pleasant", "Georgetown", "Midway", "Fairview", "Oak Grove",   "Franklin",    "Centerville",
    "Greenwood",  "Salem",      "Union",     "Clinton",   "Madison",     "Clayton",     "Marion",
    "San Jose",   "Santa Cruz", "Victoria",  "Kumba",     "Brisbane",    "Milton",      "Sun Valley",
};

// Wrong values at or above a million are not offered.
constexpr double SimilarWrongLimit = 1000000.0;

} // namespace

void MSimilarFigureWordProblemsGenerator::randomShadowObject(bool metric, CString& noun, CString& withArticle,
                                                             double& height)
{
    // The bounds 7 and 22 are the row counts of the two tables. A row added without raising its
    // bound would never be drawn, and a row removed without lowering it would let the index run
    // past the end.
    const SimilarShadowRow& row =
        metric ? SimilarMetricShadows[randomInt(1, 7) - 1] : SimilarImperialShadows[randomInt(1, 22) - 1];
    noun = row.noun;
    withArticle = row.withArticle;
    const int drawn = randomInt(row.lowest, row.highest);
    height = row.multiple ? row.multiple * drawn : drawn;
}

void MSimilarFigureWordProblemsGenerator::randomScaleModelObject(CString& noun, CString& dimension, double& measure)
{
    // The bound 20 is the row count and has to follow the table. The repeated train row counts as
    // two of the 20, which doubles its share of the draws.
    const SimilarModelRow& row = SimilarModelObjects[randomInt(1, 20) - 1];
    noun = row.noun;
    dimension = row.dimension;
    measure = randomInt(row.lowest, row.highest);
}

CString MSimilarFigureWordProblemsGenerator::randomCityName()
{
    return CString(SimilarCityNames[randomInt(1, 28) - 1]);
}

// Draws two different objects and one factor that turns both heights into shadows, as under the
// same sun. The sentence then shows three of the four lengths and asks for the fourth, either the
// second shadow or the second height. Returns false as soon as the budget is used up, with
// question and answer still unset.
bool MSimilarFigureWordProblemsGenerator::buildShadowProblem(MMathList& question, MMathList& answer, int ints[4])
{
    const MSimilarFigureWordProblemsSettings& st = current();
    const bool decimals = st.m_bUseDecimals != 0;
    const int step = decimals ? 10 : 1;
    m_problem.numberKind = decimals ? 1 : 3;
    m_problem.roundingStep = step;
    // The floor of 10 keeps least at 1 or more, so a height of 0 can never pass the range test
    // below. With a limit of 50, heights from 5 to 50 are accepted.
    const int most = std::max(maxWordProblemValue(), 10);
    const int least = most / 10;
    const int units = currentUnits.load();
    const bool metric = units == 1 || (units == 0 && chance(20));
    const CString unit = metric ? "m" : "ft";
    m_problem.choiceSuffix = CString(" ") + unit;

    CString noun1;
    CString noun2;
    CString article1;
    CString article2;
    double h1 = 0.0;
    double h2 = 0.0;
    double factor = 1.0;
    double t1 = 0.0;
    double t2 = 0.0;
    // The outer loop starts again from new objects when a rounded shadow comes out equal to its
    // object's height; the inner one looks for a usable pair of objects.
    for (;;) {
        if (!m_attempts.next())
            return false;
        int g = 1;
        for (;;) {
            if (!m_attempts.next())
                return false;
            randomShadowObject(metric, noun1, article1, h1);
            randomShadowObject(metric, noun2, article2, h2);
            // Whole-number problems need heights with a common divisor above 1, because the factor
            // is built as a fraction over it. Heights 12 and 18 give g = 6, while 7 and 12 give 1
            // and are drawn again.
            if (!decimals)
                g = greatestCommonDivisor(roundToInt(h1), roundToInt(h2));
            if (noun1 != noun2 && h1 != h2 && (decimals || g != 1) && h1 <= most && h2 <= most && h1 >= least
                && h2 >= least)
                break;
        }
        if (decimals) {
            // The shift of up to half a unit comes after the range test, so a height may end
            // slightly outside least to most. As heights start at 1 or more, they stay at 0.5 or
            // above, and the divisions by h1 further down never meet zero.
            h1 = h1 + randomInt(-5, 5) / 10.0;
            h2 = h2 + randomInt(-5, 5) / 10.0;
            // A shadow shorter than the object, or longer.
            if (chance(40))
                factor = 1 - randomInt(1, 6) / 10.0;
            else
                factor = randomInt(12, 60) / 10.0;
        } else {
            // k / g times heights that g divides gives whole shadows.
            const int w1 = roundToInt(h1);
            const int w2 = roundToInt(h2);
            // k equal to g would make the factor 1 and each shadow as long as its object. The
            // divisions by g are exact: with heights 12 and 18, g = 6 and k = 4, the shadows are 8
            // and 12. The loop can always be satisfied, since k = 1 passes whenever g is at least
            // 2 and the heights are within most.
            int k = 0;
            do {
                if (!m_attempts.next())
                    return false;
                k = randomInt(1, 4 * g);
            } while (k == g || k * w1 / g > most || k * w2 / g > most);
            // The cast matters: integer division would turn 4 / 6 into 0 and wipe out both
            // shadows.
            factor = double(k) / g;
        }
        t1 = roundToSubdivision(factor * h1, step);
        t2 = roundToSubdivision(factor * h2, step);
        // A shadow equal to its height would put the same number in the problem twice and give the
        // answer away. In whole-number mode the test on k has already ruled this out, so the check
        // is there for rounded decimals.
        if (!nearlyEqual(t1, h1) && !nearlyEqual(t2, h2))
            break;
    }

    // The pronouns stand for the second object, the one being asked about. Only the man and woman
    // rows, both in the imperial table, need something other than the neutral forms.
    CString possessive = "its";
    CString subject = "it";
    if (noun2 == "man") {
        possessive = "his";
        subject = "he";
    } else if (noun2 == "woman") {
        possessive = "her";
        subject = "she";
    }
    // The identity takes the heights and the factor in thousandths, so a factor of 4 / 6 is kept
    // as 667. It is filled before a branch below replaces t2 or h2, and therefore describes the
    // drawn values; the fourth int tells which length is asked for.
    ints[0] = roundToInt(h1 * 1000);
    ints[1] = roundToInt(h2 * 1000);
    ints[2] = roundToInt(factor * 1000);

    // u points into unit's own buffer, so unit must stay alive and unchanged until the last format
    // call.
    const char* u = unit.data();
    const CString capitalized = capitalizeFirstLetter(article1);
    CString sentence;
    double key = 0.0;
    if (chance(50)) {
        ints[3] = 1;
        // The key is worked out again from the rounded numbers in the sentence, not from the
        // hidden factor, so that a student's own calculation reaches it. With heights 1.4 and 10.3
        // and a factor of 0.7, the printed shadow is 1 and the answer is 10.3 / 1.4, or 7.4, where
        // the factor itself would give 7.2.
        t2 = roundToSubdivision(t1 * h2 / h1, step);
        switch (randomInt(1, 3)) {
        case 1:
            sentence.format("A %g %s tall %s standing next to %s casts a %g %s shadow.  If the %s is %g %s tall, then "
                            "how long is %s shadow?",
                            h1, u, noun1.data(), article2.data(), t1, u, noun2.data(), h2, u, possessive.data());
            break;
        case 2:
            sentence.format("If a %g %s tall %s casts a %g %s long shadow, then how long is the shadow that a %g %s "
                            "tall %s casts?",
                            h1, u, noun1.data(), t1, u, h2, u, noun2.data());
            break;
        default:
            sentence.format("%s that is %g %s tall casts a shadow that is %g %s long.  Find the length of the shadow "
                            "that a %g %s %s casts.",
                            capitalized.data(), h1, u, t1, u, h2, u, noun2.data());
            break;
        }
        key = t2;
    } else {
        ints[3] = 2;
        // The drawn height is replaced by the one that follows from the printed shadows. In the
        // case of heights 1.4 and 10.3 with shadows 1 and 7.2, the answer becomes 10.1 and the
        // drawn 10.3 is dropped.
        h2 = roundToSubdivision(t2 * h1 / t1, step);
        switch (randomInt(1, 3)) {
        case 1:
            sentence.format("A %g %s tall %s standing next to %s casts a %g %s shadow.  If the %s casts a shadow that "
                            "is %g %s long, then how tall is %s?",
                            h1, u, noun1.data(), article2.data(), t1, u, noun2.data(), t2, u, subject.data());
            break;
        case 2:
            sentence.format("If a %g %s tall %s casts a %g %s long shadow, then how tall is %s that casts a %g %s "
                            "shadow?",
                            h1, u, noun1.data(), t1, u, article2.data(), t2, u);
            break;
        default:
            sentence.format("%s that is %g %s tall casts a shadow that is %g %s long.  Find the height of %s that "
                            "casts a %g %s shadow.",
                            capitalized.data(), h1, u, t1, u, article2.data(), t2, u);
            break;
        }
        key = h2;
    }
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, wordProblemValueText(key, m_problem.choiceSuffix));
    m_problem.answerValue = key;
    // The shadow factor applied the wrong way or to the wrong length.
    const double mistakes[] = {h1 / factor, t1 * factor, h2 / factor};
    // For heights 12 and 18 with shadows 8 and 12 and the second shadow asked for, the key is 12
    // and the three wrong values are 18, 5 (from 5.33) and 27.
    for (int i = 0; i < 3; ++i)
        m_problem.wrongAnswerTexts[size_t(i)] =
            wordProblemValueText(roundToSubdivision(mistakes[i], step), m_problem.choiceSuffix);
    return true;
}

// Draws a real object and a model size, and derives the scale from the two. The sentence gives the
// scale with either the model or the real measure and asks for the other one. The scale joins a
// small unit to a large one, such as inches to feet, and no conversion between them enters the
// calculation.
bool MSimilarFigureWordProblemsGenerator::buildScaleModelProblem(MMathList& question, MMathList& answer, int ints[4])
{
    const MSimilarFigureWordProblemsSettings& st = current();
    const bool decimals = st.m_bUseDecimals != 0;
    const int step = decimals ? 10 : 1;
    m_problem.numberKind = decimals ? 1 : 3;
    m_problem.roundingStep = step;
    const int most = std::max(maxWordProblemValue(), 10);
    const int units = currentUnits.load();

    CString noun;
    CString dimension;
    CString large;
    CString small;
    double real = 0.0;
    for (;;) {
        if (!m_attempts.next())
            return false;
        randomScaleModelObject(noun, dimension, real);
        // Reset on each pass, because a rejected draw may have switched the units to yards or
        // metres.
        large = "ft";
        small = "in";
        if (units == 1) {
            // Metric only: objects under 13 ft are drawn again.
            if (real < 13)
                continue;
            large = "m";
            small = "cm";
            // The table is in feet, so metres come from a rounded divisor: 62 ft becomes 20 m.
            real = real / 3.1;
        } else if (units == 2) {
            if (real >= 13 && chance(3)) {
                large = "yd";
                real = real / 3;
            }
        } else if (real >= 13) {
            if (chance(3)) {
                large = "yd";
                real = real / 3;
            } else if (chance(40)) {
                large = "m";
                small = "cm";
                real = real / 3.1;
            }
        }
        // The test runs on the converted measure, so the unit can decide whether an object fits.
        // With a limit of 100, a tree of 150 ft is too tall in feet but passes as 50 yd.
        if (real <= most && real >= most / 2)
            break;
    }

    // The model size is held to about half the real measure, which keeps the scale's second number
    // near 2 or above and so never zero as a divisor. For a real measure of 40, h runs from 2 to
    // 20, and h = 8 gives the scale 1 : 5.
    const int g = roundToInt(std::min(2.0 * most, real / 2));
    const int h = randomInt(2, g > 3 ? g : 3);
    double model = roundToSubdivision(h, step);
    double second = roundToSubdivision(real / h, step);
    double first = roundToSubdivision(1, step);
    const double rounded = roundToSubdivision(real, step);
    if (!st.m_bUnitRatiosOnly && chance(80)) {
        if (decimals) {
            static const double scales[] = {0.5, 0.6, 0.7, 0.8, 1.2, 1.5, 2.5, 4.5};
            const double q = scales[randomInt(1, 8) - 1];
            // Both sides are multiplied by the same number, so the ratio holds apart from
            // rounding: 1 : 5 with q = 2.5 becomes 2.5 : 12.5.
            second = roundToSubdivision(q * second, step);
            first = roundToSubdivision(q * first, step);
        } else {
            int v = 0;
            do {
                if (!m_attempts.next())
                    return false;
                // A v that makes both sides equal, as v = 5 would for 1 : 5, is drawn again, since
                // such a scale would leave the number unchanged.
                v = randomInt(2, 5);
            } while (v * first == second);
            // Model and first number grow together while the second stays, so the real measure is
            // kept. A model of 8 at 1 : 5 becomes 24 at 3 : 5 for v = 3, and both lead to 40.
            model = model * v;
            first = v * first;
            // A scale such as 4 : 10 may be shown as 2 : 5. One such as 3 : 6 is left alone,
            // because reducing it would bring back a first number of 1.
            if (chance(60) && roundToInt(second) % roundToInt(first) != 0) {
                int numerator = roundToInt(first);
                int denominator = roundToInt(second);
                reduceFraction(numerator, denominator);
                first = numerator;
                second = denominator;
            }
        }
    }
    ints[0] = roundToInt(model * 100);
    ints[1] = roundToInt(rounded * 100);
    ints[2] = roundToInt(first * 1000 / second);
    // The real measure is taken from the printed scale and model, which may differ from the drawn
    // one. A drawn 47 with h = 9 gives a scale of 1 : 5 after rounding and so 45 here; the 47
    // survives only in the identity.
    const double scaled = roundToSubdivision(second * model / first, step);

    const char* w = noun.data();
    const char* d = dimension.data();
    const char* big = large.data();
    const char* little = small.data();
    CString sentence;
    double key = 0.0;
    if (chance(50)) {
        ints[3] = 1;
        if (randomInt(1, 2) == 1)
            sentence.format("A model %s has a scale of %g %s : %g %s.  If the model %s is %g %s %s, then how %s is the "
                            "real %s?",
                            w, first, little, second, big, w, model, little, d, d, w);
        else
            sentence.format("A model %s is %g %s %s.  If it was built with a scale of %g %s : %g %s, then how %s is "
                            "the real %s?",
                            w, model, little, d, first, little, second, big, d, w);
        key = scaled;
        m_problem.choiceSuffix = CString(" ") + large;
        // The scale's number added instead of applied, and the scale applied the wrong way.
        m_problem.wrongAnswerTexts[0] =
            wordProblemValueText(roundToSubdivision(second + model, step), m_problem.choiceSuffix);
        // With a model of 8 at 1 : 5 the key is 40, the sum gives 13 and this gives 1.6, shown as
        // 2 in whole-number mode. A quotient close to zero is not offered, and the slot stays as
        // the reset left it.
        const double wrongWay = first * model / second;
        if (wrongWay > 0.01)
            m_problem.wrongAnswerTexts[1] =
                wordProblemValueText(roundToSubdivision(wrongWay, step), m_problem.choiceSuffix);
    } else {
        ints[3] = 2;
        if (randomInt(1, 2) == 1)
            sentence.format("A model %s has a scale of %g %s : %g %s.  If the real %s is %g %s %s, then how %s is the "
                            "model %s?",
                            w, first, little, second, big, w, scaled, big, d, d, w);
        else
            sentence.format("A particular %s is %g %s %s.  A model of it was built with a scale of %g %s : %g %s.  How "
                            "%s is the model?",
                            w, scaled, big, d, first, little, second, big, d);
        key = model;
        m_problem.choiceSuffix = CString(" ") + small;
        // The scale's number subtracted instead of applied, and the scale applied the wrong way.
        m_problem.wrongAnswerTexts[0] =
            wordProblemValueText(roundToSubdivision(std::fabs(scaled - second), step), m_problem.choiceSuffix);
        // In the same case asked the other way round, the key is 8, the difference gives 35 and
        // this gives 200.
        const double wrongWay = scaled * second / first;
        if (wrongWay > 0.01)
            m_problem.wrongAnswerTexts[1] =
                wordProblemValueText(roundToSubdivision(wrongWay, step), m_problem.choiceSuffix);
    }
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, wordProblemValueText(key, m_problem.choiceSuffix));
    m_problem.answerValue = key;
    return true;
}

// Draws two towns, a distance on the map and a scale, then asks for either the real distance or
// the one on the map. Three ints are written; town names and units are not among them, so problems
// that differ in nothing else share an identity.
bool MSimilarFigureWordProblemsGenerator::buildMapProblem(MMathList& question, MMathList& answer, int ints[4])
{
    const MSimilarFigureWordProblemsSettings& st = current();
    const bool decimals = st.m_bUseDecimals != 0;
    const int step = decimals ? 10 : 1;
    m_problem.numberKind = decimals ? 1 : 3;
    m_problem.roundingStep = step;
    const int most = maxWordProblemValue();

    CString town1;
    CString town2;
    do {
        if (!m_attempts.next())
            return false;
        town1 = randomCityName();
        town2 = randomCityName();
    } while (town1 == town2);
    const int units = currentUnits.load();
    const bool metric = units == 1 || (units == 0 && chance(50));
    const CString large = metric ? "km" : "mi";
    const CString small = metric ? "cm" : "in";

    double onMap = 0.0;
    double first = 1.0;
    double second = 0.0;
    if (decimals) {
        do {
            if (!m_attempts.next())
                return false;
            // Drawn in tenths: a limit of 50 gives map distances from 1.6 to 10. A distance of 1
            // is refused because on a 1 : n scale the answer could be read straight off the scale.
            onMap = randomInt(most / 3, 2 * most) / 10.0;
        } while (nearlyEqual(onMap, 1.0));
        first = 1.0;
        second = randomInt(5 * most / 2, 10 * most) / 10.0;
        if (!st.m_bUnitRatiosOnly) {
            do {
                if (!m_attempts.next())
                    return false;
                // The scale's first number must differ from the map distance for the same reason:
                // the real distance would already stand in the scale.
                first = randomInt(5, 20) / 10.0;
            } while (nearlyEqual(first, onMap));
        }
    } else {
        // Unit ratios off: a map distance with a divisor to put into the scale.
        do {
            if (!m_attempts.next())
                return false;
            // A prime has no divisor besides 1 and itself, so it could not give the scale a first
            // number other than 1. The upper bound of at least 4 leaves one non-prime to find even
            // for small limits.
            onMap = randomInt(2, std::max(4, most / 2));
        } while (!st.m_bUnitRatiosOnly && isPrime(roundToInt(onMap)));
        first = 1.0;
        second = randomInt(3, most);
        if (!st.m_bUnitRatiosOnly && chance(80)) {
            do {
                if (!m_attempts.next())
                    return false;
                // As first divides the map distance, the real distance comes out whole: 12 on the
                // map at 4 : 7 gives 21.
                first = randomDivisor(roundToInt(onMap), false);
            } while (nearlyEqual(first, onMap));
        }
    }
    const double distance = roundToSubdivision(second * onMap / first, step);
    ints[0] = roundToInt(onMap * 100);
    ints[1] = roundToInt(first * 1000 / second);

    const char* t1 = town1.data();
    const char* t2 = town2.data();
    const char* big = large.data();
    const char* little = small.data();
    CString sentence;
    double key = 0.0;
    if (chance(50)) {
        ints[2] = 1;
        switch (randomInt(1, 3)) {
        case 1:
            sentence.format("A map has a scale of %g %s : %g %s.  If %s and %s are %g %s apart on the map, then how "
                            "far apart are the real cities?",
                            first, little, second, big, t1, t2, onMap, little);
            break;
        case 2:
            sentence.format("%s and %s are %g %s apart on a map that has a scale of %g %s : %g %s.  How far apart are "
                            "the real cities?",
                            t1, t2, onMap, little, first, little, second, big);
            break;
        default:
            sentence.format("Find the distance between %s and %s if they are %g %s apart on a map with a scale of %g "
                            "%s : %g %s.",
                            t1, t2, onMap, little, first, little, second, big);
            break;
        }
        key = distance;
        m_problem.choiceSuffix = CString(" ") + large;
    } else {
        ints[2] = 2;
        // Worked back from the rounded distance the sentence shows, so that the key follows from
        // the printed numbers. For 21 at 4 : 7 this returns 12.
        onMap = roundToSubdivision(distance * first / second, step);
        switch (randomInt(1, 3)) {
        case 1:
            sentence.format("A map has a scale of %g %s : %g %s.  If %s and %s are %g %s apart, then they are how far "
                            "apart on the map?",
                            first, little, second, big, t1, t2, distance, big);
            break;
        case 2:
            sentence.format("%s and %s are %g %s from each other.  How far apart would the cities be on a map that has "
                            "a scale of %g %s : %g %s?",
                            t1, t2, distance, big, first, little, second, big);
            break;
        default:
            sentence.format("Find the distance between %s and %s on a map with a scale of %g %s : %g %s if they are "
                            "actually %g %s apart.",
                            t1, t2, first, little, second, big, distance, big);
            break;
        }
        key = onMap;
        m_problem.choiceSuffix = CString(" ") + small;
    }
    setWordProblemSentence(question, sentence);
    setWordProblemAnswer(answer, wordProblemValueText(key, m_problem.choiceSuffix));
    m_problem.answerValue = key;
    // The scale applied the wrong way.
    const double x = roundToSubdivision(first * onMap / second, step);
    // A large scale can round this to 0, as 2 on the map at 1 : 50 does in whole-number mode, and
    // 0 would be an obvious wrong choice. The slot then stays as the reset left it.
    if (x > 0 && x < SimilarWrongLimit)
        m_problem.wrongAnswerTexts[0] = wordProblemValueText(x, m_problem.choiceSuffix);
    // Multiplying by the scale a second time grows quickly, which is where the upper limit
    // matters: 20 at 1 : 400 is 8000, and this would make it 3200000.
    const double y = roundToSubdivision(distance * second / first, step);
    if (y > 0 && y < SimilarWrongLimit)
        m_problem.wrongAnswerTexts[1] = wordProblemValueText(y, m_problem.choiceSuffix);
    return true;
}
