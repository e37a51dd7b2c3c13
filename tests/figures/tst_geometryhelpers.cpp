/*
 * Checks the free geometry functions on angles, label placement, circles, Bézier curves,
 * projection and small equation systems against values worked out by hand or by formula. Inputs
 * and results go through Qt types such as QPointF in the data tables and are converted to MPoint
 * for the call, after which near or VERIFY_POINT compares them within a tolerance. Functions that
 * return results through reference parameters get recognisable starting values first, so a test
 * can see whether they were written. The tests share no state and can run in any order.
 */
#include "geometryhelpers.h"
#include "mintgeometry.h"
#include "mpoint.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

// The limit itself is accepted, so a tolerance of 0 asks for equality. A NaN on either side fails,
// because comparisons with NaN are false.
bool near(double a, double b, double tolerance = 1e-9)
{
    return std::abs(a - b) <= tolerance;
}

// Seventeen significant digits identify a double uniquely, so a failure message shows even the
// smallest difference.
QString show(const MPoint& p)
{
    return QStringLiteral("(%1, %2)").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17);
}

// This has to be a macro: QVERIFY2 returns from the function it stands in, and inside a helper
// function that would not end the test. The point is evaluated once into got_, and the do-while
// makes the whole a single statement that needs its semicolon.
#define VERIFY_POINT(actual, ex, ey, tolerance)                                                        \
    do {                                                                                               \
        const MPoint got_ = (actual);                                                                  \
        QVERIFY2(near(got_.x, (ex), (tolerance)) && near(got_.y, (ey), (tolerance)), qPrintable(show(got_))); \
    } while (false)

} // namespace

class TstGeometryHelpers : public QObject
{
    Q_OBJECT

private slots:
    // The result is the smaller angle between two directions, from 0 to 180, whatever the order or
    // number of whole turns. Thus 100 and -100 differ by 200, which gives 360 - 200 = 160, and 45
    // and 585 differ by 540, which leaves 180.
    void angleBetweenDirections_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("angle");
        QTest::newRow("350, 10") << 350.0 << 10.0 << 20.0;
        QTest::newRow("10, 350") << 10.0 << 350.0 << 20.0;
        QTest::newRow("0, 180") << 0.0 << 180.0 << 180.0;
        QTest::newRow("-90, 90") << -90.0 << 90.0 << 180.0;
        QTest::newRow("same") << 33.0 << 33.0 << 0.0;
        QTest::newRow("whole turns apart") << 720.0 << 30.0 << 30.0;
        QTest::newRow("-170, 170") << -170.0 << 170.0 << 20.0;
        QTest::newRow("100, -100") << 100.0 << -100.0 << 160.0;
        QTest::newRow("45, 585") << 45.0 << 585.0 << 180.0;
        QTest::newRow("-400, 50") << -400.0 << 50.0 << 90.0;
    }

    void angleBetweenDirections()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, angle);
        // The leading :: is needed here and in the other slots named after the function they test;
        // without it the name would find the slot itself.
        QVERIFY2(near(::angleBetweenDirections(a, b), angle), qPrintable(QString::number(::angleBetweenDirections(a, b))));
    }

    // The middle argument is the vertex. In the third check the rays from (4, 4) are (1, 1) and
    // (-1, 1), so positions away from the origin must be turned into differences first.
    void angleAtVertex()
    {
        QVERIFY(near(::angleAtVertex(MPoint(1, 0), MPoint(0, 0), MPoint(0, 1)), 90));
        QVERIFY(near(::angleAtVertex(MPoint(1, 0), MPoint(0, 0), MPoint(2, 0)), 0));
        QVERIFY(near(::angleAtVertex(MPoint(5, 5), MPoint(4, 4), MPoint(3, 5)), 90));
        // The rays lie just above and just below the 180 degree line, so subtracting their
        // directions gives nearly 360. The opening expected is the small one, about 0.115 degrees.
        QVERIFY(near(::angleAtVertex(MPoint(-1, 0.001), MPoint(0, 0), MPoint(-1, -0.001)), 2 * std::atan(0.001) * 180 / M_PI));
        // A ray of zero length has no direction. The value is left open, but it must not be NaN or
        // infinite.
        QVERIFY(std::isfinite(::angleAtVertex(MPoint(0, 0), MPoint(0, 0), MPoint(0, 1))));
    }

    // The bisector of the smaller angle is expected, whichever ray comes first; the other side is
    // the opposite direction. For 170 and -170 degrees a plain average would give 0, while the
    // true middle is 180.
    void bisectorDirection_data()
    {
        QTest::addColumn<double>("ax");
        QTest::addColumn<double>("ay");
        QTest::addColumn<double>("bx");
        QTest::addColumn<double>("by");
        QTest::addColumn<bool>("otherSide");
        QTest::addColumn<double>("direction");
        QTest::newRow("right angle") << 1.0 << 0.0 << 0.0 << 1.0 << false << 45.0;
        QTest::newRow("right angle, other side") << 1.0 << 0.0 << 0.0 << 1.0 << true << 225.0;
        QTest::newRow("rays swapped") << 0.0 << 1.0 << 1.0 << 0.0 << false << 45.0;
        QTest::newRow("rays swapped, other side") << 0.0 << 1.0 << 1.0 << 0.0 << true << 225.0;
        QTest::newRow("across 180") << std::cos(170 * M_PI / 180) << std::sin(170 * M_PI / 180)
                                    << std::cos(-170 * M_PI / 180) << std::sin(-170 * M_PI / 180) << false << 180.0;
        QTest::newRow("across 180, other side") << std::cos(170 * M_PI / 180) << std::sin(170 * M_PI / 180)
                                                << std::cos(-170 * M_PI / 180) << std::sin(-170 * M_PI / 180)
                                                << true << 0.0;
    }

    void bisectorDirection()
    {
        QFETCH(double, ax);
        QFETCH(double, ay);
        QFETCH(double, bx);
        QFETCH(double, by);
        QFETCH(bool, otherSide);
        QFETCH(double, direction);
        // The vertex is moved off the origin so that directions, not positions, are used.
        const MPoint vertex(300, -200);
        const MVector v = ::bisectorDirection(MPoint(vertex.x + ax, vertex.y + ay), vertex,
                                              MPoint(vertex.x + bx, vertex.y + by), otherSide);
        const double radians = direction * M_PI / 180;
        // Comparing with the cosine and sine checks the length as well: the result must be a unit
        // vector.
        QVERIFY2(near(v.x, std::cos(radians)) && near(v.y, std::sin(radians)),
                 qPrintable(QStringLiteral("%1, %2").arg(v.x).arg(v.y)));
    }

    // The radius is 36000 / (π · degrees), kept between 170 and 600. This gives every angle within
    // the limits an arc of length 200. At 90 degrees the formula yields about 127, raised to 170;
    // at 5 degrees about 2292, lowered to 600.
    void angleMarkRadius_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("radius");
        QTest::newRow("90 raised") << 90.0 << 170.0;
        QTest::newRow("20") << 20.0 << 36000 / (M_PI * 20);
        QTest::newRow("30") << 30.0 << 36000 / (M_PI * 30);
        QTest::newRow("5 lowered") << 5.0 << 600.0;
    }

    void angleMarkRadius()
    {
        QFETCH(double, degrees);
        QFETCH(double, radius);
        QVERIFY(near(::angleMarkRadius(degrees), radius));
        // A rounded number worked out apart from the table, as the row repeats the formula and
        // would share a mistake in it.
        if (degrees == 20.0)
            QVERIFY(near(::angleMarkRadius(degrees), 573, 0.1));
    }

    // The label's corners rest on the two rays; its centre is returned.
    void angleLabelPosition_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("vertex");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("otherSide");
        QTest::addColumn<QPointF>("centre");
        QTest::newRow("right angle") << QPointF(1000, 0) << QPointF(0, 0) << QPointF(0, 1000) << 200 << 100 << false
                                     << QPointF(100, 50);
        QTest::newRow("rays given the other way") << QPointF(0, 1000) << QPointF(0, 0) << QPointF(1000, 0) << 200
                                                  << 100 << false << QPointF(100, 50);
        // Halves are cut to whole numbers, 201 / 2 = 100 and 101 / 2 = 50, so the centre is the
        // same as for 200 by 100.
        QTest::newRow("odd size, integer halves") << QPointF(1000, 0) << QPointF(0, 0) << QPointF(0, 1000) << 201
                                                  << 101 << false << QPointF(100, 50);
        QTest::newRow("moved vertex") << QPointF(1500, -300) << QPointF(500, -300) << QPointF(500, 700) << 200 << 100
                                      << false << QPointF(600, -250);
        // The label's bottom edge lies on the x axis and its upper left corner on the slanted ray.
        // At height 100 that ray is at x = 100 / √3, about 57.7; half the width, 100, then gives
        // the centre at about (157.7, 50).
        QTest::newRow("60 degrees") << QPointF(1000, 0) << QPointF(0, 0) << QPointF(500, 1000 * std::sqrt(3.0) / 2)
                                    << 200 << 100 << false << QPointF(100 + 100 / std::sqrt(3.0), 50);
        // The label goes into the angle opposite the vertex, here the lower left quadrant, which
        // mirrors (100, 50) to (-100, -50).
        QTest::newRow("other side of a right angle") << QPointF(1000, 0) << QPointF(0, 0) << QPointF(0, 1000) << 200
                                                     << 100 << true << QPointF(-100, -50);
    }

    void angleLabelPosition()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, vertex);
        QFETCH(QPointF, b);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, otherSide);
        QFETCH(QPointF, centre);
        const MPoint got = ::angleLabelPosition(MPoint(a), MPoint(vertex), MPoint(b), width, height, otherSide);
        VERIFY_POINT(got, centre.x(), centre.y(), 1e-6);
    }

    // A label for an angle without an opening still gets a usable position.
    void angleLabelPositionDegenerate_data()
    {
        // Without an opening, or with a ray of zero length, there is no place where the corners
        // can rest on two rays. Only finite coordinates are demanded, since a NaN would spread
        // into the layout that uses them.
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<bool>("otherSide");
        QTest::newRow("same direction") << QPointF(1000, 0) << QPointF(500, 0) << false;
        QTest::newRow("same direction, other side") << QPointF(1000, 0) << QPointF(500, 0) << true;
        QTest::newRow("same point") << QPointF(0, 1000) << QPointF(0, 1000) << false;
        QTest::newRow("zero ray") << QPointF(0, 0) << QPointF(0, 1000) << false;
        QTest::newRow("both rays zero") << QPointF(0, 0) << QPointF(0, 0) << false;
    }

    void angleLabelPositionDegenerate()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(bool, otherSide);
        const MPoint got = ::angleLabelPosition(MPoint(a), MPoint(0, 0), MPoint(b), 200, 100, otherSide);
        QVERIFY2(std::isfinite(got.x) && std::isfinite(got.y), qPrintable(show(got)));
    }

    void smallFormulas()
    {
        // The sides 300 and 400 give a diagonal of 500, hence 250.
        QCOMPARE(::halfDiagonal(300, 400), 250.0);
        QCOMPARE(::halfDiagonal(0, 0), 0.0);
        VERIFY_POINT(::midpoint(MPoint(1, 2), MPoint(3, -4)), 2, -1, 0);
        // Weights may be negative: 2 · (1, 2) - (3, 4) = (-1, 0), a point beyond the first one as
        // seen from the second.
        VERIFY_POINT(::weightedPointSum(MPoint(1, 2), MPoint(3, 4), 2, -1), -1, 0, 0);
        VERIFY_POINT(::weightedPointSum(MPoint(1, 2), MPoint(3, 4), 0.5, 0.5), 2, 3, 0);
    }

    // Positive degrees turn anticlockwise with y pointing up. In the first row the offset from the
    // centre is (1, 0), which becomes (0, 1) and, with the centre added again, (1, 2).
    void rotatePointAbout_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QPointF>("rotated");
        QTest::newRow("quarter turn") << QPointF(2, 1) << QPointF(1, 1) << 90.0 << QPointF(1, 2);
        QTest::newRow("half turn") << QPointF(2, 1) << QPointF(1, 1) << 180.0 << QPointF(0, 1);
        QTest::newRow("clockwise") << QPointF(0, 5) << QPointF(0, 0) << -90.0 << QPointF(5, 0);
        QTest::newRow("centre stays") << QPointF(7, -3) << QPointF(7, -3) << 33.0 << QPointF(7, -3);
        QTest::newRow("60") << QPointF(10, 0) << QPointF(0, 0) << 60.0 << QPointF(5, 5 * std::sqrt(3.0));
    }

    void rotatePointAbout()
    {
        QFETCH(QPointF, point);
        QFETCH(QPointF, centre);
        QFETCH(double, degrees);
        QFETCH(QPointF, rotated);
        VERIFY_POINT(::rotatePointAbout(MPoint(point), MPoint(centre), degrees), rotated.x(), rotated.y(), 1e-12);
    }

    // Ties go up, towards positive infinity, on both sides of zero, as floor(x / step + 0.5) ·
    // step does. For -15 this is floor(-1) · 10 = -10, where rounding away from zero would give
    // -20. For -15.1 it is floor(-1.01) · 10 = -20.
    void snapToGrid_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("snapped");
        QTest::newRow("5 tie goes up") << 5.0 << 10.0 << 10.0;
        QTest::newRow("-5 tie goes up") << -5.0 << 10.0 << 0.0;
        QTest::newRow("4.9") << 4.9 << 10.0 << 0.0;
        QTest::newRow("15") << 15.0 << 10.0 << 20.0;
        QTest::newRow("-15") << -15.0 << 10.0 << -10.0;
        QTest::newRow("-14.9") << -14.9 << 10.0 << -10.0;
        QTest::newRow("-15.1") << -15.1 << 10.0 << -20.0;
        QTest::newRow("0") << 0.0 << 10.0 << 0.0;
        QTest::newRow("on a line") << 20.0 << 10.0 << 20.0;
        QTest::newRow("on a negative line") << -20.0 << 10.0 << -20.0;
        QTest::newRow("fractional step") << 0.74 << 0.5 << 0.5;
    }

    void snapToGrid()
    {
        QFETCH(double, x);
        QFETCH(double, step);
        QFETCH(double, snapped);
        // The same rule on both axes, each with its own step.
        const MPoint got = ::snapToGrid(MPoint(x, 7), step, 4);
        VERIFY_POINT(got, snapped, 8, 1e-12);
        const MPoint swapped = ::snapToGrid(MPoint(7, x), 4, step);
        VERIFY_POINT(swapped, 8, snapped, 1e-12);
    }

    // The first point lies to the left when looking from the first centre to the second. For
    // centres 6 apart and radii 5, the chord is 3 along and √(25 - 9) = 4 to each side, which
    // gives (3, 4) before (3, -4).
    void circleIntersections_data()
    {
        QTest::addColumn<QPointF>("c1");
        QTest::addColumn<double>("r1");
        QTest::addColumn<QPointF>("c2");
        QTest::addColumn<double>("r2");
        QTest::addColumn<int>("count");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("second");
        // Circles that touch count as one point, but both outputs are expected to hold it, so a
        // caller may read either.
        QTest::newRow("touching outside") << QPointF(0, 0) << 5.0 << QPointF(10, 0) << 5.0 << 1 << QPointF(5, 0)
                                          << QPointF(5, 0);
        QTest::newRow("touching at an angle") << QPointF(0, 0) << 5.0 << QPointF(6, 8) << 5.0 << 1 << QPointF(3, 4)
                                              << QPointF(3, 4);
        QTest::newRow("touching inside") << QPointF(0, 0) << 5.0 << QPointF(2, 0) << 3.0 << 1 << QPointF(5, 0)
                                         << QPointF(5, 0);
        QTest::newRow("two points") << QPointF(0, 0) << 5.0 << QPointF(6, 0) << 5.0 << 2 << QPointF(3, 4)
                                    << QPointF(3, -4);
        QTest::newRow("two points, moved") << QPointF(100, 50) << 5.0 << QPointF(100, 56) << 5.0 << 2
                                           << QPointF(96, 53) << QPointF(104, 53);
        // Equal circles share infinitely many points, yet the count is 0, the same as for circles
        // that do not meet.
        QTest::newRow("same circle") << QPointF(1, 1) << 5.0 << QPointF(1, 1) << 5.0 << 0 << QPointF() << QPointF();
        QTest::newRow("same centre") << QPointF(1, 1) << 5.0 << QPointF(1, 1) << 3.0 << 0 << QPointF() << QPointF();
        // The centres are 1 apart, less than the difference of the radii, 10 - 2 = 8, so the small
        // circle does not reach the large one.
        QTest::newRow("inside") << QPointF(0, 0) << 10.0 << QPointF(1, 0) << 2.0 << 0 << QPointF() << QPointF();
        QTest::newRow("apart") << QPointF(0, 0) << 1.0 << QPointF(5, 0) << 1.0 << 0 << QPointF() << QPointF();
    }

    void circleIntersections()
    {
        QFETCH(QPointF, c1);
        QFETCH(double, r1);
        QFETCH(QPointF, c2);
        QFETCH(double, r2);
        QFETCH(int, count);
        QFETCH(QPointF, first);
        QFETCH(QPointF, second);
        MPoint p;
        MPoint q;
        QCOMPARE(::circleIntersections(c1.x(), c1.y(), r1, c2.x(), c2.y(), r2, p, q), count);
        // With a count of 0 the two points are not looked at, so their contents are left open.
        if (count > 0) {
            VERIFY_POINT(p, first.x(), first.y(), 1e-9);
            VERIFY_POINT(q, second.x(), second.y(), 1e-9);
        }
    }

    // The lists hold xMin, xMax, yMin, yMax. Each range is first widened to contain -1 and 1, then
    // the shorter one grows by half the difference at both ends, cut to a whole number. In the
    // third row x becomes -1 to 5, six long, against two for y, so y grows by 2 each way to -3 to
    // 3.
    void equalizeAxisRanges_data()
    {
        QTest::addColumn<QList<int>>("given");
        QTest::addColumn<QList<int>>("result");
        // The lengths 20 and 7 differ by 13, and 13 / 2 is cut to 6 at each end. An odd difference
        // therefore leaves the ranges one unit apart.
        QTest::newRow("y grows") << QList<int>{-10, 10, -3, 4} << QList<int>{-10, 10, -9, 10};
        QTest::newRow("x grows") << QList<int>{-1, 1, -10, 10} << QList<int>{-10, 10, -10, 10};
        QTest::newRow("ranges made to hold -1 and 1") << QList<int>{2, 5, -1, 1} << QList<int>{-1, 5, -3, 3};
        QTest::newRow("all zero") << QList<int>{0, 0, 0, 0} << QList<int>{-1, 1, -1, 1};
        QTest::newRow("negative maxima") << QList<int>{-9, -2, -4, -3} << QList<int>{-9, 1, -6, 3};
        // The lengths are 7 and 6; half of 1 is cut to 0, so nothing changes.
        QTest::newRow("one apart stays") << QList<int>{-3, 4, -3, 3} << QList<int>{-3, 4, -3, 3};
    }

    void equalizeAxisRanges()
    {
        QFETCH(QList<int>, given);
        QFETCH(QList<int>, result);
        int xMin = given[0];
        int xMax = given[1];
        int yMin = given[2];
        int yMax = given[3];
        ::equalizeAxisRanges(xMin, xMax, yMin, yMax);
        QCOMPARE((QList<int>{xMin, xMax, yMin, yMax}), result);
    }

    // The eye is 9000 in front of the plane, so a point at height z is scaled by 9000 / (9000 -
    // z): 2 at 4500 and 1/2 at -9000. Rotations come before the scaling, because they change z.
    void projectPoint3D_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("angleX");
        QTest::addColumn<double>("angleY");
        QTest::addColumn<QPointF>("projected");
        QTest::newRow("flat") << QPointF(123, -45) << 0.0 << 0.0 << 0.0 << QPointF(123, -45);
        QTest::newRow("halfway to the eye") << QPointF(123, -45) << 4500.0 << 0.0 << 0.0 << QPointF(246, -90);
        QTest::newRow("behind the plane") << QPointF(100, 100) << -9000.0 << 0.0 << 0.0 << QPointF(50, 50);
        QTest::newRow("about x") << QPointF(100, 100) << 0.0 << 90.0 << 0.0 << QPointF(100 * 9000.0 / 9100, 0);
        QTest::newRow("about y") << QPointF(100, 50) << 0.0 << 0.0 << 90.0 << QPointF(0, 50 * 9000.0 / 9100);
        // x first, then y: (0, 100, 0) goes to (0, 0, -100) and then to (-100, 0, 0).
        QTest::newRow("about x, then y") << QPointF(0, 100) << 0.0 << 90.0 << 90.0 << QPointF(-100, 0);
        // The turn takes y = 200 to 200 · cos 30°, about 173.2, and puts the point at z = -200 ·
        // sin 30° = -100, so it shrinks by 9000 / 9100.
        QTest::newRow("about x by 30") << QPointF(0, 200) << 0.0 << 30.0 << 0.0
                                       << QPointF(0, 200 * std::cos(M_PI / 6) * 9000 / (9000 + 200 * std::sin(M_PI / 6)));
    }

    void projectPoint3D()
    {
        QFETCH(QPointF, point);
        QFETCH(double, z);
        QFETCH(double, angleX);
        QFETCH(double, angleY);
        QFETCH(QPointF, projected);
        VERIFY_POINT(::projectPoint3D(MPoint(point), z, angleX, angleY), projected.x(), projected.y(), 1e-9);
        // The same with the height split between z and its offset.
        VERIFY_POINT(::projectPoint3DCoordinates(point.x(), point.y(), z - 1000, 1000, angleX, angleY),
                     projected.x(), projected.y(), 1e-9);
    }

    void cubicBezier()
    {
        const MPoint p0(0, 0), p1(0, 1), p2(1, 1), p3(1, 0);
        // The weights at 0.5 are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8 =
        // 0.75.
        VERIFY_POINT(::cubicBezierPoint(p0, p1, p2, p3, 0.5), 0.5, 0.75, 1e-15);
        // Tolerance 0: at both ends of the parameter range the curve must hit its end points
        // exactly, so that joined curves leave no gap.
        VERIFY_POINT(::cubicBezierPoint(p0, p1, p2, p3, 0), 0, 0, 0);
        VERIFY_POINT(::cubicBezierPoint(p0, p1, p2, p3, 1), 1, 0, 0);
        double dx = -1;
        double dy = -1;
        ::cubicBezierDerivative(p0, p1, p2, p3, 0.5, dx, dy);
        QVERIFY(near(dx, 1.5) && near(dy, 0));
        ::cubicBezierDerivative(p0, p1, p2, p3, 0, dx, dy);
        // At the ends the derivative is three times the step between the two nearest control
        // points: 3 · (0, 1) here, and 3 · (0, -1) at parameter 1.
        QVERIFY(near(dx, 0) && near(dy, 3));
        ::cubicBezierDerivative(p0, p1, p2, p3, 1, dx, dy);
        QVERIFY(near(dx, 0) && near(dy, -3));
    }

    // The box is sampled, not solved: three steps miss the peak at t = 0.5.
    void cubicBezierBounds_data()
    {
        // The height of this curve is 3t(1 - t). Two steps sample t = 0.5 and find 0.75; three
        // sample 1/3 and 2/3 and find 2/3; a hundred include 0.5 again.
        QTest::addColumn<double>("steps");
        QTest::addColumn<double>("maxY");
        QTest::newRow("2 steps") << 2.0 << 0.75;
        QTest::newRow("3 steps") << 3.0 << 2.0 / 3;
        QTest::newRow("100 steps") << 100.0 << 0.75;
    }

    void cubicBezierBounds()
    {
        QFETCH(double, steps);
        QFETCH(double, maxY);
        // Starting at 99, beyond the curve on both axes, shows that old contents are replaced: a
        // maximum merely extended from 99 would stay there.
        double minX = 99, maxX = 99, minY = 99, mY = 99;
        ::cubicBezierBounds(MPoint(0, 0), MPoint(0, 1), MPoint(1, 1), MPoint(1, 0), minX, maxX, minY, mY, steps);
        QVERIFY(near(minX, 0));
        QVERIFY(near(maxX, 1));
        QVERIFY(near(minY, 0));
        QVERIFY2(near(mY, maxY), qPrintable(QString::number(mY, 'g', 17)));

        // The end point counts even when the samples fall short of it.
        ::cubicBezierBounds(MPoint(0, 0), MPoint(10, 0), MPoint(20, 0), MPoint(30, -7), minX, maxX, minY, mY, 3.5);
        QVERIFY(near(maxX, 30));
        QVERIFY(near(minY, -7));
        QVERIFY(near(mY, 0));
    }

    void cubicBezierTangentPoint()
    {
        // Recognisable starting values: neither the point nor the residual expected below is -1.
        MPoint found(-1, -1);
        double residual = -1;

        // A straight curve: the target on it is met at once.
        QVERIFY(::cubicBezierTangentPoint(MPoint(0, 0), MPoint(100, 0), MPoint(200, 0), MPoint(300, 0), MPoint(150, 0),
                                          found, residual));
        // Every tangent of this curve is the line itself, so the start of the curve already
        // qualifies and is returned.
        VERIFY_POINT(found, 0, 0, 0);
        QCOMPARE(residual, 0.0);

        // Vertical straight curve through the target.
        QVERIFY(::cubicBezierTangentPoint(MPoint(0, 0), MPoint(0, 100), MPoint(0, 200), MPoint(0, 300), MPoint(0, 150),
                                          found, residual));
        VERIFY_POINT(found, 0, 0, 0);
        QCOMPARE(residual, 0.0);

        // y = x²/100 from x = -100 to 100: the tangents through (0, -25) touch at x = ±50; the left one is met first.
        const double third = 100.0 / 3;
        QVERIFY(::cubicBezierTangentPoint(MPoint(-100, 100), MPoint(-third, -third), MPoint(third, -third),
                                          MPoint(100, 100), MPoint(0, -25), found, residual));
        // The position along the curve is approximate, hence the tolerance of 1 in x, but the
        // point returned must lie on the curve closely. A success reports a residual of exactly 0.
        QVERIFY2(near(found.x, -50, 1) && near(found.y, found.x * found.x / 100, 1e-6), qPrintable(show(found)));
        QCOMPARE(residual, 0.0);

        // Off a straight curve no tangent passes through the target; the best candidate is kept.
        found = MPoint(-1, -1);
        QVERIFY(!::cubicBezierTangentPoint(MPoint(0, 0), MPoint(100, 0), MPoint(200, 0), MPoint(300, 0),
                                           MPoint(150, 100), found, residual));
        VERIFY_POINT(found, 0, 0, 1e-9);
        // The residual is the gap between two slopes: the curve's own, 0, and that of the line
        // from (0, 0) to the target (150, 100), which is 100 / 150. Points nearer the target's x
        // would see a steeper line, so the start fits best.
        QVERIFY(near(residual, 100.0 / 150));
    }

    // The x values are 0, w/5, 5w/8, w and 3w/4; the y values are 3h/10, 2h/5, 0, h and 4h/5.
    // Fractions are dropped: for a width of 9, 9/5 gives 1, 45/8 gives 5 and 27/4 gives 6. Height
    // comes before width in the call.
    void radicalSignPoints_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::newRow("100 x 80") << 100 << 80
                                  << QList<QPoint>{{0, 30}, {16, 40}, {50, 0}, {80, 100}, {60, 80}};
        QTest::newRow("200 x 40") << 200 << 40
                                  << QList<QPoint>{{0, 60}, {8, 80}, {25, 0}, {40, 200}, {30, 160}};
        QTest::newRow("truncated") << 10 << 9 << QList<QPoint>{{0, 3}, {1, 4}, {5, 0}, {9, 10}, {6, 8}};
    }

    void radicalSignPoints()
    {
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(QList<QPoint>, points);
        // The function fills five points, so the array must have room for that many.
        MIntPoint got[5];
        ::radicalSignPoints(height, width, got);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(got[i].x, points[i].x());
            QCOMPARE(got[i].y, points[i].y());
        }
    }

    // The root with the plus sign before the square root comes first, which is not the larger one
    // when a is negative. For -x² + 5x - 6 the roots are (-5 + 1) / -2 = 2 and then (-5 - 1) / -2
    // = 3.
    void solveQuadratic_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("root1");
        QTest::addColumn<double>("root2");
        QTest::newRow("double root") << 1.0 << -2.0 << 1.0 << 1 << 1.0 << 1.0;
        QTest::newRow("no real root") << 1.0 << 0.0 << 1.0 << 0 << 0.0 << 0.0;
        QTest::newRow("not quadratic") << 0.0 << 2.0 << 1.0 << 0 << 0.0 << 0.0;
        // A leading factor this small is treated as zero, since dividing by it would give a huge
        // and useless root. The remaining linear equation is not solved.
        QTest::newRow("nearly not quadratic") << 1e-14 << 2.0 << 1.0 << 0 << 0.0 << 0.0;
        QTest::newRow("two roots") << 1.0 << -5.0 << 6.0 << 2 << 3.0 << 2.0;
        QTest::newRow("negative a") << -1.0 << 5.0 << -6.0 << 2 << 2.0 << 3.0;
        QTest::newRow("roots of 2x² - 8") << 2.0 << 0.0 << -8.0 << 2 << 2.0 << -2.0;
    }

    void solveQuadratic()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(int, count);
        QFETCH(double, root1);
        QFETCH(double, root2);
        double r1 = 1234;
        double r2 = 5678;
        QCOMPARE(::solveQuadratic(a, b, c, r1, r2), count);
        // Without a root the outputs must keep their old values, so both start with numbers that
        // no row expects. With a double root both outputs receive it.
        if (count == 0) {
            QCOMPARE(r1, 1234.0);
            QCOMPARE(r2, 5678.0);
        } else {
            QVERIFY(near(r1, root1));
            QVERIFY(near(r2, root2));
        }
    }

    void solveLinear2x2()
    {
        double x = 0;
        double y = 0;
        QVERIFY(::solveLinear2x2(MVector(1, 0), MVector(0, 1), MVector(3, 4), x, y));
        QVERIFY(near(x, 3) && near(y, 4));
        // The determinant is 2 · 3 - 1 · 1 = 5, which gives x = (5 · 3 - 10 · 1) / 5 = 1 and y =
        // (2 · 10 - 1 · 5) / 5 = 3.
        QVERIFY(::solveLinear2x2(MVector(2, 1), MVector(1, 3), MVector(5, 10), x, y));
        QVERIFY(near(x, 1) && near(y, 3));

        x = 111;
        y = 222;
        // The determinant is 1 · 4 - 2 · 2 = 0. The function must return false and leave x and y
        // alone, even though (5, 10) is a multiple of both vectors and could be reached in many
        // ways.
        QVERIFY(!::solveLinear2x2(MVector(1, 2), MVector(2, 4), MVector(5, 10), x, y));
        QCOMPARE(x, 111.0);
        QCOMPARE(y, 222.0);
        // A zero vector also makes the determinant 0 and is refused in the same way.
        QVERIFY(!::solveLinear2x2(MVector(0, 0), MVector(0, 1), MVector(1, 1), x, y));
        QCOMPARE(x, 111.0);
        QCOMPARE(y, 222.0);
    }
};

// As the class is defined in this .cpp file, the .moc include has to follow it here to supply the
// code that Q_OBJECT declares.
VELTO_TEST_CLASS(TstGeometryHelpers)
#include "tst_geometryhelpers.moc"
