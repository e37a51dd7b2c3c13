/*
 * Checks the helpers that add decorations to an MShape: arrowheads and triangles, ticks,
 * right-angle brackets, angle arcs, and labels placed at points, at vertices or inside angles. The
 * helpers append their result to the shape as children; the tests then read names, styles and
 * coordinates back, from the returned pointer or from childAt(). Most label tests place a copy of
 * a template of known size, so the expected anchors can be worked out by hand. Where a helper
 * accepts either three points or an MAngleSpec, the tests call both forms and expect the same
 * outcome.
 */
#include "geometryhelpers.h"
#include "inkmeasure.h"
#include "mathclasses.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mshape.h"
#include "msimplearc.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "notationfigures.h"
#include "testregistry.h"

#include <QList>
#include <QTest>

#include <cmath>

namespace {

using PointList = QList<MPoint>;

// A label whose size (extent + 1) is exactly 200 × 100: a figure item holding one segment.
MLabel alignedLabel(int alignment = 68)
{
    // The segment spans 198 by 98, and the label comes out 2 larger each way, which
    // placeLabelAtPoint() confirms before it relies on the size. The anchor (-7, -7) and the name
    // are marks that a placement must replace in its copy and leave alone in the template.
    MShape shape;
    shape.addChild(new MSimpleLineSegment(0, -20, 198, 78));
    shape.setLayoutMode(MShape::KeepOwnCoordinates);
    return MLabel(MMathList(MMathObject(shape)), MPoint(-7, -7), alignment, "Template");
}

// Half the diagonal of the 200 × 100 label.
const double sizedHalfDiagonal = std::sqrt(200.0 * 200.0 + 100.0 * 100.0) / 2;

// The default tolerance suits expected values written with two decimals. The bound itself still
// counts as close, and a NaN coordinate makes the result false.
bool closeTo(const MPoint& p, const MPoint& q, double tolerance = 0.005)
{
    return std::abs(p.x - q.x) <= tolerance && std::abs(p.y - q.y) <= tolerance;
}

// Formats a point for failure messages, with three decimals so that a miss just beyond the default
// tolerance of 0.005 can be seen.
CString describe(const MPoint& p)
{
    CString text;
    text.format("(%.3f, %.3f)", p.x, p.y);
    return text;
}

// A failing check returns only from this helper: the test is marked as failed, but the calling
// function carries on with its next statement. The sizes are compared first, so the loop cannot
// index past the end of the shorter list.
void comparePoints(const PointList& actual, const PointList& expected, double tolerance = 0.005)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(closeTo(actual[i], expected[i], tolerance),
                 qPrintable(QString("point %1: %2, expected %3")
                                .arg(i)
                                .arg(describe(actual[i]).toQString(), describe(expected[i]).toQString())));
}

// Where the painted pixels of a placed label lie: {left, top, right, bottom}, y upward.
MIntRect placedInk(MLabel& label)
{
    // The origin of the text is rounded to whole units before the ink margins are added, so the
    // result can be off by up to one unit; callers allow for that. As y points upward, top is
    // greater than bottom. The four numbers are in the order left, top, right, bottom.
    const MLayoutBox box = label.content().measure();
    const MIntRect ink = measureInkMargins(label.content(), 1.0);
    const MPoint origin = label.textOrigin(box);
    return MIntRect(int(std::lround(origin.x)) + ink.left, int(std::lround(origin.y)) + ink.top,
                    int(std::lround(origin.x)) + ink.right, int(std::lround(origin.y)) + ink.bottom);
}

} // namespace

class TstDecorations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the first test function, so the classes are registered
    // before a label is built or measured.
    void initTestCase() { registerMathClasses(); }

    void angleSpecMeasure_data()
    {
        QTest::addColumn<MPoint>("first");
        QTest::addColumn<MPoint>("vertex");
        QTest::addColumn<MPoint>("second");
        QTest::addColumn<int>("reflex");
        QTest::addColumn<double>("measure");
        // The measure is the smaller angle between the arms, whatever their order or length, and
        // the reflex flag turns it into 360 minus that value: 90 becomes 270 and 135 becomes 225.
        QTest::newRow("right angle") << MPoint(5, 0) << MPoint(0, 0) << MPoint(0, 9) << 0 << 90.0;
        QTest::newRow("right angle, reflex side") << MPoint(5, 0) << MPoint(0, 0) << MPoint(0, 9) << 1 << 270.0;
        QTest::newRow("arms in either order") << MPoint(10, 20) << MPoint(10, 10) << MPoint(20, 10) << 0 << 90.0;
        QTest::newRow("obtuse away from origin") << MPoint(200, 100) << MPoint(100, 100) << MPoint(0, 200) << 0
                                                 << 135.0;
        QTest::newRow("obtuse reflex") << MPoint(200, 100) << MPoint(100, 100) << MPoint(0, 200) << 1 << 225.0;
        // An arm without length has no direction; the measure is then defined as 0 and must not
        // come out as NaN.
        QTest::newRow("arm of no length") << MPoint(0, 0) << MPoint(0, 0) << MPoint(0, 9) << 0 << 0.0;
    }
    void angleSpecMeasure()
    {
        QFETCH(MPoint, first);
        QFETCH(MPoint, vertex);
        QFETCH(MPoint, second);
        QFETCH(int, reflex);
        QFETCH(double, measure);
        const MAngleSpec made(first, vertex, second, reflex);
        QVERIFY(std::abs(made.measure() - measure) < 1e-9);
        // The object starts with other points and the opposite reflex flag, so a set() that left
        // one of them unchanged would give a wrong measure.
        MAngleSpec set(MPoint(1, 2), MPoint(3, 4), MPoint(5, 6), 1 - reflex);
        set.set(first, vertex, second, reflex);
        QVERIFY(std::abs(set.measure() - measure) < 1e-9);
        const MAngleSpec copy = set;
        QVERIFY(copy.vertex == vertex);
        QCOMPARE(copy.reflex, reflex);
    }

    void filledMarks_data()
    {
        QTest::addColumn<bool>("arrow");
        QTest::addColumn<MPoint>("tip");
        QTest::addColumn<MVector>("direction");
        QTest::addColumn<double>("size");
        QTest::addColumn<PointList>("points");
        // The points start at the tip and go round the outline. Points 1 and 5 and points 2 and 4
        // mirror each other across the direction, and point 3 is the notch on the axis, 64 behind
        // the tip.
        QTest::newRow("arrowhead along x")
            << true << MPoint(0, 0) << MVector(1, 0) << 1.0
            << PointList{MPoint(0, 0),        MPoint(-52.87, -15.16), MPoint(-87.58, -30.62),
                         MPoint(-64, 0),      MPoint(-87.58, 30.62),  MPoint(-52.87, 15.16)};
        // Only the angle of the direction counts, not its length of 2. Size 2 doubles the offsets
        // and the quarter turn maps (x, y) to (-y, x), so (-52.87, -15.16) becomes (30.32,
        // -105.74), which added to the tip gives (130.32, -5.74).
        QTest::newRow("arrowhead up, long direction, double size")
            << true << MPoint(100, 100) << MVector(0, 2) << 2.0
            << PointList{MPoint(100, 100),     MPoint(130.32, -5.74), MPoint(161.23, -75.17),
                         MPoint(100, -28),     MPoint(38.77, -75.17), MPoint(69.68, -5.74)};
        // The two back corners lie 70 from the tip, 35 degrees to either side of the axis: 70 ·
        // cos 35° = 57.34 and 70 · sin 35° = 40.15.
        QTest::newRow("triangle along x")
            << false << MPoint(0, 0) << MVector(1, 0) << 1.0
            << PointList{MPoint(0, 0), MPoint(-57.34, -40.15), MPoint(-57.34, 40.15)};
        QTest::newRow("triangle slanted, double size")
            << false << MPoint(50, -20) << MVector(3, 4) << 2.0
            << PointList{MPoint(50, -20), MPoint(45.43, -159.93), MPoint(-83.05, -63.56)};
    }
    void filledMarks()
    {
        QFETCH(bool, arrow);
        QFETCH(MPoint, tip);
        QFETCH(MVector, direction);
        QFETCH(double, size);
        QFETCH(PointList, points);
        MShape shape("Figure");
        MSimplePolygon* mark = arrow ? shape.addArrowhead(tip, direction, size, "  Mark ")
                                     : shape.addMarkTriangle(tip, direction, size, "  Mark ");
        QVERIFY(mark);
        // The mark must be the shape's own child and not a separate copy, so that changes made
        // through the returned pointer reach the figure.
        QCOMPARE(shape.childCount(), 1);
        QCOMPARE(shape.childAt(0), mark);
        comparePoints(mark->points(), points);
        QVERIFY(mark->filled());
        // Blanks at both ends of the given name are removed before it is stored.
        QCOMPARE(mark->name(), CString("Mark"));
        QCOMPARE(mark->style().colorBgr(), 0);
        QCOMPARE(mark->style().color().alpha(), 255);
        QCOMPARE(mark->style().width(), 10);
        QCOMPARE(mark->style().penCode(), 0x2100);
    }

    void filledMarkWithoutDirection()
    {
        // A zero direction collapses the mark onto its tip instead of producing NaN.
        MShape shape;
        MSimplePolygon* mark = shape.addArrowhead(MPoint(3, 4), MVector(0, 0), 1, "A");
        for (const MPoint& p : mark->points())
            QVERIFY(closeTo(p, MPoint(3, 4)));
    }

    void tickSegment_data()
    {
        QTest::addColumn<MPoint>("centre");
        QTest::addColumn<MVector>("direction");
        QTest::addColumn<double>("size");
        QTest::addColumn<MPoint>("start");
        QTest::addColumn<MPoint>("end");
        // The tick stands across the direction, 65 to each side of the centre, and starts on the
        // left as seen along the direction.
        QTest::newRow("across a horizontal side") << MPoint(0, 0) << MVector(1, 0) << 1.0 << MPoint(0, 65)
                                                  << MPoint(0, -65);
        // The direction (3, 4) has the unit normal (-0.8, 0.6) on its left. Times 65 · 2 = 130
        // this is (-104, 78), so the ends are (10 - 104, 20 + 78) and (10 + 104, 20 - 78).
        QTest::newRow("slanted, double size") << MPoint(10, 20) << MVector(3, 4) << 2.0 << MPoint(-94, 98)
                                              << MPoint(114, -58);
    }
    void tickSegment()
    {
        QFETCH(MPoint, centre);
        QFETCH(MVector, direction);
        QFETCH(double, size);
        QFETCH(MPoint, start);
        QFETCH(MPoint, end);
        MShape shape;
        MSimpleLineSegment* tick = shape.addTickSegment(centre, direction, size, "S Tick 1 ");
        QCOMPARE(shape.childAt(0), tick);
        QVERIFY2(closeTo(tick->start(), start), describe(tick->start()).data());
        QVERIFY2(closeTo(tick->end(), end), describe(tick->end()).data());
        QCOMPARE(tick->name(), CString("S Tick 1"));
        QVERIFY(tick->style() == MElementStyle());
    }

    void rightAngleBracket_data()
    {
        QTest::addColumn<MPoint>("first");
        QTest::addColumn<MPoint>("vertex");
        QTest::addColumn<MPoint>("second");
        QTest::addColumn<double>("size");
        QTest::addColumn<MPoint>("start1");
        QTest::addColumn<MPoint>("start2");
        QTest::addColumn<MPoint>("corner");
        // Each stroke starts on an arm, 140 · size from the vertex, and both end at the corner
        // opposite the vertex. The arms are 5 and 9 long, which shows that their length does not
        // limit the bracket.
        QTest::newRow("arms on the axes") << MPoint(5, 0) << MPoint(0, 0) << MPoint(0, 9) << 1.0 << MPoint(140, 0)
                                          << MPoint(0, 140) << MPoint(140, 140);
        // Half size gives 70 along each arm. The arms run diagonally, so each start is 70 · √0.5 =
        // 49.497 away from the vertex in x and in y, and the corner lies straight above it at 100
        // + 2 · 49.497 = 198.995.
        QTest::newRow("turned, half size, away from origin")
            << MPoint(400, 400) << MPoint(100, 100) << MPoint(-200, 400) << 0.5 << MPoint(149.497, 149.497)
            << MPoint(50.503, 149.497) << MPoint(100, 198.995);
    }
    void rightAngleBracket()
    {
        QFETCH(MPoint, first);
        QFETCH(MPoint, vertex);
        QFETCH(MPoint, second);
        QFETCH(double, size);
        QFETCH(MPoint, start1);
        QFETCH(MPoint, start2);
        QFETCH(MPoint, corner);
        MShape shape;
        // A child that is already there shows that the bracket is appended after it, as one nested
        // shape and not as two loose strokes.
        shape.addChild(new MSimpleLineSegment(0, 0, 1, 1));
        MShape* bracket = shape.addRightAngleBracket(first, vertex, second, size, 0x00FF00, "P Angle 1 Bracket");
        QCOMPARE(shape.childCount(), 2);
        QCOMPARE(shape.childAt(1), bracket);
        QCOMPARE(bracket->name(), CString("P Angle 1 Bracket"));
        QCOMPARE(bracket->childCount(), 2);
        const char* names[] = {"P Angle 1 Bracket Part 1", "P Angle 1 Bracket Part 2"};
        const MPoint starts[] = {start1, start2};
        for (int i = 0; i < 2; ++i) {
            auto* stroke = dynamic_cast<MSimpleLineSegment*>(bracket->childAt(i));
            QVERIFY(stroke);
            QCOMPARE(stroke->name(), CString(names[i]));
            QVERIFY2(closeTo(stroke->start(), starts[i], 0.001), describe(stroke->start()).data());
            QVERIFY2(closeTo(stroke->end(), corner, 0.001), describe(stroke->end()).data());
            QCOMPARE(stroke->style().colorBgr(), 0x00FF00);
            QCOMPARE(stroke->style().color().alpha(), 255);
            QCOMPARE(stroke->style().width(), 10);
            QCOMPARE(stroke->style().penCode(), 0x2000);
        }
        // The colour is set on the bracket shape as well as on its two strokes.
        QCOMPARE(bracket->style().colorBgr(), 0x00FF00);
    }

    void angleArcs_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<MPoint>("first");
        QTest::addColumn<MPoint>("second");
        QTest::addColumn<double>("radius");
        QTest::addColumn<int>("reflex");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QList<double>>("radii");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<QStringList>("names");
        // A radius of 0 asks for a computed one. Dividing 200 by the angle in radians fits these
        // rows: at 90 degrees it gives 127.3, and the minimum of 170 takes its place. The arcs are
        // spaced by outer radius / (count + 1) = 42.5, and the list runs from the inner arc to the
        // outer one.
        QTest::newRow("three in a right angle, clamped radius")
            << 3 << MPoint(1000, 0) << MPoint(0, 1000) << 0.0 << 0 << 1.0 << QList<double>{85, 127.5, 170} << 0.0
            << 90.0 << QStringList{"Arc 1", "Arc 2", "Arc 3"};
        // A given radius is used for the outer arc. The spacing would be 400 / 3 = 133.3, but it
        // is limited to 90, so the inner arc has 310.
        QTest::newRow("two with a given radius, step cut to 90")
            << 2 << MPoint(1000, 0) << MPoint(0, 1000) << 400.0 << 0 << 1.0 << QList<double>{310, 400} << 0.0
            << 90.0 << QStringList{"Arc 1", "Arc 2"};
        // The start lies at -90 although the first arm points along 0 degrees: the arc covers the
        // smaller angle, whichever arm is named first. A single arc carries the bare name, while
        // several are numbered from 1.
        QTest::newRow("one below the x axis") << 1 << MPoint(1, 0) << MPoint(0, -1) << 0.0 << 0 << 1.0
                                              << QList<double>{170} << -90.0 << 0.0 << QStringList{"Arc"};
        QTest::newRow("one on the reflex side") << 1 << MPoint(1, 0) << MPoint(0, -1) << 0.0 << 1 << 1.0
                                                << QList<double>{170} << 0.0 << 270.0 << QStringList{"Arc"};
        // At 30 degrees, 200 / (π / 6) = 381.97 is above the minimum, and the factor of 0.5 brings
        // it to 190.986.
        QTest::newRow("narrow angle, factor halves the radius")
            << 1 << MPoint(1000, 0) << MPoint(866.0254037844386, 500) << 0.0 << 0 << 0.5
            << QList<double>{190.98593171027443} << 0.0 << 30.0 << QStringList{"Arc"};
        QTest::newRow("reflex of a narrow angle") << 2 << MPoint(1000, 0) << MPoint(866.0254037844386, 500) << 0.0
                                                  << 1 << 1.0 << QList<double>{170 - 170 / 3.0, 170} << 30.0 << 360.0
                                                  << QStringList{"Arc 1", "Arc 2"};
    }
    void angleArcs()
    {
        QFETCH(int, count);
        QFETCH(MPoint, first);
        QFETCH(MPoint, second);
        QFETCH(double, radius);
        QFETCH(int, reflex);
        QFETCH(double, factor);
        QFETCH(QList<double>, radii);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(QStringList, names);
        // The same arcs from both forms, about a vertex away from the origin.
        const MPoint vertex(500, -300);
        // Both arms are moved together with the vertex, so the directions of the arms, and with
        // them the expected angles, stay as the rows give them.
        const MVector shift(500, -300);
        for (int form = 0; form < 2; ++form) {
            MShape shape;
            const double outer =
                form == 0 ? shape.addAngleArcs(count, first + shift, vertex, second + shift, radius, reflex, factor,
                                               "Arc", 0x123456)
                          : shape.addAngleArcs(count, MAngleSpec(first + shift, vertex, second + shift, reflex),
                                               radius, factor, "Arc", 0x123456);
            // The return value is the radius of the outermost arc, which is also the last one
            // added.
            QVERIFY(std::abs(outer - radii.last()) < 1e-9);
            QCOMPARE(shape.childCount(), count);
            for (int k = 0; k < count; ++k) {
                auto* arc = dynamic_cast<MSimpleArc*>(shape.childAt(k));
                QVERIFY(arc);
                QCOMPARE(arc->name().toQString(), names[k]);
                QVERIFY2(std::abs(arc->radius() - radii[k]) < 1e-9, qPrintable(QString::number(arc->radius())));
                QVERIFY(arc->centre() == vertex);
                QVERIFY2(std::abs(arc->startAngle() - start) < 1e-9 && std::abs(arc->endAngle() - end) < 1e-9,
                         qPrintable(QString("%1 to %2").arg(arc->startAngle()).arg(arc->endAngle())));
                QCOMPARE(arc->style().colorBgr(), 0x123456);
                QCOMPARE(arc->style().color().alpha(), 255);
            }
        }
    }

    void angleArcsWithoutCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -2;
    }
    void angleArcsWithoutCount()
    {
        QFETCH(int, count);
        MShape shape;
        // Without arcs the result is 0 even though a radius of 300 is given, and no child is
        // added.
        QCOMPARE(shape.addAngleArcs(count, MPoint(1, 0), MPoint(0, 0), MPoint(0, 1), 300, 0, 1, "Arc", 0), 0.0);
        QCOMPARE(shape.addAngleArcs(count, MAngleSpec(MPoint(1, 0), MPoint(0, 0), MPoint(0, 1), 1), 0, 1, "Arc", 0),
                 0.0);
        QCOMPARE(shape.childCount(), 0);
    }

    void placeLabelAtPoint_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<MVector>("direction");
        QTest::addColumn<double>("distance");
        QTest::addColumn<MPoint>("anchor");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("directed");
        // A label centred on its anchor must clear the point whatever the direction, so half its
        // diagonal is added to a fixed gap of 10 and the distance of 30: 111.8 + 40 = 151.8.
        const double push = sizedHalfDiagonal + 10 + 30;
        QTest::newRow("centred") << int('-') << MVector(0, -5) << 30.0 << MPoint(100, 100 - push) << 68 << false;
        // The direction (3, 4) is reduced to its unit vector (0.6, 0.8), so its length of 5 does
        // not affect how far the label is pushed. This mode uses the same push as the centred one
        // but sets another alignment and keeps the direction.
        QTest::newRow("direction chooses") << int('2') << MVector(3, 4) << 30.0
                                           << MPoint(100 + 0.6 * push, 100 + 0.8 * push) << 33 << true;
        // Along the direction no half diagonal is needed: the anchor lies only 30 + 10 from the
        // point, at x = 100 - 40.
        QTest::newRow("along, '('") << int('(') << MVector(-2, 0) << 30.0 << MPoint(60, 100) << 128 << true;
        // A single point has no angle to fit the label into, so this mode behaves like the row
        // above. Distance 0 still leaves the gap of 10.
        QTest::newRow("along, '<' is no fit here") << int('<') << MVector(0, 1) << 0.0 << MPoint(100, 110) << 128
                                                   << true;
    }
    void placeLabelAtPoint()
    {
        QFETCH(int, mode);
        QFETCH(MVector, direction);
        QFETCH(double, distance);
        QFETCH(MPoint, anchor);
        QFETCH(int, alignment);
        QFETCH(bool, directed);
        // The template's alignment of 1 occurs in no expected result, so a placement that merely
        // copied it would fail.
        const MLabel templ = alignedLabel(1);
        QCOMPARE(templ.size().width, 200);
        QCOMPARE(templ.size().height, 100);
        MShape shape;
        MLabel* placed = shape.placeLabelAtPoint(templ, MPoint(100, 100), direction, distance, mode, " P Label ");
        QCOMPARE(shape.childAt(0), placed);
        // The shape receives a copy, which is what allows one template to serve several labels.
        QVERIFY(placed != &templ);
        QCOMPARE(placed->name(), CString("P Label"));
        QVERIFY2(closeTo(placed->anchor(), anchor, 1e-6), describe(placed->anchor()).data());
        QCOMPARE(placed->alignment(), alignment);
        QCOMPARE(placed->hasDirection(), directed);
        if (directed)
            QVERIFY(std::abs(placed->direction().angleTo(direction)) < 1e-9);
        // The caller's template is left as it was.
        QVERIFY(templ.anchor() == MPoint(-7, -7));
        QCOMPARE(templ.alignment(), 1);
        QCOMPARE(templ.name(), CString("Template"));
        QVERIFY(placed->content().isEqual(templ.content()));
    }

    void placeLabelAtVertex_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("inside");
        QTest::addColumn<MPoint>("anchor");
        QTest::addColumn<int>("alignment");
        const double r = std::sqrt(0.5);
        // For a distance of 20 the centred label goes 111.8 + 20 + 10 = 141.8 along the bisector.
        // The factor r = √0.5 turns such a length into equal steps in x and y.
        const double centred = sizedHalfDiagonal + 20 + 10;
        // Arms towards +x and +y from (100, 100); the bisector of the smaller angle points at 45 degrees.
        QTest::newRow("centred outside") << int('-') << 0 << MPoint(100 - r * centred, 100 - r * centred) << 68;
        QTest::newRow("centred inside") << int('-') << 1 << MPoint(100 + r * centred, 100 + r * centred) << 68;
        QTest::newRow("along outside") << int('(') << 0 << MPoint(100 - r * 30, 100 - r * 30) << 128;
        // In this mode the anchor is only 20 + 10 from the vertex, unlike in placeLabelAtPoint(),
        // where half the diagonal is added. The alignment of -1 is a marker that sends
        // placeLabelAtVertex() to its check by named flags.
        QTest::newRow("direction chooses, inside") << int('2') << 1 << MPoint(100 + r * 30, 100 + r * 30) << -1;
    }
    void placeLabelAtVertex()
    {
        QFETCH(int, mode);
        QFETCH(int, inside);
        QFETCH(MPoint, anchor);
        QFETCH(int, alignment);
        MShape shape;
        MLabel* placed = shape.placeLabelAtVertex(alignedLabel(), MPoint(900, 100), MPoint(100, 100),
                                                  MPoint(100, 700), 20, mode, "V", inside);
        QCOMPARE(shape.childAt(0), placed);
        QCOMPARE(placed->name(), CString("V"));
        QVERIFY2(closeTo(placed->anchor(), anchor, 1e-6), describe(placed->anchor()).data());
        if (alignment >= 0) {
            QCOMPARE(placed->alignment(), alignment);
        } else {
            // Inside, above right of the vertex: the label's bottom-left corner sits on the anchor.
            QCOMPARE(placed->alignment(), MLabel::AlignLeft | MLabel::AlignBottom);
        }
        // Only the centred mode leaves the label without a direction.
        QCOMPARE(placed->hasDirection(), mode != '-');
    }

    void placeLabelInAngleOnBisector_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("reflex");
        QTest::addColumn<int>("useArcRadius");
        QTest::addColumn<MPoint>("anchor");
        QTest::addColumn<int>("alignment");
        const double r = std::sqrt(0.5);
        // Arms towards +x and +y from the origin; distance 20.
        QTest::newRow("along, fixed 40") << int('(') << 0 << 0 << MPoint(r * 70, r * 70) << 128;
        // With the arc radius in use, 170 takes the place of 40, the radius that angle arcs get in
        // a right angle, so the label clears them: 170 + 20 + 10 = 200.
        QTest::newRow("along, arc radius") << int('(') << 0 << 1 << MPoint(r * 200, r * 200) << 128;
        // The bisector of the reflex side points the opposite way, so both coordinates change
        // sign.
        QTest::newRow("along, reflex side") << int('(') << 1 << 0 << MPoint(-r * 70, -r * 70) << 128;
        const double centred = sizedHalfDiagonal + 170 + 30;
        QTest::newRow("centred, arc radius") << int('-') << 0 << 1 << MPoint(r * centred, r * centred) << 68;
        // The label lies below and to the left of the vertex, so its top right corner is the one
        // that sits on the anchor.
        QTest::newRow("direction chooses, reflex")
            << int('2') << 1 << 0 << MPoint(-r * 70, -r * 70) << (MLabel::AlignRight | MLabel::AlignTop);
    }
    void placeLabelInAngleOnBisector()
    {
        QFETCH(int, mode);
        QFETCH(int, reflex);
        QFETCH(int, useArcRadius);
        QFETCH(MPoint, anchor);
        QFETCH(int, alignment);
        for (int form = 0; form < 2; ++form) {
            MShape shape;
            // The arms are given in clockwise order here, which must not change the bisector.
            const MPoint first(0, 600), vertex(0, 0), second(800, 0);
            MLabel* placed =
                form == 0 ? shape.placeLabelInAngle(alignedLabel(), first, vertex, second, 20, mode, "L", reflex,
                                                    useArcRadius)
                          : shape.placeLabelInAngle(alignedLabel(), MAngleSpec(first, vertex, second, reflex), 20, mode,
                                                    "L", useArcRadius);
            QCOMPARE(shape.childAt(0), placed);
            QCOMPARE(placed->name(), CString("L"));
            QVERIFY2(closeTo(placed->anchor(), anchor, 1e-6), describe(placed->anchor()).data());
            QCOMPARE(placed->alignment(), alignment);
        }
    }

    void placeLabelFittedInAngle_data()
    {
        QTest::addColumn<MPoint>("first");
        QTest::addColumn<MPoint>("second");
        QTest::addColumn<double>("distance");
        QTest::addColumn<MPoint>("anchor");
        // The 200 × 100 box in a right angle touches both arms with the corner at the vertex.
        QTest::newRow("first quadrant") << MPoint(900, 0) << MPoint(0, 500) << 0.0 << MPoint(100, 50);
        // The anchor is the centre of the box, half of 200 by 100 away from the arms, so in the
        // second quadrant only x changes sign.
        QTest::newRow("second quadrant") << MPoint(0, 500) << MPoint(-900, 0) << 0.0 << MPoint(-100, 50);
        const double away = std::sqrt(100.0 * 100.0 + 50.0 * 50.0);
        // The push follows the line from the vertex to the fitted centre, which is 111.8 long.
        // Both coordinates are stretched by 151.8 / 111.8, giving about (135.8, 67.9); the gap of
        // 10 used by the other modes is not added.
        QTest::newRow("pushed out") << MPoint(900, 0) << MPoint(0, 500) << 40.0
                                    << MPoint(100 * (away + 40) / away, 50 * (away + 40) / away);
    }
    void placeLabelFittedInAngle()
    {
        QFETCH(MPoint, first);
        QFETCH(MPoint, second);
        QFETCH(double, distance);
        QFETCH(MPoint, anchor);
        MShape shape;
        // The last argument asks for the arc radius, yet the fitted position does not include it.
        MLabel* placed = shape.placeLabelInAngle(alignedLabel(1), first, MPoint(0, 0), second, distance, '<', "F", 0, 1);
        QCOMPARE(placed->alignment(), 68);
        QVERIFY(!placed->hasDirection());
        QVERIFY2(closeTo(placed->anchor(), anchor, 0.5), describe(placed->anchor()).data());
    }

    void placeLabelInkInAngle_data()
    {
        QTest::addColumn<MPoint>("first");
        QTest::addColumn<MPoint>("second");
        QTest::addColumn<bool>("rightArm");
        QTest::newRow("first quadrant") << MPoint(2000, 0) << MPoint(0, 2000) << false;
        QTest::newRow("second quadrant") << MPoint(0, 2000) << MPoint(-2000, 0) << true;
    }
    void placeLabelInkInAngle()
    {
        // The painted text, not its layout box, lies 10 twips clear of both arms.
        QFETCH(MPoint, first);
        QFETCH(MPoint, second);
        QFETCH(bool, rightArm);
        MLabel number;
        // The unit is the degree sign written as its two UTF-8 bytes.
        numberWithUnitLabel(number, 47, "\xc2\xb0", 24, 0);
        MShape shape;
        MLabel* placed = shape.placeLabelInAngle(number, first, MPoint(0, 0), second, 0, 'A', "A", 0, 0);
        QCOMPARE(placed->alignment(), 68);
        const MIntRect ink = placedInk(*placed);
        QVERIFY(ink.right > ink.left && ink.top > ink.bottom);
        // The vertical arm is on the left of the text in the first quadrant and on its right in
        // the second. There x is negative, so the right edge is negated to give the clearance.
        const int side = rightArm ? -ink.right : ink.left;
        QVERIFY2(std::abs(side - 10) <= 1, qPrintable(QString::number(side)));
        QVERIFY2(std::abs(ink.bottom - 10) <= 1, qPrintable(QString::number(ink.bottom)));

        // Pushed out along the line from the vertex through the fitted centre.
        MLabel* further = shape.placeLabelInAngle(number, first, MPoint(0, 0), second, 100, 'A', "B", 0, 0);
        // The first label remains in the shape, so both anchors can be compared. The shift must be
        // about 100 long and point away from the vertex: y grows, and x moves further to the side
        // on which the label already lies.
        const MVector moved(placed->anchor(), further->anchor());
        QVERIFY(std::abs(moved.length() - 100) < 1.5);
        QVERIFY(moved.x * placed->anchor().x > 0 && moved.y > 0);
    }

    void angleMeasureLabel_data()
    {
        QTest::addColumn<MPoint>("second");
        QTest::addColumn<int>("reflex");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("bracketForRight");
        QTest::addColumn<double>("shown");   // 0: a bracket and no label
        // A value of 0 means that the angle is measured from the points, and a step of 0 means
        // that it is not rounded.
        QTest::newRow("right angle bracketed") << MPoint(0, 800) << 0 << 0.0 << 0.0 << 1 << 0.0;
        // The decision between bracket and label uses the rounded value and not the drawn arms:
        // 89.6 rounds to 90 with step 1, although the arms enclose only about 69 degrees.
        QTest::newRow("rounded to a right angle") << MPoint(300, 800) << 0 << 89.6 << 1.0 << 1 << 0.0;
        QTest::newRow("right angle without bracket") << MPoint(0, 800) << 0 << 0.0 << 0.0 << 0 << 90.0;
        // Without rounding the given 89.6 is no right angle, so a label appears even though the
        // arms are perpendicular.
        QTest::newRow("given value unrounded") << MPoint(0, 800) << 0 << 89.6 << 0.0 << 1 << 89.6;
        QTest::newRow("measured and rounded") << MPoint(800, 800) << 0 << 0.0 << 5.0 << 1 << 45.0;
        QTest::newRow("reflex measure") << MPoint(0, 800) << 1 << 0.0 << 0.0 << 1 << 270.0;
    }
    void angleMeasureLabel()
    {
        QFETCH(MPoint, second);
        QFETCH(int, reflex);
        QFETCH(double, value);
        QFETCH(double, step);
        QFETCH(int, bracketForRight);
        QFETCH(double, shown);
        const MAngleSpec angle(MPoint(800, 0), MPoint(0, 0), second, reflex);
        MShape shape;
        MLabel* label = shape.addAngleMeasureLabel(angle, value, step, bracketForRight);
        QCOMPARE(shape.childCount(), 1);
        if (shown == 0) {
            // A null result means that a bracket was added in place of a label, so callers have to
            // test the pointer before using it.
            QVERIFY(!label);
            auto* bracket = dynamic_cast<MShape*>(shape.childAt(0));
            QVERIFY(bracket);
            QCOMPARE(bracket->childCount(), 2);
            auto* stroke = dynamic_cast<MSimpleLineSegment*>(bracket->childAt(0));
            QVERIFY(stroke);
            // The colour value holds blue, green and red from high to low byte, so 0x0000FF is
            // red.
            QCOMPARE(stroke->style().colorBgr(), 0x0000FF);
            QCOMPARE(stroke->style().color().red(), 255);
            // The bracket gets an empty name here, and no leading blank remains in front of the
            // part's name.
            QCOMPARE(stroke->name(), CString("Part 1"));
            QVERIFY(closeTo(stroke->start(), MPoint(140, 0)));
            return;
        }
        QVERIFY(label);
        QCOMPARE(shape.childAt(0), label);
        MLabel expected;
        // The expected content is built with the same helper from the value to be shown, so the
        // test does not depend on how a number and its unit are laid out.
        numberWithUnitLabel(expected, shown, "\xc2\xb0", 9, 0);
        QVERIFY2(label->content().isEqual(expected.content()), label->content().toPlainText().data());
        QVERIFY(label->name().isEmpty());
        QCOMPARE(label->alignment(), 68);
        // Fitted into the angle meant and pushed 50 further out.
        const MIntSize size = label->size();
        const MPoint fitted = angleLabelPosition(angle.first, angle.vertex, angle.second, size.width, size.height,
                                                 reflex != 0);
        const MVector out = MVector(MPoint(0, 0), fitted).unit();
        // The exact position is checked only for the plain right angle. For the other rows it is
        // enough that the label lies between the arms.
        if (!reflex && second.x == 0) {
            QVERIFY2(closeTo(label->anchor(), fitted + out * 50, 0.5), describe(label->anchor()).data());
        } else {
            const double direction = MVector(MPoint(0, 0), label->anchor()).angle();
            // The reflex region runs clockwise from the x axis to the y axis, that is from 0 down
            // to -270 degrees. A direction above 90 is first lowered by 360 to fall into that
            // range; 135, for example, becomes -225.
            const double low = reflex ? -270 : 0;
            const double high = reflex ? 0 : MVector(MPoint(0, 0), second).angle();
            const double d = reflex && direction > 90 ? direction - 360 : direction;
            QVERIFY2(d > low && d < high, qPrintable(QString::number(direction)));
        }
    }
};

VELTO_TEST_CLASS(TstDecorations)
#include "tst_decorations.moc"
