/*
 * Qt Test cases for figures stored as a list of points (Bezier curves, polygons, polylines and
 * rounded rectangles) and for two functions that fit a cubic to given points. Expected values are
 * plain QPointF lists; helpers turn them into MPoint lists for a figure and turn its points back
 * for comparison. Painting goes through an MPaintContext into a RecordingSink, so a test reads
 * back the shapes, pens and brushes that arrived. The archive tests write a figure to bytes, then
 * load those bytes, compare them with a fixed layout or patch a version number in them.
 */
#include "carchive.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "msimplebezierfigure.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "msimpleroundedrect.h"
#include "recordingsink.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QList>
#include <QPointF>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

using PointFs = QList<QPointF>;

// Appends in order, so index i of the result is index i of the input; an empty list gives an empty
// list.
QList<MPoint> toPoints(const PointFs& list)
{
    QList<MPoint> points;
    for (const QPointF& p : list)
        points.append(MPoint(p));
    return points;
}

PointFs toQPoints(const QList<MPoint>& points)
{
    PointFs list;
    for (const MPoint& p : points)
        list.append(p.toQPointF());
    return list;
}

// The sizes must match before the loop, which indexes both lists by the positions of the first.
// The tolerance applies to x and y separately, and a difference exactly equal to it still passes.
bool samePoints(const PointFs& actual, const PointFs& expected, double tolerance = 1e-9)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        if (std::abs(actual[i].x() - expected[i].x()) > tolerance || std::abs(actual[i].y() - expected[i].y()) > tolerance)
            return false;
    }
    return true;
}

// PointFs i = (100·i, 10·i): a straight rising line, so each piece's box is spanned by its ends.
MSimpleBezierFigure lineFigure(int count)
{
    // Four points give (0, 0), (100, 10), (200, 20) and (300, 30), which is one whole piece; three
    // more points add 300 to x and 30 to y.
    MSimpleBezierFigure figure;
    for (int i = 0; i < count; ++i)
        figure.addPoint(MPoint(100 * i, 10 * i));
    return figure;
}

// Overwrites four existing bytes, lowest byte first, as the archive stores integers: version 3
// becomes 03 00 00 00. The unsigned cast keeps sign bits out of the shift. The caller makes sure
// that offset + 3 lies inside the array.
void setInt32At(QByteArray& bytes, int offset, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((quint32(value) >> (8 * i)) & 0xFF);
}

// Version 1, an empty name, the default style: the element part every class writes first.
constexpr int elementPartSize = 4 + 1 + 20;

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot with a partner ending in
// _data runs once per row of that partner, and its QFETCH names and types must match the columns
// declared there. Figures, contexts and sinks are local to each slot, so no test relies on
// another.
class TstPointListPrimitives : public QObject
{
    Q_OBJECT

private slots:
    void bezierPieces_data();
    void bezierPieces();
    void bezierBuilders();
    void bezierDrawing();
    void roundedRect();
    void equality_data();
    void equality();
    void transforms_data();
    void transforms();
    void regularPolygon_data();
    void regularPolygon();
    void polygonAndPolyLineDrawing();
    void polyLineListOperations();
    void removeStraightVertices_data();
    void removeStraightVertices();
    void positionKeys();
    void fitThroughPoints();
    void fitWithTangents();
    void archiveRoundTrip();
    void archiveBytes();
    void archiveRefusals_data();
    void archiveRefusals();
};

// The rows walk through the possible remainders. A piece needs three points beyond its start, so
// curves = (usable - 1) / 3. One leftover point is dropped from the usable count (5 gives 4),
// while two leftovers stay in it (6 gives 6) without adding a knot or a piece.
void TstPointListPrimitives::bezierPieces_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("usable");
    QTest::addColumn<int>("knots");
    QTest::addColumn<int>("curves");
    QTest::addRow("empty") << 0 << 0 << 0 << 0;
    QTest::addRow("one point") << 1 << 1 << 1 << 0;
    QTest::addRow("two points") << 2 << 1 << 1 << 0;
    QTest::addRow("three points") << 3 << 3 << 1 << 0;
    QTest::addRow("one piece") << 4 << 4 << 2 << 1;
    QTest::addRow("one piece and a stray point") << 5 << 4 << 2 << 1;
    QTest::addRow("one piece and two stray points") << 6 << 6 << 2 << 1;
    QTest::addRow("two pieces") << 7 << 7 << 3 << 2;
    QTest::addRow("two pieces and two stray points") << 9 << 9 << 3 << 2;
}

// Only complete pieces are drawn and measured, and nothing beyond the list is read.
void TstPointListPrimitives::bezierPieces()
{
    QFETCH(int, count);
    QFETCH(int, usable);
    QFETCH(int, knots);
    QFETCH(int, curves);

    MSimpleBezierFigure figure = lineFigure(count);
    QCOMPARE(figure.usablePointCount(), usable);
    QCOMPARE(figure.knotCount(), knots);
    QCOMPARE(figure.curveCount(), curves);
    QCOMPARE(figure.pointArray().size(), usable);

    int minX = -1, maxX = -1, minY = -1, maxY = -1;
    // The box is shifted by the origin passed in: one piece drawn from (5, 7) spans x 5 to 305 and
    // y 7 to 37. Without a complete piece there is no box, extents reports failure and the four
    // outputs are not looked at.
    const bool measured = figure.extents(MIntPoint(5, 7), minX, maxX, minY, maxY, 1);
    QCOMPARE(measured, curves > 0);
    if (measured) {
        QCOMPARE(minX, 5);
        QCOMPARE(maxX, 5 + 300 * curves);
        QCOMPARE(minY, 7);
        QCOMPARE(maxY, 7 + 30 * curves);
    }

    MPaintContext ctx;
    RecordingSink sink;
    ctx.setSink(&sink);
    const MIntSize size = figure.draw(&ctx, MIntPoint(5, 7), 0);
    if (curves == 0) {
        // No complete piece means a size of 0 by 0, unlike a polyline, whose single point already
        // measures 1 by 1.
        QCOMPARE(size.width, 0);
        QCOMPARE(size.height, 0);
        QVERIFY(sink.strokedPaths.isEmpty());
        return;
    }
    // The size counts both end pixels, hence the + 1: x from 5 to 305 is 301 wide.
    QCOMPARE(size.width, 300 * curves + 1);
    QCOMPARE(size.height, 30 * curves + 1);
    QCOMPARE(sink.strokedPaths.size(), 1);
    const QPainterPath& path = sink.strokedPaths[0].path;
    // QPainterPath stores one element for the move to the start and three for each cubic, so two
    // pieces make 7 elements and the last end point has index 6.
    QCOMPARE(path.elementCount(), 1 + 3 * curves);
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(5, 7));
    QCOMPARE(QPointF(path.elementAt(3 * curves)), QPointF(5 + 300 * curves, 7 + 30 * curves));
}

void TstPointListPrimitives::bezierBuilders()
{
    MSimpleBezierFigure figure;
    // A curve can only be continued from an existing end point, so on an empty figure the call
    // adds nothing.
    figure.continueCurve(MPoint(1, 1), MPoint(2, 2), MPoint(3, 3));
    QCOMPARE(figure.points().size(), 0);

    figure.addCurve(MPoint(0, 0), MPoint(1, 1), MPoint(2, 2), MPoint(3, 3));
    QCOMPARE(figure.points().size(), 4);
    // The figure already ends at (3, 3) and the new piece starts there, so only three points are
    // added: 4 + 3 = 7.
    figure.addCurve(MPoint(99, 99), MPoint(4, 4), MPoint(5, 5), MPoint(6, 6));
    QCOMPARE(figure.points().size(), 7);
    QCOMPARE(figure.pointAt(4).toQPointF(), QPointF(4, 4));   // the start argument was not stored
    figure.continueCurve(MPoint(7, 7), MPoint(8, 8), MPoint(9, 9));
    // Ten points now, one start and three per piece: (10 - 1) / 3 = 3.
    QCOMPARE(figure.curveCount(), 3);

    QCOMPARE(figure.firstPoint().toQPointF(), QPointF(0, 0));
    // An index outside the list yields the origin instead of reading past the list; 10 is the
    // first index beyond the end here.
    QCOMPARE(figure.pointAt(-1).toQPointF(), QPointF(0, 0));
    QCOMPARE(figure.pointAt(10).toQPointF(), QPointF(0, 0));

    // The copy holds its own list, so clearing the source leaves its ten points in place.
    const MSimpleBezierFigure copy(figure);
    figure.clearPoints();
    QCOMPARE(figure.points().size(), 0);
    QCOMPARE(copy.points().size(), 10);
    // An empty figure answers with the origin too, so a caller that must tell it from a real point
    // at (0, 0) has to check the size.
    QCOMPARE(figure.firstPoint().toQPointF(), QPointF(0, 0));
}

void TstPointListPrimitives::bezierDrawing()
{
    MSimpleBezierFigure figure = lineFigure(4);
    figure.style().setColor(0x0000FF);   // red
    figure.style().setWidth(30);

    MPaintContext ctx;
    RecordingSink sink;
    ctx.setSink(&sink);
    // The green pen and the missing brush mark the context's own state. A figure that painted with
    // them, or did not put them back, would show up in the comparisons below.
    ctx.setPen(QPen(Qt::green));
    ctx.setBrush(QBrush(Qt::NoBrush));

    // A last argument of 1 asks for the measurement only, so nothing may reach the sink.
    figure.draw(&ctx, MIntPoint(0, 0), 1);
    QVERIFY(sink.strokedPaths.isEmpty() && sink.filledPaths.isEmpty());

    figure.draw(&ctx, MIntPoint(0, 0), 0);
    QCOMPARE(sink.strokedPaths.size(), 1);
    // The pen comes from the figure's style, not from the context. The expected width is taken
    // from makePen(), so this check does not depend on how the style converts 30 to a pen width.
    QCOMPARE(sink.strokedPaths[0].pen.width(), figure.style().makePen().width());
    QCOMPARE(sink.strokedPaths[0].pen.color(), QColor(255, 0, 0));
    QVERIFY(sink.filledPaths.isEmpty());

    // Filled: the area only, no outline; the context keeps its own pen and brush.
    figure.setFilled(1);
    figure.draw(&ctx, MIntPoint(0, 0), 0);
    // Still 1 from the previous draw. The sink accumulates, so an outline painted along with the
    // fill would make it 2.
    QCOMPARE(sink.strokedPaths.size(), 1);
    QCOMPARE(sink.filledPaths.size(), 1);
    QCOMPARE(sink.filledPaths[0].brush.color(), QColor(255, 0, 0));
    QCOMPARE(sink.filledPaths[0].contextPen.color(), QColor(Qt::green));
    QCOMPARE(ctx.pen().color(), QColor(Qt::green));
    QCOMPARE(ctx.brush().style(), Qt::NoBrush);
}

void TstPointListPrimitives::roundedRect()
{
    // The arguments are left, right, top, bottom and radius, with y growing upwards. The outline
    // starts on the bottom edge beside the left corner and runs clockwise, corner and side in
    // turn: eight pieces, 1 + 8 * 3 = 25 points.
    const MSimpleRoundedRect rect(0, 400, 300, 0, 50);
    QCOMPARE(rect.points().size(), 25);
    QCOMPARE(rect.curveCount(), 8);
    QCOMPARE(rect.filled(), 0);
    QCOMPARE(rect.firstPoint().toQPointF(), QPointF(50, 0));
    // The last point repeats the first, which closes the outline.
    QCOMPARE(rect.pointAt(24).toQPointF(), QPointF(50, 0));
    QCOMPARE(rect.pointAt(3).toQPointF(), QPointF(0, 50));                // end of the bottom-left corner
    // The control point lies on the tangent, at the radius times 4/3 * (sqrt(2) - 1), the usual
    // factor for a quarter circle drawn as one cubic: 50 - 27.614 = 22.386.
    QCOMPARE(rect.pointAt(1).toQPointF(), QPointF(50 - 50 * 0.5522847498307935, 0));
    QCOMPARE(rect.pointAt(15).toQPointF(), QPointF(400, 250));            // end of the top-right corner

    int minX, maxX, minY, maxY;
    QVERIFY(rect.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0));
    // The parentheses around the braces are needed, as the preprocessor would otherwise split the
    // lists at their commas.
    QCOMPARE(QList<int>({minX, maxX, minY, maxY}), QList<int>({0, 400, 0, 300}));

    // Radius 0: still 25 points; every corner piece sits on its corner.
    MSimpleRoundedRect sharp(10, 20, 40, 30, 0);
    QCOMPARE(sharp.points().size(), 25);
    // A corner and the side after it take three points each, so corners begin at every sixth
    // index: 0 to 3 is bottom left, 18 to 21 is bottom right.
    for (int i = 0; i <= 3; ++i) {
        QCOMPARE(sharp.pointAt(i).toQPointF(), QPointF(10, 30));
        QCOMPARE(sharp.pointAt(18 + i).toQPointF(), QPointF(20, 30));
    }

    QCOMPARE(MSimpleRoundedRect::classRecord()->baseClassName(), CString("MSimpleBezierFigure"));
    QCOMPARE(MSimpleBezierFigure::classRecord()->baseClassName(), CString("CObject"));
}

void TstPointListPrimitives::equality_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<PointFs>("first");
    QTest::addColumn<PointFs>("second");
    QTest::addColumn<int>("equal");

    // The same four corners in three orders. The second is the first back to front, the third is
    // neither direction, which separates a kind that ignores order from kinds that accept only the
    // two directions.
    const PointFs square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const PointFs reversed = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const PointFs shuffled = {{1, 1}, {0, 0}, {1, 0}, {0, 1}};
    QTest::addRow("polygon, other order") << "polygon" << square << shuffled << 1;
    // Each point only needs a match somewhere in the other list; how often it occurs is not
    // counted. So (1, 0) twice equals (0, 0) twice here, both lists having three points.
    QTest::addRow("polygon, repeats") << "polygon" << PointFs{{0, 0}, {1, 0}, {1, 0}} << PointFs{{0, 0}, {1, 0}, {0, 0}}
                                      << 1;
    QTest::addRow("polygon, other point") << "polygon" << square << PointFs{{0, 0}, {0, 1}, {1, 1}, {2, 0}} << 0;
    QTest::addRow("polygon, other count") << "polygon" << square << PointFs{{0, 0}, {0, 1}, {1, 1}} << 0;
    QTest::addRow("polyline, reverse order") << "polyline" << square << reversed << 1;
    QTest::addRow("polyline, other order") << "polyline" << square << shuffled << 0;
    QTest::addRow("bezier, reverse order") << "bezier" << square << reversed << 1;
    QTest::addRow("bezier, other order") << "bezier" << square << shuffled << 0;
    // Five points have a usable count of 4, so the trailing (9, 9) takes no part in the
    // comparison.
    QTest::addRow("bezier, stray point ignored") << "bezier" << square << (square + PointFs{{9, 9}}) << 1;
    QTest::addRow("bezier, both empty") << "bezier" << PointFs() << PointFs() << 1;
}

void TstPointListPrimitives::equality()
{
    QFETCH(QString, kind);
    QFETCH(PointFs, first);
    QFETCH(PointFs, second);
    QFETCH(int, equal);

    if (kind == "polygon") {
        MSimplePolygon a(0), b(1);   // filling takes no part
        a.points() = toPoints(first);
        b.points() = toPoints(second);
        QCOMPARE(a.equals(b), equal);
    } else if (kind == "polyline") {
        MSimplePolyLine a, b;
        a.points() = toPoints(first);
        b.points() = toPoints(second);
        QCOMPARE(a.equals(b), equal);
        // Equality has to be symmetric, so the comparison is repeated with the sides swapped.
        QCOMPARE(b.equals(a), equal);
    } else {
        MSimpleBezierFigure a, b;
        for (const MPoint& p : toPoints(first))
            a.addPoint(p);
        for (const MPoint& p : toPoints(second))
            b.addPoint(p);
        // Only b is filled; if filling counted, the rows that expect 1 would fail.
        b.setFilled(1);
        QCOMPARE(a.equals(b), equal);
        QCOMPARE(b.equals(a), equal);
    }
}

// Each row holds the images of (0, 0), (100, 0), (0, 50) and (-10, 30). The last point lies off
// both axes and so catches mixed-up coordinates or signs that the others could let through.
void TstPointListPrimitives::transforms_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<PointFs>("expected");
    QTest::addRow("scale") << "scale" << PointFs{{0, 0}, {200, 0}, {0, 100}, {-20, 60}};
    QTest::addRow("translate") << "translate" << PointFs{{10, -5}, {110, -5}, {10, 45}, {0, 25}};
    // Turning by -90 degrees is clockwise with y upwards. Seen from the centre (100, 0), the point
    // (-10, 30) has the offset (-110, 30), which becomes (30, 110) and lands on (130, 110).
    QTest::addRow("rotate") << "rotate" << PointFs{{100, 100}, {100, 0}, {150, 100}, {130, 110}};
    // Reflecting in the line y = x swaps the coordinates.
    QTest::addRow("reflect") << "reflect" << PointFs{{0, 0}, {0, 100}, {50, 0}, {30, -10}};
    // With the other two arguments 0, a first argument of 4500 doubles the figure, so the list
    // equals that of scale(2).
    QTest::addRow("rotate3D") << "rotate3D" << PointFs{{0, 0}, {200, 0}, {0, 100}, {-20, 60}};
    // A point becomes x times the first vector plus y times the second: -10 * (1, 1) + 30 * (0, 2)
    // = (-10, 50).
    QTest::addRow("mapToBasis") << "mapToBasis" << PointFs{{0, 0}, {100, 100}, {0, 100}, {-10, 50}};
}

// The transforms move every point of each of the three lists.
void TstPointListPrimitives::transforms()
{
    QFETCH(QString, operation);
    QFETCH(PointFs, expected);

    const PointFs start = {{0, 0}, {100, 0}, {0, 50}, {-10, 30}};
    const MSimpleLineSegment diagonal(MPoint(0, 0), MPoint(1, 1));
    // Takes the base class, so the three kinds go through the same calls. A name without its own
    // branch ends in mapToBasis, so a new row also needs a branch here.
    auto apply = [&](MGeometryElement& element) {
        if (operation == "scale")
            element.scale(2);
        else if (operation == "translate")
            element.translate(10, -5);
        else if (operation == "rotate")
            element.rotate(MPoint(100, 0), -90);
        else if (operation == "reflect")
            element.reflect(diagonal);
        else if (operation == "rotate3D")
            element.rotate3D(4500, 0, 0);
        else
            element.mapToBasis(MVector(1, 1), MVector(0, 2));
    };

    MSimplePolygon polygon;
    polygon.points() = toPoints(start);
    apply(polygon);
    QVERIFY2(samePoints(toQPoints(polygon.points()), expected), "polygon");

    MSimplePolyLine line;
    line.points() = toPoints(start);
    apply(line);
    QVERIFY2(samePoints(toQPoints(line.points()), expected), "polyline");

    MSimpleBezierFigure figure;
    for (const MPoint& p : toPoints(start))
        figure.addPoint(p);
    apply(figure);
    QVERIFY2(samePoints(toQPoints(figure.points()), expected), "bezier");
}

void TstPointListPrimitives::regularPolygon_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<PointFs>("expected");
    // Height of an equilateral triangle with side 100, about 86.6.
    const double h = 100 * std::sqrt(3.0) / 2;
    // The polygon stands on the x axis: the first vertex is the origin, the last is (side, 0), and
    // those between run clockwise over the top.
    QTest::addRow("triangle") << 3 << PointFs{{0, 0}, {50, h}, {100, 0}};
    QTest::addRow("square") << 4 << PointFs{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    QTest::addRow("no vertices") << 0 << PointFs();
    QTest::addRow("negative count") << -3 << PointFs();
}

void TstPointListPrimitives::regularPolygon()
{
    QFETCH(int, count);
    QFETCH(PointFs, expected);
    // The name is stored without the blanks and the line break around it.
    const MSimplePolygon polygon(count, 100.0, 1, CString("  P\n"));
    QVERIFY(samePoints(toQPoints(polygon.points()), expected, 1e-9));
    QCOMPARE(polygon.filled(), 1);
    QCOMPARE(polygon.name(), CString("P"));
}

void TstPointListPrimitives::polygonAndPolyLineDrawing()
{
    MPaintContext ctx;
    RecordingSink sink;
    ctx.setSink(&sink);
    ctx.setPen(QPen(Qt::green));
    ctx.setBrush(QBrush(Qt::NoBrush));

    // A filled polygon draws fill and outline with the odd-even rule; the context is put back.
    MSimplePolygon polygon(1);
    polygon.style().setWidth(20);
    // The fraction in 50.5 must survive painting: with the origin (10, 20) it arrives as 60.5.
    polygon.points() = toPoints({{0, 0}, {0, 100}, {50.5, 0}});
    polygon.draw(&ctx, MIntPoint(10, 20), 0);
    QCOMPARE(sink.polygons.size(), 1);
    QCOMPARE(sink.polygons[0].points, QPolygonF({{10, 20}, {10, 120}, {60.5, 20}}));
    // 0 is the value of Qt::OddEvenFill.
    QCOMPARE(sink.polygons[0].fillRule, 0);
    QCOMPARE(sink.polygons[0].brush.style(), Qt::SolidPattern);
    QCOMPARE(sink.polygons[0].pen.width(), polygon.style().makePen().width());
    QCOMPARE(ctx.pen().color(), QColor(Qt::green));
    QCOMPARE(ctx.brush().style(), Qt::NoBrush);

    polygon.setFilled(0);
    polygon.draw(&ctx, MIntPoint(0, 0), 0);
    QCOMPARE(sink.polygons.size(), 2);
    QCOMPARE(sink.polygons[1].brush.style(), Qt::NoBrush);

    // Two points: nothing painted, the size still reported.
    polygon.points().removeLast();
    // The vertices left are (0, 0) and (0, 100). Painting needs three, but the box is still
    // measured: 1 wide and 101 high, end pixels included.
    const MIntSize polygonSize = polygon.draw(&ctx, MIntPoint(0, 0), 0);
    QCOMPARE(sink.polygons.size(), 2);
    QCOMPARE(polygonSize.width, 1);
    QCOMPARE(polygonSize.height, 101);

    MSimplePolyLine line;
    line.addPoint(MPoint(5.7, -3.2));
    // One point makes no line, so nothing is painted, yet its box is one pixel by one.
    const MIntSize lineSize = line.draw(&ctx, MIntPoint(0, 0), 0);
    QVERIFY(sink.polylines.isEmpty());
    QCOMPARE(lineSize.width, 1);
    QCOMPARE(lineSize.height, 1);

    // The draw buffer is reused; each draw hands over exactly the current points.
    line.addPoint(MPoint(100, 50));
    line.addPoint(MPoint(200, 0));
    line.draw(&ctx, MIntPoint(1, 1), 0);
    line.points().removeLast();
    line.draw(&ctx, MIntPoint(1, 1), 0);
    QCOMPARE(sink.polylines.size(), 2);
    QCOMPARE(sink.polylines[0].points, QPolygonF(QList<QPointF>{{6.7, -2.2}, {101, 51}, {201, 1}}));
    // A buffer left at its old length would bring the stale (201, 1) along as a third point.
    QCOMPARE(sink.polylines[1].points, QPolygonF(QList<QPointF>{{6.7, -2.2}, {101, 51}}));
    QCOMPARE(ctx.pen().color(), QColor(Qt::green));

    int minX, maxX, minY, maxY;
    QVERIFY(line.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0));
    // Box coordinates are cut towards zero, not rounded or floored: 5.7 becomes 5 and -3.2 becomes
    // -3.
    QCOMPARE(QList<int>({minX, maxX, minY, maxY}), QList<int>({5, 100, -3, 50}));
    QVERIFY(!MSimplePolyLine().extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0));
}

void TstPointListPrimitives::polyLineListOperations()
{
    MSimplePolyLine line;
    // These getters write through out and return whether there was such a point, unlike the Bezier
    // figure, which hands back the origin.
    MPoint out(7, 7);
    QVERIFY(!line.firstPoint(out));
    QVERIFY(!line.lastPoint(out));
    QVERIFY(!line.pointAt(0, out));

    // Points added by pointer and by value end up in one list, in the order of the calls.
    line.appendPoint(new MPoint(1, 1));
    line.addPoint(MPoint(2, 2));
    line.appendPoint(new MPoint(3, 3));
    QVERIFY(line.firstPoint(out));
    QCOMPARE(out.toQPointF(), QPointF(1, 1));
    QVERIFY(line.lastPoint(out));
    QCOMPARE(out.toQPointF(), QPointF(3, 3));
    QVERIFY(line.pointAt(1, out));
    QCOMPARE(out.toQPointF(), QPointF(2, 2));
    QVERIFY(!line.pointAt(3, out));
    QVERIFY(!line.pointAt(-1, out));

    // The copy has to be made before the move, which empties its source.
    MSimplePolyLine again(line);
    MSimplePolygon polygon;
    polygon.addPoint(0, 0);
    // With 1 the points are appended back to front behind the polygon's own (0, 0).
    line.moveIntoPolygon(&polygon, 1);
    QCOMPARE(line.count(), 0);
    QCOMPARE(toQPoints(polygon.points()), PointFs({{0, 0}, {3, 3}, {2, 2}, {1, 1}}));
    again.moveIntoPolygon(&polygon, 0);
    // 4 + 3 points. With 0 the order is kept, so (3, 3) comes last.
    QCOMPARE(polygon.count(), 7);
    QCOMPARE(polygon.points().last().toQPointF(), QPointF(3, 3));
}

void TstPointListPrimitives::removeStraightVertices_data()
{
    QTest::addColumn<PointFs>("points");
    QTest::addColumn<PointFs>("expected");
    // The angle at (1, 0.001) is about 179.89 degrees, above the limit of 179.5, so the vertex
    // goes. The corner at (2, 0) is close to 90 degrees and stays.
    QTest::addRow("nearly straight vertex") << PointFs{{0, 0}, {1, 0.001}, {2, 0}, {2, 1}} << PointFs{{0, 0}, {2, 0}, {2, 1}};
    QTest::addRow("run of straight vertices") << PointFs{{0, 0}, {1, 0}, {2, 0}, {3, 0}} << PointFs{{0, 0}, {3, 0}};
    // Between two equal points there is no direction to measure an angle with, so both copies stay
    // although the line is straight.
    QTest::addRow("repeated point kept") << PointFs{{0, 0}, {1, 0}, {1, 0}, {2, 0}} << PointFs{{0, 0}, {1, 0}, {1, 0}, {2, 0}};
    QTest::addRow("ends never removed") << PointFs{{0, 0}, {1, 0}} << PointFs{{0, 0}, {1, 0}};
}

void TstPointListPrimitives::removeStraightVertices()
{
    QFETCH(PointFs, points);
    QFETCH(PointFs, expected);
    MSimplePolyLine line;
    line.points() = toPoints(points);
    line.removeStraightVertices(179.5);
    QCOMPARE(toQPoints(line.points()), expected);
}

void TstPointListPrimitives::positionKeys()
{
    MSimplePolygon polygon;
    polygon.points() = toPoints({{1, 2}, {3.4, -1.6}});
    QCOMPARE(polygon.positionKey(), 642790);
    polygon.setFilled(1);
    // Filling turns the key k into -k - 1, so the sign tells a filled polygon from an unfilled one
    // with the same vertices.
    QCOMPARE(polygon.positionKey(), -642791);
    QCOMPARE(polygon.points().at(1).toQPointF(), QPointF(3.4, -1.6));   // snapping leaves the vertices alone

    // Twice the box key (300·7000 + 30) plus the usable count.
    QCOMPARE(lineFigure(5).positionKey(), 2 * 2100030 + 4);

    MSimplePolyLine line;
    line.points() = toPoints({{1, 2}, {3, 4}});
    // Each coordinate has its own weight, so the same numbers in other places give another key;
    // the sum here is 10551004.
    QCOMPARE(line.positionKey(), 1 * 10300000 + 2 * 115000 + 3 * 7000 + 4);
}

void TstPointListPrimitives::fitThroughPoints()
{
    // The inner points are taken from a known curve, (133.2, 189) at 0.3 and (366.8, 189) at 0.7,
    // so the fit must find the controls of that curve again.
    const MPoint p0(0, 0), c1(100, 300), c2(400, 300), p3(500, 0);
    const MPoint p1 = cubicBezierPoint(p0, c1, c2, p3, 0.3);
    const MPoint p2 = cubicBezierPoint(p0, c1, c2, p3, 0.7);

    MPoint start, first, second, end;
    QVERIFY(fitCubicThroughPoints(p0, p1, p2, p3, start, first, second, end, 0.3, 0.7));
    QVERIFY(samePoints({start.toQPointF(), first.toQPointF(), second.toQPointF(), end.toQPointF()},
                       {{0, 0}, {100, 300}, {400, 300}, {500, 0}}, 1e-6));

    // Parameters outside (0, 1) come from the chord lengths; the piece still passes through both points.
    QVERIFY(fitCubicThroughPoints(p0, p1, p2, p3, start, first, second, end, 0, 1));
    // Repeats the parameter choice of the fit: the distance along the chords divided by their
    // total length, here about 0.332 and 0.668. That gives another curve than the known one, so
    // only its passing through p1 and p2 is checked.
    const double d01 = p0.distanceTo(p1), d12 = p1.distanceTo(p2), d23 = p2.distanceTo(p3);
    const double t1 = d01 / (d01 + d12 + d23), t2 = (d01 + d12) / (d01 + d12 + d23);
    QVERIFY(cubicBezierPoint(start, first, second, end, t1).distanceTo(p1) < 1e-6);
    QVERIFY(cubicBezierPoint(start, first, second, end, t2).distanceTo(p2) < 1e-6);

    // Coincident points and equal parameters fail and write nothing.
    const MPoint sentinel(-7, -7);
    // The outputs hold a recognisable value, which the last check expects to find unchanged after
    // both failures.
    start = first = second = end = sentinel;
    const MPoint same(5, 5);
    // Four equal points have a total chord length of 0, so no parameters can be derived from it.
    QVERIFY(!fitCubicThroughPoints(same, same, same, same, start, first, second, end, 0, 0));
    // With equal parameters both inner points put their condition on the same spot of the curve,
    // which cannot fix two control points.
    QVERIFY(!fitCubicThroughPoints(p0, p1, p2, p3, start, first, second, end, 0.5, 0.5));
    QVERIFY(start == sentinel && first == sentinel && second == sentinel && end == sentinel);
}

void TstPointListPrimitives::fitWithTangents()
{
    // Controls at (100, 100) and (300, 200): leaving at 45 degrees, arriving straight down.
    const MPoint p0(0, 0), p1(300, 0);
    // This point of the known curve is (148.8, 100.8).
    const MPoint m = cubicBezierPoint(p0, MPoint(100, 100), MPoint(300, 200), p1, 0.4);

    MPoint start, c1, c2, end;
    // Only the direction of a tangent counts, not its length: (5, 5) still leads to the control
    // (100, 100). The end tangent points along the direction of travel, so the second control lies
    // against it, 200 above the end.
    QVERIFY(fitCubicWithTangents(p0, MVector(5, 5), m, MVector(0, -1), p1, start, c1, c2, end, 0.4));
    QVERIFY(samePoints({start.toQPointF(), c1.toQPointF(), c2.toQPointF(), end.toQPointF()},
                       {{0, 0}, {100, 100}, {300, 200}, {300, 0}}, 1e-6));

    // A control point behind its end, a missing tangent or three coincident points fail untouched.
    const MPoint sentinel(-7, -7);
    start = c1 = c2 = end = sentinel;
    // With the leaving direction turned round, passing through m would take a negative distance
    // along it.
    QVERIFY(!fitCubicWithTangents(p0, MVector(-1, -1), m, MVector(0, -1), p1, start, c1, c2, end, 0.4));
    QVERIFY(!fitCubicWithTangents(p0, MVector(0, 0), m, MVector(0, -1), p1, start, c1, c2, end, 0.4));
    QVERIFY(!fitCubicWithTangents(p0, MVector(1, 1), p0, MVector(0, -1), p0, start, c1, c2, end, 0));
    QVERIFY(start == sentinel && c1 == sentinel && c2 == sentinel && end == sentinel);
}

void TstPointListPrimitives::archiveRoundTrip()
{
    MSimpleBezierFigure figure = lineFigure(4);
    figure.setName("Curve");
    figure.setFilled(1);
    MSimpleBezierFigure loadedFigure;
    serializeFrom(loadedFigure, serializedBytes(figure));
    QVERIFY(loadedFigure.equals(figure));
    QCOMPARE(loadedFigure.filled(), 1);
    QCOMPARE(loadedFigure.name(), CString("Curve"));

    // Unfilled figures write version 1, which loads as unfilled.
    figure.setFilled(0);
    const QByteArray version1 = serializedBytes(figure);
    // The figure's version follows the element part: 4 bytes of version, 1 length byte, 5 letters
    // of the name and 20 bytes of style put it at offset 30.
    QCOMPARE(version1.mid(4 + 1 + 5 + 20, 4), hexBytes("01 00 00 00"));
    // The target is still filled from the first load, so a loader that left the field alone would
    // fail the next check.
    serializeFrom(loadedFigure, version1);
    QCOMPARE(loadedFigure.filled(), 0);

    MSimplePolygon polygon(5, 80.0, 1);
    MSimplePolygon loadedPolygon;
    serializeFrom(loadedPolygon, serializedBytes(polygon));
    QCOMPARE(toQPoints(loadedPolygon.points()), toQPoints(polygon.points()));
    QCOMPARE(loadedPolygon.filled(), 1);

    MSimplePolyLine line;
    line.points() = toPoints({{1, 2}, {3, 4}, {-5, 6.25}});
    MSimplePolyLine loadedLine;
    serializeFrom(loadedLine, serializedBytes(line));
    QCOMPARE(toQPoints(loadedLine.points()), toQPoints(line.points()));

    MSimpleRoundedRect rect(0, 100, 50, 0, 10);
    const QByteArray rectBytes = serializedBytes(rect);
    QCOMPARE(rectBytes.right(4), hexBytes("01 00 00 00"));   // its own version after the Bezier part
    // The target starts with its points at the origin, so they can only match after a real load.
    MSimpleRoundedRect loadedRect(0, 0, 0, 0, 0);
    serializeFrom(loadedRect, rectBytes);
    QCOMPARE(toQPoints(loadedRect.points()), toQPoints(rect.points()));
}

void TstPointListPrimitives::archiveBytes()
{
    MSimplePolygon polygon(1, CString("P"));
    polygon.addPoint(1, 2);
    // Numbers are stored lowest byte first and the vertex count takes two bytes. The vertex is
    // stored as an object, its class name ahead of its own version and the doubles 1 and 2. A
    // difference here means that the file format has changed.
    QCOMPARE(serializedBytes(polygon), hexBytes("01 00 00 00  01 50"                                      // element part
                                       "02 00 00 00  00 00 00 00  0a 00 00 00  00 20 00 00  ff 00 00 00"
                                       "01 00 00 00  01 00"                                      // version, count
                                       "ff ff  01 00  06 00  4d 50 6f 69 6e 74"                   // class MPoint
                                       "01 00 00 00  00 00 00 00 00 00 f0 3f  00 00 00 00 00 00 00 40"
                                       "01 00 00 00"));                                          // filled

    MSimpleBezierFigure filled;
    filled.setFilled(1);
    // The name is empty, so the element part has its fixed size and can be cut off. What remains
    // is version 2, a count of 0 in two bytes and the filled value.
    QCOMPARE(serializedBytes(filled).mid(elementPartSize), hexBytes("02 00 00 00  00 00  01 00 00 00"));
}

void TstPointListPrimitives::archiveRefusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("future");
    // The Bezier part goes up to version 2, so 3 is its first future version, while 2 is already
    // too new for the other kinds. Version 0 is refused with a different archive exception.
    QTest::addRow("bezier 3") << "bezier" << 3 << true;
    QTest::addRow("bezier 0") << "bezier" << 0 << false;
    QTest::addRow("polygon 2") << "polygon" << 2 << true;
    QTest::addRow("polyline 2") << "polyline" << 2 << true;
    QTest::addRow("rounded rect 2") << "roundedrect" << 2 << true;
}

void TstPointListPrimitives::archiveRefusals()
{
    QFETCH(QString, kind);
    QFETCH(int, version);
    QFETCH(bool, future);

    MSimpleBezierFigure figure = lineFigure(4);
    MSimplePolygon polygon(3, 10.0, 0);
    MSimplePolyLine line;
    line.addPoint(MPoint(1, 1));
    MSimpleRoundedRect rect(0, 10, 10, 0, 2);
    // The conditional operator needs one common type, so each address is cast to the base class.
    CObject* object = kind == "bezier" ? static_cast<CObject*>(&figure)
                      : kind == "polygon" ? static_cast<CObject*>(&polygon)
                      : kind == "polyline" ? static_cast<CObject*>(&line)
                                           : static_cast<CObject*>(&rect);
    QByteArray bytes = serializedBytes(*object);
    // The version sits right behind the element part, at this offset only because the figures have
    // no name. The rectangle's own version is its last four bytes; the fixed offset would hit the
    // version of its Bezier part instead.
    setInt32At(bytes, kind == "roundedrect" ? bytes.size() - 4 : elementPartSize, version);

    bool futureThrown = false, otherThrown = false;
    // The specific handler stands first, since a handler for a base class would take the exception
    // before it. If nothing is thrown, both flags stay false and one of the two comparisons below
    // fails.
    try {
        serializeFrom(*object, bytes);
    } catch (const MLoadingFutureVersionException&) {
        futureThrown = true;
    } catch (const MArchiveException&) {
        otherThrown = true;
    }
    QCOMPARE(futureThrown, future);
    QCOMPARE(otherThrown, !future);
}

// The class uses Q_OBJECT inside a .cpp file, so the .moc include after this line is needed to
// bring in its meta-object code.
VELTO_TEST_CLASS(TstPointListPrimitives)
#include "tst_pointlistprimitives.moc"
