/*
 * Checks trigonometric values and angles that are exact expressions, together with the angle
 * arithmetic around them. One index selects the function throughout: 0 to 5 stand for sin, cos,
 * tan, csc, sec and cot, and for their inverses in the inverse calls. Exact results are
 * approximated and compared with libm or known values, while a few tests pin the written form. The
 * inverse calls separate an angle that was not found from a failure, through the return value and
 * a flag.
 */
#include "exacttrig.h"
#include "exactvalues.h"
#include "expressionwriters.h"
#include "mexpression.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

// The libm value of function index at the angle in degrees.
double libmValue(int index, double degrees)
{
    // libm takes radians, so the degrees are converted first; the reciprocal functions are formed
    // from sin, cos and tan.
    const double x = degrees * M_PI / 180.0;
    switch (index) {
    case 0:
        return std::sin(x);
    case 1:
        return std::cos(x);
    case 2:
        return std::tan(x);
    case 3:
        return 1 / std::sin(x);
    case 4:
        return 1 / std::cos(x);
    default:
        return 1 / std::tan(x);
    }
}

// NaN stands for an expression without a numeric value. It makes every tolerance check fail, and
// it also counts as not finite where undefined values are tested.
double valueOf(const MExpression& e)
{
    double v = NAN;
    if (!e.approximate(&v, 0, 0.0))
        return NAN;
    return v;
}

QString text(const MExpression& e)
{
    return QString::fromUtf8(e.toLinearText(false).data());
}

} // namespace

class TstExactTrig : public QObject
{
    Q_OBJECT

private slots:
    // Every table entry matches libm, also when the angle is given a turn away.
    void tablesMatchLibm()
    {
        // The odd multiples of 15 that are not multiples of 45; 45, 135, 225 and 315 are left out.
        const double fifteens[] = {15, 75, 105, 165, 195, 255, 285, 345};
        for (int index = 0; index < 6; ++index) {
            for (int k = 0; k < 16; ++k) {
                const bool fifteen = k < 8;
                // The first eight rounds use the list, the other eight the odd multiples of 22.5:
                // k = 8 gives 22.5, k = 9 gives 67.5 and k = 15 gives 337.5.
                const double angle = fifteen ? fifteens[k] : 22.5 + 45.0 * (k - 8);
                for (double shift : {0.0, -360.0, 720.0}) {
                    MExpression out;
                    const int found = fifteen ? exactTrigValueAtOddMultipleOf15(index, angle + shift, &out)
                                              : exactTrigValueAtOddMultipleOf22_5(index, angle + shift, &out);
                    QVERIFY2(found == 1, qPrintable(QString("index %1 angle %2").arg(index).arg(angle + shift)));
                    // Uses the angle without the shift, so 15, -345 and 735 degrees must all give
                    // the same value.
                    const double expected = libmValue(index, angle);
                    // Values above 1, such as csc 15° at about 3.86, are compared relatively,
                    // smaller ones absolutely.
                    QVERIFY2(std::fabs(valueOf(out) - expected) < 1e-12 * std::max(1.0, std::fabs(expected)),
                             qPrintable(QString("index %1 angle %2: %3").arg(index).arg(angle).arg(text(out))));
                }
            }
        }
    }

    void tablesReject()
    {
        MExpression out(7);
        QCOMPARE(exactTrigValueAtOddMultipleOf15(6, 75, &out), 0);
        QCOMPARE(exactTrigValueAtOddMultipleOf15(-1, 75, &out), 0);
        // 30 is a multiple of 15 but an even one, so this table has no entry for it.
        QCOMPARE(exactTrigValueAtOddMultipleOf15(0, 30, &out), 0);
        QCOMPARE(exactTrigValueAtOddMultipleOf15(0, 75.001, &out), 0);
        QCOMPARE(exactTrigValueAtOddMultipleOf22_5(6, 22.5, &out), 0);
        QCOMPARE(exactTrigValueAtOddMultipleOf22_5(0, 30, &out), 0);
        QCOMPARE(exactTrigValueAtOddMultipleOf22_5(0, 22.5000001, &out), 0);
        // The 7 from the start is still there, so a rejected call leaves the output alone.
        QCOMPARE(text(out), "7");
        // Within 400 ulps of a whole angle is enough for the 15-degree table.
        QCOMPARE(exactTrigValueAtOddMultipleOf15(0, std::nextafter(75.0, 80.0), &out), 1);
        QCOMPARE(exactTrigValueAtOddMultipleOf15(0, -15, &out), 1);
        // -15 is the entry for 345 degrees. Its sine is -sin 15°, so adding sin 15° must give
        // about 0.
        QVERIFY(std::fabs(valueOf(out) + std::sin(15 * M_PI / 180)) < 1e-12);
    }

    void exactValues_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("value");
        QTest::newRow("sin 150") << 0 << 150.0 << 0.5;
        QTest::newRow("cos 210") << 1 << 210.0 << -std::sqrt(3.0) / 2;
        QTest::newRow("sec 45") << 4 << 45.0 << std::sqrt(2.0);
        QTest::newRow("tan 300") << 2 << 300.0 << -std::sqrt(3.0);
        QTest::newRow("cot 135") << 5 << 135.0 << -1.0;
        QTest::newRow("csc 240") << 3 << 240.0 << -2 / std::sqrt(3.0);
        QTest::newRow("sin 270") << 0 << 270.0 << -1.0;
        QTest::newRow("cos -180") << 1 << -180.0 << -1.0;
        // cot 90° is a proper 0 although tan 90° is undefined, so it cannot be had as 1 / tan.
        QTest::newRow("cot 90") << 5 << 90.0 << 0.0;
        QTest::newRow("sin 75 from the table") << 0 << 75.0 << std::sin(75 * M_PI / 180);
    }
    void exactValues()
    {
        QFETCH(int, index);
        QFETCH(double, angle);
        QFETCH(double, value);
        MExpression out;
        QVERIFY(exactTrigValue(index, &out, angle, true));
        QVERIFY2(std::fabs(valueOf(out) - value) < 1e-12, qPrintable(text(out)));
    }

    void exactValueForms()
    {
        MExpression out;
        QVERIFY(exactTrigValue(0, &out, 150, true));
        QCOMPARE(text(out), "1 / 2");
        // The last argument tells whether the angle is in degrees; with false, π/6 gives the same
        // 1 / 2 as an angle of 30 degrees would.
        QVERIFY(exactTrigValue(0, &out, M_PI / 6, false));
        QCOMPARE(text(out), "1 / 2");
        QVERIFY(exactTrigValue(1, &out, 0, true));
        QCOMPARE(text(out), "1");
        // Undefined values.
        for (const auto& [index, angle] : {std::pair{2, 90.0}, {3, 0.0}, {4, 270.0}, {5, 180.0}}) {
            // An undefined value such as tan 90° still returns true; it is the expression that has
            // no finite value, so callers must check it.
            QVERIFY(exactTrigValue(index, &out, angle, true));
            QVERIFY(!std::isfinite(valueOf(out)));
        }
        MExpression untouched(7);
        // 10 degrees has no exact form here, and the indices 6 and -1 name no function; each call
        // returns false and keeps the 7.
        QVERIFY(!exactTrigValue(0, &untouched, 10, true));
        QVERIFY(!exactTrigValue(6, &untouched, 30, true));
        QVERIFY(!exactTrigValue(-1, &untouched, 30, true));
        QCOMPARE(text(untouched), "7");
    }

    // Every cell of the inverse table, found from the exact value of the function at the angle.
    void inverseAngles_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("degrees");
        QTest::newRow("arcsin 0") << 0 << "0" << true << 0.0;
        QTest::newRow("arccos 0") << 1 << "0" << true << 90.0;
        QTest::newRow("arccot 0") << 5 << "0" << true << 90.0;
        QTest::newRow("arcsin 1/2") << 0 << "1/2" << true << 30.0;
        // Negative arguments show the ranges: arccos goes on to 135 degrees, while arcsin turns
        // negative in the next row.
        QTest::newRow("arccos -sqrt2/2") << 1 << "-sqrt(2)/2" << true << 135.0;
        QTest::newRow("arcsin -sqrt3/2") << 0 << "-sqrt(3)/2" << true << -60.0;
        QTest::newRow("arctan -1") << 2 << "-1" << true << -45.0;
        // arccot runs from 0 to 180 degrees in this table, so -1 gives 135 and not -45.
        QTest::newRow("arccot -1") << 5 << "-1" << true << 135.0;
        QTest::newRow("arcsec -1") << 4 << "-1" << true << 180.0;
        QTest::newRow("arctan sqrt3/3") << 2 << "sqrt(3)/3" << true << 30.0;
        QTest::newRow("arccot -sqrt3") << 5 << "-sqrt(3)" << true << 150.0;
        QTest::newRow("arcsec -sqrt2") << 4 << "-sqrt(2)" << true << 135.0;
        QTest::newRow("arcsec -2") << 4 << "-2" << true << 120.0;
        QTest::newRow("arcsin 2") << 0 << "2" << false << 0.0;
        // The angle exists, about 26.57 degrees, but it is not one of the table's, so it counts as
        // not found.
        QTest::newRow("arctan 1/2") << 2 << "1/2" << false << 0.0;
        QTest::newRow("arccsc 0") << 3 << "0" << false << 0.0;
    }
    void inverseAngles()
    {
        QFETCH(int, index);
        QFETCH(QString, argument);
        QFETCH(bool, found);
        QFETCH(double, degrees);
        double out = -1234;
        // Starts as true because the call must clear it, also for the rows without an angle:
        // finding none is not a failure.
        bool failed = true;
        QCOMPARE(exactInverseTrigAngle(index, &out, MExpression(argument.toUtf8().constData()), &failed), found);
        QVERIFY(!failed);
        if (found)
            QCOMPARE(out, degrees);
    }

    void inverseBadIndex()
    {
        double out = 0;
        bool failed = false;
        QVERIFY(!exactInverseTrigAngle(6, &out, MExpression(1), &failed));
        QVERIFY(failed);
        // Reset so that the second call has to set the flag itself.
        failed = false;
        QVERIFY(!exactInverseTrigAngle(-1, &out, MExpression(1), &failed));
        QVERIFY(failed);
        // The flag is optional; a null pointer is accepted even when the index is bad.
        QVERIFY(!exactInverseTrigAngle(6, &out, MExpression(1), nullptr));

        // 2√3/3 as the builders make it.
        MExpression root;
        MExpression::squareRootOf(&root, MExpression(3));
        const MExpression twoRootThree = MExpression::makeQuotient(MExpression::makeProduct(MExpression(2), root),
                                                                   MExpression(3));
        // 2√3/3 equals 2/√3, about 1.155, which is csc 60°. Its negative is the secant of 180 - 30
        // = 150 degrees.
        QVERIFY(exactInverseTrigAngle(3, &out, twoRootThree, nullptr));
        QCOMPARE(out, 60.0);
        QVERIFY(exactInverseTrigAngle(4, &out, MExpression::makeNegative(twoRootThree), nullptr));
        QCOMPARE(out, 150.0);
    }

    void inverseDegrees_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<double>("degrees");
        QTest::newRow("arcsin 0.5") << 0 << 0.5 << true << false << 30.0;
        QTest::newRow("arccos -1") << 1 << -1.0 << true << false << 180.0;
        QTest::newRow("arcsin 2") << 0 << 2.0 << false << false << 0.0;
        QTest::newRow("arctan 1") << 2 << 1.0 << true << false << 45.0;
        QTest::newRow("arccsc 2") << 3 << 2.0 << true << false << 30.0;
        // 1 / 0.5 = 2 is no cosine, so there is no angle; like arcsin 2, this is reported without
        // the failed flag.
        QTest::newRow("arcsec 0.5") << 4 << 0.5 << false << false << 0.0;
        // The numeric route gives no angle for arccot 0, where the exact table answers 90.
        QTest::newRow("arccot 0") << 5 << 0.0 << false << false << 0.0;
        // The result is -45 here but 135 from the exact table, so the two routes cannot be swapped
        // for negative cotangents.
        QTest::newRow("arccot -1") << 5 << -1.0 << true << false << -45.0;
        QTest::newRow("index 6") << 6 << 0.5 << false << true << 0.0;
    }
    void inverseDegrees()
    {
        QFETCH(int, index);
        QFETCH(double, x);
        QFETCH(bool, ok);
        QFETCH(bool, failed);
        QFETCH(double, degrees);
        double out = 0;
        // Starts as the opposite of the expected flag, so the call must write it in every row.
        bool outFailed = !failed;
        QCOMPARE(inverseTrigDegrees(index, &out, MExpression(x), &outFailed), ok);
        QCOMPARE(outFailed, failed);
        if (ok)
            QVERIFY(std::fabs(out - degrees) < 1e-9);
    }

    void inverseDegreesNotApproximable()
    {
        double out = 0;
        bool failed = false;
        // An argument that has no number is a failure, unlike a number outside the function's
        // domain.
        QVERIFY(!inverseTrigDegrees(0, &out, MExpression("x"), &failed));
        QVERIFY(failed);
    }

    void angleHelpers()
    {
        QCOMPARE(normalizeDegrees(-30), 330.0);
        QCOMPARE(normalizeDegrees(-720), 0.0);
        QCOMPARE(normalizeDegrees(725), 5.0);
        QCOMPARE(normalizeDegrees(360), 0.0);
        QCOMPARE(normalizeDegrees(359.5), 359.5);
        // Adding 360 to -1e-20 rounds to exactly 360 in a double, which would fall outside the
        // range from 0 up to but not including 360.
        QCOMPARE(normalizeDegrees(-1e-20), 0.0);   // not a full turn
        // 1e20 is beyond a 64-bit integer, so the reduction must not pass through one.
        QVERIFY(normalizeDegrees(1e20) >= 0 && normalizeDegrees(1e20) < 360);
        QCOMPARE(signedDegrees(270), -90.0);
        QCOMPARE(signedDegrees(180), 180.0);
        // The half turn has one form, 180, so the result lies above -180 and at most at 180.
        QCOMPARE(signedDegrees(-180), 180.0);
        double start = 350, end = 10;
        // The start of 350 is taken a turn back to -10, so the range to 10 sweeps 20 degrees
        // forwards.
        QCOMPARE(normalizeAngleRange(&start, &end), -10.0);
        QCOMPARE(end, 10.0);
        start = 90;
        end = -90;
        // Here the end moves instead: -90 becomes 270, and the sweep from 90 is 180 degrees.
        QCOMPARE(normalizeAngleRange(&start, &end), 90.0);
        QCOMPARE(end, 270.0);
        // An angle on an axis belongs to the quadrant it closes, so 90 is still in the first and
        // 180 in the second.
        QCOMPARE(quadrantOfAngle(90), 1);
        QCOMPARE(quadrantOfAngle(180), 2);
        QCOMPARE(quadrantOfAngle(-90), 3);   // 270 closes the third quadrant
        QCOMPARE(quadrantOfAngle(-60), 4);
        QCOMPARE(quadrantOfAngle(200), 3);
        // The distance to the nearest half of the x axis: 360 - 300 = 60, 180 - 135 = 45 and 210 -
        // 180 = 30.
        QCOMPARE(referenceAngle(300), 60.0);
        QCOMPARE(referenceAngle(135), 45.0);
        QCOMPARE(referenceAngle(210), 30.0);
        QCOMPARE(radiansToDegrees(M_PI), 180.0);
        QCOMPARE(trigFunctionName(5), CString("cot"));
    }

    void radians_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("radians");
        QTest::newRow("45") << 45.0 << M_PI / 4;
        QTest::newRow("90") << 90.0 << M_PI / 2;
        QTest::newRow("22.5") << 22.5 << M_PI / 8;
        // Just below a whole angle is taken as that angle, not truncated to the one below.
        QTest::newRow("nearly 45") << std::nextafter(45.0, 0.0) << M_PI / 4;
        QTest::newRow("-30") << -30.0 << -M_PI / 6;
    }
    void radians()
    {
        QFETCH(double, degrees);
        QFETCH(double, radians);
        MExpression out;
        QCOMPARE(radiansExpressionFromDegrees(&out, degrees), &out);
        QVERIFY2(std::fabs(valueOf(out) - radians) < 1e-12, qPrintable(text(out)));
        // One symbol is counted, so π is still a symbol in the result and has not become a
        // decimal.
        QVERIFY(out.variableCount(false, false) == 1);
    }

    void tidyCoordinates()
    {
        MExpression x("(3+sqrt(5))/2");
        MExpression y("1/3");
        // With the first flag set, both expressions are replaced in place by three-decimal values:
        // (3 + 2.236) / 2 gives 2.618.
        tidyCoordinatePair(&x, &y, true, false, false);
        QCOMPARE(text(x), "2.618");
        QCOMPARE(text(y), "0.333");

        MExpression a("7/2");
        MExpression b("y");
        tidyCoordinatePair(&a, &b, true, false, true);
        // A coordinate without a numeric value stays as it is.
        QCOMPARE(text(b), "y");

        MExpression c("1/4");
        MExpression d("2");
        // With the second flag instead, 1/4 becomes its decimal 0.25 and the whole number 2 gains
        // no decimals.
        tidyCoordinatePair(&c, &d, false, true, false);
        QCOMPARE(text(c), "0.25");
        QCOMPARE(text(d), "2");
    }
};

VELTO_TEST_CLASS(TstExactTrig)
#include "tst_exacttrig.moc"
