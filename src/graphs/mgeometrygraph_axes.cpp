// The axes, gridlines and tick labels of a coordinate plane, the grid step rule, and the edits
// that thin out or move them later.

#include "mgeometrygraph.h"

#include "melementstyle.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <utility>
#include <charconv>
#include <map>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A drawn step must be longer than this (logical units).
constexpr double planeMinimumGridLength = 170.0;
// Axes reach this far past the window on each side that has one.
constexpr double planeAxisOverhang = 170.0;
// Decades and doublings tried past the fixed series; enough for any int window on any drawable size.
constexpr int planeMaxStepGrowth = 64;

// A square aspect shrinks the longer side so that one unit is as long across as down.
void fitSquareAspect(double* width, double* height, double xSpan, double ySpan)
{
    // The scales decide which side shrinks, not the lengths themselves. A 6000 by 4000 plane over
    // 20 by 20 units has scales 300 and 200, so the width drops to 200·20 = 4000. Both spans must
    // be positive, which the callers check first.
    const double sx = *width / xSpan;
    const double sy = *height / ySpan;
    if (sx > sy)
        *width = sy * xSpan;
    else
        *height = sx * ySpan;
}

// The grey v divided by the line-thickness factor, as 0x00BBGGRR.
int planeGrey(double level)
{
    // The remainder keeps the grey within one byte, so that the shifts below copy it into three
    // channels without one spilling into the next. A negative remainder is lifted back into
    // 0..255. Level 100 at a factor of 1 gives 0x646464.
    int g = roundToInt(level / MElementStyle::lineThicknessFactor()) % 256;
    if (g < 0)
        g += 256;
    return g | (g << 8) | (g << 16);
}

// π as a symbolic term rather than a decimal, so that steps and tick values built from it stay
// exact.
MExpression planePi()
{
    return MExpression(MTerm(int(SpecialPi), 1, 1));
}

// The step expression in its final form and its value.
double planeFinishStep(MExpression step, double fallback, MExpression* stepOut)
{
    // The expression is what the tick labels are built from, the returned number is what places
    // lines and labels; both come from the same simplified step. The fallback stands in when the
    // expression has no numeric value. Callers that need the number alone pass null for stepOut.
    step.simplify(SIMPLIFY_STANDARD);
    step.pullCoefficientsOutOfQuotients(0);
    double value = fallback;
    if (!step.approximate(&value, 0, 0))
        value = fallback;
    if (stepOut)
        *stepOut = step;
    return value;
}

// value·step for a tick label, simplified as the labels show it.
MExpression planeTickValue(const MExpression& step, double multiple)
{
    // Multiplying the exact step keeps radians symbolic: a step of π/4 taken twice can be shown as
    // π/2 instead of 1.5708.
    MExpression value = MExpression::makeProduct(step, MExpression(multiple));
    value.simplify(SIMPLIFY_STANDARD);
    value.pullCoefficientsOutOfQuotients(0);
    return value;
}

// The label content of a value: a decimal to hundredths unless in radians, "°" after degrees.
MMathList planeTickContent(MExpression value, int unitKind, int colour)
{
    // The value is a copy, so rounding it here leaves the caller's expression exact; the label's
    // name is written from that one. Radians are not rounded, because that would turn a multiple
    // of π into a decimal.
    if (unitKind != GraphUnitsRadians)
        value.roundTo(100);
    MMathList list{MMathObject(value)};
    if (unitKind == GraphUnitsDegrees)
        list.append(MMathObject(CString("°")));
    list.setFontSize(-140);
    list.setColor(colour);
    return list;
}

MLayoutBox planeMeasure(MMathList& list)
{
    MScratchContext ctx;
    int origin[2] = {0, 0};
    return list.paint(ctx.get(), origin, 1);
}

// The decimal number at the start of text; 0 when there is none. *after points past it.
double planeLeadingNumber(const char* begin, const char* end, const char** after = nullptr)
{
    // std::from_chars ignores the locale and accepts neither leading blanks nor a plus sign, so
    // begin must point right at the number. When nothing can be read, *after equals begin, which
    // lets a caller tell a missing number from a real 0.
    double value = 0;
    const std::from_chars_result read = std::from_chars(begin, end, value);
    if (after)
        *after = read.ec == std::errc() ? read.ptr : begin;
    return read.ec == std::errc() ? value : 0;
}

// A tick value as its label's name writes it: a decimal, or a fraction "p / q".
double planeLabelValue(const char* begin, const char* end)
{
    // "1 / 4 Label" gives 0.25. "3 Label" gives 3, because the next character after the blanks is
    // no slash. A denominator that is missing or 0 leaves the numerator alone, and a text that
    // does not start with a number gives 0.
    const char* text = begin;
    const double numerator = planeLeadingNumber(text, end, &text);
    if (text == begin)
        return 0;
    while (text < end && *text == ' ')
        ++text;
    if (text == end || *text != '/')
        return numerator;
    ++text;
    while (text < end && *text == ' ')
        ++text;
    const char* denominatorStart = text;
    const double denominator = planeLeadingNumber(text, end, &text);
    return text != denominatorStart && denominator != 0 ? numerator / denominator : numerator;
}

// The text contains what after its first character.
bool planeNameHas(const CString& name, const char* what)
{
    // The search starts at index 1, so a name that begins with the text does not count as
    // containing it.
    return name.length() > 1 && name.indexOf(what, 1) >= 0;
}

} // namespace

// Candidates are tried from short to long and the first one that is long enough wins, so the grid
// is as fine as the limit allows. With 6000 logical units over 20 plain units, one unit is 300
// long: 1/10, 1/4 and 1/2 give 30, 75 and 150, so the step is 1. integerGridOnly has an effect for
// plain units alone.
double MGeometryGraph::chooseGridStep(double extent, double span, MExpression* stepOut, int unitKind,
                                      int integerGridOnly)
{
    if (!(std::isfinite(extent) && std::isfinite(span) && extent > 0 && span > 0))
        return -1.0;
    const double perUnit = extent / span;
    auto longEnough = [perUnit](double s) { return s * perUnit > planeMinimumGridLength; };

    if (unitKind == GraphUnitsDegrees) {
        for (int s : {1, 2, 5, 10, 15, 30, 45, 90, 180, 360}) {
            if (longEnough(s))
                return planeFinishStep(MExpression(s), s, stepOut);
        }
        // Past a full turn the step doubles. At 0.1 logical units to a degree, 720 is 72 long and
        // 1440 is 144, so 2880 with a length of 288 is taken. The bound on the rounds ends the
        // loop however small the scale is.
        double s = 720;
        for (int i = 0; i < planeMaxStepGrowth && s * perUnit < planeMinimumGridLength; ++i)
            s *= 2;
        return planeFinishStep(MExpression(s), s, stepOut);
    }

    // The step is handed out as a quotient or multiple of π while the tests use its decimal value.
    // At 300 logical units to a radian, π/12 and π/8 are about 79 and 118 long, so π/4 with about
    // 236 is chosen.
    if (unitKind == GraphUnitsRadians) {
        for (int divisor : {12, 8, 4, 2}) {
            const double s = std::numbers::pi / divisor;
            if (longEnough(s))
                return planeFinishStep(MExpression::makeQuotient(planePi(), MExpression(divisor)), s, stepOut);
        }
        if (longEnough(std::numbers::pi))
            return planeFinishStep(planePi(), std::numbers::pi, stepOut);
        double multiple = 2;
        for (int i = 0; i < planeMaxStepGrowth && multiple * std::numbers::pi * perUnit < planeMinimumGridLength; ++i)
            multiple *= 2;
        return planeFinishStep(MExpression::makeProduct(MExpression(multiple), planePi()),
                               multiple * std::numbers::pi, stepOut);
    }

    if (!integerGridOnly) {
        for (int divisor : {10, 4, 2}) {
            if (longEnough(1.0 / divisor))
                return planeFinishStep(MExpression::makeQuotient(MExpression::one, MExpression(divisor)),
                                       1.0 / divisor, stepOut);
        }
    }
    for (int s : {1, 2, 5}) {
        if (longEnough(s))
            return planeFinishStep(MExpression(s), s, stepOut);
    }
    // The power of ten grows until it is long enough, then its fifth, quarter and half are tried
    // as shorter steps. At 7 logical units to a unit, f stops at 100; 20 is 140 long and fails, 25
    // is 175 long and is taken.
    double f = 10;
    for (int i = 0; i < planeMaxStepGrowth && f * perUnit < planeMinimumGridLength; ++i)
        f *= 10;
    for (double divisor : {5.0, 4.0, 2.0}) {
        // A quarter of 10 would be 2.5, and steps from here on must be whole.
        if (divisor == 4.0 && !(f > 10))
            continue;
        if (longEnough(f / divisor))
            return planeFinishStep(MExpression(f / divisor), f / divisor, stepOut);
    }
    return planeFinishStep(MExpression(f), f, stepOut);
}

// Children are added in a fixed order: the two axes in front, then gridlines, then tick labels, so
// that labels are drawn over the lines. The clean-up at the end needs the labels in place, as it
// works from their boxes. Gridlines and tick labels are appended to what is there, so a second
// call does not replace the first set.
void MGeometryGraph::buildAxes(int labelAxes, int drawGrid, int squareAspect, int labelScale, int xUnitKind,
                               int yUnitKind, int integerGridOnly)
{
    // Nothing can be placed without the mapping.
    if (!hasUsableWindow())
        return;
    m_xUnitKind = xUnitKind;
    m_yUnitKind = yUnitKind;
    const MElementStyle axisStyle(0, 14, 0);
    const MElementStyle wholeStyle(planeGrey(100), 8, 0);
    const MElementStyle fractionalStyle(planeGrey(210), 8, 0);
    const int labelGrey = planeGrey(60);

    // Converting before subtracting keeps the span of a very wide window from overflowing int.
    const double xSpan = double(m_xmax) - double(m_xmin);
    const double ySpan = double(m_ymax) - double(m_ymin);
    // This changes the plane's stored size, not a local copy, so later conversions use the
    // shrunken size as well. The scales below must therefore be worked out after it.
    if (squareAspect)
        fitSquareAspect(&m_width, &m_height, xSpan, ySpan);
    const double sx = m_width / xSpan;
    const double sy = m_height / ySpan;
    const CString planeName = name();

    // Axes
    const double h = std::fabs(double(m_xmin)) * sx;
    // h and g are the parts of the width left and right of the origin, o and m the parts of the
    // height below and above it. For x from −5 to 10 on a width of 3000 the scale is 200, h is
    // 1000 and g is 2000, so the horizontal axis runs from −1170 to 2170.
    const double g = m_width - h;
    const double o = std::fabs(double(m_ymin)) * sy;
    const double m = m_height - o;
    // planeXUnit and planeXWindow subtract the same overhang to read the window back from this
    // figure, so its ends and the "X-Axis" in its name must keep this form. A window that starts
    // at 0 has neither overhang nor arrowhead on that side.
    auto* xAxisFigure = new MLineSegment(MPoint(h > 0 ? -(h + planeAxisOverhang) : 0, 0),
                                         MPoint(g + planeAxisOverhang, 0), planeName + " X-Axis");
    auto* yAxisFigure = new MLineSegment(MPoint(0, o > 0 ? -(o + planeAxisOverhang) : 0),
                                         MPoint(0, m + planeAxisOverhang), planeName + " Y-Axis");
    for (auto [figure, arrowAtStart] : {std::pair{xAxisFigure, h > 0}, std::pair{yAxisFigure, o > 0}}) {
        figure->setStyle(axisStyle);
        figure->segment()->setStyle(axisStyle);
        if (arrowAtStart)
            figure->addArrowAtStart(1.0, 0)->setStyle(axisStyle);
        figure->addArrowAtEnd(1.0, 0)->setStyle(axisStyle);
    }
    // The places matter: xAxis() looks at child 0 and yAxis() at child 1, and the free functions
    // that read the window take the first child.
    insertChild(0, xAxisFigure);
    insertChild(1, yAxisFigure);

    // The names become children of the axis figures, not of the plane. planeTickLabels looks
    // through the plane's direct children and so does not take them for axis numbers.
    if (labelAxes) {
        auto nameLabel = [](const CString& text) {
            return MLabel(MMathObject(MFancyText(text, 2, 8, CString("Times New Roman"), 0)), MPoint(0, 0),
                          MLabel::AlignCentred, CString());
        };
        xAxisFigure->addLabel(nameLabel(m_xAxisName), 0, 1.0, 0, '(', planeName + " X-Axis Label", 0);
        yAxisFigure->addLabel(nameLabel(m_yAxisName), 0, (m_width + 462.5) / (m_width + 500), 50, '(',
                              planeName + " Y-Axis Label", 0);
    }

    // Cleared first, so that a plane built without a grid reports a spacing of −1 rather than
    // steps from an earlier call.
    m_xGridStep = m_yGridStep = m_xFineGridStep = m_yFineGridStep = -1.0;

    MExpression xStep;
    MExpression yStep;
    const double v = chooseGridStep(m_width, xSpan, &xStep, m_xUnitKind, integerGridOnly);
    const double w = chooseGridStep(m_height, ySpan, &yStep, m_yUnitKind, integerGridOnly);
    // Without a step on both axes neither gridlines nor tick labels can be placed; the axes
    // already added stay.
    if (!(v > 0 && w > 0))
        return;

    if (drawGrid) {
        // The major step is at least 1 and a shorter step is kept apart as the fine one. A step of
        // 0.25 gives major 1 and fine 0.25; a step of 5 gives major 5 and leaves fine at −1.
        m_xGridStep = std::max(v, 1.0);
        m_yGridStep = std::max(w, 1.0);
        if (!integerGridOnly) {
            if (v < 1)
                m_xFineGridStep = v;
            if (w < 1)
                m_yFineGridStep = w;
        }
        // The description mentions the grid steps, so it is rebuilt after they are set.
        updateDescription();

        CString lineName;
        // Counting whole multiples and multiplying each time avoids the error that adding the step
        // repeatedly would build up. ceil and floor keep the lines inside the window: from −5 with
        // a step of 2, the first multiple is −2, at x = −4. Multiple 0 is skipped because the axis
        // stands there.
        for (double i = std::ceil(m_xmin / v), last = std::floor(m_xmax / v); i <= last; ++i) {
            if (i == 0)
                continue;
            const double value = i * v;
            const double px = value * sx;
            // The name is also data: the value in it is read back by planeXWindow and
            // removeFractionalXGridlines, and pieces of one cut line are matched by it. %g keeps
            // six significant digits, so a value read back may be slightly rounded.
            lineName.format("%s x = %g", planeName.data(), value);
            auto* line = new MSimpleLineSegment(px, -o, px, m, lineName);
            line->setStyle(isNearlyInteger(value, 400) ? wholeStyle : fractionalStyle);
            addChild(line);
        }
        for (double j = std::ceil(m_ymin / w), last = std::floor(m_ymax / w); j <= last; ++j) {
            if (j == 0)
                continue;
            const double value = j * w;
            const double py = value * sy;
            lineName.format("%s y = %g", planeName.data(), value);
            auto* line = new MSimpleLineSegment(-h, py, g, py, lineName);
            line->setStyle(isNearlyInteger(value, 400) ? wholeStyle : fractionalStyle);
            addChild(line);
        }
    }

    // Tick labels do not depend on drawGrid: a plane can have numbers without gridlines.
    if (!labelScale)
        return;

    // The widest (tallest) of the negated step and the first tick decides how many ticks get a label.
    auto probeBox = [](const MExpression& step, int kind, double firstMultiple) {
        // The minus sign makes negative numbers wider, hence the negated step; the first tick of a
        // window such as −100 to 100 has more digits still. Measuring two samples saves laying out
        // each tick before the spacing is known.
        MMathList negated = planeTickContent(MExpression::makeNegative(step), kind, 0);
        MMathList first = planeTickContent(planeTickValue(step, firstMultiple), kind, 0);
        const MLayoutBox a = planeMeasure(negated);
        const MLayoutBox b = planeMeasure(first);
        return MLayoutBox(std::max(a.width(), b.width()), std::max(a.height(), b.height()), 0);
    };

    CString labelName;
    {
        const MLayoutBox box = probeBox(xStep, m_xUnitKind, std::ceil(m_xmin / v));
        const double d = v * sx;
        // k labels every tick, every second or every fourth. With ticks 200 apart, a box 150 wide
        // needs 210 with its margin and gives 2; a box 330 wide needs 410, more than two ticks
        // offer, and gives 4.
        const int k = box.width() + 80 > 2 * d ? 4 : (box.width() + 60 > d ? 2 : 1);
        // Starting at a multiple of k keeps the labelled ticks counted from the origin, not from
        // the window's edge. With xmin −5, step 1 and k 2 the labels stand at −4, −2, 2 and so on.
        for (double i = k * std::ceil(m_xmin / (k * v)), last = k * std::floor(m_xmax / (k * v)); i <= last; i += k) {
            if (i == 0)
                continue;
            MExpression value = planeTickValue(xStep, i);
            // The name holds the value before planeTickContent rounds its copy. The " Label"
            // ending tells a number from the gridline of the same value, and planeTickLabels
            // relies on it.
            labelName.format("%s x = %s Label", planeName.data(), value.toPlainText().data());
            addChild(new MLabel(planeTickContent(value, m_xUnitKind, labelGrey), MPoint(i * v * sx, -7),
                                MLabel::AlignCentre | MLabel::AlignTop, labelName));
        }
    }
    {
        const MLayoutBox box = probeBox(yStep, m_yUnitKind, std::ceil(m_ymin / w));
        // Numbers on the vertical axis are stacked, so their height counts here instead of their
        // width, and skipping every second one is the most that is done.
        const int k = box.height() + 60 > w * sy ? 2 : 1;
        for (double j = k * std::ceil(m_ymin / (k * w)), last = k * std::floor(m_ymax / (k * w)); j <= last; j += k) {
            if (j == 0)
                continue;
            MExpression value = planeTickValue(yStep, j);
            labelName.format("%s y = %s Label", planeName.data(), value.toPlainText().data());
            addChild(new MLabel(planeTickContent(value, m_yUnitKind, labelGrey), MPoint(-7, j * w * sy),
                                MLabel::AlignRight | MLabel::AlignMiddle, labelName));
        }
    }
    if (drawGrid)
        clearGridlinesUnderTickLabels();
    moveAxisNamesOffTickLabels();
}

QList<MLabel*> planeTickLabels(const MShape& plane)
{
    QList<MLabel*> labels;
    for (MGeometryElement* child : plane.children()) {
        auto* label = dynamic_cast<MLabel*>(child);
        if (!label)
            continue;
        // Both parts of the test are needed: gridlines carry "x = " without the ending, and axis
        // names end in " Label" without a value.
        const QByteArray name(label->name().data());
        if ((name.contains("x = ") || name.contains("y = ")) && name.endsWith(" Label"))
            labels.append(label);
    }
    return labels;
}

double planeXUnit(const MShape& plane, int xmax)
{
    const auto* axis = plane.childCount() > 0 ? dynamic_cast<const MLineSegment*>(plane.childAt(0)) : nullptr;
    if (!axis || xmax <= 0 || axis->name().indexOf("X-Axis") < 0)
        return 0;
    // Taking off the overhang leaves the drawn length from the origin to xmax. An axis ending at
    // 2170 with xmax 10 gives 2000 / 10 = 200.
    const double reach = axis->endPoint().x - planeAxisOverhang;
    return reach > 0 ? reach / xmax : 0;
}

bool planeXWindow(const MShape& plane, int* xmin, int* xmax, double* unit)
{
    const auto* axis = plane.childCount() > 0 ? dynamic_cast<const MLineSegment*>(plane.childAt(0)) : nullptr;
    if (!axis || axis->name().indexOf("X-Axis") < 0)
        return false;
    // The axis gives lengths but no scale, so one gridline supplies it. A line named "x = 2"
    // standing at 400 gives 200 to a unit, and an axis from −1170 to 2170 then reads as −5 to 10.
    // The outputs may already have been written when the result is false, so they count only after
    // true.
    for (const MGeometryElement* child : plane.children()) {
        const auto* line = dynamic_cast<const MSimpleLineSegment*>(child);
        if (!line || planeGridlineAxis(*line) != 'x')
            continue;
        const std::string_view name(line->name().data());
        // The last "x = " is used, since the plane's own name comes before it and could contain
        // the same text.
        const std::string_view value = name.substr(name.rfind("x = ") + 4);
        double v = 0;
        if (std::from_chars(value.data(), value.data() + value.size(), v).ec != std::errc() || v == 0)
            continue;
        *unit = line->start().x / v;
        if (!(*unit > 0))
            return false;
        // An axis that does not start left of the origin was built without an overhang there, so
        // xmin is 0. Rounding to the nearest whole number absorbs the digits lost in the
        // gridline's name.
        const MPoint start = axis->startPoint();
        *xmin = start.x < 0 ? int(std::lround((start.x + planeAxisOverhang) / *unit)) : 0;
        *xmax = int(std::lround((axis->endPoint().x - planeAxisOverhang) / *unit));
        return *xmax > *xmin;
    }
    return false;
}

// 'x' for a vertical gridline (or a piece of one), 'y' for a horizontal one, else 0. Names are
// trimmed: an unnamed plane's gridlines start with "x = " or "y = ".
char planeGridlineAxis(const MSimpleLineSegment& line)
{
    // Read in place: every child of a plane is asked, often many times over.
    const std::string_view name(line.name().data());
    if (name.ends_with(" Label"))
        return 0;
    auto named = [&name](std::string_view key, std::string_view spacedKey) {
        // The key must open the name or follow a blank, so that a name with "max = 3" in it is not
        // taken for a gridline.
        return name.starts_with(key) || name.find(spacedKey) != std::string_view::npos;
    };
    return named("x = ", " x = ") ? 'x' : (named("y = ", " y = ") ? 'y' : 0);
}

// The pieces a gridline was cut into at tick labels become one segment again, in the place of
// its first piece.
void planeRejoinGridlines(MShape& plane)
{
    // The first piece of each gridline (by name and place across) in the order met, with the span
    // of all its pieces; the later pieces go.
    struct Joined
    {
        MSimpleLineSegment* line;
        bool vertical;
        double low;
        double high;
    };
    std::vector<Joined> joined;
    // Pieces can be matched by exact position because cutting carries the place across the line
    // over unchanged. The map stores an index rather than a pointer, since joined may move its
    // elements as it grows.
    std::map<std::pair<std::string, double>, std::size_t> firstPiece;
    for (MGeometryElement* child : plane.children()) {
        auto* line = dynamic_cast<MSimpleLineSegment*>(child);
        const char axis = line ? planeGridlineAxis(*line) : 0;
        if (!axis)
            continue;
        const bool vertical = axis == 'x';
        const MPoint a = line->start();
        const MPoint b = line->end();
        const double low = vertical ? std::min(a.y, b.y) : std::min(a.x, b.x);
        const double high = vertical ? std::max(a.y, b.y) : std::max(a.x, b.x);
        const auto [found, first] =
            firstPiece.try_emplace({std::string(line->name().data()), vertical ? a.x : a.y}, joined.size());
        if (first) {
            joined.push_back({line, vertical, low, high});
            continue;
        }
        // The span from the lowest to the highest end closes the gaps too: pieces 0 to 180 and 320
        // to 1000 become 0 to 1000.
        Joined& whole = joined[found->second];
        whole.low = std::min(whole.low, low);
        whole.high = std::max(whole.high, high);
        plane.deleteChild(line);
    }
    // The surviving segments are resized after all pieces have been read; each then runs from its
    // low end to its high end.
    for (const Joined& whole : joined) {
        const double at = whole.vertical ? whole.line->start().x : whole.line->start().y;
        whole.line->setStart(whole.vertical ? MPoint(at, whole.low) : MPoint(whole.low, at));
        whole.line->setEnd(whole.vertical ? MPoint(at, whole.high) : MPoint(whole.high, at));
    }
}

void MGeometryGraph::moveTickLabelsOffLineArt(const MShape& drawn)
{
    // How far a line may reach into a label's painted box: one pixel at 96 dpi.
    constexpr double inset = 15.0;
    // A shading is a tint, no line: the numbers under it stay.
    const MGeometryElement* shading = nullptr;
    for (const MGeometryElement* child : drawn.children())
        if (child->name() == CString("Shading"))
            shading = child;
    bool changed = false;
    for (MLabel* tick : planeTickLabels(*this)) {
        if (!drawn.lineArtCrossesLabel(*tick, inset, shading))
            continue;
        changed = true;
        // The other side of its axis: above the horizontal axis, right of the vertical one.
        const bool horizontal = QByteArray(tick->name().data()).contains("x = ");
        const MPoint anchor = tick->anchor();
        // Anchor and alignment have to change together. A number hung by its top edge at (400, −7)
        // is placed by its bottom edge at (400, 7), so the text still grows away from the axis.
        tick->setAnchor(horizontal ? MPoint(anchor.x, -anchor.y) : MPoint(-anchor.x, anchor.y));
        tick->setAlignment(horizontal ? MLabel::AlignCentre | MLabel::AlignBottom
                                      : MLabel::AlignLeft | MLabel::AlignMiddle);
        // Gathered afresh for each number, because an earlier round may have moved or deleted
        // labels. An old list could hold pointers to deleted ones.
        const QList<MLabel*> others = labelList(this) + labelList(&drawn);
        const bool clear = !drawn.lineArtCrossesLabel(*tick, inset, shading)
                           && std::none_of(others.cbegin(), others.cend(), [tick](const MLabel* other) {
                                  return other != tick && tick->extentsOverlap(*other, 0, 1);
                              });
        // Crossed on both sides: the number is left out.
        if (!clear)
            deleteChild(tick);
    }
    // The old gaps are closed before new ones are cut; otherwise a hole would remain where a
    // number used to stand.
    if (changed) {
        planeRejoinGridlines(*this);
        clearGridlinesUnderTickLabels();
    }
}

void MGeometryGraph::moveAxisNamesOffTickLabels()
{
    const QList<MLabel*> ticks = planeTickLabels(*this);
    if (ticks.isEmpty())
        return;
    auto meetsTicks = [&ticks](const MLabel& label) {
        return std::any_of(ticks.cbegin(), ticks.cend(),
                           [&label](const MLabel* tick) { return label.extentsOverlap(*tick, 0, 0); });
    };
    const MShape* axes[] = {xAxis(), yAxis()};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i])
            continue;
        for (MGeometryElement* child : axes[i]->children()) {
            auto* name = dynamic_cast<MLabel*>(child);
            if (!name || !meetsTicks(*name))
                continue;
            // Mirrored across the axis: the same distance on the other side.
            const MPoint anchor = name->anchor();
            const MVector direction = name->direction();
            const bool horizontal = i == 0;
            // The direction is mirrored along with the anchor, so that the name leans away from
            // the axis on its new side as it did before. If it meets a number there as well, both
            // are put back and the name stays where it was.
            name->setAnchor(horizontal ? MPoint(anchor.x, -anchor.y) : MPoint(-anchor.x, anchor.y));
            name->setDirection(horizontal ? MVector(direction.x, -direction.y) : MVector(-direction.x, direction.y));
            if (meetsTicks(*name)) {
                name->setAnchor(anchor);
                name->setDirection(direction);
            }
        }
    }
}

void MGeometryGraph::clearGridlinesUnderTickLabels()
{
    QList<MIntRect> boxes;
    // The boxes are taken with the plane's origin at (0, 0), which puts them in the same logical
    // units as the gridlines they are compared with.
    for (const MLabel* label : planeTickLabels(*this))
        boxes.append(label->boundingRect(MIntPoint(0, 0)));
    clearGridlinesUnder(boxes);
}

void clearPlaneGridlinesUnder(MShape& plane, const QList<MIntRect>& boxes)
{
    // Room left between a label's box and the ends of the pieces on either side.
    constexpr double gap = 20.0;
    if (boxes.isEmpty())
        return;
    // Each gridline is cut at every label it runs through; a cut leaves the part before the label
    // in a new segment right after it, so both are still drawn below the labels.
    // The children in order, kept in step with the plane: reaching a child by its index walks the list.
    QList<MGeometryElement*> children = plane.children();
    // A line whose extent meets no box is left as it is: read before its name, as most are.
    const auto meetsABox = [&boxes](const MPoint& a, const MPoint& b) {
        return std::any_of(boxes.cbegin(), boxes.cend(), [&](const MIntRect& box) {
            return std::max(a.x, b.x) >= std::min(box.left, box.right)
                   && std::min(a.x, b.x) <= std::max(box.left, box.right)
                   && std::max(a.y, b.y) >= std::min(box.bottom, box.top)
                   && std::min(a.y, b.y) <= std::max(box.bottom, box.top);
        });
    };
    // The list grows during the loop. A part split off goes in at index + 1 and is visited next
    // against all the boxes, while the rest of the line goes on through the remaining boxes here.
    // A gridline under several labels is thus cut at each of them.
    for (int index = 0; index < children.size(); ++index) {
        auto* line = dynamic_cast<MSimpleLineSegment*>(children[index]);
        const char axis = line && meetsABox(line->start(), line->end()) ? planeGridlineAxis(*line) : 0;
        if (!axis)
            continue;
        const bool vertical = axis == 'x';
        for (const MIntRect& box : boxes) {
            const MPoint a = line->start();
            const MPoint b = line->end();
            // Along the line: from low to high; across it: where it stands.
            const double across = vertical ? a.x : a.y;
            const double low = vertical ? std::min(a.y, b.y) : std::min(a.x, b.x);
            const double high = vertical ? std::max(a.y, b.y) : std::max(a.x, b.x);
            const double boxAcrossLow = vertical ? box.left : box.bottom;
            const double boxAcrossHigh = vertical ? box.right : box.top;
            // The gap widens the cut but not the test: the condition below takes it off again, so
            // a line that merely comes within 20 of a box stays whole. A box from 200 to 300
            // removes the stretch from 180 to 320.
            const double boxLow = (vertical ? box.bottom : box.left) - gap;
            const double boxHigh = (vertical ? box.top : box.right) + gap;
            // Only a line that runs through the box itself is cut.
            if (across < boxAcrossLow || across > boxAcrossHigh || boxHigh - gap <= low || boxLow + gap >= high)
                continue;
            auto point = [vertical, across](double along) {
                return vertical ? MPoint(across, along) : MPoint(along, across);
            };
            // Four outcomes: a box in the middle leaves two parts, one over the low end leaves the
            // part after it, one over the high end leaves the part before it, and one over the
            // whole line removes it.
            if (boxHigh < high) {
                if (boxLow > low) {
                    // The new part takes over name and style, so that it is still recognised as
                    // the same gridline when the pieces are rejoined, extended or removed by
                    // value.
                    auto* before = new MSimpleLineSegment(point(low), point(boxLow), line->name());
                    before->setStyle(line->style());
                    plane.insertChild(index + 1, before);
                    children.insert(index + 1, before);
                }
                line->setStart(point(boxHigh));
                line->setEnd(point(high));
            } else if (boxLow > low) {
                line->setStart(point(low));
                line->setEnd(point(boxLow));
            } else {
                // The line is gone, so its remaining boxes are skipped, and stepping the index
                // back makes the loop continue with the child that moved into its place.
                plane.deleteChild(line);
                children.removeAt(index);
                --index;
                break;
            }
        }
    }
}

void recutPlaneGridlines(MShape& plane)
{
    planeRejoinGridlines(plane);
    QList<MIntRect> boxes;
    // Here the boxes come from labelList, not just from the axis numbers that
    // clearGridlinesUnderTickLabels uses.
    for (const MLabel* label : MShape::labelList(&plane))
        boxes.append(label->boundingRect(MIntPoint(0, 0)));
    clearPlaneGridlinesUnder(plane, boxes);
}

void MGeometryGraph::clearGridlinesUnder(const QList<MIntRect>& boxes)
{
    clearPlaneGridlinesUnder(*this, boxes);
}

// Grid queries

double MGeometryGraph::xGridSpacing() const
{
    if (m_xFineGridStep > 0)
        return m_xFineGridStep;
    return m_xGridStep > 0 ? m_xGridStep : -1.0;
}

double MGeometryGraph::yGridSpacing() const
{
    if (m_yFineGridStep > 0)
        return m_yFineGridStep;
    return m_yGridStep > 0 ? m_yGridStep : -1.0;
}

int MGeometryGraph::isOnYGridline(double v) const
{
    const double s = yGridSpacing();
    if (!(s > 0))
        return 0;
    return isNearlyInteger(v / s, 400) ? 1 : 0;
}

bool MGeometryGraph::valuesReadable(const QList<double>& values) const
{
    return valuesReadableOnGrid(values, yGridSpacing());
}

bool MGeometryGraph::valuesReadableOnGrid(const QList<double>& values, double spacing)
{
    // The first value off the gridlines settles the answer for the whole list. With spacing 2, the
    // values 2 and 3 pass, since 3 is whole and lies halfway between two lines; with spacing 5,
    // the values 5 and 7 fail. An empty list is readable, and without a grid any value makes the
    // answer false.
    for (double v : values) {
        if (spacing > 0 && isNearlyInteger(v / spacing, 400))
            continue;
        const bool whole =
            std::all_of(values.begin(), values.end(), [](double w) { return isNearlyInteger(w, 400); });
        return whole && spacing > 0 && spacing <= 2;
    }
    return true;
}

namespace {

// The grid spacing along x (or y) as the constructor's buildAxes sets the steps.
double gridSpacingFor(bool alongX, int xmin, int xmax, int ymin, int ymax, double height, double width, int drawGrid,
                      int squareAspect, int xUnitKind, int yUnitKind, int integerGridOnly)
{
    // These steps mirror buildAxes and must change along with it, or the predicted spacing would
    // differ from that of the plane really made. Width and height are copies here, so the square
    // aspect does not reach the caller.
    auto positive = [](double length) { return std::isfinite(length) && length > 0; };
    if (!(xmin < xmax && ymin < ymax && positive(width) && positive(height)) || !drawGrid)
        return -1.0;
    const double xSpan = double(xmax) - double(xmin);
    const double ySpan = double(ymax) - double(ymin);
    if (squareAspect)
        fitSquareAspect(&width, &height, xSpan, ySpan);
    const double v = MGeometryGraph::chooseGridStep(width, xSpan, nullptr, xUnitKind, integerGridOnly);
    const double w = MGeometryGraph::chooseGridStep(height, ySpan, nullptr, yUnitKind, integerGridOnly);
    // One axis without a step means no grid on either, as in buildAxes.
    if (!(v > 0 && w > 0))
        return -1.0;
    const double step = alongX ? v : w;
    if (!integerGridOnly && step < 1)
        return step;
    return std::max(step, 1.0);
}

} // namespace

double MGeometryGraph::xGridSpacingFor(int xmin, int xmax, int ymin, int ymax, double height, double width,
                                       int drawGrid, int squareAspect, int xUnitKind, int yUnitKind,
                                       int integerGridOnly)
{
    return gridSpacingFor(true, xmin, xmax, ymin, ymax, height, width, drawGrid, squareAspect, xUnitKind, yUnitKind,
                          integerGridOnly);
}

double MGeometryGraph::yGridSpacingFor(int xmin, int xmax, int ymin, int ymax, double height, double width,
                                       int drawGrid, int squareAspect, int xUnitKind, int yUnitKind,
                                       int integerGridOnly)
{
    return gridSpacingFor(false, xmin, xmax, ymin, ymax, height, width, drawGrid, squareAspect, xUnitKind, yUnitKind,
                          integerGridOnly);
}

void MGeometryGraph::widenWindowToGrid(int* xmin, int* xmax, int* ymin, int* ymax, double height, double width,
                                       int drawGrid, int squareAspect, int xUnitKind, int yUnitKind,
                                       int integerGridOnly)
{
    // A wider window may take a longer step: again until the ends stay; the steps only grow.
    constexpr int maxRounds = 16;
    // Only a whole step has whole gridlines to reach (a window of whole numbers meets the fine steps
    // at every end already).
    const auto widen = [](int* low, int* high, double step) {
        // A step of −1, meaning no grid, ends here too, as does a radian step such as 2π, whose
        // gridlines do not fall on whole numbers.
        if (!(step > 1) || step != std::floor(step))
            return false;
        // Low ends go down and high ends go up, also for negative values: with a step of 5, −7 to
        // 12 becomes −10 to 15.
        const int wideLow = floorToInt(std::floor(*low / step) * step);
        const int wideHigh = ceilToInt(std::ceil(*high / step) * step);
        const bool changed = wideLow != *low || wideHigh != *high;
        *low = wideLow;
        *high = wideHigh;
        return changed;
    };
    // On a width of 1000, −7 to 12 has a step of 5 and widens to −10 to 15; the step is still 5
    // there, so the next round changes nothing and ends the search. Both steps are taken before
    // either axis is widened, since a square aspect makes each depend on both spans.
    for (int round = 0; round < maxRounds; ++round) {
        const double xStep = xGridSpacingFor(*xmin, *xmax, *ymin, *ymax, height, width, drawGrid, squareAspect,
                                             xUnitKind, yUnitKind, integerGridOnly);
        const double yStep = yGridSpacingFor(*xmin, *xmax, *ymin, *ymax, height, width, drawGrid, squareAspect,
                                             xUnitKind, yUnitKind, integerGridOnly);
        const bool xWidened = widen(xmin, xmax, xStep);
        const bool yWidened = widen(ymin, ymax, yStep);
        if (!xWidened && !yWidened)
            return;
    }
}

MShape* MGeometryGraph::xAxis() const
{
    MGeometryElement* child = childAt(0);
    // The place alone is not enough: a plane made empty may hold some other figure as its first
    // child, so the name is checked as well.
    return child && child->name().indexOf("X-Axis") >= 0 ? dynamic_cast<MShape*>(child) : nullptr;
}

MShape* MGeometryGraph::yAxis() const
{
    MGeometryElement* child = childAt(1);
    return child && child->name().indexOf("Y-Axis") >= 0 ? dynamic_cast<MShape*>(child) : nullptr;
}

// Editing

void MGeometryGraph::removeAxisArrowheads()
{
    // The first polygon at any depth, depth first.
    auto firstPolygon = [](auto& self, MShape* shape) -> MGeometryElement* {
        // The lambda receives itself as an argument because it has no name of its own to call for
        // the recursion.
        for (MGeometryElement* child : shape->children()) {
            if (dynamic_cast<MSimplePolygon*>(child))
                return child;
            if (auto* sub = dynamic_cast<MShape*>(child)) {
                if (MGeometryElement* found = self(self, sub))
                    return found;
            }
        }
        return nullptr;
    };
    for (MShape* axis : {xAxis(), yAxis()}) {
        if (!axis)
            continue;
        // The search starts over after each deletion, so no list of children taken before it is
        // used again.
        while (MGeometryElement* arrow = firstPolygon(firstPolygon, axis))
            axis->deleteChild(arrow);
    }
}

void MGeometryGraph::removeFractionalXGridlines()
{
    for (MSimpleLineSegment* line : lineSegmentList(this)) {
        const CString& lineName = line->name();
        if (!planeNameHas(lineName, " x = "))
            continue;
        // The value is the last word of a gridline's name, so reading starts after the last blank.
        // "Plane x = 0.25" is deleted and "Plane x = 2" stays; the pieces of a cut line share its
        // name and go together. A value that cannot be read counts as 0 and stays.
        const int blank = lineName.lastIndexOfChar(' ');
        const double value = planeLeadingNumber(lineName.data() + blank + 1, lineName.data() + lineName.length());
        if (!isNearlyInteger(value, 400))
            deleteChild(line);
    }
}

void MGeometryGraph::removeFractionalXLabels()
{
    for (MLabel* label : labelList(this)) {
        const CString& labelName = label->name();
        if (!planeNameHas(labelName, " x = "))
            continue;
        // A label's name goes on after the value, so reading starts right behind the five
        // characters of the key instead of at the last word. "1 / 4" gives 0.25 and is removed; a
        // value that does not start with a number reads as 0 and stays.
        const char* text = labelName.data() + labelName.indexOf(" x = ", 1) + 5;
        if (!isNearlyInteger(planeLabelValue(text, labelName.data() + labelName.length()), 400))
            deleteChild(label);
    }
}

void MGeometryGraph::takeXGridlines(MShape* target)
{
    takeSegmentsNamed(CString(" x = "), 1, target);
}

void MGeometryGraph::takeXLabels(MShape* target)
{
    takeLabelsNamed(CString("x = "), 1, target);
}

void MGeometryGraph::takeYLabels(MShape* target)
{
    takeLabelsNamed(CString("y = "), 1, target);
}

void MGeometryGraph::extendYGridlines(double atStart, double atEnd)
{
    // A gridline cut at a tick label is extended at its outer ends only.
    QList<MSimpleLineSegment*> lines;
    for (MSimpleLineSegment* line : lineSegmentList(this)) {
        if (planeNameHas(line->name(), " y = "))
            lines.append(line);
    }
    auto outerEnds = [&lines](const MSimpleLineSegment* line, bool* first, bool* last) {
        *first = *last = true;
        // Pieces of one gridline share its name. Of pieces from −1000 to −120 and from 80 to 2000,
        // the first has the outer start and the second the outer end; an uncut line has both.
        for (const MSimpleLineSegment* other : lines) {
            if (other == line || other->name() != line->name())
                continue;
            *first = *first && other->start().x > line->start().x;
            *last = *last && other->end().x < line->end().x;
        }
    };
    // All outer ends are found before a line is changed, because the comparison reads the very
    // coordinates that the extension moves.
    QList<std::pair<bool, bool>> ends;
    for (const MSimpleLineSegment* line : lines) {
        bool first = true, last = true;
        outerEnds(line, &first, &last);
        ends.append({first, last});
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (ends[i].first)
            lines[i]->extendStart(atStart);
        if (ends[i].second)
            lines[i]->extendEnd(atEnd);
    }
}
