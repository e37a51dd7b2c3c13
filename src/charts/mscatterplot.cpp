// The scatter plot.

#include "mscatterplot.h"

#include "datastatistics.h"
#include "mgeometrygraph.h"
#include "mpointelement.h"
#include "mrecenterablegeometrygraph.h"
#include "msimplepolyline.h"
#include "roundingfunctions.h"

#include <algorithm>

MScatterPlot::MScatterPlot(QList<double>* xValues, QList<double>* yValues, const QColor& colour)
    : MTwoAxisChart(xValues, CString("Scatter Plot")), yValues(yValues), dotStyle(colour, 80, 0),
      lineStyle(colour, 16, 0)
{
}

// The styles go before the chart part.
MScatterPlot::~MScatterPlot() = default;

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
