// Printable graphs: measuring, the drawing conditions, grid and tick steps, shading, curves cut at
// the window, answer colours, feature comparison and the stored form.

#include "carchive.h"
#include "graphtesthelpers.h"
#include "mathclasses.h"
#include "mathglyphs.h"
#include "mexception.h"
#include "mexpression.h"
#include "mgraph.h"
#include "minterval.h"
#include "textruns.h"
#include "archivehelpers.h"
#include "testregistry.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Window points of the default graph drawn at (0, 0): 432 twips a unit, plot from (250, -250).
QPointF defaultPlotPoint(double x, double y)
{
    // The origin lands on (2410, -2410), because 5 * 432 = 2160 is added to the margin of 250.
    // Downwards is negative: y = 5 is the top edge at -250 and y = -5 the bottom edge at -4570.
    return QPointF(250 + std::trunc((x + 5) * 432), -250 - std::trunc((5 - y) * 432));
}

// The tests below expect relation 70 to shade above a curve, 60 to shade below it and 90 to shade
// nothing. The colour is stored as 0xBBGGRR, so the default is blue.
MGraphFunction curve(const char* typed, int relation, int colour = 0xFF0000)
{
    return MGraphFunction(MExpression(typed), colour, 18, 10, relation);
}

// The last argument 0 makes paint draw; 1 would only measure. The origin is a local copy, so each
// call starts at the given position.
MLayoutBox paintGraph(MGraph& graph, GraphDrawing& drawing, int x = 0, int y = 0)
{
    int origin[2] = {x, y};
    return graph.paint(drawing.ctx.get(), origin, 0);
}

// Grid lines: drawn with the grid pen (8 wide at the factor 1).
QList<QLineF> gridLines(const GraphSink& sink, int width = 8)
{
    // Pen width is what tells the strokes apart in the recording: other frame lines are 14 wide at
    // the factor 1. Tests that change the thickness factor must pass the scaled width.
    return sink.linesOfWidth(width);
}

} // namespace

class TstPrintableGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test function, so the classes are registered before
    // the archive tests read objects back.
    void initTestCase() { registerMathClasses(); }

    void defaultMeasures()
    {
        MGraph graph;
        GraphDrawing drawing;
        int origin[2] = {100, -100};
        // 4820 is the plot of 3 inches, 4320 twips, plus a margin of 250 on both sides. Measuring
        // must give the same box as drawing but leave the sink empty, which is why it comes first.
        QCOMPARE(graph.paint(drawing.ctx.get(), origin, 1), MLayoutBox(4820, 4820, 4820));
        QVERIFY(drawing.sink.isEmpty());
        QCOMPARE(graph.paint(drawing.ctx.get(), origin, 0), MLayoutBox(4820, 4820, 4820));
        // The caller advances the origin.
        QCOMPARE(origin[0], 100);
        QVERIFY(!drawing.sink.isEmpty());
    }

    void undrawable_data()
    {
        QTest::addColumn<QList<int>>("window");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("width");
        // This window and the next are well ordered but leave out 0 on one axis, and that alone
        // makes the graph undrawable.
        QTest::newRow("xMin = 1") << QList<int>{1, 5, -5, 5} << 3.0 << 3.0;
        QTest::newRow("yMax = -1") << QList<int>{-5, 5, -5, -1} << 3.0 << 3.0;
        QTest::newRow("empty x range") << QList<int>{0, 0, -5, 5} << 3.0 << 3.0;
        QTest::newRow("height 0") << QList<int>{-5, 5, -5, 5} << 0.0 << 3.0;
        QTest::newRow("NaN width") << QList<int>{-5, 5, -5, 5} << 3.0 << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("wider than 100 inches") << QList<int>{-5, 5, -5, 5} << 3.0 << 101.0;
        // The height is positive, so a plain sign check would let it pass. Ten units squeezed into
        // 1e-12 inches need a tick step too large for an int, and the graph has to be refused
        // before that conversion.
        QTest::newRow("tick step beyond int") << QList<int>{-5, 5, -5, 5} << 1e-12 << 3.0;
    }

    void undrawable()
    {
        QFETCH(QList<int>, window);
        QFETCH(double, height);
        QFETCH(double, width);
        MGraph graph(window.at(0), window.at(1), window.at(2), window.at(3), height, width);
        // A curve and a point are added so that the empty recording proves the refusal, not merely
        // a lack of features. Both the measuring and the drawing call must return an empty box.
        graph.addFunction(curve("x", 70));
        graph.addPoint(MGraphPoint());
        QVERIFY(!graph.isDrawable());
        GraphDrawing drawing;
        int origin[2] = {0, 0};
        QCOMPARE(graph.paint(drawing.ctx.get(), origin, 1), MLayoutBox());
        QCOMPARE(graph.paint(drawing.ctx.get(), origin, 0), MLayoutBox());
        QVERIFY(drawing.sink.isEmpty());
    }

    void gridFollowsTheTickStep_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("step");
        QTest::newRow("-5..5") << 5 << 1;
        QTest::newRow("-20..20") << 20 << 2;
        QTest::newRow("-50..50") << 50 << 5;
    }

    void gridFollowsTheTickStep()
    {
        QFETCH(int, range);
        QFETCH(int, step);
        MGraph graph(-range, range, -range, range, 3.0, 3.0);
        graph.setShowLabels(false);
        GraphDrawing drawing;
        paintGraph(graph, drawing);
        QList<int> xs;
        // Only vertical grid lines are collected, in the order drawn, and each must span the full
        // plot height. Their order matters because the list is compared as a whole.
        for (const QLineF& line : gridLines(drawing.sink)) {
            if (line.x1() == line.x2()) {
                xs.append(int(line.x1()));
                QCOMPARE(line.y1(), -250 - 4320.0);
                QCOMPARE(line.y2(), -250.0);
            }
        }
        QList<int> expected;
        for (int x = -range; x <= range; x += step) {
            // No grid line is drawn at 0, where the axis runs. The positions use integer division:
            // for -20..20 the line at x = -18 lies at 250 + 2 * 4320 / 40 = 466.
            if (x != 0)
                expected.append(250 + ((x + range) * 4320) / (2 * range));
        }
        QCOMPARE(xs, expected);
        // Both axes have the same range and length, so there are as many horizontal lines as
        // vertical ones.
        QCOMPARE(gridLines(drawing.sink).size(), 2 * expected.size());
        // The first recorded stroke is a grid line, which fixes the drawing order: the grid goes
        // down before the lines that have to lie over it.
        QCOMPARE(drawing.sink.lines.first().pen.color(), QColor(130, 130, 130));
    }

    // A window of four billion units keeps its grid in order inside the plot.
    void widestWindowStaysInside()
    {
        // The span of 4294967295 does not fit in an int, so xMax - xMin has to be computed in a
        // wider type. Overflow would show up as grid lines out of order or outside the plot.
        MGraph graph(INT_MIN, INT_MAX, -5, 5, 3.0, 3.0);
        // Relation 60 shades to the left of the line. x = 1e9 falls at about 3416 twips, so the
        // point at 1000 checked at the end must be inside the shading.
        graph.addVerticalLine(MVerticalLine(1e9, 0, 18, 10, 60));
        GraphDrawing drawing;
        paintGraph(graph, drawing);
        QList<double> xs;
        for (const QLineF& line : gridLines(drawing.sink)) {
            if (line.x1() == line.x2())
                xs.append(line.x1());
        }
        QCOMPARE(xs.size(), 20);
        for (qsizetype i = 0; i < xs.size(); ++i) {
            // The plot runs from 250 to 250 + 4320 = 4570. Strictly rising positions also rule out
            // two ticks collapsing onto the same twip.
            QVERIFY(xs.at(i) >= 250 && xs.at(i) <= 4570);
            if (i > 0)
                QVERIFY(xs.at(i) > xs.at(i - 1));
        }
        QVERIFY(drawing.sink.filledPaths.first().path.contains(QPointF(1000, -2410)));
    }

    void gridGreysFollowTheThickness_data()
    {
        QTest::addColumn<double>("thickness");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("colour");
        // Width is multiplied by the factor and the grey divided by it: 8 * 2 = 16 and 130 / 2 =
        // 65. In answer colours only the red channel is divided, 180 / 2 = 90, while the two 4s
        // stay.
        QTest::newRow("factor 2") << 2.0 << 0 << 16 << QColor(65, 65, 65);
        QTest::newRow("factor 2, answer") << 2.0 << 1 << 16 << QColor(90, 4, 4);
        // Divided greys above 255 stay white rather than becoming invalid colours.
        QTest::newRow("factor 0.5") << 0.5 << 0 << 4 << QColor(255, 255, 255);
        // 180 / 0.5 = 360 is capped at 255. Without the cap QColor would be given a channel out of
        // range.
        QTest::newRow("factor 0.5, answer") << 0.5 << 1 << 4 << QColor(255, 4, 4);
    }

    void gridGreysFollowTheThickness()
    {
        QFETCH(double, thickness);
        QFETCH(int, answer);
        QFETCH(int, width);
        QFETCH(QColor, colour);
        // The guard lives to the end of the function, so the factor covers both building and
        // painting the graph.
        GraphThicknessGuard guard(thickness);
        MGraph graph;
        graph.setAnswerColors(answer);
        GraphDrawing drawing;
        paintGraph(graph, drawing);
        // Ten lines each way: -5 to 5 without 0. The count keeps the loop below from passing on an
        // empty selection.
        QCOMPARE(gridLines(drawing.sink, width).size(), 20);
        for (const RecordingSink::Stroke& stroke : drawing.sink.lines) {
            if (stroke.pen.width() == width)
                QCOMPARE(stroke.pen.color(), colour);
        }
    }

    // Every unit labelled; the "0" ends 35 left of the y axis.
    void labels()
    {
        MGraph graph;
        graph.setShowGrid(false);
        GraphDrawing drawing;
        paintGraph(graph, drawing);
        // Ten nonzero labels on each axis and a single "0" shared by both make 21.
        QCOMPARE(drawing.sink.texts.size(), 21);
        MLayoutBox zero;
        int probe[2] = {0, 0};
        // Laying out a "0" in the label font fills the box with the width and ascent that the
        // expected position is worked out from.
        drawTextRun(zero, drawing.ctx.get(), smallSymbolFont(), QStringLiteral("0"), probe, true);
        bool foundZero = false;
        for (const RecordingSink::Text& text : drawing.sink.texts) {
            QCOMPARE(text.colour, QColor(60, 60, 60));
            // 2410 is the y axis, 250 + 5 * 432. The recorded point is the left end of the
            // baseline, so the text's own width is taken off to reach it. Recorded text has y
            // positive downwards, unlike the lines, hence the sign change in the comparison.
            if (text.point.x() == 2410 - 35 - zero.width()) {
                foundZero = true;
                // Its top 20 below the x axis (at -2410).
                QCOMPARE(int(-text.point.y()), -2410 - 20 - zero.ascent());
            }
        }
        QVERIFY(foundZero);
    }

    // y >= x shades the triangle above the line; x < 1 then keeps its left part only.
    void shading()
    {
        MGraph graph;
        graph.addFunction(curve("x", 70));
        GraphDrawing drawing;
        paintGraph(graph, drawing);
        QCOMPARE(drawing.sink.filledPaths.size(), 1);
        const RecordingSink::FilledPath& above = drawing.sink.filledPaths.first();
        QCOMPARE(above.brush.color(), QColor(220, 220, 220));
        // Winding fill keeps overlapping pieces of the shading filled. With the odd-even rule,
        // places covered twice would turn into holes.
        QCOMPARE(above.path.fillRule(), Qt::WindingFill);
        // Two points above the line y = x and two below it, for example (-1, -3), where -3 < -1.
        // Points well away from the boundary do not depend on rounding.
        QVERIFY(above.path.contains(defaultPlotPoint(-4, 4)));
        QVERIFY(above.path.contains(defaultPlotPoint(3, 4.5)));
        QVERIFY(!above.path.contains(defaultPlotPoint(4, -4)));
        QVERIFY(!above.path.contains(defaultPlotPoint(-1, -3)));

        graph.addVerticalLine(MVerticalLine(1, 0xFF0000, 18, 10, 40));
        // A fresh recording is needed, since the old sink still holds the first painting and its
        // filled path would be found first.
        GraphDrawing limited;
        paintGraph(graph, limited);
        const QPainterPath& left = limited.sink.filledPaths.first().path;
        QVERIFY(left.contains(defaultPlotPoint(-4, 4)));
        QVERIFY(left.contains(defaultPlotPoint(0.5, 4)));
        // (3, 4.5) is still above y = x but now fails x < 1, so the vertical line cuts the region
        // and does not add a second one.
        QVERIFY(!left.contains(defaultPlotPoint(3, 4.5)));
        QVERIFY(!left.contains(defaultPlotPoint(4, -4)));
        // The strict relation's line is dashed.
        bool dashed = false;
        for (const RecordingSink::Stroke& stroke : limited.sink.lines)
            dashed = dashed || stroke.pen.style() == Qt::DashLine;
        QVERIFY(dashed);
    }

    // Two curves shade where both hold; plain curves shade nothing.
    void shadingOfSeveralCurves()
    {
        MGraph graph;
        graph.addFunction(curve("x", 70));
        graph.addFunction(curve("-x", 60));
        // With relation 90 this curve must not limit or extend the region, even though it crosses
        // it.
        graph.addFunction(curve("3", 90));
        GraphDrawing drawing;
        paintGraph(graph, drawing);
        const QPainterPath& path = drawing.sink.filledPaths.first().path;
        // (-4, 1) satisfies y >= x and y <= -x. (-1, 4) fails the second, as 4 > 1, and (4, 1)
        // fails the first, as 1 < 4.
        QVERIFY(path.contains(defaultPlotPoint(-4, 1)));
        QVERIFY(!path.contains(defaultPlotPoint(-1, 4)));
        QVERIFY(!path.contains(defaultPlotPoint(4, 1)));

        // A steep band whose neighbouring columns do not overlap: exactly the band is filled.
        MGraph band;
        band.addFunction(curve("4x", 70));
        band.addFunction(curve("4x+0.5", 60));
        GraphDrawing banded;
        paintGraph(band, banded);
        const QPainterPath& strip = banded.sink.filledPaths.first().path;
        // At x = 0.2 the band runs from 0.8 to 1.3, so 1.05 is inside while 1.6 and 0.5 are
        // outside. At x = -1 it runs from -4 to -3.5, which holds -3.75 but not -2.
        QVERIFY(strip.contains(defaultPlotPoint(0.2, 1.05)));
        QVERIFY(strip.contains(defaultPlotPoint(-1, -3.75)));
        QVERIFY(!strip.contains(defaultPlotPoint(0.2, 1.6)));
        QVERIFY(!strip.contains(defaultPlotPoint(0.2, 0.5)));
        QVERIFY(!strip.contains(defaultPlotPoint(-1, -2)));

        MGraph plain;
        plain.addFunction(curve("x", 90));
        GraphDrawing none;
        paintGraph(plain, none);
        QVERIFY(none.sink.filledPaths.isEmpty());
    }

    // A vertical line beyond the plot leaves all or none of it on its side, never shading outside.
    void verticalLineBeyondThePlot()
    {
        MGraph graph;
        // Relation 40 shades to the left, and x < -8 has no point in a window that starts at -5.
        graph.addVerticalLine(MVerticalLine(-8, 0, 18, 10, 40));
        GraphDrawing none;
        paintGraph(graph, none);
        QVERIFY(none.sink.filledPaths.isEmpty());

        MGraph all;
        // Relation 50 shades to the right, so the whole plot qualifies. The bounding rectangle
        // must equal the plot exactly: drawing from the line itself would start it left of 250.
        all.addVerticalLine(MVerticalLine(-8, 0, 18, 10, 50));
        GraphDrawing drawing;
        paintGraph(all, drawing);
        QCOMPARE(drawing.sink.filledPaths.first().path.boundingRect(), QRectF(250, -4570, 4320, 4320));
    }

    // y = x^2 - 6 leaves through the bottom between -1 and 1: two pieces, each run to the edge.
    void curvesAreCutAtTheWindow()
    {
        MGraph graph;
        graph.addFunction(curve("x^2-6", 90));
        GraphDrawing drawing;
        paintGraph(graph, drawing);
        // Both pieces belong to one stroked path as separate subpaths, so they have to be counted
        // from the path's elements.
        QCOMPARE(drawing.sink.strokedPaths.size(), 1);
        const QPainterPath& path = drawing.sink.strokedPaths.first().path;
        int pieces = 0;
        bool previousWasMove = true;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            QVERIFY(e.y <= -250 && e.y >= -4570);
            // A piece counts at its first line element after a move. Moves that no line follows
            // therefore add nothing.
            if (e.isLineTo() && previousWasMove)
                ++pieces;
            previousWasMove = e.isMoveTo();
        }
        QCOMPARE(pieces, 2);
        // The left piece ends on the bottom edge.
        bool reachesBottom = false;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            // The curve meets y = -5 at x = -1, left of the axis at 2410. The comparison with
            // -4570 is exact, so the cut must place the end on the edge and not at the last sample
            // above it.
            reachesBottom = reachesBottom || (e.isLineTo() && e.y == -4570 && e.x < 2410);
        }
        QVERIFY(reachesBottom);
    }

    void points()
    {
        MGraph graph;
        graph.addPoint(MGraphPoint(MOrderedPair(MExpression(0), MExpression(0)), 0xFF0000, 18, 10));
        // 1/0 has no value, so this point is skipped while the other is still drawn; only one dot
        // is expected.
        graph.addPoint(MGraphPoint(MOrderedPair(MExpression("1/0"), MExpression(2)), 0xFF0000, 18, 10));
        GraphDrawing drawing;
        paintGraph(graph, drawing);
        QCOMPARE(drawing.sink.dots.size(), 1);
        // The dot is 100 twips across and centred on the origin at (2410, -2410).
        QCOMPARE(drawing.sink.dots.first().rect, QRectF(2410 - 50, -2410 - 50, 100, 100));
        QCOMPARE(drawing.sink.dots.first().brush.color(), QColor(0, 0, 255));
    }

    void answerColours()
    {
        MGraph graph;
        graph.addFunction(curve("x", 70));
        graph.addVerticalLine(MVerticalLine(1, 0xFF0000, 18, 10, 90));
        graph.addPoint(MGraphPoint(MOrderedPair(MExpression(1), MExpression(1)), 0xFF0000, 18, 10));
        // The switch recolours the features already present, so they have to be added first.
        // Curves, vertical lines and points each get their own red.
        graph.setAnswerColors(1);
        QCOMPARE(graph.answerColors(), 1);
        QCOMPARE(graph.functions().first().makePen().color(), QColor(255, 10, 10));
        QCOMPARE(graph.verticalLines().first().makePen().color(), QColor(240, 5, 5));
        QCOMPARE(graph.points().first().makePen().color(), QColor(255, 0, 0));

        GraphDrawing drawing;
        paintGraph(graph, drawing);
        // The shade turns to (255, 200, 200), held as 0xC8C8FF. Grid, wider frame lines and labels
        // change as well, because the flag is set and not just the feature colours.
        QCOMPARE(drawing.sink.filledPaths.first().brush.color(), QColor(255, 200, 200));
        QCOMPARE(gridLines(drawing.sink).size(), 20);
        for (const RecordingSink::Stroke& stroke : drawing.sink.lines) {
            if (stroke.pen.width() == 8)
                QCOMPARE(stroke.pen.color(), QColor(180, 4, 4));
            if (stroke.pen.width() == 14)
                QCOMPARE(stroke.pen.color(), QColor(240, 10, 10));
        }
        for (const RecordingSink::Text& text : drawing.sink.texts)
            QCOMPARE(text.colour, QColor(200, 10, 10));

        // The flag is already on: a second call recolours nothing.
        MGraph again(graph);
        // Copying carries the flag over, and deleting the features leaves both flag and shade as
        // they are. A curve added afterwards thus keeps its green through the repeated call.
        again.deleteAllFeatures();
        again.addFunction(curve("x", 90, 0x00FF00));
        again.setAnswerColors(1);
        QCOMPARE(again.functions().first().color(), 0x00FF00);
        QCOMPARE(again.shadeColor(), 0xC8C8FF);
    }

    void answerColoursLeaveTheFrame()
    {
        MGraph graph;
        graph.addFunction(curve("x", 60));
        // Unlike setAnswerColors(1), this recolours features and shade but leaves the flag at 0,
        // so the frame is still drawn in its usual greys and black.
        graph.makeAnswerColors();
        QCOMPARE(graph.answerColors(), 0);
        QCOMPARE(graph.shadeColor(), 0xC8C8FF);
        GraphDrawing drawing;
        paintGraph(graph, drawing);
        QCOMPARE(drawing.sink.strokedPaths.first().pen.color(), QColor(255, 10, 10));
        for (const RecordingSink::Stroke& stroke : drawing.sink.lines) {
            if (stroke.pen.width() == 8)
                QCOMPARE(stroke.pen.color(), QColor(130, 130, 130));
            if (stroke.pen.width() == 14)
                QCOMPARE(stroke.pen.color(), QColor(0, 0, 0));
        }
        for (const RecordingSink::Text& text : drawing.sink.texts)
            QCOMPARE(text.colour, QColor(60, 60, 60));
    }

    void sameFeatures()
    {
        MGraph a;
        // The two graphs differ in window, size, colours, pen widths, order of features, variable
        // letter and the vertical line's relation, and still count as the same. 2t+1 matches 1+2x.
        a.addFunction(curve("2t+1", 90));
        a.addFunction(curve("x^2", 70));
        a.addVerticalLine(MVerticalLine(2, 0, 18, 10, 90));
        a.addPoint(MGraphPoint(MOrderedPair(MExpression(1), MExpression(2)), 0, 18, 10));
        MGraph b(-10, 10, -3, 8, 2.0, 4.0);
        b.addPoint(MGraphPoint(MOrderedPair(MExpression(1), MExpression(2)), 0xFF, 18, 10));
        b.addVerticalLine(MVerticalLine(2, 0xFF, 30, 20, 40));
        b.addFunction(curve("x^2", 70));
        b.addFunction(curve("1+2x", 90));
        QVERIFY(a.hasSameFeatures(b));
        QVERIFY(b.hasSameFeatures(a));
        // One extra point is enough to break the match, since b then has two points and a has one.
        b.addPoint(MGraphPoint());
        QVERIFY(!a.hasSameFeatures(b));
        MGraph c(a);
        c.deleteAllFeatures();
        // The comparison is not symmetric when features repeat. Both curves of c find x^2 in a, so
        // c matches a; but a's 2t+1 has no partner in c, so the reverse fails although the counts
        // agree.
        c.addFunction(curve("x^2", 70));
        c.addFunction(curve("x^2", 70));
        c.addVerticalLine(MVerticalLine(2, 0, 18, 10, 90));
        c.addPoint(MGraphPoint(MOrderedPair(MExpression(1), MExpression(2)), 0, 18, 10));
        QVERIFY(c.hasSameFeatures(a));
        QVERIFY(!a.hasSameFeatures(c));
    }

    void copyingAndReplacing()
    {
        MGraph answer(-1, 1, -1, 1, 1.0, 1.0);
        answer.addFunction(curve("x", 50));
        answer.makeAnswerColors();
        MGraph question(-8, 8, -2, 6, 2.5, 3.5);
        question.addPoint(MGraphPoint());
        question.setShowLabels(false);
        // Features and shade come from the source, while window, size and label switch stay with
        // the target. The target's old point is removed, not merged.
        question.replaceFeaturesWith(answer);
        QCOMPARE(question.xMin(), -8);
        QCOMPARE(question.height(), 2.5);
        QVERIFY(!question.showLabels());
        QCOMPARE(question.points().size(), 0);
        QCOMPARE(question.functions().size(), 1);
        QCOMPARE(question.shadeColor(), 0xC8C8FF);
        // Replacing a graph's features with its own must not empty the list before it is copied.
        question.replaceFeaturesWith(question);
        QCOMPARE(question.functions().size(), 1);

        question.setAnswerColors(1);
        const MGraph copy(question);
        QCOMPARE(copy.answerColors(), 1);
        QCOMPARE(copy.shadeColor(), 0xC8C8FF);
        QVERIFY(copy.hasSameFeatures(question));
    }

    // Answer colours and shade are not stored: a loaded graph has the defaults.
    void storedForm()
    {
        MGraph graph(-6, 4, -3, 9, 2.5, 3.25);
        graph.setShowGrid(false);
        graph.addFunction(curve("x^2-1", 60));
        graph.addFunction(curve("3", 90));
        graph.addVerticalLine(MVerticalLine(1.5, 0, 18, 10, 40));
        graph.addPoint(MGraphPoint(MOrderedPair(MExpression(2), MExpression(-1)), 0xFF, 18, 10));
        graph.setAnswerColors(1);
        const QByteArray bytes = serializedBytes(graph);
        // Five little-endian 32-bit ints: the version 1, then xMin -6, xMax 4, yMin -3 and yMax 9.
        // Negative values are in two's complement, so -6 is fa ff ff ff.
        QCOMPARE(spacedHex(bytes.left(20)),
                 spacedHex(hexBytes("01 00 00 00  fa ff ff ff  04 00 00 00  fd ff ff ff  09 00 00 00")));
        MGraph back;
        serializeFrom(back, bytes);
        QCOMPARE(back.xMin(), -6);
        QCOMPARE(back.yMax(), 9);
        QCOMPARE(back.height(), 2.5);
        QCOMPARE(back.width(), 3.25);
        QVERIFY(!back.showGrid());
        QVERIFY(back.showLabels());
        QCOMPARE(back.answerColors(), 0);
        QCOMPARE(back.shadeColor(), 0xDCDCDC);
        QVERIFY(back.hasSameFeatures(graph));
        // The recoloured curve was stored with its red, (255, 10, 10), so that colour survives
        // loading although the flag itself is back at 0.
        QCOMPARE(back.functions().first().color(), 0x0A0AFF);
        QCOMPARE(serializedBytes(back), bytes);

        MGraph future;
        // The first int is the version; 2 is newer than the graph can read and must be refused.
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                                 serializeFrom(future, hexBytes("02 00 00 00") + QByteArray(60, '\0')));
    }

    // Each list holds its own kind of feature; anything else is a bad file.
    void storedListsHoldTheirOwnKind_data()
    {
        QTest::addColumn<int>("list");
        QTest::newRow("an interval among the curves") << 0;
        QTest::newRow("a curve among the vertical lines") << 1;
        QTest::newRow("a vertical line among the points") << 2;
    }

    void storedListsHoldTheirOwnKind()
    {
        QFETCH(int, list);
        MInterval interval;
        MGraphFunction function;
        MVerticalLine line;
        // The index is the list that the object is wrongly put into: 0 for curves, 1 for vertical
        // lines, 2 for points.
        CObject* intruders[] = {&interval, &function, &line};
        QByteArray bytes;
        {
            CArchive ar(&bytes, CArchive::Store);
            // The bytes before the lists are written by hand in the graph's own order: version,
            // window bounds, two doubles for the size and two ints. A change to the stored layout
            // has to be repeated here.
            for (qint32 v : {1, -5, 5, -5, 5})
                ar.writeInt32(v);
            ar.writeDouble(3.0);
            ar.writeDouble(3.0);
            ar.writeInt32(1);
            ar.writeInt32(1);
            for (int i = 0; i < 3; ++i) {
                // The other lists are stored empty, so the reader gets past them and the intruder
                // is the only possible cause of the exception.
                ar.writeCount(i == list ? 1 : 0);
                if (i == list)
                    ar.writeObject(intruders[list]);
            }
            ar.detach();
        }
        MGraph graph;
        QVERIFY_THROWS_EXCEPTION(MArchiveWrongClass, serializeFrom(graph, bytes));
    }

    // The graph reads as a coordinate plane figure does: window and grid, then what it plots.
    void accessibleText_data()
    {
        QTest::addColumn<QString>("features");   // h: y = 3 dashed, shaded below; v: x = 2, shaded right; p: (1, -2)
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "" << true
                               << "An empty coordinate plane with both axes from -5 to 5, gridlines every 1 unit.";
        QTest::newRow("no grid") << "" << false << "An empty coordinate plane with both axes from -5 to 5.";
        QTest::newRow("plotted")
            << "hvp" << true
            << "A coordinate plane with both axes from -5 to 5, gridlines every 1 unit.  Showing a dashed horizontal "
               "line at y = 3, with the region below it shaded; a solid vertical line at x = 2, with the region to "
               "the right of it shaded; a point at (1, -2).";
    }
    void accessibleText()
    {
        QFETCH(QString, features);
        QFETCH(bool, grid);
        QFETCH(QString, text);
        MGraph graph;
        graph.setShowGrid(grid);
        // Each letter switches on one feature. The sentence names them as curves, vertical lines,
        // points.
        if (features.contains(QLatin1Char('h')))
            graph.addFunction(MGraphFunction(MExpression(3), 0xFF0000, 18, GraphLineDashed, GraphRelationLess));
        if (features.contains(QLatin1Char('v')))
            graph.addVerticalLine(MVerticalLine(2, 0xFF0000, 18, GraphLineSolid, GraphRelationGreaterEqual));
        if (features.contains(QLatin1Char('p')))
            graph.addPoint(MGraphPoint(MOrderedPair(MExpression(1), MExpression(-2)), 0xFF0000, 18, GraphLineSolid));
        QCOMPARE(graph.accessibleText().toQString(), text);
    }

    // A graph that draws nothing reads as nothing; axes of other windows and steps are read apart:
    // x from -10 to 10 on 2 inches steps by 2, y from -3 to 3 on 3 inches by 1.
    void accessibleTextOfOtherWindows()
    {
        // xMin lies above xMax, so this graph cannot be drawn.
        QVERIFY(MGraph(5, -5, -5, 5, 3, 3).accessibleText().isEmpty());
        // The constructor takes height before width, so 3.0, 2.0 means 3 inches high and 2 wide.
        QCOMPARE(MGraph(-10, 10, -3, 3, 3.0, 2.0).accessibleText().toQString(),
                 QString("An empty coordinate plane with x from -10 to 10 and y from -3 to 3, x gridlines every 2 "
                         "units and y gridlines every 1 unit."));
    }
};

VELTO_TEST_CLASS(TstPrintableGraph)
#include "tst_printablegraph.moc"
