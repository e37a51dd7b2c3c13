/*
 * Checks the random figure makers and the angle drawing against properties that must hold whatever
 * numbers come up. Qt Test runs the slots after initTestCase has registered the classes, and feeds
 * a slot from the _data slot of the same name. The random tests seed the thread's generator first,
 * so a failing round comes back on the next run. The makers hand over raw pointers, which the
 * tests hold in unique_ptr because a failed check returns from the slot at once. A null pointer
 * means that the request could not be met.
 */
#include "figuretesthelpers.h"
#include "mathclasses.h"
#include "mlinesegment.h"
#include "mpolygon.h"
#include "mquadrilaterals.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "mtriangle.h"
#include "randomfigures.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

class TstRandomFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void polygonsAreWellShaped_data()
    {
        QTest::addColumn<int>("sides");
        QTest::addColumn<int>("minSide");
        QTest::addColumn<int>("maxSide");
        QTest::addColumn<int>("step");
        QTest::newRow("quadrilateral") << 4 << 300 << 1000 << 10;
        QTest::newRow("triangle") << 3 << 200 << 900 << 50;
        QTest::newRow("hexagon, no step") << 6 << 400 << 800 << 0;
    }

    void polygonsAreWellShaped()
    {
        QFETCH(int, sides);
        QFETCH(int, minSide);
        QFETCH(int, maxSide);
        QFETCH(int, step);
        threadSrand(7);
        // With a step of 0 the lengths are checked as multiples of 1, which also keeps the
        // division by f defined.
        const int f = step <= 0 ? 1 : step;
        for (int round = 0; round < 40; ++round) {
            std::unique_ptr<MPolygon> p(randomPolygon(sides, minSide, maxSide, step, CString("P")));
            QVERIFY(p);
            QCOMPARE(p->count(), sides);
            COMPARE_POINT(p->vertex(1), MPoint(0, 0));
            QCOMPARE(p->isSelfIntersecting(), 0);
            QCOMPARE(p->hasExtremeAngle(15, 15), 0);
            for (int i = 1; i <= sides; ++i) {
                // 165 is 180 - 15, so these are the limits of the hasExtremeAngle check again,
                // measured corner by corner.
                QVERIFY(p->angleAt(i) >= 15 && p->angleAt(i) <= 165);
                // The sides drawn step by step are whole multiples of the step within the range.
                if (i < sides - 1) {
                    // With 4 sides this reaches sides 1 and 2, with 3 sides just side 1; the last
                    // two sides are not held to the step or the range here.
                    const double length = p->side(i)->length();
                    const double multiple = length / f;
                    QVERIFY2(std::fabs(multiple - std::round(multiple)) < 1e-6, qPrintable(QString::number(length)));
                    QVERIFY(length >= minSide - 1e-6 && length <= maxSide + 1e-6);
                }
            }
            // Clockwise: the interior lies to the right of every side.
            QCOMPARE(p->containsPoint(p->centroid()), 1);
        }
    }

    void rectanglesAndTriangles()
    {
        threadSrand(11);
        // Returns a bool because the QVERIFY macros leave the enclosing function without a value.
        // With a step of 50, a length of 350 gives 7 and passes; 360 gives 7.2, which is 0.2 from
        // the nearest whole number, and fails.
        const auto onStep = [](double length, int step, int lo, int hi) {
            const double multiple = length / step;
            return std::fabs(multiple - std::round(multiple)) < 1e-6 && length >= lo - 1e-6 && length <= hi + 1e-6;
        };
        for (int round = 0; round < 40; ++round) {
            std::unique_ptr<MRectangle> r(randomRectangle(200, 700, 100, CString("R")));
            QVERIFY(r);
            QCOMPARE(r->count(), 4);
            for (int i = 1; i <= 4; ++i) {
                QVERIFY(std::fabs(r->angleAt(i) - 90) < 1e-9);
                QVERIFY2(onStep(r->side(i)->length(), 100, 200, 700), qPrintable(QString::number(r->side(i)->length())));
            }

            std::unique_ptr<MPolygon> t(randomTriangle(300, 1200, 50, CString("T"), 15));
            QVERIFY(t);
            // The pointer is held as a plain MPolygon, so the cast checks the real class of the
            // object.
            QVERIFY(dynamic_cast<MTriangle*>(t.get()));
            QCOMPARE(t->count(), 3);
            QCOMPARE(t->hasExtremeAngle(15, 15), 0);
            for (int i = 1; i <= 3; ++i)
                QVERIFY2(onStep(t->side(i)->length(), 50, 300, 1200), qPrintable(QString::number(t->side(i)->length())));
        }
    }

    // Requests without a solution must come back as null instead of drawing new numbers for ever.
    // In the last one, three angles of 70 would add up to 210, more than the 180 of a triangle.
    void impossibleRequestsEnd()
    {
        threadSrand(3);
        // Sides of length 0 never close; two vertices are no polygon.
        QVERIFY(!randomPolygon(3, 0, 0, 10, CString("P")));
        QVERIFY(!randomPolygon(2, 100, 200, 10, CString("P")));
        // Equal sides make 60-degree angles, never at least 70.
        QVERIFY(!randomTriangle(100, 100, 10, CString("T"), 70));
    }

    // The function under test is called with :: because this slot has the same name and would hide
    // it.
    void angleFigure()
    {
        MShape shape(CString("old"));
        // This child must be gone afterwards: the count of 2 below leaves no room for it beside
        // the two rays.
        shape.addChild(new MSimpleLineSegment(MPoint(1, 1), MPoint(2, 2)));
        ::angleFigure(shape, 35, 1000, CString("A"));
        QCOMPARE(shape.name(), CString("A"));
        QCOMPARE(shape.childCount(), 2);
        const auto* start = dynamic_cast<const MSimpleLineSegment*>(shape.childAt(0));
        const auto* end = dynamic_cast<const MSimpleLineSegment*>(shape.childAt(1));
        QVERIFY(start && end);
        QCOMPARE(start->name(), CString("A Angle Start Ray"));
        QCOMPARE(end->name(), CString("A Angle End Ray"));
        COMPARE_POINT(start->end(), MPoint(1000, 0));
        COMPARE_POINT(end->start(), MPoint(0, 0));
        // For 35 degrees and a ray of 1000 this is about (819.2, 573.6).
        COMPARE_POINT(end->end(), MPoint(1000 * std::cos(35 * M_PI / 180), 1000 * std::sin(35 * M_PI / 180)));
        QCOMPARE(shape.description(),
                 CString("An angle of about 35 degrees, drawn as two rays from a common vertex."));
    }

    void angleFigureDescribesOneDegree_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("description");
        // The singular belongs to exactly 1: the other rows take the plural, though 1.5 starts
        // with a 1 and 11 ends in one.
        QTest::newRow("one") << 1.0 << "An angle of about 1 degree, drawn as two rays from a common vertex.";
        QTest::newRow("one and a half") << 1.5 << "An angle of about 1.5 degrees, drawn as two rays from a common vertex.";
        QTest::newRow("eleven") << 11.0 << "An angle of about 11 degrees, drawn as two rays from a common vertex.";
    }
    void angleFigureDescribesOneDegree()
    {
        QFETCH(double, degrees);
        QFETCH(QString, description);
        MShape shape;
        ::angleFigure(shape, degrees, 1000, CString());
        QCOMPARE(shape.description().toQString(), description);
    }
};

VELTO_TEST_CLASS(TstRandomFigures)
#include "tst_randomfigures.moc"
