/*
 * Pins down the geometry, drawing and archive format of the line segment and the dot. Most slots
 * build an element from plain coordinates and compare the result with values worked out by hand.
 * The drawing slots give the paint context a recording sink, so the exact lines, ellipses and pens
 * can be read back afterwards. The archive slots turn elements into bytes and load them again, and
 * depend on the layout that archiveBytes fixes.
 */
#include "carchive.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "mpointelement.h"
#include "msimplelinesegment.h"
#include "recordingsink.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The tolerance applies to x and y separately and not to the distance. A coordinate that is not a
// number fails the comparison, so such results cannot slip through.
bool samePoint(const MPoint& a, const MPoint& b, double tolerance = 1e-9)
{
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

bool sameVector(const MVector& a, double x, double y)
{
    return samePoint(MPoint(a.x, a.y), MPoint(x, y));
}

} // namespace

class TstSegmentPrimitives : public QObject
{
    Q_OBJECT

private slots:
    void measures()
    {
        MSimpleLineSegment s(1, 2, 4, 6);
        QCOMPARE(s.length(), 5.0);
        QVERIFY(sameVector(s.direction(), 0.6, 0.8));
        QVERIFY(samePoint(s.midpoint(), MPoint(2.5, 4)));
        // The argument is a proportion of the segment and may exceed 1: 1 + 2 * 3 = 7 and 2 + 2 *
        // 4 = 10.
        QVERIFY(samePoint(s.pointAt(2), MPoint(7, 10)));

        // Extending the start by 5 moves it back by 5 * (0.6, 0.8) = (3, 4), to (-2, -2). A
        // negative amount shortens: the end moves by -10 * (0.6, 0.8) = (-6, -8) and lands on the
        // same point.
        s.extendStart(5);
        s.extendEnd(-10);
        QVERIFY(samePoint(s.start(), MPoint(-2, -2)));
        QVERIFY(samePoint(s.end(), MPoint(-2, -2)));

        // Without length there is no direction. The result is the zero vector and not a division
        // by zero, so extending leaves both ends in place.
        MSimpleLineSegment zero(3, 3, 3, 3);
        QVERIFY(sameVector(zero.direction(), 0, 0));
        zero.extendStart(10);
        zero.extendEnd(10);
        QVERIFY(samePoint(zero.start(), MPoint(3, 3)) && samePoint(zero.end(), MPoint(3, 3)));

        MSimpleLineSegment ab(1, 2, 3, 4);
        ab.swapEnds();
        QVERIFY(samePoint(ab.start(), MPoint(3, 4)) && samePoint(ab.end(), MPoint(1, 2)));
    }

    void distanceToLine_data()
    {
        QTest::addColumn<QList<double>>("ends");
        QTest::addColumn<MPoint>("point");
        QTest::addColumn<double>("distance");
        // The line continues beyond the segment's ends.
        QTest::newRow("beyond end") << QList<double>{0, 0, 1, 0} << MPoint(10, -3) << 3.0;
        // (4, -3) is at right angles to (3, 4), so its distance from the line is its own length,
        // 5.
        QTest::newRow("slanted") << QList<double>{0, 0, 3, 4} << MPoint(4, -3) << 5.0;
        QTest::newRow("on line") << QList<double>{0, 0, 3, 4} << MPoint(6, 8) << 0.0;
        // A zero-length segment measures to its one point instead of dividing by zero.
        QTest::newRow("zero length") << QList<double>{1, 1, 1, 1} << MPoint(4, 5) << 5.0;
    }
    void distanceToLine()
    {
        QFETCH(QList<double>, ends);
        QFETCH(MPoint, point);
        QFETCH(double, distance);
        const MSimpleLineSegment segment(ends[0], ends[1], ends[2], ends[3]);
        QVERIFY(std::fabs(segment.distanceToLine(point) - distance) < 1e-12);
    }

    void isOnLeft_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("left");
        // Directed segment (0, 0) → (0, -10): pointing down, its left is +x.
        QTest::newRow("left") << 5.0 << -5.0 << true;
        QTest::newRow("left behind start") << 5.0 << 5.0 << true;
        QTest::newRow("right") << -5.0 << -5.0 << false;
        QTest::newRow("on line ahead") << 0.0 << -20.0 << false;
        QTest::newRow("on line behind") << 0.0 << 3.0 << false;
    }
    // Points on the line count as not left, whether ahead of the segment or behind it; code that
    // needs "left or on" cannot use the negated result for the right side.
    void isOnLeft()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, left);
        QCOMPARE(MSimpleLineSegment(0, 0, 0, -10).isOnLeft(MPoint(x, y)), left);
    }

    void intersect_data()
    {
        QTest::addColumn<QList<double>>("first");
        QTest::addColumn<QList<double>>("second");
        QTest::addColumn<bool>("crosses");
        QTest::addColumn<MPoint>("out");   // (-99, -99): left untouched
        QTest::newRow("shared end") << QList<double>{0, 0, 1, 1} << QList<double>{1, 1, 2, 0} << true << MPoint(1, 1);
        QTest::newRow("crossing") << QList<double>{0, 0, 4, 4} << QList<double>{0, 4, 4, 0} << true << MPoint(2, 2);
        // The return value and the point answer different questions: the lines y = x and y = 3 - x
        // meet at (1.5, 1.5), which is stored although neither segment reaches it.
        QTest::newRow("lines meet outside")
            << QList<double>{0, 0, 1, 1} << QList<double>{3, 0, 4, -1} << false << MPoint(1.5, 1.5);
        QTest::newRow("vertical and horizontal")
            << QList<double>{3, -5, 3, 5} << QList<double>{0, 1, 10, 1} << true << MPoint(3, 1);
        QTest::newRow("horizontal and vertical")
            << QList<double>{0, 1, 10, 1} << QList<double>{3, -5, 3, 5} << true << MPoint(3, 1);
        QTest::newRow("vertical misses")
            << QList<double>{3, 2, 3, 5} << QList<double>{0, 1, 10, 1} << false << MPoint(3, 1);
        // Segments on one common line have no single meeting point, so even overlapping ones
        // report false and store nothing.
        QTest::newRow("both vertical overlapping")
            << QList<double>{1, 0, 1, 5} << QList<double>{1, 2, 1, 8} << false << MPoint(-99, -99);
        QTest::newRow("parallel") << QList<double>{0, 0, 2, 1} << QList<double>{0, 1, 2, 2} << false << MPoint(-99, -99);
        QTest::newRow("collinear") << QList<double>{0, 0, 2, 2} << QList<double>{1, 1, 3, 3} << false
                                   << MPoint(-99, -99);
    }
    void intersect()
    {
        QFETCH(QList<double>, first);
        QFETCH(QList<double>, second);
        QFETCH(bool, crosses);
        QFETCH(MPoint, out);
        const MSimpleLineSegment a(first[0], first[1], first[2], first[3]);
        const MSimpleLineSegment b(second[0], second[1], second[2], second[3]);
        // A start value that none of the expected meeting points uses shows whether intersect
        // wrote to the variable at all.
        MPoint found(-99, -99);
        QCOMPARE(a.intersect(b, found), crosses);
        QVERIFY2(samePoint(found, out), qPrintable(QString("(%1, %2)").arg(found.x).arg(found.y)));
    }

    void reflectPoint_data()
    {
        QTest::addColumn<QList<double>>("mirror");
        QTest::addColumn<MPoint>("point");
        QTest::addColumn<MPoint>("image");
        // A mirror along y = x swaps the coordinates.
        QTest::newRow("diagonal") << QList<double>{0, 0, 1, 1} << MPoint(3, 1) << MPoint(1, 3);
        QTest::newRow("on the line") << QList<double>{0, 0, 1, 1} << MPoint(5, 5) << MPoint(5, 5);
        QTest::newRow("the start") << QList<double>{2, 3, 7, 1} << MPoint(2, 3) << MPoint(2, 3);
        // The mirror is the line x = 4, so x becomes 2 * 4 - 1 = 7 and y stays.
        QTest::newRow("vertical, offset") << QList<double>{4, 0, 4, 1} << MPoint(1, 7) << MPoint(7, 7);
        // A zero-length mirror is taken as horizontal.
        QTest::newRow("zero length") << QList<double>{2, 5, 2, 5} << MPoint(3, 1) << MPoint(3, 9);
    }
    void reflectPoint()
    {
        QFETCH(QList<double>, mirror);
        QFETCH(MPoint, point);
        QFETCH(MPoint, image);
        const MSimpleLineSegment m(mirror[0], mirror[1], mirror[2], mirror[3]);
        QVERIFY(samePoint(m.reflectPoint(point), image));
    }

    // A segment equals its reverse, but for a dot the order of the two coordinates counts.
    void equalsIgnoresOrder()
    {
        const MSimpleLineSegment a(0, 0, 1, 1);
        QVERIFY(a.equals(MSimpleLineSegment(1, 1, 0, 0)));
        QVERIFY(a.equals(MSimpleLineSegment(a)));
        QVERIFY(!a.equals(MSimpleLineSegment(0, 0, 1, 2)));
        QVERIFY(MPointElement(1, 2).equals(MPointElement(MPoint(1, 2))));
        QVERIFY(!MPointElement(1, 2).equals(MPointElement(2, 1)));
    }

    void transforms()
    {
        MSimpleLineSegment s(1, 0, 2, 0);
        // Positive angles turn anticlockwise, taking (1, 0) to (0, 1). The calls below build on
        // each other, so a wrong step shows in the later checks as well.
        s.rotate(MPoint(0, 0), 90);
        QVERIFY(samePoint(s.start(), MPoint(0, 1)) && samePoint(s.end(), MPoint(0, 2)));
        s.translate(3, -1);
        s.scale(2);
        QVERIFY(samePoint(s.start(), MPoint(6, 0)) && samePoint(s.end(), MPoint(6, 2)));
        // The new point is x * (1, 1) + y * (0, 1): (6, 2) becomes (6, 6) + (0, 2) = (6, 8).
        s.mapToBasis(MVector(1, 1), MVector(0, 1));
        QVERIFY(samePoint(s.start(), MPoint(6, 6)) && samePoint(s.end(), MPoint(6, 8)));
        s.rotate3D(0, 0, 0);
        QVERIFY(samePoint(s.start(), MPoint(6, 6)) && samePoint(s.end(), MPoint(6, 8)));
        // Raised towards the eye, the segment looks larger.
        s.rotate3D(4500, 0, 0);
        // Both ends are doubled, which fits 9000 / (9000 - 4500) = 2.
        QVERIFY(samePoint(s.start(), MPoint(12, 12)) && samePoint(s.end(), MPoint(12, 16)));

        // Reflected across itself, a segment stays where it is.
        MSimpleLineSegment slanted(1, 2, 7, 5);
        slanted.reflect(slanted);
        QVERIFY(samePoint(slanted.start(), MPoint(1, 2)) && samePoint(slanted.end(), MPoint(7, 5)));
        slanted.reflect(MSimpleLineSegment(0, 0, 1, 0));
        QVERIFY(samePoint(slanted.start(), MPoint(1, -2)) && samePoint(slanted.end(), MPoint(7, -5)));

        // Scaling moves the dot to (30, 40) and the mirror along the y axis turns that into (-30,
        // 40). The dot's width is a pen width and stays at 72.
        MPointElement dot(3, 4);
        dot.scale(10);
        dot.reflect(MSimpleLineSegment(0, 0, 0, 1));
        QVERIFY(samePoint(dot.point(), MPoint(-30, 40)));
        QCOMPARE(dot.style().width(), 72);
    }

    void drawSegment_data()
    {
        QTest::addColumn<QList<double>>("ends");
        QTest::addColumn<MIntPoint>("origin");
        QTest::addColumn<QLineF>("line");
        // The size comes from the extents, which are truncated after the origin is added, and
        // counts both end pixels. In the offset row x runs from 99.1 to 103.2, so from 99 to 103,
        // giving 5, although the line itself is drawn from 100 to 103. In the same way y gives 202
        // - 192 + 1 = 11.
        QTest::addColumn<MIntSize>("size");
        QTest::newRow("fractions truncated") << QList<double>{0.9, 0, 10.9, 0} << MIntPoint(0, 0)
                                             << QLineF(0, 0, 10, 0) << MIntSize(11, 1);
        // Each coordinate is truncated before the origin is added.
        QTest::newRow("negative, offset") << QList<double>{-0.9, 2.5, 3.2, -7.8} << MIntPoint(100, 200)
                                          << QLineF(100, 202, 103, 193) << MIntSize(5, 11);
    }
    void drawSegment()
    {
        QFETCH(QList<double>, ends);
        QFETCH(MIntPoint, origin);
        QFETCH(QLineF, line);
        QFETCH(MIntSize, size);
        MSimpleLineSegment s(ends[0], ends[1], ends[2], ends[3]);
        s.style().setWidth(30);
        s.style().setColor(0x0000C8);

        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        // An unusual pen and brush are set beforehand, so the checks at the end can tell that draw
        // put both back.
        const QPen before(QColor(1, 2, 3), 7);
        ctx.setPen(before);
        ctx.setBrush(QBrush(Qt::green));

        // With a last argument of 1 draw only measures: it returns the same size and sends nothing
        // to the sink.
        QCOMPARE(s.draw(&ctx, origin, 1), size);
        QVERIFY(sink.lines.isEmpty());

        QCOMPARE(s.draw(&ctx, origin, 0), size);
        QCOMPARE(sink.lines.size(), 1);
        QCOMPARE(QLineF(sink.lines[0].points[0], sink.lines[0].points[1]), line);
        QCOMPARE(sink.lines[0].pen, s.style().makePen());
        // The style keeps blue in the highest byte and red in the lowest, so 0x0000C8 is a red of
        // 200.
        QCOMPARE(sink.lines[0].pen.color(), QColor(200, 0, 0));
        QCOMPARE(ctx.pen(), before);
        QCOMPARE(ctx.brush().color(), QColor(Qt::green));
    }

    void drawDot()
    {
        MPointElement dot(10.7, -3.2);
        dot.style().setColor(0xFF0000);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        const QPen before(QColor(1, 2, 3), 7);
        ctx.setPen(before);

        // The measured size is 71 although the ellipse below is 72 wide: the extents reach (72 -
        // 1) / 2 = 35 to both sides of the centre pixel, and 2 * 35 + 1 = 71.
        QCOMPARE(dot.draw(&ctx, MIntPoint(5, 6), 0), MIntSize(71, 71));
        QCOMPARE(sink.ellipses.size(), 1);
        // The centre (10.7, -3.2) is truncated to (10, -3), and the origin (5, 6) moves it to (15,
        // 3). Half the width, 36, is then taken off for the corner.
        QCOMPARE(sink.ellipses[0].rect, QRectF(15 - 36, 3 - 36, 72, 72));
        QCOMPARE(sink.ellipses[0].pen.style(), Qt::NoPen);
        QCOMPARE(ctx.pen(), before);
        QCOMPARE(ctx.brush().style(), Qt::NoBrush);
    }

    void extents_data()
    {
        QTest::addColumn<int>("kind");   // 0 segment, 1 dot
        QTest::addColumn<int>("width");
        QTest::addColumn<MIntRect>("expected");   // minX, maxX, minY, maxY
        QTest::addColumn<MIntSize>("size");
        // Segment (−0.5, 1.5)–(3.7, −2.2) at origin (1, 1): truncated after the origin is added;
        // the pen width never counts.
        QTest::newRow("segment") << 0 << 10 << MIntRect(0, 4, -1, 2) << MIntSize(5, 4);
        QTest::newRow("segment, wide pen") << 0 << 200 << MIntRect(0, 4, -1, 2) << MIntSize(5, 4);
        // Dot at (10.7, −3.2): centre truncated to (10, −3), then the origin added.
        QTest::newRow("dot 72") << 1 << 72 << MIntRect(11 - 35, 11 + 35, -2 - 35, -2 + 35) << MIntSize(71, 71);
        // The reach is (width - 1) / 2 in whole numbers: 36 for 73, which gives the full 73, and 0
        // for a width of 1, which leaves the centre pixel alone.
        QTest::newRow("dot 73") << 1 << 73 << MIntRect(11 - 36, 11 + 36, -2 - 36, -2 + 36) << MIntSize(73, 73);
        QTest::newRow("dot 1") << 1 << 1 << MIntRect(11, 11, -2, -2) << MIntSize(1, 1);
    }
    void extents()
    {
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(MIntRect, expected);
        QFETCH(MIntSize, size);
        std::unique_ptr<MGeometryElement> e;
        if (kind == 0)
            e.reset(new MSimpleLineSegment(-0.5, 1.5, 3.7, -2.2));
        else
            e.reset(new MPointElement(10.7, -3.2));
        e->style().setWidth(width);
        // The last argument must make no difference to the extents of these two elements.
        for (int ink = 0; ink <= 1; ++ink) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0;
            QVERIFY(e->extents(MIntPoint(1, 1), minX, maxX, minY, maxY, ink));
            QCOMPARE(MIntRect(minX, maxX, minY, maxY), expected);
        }
        // Measuring has to work without a paint context, so draw must not touch it when the last
        // argument is 1.
        if (kind == 1)
            QCOMPARE(e->draw(nullptr, MIntPoint(), 1), size);
    }

    void positionKeys()
    {
        // Both ends add 100000 * x + y: 100002 + 300004 = 400006. Because it is a sum, swapping
        // the ends gives the same key, in line with equals.
        QCOMPARE(MSimpleLineSegment(1, 2, 3, 4).positionKey(), 100000 + 2 + 300000 + 4);
        // Snapped to whole twips first: 0.5 goes up, −0.5 goes up to 0.
        QCOMPARE(MSimpleLineSegment(0.5, -0.5, 0.4, 2.6).positionKey(), 100000 + 0 + 0 + 3);
        // The dot's key has its own weights: (2.2, -3.7) snaps to (2, -4), and 190000 * 2 + 3 * -4
        // = 379988.
        QCOMPARE(MPointElement(2.2, -3.7).positionKey(), 190000 * 2 - 3 * 4);
    }

    void construction()
    {
        // Spaces and line ends around the name are removed when it is stored.
        const MPointElement fromCoordinates(1, 2, CString("  Dot\n"));
        QCOMPARE(fromCoordinates.style().width(), 72);
        QCOMPARE(fromCoordinates.style().penCode(), 0x2000);
        QCOMPARE(QByteArray(fromCoordinates.name().data()), QByteArray("Dot"));
        QCOMPARE(MPointElement(MPoint(1, 2)).style().width(), 72);

        // The class record makes a default object that the caller owns. It has to start with the
        // dot's width of 72 as well, not the 10 or other width of a general style.
        std::unique_ptr<CObject> made(MPointElement::classRecord()->createObject());
        auto* dot = dynamic_cast<MPointElement*>(made.get());
        QVERIFY(dot);
        QCOMPARE(dot->style().width(), 72);
        QVERIFY(samePoint(dot->point(), MPoint(0, 0)));
        // The class records name CObject as the direct base, although both classes can be held as
        // MGeometryElement in C++; code that walks the records will not meet that class.
        QCOMPARE(QByteArray(MPointElement::classRecord()->baseClassName().data()), QByteArray("CObject"));
        QCOMPARE(QByteArray(MSimpleLineSegment::classRecord()->baseClassName().data()), QByteArray("CObject"));

        MSimpleLineSegment original(1, 2, 3, 4, CString("Side 1"));
        original.style().setWidth(25);
        const MSimpleLineSegment copy(original);
        // start() gives access to the segment's own point, so this changes the original in place;
        // the copy made before must keep its own value.
        original.start().set(9, 9);
        QVERIFY(samePoint(copy.start(), MPoint(1, 2)));
        QCOMPARE(copy.style().width(), 25);
        QCOMPARE(QByteArray(copy.name().data()), QByteArray("Side 1"));
    }

    // Fixes the order of the parts: the element with its name, the style, the segment's version,
    // then start and end. A change here means that existing archives can no longer be read the
    // same way.
    void archiveBytes()
    {
        MSimpleLineSegment s(0, 0, 1, 2);
        QCOMPARE(serializedBytes(s), hexBytes("01000000 00"                                  // element part, no name
                                          "02000000 00000000 0a000000 00200000 ff000000" // style
                                          "01000000"                                     // segment version
                                          "01000000 0000000000000000 0000000000000000"   // start
                                          "01000000 000000000000f03f 0000000000000040")); // end
    }

    void archiveRoundTrip()
    {
        MSimpleLineSegment s(-1.25, 2.5, 1e6, -3, CString("Side 2"));
        s.style().setColor(0x123456);
        MSimpleLineSegment loaded;
        serializeFrom(loaded, serializedBytes(s));
        // The coordinates are compared one by one as well, since equals alone would accept a
        // segment loaded with its ends swapped.
        QCOMPARE(loaded.start().x, -1.25);
        QCOMPARE(loaded.end().x, 1e6);
        QVERIFY(loaded.equals(s));
        QCOMPARE(loaded.style().colorBgr(), 0x123456);
        QCOMPARE(QByteArray(loaded.name().data()), QByteArray("Side 2"));

        MPointElement dot(7.5, -8, CString("P"));
        dot.style().setWidth(40);
        // The dot to load into starts with other values, such as the default width of 72, so the
        // 40 found later must have come from the archive.
        MPointElement loadedDot(0, 0);
        serializeFrom(loadedDot, serializedBytes(dot));
        QVERIFY(loadedDot.equals(dot));
        QCOMPARE(loadedDot.style().width(), 40);
    }

    void archiveFutureVersion()
    {
        MSimpleLineSegment s(0, 0, 1, 2);
        QByteArray bytes = serializedBytes(s);
        // Four bytes of element version, one byte for the empty name and five style values of four
        // bytes put the version at offset 25. This holds only for elements without a name, as a
        // name would push the later parts back.
        const int versionAt = 4 + 1 + 20;   // after the element part
        // The elements above write version 1; raising it to 2 imitates an archive from a newer
        // program.
        bytes[versionAt] = 2;
        MPointElement dot(1, 1);
        QByteArray dotBytes = serializedBytes(dot);
        dotBytes[versionAt] = 2;

        // Two separate try blocks are needed because the first exception would otherwise skip the
        // dot. The counter reaches 2 only if both loads are refused with exactly this kind of
        // exception.
        int refused = 0;
        try {
            MSimpleLineSegment loaded;
            serializeFrom(loaded, bytes);
        } catch (const MLoadingFutureVersionException&) {
            ++refused;
        }
        try {
            MPointElement loaded(0, 0);
            serializeFrom(loaded, dotBytes);
        } catch (const MLoadingFutureVersionException&) {
            ++refused;
        }
        QCOMPARE(refused, 2);
    }
};

VELTO_TEST_CLASS(TstSegmentPrimitives)
#include "tst_segmentprimitives.moc"
