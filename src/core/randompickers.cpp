/*
 * Draws random numbers that look like limits, prices, nearby alternatives and measured data, using
 * the calling thread's generator. The two near-value pickers share one scheme: build a window of
 * whole steps around a target, clip it inside the open range lo to hi, widen it until it holds
 * enough, then draw and reject until a candidate passes. Both loops are bounded, and running out
 * gives RandomFailure. MSpacedValuePicker does the window work in its constructor so that draw can
 * be repeated cheaply. Adding, dropping or reordering a draw changes the later values produced
 * from the same seed.
 */
#include "randompickers.h"

#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// Redraws allowed per candidate value in reach before a picker gives up.
constexpr long long RedrawsPerCandidate = 100;
constexpr long long MinimumRedraws = 1000;
// Window widenings allowed before a picker gives up.
constexpr long long MaxWidenings = 1000000;

// Ten candidates allow 1000 + 100 * 10 = 2000 tries. The clamp keeps at least 1100 tries for an
// empty or negative count.
long long redrawLimit(long long candidates)
{
    // randomInt reaches at most 32768 values of a range.
    return MinimumRedraws + RedrawsPerCandidate * std::clamp(candidates, 1LL, 32768LL);
}

// k * n for n drawn from lo / k ... hi / k, never 0 unless that is the only choice.
double pickMultiple(int lo, int hi, int k)
{
    // Integer division turns the bounds into multiples: lo 20, hi 47 and k 5 draw n from 4 to 9,
    // giving 20 to 45.
    return double(k) * randomInt(lo / k, hi / k, true);
}

// n / parts for n drawn from parts * lo ... parts * hi, never 0 unless that is the only choice.
double pickFraction(int lo, int hi, int parts)
{
    // With lo 2, hi 5 and 20 parts, n runs from 40 to 100, so the results go from 2.00 to 5.00 in
    // steps of 0.05.
    return randomInt(parts * lo, parts * hi, true) / double(parts);
}

bool isWhole(double x)
{
    return x == std::trunc(x);
}

// Needs both tests because a is the truncated x: for 45.5, a is 45 and divides by 5, yet x is not
// a multiple of 5.
bool wholeMultiple(double x, int a, int m)
{
    return isWhole(x) && a % m == 0;
}

// x < y, values within tolerance counting as equal.
bool clearlyBelow(double x, double y)
{
    return x < y && !nearlyEqual(x, y);
}

// Both ends belong to the window, and a value just outside still counts when it is within
// tolerance of an end.
bool withinWindow(double v, double lower, double upper)
{
    return !clearlyBelow(v, lower) && !clearlyBelow(upper, v);
}

// One widening step of a window by the given amount: outward within (lo, hi) where possible, else toward bias.
void widenWindow(double& lower, double& upper, double amount, double lo, double hi, double bias)
{
    // At least one edge moves by amount on each call, which lets the callers' widening loops make
    // progress. When neither edge has room, the window grows past lo or hi on the side chosen by
    // bias.
    bool moved = false;
    if (lower - amount > lo) {
        lower -= amount;
        moved = true;
    }
    if (upper + amount < hi) {
        upper += amount;
        moved = true;
    }
    if (!moved) {
        if (bias < lower - amount)
            lower -= amount;
        else
            upper += amount;
    }
}

} // namespace

// Each branch moves x up to a coarser multiple. For 42.5 the candidates are 45, 50, 100 and 60,
// tried in that order. Multiples already reached are skipped so that the result lies above x,
// except that a whole multiple of 100 from 100 upward returns itself. The truncation to int needs
// an x that fits in an int.
int randomRoundNumberAbove(double x)
{
    const int a = int(x);
    const bool whole = isWhole(x);
    if (x < 10) {
        if (chance(33) && !whole)
            return a + 1;
        if (!chance(50))
            return 10;
        if (wholeMultiple(x, a, 5))
            return 10;
        return (a / 5 + 1) * 5;
    }
    if (x < 100) {
        if (chance(25) && !wholeMultiple(x, a, 5))
            return (a / 5 + 1) * 5;
        if (chance(33) && !wholeMultiple(x, a, 10))
            return (a / 10 + 1) * 10;
        if (!chance(50))
            return 100;
        // A whole 40 has already failed the tests for 5 and 10, so it gives 100 on either outcome
        // of the even draw.
        if (wholeMultiple(x, a, 20))
            return 100;
        return (a / 20 + 1) * 20;
    }
    if (chance(33) && !wholeMultiple(x, a, 20))
        return (a / 20 + 1) * 20;
    if (chance(50) && !wholeMultiple(x, a, 50))
        return (a / 50 + 1) * 50;
    if (wholeMultiple(x, a, 100))
        return a;
    return (a / 100 + 1) * 100;
}

double randomPrice(int lo, int hi)
{
    // The width of the range decides how coarse the amounts are. Each wider tier overwrites the
    // value of the one before, but the earlier draws have still been taken from the generator.
    const int w = hi - lo;
    double value;
    if (w > 9) {
        if (threadRand() % 100 <= 32)
            value = pickMultiple(lo, hi, 5);
        else if (threadRand() % 100 >= 50)
            value = pickFraction(lo, hi, 2);
        else
            value = pickMultiple(lo, hi, 1);

        if (w > 100) {
            if (threadRand() % 100 <= 32)
                value = pickMultiple(lo, hi, 50);
            else if (threadRand() % 100 >= 50)
                value = pickMultiple(lo, hi, 5);
            else
                value = pickMultiple(lo, hi, 10);
        }
        if (w > 1000) {
            if (threadRand() % 100 <= 32)
                value = pickMultiple(lo, hi, 500);
            else if (threadRand() % 100 >= 50)
                value = pickMultiple(lo, hi, 50);
            else
                value = pickMultiple(lo, hi, 100);
        }
        if (w > 10000) {
            if (threadRand() % 100 <= 32)
                value = pickMultiple(lo, hi, 1000);
            else if (threadRand() % 100 >= 50)
                value = pickMultiple(lo, hi, 100);
            else
                value = pickMultiple(lo, hi, 500);
        }
    } else {
        if (threadRand() % 100 <= 32)
            value = pickMultiple(lo, hi, 1);
        else if (threadRand() % 100 >= 50)
            value = pickFraction(lo, hi, 20);
        else
            value = pickFraction(lo, hi, 2);
    }

    // Only whole amounts under 1000 are lowered, so 20 may become 19.99, 19.95 or 19.50 while 7.35
    // stays. This happens after the range draw, so the result can be up to 0.5 less than the
    // amount drawn.
    if (isWhole(value) && value < 1000 && chance(80)) {
        if (threadRand() % 100 <= 32)
            value -= 0.01;
        else if (chance(50))
            value -= 0.05;
        else
            value -= 0.5;
    }
    return value;
}

double randomValueNear(double target, double step, double fraction, double lo, double hi, bool roundToFiveOrTen,
                       double bias, int minSteps)
{
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (!(step > 0))
        return RandomFailure;

    // Target 50, step 1 and fraction 0.2 give a window of 40 to 60. With hi at 55 the upper end
    // becomes 54, one step inside, because lo and hi themselves are excluded.
    double upper = roundToInt((1 + fraction) * target / step) * step;
    double lower = roundToInt((1 - fraction) * target / step) * step;
    if (hi <= upper)
        upper = hi - step;
    if (lo >= lower)
        lower = lo + step;

    // A widening adds at least one step of width, so the limit grows with minSteps. The extra 1000
    // leaves room for a window that clipping has turned inside out.
    const long long wideningLimit = std::min(MaxWidenings, MinimumRedraws + std::max(minSteps, 0));
    for (long long widenings = 0; (upper - lower) / step < minSteps; ++widenings) {
        if (widenings >= wideningLimit)
            return RandomFailure;
        widenWindow(lower, upper, step, lo, hi, bias);
    }

    const int first = roundToInt(lower / step);
    const int last = roundToInt(upper / step);
    const long long tries = redrawLimit((long long)last - first + 1);
    // Rounding to fives or tens makes sense only on a grid of ones; with another step it would
    // leave the multiples of step.
    const bool roundValues = roundToFiveOrTen && step == 1.0;
    for (long long attempt = 0; attempt < tries; ++attempt) {
        double v = randomInt(first, last) * step;
        if (roundValues) {
            if (chance(60) && upper - lower >= 20)
                v = roundToInt(v / 5) * 5;
            else if (chance(60) && upper - lower >= 20)
                v = roundToInt(v / 10) * 10;
            else
                v = roundToInt(v);
        }
        // Rounding can push a value out of the window or onto the target, so the test comes last.
        // In a window of 41 to 63, a drawn 41 rounded to tens becomes 40 and is drawn again.
        if (withinWindow(v, lower, upper) && !nearlyEqual(v, target))
            return v;
    }
    return RandomFailure;
}

MSpacedValuePicker::MSpacedValuePicker(double centre, double gap, double step, double fraction, double lo, double hi,
                                       double bias, int minCount)
    : m_centre(centre), m_gap(gap), m_step(step)
{
    // Returning early leaves m_ready false, so draw reports RandomFailure for a step or gap that
    // is not positive.
    if (!(step > 0) || !(gap > 0))
        return;

    m_lower = roundToInt((1 - fraction) * centre / step) * step;
    m_upper = roundToInt((1 + fraction) * centre / step) * step;
    if (m_lower <= lo)
        m_lower = lo + step;
    if (hi <= m_upper)
        m_upper = hi - step;

    // A slot takes two gaps of room. With centre 100, gap 5 and upper end 130, 30 / 5 = 6 gaps
    // make 3 slots above. The counts must be refreshed after every change of the window.
    auto countSlots = [&] {
        m_slotsAbove = int(std::trunc((m_upper - centre) / gap)) / 2;
        m_slotsBelow = int(std::trunc((centre - m_lower) / gap)) / 2;
    };
    // Whether the window holds minCount values; the slots nearest the centre are looked at first
    // and the count stops there.
    auto holdsEnough = [&] {
        // A value exactly one gap from the centre is not counted here although draw accepts it, so
        // this test is the stricter of the two.
        int acceptable = 0;
        auto take = [&](int k) {
            const double c = slotValue(k);
            if (withinWindow(c, m_lower, m_upper) && !nearlyEqual(c, centre)
                && (clearlyBelow(c, centre - gap) || clearlyBelow(centre + gap, c)))
                ++acceptable;
            return acceptable >= minCount;
        };
        // With no minimum the window is accepted as it stands, even without slots, and draw may
        // then still fail.
        if (minCount <= 0)
            return true;
        for (int d = 1; d <= std::max(m_slotsAbove, m_slotsBelow); ++d) {
            if ((d <= m_slotsAbove && take(d)) || (d <= m_slotsBelow && take(-d)))
                return true;
        }
        return false;
    };

    countSlots();
    const long long wideningLimit = std::min(MaxWidenings, MinimumRedraws + 4LL * std::max(minCount, 0));
    long long widenings = 0;
    while (!holdsEnough()) {
        // Widen at least once per round so that every round can add candidates.
        do {
            if (++widenings > wideningLimit)
                return;
            widenWindow(m_lower, m_upper, gap, lo, hi, bias);
            countSlots();
        } while (m_slotsBelow + m_slotsAbove < minCount);
    }
    // Set only once the window holds enough values; giving up on widening returns before this
    // point.
    m_ready = true;
}

// The value depends only on k and the stored centre, gap and step, so a slot repeats the same
// value on every draw. With centre 100 and gap 5, slot 1 lies in 105 to 110, slot 2 in 115 to 120
// and slot -1 in 90 to 95, before rounding to step. The pull toward the centre thus leaves
// neighbouring slots at least one gap apart.
double MSpacedValuePicker::slotValue(int k) const
{
    const double j = scatterFraction(m_centre * k);
    const double c = k > 0 ? m_centre + 2 * m_gap * k - j * m_gap : m_centre + 2 * m_gap * k + j * m_gap;
    return roundToInt(c / m_step) * m_step;
}

double MSpacedValuePicker::draw() const
{
    if (!m_ready)
        return RandomFailure;
    const long long tries = redrawLimit((long long)m_slotsAbove + m_slotsBelow);
    for (long long attempt = 0; attempt < tries; ++attempt) {
        // Zero is excluded because slot 0 is the centre's own place, not an alternative to it.
        const int k = randomInt(-m_slotsBelow, m_slotsAbove, true);
        const double c = slotValue(k);
        if (withinWindow(c, m_lower, m_upper) && !nearlyEqual(c, m_centre)
            && !(clearlyBelow(m_centre - m_gap, c) && clearlyBelow(c, m_centre + m_gap)))
            return c;
    }
    return RandomFailure;
}

double randomSpacedValueNear(double centre, double gap, double step, double fraction, double lo, double hi,
                             double bias, int minCount)
{
    return MSpacedValuePicker(centre, gap, step, fraction, lo, hi, bias, minCount).draw();
}

double randomNormalRounded(double deviation, double mean, double step)
{
    if (!(step > 0))
        return RandomFailure;
    // Twelve draws of 0 to 255 average 12 * 127.5 = 1530, and their sum is close to a bell curve.
    // A sum of 1785 lies about one deviation above the mean: mean 50, deviation 10 and step 1 give
    // 60. Results stay within about six deviations of the mean before rounding.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += threadRand() % 256;
    const double v = ((sum - 1530) / 254.99803920814765 * deviation + mean) / step;
    return roundToInt(v) * step;
}

// Zero, negative and non-finite prices also come back unchanged. The upper bound keeps both the
// truncation to int and the step up to the next multiple of 100 inside the int range.
double amountTendered(double price)
{
    // The round amount above a price is randomRoundNumberAbove's; prices beyond an int are handed
    // over as they are.
    if (!std::isfinite(price) || price <= 0 || price >= 2147483000.0)
        return price;
    return randomRoundNumberAbove(price);
}
