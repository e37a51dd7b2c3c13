// The box-and-whisker plot.

#include "mboxwhiskersplot.h"

#include "datastatistics.h"
#include "mlinegraph.h"
#include "mpointelement.h"
#include "mquadrilaterals.h"
#include "msimplelinesegment.h"
#include "roundingfunctions.h"

#include <memory>

// Draws a box-and-whisker figure above a number line and describes it in words. build() takes the
// quartiles from a sorted copy, separates the outliers, ends the whiskers at the extremes of what
// is left, and places the shapes by the line's own scale. gapsCrowded() repeats the range and
// quartile steps without drawing, so a change to either in one method has to be made in the other.
MBoxWhiskersPlot::MBoxWhiskersPlot(QList<double>* values) : MOneAxisChart(values, CString("Box and Whiskers Plot"))
{
}

MBoxWhiskersPlot::~MBoxWhiskersPlot() = default;

namespace {

// Gaps are counted in whole units: half a unit draws as nothing.
bool boxGapsCrowded(const MLineGraph& line, double q1, double median, double q3)
{
    // A gap of 0.9 counts as 0 twips and 2.9 as 2 units. Each half of the box needs a tenth of an
    // inch and the whole box a quarter.
    return line.unitsToTwips(truncateToInt(median - q1)) < 144 || line.unitsToTwips(truncateToInt(q3 - median)) < 144 ||
           line.unitsToTwips(truncateToInt(q3 - q1)) < 360;
}

} // namespace

bool MBoxWhiskersPlot::gapsCrowded() const
{
    if (!values || values->size() < 4)
        return true;
    const QList<double> s = sortedValues(*values);
    int lo = 0;
    int hi = 0;
    tickedNumberLineRange(&lo, &hi);
    return boxGapsCrowded(MLineGraph(lo, hi, widthInches), quartileOfSorted(1, s), quartileOfSorted(2, s),
                          quartileOfSorted(3, s));
}

bool MBoxWhiskersPlot::build()
{
    if (!values || values->size() < 4)
        return false;
    const QList<double> s = sortedValues(*values);
    const double q1 = quartileOfSorted(1, s);
    const double median = quartileOfSorted(2, s);
    const double q3 = quartileOfSorted(3, s);

    QList<double> outliers = dataOutliers(*values, showOutliers, q1, q3);
    QList<double> inside = *values;
    // The copy keeps the caller's list intact. For 1 to 7 and 30 the quartiles are 2.5 and 6.5,
    // the upper fence is 12.5, and the right whisker ends at 7 with 30 as a dot.
    removeValuesOf(inside, outliers);
    const double lowEnd = dataMinimum(inside);
    const double highEnd = dataMaximum(inside);

    int lo = 0;
    int hi = 0;
    tickedNumberLineRange(&lo, &hi);
    const MLineGraph line(lo, hi, widthInches);
    std::unique_ptr<MShape> figure(line.toShape(0, 255, 10, 0));
    if (!figure)
        return false;
    const int labels = figure->labelCount();

    // Measured before the box is added, so the top is that of the number line with its labels; y
    // is the box's mid-height, shared by whiskers and dots.
    const double h = boxGap + figure->boundingRect(MIntPoint(0, 0)).top;
    const double y = h + boxHeight / 2;
    figure->addChild(new MRectangle(line.positionOf(q1), line.positionOf(q3), h + boxHeight, h, CString("Box")));
    figure->addChild(new MSimpleLineSegment(line.positionOf(median), h + boxHeight, line.positionOf(median), h,
                                            CString("Median")));
    figure->addChild(
        new MSimpleLineSegment(line.positionOf(q1), y, line.positionOf(lowEnd), y, CString("Left Whisker")));
    figure->addChild(
        new MSimpleLineSegment(line.positionOf(q3), y, line.positionOf(highEnd), y, CString("Right Whisker")));
    figure->addChild(new MPointElement(line.positionOf(lowEnd), y, CString("Min Value")));
    figure->addChild(new MPointElement(line.positionOf(highEnd), y, CString("Max Value")));
    // Equal outliers share one dot and one mention in the text. This waits until the whisker ends
    // are known, and the dots keep the set's order.
    removeDuplicateValues(outliers);
    for (int i = 0; i < outliers.size(); ++i) {
        CString dotName;
        dotName.format("Outlier %i", i + 1);
        figure->addChild(new MPointElement(line.positionOf(outliers[i]), y, dotName));
    }

    // Ownership passes to the chart here. The labels come afterwards because they are placed from
    // the chart's bounds, which must already include the figure.
    addChild(figure.release());
    addHorizontalAxisLabel(nullptr);
    addTitleLabel(nullptr);
    alignToChartBaseline();

    crowded = labels < 2 || boxGapsCrowded(line, q1, median, q3);

    CString text = describe("A box-and-whisker plot");
    CString part;
    part.format(": a number line from %i to %i; ", lo, hi);
    text += part;
    text += "the left whisker runs from " + chartNumberText(lowEnd) + " to " + chartNumberText(q1);
    text += "; the box runs from " + chartNumberText(q1) + " to " + chartNumberText(q3) + " with the median line at " +
            chartNumberText(median);
    text += "; the right whisker runs to " + chartNumberText(highEnd);
    if (!outliers.isEmpty()) {
        text += "; separate outlier points at ";
        for (int i = 0; i < outliers.size(); ++i) {
            if (i > 0)
                text += ", ";
            text += chartNumberText(outliers[i]);
        }
    }
    text += ".";
    setChartDescription(text);
    return true;
}
