/*
 * Checks MTriangle against hand-computed geometry: construction, area, altitudes, copying and
 * archiving. Each slot ending in _data feeds rows to the slot it is named after, and the helpers
 * at the top turn points or a shape name into a triangle. The expected values rest on one layout:
 * side 1 runs from vertex 1 to 2, side 2 from 2 to 3, and side 3 closes from 3 back to 1. The
 * altitude from vertex 1, 2 or 3 therefore belongs to side 2, 3 or 1. Impossible or degenerate
 * input has to end in zero, null or a fixed fallback triangle, not in NaN.
 */
#include "archivehelpers.h"
#include "carchive.h"
#include "figuretesthelpers.h"
#include "mathclasses.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "mpolygon.h"
#include "mtriangle.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Points = QList<MPoint>;

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A triangle with the given vertices, built through the empty copy of a plain shape.
MTriangle* triangleOf(const MPoint& p1, const MPoint& p2, const MPoint& p3, const char* name = "T")
{
    // The braces matter: with parentheses this line would declare a function named plain that
    // takes a CString. The triangle is allocated with new and handed out raw, so the caller owns
    // it; the tests wrap it in a unique_ptr.
    const MShape plain{CString(name)};
    auto* triangle = new MTriangle(plain);
    triangle->addVertices(p1, p2, p3);
    return triangle;
}

// Clockwise triangles with a right angle at vertex 1, 2 or 3, one acute and one obtuse at vertex 1.
MTriangle* namedTriangle(const QString& which)
{
    if (which == "right1")
        return new MTriangle(3, 4, 5, 1, CString("T"));
    // The legs run along (2, 2) and (2, -2), whose dot product is 0, so the right angle sits at
    // vertex 2.
    if (which == "right2")
        return triangleOf(MPoint(0, 0), MPoint(2, 2), MPoint(4, 0));
    if (which == "right3")
        return triangleOf(MPoint(0, 0), MPoint(4, 3), MPoint(4, 0));
    // The squared sides are 250000, 200000 and 250000. The largest is below the sum of the other
    // two, so no altitude coincides with a side and each foot falls inside its side.
    if (which == "acute")
        return triangleOf(MPoint(0, 0), MPoint(300, 400), MPoint(500, 0));
    // Any other name ends here, so a misspelt name in a data row silently yields the obtuse
    // triangle. Its angle at vertex 1 is 135 degrees.
    return triangleOf(MPoint(0, 0), MPoint(-100, 100), MPoint(300, 0));
}

// Every vertex finite, every measure finite: nothing degenerate leaks NaN.
void verifyAllFinite(MTriangle& t)
{
    // Vertices are numbered from 1. A failing QVERIFY returns from this helper only: the test is
    // marked as failed, but the calling slot carries on with its next statement.
    for (int i = 1; i <= 3; ++i) {
        QVERIFY2(finite(t.vertex(i)), qPrintable(QString("vertex %1").arg(i)));
        QVERIFY(std::isfinite(t.angleAt(i)));
        QVERIFY(std::isfinite(t.altitudeFootFraction(i)));
    }
    QVERIFY(std::isfinite(t.area()));
    QVERIFY(t.area() >= 0);
    QVERIFY(std::isfinite(t.perimeter()));
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each test slot once per row of
// its data slot, or once if it has none. A data slot has to keep the exact name of its test plus
// _data, and the column names have to match the QFETCH variables.
class TstTriangleFigure : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the class records have been requested
    // before a test creates or reads an object through them.
    void initTestCase()
    {
        registerMathClasses();
        MPolygon::classRecord();
        MTriangle::classRecord();
    }

    // Construction ----------------------------------------------------------------------------

    void fromThreeSides_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<MPoint>("apex");
        QTest::addColumn<double>("base");
        // Sides that cannot form a triangle give (0, 0), (0, 100), (100, 0) instead, which is why
        // these rows expect a base of 100 whatever a was.
        const MPoint fallback(0, 100);
        // With vertex 1 at the origin and vertex 3 at (a, 0), the apex has x = (a*a + b*b - c*c) /
        // (2*a). Here that is (9 + 16 - 25) / 6 = 0, which leaves y = b = 4.
        QTest::newRow("3 4 5") << 3.0 << 4.0 << 5.0 << MPoint(0, 4) << 3.0;
        QTest::newRow("equilateral") << 100.0 << 100.0 << 100.0 << MPoint(50, 50 * std::sqrt(3.0)) << 100.0;
        // The squared sides are 90000, 20000 and 170000, so x = -60000 / 600 = -100: the apex may
        // lie to the left of the base.
        QTest::newRow("apex left of origin") << 300.0 << 141.4213562373095 << 412.3105625617661 << MPoint(-100, 100)
                                             << 300.0;
        // Equality counts as impossible too: 3 = 1 + 2 would put the apex on the base line, and
        // the fallback is expected rather than a flat triangle.
        QTest::newRow("a = b + c (flat)") << 3.0 << 1.0 << 2.0 << fallback << 100.0;
        QTest::newRow("1 2 3, b + c = a") << 1.0 << 2.0 << 3.0 << fallback << 100.0;
        QTest::newRow("b too long") << 1.0 << 10.0 << 1.0 << fallback << 100.0;
        QTest::newRow("a too long") << 10.0 << 1.0 << 1.0 << fallback << 100.0;
        QTest::newRow("zero base") << 0.0 << 5.0 << 5.0 << fallback << 100.0;
        QTest::newRow("all zero") << 0.0 << 0.0 << 0.0 << fallback << 100.0;
        QTest::newRow("negative side") << -3.0 << 4.0 << 5.0 << fallback << 100.0;
        // Comparisons with NaN are false, so a check that only rejects sides found too long would
        // let this one through. The row holds the constructor to the fallback here as well.
        QTest::newRow("NaN side") << notANumber << 4.0 << 5.0 << fallback << 100.0;
        QTest::newRow("infinite side") << inf << 4.0 << 5.0 << fallback << 100.0;
    }

    void fromThreeSides()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(MPoint, apex);
        QFETCH(double, base);
        MTriangle t(a, b, c, 1, CString("T"));
        QCOMPARE(t.count(), 3);
        QCOMPARE(t.name().toQString(), QString("T"));
        COMPARE_POINT(t.vertex1(), MPoint(0, 0));
        QVERIFY2(near(t.vertex2(), apex, 1e-9), qPrintable(pointText(t.vertex2())));
        COMPARE_POINT(t.vertex3(), MPoint(base, 0));
        QCOMPARE(t.side(1)->name().toQString(), QString("T Side 1 Group"));
        verifyAllFinite(t);
        // Recognises the fallback from the expected values, because its sides do not have the
        // requested lengths. The equilateral row also has base 100, but its apex is (50, 86.6), so
        // its sides are still measured.
        const bool madeTriangle = !(base == 100.0 && near(apex, MPoint(0, 100)));
        if (madeTriangle) {
            // The parameters do not follow the side numbers: a is the base and becomes side 3, b
            // leaves the origin as side 1, and c joins the apex to the base end as side 2.
            QVERIFY(std::fabs(t.side1()->length() - b) < 1e-9);
            QVERIFY(std::fabs(t.side2()->length() - c) < 1e-9);
            QVERIFY(std::fabs(t.side3()->length() - a) < 1e-9);
        }
    }

    void fromTwoSidesAndAngle_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("b");
        QTest::addColumn<MPoint>("apex");
        // The angle is in degrees at vertex 1, between the base a and side b, so the apex is (b
        // cos angle, b sin angle): 1000 * 0.5 = 500 and 1000 * 0.866 = 866.
        QTest::newRow("1000 60 1000") << 1000.0 << 60.0 << 1000.0 << MPoint(500, 866.0254037844386);
        QTest::newRow("right angle") << 3.0 << 90.0 << 4.0 << MPoint(0, 4);
        QTest::newRow("obtuse") << 300.0 << 135.0 << 100 * std::sqrt(2.0) << MPoint(-100, 100);
        // Taken as they are: zero sides collapse onto the origin without harm.
        QTest::newRow("zero side b") << 300.0 << 60.0 << 0.0 << MPoint(0, 0);
        QTest::newRow("zero sides") << 0.0 << 60.0 << 0.0 << MPoint(0, 0);
    }

    void fromTwoSidesAndAngle()
    {
        QFETCH(double, a);
        QFETCH(double, angle);
        QFETCH(double, b);
        QFETCH(MPoint, apex);
        MTriangle t(a, angle, b, CString("S"));
        QCOMPARE(t.count(), 3);
        COMPARE_POINT(t.vertex1(), MPoint(0, 0));
        QVERIFY2(near(t.vertex2(), apex, 1e-9), qPrintable(pointText(t.vertex2())));
        COMPARE_POINT(t.vertex3(), MPoint(a, 0));
        verifyAllFinite(t);
        // In the zero-side rows some altitudes have a base of length 0, where dividing by the
        // length would give NaN. The measures are checked again afterwards to show that adding the
        // altitudes did not spoil the triangle.
        for (int i = 1; i <= 3; ++i)
            t.addAltitude(i, 1);
        verifyAllFinite(t);
    }

    void fromSideAndTwoAngles_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<MPoint>("apex");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("angle3");
        const MPoint fallback(0, 100);
        // Here b is the angle at vertex 1 and c the angle at the apex, opposite the base, which
        // leaves 180 - 90 - 30 = 60 at vertex 3. By the law of sines side 1 is 1000 * sin 60 / sin
        // 30 = 1732.05, and at 90 degrees it stands straight up.
        QTest::newRow("90 at 1, 30 opposite") << 1000.0 << 90.0 << 30.0 << MPoint(0, 1732.0508075688772) << 1000.0
                                              << 60.0;
        QTest::newRow("equilateral") << 1000.0 << 60.0 << 60.0 << MPoint(500, 866.0254037844386) << 1000.0 << 60.0;
        // The angle at vertex 3 of the triangle (0, 0), (-100, 100), (300, 0): the apex is 400 to
        // the left and 100 up, about 14.04 degrees. With 135 at vertex 1, the apex keeps 45 - t,
        // about 30.96.
        const double t = std::atan2(100.0, 400.0) * 180 / M_PI;
        QTest::newRow("obtuse at 1") << 300.0 << 135.0 << 45.0 - t << MPoint(-100, 100) << 300.0 << t;
        // No triangle: the same stand-in as for impossible side lengths.
        QTest::newRow("zero angle opposite") << 1000.0 << 60.0 << 0.0 << fallback << 100.0 << 45.0;
        QTest::newRow("angles sum to 180") << 1000.0 << 100.0 << 80.0 << fallback << 100.0 << 45.0;
        QTest::newRow("angles above 180") << 1000.0 << 120.0 << 80.0 << fallback << 100.0 << 45.0;
        QTest::newRow("zero angle at 1") << 1000.0 << 0.0 << 30.0 << fallback << 100.0 << 45.0;
        QTest::newRow("negative angle") << 1000.0 << 60.0 << -30.0 << fallback << 100.0 << 45.0;
        QTest::newRow("zero base") << 0.0 << 60.0 << 60.0 << fallback << 100.0 << 45.0;
        QTest::newRow("NaN angle") << 1000.0 << notANumber << 60.0 << fallback << 100.0 << 45.0;
        // The angle is positive and the sum stays below 180, so range checks alone accept it.
        // Dividing by its sine overflows to infinity, and the fallback has to catch that result
        // too.
        QTest::newRow("tiny angle opposite") << 1000.0 << 60.0 << 1e-320 << fallback << 100.0 << 45.0;
    }

    void fromSideAndTwoAngles()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(MPoint, apex);
        QFETCH(double, base);
        QFETCH(double, angle3);
        MTriangle t(a, b, c, 0.5, CString("A"));
        QCOMPARE(t.count(), 3);
        COMPARE_POINT(t.vertex1(), MPoint(0, 0));
        QVERIFY2(near(t.vertex2(), apex, 1e-9), qPrintable(pointText(t.vertex2())));
        COMPARE_POINT(t.vertex3(), MPoint(base, 0));
        QVERIFY2(std::fabs(t.angleAt3() - angle3) < 1e-9, qPrintable(QString::number(t.angleAt3(), 'g', 17)));
        verifyAllFinite(t);
    }

    // The int and the double fourth argument select different constructions of the same numbers.
    void fourthArgumentSelectsForm()
    {
        // As lengths, 1000 exceeds 60 + 60 and gives the fallback; as a base with two angles of 60
        // degrees, the same numbers give an equilateral triangle. Writing 1.0 instead of 1 would
        // therefore change the shape without a compile error.
        MTriangle sides(1000, 60, 60, 1, CString("T"));
        MTriangle angles(1000, 60, 60, 1.5, CString("T"));
        COMPARE_POINT(sides.vertex2(), MPoint(0, 100));
        COMPARE_POINT(angles.vertex2(), MPoint(500, 866.0254037844386));
    }

    void addVerticesInOrder()
    {
        std::unique_ptr<MTriangle> t(triangleOf(MPoint(1, 2), MPoint(3, 4), MPoint(5, 6), "V"));
        QCOMPARE(t->count(), 3);
        QCOMPARE(childNames(*t), QStringList({"V Side 1 Group", "V Side 2 Group", "V Side 3 Group"}));
        COMPARE_POINT(t->vertex(1), MPoint(1, 2));
        COMPARE_POINT(t->vertex(2), MPoint(3, 4));
        COMPARE_POINT(t->vertex(3), MPoint(5, 6));
        // Side 3 ends where side 1 starts, which shows that the outline was closed after the third
        // vertex.
        COMPARE_POINT(t->side3()->endPoint(), MPoint(1, 2));
    }

    // Area ------------------------------------------------------------------------------------

    void area_data()
    {
        QTest::addColumn<Points>("points");
        QTest::addColumn<double>("expected");
        QTest::newRow("3 4 5") << Points{MPoint(0, 0), MPoint(0, 4), MPoint(3, 0)} << 6.0;
        QTest::newRow("apex beyond base") << Points{MPoint(0, 0), MPoint(-100, 100), MPoint(300, 0)} << 15000.0;
        // The edges from vertex 1 are (20, 40) and (60, 10). Their cross product is 200 - 2400 =
        // -2200, and half its absolute value is 1100.
        QTest::newRow("turned, off origin") << Points{MPoint(10, 10), MPoint(30, 50), MPoint(70, 20)} << 1100.0;
        // Counter-clockwise vertices still give a positive area.
        QTest::newRow("anticlockwise") << Points{MPoint(0, 0), MPoint(3, 0), MPoint(0, 4)} << 6.0;
        QTest::newRow("flat") << Points{MPoint(0, 0), MPoint(5, 0), MPoint(10, 0)} << 0.0;
        QTest::newRow("zero base") << Points{MPoint(0, 0), MPoint(0, 4), MPoint(0, 0)} << 0.0;
    }

    void area()
    {
        QFETCH(Points, points);
        QFETCH(double, expected);
        std::unique_ptr<MTriangle> t(triangleOf(points[0], points[1], points[2]));
        QVERIFY2(std::fabs(t->area() - expected) < 1e-9, qPrintable(QString::number(t->area(), 'g', 17)));
        // Through the polygon interface as well.
        const MPolygon& polygon = *t;
        QVERIFY(std::fabs(polygon.area() - expected) < 1e-9);
    }

    // The area is nonzero only at exactly three vertices. It goes from 0 at two to 5000 at three,
    // then back to 0 when the fourth completes a 100 by 100 square, so the triangle does not fall
    // back on a general polygon area.
    void areaNeedsThreeVertices()
    {
        MTriangle loaded(static_cast<const MShape&>(MShape(CString("E"))));
        QCOMPARE(loaded.area(), 0.0);
        loaded.addVertex(MPoint(0, 0));
        loaded.addVertex(MPoint(0, 100));
        QCOMPARE(loaded.area(), 0.0);
        loaded.addVertex(MPoint(100, 100));
        QCOMPARE(loaded.area(), 5000.0);
        loaded.addVertex(MPoint(100, 0));
        QCOMPARE(loaded.area(), 0.0);
    }

    // Altitudes -------------------------------------------------------------------------------

    void addAltitude_data()
    {
        QTest::addColumn<QString>("triangle");
        QTest::addColumn<int>("vertex");
        QTest::addColumn<int>("withBracket");
        // The side returned for a right angle, or 0 when an altitude is dropped.
        QTest::addColumn<int>("returnedSide");
        // The right-angle mark added to the triangle, or 0 for none.
        QTest::addColumn<int>("markedAngle");
        // The side that receives a dropped altitude.
        QTest::addColumn<int>("ontoSide");

        // When the right angle is at another vertex, the altitude is the leg joining the two, so
        // nothing is dropped and that leg is returned. From vertices 1 and 2 the mark is expected
        // even with withBracket 0; from vertex 3 it appears only when asked for.
        QTest::newRow("right1 from 2") << "right1" << 2 << 0 << 1 << 1 << 0;
        QTest::newRow("right1 from 3 no bracket") << "right1" << 3 << 0 << 3 << 0 << 0;
        QTest::newRow("right1 from 3 bracket") << "right1" << 3 << 1 << 3 << 1 << 0;
        QTest::newRow("right1 from 1") << "right1" << 1 << 0 << 0 << 0 << 2;
        QTest::newRow("right2 from 1") << "right2" << 1 << 0 << 1 << 2 << 0;
        QTest::newRow("right2 from 3 no bracket") << "right2" << 3 << 0 << 2 << 0 << 0;
        QTest::newRow("right2 from 3 bracket") << "right2" << 3 << 1 << 2 << 2 << 0;
        // With the right angle at the starting vertex, the altitude is a real new segment. The
        // bracket is requested here, yet the triangle itself gains no mark, hence 0 in
        // markedAngle.
        QTest::newRow("right2 from 2") << "right2" << 2 << 1 << 0 << 0 << 3;
        QTest::newRow("right3 from 1") << "right3" << 1 << 0 << 3 << 3 << 0;
        QTest::newRow("right3 from 2") << "right3" << 2 << 0 << 2 << 3 << 0;
        QTest::newRow("right3 from 3") << "right3" << 3 << 0 << 0 << 0 << 1;
        QTest::newRow("acute from 1") << "acute" << 1 << 0 << 0 << 0 << 2;
        QTest::newRow("acute from 2") << "acute" << 2 << 1 << 0 << 0 << 3;
        QTest::newRow("acute from 3") << "acute" << 3 << 0 << 0 << 0 << 1;
    }

    void addAltitude()
    {
        QFETCH(QString, triangle);
        QFETCH(int, vertex);
        QFETCH(int, withBracket);
        QFETCH(int, returnedSide);
        QFETCH(int, markedAngle);
        QFETCH(int, ontoSide);
        std::unique_ptr<MTriangle> t(namedTriangle(triangle));
        // Child counts from before the call, so that a new child on the wrong side shows up. The
        // list is indexed from 0 while sides are numbered from 1.
        QList<int> sideChildren;
        for (int i = 1; i <= 3; ++i)
            sideChildren << t->side(i)->childCount();

        MLineSegment* result = t->addAltitude(vertex, withBracket);
        QVERIFY(result);

        // The first three children are the sides, so whatever follows was added by the altitude
        // call.
        QStringList added = childNames(*t).mid(3);
        if (markedAngle)
            QCOMPARE(added, QStringList(QString("T Angle %1 Right Angle Bracket").arg(markedAngle)));
        else
            QCOMPARE(added, QStringList());

        if (returnedSide) {
            QCOMPARE(result, t->side(returnedSide));
            for (int i = 1; i <= 3; ++i)
                QCOMPARE(t->side(i)->childCount(), sideChildren[i - 1]);
            // The checks below need ontoSide, which is 0 in these rows and names no side.
            return;
        }

        // A dropped altitude: from the vertex, square onto the opposite side's line, a child of it.
        MLineSegment* base = t->side(ontoSide);
        QCOMPARE(result->name().toQString(), QString("T Point %1 Altitude Group").arg(vertex));
        QVERIFY(base->children().contains(result));
        COMPARE_POINT(result->startPoint(), t->vertex(vertex));
        // Measured to the infinite line, because in general a foot can lie outside the side. The
        // dot product below then confirms that the altitude is square to it.
        QVERIFY(base->distanceToLine(result->endPoint()) < 1e-9);
        const MVector along = base->direction();
        const MVector up = result->direction();
        QVERIFY(std::fabs(along.x * up.x + along.y * up.y) < 1e-9);
        for (int i = 1; i <= 3; ++i) {
            if (i != ontoSide)
                QCOMPARE(t->side(i)->childCount(), sideChildren[i - 1]);
        }
    }

    void altitudeOf345()
    {
        MTriangle t(3, 4, 5, 1, CString("T"));
        MLineSegment* altitude = t.addAltitude(1, 0);
        QVERIFY(altitude);
        COMPARE_POINT(altitude->startPoint(), MPoint(0, 0));
        // The foot lies on side 2, from (0, 4) along (3, -4). The fraction is (0, -4) . (3, -4) /
        // 25 = 16 / 25 = 0.64, which gives (3 * 0.64, 4 - 4 * 0.64) = (1.92, 1.44).
        COMPARE_POINT(altitude->endPoint(), MPoint(1.92, 1.44));
        QVERIFY(std::fabs(t.altitudeFootFraction(1) - 0.64) < 1e-12);

        // From vertex 2 the altitude is side 1 itself, and the angle is marked although the
        // argument is 0. The first altitude went under side 2, so this mark is the only extra
        // child of the triangle.
        MLineSegment* viaSecond = t.addAltitude2(0);
        QCOMPARE(viaSecond, t.side1());
        QCOMPARE(childNames(t).mid(3), QStringList({"T Angle 1 Right Angle Bracket"}));
    }

    void obtuseGetsBaseExtension()
    {
        std::unique_ptr<MTriangle> t(namedTriangle("obtuse"));
        MLineSegment* altitude = t->addAltitude(2, 0);
        QVERIFY(altitude);
        // Side 3 spans x from 0 to 300, so a foot at x = -100 misses it, and an extension of the
        // base is expected among that side's children.
        COMPARE_POINT(altitude->endPoint(), MPoint(-100, 0));
        const QStringList onBase = childNames(*t->side3());
        QVERIFY2(onBase.contains("T Point 2 Altitude Base Extension Group"), qPrintable(onBase.join(", ")));
        // An altitude whose foot lies on its side brings no extension.
        t->addAltitude(1, 0);
        for (const QString& name : childNames(*t->side2()))
            QVERIFY(!name.contains("Base Extension"));
    }

    void altitudeRefused_data()
    {
        QTest::addColumn<Points>("points");
        QTest::addColumn<int>("vertex");
        const Points triangle = {MPoint(0, 0), MPoint(0, 4), MPoint(3, 0)};
        QTest::newRow("vertex 0") << triangle << 0;
        QTest::newRow("vertex 4") << triangle << 4;
        QTest::newRow("vertex -1") << triangle << -1;
        QTest::newRow("four vertices") << Points{MPoint(0, 0), MPoint(0, 4), MPoint(3, 4), MPoint(3, 0)} << 1;
        QTest::newRow("two vertices") << Points{MPoint(0, 0), MPoint(0, 4)} << 1;
        QTest::newRow("no vertices") << Points{} << 2;
    }

    void altitudeRefused()
    {
        QFETCH(Points, points);
        QFETCH(int, vertex);
        MTriangle t(static_cast<const MShape&>(MShape(CString("T"))));
        // Vertices are added one by one because triangleOf can only build three.
        for (const MPoint& p : points)
            t.addVertex(p);
        const QStringList before = childNames(t);
        QVERIFY(t.addAltitude(vertex, 1) == nullptr);
        QCOMPARE(childNames(t), before);
        // Zero is also a genuine answer when the foot is the start of the side, so a caller cannot
        // take 0 as proof of a refusal.
        QCOMPARE(t.altitudeFootFraction(vertex), 0.0);
        if (points.count() != 3)
            QVERIFY(t.addAltitude2(1) == nullptr);
    }

    // Degenerate triangles build what they can without NaN.
    void degenerateAltitudes_data()
    {
        QTest::addColumn<Points>("points");
        QTest::newRow("flat") << Points{MPoint(0, 0), MPoint(5, 0), MPoint(10, 0)};
        QTest::newRow("two equal") << Points{MPoint(0, 0), MPoint(0, 0), MPoint(10, 0)};
        QTest::newRow("all equal") << Points{MPoint(7, 7), MPoint(7, 7), MPoint(7, 7)};
    }

    void degenerateAltitudes()
    {
        QFETCH(Points, points);
        std::unique_ptr<MTriangle> t(triangleOf(points[0], points[1], points[2]));
        for (int i = 1; i <= 3; ++i) {
            for (int bracket = 0; bracket <= 1; ++bracket) {
                // Null is accepted here, since a degenerate side may leave nothing to build. The
                // six calls share one triangle, so later altitudes are added on top of earlier
                // ones.
                MLineSegment* result = t->addAltitude(i, bracket);
                if (result) {
                    QVERIFY(finite(result->startPoint()));
                    QVERIFY(finite(result->endPoint()));
                }
            }
        }
        verifyAllFinite(*t);
    }

    void altitudeFootFraction_data()
    {
        QTest::addColumn<QString>("triangle");
        QTest::addColumn<int>("vertex");
        QTest::addColumn<double>("expected");
        QTest::newRow("3 4 5 from 1") << "right1" << 1 << 0.64;
        // Feet on the right angle at vertex 1: the end of side 3 and the start of side 1.
        QTest::newRow("3 4 5 from 2, foot at vertex 1") << "right1" << 2 << 1.0;
        QTest::newRow("3 4 5 from 3, foot at vertex 1") << "right1" << 3 << 0.0;
        // Fractions count from the start of the side, and side 3 starts at vertex 3. From x = 500
        // down to the foot at x = 300 is 200 of 500, so 0.4 and not 0.6.
        QTest::newRow("acute from 2") << "acute" << 2 << 200.0 / 500.0;
        // From (300, 0) onto side 1, (0, 0) to (-100, 100): the foot (150, -150) lies before its start.
        QTest::newRow("obtuse, before start") << "obtuse" << 3 << -3.0 / 8.0;
        // From (-100, 100) onto side 3, (300, 0) to (0, 0): the foot (-100, 0) lies beyond its end.
        QTest::newRow("obtuse, beyond end") << "obtuse" << 2 << 0.8;
    }

    // The expected values fit the distance from start to foot divided by the sum of the distances
    // to both ends, negated before the start. For the obtuse triangle from vertex 2 that is 400 /
    // (400 + 100) = 0.8, not 400 / 300. A value between 0 and 1 therefore does not prove that the
    // foot is on the side.
    void altitudeFootFraction()
    {
        QFETCH(QString, triangle);
        QFETCH(int, vertex);
        QFETCH(double, expected);
        std::unique_ptr<MTriangle> t(namedTriangle(triangle));
        const double fraction = t->altitudeFootFraction(vertex);
        QVERIFY2(std::fabs(fraction - expected) < 1e-12, qPrintable(QString::number(fraction, 'g', 17)));
    }

    // Copies and archives ---------------------------------------------------------------------

    void copies()
    {
        MTriangle t(3, 4, 5, 1, CString("T"));
        t.addAltitude(1, 1);
        const QStringList names = childNames(t);

        MTriangle copy(t);
        QCOMPARE(copy.runtimeClass(), MTriangle::classRecord());
        QCOMPARE(copy.kindNoun().toQString(), QString("a triangle"));
        QCOMPARE(copy.count(), 3);
        QCOMPARE(childNames(copy), names);
        // The dropped altitude is a child of side 2, not of the triangle, so comparing the
        // top-level names alone would miss it.
        QCOMPARE(childNames(*copy.side2()), childNames(*t.side2()));
        QCOMPARE(copy.area(), 6.0);
        // Deep: editing the copy leaves the original alone.
        copy.setVertex2(MPoint(0, 8));
        COMPARE_POINT(t.vertex2(), MPoint(0, 4));

        MTriangle assigned(1, 1, 1, 1, CString("X"));
        assigned = t;
        QCOMPARE(assigned.name().toQString(), QString("T"));
        QCOMPARE(assigned.area(), 6.0);
        // Self-assignment through a reference must not clear the vertices before they are read.
        const MTriangle& same = assigned;
        assigned = same;
        QCOMPARE(assigned.count(), 3);

        // From a square polygon: four vertices, so no area and no altitudes.
        MPolygon square(CString("Q"));
        for (const MPoint& p : {MPoint(0, 0), MPoint(0, 10), MPoint(10, 10), MPoint(10, 0)})
            square.addVertex(p);
        // The cast picks the assignment from a general shape, which takes over all the polygon's
        // vertices. An MTriangle can thus hold four, which is why area and altitudes depend on the
        // count.
        assigned = static_cast<const MShape&>(square);
        QCOMPARE(assigned.count(), 4);
        QCOMPARE(assigned.area(), 0.0);
        QVERIFY(assigned.addAltitude(1, 0) == nullptr);
        MTriangle fromSquare(static_cast<const MShape&>(square));
        QCOMPARE(fromSquare.count(), 4);
    }

    void archiveRoundTrip()
    {
        MTriangle t(3, 4, 5, 1, CString("T"));
        t.addAltitude(1, 1);
        const QByteArray bytes = serializedBytes(t);
        // The triangle's own version comes before the polygon part, which ends in version and count.
        QCOMPARE(bytes.left(4), hexBytes("01 00 00 00"));
        QCOMPARE(bytes.right(8), hexBytes("01 00 00 00 03 00 00 00"));

        // createObject gives an empty triangle owned by the caller. Its area and altitude have to
        // work at zero vertices, since that is its state until the archive is read.
        std::unique_ptr<MTriangle> loaded(static_cast<MTriangle*>(MTriangle::classRecord()->createObject()));
        QCOMPARE(loaded->count(), 0);
        QCOMPARE(loaded->area(), 0.0);
        QVERIFY(loaded->addAltitude(1, 0) == nullptr);
        serializeFrom(*loaded, bytes);
        QCOMPARE(loaded->name().toQString(), QString("T"));
        QCOMPARE(loaded->count(), 3);
        QCOMPARE(childNames(*loaded), childNames(t));
        QCOMPARE(childNames(*loaded->side2()), childNames(*t.side2()));
        for (int i = 1; i <= 3; ++i)
            COMPARE_POINT(loaded->vertex(i), t.vertex(i));
        QCOMPARE(loaded->area(), 6.0);
        QVERIFY(std::fabs(loaded->altitudeFootFraction(1) - 0.64) < 1e-12);

        CObject* object = nullptr;
        {
            // The buffer is declared before the archive that points to it, so it outlives the
            // archive. The object read is used after both are gone.
            QByteArray withRecord = objectBytes(&t);
            CArchive ar(&withRecord, CArchive::Load);
            object = ar.readObject(nullptr);
        }
        // Ownership is taken through the base pointer before the cast is checked, so the object is
        // freed even if it turns out to be another class.
        std::unique_ptr<CObject> owner(object);
        auto* viaRecord = dynamic_cast<MTriangle*>(object);
        QVERIFY(viaRecord);
        QCOMPARE(viaRecord->count(), 3);
        QCOMPARE(viaRecord->area(), 6.0);
    }

    void futureVersionRefused()
    {
        MTriangle t(3, 4, 5, 1, CString("T"));
        QByteArray bytes = serializedBytes(t);
        // Overwrites the leading version number, stored low byte first, with 2, one above the
        // version the triangle writes. The remaining bytes stay valid, so only the version can
        // cause the exception.
        bytes.replace(0, 4, hexBytes("02 00 00 00"));
        MTriangle target(1, 1, 1, 1, CString("X"));
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(target, bytes));
        // Refused before anything was read: the triangle is untouched.
        QCOMPARE(target.count(), 3);
        QCOMPARE(target.name().toQString(), QString("X"));
    }
};

VELTO_TEST_CLASS(TstTriangleFigure)
#include "tst_trianglefigure.moc"
