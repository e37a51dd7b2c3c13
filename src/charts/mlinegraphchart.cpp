// The line graph and its series.

#include "mlinegraphchart.h"

#include "datastatistics.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mpointelement.h"
#include "mrealworlddata.h"
#include "msimplepolyline.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

MChartSeries::MChartSeries(QList<double>* values, const QColor& colour)
    : values(values), lineStyle(colour, 16, 0x2100), dotStyle(colour, 80, 0)
{
}

// firstSeries points straight at the set's own value list, so the data set must outlive the chart,
// and a later draw or sort of it changes what the chart plots.
MLineGraphChart::MLineGraphChart(MRealWorldData& data, const QColor& colour)
    : MTwoAxisChart(data, CString("Line Graph Chart")), firstSeries(&data.values, colour)
{
    // Judged once, from the first series alone; series added to furtherSeries later do not alter
    // it.
    integerSpacing = dataAllIntegers(data.values);
    if (data.labels.isEmpty() && horizontalAxisName.isEmpty())
        horizontalAxisName = "Sample";
}

MLineGraphChart::~MLineGraphChart() = default;

bool MLineGraphChart::read(const MShape& stored, MChartReading* out)
{
    // The words build() puts between the heading and the points; a change there must be made here
    // too.
    static const QRegularExpression body(QStringLiteral(": connected points "));
    QRegularExpressionMatch match;
    QString items;
    if (!readDescribed(stored, "A line graph", body, out, &match, &items) || !items.endsWith(QLatin1Char('.'))
        || items.contains(QStringLiteral(".  A second line connects ")))
        return false;
    // The closing full stop would otherwise stay attached to the last number.
    items.chop(1);
    // With labels an item reads "Mon: 3", without them just "3"; items are parted by "; " as
    // build() writes them.
    return readItems(items, QStringLiteral("; "), QStringLiteral(": "), out);
}

namespace {

// Moves the numbers of the vertical axis sideways, keeping them one column.
void moveVerticalTickLabels(MShape& plane, double dx)
{
    for (MGeometryElement* child : plane.children()) {
        auto* label = dynamic_cast<MLabel*>(child);
        if (!label)
            continue;
        // Tick labels are known by name alone: "y = 5 Label" qualifies, and so does any name with
        // " y = " inside it that ends in " Label".
        const QByteArray name(label->name().data());
        if ((name.startsWith("y = ") || name.contains(" y = ")) && name.endsWith(" Label"))
            label->setAnchor(label->anchor() + MPoint(dx, 0));
    }
}

} // namespace

// The first series leads, so entry d - 1 is line number d in build(). The pointers reach into
// furtherSeries and go stale once that list is changed.
QList<const MChartSeries*> MLineGraphChart::allSeries() const
{
    QList<const MChartSeries*> list{&firstSeries};
    for (const MChartSeries& s : furtherSeries)
        list.append(&s);
    return list;
}

int MLineGraphChart::pointCount() const
{
    int n = 0;
    for (const MChartSeries* s : allSeries()) {
        if (s->values)
            n = std::max(n, int(s->values->size()));
    }
    return n;
}

// Measured against the longest series, so one short series does not make a chart count as
// labelled.
bool MLineGraphChart::labelled() const
{
    return categoryLabels.size() >= pointCount();
}

// Five labelled points stand at x = 0 to 4 and need a width of 4; without labels they stand at 1
// to 5 and need 5.
int MLineGraphChart::windowWidth() const
{
    const int n = pointCount();
    return labelled() ? n - 1 : n;
}

// A further series with no list at all is accepted and skipped later, but a list of 0 or 1 values
// fails the whole chart, since one point makes no line.
bool MLineGraphChart::seriesUsable() const
{
    if (!firstSeries.values || firstSeries.values->isEmpty())
        return false;
    for (const MChartSeries* s : allSeries()) {
        if (s->values && s->values->size() < 2)
            return false;
    }
    return true;
}

double MLineGraphChart::largestValue() const
{
    double largest = NoDataValue;
    bool found = false;
    for (const MChartSeries* s : allSeries()) {
        if (!s->values || s->values->isEmpty())
            continue;
        const double m = dataMaximum(*s->values);
        // The found flag lets the first maximum replace the starting value whatever its sign, so
        // all-negative data works.
        if (!found || m > largest)
            largest = m;
        found = true;
    }
    return largest;
}

// Values from 2.3 to 7.6 give 0 to 8, and values from -3.2 to -1 give -4 to 0, before the window
// is widened to gridlines.
void MLineGraphChart::verticalWindow(int* ymin, int* ymax) const
{
    double smallest = 0;
    bool found = false;
    for (const MChartSeries* s : allSeries()) {
        if (!s->values || s->values->isEmpty())
            continue;
        const double m = dataMinimum(*s->values);
        if (!found || m < smallest)
            smallest = m;
        found = true;
    }
    *ymin = std::min(floorToInt(smallest), 0);
    *ymax = std::max(ceilToInt(largestValue()), 0);
    // The grid ends at its last gridline: the window goes out to the gridlines beyond the values.
    widenValueWindowToGrid(0, windowWidth(), ymin, ymax, showGrid, equalScale, integerSpacing);
}

// The caller receives a new graph; build() hands it to setGraph(). Sizes go from inches to twips,
// 1440 to the inch.
MGeometryGraph* MLineGraphChart::makeGraph(const CString& graphName) const
{
    int ymin = 0, ymax = 0;
    verticalWindow(&ymin, &ymax);
    return new MGeometryGraph(0, windowWidth(), ymin, ymax, heightInches * 1440, widthInches * 1440, 0, showGrid,
                              equalScale, 1, graphName, GraphUnitsPlain, GraphUnitsPlain, integerSpacing);
}

double MLineGraphChart::preferredWidth() const
{
    const int n = pointCount();
    // Twelve points take 2400 twips (about 1.67 inches) with labels and 1200 without.
    return n * (categoryLabels.size() < n ? 100 : 200) / 1440.0;
}

// Allows 171 twips for each step up to the largest value, the step being the finest granularity
// among the series. Whole numbers up to 38 with a step of 2 give 19 steps, 3249 twips or about
// 2.26 inches.
double MLineGraphChart::preferredHeight() const
{
    double step = 0;
    bool first = true;
    bool allIntegers = true;
    for (const MChartSeries* s : allSeries()) {
        if (!s->values || s->values->isEmpty())
            continue;
        allIntegers = allIntegers && dataAllIntegers(*s->values);
        // A negative granularity stays the step; the series after it are looked at only for whole
        // numbers.
        if (step < 0)
            continue;
        const double g = dataGranularity(*s->values);
        if (first || g < step)
            step = g;
        first = false;
    }
    if (first)
        return 0.0;
    if (allIntegers && step < 2)
        step = 2;
    return std::trunc(ceilToInt(largestValue()) / step) * 171 / 1440.0;
}

bool MLineGraphChart::valuesReadable() const
{
    if (!seriesUsable())
        return false;
    int ymin = 0, ymax = 0;
    verticalWindow(&ymin, &ymax);
    // These arguments must match those in makeGraph(), or the answer would concern a different
    // grid from the one drawn.
    const double spacing =
        MGeometryGraph::yGridSpacingFor(0, windowWidth(), ymin, ymax, heightInches * 1440, widthInches * 1440,
                                        showGrid, equalScale, GraphUnitsPlain, GraphUnitsPlain, integerSpacing);
    for (const MChartSeries* s : allSeries()) {
        if (s->values && !MGeometryGraph::valuesReadableOnGrid(*s->values, spacing))
            return false;
    }
    return true;
}

bool MLineGraphChart::isCrowded() const
{
    const int n = pointCount();
    if (n == 0 || !firstSeries.values || firstSeries.values->isEmpty())
        return true;
    // A width of 3 inches is 4320 twips; 40 points get 108 each, which is too tight with labels
    // and enough without.
    if (widthInches * 1440 / n < (labelled() ? 120 : 60))
        return true;
    const QList<double>& first = *firstSeries.values;
    // Only the first series is judged for shape: a range of 20 under a maximum of 100 gives 0.2,
    // too flat to read well.
    return dataRange(first) / dataMaximum(first) < 0.25 || dataChangeRatio(first) < 0.25;
}

bool MLineGraphChart::build()
{
    if (!seriesUsable())
        return false;
    const int n = pointCount();
    const bool withLabels = labelled();
    if (withLabels)
        xOffset = 1;
    setGraph(makeGraph(CString("Line Graph")));
    MGeometryGraph* plane = graph();
    plane->removeAxisArrowheads();
    if (wholeVerticalGridLines)
        plane->removeFractionalXGridlines();
    else
        plane->takeXGridlines(nullptr);

    // addSeriesCurves: a skipped series keeps its number.
    const QList<const MChartSeries*> series = allSeries();
    // The widest dot standing on the vertical axis: its numbers step left by that much.
    const double axisX = plane->pointToPixels(MPoint(0, 0)).x;
    double dotOnAxis = 0;
    for (int d = 1; d <= series.size(); ++d) {
        const MChartSeries* s = series[d - 1];
        if (!s->values || s->values->size() < 2)
            continue;
        const int k = int(s->values->size());
        // A series with exactly one value per label starts on the vertical axis at x = 0;
        // otherwise its first point is at x = 1.
        const int o = k == categoryLabels.size() ? 0 : 1;
        CString partName;
        partName.format("Line Plot Curve %i", d);
        auto* curve = new MSimplePolyLine(partName);
        partName.format("Line Plot %i Dots", d);
        auto* dots = showDots ? new MShape(partName) : nullptr;
        for (int i = 0; i < k; ++i) {
            const MPoint p = plane->pointToPixels(MPoint(i + o, s->values->at(i)));
            curve->addPoint(p);
            if (dots) {
                partName.format("Dot %i", i + 1);
                dots->addChild(new MPointElement(p, partName));
                const double radius = s->dotStyle.width() / 2.0;
                // A dot of width 80 has radius 40: centred on the axis it reaches 40 past it,
                // centred 15 away it reaches 25. The largest reach is kept.
                if (std::fabs(p.x - axisX) < radius)
                    dotOnAxis = std::max(dotOnAxis, radius - std::fabs(p.x - axisX));
            }
        }
        curve->setStyle(s->lineStyle);
        plane->addChild(curve);
        if (dots) {
            // Styled after the loop, when all the dots are already children of the shape.
            dots->setStyleDeep(s->dotStyle);
            plane->addChild(dots);
        }
    }

    if (dotOnAxis > 0)
        moveVerticalTickLabels(*plane, -dotOnAxis);

    finishLayout(0, n, &categoryLabels);
    alignToChartBaseline();

    crowded = isCrowded();

    // read() parses this text, so the heading, the separators and the final full stop must stay as
    // it expects them.
    CString text = describe("A line graph") + ": connected points ";
    const QList<double>& first = *firstSeries.values;
    for (int i = 0; i < first.size(); ++i) {
        if (i > 0)
            text += "; ";
        if (withLabels && i < categoryLabels.size())
            text += CString(categoryLabels[i]) + ": ";
        text += chartNumberText(first[i]);
    }
    for (const MChartSeries& s : furtherSeries) {
        if (!s.values)
            continue;
        // The same phrase introduces each further series, and read() turns down a description that
        // contains it.
        text += ".  A second line connects ";
        for (int i = 0; i < s.values->size(); ++i) {
            if (i > 0)
                text += "; ";
            text += chartNumberText(s.values->at(i));
        }
    }
    text += ".";
    setChartDescription(text);
    return true;
}
