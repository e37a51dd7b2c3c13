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

// Dots standing on the horizontal axis push its numbers down, so that each number keeps its gap
// below the lowest such dot; the numbers stay one row.
void lowerNumbersUnderDots(MShape& plane, const MShape& dots)
{
    QList<MLabel*> numbers;
    double top = 0;
    for (MGeometryElement* child : plane.children()) {
        auto* label = dynamic_cast<MLabel*>(child);
        if (!label)
            continue;
        const QByteArray name(label->name().data());
        if (!(name.startsWith("x = ") || name.contains(" x = ")) || !name.endsWith(" Label"))
            continue;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        if (!label->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1))
            continue;
        top = numbers.isEmpty() ? maxY : std::max<double>(top, maxY);
        numbers.append(label);
    }
    if (numbers.isEmpty())
        return;
    constexpr double gap = 7;
    const double axis = top + gap;
    double drop = 0;
    for (const MGeometryElement* child : dots.children()) {
        const auto* dot = dynamic_cast<const MPointElement*>(child);
        if (!dot)
            continue;
        const double radius = dot->style().width() / 2.0;
        if (std::fabs(dot->point().y - axis) < radius)
            drop = std::max(drop, radius - (dot->point().y - axis));
    }
    if (drop <= 0)
        return;
    for (MLabel* label : numbers)
        label->setAnchor(label->anchor() + MPoint(0, -drop));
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
    const int xmin = std::min(floorToInt(xLow), 0);
    const int xmax = std::max(ceilToInt(xHigh), 0);
    const int ymin = std::min(floorToInt(yLow), 0);
    const int ymax = std::max(ceilToInt(yHigh), 0);
    const double pixelHeight = heightInches * 1440;
    const double pixelWidth = widthInches * 1440;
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
