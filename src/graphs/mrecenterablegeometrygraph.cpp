/*
 * Builds a plane whose window is chosen from the range of the data, sliding an axis whose data lie
 * well to one side of zero so that its window starts at 0. One rule ties the code together: window
 * value = true value + offset. recentre settles the window and both offsets, has the base build
 * the axes in window values, then puts true values on the shifted axes. After that, conversions,
 * hit tests and plots take or return true values and apply the offsets around the call to the base
 * class.
 */
#include "mrecenterablegeometrygraph.h"

#include "melementstyle.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msolutionset.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// The grey level divided by the line-thickness factor, as 0x00BBGGRR.
int recentreGrey(double level)
{
    // With a thickness factor of 1, level 100 gives 0x646464. The remainder keeps the grey within
    // one byte, and a negative one is lifted back into range.
    int g = roundToInt(level / MElementStyle::lineThicknessFactor()) % 256;
    if (g < 0)
        g += 256;
    return g | (g << 8) | (g << 16);
}

bool recentreNearlyZero(double v)
{
    return nearlyEqual(v, 0, 4);
}

// A tick label's content: to hundredths unless in radians, "°" after degrees.
MMathList recentreTickContent(MExpression value, int unitKind, int colour)
{
    if (unitKind != GraphUnitsRadians)
        value.roundTo(100);
    MMathList list{MMathObject(value)};
    if (unitKind == GraphUnitsDegrees)
        list.append(MMathObject(CString("°")));
    list.setFontSize(-140);
    list.setColor(colour);
    return list;
}

MLayoutBox recentreMeasure(MMathList list)
{
    MScratchContext ctx;
    int origin[2] = {0, 0};
    return list.paint(ctx.get(), origin, 1);
}

// The grid step exactly: 1/2, 1/4 and 1/10 by name, else the fraction equal to the decimal.
MExpression recentreStepExpression(double s)
{
    if (s < 1) {
        for (int denominator : {2, 4, 10}) {
            if (nearlyEqual(s, 1.0 / denominator, 4))
                return MExpression::makeQuotient(MExpression(1), MExpression(denominator));
        }
        MExpression step(s);
        step.toExactNumber();
        return step;
    }
    return MExpression(s);
}

MExpression recentreTickValue(const MExpression& step, int multiple)
{
    MExpression value = MExpression::makeProduct(step, MExpression(multiple));
    value.simplify(SIMPLIFY_STANDARD);
    value.pullCoefficientsOutOfQuotients(0);
    return value;
}

} // namespace

MRecenterableGeometryGraph::MRecenterableGeometryGraph(double dataXmin, double dataXmax, double dataYmin,
                                                       double dataYmax, double height, double width, int labelAxes,
                                                       int drawGrid, int squareAspect, int labelScale, CString name,
                                                       int xUnitKind, int yUnitKind, int integerGridOnly)
    : MGeometryGraph(name),
      m_dataXmin(dataXmin),
      m_dataXmax(dataXmax),
      m_dataYmin(dataYmin),
      m_dataYmax(dataYmax)
{
    // The size has to be set before recentre runs, because the spacing probes read height() and
    // width().
    setSize(height, width);
    recentre(labelAxes, drawGrid, squareAspect, labelScale, xUnitKind, yUnitKind, integerGridOnly);
}

MRecenterableGeometryGraph::~MRecenterableGeometryGraph() = default;

double MRecenterableGeometryGraph::probeStep(int span, bool horizontal, int otherLow, int otherHigh, int drawGrid,
                                             int squareAspect, int integerGridOnly)
{
    // The spacing a plane of that window would get, worked out without making the plane.
    const auto spacing = horizontal ? &MGeometryGraph::xGridSpacingFor : &MGeometryGraph::yGridSpacingFor;
    // The probed axis is taken to run from 0 to span, so only its length counts; the other axis
    // keeps its real bounds.
    return spacing(horizontal ? 0 : otherLow, horizontal ? span : otherHigh, horizontal ? otherLow : 0,
                   horizontal ? otherHigh : span, height(), width(), drawGrid, squareAspect, GraphUnitsPlain,
                   GraphUnitsPlain, integerGridOnly);
}

MRecenterableGeometryGraph::AxisChoice MRecenterableGeometryGraph::chooseAxis(double dataMin, double dataMax,
                                                                              bool horizontal, int otherLow,
                                                                              int otherHigh, int drawGrid,
                                                                              int squareAspect, int integerGridOnly)
{
    AxisChoice choice;
    const int f0 = floorToInt(dataMin);
    const int c1 = ceilToInt(dataMax);
    choice.low = std::min(f0, 0);
    choice.high = std::max(c1, 0);
    // The rounded bounds decide: data from 0.4 to 5 have f0 = 0 and stay unshifted, with zero in
    // the window.
    if (!((f0 < 0 && c1 < 0) || (f0 > 0 && c1 > 0))) {
        // Out to the gridlines beyond the data, where the grid ends.
        int& low = choice.low;
        int& high = choice.high;
        if (horizontal)
            widenWindowToGrid(&low, &high, &otherLow, &otherHigh, height(), width(), drawGrid, squareAspect,
                              GraphUnitsPlain, GraphUnitsPlain, integerGridOnly);
        else
            widenWindowToGrid(&otherLow, &otherHigh, &low, &high, height(), width(), drawGrid, squareAspect,
                              GraphUnitsPlain, GraphUnitsPlain, integerGridOnly);
        return choice;
    }

    const double pad = 0.1 * (dataMax - dataMin);
    double lo = dataMin - pad;
    double hi = dataMax + pad;
    // The padding must not carry the window across zero. Data from 1 to 30 pad down to -1.9, which
    // is pulled back to 0.
    if (f0 > 0)
        lo = std::max(lo, 0.0);
    if (c1 < 0)
        hi = std::min(hi, 0.0);

    double s = probeStep(ceilToInt(hi) - floorToInt(lo), horizontal, otherLow, otherHigh, drawGrid, squareAspect,
                         integerGridOnly);
    long long a = 0;
    long long b = 0;
    // The step depends on the span and the span on the step, so both are redone until the step
    // repeats. The round limit ends a run that keeps switching between steps.
    for (int round = 0; round < maxProbeRounds; ++round) {
        // The inner floor finds the gridline at or below lo, and the outer one makes it whole when
        // the step is a fraction: lo = 3.7 and s = 0.5 give 3.5, then 3.
        a = floorToInt(floorToInt(lo / s) * s);
        b = ceilToInt(ceilToInt(hi / s) * s);
        const long long a2 = floorToInt(floorToInt(dataMin / s) * s);
        if (b - a2 > 0 && (b - a) / (b - a2) > 1.1)
            a = a2;
        const long long b2 = ceilToInt(ceilToInt(dataMax / s) * s);
        if (b2 - a > 0 && (b - a) / (b2 - a) > 1.1)
            b = b2;
        const double next = probeStep(int(b - a), horizontal, otherLow, otherHigh, drawGrid, squareAspect,
                                      integerGridOnly);
        if (nearlyEqual(next, s, 4))
            break;
        s = next;
    }
    choice.shifted = true;
    choice.first = int(a);
    choice.last = int(b);
    // Data from 19 to 101 pad to 10.8 and 109.2; a step of 10 then gives a = 10 and b = 110, so
    // the offset is -10 and the window 0 to 100. If the padded range reaches zero, the true bounds
    // serve as the window and the offset stays 0.
    if (a > 0 || b < 0) {
        choice.offset = double(-a);
        choice.low = 0;
        choice.high = int(b - a);
    } else {
        choice.low = int(a);
        choice.high = int(b);
    }
    return choice;
}

void MRecenterableGeometryGraph::recentre(int labelAxes, int drawGrid, int squareAspect, int labelScale,
                                          int xUnitKind, int yUnitKind, int integerGridOnly)
{
    // Data of zero width are widened by one unit each way so that the window has a span.
    auto widened = [](double low, double high, double* outLow, double* outHigh) {
        if (low > high)
            std::swap(low, high);
        // Two equal bounds of 5 become 4 and 6. Only the local copies change, so the stored data
        // bounds stay as given.
        if (!(high - low > 0)) {
            low -= 1;
            high += 1;
        }
        *outLow = low;
        *outHigh = high;
    };
    double x0, x1, y0, y1;
    widened(m_dataXmin, m_dataXmax, &x0, &x1);
    widened(m_dataYmin, m_dataYmax, &y0, &y1);

    const int yLow = std::min(floorToInt(y0), 0);
    const int yHigh = std::max(ceilToInt(y1), 0);
    // x is settled against a rough y window, the whole numbers around the data and zero. y is then
    // settled against the x window just found, so the two calls cannot trade places.
    const AxisChoice x = chooseAxis(x0, x1, true, yLow, yHigh, drawGrid, squareAspect, integerGridOnly);
    const AxisChoice y = chooseAxis(y0, y1, false, x.low, x.high, drawGrid, squareAspect, integerGridOnly);
    m_xOffset = x.offset;
    m_yOffset = y.offset;

    setRanges(x.low, x.high, y.low, y.high);
    buildAxes(labelAxes, drawGrid, squareAspect, labelScale, xUnitKind, yUnitKind, integerGridOnly);
    if (!labelScale)
        return;
    // The axes built above are marked in window values, so a shifted axis is relabelled
    // afterwards. The axis names move last, once the new tick labels are in place.
    if (!recentreNearlyZero(m_xOffset))
        relabelXAxis(x.first, x.last);
    if (!recentreNearlyZero(m_yOffset))
        relabelYAxis(y.first, y.last);
    if (!recentreNearlyZero(m_xOffset) || !recentreNearlyZero(m_yOffset))
        moveAxisNamesOffTickLabels();
}

void MRecenterableGeometryGraph::greyAxis(MShape* axis)
{
    if (!axis)
        return;
    const MElementStyle gridStyle(recentreGrey(100), 8, 0);
    axis->setStyle(gridStyle);
    if (auto* line = dynamic_cast<MLineSegment*>(axis)) {
        if (line->segment())
            line->segment()->setStyle(gridStyle);
    }
    // The arrowheads, at any depth.
    auto removePolygons = [](auto& self, MShape* shape) -> void {
        // The list is a copy, so deleting children does not disturb the loop. The lambda receives
        // itself as an argument because it has no other way to recurse.
        const QList<MGeometryElement*> children = shape->children();
        for (MGeometryElement* child : children) {
            if (dynamic_cast<MSimplePolygon*>(child))
                shape->deleteChild(child);
            else if (auto* sub = dynamic_cast<MShape*>(child))
                self(self, sub);
        }
    };
    removePolygons(removePolygons, axis);
}

void MRecenterableGeometryGraph::relabelXAxis(double first, double last)
{
    // The old labels go before the early return below, so a plane without a usable step is not
    // left showing window values.
    takeXLabels(nullptr);
    // Taking the offset off gives true values: a window of 0 to 100 with offset -10 stands for 10
    // to 110.
    const double left = xmin() - m_xOffset;
    const double right = xmax() - m_xOffset;
    if (!(recentreNearlyZero(left) || recentreNearlyZero(right) || (left < 0 && 0 < right)))
        greyAxis(xAxis());

    const double s = xGridSpacing();
    if (!(s > 0) || !(last > first) || !hasUsableWindow())
        return;
    const MExpression step = recentreStepExpression(s);
    const int grey = recentreGrey(60);
    const double wide = std::max(recentreMeasure(recentreTickContent(MExpression(first + s), xUnitKind(), 0)).width(),
                                 recentreMeasure(recentreTickContent(MExpression(last - s), xUnitKind(), 0)).width());
    const double perStep = s * width() / (last - first);
    // Labels go on every step, every second or every fourth, by the room they need. With 200 per
    // step, a width of 100 keeps k = 1, 150 needs 210 and gives 2, and 330 needs 410 against 400
    // and gives 4.
    const int k = wide + 80 > 2 * perStep ? 4 : (wide + 60 > perStep ? 2 : 1);
    const int u = ceilToInt(first / s);
    const double sx = width() / (double(xmax()) - double(xmin()));
    const CString planeName = name();
    CString labelName;
    // Both ends are multiples of k: with first = 10, last = 110, s = 10 and k = 2, i runs from 2
    // to 10 and the labels from 20 to 100. Here u = 1 is the gridline where the window starts. It
    // gets no label, and i - u counts steps from it, so 20 sits one step in.
    for (int i = k * ceilToInt(first / (k * s)), end = k * floorToInt(last / (k * s)); i <= end; i += k) {
        if (i == u)
            continue;
        MExpression value = recentreTickValue(step, i);
        labelName.format("%s x = %s Label", planeName.data(), value.toPlainText().data());
        addChild(new MLabel(recentreTickContent(value, xUnitKind(), grey), MPoint((i - u) * s * sx, -7),
                            MLabel::AlignCentre | MLabel::AlignTop, labelName));
    }
}

void MRecenterableGeometryGraph::relabelYAxis(double first, double last)
{
    takeYLabels(nullptr);
    const double bottom = ymin() - m_yOffset;
    const double top = ymax() - m_yOffset;
    if (!(recentreNearlyZero(bottom) || recentreNearlyZero(top) || (bottom < 0 && 0 < top)))
        greyAxis(yAxis());

    const double s = yGridSpacing();
    if (!(s > 0) || !(last > first) || !hasUsableWindow())
        return;
    const MExpression step = recentreStepExpression(s);
    const int grey = recentreGrey(60);
    // Kept at 1 or more because it is a divisor on the next line. With 10 steps from 10 to 110,
    // the whole-number half of 11 is 5, and the label measured is 60.
    const int n = std::max(1, roundToInt((double(ymax()) - double(ymin())) / s));
    const double middle = first + ((n + 1) / 2) * (last - first) / n;
    const double tall = recentreMeasure(recentreTickContent(MExpression(middle), yUnitKind(), 0)).height();
    const double perStep = s * height() / (last - first);
    const int k = tall + 80 > 2 * perStep ? 4 : (tall + 60 > perStep ? 2 : 1);
    const int u = ceilToInt(first / s);
    const double sy = height() / (double(ymax()) - double(ymin()));
    const CString planeName = name();
    CString labelName;
    // As on the x axis, j counts steps from true zero, while j - u counts them from the bottom of
    // the window.
    for (int j = k * ceilToInt(first / (k * s)), end = k * floorToInt(last / (k * s)); j <= end; j += k) {
        if (j == u)
            continue;
        MExpression value = recentreTickValue(step, j);
        labelName.format("%s y = %s Label", planeName.data(), value.toPlainText().data());
        addChild(new MLabel(recentreTickContent(value, yUnitKind(), grey), MPoint(-20, (j - u) * s * sy + 18),
                            MLabel::AlignRight | MLabel::AlignMiddle, labelName));
    }
}

void MRecenterableGeometryGraph::scaleElementToUnits(MGeometryElement* element)
{
    if (!element)
        return;
    MGeometryGraph::scaleElementToUnits(element);
    // The offsets are in units, so they come off only after the base has converted.
    // scaleElementToPixels undoes this in the opposite order.
    element->translate(-m_xOffset, -m_yOffset);
}

void MRecenterableGeometryGraph::scaleElementToPixels(MGeometryElement* element)
{
    if (!element)
        return;
    // Added while the element is still in units: with an offset of -10, a true 20 becomes 10 in
    // the window.
    element->translate(m_xOffset, m_yOffset);
    MGeometryGraph::scaleElementToPixels(element);
}

void MRecenterableGeometryGraph::pointToUnits(MPoint* point)
{
    // The cast picks the const reference overload, and the class name keeps the call from being
    // dispatched to an override, so both forms share one formula.
    if (point)
        *point = MRecenterableGeometryGraph::pointToUnits(static_cast<const MPoint&>(*point));
}

MPoint MRecenterableGeometryGraph::pointToUnits(const MPoint& point)
{
    const MPoint p = MGeometryGraph::pointToUnits(point);
    return MPoint(p.x - m_xOffset, p.y - m_yOffset);
}

void MRecenterableGeometryGraph::pointToPixels(MPoint* point)
{
    if (point)
        *point = MRecenterableGeometryGraph::pointToPixels(static_cast<const MPoint&>(*point));
}

MPoint MRecenterableGeometryGraph::pointToPixels(const MPoint& point)
{
    return MGeometryGraph::pointToPixels(MPoint(point.x + m_xOffset, point.y + m_yOffset));
}

double MRecenterableGeometryGraph::xToPixels(double x)
{
    return MGeometryGraph::xToPixels(x + m_xOffset);
}

double MRecenterableGeometryGraph::yToPixels(double y)
{
    return MGeometryGraph::yToPixels(y + m_yOffset);
}

int MRecenterableGeometryGraph::contains(double x, double y)
{
    // The arguments are true values and have to be moved into the window before the base can test
    // them.
    return MGeometryGraph::contains(x + m_xOffset, y + m_yOffset);
}

int MRecenterableGeometryGraph::contains(const MPoint& point)
{
    return MRecenterableGeometryGraph::contains(point.x, point.y);
}

MShape* MRecenterableGeometryGraph::plotFunction(MExpression expression, int curveColour, int markerColour,
                                                 int isFunctionOfX, int holes, int verticalAsymptotes,
                                                 int horizontalAsymptote, double minStep, MSolveDomain* range)
{
    MExpression shifted(expression);
    const char variable = shifted.onlyVariable();
    if (!variable)
        return nullptr;
    if (!recentreNearlyZero(m_xOffset)) {
        const char letter[2] = {variable, 0};
        // Replacing x by x - offset restates the function in window values. For y = x² with
        // offsets -10 and -100, window x = 5 gives (5 + 10)² - 100 = 125, which stands for the
        // true point (15, 225).
        shifted.substitute(variable, MExpression(letter).makeDifference(MExpression(m_xOffset)), 0);
    }
    if (!recentreNearlyZero(m_yOffset))
        shifted = MExpression::makeSum(shifted, MExpression(m_yOffset));
    if (range) {
        // This has to come before the offsets are zeroed below. With an offset of -10, a range of
        // 12 to 20 becomes 2 to 10.
        range->low += m_xOffset;
        range->high += m_xOffset;
    }
    // The base plots in window coordinates: the offsets are off while it runs.
    struct OffsetsOff
    {
        double* x;
        double* y;
        double savedX;
        double savedY;
        // Virtual conversions called by the base land in this class and would shift the values a
        // second time. The destructor puts the offsets back once the base returns, and also if it
        // throws.
        OffsetsOff(double* x, double* y) : x(x), y(y), savedX(*x), savedY(*y) { *x = *y = 0; }
        ~OffsetsOff()
        {
            *x = savedX;
            *y = savedY;
        }
    } off(&m_xOffset, &m_yOffset);
    return MGeometryGraph::plotFunction(shifted, curveColour, markerColour, isFunctionOfX, holes,
                                        verticalAsymptotes, horizontalAsymptote, minStep, range);
}
