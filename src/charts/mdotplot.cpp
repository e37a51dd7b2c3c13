// The dot plot.

#include "mdotplot.h"

#include "datastatistics.h"
#include "mlinegraph.h"
#include "mpointelement.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <cmath>
#include <memory>

// Draws a data set as stacks of dots over a number line and reads the chart's description back
// into values. build takes the range, places the dots from sorted values, then adds the labels
// around measured frames, and last writes the description that read parses. The range written
// there is the one drawn.
MDotPlot::MDotPlot(MRealWorldData& data) : MOneAxisChart(data, CString("Dot Plot")) {}

MDotPlot::MDotPlot(QList<double>* values) : MOneAxisChart(values, CString("Dot Plot")) {}

MDotPlot::~MDotPlot() = default;

bool MDotPlot::read(const MShape& stored, MChartReading* out)
{
    static const QRegularExpression body(QStringLiteral(": a number line from -?\\d+ to -?\\d+ with "));
    static const QRegularExpression stack(QStringLiteral("^(\\d+) dots? above (.+)$"));
    QRegularExpressionMatch match;
    QString items;
    if (!readDescribed(stored, "A dot plot", body, out, &match, &items) || !items.endsWith(QLatin1Char('.')))
        return false;
    items.chop(1);
    // Numbers are written without grouping commas, so ", " separates stacks only. A refusal midway
    // leaves the values already read in out.
    for (const QString& item : items.split(QStringLiteral(", "))) {
        const QRegularExpressionMatch dots = stack.match(item);
        double v = 0;
        // An item that does not match counts as 0 dots and is refused by the test below.
        const int count = dots.hasMatch() ? dots.captured(1).toInt() : 0;
        // A stack is no taller than a data set is long.
        if (count < 1 || count > 10000 || !readNumber(dots.captured(2), &v) || out->values.size() + count > 10000)
            return false;
        for (int i = 0; i < count; ++i)
            out->values.append(v);
    }
    return !out->values.isEmpty();
}

double MDotPlot::preferredWidth() const
{
    if (!values || values->isEmpty())
        return 2.0;
    const double lo = floorToInt(dataMinimum(*values));
    const double hi = ceilToInt(dataMaximum(*values));
    // Values from 2 to 7 with dots of 180 need 5 * 25 + 6 * 180 = 1205 twips, about 0.84 inch.
    const double twips = std::trunc((hi - lo) * 25 + (hi - lo + 1) * dotSize);
    return twips < 0 ? 2.0 : twips / 1440.0;
}

bool MDotPlot::isCrowded() const
{
    if (!values || values->isEmpty())
        return true;
    const double lo = floorToInt(dataMinimum(*values));
    const double hi = ceilToInt(dataMaximum(*values));
    // Values that all equal one whole number leave no distance to divide by.
    if (hi == lo)
        return true;
    // With the default dot the limit is 195 twips per unit: on 2 inches, 14 units give 206 and
    // pass, 15 give 192 and are crowded.
    return roundToInt(widthInches * 1440 / (hi - lo)) < dotSize + 15;
}

bool MDotPlot::build()
{
    int lo = 0;
    int hi = 0;
    if (!numberLineRange(&lo, &hi))
        return false;
    const MLineGraph line(lo, hi, widthInches);
    std::unique_ptr<MShape> figure(line.toShape(0, 255, 10, axisOverhang));
    if (!figure)
        return false;

    const QList<double> sorted = sortedValues(*values);
    int level = 0;
    double x = 0;
    for (int i = 0; i < sorted.size(); ++i) {
        // Sorting puts equal values side by side, so a run forms one stack. x is set by the first
        // of the run, which keeps nearly equal values in a straight column.
        if (i > 0 && nearlyEqual(sorted[i], sorted[i - 1], 4)) {
            ++level;
        } else {
            level = 1;
            x = line.positionOf(sorted[i]);
        }
        // The height is that of the dot's centre: with the defaults 90 + 72 = 162 for the first
        // dot and 225 more for each one above.
        auto* dot = new MPointElement(x, (dotSize + dotSpacing) * (level - 1) + dotSize / 2 + axisGap);
        dot->style().setWidth(dotSize);
        figure->addChild(dot);
    }

    addChild(figure.release());
    // Measured before the tick labels are added, so the title and vertical name are placed by the
    // plot alone. The horizontal name uses the second frame, which takes in the category labels,
    // and so stays clear of them.
    const MIntRect r1 = boundingRect(MIntPoint(0, 0));
    addCategoryTickLabels(line);
    const MIntRect r2 = boundingRect(MIntPoint(0, 0));
    addHorizontalAxisLabel(&r2);
    addVerticalAxisLabel(&r1, false);
    addTitleLabel(&r1);
    alignToChartBaseline();

    crowded = isCrowded();

    CString text = describe("A dot plot");
    CString part;
    part.format(": a number line from %i to %i with ", lo, hi);
    text += part;
    const QList<MValueFrequency> frequencies = dataFrequencies(*values);
    for (int i = 0; i < frequencies.size(); ++i) {
        if (i > 0)
            text += ", ";
        // The values 3, 3, 5 end the text with "2 dots above 3, 1 dot above 5."; read accepts both
        // the singular and the plural.
        part.format("%i %s above ", frequencies[i].count, frequencies[i].count == 1 ? "dot" : "dots");
        text += part + chartNumberText(frequencies[i].value);
    }
    text += ".";
    setChartDescription(text);
    return true;
}
