/*
 * Checks the quadrilateral shapes from construction to storage: vertex order, marks, altitudes,
 * copies, archive bytes and the random generators. The class setup runs first, since later tests
 * look classes up by name and load them from bytes. A data-driven test takes its rows from the
 * slot of the same name ending in _data; many rows carry a shared polygon that the test then
 * changes, so a polygon used by two rows would carry marks from one into the other. The checks
 * lean on a fixed child order: a polygon's sides come first, and whatever is added follows them.
 */
#include "archivehelpers.h"
#include "carchive.h"
#include "figuretesthelpers.h"
#include "mathclasses.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "mquadrilaterals.h"
#include "msimplelinesegment.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

using Points = QList<MPoint>;
using PolygonPtr = std::shared_ptr<MPolygon>;

// Legs at 60 or 120 degrees have sin = root3 / 2, so a leg of 4 rises 2 * root3 and the expected
// points can be written exactly.
const double root3 = std::sqrt(3.0);

// The names of the shape's children that contain part.
QStringList namesWith(const MShape& shape, const QString& part)
{
    // filter keeps a name when part occurs anywhere in it, case-sensitively, so callers pad a word
    // with spaces, as in " Tick ", to match it whole.
    return childNames(shape).filter(part);
}

Points verticesOf(const MPolygon& polygon)
{
    Points points;
    // Vertices are numbered from 1 while the returned list starts at 0: vertex i ends up at index
    // i - 1. A polygon without vertices gives an empty list.
    for (int i = 1; i <= polygon.count(); ++i)
        points << polygon.vertex(i);
    return points;
}

void comparePoints(const Points& actual, const Points& expected)
{
    // A size mismatch returns here, before the loop could index past the end of the shorter list.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        COMPARE_POINT(actual[i], expected[i]);
}

// A loaded copy through the class record (owned by the caller).
MPolygon* roundTrip(MPolygon& polygon)
{
    // The cast gives null when the bytes load as something other than a polygon, so the caller has
    // to check the result before using it.
    return dynamic_cast<MPolygon*>(loadedObject(objectBytes(&polygon)));
}

MRhombus rhombusOf(double side, double angle, const char* name)
{
    // A rhombus is made from a parallelogram whose base and left side have the same length, with
    // the given angle at vertex 1.
    return MRhombus(MParallelogram(side, angle, side, CString(name)));
}

} // namespace

// Lets a test column hold a PolygonPtr. The macro specialises a Qt template, so it stands outside
// the unnamed namespace and ahead of the first addColumn that uses the type.
Q_DECLARE_METATYPE(PolygonPtr)

class TstQuadrilaterals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this slot once, before the first test of the class.
    void initTestCase()
    {
        registerMathClasses();
        // The returned records are not used; the calls are made so that these classes are known
        // before records() searches for them by name.
        MRectangle::classRecord();
        MSquare::classRecord();
        MTrapezoid::classRecord();
        MParallelogram::classRecord();
        MRhombus::classRecord();
        MQuadrilateral::classRecord();
        MKite::classRecord();
    }

    // The base names pin the class chain. A square is stored on top of a rectangle and a rhombus
    // on top of a parallelogram, which is why archive_data() counts two version fields for those
    // two.
    void records_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("noun");

        QTest::newRow("rectangle") << "MRectangle" << "MPolygon" << "a rectangle";
        QTest::newRow("square") << "MSquare" << "MRectangle" << "a square";
        QTest::newRow("trapezoid") << "MTrapezoid" << "MPolygon" << "a trapezoid";
        QTest::newRow("parallelogram") << "MParallelogram" << "MPolygon" << "a parallelogram";
        QTest::newRow("rhombus") << "MRhombus" << "MParallelogram" << "a rhombus";
        QTest::newRow("quadrilateral") << "MQuadrilateral" << "MPolygon" << "a quadrilateral";
        QTest::newRow("kite") << "MKite" << "MPolygon" << "a kite";
    }

    // Factory objects are unnamed and empty, and every operation on them stays harmless.
    void records()
    {
        QFETCH(QString, className);
        QFETCH(QString, baseName);
        QFETCH(QString, noun);
        CRuntimeClass* record = findRuntimeClass(CString(className.toUtf8().constData()));
        QVERIFY(record);
        QCOMPARE(record->baseClassName().toQString(), baseName);
        QCOMPARE(record->schema(), 1);
        std::unique_ptr<CObject> object(record->createObject());
        // Compares addresses: the new object must point back to the very record that created it.
        QVERIFY(object->runtimeClass() == record);
        auto* polygon = dynamic_cast<MPolygon*>(object.get());
        QVERIFY(polygon);
        QCOMPARE(polygon->kindNoun().toQString(), noun);
        QVERIFY(polygon->name().isEmpty());
        QCOMPARE(polygon->count(), 0);

        // From here on the polygon has no vertices or sides, so each call has to cope with missing
        // corners instead of reading side 1 or vertex 1.
        polygon->addAllRightAngleMarks(1, 255);
        QVERIFY(polygon->addTrapezoidAltitude(0.5, 1, 1) == nullptr);
        // Fraction 0 gets its own check because it is a case where an existing leg may be returned
        // instead of a new line, and here there is no leg.
        QVERIFY(polygon->addTrapezoidAltitude(0, 1, 1) == nullptr);
        QVERIFY(polygon->addParallelogramAltitude(1, 1) == nullptr);
        polygon->markParallelBases(0);
        polygon->markParallelogram(1, 0);
        polygon->markParallelogram(0, 0);
        // One check at the end covers the whole run of calls: none of them may leave a child
        // behind.
        QCOMPARE(polygon->childCount(), 0);
    }

    void constructors_data()
    {
        QTest::addColumn<PolygonPtr>("polygon");
        QTest::addColumn<Points>("vertices");
        QTest::addColumn<QString>("noun");

        // Every row uses this name, and constructors() compares against it literally.
        const CString n("Q");
        // The arguments are height, then width. Vertices start at the origin and go up first, so
        // side 1 is the left side, side 2 the top and side 4 the base; the altitude and mark tests
        // depend on this numbering.
        QTest::newRow("rectangle height 2 width 3")
            << PolygonPtr(new MRectangle(2, 3, n))
            << Points{MPoint(0, 0), MPoint(0, 2), MPoint(3, 2), MPoint(3, 0)} << "a rectangle";
        // Here the arguments are two x values followed by two y values. Vertex 2 differs from
        // vertex 1 in x, so side 1 runs along the base, unlike in the row above.
        QTest::newRow("rectangle from corners, not reordered")
            << PolygonPtr(new MRectangle(0, 3, 0, 2, n))
            << Points{MPoint(0, 0), MPoint(3, 0), MPoint(3, 2), MPoint(0, 2)} << "a rectangle";
        // The corners are taken as given: x goes from 5 to 1 and y from 4 to -2, so the polygon
        // starts at its top right corner.
        QTest::newRow("rectangle from reversed corners")
            << PolygonPtr(new MRectangle(5, 1, 4, -2, n))
            << Points{MPoint(5, 4), MPoint(1, 4), MPoint(1, -2), MPoint(5, -2)} << "a rectangle";
        QTest::newRow("square")
            << PolygonPtr(new MSquare(5, n))
            << Points{MPoint(0, 0), MPoint(0, 5), MPoint(5, 5), MPoint(5, 0)} << "a square";
        // Base 10, height 3, left leg 5, top 4. The leg moves sideways by sqrt(25 - 9) = 4, so the
        // top runs from x = 4 to x = 8.
        QTest::newRow("trapezoid by height")
            << PolygonPtr(new MTrapezoid(10, 3, 5, 4, 1, n))
            << Points{MPoint(0, 0), MPoint(4, 3), MPoint(8, 3), MPoint(10, 0)} << "a trapezoid";
        QTest::newRow("trapezoid by height equal to the leg")
            << PolygonPtr(new MTrapezoid(10, 3, 3, 4, 1, n))
            << Points{MPoint(0, 0), MPoint(0, 3), MPoint(4, 3), MPoint(10, 0)} << "a trapezoid";
        // A leg of 3 cannot reach a height of 7, as 9 - 49 is negative. The expected top therefore
        // lies at y = 3, the length of the leg, with no sideways shift.
        QTest::newRow("trapezoid by height above the leg stands the leg upright")
            << PolygonPtr(new MTrapezoid(10, 7, 3, 4, 1, n))
            << Points{MPoint(0, 0), MPoint(0, 3), MPoint(4, 3), MPoint(10, 0)} << "a trapezoid";
        // With no leg, vertices 1 and 2 coincide and the top lies on the base; there are still
        // four vertices.
        QTest::newRow("trapezoid by height with a leg of 0")
            << PolygonPtr(new MTrapezoid(10, 3, 0, 4, 1, n))
            << Points{MPoint(0, 0), MPoint(0, 0), MPoint(4, 0), MPoint(10, 0)} << "a trapezoid";
        QTest::newRow("trapezoid by angle 90")
            << PolygonPtr(new MTrapezoid(10, 90, 3, 4, n))
            << Points{MPoint(0, 0), MPoint(0, 3), MPoint(4, 3), MPoint(10, 0)} << "a trapezoid";
        // This form takes base, angle, leg and top. A leg of 2 at 120 degrees ends at x = 2 * cos
        // 120 = -1, and the top of 4 then ends at x = 3.
        QTest::newRow("trapezoid by angle 120")
            << PolygonPtr(new MTrapezoid(10, 120, 2, 4, n))
            << Points{MPoint(0, 0), MPoint(-1, root3), MPoint(3, root3), MPoint(10, 0)} << "a trapezoid";
        // Base 10, angle 60, left side 4: vertex 2 is at x = 4 * cos 60 = 2, and vertex 3 lies 10
        // to the right of it.
        QTest::newRow("parallelogram")
            << PolygonPtr(new MParallelogram(10, 60, 4, n))
            << Points{MPoint(0, 0), MPoint(2, 2 * root3), MPoint(12, 2 * root3), MPoint(10, 0)}
            << "a parallelogram";
        // Without measures there are no vertices, so the side loop in constructors() is skipped
        // while name and noun are still checked.
        QTest::newRow("parallelogram by name only") << PolygonPtr(new MParallelogram(n)) << Points{}
                                                    << "a parallelogram";
        QTest::newRow("rectangle by name only") << PolygonPtr(new MRectangle(n)) << Points{} << "a rectangle";
    }

    void constructors()
    {
        QFETCH(PolygonPtr, polygon);
        QFETCH(Points, vertices);
        QFETCH(QString, noun);
        QCOMPARE(polygon->name().toQString(), QString("Q"));
        comparePoints(verticesOf(*polygon), vertices);
        // Side i runs from vertex i to vertex i + 1, the last one back to vertex 1.
        for (int i = 1; i <= polygon->count(); ++i) {
            QVERIFY(polygon->side(i));
            COMPARE_POINT(polygon->side(i)->startPoint(), vertices[i - 1]);
            COMPARE_POINT(polygon->side(i)->endPoint(), vertices[i % vertices.size()]);
        }
        QCOMPARE(polygon->kindNoun().toQString(), noun);
    }

    void rectangleMeasures()
    {
        // 2 high and 3 wide, so the area is 2 * 3 = 6 and the perimeter 2 * (2 + 3) = 10.
        MRectangle r(2, 3, CString("R"));
        QCOMPARE(r.area(), 6.0);
        QCOMPARE(r.perimeter(), 10.0);
        for (int i = 1; i <= 4; ++i)
            QVERIFY(nearlyEqual(r.angleAt(i), 90, 4));
        QCOMPARE(r.isReflexAt(1), 0);
    }

    void allRightAngleMarks_data()
    {
        QTest::addColumn<PolygonPtr>("polygon");
        QTest::addColumn<QStringList>("brackets");

        const QStringList four{"R Angle 1 Right Angle Bracket", "R Angle 2 Right Angle Bracket",
                               "R Angle 3 Right Angle Bracket", "R Angle 4 Right Angle Bracket"};
        QTest::newRow("rectangle") << PolygonPtr(new MRectangle(2, 3, CString("R"))) << four;
        QTest::newRow("square") << PolygonPtr(new MSquare(300, CString("R"))) << four;
        // Only the corners that exist.
        auto* triangle = new MPolygon(CString("R"));
        // Of these three corners just the one at (0, 0) is a right angle, yet a bracket is
        // expected at each: the marks go by which corners exist, not by their measured angles.
        triangle->addVertex(MPoint(0, 0));
        triangle->addVertex(MPoint(0, 100));
        triangle->addVertex(MPoint(100, 0));
        QTest::newRow("three vertices") << PolygonPtr(triangle) << four.mid(0, 3);
    }

    void allRightAngleMarks()
    {
        QFETCH(PolygonPtr, polygon);
        QFETCH(QStringList, brackets);
        // Taken before anything is added. The sides are the first children, so the bracket of
        // corner k + 1 is found at index sides + k.
        const int sides = polygon->count();
        // The copy is made while the polygon is still unmarked. It then gets its brackets one at a
        // time through addRightAngleMark, which gives an independent result to compare with.
        MPolygon reference(*polygon);
        polygon->addAllRightAngleMarks(1, 0x00FF00);
        QCOMPARE(childNames(*polygon).mid(sides), brackets);
        // Each is the corner's own bracket, in the size and colour given.
        for (int k = 0; k < brackets.size(); ++k) {
            MShape* expected = reference.addRightAngleMark(k + 1, 1, 0x00FF00);
            QVERIFY(expected);
            auto* bracket = dynamic_cast<MShape*>(polygon->childAt(sides + k));
            QVERIFY(bracket);
            QVERIFY(bracket->isEqual(expected));
            QCOMPARE(bracket->leafCount(), expected->leafCount());
        }
        // A different corner's bracket differs.
        QVERIFY(!static_cast<MShape*>(polygon->childAt(sides))->isEqual(reference.childAt(sides + 1)));
    }

    void trapezoidAltitude_data()
    {
        QTest::addColumn<PolygonPtr>("polygon");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("returnedSide");  // 0: a new altitude on side 4
        QTest::addColumn<QStringList>("addedToPolygon");
        QTest::addColumn<MPoint>("from");
        QTest::addColumn<MPoint>("foot");

        // Left leg upright (angles 1 and 2 right).
        const PolygonPtr leftRight(new MTrapezoid(10, 90, 3, 4, CString("T")));
        // Right leg upright (angles 3 and 4 right).
        const PolygonPtr rightRight(new MTrapezoid(10, 60, 4, 8, CString("T")));
        // Vertices (0, 0), (4, 3), (8, 3) and (10, 0): neither leg is upright, so an altitude has
        // to be drawn.
        const PolygonPtr plain(new MTrapezoid(10, 3, 5, 4, 1, CString("T")));

        // The last two columns are placeholders when a leg is returned; the test ends before it
        // reads them.
        QTest::newRow("left leg is the altitude")
            << leftRight << 0.0 << 1 << QStringList{"T Angle 1 Right Angle Bracket"} << MPoint() << MPoint();
        // The leg of 4 at 60 degrees puts vertex 2 at x = 2, and the top of 8 ends at x = 10,
        // straight above vertex 4. That makes the right leg, side 3, the altitude.
        QTest::newRow("right leg is the altitude, mark at its bottom end")
            << rightRight << 1.0 << 3 << QStringList{"T Angle 4 Right Angle Bracket"} << MPoint() << MPoint();
        // Same measures as leftRight but a new object: the first row leaves a bracket in its
        // polygon, which would spoil the empty list expected here.
        QTest::newRow("fraction 1 without a right angle at vertex 3")
            << PolygonPtr(new MTrapezoid(10, 90, 3, 4, CString("T"))) << 1.0 << 0 << QStringList{} << MPoint(4, 3)
            << MPoint(4, 0);
        QTest::newRow("fraction 0 without a right angle at vertex 1")
            << PolygonPtr(new MTrapezoid(10, 60, 4, 8, CString("T"))) << 0.0 << 0 << QStringList{}
            << MPoint(2, 2 * root3) << MPoint(2, 0);
        // The top runs from x = 4 to x = 8, so fraction 0.5 starts at 4 + 0.5 * 4 = 6 and drops
        // straight to the base.
        QTest::newRow("middle of the top") << plain << 0.5 << 0 << QStringList{} << MPoint(6, 3) << MPoint(6, 0);
    }

    void trapezoidAltitude()
    {
        QFETCH(PolygonPtr, polygon);
        QFETCH(double, fraction);
        QFETCH(int, returnedSide);
        QFETCH(QStringList, addedToPolygon);
        QFETCH(MPoint, from);
        QFETCH(MPoint, foot);

        MLineSegment* altitude = polygon->addTrapezoidAltitude(fraction, 1, 1);
        QVERIFY(altitude);
        // Skips the four sides. A new altitude and its bracket hang on side 4, so just the case
        // that reuses a leg adds something to the polygon itself.
        QCOMPARE(childNames(*polygon).mid(4), addedToPolygon);
        if (returnedSide) {
            QVERIFY(altitude == polygon->side(returnedSide));
            // A side starts with one child of its own. A count of 1 shows that no extra line was
            // drawn on the base.
            QCOMPARE(polygon->side(4)->childCount(), 1);
            return;
        }
        QCOMPARE(altitude->name().toQString(), QString("T Altitude 2-4 Group"));
        // Index 0 is the child the side was built with, so the altitude is the first thing added
        // after it.
        QVERIFY(polygon->side(4)->childAt(1) == altitude);
        COMPARE_POINT(altitude->startPoint(), from);
        COMPARE_POINT(altitude->endPoint(), foot);
        QVERIFY(!namesWith(*polygon->side(4), "T Altitude 2-4 Right Angle Bracket").isEmpty());
    }

    void trapezoidAltitudeWithoutBracket()
    {
        MTrapezoid t(10, 3, 5, 4, 1, CString("T"));
        // The top runs from x = 4 to x = 8, so fraction 0.25 gives 4 + 0.25 * 4 = 5. The second
        // argument of 0 leaves out the right-angle bracket.
        MLineSegment* altitude = t.addTrapezoidAltitude(0.25, 0, 1);
        QVERIFY(altitude);
        COMPARE_POINT(altitude->startPoint(), MPoint(5, 3));
        QCOMPARE(namesWith(*t.side(4), "Bracket"), QStringList{});
    }

    void parallelBases()
    {
        MTrapezoid t(10, 3, 5, 4, 1, CString("T"));
        t.markParallelBases(0x0000FF);
        QCOMPARE(namesWith(*t.side(2), "Mark"), QStringList{"T Side 2 Group Mark 1"});
        QCOMPARE(namesWith(*t.side(4), "Mark"), QStringList{"T Side 4 Group Mark 1"});
        // The legs are not parallel and must stay as built, with their single child.
        QCOMPARE(t.side(1)->childCount(), 1);
        QCOMPARE(t.side(3)->childCount(), 1);
        // The marks belong to the sides they sit on, so the polygon still has just its four sides.
        QCOMPARE(t.childCount(), 4);
    }

    // Pairs 1 and 3 name the same two sides, as do 2 and 4. In these rows the altitude ends on the
    // higher-numbered side of the pair, which is the column onto.
    void parallelogramAltitude_data()
    {
        QTest::addColumn<PolygonPtr>("polygon");
        QTest::addColumn<int>("pair");
        QTest::addColumn<int>("onto");
        QTest::addColumn<MPoint>("from");
        QTest::addColumn<QString>("name");

        // Side 1 of 4 is shorter than side 2 of 10: the end follows angle 1.
        QTest::newRow("pair 1, acute angle: from vertex 1")
            << PolygonPtr(new MParallelogram(10, 60, 4, CString("P"))) << 1 << 3 << MPoint(0, 0)
            << "P Altitude 1-3 Group";
        // Asking from the opposite side changes nothing: the altitude still starts at vertex 1 and
        // lands on side 3.
        QTest::newRow("pair 3 is pair 1")
            << PolygonPtr(new MParallelogram(10, 60, 4, CString("P"))) << 3 << 3 << MPoint(0, 0)
            << "P Altitude 1-3 Group";
        // The left side of 4 at 120 degrees puts vertex 2 at x = 4 * cos 120 = -2 and y = 2 *
        // root3.
        QTest::newRow("pair 1, obtuse angle: from vertex 2")
            << PolygonPtr(new MParallelogram(10, 120, 4, CString("P"))) << 1 << 3 << MPoint(-2, 2 * root3)
            << "P Altitude 1-3 Group";
        // Exactly 90 degrees is the boundary between the two choices and goes with the obtuse
        // case.
        QTest::newRow("pair 1, right angle: from vertex 2")
            << PolygonPtr(new MParallelogram(10, 90, 4, CString("P"))) << 1 << 3 << MPoint(0, 4)
            << "P Altitude 1-3 Group";
        // Side 2 of 4 is shorter than side 3 of 10: the end follows angle 2.
        QTest::newRow("pair 2, obtuse angle 2: from vertex 3")
            << PolygonPtr(new MParallelogram(4, 60, 10, CString("P"))) << 2 << 4 << MPoint(9, 5 * root3)
            << "P Altitude 2-4 Group";
        // Angle 1 is 120, so angle 2 is 180 - 120 = 60. Vertex 2 is at x = 10 * cos 120 = -5.
        QTest::newRow("pair 4, acute angle 2: from vertex 2")
            << PolygonPtr(new MParallelogram(4, 120, 10, CString("P"))) << 4 << 4 << MPoint(-5, 5 * root3)
            << "P Altitude 2-4 Group";
    }

    void parallelogramAltitude()
    {
        QFETCH(PolygonPtr, polygon);
        QFETCH(int, pair);
        QFETCH(int, onto);
        QFETCH(MPoint, from);
        QFETCH(QString, name);

        MLineSegment* altitude = polygon->addParallelogramAltitude(pair, 1);
        QVERIFY(altitude);
        QCOMPARE(altitude->name().toQString(), name);
        QVERIFY(polygon->side(onto)->childAt(1) == altitude);
        COMPARE_POINT(altitude->startPoint(), from);
        // The foot lies on the line of the opposite side, square to it.
        MLineSegment* base = polygon->side(onto);
        QVERIFY(base->distanceToLine(altitude->endPoint()) < 1e-9);
        const MVector a(altitude->startPoint(), altitude->endPoint());
        const MVector d = base->direction();
        // The dot product of two perpendicular vectors is 0; the tolerance absorbs the rounding
        // from the angles.
        QVERIFY(std::fabs(a.x * d.x + a.y * d.y) < 1e-9);
        // The altitude became a child of the side it lands on, not of the polygon.
        QCOMPARE(polygon->childCount(), 4);
    }

    // A foot beyond the opposite side extends it.
    void parallelogramAltitudeBaseExtension()
    {
        // Side 3 runs from (12, 2 * root3) down to (10, 0). The altitude from vertex 1 meets its
        // line at (7.5, -2.5 * root3), which is 5 beyond vertex 4, so the base has to be extended.
        MParallelogram p(10, 60, 4, CString("P"));
        p.addParallelogramAltitude(1, 1);
        QVERIFY(!namesWith(*p.side(3), "P Altitude 1-3 Base Extension").isEmpty());
    }

    void parallelogramAltitudeBadPair_data()
    {
        QTest::addColumn<int>("pair");
        QTest::newRow("0") << 0;
        QTest::newRow("5") << 5;
        QTest::newRow("-1") << -1;
    }

    void parallelogramAltitudeBadPair()
    {
        QFETCH(int, pair);
        MParallelogram p(10, 60, 4, CString("P"));
        // Pairs outside 1 to 4 are refused with null; they are not wrapped round to a valid side.
        QVERIFY(p.addParallelogramAltitude(pair, 1) == nullptr);
        // A refused call must also leave the sides as they were, with no altitude or extension on
        // them.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(p.side(i)->childCount(), 1);
    }

    // The longer first side starts from either end, at random.
    void parallelogramAltitudeRandomEnd()
    {
        // A fixed seed makes the random ends repeatable, so this test gives the same outcome on
        // each run.
        threadSrand(7);
        bool fromVertex2 = false;
        bool fromVertex3 = false;
        for (int k = 0; k < 60; ++k) {
            // A new parallelogram per round keeps the altitudes of earlier rounds out of the way.
            // Its side 2 of 10 is longer than side 1 of 4, which is what lets chance choose the
            // end.
            MParallelogram p(10, 60, 4, CString("P"));
            MLineSegment* altitude = p.addParallelogramAltitude(2, 0);
            QVERIFY(altitude);
            const MPoint start = altitude->startPoint();
            if (near(start, p.vertex(2)))
                fromVertex2 = true;
            else if (near(start, p.vertex(3)))
                fromVertex3 = true;
            else
                QFAIL("the altitude starts at neither end of side 2");
            // Side 4 lies on y = 0, so the foot must too. Its x is left unchecked because it
            // depends on the end drawn: 2 from vertex 2, 12 from vertex 3.
            QVERIFY(std::fabs(altitude->endPoint().y) < 1e-9);
        }
        QVERIFY(fromVertex2 && fromVertex3);
    }

    void parallelogramMarks_data()
    {
        QTest::addColumn<PolygonPtr>("polygon");
        QTest::addColumn<int>("parallelMarks");
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QStringList>("arcs");

        // Equal angles get equal arcs: one at 1 and 3, two at 2 and 4. The list is in the order in
        // which the arcs are added, and the comparison depends on that order.
        const QStringList arcs{"P Angle 1 Arc", "P Angle 3 Arc", "P Angle 2 Arc 1", "P Angle 2 Arc 2",
                               "P Angle 4 Arc 1", "P Angle 4 Arc 2"};
        // All four sides are equal here, so a second tick would wrongly suggest two different
        // lengths.
        QTest::newRow("rhombus: one tick on every side")
            << PolygonPtr(new MRhombus(rhombusOf(500, 70, "P"))) << 0 << QList<int>{1, 1, 1, 1}
            << QList<int>{0, 0, 0, 0} << arcs;
        QTest::newRow("10 by 4: one tick on sides 1 and 3, two on 2 and 4")
            << PolygonPtr(new MParallelogram(10, 60, 4, CString("P"))) << 0 << QList<int>{1, 2, 1, 2}
            << QList<int>{0, 0, 0, 0} << arcs;
        // A nonzero first argument replaces ticks and arcs with parallel marks: one on sides 1 and
        // 3, two on sides 2 and 4.
        QTest::newRow("parallel marks only")
            << PolygonPtr(new MParallelogram(10, 60, 4, CString("P"))) << 1 << QList<int>{0, 0, 0, 0}
            << QList<int>{1, 2, 1, 2} << QStringList{};
    }

    void parallelogramMarks()
    {
        QFETCH(PolygonPtr, polygon);
        QFETCH(int, parallelMarks);
        QFETCH(QList<int>, ticks);
        QFETCH(QList<int>, marks);
        QFETCH(QStringList, arcs);

        polygon->markParallelogram(parallelMarks, 0x00AA00);
        QCOMPARE(childNames(*polygon).mid(4), arcs);
        for (int i = 1; i <= 4; ++i) {
            MLineSegment* side = polygon->side(i);
            // The spaces on both sides match the middle of names built like "T Side 2 Group Mark
            // 1", so this counts ticks and the next line counts parallel marks.
            QCOMPARE(namesWith(*side, " Tick ").size(), ticks[i - 1]);
            QCOMPARE(namesWith(*side, " Mark ").size(), marks[i - 1]);
            // Everything added takes the colour.
            for (int k = 1; k < side->childCount(); ++k)
                QCOMPARE(side->childAt(k)->style().colorBgr(), 0x00AA00);
        }
    }

    void copies()
    {
        MRectangle r(2, 3, CString("R"));
        // Marked before copying, so that the copies have to bring along added children as well as
        // sides.
        r.addAllRightAngleMarks(1, 255);

        const MRectangle copy(r);
        QCOMPARE(copy.count(), 4);
        QCOMPARE(childNames(copy), childNames(r));
        comparePoints(verticesOf(copy), verticesOf(r));
        QCOMPARE(copy.kindNoun().toQString(), QString("a rectangle"));

        // The cast selects the constructor that takes a general shape. The rectangle behind the
        // reference still brings its four sides.
        MRectangle fromShape(static_cast<const MShape&>(r));
        QCOMPARE(fromShape.count(), 4);
        QCOMPARE(fromShape.area(), 6.0);

        // A plain shape brings no sides.
        MShape plain(CString("S"));
        // A line segment as a child is not enough: the new trapezoid counts no sides, because the
        // source is not a polygon.
        plain.addChild(new MLineSegment(MPoint(0, 0), MPoint(1, 1), CString("L")));
        MTrapezoid trapezoid(static_cast<const MShape&>(plain));
        QCOMPARE(trapezoid.count(), 0);
        QVERIFY(trapezoid.addTrapezoidAltitude(0.5, 1, 1) == nullptr);

        MSquare square(4, CString("S"));
        const MSquare squareCopy(square);
        QCOMPARE(squareCopy.area(), 16.0);
        // A direct copy keeps the class. Compare loadedKite(), where a copy made through a
        // containing shape does not.
        QCOMPARE(squareCopy.runtimeClass(), MSquare::classRecord());

        MParallelogram target(CString("X"));
        // The target starts as "X" without vertices, so both the sides and the name have to come
        // from the right-hand side.
        target = MParallelogram(10, 60, 4, CString("P"));
        QCOMPARE(target.count(), 4);
        QCOMPARE(target.name().toQString(), QString("P"));
        const MParallelogram& self = target;
        // Assigning an object to itself must not clear the sides before they are copied.
        target = self;
        QCOMPARE(target.count(), 4);

        MRhombus rhombus = rhombusOf(300, 50, "H");
        QCOMPARE(rhombus.count(), 4);
        QCOMPARE(rhombus.runtimeClass(), MRhombus::classRecord());
        QCOMPARE(rhombus.kindNoun().toQString(), QString("a rhombus"));
    }

    void archive_data()
    {
        QTest::addColumn<PolygonPtr>("polygon");
        QTest::addColumn<int>("versionFields");

        QTest::newRow("rectangle") << PolygonPtr(new MRectangle(2, 3, CString("R"))) << 1;
        // The square writes its own version and then that of its rectangle part, 8 bytes in all,
        // before the polygon part. The rhombus does the same with its parallelogram part.
        QTest::newRow("square") << PolygonPtr(new MSquare(5, CString("S"))) << 2;
        QTest::newRow("trapezoid") << PolygonPtr(new MTrapezoid(10, 3, 5, 4, 1, CString("T"))) << 1;
        QTest::newRow("parallelogram") << PolygonPtr(new MParallelogram(10, 60, 4, CString("P"))) << 1;
        QTest::newRow("rhombus") << PolygonPtr(new MRhombus(rhombusOf(500, 70, "H"))) << 2;
        std::unique_ptr<CObject> quadrilateral(MQuadrilateral::classRecord()->createObject());
        auto* q = static_cast<MQuadrilateral*>(quadrilateral.get());
        // A concave shape with its inward corner at (50, 40). It is symmetric about x = 50, so the
        // same vertices serve for the general quadrilateral and the kite.
        const MPolygon dart = [] {
            MPolygon d(CString("Q"));
            d.addVertex(MPoint(0, 0));
            d.addVertex(MPoint(50, 100));
            d.addVertex(MPoint(100, 0));
            d.addVertex(MPoint(50, 40));
            return d;
        }();
        // The object comes empty from the class record and is given the dart's vertices here,
        // while it remains a quadrilateral.
        q->assign(dart);
        QTest::newRow("quadrilateral") << PolygonPtr(new MQuadrilateral(*q)) << 1;
        std::unique_ptr<CObject> kite(MKite::classRecord()->createObject());
        static_cast<MKite*>(kite.get())->assign(dart);
        // The row needs a copy of its own, because the object made from the record is destroyed
        // when this function returns.
        QTest::newRow("kite") << PolygonPtr(new MKite(*static_cast<MKite*>(kite.get()))) << 1;
    }

    // The class's own versions come first, then exactly the polygon part.
    void archive()
    {
        QFETCH(PolygonPtr, polygon);
        QFETCH(int, versionFields);
        // Adds children beyond the sides, so the round trip covers those too.
        polygon->addAllRightAngleMarks(1, 255);

        const QByteArray bytes = serializedBytes(*polygon);
        // A version is four bytes, lowest byte first, with the value 1. For a square, two of them
        // in a row are expected.
        QCOMPARE(bytes.left(4 * versionFields), QByteArray(hexBytes("01 00 00 00")).repeated(versionFields));
        QByteArray polygonPart;
        {
            // The inner block ends the archive's life before polygonPart is compared.
            CArchive ar(&polygonPart, CArchive::Store);
            // The qualified name bypasses the virtual call. A plain serialize would write the
            // derived class's versions again in front of the polygon part.
            polygon->MPolygon::serialize(ar);
        }
        QCOMPARE(bytes.mid(4 * versionFields), polygonPart);

        // The loaded copy belongs to this test, and the pointer frees it even when a later check
        // returns early.
        std::unique_ptr<MPolygon> loaded(roundTrip(*polygon));
        QVERIFY(loaded);
        QCOMPARE(loaded->runtimeClass(), polygon->runtimeClass());
        QCOMPARE(loaded->name(), polygon->name());
        QCOMPARE(loaded->count(), 4);
        comparePoints(verticesOf(*loaded), verticesOf(*polygon));
        QCOMPARE(childNames(*loaded), childNames(*polygon));
        QCOMPARE(loaded->kindNoun(), polygon->kindNoun());
    }

    // A kite read from a document differs from the polygon with its vertices only in its class.
    void loadedKite()
    {
        MPolygon polygon(CString("K"));
        // A convex kite, symmetric about the y axis, with diagonals of 800 and 600.
        for (const MPoint& p : {MPoint(0, -500), MPoint(-300, 0), MPoint(0, 300), MPoint(300, 0)})
            polygon.addVertex(p);
        std::unique_ptr<CObject> made(MKite::classRecord()->createObject());
        auto* kite = static_cast<MKite*>(made.get());
        // Builds the kite's bytes by hand: one version field of value 1 followed by the plain
        // polygon's own bytes, the layout that archive() confirms.
        serializeFrom(*kite, hexBytes("01 00 00 00") + serializedBytes(polygon));

        QCOMPARE(kite->kindNoun().toQString(), QString("a kite"));
        QCOMPARE(kite->runtimeClass(), MKite::classRecord());
        QCOMPARE(kite->name().toQString(), QString("K"));
        QCOMPARE(kite->count(), 4);
        comparePoints(verticesOf(*kite), verticesOf(polygon));
        QCOMPARE(kite->perimeter(), polygon.perimeter());
        QCOMPARE(kite->area(), polygon.area());
        // Half the product of the diagonals: 800 * 600 / 2 = 240000. This anchors the comparison
        // above, which would also pass if both areas were wrong in the same way.
        QCOMPARE(kite->area(), 240000.0);
        COMPARE_POINT(kite->centroid(), polygon.centroid());
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(kite->angleAt(i), polygon.angleAt(i));
        QCOMPARE(kite->highestVertex(), polygon.highestVertex());
        QCOMPARE(kite->longestSide(), polygon.longestSide());
        QCOMPARE(kite->hasReflexAngle(), 0);
        QCOMPARE(kite->isSelfIntersecting(), 0);
        QCOMPARE(kite->containsPoint(MPoint(0, 0)), 1);
        // The upper right side lies on x + y = 300, so (250, 250) is outside, though still within
        // the bounding box.
        QCOMPARE(kite->containsPoint(MPoint(250, 250)), polygon.containsPoint(MPoint(250, 250)));
        // Equality looks past the class: a kite equals a plain polygon with the same content.
        QVERIFY(kite->isEqual(&polygon));
        // A shape copies it as a polygon.
        MShape holder;
        holder.addChild(new MKite(*kite));
        // Copying the holder copies its children, and the kite inside comes out as a plain
        // polygon.
        const MShape copy(holder);
        QCOMPARE(copy.childAt(0)->runtimeClass(), MPolygon::classRecord());
    }

    void futureVersion_data()
    {
        // The offset is the byte position of the version to raise: 0 for the class's own, 4 for
        // the base class part stored right after it.
        QTest::addColumn<PolygonPtr>("polygon");
        QTest::addColumn<int>("offset");

        QTest::newRow("rectangle") << PolygonPtr(new MRectangle(2, 3, CString("R"))) << 0;
        QTest::newRow("square") << PolygonPtr(new MSquare(5, CString("S"))) << 0;
        QTest::newRow("square's rectangle part") << PolygonPtr(new MSquare(5, CString("S"))) << 4;
        QTest::newRow("trapezoid") << PolygonPtr(new MTrapezoid(10, 3, 5, 4, 1, CString("T"))) << 0;
        QTest::newRow("parallelogram") << PolygonPtr(new MParallelogram(10, 60, 4, CString("P"))) << 0;
        QTest::newRow("rhombus") << PolygonPtr(new MRhombus(rhombusOf(500, 70, "H"))) << 0;
        QTest::newRow("rhombus's parallelogram part") << PolygonPtr(new MRhombus(rhombusOf(500, 70, "H"))) << 4;
    }

    void futureVersion()
    {
        QFETCH(PolygonPtr, polygon);
        QFETCH(int, offset);
        QByteArray bytes = serializedBytes(*polygon);
        // Replaces four bytes with four, so whatever follows keeps its position and the version is
        // the sole difference.
        bytes.replace(offset, 4, hexBytes("02 00 00 00"));
        std::unique_ptr<CObject> target(polygon->runtimeClass()->createObject());
        auto* loaded = static_cast<MPolygon*>(target.get());
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(*loaded, bytes));
        // The version is checked before any side is read, so the rejected object is still empty.
        QCOMPARE(loaded->count(), 0);
    }

    void randomMeasures_data()
    {
        QTest::addColumn<int>("minAngle");
        QTest::addColumn<int>("maxAngle");
        QTest::addColumn<int>("minSide");
        QTest::addColumn<int>("maxSide");

        QTest::newRow("wide") << 40 << 150 << 100 << 500;
        // With equal limits for the sides, 200 is the one length that can come out.
        QTest::newRow("near right angles") << 80 << 100 << 200 << 200;
        // The test rounds both limits down to multiples of 50, so 120 to 380 allows sides from 100
        // to 350.
        QTest::newRow("sides not multiples of 50") << 60 << 120 << 120 << 380;
    }

    void randomMeasures()
    {
        QFETCH(int, minAngle);
        QFETCH(int, maxAngle);
        QFETCH(int, minSide);
        QFETCH(int, maxSide);
        threadSrand(7);
        // Counts angles divisible by 5 or 2. Evenly spread whole numbers would give about 60 %,
        // since 1/2 + 1/5 - 1/10 = 0.6, so the bound of 70 % at the end shows that rounding takes
        // place.
        int rounded = 0;
        const int draws = 1000;
        for (int k = 0; k < draws; ++k) {
            int angles[4];
            int sides[4];
            QCOMPARE(randomQuadrilateralMeasures(angles, sides, minAngle, maxAngle, minSide, maxSide), 1);
            QCOMPARE(angles[0] + angles[1] + angles[2] + angles[3], 360);
            // The fourth angle is held to the exact limits, without the slack of 2 that the first
            // three are given.
            QVERIFY(angles[3] >= minAngle && angles[3] <= maxAngle);
            for (int i = 0; i < 3; ++i) {
                // Rounding moves an angle by at most 2.
                QVERIFY(angles[i] >= minAngle - 2 && angles[i] <= maxAngle + 2);
                if (angles[i] % 5 == 0 || angles[i] % 2 == 0)
                    ++rounded;
            }
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(sides[i] % 50, 0);
                // Integer division drops the remainder: 380 / 50 * 50 = 350.
                QVERIFY(sides[i] >= minSide / 50 * 50 && sides[i] <= maxSide / 50 * 50);
            }
        }
        // About 92 % of the angles are multiples of 5 or 2.
        QVERIFY(rounded > 3 * draws * 7 / 10);
    }

    void randomMeasuresDeterministic()
    {
        // Angles go into the first four places and sides into the last four, so a single
        // comparison covers both.
        int first[8];
        int second[8];
        threadSrand(11);
        randomQuadrilateralMeasures(first, first + 4, 50, 130, 100, 400);
        // Setting the same seed again restarts the sequence, so the second call must repeat the
        // first.
        threadSrand(11);
        randomQuadrilateralMeasures(second, second + 4, 50, 130, 100, 400);
        QVERIFY(std::equal(first, first + 8, second));
    }

    // Four angles of at least 100 cannot add up to 360: the draw gives up.
    void randomMeasuresImpossible()
    {
        threadSrand(7);
        int angles[4];
        int sides[4];
        QCOMPARE(randomQuadrilateralMeasures(angles, sides, 100, 140, 100, 200), 0);
        // The sides are filled in with valid multiples of 50 even though the call reports failure.
        for (int i = 0; i < 4; ++i)
            QVERIFY(sides[i] == 100 || sides[i] == 150 || sides[i] == 200);
    }

    void randomRhombus_data()
    {
        QTest::addColumn<int>("minAngle");
        QTest::addColumn<int>("maxAngle");
        QTest::addColumn<int>("noOddAngle");
        QTest::addColumn<int>("noNearRightAngle");

        // Either restriction is tried alone before both are combined, the last time with a
        // narrower range of angles.
        QTest::newRow("free") << 40 << 140 << 0 << 0;
        QTest::newRow("even angles") << 40 << 140 << 1 << 0;
        QTest::newRow("not near right") << 40 << 140 << 0 << 1;
        QTest::newRow("both") << 60 << 120 << 1 << 1;
    }

    void randomRhombus()
    {
        QFETCH(int, minAngle);
        QFETCH(int, maxAngle);
        QFETCH(int, noOddAngle);
        QFETCH(int, noNearRightAngle);
        threadSrand(7);
        for (int k = 0; k < 100; ++k) {
            // The rhombus returned belongs to the caller; a new one is made and freed in each
            // round.
            std::unique_ptr<MRhombus> rhombus(makeRandomRhombus(minAngle, maxAngle, 100, 400, noOddAngle,
                                                                noNearRightAngle));
            QVERIFY(rhombus);
            QVERIFY(rhombus->name().isEmpty());
            QCOMPARE(rhombus->count(), 4);
            QCOMPARE(rhombus->kindNoun().toQString(), QString("a rhombus"));
            // Side 4 is the base, from vertex 1 at the origin to vertex 4 at (s, 0), so s serves
            // as the reference for the other sides.
            const double s = rhombus->side(4)->length();
            QCOMPARE(std::fmod(s, 50.0), 0.0);
            COMPARE_POINT(rhombus->vertex(1), MPoint(0, 0));
            COMPARE_POINT(rhombus->vertex(4), MPoint(s, 0));
            for (int i = 1; i <= 4; ++i)
                QVERIFY(std::fabs(rhombus->side(i)->length() - s) < 1e-9);
            // The angle is drawn as a whole number of degrees. The vertices are computed from it,
            // so measuring it again gives g up to a tiny rounding error.
            const int g = roundToInt(rhombus->angleAt(1));
            QVERIFY(std::fabs(rhombus->angleAt(1) - g) < 1e-9);
            // The neighbouring angle is 180 - g, so both must fit. With limits of 40 and 150, for
            // instance, g could not go below 40 or above 140.
            QVERIFY(g >= minAngle && g <= maxAngle && 180 - g >= minAngle && 180 - g <= maxAngle);
            // One check is enough: when g is even, 180 - g is even too.
            if (noOddAngle)
                QCOMPARE(g % 2, 0);
            // 86 to 94 is excluded while 85 and 95 are allowed. The band is symmetric about 90, so
            // the neighbouring angle avoids it as well.
            if (noNearRightAngle)
                QVERIFY(g <= 85 || g >= 95);
            QVERIFY(rhombus->isWithinLimits(minAngle, maxAngle, 100, 400));
        }
    }

    void randomRhombusImpossible_data()
    {
        QTest::addColumn<int>("minAngle");
        QTest::addColumn<int>("maxAngle");
        QTest::addColumn<int>("minSide");
        QTest::addColumn<int>("maxSide");
        QTest::addColumn<int>("noNearRightAngle");

        // Neighbouring angles of a rhombus add up to 180, but two of at least 100 make 200 or
        // more.
        QTest::newRow("angles cannot add up") << 100 << 140 << 100 << 300 << 0;
        // 100 lies below the range and 150 above it. The limits are not rounded down here as they
        // are for the measures in randomMeasures().
        QTest::newRow("no side multiple of 50 in range") << 60 << 120 << 120 << 140 << 0;
        // Each whole angle from 86 to 94 falls in the band that noNearRightAngle excludes.
        QTest::newRow("only angles near right") << 86 << 94 << 100 << 300 << 1;
    }

    void randomRhombusImpossible()
    {
        QFETCH(int, minAngle);
        QFETCH(int, maxAngle);
        QFETCH(int, minSide);
        QFETCH(int, maxSide);
        QFETCH(int, noNearRightAngle);
        threadSrand(7);
        // When no rhombus can fit the limits, the result is null; it is not one that breaks a
        // limit.
        QVERIFY(makeRandomRhombus(minAngle, maxAngle, minSide, maxSide, 0, noNearRightAngle) == nullptr);
    }
};

// Q_OBJECT in a .cpp file needs the moc file included below, and that has to come after the class
// it describes.
VELTO_TEST_CLASS(TstQuadrilaterals)
#include "tst_quadrilaterals.moc"
