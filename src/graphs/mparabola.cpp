/*
 * Works out the geometry of a parabola from five coefficients, read as a·x² + b·x + c·y² + d·y + e
 * = 0, and draws it on a graph. The vertex, direction and equations are derived afresh from the
 * coefficients at each call. The direction test usually comes first, because it decides which
 * variable is squared and which coefficient is divided by. The vertex and the equations stay exact
 * expressions, while windows, samples and roots use doubles.
 */
#include "mparabola.h"

#include "carchive.h"
#include "geometryhelpers.h"
#include "mbezierfigure.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "morderedpair.h"
#include "mpoint.h"
#include "msimplebezierfigure.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

VELTO_IMPLEMENT_SERIAL(MParabola, "MConicSection", 1)

namespace {
constexpr std::int32_t parabolaArchiveVersion = 1;

double parabolaDeterminant(double a1, double b1, double c1, double a2, double b2, double c2, double a3, double b3,
                           double c3)
{
    // Expanded along the first column.
    return a1 * (b2 * c3 - b3 * c2) - a2 * (b1 * c3 - b3 * c1) + a3 * (b1 * c2 - b2 * c1);
}
} // namespace

MParabola::MParabola()
{
    resetCoefficients();
}

MParabola::~MParabola() = default;

void MParabola::serialize(CArchive& ar)
{
    MConicSection::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(parabolaArchiveVersion);
        return;
    }
    // Older and equal versions load, so a change of format has to raise parabolaArchiveVersion for
    // programs with a lower number to refuse it.
    if (ar.readInt32() > parabolaArchiveVersion)
        throwFutureVersionError();
}

bool MParabola::isProperConst() const
{
    return MExpression::isNotEquivalent(xSquaredCoefficient, MExpression(0))
           || MExpression::isNotEquivalent(ySquaredCoefficient, MExpression(0));
}

bool MParabola::isProper()
{
    return isProperConst();
}

bool MParabola::opensVertically() const
{
    return isZero(ySquaredCoefficient) && MExpression::isNotEquivalent(xSquaredCoefficient, MExpression(0));
}

// Solving for y puts -a/d in front of x²: for x² - 4x - y + 7 = 0 that is -1/-1 = 1, so it opens
// up. The y² term is not looked at, so callers settle opensVertically first.
bool MParabola::opensUp() const
{
    if (isZero(xSquaredCoefficient) || isZero(yCoefficient))
        return false;
    double v = 0;
    return valueOf(MExpression::makeQuotient(MExpression::makeNegative(xSquaredCoefficient), yCoefficient), &v)
           && v > 0;
}

bool MParabola::opensRight() const
{
    if (isZero(ySquaredCoefficient) || isZero(xCoefficient))
        return false;
    double v = 0;
    return valueOf(MExpression::makeQuotient(MExpression::makeNegative(ySquaredCoefficient), xCoefficient), &v)
           && v > 0;
}

// Leaves the y² term out, so it holds for a vertical parabola only. A zero d gives infinity or
// NaN, which the callers in this class catch with isfinite.
double MParabola::yAt(double x) const
{
    double a, b, c, d, e;
    coefficientValues(&a, &b, &c, &d, &e);
    return (a * x * x + b * x + e) / -d;
}

double MParabola::xAt(double y) const
{
    double a, b, c, d, e;
    coefficientValues(&a, &b, &c, &d, &e);
    return (c * y * y + d * y + e) / -b;
}

void MParabola::xRootsAtY(double v, double& root1, double& root2)
{
    if (!isProperConst())
        return;
    double a, b, c, d, e;
    coefficientValues(&a, &b, &c, &d, &e);
    // With y = v the constant term becomes d·v + e. For x² - 4x - y + 7 = 0 at v = 7 it is 0, and
    // the roots are 0 and 4.
    solveQuadratic(a, b, d * v + e, root1, root2);
}

void MParabola::yRootsAtX(double v, double& root1, double& root2)
{
    if (!isProperConst())
        return;
    double a, b, c, d, e;
    coefficientValues(&a, &b, &c, &d, &e);
    solveQuadratic(c, d, b * v + e, root1, root2);
}

MOrderedPair MParabola::vertex() const
{
    // An improper parabola yields (0, 0), which looks like a real vertex at the origin, so the
    // result alone cannot tell the two apart.
    if (!isProperConst())
        return MOrderedPair(MExpression(0), MExpression(0));
    const MExpression& a = xSquaredCoefficient;
    const MExpression& b = xCoefficient;
    const MExpression& c = ySquaredCoefficient;
    const MExpression& d = yCoefficient;
    const MExpression& e = constantTerm;
    MExpression h;
    MExpression k;
    if (opensVertically()) {
        // Completing the square gives h = -b/(2a) and k = -e/d + b²/(4ad). With a = 1, b = -4, d =
        // -1 and e = 7 that is h = 2 and k = 7 - 4 = 3.
        h = MExpression::makeQuotient(MExpression::makeNegative(b), MExpression::makeProduct(MExpression(2), a));
        k = MExpression::makeSum(MExpression::makeQuotient(MExpression::makeNegative(e), d),
                                 MExpression::makeQuotient(MExpression::makeProduct(b, b),
                                                           MExpression::makeProduct(MExpression(4),
                                                                                    MExpression::makeProduct(a, d))));
    } else {
        h = MExpression::makeSum(MExpression::makeQuotient(MExpression::makeNegative(e), b),
                                 MExpression::makeQuotient(MExpression::makeProduct(d, d),
                                                           MExpression::makeProduct(MExpression(4),
                                                                                    MExpression::makeProduct(b, c))));
        k = MExpression::makeQuotient(MExpression::makeNegative(d), MExpression::makeProduct(MExpression(2), c));
    }
    return MOrderedPair(simplified(h), simplified(k));
}

bool MParabola::vertexValues(double* h, double* k) const
{
    const MOrderedPair v = vertex();
    const bool hasH = valueOf(v.x(), h);
    const bool hasK = valueOf(v.y(), k);
    return hasH && hasK;
}

MEquation MParabola::standardEquation()
{
    if (!isProperConst())
        return zeroEquation();
    const MOrderedPair v = vertex();
    const bool vertical = opensVertically();
    const MExpression& squared = vertical ? xSquaredCoefficient : ySquaredCoefficient;
    const MExpression& divisor = vertical ? yCoefficient : xCoefficient;
    // This factor is the quotient whose sign gives the direction. For the same sample it is 1 and
    // is dropped below, leaving y = (x - 2)² + 3.
    const MExpression a = simplified(MExpression::makeQuotient(MExpression::makeNegative(squared), divisor));
    const MExpression variable(vertical ? "x" : "y");
    const MExpression& shift = vertical ? v.x() : v.y();
    const MExpression& added = vertical ? v.y() : v.x();
    const MExpression t = simplified(variable.makeDifference(shift), SIMPLIFY_DIVIDED_OUT);
    const MExpression square = MExpression::makePower(t, MExpression(2));
    MExpression p = isOne(a) ? square : MExpression::makeProduct(a, square);
    if (isZero(added)) {
        p.simplify(SIMPLIFY_DIVIDED_OUT);
        p.pullCoefficientsOutOfQuotients(0);
    } else {
        p = MExpression::makeSum(p, added);
    }
    return MEquation(MExpression(vertical ? "y" : "x"), p);
}

MEquation MParabola::solvedEquation() const
{
    if (!isProperConst())
        return zeroEquation();
    const bool vertical = opensVertically();
    const MExpression v(vertical ? "x" : "y");
    const MExpression& squared = vertical ? xSquaredCoefficient : ySquaredCoefficient;
    const MExpression& linear = vertical ? xCoefficient : yCoefficient;
    const MExpression& divisor = vertical ? yCoefficient : xCoefficient;
    const MExpression first =
        MExpression::makeProduct(MExpression::makeProduct(MExpression::makeNegative(squared), v), v);
    const MExpression numerator =
        first.makeDifference(MExpression::makeProduct(linear, v)).makeDifference(constantTerm);
    MExpression r = MExpression::makeQuotient(numerator, divisor);
    r.simplify(SIMPLIFY_DIVIDED_OUT);
    r.pullCoefficientsOutOfQuotients(0);
    return MEquation(MExpression(vertical ? "y" : "x"), r);
}

bool MParabola::fitThroughPoints(const MPoint& p1, const MPoint& p2, const MPoint& p3)
{
    // Cramer's rule on a·x² + b·x + c = y. m0 equals (x1 - x2)(x1 - x3)(x2 - x3), so it vanishes
    // when two points share an x and shrinks as they draw together. Each later determinant puts
    // the y values in place of one column.
    const double m0 = parabolaDeterminant(p1.x * p1.x, p1.x, 1, p2.x * p2.x, p2.x, 1, p3.x * p3.x, p3.x, 1);
    if (nearlyEqual(m0, 0, 4))
        return false;
    const double a = parabolaDeterminant(p1.y, p1.x, 1, p2.y, p2.x, 1, p3.y, p3.x, 1) / m0;
    const double b = parabolaDeterminant(p1.x * p1.x, p1.y, 1, p2.x * p2.x, p2.y, 1, p3.x * p3.x, p3.y, 1) / m0;
    const double c =
        parabolaDeterminant(p1.x * p1.x, p1.x, p1.y, p2.x * p2.x, p2.x, p2.y, p3.x * p3.x, p3.x, p3.y) / m0;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return false;
    // Written only after the checks, so a failed fit leaves the old coefficients whole. Moving y
    // across gives a·x² + b·x - y + c = 0, hence the -1 below.
    xSquaredCoefficient = MExpression(a);
    xCoefficient = MExpression(b);
    constantTerm = MExpression(c);
    ySquaredCoefficient = MExpression(0);
    yCoefficient = MExpression(-1);
    return true;
}

bool MParabola::setVertexAndPoint(const MPoint& v, const MPoint& q)
{
    // Mirroring q across the line x = v.x makes v the vertex: v (2, 3) and q (3, 4) add (1, 4) and
    // give a = 1, b = -4, c = 7. A q straight above or below v mirrors onto itself, and the fit
    // fails.
    return fitThroughPoints(v, q, MPoint(2 * v.x - q.x, q.y));
}

bool MParabola::fitsSquareWindow(int n)
{
    if (!isProperConst())
        return false;
    double h, k;
    if (!vertexValues(&h, &k))
        return false;
    if (h < -n || h > n || k < -n || k > n)
        return false;
    double a = 0;
    if (opensVertically()) {
        if (!valueOf(MExpression::makeQuotient(MExpression::makeNegative(xSquaredCoefficient), yCoefficient), &a))
            return false;
        // Two units from the vertex the curve has moved by a·2² = 4a. With n = 10, k = 3 and a = 1
        // it reaches 7 and fits; a = 2 reaches 11 and does not.
        return h + 2 <= n && h - 2 >= -n && k + 4 * a >= -n && k + 4 * a <= n;
    }
    if (!valueOf(MExpression::makeQuotient(MExpression::makeNegative(ySquaredCoefficient), xCoefficient), &a))
        return false;
    return k + 2 <= n && k - 2 >= -n && h + 4 * a >= -n && h + 4 * a <= n;
}

MGeometryGraph* MParabola::makeFittedGraph(double size)
{
    double h, k;
    if (!vertexValues(&h, &k))
        return nullptr;
    if (opensVertically()) {
        // At least two units either side of the vertex, out to whole numbers. For vertex (2, 3)
        // and a = 1, x runs from 0 to 4, the curve is 7 high at x = 0, and y runs from 2 to 8.
        const int xmin = floorToInt(h - 2);
        const int xmax = ceilToInt(h + 2);
        const double edge = yAt(xmin);
        if (!std::isfinite(edge))
            return nullptr;
        if (opensUp())
            return makeWindowGraph(xmin, xmax, std::floor(k - 1), double(ceilToInt(edge)) + 1, size);
        return makeWindowGraph(xmin, xmax, double(floorToInt(edge)) - 1, std::ceil(k + 1), size);
    }
    const int ymin = floorToInt(k - 2);
    const int ymax = ceilToInt(k + 2);
    const double edge = xAt(ymax);
    if (!std::isfinite(edge))
        return nullptr;
    if (opensRight())
        return makeWindowGraph(std::floor(h - 1), double(ceilToInt(edge)) + 1, ymin, ymax, size);
    return makeWindowGraph(double(floorToInt(edge)) - 1, std::ceil(h + 1), ymin, ymax, size);
}

MShape* MParabola::addCurveTo(MGeometryGraph* graph)
{
    if (!isProperConst() || !graph)
        return nullptr;
    int xmin, xmax, ymin, ymax;
    graph->getWindow(&xmin, &xmax, &ymin, &ymax);
    double h, k;
    if (!vertexValues(&h, &k))
        return nullptr;
    // With the vertex inside the window, the edge the curve opens towards lies at or beyond it, so
    // the curve meets that edge in real points.
    if (h < xmin || h > xmax || k < ymin || k > ymax)
        return nullptr;
    MPoint p[4];
    if (opensVertically()) {
        double x1 = 0;
        double x2 = 0;
        xRootsAtY(opensUp() ? ymax : ymin, x1, x2);
        if (x2 < x1)
            std::swap(x1, x2);
        // A flat curve leaves through the sides before it reaches that edge, so its ends are held
        // to the window.
        x1 = std::max(x1, double(xmin));
        x2 = std::min(x2, double(xmax));
        // The x values are linear in the fractions 0, 0.35, 0.65 and 1, so y is quadratic in them
        // and one cubic can hold the curve exactly. The inner fractions must match those handed to
        // fitCubicThroughPoints below.
        const double xs[4] = {x1, 0.65 * x1 + 0.35 * x2, 0.35 * x1 + 0.65 * x2, x2};
        for (int i = 0; i < 4; ++i)
            p[i] = MPoint(xs[i], yAt(xs[i]));
    } else {
        double y1 = 0;
        double y2 = 0;
        yRootsAtX(opensRight() ? xmax : xmin, y1, y2);
        if (y2 < y1)
            std::swap(y1, y2);
        y1 = std::max(y1, double(ymin));
        y2 = std::min(y2, double(ymax));
        const double ys[4] = {y1, 0.65 * y1 + 0.35 * y2, 0.35 * y1 + 0.65 * y2, y2};
        for (int i = 0; i < 4; ++i)
            p[i] = MPoint(xAt(ys[i]), ys[i]);
    }
    for (const MPoint& point : p) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return nullptr;
    }
    MPoint start, c1, c2, end;
    fitCubicThroughPoints(p[0], p[1], p[2], p[3], start, c1, c2, end, 0.35, 0.65);
    auto* figure = new MBezierFigure(CString("Parabola"));
    figure->addCurve(start, c1, c2, end);
    // The figure is in graph units up to here. The arrows are added after the conversion, so they
    // are not scaled with it.
    graph->scaleElementToPixels(figure);
    figure->addArrows(1.0);
    applyCurveStyle(figure);
    graph->addChild(figure);
    return figure;
}
