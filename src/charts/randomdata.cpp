#include "randomdata.h"

#include "datastatistics.h"
#include "mexpression.h"
#include "randomfunctions.h"
#include "randompickers.h"
#include "roundingfunctions.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <numbers>
#include <vector>

namespace {

// The weights of the grid points sum to less than 2^31.
constexpr double RandomDataWeightTotal = 2147483632.0;

double randomDataGumbelReach(double scale)
{
    return 3.0 * scale * std::numbers::pi / std::sqrt(6.0);
}

} // namespace

void scaleByRandomFactors(QList<double>& values, double percent)
{
    for (double& v : values)
        v *= randomNormalRounded(percent / 100.0, 1.0, 0.00001);
}

void addRandomOffsets(QList<double>& values, double mean, double sd)
{
    for (double& v : values)
        v += randomNormalRounded(sd, mean, 0.1);
}

void jitterValues(QList<double>& values, double relative, double step)
{
    for (double& v : values) {
        const int c = floorToInt(relative * v * 1000.0);
        // The span can pass 32768 thousandths by far: draw over all of it.
        const int lowest = c == INT_MIN ? INT_MAX : -c;
        v += randomIntFullSpan(lowest, c) / 1000.0;
        if (step > 0)
            v = roundToMultiple(v, step);
    }
}

void addNormalNoise(QList<double>& values, double sd, double step, double floor, int percent)
{
    if (sd <= 0)
        sd = dataStandardDeviation(values);
    if (step <= 0) {
        step = 0.00001;
        for (double threshold = 1000000.0; threshold > 0.005; threshold /= 10.0) {
            if (sd > threshold) {
                step = threshold / 100.0;
                break;
            }
        }
    }
    QList<double> noise;
    noise.reserve(values.size());
    for (int i = 0; i < values.size(); ++i)
        noise.append(randomNormalRounded(sd, 0.0, step));
    for (int i = 0; i < values.size(); ++i) {
        if (!chance(percent))
            continue;
        values[i] += noise.at(i);
        if (values.at(i) < floor)
            values[i] = floor;
    }
}

void appendNormalValues(QList<double>& values, int count, double mean, double sd, double step)
{
    for (int i = 0; i < count; ++i)
        values.append(randomNormalRounded(sd, mean, step));
}

namespace {

// The grid of multiples of step in [low, high]: its first multiple and its size; false when it is
// empty or too large.
bool densityGrid(double low, double high, double step, int* first, int* points)
{
    if (!(step > 0))
        return false;
    double g = roundToMultiple(low, step);
    if (low > g)
        g += step;
    *first = roundToInt(g / step);
    g = roundToMultiple(high, step);
    if (g > high)
        g -= step;
    const int last = roundToInt(g / step);
    const std::int64_t m = std::int64_t(last) - *first + 1;
    if (m < 1 || m >= std::int64_t(RandomDataWeightTotal))
        return false;
    *points = int(m);
    return true;
}

// The weights of the grid points first, first + 1, ... (times step) by density(x, &d), which
// returns false where the density is undefined (weight 0). False when a density is negative or
// none is positive.
template <class Density>
bool densityWeights(int first, int m, double step, Density density, std::vector<std::uint32_t>* out)
{
    std::vector<double> densities(std::size_t(m), 0.0);
    double sum = 0.0;
    for (int i = 0; i < m; ++i) {
        double d = 0.0;
        const double x = (first + i) * step;
        if (!density(x, &d))
            d = 0.0;
        if (d < 0)
            return false;
        densities[std::size_t(i)] = d;
        sum += d;
    }
    // No usable weights: nothing to draw from.
    if (!(sum > 0) || !std::isfinite(sum))
        return false;
    out->assign(std::size_t(m), 0);
    const double factor = (RandomDataWeightTotal - m) / sum;
    for (int i = 0; i < m; ++i)
        (*out)[std::size_t(i)] = std::uint32_t(roundToInt(factor * densities[std::size_t(i)]));
    return true;
}

void appendWeightedGridValues(QList<double>& values, int count, int first, double step,
                              const std::vector<std::uint32_t>& weights)
{
    values.reserve(values.size() + count);
    // A grid may hold thousands of points: its running sums are made once for all the draws.
    std::vector<std::uint64_t> cumulative(weights.size());
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        cumulative[i] = sum += weights[i];
    for (int i = 0; i < count; ++i) {
        const int k = weightedIndexCumulative(cumulative.data(), int(cumulative.size()));
        values.append((first + k) * step);
    }
}

// m copies of d added one by one, as a loop over the grid would: d·m when every partial sum is
// exact (the odd part of d's significand times m stays below 2^53), else the loop.
double randomDataRepeatedSum(double d, int m)
{
    int exponent = 0;
    auto odd = std::uint64_t(std::ldexp(std::fabs(std::frexp(d, &exponent)), 53));
    while (odd != 0 && (odd & 1) == 0)
        odd >>= 1;
    if (odd < (std::uint64_t(1) << 53) / std::uint64_t(m))
        return d * m;
    double sum = 0.0;
    for (int i = 0; i < m; ++i)
        sum += d;
    return sum;
}

// The fill below for a density that is the same at every one of the m grid points from first on:
// every weight is equal, so nothing is tabulated.
template <class Density>
void appendEqualGridValues(QList<double>& values, int count, int first, int m, double step, Density density)
{
    double d = 0.0;
    if (!density(first * step, &d))
        d = 0.0;
    // Zero, negative or undefined everywhere: nothing to draw from.
    if (!(d > 0) || !std::isfinite(d))
        return;
    const double sum = randomDataRepeatedSum(d, m);
    if (!(sum > 0) || !std::isfinite(sum))
        return;
    const double factor = (RandomDataWeightTotal - m) / sum;
    const auto weight = std::uint32_t(roundToInt(factor * d));
    values.reserve(values.size() + count);
    for (int i = 0; i < count; ++i)
        values.append((first + weightedIndexEqual(weight, m)) * step);
}

// Draws count grid values low ... high (multiples of step) weighted by density(x, &d). Nothing is
// appended when a density is negative, when none is positive or when the grid is empty or too large.
template <class Density>
void appendValuesWeightedBy(QList<double>& values, int count, double low, double high, double step, bool constant,
                            Density density)
{
    int first = 0;
    int m = 0;
    if (count <= 0 || !densityGrid(low, high, step, &first, &m))
        return;
    if (constant) {
        appendEqualGridValues(values, count, first, m, step, density);
        return;
    }
    std::vector<std::uint32_t> weights;
    if (densityWeights(first, m, step, density, &weights))
        appendWeightedGridValues(values, count, first, step, weights);
}

// The closed-form densities whose grid weights are kept.
enum class DensityKind { Normal, Gumbel, ReversedGumbel };

// A closed-form density on its grid. With a whole-number step and location (a multiple of the
// step) every x - location is exact, so the weights depend on the grid's offset from the location
// and not on where it lies: such grids share one table.
struct DensityTableKey
{
    DensityKind kind;
    double spread;
    double step;
    double location; // 0 when the table is shared
    std::int64_t first;
    int points;

    bool operator<(const DensityTableKey& o) const
    {
        return std::tie(kind, spread, step, location, first, points) <
               std::tie(o.kind, o.spread, o.step, o.location, o.first, o.points);
    }
};

// Draws from the density's grid with its weights computed once per thread (a failed grid is not
// kept and appends nothing, as appendValuesWeightedBy).
template <class Density>
void appendCachedDensityValues(QList<double>& values, int count, DensityKind kind, double location, double spread,
                               double low, double high, double step, Density density)
{
    int first = 0;
    int m = 0;
    if (count <= 0 || !densityGrid(low, high, step, &first, &m))
        return;
    constexpr double exactLimit = 4503599627370496.0; // 2^52
    const double steps = location / step;
    const bool shared = step == std::trunc(step) && location == std::trunc(location) && steps == std::trunc(steps) &&
                        std::fabs(location) < exactLimit && std::fabs(double(first) * step) < exactLimit &&
                        std::fabs(double(first + std::int64_t(m)) * step) < exactLimit;
    const DensityTableKey key{kind, spread, step, shared ? 0.0 : location,
                              shared ? first - std::int64_t(steps) : std::int64_t(first), m};
    // Bounded: a long run of different densities starts the tables afresh.
    constexpr std::size_t maxTables = 64;
    thread_local std::map<DensityTableKey, std::vector<std::uint32_t>> tables;
    auto found = tables.find(key);
    if (found == tables.end()) {
        std::vector<std::uint32_t> weights;
        if (!densityWeights(first, m, step, density, &weights))
            return;
        if (tables.size() >= maxTables)
            tables.clear();
        found = tables.emplace(key, std::move(weights)).first;
    }
    appendWeightedGridValues(values, count, first, step, found->second);
}

} // namespace

double normalDensity(double x, double mean, double sd)
{
    const double offset = x - mean;
    return 1.0 / (sd * std::sqrt(2.0 * std::numbers::pi)) * std::exp(-(offset * offset / (2.0 * sd * sd)));
}

double gumbelDensity(double z, double scale)
{
    return 1.0 / scale * std::exp(-(z + std::exp(-z)));
}

void appendValuesFromDensity(QList<double>& values, int count, const MExpression& density, double low,
                             double high, double step)
{
    // A constant density needs one evaluation.
    const bool constant = step > 0 && count > 0 && density.variableCount(true, true) == 0;
    appendValuesWeightedBy(values, count, low, high, step, constant,
                           [&density](double x, double* d) { return density.evaluateAt(&x, d, 0); });
}

void appendNormalDensityValues(QList<double>& values, int count, double mean, double sd, double step)
{
    appendCachedDensityValues(values, count, DensityKind::Normal, mean, sd, mean - 10.0 * sd, mean + 10.0 * sd, step,
                              [=](double x, double* d) {
                                  *d = normalDensity(x, mean, sd);
                                  return std::isfinite(*d);
                              });
}

void appendGumbelValues(QList<double>& values, int count, double location, double scale, double step)
{
    const double reach = randomDataGumbelReach(scale);
    appendCachedDensityValues(values, count, DensityKind::Gumbel, location, scale, location - reach, location + reach,
                              step, [=](double x, double* d) {
                                  *d = gumbelDensity((x - location) / scale, scale);
                                  return std::isfinite(*d);
                              });
}

void appendGumbelValuesWithSpread(QList<double>& values, int count, double location, double sd, double step)
{
    appendGumbelValues(values, count, location, sd * std::sqrt(6.0) / std::numbers::pi, step);
}

void appendReversedGumbelValues(QList<double>& values, int count, double location, double scale, double step)
{
    const double reach = randomDataGumbelReach(scale);
    appendCachedDensityValues(values, count, DensityKind::ReversedGumbel, location, scale, location - reach,
                              location + reach, step, [=](double x, double* d) {
                                  *d = gumbelDensity((location - x) / scale, scale);
                                  return std::isfinite(*d);
                              });
}

void appendUniformValues(QList<double>& values, int count, double low, double high, double step)
{
    appendValuesFromDensity(values, count, MExpression(1), low, high, step);
}
