/*
 * Derives the features of a hyperbola from the coefficients of ax² + bx + cy² + dy + e = 0 and
 * draws its two branches as Bézier curves. Exact features such as the centre, denominators and
 * semi-axes are computed on demand and kept in m_features, so they must be cleared when the
 * coefficients change. Drawing uses floating-point coefficients instead: addCurveTo() clips each
 * branch to the window, a tracer splits it at the vertex, and recursive halving produces short
 * cubics. The tracers need points and tangents to run in the same direction, which fixes the signs
 * and the order of points used throughout.
 */
#include "mhyperbola.h"

#include "carchive.h"
#include "expressionsigns.h"
#include "geometryhelpers.h"
#include "mbezierfigure.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "mpoint.h"
#include "msimplebezierfigure.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

VELTO_IMPLEMENT_SERIAL(MHyperbola, "MConicSection", 1)

namespace {
constexpr std::int32_t hyperbolaArchiveVersion = 1;
// The level starts at 2 and doubles until it reaches this value, so each half of a branch is
// halved four times into 16 pieces, 32 for the whole branch.
constexpr int hyperbolaTraceDepth = 32;
} // namespace

MHyperbola::MHyperbola()
{
    resetCoefficients();
}

MHyperbola::~MHyperbola() = default;

void MHyperbola::serialize(CArchive& ar)
{
    MConicSection::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(hyperbolaArchiveVersion);
        return;
    }
    if (ar.readInt32() > hyperbolaArchiveVersion)
        throwFutureVersionError();
    // The base class has just loaded new coefficients, so features cached from the old ones no
    // longer apply.
    m_features.clear();
}

// Needs squared terms of opposite sign and a nonzero discriminant; with a zero one, as in x² - y²
// = 0, the equation is a pair of crossing lines. A value that cannot be computed also counts as
// improper.
bool MHyperbola::isProper()
{
    if (isZero(xSquaredCoefficient) || isZero(ySquaredCoefficient))
        return false;
    if (haveSameSign(xSquaredCoefficient, ySquaredCoefficient))
        return false;
    double v = 0;
    // Reads the cached field or the discriminant rather than calling xDenominator(), which goes
    // through isHorizontal() and would lead back here.
    if (!valueOf(m_features.xDenominatorKnown ? m_features.xDenominator : discriminantN(), &v))
        return false;
    return !nearlyEqual(v, 0, 4);
}

// The sign of the raw x denominator tells the direction of opening. False can also mean improper,
// so callers that need to know it is vertical check isProper() first.
bool MHyperbola::isHorizontal()
{
    if (!isProper())
        return false;
    double v = 0;
    return valueOf(rawXDenominator(), &v) && v > 0;
}

MOrderedPair MHyperbola::center()
{
    // The origin returned for an improper equation is a placeholder and is not cached.
    if (!isProper())
        return MOrderedPair(MExpression(0), MExpression(0));
    return cached(m_features.center, m_features.centerKnown,
                  [this] { return centreFrom(xSquaredCoefficient, ySquaredCoefficient); });
}

// Exactly one raw denominator is negative for a proper hyperbola; this and yDenominator() flip the
// sign in opposite cases so that both results are positive. For x²/9 - y²/4 = 1 the raw pair 9 and
// -4 becomes 9 and 4.
MExpression MHyperbola::xDenominator()
{
    return cached(m_features.xDenominator, m_features.xDenominatorKnown, [this] {
        const MExpression p = rawXDenominator();
        return simplified(isHorizontal() ? p : MExpression::makeNegative(p));
    });
}

MExpression MHyperbola::yDenominator()
{
    return cached(m_features.yDenominator, m_features.yDenominatorKnown, [this] {
        const MExpression q = rawYDenominator();
        return simplified(isHorizontal() ? MExpression::makeNegative(q) : q);
    });
}

MExpression MHyperbola::xSemiAxis()
{
    return cached(m_features.xSemiAxis, m_features.xSemiAxisKnown, [this] { return squareRoot(xDenominator()); });
}

MExpression MHyperbola::ySemiAxis()
{
    return cached(m_features.ySemiAxis, m_features.ySemiAxisKnown, [this] { return squareRoot(yDenominator()); });
}

// For a hyperbola the squared semi-axes add: denominators 9 and 16 give √25 = 5.
MExpression MHyperbola::focalDistance()
{
    return cached(m_features.focalDistance, m_features.focalDistanceKnown,
                  [this] { return squareRoot(MExpression::makeSum(xDenominator(), yDenominator())); });
}

// The first vertex is the right or upper one. Centre (1, 2) with a horizontal semi-axis of 3 gives
// (4, 2) and (-2, 2). For an improper equation both arguments are left unchanged.
void MHyperbola::vertices(MOrderedPair& first, MOrderedPair& second)
{
    if (!isProper())
        return;
    const MOrderedPair c = center();
    if (isHorizontal()) {
        const MExpression a = xSemiAxis();
        first = MOrderedPair(simplified(MExpression::makeSum(c.x(), a)), c.y());
        second = MOrderedPair(simplified(c.x().makeDifference(a)), c.y());
    } else {
        const MExpression b = ySemiAxis();
        first = MOrderedPair(c.x(), simplified(MExpression::makeSum(c.y(), b)));
        second = MOrderedPair(c.x(), simplified(c.y().makeDifference(b)));
    }
}

MExpression MHyperbola::eccentricity()
{
    // A real eccentricity is above 1, so -1 cannot be mistaken for one.
    if (!isProper())
        return MExpression::makeNegative(MExpression(1));
    const MExpression axis = isHorizontal() ? xSemiAxis() : ySemiAxis();
    return simplified(MExpression::makeQuotient(focalDistance(), axis));
}

void MHyperbola::keyTriple(int& key1, int& key2, int& key3)
{
    double p = 0;
    double q = 0;
    valueOf(xDenominator(), &p);
    valueOf(yDenominator(), &q);
    const MOrderedPair c = center();
    double h = 0;
    double k = 0;
    valueOf(c.x(), &h);
    valueOf(c.y(), &k);
    // Denominators 9 and 4 give 4 · 10 + 9 · 10000 = 90040, and centre (1, 2) gives 2 · 10 + 1 ·
    // 1000 = 1020.
    key1 = roundToInt(q * 10 + p * 10000);
    key2 = roundToInt(k * 10 + h * 1000);
    key3 = isHorizontal() ? 1 : 0;
}

MEquation MHyperbola::standardEquation()
{
    if (!isProper())
        return zeroEquation();
    const MOrderedPair c = center();
    const MExpression p = xDenominator();
    const MExpression q = yDenominator();
    const MExpression x = shiftedSquare("x", c.x());
    const MExpression y = shiftedSquare("y", c.y());
    // A denominator of 1 is dropped, and the positive term goes first: with centre (0, 0) and
    // denominators 9 and 1, a horizontal hyperbola reads x²/9 - y² = 1.
    const MExpression xPart = isOne(p) ? x : MExpression::makeQuotient(x, p);
    const MExpression yPart = isOne(q) ? y : MExpression::makeQuotient(y, q);
    const MExpression left = isHorizontal() ? xPart.makeDifference(yPart) : yPart.makeDifference(xPart);
    return MEquation(left, MExpression(1));
}

bool MHyperbola::fitsSquareWindow(int n)
{
    const MOrderedPair c = center();
    double h, k, a, b;
    if (!valueOf(c.x(), &h) || !valueOf(c.y(), &k) || !valueOf(xSemiAxis(), &a) || !valueOf(ySemiAxis(), &b))
        return false;
    // Leaves two units beyond each vertex. The comparisons are strict, so a hyperbola centred at
    // the origin with semi-axes 3 and 2 reaches 5 and fits n = 6 but not n = 5.
    a += 2;
    b += 2;
    return h - a > -n && h + a < n && k - b > -n && k + b < n;
}

MGeometryGraph* MHyperbola::makeFittedGraph(double size)
{
    if (!isProper())
        return nullptr;
    const MOrderedPair c = center();
    double h, k, a, b;
    if (!valueOf(c.x(), &h) || !valueOf(c.y(), &k) || !valueOf(xSemiAxis(), &a) || !valueOf(ySemiAxis(), &b))
        return nullptr;
    // Three units of margin let the branches open out past the vertices: centre (1, 2) with
    // semi-axes 3 and 2 gives x from -5 to 7 and y from -3 to 7.
    a += 3;
    b += 3;
    return makeWindowGraph(h - a, h + a, k - b, k + b, size);
}

// The gradient (2ax + b, 2cy + d) turned a quarter turn. Its direction matters: for x² - y² - 1 =
// 0 it is (0, -2) at (1, 0) and (0, 2) at (-1, 0), so the right branch runs down and the left one
// up. Negating the equation reverses both.
MVector MHyperbola::tangentAt(const MPoint& p)
{
    double a, b, c, d, e;
    coefficientValues(&a, &b, &c, &d, &e);
    return MVector(2 * c * p.y + d, -2 * a * p.x - b);
}

// Fixing y turns its terms into part of the constant, leaving a quadratic in x; the result is the
// number of roots.
int MHyperbola::xRootsAtY(double y, double& root1, double& root2)
{
    double a, b, c, d, e;
    coefficientValues(&a, &b, &c, &d, &e);
    return solveQuadratic(a, b, c * y * y + d * y + e, root1, root2);
}

int MHyperbola::yRootsAtX(double x, double& root1, double& root2)
{
    double a, b, c, d, e;
    coefficientValues(&a, &b, &c, &d, &e);
    return solveQuadratic(c, d, a * x * x + b * x + e, root1, root2);
}

// A nonzero flag picks the left branch and 0 the right. This suits a horizontal hyperbola, which
// has two roots at every height.
double MHyperbola::branchX(double y, int flag)
{
    double r1 = 0;
    double r2 = 0;
    xRootsAtY(y, r1, r2);
    return flag ? std::min(r1, r2) : std::max(r1, r2);
}

// Here a nonzero flag picks the upper branch, the larger root, so the choice of min and max is the
// reverse of branchX().
double MHyperbola::branchY(double x, int flag)
{
    double r1 = 0;
    double r2 = 0;
    yRootsAtX(x, r1, r2);
    return flag ? std::max(r1, r2) : std::min(r1, r2);
}

void MHyperbola::appendPiece(MBezierFigure* figure, const MPoint& p0, const MVector& t0, const MPoint& m,
                             const MVector& t1, const MPoint& p1)
{
    MPoint start(0, 0), c1(0, 0), c2(0, 0), end(0, 0);
    fitCubicWithTangents(p0, t0, m, t1, p1, start, c1, c2, end, 0.5);
    // Only the first piece supplies a starting point; later ones continue from the previous end,
    // so pieces must arrive in order along the branch.
    if (figure->curveCount() == 0)
        figure->addCurve(start, c1, c2, end);
    else
        figure->continueCurve(c1, c2, end);
}

// Halves the y interval and finds the matching x on the branch. Both halves share the tangent at
// the midpoint, which keeps the join smooth, and the first half is finished before the second to
// keep the pieces in order. At full depth the midpoint guides the cubic instead.
void MHyperbola::refineByY(const MPoint& p0, const MVector& t0, const MVector& t1, const MPoint& p1,
                           MBezierFigure* figure, int level, int depth, int flag)
{
    const double my = (p0.y + p1.y) * 0.5;
    const MPoint m(branchX(my, flag), my);
    if (level < depth) {
        const MVector tm = tangentAt(m);
        refineByY(p0, t0, tm, m, figure, 2 * level, depth, flag);
        refineByY(m, tm, t1, p1, figure, 2 * level, depth, flag);
        return;
    }
    appendPiece(figure, p0, t0, m, t1, p1);
}

// The counterpart of refineByY() for vertical hyperbolas, where each x has one point on each
// branch.
void MHyperbola::refineByX(const MPoint& p0, const MVector& t0, const MVector& t1, const MPoint& p1,
                           MBezierFigure* figure, int level, int depth, int flag)
{
    const double mx = (p0.x + p1.x) * 0.5;
    const MPoint m(mx, branchY(mx, flag));
    if (level < depth) {
        const MVector tm = tangentAt(m);
        refineByX(p0, t0, tm, m, figure, 2 * level, depth, flag);
        refineByX(m, tm, t1, p1, figure, 2 * level, depth, flag);
        return;
    }
    appendPiece(figure, p0, t0, m, t1, p1);
}

MBezierFigure* MHyperbola::traceBranchByY(double a, double b, double c, int flag, int depth)
{
    auto* figure = new MBezierFigure(CString(""));
    MPoint q1(branchX(c, flag), c);
    const MPoint q2(branchX(b, flag), b);
    MPoint q3(branchX(a, flag), a);
    // The order must follow tangentAt(): the left branch runs from c up to a, while the right one
    // is swapped to run from a down to c. Otherwise the cubics would start against their tangents.
    if (flag == 0)
        std::swap(q1, q3);
    const MVector u1 = tangentAt(q1);
    const MVector u2 = tangentAt(q2);
    const MVector u3 = tangentAt(q3);
    refineByY(q1, u1, u2, q2, figure, 2, depth, flag);
    refineByY(q2, u2, u3, q3, figure, 2, depth, flag);
    return figure;
}

// Here a is the left end and b the vertex. The upper branch runs from left to right and the lower
// one, after the swap, from right to left.
MBezierFigure* MHyperbola::traceBranchByX(double a, double b, double c, int flag, int depth)
{
    auto* figure = new MBezierFigure(CString(""));
    MPoint q1(a, branchY(a, flag));
    const MPoint q2(b, branchY(b, flag));
    MPoint q3(c, branchY(c, flag));
    if (flag == 0)
        std::swap(q1, q3);
    const MVector u1 = tangentAt(q1);
    const MVector u2 = tangentAt(q2);
    const MVector u3 = tangentAt(q3);
    refineByX(q1, u1, u2, q2, figure, 2, depth, flag);
    refineByX(q2, u2, u3, q3, figure, 2, depth, flag);
    return figure;
}

// Returns the new group, already added to the graph, or null with the graph unchanged.
MShape* MHyperbola::addCurveTo(MGeometryGraph* graph)
{
    if (!isProper() || !graph)
        return nullptr;
    const bool horizontal = isHorizontal();
    // The tracer's tangents run along the branches only when the transverse squared term is
    // positive; the negated equation is the same curve.
    double transverse = 0;
    if (!valueOf(horizontal ? xSquaredCoefficient : ySquaredCoefficient, &transverse))
        return nullptr;
    if (transverse < 0) {
        MHyperbola negated;
        negated.xSquaredCoefficient = simplified(MExpression::makeNegative(xSquaredCoefficient));
        negated.xCoefficient = simplified(MExpression::makeNegative(xCoefficient));
        negated.ySquaredCoefficient = simplified(MExpression::makeNegative(ySquaredCoefficient));
        negated.yCoefficient = simplified(MExpression::makeNegative(yCoefficient));
        negated.constantTerm = simplified(MExpression::makeNegative(constantTerm));
        double check = 0;
        // The negated copy must have a positive transverse term, so the call below cannot negate
        // again and the recursion stops after one step.
        if (!valueOf(horizontal ? negated.xSquaredCoefficient : negated.ySquaredCoefficient, &check) || check <= 0)
            return nullptr;
        return negated.addCurveTo(graph);
    }

    int xmin, xmax, ymin, ymax;
    graph->getWindow(&xmin, &xmax, &ymin, &ymax);
    MOrderedPair first, second;
    vertices(first, second);
    double v1x, v1y, v2x, v2y;
    if (!valueOf(first.x(), &v1x) || !valueOf(first.y(), &v1y) || !valueOf(second.x(), &v2x)
        || !valueOf(second.y(), &v2y))
        return nullptr;
    // Strict, so a vertex on the window's edge is refused; the clipping below relies on each
    // branch starting inside.
    auto inside = [&](double x, double y) { return xmin < x && x < xmax && ymin < y && y < ymax; };
    if (!inside(v1x, v1y) || !inside(v2x, v2y))
        return nullptr;

    double lLo = 0, lHi = 0, rLo = 0, rHi = 0, bL = 0, bR = 0, tL = 0, tR = 0;
    // With both vertices inside, a horizontal hyperbola crosses each side edge twice and any
    // horizontal line twice; a vertical one does the same with the axes exchanged.
    if (yRootsAtX(xmin, lLo, lHi) != 2 || yRootsAtX(xmax, rLo, rHi) != 2 || xRootsAtY(ymin, bL, bR) != 2
        || xRootsAtY(ymax, tL, tR) != 2)
        return nullptr;
    orderAscending(lLo, lHi);
    orderAscending(rLo, rHi);
    orderAscending(bL, bR);
    orderAscending(tL, tR);

    // Both vertices lie at the centre's height (horizontal) or abscissa (vertical).
    MBezierFigure* branches[2];
    if (horizontal) {
        // The branch ends where it first leaves the window. For x² - y² = 1 with xmin = -5, the
        // side crossing is at y ≈ 4.9: with ymax = 10 the left branch stops there, with ymax = 3
        // it stops at 3.
        const double leftUpper = lHi <= ymax ? lHi : ymax;
        const double leftLower = lLo >= ymin ? lLo : ymin;
        const double rightUpper = rHi <= ymax ? rHi : ymax;
        const double rightLower = bR <= xmax ? ymin : rLo;
        branches[0] = traceBranchByY(leftUpper, v1y, leftLower, 1, hyperbolaTraceDepth);
        branches[1] = traceBranchByY(rightUpper, v2y, rightLower, 0, hyperbolaTraceDepth);
    } else {
        // For a vertical hyperbola the ends are x values: the side edge if the branch leaves
        // through it, otherwise its crossing with the top or bottom.
        const double upperLeft = lHi <= ymax ? xmin : tL;
        const double upperRight = tR <= xmax ? tR : xmax;
        const double lowerLeft = bL >= xmin ? bL : xmin;
        const double lowerRight = bR <= xmax ? bR : xmax;
        branches[0] = traceBranchByX(upperLeft, v1x, upperRight, 1, hyperbolaTraceDepth);
        branches[1] = traceBranchByX(lowerLeft, v2x, lowerRight, 0, hyperbolaTraceDepth);
    }

    auto* group = new MShape(CString(""));
    for (MBezierFigure* branch : branches) {
        // The branches are traced in graph units, so they are converted to pixels before arrows
        // and style are applied.
        graph->scaleElementToPixels(branch);
        branch->addArrows(1.0);
        applyCurveStyle(branch);
        group->addChild(branch);
    }
    graph->addChild(group);
    return group;
}
