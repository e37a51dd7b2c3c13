// Charts drawn along a number line (box-and-whisker and dot plots) and on a plane (bar, line
// and scatter plots): what they draw where, their windows, crowding and descriptions.

#include "mathclasses.h"
#include "mbargraph.h"
#include "mboxwhiskersplot.h"
#include "mdotplot.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mlinegraphchart.h"
#include "mpointelement.h"
#include "mrealworlddata.h"
#include "mrecenterablegeometrygraph.h"
#include "mregression.h"
#include "mscatterplot.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "plottedgrid.h"
#include "testregistry.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

using AxisValues = QList<double>;

// The result is null both when no part has the name and when the part found is not a T, so a check
// for null tests presence and type together.
template <class T>
T* axisChartPart(MShape& chart, const char* name)
{
    return dynamic_cast<T*>(MShape::findByName(&chart, CString(name), 0));
}

MSimpleLineSegment* axisChartSegment(MShape& chart, const char* name)
{
    for (MSimpleLineSegment* segment : MShape::lineSegmentList(&chart)) {
        if (segment->name() == name)
            return segment;
    }
    return nullptr;
}

// The unnamed dots of a dot plot, in drawing order.
QList<MPointElement*> axisChartDots(MShape& shape)
{
    // Walks the children depth first. The dots of a nested shape are put in where that shape
    // stands, which keeps the drawing order across levels; a point with a name is left out.
    QList<MPointElement*> dots;
    for (MGeometryElement* child : shape.children()) {
        if (auto* dot = dynamic_cast<MPointElement*>(child); dot && dot->name().isEmpty())
            dots.append(dot);
        else if (auto* sub = dynamic_cast<MShape*>(child))
            dots.append(axisChartDots(*sub));
    }
    return dots;
}

// The x of the plane's y axis once the chart has taken the plane's children.
double axisChartYAxisX(MShape& chart, const char* planeName)
{
    // The segment is looked up as the plane's name plus " Y-Axis", for example "Bar Graph Y-Axis".
    // The temporary byte array lives until the call returns, so its pointer stays valid.
    MSimpleLineSegment* axis = axisChartSegment(chart, (QByteArray(planeName) + " Y-Axis").constData());
    // NAN equals no finite number, so a missing axis makes the caller's position checks fail
    // rather than pass by chance.
    return axis ? axis->start().x : NAN;
}

// The numbers of the chart's vertical axis end left of the dot and stay one column.
void verticalNumbersLeftOf(const MShape& chart, const MPointElement& dot)
{
    // point() is the dot's centre and the style's width its diameter, so half of it is taken off
    // to get the left edge. A failed check in here returns from this helper and not from the test
    // that called it; both callers have it as their last step.
    const double dotLeft = dot.point().x - dot.style().width() / 2.0;
    QList<const MLabel*> numbers;
    for (const MLabel* label : MShape::labelList(&chart))
        if (label->name().indexOf(" y = ") >= 0)
            numbers.append(label);
    QVERIFY(numbers.size() > 1);
    for (const MLabel* number : numbers) {
        QVERIFY2(number->boundingRect(MIntPoint(0, 0)).right < dotLeft, number->name().data());
        QCOMPARE(number->anchor().x, numbers.first()->anchor().x);
    }
}

} // namespace

// The tests give a chart its values and sizes, call build(), then look up the drawn parts by name
// and measure them in twips, 1440 to the inch. Positions are taken relative to the vertical axis
// or to another part, so they hold wherever the chart places its origin. The expected numbers
// assume a size of 2 inches, 2880 twips, unless a test sets widthInches or heightInches.
class TstAxisCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // Box-and-whisker plot --------------------------------------------------------------------

    void boxPlotNeedsFourValues()
    {
        AxisValues values{1, 2, 3};
        MBoxWhiskersPlot plot(&values);
        QVERIFY(!plot.build());
        QCOMPARE(plot.childCount(), 0);
    }

    void boxPlotWithOutlier()
    {
        // With seven values the median is 4; the three below it give q1 = 2 and the three above it
        // q3 = 6. 100 is drawn as an outlier, so the largest value left is 6 and the right whisker
        // ends where the box does.
        AxisValues values{1, 2, 3, 4, 5, 6, 100};
        MBoxWhiskersPlot plot(&values);
        QVERIFY(plot.build());
        QCOMPARE(plot.description(), CString("A box-and-whisker plot: a number line from 0 to 100; the left whisker "
                                             "runs from 1 to 2; the box runs from 2 to 6 with the median line at 4; "
                                             "the right whisker runs to 6; separate outlier points at 100."));
        QVERIFY(axisChartPart<MPointElement>(plot, "Outlier 1"));
        QVERIFY(!axisChartPart<MPointElement>(plot, "Outlier 2"));
        // Positions along the line 0 … 100 of 2 inches: out to the ticks 10 apart beyond 1.
        const double unit = 2880.0 / 100;
        auto* left = axisChartSegment(plot, "Left Whisker");
        auto* right = axisChartSegment(plot, "Right Whisker");
        auto* median = axisChartSegment(plot, "Median");
        QVERIFY(left && right && median);
        // The left whisker's end is its outer tip at 1, which serves as the zero point here: 6 − 1
        // = 5 units, 4 − 1 = 3 and 100 − 1 = 99, at 28.8 twips a unit.
        QCOMPARE(right->end().x - left->end().x, 5 * unit);
        QCOMPARE(median->start().x - left->end().x, 3 * unit);
        QCOMPARE(axisChartPart<MPointElement>(plot, "Outlier 1")->point().x - left->end().x, 99 * unit);
        // Median − q1 is 2 units, 57.6 twips: too short to read.
        QVERIFY(plot.crowded);
    }

    void boxPlotRepeatedOutlier()
    {
        AxisValues values{1, 2, 3, 4, 5, 6, 7, 8, 100, 100};
        MBoxWhiskersPlot plot(&values);
        QVERIFY(plot.build());
        QVERIFY(plot.description().endsWith("the right whisker runs to 8; separate outlier points at 100."));
        QVERIFY(axisChartPart<MPointElement>(plot, "Outlier 1"));
        QVERIFY(!axisChartPart<MPointElement>(plot, "Outlier 2"));
    }

    void boxPlotCrowding_data()
    {
        QTest::addColumn<AxisValues>("values");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("crowded");
        QTest::newRow("readable") << AxisValues{1, 2, 3, 4, 5, 6, 7, 8, 9} << 2.0 << false;
        // The same nine values as above, with q1 = 2.5 and the median at 5. At 0.3 inches the line
        // is 432 twips for at least 8 units, so those 2.5 units get at most 135 twips.
        QTest::newRow("narrow") << AxisValues{1, 2, 3, 4, 5, 6, 7, 8, 9} << 0.3 << true;
        // Median − q1 is half a unit, which counts as none.
        QTest::newRow("half unit") << AxisValues{0, 2, 2.2, 2.5, 6, 9, 10} << 4.0 << true;
    }

    void boxPlotCrowding()
    {
        QFETCH(AxisValues, values);
        QFETCH(double, width);
        QFETCH(bool, crowded);
        MBoxWhiskersPlot plot(&values);
        plot.widthInches = width;
        QVERIFY(plot.build());
        QCOMPARE(plot.crowded, crowded);
    }

    // Dot plot --------------------------------------------------------------------------------

    void dotPlotStacks()
    {
        AxisValues values{2, 3, 2};
        MDotPlot plot(&values);
        QVERIFY(plot.build());
        QCOMPARE(plot.description(), CString("A dot plot: a number line from 2 to 3 with 2 dots above 2, 1 dot above 3."));
        const QList<MPointElement*> dots = axisChartDots(plot);
        QCOMPARE(dots.size(), 3);
        auto* axis = axisChartSegment(plot, "Axis");
        QVERIFY(axis);
        const double axisY = axis->start().y;
        // The lowest dot has its centre 162 twips above the axis. The next one is 387 − 162 = 225
        // twips higher: one dot of 180 and a gap of 45.
        QCOMPARE(dots[0]->point().y - axisY, 162.0);
        QCOMPARE(dots[1]->point().y - axisY, 387.0);
        QCOMPARE(dots[2]->point().y - axisY, 162.0);
        QCOMPARE(dots[0]->point().x, dots[1]->point().x);
        QCOMPARE(dots[2]->point().x - dots[0]->point().x, 2880.0);
        QCOMPARE(dots[0]->style().width(), 180);
        // The axis reaches 185 twips further on both sides than a box plot's.
        AxisValues box{2, 2, 3, 3};
        // Four values, because a box plot refuses three. Its ends are 2 and 3 as well, so both
        // charts show the same numbers and their axes differ by the 2 × 185 = 370 twips.
        MBoxWhiskersPlot plain(&box);
        QVERIFY(plain.build());
        auto* plainAxis = axisChartSegment(plain, "Axis");
        QVERIFY(plainAxis);
        QCOMPARE(axis->end().x - axis->start().x, plainAxis->end().x - plainAxis->start().x + 2 * 185);
        QVERIFY(!plot.crowded);
    }

    void dotPlotOfOneValue()
    {
        AxisValues values{4, 4, 4};
        MDotPlot plot(&values);
        // A single value leaves no span, so the line is stretched to 4 … 5. The plot still counts
        // as crowded, both when asked before build() and in the field read after it.
        QVERIFY(plot.isCrowded());
        QVERIFY(plot.build());
        QVERIFY(plot.description().startsWith("A dot plot: a number line from 4 to 5 with 3 dots above 4."));
        QVERIFY(plot.crowded);

        AxisValues none;
        MDotPlot empty(&none);
        // With no values there is nothing to draw and build() refuses, while isCrowded() can still
        // be asked and says yes.
        QVERIFY(!empty.build());
        QVERIFY(empty.isCrowded());
    }

    void dotPlotWidth_data()
    {
        QTest::addColumn<AxisValues>("values");
        QTest::addColumn<double>("preferred");
        QTest::addColumn<bool>("crowded");
        // Each whole number from end to end gets a dot of 180 twips and each gap between them 25:
        // 11 × 180 + 10 × 25 = 2230. In the next row 20.5 is rounded up, which makes 21 gaps and
        // 22 dots, 4485 twips.
        QTest::newRow("0 to 10") << AxisValues{0, 10} << 2230.0 / 1440 << false;
        QTest::newRow("0 to 20") << AxisValues{0, 20.5} << (21 * 25 + 22 * 180) / 1440.0 << true;
    }

    void dotPlotWidth()
    {
        QFETCH(AxisValues, values);
        QFETCH(double, preferred);
        QFETCH(bool, crowded);
        MDotPlot plot(&values);
        QCOMPARE(plot.preferredWidth(), preferred);
        // At 2 inches: 2880 / span twips between ticks against 195.
        QCOMPARE(plot.isCrowded(), crowded);
    }

    // Bar graph -------------------------------------------------------------------------------

    void barGraphWithoutLabels()
    {
        MRealWorldData data;
        data.values = {3, 5};
        MBarGraph graph(data, Qt::blue);
        QCOMPARE(graph.horizontalAxisName, CString("Sample"));
        QVERIFY(graph.build());
        // The x window runs from 0 to the number of bars, so bar 1 stands clear of the vertical
        // axis and bar 2 at the window's end. The y window starts at 0, not at the smallest value
        // 3.
        QCOMPARE(graph.graph()->xmin(), 0);
        QCOMPARE(graph.graph()->xmax(), 2);
        QCOMPARE(graph.graph()->ymin(), 0);
        QCOMPARE(graph.graph()->ymax(), 5);
        auto* first = axisChartPart<MSimplePolygon>(graph, "Bar 1");
        auto* second = axisChartPart<MSimplePolygon>(graph, "Bar 2");
        QVERIFY(first && second);
        QCOMPARE(first->points().size(), 4);
        // One unit is 1440 twips; bars are 0.75 of it and stand at x = 1 and 2.
        const double yAxis = axisChartYAxisX(graph, "Bar Graph");
        // Points 0 and 2 are opposite corners of the bar, so half their sum is its centre and
        // their difference its width, 0.75 × 1440 = 1080.
        QCOMPARE((first->points()[0].x + first->points()[2].x) / 2 - yAxis, 1440.0);
        QCOMPARE((second->points()[0].x + second->points()[2].x) / 2 - yAxis, 2880.0);
        QCOMPARE(first->points()[2].x - first->points()[0].x, 1080.0);
        // Heights 3 and 5 of 5 units over 2 inches.
        QCOMPARE(first->points()[1].y - first->points()[0].y, 3 * 2880.0 / 5);
        // The side from point 0 to point 1 is the bar's height. 5 is the top of the window, so
        // this bar fills the full 2880 twips, and the one above takes 3 × 576 = 1728.
        QCOMPARE(second->points()[1].y - second->points()[0].y, 2880.0);
        QVERIFY(graph.description().endsWith(": bar 1: 3; bar 2: 5."));
        QVERIFY(graph.description().startsWith("A bar graph, horizontal axis Sample"));
        QVERIFY(graph.valuesReadable());
        QVERIFY(static_cast<MTwoAxisChart&>(graph).valuesReadable());
    }

    // Whether the values can be read off the gridlines is worked out without making the plane: it
    // must agree with the plane the chart builds, for bar and line graphs alike.
    void readabilityAgreesWithTheBuiltPlane_data()
    {
        QTest::addColumn<AxisValues>("values");
        QTest::addColumn<double>("heightInches");
        QTest::addColumn<bool>("equalScale");
        QTest::addColumn<bool>("readable");
        QTest::newRow("small whole values") << AxisValues{3, 5, 2, 7} << 2.0 << false << true;
        // This row and the next share a height of 1.8 inches and a similar range. What tells them
        // apart is that 57 falls between gridlines 10 apart, while 10, 50, 90 and 40 stand on
        // them.
        QTest::newRow("whole values off a grid of 10") << AxisValues{13, 57, 92, 41} << 1.8 << false << false;
        QTest::newRow("tens on a grid of 10") << AxisValues{10, 50, 90, 40} << 1.8 << false << true;
        QTest::newRow("halves on a fine grid") << AxisValues{0.5, 1.5, 2.5, 1} << 3.0 << false << true;
        QTest::newRow("tenths off the grid") << AxisValues{0.3, 1.7, 2.9, 1.1} << 1.8 << false << false;
        QTest::newRow("negative values") << AxisValues{-4, 6, -2, 8} << 2.5 << false << true;
        QTest::newRow("equal scale") << AxisValues{21, 45, 70, 35} << 3.0 << true << false;
    }

    void readabilityAgreesWithTheBuiltPlane()
    {
        QFETCH(AxisValues, values);
        QFETCH(double, heightInches);
        QFETCH(bool, equalScale);
        QFETCH(bool, readable);
        MRealWorldData data;
        data.values = values;
        MBarGraph bars(data, Qt::blue);
        bars.heightInches = heightInches;
        bars.equalScale = equalScale;
        QCOMPARE(bars.valuesReadable(), readable);
        QVERIFY(bars.build());
        QCOMPARE(static_cast<MTwoAxisChart&>(bars).valuesReadable(), readable);

        MLineGraphChart line(data, Qt::red);
        line.heightInches = heightInches;
        line.equalScale = equalScale;
        // The answer is kept from before build() and compared with the one after it. The line
        // graph is not held to the readable column, which is checked for the bars.
        const bool unbuilt = line.valuesReadable();
        QVERIFY(line.build());
        QCOMPARE(unbuilt, static_cast<MTwoAxisChart&>(line).valuesReadable());
    }

    void barGraphNegativeValues()
    {
        MRealWorldData data;
        data.values = {-2.5, 4};
        MBarGraph graph(data, Qt::blue);
        QVERIFY(graph.build());
        QCOMPARE(graph.graph()->ymin(), -3);
        QCOMPARE(graph.graph()->ymax(), 4);
        auto* hanging = axisChartPart<MSimplePolygon>(graph, "Bar 1");
        QVERIFY(hanging);
        // y grows upward. Point 0 lies on the axis at zero and point 1 at the value, so a negative
        // bar has point 1 below point 0. The window −3 … 4 has 7 units, which makes this bar 2.5 ×
        // 2880 / 7, about 1029 twips, long.
        QVERIFY(hanging->points()[1].y < hanging->points()[0].y);
        QCOMPARE(hanging->points()[0].y - hanging->points()[1].y, 2.5 * 2880 / 7);
    }

    void barGraphCrowding_data()
    {
        QTest::addColumn<AxisValues>("values");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("crowded");
        QTest::newRow("readable") << AxisValues{3, 5, 2, 8} << 2.0 << false;
        // Width is not what crowds this row and the next: four bars are 540 twips wide and six
        // bars 360. Here three heights are equal and the fourth differs by 1 in 11; in the next
        // row five of the six are equal.
        QTest::newRow("flat") << AxisValues{10, 10, 10, 11} << 2.0 << true;
        QTest::newRow("few changes") << AxisValues{1, 1, 1, 1, 1, 9} << 2.0 << true;
        // 0.75 · 2880 / 24 = 90 twips a bar.
        QTest::newRow("narrow bars") << AxisValues{1, 5, 2, 8, 3, 9, 1, 5, 2, 8, 3, 9, 1, 5, 2, 8, 3, 9, 1, 5, 2, 8, 3,
                                                   9}
                                     << 2.0 << true;
    }

    void barGraphCrowding()
    {
        QFETCH(AxisValues, values);
        QFETCH(double, width);
        QFETCH(bool, crowded);
        MRealWorldData data;
        data.values = values;
        MBarGraph graph(data, Qt::blue);
        graph.widthInches = width;
        // The answer can be had before there is a plane; build() must then leave the same one in
        // crowded.
        QCOMPARE(graph.isCrowded(), crowded);
        QVERIFY(graph.build());
        QCOMPARE(graph.crowded, crowded);
    }

    void barGraphSizes()
    {
        MRealWorldData data;
        data.values = {40, 35, 20, 5};
        MBarGraph byFives(data, Qt::blue);
        // 5 divides the four values, so the height is counted in 40 / 5 = 8 steps of 171 twips:
        // 1368 twips, or 0.95 inches.
        QCOMPARE(byFives.preferredHeight(), 8 * 171 / 1440.0);
        QCOMPARE(byFives.preferredWidth(), 4 * 17 / 108.0);
        data.values = {40, 39};
        MBarGraph byOnes(data, Qt::blue);
        // 40 and 39 have no common step but 1, which is raised to 2 as for line graphs: 40 / 2 =
        // 20 steps rather than 40.
        QCOMPARE(byOnes.preferredHeight(), 20 * 171 / 1440.0);
        data.values = {7};
        MBarGraph single(data, Qt::blue);
        QVERIFY(!single.build());
    }

    // Line graph ------------------------------------------------------------------------------

    void lineGraphLabelled()
    {
        MRealWorldData data;
        data.values = {1, 4, 2, 5, 3};
        data.labels = {"Mon", "Tue", "Wed", "Thu", "Fri"};
        // One value fewer than the five labelled days. A shorter series is set against the right
        // end: it starts at x = 5 − 4 = 1 and ends together with the first series at x = 4.
        AxisValues second{2, 3, 1, 4};
        MLineGraphChart graph(data, Qt::red);
        graph.furtherSeries.append(MChartSeries(&second, Qt::blue));
        QVERIFY(graph.build());
        // With labels the points are shifted left by 1, so the first stands on the vertical axis
        // at x = 0 and the fifth at x = 4, the end of the window. The unlabelled graph in the next
        // test has xOffset 0 and starts at x = 1.
        QCOMPARE(graph.xOffset, 1.0);
        QCOMPARE(graph.graph()->xmin(), 0);
        QCOMPARE(graph.graph()->xmax(), 4);
        const double yAxis = axisChartYAxisX(graph, "Line Graph");
        auto* first = axisChartPart<MSimplePolyLine>(graph, "Line Plot Curve 1");
        auto* other = axisChartPart<MSimplePolyLine>(graph, "Line Plot Curve 2");
        QVERIFY(first && other);
        QCOMPARE(first->points().size(), 5);
        // One unit is 2880 / 4 twips; the full series starts at x = 0, the shorter one at x = 1.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(first->points()[i].x - yAxis, i * 720.0);
        QCOMPARE(other->points()[0].x - yAxis, 720.0);
        QVERIFY(axisChartPart<MShape>(graph, "Line Plot 1 Dots"));
        QVERIFY(axisChartPart<MPointElement>(graph, "Dot 5"));
        QCOMPARE(first->style().width(), 16);
        QVERIFY(axisChartPart<MLabel>(graph, "Category 5"));
        QVERIFY(!axisChartPart<MLabel>(graph, "Category 6"));
        QCOMPARE(graph.description(), CString("A line graph: connected points Mon: 1; Tue: 4; Wed: 2; Thu: 5; Fri: 3.  "
                                              "A second line connects 2; 3; 1; 4."));
        // A labelled point asks for 200 twips of width and an unlabelled one, as in the next test,
        // for 100: five take 1000 twips here and 500 there.
        QCOMPARE(graph.preferredWidth(), 5 * 200 / 1440.0);
        QVERIFY(!graph.crowded);
    }

    void lineGraphUnlabelled()
    {
        MRealWorldData data;
        data.values = {1, 4, 2, 5, 3};
        MLineGraphChart graph(data, Qt::red);
        QCOMPARE(graph.preferredWidth(), 5 * 100 / 1440.0);
        QCOMPARE(graph.largestValue(), 5.0);
        QVERIFY(graph.build());
        QCOMPARE(graph.xOffset, 0.0);
        QCOMPARE(graph.graph()->xmax(), 5);
        const double yAxis = axisChartYAxisX(graph, "Line Graph");
        auto* line = axisChartPart<MSimplePolyLine>(graph, "Line Plot Curve 1");
        QVERIFY(line);
        QCOMPARE(line->points()[0].x - yAxis, 2880.0 / 5);
        QVERIFY(graph.description().endsWith(": connected points 1; 4; 2; 5; 3."));

        AxisValues tooShort{1};
        graph.furtherSeries.append(MChartSeries(&tooShort, Qt::blue));
        // A further series of one value makes no line, and it spoils the whole chart although the
        // first series is usable. build() is checked on a new chart, as graph has already been
        // built.
        QVERIFY(!graph.valuesReadable());
        MLineGraphChart rejected(data, Qt::red);
        rejected.furtherSeries.append(MChartSeries(&tooShort, Qt::blue));
        QVERIFY(!rejected.build());
    }

    // A first dot standing on the vertical axis at a labelled height leaves that number readable;
    // the numbers stay one column.
    void lineGraphNumbersClearOfFirstDot()
    {
        MRealWorldData data;
        data.values = {4, 8, 2, 6};
        data.labels = {"Mon", "Tue", "Wed", "Thu"};
        MLineGraphChart graph(data, Qt::red);
        QVERIFY(graph.build());
        auto* dot = axisChartPart<MPointElement>(graph, "Dot 1");
        QVERIFY(dot);
        // Makes sure of the case itself: a labelled first point sits at x = 0, on the axis, where
        // its left half reaches towards the numbers. With the dot further right, the next check
        // could pass without the numbers having made room.
        QCOMPARE(dot->point().x, axisChartYAxisX(graph, "Line Graph"));
        verticalNumbersLeftOf(graph, *dot);
    }

    void lineGraphHeight()
    {
        MRealWorldData data;
        data.values = {40, 35, 20, 5};
        AxisValues second{10, 11};
        MLineGraphChart graph(data, Qt::red);
        QCOMPARE(graph.preferredHeight(), 8 * 171 / 1440.0);
        // The second series has granularity 1, raised to 2: 40 / 2 steps.
        graph.furtherSeries.append(MChartSeries(&second, Qt::blue));
        // The finer step of the two series decides, so adding 10 and 11 raises the height from
        // 1368 to 3420 twips although the largest value is still 40.
        QCOMPARE(graph.preferredHeight(), 20 * 171 / 1440.0);
    }

    // Scatter plot ----------------------------------------------------------------------------

    // Dots on the horizontal axis leave its numbers readable below them; the numbers stay one row.
    void scatterPlotNumbersClearOfDotsOnAxis()
    {
        AxisValues xs{2, 4, 6, 8};
        AxisValues ys{0, 3, 0, 5};
        MScatterPlot plot(&xs, &ys, Qt::black);
        QVERIFY(plot.build());
        QList<const MPointElement*> dots;
        for (MGeometryElement* child : axisChartPart<MShape>(plot, "Dots")->children())
            dots.append(dynamic_cast<const MPointElement*>(child));
        QCOMPARE(dots.size(), 4);
        // y grows upward, so the bottom edge is the centre less the radius. Dot 0 belongs to the
        // point (2, 0), one of the two that stand on the axis.
        const double dotBottom = dots[0]->point().y - dots[0]->style().width() / 2.0;
        QList<const MLabel*> numbers;
        for (const MLabel* label : MShape::labelList(&plot))
            if (label->name().indexOf(" x = ") >= 0)
                numbers.append(label);
        QVERIFY(numbers.size() > 1);
        for (const MLabel* number : numbers) {
            QVERIFY2(number->boundingRect(MIntPoint(0, 0)).top < dotBottom, number->name().data());
            QCOMPARE(number->anchor().y, numbers.first()->anchor().y);
        }
    }

    // Dots on the vertical axis leave its numbers readable to their left; the numbers stay one column.
    void scatterPlotNumbersClearOfDotsOnVerticalAxis()
    {
        AxisValues xs{0, 3, 0, 5};
        AxisValues ys{2, 4, 6, 8};
        MScatterPlot plot(&xs, &ys, Qt::black);
        QVERIFY(plot.build());
        // The first dot belongs to the point (0, 2), which lies on the vertical axis, so its left
        // edge is the one the numbers have to clear.
        const auto* dot = dynamic_cast<const MPointElement*>(axisChartPart<MShape>(plot, "Dots")->childAt(0));
        QVERIFY(dot);
        verticalNumbersLeftOf(plot, *dot);
    }

    // The numbers' drawn ink keeps the gap (7 twips) below the lowest dot that reaches them, no more;
    // numbers clear of every dot stay where the plane put them.
    void scatterPlotNumbersKeepTheirGapBelowDots_data()
    {
        QTest::addColumn<AxisValues>("ys");
        QTest::addColumn<bool>("lowered");
        QTest::newRow("dots on the axis") << AxisValues{0, 3, 0, 5} << true;
        // At 576 twips a unit this dot's centre is about 11.5 twips above the axis, so its lower
        // edge still comes down to the numbers; in the next row the lowest centre is 1152 twips
        // up.
        QTest::newRow("a dot grazing the numbers") << AxisValues{0.02, 3, 1, 5} << true;
        QTest::newRow("dots well above") << AxisValues{2, 3, 4, 5} << false;
    }

    void scatterPlotNumbersKeepTheirGapBelowDots()
    {
        QFETCH(AxisValues, ys);
        QFETCH(bool, lowered);
        AxisValues xs{2, 4, 6, 8};
        MScatterPlot plot(&xs, &ys, Qt::black);
        QVERIFY(plot.build());
        double inkTop = -1e9;
        for (const MLabel* label : MShape::labelList(&plot)) {
            const QByteArray name(label->name().data());
            if (!name.contains(" x = ") || !name.endsWith(" Label"))
                continue;
            int minX = 0, maxX = 0, minY = 0, maxY = 0;
            QVERIFY(label->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1));
            // The row is as high as its tallest number, so the gap is measured from the highest
            // ink found.
            inkTop = std::max<double>(inkTop, maxY);
        }
        // With no number found the start value would remain, and the dots would pass the distance
        // check for want of a line near them.
        QVERIFY(inkTop > -1e9);
        const double gapLine = inkTop + 7;
        bool dotOnGapLine = false;
        for (MGeometryElement* child : axisChartPart<MShape>(plot, "Dots")->children()) {
            const auto* dot = dynamic_cast<const MPointElement*>(child);
            QVERIFY(dot);
            const double radius = dot->style().width() / 2.0;
            // A twip and a half of slack: the ink's top is measured in whole twips.
            QVERIFY2(std::fabs(dot->point().y - gapLine) >= radius - 1.5,
                     qPrintable(QStringLiteral("dot at %1, numbers' gap line at %2").arg(dot->point().y).arg(gapLine)));
            // A dot whose lower edge meets the line shows that the numbers were moved down just as
            // far as needed; had they gone further, the edge would stay above the line.
            dotOnGapLine = dotOnGapLine || std::fabs(dot->point().y - radius - gapLine) <= 1.5;
        }
        QCOMPARE(dotOnGapLine, lowered);
    }

    void scatterPlotNeedsPairs()
    {
        AxisValues xs{1, 2};
        AxisValues ys{3};
        // Two x values against one y: a point needs both, so the plot is refused and stays without
        // children.
        MScatterPlot plot(&xs, &ys, Qt::black);
        QVERIFY(!plot.build());
        QCOMPARE(plot.childCount(), 0);
    }

    void scatterPlotWindows()
    {
        AxisValues xs{-2, 3};
        AxisValues ys{5, 8};
        MScatterPlot whole(&xs, &ys, Qt::black);
        QVERIFY(whole.build());
        QVERIFY(!dynamic_cast<MRecenterableGeometryGraph*>(whole.graph()));
        QCOMPARE(whole.graph()->xmin(), -2);
        QCOMPARE(whole.graph()->xmax(), 3);
        // The smallest y is 5, yet the window starts at 0: without yWindowFromData zero is kept in
        // it.
        QCOMPARE(whole.graph()->ymin(), 0);
        QCOMPARE(whole.graph()->ymax(), 8);
        QCOMPARE(whole.description(), CString("A scatter plot: points x = -2, y = 5; x = 3, y = 8."));

        MScatterPlot fromData(&xs, &ys, Qt::black);
        // Set before build(), since the kind of plane made there depends on it. The recenterable
        // plane knows the bounds of the data, 5 … 8 and −2 … 3, and it is these that are compared
        // below, not the window drawn around them.
        fromData.yWindowFromData = true;
        QVERIFY(fromData.build());
        auto* plane = dynamic_cast<MRecenterableGeometryGraph*>(fromData.graph());
        QVERIFY(plane);
        QCOMPARE(plane->dataYmin(), 5.0);
        QCOMPARE(plane->dataYmax(), 8.0);
        QCOMPARE(plane->dataXmin(), -2.0);
        QCOMPARE(plane->dataXmax(), 3.0);
    }

    void scatterPlotInsideItsGrid_data()
    {
        QTest::addColumn<AxisValues>("xs");
        QTest::addColumn<AxisValues>("ys");
        QTest::addColumn<bool>("xFromData");
        QTest::addColumn<bool>("yFromData");
        // Gridlines 5 apart end at 55, below the point (200, 56).
        QTest::newRow("top past the last gridline") << AxisValues{20, 90, 140, 200} << AxisValues{12, 30, 41, 56}
                                                    << false << false;
        QTest::newRow("negative ends") << AxisValues{-47, -3, 12, 33} << AxisValues{-56, -20, 8, 27} << false << false;
        QTest::newRow("x from data through zero") << AxisValues{0, 12, 30, 47} << AxisValues{3, 30, 41, 56} << true
                                                  << false;
        QTest::newRow("y from data through zero") << AxisValues{1, 2, 3, 4} << AxisValues{-56, -20, 8, 27} << false
                                                  << true;
        // Neither range comes near zero, so both windows have to be laid round the data, with
        // gridlines at or beyond 1962 and 2008 and at or beyond 913 and 1003.
        QTest::newRow("both from data, away from zero") << AxisValues{1962, 1975, 1990, 2008}
                                                        << AxisValues{913, 940, 977, 1003} << true << true;
    }

    // The grid runs from gridline to gridline: the window reaches out to the gridlines beyond the
    // points, so no point and no fitted line lies beyond the grid as drawn.
    void scatterPlotInsideItsGrid()
    {
        QFETCH(AxisValues, xs);
        QFETCH(AxisValues, ys);
        QFETCH(bool, xFromData);
        QFETCH(bool, yFromData);
        MScatterPlot plot(&xs, &ys, Qt::black);
        plot.xWindowFromData = xFromData;
        plot.yWindowFromData = yFromData;
        // A small plot, 1872 twips a side, has room for few gridlines, so the ends of the data
        // readily fall between two of them.
        plot.widthInches = 1.3;
        plot.heightInches = 1.3;
        QVERIFY(plot.build());
        // The regression takes the y values first, the reverse of the plot's constructor. Its line
        // is added after build(), once the plane it is drawn on exists.
        MLinearRegression fit(&ys, &xs);
        QVERIFY(fit.fitted());
        QVERIFY(plot.addBestFitCurve(&fit, 0xFF0000));
        int plotted = 0;
        const QString problem = figurePlotOffGridProblem(plot, &plotted);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // An empty problem text could also come from a figure in which nothing was examined, so
        // the count has to show the one fitted line.
        QCOMPARE(plotted, 1);
    }

    // A value past the last gridline or tick reads as off the chart: the window of a line or bar
    // graph reaches out to the gridlines beyond the values, a box-and-whisker plot's number line
    // out to the ticks beyond them; a window whose ends already stand on gridlines stays.
    void chartInsideItsGrid_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<AxisValues>("values");
        QTest::addColumn<double>("heightInches");
        // The expected window is written as "lowest..highest", so one column serves the vertical
        // window of line and bar graphs and the number line of box plots. Box rows give a height
        // of 0.0, which the test does not use.
        QTest::addColumn<QString>("window");
        // An inch tall, gridlines 5 apart end at 15 below 17 and at 20 below 23.
        QTest::newRow("line graph, top between gridlines") << "line" << AxisValues{6, 9, 11, 14, 17, 15, 16} << 1.0
                                                           << "0..20";
        QTest::newRow("line graph, both ends between gridlines")
            << "line" << AxisValues{-7, -2, 4, 9, 17, 12, 3} << 1.0 << "-10..20";
        QTest::newRow("line graph, top on a gridline") << "line" << AxisValues{6, 9, 11, 14, 16, 15, 12} << 1.0
                                                       << "0..16";
        QTest::newRow("bar graph, top between gridlines") << "bar" << AxisValues{12, 18, 23, 21, 9} << 1.0 << "0..25";
        QTest::newRow("bar graph, bottom between gridlines")
            << "bar" << AxisValues{-13, 18, 23, 21, 9} << 1.0 << "-15..25";
        QTest::newRow("bar graph, top on a gridline") << "bar" << AxisValues{12, 18, 25, 21, 9} << 1.0 << "0..25";
        // Ticks 5 apart from 35 to 95 leave 33 and 97 beyond them.
        QTest::newRow("box plot, ends between ticks") << "box" << AxisValues{33, 41, 47, 52, 58, 67, 97} << 0.0
                                                      << "30..100";
        QTest::newRow("box plot, ends on ticks") << "box" << AxisValues{30, 41, 47, 52, 58, 67, 100} << 0.0
                                                 << "30..100";
    }
    void chartInsideItsGrid()
    {
        QFETCH(QString, kind);
        QFETCH(AxisValues, values);
        QFETCH(double, heightInches);
        QFETCH(QString, window);
        MRealWorldData data;
        data.values = values;
        // The chart is owned here as soon as it is made, so a failed QVERIFY, which returns from
        // the test, still frees it. The raw pointers in the branches keep the exact type for
        // heightInches and graph().
        std::unique_ptr<MChart> chart;
        QString drawn;
        if (kind == QLatin1String("line")) {
            auto* graph = new MLineGraphChart(data, Qt::red);
            chart.reset(graph);
            graph->heightInches = heightInches;
            QVERIFY(graph->build());
            drawn = QStringLiteral("%1..%2").arg(graph->graph()->ymin()).arg(graph->graph()->ymax());
        } else if (kind == QLatin1String("bar")) {
            auto* graph = new MBarGraph(data, Qt::blue);
            chart.reset(graph);
            graph->heightInches = heightInches;
            QVERIFY(graph->build());
            drawn = QStringLiteral("%1..%2").arg(graph->graph()->ymin()).arg(graph->graph()->ymax());
        } else {
            auto* plot = new MBoxWhiskersPlot(&data.values);
            chart.reset(plot);
            QVERIFY(plot->build());
            const QString text = QString::fromLatin1(plot->description().data());
            // The ends of a box plot's line are read from its description. The first match is the
            // number line, since that is named before the left whisker's own "from … to …"; the
            // pattern takes whole numbers, with or without a minus sign.
            const QRegularExpressionMatch ends = QRegularExpression(QStringLiteral("from (-?\\d+) to (-?\\d+);")).match(text);
            QVERIFY2(ends.hasMatch(), qPrintable(text));
            drawn = ends.captured(1) + QStringLiteral("..") + ends.captured(2);
        }
        const QString problem = chartMarksOffGridProblem(*chart);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // A window far wider than needed would also keep the marks on the grid, so its ends are
        // compared as well.
        QCOMPARE(drawn, window);
    }

    void scatterPlotConnectsInDataOrder()
    {
        AxisValues xs{3, -2, 1};
        AxisValues ys{8, 5, 6};
        MScatterPlot plot(&xs, &ys, Qt::black);
        plot.connectPoints = true;
        plot.title = "Walk";
        QVERIFY(plot.build());
        QCOMPARE(plot.description(),
                 CString("A scatter plot titled Walk: connected points x = 3, y = 8; x = -2, y = 5; x = 1, y = 6."));
        auto* line = axisChartPart<MSimplePolyLine>(plot, "Connecting Line");
        QVERIFY(line);
        QCOMPARE(line->points().size(), 3);
        // Window −2 … 3 over 2 inches: 576 twips a unit.
        QCOMPARE(line->points()[0].x - line->points()[1].x, 5 * 576.0);
        // The points are at 3, −2 and 1. Measured from the middle one, which lies at the window's
        // left end, the others are 5 and 3 units away, or 2880 and 1728 twips; sorted points would
        // give other distances.
        QCOMPARE(line->points()[2].x - line->points()[1].x, 3 * 576.0);
        QCOMPARE(line->style().width(), 16);
        QVERIFY(axisChartPart<MLabel>(plot, "Chart Title Label"));
    }
};

VELTO_TEST_CLASS(TstAxisCharts)

#include "tst_axischarts.moc"
