// Axes, gridlines and tick labels of the coordinate plane, the grid step rule, and the edits that
// thin out or move them.

#include "figuretesthelpers.h"
#include "graphtesthelpers.h"
#include "mathclasses.h"
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mlinearequation.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mrecenterablegeometrygraph.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "planeletters.h"
#include "testregistry.h"

#include <QMap>
#include <QPolygonF>
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Fixes the arguments most tests here don't vary: the same size both ways, no axis names,
// gridlines on, no square aspect, the name "G" and plain units on the y axis. Since the name is
// "G", the gridlines are called "G x = 2" and so on, which the name filters below depend on.
std::unique_ptr<MGeometryGraph> axesPlane(int xmin, int xmax, int ymin, int ymax, double size, int labelScale,
                                          int xKind = 1, int integerGridOnly = 0)
{
    return std::make_unique<MGeometryGraph>(xmin, xmax, ymin, ymax, size, size, 0, 1, 0, labelScale, CString("G"),
                                            xKind, 1, integerGridOnly);
}

// The gridlines whose names hold the text, in order.
QList<MSimpleLineSegment*> axesGridlines(const MShape& shape, const char* text)
{
    // The text may match anywhere in the name, so a search for "x = 1" would also find "x = 10".
    // Callers that need one gridline compare the full name afterwards. The result holds the
    // shape's own lines, so it goes stale when an edit removes them from the shape.
    QList<MSimpleLineSegment*> found;
    for (MSimpleLineSegment* line : MShape::lineSegmentList(&shape)) {
        if (line->name().indexOf(text) >= 0)
            found.append(line);
    }
    return found;
}

// Same rule as for the gridlines, but over labels. The axis names "G X-Axis Label" and "G Y-Axis
// Label" don't hold " x = " or " y = ", so filtering by those texts yields tick labels alone.
QList<MLabel*> axesLabels(const MShape& shape, const char* text)
{
    QList<MLabel*> found;
    for (MLabel* label : MShape::labelList(&shape)) {
        if (label->name().indexOf(text) >= 0)
            found.append(label);
    }
    return found;
}

QStringList axesNames(const QList<MSimpleLineSegment*>& lines)
{
    QStringList names;
    for (MSimpleLineSegment* line : lines)
        names << line->name().toQString();
    return names;
}

// One name per gridline value, however many pieces the line is drawn in.
QStringList axesGridlineValues(const MShape& shape, const char* text)
{
    // A gridline interrupted at a tick label is several segments sharing one name. Counting
    // segments would therefore count gaps as well, and removing the repeated names gives the
    // number of gridlines. The order of first appearance is kept.
    QStringList names = axesNames(axesGridlines(shape, text));
    names.removeDuplicates();
    return names;
}

// The tick labels of a plane and the names of its axes.
QList<MLabel*> axesTickLabels(const MShape& shape)
{
    QList<MLabel*> ticks;
    for (MLabel* label : MShape::labelList(&shape)) {
        // Both kinds of label end in " Label", so the second test is what drops the axis names: "G
        // x = 2 Label" passes, "G X-Axis Label" does not.
        if (label->name().indexOf(" Label") >= 0 && label->name().indexOf("Axis Label") < 0)
            ticks.append(label);
    }
    return ticks;
}

// Counts polygons at any depth by descending into nested shapes. On a bare plane or axis the
// polygons are the arrowheads, so the tests use the count as the number of arrowheads.
int axesPolygonCount(const MShape& shape)
{
    int count = 0;
    for (MGeometryElement* child : shape.children()) {
        if (dynamic_cast<MSimplePolygon*>(child))
            ++count;
        else if (auto* sub = dynamic_cast<MShape*>(child))
            count += axesPolygonCount(*sub);
    }
    return count;
}

// Each tick label by name, with where it stands and how it is aligned there.
QStringList axesTickPlaces(const MShape& shape)
{
    // Puts name, anchor and alignment into one string, so that two planes can be compared with a
    // single list comparison. A label that moved, was realigned or is gone makes the lists differ.
    QStringList places;
    for (const MLabel* tick : axesTickLabels(shape))
        places << QStringLiteral("%1 (%2, %3) %4")
                      .arg(tick->name().toQString())
                      .arg(tick->anchor().x)
                      .arg(tick->anchor().y)
                      .arg(tick->alignment());
    return places;
}

// The plane of the line-graphing topics: −6..6 both ways, 2880 twips, unnamed.
std::unique_ptr<MGeometryGraph> axesLinePlane()
{
    // 2880 over 12 units is 240 to a unit, so the window runs from -1440 to 1440. The grid step is
    // 1, because 1/2 would be 120 long. The empty name makes gridline and label names start
    // directly with "x = " or "y = ", and tests on this plane look for them in that form.
    return std::make_unique<MGeometryGraph>(-6, 6, -6, 6, 2880, 2880, 1, 1, 1, 1, CString(), 1, 1, 0);
}

// Collects depth first, so the polylines come in drawing order even when they sit in nested
// shapes. A plotted line that had been cut into pieces would show up here as more than one entry.
QList<MSimplePolyLine*> axesPolylines(const MShape& shape)
{
    QList<MSimplePolyLine*> found;
    for (MGeometryElement* child : shape.children()) {
        if (auto* line = dynamic_cast<MSimplePolyLine*>(child))
            found.append(line);
        else if (auto* sub = dynamic_cast<MShape*>(child))
            found.append(axesPolylines(*sub));
    }
    return found;
}

// Walks the tree as the polyline search does. In a plotted line these are its arrowheads; in the
// shading of an inequality they are its filled regions.
QList<MSimplePolygon*> axesPolygons(const MShape& shape)
{
    QList<MSimplePolygon*> found;
    for (MGeometryElement* child : shape.children()) {
        if (auto* polygon = dynamic_cast<MSimplePolygon*>(child))
            found.append(polygon);
        else if (auto* sub = dynamic_cast<MShape*>(child))
            found.append(axesPolygons(*sub));
    }
    return found;
}

// A line through a label's painted pixels, as the figures' line-art check counts it.
constexpr double axesInkInset = 15.0;

QColor axesGrey(int level)
{
    return QColor(level, level, level);
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". A renamed test therefore needs its data slot renamed with it, or its QFETCH calls
// find no columns.
class TstPlaneAxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the math classes are registered before any
    // expression or plane is built.
    void initTestCase() { registerMathClasses(); }

    void chooseGridStepTakesTheFirstLongEnoughStep_data()
    {
        QTest::addColumn<double>("extent");
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("integerGridOnly");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("exact");
        // One unit is extent/span long; a step must be drawn longer than 170.
        QTest::newRow("1 is 150 long") << 3000.0 << 20.0 << 1 << 1 << 2.0 << "2";
        QTest::newRow("1/2 is 150 long") << 6000.0 << 20.0 << 1 << 0 << 1.0 << "1";
        // A unit is 2000 long here, so even 1/10 is drawn 200 long and the finest step wins. The
        // later row with the same extent and span but whole steps only has to stop at 1.
        QTest::newRow("1/10 is 200 long") << 40000.0 << 20.0 << 1 << 0 << 0.1 << "1/10";
        QTest::newRow("1/4 is 200 long") << 16000.0 << 20.0 << 1 << 0 << 0.25 << "1/4";
        QTest::newRow("whole steps only") << 40000.0 << 20.0 << 1 << 1 << 1.0 << "1";
        QTest::newRow("100 reaches, 20 is 200 long") << 3000.0 << 300.0 << 1 << 1 << 20.0 << "20";
        // A unit is 8 long: 20 would be 160, just too short, so 25 at 200 is the first that fits.
        // In the row below a unit is 20 long and 10 already reaches 200.
        QTest::newRow("100 reaches, 25 is 200 long") << 800.0 << 100.0 << 1 << 1 << 25.0 << "25";
        QTest::newRow("10 reaches, no quarter") << 1000.0 << 50.0 << 1 << 1 << 10.0 << "10";
        QTest::newRow("1000 reaches, 200 is 300 long") << 3000.0 << 2000.0 << 1 << 1 << 200.0 << "200";
        QTest::newRow("degrees: 45 is 187.5 long") << 3000.0 << 720.0 << 2 << 0 << 45.0 << "45";
        // A unit is about 0.139 long, so 720 degrees come to 100 and the step has to double once
        // more to 1440, drawn 200 long. Steps therefore go on past a full turn.
        QTest::newRow("degrees past 360: 1440") << 100.0 << 720.0 << 2 << 0 << 1440.0 << "1440";
        // This row is named after the step that just fails: pi/4 is drawn 168.3 long, under 170,
        // so the expected step is pi/2 at about 336.6.
        QTest::newRow("radians: pi/4 is 168.3 long") << 3000.0 << 14.0 << 3 << 0 << std::numbers::pi / 2 << "pi/2";
        QTest::newRow("radians past 2 pi: 32 pi") << 300.0 << 100.0 << 3 << 0 << 32 * std::numbers::pi << "32pi";
    }

    void chooseGridStepTakesTheFirstLongEnoughStep()
    {
        QFETCH(double, extent);
        QFETCH(double, span);
        QFETCH(int, kind);
        QFETCH(int, integerGridOnly);
        QFETCH(double, step);
        QFETCH(QString, exact);
        MExpression expression;
        // The step comes back twice, as a double and as an exact expression written through the
        // pointer. Both are checked, and the expression is also evaluated, so the drawn position
        // and the value a label shows cannot drift apart.
        QCOMPARE(MGeometryGraph::chooseGridStep(extent, span, &expression, kind, integerGridOnly), step);
        QVERIFY(MExpression::isEquivalent(expression, MExpression(exact.toLatin1().constData())));
        double value = 0;
        QVERIFY(expression.approximate(&value, 0, 0));
        QCOMPARE(value, step);
    }

    // Nothing can be drawn long enough: the searches still end.
    void chooseGridStepWithoutALengthEnds_data()
    {
        QTest::addColumn<double>("extent");
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("kind");
        QTest::newRow("no extent, plain") << 0.0 << 20.0 << 1;
        QTest::newRow("no extent, degrees") << 0.0 << 720.0 << 2;
        QTest::newRow("no extent, radians") << 0.0 << 14.0 << 3;
        QTest::newRow("no span") << 3000.0 << 0.0 << 1;
        QTest::newRow("infinite span") << 3000.0 << qInf() << 1;
    }

    void chooseGridStepWithoutALengthEnds()
    {
        // A search that kept enlarging the step until it was long enough would never return for
        // these inputs, so a hang is a failure too. Zero or a negative value is the answer for "no
        // step".
        QFETCH(double, extent);
        QFETCH(double, span);
        QFETCH(int, kind);
        MExpression expression;
        QVERIFY(MGeometryGraph::chooseGridStep(extent, span, &expression, kind, 0) <= 0);
    }

    void chooseGridStepOfATinyExtentEnds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("plain") << 1;
        QTest::newRow("degrees") << 2;
        QTest::newRow("radians") << 3;
    }

    void chooseGridStepOfATinyExtentEnds()
    {
        QFETCH(int, kind);
        // A unit is 1e-300 / 4e9 = 2.5e-310 long, so a step drawn 170 long would have to be about
        // 6.8e311, beyond the largest double. The search must still stop at a finite positive step
        // rather than run on to infinity. The null pointer shows that the exact expression is
        // optional.
        const double step = MGeometryGraph::chooseGridStep(1e-300, 4e9, nullptr, kind, 0);
        QVERIFY(std::isfinite(step));
        QVERIFY(step > 0);
    }

    void axesRunPastTheWindowWithArrowheads()
    {
        // 3000 over 20 units is 150 to a unit, so the window ends at 1500 either way. The axes run
        // 170 past it to 1670, which leaves room for the arrowheads outside the grid.
        auto plane = axesPlane(-10, 10, -10, 10, 3000, 0);
        auto* x = dynamic_cast<MLineSegment*>(plane->xAxis());
        auto* y = dynamic_cast<MLineSegment*>(plane->yAxis());
        QVERIFY(x && y);
        // The axes are the first two children, x before y. Code that reaches them by index depends
        // on this order.
        QCOMPARE(plane->childAt(0), static_cast<MGeometryElement*>(x));
        QCOMPARE(plane->childAt(1), static_cast<MGeometryElement*>(y));
        QCOMPARE(x->segment()->name(), CString("G X-Axis"));
        COMPARE_POINT(x->startPoint(), MPoint(-1670, 0));
        COMPARE_POINT(x->endPoint(), MPoint(1670, 0));
        COMPARE_POINT(y->startPoint(), MPoint(0, -1670));
        COMPARE_POINT(y->endPoint(), MPoint(0, 1670));
        for (MLineSegment* axis : {x, y}) {
            QCOMPARE(axesPolygonCount(*axis), 2);
            QCOMPARE(axis->segment()->style().width(), 14);
            QCOMPARE(axis->segment()->style().color(), QColor(Qt::black));
            for (MGeometryElement* child : axis->children())
                QCOMPARE(child->style().width(), 14);
        }
        QVERIFY(!MShape::findByName(plane.get(), CString("G X-Axis Label"), 0));
    }

    void anAxisStartingAtTheOriginHasOneArrowhead()
    {
        // The x window is 0..10 at 300 to a unit. The end at the origin stays at 0 with no overrun
        // and no arrowhead, while the other end goes to 3000 + 170 = 3170. The y axis still has a
        // negative side and keeps both arrowheads.
        auto plane = axesPlane(0, 10, -10, 10, 3000, 0);
        auto* x = dynamic_cast<MLineSegment*>(plane->xAxis());
        QVERIFY(x);
        COMPARE_POINT(x->startPoint(), MPoint(0, 0));
        COMPARE_POINT(x->endPoint(), MPoint(3170, 0));
        QCOMPARE(axesPolygonCount(*x), 1);
        QCOMPARE(axesPolygonCount(*plane->yAxis()), 2);
    }

    void axisNamesAreItalicLabelsAtTheEnds()
    {
        // Axis names are switched on and gridlines off, which shows that the names do not depend
        // on the grid. Without gridlines the step reads -1, the value that stands for "none".
        MGeometryGraph plane(-10, 10, -10, 10, 3000, 3000, 1, 0, 0, 0, CString("G"), 1, 1, 1);
        auto* xName = dynamic_cast<MLabel*>(MShape::findByName(&plane, CString("G X-Axis Label"), 0));
        auto* yName = dynamic_cast<MLabel*>(MShape::findByName(&plane, CString("G Y-Axis Label"), 0));
        QVERIFY(xName && yName);
        QCOMPARE(xName->content().toPlainText(), CString("x"));
        QCOMPARE(yName->content().toPlainText(), CString("y"));
        // Beside the arrow ends, not at the origin.
        QVERIFY(xName->anchor().x > 1500);
        QVERIFY(yName->anchor().y > 1500);
        QVERIFY(axesGridlines(plane, " x = ").isEmpty());
        QCOMPARE(plane.xGridStep(), -1.0);
    }

    void squareAspectShrinksTheLongerScale()
    {
        // The x scale is 2000 / 20 = 100 to a unit and the y scale 2000 / 10 = 200. The smaller
        // one is used both ways so that the whole window still fits, and the height becomes 10 *
        // 100 = 1000. The second plane swaps the two directions.
        MGeometryGraph plane(-10, 10, -5, 5, 2000, 2000, 0, 1, 1, 0, CString("G"), 1, 1, 1);
        QCOMPARE(plane.width(), 2000.0);
        QCOMPARE(plane.height(), 1000.0);
        MGeometryGraph wide(-5, 5, -10, 10, 2000, 2000, 0, 1, 1, 0, CString("G"), 1, 1, 1);
        QCOMPARE(wide.width(), 1000.0);
        QCOMPARE(wide.height(), 2000.0);
    }

    void gridlinesAtEveryStepButZero()
    {
        auto plane = axesPlane(-10, 10, -10, 10, 3000, 0, 1, 1);
        QCOMPARE(plane->xGridStep(), 2.0);
        QCOMPARE(plane->yGridStep(), 2.0);
        QCOMPARE(plane->xFineGridStep(), -1.0);
        const QList<MSimpleLineSegment*> vertical = axesGridlines(*plane, " x = ");
        // Zero is left out because the axis itself is drawn there. Tick labels are off in this
        // plane, so no gridline is interrupted and there is one segment for each value.
        QCOMPARE(axesNames(vertical), QStringList({"G x = -10", "G x = -8", "G x = -6", "G x = -4", "G x = -2",
                                                   "G x = 2", "G x = 4", "G x = 6", "G x = 8", "G x = 10"}));
        QCOMPARE(axesGridlines(*plane, " y = ").size(), 10);
        // From the bottom edge of the window to its top edge, 150 to a unit.
        COMPARE_POINT(vertical.at(5)->start(), MPoint(300, -1500));
        COMPARE_POINT(vertical.at(5)->end(), MPoint(300, 1500));
        const QList<MSimpleLineSegment*> horizontal = axesGridlines(*plane, " y = ");
        COMPARE_POINT(horizontal.at(0)->start(), MPoint(-1500, -1500));
        COMPARE_POINT(horizontal.at(0)->end(), MPoint(1500, -1500));
        QCOMPARE(vertical.at(0)->style().width(), 8);
        QCOMPARE(vertical.at(0)->style().color(), axesGrey(100));
    }

    void fineGridIsRecordedBelowOne()
    {
        // German writes decimals with a comma. The names must still carry a point, as in "G x =
        // 0.3", because they are looked up and read back as text.
        const GermanLocale german;
        auto plane = axesPlane(-10, 10, -10, 10, 6000, 0, 1, 0);
        QCOMPARE(plane->xGridStep(), 1.0);
        QCOMPARE(plane->xFineGridStep(), -1.0);
        QCOMPARE(plane->xGridSpacing(), 1.0);

        auto fine = axesPlane(-10, 10, -10, 10, 40000, 0, 1, 0);
        // A unit is 2000 long, so a step of 0.1 fits. The main step stays 1 and the 0.1 is held
        // separately as the fine step; the spacing reports the fine step where there is one and
        // the main step otherwise.
        QCOMPARE(fine->xGridStep(), 1.0);
        QCOMPARE(fine->xFineGridStep(), 0.1);
        QCOMPARE(fine->yFineGridStep(), 0.1);
        QCOMPARE(fine->xGridSpacing(), 0.1);
        // 20 units in tenths give 201 positions, less the one at zero, makes 200.
        QCOMPARE(axesGridlines(*fine, " x = ").size(), 200);
        auto* third = dynamic_cast<MSimpleLineSegment*>(MShape::findByName(fine.get(), CString("G x = 0.3"), 0));
        QVERIFY(third);
        COMPARE_POINT(third->start(), MPoint(600, -20000));
        // Gridlines at fractional values are lighter than those at whole values, 210 against 100,
        // so the whole units stand out in a fine grid.
        QCOMPARE(third->style().color(), axesGrey(210));
        auto* whole = dynamic_cast<MSimpleLineSegment*>(MShape::findByName(fine.get(), CString("G x = 1"), 0));
        QVERIFY(whole);
        QCOMPARE(whole->style().color(), axesGrey(100));
        QVERIFY(!MShape::findByName(fine.get(), CString("G x = 0"), 0));
        // Adding up steps of 0.1 from -10 can end a tiny amount away from zero. Such a line would
        // lie on the axis under the name "0" or "-0", so both names are ruled out.
        QVERIFY(!MShape::findByName(fine.get(), CString("G x = -0"), 0));
    }

    void greysDarkenWithTheLineThickness()
    {
        // The guard holds the thickness at 2 while the test runs. Grey levels are divided by it:
        // 100 becomes 50, 210 becomes 105, and the label colour 0x3C (60) becomes 0x1E (30).
        const GraphThicknessGuard thick(2.0);
        auto plane = axesPlane(-10, 10, -10, 10, 40000, 1, 1, 0);
        auto* whole = MShape::findByName(plane.get(), CString("G x = 1"), 0);
        auto* fractional = MShape::findByName(plane.get(), CString("G x = 0.3"), 0);
        QVERIFY(whole && fractional);
        QCOMPARE(whole->style().color(), axesGrey(50));
        QCOMPARE(fractional->style().color(), axesGrey(105));
        const QList<MLabel*> labels = axesLabels(*plane, " x = ");
        QVERIFY(!labels.isEmpty());
        QCOMPARE(labels.first()->content().at(0)->color(), 0x1E1E1E);
    }

    void tickLabelsSitBelowAndLeftOfTheAxes()
    {
        auto plane = axesPlane(-10, 10, -10, 10, 6000, 1, 1, 1);
        const QList<MLabel*> xLabels = axesLabels(*plane, " x = ");
        const QList<MLabel*> yLabels = axesLabels(*plane, " y = ");
        QVERIFY(!xLabels.isEmpty());
        QVERIFY(!yLabels.isEmpty());
        for (MLabel* label : xLabels) {
            // The anchor is 7 below the x axis and is the top centre of the text, so the number
            // hangs under its tick. Labels of the y axis are anchored at their right edge, 7 left
            // of the axis, and centred on the tick's height.
            QCOMPARE(label->alignment(), int(MLabel::AlignCentre | MLabel::AlignTop));
            QCOMPARE(label->anchor().y, -7.0);
            // The anchor is the value 300 to a unit; the name carries the value.
            const double value = label->anchor().x / 300.0;
            QVERIFY(value != 0);
            QCOMPARE(label->name(), CString("G x = ") + CString(QByteArray::number(value).constData()) + " Label");
            QCOMPARE(label->content().toPlainText(), CString(QByteArray::number(value).constData()));
            QCOMPARE(label->content().at(0)->color(), 0x3C3C3C);
        }
        for (MLabel* label : yLabels) {
            QCOMPARE(label->alignment(), int(MLabel::AlignRight | MLabel::AlignMiddle));
            QCOMPARE(label->anchor().x, -7.0);
        }
        // Labels every 1, 2 or 4 steps, evenly.
        const double spacing = xLabels.at(1)->anchor().x - xLabels.at(0)->anchor().x;
        QVERIFY(spacing == 300 || spacing == 600 || spacing == 1200);
        for (int i = 1; i < xLabels.size(); ++i) {
            const double gap = xLabels.at(i)->anchor().x - xLabels.at(i - 1)->anchor().x;
            QVERIFY(gap == spacing || (gap == 2 * spacing && xLabels.at(i)->anchor().x > 0
                                       && xLabels.at(i - 1)->anchor().x < 0));
        }
    }

    void gridlinesLeaveTickLabelsClear_data()
    {
        QTest::addColumn<int>("xmin");
        QTest::addColumn<int>("xmax");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("planeName");
        QTest::newRow("-10..10") << -10 << 10 << 3000.0 << 1 << QByteArray("G");
        QTest::newRow("-10..10, wide") << -10 << 10 << 6000.0 << 1 << QByteArray("G");
        QTest::newRow("fine grid") << -1 << 1 << 3000.0 << 1 << QByteArray("G");
        QTest::newRow("degrees") << -360 << 360 << 3000.0 << 2 << QByteArray("G");
        QTest::newRow("radians") << -7 << 7 << 3000.0 << 3 << QByteArray("G");
        QTest::newRow("first quadrant") << 0 << 10 << 3000.0 << 1 << QByteArray("G");
        // Names are trimmed, so an unnamed plane's gridlines are named "x = …".
        QTest::newRow("unnamed plane") << -10 << 10 << 3000.0 << 1 << QByteArray();
    }

    // No gridline runs through a tick label, and every gridline still reaches both window edges.
    void gridlinesLeaveTickLabelsClear()
    {
        QFETCH(int, xmin);
        QFETCH(int, xmax);
        QFETCH(double, size);
        QFETCH(int, kind);
        QFETCH(QByteArray, planeName);
        auto plane = std::make_unique<MGeometryGraph>(xmin, xmax, xmin, xmax, size, size, 0, 1, 0, 1,
                                                      CString(planeName.constData()), kind, 1, 0);
        const QList<MLabel*> ticks = axesTickLabels(*plane);
        QVERIFY(!ticks.isEmpty());
        // Distance from the origin to the left or bottom edge: 1500 for -10..10 in 3000, and 0 for
        // the first quadrant. The same window is used both ways, so one value serves vertical and
        // horizontal gridlines.
        const double edge = size * std::abs(xmin) / (xmax - xmin);
        for (const char* spaced : {" x = ", " y = "}) {
            const bool vertical = QByteArray(spaced) == " x = ";
            // Stepping one character on skips the leading space, which the names of an unnamed
            // plane do not have.
            const char* axis = planeName.isEmpty() ? spaced + 1 : spaced;
            const QStringList values = axesGridlineValues(*plane, axis);
            QVERIFY(!values.isEmpty());
            for (const QString& value : values) {
                // The limits start far outside any window, so the first piece replaces both. Taken
                // over all pieces of one gridline they give its outer ends, whatever gaps lie
                // between.
                double low = 1e9;
                double high = -1e9;
                for (MSimpleLineSegment* piece : axesGridlines(*plane, axis)) {
                    // Full names are compared here because the list also holds the other gridlines
                    // of this axis.
                    if (piece->name().toQString() != value)
                        continue;
                    for (const MLabel* tick : ticks)
                        QVERIFY2(!piece->extentsOverlap(*tick, 0, 0),
                                 qPrintable(value + " runs through " + tick->name().toQString()));
                    const double a = vertical ? piece->start().y : piece->start().x;
                    const double b = vertical ? piece->end().y : piece->end().x;
                    low = std::min({low, a, b});
                    high = std::max({high, a, b});
                }
                QCOMPARE(low, -edge);
                QCOMPARE(high, size - edge);
            }
        }
    }

    void axisNamesKeepClearOfTickLabels_data()
    {
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("y0");
        QTest::addColumn<double>("y1");
        QTest::newRow("years 1990..2010") << 1990.0 << 2010.0 << 0.0 << 10.0;
        QTest::newRow("years and weights") << 1990.0 << 2010.0 << 141.0 << 159.0;
        QTest::newRow("through the origin") << -10.0 << 10.0 << -10.0 << 10.0;
        QTest::newRow("first quadrant") << 0.0 << 9.0 << 0.0 << 9.0;
    }

    // An axis name that would meet the last tick label sits on the other side of its axis.
    void axisNamesKeepClearOfTickLabels()
    {
        QFETCH(double, x0);
        QFETCH(double, x1);
        QFETCH(double, y0);
        QFETCH(double, y1);
        // The window is given in doubles and may lie far from zero, as with the years. The
        // four-digit numbers near the right end are wide enough to reach the axis name's usual
        // place.
        MRecenterableGeometryGraph plane(x0, x1, y0, y1, 3000, 3000, 1, 1, 0, 1, CString("P"), 1, 1, 1);
        const QList<MLabel*> ticks = axesTickLabels(plane);
        QVERIFY(!ticks.isEmpty());
        for (const char* name : {"P X-Axis Label", "P Y-Axis Label"}) {
            auto* axisName = dynamic_cast<MLabel*>(MShape::findByName(&plane, CString(name), 0));
            QVERIFY(axisName);
            for (const MLabel* tick : ticks)
                QVERIFY2(!axisName->extentsOverlap(*tick, 0, 0), qPrintable(tick->name().toQString()));
        }
    }

    void tickLabelsMoveOffAPlottedLine_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<QString>("dropped");
        // a·x + b·y = c
        QTest::newRow("x = 2: the 2 is crossed on both sides") << 1 << 0 << 2 << "x = 2 Label";
        QTest::newRow("y = -1: the -1 is crossed on both sides") << 0 << 1 << -1 << "y = -1 Label";
        QTest::newRow("y = -x/4 - 5: the -5 is crossed on both sides") << 1 << 4 << -20 << "y = -5 Label";
        QTest::newRow("y = 2x - 1: the -2 moves right") << 2 << -1 << 1 << "";
        // At x = 5 the line has y = (8 - 10) / 5 = -0.4, which is 96 below the axis at 240 to a
        // unit, and that is where the 5 stands.
        QTest::newRow("2x + 5y = 8: the 5 moves up") << 2 << 5 << 8 << "";
        QTest::newRow("y = 5x + 4: the -1 and the 3 move") << 5 << -1 << -4 << "";
        QTest::newRow("y = 3.5, clear of every label") << 0 << 2 << 7 << "";
    }

    // A tick label the line runs through goes to the other side of its axis, or is left out where
    // the line crosses it there too; the other labels stay. Afterwards no line runs through a
    // tick label and each gridline leaves gaps at the labels where they now stand.
    void tickLabelsMoveOffAPlottedLine()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(QString, dropped);
        auto plane = axesLinePlane();
        // Anchors are stored as values, not as label pointers, because the edit below may move or
        // remove the labels.
        QMap<QString, MPoint> before;
        for (const MLabel* tick : axesTickLabels(*plane))
            before.insert(tick->name().toQString(), tick->anchor());
        const MLinearEquation line(a, b, c, 0);
        MShape* drawn = plane->plotLinearEquation(&line, 0xFF0000, 0.01, nullptr);
        QVERIFY(drawn);
        // Recorded before the edit, since it decides what is expected of each label afterwards:
        // crossed ones must move or go, the others must stay exactly where they were.
        QStringList crossed;
        for (const MLabel* tick : axesTickLabels(*plane)) {
            if (drawn->lineArtCrossesLabel(*tick, axesInkInset))
                crossed << tick->name().toQString();
        }
        plane->moveTickLabelsOffLineArt(*drawn);

        QMap<QString, const MLabel*> after;
        for (const MLabel* tick : axesTickLabels(*plane))
            after.insert(tick->name().toQString(), tick);
        // Goes through the labels as they were before the edit, so a label that vanished is
        // noticed as well: the lookup by name then returns null. That is accepted for the one
        // crossed label the row names and for no other.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const MLabel* tick = after.value(it.key());
            if (!crossed.contains(it.key())) {
                QVERIFY2(tick && tick->anchor() == it.value(), qPrintable(it.key()));
                continue;
            }
            if (!tick) {
                QVERIFY2(it.key() == dropped, qPrintable(it.key() + " left out"));
                continue;
            }
            const bool horizontal = it.key().startsWith("x = ");
            // The label is mirrored across its axis: -7 becomes 7 and the alignment flips with it.
            // A number under the x axis now sits on top of it with its lower edge at the anchor,
            // and one left of the y axis starts to the right of it.
            QCOMPARE(tick->anchor(), horizontal ? MPoint(it.value().x, 7) : MPoint(7, it.value().y));
            QCOMPARE(tick->alignment(), horizontal ? int(MLabel::AlignCentre | MLabel::AlignBottom)
                                                   : int(MLabel::AlignLeft | MLabel::AlignMiddle));
        }
        if (!dropped.isEmpty())
            QVERIFY(!after.contains(dropped));
        // Picks out the y = 3.5 row, where no label may be crossed. In the other rows at least one
        // must be, otherwise they would pass without testing the move.
        if (a == 0 && c == 7)
            QVERIFY(crossed.isEmpty());
        else
            QVERIFY(!crossed.isEmpty());

        for (const MLabel* tick : after) {
            QVERIFY2(!drawn->lineArtCrossesLabel(*tick, axesInkInset), qPrintable(tick->name().toQString()));
            // A label that has changed sides must not land on another one, so all pairs are
            // checked, not just label against line.
            for (const MLabel* other : after)
                QVERIFY(other == tick || !tick->extentsOverlap(*other, 0, 1));
        }
        for (const char* axis : {"x = ", "y = "}) {
            const bool vertical = QByteArray(axis) == "x = ";
            for (const QString& value : axesGridlineValues(*plane, axis)) {
                double low = 1e9;
                double high = -1e9;
                for (MSimpleLineSegment* piece : axesGridlines(*plane, axis)) {
                    if (piece->name().toQString() != value)
                        continue;
                    for (const MLabel* tick : after)
                        QVERIFY2(!piece->extentsOverlap(*tick, 0, 0),
                                 qPrintable(value + " runs through " + tick->name().toQString()));
                    for (const MPoint& p : {piece->start(), piece->end()}) {
                        low = std::min(low, vertical ? p.y : p.x);
                        high = std::max(high, vertical ? p.y : p.x);
                    }
                }
                // The window edge is 6 * 240 = 1440. Re-cutting the gridlines around the moved
                // labels must not shorten their outer ends.
                QCOMPARE(low, -1440.0);
                QCOMPARE(high, 1440.0);
            }
        }
    }

    void answerLinesStayWholeOverTickLabels_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::newRow("x = 2") << 1 << 0 << 2;
        QTest::newRow("y = -x/4 - 5") << 1 << 4 << -20;
        QTest::newRow("y = 5x + 4") << 5 << -1 << -4;
        QTest::newRow("y = 3.5, clear of every label") << 0 << 2 << 7;
        // Starts on the -6 below the axis, its arrowhead over the -5 and the -4.
        QTest::newRow("y = x/5 + 1") << 1 << -5 << -5;
    }

    // An answer drawn over its work plane keeps its line whole: a gap would make a solid line read
    // as dashed. In the answered picture the numbers its line and arrowheads run through move
    // clear instead (a number on a line across its own tick with a corner on the tick), or are left
    // out; the answer and the blank work plane are not touched.
    void answerLinesStayWholeOverTickLabels()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        auto plane = axesLinePlane();
        // A copy kept for comparison at the end, because the call under test receives a copy of
        // the plane and must leave the original as it was.
        const MGeometryGraph untouched(*plane);
        MGeometryGraph answer(*plane);
        // Copying the plane and then emptying it keeps the same window and scale without axes,
        // gridlines or labels. What is plotted next lines up with the work plane and contains the
        // answer alone.
        answer.deleteAllChildren();
        const MLinearEquation line(a, b, c, 0);
        QVERIFY(answer.plotLinearEquation(&line, 0xFF0000, 0.01, nullptr));
        const MGeometryGraph drawn(answer);
        QCOMPARE(axesPolylines(answer).size(), 1);
        const QList<MPoint> whole = axesPolylines(answer).first()->points();
        int crossed = 0;
        for (const MLabel* tick : axesTickLabels(*plane))
            crossed += answer.lineArtCrossesLabel(*tick, axesInkInset);

        MShape answered;
        // The copy lives inside the answered picture, and the pointer returned leads to that copy.
        // It is the one object the next call is expected to change.
        MShape* work = answered.addShapeCopy(*plane);
        makeRoomForAnswer(work, answer);

        QVERIFY(plane->isEqual(&untouched));
        QVERIFY(answer.isEqual(&drawn));
        QCOMPARE(axesPolylines(answer).first()->points(), whole);
        // Holds both ways: if the answer's line art crosses a label, something must have changed,
        // and if it crosses none, the tick labels must be exactly as before.
        QCOMPARE(axesTickPlaces(*work) == axesTickPlaces(*plane), crossed == 0);
        for (const MLabel* tick : axesTickLabels(*work)) {
            QVERIFY2(!answer.lineArtCrossesLabel(*tick, axesInkInset), qPrintable(tick->name().toQString()));
            // Arrowheads are polygons apart from the polyline, so they are checked on their own
            // against the labels' full extents.
            for (const MSimplePolygon* arrowhead : axesPolygons(answer))
                QVERIFY(!arrowhead->extentsOverlap(*tick, 0, 1));
        }
    }

    void answerShadingStaysWholeOverTickLabels_data()
    {
        QTest::addColumn<QString>("inequality");
        QTest::addColumn<QPointF>("shaded");
        // The point is in graph units and must satisfy the inequality: for (3, 5), 3/5 + 1 = 1.6
        // and 5 is above it. It shows that the correct side of the boundary is shaded.
        QTest::newRow("y >= x/5 + 1") << "y >= x/5 + 1" << QPointF(3, 5);
        QTest::newRow("y < -x/4 - 5, along the bottom numbers") << "y < -x/4 - 5" << QPointF(-4, -5.5);
        QTest::newRow("y > 3x + 1, across the right edge") << "y > 3x + 1" << QPointF(-5, 0.5);
        // Crosses the y axis through its own number 4, nearly level.
        QTest::newRow("y >= -x/5 + 4, through the 4") << "y >= -x/5 + 4" << QPointF(2, 5);
        QTest::newRow("y <= -x/5 - 2, through the -2") << "y <= -x/5 - 2" << QPointF(2, -4);
        QTest::newRow("y > 4x - 4, steep through the 1") << "y > 4x - 4" << QPointF(-2, 2);
    }

    // The shaded answer of an inequality over its work plane: its boundary is one stroke and its
    // shading one region. In the answered picture every number of the plane is kept: those the
    // boundary runs through move clear of it, beside their ticks and off the other numbers; those
    // under the shading alone (a tint, no line) stay where they stand.
    void answerShadingStaysWholeOverTickLabels()
    {
        QFETCH(QString, inequality);
        QFETCH(QPointF, shaded);
        auto plane = axesLinePlane();
        MGeometryGraph answer(*plane);
        answer.deleteAllChildren();
        const MInequality shown(inequality.toLatin1().constData());
        QVERIFY(answer.plotInequality(&shown, 0xFF0000, 0xFF0000, 0xFF0000, 50, 1, 1, 1, 0.01));
        // The boundary is looked up separately from the shading because the two are treated
        // differently: labels under the boundary have to move, labels under the shading alone do
        // not.
        const auto* boundary = dynamic_cast<MShape*>(MShape::findByName(&answer, CString("Boundary"), 0));
        QVERIFY(boundary);
        // The numbers the boundary runs through; with those under the shading's edges, some.
        QStringList crossed;
        int underAnswer = 0;
        for (const MLabel* tick : axesTickLabels(*plane)) {
            if (boundary->lineArtCrossesLabel(*tick, axesInkInset))
                crossed << tick->name().toQString();
            underAnswer += answer.lineArtCrossesLabel(*tick, axesInkInset);
        }
        // Makes sure each row really has labels under the answer, even if the boundary itself
        // should miss them all.
        QVERIFY(underAnswer > 0);

        MShape answered;
        MShape* work = answered.addShapeCopy(*plane);
        makeRoomForAnswer(work, answer);

        const QList<MLabel*> before = axesTickLabels(*plane);
        const QList<MLabel*> after = axesTickLabels(*work);
        // Here no label may be left out, unlike with a plain line. Equal counts and the name check
        // inside the loop also justify pairing old and new labels by index.
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            const MLabel* tick = after[i];
            const QString name = tick->name().toQString();
            QCOMPARE(name, before[i]->name().toQString());
            QVERIFY2(!boundary->lineArtCrossesLabel(*tick, axesInkInset), qPrintable(name));
            for (const MLabel* other : after)
                QVERIFY2(other == tick || !tick->extentsOverlap(*other, 0, 1), qPrintable(name));
            if (!crossed.contains(name))
                QVERIFY2(tick->anchor() == before[i]->anchor(), qPrintable(name));
        }
        QCOMPARE(axesPolylines(*boundary).size(), 1);
        const auto* shading = dynamic_cast<MShape*>(MShape::findByName(&answer, CString("Shading"), 0));
        QVERIFY(shading);
        const QList<MSimplePolygon*> fills = axesPolygons(*shading);
        QCOMPARE(fills.size(), 1);
        QPolygonF outline;
        for (const MPoint& p : fills.first()->points())
            outline << QPointF(p.x, p.y);
        // The test point is scaled by 240 to drawing units, so (3, 5) becomes (720, 1200). With
        // one region in the shading, lying inside its outline is enough to prove the point is
        // shaded.
        QVERIFY(outline.containsPoint(shaded * 240, Qt::OddEvenFill));
    }

    void crowdedLabelsSkipTicks()
    {
        // 10 units in 2000: ticks 200 apart are too close for labels like "-10", so every fourth.
        auto crowded = axesPlane(-100, 100, -100, 100, 3000, 1, 1, 1);
        QCOMPARE(crowded->xGridStep(), 20.0);
        const QList<MLabel*> labels = axesLabels(*crowded, " x = ");
        QVERIFY(labels.size() >= 2);
        const double spacing = labels.at(1)->anchor().x - labels.at(0)->anchor().x;
        QVERIFY(spacing > 300);
    }

    void degreeLabelsCarryTheDegreeSign()
    {
        MGeometryGraph plane(-360, 360, -5, 5, 3000, 3000, 0, 1, 0, 1, CString("G"), 2, 1, 1);
        QCOMPARE(plane.xGridStep(), 45.0);
        const QList<MLabel*> labels = axesLabels(plane, " x = ");
        QVERIFY(!labels.isEmpty());
        for (MLabel* label : labels) {
            // The number and the degree sign are two separate items in the label, so code that
            // reads the value must take the first one alone.
            QCOMPARE(label->content().count(), 2);
            QCOMPARE(label->content().at(1)->plainText(), CString("°"));
            // Dividing by 3000 / 720 turns the anchor back into degrees, which must be a multiple
            // of the step of 45. For example, 187.5 gives 45.
            QCOMPARE(std::fmod(label->anchor().x / (3000.0 / 720.0), 45.0), 0.0);
        }
    }

    void radianLabelsAreMultiplesOfPi()
    {
        MGeometryGraph plane(-7, 7, -5, 5, 3000, 3000, 0, 1, 0, 1, CString("G"), 3, 1, 1);
        QCOMPARE(plane.xGridStep(), std::numbers::pi / 2);
        const QList<MLabel*> labels = axesLabels(plane, " x = ");
        QVERIFY(!labels.isEmpty());
        for (MLabel* label : labels) {
            // The label holds an exact expression in pi, not a rounded decimal. Evaluated and
            // scaled by 3000 / 14 it must give the anchor: pi/2 comes to about 336.6.
            const MExpression* value = label->content().at(0)->expression();
            QVERIFY(value);
            QVERIFY2(value->containsKindOrVariable(SpecialPi), label->name().data());
            double x = 0;
            QVERIFY(value->approximate(&x, 0, 0));
            QVERIFY(std::fabs(x * 3000.0 / 14.0 - label->anchor().x) < 1e-6);
        }
    }

    void gridQueries()
    {
        auto plane = axesPlane(-10, 10, -10, 10, 40000, 0, 1, 0);
        // The fine step counts as well: 0.3 is a multiple of 0.1 and 0.35 is not. On the coarse
        // plane the step is 2, so 4 lies on a gridline and 3 does not.
        QCOMPARE(plane->isOnYGridline(0.3), 1);
        QCOMPARE(plane->isOnYGridline(0.35), 0);
        auto coarse = axesPlane(-10, 10, -10, 10, 3000, 0, 1, 1);
        QCOMPARE(coarse->isOnYGridline(4), 1);
        QCOMPARE(coarse->isOnYGridline(3), 0);
        MGeometryGraph none(-10, 10, -10, 10, 3000, 3000, 0, 0, 0, 0, CString("G"), 1, 1, 1);
        // With gridlines off the spacing is -1, and the query must answer 0 even at zero rather
        // than take a remainder with that value.
        QCOMPARE(none.xGridSpacing(), -1.0);
        QCOMPARE(none.isOnYGridline(0), 0);
        // A plane made from a name alone has no axes, so callers have to check these pointers for
        // null.
        MGeometryGraph empty(CString("E"));
        QVERIFY(!empty.xAxis());
        QVERIFY(!empty.yAxis());
    }

    // A chart asks for the gridlines' spacing before it makes its plane: the answer is the made
    // plane's, whatever the window, aspect, units and grid flags.
    void gridSpacingWithoutThePlane_data()
    {
        // The window is listed as xmin, xmax, ymin, ymax. Height comes before width in the
        // columns, in the same order as in the plane's constructor.
        QTest::addColumn<QList<int>>("window");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("drawGrid");
        QTest::addColumn<int>("squareAspect");
        QTest::addColumn<int>("unitKind");
        QTest::addColumn<int>("integerGridOnly");
        QTest::newRow("whole steps") << QList<int>{0, 8, 0, 93} << 2592.0 << 2880.0 << 1 << 0 << 1 << 0;
        QTest::newRow("fine steps") << QList<int>{0, 4, 0, 3} << 4320.0 << 2880.0 << 1 << 0 << 1 << 0;
        // Across, a unit is 1440 long; upwards it is 2592 / 93, about 27.9, where a step below 1
        // could never reach 170. The two axes must be worked out independently.
        QTest::newRow("fine steps across only") << QList<int>{0, 2, 0, 93} << 2592.0 << 2880.0 << 1 << 0 << 1 << 0;
        QTest::newRow("fine steps refused") << QList<int>{0, 4, 0, 3} << 4320.0 << 2880.0 << 1 << 0 << 1 << 1;
        // The scales are 1440 / 20 = 72 across and 4320 / 45 = 96 upwards, and the square aspect
        // brings both to 72. A y step of 2 would be 192 long before that change but only 144 after
        // it, so the spacing has to be worked out from the reduced height.
        QTest::newRow("square aspect") << QList<int>{0, 20, -5, 40} << 4320.0 << 1440.0 << 1 << 1 << 1 << 0;
        QTest::newRow("degrees") << QList<int>{0, 360, -2, 2} << 2880.0 << 2880.0 << 1 << 0 << 2 << 0;
        QTest::newRow("radians") << QList<int>{0, 7, -7, 7} << 2880.0 << 2880.0 << 1 << 0 << 3 << 0;
        QTest::newRow("no grid") << QList<int>{0, 8, 0, 93} << 2592.0 << 2880.0 << 0 << 0 << 1 << 0;
        QTest::newRow("empty window") << QList<int>{0, 8, 5, 5} << 2592.0 << 2880.0 << 1 << 0 << 1 << 0;
        QTest::newRow("no height") << QList<int>{0, 8, 0, 93} << 0.0 << 2880.0 << 1 << 0 << 1 << 0;
    }

    void gridSpacingWithoutThePlane()
    {
        QFETCH(QList<int>, window);
        QFETCH(double, height);
        QFETCH(double, width);
        QFETCH(int, drawGrid);
        QFETCH(int, squareAspect);
        QFETCH(int, unitKind);
        QFETCH(int, integerGridOnly);
        // The constructed plane supplies the expected value, so the static functions have to
        // follow any change to how the constructor picks its steps.
        const MGeometryGraph plane(window[0], window[1], window[2], window[3], height, width, 0, drawGrid,
                                   squareAspect, 1, CString("G"), unitKind, unitKind, integerGridOnly);
        QCOMPARE(MGeometryGraph::xGridSpacingFor(window[0], window[1], window[2], window[3], height, width, drawGrid,
                                                 squareAspect, unitKind, unitKind, integerGridOnly),
                 plane.xGridSpacing());
        QCOMPARE(MGeometryGraph::yGridSpacingFor(window[0], window[1], window[2], window[3], height, width, drawGrid,
                                                 squareAspect, unitKind, unitKind, integerGridOnly),
                 plane.yGridSpacing());
    }

    void removeFractionalGridlinesAndLabels()
    {
        auto plane = axesPlane(-10, 10, -10, 10, 40000, 1, 1, 0);
        const int yLines = axesGridlines(*plane, " y = ").size();
        plane->removeFractionalXGridlines();
        const QList<MSimpleLineSegment*> left = axesGridlines(*plane, " x = ");
        // The whole values from -10 to 10 without zero are 20. Values are counted, not segments,
        // because the labels leave gaps in the lines.
        QCOMPARE(axesGridlineValues(*plane, " x = ").size(), 20);
        for (MSimpleLineSegment* line : left)
            QCOMPARE(std::fmod(line->start().x, 2000.0), 0.0);
        QCOMPARE(axesGridlines(*plane, " y = ").size(), yLines);

        const int yLabels = axesLabels(*plane, " y = ").size();
        int wholeLabels = 0;
        for (MLabel* label : axesLabels(*plane, " x = "))
            wholeLabels += std::fmod(label->anchor().x, 2000.0) == 0 ? 1 : 0;
        QVERIFY(wholeLabels > 0);
        // Removing the gridlines leaves the labels alone. This also proves that fractional labels
        // are still present, so the removal below has something to do.
        QVERIFY(axesLabels(*plane, " x = ").size() > wholeLabels);
        plane->removeFractionalXLabels();
        QCOMPARE(axesLabels(*plane, " x = ").size(), wholeLabels);
        for (MLabel* label : axesLabels(*plane, " x = "))
            QCOMPARE(std::fmod(label->anchor().x, 2000.0), 0.0);
        QCOMPARE(axesLabels(*plane, " y = ").size(), yLabels);
    }

    // Tick values are read back from the names, decimals and fractions alike.
    void removeFractionalXLabelsReadsTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        QTest::newRow("whole") << "G x = 4 Label" << true;
        QTest::newRow("negative whole") << "G x = -12 Label" << true;
        // With German in force a parser that follows the locale would stop at the point and read
        // 2, and the label would wrongly be kept.
        QTest::newRow("decimal") << "G x = 2.5 Label" << false;
        // -47 / 5 is -9.4, so the label goes. The row below divides out to 2 and stays, which
        // shows that the quotient decides and not the presence of a slash.
        QTest::newRow("fraction") << "G x = -47 / 5 Label" << false;
        QTest::newRow("whole fraction") << "G x = 6 / 3 Label" << true;
        // Multiples of pi are kept although 3/2 is not whole, because they are the regular ticks
        // of a radian axis.
        QTest::newRow("multiple of pi") << "G x = 3PI / 2 Label" << true;
        QTest::newRow("no number") << "G x = PI / 2 Label" << true;
        QTest::newRow("vertical axis") << "G y = 0.5 Label" << true;
        // The marker text must have something in front of it: found at position 0 it does not
        // count as a tick name, and the label is kept.
        QTest::newRow("at the start") << " x = 0.5 Label" << true;
    }

    void removeFractionalXLabelsReadsTheName()
    {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        const GermanLocale german;
        MGeometryGraph plane(CString("G"));
        // Each label shows "1" whatever its name says, so a result that depended on the content
        // would be the same for all rows.
        auto* label = new MLabel("1", MPoint(0, 0), MLabel::AlignCentred, CString(name.toLatin1().constData()));
        auto* holder = new MShape(CString("Holder"));
        // The label sits one level down, so the removal has to search nested shapes and not just
        // the plane's own children.
        holder->addChild(label);
        plane.addChild(holder);
        plane.removeFractionalXLabels();
        QCOMPARE(MShape::labelList(&plane).size(), kept ? 1 : 0);
    }

    void takeAndRemoveAxisParts()
    {
        auto plane = axesPlane(-10, 10, -10, 10, 3000, 1, 1, 1);
        MShape gridlines(CString("Lines"));
        // The lines are moved, not copied: they turn up in the shape passed in and are gone from
        // the plane. The horizontal gridlines stay.
        plane->takeXGridlines(&gridlines);
        QCOMPARE(axesGridlineValues(gridlines, " x = ").size(), 10);
        QVERIFY(axesGridlines(*plane, " x = ").isEmpty());
        QCOMPARE(axesGridlineValues(*plane, " y = ").size(), 10);

        MShape labels(CString("Labels"));
        const int xLabels = axesLabels(*plane, " x = ").size();
        plane->takeXLabels(&labels);
        QCOMPARE(MShape::labelList(&labels).size(), xLabels);
        // With null in place of a receiving shape the labels are simply removed from the plane.
        plane->takeYLabels(nullptr);
        QVERIFY(axesLabels(*plane, " y = ").isEmpty());

        plane->removeAxisArrowheads();
        // The arrowheads were the plane's only polygons, so the count drops to 0, while both axes
        // must still be found afterwards.
        QCOMPARE(axesPolygonCount(*plane), 0);
        QVERIFY(plane->xAxis() && plane->yAxis());

        // Each gridline's outer ends move; a gap at a tick label stays.
        plane->extendYGridlines(100, 50);
        for (const QString& value : axesGridlineValues(*plane, " y = ")) {
            double low = 1e9;
            double high = -1e9;
            for (MSimpleLineSegment* line : axesGridlines(*plane, " y = ")) {
                if (line->name().toQString() != value)
                    continue;
                // The pieces must run from left to right, since the limits below take the left end
                // from the start point and the right end from the end point.
                QVERIFY(line->start().x < line->end().x);
                low = std::min(low, line->start().x);
                high = std::max(high, line->end().x);
            }
            QCOMPARE(low, -1600.0);
            QCOMPARE(high, 1550.0);
        }
    }
};

// A class with Q_OBJECT that is declared in a .cpp file needs its generated moc code included in
// that same file, after the class, because that code uses the full class definition.
VELTO_TEST_CLASS(TstPlaneAxes)
#include "tst_planeaxes.moc"
