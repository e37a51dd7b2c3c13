/*
 * Exercises MPolygon's measurements, vertex edits, copying and archiving by building small
 * polygons and comparing the answers with figures worked out by hand. Most tests build a polygon
 * from a point list through polygonOf and then query or edit it; after many of the edits
 * ringClosed checks that neighbouring sides still share their endpoints. Sides and vertices are
 * numbered from 1, but children from 0, with the sides first and decorations such as labels after
 * them. A slot ending in _data fills a table, and Qt Test runs the slot of the same name once per
 * row. Tests share the constant point lists but no polygon.
 */
#include "archivehelpers.h"
#include "carchive.h"
#include "mathclasses.h"
#include "mexception.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mpolygon.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "testhelpers.h"
#include "figuretesthelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Points = QList<MPoint>;

// The caller owns the returned polygon, so the tests wrap it in a unique_ptr. Points are added in
// order, which makes points[i - 1] vertex i. The name matters to callers because side names are
// built from it, as in "P Side 1 Group".
MPolygon* polygonOf(const Points& points, const char* name = "P")
{
    auto* polygon = new MPolygon(CString(name));
    for (const MPoint& p : points)
        polygon->addVertex(p);
    return polygon;
}

// Every side starts where the one before it ends (the ring is closed).
bool ringClosed(const MPolygon& polygon)
{
    // With no vertices the loop does not run, so an empty ring counts as closed.
    for (int i = 1; i <= polygon.count(); ++i) {
        // Side 1 wraps round to the last side: with four sides, i = 1 gives before = 4. With one
        // side, before is 1 as well, so that side has to end where it starts.
        const int before = i > 1 ? i - 1 : polygon.count();
        // A missing side makes the answer false instead of a null dereference, so a count larger
        // than the number of real sides shows up as an open ring.
        if (!polygon.side(i) || !polygon.side(before))
            return false;
        if (!near(polygon.side(i)->startPoint(), polygon.side(before)->endPoint()))
            return false;
    }
    return true;
}

// With y pointing up, side 1 climbs the y axis and the order is clockwise, so the interior lies to
// the right of each side. Many expected values below depend on this order and on vertex 1 being
// the origin.
const Points square = {MPoint(0, 0), MPoint(0, 100), MPoint(100, 100), MPoint(100, 0)};
// Sides 1 and 3 are the diagonals and cross at (50, 50), while sides 2 and 4 are the two uprights.
const Points bowTie = {MPoint(0, 0), MPoint(100, 100), MPoint(100, 0), MPoint(0, 100)};
// Clockwise, with the reflex corner at vertex 4.
const Points dart = {MPoint(0, 0), MPoint(50, 100), MPoint(100, 0), MPoint(50, 40)};
// Clockwise, angle at vertex 1 of 15 degrees.
const Points thinTriangle = {MPoint(0, 0), MPoint(1000 * std::cos(15 * M_PI / 180), 1000 * std::sin(15 * M_PI / 180)),
                             MPoint(1000, 0)};

} // namespace

// A failed QCOMPARE or QVERIFY returns from the slot at once, so later lines of a test can rely on
// what the earlier ones checked. Polygons are held by unique_ptr or on the stack, so such an early
// return still frees them.
class TstPolygonFigure : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so both calls have run by the time the
    // archive tests create and read polygons through the class record.
    void initTestCase()
    {
        registerMathClasses();
        MPolygon::classRecord();
    }

    void squareFromVertices()
    {
        std::unique_ptr<MPolygon> p(polygonOf(square));
        QCOMPARE(p->count(), 4);
        QCOMPARE(p->childCount(), 4);
        for (int i = 1; i <= 4; ++i) {
            // Side i is the child at i - 1. The side and the segment inside it have separate
            // names, and the side's one carries the extra word "Group".
            QVERIFY(p->side(i) == p->childAt(i - 1));
            QCOMPARE(p->side(i)->segment()->name().toQString(), QString("P Side %1").arg(i));
            QCOMPARE(p->side(i)->name().toQString(), QString("P Side %1 Group").arg(i));
            COMPARE_POINT(p->vertex(i), square[i - 1]);
            QCOMPARE(p->angleAt(i), 90.0);
        }
        COMPARE_POINT(p->side(4)->startPoint(), MPoint(100, 0));
        COMPARE_POINT(p->side(4)->endPoint(), MPoint(0, 0));
        QVERIFY(ringClosed(*p));
        QCOMPARE(p->perimeter(), 400.0);
        QCOMPARE(p->area(), 10000.0);
        COMPARE_POINT(p->centroid(), MPoint(50, 50));
        QCOMPARE(p->kindNoun().toQString(), QString("a polygon"));

        // Out of range
        MPoint out(7, 7);
        // getVertex reports a bad index through its return value and leaves its output alone: out
        // still holds (7, 7) after indices 0 and 5, and changes once index 3 succeeds.
        QCOMPARE(p->getVertex(0, out), 0);
        QCOMPARE(p->getVertex(5, out), 0);
        COMPARE_POINT(out, MPoint(7, 7));
        QCOMPARE(p->getVertex(3, out), 1);
        COMPARE_POINT(out, MPoint(100, 100));
        // vertex cannot report a bad index and answers the origin, whereas side answers null.
        COMPARE_POINT(p->vertex(5), MPoint(0, 0));
        QVERIFY(p->side(0) == nullptr);
        QVERIFY(p->side(5) == nullptr);
    }

    // New sides go among the sides, before any decoration.
    void addVertexKeepsDecorationsLast()
    {
        // The label arrives after the first side, so the next two sides have to be inserted ahead
        // of it. The children end up as side 1, side 2, side 3, tag, which puts the tag at index
        // 3. Were sides simply appended, side(i) and childAt(i - 1) would stop matching.
        MPolygon p(CString("Q"));
        p.addVertex(MPoint(0, 0));
        p.addChild(new MLabel(MPoint(), MLabel::AlignCentred, CString("tag")));
        p.addVertex(MPoint(0, 100));
        p.addVertex(MPoint(100, 0));
        QCOMPARE(p.count(), 3);
        QCOMPARE(p.childCount(), 4);
        QCOMPARE(p.childAt(3)->name().toQString(), QString("tag"));
        QCOMPARE(p.side(3)->name().toQString(), QString("Q Side 3 Group"));
        QVERIFY(ringClosed(p));
    }

    // Each expected ring starts at the origin and ends at (100, 0), so the last side lies on the x
    // axis and the figure stands above it. The value 86.602540378 is 100 · sin 60°, and
    // 173.205080757 is twice that, the full height of the hexagon.
    void regularPolygon_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Points>("vertices");
        QTest::newRow("triangle") << 3 << Points{MPoint(0, 0), MPoint(50, 86.602540378), MPoint(100, 0)};
        QTest::newRow("square") << 4 << square;
        QTest::newRow("hexagon") << 6
                                 << Points{MPoint(0, 0), MPoint(-50, 86.602540378), MPoint(0, 173.205080757),
                                           MPoint(100, 173.205080757), MPoint(150, 86.602540378), MPoint(100, 0)};
    }

    void regularPolygon()
    {
        QFETCH(int, n);
        QFETCH(Points, vertices);
        MPolygon p(n, 100, CString("R"));
        QCOMPARE(p.count(), n);
        QCOMPARE(p.childCount(), n);
        for (int i = 1; i <= n; ++i) {
            COMPARE_POINT(p.vertex(i), vertices[i - 1]);
            // An interior angle is 180 - 360 / n: 60 for the triangle, 90 for the square and 120
            // for the hexagon. The division uses 360.0 to stay in floating point.
            QVERIFY(std::fabs(p.angleAt(i) - (180 - 360.0 / n)) < 1e-9);
            QCOMPARE(p.isReflexAt(i), 0);
        }
        QVERIFY(ringClosed(p));
        QVERIFY(std::fabs(p.perimeter() - 100 * n) < 1e-9);
        // Clockwise: the interior is to the right of every side.
        QCOMPARE(p.containsPoint(p.centroid()), 1);
        QCOMPARE(p.side(1)->name().toQString(), QString("R Side 1 Group"));
    }

    // Few vertices, repeated points and flat polygons: defined answers, nothing infinite.
    void degeneratePolygons_data()
    {
        QTest::addColumn<Points>("vertices");
        QTest::newRow("none") << Points{};
        QTest::newRow("one") << Points{MPoint(30, 40)};
        QTest::newRow("two") << Points{MPoint(0, 0), MPoint(100, 0)};
        QTest::newRow("repeated") << Points{MPoint(0, 0), MPoint(0, 0), MPoint(100, 0), MPoint(0, 100)};
        QTest::newRow("all equal") << Points{MPoint(5, 5), MPoint(5, 5), MPoint(5, 5)};
        QTest::newRow("collinear") << Points{MPoint(0, 0), MPoint(50, 0), MPoint(100, 0), MPoint(50, 0)};
    }

    // Runs the queries first and the edits last, because centring, rotating and snapping change
    // the points that the queries read. What matters here is mostly that answers are finite, since
    // zero-length sides and zero areas are where a division would give NaN or infinity.
    void degeneratePolygons()
    {
        QFETCH(Points, vertices);
        std::unique_ptr<MPolygon> p(polygonOf(vertices));
        QCOMPARE(p->count(), int(vertices.count()));
        QVERIFY(ringClosed(*p));
        QVERIFY(std::isfinite(p->perimeter()));
        QVERIFY(std::isfinite(p->area()));
        QVERIFY(p->area() >= 0);
        QVERIFY(finite(p->centroid()));
        // The index runs from one below the first vertex to one above the last, so angleAt has to
        // be finite for bad indices too.
        for (int i = 0; i <= p->count() + 1; ++i) {
            QVERIFY(std::isfinite(p->angleAt(i)));
            MAngleSpec spec;
            const int written = p->angleSpec(i, spec);
            // A record is written when there are at least three vertices and the index is in
            // range, even where points coincide: the "all equal" row gives 1 for vertices 1 to 3
            // and 0 for indices 0 and 4.
            QCOMPARE(written, p->count() >= 3 && i >= 1 && i <= p->count() ? 1 : 0);
        }
        QVERIFY(std::isfinite(p->shortestSideLength()));
        // These two answer an index of at least 1 even when the polygon has no sides, so a caller
        // that passes the result on to side still has to allow for null.
        QVERIFY(p->largestAngleVertex() >= 1);
        QVERIFY(p->longestSide() >= 1);
        // The answers of these two calls are not compared; they are made so that they run on every
        // degenerate shape.
        p->isSelfIntersecting();
        p->hasReflexAngle();
        p->centerAtOrigin();
        QVERIFY(finite(p->centroid()));
        p->makeSideBase(1);
        for (int i = 1; i <= p->count(); ++i)
            QVERIFY(finite(p->vertex(i)));
        // Zero grid steps must not break the ring, although a plain rounding to a multiple of the
        // step would divide by zero.
        p->snapVerticesToGrid(0, 0);
        QVERIFY(ringClosed(*p));
    }

    // Pins the answers for zero, one and two vertices. With nothing to measure, lengths and areas
    // are 0 and the extreme-vertex queries fall back to index 1.
    void emptyAndTinyPolygons()
    {
        MPolygon empty(CString("E"));
        QCOMPARE(empty.perimeter(), 0.0);
        QCOMPARE(empty.area(), 0.0);
        COMPARE_POINT(empty.centroid(), MPoint(0, 0));
        QCOMPARE(empty.highestVertex(), 1);
        QCOMPARE(empty.lowestVertex(), 1);
        QCOMPARE(empty.leftmostVertex(), 1);
        QCOMPARE(empty.rightmostVertex(), 1);
        QCOMPARE(empty.shortestSideLength(), 0.0);
        QCOMPARE(empty.hasExtremeAngle(20, 10), 0);
        // Checks that look for a failing side or angle find none in an empty polygon and so answer
        // 1, even for a point a million units away. A caller that means "inside a real figure" has
        // to test count first.
        QCOMPARE(empty.containsPoint(MPoint(1e6, 1e6)), 1);
        QCOMPARE(empty.isWithinLimits(0, 180, 0, 1000), 1);
        QCOMPARE(empty.snapVerticesToGrid(10, 10), 1);
        // Three different starting values show that each key is left untouched when its vertex
        // does not exist.
        int k1 = 11, k2 = 22, k3 = 33;
        empty.vertexKeys(k1, k2, k3);
        QCOMPARE(k1, 11);
        QCOMPARE(k2, 22);
        QCOMPARE(k3, 33);

        std::unique_ptr<MPolygon> one(polygonOf({MPoint(30, 40)}));
        QCOMPARE(one->count(), 1);
        QCOMPARE(one->side(1)->length(), 0.0);
        QCOMPARE(one->side(1)->segment()->name().toQString(), QString("P Side 1"));
        // A single vertex has an angle of 0, which is below the minimum of 20 and therefore counts
        // as extreme.
        QCOMPARE(one->angleAt(1), 0.0);
        QCOMPARE(one->hasExtremeAngle(20, 10), 1);
        QCOMPARE(one->isReflexAt(1), 0);
        // Moving the only vertex moves both ends of its side.
        one->setVertex(1, MPoint(7, 8));
        COMPARE_POINT(one->side(1)->startPoint(), MPoint(7, 8));
        COMPARE_POINT(one->side(1)->endPoint(), MPoint(7, 8));

        std::unique_ptr<MPolygon> two(polygonOf({MPoint(0, 0), MPoint(100, 0)}));
        // The angles of a two-vertex polygon are 0 as well. 0 is below 0.001, so the first call
        // answers 1; in the second, 0 is not below 0, so the strict comparison answers 0.
        QCOMPARE(two->hasExtremeAngle(0.001, 0), 1);
        QCOMPARE(two->hasExtremeAngle(0, 0), 0);
        QCOMPARE(two->area(), 0.0);
    }

    // The thin triangle has two sides of 1000 around its 15 degree angle, which leaves 82.5
    // degrees at each of the other corners. Only the minimum decides its rows: 15 is below 20 but
    // not below 10. The obtuse triangle has base angles of 3.75 degrees, above its minimum of 1,
    // so the margin decides: 172.5 exceeds 170 but not 175.
    void hasExtremeAngle_data()
    {
        QTest::addColumn<Points>("vertices");
        QTest::addColumn<double>("minAngle");
        QTest::addColumn<double>("margin");
        QTest::addColumn<int>("expected");
        QTest::newRow("square") << square << 20.0 << 10.0 << 0;
        QTest::newRow("15 degrees") << thinTriangle << 20.0 << 10.0 << 1;
        QTest::newRow("15 degrees allowed") << thinTriangle << 10.0 << 10.0 << 0;
        // 172.5 degrees at vertex 2 is above 180 − 10.
        QTest::newRow("obtuse")
            << Points{MPoint(0, 0), MPoint(500, 500 * std::tan(3.75 * M_PI / 180)), MPoint(1000, 0)} << 1.0 << 10.0 << 1;
        QTest::newRow("obtuse allowed")
            << Points{MPoint(0, 0), MPoint(500, 500 * std::tan(3.75 * M_PI / 180)), MPoint(1000, 0)} << 1.0 << 5.0 << 0;
        QTest::newRow("one vertex") << Points{MPoint(1, 1)} << 0.5 << 0.0 << 1;
        QTest::newRow("two vertices") << Points{MPoint(1, 1), MPoint(5, 5)} << 0.5 << 0.0 << 1;
    }

    void hasExtremeAngle()
    {
        QFETCH(Points, vertices);
        QFETCH(double, minAngle);
        QFETCH(double, margin);
        QFETCH(int, expected);
        std::unique_ptr<MPolygon> p(polygonOf(vertices));
        QCOMPARE(p->hasExtremeAngle(minAngle, margin), expected);
    }

    // Both bounds are strict: an angle equal to minAngle or to 180 − margin passes.
    void hasExtremeAngleBoundsAreStrict()
    {
        std::unique_ptr<MPolygon> p(polygonOf(thinTriangle));
        // The limits are taken from the measured angles and not from 15 and 82.5, so that rounding
        // in angleAt cannot blur the equality being tested.
        double smallest = 180, largest = 0;
        for (int i = 1; i <= 3; ++i) {
            smallest = std::min(smallest, p->angleAt(i));
            largest = std::max(largest, p->angleAt(i));
        }
        QCOMPARE(p->hasExtremeAngle(smallest, 180 - largest), 0);
        // nextafter raises the minimum by the smallest representable step, which is enough to put
        // the smallest angle below it and turn the answer to 1.
        QCOMPARE(p->hasExtremeAngle(std::nextafter(smallest, 1000.0), 180 - largest), 1);
    }

    void isSelfIntersecting_data()
    {
        QTest::addColumn<Points>("vertices");
        QTest::addColumn<int>("expected");
        QTest::newRow("bow tie") << bowTie << 1;
        QTest::newRow("square") << square << 0;
        QTest::newRow("dart") << dart << 0;
        QTest::newRow("triangle") << Points{MPoint(0, 0), MPoint(0, 100), MPoint(100, 0)} << 0;
        // The sides overlap along the x axis, yet the expected answer is 0. In a triangle any two
        // sides share a vertex, so there is no pair of separate sides that could cross.
        QTest::newRow("flat triangle") << Points{MPoint(0, 0), MPoint(100, 0), MPoint(50, 0)} << 0;
        // Sides 2 and 4 cross.
        QTest::newRow("pentagon crossing")
            << Points{MPoint(0, 0), MPoint(0, 100), MPoint(200, 0), MPoint(200, 100), MPoint(100, -50)} << 1;
        QTest::newRow("convex pentagon") << Points{MPoint(0, 0), MPoint(-20, 80), MPoint(50, 120), MPoint(120, 80),
                                                   MPoint(100, 0)}
                                         << 0;
    }

    void isSelfIntersecting()
    {
        QFETCH(Points, vertices);
        QFETCH(int, expected);
        std::unique_ptr<MPolygon> p(polygonOf(vertices));
        QCOMPARE(p->isSelfIntersecting(), expected);
    }

    // Follows the dart's inner corner through the queries that depend on orientation. Its sides
    // enclose about 102.7 degrees measured the short way, so the interior angle there is about
    // 257.3.
    void reflexCorner()
    {
        std::unique_ptr<MPolygon> p(polygonOf(dart));
        const int expected[] = {0, 0, 0, 1};
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(p->isReflexAt(i), expected[i - 1]);
        QCOMPARE(p->isReflexAt(0), 0);
        QCOMPARE(p->isReflexAt(5), 0);
        QCOMPARE(p->hasReflexAngle(), 1);
        // angleAt reads the smaller angle; the record measures the interior one.
        MAngleSpec spec;
        QCOMPARE(p->angleSpec(4, spec), 1);
        QCOMPARE(int(spec.reflex), 1);
        // The record lists the previous vertex, the corner and the next vertex. For vertex 4 the
        // next one wraps round to vertex 1.
        COMPARE_POINT(spec.first, MPoint(100, 0));
        COMPARE_POINT(spec.vertex, MPoint(50, 40));
        COMPARE_POINT(spec.second, MPoint(0, 0));
        QVERIFY(p->angleAt(4) < 180);
        QVERIFY(std::fabs(spec.measure() - (360 - p->angleAt(4))) < 1e-9);
        QCOMPARE(p->largestAngleVertex(), 4);

        std::unique_ptr<MPolygon> square4(polygonOf(square));
        QCOMPARE(square4->hasReflexAngle(), 0);
        // A triangle never has one, whatever its orientation.
        std::unique_ptr<MPolygon> ccw(polygonOf({MPoint(0, 0), MPoint(100, 0), MPoint(0, 100)}));
        QCOMPARE(ccw->hasReflexAngle(), 0);
    }

    // The boundary belongs to the polygon: points on the left side and on the top answer 1, while
    // one unit beyond either answers 0.
    void containsPoint_data()
    {
        QTest::addColumn<MPoint>("point");
        QTest::addColumn<int>("expected");
        QTest::newRow("inside") << MPoint(50, 50) << 1;
        QTest::newRow("on a side") << MPoint(0, 50) << 1;
        QTest::newRow("on the top") << MPoint(40, 100) << 1;
        QTest::newRow("left") << MPoint(-1, 50) << 0;
        QTest::newRow("above") << MPoint(50, 101) << 0;
        QTest::newRow("far") << MPoint(500, -500) << 0;
    }

    void containsPoint()
    {
        QFETCH(MPoint, point);
        QFETCH(int, expected);
        std::unique_ptr<MPolygon> p(polygonOf(square));
        QCOMPARE(p->containsPoint(point), expected);
    }

    void extremesAndTies()
    {
        // A 200 × 100 rectangle, clockwise from the origin.
        std::unique_ptr<MPolygon> p(
            polygonOf({MPoint(0, 0), MPoint(0, 100), MPoint(200, 100), MPoint(200, 0)}));
        // On a tie the lowest index wins. Vertices 2 and 3 share the top and 2 is returned; 3 and
        // 4 share the right edge and 3 is returned. The four equal angles give vertex 1, and the
        // two sides of length 200 give side 2.
        QCOMPARE(p->highestVertex(), 2);
        QCOMPARE(p->lowestVertex(), 1);
        QCOMPARE(p->leftmostVertex(), 1);
        QCOMPARE(p->rightmostVertex(), 3);
        QCOMPARE(p->largestAngleVertex(), 1);
        QCOMPARE(p->longestSide(), 2);
        QCOMPARE(p->shortestSideLength(), 100.0);

        std::unique_ptr<MPolygon> q(polygonOf({MPoint(10, 5), MPoint(-3, 50), MPoint(40, 60), MPoint(45, -9)}));
        QCOMPARE(q->highestVertex(), 3);
        QCOMPARE(q->lowestVertex(), 4);
        QCOMPARE(q->leftmostVertex(), 2);
        QCOMPARE(q->rightmostVertex(), 4);
    }

    // The keys agree with 100 times the rounded x plus the rounded y, with halves rounded away
    // from zero: (1.5, 2.5) gives 200 + 3 = 203 and (-1.5, -2.4) gives -200 - 2 = -202. The fourth
    // vertex plays no part.
    void vertexKeys()
    {
        std::unique_ptr<MPolygon> p(polygonOf({MPoint(1.5, 2.5), MPoint(-1.5, -2.4), MPoint(3, 4), MPoint(9, 9)}));
        int k1 = 0, k2 = 0, k3 = 0;
        p->vertexKeys(k1, k2, k3);
        QCOMPARE(k1, 203);
        QCOMPARE(k2, -202);
        QCOMPARE(k3, 304);

        std::unique_ptr<MPolygon> two(polygonOf({MPoint(1, 1), MPoint(2, 2)}));
        // With two vertices the third key has no source, so the marker value -77 has to survive
        // while the other two are overwritten.
        k3 = -77;
        two->vertexKeys(k1, k2, k3);
        QCOMPARE(k1, 101);
        QCOMPARE(k2, 202);
        QCOMPARE(k3, -77);
    }

    // The rectangle under test has four angles of 90 and sides of 100 and 200. The first row sets
    // the limits to exactly those values, which shows that they are inclusive, unlike the strict
    // ones of hasExtremeAngle. The last four rows break one limit apiece.
    void isWithinLimits_data()
    {
        QTest::addColumn<double>("minAngle");
        QTest::addColumn<double>("maxAngle");
        QTest::addColumn<double>("minSide");
        QTest::addColumn<double>("maxSide");
        QTest::addColumn<int>("expected");
        QTest::newRow("bounds included") << 90.0 << 90.0 << 100.0 << 200.0 << 1;
        QTest::newRow("wide") << 10.0 << 170.0 << 1.0 << 1000.0 << 1;
        QTest::newRow("angle too small") << 91.0 << 170.0 << 1.0 << 1000.0 << 0;
        QTest::newRow("angle too large") << 10.0 << 89.0 << 1.0 << 1000.0 << 0;
        QTest::newRow("side too short") << 10.0 << 170.0 << 101.0 << 1000.0 << 0;
        QTest::newRow("side too long") << 10.0 << 170.0 << 1.0 << 199.0 << 0;
    }

    void isWithinLimits()
    {
        QFETCH(double, minAngle);
        QFETCH(double, maxAngle);
        QFETCH(double, minSide);
        QFETCH(double, maxSide);
        QFETCH(int, expected);
        std::unique_ptr<MPolygon> p(polygonOf({MPoint(0, 0), MPoint(0, 100), MPoint(200, 100), MPoint(200, 0)}));
        QCOMPARE(p->isWithinLimits(minAngle, maxAngle, minSide, maxSide), expected);
    }

    // A vertex is stored twice, as the start of its own side and the end of the side before it, so
    // setVertex has to write both. For vertex 1 the side before is the last one, side 4.
    void setVertexMovesBothSides()
    {
        std::unique_ptr<MPolygon> p(polygonOf(square));
        p->setVertex(1, MPoint(10, 10));
        COMPARE_POINT(p->side(1)->startPoint(), MPoint(10, 10));
        COMPARE_POINT(p->side(4)->endPoint(), MPoint(10, 10));
        p->setVertex(3, MPoint(90, 90));
        COMPARE_POINT(p->side(2)->endPoint(), MPoint(90, 90));
        QVERIFY(ringClosed(*p));
        // Indices 0 and 5 are ignored: no vertex may take the point (-1, -1), not even by wrapping
        // round.
        p->setVertex(0, MPoint(-1, -1));
        p->setVertex(5, MPoint(-1, -1));
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!near(p->vertex(i), MPoint(-1, -1)));
        p->setVertex2(MPoint(1, 99));
        COMPARE_POINT(p->vertex2(), MPoint(1, 99));
        COMPARE_POINT(p->side1()->endPoint(), MPoint(1, 99));
    }

    void setFromSimplePolygonReplacesSides_data()
    {
        QTest::addColumn<Points>("points");
        QTest::newRow("none") << Points{};
        QTest::newRow("one") << Points{MPoint(3, 4)};
        QTest::newRow("three") << Points{MPoint(0, 0), MPoint(0, 10), MPoint(10, 0)};
        QTest::newRow("five") << Points{MPoint(0, 0), MPoint(0, 10), MPoint(5, 15), MPoint(10, 10), MPoint(10, 0)};
    }

    // Replaces four sides by none, one, three or five, so the ring both shrinks and grows. The
    // label must stay behind the new sides, which gives one child more than there are points, and
    // the new sides are numbered again from 1.
    void setFromSimplePolygonReplacesSides()
    {
        QFETCH(Points, points);
        std::unique_ptr<MPolygon> p(polygonOf(square));
        p->addChild(new MLabel(MPoint(), MLabel::AlignCentred, CString("tag")));
        MSimplePolygon simple;
        for (const MPoint& q : points)
            simple.addPoint(q);
        p->setFromSimplePolygon(simple);
        QCOMPARE(p->count(), int(points.count()));
        QCOMPARE(p->childCount(), int(points.count()) + 1);
        QCOMPARE(p->childAt(p->childCount() - 1)->name().toQString(), QString("tag"));
        for (int i = 1; i <= p->count(); ++i) {
            COMPARE_POINT(p->vertex(i), points[i - 1]);
            QCOMPARE(p->side(i)->name().toQString(), QString("P Side %1 Group").arg(i));
        }
        QVERIFY(ringClosed(*p));

        p->removeAllSides();
        QCOMPARE(p->count(), 0);
        QCOMPARE(p->childCount(), 1);
    }

    void reflectKeepsClockwise()
    {
        // The shape is deliberately uneven, so that a wrong vertex order cannot pass by symmetry.
        const Points original = {MPoint(0, 0), MPoint(20, 100), MPoint(130, 90), MPoint(100, -10)};
        std::unique_ptr<MPolygon> p(polygonOf(original));
        const double area = p->area();
        // The mirror is the y axis, so an image is found by negating x. Mirroring turns a
        // clockwise ring anticlockwise, which is why reflect also has to reverse the order of the
        // vertices.
        const MSimpleLineSegment mirror(MPoint(0, 0), MPoint(0, 2000));
        p->reflect(mirror);
        const auto image = [](const MPoint& q) { return MPoint(-q.x, q.y); };
        // Vertex 1 is the image of the former vertex 2; the ring then runs through the images the
        // other way round.
        COMPARE_POINT(p->vertex(1), image(original[1]));
        COMPARE_POINT(p->vertex(2), image(original[0]));
        COMPARE_POINT(p->vertex(3), image(original[3]));
        COMPARE_POINT(p->vertex(4), image(original[2]));
        QVERIFY(ringClosed(*p));
        // The interior lies to the right of every side again.
        QCOMPARE(p->containsPoint(p->centroid()), 1);
        QCOMPARE(p->hasReflexAngle(), 0);
        QVERIFY(std::fabs(p->area() - area) < 1e-6);
        // Moving a vertex afterwards moves both sides that meet there.
        p->setVertex(3, MPoint(-110, -20));
        QVERIFY(ringClosed(*p));
        COMPARE_POINT(p->side(2)->endPoint(), MPoint(-110, -20));
        // The vertices snap to (0, 100), (0, 0), (-100, 0) and (-150, 100). They stay distinct, so
        // the answer is 1.
        QCOMPARE(p->snapVerticesToGrid(50, 50), 1);
        QVERIFY(ringClosed(*p));
    }

    void centerAtOriginAndSideBase()
    {
        std::unique_ptr<MPolygon> p(polygonOf({MPoint(100, 100), MPoint(150, 300), MPoint(400, 120)}));
        p->centerAtOrigin();
        COMPARE_POINT(p->centroid(), MPoint(0, 0));

        const MPoint before = p->vertex(1);
        const double length = p->side(2)->length();
        p->makeSideBase(2);
        // The base runs from right to left, because a clockwise polygon has its interior on the
        // right of each side, which is then above. The angle may come out as 180 or -180,
        // depending on the sign of a tiny rounding error in y.
        QVERIFY(std::fabs(p->side(2)->direction().angle() - 180) < 1e-9
                || std::fabs(p->side(2)->direction().angle() + 180) < 1e-9);
        QVERIFY(std::fabs(p->side(2)->length() - length) < 1e-9);
        // The polygon stands on the side, above it.
        QVERIFY(p->vertex(1).y > p->vertex(2).y);
        QVERIFY(std::fabs(p->vertex(2).y - p->vertex(3).y) < 1e-9);
        QVERIFY(!near(p->vertex(1), before));

        const MPoint kept = p->vertex(1);
        // Side numbers 0 and 4 do not exist in a triangle, so both calls must leave it where it
        // was.
        p->makeSideBase(0);
        p->makeSideBase(4);
        COMPARE_POINT(p->vertex(1), kept);
    }

    void snapVerticesToGrid_data()
    {
        QTest::addColumn<Points>("vertices");
        QTest::addColumn<int>("expected");
        QTest::addColumn<Points>("snapped");
        QTest::newRow("distinct") << Points{MPoint(4, 6), MPoint(12, 96), MPoint(97, 103)} << 1
                                  << Points{MPoint(0, 10), MPoint(10, 100), MPoint(100, 100)};
        // Vertices 1 and 3 both land on (0, 0), so the answer is 0. The vertices are moved all the
        // same: the result reports the merge and does not undo it.
        QTest::newRow("merging") << Points{MPoint(1, 1), MPoint(2, 52), MPoint(3, 3), MPoint(60, 2)} << 0
                                 << Points{MPoint(0, 0), MPoint(0, 50), MPoint(0, 0), MPoint(60, 0)};
    }

    void snapVerticesToGrid()
    {
        QFETCH(Points, vertices);
        QFETCH(int, expected);
        QFETCH(Points, snapped);
        std::unique_ptr<MPolygon> p(polygonOf(vertices));
        QCOMPARE(p->snapVerticesToGrid(10, 10), expected);
        for (int i = 1; i <= p->count(); ++i)
            COMPARE_POINT(p->vertex(i), snapped[i - 1]);
        QVERIFY(ringClosed(*p));
    }

    void copies()
    {
        std::unique_ptr<MPolygon> p(polygonOf(square, "C"));
        p->addChild(new MLabel(MPoint(), MLabel::AlignCentred, CString("tag")));
        MPolygon copy(*p);
        QCOMPARE(copy.count(), 4);
        QCOMPARE(copy.childCount(), 5);
        QCOMPARE(copy.name().toQString(), QString("C"));
        // The copy owns sides of its own, so moving its vertex 1 leaves the source at (0, 0).
        QVERIFY(copy.side(1) != p->side(1));
        copy.setVertex(1, MPoint(-5, -5));
        COMPARE_POINT(p->vertex(1), MPoint(0, 0));

        MPolygon assigned(CString("X"));
        assigned = *p;
        QCOMPARE(assigned.count(), 4);
        QCOMPARE(assigned.perimeter(), 400.0);
        // Self-assignment goes through a reference. An assignment that cleared its own children
        // before reading the source would lose the sides here.
        const MPolygon& same = assigned;
        assigned = same;
        QCOMPARE(assigned.count(), 4);

        // A plain shape brings no sides.
        MShape plain(CString("S"));
        // A line segment among a plain shape's children does not become a side: count is 0 though
        // there is one child. Assigning such a shape also drops the four sides that the target
        // had.
        plain.addChild(new MLineSegment(MPoint(0, 0), MPoint(1, 1), CString("L")));
        MPolygon fromShape(static_cast<const MShape&>(plain));
        QCOMPARE(fromShape.count(), 0);
        QCOMPARE(fromShape.childCount(), 1);
        QCOMPARE(fromShape.perimeter(), 0.0);
        assigned = plain;
        QCOMPARE(assigned.count(), 0);
        QVERIFY(assigned.side(1) == nullptr);
    }

    void archiveRoundTrip()
    {
        std::unique_ptr<MPolygon> p(polygonOf(dart, "D"));
        p->addChild(new MLabel(MPoint(), MLabel::AlignCentred, CString("tag")));
        const QByteArray bytes = serializedBytes(*p);
        // The data ends with two little-endian 32-bit numbers, the version 1 and the side count 4.
        // The next two tests patch these bytes by their distance from the end, so a field added
        // after them would break both.
        QCOMPARE(bytes.right(8), hexBytes("01 00 00 00 04 00 00 00"));

        std::unique_ptr<MPolygon> loaded(static_cast<MPolygon*>(MPolygon::classRecord()->createObject()));
        QCOMPARE(loaded->count(), 0);
        QCOMPARE(loaded->perimeter(), 0.0);
        serializeFrom(*loaded, bytes);
        QCOMPARE(loaded->count(), 4);
        QCOMPARE(loaded->childCount(), 5);
        QCOMPARE(loaded->name().toQString(), QString("D"));
        for (int i = 1; i <= 4; ++i)
            COMPARE_POINT(loaded->vertex(i), dart[i - 1]);
        QCOMPARE(loaded->hasReflexAngle(), 1);

        // Through the class record.
        CObject* object = nullptr;
        {
            // The byte array is declared before the archive because the archive reads from it and
            // must be destroyed first. The inner block ends the archive's life before the loaded
            // object is used.
            QByteArray withRecord = objectBytes(p.get());
            CArchive ar(&withRecord, CArchive::Load);
            object = ar.readObject(nullptr);
        }
        // Ownership is taken on the base pointer before the cast, so the object is freed even if
        // it turns out not to be an MPolygon.
        std::unique_ptr<CObject> owner(object);
        auto* viaRecord = dynamic_cast<MPolygon*>(object);
        QVERIFY(viaRecord);
        QCOMPARE(viaRecord->count(), 4);
        QCOMPARE(viaRecord->area(), p->area());
    }

    void futureVersionRefused()
    {
        std::unique_ptr<MPolygon> p(polygonOf(square));
        QByteArray bytes = serializedBytes(*p);
        // Overwrites the version, which starts eight bytes from the end, with 2, one above the
        // version that is written.
        bytes.replace(bytes.size() - 8, 4, hexBytes("02 00 00 00"));
        MPolygon target(CString("T"));
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(target, bytes));
        // Whatever was read, the queries stay defined.
        QVERIFY(std::isfinite(target.perimeter()));
        target.removeAllSides();
    }

    // A stored count that does not match the children answers as if the missing sides were absent.
    void mismatchedStoredCount()
    {
        // The source has one label and a side count of 0. Changing the last four bytes to 5 makes
        // the loaded polygon claim five sides while holding none.
        MShape plain(CString("S"));
        plain.addChild(new MLabel(MPoint(), MLabel::AlignCentred, CString("tag")));
        MPolygon source(static_cast<const MShape&>(plain));
        QByteArray bytes = serializedBytes(source);
        bytes.replace(bytes.size() - 4, 4, hexBytes("05 00 00 00"));
        MPolygon target(CString("T"));
        serializeFrom(target, bytes);
        QCOMPARE(target.count(), 5);
        QVERIFY(target.side(1) == nullptr);
        COMPARE_POINT(target.vertex(1), MPoint(0, 0));
        QCOMPARE(target.perimeter(), 0.0);
        // Edits have to cope with the false count as well, and removeAllSides brings it back to 0.
        target.addVertex(MPoint(1, 1));
        target.setVertex(2, MPoint(3, 3));
        target.removeAllSides();
        QCOMPARE(target.count(), 0);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this .cpp and
// not in a header.
VELTO_TEST_CLASS(TstPolygonFigure)
#include "tst_polygonfigure.moc"
