// Shaded regions of the coordinate plane: beside one curve, between two, bounded by several.

#include "figuretesthelpers.h"
#include "mathclasses.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "msimplepolygon.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// −10..10 both ways, 150 logical units to a graph unit, no axes.
std::unique_ptr<MGeometryGraph> shadingPlane(int bound = 10)
{
    // The size stays 3000 by 3000 whatever the bound, so the scale is 3000 / (2 * bound). The
    // literal factor 150 used in the tests holds only for the default bound of 10.
    auto plane = std::make_unique<MGeometryGraph>(CString("S"));
    plane->setWindow(-bound, bound, -bound, bound, 3000, 3000);
    return plane;
}

// Keeps the order of the group's children, which the split test relies on when it takes index 0 as
// the left run and index 1 as the right one. Children of another type are skipped.
QList<MSimplePolygon*> shadingPolygons(const MShape* group)
{
    QList<MSimplePolygon*> polygons;
    for (MGeometryElement* child : group->children()) {
        if (auto* polygon = dynamic_cast<MSimplePolygon*>(child))
            polygons.append(polygon);
    }
    return polygons;
}

// Result is in logical units, not graph units. The search starts from the first point, so the
// polygon must have at least one.
double shadingMinX(const MSimplePolygon& polygon)
{
    double x = polygon.points().first().x;
    for (const MPoint& p : polygon.points())
        x = std::min(x, p.x);
    return x;
}

double shadingMaxX(const MSimplePolygon& polygon)
{
    double x = polygon.points().first().x;
    for (const MPoint& p : polygon.points())
        x = std::max(x, p.x);
    return x;
}

// Points equal within the width of one column (0.01 units, 1.5 logical units).
bool shadingNear(const MPoint& a, const MPoint& b)
{
    return near(a, b, 1.6);
}

} // namespace

// Qt Test runs each private slot as a test and feeds a slot named like another plus "_data" to it
// as rows. Every test builds its own plane, so no drawn shape or sentence carries over. Q_OBJECT
// in a .cpp file is why the moc output is included at the end.
class TstPlaneShading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test slot.
    void initTestCase() { registerMathClasses(); }

    // Thinned edges keep their two end points: upper edge forward, lower edge backward.
    void shadeBesideAStraightCurve_data()
    {
        QTest::addColumn<QString>("curve");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("functionOfX");
        QTest::addColumn<QList<QPointF>>("corners");
        QTest::addColumn<QString>("showing");
        // Side 0 shades towards larger values. The upper edge is the window's top from left to
        // right, then y = x is followed back. At x = 10 the strip has no height, so (1500, 1500)
        // appears twice: as the end of one edge and the start of the other.
        QTest::newRow("above x") << "x" << 0 << 1
                                 << QList<QPointF>{{-1500, 1500}, {1500, 1500}, {1500, 1500}, {-1500, -1500}}
                                 << "Showing a shaded region above the curve";
        // Side 1 shades towards smaller values, so here the curve is the upper edge and the
        // window's bottom the lower one. The zero-height strip is now at the left end.
        QTest::newRow("below x") << "x" << 1 << 1
                                 << QList<QPointF>{{-1500, -1500}, {1500, 1500}, {1500, -1500}, {-1500, -1500}}
                                 << "Showing a shaded region below the curve";
        // With functionOfX 0 the sweep runs along y and the curve gives x. The "upper" edge is the
        // window's right side, walked from y = -10 to 10. The way back follows the curve: y = 10
        // gives x = 5, or 750, and y = -10 gives -750.
        QTest::newRow("right of x = y/2") << "y/2" << 0 << 0
                                          << QList<QPointF>{{1500, -1500}, {1500, 1500}, {750, 1500}, {-750, -1500}}
                                          << "Showing a shaded region to the right of the curve";
        QTest::newRow("left of x = 5") << "5" << 1 << 0
                                       << QList<QPointF>{{750, -1500}, {750, 1500}, {-1500, 1500}, {-1500, -1500}}
                                       << "Showing a shaded region to the left of the curve";
    }

    void shadeBesideAStraightCurve()
    {
        QFETCH(QString, curve);
        QFETCH(int, side);
        QFETCH(int, functionOfX);
        QFETCH(QList<QPointF>, corners);
        QFETCH(QString, showing);
        auto plane = shadingPlane();
        // The colour has red in its lowest byte: 0x0000FF must come out as QColor(255, 0, 0). The
        // last argument, 100, becomes the alpha.
        MShape* group =
            plane->shadeBesideCurve(MExpression(curve.toLatin1().constData()), side, -10, 10, functionOfX, 0x0000FF, 100);
        QVERIFY(group);
        // The returned group must already be the plane's last child; the caller doesn't add it.
        QCOMPARE(plane->childAt(plane->childCount() - 1), static_cast<MGeometryElement*>(group));
        QVERIFY(group->name().isEmpty());
        const QList<MSimplePolygon*> polygons = shadingPolygons(group);
        QCOMPARE(polygons.size(), 1);
        const MSimplePolygon& polygon = *polygons.first();
        QCOMPARE(polygon.filled(), 1);
        QCOMPARE(polygon.style().width(), 0);
        QCOMPARE(polygon.style().color(), QColor(255, 0, 0, 100));
        // A failed QCOMPARE leaves the test, so the loop below never reads past the shorter list.
        QCOMPARE(polygon.count(), corners.size());
        for (int i = 0; i < corners.size(); ++i)
            QVERIFY2(shadingNear(polygon.points().at(i), MPoint(corners.at(i))), pointText(polygon.points().at(i)));
        QCOMPARE(plane->showingText().toQString(), showing);
        QCOMPARE(plane->hasContent(), 1);
        QVERIFY(plane->description().endsWith((showing + ".").toLatin1().constData()));
    }

    void aCurveLeavingTheWindowSplitsTheRegion()
    {
        auto plane = shadingPlane();
        // 20 − x² lies above 10 for |x| < √10 ≈ 3.16: no strips there.
        MShape* group = plane->shadeBesideCurve(MExpression("20-x^2"), 0, -10, 10, 1, 0xFF, 128);
        QVERIFY(group);
        const QList<MSimplePolygon*> polygons = shadingPolygons(group);
        QCOMPARE(polygons.size(), 2);
        // √10 * 150 is about 474.3, so the left run has to end between -480 and -474. That leaves
        // room for a few columns of 1.5 logical units and still catches a run that goes on into
        // the gap.
        QVERIFY(shadingMaxX(*polygons.at(0)) < -3.16 * 150);
        QVERIFY(shadingMaxX(*polygons.at(0)) > -3.2 * 150);
        QVERIFY(shadingMinX(*polygons.at(1)) > 3.16 * 150);
        QVERIFY(shadingMaxX(*polygons.at(1)) > 1498);
    }

    void anUndefinedColumnSplitsTheRegion()
    {
        auto plane = shadingPlane();
        // 1/x has no value at x = 0, and for -0.1 < x < 0 it lies under the window's bottom at
        // -10, so there is nothing below it to shade. Only a lower limit on the number of runs is
        // checked.
        MShape* group = plane->shadeBesideCurve(MExpression("1/x"), 1, -10, 10, 1, 0xFF, 128);
        QVERIFY(group);
        QVERIFY(shadingPolygons(group).size() >= 2);
    }

    void betweenCrossingCurvesIsOneRun()
    {
        auto plane = shadingPlane();
        // The curves swap places at x = 0, where the strip has no height. The run must go on
        // through that point, with the larger value as the upper edge on both sides: at x = -10
        // that is -x = 10, hence the first corner (-1500, 1500).
        MShape* group = plane->shadeBetweenCurves(MExpression("x"), MExpression("-x"), -10, 10, 1, 0xFF, 128);
        QVERIFY(group);
        const QList<MSimplePolygon*> polygons = shadingPolygons(group);
        QCOMPARE(polygons.size(), 1);
        QVERIFY(shadingNear(polygons.first()->points().first(), MPoint(-1500, 1500)));
        QVERIFY(shadingMaxX(*polygons.first()) > 1498);
        QCOMPARE(plane->showingText(), CString("Showing a shaded region between two curves"));
    }

    void betweenCurvesOutsideTheWindowShadesNothing()
    {
        auto plane = shadingPlane();
        QVERIFY(!plane->shadeBetweenCurves(MExpression("20"), MExpression("30"), -10, 10, 1, 0xFF, 128));
        QCOMPARE(plane->childCount(), 0);
    }

    void rangeSuffix_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("functionOfX");
        QTest::addColumn<QString>("showing");
        // The suffix depends on the range after sorting and clamping: it's left out when the whole
        // window remains. If one end is inside, both ends are named, as in the "part of y" row.
        QTest::newRow("part of x") << -3.0 << 0.0 << 1 << "Showing a shaded region above the curve from x = -3 to 0";
        QTest::newRow("whole window") << -10.0 << 10.0 << 1 << "Showing a shaded region above the curve";
        QTest::newRow("clamped to the window") << -20.0 << 20.0 << 1 << "Showing a shaded region above the curve";
        QTest::newRow("reversed") << 0.0 << -3.0 << 1 << "Showing a shaded region above the curve from x = -3 to 0";
        QTest::newRow("fractional") << -2.5 << 3.0 << 1
                                    << "Showing a shaded region above the curve from x = -2.5 to 3";
        QTest::newRow("part of y") << -3.0 << 10.0 << 0
                                   << "Showing a shaded region to the right of the curve from y = -3 to 10";
    }

    void rangeSuffix()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, functionOfX);
        QFETCH(QString, showing);
        // Stays in force until the test returns, so the sentence is also built under it. The
        // fractional row still expects "-2.5" with a point.
        const GermanLocale german;
        auto plane = shadingPlane();
        // The constant -20 lies outside the window on the low side, so the shading fills the full
        // cross range and its extent depends on the range alone.
        MShape* group = plane->shadeBesideCurve(MExpression("-20"), 0, start, end, functionOfX, 0xFF, 128);
        QVERIFY(group);
        QCOMPARE(plane->showingText().toQString(), showing);
        const MSimplePolygon& polygon = *shadingPolygons(group).first();
        // Repeats the expected sorting and clamping: 0 to -3 gives -450 to 0, and -20 to 20 gives
        // -1500 to 1500.
        const double low = std::max(std::min(start, end), -10.0) * 150;
        const double high = std::min(std::max(start, end), 10.0) * 150;
        // In a sweep along y, the last corner is where the backward edge returns to the start of
        // the range, so its y is the low end.
        const double along = functionOfX ? shadingMinX(polygon) : polygon.points().last().y;
        QVERIFY(std::fabs(along - low) < 1.6);
        if (functionOfX)
            QVERIFY(std::fabs(shadingMaxX(polygon) - high) < 1.6);
    }

    void collapsedRangeShadesNothing()
    {
        auto plane = shadingPlane();
        // Clamping 10..20 to the window leaves the single value x = 10. Nothing is drawn and no
        // sentence is added, yet the plane counts as having content.
        QVERIFY(!plane->shadeBesideCurve(MExpression("x"), 0, 10, 20, 1, 0xFF, 128));
        QVERIFY(plane->showingText().isEmpty());
        QCOMPARE(plane->hasContent(), 1);
        QCOMPARE(plane->childCount(), 0);
    }

    void twoVariablesShadeNothingButAreListed()
    {
        auto plane = shadingPlane();
        // An expression that also needs y can't be evaluated from x alone. Unlike a collapsed
        // range, this call still records its sentence although it returns null.
        QVERIFY(!plane->shadeBesideCurve(MExpression("x+y"), 0, -10, 10, 1, 0xFF, 128));
        QCOMPARE(plane->showingText(), CString("Showing a shaded region above the curve"));
        QCOMPARE(plane->childCount(), 0);
    }

    void noSentenceDuringAPlot()
    {
        auto plane = shadingPlane();
        // The guard must be declared after the plane, so that it's destroyed first. While it
        // lives, the shape is still drawn and content is still noted; only the sentence is held
        // back.
        MGeometryGraph::PlotNesting nesting(plane.get());
        QVERIFY(plane->shadeBesideCurve(MExpression("x"), 0, -10, 10, 1, 0xFF, 128));
        QVERIFY(plane->showingText().isEmpty());
        QCOMPARE(plane->hasContent(), 1);
    }

    void boundedRegions_data()
    {
        QTest::addColumn<QStringList>("curves");
        QTest::addColumn<QList<int>>("sides");
        QTest::addColumn<QList<QPointF>>("corners");
        QTest::addColumn<QString>("showing");
        // With no curve to limit it, each strip spans the window's full height. The sentence uses
        // a number for 0 and 2 curves, but "a curve" for one.
        QTest::newRow("no curves: the whole cross range")
            << QStringList() << QList<int>()
            << QList<QPointF>{{-450, 1500}, {0, 1500}, {0, -1500}, {-450, -1500}}
            << "Showing a shaded region bounded by 0 curves from x = -3 to 0";
        // The lower edge is -x - 5: -5 at x = 0, or -750, and -2 at x = -3, or -300.
        QTest::newRow("above one curve")
            << QStringList{"-x-5"} << QList<int>{0}
            << QList<QPointF>{{-450, 1500}, {0, 1500}, {0, -750}, {-450, -300}}
            << "Showing a shaded region bounded by a curve from x = -3 to 0";
        // x ≤ y ≤ −1: strips from x up to −1 while x ≤ −1, none after.
        QTest::newRow("between a lower and an upper bound")
            << QStringList{"x", "-1"} << QList<int>{0, 1}
            << QList<QPointF>{{-450, -150}, {-150, -150}, {-150, -150}, {-450, -450}}
            << "Showing a shaded region bounded by 2 curves from x = -3 to 0";
    }

    void boundedRegions()
    {
        QFETCH(QStringList, curves);
        QFETCH(QList<int>, sides);
        QFETCH(QList<QPointF>, corners);
        QFETCH(QString, showing);
        auto plane = shadingPlane();
        QList<MExpression> expressions;
        for (const QString& curve : curves)
            expressions.append(MExpression(curve.toLatin1().constData()));
        // The two arrays are read in parallel, so each row needs as many sides as curves.
        MShape* group = plane->shadeBoundedRegion(expressions.data(), sides.data(), int(curves.size()), -3, 0, 1,
                                                  0xFF, 128);
        QVERIFY(group);
        const QList<MSimplePolygon*> polygons = shadingPolygons(group);
        QCOMPARE(polygons.size(), 1);
        QCOMPARE(polygons.first()->count(), corners.size());
        for (int i = 0; i < corners.size(); ++i)
            QVERIFY2(shadingNear(polygons.first()->points().at(i), MPoint(corners.at(i))),
                     pointText(polygons.first()->points().at(i)));
        QCOMPARE(plane->showingText().toQString(), showing);
    }

    void boundedRegionRejectsOtherSides()
    {
        auto plane = shadingPlane();
        const MExpression curves[] = {MExpression("x"), MExpression("2")};
        // One side that is neither 0 nor 1 rejects the whole call, even though the first curve's
        // side is valid. No sentence is recorded either.
        const int sides[] = {0, 2};
        QVERIFY(!plane->shadeBoundedRegion(curves, sides, 2, -10, 10, 1, 0xFF, 128));
        QVERIFY(plane->showingText().isEmpty());
        QCOMPARE(plane->childCount(), 0);
    }

    // A window a million units each way: the sweep widens its step and still ends.
    void aVeryWideWindowIsSweptInBoundedColumns()
    {
        auto plane = std::make_unique<MGeometryGraph>(CString("W"));
        // Steps of 0.01 over two million units would mean 200 million columns. The curve x/100000
        // runs from corner to corner of this window, and being straight it must still thin down to
        // four points.
        plane->setWindow(-1000000, 1000000, -10, 10, 3000, 3000);
        MShape* group = plane->shadeBesideCurve(MExpression("x/100000"), 0, -1000000, 1000000, 1, 0xFF, 128);
        QVERIFY(group);
        const QList<MSimplePolygon*> polygons = shadingPolygons(group);
        QCOMPARE(polygons.size(), 1);
        QVERIFY(shadingNear(polygons.first()->points().first(), MPoint(-1500, 1500)));
        QVERIFY(shadingMaxX(*polygons.first()) > 1498);
        QCOMPARE(polygons.first()->count(), 4);
    }

    // Over 200 units the columns stay 0.01 apart: the run above y = x ends within 0.01 of x = 10.
    void columnsStayNarrowOverTwoHundredUnits()
    {
        auto plane = std::make_unique<MGeometryGraph>(CString("W"));
        // The last argument is the width: 20000 over 200 units gives 100 logical units per unit,
        // so x = -100 lies at -10000 and a column of 0.01 is 1 logical unit wide.
        plane->setWindow(-100, 100, -10, 10, 3000, 20000);
        MShape* group = plane->shadeBesideCurve(MExpression("x"), 0, -100, 100, 1, 0xFF, 128);
        QVERIFY(group);
        const MSimplePolygon& polygon = *shadingPolygons(group).first();
        QVERIFY(std::fabs(shadingMinX(polygon) + 10000) < 1e-6);
        QVERIFY(shadingMaxX(polygon) <= 1000 + 1e-6);
        // y = x meets the window's top at x = 10, or 1000. The last column may fall short by one
        // step of 1 unit, plus a little for rounding.
        QVERIFY(shadingMaxX(polygon) > 1000 - 1.01);
    }
};

VELTO_TEST_CLASS(TstPlaneShading)
#include "tst_planeshading.moc"
