/*
 * Checks the circle, arc and ellipse primitives: bounding boxes, painting, transforms, equality,
 * position keys and archived bytes. Most cases come from tables, read by column name in the
 * partner function, which runs once for every row. Painting goes through an MPaintContext whose
 * sink records the ellipses, arcs and stroked paths with their pens, so a test compares calls and
 * not pixels. The sink must be set before drawing, and each drawing test makes a fresh one,
 * because the checks count what was recorded. The archive tests turn a primitive into bytes, in
 * one case change a byte, and load the result again.
 */
#include "carchive.h"
#include "mathglyphs.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "msimplearc.h"
#include "msimplecircle.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "recordingsink.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QPainterPath>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Compares each coordinate separately against an absolute tolerance. The comparison is strict, so
// a tolerance of 0 would match nothing, and a NaN coordinate makes the points unequal.
bool samePoint(const MPoint& a, const MPoint& b, double tolerance = 1e-9)
{
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

// Packs left and top, then width and height, into points so that samePoint() applies its default
// tolerance to all four values.
bool sameRect(const QRectF& a, const QRectF& b)
{
    return samePoint(MPoint(a.left(), a.top()), MPoint(b.left(), b.top())) &&
           samePoint(MPoint(a.width(), a.height()), MPoint(b.width(), b.height()));
}

// The returned MIntRect only carries four numbers in the order minX, maxX, minY, maxY, so that one
// QCOMPARE can check them; it is not a rectangle with left, top, right and bottom. If extents()
// reports failure, the result is -1 four times, which no row expects, so the failure shows up as a
// mismatch.
MIntRect extentsOf(const MGeometryElement& e, MIntPoint origin, int ink)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!e.extents(origin, minX, maxX, minY, maxY, ink))
        return MIntRect(-1, -1, -1, -1);
    return MIntRect(minX, maxX, minY, maxY);
}

// Puts the glyph switch back however the test ends.
struct GlyphSwitchGuard
{
    // A failing QCOMPARE or QVERIFY returns from the test function at once, so a reset written as
    // its last statement would be skipped, while a destructor still runs. It sets the switch to
    // false and does not bring back an earlier value.
    ~GlyphSwitchGuard() { setUseUnicodeGlyphs(false); }
};

} // namespace

// Qt Test finds the tests through the meta-object, so each must be a private slot. A slot ending
// in _data is not a test itself but supplies the rows for the slot with the same name without that
// ending.
class TstCurvePrimitives : public QObject
{
    Q_OBJECT

private slots:
    // Circle ------------------------------------------------------------------------------------

    void circleExtents_data()
    {
        // The shifted centre is (11.5, -18.5), so x runs from 8.5 to 14.5 and y from -21.5 to
        // -15.5. Cutting toward zero gives -21 and -15 for y, where rounding down would give -22
        // and -16.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("ink");
        QTest::addColumn<MIntRect>("expected");   // minX, maxX, minY, maxY
        // Circle at (10.5, −20.5), radius 3, origin (1, 2): truncated toward zero after adding.
        QTest::newRow("no ink") << 10 << 0 << MIntRect(8, 14, -21, -15);
        // Half the pen width is added on each side after the truncation: 8 - 5 = 3 and 14 + 5 =
        // 19. The half is an integer division, so width 11 also adds 5 and both rows share one
        // box.
        QTest::newRow("ink, width 10") << 10 << 1 << MIntRect(3, 19, -26, -10);
        QTest::newRow("ink, width 11") << 11 << 1 << MIntRect(3, 19, -26, -10);
    }
    void circleExtents()
    {
        QFETCH(int, width);
        QFETCH(int, ink);
        QFETCH(MIntRect, expected);
        MSimpleCircle c(10.5, -20.5, 3);
        c.style().setWidth(width);
        QCOMPARE(extentsOf(c, MIntPoint(1, 2), ink), expected);
    }

    void circleDraw_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("drawnRadius");
        QTest::addColumn<MIntSize>("size");
        // The size is the truncated extent plus one. Here x runs from -89.5 to 110.5, giving 110 +
        // 89 + 1 = 200, while y runs from -80 to 120, giving 201.
        QTest::newRow("ordinary") << 100.0 << 10 << 100.0 << MIntSize(200, 201);
        // Smaller than its own pen: a ring of half the pen width; the size keeps the radius.
        QTest::newRow("tiny") << 3.0 << 10 << 5.0 << MIntSize(7, 7);
        // The smallest ring also uses integer division, 11 / 2 = 5, and a circle without radius
        // still has a size of 1 by 1.
        QTest::newRow("odd pen") << 0.0 << 11 << 5.0 << MIntSize(1, 1);
    }
    void circleDraw()
    {
        QFETCH(double, radius);
        QFETCH(int, width);
        QFETCH(double, drawnRadius);
        QFETCH(MIntSize, size);
        MSimpleCircle c(MPoint(10.5, 20), radius);
        c.style().setWidth(width);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        const QPen before(QColor(1, 2, 3), 7);
        ctx.setPen(before);

        // A last argument of 1 only measures: it returns the same size as painting but must leave
        // the sink empty. This call has to come first, since the emptiness check could not hold
        // after the painting call.
        QCOMPARE(c.draw(&ctx, MIntPoint(1000, 2000), 1), size);
        QVERIFY(sink.ellipses.isEmpty());
        QCOMPARE(c.draw(&ctx, MIntPoint(1000, 2000), 0), size);
        QCOMPARE(sink.ellipses.size(), 1);
        const double r = drawnRadius;
        QVERIFY(sameRect(sink.ellipses[0].rect, QRectF(1010.5 - r, 2020 - r, 2 * r, 2 * r)));
        QCOMPARE(sink.ellipses[0].pen, c.style().makePen());
        // Drawing uses the element's own pen, so the context must get its earlier pen back or the
        // next drawing would inherit the circle's.
        QCOMPARE(ctx.pen(), before);
    }

    void circleEqualsAndKey()
    {
        const MSimpleCircle c(MPoint(2.4, 3.6), 10.5);
        QVERIFY(c.equals(MSimpleCircle(2.4, 3.6, 10.5)));
        QVERIFY(c.equals(MSimpleCircle(c)));
        // Neighbouring doubles just above 1 lie about 2.2e-16 apart, so 1 + 1e-15 is a different
        // value. Equality is therefore exact and has no tolerance.
        QVERIFY(!MSimpleCircle(0, 0, 1).equals(MSimpleCircle(0, 0, 1 + 1e-15)));
        QVERIFY(!c.equals(MSimpleCircle(2.4, 3.7, 10.5)));
        // Centre snapped to (2, 4); radius rounded to 11.
        QCOMPARE(c.positionKey(), 913 * 4 + 1710003 * 2 + 11);
    }

    // The steps build on each other, so their order matters. Scaling gives (3, 6), the quarter
    // turn maps (x, y) to (-y, x), the mirror flips x, and the new basis gives 6 · (2, 0) + 3 ·
    // (1, 1) = (15, 3). The radius follows scale(), but it is still 30 at the end although the
    // basis change and the 3D rotation move the centre.
    void circleTransforms()
    {
        MSimpleCircle c(MPoint(1, 2), 10);
        c.scale(3);
        QVERIFY(samePoint(c.centre(), MPoint(3, 6)));
        QCOMPARE(c.radius(), 30.0);
        c.rotate(MPoint(0, 0), 90);
        QVERIFY(samePoint(c.centre(), MPoint(-6, 3)));
        c.reflect(MSimpleLineSegment(0, 0, 0, 1));
        QVERIFY(samePoint(c.centre(), MPoint(6, 3)));
        c.mapToBasis(MVector(2, 0), MVector(1, 1));
        QVERIFY(samePoint(c.centre(), MPoint(15, 3)));
        c.rotate3D(4500, 0, 0);
        QVERIFY(samePoint(c.centre(), MPoint(30, 6)));
        QCOMPARE(c.radius(), 30.0);
    }

    // Arc ---------------------------------------------------------------------------------------

    void arcAngles_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("minor");
        QTest::addColumn<double>("normalStart");
        QTest::addColumn<double>("normalEnd");
        // The end is kept at or above the start: -170 lies below 170, so 360 is added and the arc
        // sweeps 20 degrees from 170 to 190.
        QTest::newRow("across 180") << 170.0 << -170.0 << 0 << 170.0 << 190.0;
        QTest::newRow("major kept") << 0.0 << 270.0 << 0 << 0.0 << 270.0;
        // With the minor flag set, a sweep of more than 180 degrees is replaced by the rest of the
        // circle: 0 to 270 becomes 270 to 360, stored as -90 to 0. The next row sweeps only 90
        // degrees and stays as it is.
        QTest::newRow("minor taken") << 0.0 << 270.0 << 1 << -90.0 << 0.0;
        QTest::newRow("minor already") << 10.0 << 100.0 << 1 << 10.0 << 100.0;
        // Both angles move by 360, to 170 and 370, which keeps the sweep of 200 degrees.
        QTest::newRow("start below -180") << -190.0 << 10.0 << 0 << 170.0 << 370.0;
        QTest::newRow("full turn is empty") << 0.0 << 360.0 << 0 << 0.0 << 0.0;
    }
    void arcAngles()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, minor);
        QFETCH(double, normalStart);
        QFETCH(double, normalEnd);
        const MSimpleArc arc(MPoint(0, 0), 10, start, end, CString(), minor);
        QCOMPARE(arc.startAngle(), normalStart);
        QCOMPARE(arc.endAngle(), normalEnd);
    }

    void arcBasics()
    {
        MSimpleArc arc(MPoint(1, 1), 2, 0, 90);
        MPoint s, e;
        // Angle 0 points along +x and angles grow towards +y, so radius 2 about (1, 1) puts the
        // ends at (3, 1) and (1, 3).
        arc.endPoints(s, e);
        QVERIFY(samePoint(s, MPoint(3, 1)) && samePoint(e, MPoint(1, 3)));

        // The radius takes no part in equality.
        QVERIFY(arc.equals(MSimpleArc(MPoint(1, 1), 50, 0, 90)));
        QVERIFY(!arc.equals(MSimpleArc(MPoint(1, 1), 2, 0, 91)));
        QVERIFY(!arc.equals(MSimpleArc(MPoint(1, 2), 2, 0, 90)));

        // Reversing swaps the angles and normalises them again, so 90 to 0 becomes 90 to 360. The
        // arc then covers the other 270 degrees of its circle, not the same quarter run backwards.
        arc.reverse();
        QCOMPARE(arc.startAngle(), 90.0);
        QCOMPARE(arc.endAngle(), 360.0);

        // The angles are rounded first, 10.4 to 10 and 100.5 to 101, so the key is 170 + 303 - 380
        // = 93. In the second check 19 · 200000000 is beyond the range of int; the expectation is
        // computed in unsigned, where wrapping is well defined, and comes to 494967766.
        QCOMPARE(MSimpleArc(MPoint(), 20, 10.4, 100.5).positionKey(), 17 * 10 + 3 * 101 - 19 * 20);
        // Products wrap around in 32 bits.
        QCOMPARE(MSimpleArc(MPoint(), 2e8, 10, 100).positionKey(), int(470u - 19u * 200000000u));
    }

    void arcTransforms_data()
    {
        QTest::addColumn<int>("operation");   // 0 rotate, 1 reflect, 2 rotate3D, 3 mapToBasis, 4 scale+translate
        QTest::addColumn<MPoint>("centre");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        // All start from the arc at (1, 0), radius 1, 0° … 90°.
        QTest::newRow("rotate 90") << 0 << MPoint(0, 1) << 1.0 << 90.0 << 180.0;
        // Mirrored in the y axis: the mirrored end point gives the start.
        QTest::newRow("reflect") << 1 << MPoint(-1, 0) << 1.0 << 90.0 << 180.0;
        // A flat projection keeps the points, so the angles only change places.
        QTest::newRow("rotate3D flat") << 2 << MPoint(1, 0) << 1.0 << 90.0 << 360.0;
        QTest::newRow("mapToBasis ignored") << 3 << MPoint(1, 0) << 1.0 << 0.0 << 90.0;
        // Scaling comes first: the centre (1, 0) goes to (2, 0) and then moves by (5, -1). The
        // other order would end at (12, -2).
        QTest::newRow("scale, translate") << 4 << MPoint(7, -1) << 2.0 << 0.0 << 90.0;
    }
    void arcTransforms()
    {
        QFETCH(int, operation);
        QFETCH(MPoint, centre);
        QFETCH(double, radius);
        QFETCH(double, start);
        QFETCH(double, end);
        MSimpleArc arc(MPoint(1, 0), 1, 0, 90);
        switch (operation) {
        case 0: arc.rotate(MPoint(0, 0), 90); break;
        // The ends (2, 0) and (1, 1) mirror to (-2, 0) and (-1, 1), which lie at 180 and 90
        // degrees from the new centre. A mirror turns the sense of rotation round, so the old end
        // must become the start for the arc to remain a quarter circle.
        case 1: arc.reflect(MSimpleLineSegment(0, 0, 0, 1)); break;
        case 2: arc.rotate3D(0, 0, 0); break;
        case 3: arc.mapToBasis(MVector(2, 0), MVector(0, 3)); break;
        default:
            arc.scale(2);
            arc.translate(5, -1);
        }
        QVERIFY(samePoint(arc.centre(), centre));
        QCOMPARE(arc.radius(), radius);
        QVERIFY2(std::fabs(arc.startAngle() - start) < 1e-9 && std::fabs(arc.endAngle() - end) < 1e-9,
                 qPrintable(QString("%1 … %2").arg(arc.startAngle()).arg(arc.endAngle())));
    }

    void arcExtents_data()
    {
        // Arc limits are rounded to the nearest integer, unlike the circle's: at 30 degrees x is
        // 10 + 86.6 = 96.6, which gives 97.
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<MIntRect>("expected");   // minX, maxX, minY, maxY
        // Radius 100 about (0, 0), origin (10, 20).
        QTest::newRow("half a degree: start only") << 30.0 << 30.5 << MIntRect(97, 97, 70, 70);
        QTest::newRow("quarter") << 0.0 << 90.0 << MIntRect(10, 110, 20, 120);
        // The exact end point (at 90.5°, x = −0.87) is not sampled.
        QTest::newRow("quarter and a half degree") << 0.0 << 90.5 << MIntRect(10, 110, 20, 120);
        // The leftmost point lies between the ends, so the ends alone are not enough: at 180
        // degrees x is 10 - 100 = -90, while both ends have x = -88.48. Their y values, 20 ±
        // 17.36, give 3 and 37.
        QTest::newRow("across 180") << 170.0 << 190.0 << MIntRect(-90, -88, 3, 37);
        QTest::newRow("almost full") << -179.0 << 180.0 << MIntRect(-90, 110, -80, 120);
    }
    void arcExtents()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(MIntRect, expected);
        MSimpleArc arc(MPoint(0, 0), 100, start, end);
        // The wide pen gives the second comparison its point: the ink flag leaves an arc's box
        // unchanged, whereas circle and ellipse grow by half the pen width.
        arc.style().setWidth(50);
        QCOMPARE(extentsOf(arc, MIntPoint(10, 20), 0), expected);
        QCOMPARE(extentsOf(arc, MIntPoint(10, 20), 1), expected);
    }

    void arcDraw()
    {
        MSimpleArc arc(MPoint(10, 20), 100, 30.03, 100);
        arc.style().setColor(0x00FF00);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        const QPen before(QColor(1, 2, 3), 7);
        ctx.setPen(before);
        const QTransform transformBefore = ctx.transform();

        QCOMPARE(arc.draw(&ctx, MIntPoint(1000, 2000), 0), arc.size());
        QCOMPARE(sink.arcs.size(), 1);
        const RecordingSink::Arc& drawn = sink.arcs[0];
        // In the flipped coordinates: y of the top edge is −(oy + cy + r).
        QVERIFY(sameRect(drawn.rect, QRectF(910, -2120, 200, 200)));
        // Qt takes arc angles as integers in sixteenths of a degree. Start and span are each
        // rounded to the nearest step.
        QCOMPARE(drawn.start, 480);    // 30.03 · 16 = 480.48
        QCOMPARE(drawn.span, 1120);    // 69.97 · 16 = 1119.52
        QCOMPARE(drawn.pen, arc.style().makePen());
        // Qt's arc angles grow towards smaller y. Drawing under a y flip, with the rectangle's y
        // negated to match, makes them grow towards larger y, in agreement with endPoints(). The
        // flip must be undone afterwards, or later drawing would come out mirrored.
        QCOMPARE(drawn.transform, QTransform(transformBefore).scale(1, -1));
        QCOMPARE(ctx.transform(), transformBefore);
        QCOMPARE(ctx.pen(), before);

        QCOMPARE(arc.draw(&ctx, MIntPoint(), 1), arc.size());
        QCOMPARE(sink.arcs.size(), 1);
    }

    // Ellipse -----------------------------------------------------------------------------------

    void ellipseGeometry()
    {
        // The constructor takes the height before the width. The outline is four cubic Bézier
        // curves in 13 points, running from the left over (10, 45), the right and (10, -55) back
        // to the start. Each handle lies 0.5522847 of a half axis from its end point, so point 1
        // is 50 · 0.5522847 = 27.614 above point 0.
        const MSimpleEllipse e(MPoint(10, -5), 100, 200, CString("Base"));
        QVERIFY(samePoint(e.pointAt(0), MPoint(-90, -5)));
        QVERIFY(samePoint(e.pointAt(1), MPoint(-90, -5 + 27.61423749153967)));
        QVERIFY(samePoint(e.pointAt(2), MPoint(10 - 55.22847498307934, 45)));
        QVERIFY(samePoint(e.pointAt(3), MPoint(10, 45)));
        QVERIFY(samePoint(e.pointAt(6), MPoint(110, -5)));
        QVERIFY(samePoint(e.pointAt(9), MPoint(10, -55)));
        QVERIFY(samePoint(e.pointAt(12), e.pointAt(0)));
        QVERIFY(samePoint(e.centre(), MPoint(10, -5)));
        QCOMPARE(e.width(), 200.0);
        QCOMPARE(e.height(), 100.0);
        // Centre (10, −5), height 100, width 200.
        QCOMPARE(e.positionKey(), 177000310 * 10 - 91700 * 5 + 337 * 100 + 200);

        MSimpleEllipse turned(e);
        turned.rotate(MPoint(10, -5), 90);
        QVERIFY(!turned.equals(e));
        // The width is measured along the ellipse's own axis and not along x, so it stays 200
        // although the turned outline is only 100 wide.
        QCOMPARE(turned.width(), 200.0);
        turned.rotate(MPoint(10, -5), -90);
        QVERIFY(turned.equals(e));
        turned.mapToBasis(MVector(1, 0), MVector(0, 2));
        QVERIFY(std::fabs(turned.height() - 200) < 1e-9);
    }

    void ellipseExtents_data()
    {
        QTest::addColumn<int>("ink");
        QTest::addColumn<MIntRect>("expected");
        // Width 200, height 100 about (0, 0), origin (10, 20).
        QTest::newRow("outline") << 0 << MIntRect(-90, 110, -30, 70);
        QTest::newRow("ink, width 11") << 1 << MIntRect(-95, 115, -35, 75);
    }
    void ellipseExtents()
    {
        QFETCH(int, ink);
        QFETCH(MIntRect, expected);
        MSimpleEllipse e(MPoint(0, 0), 100, 200);
        e.style().setWidth(11);
        QCOMPARE(extentsOf(e, MIntPoint(10, 20), ink), expected);
        // The size comes from the bare outline, 200 + 1 by 100 + 1, and does not grow with the pen
        // of 11.
        QCOMPARE(e.size(), MIntSize(201, 101));
    }

    void ellipseDraw_data()
    {
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QRectF>("ellipse");   // empty: drawn as a path
        // Centre (100, 50), origin (1000, 2000).
        QTest::newRow("off: upright") << false << 200.0 << 100.0 << 0.0 << QRectF();
        QTest::newRow("off: circle") << false << 100.0 << 100.0 << 0.0 << QRectF();
        // With the switch on, an ellipse whose axes lie along x and y is drawn from its rectangle;
        // any other shape falls back to the path that is used for all ellipses when the switch is
        // off.
        QTest::newRow("on: circle") << true << 100.0 << 100.0 << 0.0 << QRectF(1050, 2000, 100, 100);
        QTest::newRow("on: upright") << true << 200.0 << 100.0 << 0.0 << QRectF(1000, 2000, 200, 100);
        // The quarter turn swaps the sides about the centre (1100, 2050), so the rectangle starts
        // at (1100 - 50, 2050 - 100).
        QTest::newRow("on: turned 90") << true << 200.0 << 100.0 << 90.0 << QRectF(1050, 1950, 100, 200);
        QTest::newRow("on: turned 180") << true << 200.0 << 100.0 << 180.0 << QRectF(1000, 2000, 200, 100);
        QTest::newRow("on: turned 30") << true << 200.0 << 100.0 << 30.0 << QRectF();
        // The rotation of -1 is a marker and not an angle: ellipseDraw() shears the ellipse for
        // negative values.
        QTest::newRow("on: sheared") << true << 200.0 << 100.0 << -1.0 << QRectF();
    }
    void ellipseDraw()
    {
        QFETCH(bool, unicode);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, rotation);
        QFETCH(QRectF, ellipse);
        GlyphSwitchGuard guard;
        setUseUnicodeGlyphs(unicode);

        MSimpleEllipse e(MPoint(100, 50), height, width);
        if (rotation >= 0) {
            e.rotate(e.centre(), rotation);
        } else {
            // mapToBasis() works about the origin, so the ellipse is moved there and back. Without
            // this the shear x + 0.5y would also carry the centre from (100, 50) to (125, 50).
            e.translate(-100, -50);
            e.mapToBasis(MVector(1, 0), MVector(0.5, 1));
            e.translate(100, 50);
        }
        e.style().setWidth(20);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        const QPen before(QColor(1, 2, 3), 7);
        ctx.setPen(before);

        QCOMPARE(e.draw(&ctx, MIntPoint(1000, 2000), 0), e.size());
        QCOMPARE(ctx.pen(), before);
        if (ellipse.isEmpty()) {
            QVERIFY(sink.ellipses.isEmpty());
            QCOMPARE(sink.strokedPaths.size(), 1);
            const QPainterPath& path = sink.strokedPaths[0].path;
            // One starting point and three points for each of the four curves. QPainterPath stores
            // a cubic curve as three elements, so element i can be compared directly with
            // pointAt(i).
            QCOMPARE(path.elementCount(), 13);
            for (int i = 0; i < 13; ++i) {
                const QPointF expected = e.pointAt(i).toQPointF() + QPointF(1000, 2000);
                QVERIFY(samePoint(MPoint(path.elementAt(i).x, path.elementAt(i).y), MPoint(expected)));
            }
            QCOMPARE(sink.strokedPaths[0].pen, e.style().makePen());
        } else {
            QVERIFY(sink.strokedPaths.isEmpty());
            QCOMPARE(sink.ellipses.size(), 1);
            QVERIFY2(sameRect(sink.ellipses[0].rect, ellipse),
                     qPrintable(QString("%1 %2 %3 %4")
                                    .arg(sink.ellipses[0].rect.x())
                                    .arg(sink.ellipses[0].rect.y())
                                    .arg(sink.ellipses[0].rect.width())
                                    .arg(sink.ellipses[0].rect.height())));
            QCOMPARE(sink.ellipses[0].pen, e.style().makePen());
        }
        QVERIFY(e.draw(&ctx, MIntPoint(), 1) == e.size());
    }

    void drawEllipseAtKeepsPen()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        const QPen pen(QColor(9, 8, 7), 3);
        ctx.setPen(pen);
        // The arguments are the centre and the two half axes, so the rectangle starts at (10 - 5,
        // 20 - 2). The context's current pen is used, whereas the primitives bring their own.
        ctx.drawEllipseAt(10, 20, 5, 2);
        QCOMPARE(sink.ellipses.size(), 1);
        QCOMPARE(sink.ellipses[0].rect, QRectF(5, 18, 10, 4));
        QCOMPARE(sink.ellipses[0].pen, pen);
    }

    void ellipseTangentPoint()
    {
        // A circle of radius 100 about (0, 0); from (0, 200) the tangents touch at (±86.6, 50).
        const MSimpleEllipse e(MPoint(0, 0), 200, 200);
        // The expected point follows from 100² / 200 = 50 and √(100² - 50²) = 86.6; the tolerance
        // of 1.5 leaves room for an approximate result. In the calls below the first argument
        // matches the quadrant in which the tangent point lies.
        MPoint found(-1, -1);
        double residual = -1;
        e.tangentPoint(1, MPoint(0, 200), found, residual);
        QVERIFY2(samePoint(found, MPoint(86.6, 50), 1.5), qPrintable(QString("%1 %2").arg(found.x).arg(found.y)));
        QVERIFY(residual >= 0 && residual < 1);
        e.tangentPoint(2, MPoint(0, 200), found, residual);
        QVERIFY(samePoint(found, MPoint(-86.6, 50), 1.5));
        e.tangentPoint(4, MPoint(0, -200), found, residual);
        QVERIFY(samePoint(found, MPoint(86.6, -50), 1.5));

        // Known values go into both outputs first, so the checks can show that the refused
        // arguments 5 and 0 leave them untouched.
        found.set(-1, -1);
        residual = -1;
        QVERIFY(!e.tangentPoint(5, MPoint(0, 200), found, residual));
        QVERIFY(!e.tangentPoint(0, MPoint(0, 200), found, residual));
        QVERIFY(samePoint(found, MPoint(-1, -1)));
        QCOMPARE(residual, -1.0);
    }

    // Construction and archives -----------------------------------------------------------------

    void factories()
    {
        std::unique_ptr<CObject> circle(MSimpleCircle::classRecord()->createObject());
        auto* c = dynamic_cast<MSimpleCircle*>(circle.get());
        QVERIFY(c && c->radius() == 0 && samePoint(c->centre(), MPoint(0, 0)));

        std::unique_ptr<CObject> ellipse(MSimpleEllipse::classRecord()->createObject());
        auto* e = dynamic_cast<MSimpleEllipse*>(ellipse.get());
        QVERIFY(e);
        for (const MPoint& p : e->points())
            QVERIFY(samePoint(p, MPoint(0, 0)));

        std::unique_ptr<CObject> arc(MSimpleArc::classRecord()->createObject());
        auto* a = dynamic_cast<MSimpleArc*>(arc.get());
        QVERIFY(a && a->radius() == 0 && a->startAngle() == 0 && a->endAngle() == 0);

        // The records name CObject as their base, although extentsOf() takes the same objects as
        // MGeometryElement. Wrapping the names in QByteArray compares their text and not their
        // addresses.
        for (CRuntimeClass* record :
             {MSimpleCircle::classRecord(), MSimpleEllipse::classRecord(), MSimpleArc::classRecord()})
            QCOMPARE(QByteArray(record->baseClassName().data()), QByteArray("CObject"));
    }

    void archiveBytes()
    {
        // The circle's radius comes before its centre.
        MSimpleCircle c(MPoint(1, 0), 2);
        // Comparing the bytes catches a change that a round trip cannot see, such as two fields
        // swapped in both writing and reading.
        QCOMPARE(serializedBytes(c), hexBytes("01000000 00"
                                          "02000000 00000000 0a000000 00200000 ff000000"
                                          "01000000 0000000000000040"
                                          "01000000 000000000000f03f 0000000000000000"));
    }

    void archiveRoundTrip()
    {
        MSimpleCircle circle(MPoint(-3.5, 7), 12.25, CString("C"));
        MSimpleCircle loadedCircle;
        serializeFrom(loadedCircle, serializedBytes(circle));
        QVERIFY(loadedCircle.equals(circle));

        MSimpleArc arc(MPoint(4, 5), 33, 170, -170, CString("Angle 1 Arc"));
        arc.style().setWidth(15);
        MSimpleArc loadedArc;
        serializeFrom(loadedArc, serializedBytes(arc));
        QVERIFY(loadedArc.equals(arc));
        // equals() ignores the radius of an arc, so the radius needs its own check, as do the pen
        // width and the name.
        QCOMPARE(loadedArc.radius(), 33.0);
        QCOMPARE(loadedArc.style().width(), 15);
        QCOMPARE(QByteArray(loadedArc.name().data()), QByteArray("Angle 1 Arc"));

        MSimpleEllipse ellipse(MPoint(1, 2), 30, 70);
        // The turn leaves no axis along x or y, so a loader that kept only centre, width and
        // height would not restore this outline.
        ellipse.rotate(MPoint(0, 0), 17);
        MSimpleEllipse loadedEllipse(MPoint(), 0, 0);
        serializeFrom(loadedEllipse, serializedBytes(ellipse));
        QVERIFY(loadedEllipse.equals(ellipse));
        QCOMPARE(loadedEllipse.pointAt(4).x, ellipse.pointAt(4).x);
    }

    void archiveFutureVersion()
    {
        // The same offset, 25, serves all three primitives, so one changed byte in each array
        // raises the version that follows the element part.
        const int versionAt = 4 + 1 + 20;   // after the element part
        MSimpleCircle circle(MPoint(1, 0), 2);
        MSimpleArc arc(MPoint(1, 0), 2, 0, 90);
        MSimpleEllipse ellipse(MPoint(1, 0), 2, 2);
        QByteArray circleBytes = serializedBytes(circle);
        QByteArray arcBytes = serializedBytes(arc);
        QByteArray ellipseBytes = serializedBytes(ellipse);
        circleBytes[versionAt] = 2;
        arcBytes[versionAt] = 2;
        ellipseBytes[versionAt] = 2;

        // Each load has its own try block, so one refusal does not keep the others from running.
        // Only the expected exception type is counted.
        int refused = 0;
        try {
            serializeFrom(circle, circleBytes);
        } catch (const MLoadingFutureVersionException&) {
            ++refused;
        }
        try {
            serializeFrom(arc, arcBytes);
        } catch (const MLoadingFutureVersionException&) {
            ++refused;
        }
        try {
            serializeFrom(ellipse, ellipseBytes);
        } catch (const MLoadingFutureVersionException&) {
            ++refused;
        }
        QCOMPARE(refused, 3);
        // Nothing of the primitives' own fields was read.
        QCOMPARE(circle.radius(), 2.0);
        QCOMPARE(arc.endAngle(), 90.0);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the complete class.
VELTO_TEST_CLASS(TstCurvePrimitives)
#include "tst_curveprimitives.moc"
