/*
 * Fits curves to paired data by least squares and then answers for values, r² and equations. The
 * matrix work happens in the polynomial fit, which rescales x, inverts the normal matrix and
 * expands the result back into powers of x. The exponential and logarithmic fits take logarithms
 * of one axis, run a temporary line fit on them and copy out its numbers. Constructors run the
 * fits, and m_fitted is set last, so an early return leaves a model that evaluate, rSquared and
 * equation treat as having no result.
 */
#include "mregression.h"

#include "datastatistics.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The singularity tests and rSquared share this tolerance, so changing it moves both.
bool regressionNearlyZero(double v)
{
    return nearlyEqual(v, 0.0, 4);
}

// v to the power k: pow's own value, without the call where it is exact anyway (k 0 or 1).
double regressionPower(double v, int k)
{
    if (k == 0)
        return 1.0;
    if (k == 1)
        return v;
    return std::pow(v, k);
}

void regressionSetOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

// A fitted coefficient rounded to n significant digits, halves away from zero. Decimal data give
// coefficients such as 23.5625 or 6.04375 that lie exactly halfway; the fit's last bits (and the
// binary form of a decimal) put them a hair to either side, so the scaled value is taken to six
// decimals before it is rounded.
double fittedToSignificant(double c, int n)
{
    // Zero and non-finite values have no leading digit to count from, and log10 of them would
    // spoil unit.
    if (c == 0.0 || !std::isfinite(c))
        return c;
    // The place value of the n-th significant digit. For c = 23.5625 and n = 5, log10 floors to 1,
    // unit is 0.001, scaled is 23562.5 and the result is 23.563.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(c))) - n + 1);
    const double scaled = std::round(c / unit * 1e6) / 1e6;
    return std::round(scaled) * unit;
}

// The inverse of the size x size matrix m (row by row) into out by Gauss-Jordan elimination with
// partial pivoting; false when m is singular.
bool invertSquare(const double* m, int size, double* out)
{
    if (size == 1) {
        // A degree 0 fit arrives here with the point count as its single entry.
        if (regressionNearlyZero(m[0]))
            return false;
        out[0] = 1.0 / m[0];
        return true;
    }
    // Elimination destroys its input, so it works on a copy; up to 4 x 4 fits in the inline
    // storage.
    QVarLengthArray<double, 16> w(m, m + size * size);
    std::fill(out, out + size * size, 0.0);
    for (int i = 0; i < size; ++i)
        out[i * size + i] = 1.0;
    auto row = [size](double* matrix, int r) { return matrix + r * size; };
    // Forward elimination: w becomes upper triangular.
    for (int j = 0; j < size; ++j) {
        // Taking the largest entry on or below the diagonal keeps the factors f at magnitude 1 or
        // less, so rounding errors are not amplified.
        int pivot = j;
        double largest = std::fabs(w[j * size + j]);
        for (int r = j + 1; r < size; ++r) {
            const double magnitude = std::fabs(w[r * size + j]);
            if (magnitude > largest) {
                largest = magnitude;
                pivot = r;
            }
        }
        // Even the best pivot is nearly 0, so dividing by it is pointless. By now out may be half
        // transformed and must not be used after a false return.
        if (regressionNearlyZero(largest))
            return false;
        if (pivot != j) {
            // Both matrices must undergo the same row operations, otherwise out does not end as
            // the inverse.
            std::swap_ranges(row(w.data(), pivot), row(w.data(), pivot) + size, row(w.data(), j));
            std::swap_ranges(row(out, pivot), row(out, pivot) + size, row(out, j));
        }
        const double* wj = row(w.data(), j);
        const double* oj = row(out, j);
        for (int k = j + 1; k < size; ++k) {
            double* wk = row(w.data(), k);
            double* ok = row(out, k);
            // Negated so that adding cancels the entry: with wj[j] = 4 and wk[j] = 2, f is -0.5
            // and 2 - 0.5·4 = 0.
            const double f = wk[j] / -wj[j];
            // Column j is left out because it is set to an exact 0 below; the rows of out have no
            // such known zeros and are updated in full.
            for (int c = j + 1; c < size; ++c)
                wk[c] += f * wj[c];
            wk[j] = 0.0;
            for (int c = 0; c < size; ++c)
                ok[c] += f * oj[c];
        }
    }
    // Back substitution; only the upper triangle of w is read from here on.
    for (int i = size - 1; i >= 0; --i) {
        // Rows below i have already been cleared out of row i of out, so only the division by d
        // remains. That scaling comes after the inner loop, because f already contains the
        // division and needs the unscaled row.
        const double d = w[i * size + i];
        const double* oi = row(out, i);
        for (int k = 0; k < i; ++k) {
            const double f = w[k * size + i] / -d;
            double* ok = row(out, k);
            for (int c = 0; c < size; ++c)
                ok[c] += f * oi[c];
        }
        const double scale = 1.0 / d;
        for (int c = 0; c < size; ++c)
            row(out, i)[c] *= scale;
    }
    return true;
}

} // namespace

// MRegression ------------------------------------------------------------------------------------

MRegression::MRegression(const QList<double>* yValues, const QList<double>* xValues)
    : m_yValues(yValues), m_xValues(xValues)
{
}

MRegression::~MRegression() = default;

int MRegression::pointCount() const
{
    return m_yValues ? int(m_yValues->size()) : 0;
}

double MRegression::xAt(int i) const
{
    return m_xValues ? m_xValues->at(i) : double(i + 1);
}

bool MRegression::hasUsableData(int minimum) const
{
    // Callers rely on this before dividing by the point count or indexing either list.
    if (!m_yValues || m_yValues->size() < minimum)
        return false;
    return !m_xValues || m_xValues->size() == m_yValues->size();
}

double MRegression::evaluate(double x, bool* ok) const
{
    // Set first, so that the unfitted return reports failure too.
    regressionSetOk(ok, false);
    if (!m_fitted)
        return 0.0;
    double result = NoDataValue;
    const bool evaluated = equation().evaluateAt(&x, &result, 'x');
    // Discards whatever a failed evaluation left in result.
    if (!evaluated)
        result = NoDataValue;
    regressionSetOk(ok, evaluated);
    return result;
}

double MRegression::rSquared() const
{
    if (!m_fitted)
        return 0.0;
    const QList<double>& y = *m_yValues;
    const double mean = dataMean(y);
    double total = 0.0;
    double residual = 0.0;
    for (int i = 0; i < y.size(); ++i) {
        bool ok = false;
        // A virtual call, so the residuals come from the derived model's own formula.
        const double predicted = evaluate(xAt(i), &ok);
        // A point without a prediction drops out of both sums, though its y still counts in the
        // mean.
        if (!ok)
            continue;
        total += (y.at(i) - mean) * (y.at(i) - mean);
        residual += (y.at(i) - predicted) * (y.at(i) - predicted);
    }
    // With all y equal there is no variation to divide by.
    if (regressionNearlyZero(total))
        return regressionNearlyZero(residual) ? 1.0 : NoDataValue;
    // For y = 1, 2, 4 at x = 1, 2, 3 the line leaves residual 0.1667 of total 4.6667, giving about
    // 0.964.
    return 1.0 - residual / total;
}

// MPolynomialRegression --------------------------------------------------------------------------

MPolynomialRegression::MPolynomialRegression(int degree, const QList<double>* yValues,
                                             const QList<double>* xValues)
    : MRegression(yValues, xValues), m_degree(degree < 0 ? 0 : degree)
{
    // Sized before the fit, so coefficients() has degree + 1 zeros even when the fit fails.
    m_coefficients.fill(0.0, m_degree + 1);
    fit();
}

MPolynomialRegression::~MPolynomialRegression() = default;

void MPolynomialRegression::fit()
{
    // A line needs 2 points, a parabola 3.
    if (!hasUsableData(m_degree + 1))
        return;
    const int n = pointCount();
    const int columns = m_degree + 1;
    // The fit runs on u = (x - centre) / spread: raw powers of x such as years (x⁴ near 1.6e13)
    // make the normal equations too ill-conditioned to invert accurately.
    double centre = 0.0;
    for (int i = 0; i < n; ++i)
        centre += xAt(i);
    centre /= n;
    // The largest distance from the centre, which keeps u within -1 to 1: years 2018 to 2022 give
    // centre 2020, spread 2 and u = -1, -0.5, 0, 0.5, 1.
    double spread = 0.0;
    for (int i = 0; i < n; ++i)
        spread = std::max(spread, std::fabs(xAt(i) - centre));
    // When all x are equal this avoids 0/0. Each u is then 0, so from degree 1 up the matrix is
    // singular and the fit stops there, while degree 0 still succeeds.
    if (!(spread > 0.0))
        spread = 1.0;
    // B = (XᵀX)⁻¹·Xᵀ·Y with X the powers of u, summed point by point in the order of the matrix
    // products, so that every coefficient comes out to the last bit as from those products. The
    // powers of each point are worked out once for both sums.
    QVarLengthArray<double, 64> powers(n * columns);
    for (int i = 0; i < n; ++i) {
        const double u = (xAt(i) - centre) / spread;
        double power = 1.0;
        for (int k = 0; k < columns; ++k) {
            powers[i * columns + k] = power;
            power *= u;
        }
    }
    // Entry (a, b) is the sum of u^(a + b). For u = -1, 0, 1 and degree 1 the rows are 3, 0 and 0,
    // 2.
    QVarLengthArray<double, 16> normal(columns * columns);
    std::fill(normal.begin(), normal.end(), 0.0);
    for (int i = 0; i < n; ++i) {
        const double* p = powers.data() + i * columns;
        for (int a = 0; a < columns; ++a)
            for (int b = 0; b < columns; ++b)
                normal[a * columns + b] += p[a] * p[b];
    }
    QVarLengthArray<double, 16> inverse(columns * columns);
    // Fewer distinct x values than coefficients also end here, since the curve is then not
    // determined.
    if (!invertSquare(normal.data(), columns, inverse.data()))
        return;
    QVarLengthArray<double, 8> solution(columns);
    std::fill(solution.begin(), solution.end(), 0.0);
    for (int i = 0; i < n; ++i) {
        const double* p = powers.data() + i * columns;
        const double y = m_yValues->at(i);
        for (int a = 0; a < columns; ++a) {
            // The weight of point i in coefficient a, that is one element of (XᵀX)⁻¹·Xᵀ.
            double entry = 0.0;
            for (int k = 0; k < columns; ++k)
                entry += inverse[a * columns + k] * p[k];
            solution[a] += entry * y;
        }
    }
    // Σ b_k·((x - centre) / spread)^k expanded into powers of x.
    QVarLengthArray<double, 8> coefficients(columns);
    std::fill(coefficients.begin(), coefficients.end(), 0.0);
    // The size of the terms each coefficient is summed from.
    QVarLengthArray<double, 8> magnitudes(columns);
    std::fill(magnitudes.begin(), magnitudes.end(), 0.0);
    for (int k = 0; k < columns; ++k) {
        // Example with k = 2, b = 3 and centre 5: the loop adds 3 to x², 3·2·(-5) = -30 to x and
        // 3·25 = 75 to the constant, which is 3(x - 5)².
        const double b = solution[k] / regressionPower(spread, k);
        double binomial = 1.0;
        for (int j = k; j >= 0; --j) {
            // C(k, j)·(-centre)^(k - j)
            const double term = b * binomial * regressionPower(-centre, k - j);
            coefficients[j] += term;
            magnitudes[j] += std::fabs(term);
            // Steps from C(k, j) to C(k, j - 1); for k = 2 the values run 1, 2, 1.
            binomial = binomial * j / (k - j + 1);
        }
    }
    // A coefficient that is only what is left of terms cancelling out is 0: a line through the
    // origin came out y = 0.10192x - 0.00000000000011369.
    for (int k = 0; k < columns; ++k) {
        // The limit is relative to the terms, about 1.4e-14 of their summed sizes. A remainder of
        // 1e-13 from terms near 100 and -100 is below 2.8e-12 and becomes 0, while a small
        // coefficient built from small terms survives.
        if (std::fabs(coefficients[k]) <= 64 * std::numeric_limits<double>::epsilon() * magnitudes[k])
            coefficients[k] = 0.0;
    }
    // Checked before anything is copied, so an overflow cannot leave a mix of old and new
    // coefficients.
    for (double c : coefficients) {
        if (!isFinite(c))
            return;
    }
    for (int k = 0; k < columns; ++k)
        m_coefficients[k] = coefficients[k];
    m_fitted = true;
}

double MPolynomialRegression::evaluate(double x, bool* ok) const
{
    regressionSetOk(ok, m_fitted);
    if (!m_fitted)
        return 0.0;
    // With coefficients 75, -30, 3 and x = 2, v goes 3, -24, 27.
    double v = m_coefficients.at(m_degree);
    for (int i = m_degree - 1; i >= 0; --i)
        v = v * x + m_coefficients.at(i);
    return v;
}

MExpression MPolynomialRegression::equationWith(const QList<double>& coefficients) const
{
    // Covers the exact and both rounded equations, which pass their lists without checking.
    if (!m_fitted)
        return MExpression();
    const MExpression x("x");
    // The first power is written as plain x rather than x to the power 1.
    auto powerTerm = [&x](int k) { return k == 1 ? x : MExpression::makePower(x, MExpression(k)); };
    MExpression sum = m_degree == 0
                          ? MExpression(coefficients.at(0))
                          : MExpression::makeProduct(MExpression(coefficients.at(m_degree)), powerTerm(m_degree));
    for (int k = m_degree - 1; k >= 1; --k)
        sum.add(MExpression::makeProduct(MExpression(coefficients.at(k)), powerTerm(k)));
    // For degree 0 the sum already started as the constant, and adding it again would double it.
    if (m_degree > 0)
        sum.add(MExpression(coefficients.at(0)));
    sum.simplify(SIMPLIFY_TIDY);
    return sum;
}

MExpression MPolynomialRegression::equation() const
{
    return equationWith(m_coefficients);
}

MExpression MPolynomialRegression::equationRounded(int n) const
{
    // Rounds a copy; evaluate and rSquared go on using the unrounded coefficients.
    QList<double> rounded = m_coefficients;
    for (double& c : rounded)
        c = roundToSubdivision(c, n);
    return equationWith(rounded);
}

MExpression MPolynomialRegression::equationSignificant(int n) const
{
    QList<double> rounded = m_coefficients;
    for (double& c : rounded)
        c = fittedToSignificant(c, n);
    return equationWith(rounded);
}

MLinearRegression::MLinearRegression(const QList<double>* yValues, const QList<double>* xValues)
    : MPolynomialRegression(1, yValues, xValues)
{
}

MQuadraticRegression::MQuadraticRegression(const QList<double>* yValues, const QList<double>* xValues)
    : MPolynomialRegression(2, yValues, xValues)
{
}

// MExponentialRegression -------------------------------------------------------------------------

MExponentialRegression::MExponentialRegression(const QList<double>* yValues, const QList<double>* xValues)
    : MRegression(yValues, xValues)
{
    fit();
}

void MExponentialRegression::fit()
{
    if (!hasUsableData(2))
        return;
    QList<double> logY;
    logY.reserve(m_yValues->size());
    for (double y : *m_yValues) {
        // One y of 0 or less has no logarithm and rules out the whole model; skipping it would
        // also break the pairing with x.
        if (y <= 0)
            return;
        logY.append(std::log(y));
    }
    const MLinearRegression line(&logY, m_xValues);
    if (!line.fitted())
        return;
    // ln y = ln a + x·ln b, so intercept and slope are both turned back by exp. The points (0, 3),
    // (1, 6), (2, 12) give a = 3 and b = 2.
    m_a = std::exp(line.coefficients().at(0));
    m_b = std::exp(line.coefficients().at(1));
    // Taken now because line reads logY through a pointer, and both end with this function.
    m_rSquared = line.rSquared();
    m_fitted = true;
}

double MExponentialRegression::evaluate(double x, bool* ok) const
{
    regressionSetOk(ok, m_fitted);
    if (!m_fitted)
        return 0.0;
    return m_a * std::pow(m_b, x);
}

double MExponentialRegression::rSquared() const
{
    // The base class version would compare a·b^x with the raw y values, in general a different
    // number from the line's r².
    return m_fitted ? m_rSquared : 0.0;
}

MExpression MExponentialRegression::equationWith(double a, double b)
{
    return MExpression::makeProduct(MExpression(a), MExpression::makePower(MExpression(b), MExpression("x")));
}

MExpression MExponentialRegression::equation() const
{
    if (!m_fitted)
        return MExpression();
    return equationWith(m_a, m_b);
}

MExpression MExponentialRegression::equationRounded(int n) const
{
    if (!m_fitted)
        return MExpression();
    return equationWith(roundToSignificant(m_a, n), roundToSignificant(m_b, n));
}

// MLogarithmicRegression -------------------------------------------------------------------------

MLogarithmicRegression::MLogarithmicRegression(const QList<double>* yValues, const QList<double>* xValues)
    : MRegression(yValues, xValues)
{
    fit();
}

void MLogarithmicRegression::fit()
{
    if (!hasUsableData(2))
        return;
    QList<double> logX;
    logX.reserve(m_yValues->size());
    for (int i = 0; i < m_yValues->size(); ++i) {
        // Without x values these are 1, 2, 3 and so on, so logX is filled to the length of y in
        // either case.
        const double x = xAt(i);
        if (x <= 0)
            return;
        logX.append(std::log(x));
    }
    const MLinearRegression line(m_yValues, &logX);
    if (!line.fitted())
        return;
    // Only x was transformed, so the line's intercept and slope are a and b as they stand.
    m_a = line.coefficients().at(0);
    m_b = line.coefficients().at(1);
    m_rSquared = line.rSquared();
    m_fitted = true;
}

double MLogarithmicRegression::evaluate(double x, bool* ok) const
{
    // A fitted model still has no value at x of 0 or less, and reports that through ok just as an
    // unfitted one does.
    const bool defined = m_fitted && x > 0;
    regressionSetOk(ok, defined);
    if (!defined)
        return 0.0;
    return m_a + m_b * std::log(x);
}

double MLogarithmicRegression::rSquared() const
{
    return m_fitted ? m_rSquared : 0.0;
}

MExpression MLogarithmicRegression::equation() const
{
    if (!m_fitted)
        return MExpression();
    MExpression logarithm;
    MExpression::makeNaturalLog(&logarithm, MExpression("x"));
    return MExpression::makeSum(MExpression(m_a), MExpression::makeProduct(MExpression(m_b), logarithm));
}
