// Regions of a coordinate plane shaded beside a curve, between two curves or inside several:
// columns swept along the independent axis, each unbroken run of strips one translucent polygon.

#include "mgeometrygraph.h"

#include "mexpression.h"
#include "msimplepolygon.h"
#include "geometryhelpers.h"
#include "numberfunctions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Distance between columns in units of the independent axis, not in pixels.
constexpr double shadeColumnStep = 0.01;
// In degrees: a vertex whose angle exceeds this counts as lying on a straight line and is dropped.
constexpr double shadeStraightAngle = 179.5;

// "%li" for a whole number, else "%g".
CString shadeNumber(double value)
{
    CString text;
    // The magnitude test keeps the cast within a 64-bit integer, whose largest value is about
    // 9.22e18. So 3.0 is written "3", while 0.5 and NaN take the other branch.
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18)
        text.format("%li", long(value));
    else
        text.format("%g", value);
    return text;
}

// The curve simplified for plotting, with the letter it is evaluated through; false for two or
// more variables.
bool prepareShadeCurve(MExpression& curve, char* letter)
{
    curve.simplify(SIMPLIFY_STRUCTURE);
    // Counted after simplifying, so a letter that cancels out does not make the curve unusable.
    const int count = curve.variableCount(true, true);
    if (count > 1)
        return false;
    // Letter 0 lets the evaluation find the only variable itself.
    *letter = count == 1 ? curve.onlyVariable() : 'x';
    return true;
}

// A polyline that drops its straight vertices as the points arrive, as
// MSimplePolyLine::removeStraightVertices(179.5) would afterwards: each vertex is judged against
// the last one kept and the point after it. A run of thousands of columns keeps a handful.
class StraightlessPath
{
public:
    void add(const MPoint& point)
    {
        // A point waits here until its successor arrives, because its angle cannot be judged
        // sooner. For (0,0), (1,0), (2,0), (3,5), the point (1,0) is dropped as straight, while
        // (2,0), where the path turns, is kept.
        if (m_hasPending) {
            // The first point is always kept. The comparison is negated so that an angle that
            // comes out as NaN keeps the vertex rather than losing it.
            if (m_kept.isEmpty()
                || !(angleAtVertex(m_kept.constLast(), m_pending, point) > shadeStraightAngle))
                m_kept.append(m_pending);
        }
        m_pending = point;
        m_hasPending = true;
    }
    // Keeps the last point.
    void finish()
    {
        // The last point has no successor to be judged against, so it is kept unconditionally;
        // without this call the path would stop short of its end.
        if (m_hasPending)
            m_kept.append(m_pending);
        m_hasPending = false;
    }
    const QList<MPoint>& points() const { return m_kept; }
    void clear()
    {
        m_kept.clear();
        m_hasPending = false;
    }

private:
    QList<MPoint> m_kept;
    MPoint m_pending;
    bool m_hasPending = false;
};

// Runs of strips, each closed into one translucent polygon: the upper edge forward, the lower
// edge back.
class ShadeRuns
{
public:
    ShadeRuns(int colour, int alpha) : m_colour(colour), m_alpha(alpha) {}
    void add(const MPoint& high, const MPoint& low)
    {
        // The two edges are thinned independently, so they may end up with different numbers of
        // points although each call adds one to both.
        m_upper.add(high);
        m_lower.add(low);
        m_open = true;
    }
    bool isOpen() const { return m_open; }
    // Ends the open run, if any.
    void close()
    {
        // Makes closing repeatedly harmless, which the sweeps rely on when several undefined
        // columns follow each other.
        if (!m_open)
            return;
        auto* polygon = new MSimplePolygon(1);
        polygon->style().setWidth(0);
        polygon->style().setColor(m_colour, m_alpha);
        // Both paths must be finished before their points are read, or the last column of the run
        // would be missing.
        m_upper.finish();
        m_lower.finish();
        QList<MPoint>& ring = polygon->points();
        ring.reserve(m_upper.points().count() + m_lower.points().count());
        ring.append(m_upper.points());
        // Going back along the lower edge keeps the outline from crossing itself: upper points A,
        // B and lower points C, D give the ring A, B, D, C.
        for (auto it = m_lower.points().crbegin(); it != m_lower.points().crend(); ++it)
            ring.append(*it);
        m_upper.clear();
        m_lower.clear();
        // Created with the first polygon, so take() yields null when no run was ever closed.
        if (!m_group)
            m_group = std::make_unique<MShape>();
        m_group->addChild(polygon);
        m_open = false;
    }
    // The polygons made so far, or null.
    std::unique_ptr<MShape> take() { return std::move(m_group); }

private:
    StraightlessPath m_upper;
    StraightlessPath m_lower;
    std::unique_ptr<MShape> m_group;
    int m_colour;
    int m_alpha;
    // True while columns have been added since the last close.
    bool m_open = false;
};

bool evaluateShadeCurve(const MExpression& curve, char letter, double t, double* value)
{
    // NaN counts as undefined and breaks the run. An infinite value passes, and callers compare it
    // with the window edges. The address given is that of this function's own copy of t, so the
    // sweep's position cannot be changed.
    return curve.evaluateAt(&t, value, letter) && !std::isnan(*value);
}

} // namespace

// Narrows the interval to the visible part of the independent axis, writing the bounds back even
// when it returns false. Success means the two ends are clearly apart and in order, which the
// divisions by the span depend on.
bool MGeometryGraph::clampShadeRange(double* start, double* end, int isFunctionOfX) const
{
    const double axisMin = isFunctionOfX ? m_xmin : m_ymin;
    const double axisMax = isFunctionOfX ? m_xmax : m_ymax;
    *start = std::max(*start, axisMin);
    *end = std::min(*end, axisMax);
    // A NaN bound collapses the range too.
    if (nearlyEqual(*start, *end, 4) || std::isnan(*start) || std::isnan(*end))
        return false;
    if (*start > *end)
        std::swap(*start, *end);
    return true;
}

void MGeometryGraph::addShadeSentence(const CString& text, double start, double end, int isFunctionOfX)
{
    // A nested call stays silent, since the outer plot describes the whole drawing.
    if (m_plotDepth > 0)
        return;
    const double axisMin = isFunctionOfX ? m_xmin : m_ymin;
    const double axisMax = isFunctionOfX ? m_xmax : m_ymax;
    CString sentence = text;
    // The interval is mentioned only if it falls short of the window by more than rounding. In a
    // window from -10 to 10, the range 0 to 10 adds " from x = 0 to 10".
    if (start > axisMin + 1e-9 || end < axisMax - 1e-9)
        sentence += CString(" from ") + (isFunctionOfX ? "x" : "y") + " = " + shadeNumber(start) + " to "
                    + shadeNumber(end);
    addShowing(sentence, 0);
}

// Samples the region column by column. The callback gives the strip at t, already cut to the
// window, or false where there is none; a false column ends the current polygon and the next true
// one starts another.
MShape* MGeometryGraph::sweepShading(double start, double end, int isFunctionOfX, int colour, int alpha,
                                     const ShadeColumn& column)
{
    // 0.01 a column, wider when the range would need more columns than the bound.
    double step = shadeColumnStep;
    // At 0.01 a column, a range of 100 would need 10000 columns. Beyond the limit the step grows,
    // trading detail for a bounded amount of work.
    if ((end - start) / step > maxShadeColumns)
        step = (end - start) / maxShadeColumns;

    ShadeRuns runs(colour, alpha);
    int columns = 0;
    // Adding the step repeatedly gathers rounding error, so the column count is a second stop that
    // ends the loop even if t does not pass the end as expected.
    for (double t = start; t <= end && columns <= maxShadeColumns + 1; t += step, ++columns) {
        double bottom = 0;
        double top = 0;
        if (column(t, &bottom, &top)) {
            // For a function of y the strip lies sideways: top is then the right-hand x and bottom
            // the left-hand one, both at height t.
            const MPoint high = isFunctionOfX ? MPoint(t, top) : MPoint(top, t);
            const MPoint low = isFunctionOfX ? MPoint(t, bottom) : MPoint(bottom, t);
            runs.add(pointToPixels(high), pointToPixels(low));
            if (end < t + step)
                runs.close();
        } else {
            runs.close();
        }
    }
    // Closes a run still open when the column limit stopped the loop; otherwise it does nothing.
    runs.close();
    return adoptShading(runs.take());
}

MShape* MGeometryGraph::adoptShading(std::unique_ptr<MShape> group)
{
    if (!group)
        return nullptr;
    // The graph takes the shape over as a child before the unique_ptr lets go, so the returned
    // pointer is not the caller's to delete while it stays attached.
    addChild(group.get());
    return group.release();
}

// Draws exactly, with a few columns instead of thousands, when all bounds are straight over the
// interval. The interval must have been through clampShadeRange, as the span is a divisor.
MShape* MGeometryGraph::shadeStraightBounds(const std::vector<StraightBound>& bounds, double start, double end,
                                            int isFunctionOfX, int colour, int alpha)
{
    const double crossMin = isFunctionOfX ? m_ymin : m_xmin;
    const double crossMax = isFunctionOfX ? m_ymax : m_xmax;
    const double span = end - start;
    const auto valueAt = [&](const StraightBound& bound, double t) {
        // The given values are returned as they are at both ends, so interpolation rounding cannot
        // shift the outer edges.
        if (t == start)
            return bound.atStart;
        if (t == end)
            return bound.atEnd;
        return bound.atStart + (bound.atEnd - bound.atStart) * ((t - start) / span);
    };

    // Between two breaks (where two lines or a line and an edge of the window cross) every strip
    // edge is straight: a column at each break draws the region exactly.
    std::vector<StraightBound> lines = bounds;
    // The window edges join the list only to find crossings. The strip below reads the original
    // bounds and starts from the edges itself.
    lines.push_back({crossMin, crossMin, 0});
    lines.push_back({crossMax, crossMax, 1});
    std::vector<double> breaks = {start, end};
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = i + 1; j < lines.size(); ++j) {
            // The gap between two lines at either end; opposite signs mean they cross in between.
            // A line from 0 to 10 and a constant 4 over t from 0 to 5 give d0 = -4 and d1 = 6, so
            // t = 5 * (-4 / -10) = 2.
            const double d0 = lines[i].atStart - lines[j].atStart;
            const double d1 = lines[i].atEnd - lines[j].atEnd;
            if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0)) {
                const double t = start + span * (d0 / (d0 - d1));
                if (t > start && t < end)
                    breaks.push_back(t);
            }
        }
    }
    std::sort(breaks.begin(), breaks.end());
    // unique removes only neighbouring repeats, hence the sort first. Several lines crossing at
    // one t would otherwise produce intervals of no width.
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    const auto strip = [&](double t, double* bottom, double* top) {
        *bottom = crossMin;
        *top = crossMax;
        // Side 0 is a lower limit, of which the highest counts; side 1 is an upper limit, of which
        // the lowest counts. If they pass each other there is no strip at t.
        for (const StraightBound& bound : bounds) {
            const double v = valueAt(bound, t);
            if (bound.side == 0)
                *bottom = std::max(*bottom, v);
            else
                *top = std::min(*top, v);
        }
        return *bottom <= *top;
    };
    ShadeRuns runs(colour, alpha);
    const auto addColumn = [&](double t) {
        double bottom = 0;
        double top = 0;
        // The result is ignored on purpose: the midpoint test has already decided that this column
        // belongs to a run, and at a crossing rounding may make the strip look empty.
        strip(t, &bottom, &top);
        // Where a run starts or ends the strip closes to a point, which rounding may overshoot.
        bottom = std::clamp(bottom, crossMin, crossMax);
        top = std::clamp(top, crossMin, crossMax);
        if (bottom > top)
            bottom = top = (bottom + top) / 2;
        const MPoint high = isFunctionOfX ? MPoint(t, top) : MPoint(top, t);
        const MPoint low = isFunctionOfX ? MPoint(t, bottom) : MPoint(bottom, t);
        runs.add(pointToPixels(high), pointToPixels(low));
    };
    for (size_t i = 0; i + 1 < breaks.size(); ++i) {
        double bottom = 0;
        double top = 0;
        if (strip((breaks[i] + breaks[i + 1]) / 2, &bottom, &top)) {
            // Only the first interval of a run adds its left column; later ones share the column
            // that the previous interval ended on.
            if (!runs.isOpen())
                addColumn(breaks[i]);
            addColumn(breaks[i + 1]);
        } else {
            runs.close();
        }
    }
    runs.close();
    return adoptShading(runs.take());
}

MShape* MGeometryGraph::shadeBesideCurve(MExpression curve, int side, double start, double end, int isFunctionOfX,
                                         int colour, int alpha)
{
    if (!hasUsableWindow())
        return nullptr;
    markHasContent();
    if (!clampShadeRange(&start, &end, isFunctionOfX))
        return nullptr;
    // Side 0 means above the curve, or to its right when the curve gives x in terms of y; other
    // values mean the opposite side.
    const bool above = side == 0;
    if (isFunctionOfX)
        addShadeSentence(CString(above ? "a shaded region above the curve" : "a shaded region below the curve"), start,
                         end, isFunctionOfX);
    else
        addShadeSentence(CString(above ? "a shaded region to the right of the curve"
                                       : "a shaded region to the left of the curve"),
                         start, end, isFunctionOfX);
    char letter = 0;
    if (!prepareShadeCurve(curve, &letter))
        return nullptr;
    // Shading above makes the curve the lower limit of the region, hence side 0, and shading below
    // makes it the upper limit.
    StraightBound straight{0, 0, above ? 0 : 1};
    if (isStraightOver(curve, letter, start, end, &straight.atStart, &straight.atEnd))
        return shadeStraightBounds({straight}, start, end, isFunctionOfX, colour, alpha);
    const double crossMin = isFunctionOfX ? m_ymin : m_xmin;
    const double crossMax = isFunctionOfX ? m_ymax : m_xmax;
    // The callback captures locals by reference, which holds because sweepShading calls it only
    // before returning.
    return sweepShading(start, end, isFunctionOfX, colour, alpha, [&](double t, double* bottom, double* top) {
        double v = 0;
        if (!evaluateShadeCurve(curve, letter, t, &v))
            return false;
        if (above) {
            // With a window from -10 to 10, a value of 12 leaves nothing above the curve to shade,
            // while -14 is cut to -10 and shades the full height.
            if (!(v <= crossMax))
                return false;
            *bottom = std::max(crossMin, v);
            *top = crossMax;
        } else {
            // The mirror case: a curve under the lower edge has nothing visible below it.
            if (!(v >= crossMin))
                return false;
            *bottom = crossMin;
            *top = std::min(crossMax, v);
        }
        return true;
    });
}

MShape* MGeometryGraph::shadeBetweenCurves(MExpression first, MExpression second, double start, double end,
                                           int isFunctionOfX, int colour, int alpha)
{
    if (!hasUsableWindow())
        return nullptr;
    markHasContent();
    if (!clampShadeRange(&start, &end, isFunctionOfX))
        return nullptr;
    addShadeSentence(CString("a shaded region between two curves"), start, end, isFunctionOfX);
    char firstLetter = 0;
    char secondLetter = 0;
    if (!prepareShadeCurve(first, &firstLetter) || !prepareShadeCurve(second, &secondLetter))
        return nullptr;
    const double crossMin = isFunctionOfX ? m_ymin : m_xmin;
    const double crossMax = isFunctionOfX ? m_ymax : m_xmax;
    return sweepShading(start, end, isFunctionOfX, colour, alpha, [&](double t, double* bottom, double* top) {
        double a = 0;
        double b = 0;
        if (!evaluateShadeCurve(first, firstLetter, t, &a) || !evaluateShadeCurve(second, secondLetter, t, &b))
            return false;
        // The smaller value is the bottom at each t separately, so the curves may cross and the
        // shading simply carries on past the crossing.
        const double lowerValue = std::min(a, b);
        const double upperValue = std::max(a, b);
        // The strip must overlap the window by more than an edge; one that merely touches it gives
        // no column.
        if (!(crossMax > lowerValue && upperValue > crossMin))
            return false;
        *bottom = std::max(crossMin, lowerValue);
        *top = std::min(crossMax, upperValue);
        return true;
    });
}

MShape* MGeometryGraph::shadeBoundedRegion(const MExpression* curves, const int* sides, int count, double start,
                                           double end, int isFunctionOfX, int colour, int alpha)
{
    // A count of zero is allowed, even with null arrays, and shades the full height of the window
    // over the interval. A system with limits on x alone relies on this.
    if (!hasUsableWindow() || count < 0 || (count > 0 && (!curves || !sides)))
        return nullptr;
    markHasContent();
    if (!clampShadeRange(&start, &end, isFunctionOfX))
        return nullptr;
    for (int i = 0; i < count; ++i) {
        if (sides[i] != 0 && sides[i] != 1)
            return nullptr;
    }
    CString sentence("a shaded region bounded by a curve");
    if (count != 1)
        sentence.format("a shaded region bounded by %i curves", count);
    addShadeSentence(sentence, start, end, isFunctionOfX);

    // Preparing a curve simplifies it in place, so this works on copies and leaves the caller's
    // array alone.
    std::vector<MExpression> bounds(curves, curves + count);
    std::vector<char> letters(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        if (!prepareShadeCurve(bounds[size_t(i)], &letters[size_t(i)]))
            return nullptr;
    }
    std::vector<StraightBound> straight(size_t(count), StraightBound{});
    bool allStraight = true;
    // Stops at the first curve that is not straight. The entries after it stay unfilled, which
    // does no harm because the sweep then does not read them.
    for (int i = 0; i < count && allStraight; ++i) {
        StraightBound& bound = straight[size_t(i)];
        bound.side = sides[i];
        allStraight = isStraightOver(bounds[size_t(i)], letters[size_t(i)], start, end, &bound.atStart, &bound.atEnd);
    }
    if (allStraight)
        return shadeStraightBounds(straight, start, end, isFunctionOfX, colour, alpha);
    const double crossMin = isFunctionOfX ? m_ymin : m_xmin;
    const double crossMax = isFunctionOfX ? m_ymax : m_xmax;
    return sweepShading(start, end, isFunctionOfX, colour, alpha, [&](double t, double* bottom, double* top) {
        *bottom = crossMin;
        *top = crossMax;
        // Each curve tightens the strip left by those before it. If a lower limit of 2 has been
        // applied and an upper limit gives 1, the strip is empty and the column is refused. Equal
        // limits still pass, as a strip of no height.
        for (int i = 0; i < count; ++i) {
            double v = 0;
            // One curve undefined at t is enough to leave the column out, since the region has to
            // satisfy every bound.
            if (!evaluateShadeCurve(bounds[size_t(i)], letters[size_t(i)], t, &v))
                return false;
            if (sides[i] == 0) {
                if (v > *top)
                    return false;
                if (v > *bottom)
                    *bottom = v;
            } else {
                if (v < *bottom)
                    return false;
                if (v < *top)
                    *top = v;
            }
        }
        return true;
    });
}
