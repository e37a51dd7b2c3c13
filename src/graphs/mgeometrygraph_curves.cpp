// Function curves on a coordinate plane: sampling across the window, cutting pieces where the
// function is undefined, leaves the window or jumps, and marking asymptotes and holes.

#include "mgeometrygraph.h"

#include "mexpression.h"
#include "mlinesegment.h"
#include "mpointelement.h"
#include "mpolyline.h"
#include "msolutionset.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Measured in the same units as m_width and m_height. isNearEdge converts it to coordinate units
// when finishPiece decides whether a piece's end gets an arrowhead.
constexpr double curveArrowMargin = 180.0;
constexpr double curveSimplifyAngle = 179.5;
// In coordinate units; stands in when the caller passes a zero or negative minimum step.
constexpr double curveDefaultMinStep = 0.01;
constexpr int curveLineWidth = 20;
constexpr int curveMarkWidth = 16;
constexpr int curveDashedPen = 1;

// The snap tables must stay in ascending order, because advanceSample takes the first entry that
// is large enough for the step.
const double curvePlainSnaps[] = {1.0 / 12, 1.0 / 10, 1.0 / 5, 1.0 / 4, 1.0 / 3, 1.0 / 2, 1, 2, 5};
const double curveDegreeSnaps[] = {15, 30, 45, 60, 90, 180, 360};
const double curveRadianSnaps[] = {std::numbers::pi / 12, std::numbers::pi / 4, std::numbers::pi / 3,
                                   std::numbers::pi / 2, std::numbers::pi,      2 * std::numbers::pi};

// The value at t; false where the function is undefined or not finite.
bool curveValueAt(const MExpression& e, char letter, double t, double* value)
{
    // The order matters: the value is tested for finiteness only after the evaluation has
    // succeeded. Callers must not rely on *value when this returns false.
    return e.evaluateAt(&t, value, letter) && std::isfinite(*value);
}

// The parameter t runs along x for a function of x and along y otherwise, so the rest of the
// tracing can work with t and v in either case.
MPoint curvePoint(double t, double v, int isFunctionOfX)
{
    return isFunctionOfX ? MPoint(t, v) : MPoint(v, t);
}

// Width, colour and pen handed on to every part of the figure.
void styleCurveMark(MShape* figure, int colour)
{
    figure->style().setWidth(curveMarkWidth);
    figure->style().setColor(colour);
    figure->style().setPenCode(curveDashedPen);
    figure->propagateStyle();
}

} // namespace

// Decides whether traceCurve may draw two end points instead of sampling. On success atLo and atHi
// hold the values at the ends; on failure they may already have been overwritten.
bool MGeometryGraph::isStraightOver(const MExpression& curve, char letter, double lo, double hi, double* atLo,
                                    double* atHi)
{
    // Written as a negation so that a NaN bound is refused along with an empty interval.
    if (!(hi > lo))
        return false;
    const int degree = curve.polynomialDegree(true, true);
    if (degree != 0 && degree != 1)
        return false;
    if (!curveValueAt(curve, letter, lo, atLo) || !curveValueAt(curve, letter, hi, atHi))
        return false;
    // Checked between the ends as well: the degree alone lets a fractional power through.
    const double tolerance = 1e-9 * std::max({1.0, std::fabs(*atLo), std::fabs(*atHi)});
    // Each inner point must lie on the chord between the ends. With values 1 at the low end and 21
    // at the high end, the first fraction expects about 8.64, and the tolerance is 2.1e-8. An
    // undefined inner point also refuses the shortcut.
    for (const double f : {0.3819660112501051, 0.7236067977499790}) {
        double v = 0;
        if (!curveValueAt(curve, letter, lo + (hi - lo) * f, &v)
            || std::fabs(v - (*atLo + (*atHi - *atLo) * f)) > tolerance)
            return false;
    }
    return true;
}

// Moves t on by one step, then pulls it back to a round multiple if it has just passed one, so
// that samples land on values where functions often have corners or zeros. With plain units and a
// step of 0.05 the unit is 1/12, and going from 0.48 to 0.53 stops at 0.5.
void MGeometryGraph::advanceSample(double* t, double* previous, double step, int isFunctionOfX) const
{
    *previous = *t;
    *t += step;
    const int kind = isFunctionOfX ? m_xUnitKind : m_yUnitKind;
    const double* first = nullptr;
    const double* last = nullptr;
    if (kind == GraphUnitsPlain) {
        first = std::begin(curvePlainSnaps);
        last = std::end(curvePlainSnaps);
    } else if (kind == GraphUnitsDegrees) {
        first = std::begin(curveDegreeSnaps);
        last = std::end(curveDegreeSnaps);
    } else if (kind == GraphUnitsRadians) {
        first = std::begin(curveRadianSnaps);
        last = std::end(curveRadianSnaps);
    }
    // The 0.9 keeps the chosen unit longer than the step, so at most one multiple can fall inside
    // a step. For an unlisted unit kind both pointers are null, the search range is empty and t
    // stays unsnapped.
    const double* unit = std::find_if(first, last, [step](double c) { return 0.9 * c > step; });
    if (unit == last)
        return;
    const double m = roundToMultiple(*t, *unit);
    // The multiple must lie strictly beyond the previous sample; otherwise t could be set back to
    // where it was and the tracing loops would make no progress.
    if (*previous < m && m < *t)
        *t = m;
}

// Finds where the segment from a to b crosses a window border, trying left, right, top and bottom
// in that order and returning the first hit. With the right border at 10, going from (9, 4) to
// (11, 8) gives (10, 6). Returns 0 and leaves x and y untouched if there is no crossing.
int MGeometryGraph::edgeCrossing(double ax, double ay, double bx, double by, double* x, double* y) const
{
    for (const double border : {double(m_xmin), double(m_xmax)}) {
        // The strict comparisons mean that an end lying exactly on the border is no crossing, and
        // they also guarantee that bx - ax is not zero in the division.
        if ((ax < border && border < bx) || (ax > border && border > bx)) {
            *x = border;
            *y = (by - ay) / (bx - ax) * (border - ax) + ay;
            return 1;
        }
    }
    for (const double border : {double(m_ymax), double(m_ymin)}) {
        if ((ay < border && border < by) || (ay > border && border > by)) {
            *x = (bx - ax) / (by - ay) * (border - ay) + ax;
            *y = border;
            return 1;
        }
    }
    return 0;
}

int MGeometryGraph::isNearEdge(const MPoint& p, double margin) const
{
    if (!hasUsableWindow())
        return 0;
    // Scales the margin to coordinates on each axis separately. With x from -10 to 10 and m_width
    // 3600, a margin of 180 becomes 1. Points beyond the edge count as near too.
    const double mx = (double(m_xmax) - double(m_xmin)) * margin / m_width;
    const double my = (double(m_ymax) - double(m_ymin)) * margin / m_height;
    return p.x < m_xmin + mx || p.x > m_xmax - mx || p.y < m_ymin + my || p.y > m_ymax - my ? 1 : 0;
}

// Marks both sides of a jump, at the samples previous and t, using the end kinds that
// findJumpEndpoints reported: 1 gives a filled dot, 0 an open circle and 2 nothing.
void MGeometryGraph::addJumpMarkers(const MExpression& expression, int isFunctionOfX, char letter, double t,
                                    double previous, int colour, int markJumps, int jumpFound, int kindBefore,
                                    int kindAfter, double high)
{
    if (!markJumps || !jumpFound)
        return;
    auto mark = [&](double at, int kind, bool openAllowed) {
        double v = 0;
        if (kind == 2 || !curveValueAt(expression, letter, at, &v))
            return;
        const MPoint p = curvePoint(at, v, isFunctionOfX);
        if (!contains(p))
            return;
        if (kind == 1) {
            if (MPointElement* dot = plotPointAt(p))
                dot->style().setColor(colour, 255);
        } else if (kind == 0 && openAllowed) {
            plotOpenCircleAt(p, colour);
        }
    };
    mark(previous, kindBefore, true);
    // The sample after the jump may have reached or passed the end of the traced interval; an open
    // circle is not drawn there, though a filled dot still can be.
    mark(t, kindAfter, t < high);
}

// Builds the curve as a group of polylines, one for each unbroken visible stretch, and returns it
// to the caller, who owns it; null means nothing was drawn. The expression is taken by value
// because it is simplified here. Jump markers go through the graph's own plot methods, not into
// the returned group, so the final recolouring leaves them alone.
MShape* MGeometryGraph::traceCurve(MExpression expression, int curveColour, double sampleLength, int isFunctionOfX,
                                   double minStep, const MSolveDomain* range, int markJumps, int markColour)
{
    if (!hasUsableWindow())
        return nullptr;
    expression.simplify(SIMPLIFY_STRUCTURE);
    const int variables = expression.variableCount(true, true);
    if (variables > 1)
        return nullptr;
    // A constant has no variable of its own, so any letter serves for evaluating it.
    const char letter = variables == 1 ? expression.onlyVariable() : 'x';
    if (letter == 0)
        return nullptr;
    // Pieces of a greatest-integer function get no arrowheads, even where they end near the
    // window's edge.
    const bool steps = expression.containsKind(KindGreatestInteger);

    double lo = isFunctionOfX ? m_xmin : m_ymin;
    double hi = isFunctionOfX ? m_xmax : m_ymax;
    if (range) {
        lo = std::max(range->low, lo);
        hi = std::min(range->high, hi);
    }
    const double extent = isFunctionOfX ? m_width : m_height;
    // The window's limits along the value axis, as opposed to lo and hi, which bound the
    // parameter.
    const double crossMin = isFunctionOfX ? m_ymin : m_xmin;
    const double crossMax = isFunctionOfX ? m_ymax : m_xmax;
    if (!(hi > lo))
        return nullptr;
    // Converts the sample length to parameter units: an interval of 20, a sample length of 50 and
    // an extent of 4000 give a step of 0.25.
    double step = (hi - lo) * sampleLength / extent;
    if (minStep <= 0)
        minStep = curveDefaultMinStep;
    step = std::max(step, minStep);
    // The sample bound: a wider step rather than a curve cut short.
    step = std::max(step, (hi - lo) / maxCurveSamples);
    if (!(step > 0) || !std::isfinite(step))
        return nullptr;

    std::unique_ptr<MShape> group;
    // Styles the piece, gives it arrowheads at the window's edge and adds it (a lone point as a dot).
    const auto finishPiece = [&](std::unique_ptr<MPolyLine> piece) {
        // The group is created on first need, so that a curve with no visible part returns null.
        // The straight-line branch below depends on this.
        if (!group)
            group = std::make_unique<MShape>(CString("Curve"));
        piece->style().setWidth(curveLineWidth);
        piece->style().setPenCode(0);
        piece->propagateStyle();
        MPoint first;
        MPoint end;
        piece->firstPoint(first);
        piece->lastPoint(end);
        // The piece stores pixel points, so they are converted back to coordinates before the edge
        // test.
        if (!steps && isNearEdge(pointToUnits(first), curveArrowMargin))
            piece->addStartArrow(1.0);
        if (!steps && isNearEdge(pointToUnits(end), curveArrowMargin))
            piece->addEndArrow(1.0);
        // A single point makes no line: a dot is added in its place, and the unused polyline is
        // freed when the unique_ptr goes out of scope.
        if (piece->pointCount() > 1) {
            piece->simplify(curveSimplifyAngle);
            group->addChild(piece.release());
        } else {
            const MPoint only = pointToUnits(first);
            if (contains(only))
                group->addChild(new MPointElement(first));
        }
    };

    // A straight line needs no samples: the piece runs from where it enters the window to where
    // it leaves.
    double atLo = 0;
    double atHi = 0;
    // A caller-supplied range goes through the sampling below instead.
    if (!range && isStraightOver(expression, letter, lo, hi, &atLo, &atHi)) {
        double from = lo;
        double to = hi;
        double fromValue = atLo;
        double toValue = atHi;
        // A constant is handled apart, since its zero slope would be a divisor in the other
        // branch.
        if (atLo == atHi) {
            if (atLo < crossMin || atLo > crossMax)
                return nullptr;
        } else {
            // Solves for the parameters at which the line meets the two value limits. For y = 2x
            // with both axes from -10 to 10, atMin is -5 and atMax is 5, so the piece runs from -5
            // to 5. A falling line meets the upper limit first, hence the swap.
            const double slope = (atHi - atLo) / (hi - lo);
            const double atMin = lo + (crossMin - atLo) / slope;
            const double atMax = lo + (crossMax - atLo) / slope;
            const bool risesIn = atMin < atMax;
            const double enters = risesIn ? atMin : atMax;
            const double leaves = risesIn ? atMax : atMin;
            if (enters > lo) {
                from = enters;
                fromValue = risesIn ? crossMin : crossMax;
            }
            if (leaves < hi) {
                to = leaves;
                toValue = risesIn ? crossMax : crossMin;
            }
            // The line misses the window. For y = 2x + 100 in the same window it leaves at -45,
            // before the interval starts at -10.
            if (from > to)
                return nullptr;
        }
        auto piece = std::make_unique<MPolyLine>();
        piece->addPoint(pointToPixels(curvePoint(from, fromValue, isFunctionOfX)));
        // When both ends coincide the line only touches a corner; the second point is left out and
        // finishPiece draws a dot.
        if (to > from)
            piece->addPoint(pointToPixels(curvePoint(to, toValue, isFunctionOfX)));
        finishPiece(std::move(piece));
        group->setColorDeep(curveColour, nullptr, 1);
        return group.release();
    }

    // Only a placeholder: advance() sets it before anything reads it.
    double previous = -999;
    double t = lo;
    int outsideBefore = 0;
    MPoint remembered;
    long samples = 0;
    // Snapping shortens steps, so more samples than the interval divided by the step may be
    // needed. A unit just above step / 0.9 costs two samples for about 1.11 steps of distance, a
    // factor of 1.8, which twice the bound covers.
    const long sampleBudget = 2L * maxCurveSamples + 16;
    auto advance = [&]() {
        advanceSample(&t, &previous, step, isFunctionOfX);
        ++samples;
    };
    int kindBefore = 2;
    int kindAfter = 2;
    auto jumpBetween = [&]() {
        // Reset to "no mark" before each query, so that kinds left from an earlier jump are not
        // drawn again.
        kindBefore = 2;
        kindAfter = 2;
        return expression.findJumpEndpoints(previous, t, letter, &kindBefore, &kindAfter);
    };

    // Each pass skips to the next visible sample, works out where the piece really starts, then
    // extends it until the function becomes undefined, jumps or leaves the window. A pass that
    // ends leaves t on the sample that stopped it, and the next pass examines that sample first.
    while (t < hi && samples < sampleBudget) {
        double v = 0;
        bool defined = curveValueAt(expression, letter, t, &v);
        bool visible = defined && contains(curvePoint(t, v, isFunctionOfX));
        while (!(defined && visible) && t < hi && samples < sampleBudget) {
            // Tells the two reasons for skipping apart. The remembered point is used only when
            // this is 1, because after an undefined sample v holds no usable value.
            outsideBefore = defined ? 1 : 0;
            remembered = curvePoint(t, v, isFunctionOfX);
            advance();
            defined = curveValueAt(expression, letter, t, &v);
            visible = defined && contains(curvePoint(t, v, isFunctionOfX));
            if (markJumps && jumpBetween())
                addJumpMarkers(expression, isFunctionOfX, letter, t, previous, markColour, markJumps, 1, kindBefore,
                               kindAfter, hi);
        }
        if (!(defined && visible) || t >= hi || samples >= sampleBudget)
            break;

        const MPoint sample = curvePoint(t, v, isFunctionOfX);
        bool hasStart = false;
        MPoint start;
        if (nearlyEqual(t, lo, 4)) {
            // The piece starts at the window's edge.
        } else if (outsideBefore) {
            // The previous sample was defined but outside, so the piece begins on the border
            // between the two samples instead of up to a step inside it.
            double cx = 0;
            double cy = 0;
            if (edgeCrossing(remembered.x, remembered.y, sample.x, sample.y, &cx, &cy)) {
                start = MPoint(cx, cy);
                hasStart = true;
            }
        } else if (!group) {
            // Where the domain begins between the last undefined sample and this one.
            const double d = std::min(t - lo, step);
            double a = t - d;
            double b = t;
            const double tolerance = d / 1e6;
            double candidate = t;
            double candidateValue = v;
            bool candidateInside = true;
            // Bisection with a on the undrawable side and b on the drawable one. If the domain
            // begins at 0.07 and the samples are 0 and 0.2, the midpoints 0.1, 0.05 and 0.075
            // close in on it. The tolerance of a millionth of d is reached after about 20
            // halvings.
            for (int i = 0; i < 200 && b - a >= tolerance; ++i) {
                const double m = (a + b) / 2;
                double mv = 0;
                if (!curveValueAt(expression, letter, m, &mv)) {
                    a = m;
                } else if (mv >= crossMin && mv <= crossMax) {
                    b = m;
                    if (m < candidate) {
                        candidate = m;
                        candidateValue = mv;
                        candidateInside = true;
                    }
                } else {
                    // Defined but outside the window, as when a logarithm plunges near the start
                    // of its domain. The nearest such point is kept as the candidate, so that the
                    // segment from it to the sample can be cut at the border.
                    a = m;
                    if (m > candidate || candidateInside) {
                        candidate = m;
                        candidateValue = mv;
                        candidateInside = false;
                    }
                }
            }
            // A start that practically equals the sample would only add a duplicate point.
            if (!nearlyEqual(candidate, t, 4)) {
                start = curvePoint(candidate, candidateValue, isFunctionOfX);
                double cx = 0;
                double cy = 0;
                if (edgeCrossing(sample.x, sample.y, start.x, start.y, &cx, &cy))
                    start = MPoint(cx, cy);
                hasStart = true;
            }
        }
        // The remembered point belongs to this start only.
        const int wasOutside = outsideBefore;
        outsideBefore = 0;
        // At the very end, a sample with nothing drawn before it would leave just a stray dot.
        // After an outside sample there is still a segment from the border to draw.
        if (nearlyEqual(t, hi, 4) && !wasOutside)
            break;

        if (!group)
            group = std::make_unique<MShape>(CString("Curve"));
        auto piece = std::make_unique<MPolyLine>();
        if (hasStart)
            piece->addPoint(pointToPixels(start));
        piece->addPoint(pointToPixels(sample));
        MPoint last = sample;

        bool endedAtJump = false;
        while (samples < sampleBudget) {
            advance();
            defined = curveValueAt(expression, letter, t, &v);
            const MPoint p = curvePoint(t, v, isFunctionOfX);
            visible = defined && contains(p);
            // Tested before the point is added, so that no line is drawn joining the two sides of
            // a jump.
            const bool jump = jumpBetween();
            if (!defined)
                break;
            if (jump) {
                endedAtJump = true;
                break;
            }
            if (visible) {
                piece->addPoint(pointToPixels(p));
                last = p;
                if (t <= hi)
                    continue;
                break;
            }
            double cx = 0;
            double cy = 0;
            // Extends the piece to the border it leaves through. This is also how a curve reaches
            // the far edge of the window when the last step goes beyond it.
            if (edgeCrossing(last.x, last.y, p.x, p.y, &cx, &cy))
                piece->addPoint(pointToPixels(MPoint(cx, cy)));
            break;
        }

        finishPiece(std::move(piece));

        if (endedAtJump && markJumps)
            addJumpMarkers(expression, isFunctionOfX, letter, t, previous, markColour, markJumps, 1, kindBefore,
                           kindAfter, hi);
    }

    if (!group)
        return nullptr;
    group->setColorDeep(curveColour, nullptr, 1);
    return group.release();
}

// Returns a group with the vertical asymptotes and hole circles found inside the interval, or null
// if there are none; the caller owns it. For a function of y the asymptote at a is drawn
// horizontally.
MShape* MGeometryGraph::addDiscontinuities(MExpression expression, int markColour, int isFunctionOfX, int showHoles,
                                           int showVerticalAsymptotes, const MSolveDomain* range)
{
    if ((!showHoles && !showVerticalAsymptotes) || !hasUsableWindow())
        return nullptr;
    double lo = isFunctionOfX ? m_xmin : m_ymin;
    double hi = isFunctionOfX ? m_xmax : m_ymax;
    if (range) {
        lo = std::max(range->low, lo);
        hi = std::min(range->high, hi);
    }
    // Widened by 1 at both ends so that discontinuities on the very edge are looked for too; the
    // comparisons with lo and hi below drop those outside.
    MSolveDomain domain(lo - 1, false, hi + 1, false);
    MSolutionSet holes;
    MSolutionSet asymptotes;
    if (!expression.discontinuities(&holes, &asymptotes, &domain))
        return nullptr;
    // A simplified copy can cancel the factor that causes a hole: (x^2 - 1)/(x - 1) becomes x + 1
    // and gives 2 at 1. The original is still the one searched above, since the copy may no longer
    // show the hole.
    MExpression factored(expression);
    factored.simplify(SIMPLIFY_FACTORED);
    const char letter = factored.variableCount(true, true) == 1 ? factored.onlyVariable() : 0;

    std::unique_ptr<MShape> group;
    auto ensureGroup = [&]() {
        if (!group)
            group = std::make_unique<MShape>(CString("Discontinuities"));
    };
    if (showVerticalAsymptotes && asymptotes.kind() == SOLUTION_FINITE) {
        for (int i = 0; i < asymptotes.count(); ++i) {
            MExpression value;
            double a = 0;
            if (!asymptotes.valueAt(i, &value) || !value.approximate(&a, 0, 0) || a < lo || a > hi)
                continue;
            const MPoint from = isFunctionOfX ? MPoint(a, m_ymin) : MPoint(m_xmin, a);
            const MPoint to = isFunctionOfX ? MPoint(a, m_ymax) : MPoint(m_xmax, a);
            auto* segment = new MLineSegment(pointToPixels(from), pointToPixels(to), CString());
            segment->setName(CString());
            styleCurveMark(segment, markColour);
            segment->addArrows(1.0, 0);
            // Repeated because the arrowheads were added after styleCurveMark had already handed
            // the style on.
            segment->propagateStyle();
            ensureGroup();
            group->addChild(segment);
        }
    }
    if (showHoles && holes.kind() == SOLUTION_FINITE) {
        for (int i = 0; i < holes.count(); ++i) {
            MExpression value;
            double a = 0;
            if (!holes.valueAt(i, &value) || !value.approximate(&a, 0, 0) || a < lo || a > hi)
                continue;
            double fa = 0;
            MPoint hole;
            if (curveValueAt(factored, letter, a, &fa)) {
                hole = MPoint(a, fa);
            } else {
                // If the copy is still undefined at a, the height is estimated from points 0.01 to
                // each side. Values of 2.01 and 1.99 give 2; values of 3 and 1 lie more than 0.5
                // apart, so no circle is drawn.
                double above = 0;
                double below = 0;
                if (!curveValueAt(factored, letter, a + 0.01, &above)
                    || !curveValueAt(factored, letter, a - 0.01, &below))
                    continue;
                const MPoint p(a + 0.01, above);
                const MPoint q(a - 0.01, below);
                if (std::hypot(p.x - q.x, p.y - q.y) > 0.5)
                    continue;
                hole = MPoint((p.x + q.x) / 2, (p.y + q.y) / 2);
            }
            // Swapped only now, because the point was worked out as parameter and value.
            if (!isFunctionOfX)
                hole = MPoint(hole.y, hole.x);
            MShape* circle = plotOpenCircleAt(hole, markColour);
            if (!circle)
                continue;
            // plotOpenCircleAt puts the circle into the graph, so it must be detached before its
            // parts move to the group and its empty shell is deleted.
            detachChild(circle);
            ensureGroup();
            group->takeChildren(circle);
            delete circle;
        }
    }
    return group.release();
}

// Returns a line across the whole window at the asymptote's value, vertical for a function of y.
// It is not added to the graph here; that and its ownership fall to the caller.
MLineSegment* MGeometryGraph::addHorizontalAsymptote(MExpression expression, int markColour, int isFunctionOfX)
{
    if (!hasUsableWindow())
        return nullptr;
    MExpression asymptote;
    double c = 0;
    if (expression.horizontalAsymptote(&asymptote) != 1 || !asymptote.approximate(&c, 0, 0) || !std::isfinite(c))
        return nullptr;
    const MPoint from = isFunctionOfX ? MPoint(m_xmin, c) : MPoint(c, m_ymin);
    const MPoint to = isFunctionOfX ? MPoint(m_xmax, c) : MPoint(c, m_ymax);
    // Both ends lie on opposite edges of the window, so this fails when the asymptote's value is
    // outside it.
    if (!contains(from) || !contains(to))
        return nullptr;
    auto* segment = new MLineSegment(pointToPixels(from), pointToPixels(to), CString());
    segment->setName(CString("Horizontal Asymptote"));
    styleCurveMark(segment, markColour);
    segment->addArrows(1.0, 0);
    segment->propagateStyle();
    return segment;
}
