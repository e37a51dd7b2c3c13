/*
 * Makes random (x, y) points that visibly follow a requested trend, by trial and rejection.
 * generate runs one form step per attempt; the step draws x values, derives y from a curve plus
 * noise (or independently when no correlation is wanted), scales and rounds both lists, and then
 * fits regressions to the finished points. The steps share the two value lists and report through
 * the rejected flag, so a step's output counts only while that flag is false. Cheap checks in
 * acceptsCandidate come before the model fits, because many candidates may be thrown away. The
 * scales and precisions come from reset and stay the same across attempts.
 */
#include "mscatterplotdata.h"

#include "datastatistics.h"
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "mlogfile.h"
#include "mnumber.h"
#include "mparabola.h"
#include "mpoint.h"
#include "mregression.h"
#include "numberfunctions.h"
#include "randomdata.h"
#include "randomfunctions.h"
#include "randompickers.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// This cannot change alone: the divisor 10000 in finaliseCanonicalRange and the literal anchors,
// vertex ranges and jitter bounds below assume the same range.
constexpr double ScatterCanonicalTop = 100000.0;
// Redraws inside one candidate step (x values spread, jittered x inside the range) give up after
// this many tries and reject the candidate.
constexpr int ScatterStepRedraws = 1000;

double scatterScaleDraw()
{
    return std::pow(10.0, pickOfFive(14, 18, 27, 23) - 1);
}

// Testing low > 0 first also keeps the division away from a zero maximum. With a maximum of 90000
// the minimum may be at most 27000.
bool scatterSpreadEnough(const QList<double>& values)
{
    const double low = dataMinimum(values);
    return low > 0 && low / dataMaximum(values) <= 0.3;
}

// Weights of the grid points x = spacing·k (k = 1 ... count) by how far the two models part there,
// halved until they sum to at most 2000000000; the chosen grid point.
double scatterDepartingX(const MRegression& curve, const MRegression& rival, double spacing, int count)
{
    std::vector<std::uint32_t> weights(std::size_t(count), 0);
    std::uint64_t sum = 0;
    for (int k = 1; k <= count; ++k) {
        const double x = spacing * k;
        // A gap smaller than 1 between the models truncates to weight 0.
        const int w = truncateToInt(std::fabs(curve.evaluate(x, nullptr) - rival.evaluate(x, nullptr)));
        weights[std::size_t(k - 1)] = std::uint32_t(std::max(w, 0));
        sum += weights[std::size_t(k - 1)];
    }
    // The sum is held in 64 bits because the 32-bit weights together can exceed 32 bits. A sum of
    // 3000000000 needs one halving, to about 1500000000; the proportions survive except for the
    // dropped low bits.
    while (sum > 2000000000u) {
        sum = 0;
        for (std::uint32_t& w : weights) {
            w >>= 1;
            sum += w;
        }
    }
    // Index 0 holds the weight of k = 1, hence the + 1: index 3 with spacing 5000 gives x = 20000.
    return spacing * (weightedIndex(weights.data(), count) + 1);
}

} // namespace

MScatterPlotData::MScatterPlotData()
{
    reset();
}

MScatterPlotData::~MScatterPlotData() = default;

// Overwrites pointCount, correlation, form and allowLogarithmicFit, so a request set earlier is
// lost. The attempt limit is left as it is.
void MScatterPlotData::reset()
{
    xValues.clear();
    yValues.clear();
    xScale = scatterScaleDraw();
    yScale = scatterScaleDraw();
    xPrecision = randomInt(1, 2);
    yPrecision = randomInt(1, 2);
    pointCount = 10;
    correlation = 1;
    form = 0;
    allowLogarithmicFit = true;
    rejected = false;
}

bool MScatterPlotData::generate()
{
    m_attemptsUsed = 0;
    xValues.clear();
    yValues.clear();
    // Fewer than 3 points never fit a parabola, a parabola fits 3 points exactly (so they never look
    // uncorrelated), and an unknown form makes no candidate: such a request could never pass.
    if (pointCount < 3 || (correlation == 0 && pointCount < 4) || (correlation != 0 && (form < 0 || form > 2))) {
        MLogFile::application()->addFormatted(2, "Scatter-plot data: cannot make %i points of form %i", pointCount,
                                              form);
        return false;
    }
    // A limit of zero or less skips the loop and ends in the failure path with empty lists.
    while (m_attemptsUsed < m_attemptLimit) {
        ++m_attemptsUsed;
        // The y list must be empty here because generateUncorrelated appends to it. The flag must
        // be cleared because a refused attempt leaves it true.
        xValues.clear();
        yValues.clear();
        rejected = false;
        if (correlation == 0)
            generateUncorrelated();
        else if (form == 0)
            generateLinear();
        else if (form == 1)
            generateQuadratic();
        else
            generateExponential();

        // Each form refuses (acceptsCandidate) what fails the shared checks before it fits its models.
        if (!rejected)
            return true;
    }
    xValues.clear();
    yValues.clear();
    MLogFile::application()->addFormatted(2, "Scatter-plot data: no acceptable points in %i attempts",
                                          m_attemptLimit);
    return false;
}

bool MScatterPlotData::sortByX()
{
    if (xValues.isEmpty() || xValues.size() != yValues.size())
        return false;
    // Sorting pairs keeps each y with its x; sorting the two lists separately would destroy the
    // relation between them.
    std::vector<std::pair<double, double>> points;
    points.reserve(std::size_t(xValues.size()));
    for (int i = 0; i < xValues.size(); ++i)
        points.emplace_back(xValues.at(i), yValues.at(i));
    std::sort(points.begin(), points.end());
    for (int i = 0; i < xValues.size(); ++i) {
        xValues[i] = points[std::size_t(i)].first;
        yValues[i] = points[std::size_t(i)].second;
    }
    return true;
}

// Maps 100000 to 10 times the scale, then rounds to the scale (precision 1) or a tenth of it
// (precision 2). With xScale 100, 43210 becomes 432.1 and then 400 or 430. It works in place, so
// it must run exactly once per candidate, after all work on canonical values.
void MScatterPlotData::finaliseCanonicalRange()
{
    scaleValues(xValues, xScale / 10000.0);
    roundValuesToMultiple(xValues, xScale / std::pow(10.0, xPrecision - 1));
    scaleValues(yValues, yScale / 10000.0);
    roundValuesToMultiple(yValues, yScale / std::pow(10.0, yPrecision - 1));
}

bool MScatterPlotData::acceptsCandidate() const
{
    // Rounding can turn a small value into 0, so positivity is tested on the finished values. It
    // also makes the division below valid and gives every value a logarithm.
    if (xValues.size() != yValues.size() || dataMinimum(yValues) <= 0 || dataMinimum(xValues) <= 0)
        return false;
    const double low = dataMinimum(yValues);
    const double high = dataMaximum(yValues);
    if (low / high > 0.3 || high > 21000000.0 || (high > 0 && high < 0.5))
        return false;
    const int n = int(xValues.size());
    // Counts pairs, not points: two separate doubled points pass, but three points on one spot
    // form three pairs and are refused.
    int coincident = 0;
    for (int j = 0; j < n; ++j) {
        for (int k = j + 1; k < n; ++k) {
            if (nearlyEqual(xValues.at(j), xValues.at(k), 4) && nearlyEqual(yValues.at(j), yValues.at(k), 4) &&
                ++coincident > 2)
                return false;
        }
    }
    return true;
}

double MScatterPlotData::Curve::at(double x) const
{
    switch (kind) {
    case Line:
        return a * x + b;
    case Parabola:
        // The expression's terms in order, x² as pow.
        return (a * std::pow(x, 2.0) + b * x) + c;
    case Exponential:
        // x is never near 1 nor negative here, where the expression's power takes other paths.
        return a * std::pow(b, x);
    }
    return 0.0;
}

QList<double> MScatterPlotData::Curve::mapped(const QList<double>& xs) const
{
    QList<double> ys;
    ys.reserve(xs.size());
    for (double x : xs)
        ys.append(at(x));
    return ys;
}

void MScatterPlotData::generateXValues()
{
    // The distribution is chosen once, outside the loop. Choosing again on each redraw would
    // favour whichever one passes the spread test more often.
    const bool uniform = chance(63);
    for (int tries = 0; tries < ScatterStepRedraws; ++tries) {
        xValues.clear();
        if (uniform)
            appendUniformValues(xValues, pointCount, 0, ScatterCanonicalTop, 1);
        else
            appendNormalValues(xValues, pointCount, 50000, 24000, 1);
        if (scatterSpreadEnough(xValues))
            return;
    }
    rejected = true;
}

void MScatterPlotData::drawLinearEnds(double& start, double& end) const
{
    const int a = randomInt(0, 25000);
    // The span reaches past 32768 values: draw over all of it.
    const int b = randomIntFullSpan(ceilToInt(a / 0.3), 100000);
    start = a;
    end = b;
    if (correlation == -1 || (correlation == 2 && chance(50)))
        std::swap(start, end);
}

void MScatterPlotData::generateLinear()
{
    generateXValues();
    if (rejected)
        return;
    double start = 0;
    double end = 0;
    drawLinearEnds(start, end);
    // The coefficients as numbers of an expression hold them (a whole value becomes an integer).
    Curve line;
    // The slope makes the line reach end at x = 100000. From 12000 to 60000 it is 0.48, so x =
    // 50000 gives 36000.
    line.a = MNumber((end - start) / ScatterCanonicalTop).toDouble();
    line.b = MNumber(start).toDouble();
    yValues = line.mapped(xValues);
    addRandomOffsets(yValues, 0, 2500);
    // Where noise pushed a value to zero or below, the point goes back onto the line, which saves
    // a candidate that acceptsCandidate would otherwise refuse.
    for (int i = 0; i < yValues.size() && i < xValues.size(); ++i) {
        if (yValues.at(i) <= 0)
            yValues[i] = line.at(xValues.at(i));
    }
    finaliseCanonicalRange();

    // Set before the tests so that each early return means refusal; only the last statement clears
    // it. The other form steps follow the same pattern.
    rejected = true;
    if (!acceptsCandidate())
        return;
    const MLinearRegression linear(&yValues, &xValues);
    if (!linear.fitted() || linear.rSquared() < 0.75)
        return;
    // A quadratic contains the straight line as a special case, so its least-squares fit is never
    // worse. Rivals may therefore score up to 2 % higher: with 0.90 for the line, they may reach
    // 0.918.
    const double t = 1.02 * linear.rSquared();
    const MQuadraticRegression quadratic(&yValues, &xValues);
    const MExponentialRegression exponential(&yValues, &xValues);
    if (!quadratic.fitted() || quadratic.rSquared() > t || !exponential.fitted() || exponential.rSquared() > t)
        return;
    if (!allowLogarithmicFit) {
        const MLogarithmicRegression logarithmic(&yValues, &xValues);
        if (!logarithmic.fitted() || logarithmic.rSquared() > t)
            return;
    }
    rejected = false;
}

void MScatterPlotData::addCurveXValues(const Curve& curve, bool exponential)
{
    // One anchor near each end and two between them give the first fits points across the whole
    // range.
    xValues = {double(randomInt(2000, 8000)), double(randomInt(22000, 32000)), double(randomInt(60000, 70000)),
               double(randomInt(92000, 98000))};
    // The curve's values at the x values so far: each new x adds its own value.
    yValues = curve.mapped(xValues);
    // The models are fitted again on every pass, since each added point changes where they part.
    // The exponential form picks from multiples of 5000 against a quadratic, the quadratic form
    // from multiples of 10000 against a line.
    while (xValues.size() < pointCount) {
        double added = 0.0;
        if (exponential) {
            const MExponentialRegression model(&yValues, &xValues);
            if (!model.fitted()) {
                added = randomIntFullSpan(5000, 95000);
            } else {
                const MQuadraticRegression rival(&yValues, &xValues);
                added = scatterDepartingX(model, rival, 5000, 20);
            }
        } else {
            const MQuadraticRegression model(&yValues, &xValues);
            if (!model.fitted()) {
                added = randomIntFullSpan(5000, 95000);
            } else {
                const MLinearRegression rival(&yValues, &xValues);
                added = scatterDepartingX(model, rival, 10000, 10);
            }
        }
        xValues.append(added);
        // The last x gets no y, so the lists differ in length afterwards. The callers must move
        // the x values and then recompute all y values from the curve.
        if (xValues.size() < pointCount)
            yValues.append(curve.at(added));
    }
}

bool MScatterPlotData::jitterXValues()
{
    // Grid values can be 100000 itself, so some x must move inwards. The allowed interval is
    // symmetric about 50000, so the mirroring in generateExponential stays inside it too.
    for (double& x : xValues) {
        int tries = 0;
        double v = randomNormalRounded(2000, 0, 1);
        while (!(1000 < x + v && x + v < 99000)) {
            if (++tries >= ScatterStepRedraws)
                return false;
            v = randomNormalRounded(2000, 0, 1);
        }
        x += v;
    }
    return true;
}

void MScatterPlotData::generateQuadratic()
{
    int shape = 1;
    if (correlation == 2)
        shape = randomInt(1, 6);
    else if (correlation == 1)
        shape = pickOfSix(0, 0, 50, 0, 0);
    else if (correlation == -1)
        shape = pickOfSeven(0, 0, 0, 50, 0, 0);

    double p = 0, vx = 0, vy = 0;
    if (shape == 1 || shape == 4) {
        p = randomInt(2000, 12000);
        vx = randomInt(45000, 55000);
        vy = randomInt(80000, 95000);
    } else if (shape == 2 || shape == 6) {
        p = randomInt(2000, 12000);
        vx = randomInt(75000, 85000);
        vy = randomInt(80000, 90000);
    } else {
        p = randomInt(88000, 98000);
        vx = randomInt(75000, 85000);
        vy = randomInt(10000, 20000);
    }
    // Shapes 4 to 6 are 1 to 3 turned upside down.
    if (shape > 3) {
        // By the branches above, 4 mirrors 1, 6 mirrors 2 and 5 mirrors 3. Start height and vertex
        // height must be flipped together to keep the shape.
        p = ScatterCanonicalTop - p;
        vy = ScatterCanonicalTop - vy;
    }
    MParabola parabola;
    // The curve is fixed by its vertex and its height at x = 0. Vertex (50000, 90000) and p =
    // 10000 give a = -0.000032 and b = 3.2, which returns to 10000 at x = 100000.
    if (!parabola.setVertexAndPoint(MPoint(vx, vy), MPoint(0, p))) {
        rejected = true;
        return;
    }
    // y = a·x² + b·x + c as the parabola holds it; a flat one (no parabola) is the constant 0.
    Curve curve;
    curve.kind = Curve::Parabola;
    if (parabola.isProper()) {
        curve.a = parabola.xSquaredCoefficient.term().coefficient().toDouble();
        curve.b = parabola.xCoefficient.term().coefficient().toDouble();
        curve.c = parabola.constantTerm.term().coefficient().toDouble();
    }

    addCurveXValues(curve, false);
    if (!jitterXValues()) {
        rejected = true;
        return;
    }
    // Replaces the values used for choosing x, which belonged to the positions before the jitter.
    // Unlike in generateLinear, values that noise takes to zero or below are not repaired, so
    // acceptsCandidate refuses them.
    yValues = curve.mapped(xValues);
    addRandomOffsets(yValues, 0, 1000);
    finaliseCanonicalRange();

    rejected = true;
    if (!acceptsCandidate())
        return;
    const MQuadraticRegression quadratic(&yValues, &xValues);
    if (!quadratic.fitted() || quadratic.rSquared() < 0.9)
        return;
    const double r2 = quadratic.rSquared();
    const MLinearRegression linear(&yValues, &xValues);
    const MExponentialRegression exponential(&yValues, &xValues);
    // The quadratic must win clearly: with an R² of 0.96, a rival above 0.8 refuses the candidate.
    // A rival that cannot be fitted refuses it as well.
    if (!linear.fitted() || r2 < 1.2 * linear.rSquared() || !exponential.fitted() || r2 < 1.2 * exponential.rSquared())
        return;
    if (!allowLogarithmicFit) {
        const MLogarithmicRegression logarithmic(&yValues, &xValues);
        if (!logarithmic.fitted() || r2 < 1.2 * logarithmic.rSquared())
            return;
    }
    rejected = false;
}

void MScatterPlotData::generateExponential()
{
    const bool falling = correlation == -1 || (correlation == 2 && chance(50));
    const int c = randomInt(2000, 10000);
    const int d = randomInt(25000, 35000);
    // Chosen so that c·g^d = 90000. With c = 5000 and d = 30000 the curve grows 18-fold every
    // 30000, which makes g about 1.0000963.
    const double g = std::exp(std::log(90000.0 / c) / d);
    Curve curve;
    curve.kind = Curve::Exponential;
    curve.a = MNumber(double(c)).toDouble();
    curve.b = MNumber(g).toDouble();

    addCurveXValues(curve, true);
    if (!jitterXValues()) {
        rejected = true;
        return;
    }
    yValues = curve.mapped(xValues);
    addRandomOffsets(yValues, 0, 1000);
    // A falling curve is the rising one mirrored in x, with each y kept at its point. This must
    // come before scaling, because it mirrors about the canonical range.
    if (falling) {
        for (double& x : xValues)
            x = ScatterCanonicalTop - x;
    }
    finaliseCanonicalRange();
    // Lifts values that ended at zero or below to 0.1, 0.2 or 0.3 of yScale, the same for the
    // whole candidate. Done before rounding, precision 1 would take them back to 0.
    const int lift = randomInt(1, 3);
    for (double& y : yValues) {
        if (y <= 0)
            y = yScale / 10.0 * lift;
    }

    rejected = true;
    if (!acceptsCandidate())
        return;
    const MExponentialRegression exponential(&yValues, &xValues);
    if (!exponential.fitted() || exponential.rSquared() < 0.9)
        return;
    const double r2 = exponential.rSquared();
    const MLinearRegression linear(&yValues, &xValues);
    const MQuadraticRegression quadratic(&yValues, &xValues);
    if (!linear.fitted() || r2 < 1.2 * linear.rSquared() || !quadratic.fitted() || r2 < 1.2 * quadratic.rSquared())
        return;
    if (!allowLogarithmicFit) {
        const MLogarithmicRegression logarithmic(&yValues, &xValues);
        if (!logarithmic.fitted() || r2 < 1.2 * logarithmic.rSquared())
            return;
    }
    rejected = false;
}

void MScatterPlotData::generateUncorrelated()
{
    generateXValues();
    if (rejected)
        return;
    // Independent of the x draw, so any trend is accidental. The spread of y is not checked here
    // but in acceptsCandidate.
    if (chance(63))
        appendUniformValues(yValues, pointCount, 0, ScatterCanonicalTop, 1);
    else
        appendNormalValues(yValues, pointCount, 50000, 24000, 1);
    finaliseCanonicalRange();

    rejected = true;
    if (!acceptsCandidate())
        return;
    const MLinearRegression linear(&yValues, &xValues);
    const MQuadraticRegression quadratic(&yValues, &xValues);
    const MExponentialRegression exponential(&yValues, &xValues);
    // Every model must explain at most a tenth of the variation; a curve that fits by chance
    // refuses the points just as a line does.
    if (!linear.fitted() || linear.rSquared() > 0.1 || !quadratic.fitted() || quadratic.rSquared() > 0.1 ||
        !exponential.fitted() || exponential.rSquared() > 0.1)
        return;
    if (!allowLogarithmicFit) {
        const MLogarithmicRegression logarithmic(&yValues, &xValues);
        if (!logarithmic.fitted() || logarithmic.rSquared() > 0.1)
            return;
    }
    rejected = false;
}
