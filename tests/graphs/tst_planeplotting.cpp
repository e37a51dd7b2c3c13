// Mathematics plotted on a coordinate plane: lines of equations, linear equations, points, open
// circles, inequalities with their shading, systems of inequalities, math objects and the lines
// of a printable graph.

#include "mathclasses.h"
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mgraph.h"
#include "mlinearequation.h"
#include "mlinesegment.h"
#include "mmathobject.h"
#include "morderedntuple.h"
#include "morderedpair.h"
#include "mpointelement.h"
#include "msimplecircle.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "plottesthelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Lists the names of the direct children in their order, without going deeper, so a comparison
// fixes the number and order of the groups as well as their names.
QStringList plotNames(const MShape* shape)
{
    QStringList names;
    for (MGeometryElement* child : shape->children())
        names << child->name().toQString();
    return names;
}

// Bounds of every shading polygon point, in graph units: {xmin, xmax, ymin, ymax}.
QList<double> shadingBounds(MGeometryGraph& plane, const MShape* shading)
{
    // The bounds start inverted, so the first point replaces all four. With no polygon they stay
    // at a minimum of 1e300 and a maximum of -1e300, which the callers' range checks reject.
    QList<double> bounds{1e300, -1e300, 1e300, -1e300};
    for (MSimplePolygon* polygon : plotElementsOf<MSimplePolygon>(shading)) {
        for (const MPoint& logical : polygon->points()) {
            const MPoint p = plane.pointToUnits(logical);
            bounds[0] = std::min(bounds[0], p.x);
            bounds[1] = std::max(bounds[1], p.x);
            bounds[2] = std::min(bounds[2], p.y);
            bounds[3] = std::max(bounds[3], p.y);
        }
    }
    return bounds;
}

// Every shading point satisfies low(x) ≤ y ≤ high(x) within a column's width.
template <typename Low, typename High>
bool shadingWithin(MGeometryGraph& plane, const MShape* shading, Low low, High high)
{
    // Polygon corners are tested, not the space between them, and a shading without polygons
    // passes. Callers therefore check separately that there are polygons.
    for (MSimplePolygon* polygon : plotElementsOf<MSimplePolygon>(shading)) {
        for (const MPoint& logical : polygon->points()) {
            const MPoint p = plane.pointToUnits(logical);
            if (p.y < low(p.x) - 0.05 || p.y > high(p.x) + 0.05)
                return false;
        }
    }
    return true;
}

// The polygon holds the point (graph units; even-odd rule).
bool polygonHolds(MGeometryGraph& plane, const MSimplePolygon& polygon, double x, double y)
{
    // A ray runs from the point to the right, and each edge it crosses flips the answer. For a
    // square from 0 to 2 and the point (1, 1), the right-hand edge is crossed and the left-hand
    // one is not, so a single flip gives inside.
    bool inside = false;
    const QList<MPoint>& ring = polygon.points();
    // j trails i by one and starts at the last point, so the closing edge is included; an empty
    // ring never enters the loop.
    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const MPoint a = plane.pointToUnits(ring.at(i));
        const MPoint b = plane.pointToUnits(ring.at(j));
        // An edge counts when its ends lie on different sides of y, with an end exactly on y taken
        // as below. Horizontal edges thus drop out before the division by b.y - a.y, and an
        // outline that rises through a corner at this height flips the answer once, not twice.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The area of the polygon in square graph units.
double polygonArea(MGeometryGraph& plane, const MSimplePolygon& polygon)
{
    const QList<MPoint>& ring = polygon.points();
    double twice = 0;
    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const MPoint a = plane.pointToUnits(ring.at(i));
        const MPoint b = plane.pointToUnits(ring.at(j));
        // Each edge adds twice the signed area between it and the x axis. The square (0, 0), (1,
        // 0), (1, 1), (0, 1) gets 2 from its top edge and 0 from the others, so its area is 1. The
        // sign follows the direction of the ring, hence the fabs at the end.
        twice += (b.x - a.x) * (b.y + a.y);
    }
    return std::fabs(twice) / 2;
}

} // namespace

// Plots mathematics on a plane made by plotTestPlane and then inspects what was added: the tree of
// named groups, the points of lines and fills, the pen styles and the showing text. Points inside
// the shapes are logical, 150 to a graph unit on the default window from -10 to 10, so they are
// converted with pointToUnits or plotPointsInUnits before being compared with the mathematics.
// Several tests also require that a refused plot leaves no child behind and that the plot depth
// returns to 0. The last test needs no plane and looks at the lines an MGraph stores for a linear
// equation.
class TstPlanePlotting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // The ends are in graph units, the left one first, or the lower one for a vertical line. An
    // empty showing text in a drawn row means that just the opening words are checked.
    void equationLines_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QString>("showing");
        QTest::newRow("horizontal") << "2y = 6" << true << QPointF(-10, 3) << QPointF(10, 3)
                                    << "Showing a horizontal line at y = 3";
        QTest::newRow("vertical") << "3x = -6" << true << QPointF(-2, -10) << QPointF(-2, 10)
                                  << "Showing a vertical line at x = -2";
        QTest::newRow("vertical outside") << "2x = 24" << false << QPointF() << QPointF() << "";
        QTest::newRow("across") << "2x + 3y = 6" << true << QPointF(-10, 26.0 / 3) << QPointF(10, -14.0 / 3) << "";
        // A steep line leaves through the bottom and top edges: y = 2x reaches -10 and 10 already
        // at x = -5 and x = 5.
        QTest::newRow("top and bottom") << "y - 2x = 0" << true << QPointF(-5, -10) << QPointF(5, 10) << "";
        QTest::newRow("diagonal through two corners") << "y = x" << true << QPointF(-10, -10) << QPointF(10, 10)
                                                      << "";
        // This line meets the window at (-10, 10) and nowhere else, and a line without length is
        // not drawn.
        QTest::newRow("touches one corner") << "y = x + 20" << false << QPointF() << QPointF() << "";
        QTest::newRow("other letter") << "2z = 4" << false << QPointF() << QPointF() << "";
        QTest::newRow("degree two") << "x^2 + y = 1" << false << QPointF() << QPointF() << "";
    }

    void equationLines()
    {
        QFETCH(QString, equation);
        QFETCH(bool, drawn);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QString, showing);
        auto plane = plotTestPlane();
        MLineSegment* line = plane->plotEquationLine(MEquation(equation.toLatin1().constData()));
        QCOMPARE(bool(line), drawn);
        if (!drawn) {
            // A refusal leaves no trace, neither a child nor an entry in the showing list.
            QCOMPARE(plane->childCount(), 0);
            QVERIFY(plane->showingText().isEmpty());
            return;
        }
        QVERIFY(near(plane->pointToUnits(line->startPoint()), MPoint(from.x(), from.y()), 1e-9));
        QVERIFY(near(plane->pointToUnits(line->endPoint()), MPoint(to.x(), to.y()), 1e-9));
        QCOMPARE(line->segment()->style().width(), 20);
        QCOMPARE(plotElementsOf<MSimplePolygon>(line).size(), 2);
        if (!showing.isEmpty())
            QCOMPARE(plane->showingText().toQString(), showing);
        else
            QVERIFY(plane->showingText().toQString().startsWith("Showing a line"));
    }

    void linearEquations_data()
    {
        // The numbers are a, b and c of ax + by = c, the form that linearEquations checks point by
        // point. With a and b both 0 there is no line, and the result is null.
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("sloped") << QList<int>{2, -1, 0} << true;
        QTest::newRow("vertical") << QList<int>{2, 0, 3} << true;
        QTest::newRow("no line") << QList<int>{0, 0, 5} << false;
    }

    void linearEquations()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(bool, drawn);
        auto plane = plotTestPlane();
        const MLinearEquation line(numbers[0], numbers[1], numbers[2], 0);
        MShape* curve = plane->plotLinearEquation(&line, 0x00AA00, 0.01, nullptr);
        QCOMPARE(bool(curve), drawn);
        if (!drawn)
            return;
        for (MSimplePolyLine* polyline : plotElementsOf<MSimplePolyLine>(curve)) {
            QCOMPARE(polyline->style().colorBgr(), 0x00AA00);
            for (const MPoint& p : plotPointsInUnits(*plane, *polyline))
                QVERIFY(std::fabs(numbers[0] * p.x + numbers[1] * p.y - numbers[2]) < 1e-6);
        }
        // 2x - y = 0 meets the bottom edge at (-5, -10) and 2x = 3 meets it at (1.5, -10), so one
        // check on y serves both drawn rows.
        const MPoint first = plane->pointToUnits(plotElementsOf<MSimplePolyLine>(curve).first()->points().first());
        // Both enter the window through its bottom edge.
        QVERIFY(std::fabs(first.y + 10) < 1e-6);
    }

    void points()
    {
        auto plane = plotTestPlane();
        // Declared after the plane, so it ends before the plane is destroyed. The points below
        // must reach the showing list even while a plot is nested.
        MGeometryGraph::PlotNesting nesting(plane.get());
        // The window's border counts as inside: the corner (10, 10) is plotted, at 1500 logical
        // units each way, while x = 10.5 is refused.
        MPointElement* corner = plane->plotPointAt(MPoint(10, 10));
        QVERIFY(corner);
        QVERIFY(near(corner->point(), MPoint(1500, 1500)));
        QCOMPARE(plane->showingText().toQString(), QString("Showing a point at (10, 10)"));
        QVERIFY(!plane->plotPointAt(MPoint(10.5, 0)));

        // The 1 passed to plotPoint swaps the coordinates: (1/2, -3) lands at (-3, 0.5), and the
        // showing text names the swapped place.
        const MOrderedPair pair(MExpression("1/2"), MExpression("-3"));
        MPointElement* swapped = plane->plotPoint(&pair, 1);
        QVERIFY(swapped);
        QVERIFY(near(plane->pointToUnits(swapped->point()), MPoint(-3, 0.5), 1e-12));
        QVERIFY(plane->showingText().toQString().endsWith("; a point at (-3, 0.5)"));
    }

    void openCircles()
    {
        auto plane = plotTestPlane();
        // One centre is above the window and the other to its right. Both are refused, without a
        // child or a word in the showing list.
        QVERIFY(!plane->plotOpenCircleAt(MPoint(0, 11), 0xFF0000));
        QVERIFY(!plane->plotOpenCircle(MOrderedPair(MExpression(12), MExpression(0)), 0xFF0000, 0));
        QCOMPARE(plane->childCount(), 0);
        QVERIFY(plane->showingText().isEmpty());

        // Swapped by the last argument, (2, -1) is drawn at (-1, 2), which is (-150, 300) in
        // logical units.
        MShape* circle = plane->plotOpenCircle(MOrderedPair(MExpression(2), MExpression(-1)), 0x0000FF, 1);
        QVERIFY(circle);
        QCOMPARE(plane->showingText().toQString(), QString("Showing an open circle at (-1, 2)"));
        QCOMPARE(circle->childCount(), 2);
        auto* dot = dynamic_cast<MPointElement*>(circle->childAt(0));
        auto* ring = dynamic_cast<MSimpleCircle*>(circle->childAt(1));
        QVERIFY(dot && ring);
        QCOMPARE(dot->style().colorBgr(), 0xFFFEFE);
        QCOMPARE(dot->style().width(), 80);
        // The radius is half the dot's width of 80, so the ring is as wide across as the
        // near-white dot.
        QCOMPARE(ring->radius(), 40.0);
        QCOMPARE(ring->style().colorBgr(), 0x0000FF);
        QVERIFY(near(ring->centre(), MPoint(-150, 300)));
    }

    void mathObjects_data()
    {
        // Kind 108 builds an expression and any other value an equation. A row drawn with an empty
        // check has just its colour tested.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QString>("check");  // x = f(y) or y = f(x) every curve point obeys
        QTest::newRow("equation of degree two") << 208 << "x^2 + y = 1" << false << "";
        QTest::newRow("y alone") << 208 << "y = 3" << true << "y=3";
        QTest::newRow("x alone") << 208 << "x = y/2" << true << "x=y/2";
        QTest::newRow("linear equation") << 208 << "x + y = 2" << true << "";
        QTest::newRow("expression in y") << 108 << "y^2" << true << "x=y^2";
        QTest::newRow("expression in x") << 108 << "x^2/4" << true << "y=x^2/4";
    }

    void mathObjects()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, drawn);
        QFETCH(QString, check);
        auto plane = plotTestPlane();
        const QByteArray bytes = text.toLatin1();
        const MMathObject object = kind == 108 ? MMathObject(MExpression(bytes.constData()))
                                               : MMathObject(MEquation(bytes.constData()));
        MShape* plotted = plane->plotMath(&object, 0x00AA00, 1.0);
        QCOMPARE(bool(plotted), drawn);
        if (!drawn) {
            QCOMPARE(plane->childCount(), 0);
            return;
        }
        for (MSimplePolyLine* line : plotElementsOf<MSimplePolyLine>(plotted))
            QCOMPARE(line->style().colorBgr(), 0x00AA00);
        if (check.isEmpty())
            return;
        // The check starts with x= or y=, and mid(2) drops those two characters. From "x=y^2" the
        // test keeps y^2, evaluates it at each point's y and compares the result with the point's
        // x.
        const bool ofY = check.startsWith('x');
        const MExpression f(check.mid(2).toLatin1().constData());
        for (MSimplePolyLine* line : plotElementsOf<MSimplePolyLine>(plotted)) {
            for (const MPoint& p : plotPointsInUnits(*plane, *line)) {
                // Ends cut at the window's border lie on a chord.
                if (std::fabs(p.x) > 10 - 1e-9 || std::fabs(p.y) > 10 - 1e-9)
                    continue;
                double v = 0;
                QVERIFY(f.approximate(&v, ofY ? 'y' : 'x', ofY ? p.y : p.x));
                QVERIFY(std::fabs((ofY ? p.x : p.y) - v) < 1e-6);
            }
        }
    }

    void mathPointsAndShapes()
    {
        auto plane = plotTestPlane();
        const MMathObject pair(MOrderedPair(MExpression(3), MExpression(4)));
        // A lone point comes back inside an unnamed shape, so the caller gets a shape here too. At
        // 150 to a unit, (3, 4) becomes (450, 600).
        MShape* wrapped = plane->plotMath(&pair, 0x0000FF, 2.0);
        QVERIFY(wrapped);
        QCOMPARE(wrapped->name(), CString());
        QCOMPARE(wrapped->childCount(), 1);
        auto* dot = dynamic_cast<MPointElement*>(wrapped->childAt(0));
        QVERIFY(dot);
        QCOMPARE(dot->style().colorBgr(), 0x0000FF);
        QCOMPARE(dot->style().width(), 144);
        QVERIFY(near(dot->point(), MPoint(450, 600)));

        // Three coordinates have no place on a plane, so nothing is plotted.
        const MMathObject triple(MOrderedNTuple(MExpression(1), MExpression(2), MExpression(3)));
        QVERIFY(!plane->plotMath(&triple, 0, 1.0));

        MShape figure;
        // The figure's coordinates are graph units and those of the plotted shape are logical: (2,
        // -1) becomes (300, -150).
        figure.addChild(new MPointElement(2, -1));
        const MMathObject shape(figure);
        MShape* added = plane->plotMath(&shape, 0x00AA00, 1.0);
        QVERIFY(added);
        QVERIFY(near(dynamic_cast<MPointElement*>(added->childAt(0))->point(), MPoint(300, -150)));
    }

    void inequalityAsMathObject()
    {
        auto plane = plotTestPlane();
        const MMathObject object(MInequality("y < 2x + 1"));
        MShape* group = plane->plotMath(&object, 0x0000FF, 1.0);
        QVERIFY(group);
        QCOMPARE(group->name(), CString("Inequality"));
        // The names are compared in order because later steps find the groups by name. Boundary is
        // divided again into curves, arrowheads and points, while Shading holds the fills.
        QCOMPARE(plotNames(group), (QStringList{"Boundary", "Shading"}));
        MShape* boundary = plotChildNamed(group, "Boundary");
        QCOMPARE(plotNames(boundary), (QStringList{"Curve Group", "Arrowhead Group", "Point Elements Group"}));
        MShape* curves = plotChildNamed(boundary, "Curve Group");
        QVERIFY(!plotElementsOf<MSimplePolyLine>(curves).isEmpty());
        for (MSimplePolyLine* line : plotElementsOf<MSimplePolyLine>(curves)) {
            // The low four bits of the pen code tell the line pattern: 7 for the dashed line of a
            // strict relation, 0 for the solid line of one that includes its boundary.
            QCOMPARE(line->style().penCode() & 0xF, 7);
            QCOMPARE(line->style().width(), 30);
        }
        MShape* arrowheads = plotChildNamed(boundary, "Arrowhead Group");
        QCOMPARE(plotElementsOf<MSimplePolygon>(arrowheads).size(), 2);
        MShape* shading = plotChildNamed(group, "Shading");
        const QList<MSimplePolygon*> fills = plotElementsOf<MSimplePolygon>(shading);
        QVERIFY(!fills.isEmpty());
        QCOMPARE(fills.first()->style().color().alpha(), 50);
        QCOMPARE(fills.first()->style().colorBgr(), 0x0000FF);
        // This shows that no corner of the fill lies beyond the line or the bottom edge. It would
        // also accept a fill that stops short, so the next check requires the fill to get down to
        // that edge.
        QVERIFY(shadingWithin(*plane, shading, [](double) { return -10.0; }, [](double x) { return 2 * x + 1; }));
        QVERIFY(shadingBounds(*plane, shading)[2] < -9.99);
        QVERIFY(plane->showingText().toQString().endsWith(", with the region below it shaded"));
        QVERIFY(plane->showingText().toQString().startsWith("Showing a dashed line"));
        // The nesting opened during the plot must be closed again, or later unforced entries to
        // the showing list would be dropped.
        QCOMPARE(plane->plotDepth(), 0);
    }

    void reversedVerticalInequality()
    {
        auto plane = plotTestPlane();
        // The variable stands on the right, so the relation has to be turned round: 3 >= x means x
        // <= 3, with a solid line and the fill on the left.
        const MInequality inequality("3 >= x");
        MShape* group = plane->plotInequality(&inequality, 0, 0, 0xFF0000, 80, 0, 0, 0, 0.01);
        QVERIFY(group);
        MShape* curves = plotChildNamed(plotChildNamed(group, "Boundary"), "Curve Group");
        for (MSimplePolyLine* line : plotElementsOf<MSimplePolyLine>(curves)) {
            QCOMPARE(line->style().penCode() & 0xF, 0);
            for (const MPoint& p : plotPointsInUnits(*plane, *line))
                QVERIFY(std::fabs(p.x - 3) < 1e-9);
        }
        const QList<double> bounds = shadingBounds(*plane, plotChildNamed(group, "Shading"));
        // The fill has to start at the left edge and end at x = 3, with 0.01 allowed at either
        // side.
        QVERIFY(bounds[0] < -9.99 && bounds[1] < 3.01 && bounds[1] > 2.99);
        QVERIFY(plane->showingText().toQString().endsWith(", with the region to the left of it shaded"));
    }

    // Straight boundaries on a 12-unit plane: the line runs between the points where it meets the
    // window's edges, dashed exactly for a strict relation, and the shading covers the part of
    // the window where a·x + b·y compares with c as the relation says, no more and no less.
    void straightInequalityRegions_data()
    {
        QTest::addColumn<QString>("inequality");
        // The same relation written as ax + by against c: y > 2x - 3 becomes -2x + y > -3.
        QTest::addColumn<QList<double>>("abc");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QList<QPointF>>("ends");
        // Square graph units, out of 144 for the window. For y > 2x - 3 the region is 4.5 wide at
        // the bottom and 10.5 at the top, 7.5 on average, and 7.5 × 12 = 90.
        QTest::addColumn<double>("area");
        QTest::newRow("y > 2x - 3") << "y > 2x - 3" << QList<double>{-2, 1, -3} << ">"
                                    << QList<QPointF>{{-1.5, -6}, {4.5, 6}} << 90.0;
        QTest::newRow("y <= -x/2 + 1") << "y <= -x/2 + 1" << QList<double>{0.5, 1, 1} << "<="
                                       << QList<QPointF>{{-6, 4}, {6, -2}} << 84.0;
        QTest::newRow("x < 3") << "x < 3" << QList<double>{1, 0, 3} << "<" << QList<QPointF>{{3, -6}, {3, 6}}
                               << 108.0;
        QTest::newRow("y >= 4") << "y >= 4" << QList<double>{0, 1, 4} << ">=" << QList<QPointF>{{-6, 4}, {6, 4}}
                                << 24.0;
        // The boundary of the second row again, shaded on the other side: 144 - 84 = 60.
        QTest::newRow("x >= -2y + 2") << "x >= -2y + 2" << QList<double>{1, 2, 2} << ">="
                                      << QList<QPointF>{{6, -2}, {-6, 4}} << 60.0;
        QTest::newRow("y < x, corner to corner") << "y < x" << QList<double>{-1, 1, 0} << "<"
                                                 << QList<QPointF>{{-6, -6}, {6, 6}} << 72.0;
        QTest::newRow("y <= 3x + 9, top and bottom") << "y <= 3x + 9" << QList<double>{-3, 1, 9} << "<="
                                                     << QList<QPointF>{{-5, -6}, {-1, 6}} << 108.0;
    }

    void straightInequalityRegions()
    {
        QFETCH(QString, inequality);
        QFETCH(QList<double>, abc);
        QFETCH(QString, relation);
        QFETCH(QList<QPointF>, ends);
        QFETCH(double, area);
        auto plane = plotTestPlane(-6, 6, -6, 6);
        // The expected ends and areas are in graph units, so this size does not enter them.
        plane->setSize(1872, 1872);
        const MInequality parsed(inequality.toLatin1().constData());
        MShape* group = plane->plotInequality(&parsed, 0, 0, 0xFF0000, 50, 1, 1, 1, 0.01);
        QVERIFY(group);

        const bool strict = relation == "<" || relation == ">";
        const QList<MSimplePolyLine*> lines =
            plotElementsOf<MSimplePolyLine>(plotChildNamed(plotChildNamed(group, "Boundary"), "Curve Group"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE((lines.first()->style().penCode() & 0xF) == 7, strict);
        const QList<MPoint> points = plotPointsInUnits(*plane, *lines.first());
        // Hides the helper of the same name inside this function and compares with a QPointF, to
        // 1e-6 on each axis.
        const auto near = [](const MPoint& p, const QPointF& q) {
            return std::fabs(p.x - q.x()) < 1e-6 && std::fabs(p.y - q.y()) < 1e-6;
        };
        const MPoint first = points.first();
        const MPoint last = points.last();
        // The line may run in either direction, so both orders of the ends are accepted.
        QVERIFY2((near(first, ends[0]) && near(last, ends[1])) || (near(first, ends[1]) && near(last, ends[0])),
                 qPrintable(QStringLiteral("(%1, %2) to (%3, %4)").arg(first.x).arg(first.y).arg(last.x).arg(last.y)));
        QCOMPARE(plotElementsOf<MSimplePolygon>(plotChildNamed(plotChildNamed(group, "Boundary"), "Arrowhead Group"))
                     .size(),
                 2);

        const QList<MSimplePolygon*> fills = plotElementsOf<MSimplePolygon>(plotChildNamed(group, "Shading"));
        QVERIFY(!fills.isEmpty());
        double shaded = 0;
        // Overlapping fills would push the sum above the expected area and gaps would pull it
        // below. The grid of points further down then tells where a fill is wrong, and catches an
        // overlap and a gap that cancel out.
        for (const MSimplePolygon* fill : fills)
            shaded += polygonArea(*plane, *fill);
        QVERIFY2(std::fabs(shaded - area) < 1e-6, qPrintable(QString::number(shaded, 'g', 12)));
        const double a = abc[0];
        const double b = abc[1];
        const double c = abc[2];
        // Starting at -5.95 in steps of 0.1 gives 120 samples on each axis and keeps them off the
        // window's edges.
        for (double x = -5.95; x < 6; x += 0.1) {
            for (double y = -5.95; y < 6; y += 0.1) {
                const double d = a * x + b * y - c;
                // Dividing by the length of (a, b) turns d into the distance from the boundary.
                // Points nearer than 0.02 are skipped, since rounding could put them on either
                // side.
                if (std::fabs(d) / std::hypot(a, b) < 0.02)
                    continue;
                // With the points at the boundary skipped, a strict relation and its inclusive
                // form agree, so the first character is enough.
                const bool holds = relation.startsWith('<') ? d < 0 : d > 0;
                const bool inside = std::any_of(fills.begin(), fills.end(), [&](const MSimplePolygon* fill) {
                    return polygonHolds(*plane, *fill, x, y);
                });
                QVERIFY2(inside == holds, qPrintable(QStringLiteral("at (%1, %2)").arg(x).arg(y)));
            }
        }
    }

    void unsplittableInequalities_data()
    {
        QTest::addColumn<QString>("inequality");
        // With y on the right as well, that side is not a function of x alone and gives no
        // boundary to plot.
        QTest::newRow("y on both sides") << "y < y + x";
        // Refused although plotMath draws the equation x + y = 2: an inequality must already have
        // x or y alone on one side.
        QTest::newRow("neither alone") << "x + y < 2";
        // This holds on both sides of the line, so there is no one region to shade.
        QTest::newRow("not equal") << "y <> 2x";
    }

    void unsplittableInequalities()
    {
        QFETCH(QString, inequality);
        auto plane = plotTestPlane();
        const MInequality parsed(inequality.toLatin1().constData());
        QVERIFY(!plane->plotInequality(&parsed, 0, 0, 0, 50, 0, 0, 0, 0.01));
        // A system of one has to refuse what the single plot refuses, and neither attempt may
        // leave a child or an open nesting.
        QVERIFY(!plane->plotInequalitySystem(&parsed, 1, 0, 0, 0, 50, 0, 0, 0, 0.01, 1));
        QCOMPARE(plane->childCount(), 0);
        QCOMPARE(plane->plotDepth(), 0);
    }

    void systemOfTwoBoundaries()
    {
        auto plane = plotTestPlane();
        // The boundaries x + 1 and -2x meet at x = -1/3, and the common region lies to the right
        // of that. The first relation is strict, so its line is dashed; the second is solid.
        const MInequality system[] = {MInequality("y < x+1"), MInequality("y >= -2x")};
        MShape* group = plane->plotInequalitySystem(system, 2, 0x0000FF, 0x0000FF, 0x0000FF, 60, 0, 0, 0, 0.01, 1);
        QVERIFY(group);
        QCOMPARE(group->name(), CString("System of Inequalities"));
        // Unlike a single inequality, a system gathers the curves of its boundaries in one group
        // and their arrowheads in another, numbered from 1 in the order of the array.
        QCOMPARE(plotNames(group), (QStringList{"Curve Group", "Arrowhead Group", "Shading"}));
        MShape* curves = plotChildNamed(group, "Curve Group");
        QCOMPARE(plotNames(curves), (QStringList{"Boundary 1 Curve", "Boundary 2 Curve"}));
        QCOMPARE(plotNames(plotChildNamed(group, "Arrowhead Group")),
                 (QStringList{"Boundary 1 Arrowheads", "Boundary 2 Arrowheads"}));
        for (MSimplePolyLine* line : plotElementsOf<MSimplePolyLine>(plotChildNamed(curves, "Boundary 1 Curve")))
            QCOMPARE(line->style().penCode() & 0xF, 7);
        for (MSimplePolyLine* line : plotElementsOf<MSimplePolyLine>(plotChildNamed(curves, "Boundary 2 Curve")))
            QCOMPARE(line->style().penCode() & 0xF, 0);
        MShape* shading = plotChildNamed(group, "Shading");
        QVERIFY(!plotElementsOf<MSimplePolygon>(shading).isEmpty());
        // Left of x = -1/3 the lower limit is above the upper one, so a fill that reached well
        // past the crossing would fail here too.
        QVERIFY(shadingWithin(*plane, shading, [](double x) { return -2 * x; }, [](double x) { return x + 1; }));
        QVERIFY(plotElementsOf<MPointElement>(group).isEmpty());
        const QString showing = plane->showingText().toQString();
        QVERIFY(showing.startsWith("Showing a system of inequalities with boundaries: a dashed line"));
        QVERIFY(showing.contains("; a solid line"));
        QVERIFY(showing.endsWith("; with the region satisfying all of them shaded"));
        QCOMPARE(plane->plotDepth(), 0);
    }

    // A boundary visible at one sample only leaves a point element, which the system drops.
    void systemDropsEndMarkers()
    {
        auto plane = plotTestPlane();
        // The root is real at x = 1/5 alone, where it is 0, so a single point is what can be seen
        // of the first boundary. The second is an ordinary line.
        const MInequality system[] = {MInequality("y <= sqrt(-(x-1/5)^2)"), MInequality("y > x - 5")};
        MShape* group = plane->plotInequalitySystem(system, 2, 0, 0, 0, 60, 0, 0, 0, 0.01, 1);
        QVERIFY(group);
        QVERIFY(plotElementsOf<MPointElement>(group).isEmpty());
        // Both boundaries keep their place in the group, even the one seen at a single sample.
        QCOMPARE(plotChildNamed(group, "Curve Group")->childCount(), 2);
        // The point must not turn up directly under the plane either.
        for (MGeometryElement* child : plane->children())
            QVERIFY(!dynamic_cast<MPointElement*>(child));
    }

    // Vertical boundaries narrow the x range of the shading.
    void verticalBoundaries_data()
    {
        QTest::addColumn<QStringList>("inequalities");
        QTest::addColumn<bool>("shaded");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::newRow("strip") << QStringList{"x > -2", "x < 3"} << true << -2.0 << 3.0;
        // No x is above 3 and below 1 at once. The lines are still drawn but nothing is shaded,
        // and the test returns before it uses left and right.
        QTest::newRow("no room") << QStringList{"x > 3", "x < 1"} << false << 0.0 << 0.0;
        // 4 > x has to be read as x < 4, so this row expects the same strip as the next one.
        QTest::newRow("reversed") << QStringList{"4 > x", "x > 0"} << true << 0.0 << 4.0;
        QTest::newRow("plain") << QStringList{"x < 4", "x > 0"} << true << 0.0 << 4.0;
    }

    void verticalBoundaries()
    {
        QFETCH(QStringList, inequalities);
        QFETCH(bool, shaded);
        QFETCH(double, left);
        QFETCH(double, right);
        auto plane = plotTestPlane();
        QList<MInequality> system;
        for (const QString& text : inequalities)
            system.append(MInequality(text.toLatin1().constData()));
        MShape* group = plane->plotInequalitySystem(system.data(), int(system.size()), 0, 0, 0xFF0000, 60, 0, 0, 0,
                                                    0.01, 1);
        QVERIFY(group);
        QCOMPARE(plotChildNamed(group, "Curve Group")->childCount(), 2);
        MShape* shading = plotChildNamed(group, "Shading");
        QCOMPARE(!plotElementsOf<MSimplePolygon>(shading).isEmpty(), shaded);
        if (!shaded)
            return;
        const QList<double> bounds = shadingBounds(*plane, shading);
        // The tolerance is just above the 0.01 passed to the plot, so an edge may be off by that
        // much.
        QVERIFY(std::fabs(bounds[0] - left) < 0.011);
        QVERIFY(std::fabs(bounds[1] - right) < 0.011);
        // No relation here limits y, so the strip fills the window from bottom to top.
        QVERIFY(bounds[2] < -9.99 && bounds[3] > 9.99);
    }

    void printableGraphLines_data()
    {
        // These are a, b and c of ax + by = c: 2x - y = 0 is stored as the function 2x, 2x = 5 as
        // a vertical line at 2.5, and 0 = 5 as nothing.
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("functions");
        QTest::addColumn<int>("verticalLines");
        QTest::newRow("sloped") << QList<int>{2, -1, 0} << 1 << 0;
        QTest::newRow("vertical") << QList<int>{2, 0, 5} << 0 << 1;
        QTest::newRow("no line") << QList<int>{0, 0, 5} << 0 << 0;
    }

    void printableGraphLines()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(int, functions);
        QFETCH(int, verticalLines);
        MGraph graph;
        graph.addLinearEquation(MLinearEquation(numbers[0], numbers[1], numbers[2], 0));
        QCOMPARE(graph.functions().size(), functions);
        QCOMPARE(graph.verticalLines().size(), verticalLines);
        // Both kinds of line share a base class, so one pointer serves the common checks on
        // colour, width and style. The cast gives the branches of the conditional a common type;
        // without a line the pointer is null.
        const MGraphFeature* feature = functions ? static_cast<const MGraphFeature*>(&graph.functions().first())
                                       : verticalLines ? &graph.verticalLines().first()
                                                       : nullptr;
        if (!feature)
            return;
        QCOMPARE(feature->color(), 0xD20000);
        QCOMPARE(feature->width(), 25);
        QCOMPARE(feature->lineStyle(), 10);
        if (functions) {
            QCOMPARE(graph.functions().first().relation(), 90);
            // Compared as mathematics, so the stored expression need not be written as 2x letter
            // for letter.
            QVERIFY(MExpression::isEquivalent(graph.functions().first().expression(), MExpression("2x")));
        } else {
            QCOMPARE(graph.verticalLines().first().relation(), 90);
            QCOMPARE(graph.verticalLines().first().x(), 2.5);
        }
    }
};

VELTO_TEST_CLASS(TstPlanePlotting)
#include "tst_planeplotting.moc"
