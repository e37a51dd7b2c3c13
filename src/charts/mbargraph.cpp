// The bar graph.

#include "mbargraph.h"

#include "datastatistics.h"
#include "mgeometrygraph.h"
#include "mlinesegment.h"
#include "mrealworlddata.h"
#include "msimplepolygon.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

// Draws one bar per value on a coordinate plane and writes the chart as a sentence that read() can
// turn back into values and labels. build() makes the plane, adds the bars, lays out the labels
// and sets that sentence. verticalWindow() fixes the value range for both the drawn plane and
// valuesReadable(), which answers without drawing. The values are reached through a pointer into
// the caller's data set, which must outlive the chart.
MBarGraph::MBarGraph(MRealWorldData& data, const QColor& colour) : MTwoAxisChart(data, CString("Bar Graph"))
{
    integerSpacing = dataAllIntegers(data.values);
    series.values = &data.values;
    series.fillColor = colour;
    if (data.labels.isEmpty() && horizontalAxisName.isEmpty())
        horizontalAxisName = "Sample";
}

MBarGraph::~MBarGraph() = default;

bool MBarGraph::read(const MShape& stored, MChartReading* out)
{
    static const QRegularExpression body(QStringLiteral(": "));
    QRegularExpressionMatch match;
    QString items;
    if (!readDescribed(stored, "A bar graph", body, out, &match, &items) || !items.endsWith(QLatin1Char('.')))
        return false;
    items.chop(1);
    if (!readItems(items, QStringLiteral("; "), QStringLiteral(": "), out))
        return false;
    // Bars without labels are named by their places.
    static const QRegularExpression place(QStringLiteral("^bar \\d+$"));
    // build() writes "bar 1", "bar 2" for values without labels, so a list made up wholly of such
    // names reads as unlabelled; a single other label keeps the whole list.
    if (!out->labels.isEmpty() && std::all_of(out->labels.cbegin(), out->labels.cend(), [](const QString& label) {
            return place.match(label).hasMatch();
        }))
        out->labels.clear();
    return true;
}

// Needs a non-empty set, which the callers check first. Values 2.5 and 7.2 start from 0 to 8, and
// -3.5 and -1 from -4 to 0, so the bars' base line lies inside the window either way.
void MBarGraph::verticalWindow(int* ymin, int* ymax) const
{
    *ymin = std::min(floorToInt(dataMinimum(*values)), 0);
    *ymax = std::max(ceilToInt(dataMaximum(*values)), 0);
    // The grid ends at its last gridline: the window goes out to the gridlines beyond the bars.
    widenValueWindowToGrid(0, int(values->size()), ymin, ymax, showGrid, equalScale, integerSpacing);
}

MGeometryGraph* MBarGraph::makeGraph(const CString& graphName) const
{
    if (!values || values->isEmpty())
        return nullptr;
    int ymin = 0, ymax = 0;
    verticalWindow(&ymin, &ymax);
    return new MGeometryGraph(0, int(values->size()), ymin, ymax, heightInches * 1440, widthInches * 1440, 0,
                              showGrid, equalScale, 1, graphName, GraphUnitsPlain, GraphUnitsPlain, integerSpacing);
}

double MBarGraph::preferredWidth() const
{
    return values ? values->size() * 17.0 / 108.0 : 0.0;
}

double MBarGraph::preferredHeight() const
{
    if (!values || values->isEmpty())
        return 0.0;
    // Whole values with a step under 2 count in steps of 2: a largest value of 9 gives 4 steps,
    // which is 684 twips or 0.475 inch.
    double step = dataGranularity(*values);
    if (dataAllIntegers(*values) && step < 2)
        step = 2;
    return std::trunc(ceilToInt(dataMaximum(*values)) / step) * 171 / 1440.0;
}

bool MBarGraph::valuesReadable() const
{
    if (!values || values->isEmpty())
        return false;
    int ymin = 0, ymax = 0;
    verticalWindow(&ymin, &ymax);
    // These arguments must match the ones makeGraph() passes, or the answer is for a different
    // grid from the one drawn.
    const double spacing =
        MGeometryGraph::yGridSpacingFor(0, int(values->size()), ymin, ymax, heightInches * 1440, widthInches * 1440,
                                        showGrid, equalScale, GraphUnitsPlain, GraphUnitsPlain, integerSpacing);
    return MGeometryGraph::valuesReadableOnGrid(*values, spacing);
}

bool MBarGraph::crowdedForBarWidth(double barWidth) const
{
    if (barWidth < 100)
        return true;
    // Little variation counts as crowded too: 80 to 100 gives 20/100 = 0.2, and one change among
    // nine values gives 1/8.
    return dataRange(*values) / dataMaximum(*values) < 0.25 || dataChangeRatio(*values) < 0.25;
}

bool MBarGraph::isCrowded() const
{
    if (!values || values->isEmpty())
        return true;
    return crowdedForBarWidth(widthInches * 1440 / values->size() * 0.75);
}

bool MBarGraph::build()
{
    if (!values || values->size() < 2)
        return false;
    const int count = int(values->size());
    setGraph(makeGraph(CString("Bar Graph")));
    MGeometryGraph* plane = graph();
    plane->removeAxisArrowheads();
    plane->takeXGridlines(nullptr);
    plane->removeFractionalXLabels();

    const double w = 0.75 * (plane->xToPixels(1) - plane->xToPixels(0));
    const double base = plane->yToPixels(0);
    auto* bars = new MShape(CString("Bars"));
    for (int l = 1; l <= count; ++l) {
        CString barName;
        barName.format("Bar %i", l);
        auto* bar = new MSimplePolygon(1, barName);
        bar->style().setQColor(series.fillColor);
        // Bar l is centred on x = l, so the last one reaches w / 2 past the window's end at count;
        // the gridlines and the axis are lengthened below to run under it.
        const double c = plane->xToPixels(l);
        const double t = plane->yToPixels(values->at(l - 1));
        bar->addPoint(c - w / 2, base);
        bar->addPoint(c - w / 2, t);
        bar->addPoint(c + w / 2, t);
        bar->addPoint(c + w / 2, base);
        bars->addChild(bar);
    }
    plane->addChild(bars);
    plane->extendYGridlines(0, w);
    if (auto* axis = dynamic_cast<MLineSegment*>(plane->xAxis()))
        axis->extendEnd(w - 50);

    finishLayout(1, count, &categoryLabels);
    alignToChartBaseline();

    crowded = crowdedForBarWidth(w);

    // read() splits on these exact marks: ": " before the items and after each label, "; " between
    // items, and one closing full stop.
    CString text = describe("A bar graph") + ": ";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += "; ";
        if (i < categoryLabels.size()) {
            text += CString(categoryLabels[i]) + ": ";
        } else {
            CString part;
            part.format("bar %i: ", i + 1);
            text += part;
        }
        text += chartNumberText(values->at(i));
    }
    text += ".";
    setChartDescription(text);
    return true;
}
