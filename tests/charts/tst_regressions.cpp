/*
 * Checks the line, polynomial, exponential and logarithmic regression models against hand-worked
 * values and against reference fits computed separately here. Helper functions in the unnamed
 * namespace recompute coefficients and r² by centred sums, Cramer's rule or matrix products, and
 * the tests compare a model's numbers, printed equation and evaluated equation with them.
 * Closeness is judged by tolerance in the closed-form comparison, by decimal value for rounded
 * text and by bit pattern for the matrix comparison. Random data comes from a seeded generator, so
 * the seed must be set before the first draw, and the order of the draws is part of the test data.
 */
#include "exactdecimal.h"
#include "mexpression.h"
#include "mnumericmatrix.h"
#include "mregression.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

using RegressionData = QList<double>;

struct OwnLine
{
    double intercept = 0;
    double slope = 0;
};

// Least squares by the centred sums.
OwnLine ownLineFit(const RegressionData& x, const RegressionData& y)
{
    // The x values must not all be equal, since the slope divides by the centred sum of x². For x
    // {1, 3} and y {3, 7} the means are 2 and 5, sxy is 4 and sxx is 2, which gives slope 2 and
    // intercept 5 − 2·2 = 1.
    double mx = 0, my = 0;
    for (int i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= x.size();
    my /= y.size();
    double sxy = 0, sxx = 0;
    for (int i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    OwnLine line;
    line.slope = sxy / sxx;
    line.intercept = my - line.slope * mx;
    return line;
}

double ownDeterminant(const double m[3][3])
{
    // Expansion along the first row, the middle term taking the minus sign.
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// c0 + c1·x + c2·x² from the 3 x 3 normal equations by Cramer's rule.
QList<double> ownParabolaFit(const RegressionData& x, const RegressionData& y)
{
    // s[k] gathers the sum of x^k and t[k] the sum of y·x^k. For x {-1, 0, 2} and y {6, 1, 3} this
    // gives s = {3, 1, 5, 7, 17} and t = {10, 0, 18}.
    double s[5] = {0, 0, 0, 0, 0};
    double t[3] = {0, 0, 0};
    for (int i = 0; i < x.size(); ++i) {
        double p = 1;
        for (int k = 0; k < 5; ++k) {
            s[k] += p;
            if (k < 3)
                t[k] += p * y[i];
            p *= x[i];
        }
    }
    // Entry (r, k) is s[r + k], so the matrix is symmetric and needs powers up to x⁴. At least
    // three different x values are required, otherwise d is 0. With the sums above d is 36.
    const double a[3][3] = {{s[0], s[1], s[2]}, {s[1], s[2], s[3]}, {s[2], s[3], s[4]}};
    const double d = ownDeterminant(a);
    QList<double> c;
    // Replacing column k of the matrix by t and dividing the determinant by d gives the
    // coefficient of x^k, so the list runs from the constant upwards. In the example the first
    // replaced determinant is also 36, hence c0 = 1.
    for (int column = 0; column < 3; ++column) {
        double m[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < 3; ++k)
                m[r][k] = k == column ? t[r] : a[r][k];
        }
        c.append(ownDeterminant(m) / d);
    }
    return c;
}

double ownRSquared(const RegressionData& y, const RegressionData& predicted)
{
    double mean = 0;
    for (double v : y)
        mean += v;
    mean /= y.size();
    // One minus the squared residuals over the squared deviations from the mean. The values of y
    // must vary, or total is 0; constantYFitsPerfectly therefore checks that case without this
    // helper.
    double total = 0, residual = 0;
    for (int i = 0; i < y.size(); ++i) {
        total += (y[i] - mean) * (y[i] - mean);
        residual += (y[i] - predicted[i]) * (y[i] - predicted[i]);
    }
    return 1 - residual / total;
}

bool closeRelative(double a, double b, double tolerance)
{
    // The tolerance is relative to b, the reference value, but b counts as at least 1e-3 so that a
    // reference near zero does not demand an impossible match. At tolerance 1e-9, b = 200 allows a
    // difference of 2e-7 and b = 0 allows 1e-12. A NaN on either side compares false and so fails
    // the check.
    return std::fabs(a - b) <= tolerance * std::max(std::fabs(b), 1e-3);
}

CString regressionText(const MExpression& e)
{
    MExpression copy(e);
    return copy.toPlainText();
}

double valueAt(const MExpression& e, double x)
{
    // A failed evaluation becomes NaN, which fails the tolerance checks and the comparisons with
    // finite numbers in the callers, so they need no separate success flag.
    double out = 0;
    return e.evaluateAt(&x, &out, 'x') ? out : std::nan("");
}

// The polynomial fit as the matrix products B = (XᵀX)⁻¹·Xᵀ·Y on u = (x − centre) / spread, expanded
// back into powers of x; empty when XᵀX is singular.
QList<double> matrixPolynomialFit(const RegressionData& x, const RegressionData& y, int degree)
{
    const int n = int(x.size());
    const int columns = degree + 1;
    // Centring and scaling put u between −1 and 1, so the powers in the design matrix stay of
    // similar size. For the years 2000 to 2014 the centre is 2007 and the spread 7, where raw x⁴
    // would be near 1.6e13.
    double centre = 0;
    for (double v : x)
        centre += v;
    centre /= n;
    double spread = 0;
    for (double v : x)
        spread = std::max(spread, std::fabs(v - centre));
    // When all x are equal the spread is 0 and dividing by it would give NaN. With 1 instead, each
    // u is 0: degree 0 can still be fitted, while higher degrees get zero columns and a singular
    // XᵀX.
    if (!(spread > 0))
        spread = 1;
    MNumericMatrix design(n, columns);
    MNumericMatrix observed(n, 1);
    for (int i = 0; i < n; ++i) {
        const double u = (x[i] - centre) / spread;
        double power = 1;
        for (int k = 0; k < columns; ++k) {
            design.at(i, k) = power;
            power *= u;
        }
        observed.at(i, 0) = y[i];
    }
    const MNumericMatrix transposed = design.transposed();
    // The products are grouped from left to right on purpose: floating-point multiplication is not
    // associative, so another grouping can change the last bits that
    // fitMatchesTheMatrixProductsBitForBit compares.
    const MNumericMatrix solution =
        MNumericMatrix::inverse(transposed.multiply(design)).multiply(transposed).multiply(observed);
    // A singular matrix shows up here as a solution with the wrong number of rows. The empty list
    // then tells the caller that no fit is expected.
    if (solution.rowCount() != columns)
        return {};
    QList<double> c(columns, 0.0);
    // Term k is b·(x − centre)^k once spread^k is divided out, and the binomial theorem spreads it
    // over the powers j ≤ k. For k = 2 and centre 3 it adds b to c[2], −6b to c[1] and 9b to c[0].
    for (int k = 0; k < columns; ++k) {
        const double b = solution.at(k, 0) / std::pow(spread, k);
        double binomial = 1;
        for (int j = k; j >= 0; --j) {
            c[j] += b * binomial * std::pow(-centre, k - j);
            // Steps from C(k, j) to C(k, j − 1). Multiplying before dividing keeps each value a
            // whole number: for k = 2 the loop uses 1, 2·1/1 = 2 and 2·1/2 = 1.
            binomial = binomial * j / (k - j + 1);
        }
    }
    return c;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The names and types given to QFETCH must match those given to addColumn.
// The class has no fields, so tests share nothing through the object.
class TstRegressions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoPointsGiveAnExactLine()
    {
        const RegressionData x{1, 3};
        const RegressionData y{3, 7};
        // The models take y first and x second, whereas the helpers above take x first. Both
        // arguments have the same type, so a swap compiles and fits the wrong data.
        const MLinearRegression line(&y, &x);
        QVERIFY(line.fitted());
        // Coefficients are indexed by power of x: here y = 2x + 1, so index 1 holds the slope 2
        // and index 0 the intercept 1.
        QCOMPARE(line.coefficients().at(1), 2.0);
        QCOMPARE(line.coefficients().at(0) + 1, 2.0);
        QCOMPARE(line.rSquared(), 1.0);
        bool ok = false;
        QCOMPARE(line.evaluate(10, &ok), 21.0);
        QVERIFY(ok);
        QCOMPARE(valueAt(line.equation(), 10), 21.0);
        // Too few points for a parabola.
        QVERIFY(!MQuadraticRegression(&y, &x).fitted());
    }

    // Years as x: the parabola through exact points comes back to its coefficients (the raw normal
    // equations hold x⁴ near 1.6e13 and lose the quadratic coefficient in the fourth digit).
    void parabolaOverYearsKeepsItsCoefficients()
    {
        RegressionData x;
        RegressionData y;
        for (int year = 2000; year <= 2014; year += 2) {
            x.append(year);
            y.append((-88.17 * year + 350279.37) * year - 347735677.48);
        }
        const MQuadraticRegression parabola(&y, &x);
        QVERIFY(parabola.fitted());
        // The tolerances widen towards the constant because an error in the x² coefficient is
        // magnified when expanded about the centre 2007: by about 2·2007 in the x coefficient and
        // 2007² ≈ 4.0e6 in the constant. An error of 1e-6 thus becomes about 0.004 and 4, within
        // the limits 1e-2 and 20.
        QVERIFY(std::fabs(parabola.coefficients().at(2) + 88.17) < 1e-6);
        QVERIFY(std::fabs(parabola.coefficients().at(1) - 350279.37) < 1e-2);
        QVERIFY(std::fabs(parabola.coefficients().at(0) + 347735677.48) < 20);
    }

    void unfittedModels_data()
    {
        QTest::addColumn<RegressionData>("y");
        QTest::addColumn<RegressionData>("x");
        QTest::addColumn<bool>("withX");
        // Lists the models that must refuse the data, one letter each: L linear, Q quadratic, E
        // exponential, G logarithmic. A model whose letter is absent must fit.
        QTest::addColumn<QString>("unfitted");

        QTest::newRow("one point") << RegressionData{4} << RegressionData{1} << true << "LQEG";
        QTest::newRow("two points, parabola") << RegressionData{4, 5} << RegressionData{1, 2} << true << "Q";
        QTest::newRow("equal x") << RegressionData{1, 2, 3} << RegressionData{2, 2, 2} << true << "LQEG";
        QTest::newRow("x of another size") << RegressionData{1, 2, 3} << RegressionData{1, 2} << true << "LQEG";
        // The exponential model is fitted through ln y, so a y of zero or below rules out that
        // model alone. The x of 0 two rows further down does the same to the logarithmic model,
        // which needs ln x.
        QTest::newRow("a y of 0") << RegressionData{1, 0, 3} << RegressionData{1, 2, 3} << true << "E";
        QTest::newRow("a negative y") << RegressionData{1, 2, -3} << RegressionData{1, 2, 3} << true << "E";
        QTest::newRow("an x of 0") << RegressionData{1, 2, 3} << RegressionData{0, 2, 3} << true << "G";
        QTest::newRow("no x, one point") << RegressionData{4} << RegressionData{} << false << "LQEG";
    }

    void unfittedModels()
    {
        QFETCH(RegressionData, y);
        QFETCH(RegressionData, x);
        QFETCH(bool, withX);
        QFETCH(QString, unfitted);
        // A null pointer, unlike a pointer to an empty list, says that no x values were given.
        const RegressionData* xs = withX ? &x : nullptr;
        std::unique_ptr<MRegression> models[] = {
            std::make_unique<MLinearRegression>(&y, xs), std::make_unique<MQuadraticRegression>(&y, xs),
            std::make_unique<MExponentialRegression>(&y, xs), std::make_unique<MLogarithmicRegression>(&y, xs)};
        // The letters must stay in the same order as the models array, because index i picks from
        // both.
        const QString letters = "LQEG";
        for (int i = 0; i < 4; ++i) {
            const bool expectUnfitted = unfitted.contains(letters[i]);
            QCOMPARE(models[i]->fitted(), !expectUnfitted);
            if (!expectUnfitted)
                continue;
            // Starts as true so that the check below proves evaluate() cleared it. An unfitted
            // model must also yield 0 for its value and r² and print its equation as "0".
            bool ok = true;
            QCOMPARE(models[i]->evaluate(2, &ok), 0.0);
            QVERIFY(!ok);
            QCOMPARE(models[i]->rSquared(), 0.0);
            QCOMPARE(regressionText(models[i]->equation()), CString("0"));
        }
        // The cast relies on index 1 holding the quadratic model; reordering the array would make
        // it wrong. It is needed because the models are held as MRegression pointers.
        const MPolynomialRegression& quadratic = static_cast<const MPolynomialRegression&>(*models[1]);
        if (!quadratic.fitted()) {
            QCOMPARE(regressionText(quadratic.equationRounded(10)), CString("0"));
            QCOMPARE(regressionText(quadratic.equationSignificant(3)), CString("0"));
        }
    }

    void threePointsFitAParabola()
    {
        const RegressionData x{-1, 0, 2};
        const RegressionData y{6, 1, 3};   // 2x² - 3x + 1
        const MQuadraticRegression parabola(&y, &x);
        // Three points with different x determine the parabola completely, so there is no residual
        // and r² must be 1. At x = 3 the equation gives 18 − 9 + 1 = 10.
        QVERIFY(parabola.fitted());
        QVERIFY(std::fabs(parabola.coefficients().at(2) - 2) < 1e-12);
        QVERIFY(std::fabs(parabola.coefficients().at(1) + 3) < 1e-12);
        QVERIFY(std::fabs(parabola.coefficients().at(0) - 1) < 1e-12);
        QCOMPARE(parabola.rSquared(), 1.0);
        QVERIFY(std::fabs(valueAt(parabola.equation(), 3) - 10) < 1e-9);
    }

    void constantYFitsPerfectly()
    {
        const RegressionData x{1, 2, 3, 4};
        const RegressionData y{5, 5, 5, 5};
        // With constant y both the residual and the total sum of squares are 0, so the usual
        // quotient would be 0/0. The model has to report a perfect fit instead.
        QCOMPARE(MLinearRegression(&y, &x).rSquared(), 1.0);
    }

    void exponentialModel()
    {
        const RegressionData x{1, 2, 3, 4, 5};
        RegressionData y;
        for (double v : x)
            y.append(3 * std::pow(2, v));
        const MExponentialRegression model(&y, &x);
        QVERIFY(model.fitted());
        // The model is a·b^x, here 3·2^x, so x = 6 gives 3·64 = 192.
        QVERIFY(std::fabs(model.a() - 3) < 1e-9);
        QVERIFY(std::fabs(model.b() - 2) < 1e-9);
        QVERIFY(std::fabs(model.rSquared() - 1) < 1e-12);
        bool ok = false;
        QVERIFY(std::fabs(model.evaluate(6, &ok) - 192) < 1e-6);
        QVERIFY(ok);
        QVERIFY(std::fabs(valueAt(model.equation(), 6) - 192) < 1e-6);

        // 3.04·1.987^x to two significant digits: 3·2^x.
        RegressionData z;
        for (double v : x)
            z.append(3.04 * std::pow(1.987, v));
        const MExponentialRegression rough(&z, &x);
        QVERIFY(std::fabs(rough.a() - 3.04) < 1e-9);
        // Rounded coefficients give exactly 3·2 = 6 and 3·8 = 24. The unrounded ones would give
        // about 6.04 and 23.85, so these checks fail if the rounding is skipped.
        QCOMPARE(valueAt(rough.equationRounded(2), 1), 6.0);
        QCOMPARE(valueAt(rough.equationRounded(2), 3), 24.0);
    }

    void logarithmicModel()
    {
        // Without x values the positions 1, 2, ... are used.
        RegressionData y;
        for (int i = 1; i <= 5; ++i)
            y.append(2 + 3 * std::log(double(i)));
        // The null x makes the model use positions 1 to 5, matching the loop that built y. The fit
        // is a + b·ln x, so at x = e it gives 2 + 3 = 5.
        const MLogarithmicRegression model(&y, nullptr);
        QVERIFY(model.fitted());
        QVERIFY(std::fabs(model.a() - 2) < 1e-9);
        QVERIFY(std::fabs(model.b() - 3) < 1e-9);
        bool ok = false;
        QVERIFY(std::fabs(model.evaluate(std::exp(1.0), &ok) - 5) < 1e-9);
        QVERIFY(ok);
        QVERIFY(std::fabs(valueAt(model.equation(), std::exp(1.0)) - 5) < 1e-9);
        // The logarithm has no real value at 0 or below, so even a fitted model must return 0 and
        // clear the flag. The flag is set again on each pass so that the second x is tested on its
        // own.
        for (double x : {0.0, -2.0}) {
            ok = true;
            QCOMPARE(model.evaluate(x, &ok), 0.0);
            QVERIFY(!ok);
        }
    }

    void roundedEquations_data()
    {
        QTest::addColumn<double>("slope");
        QTest::addColumn<QString>("rounded");
        QTest::addColumn<QString>("significant");
        QTest::newRow("2.345678") << 2.345678 << "2.35" << "2.35";
        QTest::newRow("1234.5678") << 1234.5678 << "1234.57" << "1230";
    }

    void roundedEquations()
    {
        QFETCH(double, slope);
        QFETCH(QString, rounded);
        QFETCH(QString, significant);
        const RegressionData x{1, 2};
        // Two points on slope·x + 1, so the fitted slope is the row's value and the intercept is
        // 1.
        const RegressionData y{slope + 1, 2 * slope + 1};
        const MLinearRegression line(&y, &x);
        // The argument 100 asks for steps of 1/100, so 1234.5678 becomes 1234.57, while the 3 in
        // the next call counts significant digits and gives 1230.
        const QString roundedText = QString::fromUtf8(regressionText(line.equationRounded(100)).data());
        const QString significantText = QString::fromUtf8(regressionText(line.equationSignificant(3)).data());
        QVERIFY2(roundedText.contains(rounded + " * x"), qPrintable(roundedText));
        QVERIFY2(significantText.contains(significant + " * x"), qPrintable(significantText));
        // For 2.345678 both roundings print 2.35, so the text may be required to lack the other
        // rounding only when the two differ.
        if (rounded != significant)
            QVERIFY2(!significantText.contains(rounded), qPrintable(significantText));
    }

    // Decimal data whose slope lies exactly halfway between two 5-digit values: the shown slope
    // is the exact one rounded away from zero, whichever side the fit's last bits fall on.
    void significantCoefficientsRoundHalvesAway_data()
    {
        QTest::addColumn<RegressionData>("x");
        QTest::addColumn<RegressionData>("y");
        // Slopes 377/16 = 23.5625, −6542/16 = −408.875, −1934/320 = −6.04375 (each was shown
        // rounded towards zero).
        QTest::newRow("23.5625") << RegressionData{45, 61, 45, 61, 45, 61, 53}
                                 << RegressionData{2766.1, 3143.1, 2766.1, 3143.1, 2766.1, 3143.1, 2954.6};
        QTest::newRow("-408.875") << RegressionData{27.9, 29.5, 27.9, 29.5, 27.9, 29.5, 28.7}
                                  << RegressionData{1908.6, 1254.4, 1908.6, 1254.4, 1908.6, 1254.4, 1581.5};
        QTest::newRow("-6.04375") << RegressionData{5.9, 37.9, 5.9, 37.9, 5.9, 37.9, 21.9}
                                  << RegressionData{438.7, 245.3, 438.7, 245.3, 438.7, 245.3, 342};
    }

    void significantCoefficientsRoundHalvesAway()
    {
        QFETCH(RegressionData, x);
        QFETCH(RegressionData, y);
        // The expected values are computed in decimal and already rounded to five digits; a
        // reference in doubles could fall on the wrong side of the half just as the fit can.
        ExactDecimal slope, intercept;
        QVERIFY(exactLeastSquaresLine(x, y, 5, &slope, &intercept));
        const MLinearRegression line(&y, &x);
        QString text = QString::fromUtf8(regressionText(line.equationSignificant(5)).data());
        // Spaces, brackets and the typographic minus sign U+2212 are normalised first, so that
        // what stands before and after "*x" can be read as plain signed decimals.
        for (const char* noise : {" ", "(", ")"})
            text.remove(QLatin1String(noise));
        text.replace(QChar(0x2212), QLatin1Char('-'));
        // "23.563*x+1705.8"
        const qsizetype times = text.indexOf(QLatin1String("*x"));
        QVERIFY2(times > 0, qPrintable(text));
        QVERIFY2(exactDecimal(text.left(times)) == slope, qPrintable(text + " against " + slope.toString()));
        // Skipping the two characters of "*x" leaves the intercept with its sign, such as
        // "+1705.8".
        QVERIFY2(exactDecimal(text.mid(times + 2)) == intercept,
                 qPrintable(text + " against " + intercept.toString()));
    }

    void agreesWithClosedFormLeastSquares_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("count");
        QTest::newRow("5 points") << 11u << 5;
        QTest::newRow("12 points") << 23u << 12;
        QTest::newRow("40 points") << 97u << 40;
    }

    void agreesWithClosedFormLeastSquares()
    {
        QFETCH(unsigned, seed);
        QFETCH(int, count);
        // Seeding first makes each row's data repeatable. Each pass draws x before y, and changing
        // that order would change the data.
        threadSrand(seed);
        RegressionData x, y;
        for (int i = 0; i < count; ++i) {
            const double v = randomInt(1, 400) / 10.0;
            x.append(v);
            // The noise is at most 20 either way, and for v from 0 to 40 the term 2v − 0.05v² is
            // not negative, so y stays at 33 − 20 = 13 or more. The logarithms below need both x
            // and y positive.
            y.append(3 + 2 * v - 0.05 * v * v + randomInt(-200, 200) / 10.0 + 30);
        }

        const MLinearRegression line(&y, &x);
        const OwnLine own = ownLineFit(x, y);
        QVERIFY(closeRelative(line.coefficients().at(0), own.intercept, 1e-9));
        QVERIFY(closeRelative(line.coefficients().at(1), own.slope, 1e-9));
        // r² is recomputed from the reference line's own predictions, so the model's coefficients
        // do not enter the expected value.
        RegressionData predicted;
        for (double v : x)
            predicted.append(own.intercept + own.slope * v);
        QVERIFY(closeRelative(line.rSquared(), ownRSquared(y, predicted), 1e-9));

        const MQuadraticRegression parabola(&y, &x);
        const QList<double> c = ownParabolaFit(x, y);
        for (int k = 0; k < 3; ++k)
            QVERIFY2(closeRelative(parabola.coefficients().at(k), c[k], 1e-9), qPrintable(QString::number(k)));
        predicted.clear();
        for (double v : x)
            predicted.append(c[0] + c[1] * v + c[2] * v * v);
        QVERIFY(closeRelative(parabola.rSquared(), ownRSquared(y, predicted), 1e-9));

        // The exponential and logarithmic r² are those of the linearised data.
        RegressionData logY, logX;
        for (int i = 0; i < count; ++i) {
            logY.append(std::log(y[i]));
            logX.append(std::log(x[i]));
        }
        const MExponentialRegression exponential(&y, &x);
        const OwnLine ownExponential = ownLineFit(x, logY);
        // Taking logarithms turns y = a·b^x into ln y = ln a + x·ln b, so the reference intercept
        // and slope must be exponentiated to give a and b.
        QVERIFY(closeRelative(exponential.a(), std::exp(ownExponential.intercept), 1e-9));
        QVERIFY(closeRelative(exponential.b(), std::exp(ownExponential.slope), 1e-9));
        predicted.clear();
        for (double v : x)
            predicted.append(ownExponential.intercept + ownExponential.slope * v);
        QVERIFY(closeRelative(exponential.rSquared(), ownRSquared(logY, predicted), 1e-9));

        const MLogarithmicRegression logarithmic(&y, &x);
        // Only x is transformed here, so intercept and slope are a and b directly, and r² is
        // measured on y itself rather than on its logarithm.
        const OwnLine ownLogarithmic = ownLineFit(logX, y);
        QVERIFY(closeRelative(logarithmic.a(), ownLogarithmic.intercept, 1e-9));
        QVERIFY(closeRelative(logarithmic.b(), ownLogarithmic.slope, 1e-9));
        predicted.clear();
        for (double v : logX)
            predicted.append(ownLogarithmic.intercept + ownLogarithmic.slope * v);
        QVERIFY(closeRelative(logarithmic.rSquared(), ownRSquared(y, predicted), 1e-9));
    }
    // Seeded questions draw from these coefficients (weights truncated to whole numbers, r² against
    // thresholds): the fit must give the matrix products' result to the last bit.
    void fitMatchesTheMatrixProductsBitForBit_data()
    {
        QTest::addColumn<int>("degree");
        QTest::addColumn<RegressionData>("x");
        QTest::addColumn<RegressionData>("y");
        // One seed feeds both random loops and the year data between them, so adding or moving a
        // draw alters all the data drawn after it.
        threadSrand(41);
        RegressionData canonicalX, canonicalY, yearX, yearY, noisyX, noisyY;
        for (int i = 0; i < 14; ++i) {
            canonicalX.append(randomIntFullSpan(2000, 98000));
            // Reads the x appended just before, so the two statements must stay in this order.
            canonicalY.append(3000 * std::pow(1.00009, canonicalX.last()) + randomInt(0, 1000));
        }
        for (int year = 1990; year <= 2020; year += 3) {
            yearX.append(year);
            yearY.append(0.37 * (year - 2000) * (year - 2000) - 12.5 * year + randomInt(-300, 300) / 10.0);
        }
        for (int i = 0; i < 40; ++i) {
            noisyX.append(randomInt(1, 400) / 10.0);
            noisyY.append(randomInt(-5000, 5000) / 100.0);
        }
        for (int degree : {0, 1, 2, 3}) {
            QTest::addRow("canonical range, degree %d", degree) << degree << canonicalX << canonicalY;
            QTest::addRow("years, degree %d", degree) << degree << yearX << yearY;
            QTest::addRow("noise, degree %d", degree) << degree << noisyX << noisyY;
        }
        // Equal x values with degree 1 make XᵀX singular, which covers the case where both sides
        // must report no fit. The last row has just as many points as coefficients.
        QTest::newRow("one x, singular") << 1 << RegressionData{5, 5, 5} << RegressionData{1, 2, 3};
        QTest::newRow("a parabola through 3 points") << 2 << RegressionData{0.5, 7, 21} << RegressionData{4, -1, 9};
    }

    void fitMatchesTheMatrixProductsBitForBit()
    {
        QFETCH(int, degree);
        QFETCH(RegressionData, x);
        QFETCH(RegressionData, y);
        const QList<double> expected = matrixPolynomialFit(x, y, degree);
        const MPolynomialRegression fit(degree, &y, &x);
        // An empty reference means the model must be unfitted too, and the loop below then has
        // nothing to compare.
        QCOMPARE(fit.fitted(), !expected.isEmpty());
        for (int k = 0; k < expected.size(); ++k) {
            const double c = fit.coefficients().at(k);
            // QCOMPARE on doubles accepts small relative differences, and even == treats 0.0 and
            // −0.0 as equal, so the raw 64-bit patterns are compared. The message prints 17
            // significant digits, enough to tell any two different finite doubles apart.
            QVERIFY2(std::bit_cast<std::uint64_t>(c) == std::bit_cast<std::uint64_t>(expected[k]),
                     qPrintable(QStringLiteral("coefficient %1: %2 against %3")
                                    .arg(k)
                                    .arg(c, 0, 'g', 17)
                                    .arg(expected[k], 0, 'g', 17)));
        }
    }
};

VELTO_TEST_CLASS(TstRegressions)

#include "tst_regressions.moc"
