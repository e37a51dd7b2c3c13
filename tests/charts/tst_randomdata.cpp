#include "datastatistics.h"
#include "mexpression.h"
#include "randomdata.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <vector>

namespace {

// The mean of the Gumbel density (z = sign·(x - location) / scale) over the grid points it is
// drawn from, weighted by the density itself.
double randomDataGridGumbelMean(double location, double scale, double step, int sign)
{
    const double reach = 3 * scale * M_PI / std::sqrt(6.0);
    double weighted = 0, total = 0;
    for (int k = int(std::ceil((location - reach) / step - 1e-9)); k * step <= location + reach + 1e-9; ++k) {
        const double z = sign * (k * step - location) / scale;
        const double d = std::exp(-(z + std::exp(-z))) / scale;
        weighted += k * step * d;
        total += d;
    }
    return weighted / total;
}

bool randomDataOnGrid(const QList<double>& values, double step)
{
    for (double v : values) {
        if (!isNearlyInteger(v / step, 400))
            return false;
    }
    return true;
}

// The normal density as an expression in x, the form the fills once evaluated at each grid point.
MExpression randomDataNormalExpression(double mean, double sd)
{
    const MExpression x("x");
    const MExpression exponent = MExpression::makeNegative(
        MExpression::makeQuotient(MExpression::makePower(x.makeDifference(MExpression(mean)), MExpression::two),
                                  MExpression(2.0 * sd * sd)));
    return MExpression::makeProduct(
        MExpression::makeQuotient(MExpression::one, MExpression(sd * std::sqrt(2.0 * M_PI))),
        MExpression::makePower(MExpression::constantE, exponent));
}

// The Gumbel density as an expression: z = sign·(x - location)/scale.
MExpression randomDataGumbelExpression(double location, double scale, int sign)
{
    const MExpression x("x");
    const MExpression z = MExpression::makeQuotient(
        sign > 0 ? x.makeDifference(MExpression(location)) : MExpression(location).makeDifference(x),
        MExpression(scale));
    const MExpression& e = MExpression::constantE;
    const MExpression inner = MExpression::makeSum(z, MExpression::makePower(e, MExpression::makeNegative(z)));
    return MExpression::makeProduct(MExpression::makeQuotient(MExpression::one, MExpression(scale)),
                                    MExpression::makePower(e, MExpression::makeNegative(inner)));
}

// The whole-number weights a fill gives the grid low ... high of the densities (as the fill
// rounds them: their sum a little under 2^31).
std::vector<long long> randomDataWeights(const std::vector<double>& densities)
{
    double sum = 0;
    for (double d : densities)
        sum += d;
    const double factor = (2147483632.0 - double(densities.size())) / sum;
    std::vector<long long> weights;
    for (double d : densities)
        weights.push_back(roundToInt(factor * d));
    return weights;
}

} // namespace

class TstRandomData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { threadSrand(1729); }

    void normalFillsHaveTheAskedMeanAndDeviation_data()
    {
        QTest::addColumn<bool>("fromDensity");
        QTest::addColumn<double>("step");
        QTest::newRow("sum of draws") << false << 0.1;
        QTest::newRow("normal density") << true << 0.5;
    }

    void normalFillsHaveTheAskedMeanAndDeviation()
    {
        QFETCH(bool, fromDensity);
        QFETCH(double, step);
        QList<double> values{1000};
        if (fromDensity)
            appendNormalDensityValues(values, 10000, 50, 8, step);
        else
            appendNormalValues(values, 10000, 50, 8, step);
        QCOMPARE(values.size(), 10001);
        QCOMPARE(values.first(), 1000.0);
        values.removeFirst();
        // The mean's own deviation is 8 / 100; the deviation's about 8 / √20000.
        QVERIFY2(std::fabs(dataMean(values) - 50) < 0.35, qPrintable(QString::number(dataMean(values))));
        QVERIFY2(std::fabs(dataStandardDeviation(values) - 8) < 0.3,
                 qPrintable(QString::number(dataStandardDeviation(values))));
        QVERIFY(randomDataOnGrid(values, step));
    }

    void gumbelFillsAreSkewed()
    {
        QList<double> right;
        appendGumbelValues(right, 10000, 50, 5, 0.1);
        QCOMPARE(right.size(), 10000);
        QVERIFY(randomDataOnGrid(right, 0.1));
        // Mean about location + 0.58·scale against median location + 0.37·scale; the sample mean's own
        // deviation is about 0.06.
        QVERIFY(dataMean(right) > dataMedian(right) + 0.5);
        QVERIFY(std::fabs(dataMean(right) - randomDataGridGumbelMean(50, 5, 0.1, 1)) < 0.25);

        QList<double> left;
        appendReversedGumbelValues(left, 10000, 50, 5, 0.1);
        QVERIFY(dataMean(left) < dataMedian(left) - 0.5);
        QVERIFY(std::fabs(dataMean(left) - randomDataGridGumbelMean(50, 5, 0.1, -1)) < 0.25);

        // The spread form: the scale from the deviation; the cut tail keeps it a little below.
        QList<double> spread;
        appendGumbelValuesWithSpread(spread, 10000, 0, 6, 0.01);
        const double sd = dataStandardDeviation(spread);
        QVERIFY2(sd > 0.8 * 6 && sd < 6, qPrintable(QString::number(sd)));
    }

    // The closed forms give every grid point the weight the density expressions gave it, so the
    // fills draw the same values: the normal fills of sets 102 and 115 and the Gumbel fills of
    // sets 106 and 112.
    void closedFormsWeighTheGridAsTheExpressions_data()
    {
        QTest::addColumn<int>("sign");
        QTest::addColumn<double>("centre");
        QTest::addColumn<double>("spread");
        QTest::addColumn<double>("step");
        QTest::newRow("normal 7, 1") << 0 << 7.0 << 1.0 << 0.25;
        QTest::newRow("normal 8100, 2000") << 0 << 8100.0 << 2000.0 << 1.0;
        QTest::newRow("reversed Gumbel 50, 5") << -1 << 50.0 << 5.0 << 1.0;
        QTest::newRow("Gumbel 37000, spread 15000") << 1 << 37000.0 << 15000.0 * std::sqrt(6.0) / M_PI << 10.0;
    }
    void closedFormsWeighTheGridAsTheExpressions()
    {
        QFETCH(int, sign);
        QFETCH(double, centre);
        QFETCH(double, spread);
        QFETCH(double, step);
        const double reach = sign == 0 ? 10 * spread : 3 * spread * M_PI / std::sqrt(6.0);
        const MExpression expression =
            sign == 0 ? randomDataNormalExpression(centre, spread) : randomDataGumbelExpression(centre, spread, sign);
        std::vector<double> closed, evaluated;
        for (int k = int(std::ceil((centre - reach) / step - 1e-9)); k * step <= centre + reach + 1e-9; ++k) {
            const double x = k * step;
            double d = 0;
            QVERIFY(expression.evaluateAt(&x, &d, 0));
            evaluated.push_back(d);
            closed.push_back(sign == 0 ? normalDensity(x, centre, spread)
                                       : gumbelDensity(sign * (x - centre) / spread, spread));
        }
        QVERIFY(closed.size() > 10);
        QCOMPARE(randomDataWeights(closed), randomDataWeights(evaluated));
    }

    void uniformValuesStayInsideTheirRange()
    {
        QList<double> values;
        appendUniformValues(values, 2000, 2.3, 7.9, 0.5);
        QCOMPARE(values.size(), 2000);
        QVERIFY(randomDataOnGrid(values, 0.5));
        // The grid points inside [2.3, 7.9] are 2.5 ... 7.5, and both ends come up.
        QCOMPARE(dataMinimum(values), 2.5);
        QCOMPARE(dataMaximum(values), 7.5);
    }

    void densityGridAndWeights()
    {
        QList<double> values;
        appendValuesFromDensity(values, 1000, MExpression(1), 0.3, 2.7, 0.5);
        const QList<MValueFrequency> frequencies = dataFrequencies(values);
        QCOMPARE(frequencies.size(), 5);
        const double grid[] = {0.5, 1.0, 1.5, 2.0, 2.5};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(frequencies.at(i).value, grid[i]);

        // Density x on 1, 2, 3: the weights 1 : 2 : 3.
        values.clear();
        appendValuesFromDensity(values, 6000, MExpression("x"), 1, 3, 1);
        QVERIFY(std::fabs(dataCountOf(values, 3) / 6000.0 - 0.5) < 0.03);
        QVERIFY(std::fabs(dataCountOf(values, 1) / 6000.0 - 1.0 / 6) < 0.03);
    }

    void unusableDensitiesAppendNothing_data()
    {
        QTest::addColumn<QString>("density");
        QTest::addColumn<double>("step");
        QTest::newRow("negative at a grid point") << "x-2" << 1.0;
        QTest::newRow("zero everywhere") << "0" << 1.0;
        QTest::newRow("undefined everywhere") << "1/(x-x)" << 1.0;
        QTest::newRow("no step") << "1" << 0.0;
    }

    void unusableDensitiesAppendNothing()
    {
        QFETCH(QString, density);
        QFETCH(double, step);
        QList<double> values{7};
        appendValuesFromDensity(values, 100, MExpression(density.toUtf8().constData()), 0, 4, step);
        QCOMPARE(values, QList<double>{7});
    }

    void normalNoiseFloor()
    {
        // Not chosen: kept, even below the floor.
        QList<double> values{-50, 3};
        addNormalNoise(values, 1, 1, 0, 0);
        QCOMPARE(values, (QList<double>{-50, 3}));

        // Chosen and below the floor afterwards: lifted to it.
        values = {-50, -60};
        addNormalNoise(values, 1, 1, 0, 100);
        QCOMPARE(values, (QList<double>{0, 0}));

        // Large noise around 0: some values end at the floor, none below it.
        values = QList<double>(200, 0.0);
        addNormalNoise(values, 1000, 1, -10, 100);
        QCOMPARE(dataMinimum(values), -10.0);
        QVERIFY(dataMaximum(values) > 100);
    }

    void normalNoiseStepFollowsTheDeviation_data()
    {
        QTest::addColumn<double>("sd");
        QTest::addColumn<double>("step");
        QTest::newRow("above 1000000") << 2000000.0 << 10000.0;
        QTest::newRow("above 100") << 250.0 << 1.0;
        QTest::newRow("above 1") << 5.0 << 0.01;
        QTest::newRow("above 0.01") << 0.05 << 0.0001;
        QTest::newRow("smallest") << 0.002 << 0.00001;
    }

    void normalNoiseStepFollowsTheDeviation()
    {
        QFETCH(double, sd);
        QFETCH(double, step);
        QList<double> values(100, 0.0);
        addNormalNoise(values, sd, 0, -1e12, 100);
        QVERIFY(randomDataOnGrid(values, step));
        QVERIFY(!randomDataOnGrid(values, 10 * step));
    }

    void jitterReachesBothSidesOfLargeValues()
    {
        // 5 % of 22,978,250 is far more than 32768 thousandths: the moves must still spread both ways.
        const double original = 22978250;
        QList<double> values(400, original);
        jitterValues(values, 0.05, 0);
        int above = 0;
        for (double v : values) {
            QVERIFY(std::fabs(v - original) <= 0.05 * original);
            above += v > original ? 1 : 0;
        }
        QVERIFY(above > 150 && above < 250);
        QVERIFY(std::fabs(dataMean(values) - original) < 0.01 * original);

        values = {1234.5};
        jitterValues(values, 0.1, 5);
        QVERIFY(randomDataOnGrid(values, 5));
    }
};

VELTO_TEST_CLASS(TstRandomData)

#include "tst_randomdata.moc"
