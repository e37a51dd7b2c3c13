// A number line as figures: the bare line with its ticks and labels, its intervals, and the
// spoken words for them.

#include "mlinegraph.h"

#include "graphdescriptions.h"
#include "mathglyphs.h"
#include "melementstyle.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathobject.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplecircle.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// How far an unbounded end's segment reaches past the end of the axis.
constexpr double rayOverhang = 31.0;
// The near-white that answer colouring leaves alone.
constexpr int pageColour = 0xFFFEFE;

// The axis, the ticks and the interval segments are styled here; arrowheads and circles have their
// colour set where they are made.
void styleFigurePart(MElementStyle& style, int width, int colour, int alpha)
{
    style.setPenCode(0);
    style.setWidth(width);
    style.setColor(colour, alpha);
}

// The content of a tick label: the value as an integer expression; five digits and more grouped by
// thousands as a text, with the minus sign expressions are drawn with.
MMathObject tickLabelContent(std::int64_t value)
{
    // Below five digits the value surely fits the int that the expression takes.
    if (value > -10000 && value < 10000)
        return MMathObject(MExpression(int(value)));
    CString digits;
    // The sign is taken off first so that grouping sees digits alone; for -12345 the digits 12345
    // are grouped and the minus sign stands in front.
    digits.format("%lld", static_cast<long long>(value < 0 ? -value : value));
    CString text = value < 0 ? CString("\xe2\x88\x92") : CString();
    text += groupLongNumber(digits);
    return MMathObject(text);
}

// A tick label: its content, alignment 12 (centred, top on the anchor).
MLabel* newTickLabel(std::int64_t value, const MPoint& anchor, int size, int colour, const CString& name)
{
    auto* label = new MLabel(tickLabelContent(value), anchor, MLabel::AlignCentre | MLabel::AlignTop, name);
    label->content().setFontSize(size);
    label->setTextColor(colour);
    return label;
}

CString circleWords(int closed)
{
    return CString(closed ? "a closed circle at " : "an open circle at ");
}

} // namespace

MShape* MLineGraph::toShape(int colour, int alpha, double pointSize, int extra) const
{
    // Points become twips, 20 to the point, so both 12 and -12 give 240.
    const int size = roundToInt(std::fabs(pointSize) * 20.0);
    Ticks t;
    if (m_length <= 0 || m_max <= m_min || !ticks(t))
        return nullptr;
    const int drawn = t.drawnLength;
    const double units = double(span());

    // Labels as wide as the first and last would be decide how many ticks get one.
    const std::int64_t spacing = roundToInt(double(t.step) * drawn / units);
    // Plain integers are the symbol font's figures and minus sign; grouped ones are measured as
    // the labels they become.
    QFont figures = smallSymbolFont();
    // Qt needs a pixel size above zero, so a point size that rounds to 0 is measured at 1.
    figures.setPixelSize(std::max(size, 1));
    std::int64_t widest = 0;
    for (std::int64_t value : {t.first, t.last}) {
        if (value > -10000 && value < 10000) {
            widest = std::max<std::int64_t>(widest, graphLabelTextWidth(figures, QString::number(value)));
            continue;
        }
        // A throwaway label, built just as the real ones are so that its width agrees with theirs;
        // it never joins the shape and is freed at the end of the turn.
        std::unique_ptr<MLabel> probe(newTickLabel(value, MPoint(0, 0), size, colour, CString()));
        widest = std::max<std::int64_t>(widest, probe->size().width);
    }
    const std::int64_t labelStep = graphLabelMultiplier(spacing, (4 * widest) / 3) * t.step;

    auto shape = std::make_unique<MShape>(CString("Line Graph"));
    // The extra length is added twice and the axis then shifted left by one share, so it grows
    // equally at both ends while min stays at x = 250. On the default line with extra 100 it runs
    // from -100 to 3480.
    auto* axis = new MLineSegment(0, 0, drawn + 500.0 + 2.0 * extra, 0, CString("Axis"));
    styleFigurePart(axis->segment()->style(), 24, colour, alpha);
    axis->translate(-extra, 0);
    for (MSimplePolygon* arrow : {axis->addArrowAtStart(1.25, 1), axis->addArrowAtEnd(1.25, 1)}) {
        if (arrow)
            arrow->style().setColor(colour, alpha);
    }
    shape->addChild(axis);

    for (std::int64_t v = t.first; v <= t.last; v += t.step) {
        // The 250 is the same margin that positionOf adds, so the figure made by intervalsShape
        // fits over this one when both share an origin.
        const int x = roundToInt(double(v - m_min) * drawn / units) + 250;
        CString name;
        name.format("x = %i Tick", int(v));
        // The name carries the tick's value; v lies between min and max, so the cast to int loses
        // nothing.
        auto* tick = new MSimpleLineSegment(x, 48, x, -48, name);
        styleFigurePart(tick->style(), 16, colour, alpha);
        shape->addChild(tick);
        if (v % labelStep == 0) {
            name.format("x = %i Label", int(v));
            shape->addChild(newTickLabel(v, MPoint(x, -64), size, colour, name));
        }
    }
    shape->setLayoutMode(MShape::KeepOwnCoordinates);

    shape->setDescription(describeRange(t, true));
    // The unique_ptr owns the shape until this point, where ownership passes to the caller.
    return shape.release();
}

// The default line reads "A blank number line from -10 to 10, tick marks every 2 units."; with a
// step of 1 the middle part is left out.
CString MLineGraph::describeRange(const Ticks& t, bool blank) const
{
    CString text;
    text.format("%s from %i to %i", blank ? "A blank number line" : "A number line", int(m_min), int(m_max));
    if (t.step != 1) {
        CString ticksText;
        ticksText.format(", tick marks every %i units", int(t.step));
        text += ticksText;
    }
    return text + ".";
}

CString MLineGraph::accessibleText() const
{
    Ticks t;
    if (!ticks(t))
        return CString();
    if (m_intervals.isEmpty())
        return describeRange(t, true);
    // Both parts end with their own full stop, so spaces are enough to join them.
    return describeRange(t, false) + "  " + describeIntervals();
}

MShape* MLineGraph::intervalsShape(int colour, int alpha) const
{
    auto shape = std::make_unique<MShape>(CString("Intervals"));
    shape->setDescription(describeIntervals());
    const double thickness = MElementStyle::lineThicknessFactor();
    // An open ring grows with the line thickness factor, and the segment ends below are shortened
    // by the same radius, so the two must stay in step.
    const double openRadius = 60.0 * thickness;

    auto addCircle = [&](MLineSegment* figure, double x, int closed) {
        if (!closed) {
            // The ring's inside in the page colour, so the axis and the tick don't show through.
            auto* inside = new MPointElement(MPoint(x, 0));
            // Added before the ring so that the ring comes after it in the child list; its width
            // is the ring's full diameter, 120 at a factor of 1.
            inside->style().setColor(pageColour, 255);
            inside->style().setWidth(roundToInt(2 * openRadius));
            figure->addChild(inside);
        }
        auto* circle = closed ? new MSimpleCircle(x, 0, 36, CString("Closed Circle"))
                              : new MSimpleCircle(x, 0, openRadius, CString("Open Circle"));
        // The closed circle has a stroke of 72 on a radius of 36, as wide as its diameter, where
        // the open one has a thin stroke of 24.
        circle->style().setWidth(closed ? 72 : 24);
        circle->style().setColor(colour, alpha);
        figure->addChild(circle);
    };

    int index = 0;
    for (const MInterval& interval : m_intervals) {
        ++index;
        CString name;
        name.format("Interval %i", index);
        // Values off the range come back clamped, to 0 on the left and to the drawn length plus
        // 501 on the right, so an end never lies far outside the axis.
        const double x1 = positionOf(interval.low());
        const double x2 = positionOf(interval.high());
        auto* figure = new MLineSegment(x1, 0, x2, 0, name);
        styleFigurePart(figure->segment()->style(), 50, colour, alpha);

        if (interval.isLowUnbounded()) {
            // On a range starting above the sentinel, x1 is 0 here and the segment begins at -31,
            // just past the axis end. The start point is moved before the arrowhead is added at
            // it.
            figure->setStartPoint(MPoint(x1 - rayOverhang, 0));
            if (MSimplePolygon* arrow = figure->addArrowAtStart(1.85, 1))
                arrow->style().setColor(colour, alpha);
        } else {
            addCircle(figure, x1, interval.lowClosed());
            // The segment stops at the ring's edge instead of running into its hollow: at a factor
            // of 1 an open end at 1690 starts the line at 1750. A closed end keeps the line up to
            // the centre.
            if (!interval.lowClosed())
                figure->setStartPoint(MPoint(figure->startPoint().x + openRadius, 0));
        }

        if (interval.isHighUnbounded()) {
            figure->setEndPoint(MPoint(x2 + rayOverhang, 0));
            if (MSimplePolygon* arrow = figure->addArrowAtEnd(1.85, 1))
                arrow->style().setColor(colour, alpha);
        } else {
            addCircle(figure, x2, interval.highClosed());
            // The mirror of the low end, so the radius is subtracted. It changes the end point
            // alone and leaves the circle centred on x2.
            if (!interval.highClosed())
                figure->setEndPoint(MPoint(figure->endPoint().x - openRadius, 0));
        }
        shape->addChild(figure);
    }
    return shape.release();
}

CString MLineGraph::describeInterval(const MInterval& interval)
{
    const bool lowUnbounded = interval.isLowUnbounded();
    const bool highUnbounded = interval.isHighUnbounded();
    // Must come before the single tests, which would otherwise describe the whole line as a ray
    // from a sentinel value.
    if (lowUnbounded && highUnbounded)
        return CString("the entire number line shaded");
    // A ray to the left has its finite end on the high side, so the high value and flag are read
    // out.
    if (lowUnbounded)
        return CString("a shaded ray from ") + circleWords(interval.highClosed()) + formatNumber(interval.high())
               + " extending left";
    if (highUnbounded)
        return CString("a shaded ray from ") + circleWords(interval.lowClosed()) + formatNumber(interval.low())
               + " extending right";
    // For 2 closed to 5 open this gives "a shaded segment from a closed circle at 2 to an open
    // circle at 5".
    if (interval.low() != interval.high())
        return CString("a shaded segment from ") + circleWords(interval.lowClosed()) + formatNumber(interval.low())
               + " to " + circleWords(interval.highClosed()) + formatNumber(interval.high());
    // Equal ends are one point, described by the low flag alone.
    return circleWords(interval.lowClosed()) + formatNumber(interval.low());
}

CString MLineGraph::describeIntervals() const
{
    if (m_intervals.isEmpty())
        return CString();
    CString text("On the number line: ");
    bool first = true;
    for (const MInterval& interval : m_intervals) {
        // The joiner goes in front of each interval but the first, so the text never ends in a
        // dangling ", and ".
        if (!first)
            text += ", and ";
        text += describeInterval(interval);
        first = false;
    }
    text += ".";
    return text;
}
