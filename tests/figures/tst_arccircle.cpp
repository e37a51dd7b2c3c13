/*
 * Checks MCircle and MArc, shapes whose first child is the simple circle or arc that gives them
 * their geometry, with added lines and centre points following as later children. The rule behind
 * most cases is that circle() and arc() return exactly that first child, or null when there is
 * none of the right kind, whether the shape was constructed, copied, assigned or loaded. The
 * classes are registered before any case runs, since shapes are also made by class name, through
 * the factory and from archived bytes. Positions are then compared as points, and structure as
 * lists of child names.
 */
#include "archivehelpers.h"
#include "carchive.h"
#include "mathclasses.h"
#include "marc.h"
#include "mcircle.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "mpointelement.h"
#include "msimplearc.h"
#include "msimplecircle.h"
#include "msimplelinesegment.h"
#include "testhelpers.h"
#include "figuretesthelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// createObject hands back a new object that the caller owns, held here by the unique_ptr. The
// static_cast is unchecked, so T must be the very class its classRecord() creates.
template <class T>
std::unique_ptr<T> fromFactory()
{
    return std::unique_ptr<T>(static_cast<T*>(T::classRecord()->createObject()));
}

} // namespace

class TstArcCircle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerMathClasses();
        // The returned records are not used; the calls are made so that each class has its record
        // before records looks it up by name and archived objects are read.
        MLineSegment::classRecord();
        MArc::classRecord();
        MCircle::classRecord();
    }

    void records_data()
    {
        QTest::addColumn<QString>("className");

        QTest::newRow("arc") << "MArc";
        QTest::newRow("circle") << "MCircle";
    }

    void records()
    {
        QFETCH(QString, className);
        CRuntimeClass* record = findRuntimeClass(CString(className.toUtf8().constData()));
        QVERIFY(record);
        QCOMPARE(record->baseClassName().toQString(), QString("MShape"));
        QCOMPARE(record->schema(), 1);
        std::unique_ptr<CObject> object(record->createObject());
        // Comparing the record pointers shows that the object reports its own class and not its
        // base, MShape.
        QVERIFY(object->runtimeClass() == record);
    }

    void circle()
    {
        MCircle c(0, 0, 100, CString("C"));
        // The shape adds " Group" to the name it is given, while the first child keeps the plain
        // name.
        QCOMPARE(c.name().toQString(), QString("C Group"));
        QCOMPARE(childNames(c), QStringList{"C"});
        QVERIFY(c.circle() == c.childAt(0));
        QCOMPARE(c.circle()->radius(), 100.0);
        QCOMPARE(c.kindNoun().toQString(), QString("a circle"));

        // A diameter starts opposite the given angle and ends at it: angle 0 with radius 100 runs
        // from (-100, 0) to (100, 0). A radius starts at the centre, and 90 degrees points towards
        // positive y.
        MLineSegment* diameter = c.addDiameter(0, CString("d"));
        COMPARE_POINT(diameter->startPoint(), MPoint(-100, 0));
        COMPARE_POINT(diameter->endPoint(), MPoint(100, 0));
        MLineSegment* radius = c.addRadius(90, CString("r"));
        COMPARE_POINT(radius->startPoint(), MPoint(0, 0));
        COMPARE_POINT(radius->endPoint(), MPoint(0, 100));
        // An empty name makes the point take the shape's name plus " Center", as the list below
        // shows; a given name such as "O" is used as it is.
        MPointElement* centre = c.addCenter(CString());
        COMPARE_POINT(centre->point(), MPoint(0, 0));
        QCOMPARE(centre->style().width(), MPointElement::DefaultWidth);
        QCOMPARE(c.addCenter(CString("O"))->name().toQString(), QString("O"));
        // Children stand in the order they were added. Lines are groups themselves and so gain the
        // suffix, whereas points do not.
        QCOMPARE(childNames(c), (QStringList{"C", "d Group", "r Group", "C Group Center", "O"}));
    }

    void pointOnCircle_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<MPoint>("point");

        // Centre (10, 20), radius 50.
        QTest::newRow("0") << 0.0 << MPoint(60, 20);
        QTest::newRow("90") << 90.0 << MPoint(10, 70);
        QTest::newRow("180") << 180.0 << MPoint(-40, 20);
        // Angles need not lie within 0 to 360: -90 gives the lowest point, 20 - 50 = -30, and 450
        // is one full turn past 90.
        QTest::newRow("-90") << -90.0 << MPoint(10, -30);
        QTest::newRow("450") << 450.0 << MPoint(10, 70);
        // 50 / sqrt(2) is about 35.36, so the point is near (45.36, 55.36).
        QTest::newRow("45") << 45.0 << MPoint(10 + 50 / std::sqrt(2.0), 20 + 50 / std::sqrt(2.0));
    }

    void pointOnCircle()
    {
        QFETCH(double, angle);
        QFETCH(MPoint, point);

        MCircle c(10, 20, 50, CString("C"));
        COMPARE_POINT(c.pointOnCircle(angle), point);
        // The diameter at an angle runs through the centre to that point.
        MLineSegment* diameter = c.addDiameter(angle, CString("d"));
        COMPARE_POINT(diameter->endPoint(), point);
        // The midpoint fixes the other end as well: at angle 0 the line runs from (-40, 20) to
        // (60, 20), with (10, 20) halfway.
        COMPARE_POINT(diameter->midpoint(), MPoint(10, 20));
    }

    void arcSides_data()
    {
        QTest::addColumn<double>("startAngle");
        QTest::addColumn<double>("endAngle");
        // With 0 the arc runs from the start angle to the end angle; with 1 it is the shorter part
        // of the circle between the same two ends.
        QTest::addColumn<int>("minor");
        QTest::addColumn<double>("normalStart");
        QTest::addColumn<double>("normalEnd");
        QTest::addColumn<MPoint>("startEnd");   // where the start side ends
        QTest::addColumn<MPoint>("endEnd");

        // Centre (100, 100), radius 200.
        QTest::newRow("three quarters") << 0.0 << 270.0 << 0 << 0.0 << 270.0 << MPoint(300, 100) << MPoint(100, -100);
        // From 0 to 270 leaves 90 degrees on the other side. That part begins at 270, stored as
        // -90, and finishes at 0, so the two ends change places.
        QTest::newRow("minor of three quarters: down, then right")
            << 0.0 << 270.0 << 1 << -90.0 << 0.0 << MPoint(100, -100) << MPoint(300, 100);
        // An end angle below the start is raised by a full turn: -170 becomes 190, and the arc
        // covers 20 degrees.
        QTest::newRow("across 180") << 170.0 << -170.0 << 0 << 170.0 << 190.0
                                    << MPoint(100 + 200 * std::cos(170 * M_PI / 180), 100 + 200 * std::sin(170 * M_PI / 180))
                                    << MPoint(100 + 200 * std::cos(190 * M_PI / 180), 100 + 200 * std::sin(190 * M_PI / 180));
    }

    void arcSides()
    {
        QFETCH(double, startAngle);
        QFETCH(double, endAngle);
        QFETCH(int, minor);
        QFETCH(double, normalStart);
        QFETCH(double, normalEnd);
        QFETCH(MPoint, startEnd);
        QFETCH(MPoint, endEnd);

        MArc a(MPoint(100, 100), 200, startAngle, endAngle, minor, CString("A"));
        QCOMPARE(a.name().toQString(), QString("A Group"));
        QVERIFY(a.arc() == a.childAt(0));
        QCOMPARE(a.arc()->name().toQString(), QString("A"));
        // QCOMPARE judges doubles by relative difference, which leaves almost no room when 0 is
        // expected, so a fixed tolerance is used.
        QVERIFY(std::fabs(a.arc()->startAngle() - normalStart) < 1e-9);
        QVERIFY(std::fabs(a.arc()->endAngle() - normalEnd) < 1e-9);
        QCOMPARE(a.kindNoun().toQString(), QString("an arc"));

        // The sides follow the stored angles, not the constructor's arguments: in the minor row
        // the start side ends at (100, -100) although the start angle passed in was 0.
        MLineSegment* startSide = a.addStartSide();
        MLineSegment* endSide = a.addEndSide();
        COMPARE_POINT(startSide->startPoint(), MPoint(100, 100));
        COMPARE_POINT(startSide->endPoint(), startEnd);
        COMPARE_POINT(endSide->startPoint(), MPoint(100, 100));
        COMPARE_POINT(endSide->endPoint(), endEnd);
        QCOMPARE(childNames(a), (QStringList{"A", "A Group Start Side Group", "A Group End Side Group"}));
        QCOMPARE(startSide->segment()->name().toQString(), QString("A Group Start Side"));
    }

    // The factory's objects hold an unnamed primitive with every value 0.
    void factoryObjects()
    {
        auto c = fromFactory<MCircle>();
        QVERIFY(c->circle());
        QVERIFY(c->circle() == c->childAt(0));
        QVERIFY(c->circle()->name().isEmpty());
        QCOMPARE(c->circle()->radius(), 0.0);
        // With radius 0, the point at any angle is the centre.
        COMPARE_POINT(c->pointOnCircle(30), MPoint(0, 0));

        auto a = fromFactory<MArc>();
        QVERIFY(a->arc());
        QVERIFY(a->arc()->name().isEmpty());
        QCOMPARE(a->arc()->radius(), 0.0);
        QCOMPARE(a->arc()->startAngle(), 0.0);
        QCOMPARE(a->arc()->endAngle(), 0.0);
        // An arc with all values 0 still gets its side, as a line of no length; only a missing
        // primitive makes the call return null.
        COMPARE_POINT(a->addEndSide()->endPoint(), MPoint(0, 0));
    }

    // Without a primitive (a shape with no children) nothing is added and no pointer dangles.
    void withoutPrimitive()
    {
        MShape empty(CString("E"));
        MCircle c(empty);
        QVERIFY(c.circle() == nullptr);
        // Without a circle to measure by, the origin is returned.
        COMPARE_POINT(c.pointOnCircle(45), MPoint(0, 0));
        QVERIFY(c.addRadius(0, CString("r")) == nullptr);
        QVERIFY(c.addDiameter(0, CString("d")) == nullptr);
        QVERIFY(c.addCenter(CString()) == nullptr);
        // The refused calls must not leave a half-made child behind.
        QCOMPARE(c.childCount(), 0);

        MArc a(empty);
        QVERIFY(a.arc() == nullptr);
        QVERIFY(a.addStartSide() == nullptr);
        QVERIFY(a.addEndSide() == nullptr);
        QCOMPARE(a.childCount(), 0);

        // A first child of another kind is no primitive either.
        MShape wrongFirst(CString("W"));
        wrongFirst.addChild(new MSimpleArc(MPoint(), 10, 0, 90));
        // Here childAt(0) exists, so checking that there is a first child is not enough; its kind
        // must be tested too.
        MCircle notACircle(wrongFirst);
        QVERIFY(notACircle.circle() == nullptr);
        QVERIFY(notACircle.addCenter(CString()) == nullptr);
    }

    void copies()
    {
        MCircle c(1, 2, 30, CString("C"));
        c.addCenter(CString());
        MCircle copy(c);
        // The copy must point at its own first child. A pointer copied as it stands would still
        // refer to the circle inside c.
        QVERIFY(copy.circle() == copy.childAt(0));
        QVERIFY(copy.circle() != c.circle());
        QCOMPARE(childNames(copy), childNames(c));
        COMPARE_POINT(copy.pointOnCircle(0), MPoint(31, 2));

        MCircle assigned(0, 0, 1, CString("X"));
        // Assignment replaces the children the target already had, so its pointer has to be found
        // anew; the radius changes from 1 to 30.
        assigned = c;
        QVERIFY(assigned.circle() == assigned.childAt(0));
        QCOMPARE(assigned.circle()->radius(), 30.0);

        MArc a(MPoint(0, 0), 10, 0, 90, 0, CString("A"));
        // The cast selects the constructor that takes an MShape, so the arc has to be found among
        // the copied children.
        MArc arcCopy(static_cast<const MShape&>(a));
        QVERIFY(arcCopy.arc() == arcCopy.childAt(0));
        QVERIFY(arcCopy.arc() != a.arc());
        MArc arcAssigned(MPoint(5, 5), 1, 0, 10, 0, CString("B"));
        arcAssigned = a;
        QVERIFY(arcAssigned.arc() == arcAssigned.childAt(0));
        QCOMPARE(arcAssigned.arc()->endAngle(), 90.0);
    }

    void archiveRoundTrip()
    {
        MCircle c(10, 20, 50, CString("C"));
        c.addRadius(30, CString("r"));
        c.addCenter(CString());
        // The object is created from its archived form without naming a type, and the dynamic_cast
        // confirms that an MCircle came back.
        std::unique_ptr<CObject> circleObject = std::unique_ptr<CObject>(loadedObject(objectBytes(&c)));
        auto* circle = dynamic_cast<MCircle*>(circleObject.get());
        QVERIFY(circle);
        QVERIFY(circle->circle() == circle->childAt(0));
        QCOMPARE(circle->childCount(), 3);
        QCOMPARE(childNames(*circle), childNames(c));
        COMPARE_POINT(circle->pointOnCircle(90), MPoint(10, 70));
        QVERIFY(circle->isEqual(&c));
        // The data ends with the version number 1 as a four-byte integer, low byte first;
        // futureVersionRefused puts 2 in its place.
        QCOMPARE(serializedBytes(c).right(4), hexBytes("01 00 00 00"));

        MArc a(MPoint(-5, 5), 80, 10, 100, 0, CString("A"));
        a.addStartSide();
        std::unique_ptr<CObject> arcObject = std::unique_ptr<CObject>(loadedObject(objectBytes(&a)));
        auto* arc = dynamic_cast<MArc*>(arcObject.get());
        QVERIFY(arc);
        QVERIFY(arc->arc() == arc->childAt(0));
        QCOMPARE(childNames(*arc), childNames(a));
        QCOMPARE(arc->arc()->radius(), 80.0);
        QCOMPARE(arc->arc()->startAngle(), 10.0);
        QCOMPARE(serializedBytes(a).right(4), hexBytes("01 00 00 00"));
    }

    // Loading replaces the factory's primitive; the field follows the loaded children.
    void loadingReplacesPrimitive()
    {
        auto c = fromFactory<MCircle>();
        serializeFrom(*c, serializedBytes(MCircle(3, 4, 5, CString("C"))));
        QVERIFY(c->circle() == c->childAt(0));
        // The factory's circle was there before loading, so a count of 1 shows that it was
        // replaced and not joined by the loaded one. The point at angle 0 is then (3 + 5, 4).
        QCOMPARE(c->childCount(), 1);
        COMPARE_POINT(c->pointOnCircle(0), MPoint(8, 4));

        MShape empty(CString("E"));
        // Loading a circle stored without children takes the target's primitive away, so circle()
        // must turn null instead of keeping the old address.
        MCircle stored(empty);
        MCircle target(0, 0, 9, CString("T"));
        serializeFrom(target, serializedBytes(stored));
        QVERIFY(target.circle() == nullptr);
        QVERIFY(target.addCenter(CString()) == nullptr);

        auto a = fromFactory<MArc>();
        serializeFrom(*a, serializedBytes(MArc(MPoint(), 7, 0, 45, 0, CString("A"))));
        QVERIFY(a->arc() == a->childAt(0));
        QCOMPARE(a->arc()->endAngle(), 45.0);
        MArc arcTarget(MPoint(), 1, 0, 1, 0, CString("T"));
        serializeFrom(arcTarget, serializedBytes(MArc(empty)));
        QVERIFY(arcTarget.arc() == nullptr);
        QVERIFY(arcTarget.addStartSide() == nullptr);
    }

    void futureVersionRefused()
    {
        const QByteArray circleBytes = withTrailingVersion(serializedBytes(MCircle(0, 0, 5, CString("C"))), 2);
        auto c = fromFactory<MCircle>();
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(*c, circleBytes));
        // The version comes last in the data, so the children may already have been exchanged when
        // the exception is thrown. Either outcome is accepted as long as the pointer is null or
        // matches the present first child.
        QVERIFY(c->circle() == nullptr || c->circle() == c->childAt(0));

        const QByteArray arcBytes = withTrailingVersion(serializedBytes(MArc(MPoint(), 5, 0, 30, 0, CString("A"))), 2);
        auto a = fromFactory<MArc>();
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(*a, arcBytes));
        QVERIFY(a->arc() == nullptr || a->arc() == a->childAt(0));
    }
};

VELTO_TEST_CLASS(TstArcCircle)
#include "tst_arccircle.moc"
