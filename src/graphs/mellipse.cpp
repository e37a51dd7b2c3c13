/*
 * Derives the features of an axis-parallel ellipse from its coefficients, compares its axes and
 * draws it into a plane. The features build on each other: the denominators give the semi-axes and
 * the focal distance, and these give the eccentricity. Each is cached on first use, so a call for
 * a late one fills those it needs. extentValues turns centre and semi-axes into doubles for the
 * window tests and the drawing.
 */
#include "mellipse.h"

#include "carchive.h"
#include "expressionsigns.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "mpoint.h"
#include "msimpleellipse.h"

VELTO_IMPLEMENT_SERIAL(MEllipse, "MConicSection", 1)

namespace {
constexpr std::int32_t ellipseArchiveVersion = 1;
} // namespace

MEllipse::MEllipse()
{
    resetCoefficients();
}

MEllipse::~MEllipse() = default;

void MEllipse::serialize(CArchive& ar)
{
    MConicSection::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(ellipseArchiveVersion);
        return;
    }
    if (ar.readInt32() > ellipseArchiveVersion)
        throwFutureVersionError();
    // Loading has replaced the coefficients, so features computed from the old ones must not
    // survive.
    m_features.clear();
}

MExpression MEllipse::xDenominator()
{
    return cached(m_features.xDenominator, m_features.xDenominatorKnown,
                  [this] { return simplified(rawXDenominator()); });
}

MExpression MEllipse::yDenominator()
{
    return cached(m_features.yDenominator, m_features.yDenominatorKnown,
                  [this] { return simplified(rawYDenominator()); });
}

MExpression MEllipse::xSemiAxis()
{
    return cached(m_features.xSemiAxis, m_features.xSemiAxisKnown, [this] { return squareRoot(xDenominator()); });
}

MExpression MEllipse::ySemiAxis()
{
    return cached(m_features.ySemiAxis, m_features.ySemiAxisKnown, [this] { return squareRoot(yDenominator()); });
}

// The denominators are compared instead of the semi-axes, which gives the same order without
// taking roots. If either has no value the answer is false, so the axis is then treated as
// vertical.
bool MEllipse::isMajorAxisHorizontal()
{
    double p = 0;
    double q = 0;
    const bool hasP = valueOf(xDenominator(), &p);
    const bool hasQ = valueOf(yDenominator(), &q);
    return hasP && hasQ && p > q;
}

MExpression MEllipse::focalDistance()
{
    return cached(m_features.focalDistance, m_features.focalDistanceKnown, [this] {
        // The smaller denominator is taken from the larger, which keeps the radicand from going
        // negative. Denominators 9 and 4 give √5; equal ones give 0.
        return squareRoot(isMajorAxisHorizontal() ? xDenominator().makeDifference(yDenominator())
                                                  : yDenominator().makeDifference(xDenominator()));
    });
}

// The denominators divide by A and C, so zero coefficients are ruled out first. With A and C of
// one sign, p and q also share their sign, because p/q = C/A; testing p alone is therefore enough.
// p ≤ 0 means a single point or no curve: x² + y² + 1 = 0 has N = −4 and p = −1.
bool MEllipse::isProper()
{
    if (!MExpression::isNotEquivalent(xSquaredCoefficient, MExpression(0))
        || !MExpression::isNotEquivalent(ySquaredCoefficient, MExpression(0)))
        return false;
    if (!haveSameSign(xSquaredCoefficient, ySquaredCoefficient))
        return false;
    double p = 0;
    return valueOf(xDenominator(), &p) && p > 0;
}

MOrderedPair MEllipse::center()
{
    if (!isProper())
        return MOrderedPair(MExpression(0), MExpression(0));
    return cached(m_features.center, m_features.centerKnown,
                  [this] { return centreFrom(xSquaredCoefficient, ySquaredCoefficient); });
}

// An improper ellipse answers −1, which no real eccentricity can equal. Otherwise it is c divided
// by the major semi-axis: denominators 9 and 4 give √5/3.
MExpression MEllipse::eccentricity()
{
    if (!isProper())
        return MExpression::makeNegative(MExpression(1));
    const MExpression axis = isMajorAxisHorizontal() ? xSemiAxis() : ySemiAxis();
    return simplified(MExpression::makeQuotient(focalDistance(), axis));
}

MEquation MEllipse::standardEquation()
{
    if (!isProper())
        return zeroEquation();
    const MOrderedPair c = center();
    const MExpression p = xDenominator();
    const MExpression q = yDenominator();
    const MExpression x = shiftedSquare("x", c.x());
    const MExpression y = shiftedSquare("y", c.y());
    // A denominator of 1 is left out, so the equation reads x² + y²/4 = 1 and not x²/1 + y²/4 = 1.
    const MExpression xPart = isOne(p) ? x : MExpression::makeQuotient(x, p);
    const MExpression yPart = isOne(q) ? y : MExpression::makeQuotient(y, q);
    return MEquation(MExpression::makeSum(xPart, yPart), MExpression(1));
}

bool MEllipse::extentValues(double* h, double* k, double* a, double* b)
{
    const MOrderedPair c = center();
    const bool hasH = valueOf(c.x(), h);
    const bool hasK = valueOf(c.y(), k);
    const bool hasA = valueOf(xSemiAxis(), a);
    const bool hasB = valueOf(ySemiAxis(), b);
    return hasH && hasK && hasA && hasB;
}

bool MEllipse::fitsSquareWindow(int n)
{
    double h, k, a, b;
    if (!extentValues(&h, &k, &a, &b))
        return false;
    // A margin of one unit is added to each semi-axis. Centre (2, −1) with semi-axes 3 and 2
    // reaches x = 2 + 4 = 6, so it fits n = 6 but not n = 5.
    a += 1;
    b += 1;
    return h - a >= -n && h + a <= n && k - b >= -n && k + b <= n;
}

MGeometryGraph* MEllipse::makeFittedGraph(double size)
{
    if (!isProper())
        return nullptr;
    double h, k, a, b;
    if (!extentValues(&h, &k, &a, &b))
        return nullptr;
    a += 1;
    b += 1;
    // The bounds include the margin: centre (2, −1) with semi-axes 3 and 2 asks for x from −2 to 6
    // and y from −4 to 2.
    return makeWindowGraph(h - a, h + a, k - b, k + b, size);
}

MShape* MEllipse::addCurveTo(MGeometryGraph* graph)
{
    if (!isProper() || !graph)
        return nullptr;
    int xmin, xmax, ymin, ymax;
    graph->getWindow(&xmin, &xmax, &ymin, &ymax);
    double h, k, a, b;
    if (!extentValues(&h, &k, &a, &b))
        return nullptr;
    // The real extent is tested without the margin, so a curve that just touches the edge is still
    // drawn. All refusals come before the allocation below, so nothing has to be freed.
    if (h + a > xmax || h - a < xmin || k + b > ymax || k - b < ymin)
        return nullptr;
    // The vertical diameter 2·b comes before the horizontal 2·a; swapping them would turn the
    // ellipse by a quarter.
    auto* primitive = new MSimpleEllipse(MPoint(h, k), 2 * b, 2 * a, CString(""));
    applyCurveStyle(primitive);
    return graph->addFigure(new MShape(primitive, CString("")));
}
