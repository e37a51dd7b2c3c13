/*
 * Tests a figure built around one line segment, to which arrows, ticks, marks, perpendiculars and
 * labels are added as further children. Child 0 is the base segment, and a field in the figure
 * points at it; queries and edits go through that field. Copying, assigning and loading replace
 * the children, so the tests check that the field follows them, or becomes null when child 0 is
 * missing or is no segment. Most decorations are checked on a segment of length 1000 along the x
 * axis, where positions are easy to work out. Two special cases run alongside: a figure without a
 * base segment, and one of length 0, whose direction is (0, 0).
 */
#include "archivehelpers.h"
#include "carchive.h"
#include "geometryhelpers.h"
#include "mathclasses.h"
#include "melementstyle.h"
#include "mexception.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mpointelement.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "notationfigures.h"
#include "testhelpers.h"
#include "figuretesthelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Gives the figure as the class factory makes it, with no children, which no constructor used here
// does. The caller owns it through the unique_ptr, and the static_cast holds because the record
// belongs to this very class.
std::unique_ptr<MLineSegment> factorySegment()
{
    return std::unique_ptr<MLineSegment>(static_cast<MLineSegment*>(MLineSegment::classRecord()->createObject()));
}

// Every point every polygon and segment of the tree holds is a number.
bool allPointsFinite(const MShape& shape)
{
    // Groups are entered recursively, and a nested line segment figure counts as one because it is
    // an MShape. Element types not named here, such as point elements, are passed over.
    for (MGeometryElement* child : shape.children()) {
        if (auto* sub = dynamic_cast<MShape*>(child)) {
            if (!allPointsFinite(*sub))
                return false;
        } else if (auto* polygon = dynamic_cast<MSimplePolygon*>(child)) {
            for (const MPoint& p : polygon->points())
                if (!finite(p))
                    return false;
        } else if (auto* segment = dynamic_cast<MSimpleLineSegment*>(child)) {
            if (!finite(segment->start()) || !finite(segment->end()))
                return false;
        } else if (auto* label = dynamic_cast<MLabel*>(child)) {
            if (!finite(label->anchor()))
                return false;
        }
    }
    return true;
}

// Returns null both when no element has the name and when it has another type. Tests use this to
// ask whether an optional part exists, so a wrong type looks the same as a missing part.
template <class T>
T* childNamed(MShape& shape, const char* name)
{
    return dynamic_cast<T*>(MShape::findByName(&shape, CString(name), 0));
}

} // namespace

class TstLineSegmentFigure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerMathClasses();
        // Asks for the class record once up front, before the tests that create objects from it or
        // load them from an archive.
        MLineSegment::classRecord();
    }

    void constructionAndRecord()
    {
        MLineSegment ab(MPoint(1, 2), MPoint(3, 4), CString("AB"));
        // The figure takes the given name with " Group" added, while the base segment keeps the
        // bare name. Names of later parts start from the figure's name, as in "AB Group Tick 1".
        QCOMPARE(ab.name().toQString(), QString("AB Group"));
        QCOMPARE(childNames(ab), QStringList{"AB"});
        // This identity is what the rest of the class relies on: the field and child 0 are one
        // object, not two equal ones.
        QVERIFY(ab.segment() == ab.childAt(0));
        COMPARE_POINT(ab.startPoint(), MPoint(1, 2));
        COMPARE_POINT(ab.endPoint(), MPoint(3, 4));
        QCOMPARE(ab.kindNoun().toQString(), QString("a line segment"));

        MLineSegment fromCoordinates(5, 6, 7, 8, CString("CD"));
        QCOMPARE(fromCoordinates.name().toQString(), QString("CD Group"));
        COMPARE_POINT(fromCoordinates.startPoint(), MPoint(5, 6));
        COMPARE_POINT(fromCoordinates.endPoint(), MPoint(7, 8));

        CRuntimeClass* record = MLineSegment::classRecord();
        QCOMPARE(record->className().toQString(), QString("MLineSegment"));
        QCOMPARE(record->baseClassName().toQString(), QString("MShape"));
        QCOMPARE(record->schema(), 1);
        QVERIFY(ab.runtimeClass() == record);
    }

    void queries_data()
    {
        QTest::addColumn<MPoint>("start");
        QTest::addColumn<MPoint>("end");
        QTest::addColumn<MPoint>("probe");
        QTest::addColumn<MVector>("direction");
        QTest::addColumn<double>("length");
        // Fraction 1.5 lies beyond the end, which shows that points are extrapolated and not
        // clamped to the segment.
        QTest::addColumn<MPoint>("atThreeHalves");
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("onLeft");

        // The direction is (300, 400) / 500 = (0.6, 0.8). For the probe (−400, 300) the cross
        // product is 0.6 · 300 + 0.8 · 400 = 500: its size is the distance, and its positive sign
        // means left.
        QTest::newRow("3-4-5, probe on the left") << MPoint(0, 0) << MPoint(300, 400) << MPoint(-400, 300)
                                                 << MVector(0.6, 0.8) << 500.0 << MPoint(450, 600) << 500.0 << 1;
        QTest::newRow("right to left, probe below is on the left")
            << MPoint(100, 0) << MPoint(-100, 0) << MPoint(0, -50) << MVector(-1, 0) << 200.0 << MPoint(-200, 0)
            << 50.0 << 1;
        // The probe lies past the end of the segment, yet the distance is 20. It is measured to
        // the endless line, not to the nearest point of the segment.
        QTest::newRow("probe on the right") << MPoint(0, 0) << MPoint(100, 0) << MPoint(500, -20) << MVector(1, 0)
                                           << 100.0 << MPoint(150, 0) << 20.0 << 0;
        // A point exactly on the line counts as not on the left, so the side test is strict.
        QTest::newRow("probe on the line beyond the end") << MPoint(0, 0) << MPoint(0, 10) << MPoint(0, 30)
                                                          << MVector(0, 1) << 10.0 << MPoint(0, 15) << 0.0 << 0;
        // A point segment has direction angle 0: (8, 9) lies above it, so on its left.
        QTest::newRow("length 0") << MPoint(5, 5) << MPoint(5, 5) << MPoint(8, 9) << MVector(0, 0) << 0.0
                                  << MPoint(5, 5) << 5.0 << 1;
    }

    // Direction, length, points along it, distance to its line and the side of a point.
    void queries()
    {
        QFETCH(MPoint, start);
        QFETCH(MPoint, end);
        QFETCH(MPoint, probe);
        QFETCH(MVector, direction);
        QFETCH(double, length);
        QFETCH(MPoint, atThreeHalves);
        QFETCH(double, distance);
        QFETCH(int, onLeft);

        const MLineSegment s(start, end, CString("S"));
        const MVector d = s.direction();
        QVERIFY(std::fabs(d.x - direction.x) < 1e-12 && std::fabs(d.y - direction.y) < 1e-12);
        QCOMPARE(s.length(), length);
        COMPARE_POINT(s.midpoint(), MPoint((start.x + end.x) / 2, (start.y + end.y) / 2));
        COMPARE_POINT(s.pointAt(1.5), atThreeHalves);
        // For a segment of length 0 there is no line to measure to, and the distance to the point
        // itself is expected: from (5, 5) to (8, 9) that is 5.
        QVERIFY(std::fabs(s.distanceToLine(probe) - distance) < 1e-9);
        QCOMPARE(s.isPointOnLeft(probe), onLeft);
    }

    void intersection_data()
    {
        QTest::addColumn<MPoint>("a1");
        QTest::addColumn<MPoint>("a2");
        QTest::addColumn<MPoint>("b1");
        QTest::addColumn<MPoint>("b2");
        QTest::addColumn<int>("crosses");
        QTest::addColumn<MPoint>("at");

        QTest::newRow("diagonals cross") << MPoint(0, 0) << MPoint(10, 10) << MPoint(0, 10) << MPoint(10, 0) << 1
                                         << MPoint(5, 5);
        QTest::newRow("touching ends count") << MPoint(0, 0) << MPoint(1, 1) << MPoint(1, 1) << MPoint(2, 0) << 1
                                             << MPoint(1, 1);
        // The lines y = x and y = 5 − x meet at (2.5, 2.5), which lies on neither segment. The
        // result is 0 because the segments are tested, not their lines.
        QTest::newRow("lines cross outside") << MPoint(0, 0) << MPoint(1, 1) << MPoint(5, 0) << MPoint(6, -1) << 0
                                             << MPoint();
        QTest::newRow("parallel") << MPoint(0, 0) << MPoint(10, 0) << MPoint(0, 5) << MPoint(10, 5) << 0 << MPoint();
    }

    void intersection()
    {
        QFETCH(MPoint, a1);
        QFETCH(MPoint, a2);
        QFETCH(MPoint, b1);
        QFETCH(MPoint, b2);
        QFETCH(int, crosses);
        QFETCH(MPoint, at);

        const MLineSegment a(a1, a2, CString("A"));
        const MLineSegment b(b1, b2, CString("B"));
        MPoint out;
        QCOMPARE(a.intersection(b, out), crosses);
        // The rows without a crossing carry only a placeholder point, so the position is compared
        // just for those that cross.
        if (crosses)
            COMPARE_POINT(out, at);

        // Without a primitive on either side there is no crossing and out stays as it was.
        auto empty = factorySegment();
        // Starts at a value other than the default, so that a write to the output would be
        // noticed. Both orders are tried because either side may lack its base segment.
        MPoint untouched(7, 7);
        QCOMPARE(a.intersection(*empty, untouched), 0);
        QCOMPARE(empty->intersection(a, untouched), 0);
        COMPARE_POINT(untouched, MPoint(7, 7));
    }

    void editing()
    {
        MLineSegment s(MPoint(0, 0), MPoint(30, 40), CString("S"));
        // The direction is (0.6, 0.8), so 50 more adds (30, 40) to the end. Extending the start by
        // 10 goes the opposite way, to (−6, −8).
        s.extendEnd(50);
        COMPARE_POINT(s.endPoint(), MPoint(60, 80));
        s.extendStart(10);
        COMPARE_POINT(s.startPoint(), MPoint(-6, -8));
        s.reverse();
        COMPARE_POINT(s.startPoint(), MPoint(60, 80));
        COMPARE_POINT(s.endPoint(), MPoint(-6, -8));
        s.setStartPoint(MPoint(1, 2));
        s.setEndPoint(MPoint(3, 4));
        // Read back from the base segment itself, to show that the setters change the child and
        // not a copy of the points.
        COMPARE_POINT(s.segment()->start(), MPoint(1, 2));
        COMPARE_POINT(s.segment()->end(), MPoint(3, 4));

        // A segment of length 0 has no direction to grow along.
        MLineSegment dot(MPoint(2, 2), MPoint(2, 2), CString("D"));
        dot.extendStart(10);
        dot.extendEnd(10);
        COMPARE_POINT(dot.startPoint(), MPoint(2, 2));
        COMPARE_POINT(dot.endPoint(), MPoint(2, 2));
    }

    // An object made by the class factory has no primitive: it answers zeros, adds no marks, and
    // labels are still placed as if the segment were the point (0, 0).
    void withoutPrimitive()
    {
        auto s = factorySegment();
        QVERIFY(s->segment() == nullptr);
        QCOMPARE(s->childCount(), 0);
        COMPARE_POINT(s->startPoint(), MPoint());
        COMPARE_POINT(s->endPoint(), MPoint());
        COMPARE_POINT(s->midpoint(), MPoint());
        COMPARE_POINT(s->pointAt(0.3), MPoint());
        QCOMPARE(s->direction().x, 0.0);
        QCOMPARE(s->direction().y, 0.0);
        QCOMPARE(s->length(), 0.0);
        // Unlike a segment of length 0, a missing one answers 0 for any point, not the distance 5
        // from the origin.
        QCOMPARE(s->distanceToLine(MPoint(3, 4)), 0.0);
        QCOMPARE(s->isPointOnLeft(MPoint(3, 4)), 0);

        // The setters must not create a base segment. They and the calls after them leave the
        // child count at 0, which is checked below.
        s->setStartPoint(MPoint(1, 1));
        s->setEndPoint(MPoint(2, 2));
        s->reverse();
        s->extendStart(5);
        s->extendEnd(5);
        QVERIFY(s->addArrowAtStart(1, 1) == nullptr);
        QVERIFY(s->addArrowAtEnd(1, 1) == nullptr);
        QVERIFY(s->addArrows(1, 0) == nullptr);
        s->addTicks(2, 0.5, 1, 0);
        s->addMarks(2, 0.5, 1);
        QVERIFY(s->addPerpendicular(300, 300, 0.5, 1, CString("P")) == nullptr);
        QVERIFY(s->dropPerpendicular(MPoint(10, -10), 1, CString("h"), 1) == nullptr);
        QCOMPARE(s->childCount(), 0);

        const MLabel text("x", MPoint(), MLabel::AlignCentred);
        // The direction is (0, 0), so the distance of 20 is multiplied by a zero normal and the
        // label lands on the origin. The last argument also asks for a dot, which becomes the
        // child in front of the label.
        MLabel* label = s->addLabel(text, 1, 0.5, 20, '(', CString(), 1);
        QVERIFY(label);
        COMPARE_POINT(label->anchor(), MPoint());
        MLabel* start = s->addStartLabel(text, '-', CString("Start"));
        COMPARE_POINT(start->anchor(), MPoint());
        QVERIFY(s->addLengthLabel(1, 0, 1, 1));
        // The first entry is the unnamed dot. The figure has no name either, so the default label
        // name comes out as "Group Label" without a leading space.
        QCOMPARE(childNames(*s), (QStringList{"", "Group Label", "Start", "Group Label"}));
    }

    void arrows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pullIn");
        QTest::addColumn<double>("startX");
        QTest::addColumn<double>("endX");
        QTest::addColumn<double>("startTipX");
        QTest::addColumn<double>("endTipX");

        QTest::newRow("width 10") << 10 << 0 << 0.0 << 1000.0 << -17.5 << 1017.5;
        QTest::newRow("width 10 pulled in") << 10 << 1 << 35.5 << 964.5 << 18.0 << 982.0;
        // The line is pulled back by 18 plus the tip's reach of 1.75 · 20 = 35, so it ends at 1000
        // − 53 = 947. Adding the reach gives 982, the same tip as for width 10.
        QTest::newRow("width 20 pulled in") << 20 << 1 << 53.0 << 947.0 << 18.0 << 982.0;
        QTest::newRow("width 0") << 0 << 0 << 0.0 << 1000.0 << 0.0 << 1000.0;
    }

    // The tip lies 1.75·width beyond each end; pulled in, the line stops short and the tip lies 18
    // inside the old end.
    void arrows()
    {
        QFETCH(int, width);
        QFETCH(int, pullIn);
        QFETCH(double, startX);
        QFETCH(double, endX);
        QFETCH(double, startTipX);
        QFETCH(double, endTipX);

        MLineSegment s(MPoint(0, 0), MPoint(1000, 0), CString("AB"));
        // The width is set before the arrows are added because both the tip position and the
        // pull-back are worked out from it. The arrows are not moved by later changes made here.
        s.segment()->style().setWidth(width);
        // The figure adds the start arrow first and returns the end arrow, so the start arrow has
        // to be fetched as child 1.
        MSimplePolygon* endArrow = s.addArrows(1, pullIn);

        COMPARE_POINT(s.startPoint(), MPoint(startX, 0));
        COMPARE_POINT(s.endPoint(), MPoint(endX, 0));
        QCOMPARE(childNames(s), (QStringList{"AB", "AB Group Point 1 Arrow", "AB Group Point 2 Arrow"}));
        auto* startArrow = dynamic_cast<MSimplePolygon*>(s.childAt(1));
        QVERIFY(startArrow);
        QVERIFY(endArrow == s.childAt(2));
        COMPARE_POINT(startArrow->points().first(), MPoint(startTipX, 0));
        COMPARE_POINT(endArrow->points().first(), MPoint(endTipX, 0));
        // Each head points outward: its notch lies 64 behind the tip.
        COMPARE_POINT(startArrow->points().at(3), MPoint(startTipX + 64, 0));
        COMPARE_POINT(endArrow->points().at(3), MPoint(endTipX - 64, 0));
    }

    void arrowsOnSingleEnd()
    {
        MLineSegment s(MPoint(0, 0), MPoint(0, 500), CString("R"));
        // Size 2 doubles the head, so the notch lies 128 behind the tip instead of 64. The end
        // still stops at 500 − 35.5 = 464.5 and the tip is at 482, as for size 1 with width 10.
        MSimplePolygon* arrow = s.addArrowAtEnd(2, 1);
        QCOMPARE(s.childCount(), 2);
        COMPARE_POINT(s.startPoint(), MPoint(0, 0));
        COMPARE_POINT(s.endPoint(), MPoint(0, 464.5));
        COMPARE_POINT(arrow->points().first(), MPoint(0, 482));
        COMPARE_POINT(arrow->points().at(3), MPoint(0, 482 - 128));
        QCOMPARE(arrow->name().toQString(), QString("R Group Point 2 Arrow"));
    }

    void ticks_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<MVector>("direction");
        QTest::addColumn<QList<MPoint>>("centres");
        QTest::addColumn<MPoint>("firstEnd");   // start of the first tick

        QTest::newRow("none") << 0 << 0.5 << MVector() << QList<MPoint>{} << MPoint();
        QTest::newRow("one at a quarter") << 1 << 0.25 << MVector() << QList<MPoint>{MPoint(250, 0)}
                                          << MPoint(250, 65);
        // Ticks are 70 apart and centred on the chosen point: two stand at 500 ± 35, three at 500
        // and 500 ± 70. Each is 130 long, so its first end lies 65 to the left of the direction,
        // here at y = 65.
        QTest::newRow("two around the middle")
            << 2 << 0.5 << MVector() << QList<MPoint>{MPoint(465, 0), MPoint(535, 0)} << MPoint(465, 65);
        QTest::newRow("three around the middle") << 3 << 0.5 << MVector()
                                                 << QList<MPoint>{MPoint(430, 0), MPoint(500, 0), MPoint(570, 0)}
                                                 << MPoint(430, 65);
        // A given direction turns the ticks but not their spacing along the segment.
        QTest::newRow("given direction") << 2 << 0.5 << MVector(0, 1)
                                         << QList<MPoint>{MPoint(465, 0), MPoint(535, 0)} << MPoint(400, 0);
    }

    void ticks()
    {
        QFETCH(int, count);
        QFETCH(double, fraction);
        QFETCH(MVector, direction);
        QFETCH(QList<MPoint>, centres);
        QFETCH(MPoint, firstEnd);

        MLineSegment s(MPoint(0, 0), MPoint(1000, 0), CString("AB"));
        s.addTicks(count, fraction, 1, 0x00FF00, direction);
        // The base segment is child 0, so tick i is child i + 1. The names count from 1 as well.
        QCOMPARE(s.childCount(), 1 + centres.count());
        for (int i = 0; i < centres.count(); ++i) {
            auto* tick = dynamic_cast<MSimpleLineSegment*>(s.childAt(i + 1));
            QVERIFY(tick);
            QCOMPARE(tick->name().toQString(), QString("AB Group Tick %1").arg(i + 1));
            COMPARE_POINT(tick->midpoint(), centres.at(i));
            QCOMPARE(tick->length(), 130.0);
            QCOMPARE(tick->style().colorBgr(), 0x00FF00);
            QCOMPARE(tick->style().color().alpha(), 255);
        }
        // The row without ticks has no child 1 to read.
        if (!centres.isEmpty())
            COMPARE_POINT(static_cast<MSimpleLineSegment*>(s.childAt(1))->start(), firstEnd);
    }

    void marks_data()
    {
        QTest::addColumn<MPoint>("start");
        QTest::addColumn<MPoint>("end");
        QTest::addColumn<int>("count");
        QTest::addColumn<MVector>("direction");
        QTest::addColumn<QList<MPoint>>("tips");
        QTest::addColumn<MVector>("pointing");

        QTest::newRow("none") << MPoint(0, 0) << MPoint(1000, 0) << 0 << MVector() << QList<MPoint>{}
                              << MVector(1, 0);
        QTest::newRow("one") << MPoint(0, 0) << MPoint(1000, 0) << 1 << MVector() << QList<MPoint>{MPoint(528.75, 0)}
                             << MVector(1, 0);
        // Marks are 115 apart, so two are centred at 442.5 and 557.5. The tip reaches 28.75 past
        // each centre, which gives 471.25 and 586.25.
        QTest::newRow("two") << MPoint(0, 0) << MPoint(1000, 0) << 2 << MVector()
                             << QList<MPoint>{MPoint(471.25, 0), MPoint(586.25, 0)} << MVector(1, 0);
        QTest::newRow("right to left flips to +x")
            << MPoint(1000, 0) << MPoint(0, 0) << 1 << MVector() << QList<MPoint>{MPoint(528.75, 0)}
            << MVector(1, 0);
        QTest::newRow("downward flips upward") << MPoint(0, 1000) << MPoint(0, 0) << 1 << MVector()
                                               << QList<MPoint>{MPoint(0, 528.75)} << MVector(0, 1);
        QTest::newRow("upward stays") << MPoint(0, 0) << MPoint(0, 1000) << 1 << MVector()
                                      << QList<MPoint>{MPoint(0, 528.75)} << MVector(0, 1);
        // A given direction is not normalised: its length scales the spacing, and it is not flipped.
        QTest::newRow("given direction of length 2")
            << MPoint(0, 0) << MPoint(1000, 0) << 2 << MVector(-2, 0)
            << QList<MPoint>{MPoint(557.5, 0), MPoint(327.5, 0)} << MVector(-1, 0);
    }

    void marks()
    {
        QFETCH(MPoint, start);
        QFETCH(MPoint, end);
        QFETCH(int, count);
        QFETCH(MVector, direction);
        QFETCH(QList<MPoint>, tips);
        QFETCH(MVector, pointing);

        MLineSegment s(start, end, CString("m"));
        s.addMarks(count, 0.5, 1, direction, 0x0000FF);
        QCOMPARE(s.childCount(), 1 + tips.count());
        for (int i = 0; i < tips.count(); ++i) {
            auto* mark = dynamic_cast<MSimplePolygon*>(s.childAt(i + 1));
            QVERIFY(mark);
            QCOMPARE(mark->name().toQString(), QString("m Group Mark %1").arg(i + 1));
            QCOMPARE(mark->style().colorBgr(), 0x0000FF);
            COMPARE_POINT(mark->points().first(), tips.at(i));
            // The two back corners lie behind the tip, against the pointing direction.
            const MPoint& p1 = mark->points().at(1);
            const MPoint& p2 = mark->points().at(2);
            // Leads from the tip to the middle of the back edge. Its dot product with the pointing
            // direction must be below −50, which proves both that the mark is not reversed and
            // that it is of real length.
            const MVector tipToBack(mark->points().first(), MPoint((p1.x + p2.x) / 2, (p1.y + p2.y) / 2));
            QVERIFY(tipToBack.x * pointing.x + tipToBack.y * pointing.y < -50);
        }
    }

    // Length 0: the direction is (0, 0), so marks pile up on C and nothing becomes NaN.
    void zeroLengthDecorations()
    {
        // Both ends coincide, so finding the direction by dividing by the length would give NaN.
        // The coordinates are not 0, so parts that fell back to the origin would be noticed.
        MLineSegment s(MPoint(40, 60), MPoint(40, 60), CString("Z"));
        s.addArrows(1, 1);
        s.addTicks(3, 0.5, 1, 0);
        s.addMarks(2, 0.5, 1);
        s.addPerpendicular(300, 100, 0.5, 1, CString("P"));
        s.dropPerpendicular(MPoint(100, 100), 1, CString("h"), 1);
        s.addLabel(MLabel("x", MPoint(), MLabel::AlignCentred), 1, 0.5, 10, '(', CString(), 1);
        s.addStartLabel(MLabel("y", MPoint(), MLabel::AlignCentred), '2', CString("Y"));
        s.addLengthLabel(0, 0, 1, 1);
        // NaN in one child would not stop the later calls, so the whole tree is searched after the
        // decorations have been added.
        QVERIFY(allPointsFinite(s));
        // Pulled-in arrows normally move the ends. With a zero direction the move is zero, so the
        // base stays where it was.
        COMPARE_POINT(s.startPoint(), MPoint(40, 60));
        COMPARE_POINT(s.endPoint(), MPoint(40, 60));
        for (const char* tick : {"Z Group Tick 1", "Z Group Tick 2", "Z Group Tick 3"})
            COMPARE_POINT(childNamed<MSimpleLineSegment>(s, tick)->midpoint(), MPoint(40, 60));
        COMPARE_POINT(childNamed<MSimplePolygon>(s, "Z Group Mark 2")->points().first(), MPoint(40, 60));
    }

    void perpendicular_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("withBracket");
        QTest::addColumn<bool>("bracket");
        QTest::addColumn<MPoint>("corner");

        // Whether a bracket is drawn depends on the longer arm: 200 and 210 are too short for it,
        // while 300 is enough.
        QTest::newRow("both 200: no arm long enough") << 200.0 << 200.0 << 0.5 << 1 << false << MPoint();
        // The bracket is 140 wide and stands at the foot (500, 0). It goes towards the start, 500
        // − 140 = 360, and onto the longer arm, here the left one, so its corner is at (360, 140).
        QTest::newRow("left arm, reference start") << 300.0 << 100.0 << 0.5 << 1 << true << MPoint(360, 140);
        QTest::newRow("right arm, reference start") << 100.0 << 300.0 << 0.5 << 1 << true << MPoint(360, -140);
        QTest::newRow("equal long arms take the left") << 300.0 << 300.0 << 0.5 << 1 << true << MPoint(360, 140);
        // Below one half there is more room towards the end, so the bracket turns that way: the
        // foot is at 250 and the corner at 250 + 140 = 390.
        QTest::newRow("reference end below one half") << 300.0 << 0.0 << 0.25 << 1 << true << MPoint(390, 140);
        QTest::newRow("longer right arm too short") << 100.0 << 210.0 << 0.5 << 1 << false << MPoint();
        QTest::newRow("no bracket asked") << 300.0 << 300.0 << 0.5 << 0 << false << MPoint();
    }

    void perpendicular()
    {
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(double, fraction);
        QFETCH(int, withBracket);
        QFETCH(bool, bracket);
        QFETCH(MPoint, corner);

        MLineSegment s(MPoint(0, 0), MPoint(1000, 0), CString("AB"));
        MLineSegment* p = s.addPerpendicular(left, right, fraction, withBracket, CString("P"));
        QVERIFY(p);
        QVERIFY(p == s.childAt(1));
        QCOMPARE(p->name().toQString(), QString("P Group"));
        const double x = 1000 * fraction;
        // The perpendicular runs from right to left of the base: it starts at the right arm's end,
        // below the line here, and ends at the left arm's.
        COMPARE_POINT(p->startPoint(), MPoint(x, -right));
        COMPARE_POINT(p->endPoint(), MPoint(x, left));

        auto* bracketShape = childNamed<MShape>(s, "P Right Angle Bracket");
        // Compares presence with what the row expects, so that a bracket that should not be there
        // fails as well as a missing one.
        QCOMPARE(bracketShape != nullptr, bracket);
        QCOMPARE(s.childCount(), bracket ? 3 : 2);
        if (bracket) {
            QVERIFY(bracketShape == s.childAt(2));
            QCOMPARE(bracketShape->style().colorBgr(), 0);
            // The end of the bracket's first part is its outer corner, so this single point fixes
            // the side, the direction and the size.
            auto* part1 = childNamed<MSimpleLineSegment>(*bracketShape, "P Right Angle Bracket Part 1");
            QVERIFY(part1);
            COMPARE_POINT(part1->end(), corner);
        }
    }

    void altitude_data()
    {
        QTest::addColumn<MPoint>("from");
        QTest::addColumn<int>("withBracket");
        QTest::addColumn<MPoint>("foot");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<MPoint>("extensionEnd");   // of the base extension, when there is one
        QTest::addColumn<MPoint>("corner");         // of the bracket, when there is one

        // Names in the order the parts are added. The base extension appears only when the foot
        // lies outside the base, and the bracket only when asked for.
        const QStringList all{"AB", "h Group", "h Right Angle Bracket", "h Base Extension Group"};
        // Base from (0, 0) to (1000, 0); the right side lies below it.
        QTest::newRow("foot within, nearer the start: arm to the end")
            << MPoint(300, -200) << 1 << MPoint(300, 0) << QStringList{"AB", "h Group", "h Right Angle Bracket"}
            << MPoint() << MPoint(440, -140);
        QTest::newRow("foot within, nearer the end: arm to the start")
            << MPoint(800, -200) << 1 << MPoint(800, 0) << QStringList{"AB", "h Group", "h Right Angle Bracket"}
            << MPoint() << MPoint(660, -140);
        // The gap of 100 between the end and the foot is too short for a bracket arm of 140, so
        // the arm points outward, to 1240. The extension runs 210 past the foot, to 1310, and so
        // lies under the arm.
        QTest::newRow("100 beyond the end: arm outward") << MPoint(1100, -300) << 1 << MPoint(1100, 0) << all
                                                         << MPoint(1310, 0) << MPoint(1240, -140);
        // A gap of 200 has room for the arm, so it points back towards the base: 1200 − 140 =
        // 1060. The extension still goes 210 past the foot, to 1410.
        QTest::newRow("200 beyond the end: arm back to the end") << MPoint(1200, -300) << 1 << MPoint(1200, 0)
                                                                 << all << MPoint(1410, 0) << MPoint(1060, -140);
        QTest::newRow("100 before the start: arm outward") << MPoint(-100, -300) << 1 << MPoint(-100, 0) << all
                                                           << MPoint(-310, 0) << MPoint(-240, -140);
        QTest::newRow("200 before the start: arm back to the start")
            << MPoint(-200, -300) << 1 << MPoint(-200, 0) << all << MPoint(-410, 0) << MPoint(-60, -140);
        QTest::newRow("beyond the end without bracket")
            << MPoint(1100, -300) << 0 << MPoint(1100, 0) << QStringList{"AB", "h Group", "h Base Extension Group"}
            << MPoint(1310, 0) << MPoint();
        QTest::newRow("within without bracket") << MPoint(500, -50) << 0 << MPoint(500, 0)
                                                << QStringList{"AB", "h Group"} << MPoint() << MPoint();
        // A point on the left is carried away from the line, to twice its distance; that far from
        // both ends the foot counts as outside, before the start.
        const double l = std::hypot(500.0, 600.0);
        // The extension runs from the start through the foot and 210 further. With l ≈ 781.0 the
        // factor is about 1.269, which puts its end near (634.4, 761.3).
        const double k = (l + 210) / l;
        QTest::newRow("point on the left") << MPoint(500, 300) << 0 << MPoint(500, 600)
                                           << QStringList{"AB", "h Group", "h Base Extension Group"}
                                           << MPoint(500 * k, 600 * k) << MPoint();
    }

    void altitude()
    {
        QFETCH(MPoint, from);
        QFETCH(int, withBracket);
        QFETCH(MPoint, foot);
        QFETCH(QStringList, names);
        QFETCH(MPoint, extensionEnd);
        QFETCH(MPoint, corner);

        MLineSegment s(MPoint(0, 0), MPoint(1000, 0), CString("AB"));
        // Returns the new perpendicular, which is child 1, directly after the base. The bracket
        // and the extension follow it.
        MLineSegment* h = s.dropPerpendicular(from, withBracket, CString("h"), 1);
        QVERIFY(h);
        QVERIFY(h == s.childAt(1));
        QCOMPARE(childNames(s), names);
        COMPARE_POINT(h->startPoint(), from);
        COMPARE_POINT(h->endPoint(), foot);
        // The base itself is untouched.
        COMPARE_POINT(s.startPoint(), MPoint(0, 0));
        COMPARE_POINT(s.endPoint(), MPoint(1000, 0));

        const MElementStyle dashedRed(0x0000FF, 10, 0x1101);
        // The style must be on the group and on its inner segment; checking one would not show
        // that the other was set.
        QVERIFY(h->style() == dashedRed);
        QVERIFY(h->segment()->style() == dashedRed);

        if (auto* extension = childNamed<MLineSegment>(s, "h Base Extension Group")) {
            QVERIFY(extension->segment()->style() == dashedRed);
            COMPARE_POINT(extension->endPoint(), extensionEnd);
            // The extension may start at either end of the base, so both are accepted here. The
            // end point compared above tells which way it runs.
            QVERIFY(extension->startPoint() == MPoint(0, 0) || extension->startPoint() == MPoint(1000, 0));
        }
        if (auto* bracket = childNamed<MShape>(s, "h Right Angle Bracket")) {
            QCOMPARE(bracket->style().colorBgr(), 0x0000FF);
            COMPARE_POINT(childNamed<MSimpleLineSegment>(*bracket, "h Right Angle Bracket Part 1")->end(), corner);
        }
    }

    void altitudeBracketSize()
    {
        MLineSegment s(MPoint(0, 0), MPoint(1000, 0), CString("AB"));
        // The last argument scales the bracket: size 2 makes it 2 · 140 = 280 wide. From the foot
        // at (300, 0) the corner is then (300 + 280, −280).
        s.dropPerpendicular(MPoint(300, -500), 1, CString("h"), 2);
        auto* bracket = childNamed<MShape>(s, "h Right Angle Bracket");
        QVERIFY(bracket);
        COMPARE_POINT(childNamed<MSimpleLineSegment>(*bracket, "h Right Angle Bracket Part 1")->end(),
                      MPoint(580, -280));
    }

    void labels_data()
    {
        QTest::addColumn<int>("leftSide");
        QTest::addColumn<int>("placement");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("withDot");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<MVector>("normal");

        // Segment from (0, 0) to (0, 1000): its left side is −x.
        QTest::newRow("centred, left") << 1 << int('-') << QString() << 0 << "S Group Label" << MVector(-1, 0);
        QTest::newRow("by direction, right") << 0 << int('2') << QString("Mine") << 0 << "Mine" << MVector(1, 0);
        // Asking for a dot adds a child before the label, so the label is not at a fixed index. It
        // is looked up as the last child.
        QTest::newRow("along, left, with dot") << 1 << int('(') << QString() << 1 << "S Group Label" << MVector(-1, 0);
        QTest::newRow("other placement, right") << 0 << int('x') << QString("L") << 0 << "L" << MVector(1, 0);
    }

    void labels()
    {
        QFETCH(int, leftSide);
        QFETCH(int, placement);
        QFETCH(QString, name);
        QFETCH(int, withDot);
        QFETCH(QString, expectedName);
        QFETCH(MVector, normal);

        MLineSegment s(MPoint(0, 0), MPoint(0, 1000), CString("S"));
        // The template has its own anchor, alignment and name, so anything taken over by mistake
        // would show in the new label.
        const MLabel text("AB", MPoint(5, 5), MLabel::AlignLeft, CString("template"));
        MLabel* label = s.addLabel(text, leftSide, 0.25, 30, placement, CString(name.toUtf8().constData()), withDot);

        // The figure adds a copy. The caller's template must keep its name and can be used again.
        QVERIFY(label != &text);
        QCOMPARE(text.name().toQString(), QString("template"));
        QVERIFY(label == s.childAt(s.childCount() - 1));
        QCOMPARE(s.childCount(), withDot ? 3 : 2);
        QCOMPARE(label->name().toQString(), expectedName);
        if (withDot) {
            auto* dot = dynamic_cast<MPointElement*>(s.childAt(1));
            QVERIFY(dot);
            QVERIFY(dot->name().isEmpty());
            COMPARE_POINT(dot->point(), MPoint(0, 250));
        }

        // Fraction 0.25 of a length of 1000. The dot sits exactly here, and the label is pushed
        // away from here along the normal.
        const MPoint at(0, 250);
        if (placement == '-') {
            const MIntSize size = text.size();
            // A centred label needs half its diagonal as clearance, since its middle is at the
            // anchor and it could reach that far in any direction. The gap of 30 comes on top.
            const double offset = halfDiagonal(size.width, size.height) + 30;
            COMPARE_POINT(label->anchor(), MPoint(at.x + normal.x * offset, at.y + normal.y * offset));
            QCOMPARE(label->alignment(), int(MLabel::AlignCentred));
            QVERIFY(!label->hasDirection());
        } else {
            // Here the distance is 30 plus a fixed 50, whatever the label's size, because the
            // direction places the label on the far side of the anchor.
            COMPARE_POINT(label->anchor(), MPoint(at.x + normal.x * 80, at.y + normal.y * 80));
            QVERIFY(std::fabs(label->direction().x - normal.x) < 1e-12);
            QVERIFY(std::fabs(label->direction().y - normal.y) < 1e-12);
            // With '2' the direction picks one of the side codes; the other placements in these
            // rows, '(' and 'x', switch to along mode.
            if (placement != '2')
                QCOMPARE(label->alignment(), int(MLabel::AlignAlong));
            else
                QVERIFY(label->alignment() != int(MLabel::AlignAlong));
        }
    }

    void startLabel_data()
    {
        QTest::addColumn<int>("placement");
        QTest::addColumn<bool>("pastHalfDiagonal");

        QTest::newRow("centred") << int('-') << true;
        QTest::newRow("by direction") << int('2') << true;
        QTest::newRow("along") << int('(') << false;
    }

    // The label sits beyond the start, away from the end.
    void startLabel()
    {
        QFETCH(int, placement);
        QFETCH(bool, pastHalfDiagonal);

        MLineSegment s(MPoint(100, 100), MPoint(400, 500), CString("S"));
        const MLabel text("x", MPoint(), MLabel::AlignCentred);
        // The spaces around the name are expected to be trimmed, as the next check shows.
        MLabel* label = s.addStartLabel(text, placement, CString(" Start "));
        QCOMPARE(label->name().toQString(), QString("Start"));
        const MIntSize size = text.size();
        // Unlike the side labels, placement '2' adds the half diagonal here too, and no placement
        // gets the fixed 50. For '(' the offset is just 10, so the anchor is (94, 92).
        const double offset = pastHalfDiagonal ? halfDiagonal(size.width, size.height) + 10 : 10;
        COMPARE_POINT(label->anchor(), MPoint(100 - 0.6 * offset, 100 - 0.8 * offset));
        if (placement == '-') {
            QCOMPARE(label->alignment(), int(MLabel::AlignCentred));
        } else {
            // The direction points from the end to the start, the negative of (300, 400) / 500, so
            // the label grows away from the segment.
            QVERIFY(std::fabs(label->direction().x + 0.6) < 1e-12);
            QVERIFY(std::fabs(label->direction().y + 0.8) < 1e-12);
        }
        if (placement == '(')
            QCOMPARE(label->alignment(), int(MLabel::AlignAlong));
    }

    void lengthLabel_data()
    {
        // A given length of 0 or below means that the segment is measured. The result is then
        // divided by the scale and rounded to a multiple of the step.
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("shown");

        // The segment is 500 long.
        QTest::newRow("measured, scale 100") << 0.0 << 0.5 << 100.0 << 5.0;
        QTest::newRow("measured, scale 0 means none") << 0.0 << 1.0 << 0.0 << 500.0;
        // 500 / 30 ≈ 16.7 rounds to 17, and 17 · 30 = 510. Rounding is to a multiple of the step,
        // not to a number of decimals.
        QTest::newRow("measured, rounded to a multiple of 30") << -1.0 << 30.0 << 1.0 << 510.0;
        QTest::newRow("given length rounded") << 12.34 << 0.1 << 1.0 << 12.3;
        QTest::newRow("halves away from zero") << 2.5 << 1.0 << 1.0 << 3.0;
        // Dividing by a step of 0 must be avoided, so the value is passed on unrounded.
        QTest::newRow("step 0 leaves the value") << 12.34 << 0.0 << 1.0 << 12.34;
    }

    void lengthLabel()
    {
        QFETCH(double, given);
        QFETCH(double, step);
        QFETCH(double, scale);
        QFETCH(double, shown);

        MLineSegment s(MPoint(0, 0), MPoint(300, 400), CString("AB"));
        // The segment has the direction (0.6, 0.8), so its left normal is (−0.8, 0.6). Fifty along
        // that is (−40, 30), added to the middle (150, 200).
        MLabel* label = s.addLengthLabel(1, given, step, scale);
        QVERIFY(label);
        QCOMPARE(label->name().toQString(), QString("AB Group Label"));
        QCOMPARE(s.childCount(), 2);
        // 50 to the left of the middle, placed along the normal.
        COMPARE_POINT(label->anchor(), MPoint(150 - 40, 200 + 30));
        QCOMPARE(label->alignment(), int(MLabel::AlignAlong));

        MLabel expected;
        numberWithUnitLabel(expected, shown, CString(), 9, 0);
        // Label equality includes the anchor, so it is taken over from the label under test. What
        // remains to compare is the content.
        expected.setAnchor(label->anchor());
        QVERIFY(label->equals(expected));
    }

    // Copies re-point the primitive field at their own child 0.
    void copies()
    {
        MLineSegment ab(MPoint(0, 0), MPoint(100, 0), CString("AB"));
        ab.addTicks(1, 0.5, 1, 0);

        MLineSegment copy(ab);
        QVERIFY(copy.segment());
        // If the field were copied as a plain pointer, it would still point into the original, and
        // editing the copy would move the original's segment.
        QVERIFY(copy.segment() != ab.segment());
        QVERIFY(copy.segment() == copy.childAt(0));
        QCOMPARE(childNames(copy), childNames(ab));
        copy.setEndPoint(MPoint(50, 50));
        COMPARE_POINT(ab.endPoint(), MPoint(100, 0));

        // Taking the reference as MShape selects construction from the base type, where no field
        // exists to copy and child 0 has to be looked up.
        const MShape& asShape = ab;
        MLineSegment fromShape(asShape);
        QVERIFY(fromShape.segment() == fromShape.childAt(0));
        COMPARE_POINT(fromShape.endPoint(), MPoint(100, 0));

        MLineSegment assigned(MPoint(9, 9), MPoint(8, 8), CString("X"));
        assigned = ab;
        QCOMPARE(assigned.name().toQString(), QString("AB Group"));
        QVERIFY(assigned.segment() == assigned.childAt(0));
        COMPARE_POINT(assigned.endPoint(), MPoint(100, 0));
        const MLineSegment& alias = assigned;
        // Assigns the object to itself. Dropping the old children before copying the new ones
        // would destroy the source here.
        assigned = alias;
        QVERIFY(assigned.segment() == assigned.childAt(0));

        // A shape without children, or whose first child is no segment, leaves no primitive.
        MShape empty(CString("E"));
        assigned = empty;
        // The earlier base segment went away with the old children, so the field must become null
        // and not keep its old value.
        QVERIFY(assigned.segment() == nullptr);
        QCOMPARE(assigned.length(), 0.0);
        MShape dotFirst(CString("D"));
        dotFirst.addChild(new MPointElement(MPoint(1, 1)));
        // This segment is child 1 and must not be taken as the base. Just child 0 counts, and here
        // that is a point.
        dotFirst.addChild(new MSimpleLineSegment(0, 0, 5, 5));
        MLineSegment fromDot(dotFirst);
        QVERIFY(fromDot.segment() == nullptr);
        QVERIFY(fromDot.addArrows(1, 0) == nullptr);
    }

    void archiveRoundTrip()
    {
        MLineSegment ab(MPoint(10, 20), MPoint(300, -40), CString("AB"));
        ab.addArrows(1, 1);
        ab.addTicks(2, 0.5, 1, 0);
        // The bracket and the perpendicular follow two arrows and two ticks, so the perpendicular
        // is child 5. It is a nested figure of the same class, and its own field must be restored
        // too.
        ab.addPerpendicular(300, 300, 0.5, 1, CString("P"));

        std::unique_ptr<CObject> object = std::unique_ptr<CObject>(loadedObject(objectBytes(&ab)));
        auto* back = dynamic_cast<MLineSegment*>(object.get());
        // Reading must give back the same class and not merely a shape, or the decorations could
        // no longer be worked out from the base.
        QVERIFY(back);
        QVERIFY(back->segment());
        QVERIFY(back->segment() == back->childAt(0));
        COMPARE_POINT(back->startPoint(), ab.startPoint());
        COMPARE_POINT(back->endPoint(), ab.endPoint());
        QCOMPARE(childNames(*back), childNames(ab));
        QVERIFY(back->isEqual(&ab));
        QVERIFY(dynamic_cast<MLineSegment*>(back->childAt(5)));
        QVERIFY(static_cast<MLineSegment*>(back->childAt(5))->segment());

        // The own part is the shape part followed by version 1.
        const QByteArray bytes = serializedBytes(ab);
        // The version stands at the very end, after the children of the shape part. It is read
        // last, which matters for the refusal test below.
        QCOMPARE(bytes.right(4), hexBytes("01 00 00 00"));
    }

    // Loading replaces the children: the field must follow, also when the stored shape is empty.
    void loadingReplacesPrimitive()
    {
        auto empty = factorySegment();
        MLineSegment s(MPoint(0, 0), MPoint(10, 0), CString("S"));
        // The target has a base segment before loading. The stored shape has no children, so a
        // field left as it was would point at a deleted object.
        serializeFrom(s, serializedBytes(*empty));
        QVERIFY(s.segment() == nullptr);
        QCOMPARE(s.childCount(), 0);
        QCOMPARE(s.length(), 0.0);
        QVERIFY(s.addArrows(1, 1) == nullptr);

        MLineSegment other(MPoint(1, 2), MPoint(3, 4), CString("O"));
        auto fresh = factorySegment();
        // The opposite case: a figure without a base segment gains one by loading, and the field
        // has to find it.
        serializeFrom(*fresh, serializedBytes(other));
        QVERIFY(fresh->segment() == fresh->childAt(0));
        COMPARE_POINT(fresh->endPoint(), MPoint(3, 4));
        QCOMPARE(fresh->name().toQString(), QString("O Group"));
    }

    void futureVersionRefused()
    {
        MLineSegment ab(MPoint(0, 0), MPoint(1, 1), CString("AB"));
        // The trailing version is raised to 2, one above the version that is written, while the
        // shape part in front stays valid.
        const QByteArray bytes = withTrailingVersion(serializedBytes(ab), 2);
        MLineSegment target(MPoint(5, 5), MPoint(6, 6), CString("T"));
        // The exception comes after the shape part, at a moment when the target's old children may
        // already have been replaced. The field must therefore be valid even when loading fails.
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(target, bytes));
        // Whatever was read, the field points at a live child or nowhere.
        QVERIFY(target.segment() == nullptr || target.segment() == target.childAt(0));
    }
};

// Registers the class with the test runner. The moc output follows because the Q_OBJECT class is
// defined in this source file.
VELTO_TEST_CLASS(TstLineSegmentFigure)
#include "tst_linesegmentfigure.moc"
