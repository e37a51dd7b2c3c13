#include "randomdata.h"

#include "datastatistics.h"
#include "mexpression.h"
#include "randomfunctions.h"
#include "randompickers.h"
#include "roundingfunctions.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// The weights of the grid points sum to less than 2^31.
constexpr double RandomDataWeightTotal = 2147483632.0;

MExpression randomDataX()
{
    return MExpression("x");
}

// (1/scale)·e^(-(z + e^(-z))) for the given z.
MExpression randomDataGumbelDensity(const MExpression& z, double scale)
{
    const MExpression& e = MExpression::constantE;
    const MExpression inner = MExpression::makeSum(z, MExpression::makePower(e, MExpression::makeNegative(z)));
    return MExpression::makeProduct(MExpression::makeQuotient(MExpression::one, MExpression(scale)),
                                    MExpression::makePower(e, MExpression::makeNegative(inner)));
}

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

void appendValuesFromDensity(QList<double>& values, int count, const MExpression& density, double low,
                             double high, double step)
{
    if (!(step > 0) || count <= 0)
        return;
    double g = roundToMultiple(low, step);
    if (low > g)
        g += step;
    const int first = roundToInt(g / step);
    g = roundToMultiple(high, step);
    if (g > high)
        g -= step;
    const int last = roundToInt(g / step);
    const std::int64_t points = std::int64_t(last) - first + 1;
    if (points < 1 || points >= std::int64_t(RandomDataWeightTotal))
        return;

    const int m = int(points);
    std::vector<double> densities(std::size_t(m), 0.0);
    // A constant density needs one evaluation.
    const bool constant = density.variableCount(true, true) == 0;
    double sum = 0.0;
    for (int i = 0; i < m; ++i) {
        double d = 0.0;
        if (constant && i > 0) {
            d = densities[0];
        } else {
            const double x = (first + i) * step;
            if (!density.evaluateAt(&x, &d, 0))
                d = 0.0;
        }
        if (d < 0)
            return;
        densities[std::size_t(i)] = d;
        sum += d;
    }
    // No usable weights: nothing to draw from.
    if (!(sum > 0) || !std::isfinite(sum))
        return;

    std::vector<std::uint32_t> weights(std::size_t(m), 0);
    const double factor = (RandomDataWeightTotal - m) / sum;
    for (int i = 0; i < m; ++i)
        weights[std::size_t(i)] = std::uint32_t(roundToInt(factor * densities[std::size_t(i)]));
    values.reserve(values.size() + count);
    for (int i = 0; i < count; ++i) {
        const int k = weightedIndex(weights.data(), m);
        values.append((first + k) * step);
    }
}

void appendNormalDensityValues(QList<double>& values, int count, double mean, double sd, double step)
{
    const MExpression x = randomDataX();
    const MExpression exponent = MExpression::makeNegative(
        MExpression::makeQuotient(MExpression::makePower(x.makeDifference(MExpression(mean)), MExpression::two),
                                  MExpression(2.0 * sd * sd)));
    const MExpression density = MExpression::makeProduct(
        MExpression::makeQuotient(MExpression::one, MExpression(sd * std::sqrt(2.0 * std::numbers::pi))),
        MExpression::makePower(MExpression::constantE, exponent));
    appendValuesFromDensity(values, count, density, mean - 10.0 * sd, mean + 10.0 * sd, step);
}

void appendGumbelValues(QList<double>& values, int count, double location, double scale, double step)
{
    const MExpression z = MExpression::makeQuotient(randomDataX().makeDifference(MExpression(location)),
                                                    MExpression(scale));
    const double reach = randomDataGumbelReach(scale);
    appendValuesFromDensity(values, count, randomDataGumbelDensity(z, scale), location - reach, location + reach,
                            step);
}

void appendGumbelValuesWithSpread(QList<double>& values, int count, double location, double sd, double step)
{
    appendGumbelValues(values, count, location, sd * std::sqrt(6.0) / std::numbers::pi, step);
}

void appendReversedGumbelValues(QList<double>& values, int count, double location, double scale, double step)
{
    const MExpression z = MExpression::makeQuotient(MExpression(location).makeDifference(randomDataX()),
                                                    MExpression(scale));
    const double reach = randomDataGumbelReach(scale);
    appendValuesFromDensity(values, count, randomDataGumbelDensity(z, scale), location - reach, location + reach,
                            step);
}

void appendUniformValues(QList<double>& values, int count, double low, double high, double step)
{
    appendValuesFromDensity(values, count, MExpression(1), low, high, step);
}
