/*
 * Generates real-world scatter plot problems from seeded random numbers and checks their data,
 * fitted models, answers, wording and drawn output. The helpers in the unnamed namespace form a
 * second calculation path: they refit the table by least squares, recover the coefficients of the
 * printed equation from sampled values, and find the roots of that model by scanning. The test
 * class compares the generated object with those results, or with fixed texts and ranges. The unit
 * setting and the random generator live outside the test objects, so a test sets what it depends
 * on before calling generate, and cleanup puts the unit setting back.
 */
#include "datastatistics.h"
#include "mathclasses.h"
#include "mbinaryrelation.h"
#include "mdatalist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mrealworldscatterplotdata.h"
#include "mscatterplot.h"
#include "numberarticle.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "scopedlog.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QFile>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Halves away from zero, to a multiple of step.
double rwsTestRound(double x, double step)
{
    // The sign is handled separately because floor alone would send -2.5 to -2. With step 1, 2.5
    // gives floor(3.0) = 3 and -2.5 gives -floor(3.0) = -3.
    const double q = x / step;
    return (q < 0 ? -std::floor(-q + 0.5) : std::floor(q + 0.5)) * step;
}

// The unit in the last place of x written with digits significant digits.
double rwsTestUnit(double x, int digits)
{
    // The floor of the logarithm is the decade of the leading digit. For 1234 and 3 digits that is
    // 3 - 3 + 1 = 1, a unit of 10; for 0.0456 it is -2 - 3 + 1 = -4, a unit of 0.0001. x must not
    // be zero, since its logarithm is minus infinity; the callers deal with zero first.
    return std::pow(10.0, std::floor(std::log10(std::fabs(x))) - digits + 1);
}

// x snapped to its digits-significant grid, or NaN when x is not (within a thousandth of a unit) on it.
double rwsTestSnap(double x, int digits)
{
    // Zero has no leading digit and so no grid. Sampling a coefficient that is really zero can
    // also leave tiny arithmetic noise, which is taken as zero here.
    if (std::fabs(x) < 1e-12)
        return 0.0;
    double unit = rwsTestUnit(x, digits);
    double snapped = rwsTestRound(x, unit);
    // 9.996 with 3 digits reads as 10.0: retry on the next decade's grid.
    if (std::fabs(snapped - x) > 1e-3 * unit) {
        // The tolerance grows with the unit. With 3 digits, 9.99995 rounds to 10.00 on the 0.01
        // grid but is 5e-5 away where 1e-5 is allowed; on the 0.1 grid the same distance passes
        // because 1e-4 is allowed.
        unit *= 10;
        snapped = rwsTestRound(x, unit);
    }
    // NaN fails every ordered comparison and std::isfinite, so a value off the grid can't slip
    // through as a coefficient; rwsTestReadPrinted turns it into a false result.
    return std::fabs(snapped - x) <= 1e-3 * unit ? snapped : std::nan("");
}

// printed is own rounded to digits significant digits (either side of a rounding tie accepted).
bool rwsTestRoundedFrom(double printed, double own, int digits)
{
    // Own fits that come out as zero up to noise have no usable unit, so the printed value must
    // then be exactly zero.
    if (std::fabs(own) < 1e-12)
        return printed == 0;
    // The coarser of the two units counts, because rounding can carry into the next decade. With 3
    // digits, 9.996 has the unit 0.01 but prints as 10.0, whose unit is 0.1; the difference 0.004
    // is then within half a unit.
    const double unit = std::max(rwsTestUnit(own, digits), printed == 0 ? 0.0 : rwsTestUnit(printed, digits));
    // A correctly rounded number is at most half a unit from its source. The tiny factor lets both
    // neighbours of a tie pass, as floating-point noise decides which one is printed.
    return std::fabs(printed - own) <= unit / 2 * (1 + 1e-6);
}

// Least squares of degree 1 or 2 through centred x, returned as raw coefficients c0, c1, c2.
void rwsTestPolyFit(const QList<double>& x, const QList<double>& y, int degree, double c[3])
{
    // x and y must have equal length and must not be empty, because the mean divides by n. Degree
    // 1 also needs two different x values and degree 2 three, or the divisors below become zero.
    const int n = int(x.size());
    double mean = 0;
    for (double v : x)
        mean += v;
    mean /= n;
    // s[k] collects the sums of u^k and t[k] the sums of u^k times y, with u the centred x. These
    // are the entries of the normal equations; s[0] is therefore n.
    double s[5] = {};
    double t[3] = {};
    for (int i = 0; i < n; ++i) {
        // Centring keeps the fourth powers small. An x of 4000 would add 2.56e14 to s[4] next to
        // an n of 6 in s[0], and the determinants would lose digits.
        const double u = x[i] - mean;
        double p = 1;
        for (int k = 0; k < 5; ++k) {
            s[k] += p;
            if (k < 3)
                t[k] += p * y[i];
            p *= u;
        }
    }
    double a = 0, b = 0, d = 0;
    if (degree == 1) {
        // Centring makes s[1] zero, so the two normal equations separate and slope and mean height
        // follow by one division each.
        b = t[1] / s[2];
        d = t[0] / n;
    } else {
        // Cramer's rule on [[s4 s3 s2][s3 s2 s1][s2 s1 s0]]·(a b d) = (t2 t1 t0).
        const double m[3][3] = {{s[4], s[3], s[2]}, {s[3], s[2], s[1]}, {s[2], s[1], s[0]}};
        const double r[3] = {t[2], t[1], t[0]};
        auto det = [](const double q[3][3]) {
            return q[0][0] * (q[1][1] * q[2][2] - q[1][2] * q[2][1]) - q[0][1] * (q[1][0] * q[2][2] - q[1][2] * q[2][0]) +
                   q[0][2] * (q[1][0] * q[2][1] - q[1][1] * q[2][0]);
        };
        const double whole = det(m);
        double sol[3];
        // Column col of the matrix is replaced by the right side, and the ratio of the
        // determinants gives the unknown of that column, in the order a, b, d.
        for (int col = 0; col < 3; ++col) {
            double q[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    q[i][j] = j == col ? r[i] : m[i][j];
            sol[col] = det(q) / whole;
        }
        a = sol[0];
        b = sol[1];
        d = sol[2];
    }
    // a·(x − m)² + b·(x − m) + d expanded.
    c[2] = a;
    // For a = 1, b = 0, d = 0 and a mean of 2 this gives c = {4, -4, 1}, which is (x - 2)² written
    // out. c[2] stays 0 for degree 1.
    c[1] = b - 2 * a * mean;
    c[0] = a * mean * mean - b * mean + d;
}

// The model as printed: a polynomial c0 + c1·x + c2·x² or a·b^x.
struct RwsTestModel
{
    // Selects which members count: a and b when true, the array c when false. rwsTestReadPrinted
    // sets it only for category 2.
    bool exponential = false;
    double c[3] = {};
    double a = 0, b = 0;
    double at(double x) const
    {
        return exponential ? a * std::pow(b, x) : (c[2] * x + c[1]) * x + c[0];
    }
};

// The generated statement holds its lead sentence at index 0 and the equation at index 1. The
// result is null when there is no item there or the item has no equation; the pointer belongs to
// data and must not outlive it.
const MEquation* rwsTestStatementEquation(const MRealWorldScatterPlotData& data)
{
    const MMathObject* item = data.statement.at(1);
    return item ? item->equation() : nullptr;
}

// The printed right side read at a few points and snapped to its digits-significant coefficients.
bool rwsTestReadPrinted(const MRealWorldScatterPlotData& data, RwsTestModel& out)
{
    const MEquation* equation = rwsTestStatementEquation(data);
    if (!equation)
        return false;
    const MExpression& right = equation->right();
    // Three samples fix a polynomial up to degree 2. For 2 + 3x + 4x² they are f(0) = 2, f(1) = 9
    // and f(-1) = 3, so c1 = (9 - 3) / 2 = 3 and c2 = (9 + 3) / 2 - 2 = 4.
    double f0 = 0, f1 = 0, fm = 0;
    if (!right.approximate(&f0, 'x', 0) || !right.approximate(&f1, 'x', 1) || !right.approximate(&fm, 'x', -1))
        return false;
    const int digits = data.modelDigits;
    if (data.category == 2) {
        out.exponential = true;
        // At x = 0 the power is 1, so the value is a itself, and the ratio of the values at 1 and
        // 0 is b.
        out.a = rwsTestSnap(f0, digits);
        out.b = rwsTestSnap(f1 / f0, digits);
        return std::isfinite(out.a) && std::isfinite(out.b);
    }
    out.c[0] = rwsTestSnap(f0, digits);
    out.c[1] = rwsTestSnap((f1 - fm) / 2, digits);
    // Only category 1 has a quadratic term to read. For a line the expression would be pure
    // rounding noise, so it is set to 0 directly.
    out.c[2] = data.category == 1 ? rwsTestSnap((f1 + fm) / 2 - f0, digits) : 0.0;
    return std::isfinite(out.c[0]) && std::isfinite(out.c[1]) && std::isfinite(out.c[2]);
}

// The real roots of model = y in [low, high], by scanning and bisection.
QList<double> rwsTestRoots(const RwsTestModel& m, double y, double low, double high)
{
    QList<double> roots;
    const int steps = 20000;
    double prev = m.at(low) - y;
    for (int i = 1; i <= steps; ++i) {
        // x is computed from the index and not by adding a step each time, so rounding errors
        // don't build up over 20000 steps.
        const double x = low + (high - low) * i / steps;
        const double now = m.at(x) - y;
        // A grid point that hits a root exactly makes the product with its neighbour zero, not
        // negative, so the sign test skips it. The following step sees it as prev and records it
        // once, at the left end of its interval.
        if (prev == 0)
            roots.append(x - (high - low) / steps);
        else if (prev * now < 0) {
            double lo = x - (high - low) / steps, hi = x;
            // Each pass halves the bracket and keeps the half with the sign change. A hundred
            // halvings exhaust the precision of a double, so no separate stopping test is needed.
            for (int k = 0; k < 100; ++k) {
                const double mid = (lo + hi) / 2;
                if ((m.at(lo) - y) * (m.at(mid) - y) <= 0)
                    hi = mid;
                else
                    lo = mid;
            }
            roots.append((lo + hi) / 2);
        }
        prev = now;
    }
    return roots;
}

// Joins the plain text of the items in order with nothing between them, so the spaces at the
// joints must come from the items themselves.
QString rwsTestText(const MMathList& list)
{
    QString out;
    for (int i = 0; i < list.count(); ++i)
        out += list.at(i)->plainText().toQString();
    return out;
}

} // namespace

// A slot with a matching _data slot runs once per row of that table. The seeds make the random
// draws repeatable, but they also tie the tests to the order in which generate draws: a change
// there can alter which situations a seed reaches, and searches for a rare case may then need
// another seed.
class TstRealWorldScatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test calls this once before the other slots, so the math classes are registered
        // before any generate call builds objects from them.
        registerMathClasses();
    }

    void cleanup()
    {
        // Qt Test calls this after every test function and every data row, so the units set by
        // situationChoiceFollowsUnits don't carry over to later tests that expect the default.
        currentUnits.store(0);
    }

    void situationChoiceFollowsUnits_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("category");
        QTest::addColumn<QList<int>>("excluded");
        // The last column lists codes that must not come up under these units; all others in the
        // category must appear.
        QTest::newRow("metric, linear") << 1 << 0 << QList<int>{101, 103};
        QTest::newRow("imperial, linear") << 2 << 0 << QList<int>{102, 106, 108};
        QTest::newRow("metric, quadratic") << 1 << 1 << QList<int>{201};
        QTest::newRow("imperial, quadratic") << 2 << 1 << QList<int>{205};
    }
    void situationChoiceFollowsUnits()
    {
        QFETCH(int, units);
        QFETCH(int, category);
        QFETCH(QList<int>, excluded);
        currentUnits.store(units);
        threadSrand(11);
        const int first = category == 0 ? 101 : 201;
        const int last = category == 0 ? 110 : 207;
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            MRealWorldScatterPlotData data;
            // Code 0 leaves the choice of situation to generate, which is what lets the unit
            // setting take effect.
            QVERIFY(data.generate(6, category, 0));
            QVERIFY2(!excluded.contains(data.setCode), qPrintable(QString::number(data.setCode)));
            QVERIFY(data.setCode >= first && data.setCode <= last);
            QCOMPARE(data.category, category);
            seen.insert(data.setCode);
        }
        // This is the other half of the check: not only are the excluded codes absent, each
        // remaining one has turned up. For metric, linear that means 110 - 101 + 1 - 2 = 8
        // different codes in 60 draws.
        QCOMPARE(int(seen.size()), last - first + 1 - int(excluded.size()));
    }

    // The code is drawn once: every attempt of one call keeps it, so a code whose attempts are
    // often rejected still comes back as itself.
    void codeStaysFixedAcrossAttempts()
    {
        threadSrand(5);
        int retried = 0;
        for (int i = 0; i < 40; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 1, 207));
            QCOMPARE(data.setCode, 207);
            QCOMPARE(data.category, 1);
            if (data.attemptsUsed() > 1)
                ++retried;
        }
        // Without at least one call that needed a second attempt, the loop would not have tested
        // the retry path at all.
        QVERIFY(retried > 0);
    }

    void impossibleRequestsAreRefused_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("code");
        // Each row breaks one condition, either too few points or a code outside the known ones.
        // Code 0 in the second row is a valid request for a free choice, so there only the point
        // count is wrong.
        QTest::newRow("two points") << 2 << 101;
        QTest::newRow("no points") << 0 << 0;
        QTest::newRow("unknown code") << 6 << 111;
        QTest::newRow("negative code") << 6 << -5;
    }
    void impossibleRequestsAreRefused()
    {
        QFETCH(int, n);
        QFETCH(int, code);
        ScopedLog log;
        MRealWorldScatterPlotData data;
        QVERIFY(!data.generate(n, 0, code));
        // Zero attempts shows that the request is turned down before any drawing starts. The
        // object must still look unused, and exactly one warning must be logged.
        QCOMPARE(data.attemptsUsed(), 0);
        QCOMPARE(data.setCode, 0);
        QVERIFY(data.xValues.isEmpty());
        QVERIFY(data.statement.isEmpty());
        QCOMPARE(log.messages("(W) ").size(), 1);
    }

    void attemptsAreBounded()
    {
        ScopedLog log;
        threadSrand(3);
        MRealWorldScatterPlotData data;
        // Code 207 often needs more than one attempt, as codeStaysFixedAcrossAttempts relies on,
        // so a limit of 1 makes some calls fail. A failed call must reset the object and log one
        // warning, which is why the warning count equals the failures.
        data.setAttemptLimit(1);
        int failures = 0;
        for (int i = 0; i < 60; ++i) {
            if (!data.generate(6, 1, 207)) {
                ++failures;
                QCOMPARE(data.attemptsUsed(), 1);
                QCOMPARE(data.setCode, 0);
                QVERIFY(data.inverseAnswers.isEmpty());
            }
        }
        QVERIFY(failures > 0);
        QCOMPARE(log.messages("(W) ").size(), failures);
    }

    // n = 6: eight slots across the data range; the question x and the held-back x come from the
    // inner slots 1 ... 5, the points sit a tenth of a slot away from the slot edges.
    void slotsAndHeldBackValues()
    {
        threadSrand(17);
        for (int i = 0; i < 100; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 0, 106));
            QCOMPARE(data.xValues.size(), 6);
            QVERIFY(std::is_sorted(data.xValues.begin(), data.xValues.end()));
            QVERIFY(data.interpolationX > data.xValues.first() && data.interpolationX < data.xValues.last());
            // Slot width (85 - 55) / 8 = 3.75: the interpolation x lies in slot 1 ... 5.
            const int slot = int((data.interpolationX - 55) / 3.75);
            // The cast cuts off the fraction: an x of 60 gives 5 / 3.75 = 1.33 and so slot 1.
            // Slots 1 to 5 cover 58.75 up to 77.5; slot 0 and the two uppermost slots must stay
            // unused by the question.
            QVERIFY(slot >= 1 && slot <= 5);
        }
    }

    // Code 102's slots span millions of ten-thousandths: every part of a slot is reached, and the
    // extrapolation distances spread over 4800 ... 8000.
    void wideDrawsCoverTheirSpan()
    {
        threadSrand(23);
        int upperHalf = 0;
        std::set<double> extrapolations;
        // Six points again mean eight slots, here 460 wide. A random source with too small a range
        // would only fill the start of each slot.
        const double w = (4000.0 - 320.0) / 8;
        for (int i = 0; i < 60; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 0, 102));
            for (double x : data.xValues) {
                // The remainder is the position within the slot. Only positions above 230 + 50 =
                // 280 count, and more than 60 of the 360 points must lie there.
                const double offset = std::fmod(x - 320, w);
                if (offset > w / 2 + 50)
                    ++upperHalf;
            }
            QVERIFY(data.extrapolationX >= 4800 && data.extrapolationX <= 8000);
            extrapolations.insert(data.extrapolationX);
        }
        QVERIFY(upperHalf > 60);
        QVERIFY(extrapolations.size() > 20);
        // The range check above would also pass if the distances stayed near 4800; this demands
        // that the upper part is reached as well.
        QVERIFY(*extrapolations.rbegin() > 7000);
    }

    // Each code in its category (and two linear codes in the other categories) over seeded attempts:
    // the printed model is the test's own least-squares fit rounded to modelDigits, the y answers
    // are the printed model's values rounded to yAnswerStep, and every inverse answer is a root of
    // printed model = inverseY inside solveDomain, rounded to xAnswerStep.
    void answersMatchOwnFit_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("category");
        for (int code = 101; code <= 110; ++code)
            QTest::newRow(qPrintable(QString::number(code))) << code << 0;
        for (int code = 201; code <= 207; ++code)
            QTest::newRow(qPrintable(QString::number(code))) << code << 1;
        for (int code = 301; code <= 304; ++code)
            QTest::newRow(qPrintable(QString::number(code))) << code << 2;
        // A code may be asked for outside its own category. The situation stays the same and only
        // the kind of curve fitted to it changes.
        QTest::newRow("106 as quadratic") << 106 << 1;
        QTest::newRow("109 as exponential") << 109 << 2;
    }
    void answersMatchOwnFit()
    {
        QFETCH(int, code);
        QFETCH(int, category);
        // Adding the category gives 106 as a line and 106 as a parabola different seeds, 1106 and
        // 1113, so the two rows don't repeat the same draws.
        threadSrand(unsigned(1000 + code + 7 * category));
        // Situation 303 stores x as years since 1900 while its questions use calendar years. The
        // fit works in table units, so 1900 is taken off the question values before the model is
        // evaluated.
        const double xShift = code == 303 ? 1900 : 0;
        for (int round = 0; round < 20; ++round) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, category, code));
            QCOMPARE(data.xValues.size(), 6);
            QCOMPARE(data.yValues.size(), 6);
            const QString where = QStringLiteral("round %1").arg(round);
            // "an 8000-km flight", "an 80% chance".
            for (const CString& question : {data.interpolationQuestion, data.extrapolationQuestion, data.inverseQuestion})
                QVERIFY2(numberArticleProblem(question.toQString()).isEmpty(),
                         qPrintable(numberArticleProblem(question.toQString())));

            // The printed model against the own fit.
            RwsTestModel printed;
            QVERIFY2(rwsTestReadPrinted(data, printed),
                     qPrintable(where + QLatin1Char(' ') + rwsTestStatementEquation(data)->right().toLinearText(false).toQString()));
            if (category == 2) {
                // Taking logarithms turns y = a·b^x into ln y = ln a + x·ln b, a straight line.
                // The intercept and slope of that line therefore go back through exp to give a and
                // b; all y must be positive.
                QList<double> logs;
                for (double y : data.yValues)
                    logs.append(std::log(y));
                double c[3];
                rwsTestPolyFit(data.xValues, logs, 1, c);
                QVERIFY2(rwsTestRoundedFrom(printed.a, std::exp(c[0]), data.modelDigits), qPrintable(where));
                QVERIFY2(rwsTestRoundedFrom(printed.b, std::exp(c[1]), data.modelDigits), qPrintable(where));
            } else {
                double c[3];
                rwsTestPolyFit(data.xValues, data.yValues, category == 0 ? 1 : 2, c);
                for (int k = 0; k <= (category == 0 ? 1 : 2); ++k)
                    QVERIFY2(rwsTestRoundedFrom(printed.c[k], c[k], data.modelDigits),
                             qPrintable(where + QStringLiteral(" coefficient %1: %2 against %3")
                                                    .arg(k)
                                                    .arg(printed.c[k], 0, 'g', 12)
                                                    .arg(c[k], 0, 'g', 12)));
            }

            // The two y answers (a hair from a rounding tie either side counts).
            const double inside = printed.at(data.interpolationX - xShift);
            const double outside = printed.at(data.extrapolationX - xShift);
            QVERIFY2(std::fabs(data.interpolationAnswer - inside) <= data.yAnswerStep / 2 * (1 + 1e-6) + 1e-9,
                     qPrintable(where));
            QVERIFY2(std::fabs(data.extrapolationAnswer - outside) <= data.yAnswerStep / 2 * (1 + 1e-6) + 1e-9,
                     qPrintable(where));
            // The answer must be a whole multiple of the step. Being close to the model value
            // alone would also let an unrounded answer pass.
            QVERIFY(std::fabs(data.interpolationAnswer / data.yAnswerStep -
                              std::round(data.interpolationAnswer / data.yAnswerStep)) < 1e-6);
            QVERIFY(data.extrapolationX >= data.extrapolationDomain.low + xShift &&
                    data.extrapolationX <= data.extrapolationDomain.high + xShift);

            // The inverse answers: inside the solve domain, a root within half a step, all roots listed.
            QVERIFY(!data.inverseAnswers.isEmpty());
            // Rounding moves a root by at most half a step, so a root at the edge of the solve
            // domain may end up that far outside it.
            const double half = data.xAnswerStep / 2;
            for (double answer : data.inverseAnswers) {
                const double x = answer - xShift;
                QVERIFY2(x >= data.solveDomain.low - half && x <= data.solveDomain.high + half, qPrintable(where));
                // The true root lies within half a step of the rounded answer, so the model minus
                // inverseY changes sign between the two ends. The alternative below covers a root
                // where the curve only touches the level and has the same sign on both sides.
                const double below = printed.at(x - half * (1 + 1e-6)) - data.inverseY;
                const double above = printed.at(x + half * (1 + 1e-6)) - data.inverseY;
                QVERIFY2(below * above <= 0 || std::fabs(printed.at(x) - data.inverseY) < 1e-9,
                         qPrintable(where + QStringLiteral(" inverse %1 for y %2").arg(answer).arg(data.inverseY)));
                // If an inverse answer equalled the interpolation x, one question would give away
                // the answer to the other.
                QVERIFY(!nearlyEqual(answer, data.interpolationX, 4));
            }
            const QList<double> roots =
                rwsTestRoots(printed, data.inverseY, data.solveDomain.low, data.solveDomain.high);
            // The loop above proves that each listed answer is a root; equal counts prove that no
            // root in the domain has been left out.
            QCOMPARE(data.inverseAnswers.size(), roots.size());

            // Acceptance: the inverse y is no table value, the question x values are no table x.
            QVERIFY(!dataContains(data.yValues, data.inverseY));
            QVERIFY(!dataContains(data.xValues, data.interpolationX));
            QVERIFY(!dataContains(data.xValues, data.extrapolationX));

            // Interpretations: four wrong ones, all different from the right ones and each other.
            std::set<QString> meanings;
            for (const CString& wrong : data.wrongMeanings) {
                QVERIFY(!wrong.isEmpty());
                QVERIFY(wrong != data.slopeMeaning && wrong != data.interceptMeaning);
                meanings.insert(wrong.toQString());
            }
            QCOMPARE(int(meanings.size()), 4);
        }
    }

    // Code 202 asks for the age(s) of a time: a parabola reaching inverseY twice in [0, 120] gives two answers.
    void marathonCanHaveTwoAges()
    {
        threadSrand(202);
        int twice = 0;
        // The search stops at the first parabola with two ages. The check after the loop fails if
        // none of the 80 draws gives one.
        for (int i = 0; i < 80 && twice == 0; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 1, 202));
            if (data.inverseAnswers.size() == 2) {
                ++twice;
                QVERIFY(data.inverseAnswers[0] >= 0 && data.inverseAnswers[0] <= 120);
                QVERIFY(data.inverseAnswers[1] >= 0 && data.inverseAnswers[1] <= 120);
                QVERIFY(!nearlyEqual(data.inverseAnswers[0], data.inverseAnswers[1], 4));
            }
        }
        QVERIFY(twice > 0);
    }

    void unitTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("forX");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("207 one") << 207 << false << 1.0 << "1 championship";
        QTest::newRow("207 two") << 207 << false << 2.0 << "2 championships";
        QTest::newRow("207 one appearance") << 207 << true << 1.0 << "1 appearance";
        QTest::newRow("110 third") << 110 << true << 3.0 << "3rd";
        // Twelve ends in 2 but takes "th", unlike 2nd or 22nd, so the row tests the exception for
        // the teens.
        QTest::newRow("110 twelfth") << 110 << true << 12.0 << "12th";
        QTest::newRow("107 millibars") << 107 << true << 950.0 << "950 mb";
        QTest::newRow("102 dollars") << 102 << false << 1234.4 << "$1,234";
        QTest::newRow("108 yield") << 108 << false << 4567.0 << "4,567 kg/ha";
        QTest::newRow("101 feet") << 101 << true << 5.25 << "5.25 ft";
        // A code without a situation falls back to the bare number, with no unit and no failure.
        QTest::newRow("unknown") << 999 << false << 7.5 << "7.5";
    }
    void unitTexts()
    {
        QFETCH(int, code);
        QFETCH(bool, forX);
        QFETCH(double, value);
        QFETCH(QString, text);
        MRealWorldScatterPlotData data;
        // The formatting depends on the code alone, so setting it by hand is enough and no data
        // has to be generated.
        data.setCode = code;
        QCOMPARE(rwsTestText(forX ? data.xValueText(value) : data.yValueText(value)), text);
    }

    void dataListLabels_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("label");
        // Years must not get a thousands separator, while an amount of the same size, such as the
        // distance 1250, must.
        QTest::newRow("108 year") << 108 << 2005.0 << "2005";
        QTest::newRow("304 year") << 304 << 1250.0 << "1250";
        QTest::newRow("102 distance") << 102 << 1250.0 << "1,250";
    }
    void dataListLabels()
    {
        QFETCH(int, code);
        QFETCH(double, x);
        QFETCH(QString, label);
        MRealWorldScatterPlotData data;
        data.setCode = code;
        data.xValues = {x, x + 10, x + 20};
        data.yValues = {1, 2, 3};
        data.xShortLabel = "Year";
        data.yShortLabel = "Yield";
        const auto list = data.makeDataList(false, 1);
        QCOMPARE(list->categoryLabels.first(), label);
        QCOMPARE(list->layout, 0);
        QCOMPARE(list->labelAlignment, 3);
        QCOMPARE(list->valueAlignment, 3);
        QVERIFY(!(list->cellPadding != MIntRect(72, 36, 72, 36)));
        QCOMPARE(list->horizontalAxisName, CString("Year"));
        QVERIFY(list->childCount() > 0);
        const auto plain = data.makeDataList(true, 1);
        // The compact form must leave the layout as MDataList sets it up, so it is compared with a
        // fresh list and not with a fixed number.
        QCOMPARE(plain->layout, MDataList(&data.yValues).layout);
    }

    // Grouped "%s" for the money and count questions, "%g" for the others.
    void inverseQuestionNumbers_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("102") << 102 << true;
        QTest::newRow("103") << 103 << true;
        QTest::newRow("106") << 106 << false;
        QTest::newRow("107") << 107 << false;
        QTest::newRow("108") << 108 << false;
        QTest::newRow("109") << 109 << false;
        QTest::newRow("110") << 110 << false;
    }
    void inverseQuestionNumbers()
    {
        QFETCH(int, code);
        QFETCH(bool, grouped);
        threadSrand(unsigned(code));
        MRealWorldScatterPlotData data;
        QVERIFY(data.generate(6, 0, code));
        const QString question = data.inverseQuestion.toQString();
        // The number is formatted here in the same way the question is expected to show it. %g
        // drops trailing zeros, so 5.0 must appear as "5".
        const QString number = grouped ? QStringLiteral("$") + formatNumberGrouped(data.inverseY, false).toQString()
                                       : QString::asprintf("%g", data.inverseY);
        QVERIFY2(question.contains(number), qPrintable(question));
        // A percent sign left in the text would be a placeholder that was not filled in. Only
        // situation 110 has one of its own, in "% chance".
        QVERIFY(!question.contains(QLatin1Char('%')) || code == 110);
        if (code == 110)
            QVERIFY(question.contains(number + QStringLiteral("% chance")));
    }

    void grouping_of_large_inverse_y()
    {
        MRealWorldScatterPlotData data;
        threadSrand(4);
        for (int i = 0; i < 100; ++i) {
            QVERIFY(data.generate(6, 2, 304));
            if (data.inverseY >= 1000)
                break;
        }
        // The loop may also end without a large value. Below 1000 there is no separator to look
        // for, so the checks after this line would mean nothing.
        QVERIFY(data.inverseY >= 1000);
        QVERIFY(data.inverseQuestion.toQString().contains(formatNumberGrouped(data.inverseY, false).toQString()));
        QVERIFY(data.inverseQuestion.toQString().contains(QLatin1Char(',')));
    }

    void cropYieldStatementJoinsCountry()
    {
        threadSrand(108);
        bool found = false;
        for (int i = 0; i < 80 && !found; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 0, 108));
            const QString lead = data.statement.at(0)->plainText().toQString();
            // The country is drawn at random, and the fixed texts below only hold for this one.
            // Other draws are skipped, and found shows whether the search succeeded.
            if (!lead.contains(QLatin1String("Colombia")))
                continue;
            found = true;
            QCOMPARE(lead, QStringLiteral("Scientists have steadily increased the amount of grain that farms can produce "
                                          "each year.  The yield for farms in Colombia is given by "));
            QVERIFY(data.statement.at(1)->equation());
            QCOMPARE(data.statement.at(2)->plainText(), CString(" where "));
            QCOMPARE(data.statement.count(), 7);
            QCOMPARE(data.dataIntro.count(), 1);
            QVERIFY(data.dataIntro.at(0)->plainText().toQString().startsWith(
                QLatin1String("With the help of scientists, farmers in Colombia have been able")));
            QCOMPARE(data.modelIntro.count(), 7);
        }
        QVERIFY(found);
    }

    void tournamentValuesAreWholePercentages()
    {
        threadSrand(110);
        for (int i = 0; i < 40; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 0, 110));
            QVERIFY(dataMinimum(data.yValues) >= 0 && dataMaximum(data.yValues) <= 100);
            for (double y : data.yValues)
                QCOMPARE(y, std::round(y));
            QCOMPARE(data.inverseY, std::round(data.inverseY));
        }
    }

    void nickelsKeepOneNickelAndOneDigit()
    {
        threadSrand(109);
        for (int i = 0; i < 40; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 0, 109));
            QVERIFY(dataMinimum(data.yValues) >= 1);
            // With one significant digit the unit is the decade of the number: 30 has the unit 10
            // and stays 30, whereas 37 would round to 40 and fail.
            const double unit = rwsTestUnit(data.inverseY, 1);
            QCOMPARE(data.inverseY, std::round(data.inverseY / unit) * unit);
            QVERIFY(data.modelIntro.at(0)->plainText().toQString().endsWith(
                QLatin1String(" discovered that this can be modeled by the equation ")));
            const QString sample = data.modelIntro.at(6)->plainText().toQString();
            // Both pronouns are accepted because the person in the story varies between draws.
            QVERIFY(sample == QLatin1String(" is the number of nickels from that year in his sample.") ||
                    sample == QLatin1String(" is the number of nickels from that year in her sample."));
        }
    }

    // 101 and 201 share the situation; only the fitted kind differs.
    void heightWeightInBothCategories()
    {
        threadSrand(1);
        MRealWorldScatterPlotData line;
        QVERIFY(line.generate(6, 0, 101));
        // The same seed again gives both calls the same random sequence. Model, title and texts
        // can only agree if both categories use the draws in the same way.
        threadSrand(1);
        MRealWorldScatterPlotData parabola;
        QVERIFY(parabola.generate(6, 1, 201));
        QVERIFY(MExpression::isEquivalent(line.model, parabola.model));
        QCOMPARE(line.dataDomain.low, parabola.dataDomain.low);
        QCOMPARE(line.solveDomain.high, parabola.solveDomain.high);
        QCOMPARE(line.setTitle, parabola.setTitle);
        QCOMPARE(line.interceptMeaning, parabola.interceptMeaning);
        QCOMPARE(line.statement.at(0)->plainText(), parabola.statement.at(0)->plainText());
        // Here the two must differ: the shared situation is fitted once with a line and once with
        // a parabola.
        QCOMPARE(line.shownModel.polynomialDegree(false, false), 1);
        QCOMPARE(parabola.shownModel.polynomialDegree(false, false), 2);
    }

    void hurricaneExtrapolatesBelowTheData()
    {
        threadSrand(107);
        for (int i = 0; i < 30; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 0, 107));
            // The extrapolation range ends at 900, below the lowest possible table value of 920,
            // so the question really leaves the data on the low side.
            QVERIFY(data.extrapolationX >= 860 && data.extrapolationX <= 900);
            QVERIFY(dataMinimum(data.xValues) >= 920 && dataMaximum(data.xValues) <= 1010);
            QVERIFY(data.interpolationQuestion.toQString().contains(QLatin1String(" mb?")));
            QVERIFY(!data.statement.at(4)->plainText().toQString().contains(QLatin1String("kPa")));
        }
    }

    // The table keeps years since 1900; the questions speak of calendar years.
    void oystersAskAboutCalendarYears()
    {
        threadSrand(303);
        for (int i = 0; i < 30; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 2, 303));
            for (double x : data.xValues) {
                QCOMPARE(x, std::round(x));
                QVERIFY(x >= 0 && x <= 100);
            }
            // The table holds 0 to 100, yet the question value lies between 1900 and 2000, which
            // shows that the shift has been applied. The extrapolation years 1860 to 1890
            // correspond to -40 to -10 in table units.
            QVERIFY(data.interpolationX > 1900 && data.interpolationX < 2000);
            QVERIFY(data.extrapolationX >= 1860 && data.extrapolationX <= 1890);
            QVERIFY(data.interpolationQuestion.toQString().contains(
                QStringLiteral(" harvested in %1?").arg(int(data.interpolationX))));
            QVERIFY(data.extrapolationQuestion.toQString().contains(QLatin1String("metric tons of oysters")));
        }
    }

    void cityPopulationGrowsFromItsFounding()
    {
        threadSrand(304);
        bool found = false;
        // The opening text is checked for one particular model, 25000 people growing to 26000
        // after one year, a factor of 1.04. Such a draw is rare, hence the high limit; the search
        // ends as soon as it appears.
        for (int i = 0; i < 20000 && !found; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 2, 304));
            double start = 0, next = 0;
            QVERIFY(data.model.approximate(&start, 'x', 0));
            QVERIFY(data.model.approximate(&next, 'x', 1));
            // Populations are rounded to hundreds, so dividing by 100 must leave no remainder
            // apart from floating-point noise.
            QVERIFY(std::fabs(std::fmod(data.interpolationAnswer, 100)) < 1e-6);
            QVERIFY(std::fabs(std::fmod(data.extrapolationAnswer, 100)) < 1e-6);
            if (std::fabs(start - 25000) < 1e-6 && std::fabs(next - 26000) < 1e-6) {
                found = true;
                QCOMPARE(data.statement.at(0)->plainText(),
                         CString("The population of a certain city can be modeled by "));
            }
        }
        QVERIFY(found);
    }

    void championshipsOpenUpward()
    {
        threadSrand(207);
        for (int i = 0; i < 30; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 1, 207));
            double c[3];
            rwsTestPolyFit(data.xValues, data.yValues, 2, c);
            // The sign is taken from the test's own fit of the table, so it does not depend on how
            // the model is printed.
            QVERIFY(c[2] > 0);
            QVERIFY(dataCountOf(data.yValues, 0) <= 3);
            QVERIFY(data.inverseY >= 1);
            const QString question = data.inverseQuestion.toQString();
            // The noun must follow the number: singular for exactly 1, plural for anything above.
            // inverseY is at least 1, so zero does not occur.
            QVERIFY(question.contains(data.inverseY == 1 ? QLatin1String(" championship?")
                                                         : QLatin1String(" championships?")));
            const auto plot = data.makeScatterPlot(false);
            QVERIFY(plot->integerSpacing);
        }
    }

    void scatterPlotCarriesBestFit_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("101 line") << 101 << 0 << "A line of best fit is drawn through the points.";
        QTest::newRow("201 curve") << 201 << 1 << "A curve of best fit is drawn through the points.";
        QTest::newRow("204 curve") << 204 << 1 << "A curve of best fit is drawn through the points.";
        QTest::newRow("302 curve") << 302 << 2 << "A curve of best fit is drawn through the points.";
    }
    void scatterPlotCarriesBestFit()
    {
        QFETCH(int, code);
        QFETCH(int, category);
        QFETCH(QString, sentence);
        threadSrand(unsigned(code));
        MRealWorldScatterPlotData data;
        QVERIFY(data.generate(6, category, code));
        const auto plot = data.makeScatterPlot(true);
        QCOMPARE(plot->widthInches, 1.3);
        QCOMPARE(plot->heightInches, 1.3);
        QCOMPARE(plot->title, data.setTitle);
        QCOMPARE(plot->horizontalAxisName, data.xLabel);
        // The description names the kind of curve, a line for category 0 and a curve for the other
        // two, so it shows that the fit of the right kind reached the plot.
        QVERIFY2(plot->description().toQString().contains(sentence), qPrintable(plot->description().toQString()));
        // The argument decides about the title: with true the plot carries setTitle, with false it
        // stays empty.
        QVERIFY(data.makeScatterPlot(false)->title.isEmpty());
    }

    // a·b^x with both numbers to three significant digits.
    void exponentialModelIsPrintedToThreeDigits()
    {
        threadSrand(302);
        for (int i = 0; i < 20; ++i) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, 2, 302));
            RwsTestModel printed;
            QVERIFY(rwsTestReadPrinted(data, printed));
            QVERIFY(printed.a > 0 && printed.b > 1);
            // Reading has already snapped the value to modelDigits. Rounding to three digits must
            // change nothing more; a printed 1.034 would become 1.03 and fail.
            QCOMPARE(printed.a, rwsTestRound(printed.a, rwsTestUnit(printed.a, 3)));
            QCOMPARE(printed.b, rwsTestRound(printed.b, rwsTestUnit(printed.b, 3)));
        }
    }

    // One situation per category: data list, scatter plot with its best-fit curve, and the texts.
    void picture()
    {
        // Writes pictures and texts to be looked at. Beyond successful generation, opening and
        // saving nothing is compared, and an earlier text file is overwritten.
        QFile file(veltoTestOutputDir() + QLatin1String("/realworld_scatter.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream out(&file);
        const int codes[3] = {108, 202, 304};
        threadSrand(77);
        for (int category = 0; category < 3; ++category) {
            MRealWorldScatterPlotData data;
            QVERIFY(data.generate(6, category, codes[category]));
            const auto list = data.makeDataList(false, 1);
            const auto plot = data.makeScatterPlot(true);
            const MIntSize listSize = list->size();
            const MIntSize plotSize = plot->size();
            const int margin = 300;
            // Sizes are in twips, 1440 to the inch, so at 96 dpi one pixel is 15 twips. The width
            // holds both objects and three margins of 300 twips, or 20 pixels each: left, between
            // and right.
            const int width = (listSize.width + plotSize.width + 3 * margin) / 15;
            const int height = (std::max(listSize.height, plotSize.height) + 2 * margin) / 15;
            QImage image = imageAt96Dpi(width, height, Qt::white);
            {
                // The inner block destroys the paint context before the image is saved, so
                // painting has ended by then.
                MPaintContext ctx(&image);
                ctx.setupTwipMapping(0, 1.0);
                // y grows upwards in this mapping, so a negative value places the object below the
                // top edge of the image.
                list->drawAt(&ctx, MIntPoint(margin, -margin), 0);
                plot->drawAt(&ctx, MIntPoint(2 * margin + listSize.width, -margin), 0);
            }
            QVERIFY(image.save(veltoTestOutputDir() + QStringLiteral("/realworld_scatter_%1.png").arg(codes[category])));
            out << "Situation " << codes[category] << ": " << data.setTitle.toQString() << "\n"
                << rwsTestText(data.dataIntro) << "\n"
                << rwsTestText(data.statement) << "\n"
                << rwsTestText(data.modelIntro) << "\n"
                << data.interpolationQuestion.toQString() << " -> " << data.interpolationAnswer << "\n"
                << data.extrapolationQuestion.toQString() << " -> " << data.extrapolationAnswer << "\n"
                << data.inverseQuestion.toQString() << " ->";
            for (double answer : data.inverseAnswers)
                out << " " << rwsTestText(data.xValueText(answer));
            out << "\nSlope: " << data.slopeMeaning.toQString() << "\nIntercept: " << data.interceptMeaning.toQString()
                << "\n" << plot->description().toQString() << "\n\n";
        }
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included here, after the class definition.
VELTO_TEST_CLASS(TstRealWorldScatter)

#include "tst_realworldscatter.moc"
