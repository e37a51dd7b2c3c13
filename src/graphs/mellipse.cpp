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

void MEllipse::clearCaches()
{
    m_xSemiAxisKnown = 0;
    m_xDenominatorKnown = 0;
    m_ySemiAxisKnown = 0;
    m_yDenominatorKnown = 0;
    m_focalDistanceKnown = 0;
    m_centerKnown = 0;
}

void MEllipse::serialize(CArchive& ar)
{
    MConicSection::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(ellipseArchiveVersion);
        return;
    }
    if (ar.readInt32() > ellipseArchiveVersion)
        throwFutureVersionError();
    clearCaches();
}

MExpression MEllipse::xDenominator()
{
    if (!m_xDenominatorKnown) {
        const MExpression& a = xSquaredCoefficient;
        const MExpression& c = ySquaredCoefficient;
        m_xDenominatorCache = simplified(MExpression::makeQuotient(
            discriminantN(),
            MExpression::makeProduct(MExpression::makeProduct(MExpression::makeProduct(MExpression(4), a), a), c)));
        m_xDenominatorKnown = 1;
    }
    return m_xDenominatorCache;
}

MExpression MEllipse::yDenominator()
{
    if (!m_yDenominatorKnown) {
        const MExpression& a = xSquaredCoefficient;
        const MExpression& c = ySquaredCoefficient;
        m_yDenominatorCache = simplified(MExpression::makeQuotient(
            discriminantN(),
            MExpression::makeProduct(MExpression::makeProduct(MExpression::makeProduct(MExpression(4), a), c), c)));
        m_yDenominatorKnown = 1;
    }
    return m_yDenominatorCache;
}

MExpression MEllipse::xSemiAxis()
{
    if (!m_xSemiAxisKnown) {
        MExpression root;
        MExpression::makeRoot(&root, MExpression(2), xDenominator());
        m_xSemiAxisCache = simplified(root);
        m_xSemiAxisKnown = 1;
    }
    return m_xSemiAxisCache;
}

MExpression MEllipse::ySemiAxis()
{
    if (!m_ySemiAxisKnown) {
        MExpression root;
        MExpression::makeRoot(&root, MExpression(2), yDenominator());
        m_ySemiAxisCache = simplified(root);
        m_ySemiAxisKnown = 1;
    }
    return m_ySemiAxisCache;
}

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
    if (!m_focalDistanceKnown) {
        const MExpression difference = isMajorAxisHorizontal() ? xDenominator().makeDifference(yDenominator())
                                                               : yDenominator().makeDifference(xDenominator());
        MExpression root;
        MExpression::makeRoot(&root, MExpression(2), difference);
        m_focalDistanceCache = simplified(root);
        m_focalDistanceKnown = 1;
    }
    return m_focalDistanceCache;
}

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
    if (!m_centerKnown) {
        const MExpression h = MExpression::makeQuotient(MExpression::makeNegative(xCoefficient),
                                                        MExpression::makeProduct(MExpression(2), xSquaredCoefficient));
        const MExpression k = MExpression::makeQuotient(MExpression::makeNegative(yCoefficient),
                                                        MExpression::makeProduct(MExpression(2), ySquaredCoefficient));
        m_centerCache = MOrderedPair(simplified(h), simplified(k));
        m_centerKnown = 1;
    }
    return m_centerCache;
}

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
    if (h + a > xmax || h - a < xmin || k + b > ymax || k - b < ymin)
        return nullptr;
    auto* primitive = new MSimpleEllipse(MPoint(h, k), 2 * b, 2 * a, CString(""));
    applyCurveStyle(primitive);
    return graph->addFigure(new MShape(primitive, CString("")));
}
