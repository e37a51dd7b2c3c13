// Function curves traced on a coordinate plane: sampling and snapping, pieces cut at asymptotes,
// jumps and the domain's start, arrowheads, discontinuity marks and horizontal asymptotes.

#include "mathclasses.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mlinesegment.h"
#include "mpointelement.h"
#include "msimplecircle.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msolutionset.h"
#include "plottesthelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <numbers>

namespace {

// Markers (dots and open-circle rings) that plotting appended directly to the plane, in graph units.
QList<MPoint> curveMarkers(MGeometryGraph& plane)
{
    // Looks at the plane's direct children only. Dots count as they are, while rings are taken
    // from unnamed shapes, so the contents of named groups such as "Curve" and "Discontinuities"
    // are left out.
    QList<MPoint> markers;
    for (MGeometryElement* child : plane.children()) {
        if (auto* dot = dynamic_cast<MPointElement*>(child))
            markers.append(plane.pointToUnits(dot->point()));
        else if (auto* shape = dynamic_cast<MShape*>(child)) {
            if (shape->name().isEmpty())
                for (MSimpleCircle* ring : plotElementsOf<MSimpleCircle>(shape))
                    markers.append(plane.pointToUnits(ring->centre()));
        }
    }
    return markers;
}

} // namespace

// Most tests plot one expression on a plane from plotTestPlane, pick out the resulting elements by
// type or name and convert their logical coordinates back to graph units. The first few call the
// sampling and border helpers directly.
class TstFunctionCurves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // The first step and the snap unit of each unit kind: every multiple of the unit inside the
    // window is sampled exactly.
    void advanceSampleSnaps_data()
    {
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("unitKind");
        QTest::addColumn<double>("unit");
        QTest::newRow("plain") << 10 << 1 << 0.2;
        QTest::newRow("degrees") << 360 << 2 << 15.0;
        // The bound 7 is not a multiple of π/12, so this row also covers a range that starts
        // between two snap points.
        QTest::newRow("radians") << 7 << 3 << std::numbers::pi / 12;
    }

    void advanceSampleSnaps()
    {
        QFETCH(int, bound);
        QFETCH(int, unitKind);
        QFETCH(double, unit);
        MGeometryGraph plane(-bound, bound, -10, 10, 3000, 3000, 0, 0, 0, 0, CString("P"), unitKind, 1, 1);
        // 14 logical units of a plane 3000 wide, in graph units: 20 · 14 / 3000 ≈ 0.0933 for the
        // plain row and 3.36 for degrees.
        const double step = 2.0 * bound * 14 / 3000;
        double t = -bound;
        double previous = 0;
        QList<double> samples{t};
        plane.advanceSample(&t, &previous, step, 1);
        // advanceSample stores the old position in previous before it moves t.
        QCOMPARE(previous, double(-bound));
        QVERIFY(std::fabs(t - (-bound + step)) < 1e-12);
        while (t < bound) {
            samples.append(t);
            plane.advanceSample(&t, &previous, step, 1);
            // Snapping may shorten a step but must not lengthen it, and t has to grow each time or
            // this loop would not end.
            QVERIFY(t - previous <= step + 1e-12);
            QVERIFY(t > previous);
        }
        // The loop stops once t reaches the bound, so the final sample is added here; a multiple
        // on the bound itself needs it.
        samples.append(t);
        // Gives 50 multiples on each side for the plain row, 24 for degrees and 26 for radians,
        // where 7 / (π/12) is about 26.7.
        const int last = int(std::floor(bound / unit));
        for (int k = -last; k <= last; ++k) {
            const double multiple = k * unit;
            const bool sampled = std::any_of(samples.begin(), samples.end(),
                                             [&](double s) { return std::fabs(s - multiple) < 1e-9 * bound; });
            QVERIFY2(sampled, qPrintable(QString::number(multiple)));
        }
    }

    void plainStepOnTheUsualPlane()
    {
        auto plane = plotTestPlane();
        double t = 0;
        double previous = 0;
        // 20 units over 3000 logical units, 14 to a step.
        plane->advanceSample(&t, &previous, 20.0 * 14 / 3000, 1);
        QVERIFY(std::fabs(t - 0.09333333333333334) < 1e-12);
        plane->advanceSample(&t, &previous, 20.0 * 14 / 3000, 1);
        QVERIFY(std::fabs(t - 0.18666666666666668) < 1e-12);
        // Passing 0.2 snaps onto it.
        plane->advanceSample(&t, &previous, 20.0 * 14 / 3000, 1);
        // A full third step would reach 0.28 and jump over 0.2, so it is cut short to land on the
        // multiple.
        QCOMPARE(t, 0.2);
    }

    void edgeCrossing_data()
    {
        QTest::addColumn<QList<double>>("segment");
        QTest::addColumn<int>("crosses");
        QTest::addColumn<QPointF>("crossing");
        // From (−12, 0) to (0, 6) the slope is 1/2, so the segment meets x = −10 at y = 1.
        QTest::newRow("left border first") << QList<double>{-12, 0, 0, 6} << 1 << QPointF(-10, 1);
        QTest::newRow("top border") << QList<double>{0, 8, 2, 12} << 1 << QPointF(1, 10);
        // A vertical segment: the crossing has to be found without dividing by the difference in
        // x, which is 0.
        QTest::newRow("bottom border") << QList<double>{1, -9, 1, -11} << 1 << QPointF(1, -10);
        QTest::newRow("inside") << QList<double>{0, 0, 2, 2} << 0 << QPointF();
        // Touching the border with an end point is not a crossing, so a curve that stops exactly
        // there needs no cut.
        QTest::newRow("ends on the border") << QList<double>{0, 0, 10, 0} << 0 << QPointF();
    }

    void edgeCrossing()
    {
        QFETCH(QList<double>, segment);
        QFETCH(int, crosses);
        QFETCH(QPointF, crossing);
        auto plane = plotTestPlane();
        // 99 lies outside the window, so outputs left unwritten cannot pass for a real crossing.
        double x = 99;
        double y = 99;
        QCOMPARE(plane->edgeCrossing(segment[0], segment[1], segment[2], segment[3], &x, &y), crosses);
        if (crosses) {
            QVERIFY(std::fabs(x - crossing.x()) < 1e-12);
            QVERIFY(std::fabs(y - crossing.y()) < 1e-12);
        }
    }

    void nearEdge()
    {
        auto plane = plotTestPlane();
        // 180 logical units are 1.2 graph units.
        QCOMPARE(plane->isNearEdge(MPoint(8.9, 0), 180), 1);
        // A unit is 3000 / 20 = 150 logical units. 8.9 is 1.1 units from the border and so within
        // 1.2, while 8.7 is 1.3 away.
        QCOMPARE(plane->isNearEdge(MPoint(8.7, 0), 180), 0);
        QCOMPARE(plane->isNearEdge(MPoint(0, -8.9), 180), 1);
    }

    // 1/x: two pieces, each running off the window at both ends.
    void reciprocalHasTwoPiecesWithArrows()
    {
        auto plane = plotTestPlane();
        // The two colours are for the curve and for its marks. Of the flags after them, the first
        // picks x as the variable, the second asks for point marks and the third for vertical
        // asymptotes.
        MShape* curve = plane->plotFunction(MExpression("1/x"), 0xFF0000, 0x0000FF, 1, 0, 1, 0, 0.01, nullptr);
        QVERIFY(curve);
        QCOMPARE(curve->name(), CString("Curve"));
        const QList<MPolyLine*> pieces = plotElementsOf<MPolyLine>(curve);
        QCOMPARE(pieces.size(), 2);
        for (MPolyLine* piece : pieces) {
            // Each arrowhead is a polygon, so two of them mean that both ends of the piece run off
            // the window.
            QCOMPARE(plotElementsOf<MSimplePolygon>(piece).size(), 2);
            QCOMPARE(piece->line()->style().colorBgr(), 0xFF0000);
            QCOMPARE(piece->line()->style().width(), 20);
        }
        // The negative piece ends on the bottom edge, the positive one starts on the top edge.
        MPoint end;
        MPoint start;
        // Pieces are stored from left to right, so index 0 is the branch with negative x.
        pieces[0]->lastPoint(end);
        pieces[1]->firstPoint(start);
        QVERIFY(std::fabs(plane->pointToUnits(end).y + 10) < 1e-6);
        QVERIFY(std::fabs(plane->pointToUnits(start).y - 10) < 1e-6);

        MShape* marks = plotChildNamed(plane.get(), "Discontinuities");
        QVERIFY(marks);
        const QList<MSimpleLineSegment*> asymptotes = plotElementsOf<MSimpleLineSegment>(marks);
        QCOMPARE(asymptotes.size(), 1);
        // These are logical coordinates, not graph units: the origin is in the middle of the
        // plane, so the full height of 3000 runs from −1500 to 1500.
        QVERIFY(near(asymptotes[0]->start(), MPoint(0, -1500), 1e-6));
        QVERIFY(near(asymptotes[0]->end(), MPoint(0, 1500), 1e-6));
        QCOMPARE(asymptotes[0]->style().penCode() & 0xF, 1);
        QCOMPARE(asymptotes[0]->style().colorBgr(), 0x0000FF);
        QCOMPARE(plotElementsOf<MSimplePolygon>(marks).size(), 2);
        // Without the flag no marks.
        auto plain = plotTestPlane();
        QVERIFY(plain->plotFunction(MExpression("1/x"), 0xFF0000, 0x0000FF, 1, 0, 0, 0, 0.01, nullptr));
        QVERIFY(!plotChildNamed(plain.get(), "Discontinuities"));
    }

    void holeIsAnOpenCircle()
    {
        auto plane = plotTestPlane();
        // The quotient equals x + 1 everywhere except at x = 1, where it is 0/0, so the hole is at
        // (1, 2).
        QVERIFY(plane->plotFunction(MExpression("(x^2-1)/(x-1)"), 0xFF0000, 0x0000FF, 1, 1, 0, 0, 0.01, nullptr));
        MShape* marks = plotChildNamed(plane.get(), "Discontinuities");
        QVERIFY(marks);
        const QList<MSimpleCircle*> rings = plotElementsOf<MSimpleCircle>(marks);
        QCOMPARE(rings.size(), 1);
        QVERIFY(near(plane->pointToUnits(rings[0]->centre()), MPoint(1, 2), 1e-6));
        QCOMPARE(plotElementsOf<MPointElement>(marks).size(), 1);
        // The spoken description of the plane has to mention the hole as well as the drawing.
        QVERIFY(plane->showingText().toQString().contains("an open circle at (1, 2)"));
        // The circle's own shape went into the group: no empty shape is left on the plane.
        for (MGeometryElement* child : plane->children()) {
            if (auto* shape = dynamic_cast<MShape*>(child))
                QVERIFY(shape->childCount() > 0);
        }
    }

    // The first piece starts where the domain begins, found by bisection, or at a snapped sample.
    void domainStart_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<double>("start");
        // 1/7 is not a multiple of the snap unit 0.2, so sampling steps over it and the start must
        // be searched for. The other row starts at 0, which is sampled exactly.
        QTest::newRow("root of x - 1/7") << "sqrt(x-1/7)" << 1.0 / 7;
        QTest::newRow("root of x") << "sqrt(x)" << 0.0;
    }

    void domainStart()
    {
        QFETCH(QString, expression);
        QFETCH(double, start);
        auto plane = plotTestPlane();
        MShape* curve =
            plane->plotFunction(MExpression(expression.toLatin1().constData()), 0, 0, 1, 0, 0, 0, 0.01, nullptr);
        QVERIFY(curve);
        const QList<MPolyLine*> pieces = plotElementsOf<MPolyLine>(curve);
        QCOMPARE(pieces.size(), 1);
        MPoint first;
        pieces[0]->firstPoint(first);
        const MPoint inUnits = plane->pointToUnits(first);
        // The start may lie at most a millionth of a step, about 9.3e-8, inside the domain, and
        // not before it, where the root has no real value.
        const double step = 20.0 * 14 / 3000;
        QVERIFY2(inUnits.x >= start - 1e-12 && inUnits.x <= start + step / 1e6 + 1e-12,
                 qPrintable(QString::number(inUnits.x, 'g', 17)));
    }

    // The greatest integer: cut at every whole number, no arrowheads, a marker at each jump.
    void greatestIntegerJumps()
    {
        auto plane = plotTestPlane();
        MShape* curve = plane->plotFunction(MExpression("floor(x)"), 0xFF0000, 0x0000FF, 1, 1, 0, 0, 0.01, nullptr);
        QVERIFY(curve);
        const QList<MPolyLine*> pieces = plotElementsOf<MPolyLine>(curve);
        // One piece for each whole value from −10 to 9.
        QCOMPARE(pieces.size(), 20);
        // The pieces end at jumps and not at the window's border, so they get no arrowheads.
        QVERIFY(plotElementsOf<MSimplePolygon>(curve).isEmpty());
        for (MPolyLine* piece : pieces) {
            MPoint a;
            MPoint b;
            piece->firstPoint(a);
            piece->lastPoint(b);
            // Converting back can leave a whole number slightly low, such as 2.9999999999, hence
            // the small nudge before floor below.
            a = plane->pointToUnits(a);
            b = plane->pointToUnits(b);
            // Each piece is flat at its whole value, from that whole number to just before the next.
            QCOMPARE(a.y, std::floor(a.x + 1e-9));
            QCOMPARE(b.y, a.y);
            QVERIFY(std::fabs(a.x - std::round(a.x)) < 1e-9);
            // A piece may stop short of the next whole number, but it must cover more than 0.8 of
            // its unit and not run past the jump.
            QVERIFY(b.x <= a.x + 1 + 1e-9 && b.x > a.x + 0.8);
        }
        const QList<MPoint> markers = curveMarkers(*plane);
        // −10 and 10 are left out because they lie on the window's borders; the jumps between them
        // are checked.
        for (int k = -9; k <= 9; ++k) {
            // A marker may sit at either level of the jump, k or k − 1. The sideways tolerance of
            // 0.1 is slightly more than one sample step of about 0.0933.
            const bool marked = std::any_of(markers.begin(), markers.end(), [&](const MPoint& p) {
                return std::fabs(p.x - k) < 0.1 && (std::fabs(p.y - k) < 1e-9 || std::fabs(p.y - (k - 1)) < 1e-9);
            });
            QVERIFY2(marked, qPrintable(QString::number(k)));
        }
    }

    void singleVisibleSampleIsAPoint()
    {
        auto plane = plotTestPlane();
        // The root is real only at x = 1/5, where it is 0. Snapping to multiples of 0.2 hits that
        // one place, and a single sample cannot form a line, so a dot is drawn.
        MShape* curve = plane->plotFunction(MExpression("sqrt(-(x-1/5)^2)"), 0x00AA00, 0, 1, 0, 0, 0, 0.01, nullptr);
        QVERIFY(curve);
        QVERIFY(plotElementsOf<MPolyLine>(curve).isEmpty());
        const QList<MPointElement*> dots = plotElementsOf<MPointElement>(curve);
        QCOMPARE(dots.size(), 1);
        QVERIFY(near(plane->pointToUnits(dots[0]->point()), MPoint(0.2, 0), 1e-9));
        QCOMPARE(dots[0]->style().colorBgr(), 0x00AA00);
    }

    void nothingVisible_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::newRow("two variables") << "x+y";
        // The least value is 20, above the window's top of 10, so the function is defined but out
        // of sight.
        QTest::newRow("above the window") << "x^2+20";
        QTest::newRow("defined nowhere") << "sqrt(-1-x^2)";
    }

    void nothingVisible()
    {
        QFETCH(QString, expression);
        auto plane = plotTestPlane();
        QVERIFY(!plane->plotFunction(MExpression(expression.toLatin1().constData()), 0, 0, 1, 0, 0, 0, 0.01, nullptr));
        // A null result must also mean that no empty "Curve" group was left on the plane.
        QVERIFY(!plotChildNamed(plane.get(), "Curve"));
    }

    // A domain narrows the sampled range.
    void domainRange()
    {
        auto plane = plotTestPlane();
        // The domain runs from −2 to 3, well inside the plane's −10 to 10.
        MSolveDomain domain(-2, true, 3, true);
        MShape* curve = plane->plotFunction(MExpression("x/2"), 0, 0, 1, 0, 0, 0, 0.01, &domain);
        QVERIFY(curve);
        const QList<MSimplePolyLine*> lines = plotElementsOf<MSimplePolyLine>(curve);
        QCOMPARE(lines.size(), 1);
        const QList<MPoint> points = plotPointsInUnits(*plane, *lines[0]);
        QVERIFY(std::fabs(points.first().x + 2) < 1e-9);
        // The last sample may pass the domain's end by less than a step: 3 + 0.0933 is still under
        // 3.1.
        QVERIFY(points.last().x >= 3 - 1e-9 && points.last().x < 3.1);
        // Well inside the window: no arrowheads.
        QVERIFY(plotElementsOf<MSimplePolygon>(curve).isEmpty());
    }

    void horizontalAsymptote_data()
    {
        QTest::addColumn<int>("ymin");
        QTest::addColumn<int>("ymax");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("inside") << -10 << 10 << true;
        // (3x + 1)/(x − 2) tends to 3 as x grows, which is outside −2 to 2.
        QTest::newRow("above the window") << -2 << 2 << false;
    }

    void horizontalAsymptote()
    {
        QFETCH(int, ymin);
        QFETCH(int, ymax);
        QFETCH(bool, drawn);
        auto plane = plotTestPlane(-10, 10, ymin, ymax);
        // The segment is returned without being attached to the plane, so the test must own it.
        // Plotted through plotFunction, it belongs to the plane instead.
        std::unique_ptr<MLineSegment> asymptote(
            plane->addHorizontalAsymptote(MExpression("(3x+1)/(x-2)"), 0x0000FF, 1));
        QCOMPARE(bool(asymptote), drawn);
        if (!drawn)
            return;
        QCOMPARE(asymptote->name(), CString("Horizontal Asymptote"));
        QVERIFY(near(plane->pointToUnits(asymptote->startPoint()), MPoint(-10, 3), 1e-9));
        QVERIFY(near(plane->pointToUnits(asymptote->endPoint()), MPoint(10, 3), 1e-9));
        QCOMPARE(asymptote->segment()->style().penCode() & 0xF, 1);
        QCOMPARE(asymptote->segment()->style().width(), 16);
        QCOMPARE(plotElementsOf<MSimplePolygon>(asymptote.get()).size(), 2);

        // Through plotFunction it is appended beside the curve.
        QVERIFY(plane->plotFunction(MExpression("(3x+1)/(x-2)"), 0, 0x0000FF, 1, 0, 1, 1, 0.01, nullptr));
        QVERIFY(MShape::findByName(plane.get(), CString("Horizontal Asymptote"), 0));
    }

    // A step far below the window's resolution still traces the whole window, with a bounded
    // number of samples.
    void tinyStepIsBounded()
    {
        auto plane = plotTestPlane();
        // traceCurve hands back a loose shape too, unlike plotFunction, which appends its curve to
        // the plane.
        std::unique_ptr<MShape> curve(plane->traceCurve(MExpression("x/3"), 0, 1e-5, 1, 1e-9, nullptr, 0, 0));
        QVERIFY(curve);
        const QList<MSimplePolyLine*> lines = plotElementsOf<MSimplePolyLine>(curve.get());
        // A single line shows that limiting the samples did not break the curve into pieces.
        QCOMPARE(lines.size(), 1);
        const QList<MPoint> points = plotPointsInUnits(*plane, *lines[0]);
        QVERIFY(std::fabs(points.first().x + 10) < 1e-9);
        QVERIFY(points.last().x > 9.99);
    }

    // A curve of x as a function of y.
    void functionOfY()
    {
        auto plane = plotTestPlane();
        // With the first flag 0, y is the variable and x is computed from it. The curve leaves the
        // window where y²/4 = 10, at y = ±√40 ≈ ±6.32.
        MShape* curve = plane->plotFunction(MExpression("y^2/4"), 0, 0, 0, 0, 0, 0, 0.01, nullptr);
        QVERIFY(curve);
        for (MSimplePolyLine* line : plotElementsOf<MSimplePolyLine>(curve)) {
            for (const MPoint& p : plotPointsInUnits(*plane, *line)) {
                // Ends cut at the window's border lie on a chord.
                if (std::fabs(p.x) < 10 - 1e-9)
                    QVERIFY(std::fabs(p.x - p.y * p.y / 4) < 1e-6);
            }
        }
    }
};

VELTO_TEST_CLASS(TstFunctionCurves)
#include "tst_functioncurves.moc"
