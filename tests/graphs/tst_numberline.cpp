// Number lines: ranges and their setters, tick steps, positions, measuring and painting with
// intervals in the three colour modes, and the stored form.

#include "carchive.h"
#include "graphtesthelpers.h"
#include "mathclasses.h"
#include "mathglyphs.h"
#include "mexception.h"
#include "mexpression.h"
#include "mgraphfeature.h"
#include "mlinegraph.h"
#include "randomfunctions.h"
#include "textruns.h"
#include "archivehelpers.h"
#include "testregistry.h"

#include <QFontMetricsF>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// Checks a number line by building an MLineGraph, painting it into a recording sink and comparing
// the recorded lines, texts, dots and paths with positions worked out in twips. Most expected
// numbers follow from one layout: the range covers length * 1440 twips, with 250 more at either
// end, so the default line of -10 to 10 on 2 inches is 3380 wide with 144 twips to a unit. Range
// changes, copying and the stored bytes are checked without painting. The constant stands for an
// interval end that has no bound.
constexpr double unboundedEnd = 9999999.9;

// The x of every tick drawn (vertical lines of the axis pen), left to right.
QList<int> tickXs(const GraphSink& sink)
{
    // The axis is drawn with the same 24 wide pen as the ticks, so width alone does not pick them
    // out. Equal x at both ends does, because the axis is horizontal.
    QList<int> xs;
    for (const QLineF& line : sink.linesOfWidth(24)) {
        if (line.x1() == line.x2())
            xs.append(int(line.x1()));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

MLayoutBox paintLine(MLineGraph& line, GraphDrawing& drawing, int x = 0, int y = 0)
{
    // The origin is a local array because painting moves it on by the width; the caller's x and y
    // stay as they were. The final 0 paints, where 1 would only measure.
    int origin[2] = {x, y};
    return line.paint(drawing.ctx.get(), origin, 0);
}

// Image pixels darker than mid-grey.
int darkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
        }
    }
    return count;
}

} // namespace

class TstNumberLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once, before the first test function.
    void initTestCase() { registerMathClasses(); }

    void tickStep_data()
    {
        // Qt Test fills the table from this slot and then runs tickStep once per row. The column
        // names and types must match the QFETCH lines there.
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("step");
        // Step 1 would set the ticks 144 twips apart (2880 / 20); the expected step 2 sets them
        // 288 apart. In the same way 0..1000 on 1.5 inches passes over 50, which gives 108, for
        // 100, which gives 216.
        QTest::newRow("default -10..10, 2 in") << -10 << 10 << 2.0 << 2;
        QTest::newRow("3..13, 1 in") << 3 << 13 << 1.0 << 2;
        QTest::newRow("0..100, 2 in") << 0 << 100 << 2.0 << 10;
        QTest::newRow("0..10, 2 in") << 0 << 10 << 2.0 << 1;
        QTest::newRow("0..1000, 1.5 in") << 0 << 1000 << 1.5 << 100;
        // The span here is 4294967295, more than an int holds, so max - min must be taken in a
        // wider type. The expected step still fits an int.
        QTest::newRow("whole int range") << INT_MIN << INT_MAX << 2.0 << 500000000;
        // From here down the rows have no usable step, and 0 is the answer that says so.
        QTest::newRow("empty range") << 5 << 5 << 2.0 << 0;
        QTest::newRow("reversed range") << 6 << 5 << 2.0 << 0;
        QTest::newRow("length 0") << 0 << 10 << 0.0 << 0;
        QTest::newRow("negative length") << 0 << 10 << -1.0 << 0;
        QTest::newRow("NaN length") << 0 << 10 << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("step beyond int") << 0 << 10 << 1e-12 << 0;
    }

    // The step is reached in a few rounds or refused; it never loops.
    void tickStep()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(double, length);
        QFETCH(int, step);
        QCOMPARE(MLineGraph(min, max, length).tickStep(), step);
    }

    void ticksAndLabels_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<double>("length");
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("default") << -10 << 10 << 2.0 << QList<int>{-10, -8, -6, -4, -2, 0, 2, 4, 6, 8, 10};
        // The first tick is 4, not 3: ticks fall on multiples of the step rather than being
        // counted from min.
        QTest::newRow("3..13 at 1 inch") << 3 << 13 << 1.0 << QList<int>{4, 6, 8, 10, 12};
        QTest::newRow("0..100") << 0 << 100 << 2.0 << QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
        QTest::newRow("-1000..1000 at 1 inch") << -1000 << 1000 << 1.0 << QList<int>{-1000, -500, 0, 500, 1000};
    }

    // Ticks on the multiples of the step inside the range; labels on the multiples of m times the
    // step, m the smallest power of two that keeps the wider end label within 3/4 of m ticks.
    void ticksAndLabels()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(double, length);
        QFETCH(QList<int>, ticks);
        MLineGraph line(min, max, length);
        GraphDrawing drawing;
        paintLine(line, drawing, 1000, -500);
        // The expected x repeats the painting's whole-number arithmetic, fractions dropped. For
        // 3..13 on 1 inch the tick at 4 is 1000 + 250 + (1 * 1440) / 10 = 1394.
        const int drawn = int(length * 1440);
        QList<int> expected;
        for (int v : ticks)
            expected.append(1000 + 250 + ((v - min) * drawn) / (max - min));
        QCOMPARE(tickXs(drawing.sink), expected);

        // The end labels' advances in whole twips, fractions dropped.
        int widest = 0;
        // The end values stand in for all labels, as they have the most characters in these rows.
        // A label can be split into pieces with different fonts, so its width is the sum of the
        // pieces' advances.
        for (int v : {ticks.first(), ticks.last()}) {
            double advance = 0;
            for (const MDrawnTextPiece& piece : drawnTextPieces(smallSymbolFont(), QString::number(v)))
                advance += QFontMetricsF(piece.font).horizontalAdvance(piece.text);
            widest = std::max(widest, int(advance));
        }
        const int step = line.tickStep();
        int m = 1;
        // With ticks 288 apart and a widest label of 300, the limit would be 400: m = 1 gives 288
        // and is too tight, m = 2 gives 576 and stops the loop. Labels would then stand on every
        // second tick.
        while (m * ((step * drawn) / (max - min)) < (4 * widest) / 3)
            m *= 2;
        QList<double> labelCentres;
        for (const RecordingSink::Text& text : drawing.sink.texts) {
            MLayoutBox box;
            int probe[2] = {0, 0};
            // The run is measured with the font and text that were recorded, so the centre comes
            // from what was drawn and not from a second guess at the font.
            drawTextRun(box, drawing.ctx.get(), text.font, text.text, probe, true);
            labelCentres.append(text.point.x() + box.width() / 2);
        }
        QList<double> labelled;
        for (int i = 0; i < ticks.size(); ++i) {
            // The test is on the value, not on the index, so 0 is labelled whenever it has a tick.
            // It works for negative ticks too, since the remainder of an exact multiple is 0 for
            // either sign.
            if (ticks.at(i) % (m * step) == 0)
                labelled.append(expected.at(i));
        }
        // The sizes must be compared first: the loop below indexes both lists by the length of
        // one.
        QCOMPARE(labelCentres.size(), labelled.size());
        for (int i = 0; i < labelled.size(); ++i)
            QVERIFY(std::abs(labelCentres.at(i) - labelled.at(i)) <= 1);
    }

    // Every label sits under its tick, centred, its top 64 below the axis, in the axis colour.
    void labelPlacement()
    {
        // A locale with a decimal comma is in force while the labels are made, so text that
        // depended on it would show up here.
        GermanLocale german;
        MLineGraph line(0, 10, 2.0);
        GraphDrawing drawing;
        paintLine(line, drawing, 0, 0);
        QCOMPARE(drawing.sink.texts.size(), 11);
        const QFont font = smallSymbolFont();
        int probe[2] = {0, 0};
        MLayoutBox box;
        drawTextRun(box, drawing.ctx.get(), font, QStringLiteral("10"), probe, true);
        const RecordingSink::Text& last = drawing.sink.texts.last();
        QCOMPARE(last.text, QStringLiteral("10"));
        // The tick of 10 is at 250 + 2880 = 3130, and the label starts half its width to the left
        // of it.
        QCOMPARE(int(last.point.x()), 3130 - box.width() / 2);
        // The sink sees y flipped downward.
        QCOMPARE(int(-last.point.y()), -72 - box.ascent() - 64);
        QCOMPARE(last.colour, QColor(0, 0, 0));
    }

    // The default line labels every tick: "-10" is narrow enough for ticks 288 apart.
    void defaultLineLabelsEveryTick()
    {
        MLineGraph line;
        GraphDrawing drawing;
        paintLine(line, drawing);
        QCOMPARE(drawing.sink.textList(), (QStringList{"-10", "-8", "-6", "-4", "-2", "0", "2", "4", "6", "8", "10"}));
    }

    void labelsInsideTheBox_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<double>("length");
        QTest::newRow("default") << -10 << 10 << 2.0;
        QTest::newRow("0..100 at 4 in") << 0 << 100 << 4.0;
        QTest::newRow("-1000..1000 at 3 in") << -1000 << 1000 << 3.0;
    }

    // What follows a line is placed by its box: every label lies inside it.
    void labelsInsideTheBox()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(double, length);
        MLineGraph line(min, max, length);
        GraphDrawing drawing;
        // An origin away from zero in both directions exposes a box or label position that forgets
        // to add it.
        const int ox = 500;
        const int oy = -300;
        const MLayoutBox box = paintLine(line, drawing, ox, oy);
        QVERIFY(!drawing.sink.texts.isEmpty());
        for (const RecordingSink::Text& text : drawing.sink.texts) {
            MLayoutBox label;
            int probe[2] = {0, 0};
            drawTextRun(label, drawing.ctx.get(), text.font, text.text, probe, true);
            // The sink sees y flipped downward.
            const int baseline = int(-text.point.y());
            // In the line's own coordinates y grows upward, so the box reaches from oy down to oy
            // - height. The descent is taken off the baseline for the lowest point and the ascent
            // added for the highest.
            QVERIFY2(baseline - label.descent() >= oy - box.height(), qPrintable(text.text));
            QVERIFY2(baseline + label.ascent() <= oy, qPrintable(text.text));
            QVERIFY2(text.point.x() >= ox && text.point.x() + label.width() <= ox + box.width(), qPrintable(text.text));
        }
    }

    void rangeSetters()
    {
        MLineGraph line(0, 10, 2.0);
        // The setters answer 1 when they take the values and 0 when they refuse. The five refusals
        // come first, so the three comparisons after them show that a refused call leaves the old
        // range and length whole, even where part of its arguments was valid.
        QCOMPARE(line.setRange(5, 5), 0);
        QCOMPARE(line.setRange(6, 5), 0);
        QCOMPARE(line.setRange(1, 4, 0.0), 0);
        QCOMPARE(line.setRange(1, 4, -2.0), 0);
        QCOMPARE(line.setLength(-1), 0);
        QCOMPARE(line.min(), 0);
        QCOMPARE(line.max(), 10);
        QCOMPARE(line.length(), 2.0);
        // The form without a length keeps the present one. The three-argument form replaces range
        // and length together, and setLength then changes the length alone.
        QCOMPARE(line.setRange(-3, 7), 1);
        QCOMPARE(line.setRange(1, 4, 1.5), 1);
        QCOMPARE(line.setLength(3.0), 1);
        QCOMPARE(line.min(), 1);
        QCOMPARE(line.max(), 4);
        QCOMPARE(line.length(), 3.0);
        // Two-argument form: refused while the length is not positive.
        MLineGraph flat(0, 10, 0.0);
        QCOMPARE(flat.setRange(1, 2), 0);
        QCOMPARE(flat.min(), 0);
    }

    void widenRange()
    {
        // The 8 extra units are shared between the two ends at random. Fixed seeds make a failing
        // split repeatable, and the checks hold for every split: the span is exactly 10 and 3..5
        // stays inside.
        for (unsigned seed = 1; seed <= 20; ++seed) {
            threadSrand(seed);
            MLineGraph line(3, 5, 2.0);
            line.widenRange(10);
            QCOMPARE(line.max() - line.min(), 10);
            QVERIFY(line.min() <= 3 && line.max() >= 5);
        }
        // The argument is a least span, not a target: a line that is already wider is not
        // narrowed.
        MLineGraph wide(0, 20, 2.0);
        wide.widenRange(10);
        QCOMPARE(wide.min(), 0);
        QCOMPARE(wide.max(), 20);
        // Beyond the int range nothing changes.
        MLineGraph edge(INT_MAX - 2, INT_MAX, 2.0);
        edge.widenRange(INT_MAX);
        QCOMPARE(edge.min(), INT_MAX - 2);
    }

    void fitRangeToIntervals()
    {
        MLineGraph line(0, 10, 2.0);
        line.addInterval(MInterval(1, -2.5, unboundedEnd, 0));
        line.addInterval(MInterval(0, 3, 12.2, 1));
        // With a margin of 1 and rounding outward, -2.5 leads to -4 and 12.2 to 14. The unbounded
        // end of the first interval must be passed over, or max would land near ten million.
        line.fitRangeToIntervals(1);
        QCOMPARE(line.min(), -4);
        QCOMPARE(line.max(), 14);

        MLineGraph rays(0, 10, 2.0);
        rays.addInterval(MInterval(0, -unboundedEnd, unboundedEnd, 0));
        // With no finite end to go by, the old range stays.
        rays.fitRangeToIntervals(1);
        QCOMPARE(rays.min(), 0);
        QCOMPARE(rays.max(), 10);
    }

    void positionOf_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("position");
        QTest::newRow("min") << -10.0 << 250.0;
        QTest::newRow("max") << 10.0 << 3130.0;
        QTest::newRow("middle") << 0.0 << 1690.0;
        // A value left of the range gets the drawing's left edge, 0, and not the start of the
        // ticks at 250.
        QTest::newRow("left of the range") << -11.0 << 0.0;
        // 10 / 2880 of a unit at 144 twips a unit is half a twip, which is still placed exactly.
        // In the next row 0.01 is 1.44 twips, and the position jumps to 3381, one past the
        // drawing's width of 3380.
        QTest::newRow("half a twip right of max") << 10.0 + 10.0 / 2880 << 3130.5;
        QTest::newRow("more than a twip right") << 10.01 << 3131.0 + 250;
        // NaN compares false with everything, so it needs a defined outcome; it shares the
        // position of values off to the right.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 3381.0;
    }

    void positionOf()
    {
        QFETCH(double, value);
        QFETCH(double, position);
        QCOMPARE(MLineGraph().positionOf(value), position);
    }

    void unitsToTwips()
    {
        QCOMPARE(MLineGraph().unitsToTwips(1), 144);
        QCOMPARE(MLineGraph(0, 3, 1.0).unitsToTwips(1), 480);
        // 1440 / 7 is 205.7, so this is rounded to the nearest twip, unlike the tick positions,
        // which drop the fraction.
        QCOMPARE(MLineGraph(0, 7, 1.0).unitsToTwips(1), 206);
    }

    // Measuring changes neither line nor origin; painting advances the origin by the width once.
    void measureAndAdvance()
    {
        MLineGraph line;
        GraphDrawing drawing;
        int origin[2] = {100, -200};
        const MLayoutBox measured = line.paint(drawing.ctx.get(), origin, 1);
        QCOMPARE(origin[0], 100);
        QCOMPARE(origin[1], -200);
        QVERIFY(drawing.sink.isEmpty());
        MLayoutBox label;
        int probe[2] = {0, 0};
        drawTextRun(label, drawing.ctx.get(), smallSymbolFont(), QStringLiteral("10"), probe, true);
        // Down to the labels' bottom: the axis 72 below the top, their tops 64 below the axis.
        QCOMPARE(measured, MLayoutBox(3380, 72 + 64 + label.height(), (3 * label.height()) / 4));

        // Painting starts from the same origin array the measuring call left alone. Layout code
        // may therefore measure first and paint later and rely on equal boxes.
        const MLayoutBox drawn = line.paint(drawing.ctx.get(), origin, 0);
        QCOMPARE(drawn, measured);
        QCOMPARE(origin[0], 100 + 3380);
        QCOMPARE(origin[1], -200);
        // The axis runs over the whole width, 72 below the top.
        QVERIFY(drawing.sink.linesOfWidth(24).contains(QLineF(100, -272, 3480, -272)));
    }

    // A range or length that breaks the drawing rule, or a size beyond any page: nothing at all.
    void unusableLinesDrawNothing_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<double>("length");
        QTest::newRow("min = max") << 5 << 5 << 2.0;
        QTest::newRow("min > max") << 6 << 5 << 2.0;
        QTest::newRow("length 0") << 0 << 10 << 0.0;
        QTest::newRow("negative length") << 0 << 10 << -1.0;
        QTest::newRow("infinite length") << 0 << 10 << std::numeric_limits<double>::infinity();
        QTest::newRow("longer than 100 inches") << 0 << 10 << 100.5;
        QTest::newRow("step beyond int") << 0 << 10 << 1e-12;
    }

    void unusableLinesDrawNothing()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(double, length);
        MLineGraph line(min, max, length);
        // The interval makes sure there is something to draw, so an empty sink is due to the
        // unusable line.
        line.addInterval(MInterval(1, 1, 2, 1));
        QVERIFY(!line.isDrawable());
        GraphDrawing drawing;
        int origin[2] = {10, 20};
        // Both the measuring and the painting call must give an empty box, and the origin must not
        // move, so whatever follows is placed as if the line were absent.
        QCOMPARE(line.paint(drawing.ctx.get(), origin, 1), MLayoutBox());
        QCOMPARE(line.paint(drawing.ctx.get(), origin, 0), MLayoutBox());
        QCOMPARE(origin[0], 10);
        QVERIFY(drawing.sink.isEmpty());
        QVERIFY(!line.toShape(0, 255, 7, 0));
    }

    // Positions over a range of four billion units come out in order inside the drawing.
    void widestRangeStaysInside()
    {
        // Each end fits an int but their distance, 4000000000, does not. The step is 500000000,
        // which makes 9 ticks, 2880 / 8 = 360 twips apart.
        MLineGraph line(-2000000000, 2000000000, 2.0);
        line.addInterval(MInterval(1, 1000000000.0, 1000000000.0, 1));
        GraphDrawing drawing;
        paintLine(line, drawing);
        const QList<int> xs = tickXs(drawing.sink);
        QCOMPARE(xs.size(), 9);
        QCOMPARE(xs.first(), 250);
        QCOMPARE(xs.last(), 3130);
        for (qsizetype i = 1; i < xs.size(); ++i)
            QCOMPARE(xs.at(i) - xs.at(i - 1), 360);
        QCOMPARE(drawing.sink.dots.size(), 2);
        // The point lies 3000000000 of 4000000000 units along, so at 250 + 2160 = 2410. Two dots
        // are recorded because each closed end draws its own, even when the ends coincide.
        QCOMPARE(drawing.sink.dots.first().rect.center().x(), 250.0 + 3 * 2880 / 4);
    }

    void intervals_data()
    {
        QTest::addColumn<int>("lowClosed");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("highClosed");
        QTest::addColumn<QList<int>>("segment");   // x1, x2; empty when nothing is drawn
        QTest::addColumn<int>("arrows");           // 1 left, 2 right
        QTest::addColumn<QList<int>>("circles");   // centre x, then 1 filled or 0 white
        // Positions follow 250 + (value + 10) * 144, so 3 is at 2122. The unbounded side runs to
        // the drawing's edge, past the last tick.
        QTest::newRow("ray to the left, closed at 3") << 0 << -unboundedEnd << 3.0 << 1 << QList<int>{0, 2122} << 1
                                                     << QList<int>{2122, 1};
        QTest::newRow("ray to the right, open at -4") << 0 << -4.0 << unboundedEnd << 0 << QList<int>{1114, 3380} << 2
                                                      << QList<int>{1114, 0};
        // A finite end beyond the range is treated like an unbounded one: the segment runs to the
        // edge with an arrowhead, and the closed flag at -15 draws no circle.
        QTest::newRow("segment beyond min") << 1 << -15.0 << 2.0 << 0 << QList<int>{0, 1978} << 1
                                            << QList<int>{1978, 0};
        QTest::newRow("single point") << 1 << 4.0 << 4.0 << 1 << QList<int>{2266, 2266} << 0
                                      << QList<int>{2266, 1, 2266, 1};
        QTest::newRow("whole line") << 0 << -unboundedEnd << unboundedEnd << 0 << QList<int>{0, 3380} << 3
                                    << QList<int>{};
        // An interval with no part inside the range leaves no segment, arrowhead or circle at all.
        QTest::newRow("wholly left of the range") << 0 << -20.0 << -15.0 << 0 << QList<int>{} << 0 << QList<int>{};
        QTest::newRow("placeholder 20..20") << 0 << 20.0 << 20.0 << 0 << QList<int>{} << 0 << QList<int>{};
    }

    void intervals()
    {
        QFETCH(int, lowClosed);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, highClosed);
        QFETCH(QList<int>, segment);
        QFETCH(int, arrows);
        QFETCH(QList<int>, circles);
        MLineGraph line;
        line.addInterval(MInterval(lowClosed, low, high, highClosed));
        GraphDrawing drawing;
        paintLine(line, drawing);

        // Intervals are drawn 56 wide and the axis and ticks 24, so the pen width separates them.
        const QList<QLineF> thick = drawing.sink.linesOfWidth(56);
        if (segment.isEmpty()) {
            QVERIFY(thick.isEmpty());
        } else {
            QCOMPARE(thick.size(), 1);
            QCOMPARE(thick.first(), QLineF(segment.at(0), -72, segment.at(1), -72));
        }
        // The axis's own arrowheads are one path; interval arrowheads follow, one each.
        QList<double> tips;
        // The loop starts at 1 to skip the axis's own path. Element 1 of an arrowhead is its tip,
        // which stands 20 outside the drawing: -20 on the left, 3400 on the right.
        for (qsizetype i = 1; i < drawing.sink.strokedPaths.size(); ++i) {
            const RecordingSink::Path& path = drawing.sink.strokedPaths.at(i);
            QCOMPARE(path.pen.width(), 56);
            tips.append(path.path.elementAt(1).x);
        }
        QList<double> expectedTips;
        if (arrows & 1)
            expectedTips.append(-20);
        if (arrows & 2)
            expectedTips.append(3400);
        QCOMPARE(tips, expectedTips);

        // The circles column holds two numbers per dot. This comparison also keeps the indexing in
        // the loop within the list.
        QCOMPARE(drawing.sink.dots.size() * 2, circles.size());
        for (qsizetype i = 0; i < drawing.sink.dots.size(); ++i) {
            const GraphSink::Dot& dot = drawing.sink.dots.at(i);
            // The dot is 144 across and centred on the axis at -72, so its rectangle reaches from
            // -144 to 0.
            QCOMPARE(dot.rect, QRectF(circles.at(2 * i) - 72, -144, 144, 144));
            QCOMPARE(dot.pen.width(), 8);
            QCOMPARE(dot.brush.color(), circles.at(2 * i + 1) ? QColor(10, 10, 240) : QColor(Qt::white));
        }
    }

    void colourModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("axis");
        QTest::addColumn<QColor>("interval");
        QTest::newRow("normal") << 0 << QColor(0, 0, 0) << QColor(10, 10, 240);
        QTest::newRow("answer") << 1 << QColor(210, 4, 4) << QColor(250, 10, 10);
        QTest::newRow("answer overlay") << 2 << QColor(0, 0, 0) << QColor(250, 10, 10);
    }

    void colourModes()
    {
        QFETCH(int, mode);
        QFETCH(QColor, axis);
        QFETCH(QColor, interval);
        MLineGraph line;
        line.setColorMode(mode);
        // One closed and one open end, in that order, give a filled first dot and a white last dot
        // whose outline still has the interval's colour.
        line.addInterval(MInterval(1, -2, 5, 0));
        GraphDrawing drawing;
        paintLine(line, drawing);
        for (const RecordingSink::Stroke& stroke : drawing.sink.lines)
            QCOMPARE(stroke.pen.color(), stroke.pen.width() == 24 ? axis : interval);
        for (const RecordingSink::Text& text : drawing.sink.texts)
            QCOMPARE(text.colour, axis);
        QCOMPARE(drawing.sink.dots.first().brush.color(), interval);
        QCOMPARE(drawing.sink.dots.last().brush.color(), QColor(Qt::white));
        QCOMPARE(drawing.sink.dots.last().pen.color(), interval);
    }

    void sameIntervals()
    {
        const MInterval a(1, 0, 2, 1);
        const MInterval b(0, 3, unboundedEnd, 0);
        MLineGraph twiceA;
        twiceA.addInterval(a);
        twiceA.addInterval(a);
        MLineGraph aAndB(0, 50, 3.0);
        aAndB.addInterval(a);
        aAndB.addInterval(b);
        // The test looks from this line to the other only.
        QVERIFY(twiceA.hasSameIntervals(aAndB));
        QVERIFY(!aAndB.hasSameIntervals(twiceA));
        MLineGraph bAndA;
        bAndA.addInterval(b);
        bAndA.addInterval(a);
        QVERIFY(aAndB.hasSameIntervals(bAndA));
        MLineGraph justA;
        justA.addInterval(a);
        QVERIFY(!justA.hasSameIntervals(aAndB));
    }

    void copying()
    {
        MLineGraph source(1, 9, 1.5);
        source.setColorMode(2);
        source.addInterval(MInterval(1, 2, 3, 1));
        MLineGraph target;
        target.addInterval(MInterval(0, 5, 6, 0));
        // Range, length and colour mode are replaced, but the intervals are added to those already
        // there: 1 + 1 = 2.
        target.copyFrom(source);
        QCOMPARE(target.min(), 1);
        QCOMPARE(target.max(), 9);
        QCOMPARE(target.length(), 1.5);
        QCOMPARE(target.colorMode(), 2);
        QCOMPARE(target.intervals().size(), 2);
        // Copying a line onto itself doubles its list from 2 to 4. An append that kept reading the
        // list while it grew would not end there.
        target.copyFrom(target);
        QCOMPARE(target.intervals().size(), 4);

        MLineGraph assigned;
        assigned = source;
        QVERIFY(assigned.hasSameIntervals(source));
        assigned.appendIntervalsFrom(target);
        QCOMPARE(assigned.intervals().size(), 5);
        QCOMPARE(assigned.min(), 1);
        // Emptying the assigned line must not reach the source, so the two may not share their
        // intervals.
        assigned.clearIntervals();
        QVERIFY(assigned.intervals().isEmpty());
        QCOMPARE(source.intervals().size(), 1);
    }

    void storedForm()
    {
        MLineGraph line(-3, 12, 1.75);
        line.setColorMode(1);
        line.addInterval(MInterval(1, -1, 4, 0));
        line.addInterval(MInterval(0, 6, unboundedEnd, 0));
        const QByteArray bytes = serializedBytes(line);
        // The stored order is version, min, max, length, colour mode, with the low byte first. The
        // intervals come after these 24 bytes and are covered by reading back and storing again.
        QCOMPARE(spacedHex(bytes.left(24)),
                 spacedHex(hexBytes("01 00 00 00  fd ff ff ff  0c 00 00 00  00 00 00 00 00 00 fc 3f  01 00 00 00")));
        MLineGraph back(0, 1, 1.0);
        serializeFrom(back, bytes);
        QCOMPARE(back.min(), -3);
        QCOMPARE(back.max(), 12);
        QCOMPARE(back.length(), 1.75);
        QCOMPARE(back.colorMode(), 1);
        QCOMPARE(back.intervals(), line.intervals());
        QCOMPARE(serializedBytes(back), bytes);

        MLineGraph future;
        // The zero bytes give the reader enough data to go on with, so the exception comes from
        // the version number 2 and not from running out of input.
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                                 serializeFrom(future, hexBytes("02 00 00 00") + QByteArray(40, '\0')));
    }

    // The list holds intervals only: anything else is a bad file.
    void storedListHoldsIntervalsOnly()
    {
        QByteArray bytes;
        MGraphPoint point;
        {
            // The archive lives in its own block and is detached before the bytes are read back.
            CArchive ar(&bytes, CArchive::Store);
            // The header is written by hand in the order storedForm checks: version, min, max,
            // then length and colour mode. A count of 1 and an object of another class follow in
            // place of the interval.
            for (qint32 v : {1, -10, 10})
                ar.writeInt32(v);
            ar.writeDouble(2.0);
            ar.writeInt32(0);
            ar.writeCount(1);
            ar.writeObject(&point);
            ar.detach();
        }
        MLineGraph line;
        QVERIFY_THROWS_EXCEPTION(MArchiveWrongClass, serializeFrom(line, bytes));
        // After the exception the line must not be left holding the foreign object.
        QVERIFY(line.intervals().isEmpty());
    }

    // The labels' family is Unicode-encoded here: each digit and the minus sign of "-10" draw.
    void labelCharactersDraw_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unicodeGlyphs");
        for (bool unicode : {false, true}) {
            for (const char* text : {"-", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
                QTest::addRow("%s %s", text, unicode ? "unicode" : "symbol") << QString::fromLatin1(text) << unicode;
        }
    }

    void labelCharactersDraw()
    {
        QFETCH(QString, text);
        QFETCH(bool, unicodeGlyphs);
        // The glyph setting is global and is needed just for choosing the font. It is put back
        // before any check can leave the function early, so later tests do not inherit it.
        setUseUnicodeGlyphs(unicodeGlyphs);
        const QFont font = smallSymbolFont();
        setUseUnicodeGlyphs(false);
        QImage image = imageAt96Dpi(120, 80, Qt::white);
        {
            // The paint context goes out of scope before the pixels are counted, so painting on
            // the image has ended by then.
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 4.0);
            MLayoutBox box;
            int origin[2] = {100, -250};
            drawTextRun(box, &ctx, font, text, origin, false);
        }
        QVERIFY2(darkPixels(image) >= 4, "nothing visible drawn");
    }
};

// A Q_OBJECT class declared in a .cpp file needs its generated .moc included after the class, or
// its meta-object code is missing at link time.
VELTO_TEST_CLASS(TstNumberLine)
#include "tst_numberline.moc"
