/*
 * Tests figures drawn as chains of cubic Bezier pieces, spirals built from such pieces, and
 * polylines, each kept as child 0 of a shape group. Tests build a figure from points or angles,
 * read its primitive back through curve() or line(), and compare it with values worked out by
 * hand. Arrows, labels and control dots are checked as further children of the same group. Later
 * tests copy figures, store and load them, and feed in changed version numbers, checking that the
 * primitive pointer still matches child 0 or is null. Only the class registration in initTestCase
 * is shared; each test makes its own figures.
 */
#include "archivehelpers.h"
#include "carchive.h"
#include "geometryhelpers.h"
#include "mathclasses.h"
#include "mbezierfigure.h"
#include "mexception.h"
#include "mlabel.h"
#include "mpointelement.h"
#include "mpolyline.h"
#include "msimplebezierfigure.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "mspiral.h"
#include "testhelpers.h"
#include "figuretesthelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace {

using PointList = QList<MPoint>;

// Takes degrees counted counterclockwise from the x axis, as the spirals do, so polar(90, 200) is
// (0, 200) up to rounding.
MPoint polar(double degrees, double radius)
{
    const double a = degrees * std::numbers::pi / 180;
    return MPoint(radius * std::cos(a), radius * std::sin(a));
}

template <class T>
std::unique_ptr<T> curveFromFactory()
{
    return std::unique_ptr<T>(static_cast<T*>(T::classRecord()->createObject()));
}

// The stored bytes with the int32 that ends `fromEnd` bytes before the end replaced.
QByteArray withVersionAt(QByteArray bytes, int fromEnd, qint32 version)
{
    QByteArray replacement;
    // Writing the number through an archive gives it the same byte order as the stored data it
    // replaces.
    CArchive ar(&replacement, CArchive::Store);
    ar.writeInt32(version);
    ar.detach();
    bytes.replace(bytes.size() - fromEnd - 4, 4, replacement);
    return bytes;
}

// Neighbouring pieces share their end point, so n pieces use 3n + 1 points and the knots lie at 0,
// 3, 6 and so on. The last valid k is the piece count.
MPoint knot(const MBezierFigure& figure, int k)
{
    return figure.curve()->pointAt(3 * k);
}

// The index `first` is that of a piece's start knot, a multiple of 3; the three points after it
// must exist as well. Only the direction of the result is used by the tests.
MVector derivative(const MSimpleBezierFigure& curve, int first, double t)
{
    double dx = 0;
    double dy = 0;
    cubicBezierDerivative(curve.pointAt(first), curve.pointAt(first + 1), curve.pointAt(first + 2),
                          curve.pointAt(first + 3), t, dx, dy);
    return MVector(dx, dy);
}

// The notch of an arrowhead lies 64·size behind the tip along the direction.
MVector arrowDirection(const MSimplePolygon& arrow)
{
    return MVector(arrow.points().at(3), arrow.points().at(0)).unit();
}

// Both vectors are brought to length 1 first, so lengths don't matter, but opposite vectors do
// count as different.
bool sameDirection(const MVector& a, const MVector& b)
{
    const MVector ua = a.unit();
    const MVector ub = b.unit();
    return std::fabs(ua.x - ub.x) < 1e-9 && std::fabs(ua.y - ub.y) < 1e-9;
}

// A figure of one piece from (0, 0) to (300, 0) bulging upward.
MBezierFigure onePiece(const char* name = "B")
{
    MBezierFigure figure{CString(name)};
    figure.addCurve(MPoint(0, 0), MPoint(100, 100), MPoint(200, 100), MPoint(300, 0));
    return figure;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data supplies the rows for
// the slot of the same name. A failed QVERIFY or QCOMPARE returns from the running slot, so a
// count or pointer check placed first protects the accesses after it.
class TstCurveFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other slots. The records have to exist before records()
    // looks classes up by name and before archiveRoundTrip() loads objects by their stored class.
    void initTestCase()
    {
        registerMathClasses();
        MBezierFigure::classRecord();
        MSpiral::classRecord();
        MPolyLine::classRecord();
    }

    void records_data()
    {
        QTest::addColumn<CRuntimeClass*>("record");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("baseName");
        QTest::newRow("bezier") << MBezierFigure::classRecord() << "MBezierFigure" << "MShape";
        QTest::newRow("spiral") << MSpiral::classRecord() << "MSpiral" << "MBezierFigure";
        QTest::newRow("polyline") << MPolyLine::classRecord() << "MPolyLine" << "MShape";
    }

    // The factories make the figure for the empty name: "Group" around an empty, unnamed primitive.
    void records()
    {
        QFETCH(CRuntimeClass*, record);
        QFETCH(QString, className);
        QFETCH(QString, baseName);
        QCOMPARE(record->className().toQString(), className);
        QCOMPARE(record->baseClassName().toQString(), baseName);
        QCOMPARE(record->schema(), 1);
        // The lookup must give back the very same record, not just one with an equal name, since
        // records are compared by address here and two lines below.
        QVERIFY(findRuntimeClass(CString(className.toUtf8().constData())) == record);
        std::unique_ptr<CObject> object(record->createObject());
        auto* shape = dynamic_cast<MShape*>(object.get());
        QVERIFY(shape);
        QVERIFY(object->runtimeClass() == record);
        QCOMPARE(shape->name().toQString(), QString("Group"));
        QCOMPARE(childNames(*shape), QStringList{""});
        // A spiral is a Bezier figure too, so two of the three rows take this branch; the polyline
        // row takes the other.
        if (auto* bezier = dynamic_cast<MBezierFigure*>(shape)) {
            QVERIFY(bezier->curve() == shape->childAt(0));
            QCOMPARE(bezier->curve()->points().count(), 0);
        } else {
            auto* polyLine = dynamic_cast<MPolyLine*>(shape);
            QVERIFY(polyLine && polyLine->line() == shape->childAt(0));
            QCOMPARE(polyLine->pointCount(), 0);
        }
    }

    // The given name goes to the primitive, while the group adds \" Group\" to it. Arrow names
    // build on the group's name, so both parts matter to later tests.
    void construction()
    {
        MBezierFigure figure{CString("Leader")};
        QCOMPARE(childNames(figure), QStringList{"Leader"});
        QCOMPARE(figure.name().toQString(), QString("Leader Group"));
        MPolyLine line{CString("Curve")};
        QCOMPARE(line.name().toQString(), QString("Curve Group"));
        QCOMPARE(childNames(line), QStringList{"Curve"});
        QCOMPARE(MSpiral(0, 90, 10, 10, CString("S")).kindNoun().toQString(), QString("a spiral"));
    }

    // addCurve keeps the start only on an empty figure; continueCurve needs points first.
    void addingPieces()
    {
        MBezierFigure figure{CString("B")};
        figure.continueCurve(MPoint(1, 1), MPoint(2, 2), MPoint(3, 3));
        QCOMPARE(figure.curve()->points().count(), 0);
        QCOMPARE(figure.curveCount(), 0);

        figure.addCurve(MPoint(0, 0), MPoint(1, 0), MPoint(2, 0), MPoint(3, 0));
        // The figure already ends at (3, 0), so the start (99, 99) is dropped and only three
        // points are added. The total is 4 + 3 + 3 = 10, with the x values 0 to 9 in order.
        figure.addCurve(MPoint(99, 99), MPoint(4, 0), MPoint(5, 0), MPoint(6, 0));
        figure.continueCurve(MPoint(7, 0), MPoint(8, 0), MPoint(9, 0));
        QCOMPARE(figure.curveCount(), 3);
        const PointList points = figure.curve()->points();
        QCOMPARE(points.count(), 10);
        for (int i = 0; i < points.count(); ++i)
            COMPARE_POINT(points.at(i), MPoint(i, 0));

        figure.clear();
        QCOMPARE(figure.curve()->points().count(), 0);
        QCOMPARE(figure.curveCount(), 0);
    }

    void spiralKnots_data()
    {
        QTest::addColumn<double>("startAngle");
        QTest::addColumn<double>("endAngle");
        QTest::addColumn<double>("startRadius");
        QTest::addColumn<double>("endRadius");
        QTest::addColumn<PointList>("knots");
        // The radius grows by 400 over 360 degrees, which is 100 for each quarter turn, so the
        // knots have the radii 100, 200, 300, 400 and 500.
        QTest::newRow("growing full turn")
            << 0.0 << 360.0 << 100.0 << 500.0
            << PointList{{100, 0}, {0, 200}, {-300, 0}, {0, -400}, {500, 0}};
        QTest::newRow("circle three quarters")
            << 30.0 << 300.0 << 200.0 << 200.0
            << PointList{polar(30, 200), polar(120, 200), polar(210, 200), polar(300, 200)};
        QTest::newRow("from the centre") << 0.0 << 45.0 << 0.0 << 1000.0 << PointList{{0, 0}, polar(45, 1000)};
        QTest::newRow("clockwise quarter") << 90.0 << 0.0 << 100.0 << 100.0 << PointList{{0, 100}, {100, 0}};
        // The radius grows by 1 per degree. The first piece ends at 90 degrees with radius 190,
        // and a second piece covers the remaining 10 degrees up to radius 200.
        QTest::newRow("quarter and rest")
            << 0.0 << 100.0 << 100.0 << 200.0 << PointList{{100, 0}, {0, 190}, polar(100, 200)};
        // The sweep is 225 degrees and the radius falls by 450 / 225 = 2 per degree. After one
        // quarter it is 270 at 90 degrees, after two it is 90 at 0 degrees, and the last 45
        // degrees bring it to 0.
        QTest::newRow("clockwise shrinking")
            << 180.0 << -45.0 << 450.0 << 0.0
            << PointList{{-450, 0}, {0, 270}, {90, 0}, polar(-45, 0)};
    }

    // Knots on the spiral, one piece per quarter turn plus the rest, and every piece close to
    // the spiral in between (radius linear in the angle).
    void spiralKnots()
    {
        QFETCH(double, startAngle);
        QFETCH(double, endAngle);
        QFETCH(double, startRadius);
        QFETCH(double, endRadius);
        QFETCH(PointList, knots);
        const MSpiral spiral(startAngle, endAngle, startRadius, endRadius, CString("S"));
        QCOMPARE(spiral.curveCount(), knots.count() - 1);
        QCOMPARE(spiral.curve()->points().count(), 3 * spiral.curveCount() + 1);
        for (int k = 0; k < knots.count(); ++k)
            COMPARE_POINT(knot(spiral, k), knots.at(k));

        // The rows in this table have different start and end angles, so the division by the sweep
        // below is defined. Bad angles are tested in spiralWithoutPoints().
        const double sweep = std::fabs(endAngle - startAngle);
        const double direction = endAngle > startAngle ? 1 : -1;
        const double perDegree = (endRadius - startRadius) / sweep;
        // A cubic piece can only come close to a spiral, so between the knots the radius may be
        // off by 1 percent of the larger radius. The knots themselves are compared as points
        // above.
        const double tolerance = 0.01 * std::max(startRadius, endRadius);
        const MSimpleBezierFigure& curve = *spiral.curve();
        double pieceStart = startAngle;
        for (int piece = 0; piece < spiral.curveCount(); ++piece) {
            const int first = 3 * piece;
            for (double t : {0.25, 0.5, 0.75}) {
                const MPoint p = cubicBezierPoint(curve.pointAt(first), curve.pointAt(first + 1),
                                                  curve.pointAt(first + 2), curve.pointAt(first + 3), t);
                // Turned from the piece's start in the running direction, within a quarter.
                double turned = (std::atan2(p.y, p.x) * 180 / std::numbers::pi - pieceStart) * direction;
                // atan2 gives angles from -180 to 180, so the difference can be off by a full
                // turn. In the growing full turn the third piece starts at 180; a point at -135
                // gives -315, which becomes 45. Its spiral angle is then 225 and its expected
                // radius 100 + 225 · 400 / 360 = 350.
                turned = std::remainder(turned, 360.0);
                // One degree of slack on both sides allows for rounding, while a piece that runs
                // the wrong way or beyond its quarter still fails.
                QVERIFY2(turned > -1 && turned < 91, QByteArray::number(turned));
                const double angle = pieceStart + direction * turned;
                const double expected = startRadius + perDegree * std::fabs(angle - startAngle);
                const double radius = std::hypot(p.x, p.y);
                QVERIFY2(std::fabs(radius - expected) <= tolerance,
                         QByteArray::number(radius) + " vs " + QByteArray::number(expected));
            }
            // Only the last piece may be shorter than a quarter, and no piece follows it, so a
            // fixed step of 90 degrees gives the right start for each one.
            pieceStart += 90 * direction;
        }
    }

    // The tangents leave and reach each knot along the spiral, with the controls ahead.
    void spiralTangents()
    {
        // A clockwise quarter from (0, 100) to (100, 0): it sets out to the right and arrives
        // going straight down.
        const MSpiral arc(90, 0, 100, 100, CString("S"));
        const MSimpleBezierFigure& curve = *arc.curve();
        QVERIFY(sameDirection(MVector(curve.pointAt(0), curve.pointAt(1)), MVector(1, 0)));
        QVERIFY(sameDirection(MVector(curve.pointAt(2), curve.pointAt(3)), MVector(0, -1)));
        // A quarter circle's controls lie about 0.552 radii from their ends.
        QVERIFY(std::fabs(curve.pointAt(0).distanceTo(curve.pointAt(1)) - 55.2) < 0.5);

        // With a constant radius the tangent is at right angles to the radius, and the last
        // argument turns it round for a clockwise run. At radius 0 only the outward growth is
        // left, so at 90 degrees both ways of turning give (0, 1).
        QVERIFY(sameDirection(spiralTangent(0, 100, 0, false), MVector(0, 1)));
        QVERIFY(sameDirection(spiralTangent(0, 100, 0, true), MVector(0, -1)));
        QVERIFY(sameDirection(spiralTangent(50, 0, 90, false), MVector(0, 1)));
        QVERIFY(sameDirection(spiralTangent(50, 0, 90, true), MVector(0, 1)));
    }

    void spiralWithoutPoints_data()
    {
        QTest::addColumn<double>("startAngle");
        QTest::addColumn<double>("endAngle");
        QTest::addColumn<double>("startRadius");
        QTest::addColumn<double>("endRadius");
        QTest::newRow("equal angles") << 40.0 << 40.0 << 100.0 << 200.0;
        QTest::newRow("negative start radius") << 0.0 << 90.0 << -1.0 << 200.0;
        QTest::newRow("negative end radius") << 0.0 << 90.0 << 100.0 << -0.5;
        // A finite sweep, but one that would take more than 1e298 quarter pieces, so it has to be
        // turned down before points are made.
        QTest::newRow("endless sweep") << 0.0 << 1e300 << 100.0 << 100.0;
        QTest::newRow("infinite angle") << 0.0 << std::numeric_limits<double>::infinity() << 100.0 << 100.0;
        QTest::newRow("radius not a number") << 0.0 << 90.0 << std::nan("") << 100.0;
    }

    // No points; rebuilding an existing spiral with such numbers leaves it as it was.
    void spiralWithoutPoints()
    {
        QFETCH(double, startAngle);
        QFETCH(double, endAngle);
        QFETCH(double, startRadius);
        QFETCH(double, endRadius);
        MSpiral spiral(startAngle, endAngle, startRadius, endRadius, CString("S"));
        QCOMPARE(spiral.curve()->points().count(), 0);
        // The constructor left the spiral empty, yet a valid build still works on it. The refused
        // build that follows must then keep this one piece, as the knot at (0, 10) shows.
        spiral.build(0, 90, 10, 10);
        QCOMPARE(spiral.curveCount(), 1);
        spiral.build(startAngle, endAngle, startRadius, endRadius);
        QCOMPARE(spiral.curveCount(), 1);
        COMPARE_POINT(knot(spiral, 1), MPoint(0, 10));
    }

    // Building again replaces the points.
    void spiralRebuild()
    {
        // The full turn makes 4 pieces with 13 points, so a count of 4 afterwards shows that the
        // old points are gone and not extended.
        MSpiral spiral(0, 360, 100, 500, CString("S"));
        spiral.build(0, 90, 50, 50);
        QCOMPARE(spiral.curve()->points().count(), 4);
        COMPARE_POINT(knot(spiral, 0), MPoint(50, 0));
    }

    // Where the midpoint cannot be met (here: a sweep too small to tell the tangents apart), the
    // piece still runs between the right knots with its controls a third of the chord along the
    // spiral's tangents; a spiral of radius 0 stays at the centre.
    void spiralPieceWithoutFit()
    {
        // The radius grows by 300 over almost no angle, so both tangents point along the x axis. A
        // third of the chord is 100, which puts the controls at 200 and 300.
        const MSpiral radial(0, 1e-12, 100, 400, CString("S"));
        const MSimpleBezierFigure& curve = *radial.curve();
        QCOMPARE(curve.points().count(), 4);
        COMPARE_POINT(curve.pointAt(0), MPoint(100, 0));
        COMPARE_POINT(curve.pointAt(1), MPoint(200, 0));
        COMPARE_POINT(curve.pointAt(2), MPoint(300, 0));
        COMPARE_POINT(curve.pointAt(3), MPoint(400, 0));

        // A zero radius is valid, unlike a negative one: the half turn still gives two pieces,
        // with all their points on the centre.
        const MSpiral dot(0, 180, 0, 0, CString("D"));
        QCOMPARE(dot.curveCount(), 2);
        for (const MPoint& p : dot.curve()->points())
            COMPARE_POINT(p, MPoint(0, 0));
    }

    // Start arrow along P0 − P1 (or minus the tangent at 0.1 when the first control sits on the
    // start), end arrow along the last piece's tangent at 0.8; both tips on the curve's ends.
    void bezierArrows_data()
    {
        QTest::addColumn<PointList>("points");
        QTest::newRow("one piece") << PointList{{0, 0}, {100, 100}, {200, 100}, {300, 0}};
        // The difference P0 − P1 is zero here and gives no direction. At 0.1 the curve's tangent
        // runs along (37, 17), so the arrow must point along (-37, -17).
        QTest::newRow("first control on start") << PointList{{0, 0}, {0, 0}, {200, 100}, {300, 0}};
        QTest::newRow("two pieces")
            << PointList{{0, 0}, {100, 100}, {200, 100}, {300, 0}, {400, -100}, {500, 50}, {600, 300}};
    }

    void bezierArrows()
    {
        QFETCH(PointList, points);
        MBezierFigure figure{CString("Parabola")};
        figure.addCurve(points.at(0), points.at(1), points.at(2), points.at(3));
        // Takes the points in threes after the first four; the condition i + 2 < count leaves out
        // a trailing group that is not complete.
        for (int i = 4; i + 2 < points.count(); i += 3)
            figure.continueCurve(points.at(i), points.at(i + 1), points.at(i + 2));
        const MSimpleBezierFigure& curve = *figure.curve();

        MSimplePolygon* start = figure.addStartArrow(2);
        QVERIFY(start);
        QCOMPARE(start->name().toQString(), QString("Parabola Group Start Arrow"));
        COMPARE_POINT(start->points().at(0), points.first());
        // The arrow has size 2, so its notch lies 64 · 2 = 128 behind the tip.
        COMPARE_POINT(start->points().at(3), points.first() + arrowDirection(*start) * -128);
        const MVector outward = points.at(0) == points.at(1) ? -derivative(curve, 0, 0.1)
                                                              : MVector(points.at(1), points.at(0));
        QVERIFY(sameDirection(arrowDirection(*start), outward));
        // Outward: the arrow points away from the rest of the curve.
        QVERIFY(arrowDirection(*start).x < 0);

        MSimplePolygon* end = figure.addEndArrow(1);
        QVERIFY(end);
        QCOMPARE(end->name().toQString(), QString("Parabola Group End Arrow"));
        COMPARE_POINT(end->points().at(0), points.last());
        // The last piece starts four points before the end of the list: index 0 for 4 points, 3
        // for 7. For the single piece the tangent at 0.8 runs along (100, -60), not along the last
        // control line (100, -100), so the two can be told apart.
        QVERIFY(sameDirection(arrowDirection(*end), derivative(curve, points.count() - 4, 0.8)));
        // The curve stays child 0, and the arrows follow in the order of the calls. An arrow put
        // in front would break the link between child 0 and the primitive.
        QCOMPARE(figure.childAt(1), start);
        QCOMPARE(figure.childAt(2), end);
    }

    void addArrowsAddsBoth()
    {
        MBezierFigure figure = onePiece("P");
        figure.addArrows(1);
        QCOMPARE(childNames(figure), (QStringList{"P", "P Group Start Arrow", "P Group End Arrow"}));
    }

    void labelAtKnot_data()
    {
        QTest::addColumn<PointList>("points");
        QTest::addColumn<int>("k");
        QTest::addColumn<MPoint>("anchor");   // null label expected when the anchor is NaN
        QTest::addColumn<MVector>("direction");
        const double nan = std::nan("");
        const PointList one{{0, 0}, {100, 100}, {200, 100}, {300, 0}};
        // The size of both parts of a unit vector at 45 degrees. With the distance 30 used by the
        // test the anchors lie 10 + 30 = 40 out, hence 40 · r in each direction.
        const double r = std::sqrt(0.5);
        QTest::newRow("start") << one << 0 << MPoint(-40 * r, -40 * r) << MVector(-r, -r);
        QTest::newRow("end") << one << 1 << MPoint(300 + 40 * r, -40 * r) << MVector(r, -r);
        // One piece has only the knots 0 and 1, so 2 is the first index beyond the end.
        QTest::newRow("past the end") << one << 2 << MPoint(nan, nan) << MVector();
        QTest::newRow("negative") << one << -1 << MPoint(nan, nan) << MVector();

        // A right-angle bend at (100, 0): the label goes away from the inside of the bend.
        const PointList bend{{0, 0}, {30, 0}, {70, 0}, {100, 0}, {100, 30}, {100, 70}, {100, 100}};
        QTest::newRow("bend") << bend << 1 << MPoint(100 + 40 * r, -40 * r) << MVector(r, -r);
        // Straight through (100, 0): perpendicular, the backward direction turned left.
        const PointList straight{{0, 0}, {30, 0}, {70, 0}, {100, 0}, {130, 0}, {170, 0}, {200, 0}};
        QTest::newRow("straight") << straight << 1 << MPoint(100, -40) << MVector(0, -1);
        // Controls on the knot: the pieces' tangents near it decide.
        const PointList onKnot{{0, 0}, {50, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 50}, {100, 100}};
        QTest::newRow("controls on the knot") << onKnot << 1 << MPoint(100 + 40 * r, -40 * r) << MVector(r, -r);
    }

    // Placement '(' puts the anchor 10 + distance out along the direction.
    void labelAtKnot()
    {
        QFETCH(PointList, points);
        QFETCH(int, k);
        QFETCH(MPoint, anchor);
        QFETCH(MVector, direction);
        MBezierFigure figure{CString("B")};
        figure.addCurve(points.at(0), points.at(1), points.at(2), points.at(3));
        for (int i = 4; i + 2 < points.count(); i += 3)
            figure.continueCurve(points.at(i), points.at(i + 1), points.at(i + 2));
        const MLabel label("A", MPoint(), MLabel::AlignCentred);
        MLabel* placed = figure.labelAtKnot(k, label, 30, '(', CString(" Knot "));
        // Refusing a knot index must also leave the group as it was, with the curve as its only
        // child.
        if (std::isnan(anchor.x)) {
            QVERIFY(!placed);
            QCOMPARE(figure.childCount(), 1);
            return;
        }
        QVERIFY(placed);
        // The figure places a copy of its own, so the label passed in keeps its anchor, as the
        // last check confirms. The name given with blanks around it arrives trimmed.
        QVERIFY(placed != &label);
        QCOMPARE(placed->name().toQString(), QString("Knot"));
        QCOMPARE(figure.childAt(1), placed);
        COMPARE_POINT(placed->anchor(), anchor);
        QVERIFY(sameDirection(placed->direction(), direction));
        COMPARE_POINT(label.anchor(), MPoint());
    }

    void labelAtEnd()
    {
        MBezierFigure figure = onePiece();
        figure.continueCurve(MPoint(300, -100), MPoint(400, -100), MPoint(500, 0));
        // Distance 0 leaves just the fixed 10. The last piece arrives from (400, -100) at (500,
        // 0), so the label lies up and to the right of the end.
        MLabel* placed = figure.labelAtEnd(MLabel("x", MPoint(), MLabel::AlignCentred), 0, '(', CString());
        QVERIFY(placed);
        const double r = std::sqrt(0.5);
        COMPARE_POINT(placed->anchor(), MPoint(500 + 10 * r, 10 * r));
    }

    // Dots at the knots (width 90), green dots (width 60) at the controls and dashed green lines
    // from each knot to its control point.
    void showControlPoints()
    {
        MBezierFigure figure = onePiece();
        figure.continueCurve(MPoint(400, -100), MPoint(500, -100), MPoint(600, 0));
        figure.showControlPoints();
        const PointList points = figure.curve()->points();
        // One curve, five children for each of the two pieces, and one dot for the last knot make
        // 12. Each piece adds its start knot, two control dots and two lines, so the pieces begin
        // at the children 1 and 6, and the closing dot is child 11.
        QCOMPARE(figure.childCount(), 1 + 2 * 5 + 1);
        for (int piece = 0; piece < 2; ++piece) {
            const int j = 3 * piece;
            const int child = 1 + 5 * piece;
            auto* knotDot = dynamic_cast<MPointElement*>(figure.childAt(child));
            QVERIFY(knotDot);
            COMPARE_POINT(knotDot->point(), points.at(j));
            QCOMPARE(knotDot->style().width(), 90);
            QCOMPARE(knotDot->style().colorBgr(), 0);
            for (int c = 1; c <= 2; ++c) {
                auto* control = dynamic_cast<MPointElement*>(figure.childAt(child + c));
                QVERIFY(control);
                COMPARE_POINT(control->point(), points.at(j + c));
                QCOMPARE(control->style().width(), 60);
                QCOMPARE(control->style().color(), QColor(0, 255, 0, 255));
            }
            for (int s = 0; s < 2; ++s) {
                auto* line = dynamic_cast<MSimpleLineSegment*>(figure.childAt(child + 3 + s));
                QVERIFY(line);
                COMPARE_POINT(line->start(), points.at(j + 2 * s));
                COMPARE_POINT(line->end(), points.at(j + 2 * s + 1));
                QCOMPARE(line->style().color(), QColor(0, 255, 0, 255));
                // Only the low byte is compared, so the other bits of the pen code do not matter
                // here.
                QCOMPARE(line->style().penCode() & 0xFF, 1);
            }
        }
        auto* last = dynamic_cast<MPointElement*>(figure.childAt(11));
        QVERIFY(last);
        COMPARE_POINT(last->point(), MPoint(600, 0));
        QCOMPARE(last->style().width(), 90);
        // The helper dots and lines stay unnamed, so the curve is the only child of this group
        // that may carry a name.
        for (MGeometryElement* child : figure.children())
            QVERIFY(child == figure.curve() || child->name().isEmpty());
    }

    void showControlPointsNeedsAPiece()
    {
        MBezierFigure figure{CString("B")};
        // Three points are one short of a piece, so nothing may be added, not even dots for the
        // points that are there.
        figure.curve()->addPoint(MPoint(1, 1));
        figure.curve()->addPoint(MPoint(2, 2));
        figure.curve()->addPoint(MPoint(3, 3));
        figure.showControlPoints();
        QCOMPARE(figure.childCount(), 1);
    }

    // A point list too short for its pieces reads missing points as (0, 0) and builds nothing
    // broken.
    void bezierShortLists()
    {
        MBezierFigure empty{CString("E")};
        // An arrow is still returned for an empty curve. With no points there is no tangent
        // either, and scaling a zero vector to length 1 could give NaN, so each corner is checked
        // to be finite.
        MSimplePolygon* arrow = empty.addEndArrow(1);
        QVERIFY(arrow);
        for (const MPoint& p : arrow->points())
            QVERIFY(std::isfinite(p.x) && std::isfinite(p.y));
        QVERIFY(!empty.labelAtKnot(0, MLabel(), 0, '(', CString()));
        QVERIFY(!empty.labelAtEnd(MLabel(), 0, '(', CString()));

        MBezierFigure single{CString("S")};
        single.curve()->addPoint(MPoint(50, 0));
        QCOMPARE(single.curveCount(), 0);
        // Knot 0 exists even without a piece. The missing first control reads as (0, 0), so the
        // direction is (50, 0) − (0, 0), along x, and the label lands 10 further out at (60, 0).
        MLabel* label = single.labelAtKnot(0, MLabel(), 0, '(', CString());
        QVERIFY(label);
        COMPARE_POINT(label->anchor(), MPoint(60, 0));
        MSimplePolygon* start = single.addStartArrow(1);
        QVERIFY(start);
        COMPARE_POINT(start->points().at(0), MPoint(50, 0));
    }

    // A shape without a primitive first (a copy of a plain shape, or a load of one) is safe.
    void withoutPrimitive()
    {
        MShape plain(CString("Plain"));
        plain.addChild(new MPointElement(MPoint(5, 5)));
        // Child 0 of the copied shape is a point element and not a Bezier curve, so the field
        // stays null. The calls that follow must neither use it nor add children.
        MBezierFigure figure(plain);
        QVERIFY(!figure.curve());
        figure.addCurve(MPoint(), MPoint(1, 1), MPoint(2, 2), MPoint(3, 3));
        figure.continueCurve(MPoint(1, 1), MPoint(2, 2), MPoint(3, 3));
        figure.clear();
        QCOMPARE(figure.curveCount(), 0);
        QVERIFY(!figure.addStartArrow(1));
        QVERIFY(!figure.addEndArrow(1));
        figure.addArrows(1);
        QVERIFY(!figure.labelAtKnot(0, MLabel(), 0, '(', CString()));
        QVERIFY(!figure.labelAtEnd(MLabel(), 0, '(', CString()));
        figure.showControlPoints();
        QCOMPARE(figure.childCount(), 1);

        MPolyLine line(plain);
        QVERIFY(!line.line());
        line.addPoint(MPoint(1, 2));
        line.appendPoint(new MPoint(3, 4));
        QCOMPARE(line.pointCount(), 0);
        MPoint out(7, 7);
        // A return value of 0 means that no point was found, and the variable passed in keeps its
        // old value, (7, 7).
        QCOMPARE(line.firstPoint(out), 0);
        QCOMPARE(line.lastPoint(out), 0);
        COMPARE_POINT(out, MPoint(7, 7));
        QVERIFY(!line.addStartArrow(1));
        QVERIFY(!line.addEndArrow(1));
        line.simplify(179.5);
        QCOMPARE(line.childCount(), 1);
    }

    // Copies hold their own primitive.
    void copies()
    {
        const MBezierFigure figure = onePiece();
        MBezierFigure copy(figure);
        // A copied pointer would still refer to the source's curve and dangle once the source is
        // gone, so the copy has to set its field again from its own child 0.
        QVERIFY(copy.curve() && copy.curve() == copy.childAt(0));
        QVERIFY(copy.curve() != figure.curve());
        QVERIFY(copy.curve()->equals(*figure.curve()));

        MSpiral spiral(0, 180, 10, 20, CString("S"));
        MSpiral assigned;
        assigned = spiral;
        QVERIFY(assigned.curve() == assigned.childAt(0));
        QCOMPARE(assigned.curveCount(), 2);
        // Clearing the source shows whether the two share points: the assigned spiral must keep
        // both of its pieces.
        spiral.clear();
        QCOMPARE(assigned.curveCount(), 2);
        // The cast makes this an assignment from a plain shape. That shape has no children, so the
        // old curve goes away and the field must become null instead of pointing at it.
        assigned = static_cast<const MShape&>(MShape(CString("Empty")));
        QVERIFY(!assigned.curve());
        QCOMPARE(assigned.curveCount(), 0);

        MPolyLine line{CString("L")};
        line.addPoint(MPoint(1, 1));
        MPolyLine other{CString("M")};
        other = line;
        QVERIFY(other.line() == other.childAt(0) && other.line() != line.line());
        QCOMPARE(other.pointCount(), 1);
    }

    void polyLinePoints()
    {
        MPolyLine line{CString("L")};
        MPoint out(7, 7);
        QCOMPARE(line.firstPoint(out), 0);
        QCOMPARE(line.lastPoint(out), 0);
        COMPARE_POINT(out, MPoint(7, 7));
        line.addPoint(MPoint(1, 2));
        line.appendPoint(new MPoint(3, 4));
        // A null pointer is ignored, so the count stays at 2 and the last point is still (3, 4).
        line.appendPoint(nullptr);
        QCOMPARE(line.pointCount(), 2);
        QCOMPARE(line.firstPoint(out), 1);
        COMPARE_POINT(out, MPoint(1, 2));
        QCOMPARE(line.lastPoint(out), 1);
        COMPARE_POINT(out, MPoint(3, 4));
    }

    // Tips 1.75 line widths beyond the ends, pointing outward, unnamed.
    void polyLineArrows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<MPoint>("startTip");
        QTest::addColumn<MPoint>("endTip");
        // The offset is 1.75 · 10 = 17.5. The line starts to the right and ends going up, so the
        // tips lie left of (0, 0) and above (300, 100); width 20 doubles the offset to 35.
        QTest::newRow("default width") << 10 << MPoint(-17.5, 0) << MPoint(300, 117.5);
        QTest::newRow("width 20") << 20 << MPoint(-35, 0) << MPoint(300, 135);
    }

    void polyLineArrows()
    {
        QFETCH(int, width);
        QFETCH(MPoint, startTip);
        QFETCH(MPoint, endTip);
        MPolyLine line{CString("L")};
        // The width has to be set before the arrows are added, because the tips are worked out
        // from it at that moment.
        line.line()->style().setWidth(width);
        line.addPoint(MPoint(0, 0));
        line.addPoint(MPoint(300, 0));
        line.addPoint(MPoint(300, 100));
        MSimplePolygon* start = line.addStartArrow(1);
        MSimplePolygon* end = line.addEndArrow(1.5);
        QVERIFY(start && end);
        COMPARE_POINT(start->points().at(0), startTip);
        QVERIFY(sameDirection(arrowDirection(*start), MVector(-1, 0)));
        COMPARE_POINT(end->points().at(0), endTip);
        // Size 1.5 puts the notch 64 · 1.5 = 96 behind the tip, straight below it because the last
        // segment runs upward.
        COMPARE_POINT(end->points().at(3), endTip + MVector(0, -96));
        QCOMPARE(childNames(line), (QStringList{"L", "", ""}));
    }

    void polyLineArrowsNeedTwoPoints()
    {
        MPolyLine line{CString("L")};
        // An arrow takes its direction from a segment, so a line with no point or just one gives
        // null and gets no child.
        QVERIFY(!line.addEndArrow(1));
        line.addPoint(MPoint(5, 5));
        QVERIFY(!line.addStartArrow(1));
        QVERIFY(!line.addEndArrow(1));
        QCOMPARE(line.childCount(), 1);
    }

    void simplify_data()
    {
        QTest::addColumn<PointList>("points");
        QTest::addColumn<double>("maxAngle");
        QTest::addColumn<PointList>("kept");
        // The angle is the one between the two neighbours as seen from a point, 180 on a straight
        // line. (1, 0) has 180, above the limit of 179.5, and is dropped; (2, 0) has 90 and stays.
        QTest::newRow("corner stays")
            << PointList{{0, 0}, {1, 0}, {2, 0}, {2, 1}} << 179.5 << PointList{{0, 0}, {2, 0}, {2, 1}};
        QTest::newRow("run of straight points")
            << PointList{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}} << 179.5 << PointList{{0, 0}, {4, 0}};
        // The second segment rises by 10 over 100, about 5.7 degrees, so the angle at the middle
        // point is about 174.3. That is below 179.5, which keeps the point, but above 170, which
        // drops it in the next row.
        QTest::newRow("gentle bend kept at 179.5")
            << PointList{{0, 0}, {100, 0}, {200, 10}} << 179.5 << PointList{{0, 0}, {100, 0}, {200, 10}};
        QTest::newRow("gentle bend dropped at 170")
            << PointList{{0, 0}, {100, 0}, {200, 10}} << 170.0 << PointList{{0, 0}, {200, 10}};
        // Even a limit of 0 must not remove the ends: only points with a neighbour on both sides
        // can be dropped.
        QTest::newRow("two points") << PointList{{0, 0}, {1, 0}} << 0.0 << PointList{{0, 0}, {1, 0}};
    }

    void simplify()
    {
        QFETCH(PointList, points);
        QFETCH(double, maxAngle);
        QFETCH(PointList, kept);
        MPolyLine line{CString("L")};
        for (const MPoint& p : points)
            line.addPoint(p);
        line.simplify(maxAngle);
        // The counts are compared first so that the loop below cannot read beyond the simplified
        // list.
        QCOMPARE(line.pointCount(), kept.count());
        for (int i = 0; i < kept.count(); ++i)
            COMPARE_POINT(line.line()->points().at(i), kept.at(i));
    }

    // Stored and read back through the class table: same class, points and children; the
    // primitive field points at the loaded child 0.
    void archiveRoundTrip()
    {
        MBezierFigure bezier = onePiece("B");
        bezier.addArrows(1);
        std::unique_ptr<CObject> object = std::unique_ptr<CObject>(loadedObject(objectBytes(&bezier)));
        auto* loadedBezier = dynamic_cast<MBezierFigure*>(object.get());
        // The stored class decides what is created, so the result must be a Bezier figure and not
        // the spiral derived from it.
        QVERIFY(loadedBezier && !dynamic_cast<MSpiral*>(object.get()));
        QVERIFY(loadedBezier->curve() == loadedBezier->childAt(0));
        QVERIFY(loadedBezier->curve()->equals(*bezier.curve()));
        QCOMPARE(childNames(*loadedBezier), childNames(bezier));
        // The last four bytes are the figure's version, 1, with the low byte first. The tests of
        // newer versions rely on it standing at the very end.
        QCOMPARE(serializedBytes(bezier).right(4), hexBytes("01 00 00 00"));

        MSpiral spiral(0, 200, 100, 300, CString("S"));
        // Assigning here deletes the loaded Bezier figure, so loadedBezier must not be used from
        // this point on. The same holds for loadedSpiral at the next assignment.
        object = std::unique_ptr<CObject>(loadedObject(objectBytes(&spiral)));
        auto* loadedSpiral = dynamic_cast<MSpiral*>(object.get());
        QVERIFY(loadedSpiral);
        QVERIFY(loadedSpiral->curve() == loadedSpiral->childAt(0));
        // 200 degrees make two quarter pieces and one of 20 degrees.
        QCOMPARE(loadedSpiral->curveCount(), 3);
        QVERIFY(loadedSpiral->curve()->equals(*spiral.curve()));
        // A spiral ends with two versions, first that of its Bezier part and then its own.
        QCOMPARE(serializedBytes(spiral).right(8), hexBytes("01 00 00 00 01 00 00 00"));

        MPolyLine line{CString("L")};
        line.addPoint(MPoint(1, 2));
        line.addPoint(MPoint(3, 4));
        line.addEndArrow(1);
        object = std::unique_ptr<CObject>(loadedObject(objectBytes(&line)));
        auto* loadedLine = dynamic_cast<MPolyLine*>(object.get());
        QVERIFY(loadedLine);
        QVERIFY(loadedLine->line() == loadedLine->childAt(0));
        QVERIFY(loadedLine->line()->equals(*line.line()));
        QCOMPARE(childNames(*loadedLine), childNames(line));
        QCOMPARE(serializedBytes(line).right(4), hexBytes("01 00 00 00"));
    }

    // Loading into a figure that already has a primitive replaces it; a stored shape without one
    // leaves the field null.
    void loadingReplacesPrimitive()
    {
        MBezierFigure target = onePiece("T");
        serializeFrom(target, serializedBytes(MBezierFigure(CString("N"))));
        // Only the stored name is left, so loading replaces the old children and does not add to
        // them.
        QCOMPARE(childNames(target), QStringList{"N"});
        QVERIFY(target.curve() == target.childAt(0));
        QCOMPARE(target.curveCount(), 0);
        // The stored group has no children. The curve that the target held before the load is
        // gone, so its field must be null and not keep the old address.
        serializeFrom(target, serializedBytes(MBezierFigure(MShape(CString("Empty")))));
        QVERIFY(!target.curve());
        QVERIFY(!target.addEndArrow(1));

        MPolyLine line{CString("T")};
        line.addPoint(MPoint(1, 1));
        MPolyLine stored{CString("N")};
        stored.addPoint(MPoint(5, 5));
        stored.addPoint(MPoint(6, 6));
        serializeFrom(line, serializedBytes(stored));
        QCOMPARE(childNames(line), QStringList{"N"});
        QVERIFY(line.line() == line.childAt(0));
        QCOMPARE(line.pointCount(), 2);
        serializeFrom(line, serializedBytes(MPolyLine(MShape(CString("Empty")))));
        QVERIFY(!line.line());
        QCOMPARE(line.pointCount(), 0);
    }

    void futureVersionRefused_data()
    {
        QTest::addColumn<CRuntimeClass*>("record");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("bezier") << MBezierFigure::classRecord() << withVersionAt(serializedBytes(onePiece()), 0, 2);
        const QByteArray spiral = serializedBytes(MSpiral(0, 90, 5, 5, CString("S")));
        QTest::newRow("spiral own part") << MSpiral::classRecord() << withVersionAt(spiral, 0, 2);
        // Skipping the spiral's own four bytes changes the version of the Bezier part, so the load
        // is refused in the base class, before the derived class reads its number.
        QTest::newRow("spiral bezier part") << MSpiral::classRecord() << withVersionAt(spiral, 4, 2);
        MPolyLine line{CString("L")};
        line.addPoint(MPoint(1, 1));
        QTest::newRow("polyline") << MPolyLine::classRecord() << withVersionAt(serializedBytes(line), 0, 2);
    }

    // A newer version is refused; whatever was read, the field is null or child 0.
    void futureVersionRefused()
    {
        QFETCH(CRuntimeClass*, record);
        QFETCH(QByteArray, bytes);
        // The new object already has a primitive from its factory, so the interrupted load starts
        // with a field that could be left pointing at a replaced child.
        std::unique_ptr<CObject> object(record->createObject());
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(*object, bytes));
        if (auto* bezier = dynamic_cast<MBezierFigure*>(object.get())) {
            QVERIFY(bezier->curve() == bezier->childAt(0));
            // Adding arrows uses the field after the failed load, which would go wrong with a
            // pointer to a deleted curve. The polyline branch does the same with its end arrow.
            bezier->addArrows(1);
        } else {
            auto* line = dynamic_cast<MPolyLine*>(object.get());
            QVERIFY(line && line->line() == line->childAt(0));
            line->addEndArrow(1);
        }
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code that moc generates for it has to be
// included here, after the class definition.
VELTO_TEST_CLASS(TstCurveFigures)
#include "tst_curvefigures.moc"
