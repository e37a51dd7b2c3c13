// Sphere, cylinder and cone: random tilts, tangent sides, measurement lines, labels and leaders.

#include "archivehelpers.h"
#include "figuretesthelpers.h"
#include "mathclasses.h"
#include "mbezierfigure.h"
#include "mcone.h"
#include "mcylinder.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "msimplebezierfigure.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msphere.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Gives null when the child at this index is of another class. The tests rely on fixed places:
// outline and ring at 0 and 1 in a sphere; base, top, left side and right side at 0 to 3 in a
// cylinder; base, left side and right side at 0 to 2 in a cone. Measurement lines are added behind
// these.
const MSimpleEllipse* ellipseChild(const MShape& shape, int index)
{
    return dynamic_cast<const MSimpleEllipse*>(shape.childAt(index));
}

const MLineSegment* segmentChild(const MShape& shape, int index)
{
    return dynamic_cast<const MLineSegment*>(shape.childAt(index));
}

// The pen code carries more than the dash style, so it is masked before the comparison. Colours
// hold red in the lowest byte, which makes 0x0000FF pure red.
bool isDashedRed(const MLineSegment* line)
{
    return line && line->segment() && (line->segment()->style().penCode() & PenStyleMask) == PenStyleDash &&
           line->segment()->style().colorBgr() == 0x0000FF;
}

// Signed side of p from the line through a and b (positive on the left).
double sideOfLine(const MPoint& a, const MPoint& b, const MPoint& p)
{
    // This is the cross product of b - a and p - a, so its size is the distance from the line
    // times the length of ab. For a = (0, 0), b = (10, 0) and p = (0, 3) it is 30, and 30 / 10
    // gives the distance 3.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// The whole outline of the ellipse, sampled along its four quarters, lies on one side of the line
// through a and b (within tolerance): the line touches it without crossing.
bool touchesOnly(const MSimpleEllipse& ellipse, const MPoint& a, const MPoint& b, double tolerance)
{
    // Both extremes start at 0, so least ends as the furthest reach to the right of the line
    // (negative) and most as the furthest reach to the left.
    double least = 0;
    double most = 0;
    // The two points must differ, or the division by this length below has no meaning.
    const double length = a.distanceTo(b);
    for (int q = 0; q < 4; ++q) {
        for (int k = 0; k <= 100; ++k) {
            const double t = k / 100.0;
            // Neighbouring quarters share an end point, so quarter q uses points 3q to 3q + 3, and
            // the last one reads points 9 to 12.
            const MPoint* p = &ellipse.points()[3 * q];
            const double u = 1 - t;
            // The cubic Bezier formula: the four weights add up to 1 for each t, with t = 0 giving
            // p[0] and t = 1 giving p[3].
            const MPoint s(u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
                           u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y);
            const double d = sideOfLine(a, b, s) / length;
            least = std::min(least, d);
            most = std::max(most, d);
        }
    }
    // One side must be empty up to the tolerance, and either side will do, so callers need not
    // care about the order of a and b.
    return least > -tolerance || most < tolerance;
}

} // namespace

// Outside randomTilt the solids under test are given non-zero tilts, so the expected sizes can be
// worked out by hand and no seed is needed. Measuring methods such as addDiameter add children to
// the solid they are called on, which is why tests that count children start from a fresh one.
class TstRoundSolids : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // A tilt of 0 draws one from 50 to 80 for each solid; a sphere's ring then is 0.17 to 0.64 of its
    // width high.
    void randomTilt()
    {
        for (unsigned seed = 1; seed <= 30; ++seed) {
            threadSrand(seed);
            const MSphere sphere(500, 0, CString("S"));
            QVERIFY(sphere.tilt() >= 50 && sphere.tilt() <= 80);
            const MSimpleEllipse* ring = ellipseChild(sphere, 1);
            // The ratio is the cosine of the tilt: cos 80 is about 0.174 and cos 50 about 0.643,
            // just inside the limits below.
            const double ratio = ring->height() / ring->width();
            QVERIFY2(ratio >= 0.17 && ratio <= 0.65, QByteArray::number(ratio));
            const MCylinder cylinder(800, 500, 0, CString("C"));
            QVERIFY(cylinder.tilt() >= 50 && cylinder.tilt() <= 80);
            const MCone cone(800, 500, 0, CString("K"));
            QVERIFY(cone.tilt() >= 50 && cone.tilt() <= 80);
        }
        // A given tilt must not use up a random number. After seeding with 4 again and building
        // the sphere, the next number drawn still has to be the first one of that sequence.
        threadSrand(4);
        const int expected = threadRand();
        threadSrand(4);
        const MSphere given(500, 60, CString("S"));
        QCOMPARE(threadRand(), expected);
        QCOMPARE(given.tilt(), 60.0);
    }

    void sphere()
    {
        const MSphere sphere(500, 90, CString("S"));
        QCOMPARE(childNames(sphere), QStringList({"S Outline", "S Ring"}));
        QCOMPARE(ellipseChild(sphere, 0)->width(), 1000.0);
        QCOMPARE(ellipseChild(sphere, 0)->height(), 1000.0);
        // At a tilt of 90 the ring is seen edge-on. The cosine of 90 degrees does not come out as
        // exactly 0 in floating point, hence a limit and not an equality.
        QVERIFY(ellipseChild(sphere, 1)->height() < 1e-9);
        QCOMPARE(ellipseChild(sphere, 1)->style().penCode() & PenStyleMask, int(PenStyleDash));
        QCOMPARE(ellipseChild(sphere, 1)->style().colorBgr(), 0x646464);

        MSphere tilted(500, 60, CString("S"));
        // 1000 * cos 60 = 500.
        QVERIFY(std::fabs(ellipseChild(tilted, 1)->height() - 500) < 1e-9);
        const MLineSegment* diameter = tilted.addDiameter(CString());
        const MLineSegment* radius = tilted.addRadius(CString("r"));
        // An empty name is replaced by one built from the solid's name, while a given name is
        // kept; the group's name follows from either.
        QCOMPARE(childNames(tilted), QStringList({"S Outline", "S Ring", "S Diameter Group", "r Group"}));
        COMPARE_POINT(diameter->startPoint(), MPoint(-500, 0));
        COMPARE_POINT(diameter->endPoint(), MPoint(500, 0));
        COMPARE_POINT(radius->startPoint(), MPoint(0, 0));
        QVERIFY(isDashedRed(diameter) && isDashedRed(radius));
    }

    // The top is the base moved up by the full height; the sides stand on the base's outline,
    // touching it, and mirror each other.
    void cylinder()
    {
        const MCylinder cylinder(1200, 500, 60, CString("C"));
        QCOMPARE(childNames(cylinder), QStringList({"C Base", "C Top", "C Left Side Group", "C Right Side Group"}));
        const MSimpleEllipse* base = ellipseChild(cylinder, 0);
        const MSimpleEllipse* top = ellipseChild(cylinder, 1);
        for (int i = 0; i < MSimpleEllipse::PointCount; ++i)
            COMPARE_POINT(top->pointAt(i), base->pointAt(i) + MVector(0, 1200));
        // 1000 * cos 60 = 500 is the height of a plainly foreshortened circle; the base may differ
        // from it by up to 5.
        QVERIFY(std::fabs(base->height() - 500) < 5);
        const MLineSegment* left = segmentChild(cylinder, 2);
        const MLineSegment* right = segmentChild(cylinder, 3);
        // The left side is drawn upwards and the right side downwards, so the points on the base
        // are the start of the left one and the end of the right one.
        const MPoint t = left->startPoint();
        COMPARE_POINT(left->endPoint(), t + MVector(0, 1200));
        COMPARE_POINT(right->startPoint(), MPoint(-t.x, t.y + 1200));
        COMPARE_POINT(right->endPoint(), MPoint(-t.x, t.y));
        QVERIFY2(t.x < -490 && t.y < 0 && t.y > -100, pointText(t));
        // The side itself is upright, but the line that must touch the base at t is a slightly
        // slanting one, towards a point at y = -2000 and 200 to the right of outline point 0.
        QVERIFY(touchesOnly(*base, t, MPoint(base->pointAt(0).x + 200, -2000), 0.5));
    }

    void facesTooClose_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<int>("tooClose");

        QTest::newRow("tall") << 1200.0 << 60.0 << 0;
        // At a tilt of 80 the base is about 1000 * cos 80 = 174 high, so a top moved up by 170
        // still overlaps it. In the row above, 1200 stands against about 500.
        QTest::newRow("flat") << 170.0 << 80.0 << 1;
    }

    void facesTooClose()
    {
        QFETCH(double, height);
        QFETCH(double, tilt);
        QFETCH(int, tooClose);
        QCOMPARE(MCylinder(height, 500, tilt, CString("C")).facesTooClose(), tooClose);
    }

    void cylinderMeasures()
    {
        MCylinder cylinder(1200, 500, 60, CString("C"));
        const MLineSegment* diameter = cylinder.addDiameter(CString());
        QCOMPARE(diameter->segment()->name().toQString(), QString("C Diameter"));
        // Points 0 and 6 are two quarters apart on the outline, so they are its opposite ends.
        COMPARE_POINT(diameter->startPoint(), ellipseChild(cylinder, 0)->pointAt(0));
        COMPARE_POINT(diameter->endPoint(), ellipseChild(cylinder, 0)->pointAt(6));
        const MLineSegment* radius = cylinder.addRadius(CString());
        COMPARE_POINT(radius->startPoint(), ellipseChild(cylinder, 0)->centre());
        QVERIFY(isDashedRed(radius));

        // A new cylinder for each side keeps the label count at 1 and shows that the flag picks
        // the side, child 2 or child 3.
        for (int rightFlag : {0, 1}) {
            MCylinder labelled(1200, 500, 60, CString("C"));
            labelled.labelHeight(MLabel("h", MPoint(), MLabel::AlignCentred), rightFlag, 0, '(');
            const MLineSegment* side = segmentChild(labelled, rightFlag ? 3 : 2);
            const QList<MLabel*> labels = MShape::labelList(side);
            QCOMPARE(int(labels.size()), 1);
            QCOMPARE(labels.first()->name().toQString(), QString("C Height Label"));
            // Outside the cylinder, beside the middle of the side.
            QVERIFY(std::fabs(labels.first()->anchor().x) > std::fabs(side->midpoint().x));
            QVERIFY(std::fabs(labels.first()->anchor().y - side->midpoint().y) < 1e-6);
        }
    }

    // The sides run from the base to the apex and back, touching the base.
    void cone()
    {
        const MCone cone(1600, 400, 65, CString("Cone"));
        QCOMPARE(childNames(cone), QStringList({"Cone Base", "Cone Left Side Group", "Cone Right Side Group"}));
        const double r = 65 * std::acos(-1.0) / 180;
        // The tilt raises the apex by sin 65 * 1600, about 1450, and brings it cos 65 * 1600,
        // about 676, nearer to the eye. Perspective then enlarges it by 9000 / (9000 - 676), about
        // 1.08, which puts the apex near y = 1568.
        const MPoint apex(0, std::sin(r) * 1600 * 9000 / (9000 - std::cos(r) * 1600));
        const MLineSegment* left = segmentChild(cone, 1);
        const MLineSegment* right = segmentChild(cone, 2);
        COMPARE_POINT(left->endPoint(), apex);
        COMPARE_POINT(right->startPoint(), apex);
        // The right side runs from the apex down, so its end is the point on the base; for the
        // left side that is the start.
        const MPoint t = right->endPoint();
        COMPARE_POINT(left->startPoint(), MPoint(-t.x, t.y));
        QVERIFY2(t.x > 300 && t.y > 0, pointText(t));
        QVERIFY(touchesOnly(*ellipseChild(cone, 0), apex, t, 0.5));
        QCOMPARE(cone.apexOverBase(), 0);
        // With a height of 20 the apex lies only about 18 above the centre, well inside a base
        // that reaches about 400 * cos 65 = 169 upwards.
        QCOMPARE(MCone(20, 400, 65, CString("Cone")).apexOverBase(), 1);
    }

    void coneMeasures_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("named");

        QTest::newRow("empty name") << QString() << QString("Cone Diameter");
        QTest::newRow("own name") << QString("d") << QString("d");
    }

    void coneMeasures()
    {
        QFETCH(QString, given);
        QFETCH(QString, named);
        MCone cone(1600, 400, 65, CString("Cone"));
        const MLineSegment* diameter = cone.addDiameter(CString(given));
        QCOMPARE(diameter->segment()->name().toQString(), named);
        QVERIFY(isDashedRed(diameter));
        // The returned pointer is the child itself, placed after the base and the two sides, so
        // changes made through it show in the cone.
        QVERIFY(cone.childAt(3) == diameter);
    }

    // From the base's centre to the apex, with a red bracket at the foot turned into the view.
    void coneAltitude()
    {
        MCone cone(1600, 400, 65, CString("Cone"));
        const MLineSegment* altitude = cone.addAltitude(1, 0.7, CString());
        QCOMPARE(altitude->segment()->name().toQString(), QString("Cone Altitude"));
        QVERIFY(isDashedRed(altitude));
        COMPARE_POINT(altitude->startPoint(), ellipseChild(cone, 0)->centre());
        COMPARE_POINT(altitude->endPoint(), segmentChild(cone, 1)->endPoint());
        // Base, two sides, altitude and bracket. With a first argument of 0, as for the plain cone
        // below, the bracket is left out and the count is 4.
        QCOMPARE(cone.childCount(), 5);
        const auto* bracket = dynamic_cast<const MShape*>(cone.childAt(4));
        QVERIFY(bracket);
        QCOMPARE(bracket->name().toQString(), QString("Cone Altitude Group Bracket"));
        const QList<MSimpleLineSegment*> arms = MShape::lineSegmentList(bracket);
        QCOMPARE(int(arms.size()), 2);
        // The corner lies above the foot and to its right; one arm runs along the altitude (upright).
        const MPoint corner = arms[0]->end();
        const MPoint foot = altitude->startPoint();
        QVERIFY2(corner.x > foot.x + 50 && corner.y > foot.y + 30, pointText(corner));
        // The first arm starts on the altitude and ends in the corner, so its start has the foot's
        // x.
        QVERIFY(std::fabs(arms[0]->start().x - foot.x) < 1);
        QCOMPARE(arms[0]->style().colorBgr(), 0x0000FF);

        MCone plain(1600, 400, 65, CString("Cone"));
        plain.addAltitude(0, 0.7, CString("h"));
        QCOMPARE(plain.childCount(), 4);
    }

    void slantSide()
    {
        MCone cone(1600, 400, 65, CString("Cone"));
        cone.labelSlantSide(MLabel("s", MPoint(), MLabel::AlignCentred));
        const MLineSegment* left = segmentChild(cone, 1);
        const QList<MLabel*> labels = MShape::labelList(left);
        QCOMPARE(int(labels.size()), 1);
        // The left side points from the base to the apex, so the left of its direction is the
        // outside of the cone.
        QCOMPARE(left->isPointOnLeft(labels.first()->anchor()), 1);
        QVERIFY(labels.first()->anchor().x < left->pointAt(0.4).x);
    }

    // A small label sits beside the radius inside the base (on the near side, below it); a large
    // one at the end of a leader whose arrow points at the middle of the radius.
    void radiusLabel()
    {
        // The tilt of 40 leaves the base open, about 2000 * cos 40 = 1532 from centre to near
        // edge, which is room enough for a one-letter label.
        MCone roomy(1600, 2000, 40, CString("Cone"));
        MLabel* inside = roomy.addRadiusLabel(MLabel("r", MPoint(), MLabel::AlignCentred));
        const MLineSegment* radius = segmentChild(roomy, 3);
        QVERIFY(inside && radius);
        QCOMPARE(MShape::labelList(radius).value(0), inside);
        QVERIFY(inside->anchor().y < radius->midpoint().y);
        QVERIFY(inside->anchor().y > ellipseChild(roomy, 0)->pointAt(9).y);

        // Here the near half of the base is only about 400 * cos 75 = 104 high, too little for the
        // long text.
        MCone narrow(1600, 400, 75, CString("Cone"));
        MLabel* outside = narrow.addRadiusLabel(MLabel("Radius of the base", MPoint(), MLabel::AlignCentred));
        QCOMPARE(narrow.childCount(), 5);
        const MLineSegment* r = segmentChild(narrow, 3);
        const auto* leader = dynamic_cast<const MBezierFigure*>(narrow.childAt(4));
        QVERIFY(leader && outside);
        // The label belongs to the leader and not to the radius, so code that looks for it has to
        // search the right child.
        QCOMPARE(MShape::labelList(leader).value(0), outside);
        QVERIFY(MShape::labelList(r).isEmpty());
        const MPoint tip = leader->curve()->pointAt(0);
        // Turning the radius direction by -90 points it down, so the tip stops 25 short of the
        // line. The next check allows 0.1 because the radius need not be exactly level.
        COMPARE_POINT(tip, r->midpoint() + r->direction().rotated(-90) * 25);
        QVERIFY(std::fabs(tip.y - (r->midpoint().y - 25)) < 0.1);
        // The arrowhead's tip is the start of the curve, and the curve leaves it downwards.
        bool arrowAtTip = false;
        // The arrowhead is looked for among the leader's children by class, so the test does not
        // depend on its place; one corner within 1e-6 of the tip is enough.
        for (MGeometryElement* child : leader->children()) {
            if (const auto* arrow = dynamic_cast<const MSimplePolygon*>(child)) {
                for (const MPoint& p : arrow->points())
                    arrowAtTip = arrowAtTip || near(p, tip, 1e-6);
            }
        }
        QVERIFY(arrowAtTip);
        QVERIFY(leader->curve()->pointAt(3).y < tip.y && leader->curve()->pointAt(3).x > tip.x);
        QVERIFY(outside->anchor().x > tip.x);
    }

    // A base of no size gives the tangent search nothing to compare: the sides start from a defined
    // point on the base.
    void degenerateBase()
    {
        const MCylinder cylinder(1000, 0, 60, CString("C"));
        COMPARE_POINT(segmentChild(cylinder, 2)->startPoint(), MPoint(0, 0));
        COMPARE_POINT(segmentChild(cylinder, 3)->endPoint(), MPoint(0, 0));
        const MCone cone(1000, 0, 60, CString("K"));
        QVERIFY(finite(segmentChild(cone, 2)->endPoint()));
        COMPARE_POINT(segmentChild(cone, 2)->endPoint(), MPoint(0, 0));
        // A flat cone has no tangent from inside its base: both sides still end on the outline.
        const MCone flat(0, 400, 60, CString("K"));
        // With a height of 0 the apex falls on the centre of the base, from where no line can
        // touch the outline; the point must still be a finite one.
        const MPoint t = segmentChild(flat, 2)->endPoint();
        QVERIFY(finite(t));
        QCOMPARE(flat.apexOverBase(), 1);
    }

    void copies()
    {
        MCone cone(1600, 400, 65, CString("Cone"));
        // Adding the altitude before copying makes the copy take over children that the
        // constructor did not create.
        cone.addAltitude(1, 0.7, CString());
        MCone copy(cone);
        QCOMPARE(copy.height(), 1600.0);
        QCOMPARE(copy.radius(), 400.0);
        QCOMPARE(copy.tilt(), 65.0);
        // Comparing the archived bytes covers whatever the solid writes, children included,
        // without naming the parts one by one.
        QCOMPARE(serializedBytes(copy), serializedBytes(cone));
        MCylinder cylinder(1200, 500, 60, CString("C"));
        QCOMPARE(serializedBytes(MCylinder(cylinder)), serializedBytes(cylinder));
        MSphere sphere(500, 60, CString("S"));
        MSphere assigned;
        assigned = sphere;
        QCOMPARE(serializedBytes(assigned), serializedBytes(sphere));
    }
};

VELTO_TEST_CLASS(TstRoundSolids)
#include "tst_roundsolids.moc"
