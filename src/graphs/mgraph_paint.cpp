// Measuring and drawing a printable graph: shading, grid, axes, labels, curves, vertical lines
// and points, in twips with y upward.

#include "mgraph.h"

#include "graphpainting.h"
#include "melementstyle.h"
#include "mathglyphs.h"
#include "mlinegraph.h"
#include "mlinesegment.h"
#include "mpaintcontext.h"
#include "roundingfunctions.h"
#include "textruns.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The plot area lies this far inside the box on every side.
constexpr int graphMargin = 250;

// The boundary of a strict inequality is not part of its region, which paintFunctions shows by
// dashing the curve.
bool isStrictGraphRelation(int relation)
{
    return relation == GraphRelationLess || relation == GraphRelationGreater;
}

// False also for GraphRelationNone, so callers have to sort that case out before taking false to
// mean below.
bool shadesAbove(int relation)
{
    return relation == GraphRelationGreater || relation == GraphRelationGreaterEqual;
}

// A grey level (or red component) divided by the line-thickness factor, kept a valid component.
int dividedComponent(int level, double thickness)
{
    // A larger factor gives a darker line: 130 at factor 2 becomes 65. A factor of 0.5 would give
    // 260, which the clamp holds at 255.
    return std::clamp(roundToInt(level / thickness), 0, 255);
}

bool hasArea(const QRectF& r)
{
    return r.width() > 0 && r.height() > 0;
}

// Pairwise intersections with an area.
QList<QRectF> intersectGraphRegions(const QList<QRectF>& a, const QList<QRectF>& b)
{
    QList<QRectF> out;
    for (const QRectF& ra : a) {
        for (const QRectF& rb : b) {
            const QRectF r = ra.intersected(rb);
            if (hasArea(r))
                out.append(r);
        }
    }
    return out;
}

// The same for two rows of columns that each stand side by side from left to right: only
// neighbours in x can meet, so one sweep finds every pair.
QList<QRectF> intersectGraphColumns(const QList<QRectF>& a, const QList<QRectF>& b)
{
    // Linear in the two lengths, where trying each pair would cost their product. It relies on
    // both lists being ordered by x.
    QList<QRectF> out;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QRectF r = a.at(i).intersected(b.at(j));
        if (hasArea(r))
            out.append(r);
        // The column that ends first cannot meet anything further on, so its side advances. With
        // 0..15 and 15..30 against 0..30, the first pair gives 0..15, i advances, and the second
        // pair gives 15..30.
        if (a.at(i).right() < b.at(j).right())
            ++i;
        else
            ++j;
    }
    return out;
}

// One sample of a curve: its point (when it has one), whether it lies inside the window and, for
// a value beyond it, the edge it was clamped to (+1 top, -1 bottom).
struct CurveSample
{
    double x = 0;
    double y = 0;
    bool hasPoint = false;
    bool inside = false;
    int clamped = 0;
};

// The union of the rectangles as one path filled by the winding rule. Rectangles that touch side
// by side (the columns under or over a curve) become one outline each run, which fills the same
// area far faster than hundreds of rectangles; each subpath runs the way addRect does.
QPainterPath graphRegionPath(QList<QRectF> region)
{
    // Joining runs below looks only at the next rectangle, so the rectangles must stand in order
    // of their left edges.
    std::stable_sort(region.begin(), region.end(),
                     [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    qsizetype i = 0;
    while (i < region.size()) {
        qsizetype j = i;
        // Exact comparison of doubles works here because mapX yields whole twips: a column's right
        // edge, kept as left plus width, comes out equal to the next column's left edge.
        while (j + 1 < region.size() && region.at(j + 1).left() == region.at(j).right())
            ++j;
        if (j == i) {
            path.addRect(region.at(i));
        } else {
            // The outline goes out along the top() edges from left to right and comes back along
            // the bottom() edges. Columns of different height are joined by vertical steps where
            // they touch.
            QPolygonF outline;
            for (qsizetype k = i; k <= j; ++k)
                outline << region.at(k).topLeft() << region.at(k).topRight();
            // k has to be signed: for a run that starts at index 0 the loop ends when k reaches
            // -1.
            for (qsizetype k = j; k >= i; --k)
                outline << region.at(k).bottomRight() << region.at(k).bottomLeft();
            path.addPolygon(outline);
            path.closeSubpath();
        }
        i = j + 1;
    }
    return path;
}

} // namespace

// The header can declare this nested type without knowing CurveSample, which is local to the
// drawing code.
struct MGraph::CurveSamples
{
    std::vector<CurveSample> samples;
};

// Where everything of one drawing lies.
struct MGraph::Frame
{
    int ox = 0;
    int oy = 0;
    double w = 0;   // plot width and height in twips
    double h = 0;
    // w and h cut to whole twips, for the integer arithmetic of grid and labels.
    std::int64_t wi = 0;
    std::int64_t hi = 0;
    // Edges of the plot area. With y upward, top is the larger number and bottom the smaller.
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    std::int64_t xMin = 0;
    std::int64_t xMax = 0;
    std::int64_t yMin = 0;
    std::int64_t yMax = 0;
    // Held in 64 bits because the difference of two 32-bit bounds may not fit in 32.
    std::int64_t xSpan = 1;
    std::int64_t ySpan = 1;
    std::int64_t sx = 1;   // tick steps
    std::int64_t sy = 1;
    // x0 is where the vertical axis stands and y0 is the height of the horizontal one.
    int x0 = 0;   // the axes
    int y0 = 0;

    // A window point in the plot, truncated toward zero as a whole number of twips.
    double mapX(double x) const { return left + std::trunc((x - xMin) * w / xSpan); }
    // Measured down from the top edge, whereas gridY measures up from the bottom, so truncation
    // can set the two a twip apart.
    double mapY(double y) const { return top - std::trunc((yMax - y) * h / ySpan); }
    // Grid lines and labels, in integer arithmetic.
    int gridX(std::int64_t x) const { return int(left + ((x - xMin) * wi) / xSpan); }
    int gridY(std::int64_t y) const { return int(bottom + ((y - yMin) * hi) / ySpan); }
    // The multiples of the steps inside the window (which holds 0).
    std::int64_t firstX() const { return (xMin / sx) * sx; }
    // Truncating division rounds a negative xMin up and a positive xMax down: -5..5 with a step of
    // 2 gives -4 and 4. It stays inside the window only because 0 lies between the bounds.
    std::int64_t lastX() const { return (xMax / sx) * sx; }
    std::int64_t firstY() const { return (yMin / sy) * sy; }
    std::int64_t lastY() const { return (yMax / sy) * sy; }
};

bool MGraph::isDrawable() const
{
    // The negated comparisons also turn away NaN sizes, which a plain "<= 0" would let through.
    if (m_xMin >= m_xMax || m_yMin >= m_yMax || !(m_height > 0) || !(m_width > 0))
        return false;
    // The axes cross at the origin, and firstX and its companions count on 0 being in the window.
    if (m_xMin > 0 || m_xMax < 0 || m_yMin > 0 || m_yMax < 0)
        return false;
    if (!(m_width * 1440.0 <= GraphMaxDrawnTwips) || !(m_height * 1440.0 <= GraphMaxDrawnTwips))
        return false;
    // Subtracted as doubles, since the difference of two extreme int bounds would overflow.
    const double xSpan = double(m_xMax) - double(m_xMin);
    const double ySpan = double(m_yMax) - double(m_yMin);
    // The grid and label loops advance by these steps and divide by them, so a step of 0 must
    // never reach them.
    return graphTickStep(m_width, xSpan) > 0 && graphTickStep(m_height, ySpan) > 0;
}

MLayoutBox MGraph::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    if (!isDrawable())
        return MLayoutBox();
    // The 500 twips are graphMargin on both sides: a width of 3 inches gives 4320 + 500 = 4820.
    const int boxWidth = int(m_width * 1440.0 + 500.0);
    const int boxHeight = int(m_height * 1440.0 + 500.0);
    const MLayoutBox box(boxWidth, boxHeight, boxHeight);
    // Measuring ends here, before ctx or origin is touched.
    if (measureOnly)
        return box;

    Frame f;
    f.ox = origin[0];
    f.oy = origin[1];
    f.w = m_width * 1440.0;
    f.h = m_height * 1440.0;
    f.wi = std::int64_t(f.w);
    f.hi = std::int64_t(f.h);
    f.left = f.ox + graphMargin;
    f.right = int(f.left + f.wi);
    f.top = f.oy - graphMargin;
    f.bottom = int(f.oy - f.hi - graphMargin);
    f.xMin = m_xMin;
    f.xMax = m_xMax;
    f.yMin = m_yMin;
    f.yMax = m_yMax;
    f.xSpan = f.xMax - f.xMin;
    f.ySpan = f.yMax - f.yMin;
    f.sx = graphTickStep(m_width, double(f.xSpan));
    f.sy = graphTickStep(m_height, double(f.ySpan));
    // The distance of 0 from the left edge: for -5..5 over 4320 twips, 5 * 4320 / 10 = 2160. The
    // height of the other axis is measured from the top, as in mapY.
    f.x0 = int(f.ox + graphMargin + (std::abs(f.xMin) * f.wi) / f.xSpan);
    f.y0 = int(f.oy - graphMargin - (f.hi * f.yMax) / f.ySpan);

    // Each curve is sampled once for its shading and its drawing.
    const std::vector<CurveSamples> curves = sampleFunctions(f);
    // Shading is painted first so that grid, axes, labels and curves stay visible on top of it.
    // The region can be empty although inequalities exist, when they have nothing in common inside
    // the window.
    bool shaded = false;
    const QList<QRectF> region = shadedRegion(f, curves, &shaded);
    if (shaded && !region.isEmpty())
        fillGraphPath(ctx, graphRegionPath(region), QBrush(colorFromBgr(m_shadeColor)));
    if (m_showGrid)
        paintGrid(ctx, f);
    paintAxes(ctx, f);
    if (m_showLabels)
        paintLabels(ctx, f);
    paintFunctions(ctx, curves);

    for (const MVerticalLine& line : m_verticalLines) {
        // An infinite x has no place to draw a line, but shadedRegion still counts its inequality.
        if (!std::isfinite(line.x()))
            continue;
        const double x = f.mapX(line.x());
        ctx->save();
        ctx->setPen(line.makePen());
        ctx->drawLine(QPointF(x, f.top), QPointF(x, f.bottom));
        ctx->restore();
    }

    if (!m_points.isEmpty()) {
        ctx->save();
        for (const MGraphPoint& point : m_points) {
            double x = 0;
            double y = 0;
            // A point whose coordinates cannot both be turned into numbers is left out, and the
            // rest are still drawn.
            if (!point.point().x().approximate(&x, 0, 0.0) || !point.point().y().approximate(&y, 0, 0.0))
                continue;
            ctx->setPen(point.makePen());
            ctx->setBrush(point.makeBrush());
            ctx->drawEllipseAt(f.mapX(x), f.mapY(y), 50, 50);
        }
        ctx->restore();
    }
    return box;
}

// Grid, axes and labels ---------------------------------------------------------------------------

void MGraph::paintGrid(MPaintContext* ctx, const Frame& f) const
{
    const double thickness = MElementStyle::lineThicknessFactor();
    const QColor colour = m_answerColors ? QColor(dividedComponent(180, thickness), 4, 4)
                                         : QColor(dividedComponent(130, thickness), dividedComponent(130, thickness),
                                                  dividedComponent(130, thickness));
    ctx->save();
    ctx->setPen(QPen(colour, roundToInt(8 * thickness), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (std::int64_t x = f.firstX(); x <= f.lastX(); x += f.sx) {
        // The line through 0 is left to paintAxes.
        if (x == 0)
            continue;
        const int gx = f.gridX(x);
        ctx->drawLine(gx, f.bottom, gx, f.top);
    }
    for (std::int64_t y = f.firstY(); y <= f.lastY(); y += f.sy) {
        if (y == 0)
            continue;
        const int gy = f.gridY(y);
        ctx->drawLine(f.left, gy, f.right, gy);
    }
    ctx->restore();
}

void MGraph::paintAxes(MPaintContext* ctx, const Frame& f) const
{
    const int colour = m_answerColors ? 0x0A0AF0 : 0;
    auto drawAxis = [&](int x1, int y1, int x2, int y2) {
        MLineSegment axis(x1, y1, x2, y2, CString());
        axis.style().setWidth(14);
        axis.propagateStyle();
        axis.addArrows(1.4, 0);
        axis.setColorDeep(colour, nullptr, 1);
        axis.draw(ctx, MIntPoint(0, 0), 0);
    };
    // The axes run over the whole box, margins included, so their ends reach 250 twips beyond the
    // plot area on each side.
    drawAxis(f.ox, f.y0, f.ox + int(f.w + 500), f.y0);
    drawAxis(f.x0, f.oy, f.x0, f.oy - int(f.h + 500));
}

void MGraph::paintLabels(MPaintContext* ctx, const Frame& f) const
{
    ctx->save();
    const QFont font = smallSymbolFont();
    // Keeps the shading and grid lines visible between the digits.
    ctx->setBackgroundMode(Qt::TransparentMode);
    QPen pen = ctx->pen();
    pen.setColor(m_answerColors ? QColor(200, 10, 10) : QColor(60, 60, 60));
    ctx->setPen(pen);

    int probe[2] = {0, 0};
    auto measured = [&](std::int64_t value) {
        MLayoutBox box;
        drawTextRun(box, ctx, font, QString::number(value), probe, true);
        return box;
    };
    auto draw = [&](std::int64_t value, int x, int baseline) {
        MLayoutBox box;
        int at[2] = {x, baseline};
        drawTextRun(box, ctx, font, QString::number(value), at, false);
    };

    // Along the x axis, the "0" left of the y axis.
    const std::int64_t widest = std::max(measured(f.xMax).width(), measured(f.xMin).width());
    // The distance in twips between neighbouring grid lines: 4320 twips, a step of 1 and a span of
    // 10 give 432.
    const std::int64_t xSpacing = (f.wi * f.sx) / f.xSpan;
    // Asks for room of a label's width and a third more. The result is a multiple of the tick
    // step, so labels fall on grid lines, and 0 is among them whatever the step.
    const std::int64_t xLabelStep = graphLabelMultiplier(xSpacing, (8 * widest) / 6) * f.sx;
    for (std::int64_t x = f.firstX(); x <= f.lastX(); x += f.sx) {
        if (x % xLabelStep != 0)
            continue;
        const MLayoutBox b = measured(x);
        int leftEnd = f.gridX(x) - b.width() / 2;
        // Moves the "0" off the vertical axis. With a width of 120, its left end goes from 60 to
        // 155 left of the axis, and its right end stands 35 clear of it.
        if (x == 0)
            leftEnd -= b.width() / 2 + 35;
        draw(x, leftEnd, f.y0 - 20 - b.ascent());
    }

    // Along the y axis, centred on the grid lines; -step gives way to the x axis's "0" when close.
    const std::int64_t tall = measured(f.yMax).height();
    const std::int64_t ySpacing = (f.hi * f.sy) / f.ySpan;
    const std::int64_t yMultiplier = graphLabelMultiplier(ySpacing, (8 * tall) / 6);
    const std::int64_t yLabelStep = yMultiplier * f.sy;
    for (std::int64_t y = f.firstY(); y <= f.lastY(); y += f.sy) {
        // The "0" has already been drawn with the x labels.
        if (y == 0 || y % yLabelStep != 0)
            continue;
        // After the test above, -f.sy can get here only with a multiplier of 1. For a label height
        // of 200 it is dropped when the grid lines are 300 twips apart or less.
        if (y == -f.sy && yMultiplier * ySpacing <= (3 * tall) / 2)
            continue;
        const MLayoutBox b = measured(y);
        // The right end stands 50 twips left of the axis. Half the height above the grid line is
        // the top of the text, and taking off the ascent gives the baseline.
        draw(y, f.x0 - 50 - b.width(), f.gridY(y) + b.height() / 2 - b.ascent());
    }
    ctx->restore();
}

// Curves and shading ------------------------------------------------------------------------------

namespace {

// Samples every 15 twips across the window; a value that cannot be had repeats the one before.
template <class Frame>
std::vector<CurveSample> sampleGraphCurve(const MGraphFunction& function, const Frame& f, double inches)
{
    // A template because MGraph::Frame is private and a free function cannot name it; the member
    // that calls it passes the type in.
    std::vector<CurveSample> samples;
    const double steps = inches * 96.0;
    // 96 steps of 15 twips make an inch, so 3 inches give 288 steps and 289 samples. The small
    // addend keeps a product just under a whole number from losing a step.
    const auto count = std::int64_t(std::floor(steps + 1e-9));
    samples.reserve(size_t(count + 1));
    bool haveValue = false;
    double previous = 0.0;
    for (std::int64_t i = 0; i <= count; ++i) {
        const double x = f.xMin + double(i) * double(f.xSpan) / steps;
        CurveSample sample;
        double t = 0.0;
        if (function.evaluateAt(x, &t) && std::isfinite(t)) {
            // Tested before clamping, so that a value beyond the window counts as outside even
            // though its point then lies on the edge.
            sample.inside = f.yMin <= t && t <= f.yMax;
            if (t > f.yMax) {
                t = double(f.yMax);
                sample.clamped = 1;
            } else if (t < f.yMin) {
                t = double(f.yMin);
                sample.clamped = -1;
            }
            previous = t;
            haveValue = true;
        } else if (haveValue) {
            // The repeated value keeps inside false and clamped 0, so shadedRegion leaves this
            // column blank and the stroke breaks after it.
            t = previous;
        } else {
            // Nothing to repeat yet: the sample goes in without a point, and both users of the
            // list pass over it.
            samples.push_back(sample);
            continue;
        }
        sample.hasPoint = true;
        sample.x = f.mapX(x);
        sample.y = f.mapY(t);
        samples.push_back(sample);
    }
    return samples;
}

} // namespace

std::vector<MGraph::CurveSamples> MGraph::sampleFunctions(const Frame& f) const
{
    std::vector<CurveSamples> curves;
    curves.reserve(size_t(m_functions.size()));
    for (const MGraphFunction& function : m_functions)
        curves.push_back({sampleGraphCurve(function, f, m_width)});
    return curves;
}

void MGraph::paintFunctions(MPaintContext* ctx, const std::vector<CurveSamples>& curves) const
{
    // curves holds one entry per function in the same order, so a single index serves both lists.
    for (qsizetype i = 0; i < m_functions.size(); ++i) {
        const MGraphFunction& function = m_functions.at(i);
        QPainterPath path;
        bool previousInside = false;
        for (const CurveSample& sample : curves.at(size_t(i)).samples) {
            if (sample.hasPoint) {
                // A segment is drawn only from a sample inside the window. A curve that leaves is
                // therefore drawn up to the edge it was clamped to, and one that comes back starts
                // afresh at its first inside sample.
                if (previousInside)
                    path.lineTo(sample.x, sample.y);
                else
                    path.moveTo(sample.x, sample.y);
            }
            previousInside = sample.inside;
        }
        QPen pen = function.makePen();
        if (isStrictGraphRelation(function.relation()))
            pen.setStyle(Qt::DashLine);
        strokeGraphPath(ctx, path, pen);
    }
}

QList<QRectF> MGraph::shadedRegion(const Frame& f, const std::vector<CurveSamples>& curves, bool* exists) const
{
    bool haveFunctions = false;
    QList<QRectF> functionRegion;
    for (qsizetype i = 0; i < m_functions.size(); ++i) {
        const int relation = m_functions.at(i).relation();
        if (relation == GraphRelationNone)
            continue;
        QList<QRectF> columns;
        bool havePrevious = false;
        double previousX = f.left;
        double previousY = 0;
        for (const CurveSample& sample : curves.at(size_t(i)).samples) {
            if (!sample.hasPoint)
                continue;
            if (havePrevious) {
                QRectF column;
                // The column reaches from the previous sample to this one and takes its height
                // from the previous one: with previousY 1000 and f.top 3000, shading above fills
                // 1000 to 3000.
                if (sample.inside) {
                    column = shadesAbove(relation) ? QRectF(QPointF(previousX, previousY), QPointF(sample.x, f.top))
                                                   : QRectF(QPointF(previousX, f.bottom), QPointF(sample.x, previousY));
                } else if ((sample.clamped > 0 && (relation == GraphRelationLess || relation == GraphRelationLessEqual))
                           || (sample.clamped < 0 && shadesAbove(relation))) {
                    // The curve is beyond the edge, so the column lies wholly on the wanted side,
                    // as for "less" with the curve above the top. In the opposite case the column
                    // stays empty and is dropped below.
                    column = QRectF(QPointF(previousX, f.bottom), QPointF(sample.x, f.top));
                }
                column = column.normalized();
                if (hasArea(column))
                    columns.append(column);
            }
            havePrevious = true;
            previousX = sample.x;
            previousY = sample.y;
        }
        // Inequalities hold together, so each further function cuts the region down. haveFunctions
        // tells "none yet" from "nothing left": an empty region must stay empty and not be
        // replaced by the next function's columns.
        functionRegion = haveFunctions ? intersectGraphColumns(functionRegion, columns) : columns;
        haveFunctions = true;
    }

    bool haveLines = false;
    QList<QRectF> lineRegion;
    for (const MVerticalLine& line : m_verticalLines) {
        if (line.relation() == GraphRelationNone || std::isnan(line.x()))
            continue;
        // A line beyond the plot leaves all of it or none of it on its side.
        const double x = std::clamp(f.mapX(std::clamp(line.x(), -1e12, 1e12)), double(f.left), double(f.right));
        const bool leftSide = line.relation() == GraphRelationLess || line.relation() == GraphRelationLessEqual;
        // For x < -9 in a window of -5..5, x is clamped to the left edge and the rectangle has no
        // width. rects then stays empty, and so does the whole region.
        const QRectF rect = leftSide ? QRectF(QPointF(f.left, f.bottom), QPointF(x, f.top)).normalized()
                                     : QRectF(QPointF(x, f.bottom), QPointF(f.right, f.top)).normalized();
        QList<QRectF> rects;
        if (hasArea(rect))
            rects.append(rect);
        lineRegion = haveLines ? intersectGraphRegions(lineRegion, rects) : rects;
        haveLines = true;
    }

    *exists = haveFunctions || haveLines;
    // Curves and vertical lines restrict each other as well. With only one kind present its region
    // stands alone, since the other's empty list means "no condition" and not "no area".
    if (haveFunctions && haveLines)
        return intersectGraphRegions(functionRegion, lineRegion);
    return haveFunctions ? functionRegion : lineRegion;
}
