// The scatter plot.

#include "mscatterplot.h"

#include "datastatistics.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mpointelement.h"
#include "mrecenterablegeometrygraph.h"
#include "msimplepolyline.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

MScatterPlot::MScatterPlot(QList<double>* xValues, QList<double>* yValues, const QColor& colour)
    : MTwoAxisChart(xValues, CString("Scatter Plot")), yValues(yValues), dotStyle(colour, 80, 0),
      lineStyle(colour, 16, 0)
{
}

// The styles go before the chart part.
MScatterPlot::~MScatterPlot() = default;

namespace {

// Whether a label names a number of the horizontal axis.
bool isHorizontalAxisNumber(const MLabel& label)
{
    const QByteArray name(label.name().data());
    return (name.startsWith("x = ") || name.contains(" x = ")) && name.endsWith(" Label");
}

// Whether a label names a number of the vertical axis.
bool isVerticalAxisNumber(const MLabel& label)
{
    const QByteArray name(label.name().data());
    return (name.startsWith("y = ") || name.contains(" y = ")) && name.endsWith(" Label");
}

// Bounds on the top of a label's ink, found without drawing it; false for an empty label. A label
// hanging from its anchor (top-aligned, upright) has the top of whatever box it is given on the
// anchor, to the truncation of a twip: exactly there from a whole-twip anchor. Any other label's
// ink lies within one label height of its layout box.
struct InkTop
{
    double low = 0;
    double high = 0;
    bool exact = false;
};

bool inkTopBounds(const MLabel& label, InkTop* top)
{
    const int alignment = label.alignment();
    if (label.rotation() == 0 && alignment != MLabel::AlignAlong && (alignment & MLabel::AlignTop) &&
        !(alignment & (MLabel::AlignBottom | MLabel::AlignMiddle))) {
        if (label.content().isEmpty())
            return false;
        const double y = label.anchor().y;
        top->exact = y == std::trunc(y) && std::fabs(y) < 1e9;
        top->low = top->exact ? y : std::floor(y) - 1;
        top->high = top->exact ? y : std::ceil(y) + 1;
        return true;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0))
        return false;
    const double reach = double(maxY) - minY;
    top->low = maxY - reach;
    top->high = maxY + reach;
    top->exact = false;
    return true;
}

// How far the dots crossing a line (x = at when vertical, else y = at) reach past it towards
// the numbers beyond it (to the left, or below); 0 when none does.
double reachPast(const MShape& dots, double at, bool vertical)
{
    double reach = 0;
    for (const MGeometryElement* child : dots.children()) {
        const auto* dot = dynamic_cast<const MPointElement*>(child);
        if (!dot)
            continue;
        const double radius = dot->style().width() / 2.0;
        const double centre = vertical ? dot->point().x : dot->point().y;
        if (std::fabs(centre - at) < radius)
            reach = std::max(reach, radius - (centre - at));
    }
    return reach;
}

// Dots standing on the horizontal axis push its numbers down, so that each number keeps its gap
// below the lowest such dot; the numbers stay one row.
void lowerNumbersUnderDots(MShape& plane, const MShape& dots)
{
    constexpr double gap = 7;
    QList<MLabel*> numbers;
    InkTop top;
    top.exact = true;
    for (MGeometryElement* child : plane.children()) {
        auto* label = dynamic_cast<MLabel*>(child);
        InkTop bounds;
        if (!label || !isHorizontalAxisNumber(*label) || !inkTopBounds(*label, &bounds))
            continue;
        top.low = numbers.isEmpty() ? bounds.low : std::max(top.low, bounds.low);
        top.high = numbers.isEmpty() ? bounds.high : std::max(top.high, bounds.high);
        top.exact = top.exact && bounds.exact;
        numbers.append(label);
    }
    if (numbers.isEmpty())
        return;
    // Otherwise the numbers' ink is found by drawing them, when a dot comes near where it can be.
    if (!top.exact) {
        bool near = false;
        for (const MGeometryElement* child : dots.children()) {
            const auto* dot = dynamic_cast<const MPointElement*>(child);
            if (!dot)
                continue;
            const double radius = dot->style().width() / 2.0;
            near = near || (dot->point().y + radius > top.low + gap && dot->point().y - radius < top.high + gap);
        }
        if (!near)
            return;
        numbers.clear();
        for (MGeometryElement* child : plane.children()) {
            auto* label = dynamic_cast<MLabel*>(child);
            if (!label || !isHorizontalAxisNumber(*label))
                continue;
            int minX = 0, maxX = 0, minY = 0, maxY = 0;
            if (!label->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1))
                continue;
            top.high = numbers.isEmpty() ? maxY : std::max<double>(top.high, maxY);
            numbers.append(label);
        }
        if (numbers.isEmpty())
            return;
    }
    const double drop = reachPast(dots, top.high + gap, false);
    if (drop <= 0)
        return;
    for (MLabel* label : numbers)
        label->setAnchor(label->anchor() + MPoint(0, -drop));
    recutPlaneGridlines(plane);
}

// Dots standing on the vertical axis push its numbers left, so that each number keeps its gap
// left of the leftmost such dot; the numbers stay one column. A number ends at its anchor (it is
// aligned right there), so its ink ends there too.
void shiftNumbersLeftOfDots(MShape& plane, const MShape& dots)
{
    constexpr double gap = 7;
    QList<MLabel*> numbers;
    double right = 0;
    for (MGeometryElement* child : plane.children()) {
        auto* label = dynamic_cast<MLabel*>(child);
        if (!label || !isVerticalAxisNumber(*label) || !(label->alignment() & MLabel::AlignRight))
            continue;
        right = numbers.isEmpty() ? label->anchor().x : std::max(right, label->anchor().x);
        numbers.append(label);
    }
    if (numbers.isEmpty())
        return;
    const double shift = reachPast(dots, right + gap, true);
    if (shift <= 0)
        return;
    for (MLabel* label : numbers)
        label->setAnchor(label->anchor() + MPoint(-shift, 0));
    recutPlaneGridlines(plane);
}

} // namespace

bool MScatterPlot::build()
{
    if (!values || !yValues || values->size() < 2 || yValues->size() < 2 || values->size() != yValues->size())
        return false;
    const double xLow = dataMinimum(*values);
    const double xHigh = dataMaximum(*values);
    const double yLow = dataMinimum(*yValues);
    const double yHigh = dataMaximum(*yValues);
    int xmin = std::min(floorToInt(xLow), 0);
    int xmax = std::max(ceilToInt(xHigh), 0);
    int ymin = std::min(floorToInt(yLow), 0);
    int ymax = std::max(ceilToInt(yHigh), 0);
    const double pixelHeight = heightInches * 1440;
    const double pixelWidth = widthInches * 1440;
    // The grid ends at its last gridline: the window goes out to the gridlines beyond the points.
    MGeometryGraph::widenWindowToGrid(&xmin, &xmax, &ymin, &ymax, pixelHeight, pixelWidth, showGrid, equalScale,
                                      GraphUnitsPlain, GraphUnitsPlain, integerSpacing);
    const CString planeName("Scatter Plot");
    if (xWindowFromData || yWindowFromData) {
        setGraph(new MRecenterableGeometryGraph(xWindowFromData ? xLow : xmin, xWindowFromData ? xHigh : xmax,
                                                yWindowFromData ? yLow : ymin, yWindowFromData ? yHigh : ymax,
                                                pixelHeight, pixelWidth, 0, showGrid, equalScale, 1, planeName,
                                                GraphUnitsPlain, GraphUnitsPlain, integerSpacing));
    } else {
        setGraph(new MGeometryGraph(xmin, xmax, ymin, ymax, pixelHeight, pixelWidth, 0, showGrid, equalScale, 1,
                                    planeName, GraphUnitsPlain, GraphUnitsPlain, integerSpacing));
    }
    MGeometryGraph* plane = graph();
    plane->removeAxisArrowheads();

    auto* line = connectPoints ? new MSimplePolyLine(CString("Connecting Line")) : nullptr;
    auto* dots = new MShape(CString("Dots"));
    for (int i = 0; i < values->size(); ++i) {
        MPoint p(values->at(i), yValues->at(i));
        plane->pointToPixels(&p);
        auto* dot = new MPointElement(p);
        dot->setStyle(dotStyle);
        dots->addChild(dot);
        if (line)
            line->addPoint(p);
    }
    if (line) {
        line->setStyle(lineStyle);
        plane->addChild(line);
    }
    plane->addChild(dots);
    lowerNumbersUnderDots(*plane, *dots);
    shiftNumbersLeftOfDots(*plane, *dots);
    takeChildren(plane);
    addAxisLabelsAndTitle();
    alignToChartBaseline();

    CString text = describe("A scatter plot") + (connectPoints ? ": connected points " : ": points ");
    for (int i = 0; i < values->size(); ++i) {
        if (i > 0)
            text += "; ";
        text += "x = " + chartNumberText(values->at(i)) + ", y = " + chartNumberText(yValues->at(i));
    }
    text += ".";
    setChartDescription(text);
    return true;
}
