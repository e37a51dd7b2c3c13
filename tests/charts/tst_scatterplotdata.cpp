/*
 * Generates scatter-plot data from fixed seeds and checks it against fits worked out here, apart
 * from the class under test. The helpers compute r² for a line, a parabola and, through the
 * logarithms of y, an exponential; the main data-driven test then checks that the requested form
 * beats the other two by its margin. Range and size checks come before the fits, because
 * logarithms need positive y values and r² needs y values that differ. The remaining tests cover
 * the line's end points, sorting, refused requests and the attempt limit.
 */
#include "mscatterplotdata.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

using ScatterValues = QList<double>;

// r² of the least-squares polynomial of degree 1 or 2, solved here by elimination on the normal
// equations, against the given y values.
double scatterOwnPolynomialR2(const ScatterValues& x, const ScatterValues& y, int degree, double* slope = nullptr)
{
    // The system has degree + 1 unknowns, one per row of a, with the right-hand side in column
    // size. Degree 2 fills the whole 3 by 4 array and needs powers up to x⁴, so a higher degree
    // would need larger arrays.
    const int size = degree + 1;
    double a[3][4] = {};
    for (int i = 0; i < x.size(); ++i) {
        double powers[5] = {1, x[i], x[i] * x[i], x[i] * x[i] * x[i], x[i] * x[i] * x[i] * x[i]};
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c)
                a[r][c] += powers[r + c];
            a[r][size] += powers[r] * y[i];
        }
    }
    // Gauss-Jordan elimination: each column is cleared above the pivot as well as below it, so no
    // back substitution follows. Swapping in the largest remaining entry avoids dividing by a zero
    // or tiny pivot when another row offers a better one.
    for (int col = 0; col < size; ++col) {
        int pivot = col;
        for (int r = col + 1; r < size; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        }
        for (int c = 0; c <= size; ++c)
            std::swap(a[col][c], a[pivot][c]);
        for (int r = 0; r < size; ++r) {
            if (r == col)
                continue;
            // Taken before the inner loop, which overwrites a[r][col].
            const double f = a[r][col] / a[col][col];
            for (int c = 0; c <= size; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    double coefficient[3] = {};
    for (int r = 0; r < size; ++r)
        coefficient[r] = a[r][size] / a[r][r];
    if (slope)
        *slope = coefficient[1];
    double mean = 0;
    for (double v : y)
        mean += v;
    mean /= y.size();
    double total = 0, residual = 0;
    for (int i = 0; i < x.size(); ++i) {
        double predicted = 0;
        // Horner's scheme from the highest power down: for degree 2, (c2 * x + c1) * x + c0.
        for (int k = size - 1; k >= 0; --k)
            predicted = predicted * x[i] + coefficient[k];
        total += (y[i] - mean) * (y[i] - mean);
        residual += (y[i] - predicted) * (y[i] - predicted);
    }
    // Equal y values would make total 0, so callers must pass values that vary.
    return 1 - residual / total;
}

ScatterValues scatterLogs(const ScatterValues& values)
{
    ScatterValues logs;
    for (double v : values)
        logs.append(std::log(v));
    return logs;
}

// Every value is a multiple of step, or one of the exceptions.
bool scatterOnGrid(const ScatterValues& values, double step, const ScatterValues& exceptions = {})
{
    for (double v : values) {
        // The tolerance counts in steps: with step 0.1, a value of 0.35 is half a step off and
        // fails. Exceptions are matched exactly, so they must come out of the same arithmetic as
        // the values.
        if (std::fabs(v / step - std::round(v / step)) > 1e-6 && !exceptions.contains(v))
            return false;
    }
    return true;
}

} // namespace

class TstScatterPlotData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptedSetsPassTheirChecks_data()
    {
        QTest::addColumn<int>("correlation");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("points");
        QTest::addColumn<unsigned>("seed");
        unsigned seed = 100;
        // Makes 36 rows with seeds 100, 107 and so on to 345. A row inserted in the middle shifts
        // the seeds, and so the data, of the rows after it.
        for (int correlation : {1, -1, 2, 0}) {
            for (int form : {0, 1, 2}) {
                for (int points : {6, 10, 14}) {
                    QTest::addRow("correlation %d, form %d, %d points", correlation, form, points)
                        << correlation << form << points << seed;
                    seed += 7;
                }
            }
        }
    }

    void acceptedSetsPassTheirChecks()
    {
        QFETCH(int, correlation);
        QFETCH(int, form);
        QFETCH(int, points);
        QFETCH(unsigned, seed);
        threadSrand(seed);
        MScatterPlotData data;
        data.pointCount = points;
        data.correlation = correlation;
        data.form = form;
        QVERIFY(data.generate());
        const ScatterValues& x = data.xValues;
        const ScatterValues& y = data.yValues;
        // A failed check leaves the test function, so the indexing below relies on these two.
        QCOMPARE(x.size(), points);
        QCOMPARE(y.size(), points);

        double low = y[0], high = y[0], lowX = x[0];
        for (int i = 0; i < points; ++i) {
            low = std::min(low, y[i]);
            high = std::max(high, y[i]);
            lowX = std::min(lowX, x[i]);
        }
        QVERIFY(lowX > 0);
        QVERIFY(low > 0);
        QVERIFY(low / high <= 0.3);
        QVERIFY(high <= 21000000);
        int coincident = 0;
        for (int j = 0; j < points; ++j) {
            // Counts pairs, not points: two separate doubles give 2 and pass, while three points
            // on one spot already give 3 and fail.
            for (int k = j + 1; k < points; ++k)
                coincident += x[j] == x[k] && y[j] == y[k] ? 1 : 0;
        }
        QVERIFY(coincident <= 2);
        // The precision counts significant places of the scale: scale 100 with precision 3 gives a
        // step of 1, and precision 1 gives the scale itself.
        QVERIFY(scatterOnGrid(x, data.xScale / std::pow(10.0, data.xPrecision - 1)));
        // The exponential form lifts y values that round to 0 to a tenth of the scale times 1, 2 or 3.
        ScatterValues lifted;
        if (correlation != 0 && form == 2)
            lifted = {data.yScale / 10, data.yScale / 10 * 2, data.yScale / 10 * 3};
        QVERIFY(scatterOnGrid(y, data.yScale / std::pow(10.0, data.yPrecision - 1), lifted));

        double slope = 0;
        const double linear = scatterOwnPolynomialR2(x, y, 1, &slope);
        const double quadratic = scatterOwnPolynomialR2(x, y, 2);
        double logSlope = 0;
        // Fits a line to ln y, so this r² measures the scatter of the logarithms, not of y.
        const double exponential = scatterOwnPolynomialR2(x, scatterLogs(y), 1, &logSlope);
        // Allows for rounding differences between this solver and the generator's own r² at the
        // limits.
        const double slack = 1e-9;
        if (correlation == 0) {
            QVERIFY(linear <= 0.1 + slack && quadratic <= 0.1 + slack && exponential <= 0.1 + slack);
        } else if (form == 0) {
            QVERIFY(linear >= 0.75 - slack);
            // A curve may fit slightly better than the line: with linear at 0.80, the others may
            // reach 0.816.
            QVERIFY(quadratic <= 1.02 * linear + slack && exponential <= 1.02 * linear + slack);
            // Correlation 2 accepts either direction, so the sign is checked for 1 and -1 alone.
            if (correlation != 2)
                QCOMPARE(slope > 0, correlation == 1);
        } else if (form == 1) {
            QVERIFY(quadratic >= 0.9 - slack);
            // The margin is a factor: a quadratic r² of 0.96 needs both others at 0.80 or less.
            QVERIFY(quadratic >= 1.2 * linear - slack && quadratic >= 1.2 * exponential - slack);
        } else {
            QVERIFY(exponential >= 0.9 - slack);
            QVERIFY(exponential >= 1.2 * linear - slack && exponential >= 1.2 * quadratic - slack);
            if (correlation != 2)
                QCOMPARE(logSlope > 0, correlation == 1);
        }
    }

    void linearEnds()
    {
        threadSrand(5);
        MScatterPlotData data;
        // Shared by both directions, so one high enough draw among the 6000 is enough.
        bool reachedTop = false;
        for (int correlation : {1, -1}) {
            data.correlation = correlation;
            for (int i = 0; i < 3000; ++i) {
                double start = 0, end = 0;
                data.drawLinearEnds(start, end);
                const double high = correlation == 1 ? end : start;
                const double low = correlation == 1 ? start : end;
                // A falling line starts high and ends at most 30 % of its start.
                QVERIFY(low >= 0 && low <= 25000);
                QVERIFY(low <= 0.3 * high + 1e-9 && high <= 100000);
                // The higher end is drawn over its whole span, up to 100000 even from a low start.
                reachedTop = reachedTop || (low < 15000 && high >= 99500);
            }
        }
        QVERIFY(reachedTop);
    }

    void sortByX()
    {
        MScatterPlotData data;
        data.xValues = {3, 1, 1};
        data.yValues = {1, 5, 2};
        // Equal x values are ordered by y, and each y moves with its x: (3, 1), (1, 5), (1, 2)
        // become (1, 2), (1, 5), (3, 1).
        QVERIFY(data.sortByX());
        QCOMPARE(data.xValues, (ScatterValues{1, 1, 3}));
        QCOMPARE(data.yValues, (ScatterValues{2, 5, 1}));

        data.yValues = {1, 2};
        // Lists of different lengths are refused and x stays as it was; two empty lists are
        // refused too.
        QVERIFY(!data.sortByX());
        QCOMPARE(data.xValues, (ScatterValues{1, 1, 3}));
        data.xValues.clear();
        data.yValues.clear();
        QVERIFY(!data.sortByX());
    }

    void impossibleRequestsAreRefused_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("correlation");
        QTest::addColumn<int>("form");
        QTest::newRow("2 points") << 2 << 1 << 0;
        QTest::newRow("3 points without correlation") << 3 << 0 << 0;
        QTest::newRow("form 3") << 10 << 1 << 3;
        QTest::newRow("form -1") << 10 << -1 << -1;
    }

    void impossibleRequestsAreRefused()
    {
        QFETCH(int, points);
        QFETCH(int, correlation);
        QFETCH(int, form);
        threadSrand(3);
        MScatterPlotData data;
        // Leftover values show that a refused request also clears the old data.
        data.xValues = {1, 2};
        data.pointCount = points;
        data.correlation = correlation;
        data.form = form;
        QVERIFY(!data.generate());
        // No attempt is counted, so the refusal comes before any drawing.
        QCOMPARE(data.attemptsUsed(), 0);
        QVERIFY(data.xValues.isEmpty() && data.yValues.isEmpty());
    }

    void formIsIgnoredWithoutCorrelation()
    {
        threadSrand(8);
        MScatterPlotData data;
        data.correlation = 0;
        data.form = 7;
        QVERIFY(data.generate());
        // pointCount is not set here, so 10 is its default.
        QCOMPARE(data.xValues.size(), 10);
    }

    void attemptsAreBounded()
    {
        // A magnitude that always passes 21,000,000 can never be accepted.
        threadSrand(4);
        MScatterPlotData data;
        data.yScale = 10000000;
        data.setAttemptLimit(25);
        QVERIFY(!data.generate());
        // The limit is used up exactly, and no rejected attempt leaves its values behind.
        QCOMPARE(data.attemptsUsed(), 25);
        QVERIFY(data.xValues.isEmpty() && data.yValues.isEmpty());
    }
};

VELTO_TEST_CLASS(TstScatterPlotData)

#include "tst_scatterplotdata.moc"
