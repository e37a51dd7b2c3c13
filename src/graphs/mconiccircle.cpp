/*
 * Derives the centre, radius and standard equation of a circle from its general coefficients, and
 * draws the circle into a plane. The exact results are cached, while fitting and drawing work on
 * the doubles that extentValues takes from them. The coefficients must not change once a feature
 * is cached, except through serialize, which drops the caches on loading.
 */
#include "mconiccircle.h"

#include "carchive.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "mpoint.h"
#include "msimpleellipse.h"

VELTO_IMPLEMENT_SERIAL(MConicCircle, "MConicSection", 1)

namespace {
constexpr std::int32_t conicCircleArchiveVersion = 1;
} // namespace

MConicCircle::MConicCircle()
{
    resetCoefficients();
}

MConicCircle::~MConicCircle() = default;

void MConicCircle::serialize(CArchive& ar)
{
    MConicSection::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(conicCircleArchiveVersion);
        return;
    }
    if (ar.readInt32() > conicCircleArchiveVersion)
        throwFutureVersionError();
    // The cached features belong to the coefficients that loading has just replaced, so they must
    // be computed again.
    m_radiusKnown = 0;
    m_radiusSquaredKnown = 0;
    m_centerKnown = 0;
}

// Completing both squares gives r² = (B² + D² − 4·A·E)/(4·A²). For x² + y² − 4x + 6y − 3 = 0 that
// is (16 + 36 + 12)/4 = 16. A must not be 0.
MExpression MConicCircle::radiusSquared()
{
    if (!m_radiusSquaredKnown) {
        const MExpression& a = xSquaredCoefficient;
        const MExpression& b = xCoefficient;
        const MExpression& d = yCoefficient;
        const MExpression& e = constantTerm;
        const MExpression numerator =
            MExpression::makeSum(MExpression::makeProduct(b, b), MExpression::makeProduct(d, d))
                .makeDifference(MExpression::makeProduct(MExpression::makeProduct(MExpression(4), a), e));
        const MExpression denominator = MExpression::makeProduct(MExpression::makeProduct(MExpression(4), a), a);
        m_radiusSquaredCache = simplified(MExpression::makeQuotient(numerator, denominator));
        m_radiusSquaredKnown = 1;
    }
    return m_radiusSquaredCache;
}

MExpression MConicCircle::radius()
{
    return cached(m_radiusCache, m_radiusKnown, [this] { return squareRoot(radiusSquared()); });
}

// The order matters: radiusSquared divides by A², so A = 0 is turned away first. The last test
// rejects a single point (r² = 0) and an empty curve: x² + y² + 1 = 0 gives r² = −4/4 = −1.
bool MConicCircle::isProper()
{
    if (!MExpression::isEquivalent(xSquaredCoefficient, ySquaredCoefficient))
        return false;
    if (!MExpression::isNotEquivalent(xSquaredCoefficient, MExpression(0)))
        return false;
    double r2 = 0;
    return valueOf(radiusSquared(), &r2) && r2 > 0;
}

MOrderedPair MConicCircle::center()
{
    if (!isProper())
        return MOrderedPair(MExpression(0), MExpression(0));
    // isProper has shown the two square coefficients to be equal, so the one of x² serves both
    // axes.
    return cached(m_centerCache, m_centerKnown, [this] { return centreFrom(xSquaredCoefficient, xSquaredCoefficient); });
}

MEquation MConicCircle::standardEquation()
{
    if (!isProper())
        return zeroEquation();
    const MOrderedPair c = center();
    return MEquation(MExpression::makeSum(shiftedSquare("x", c.x()), shiftedSquare("y", c.y())), radiusSquared());
}

bool MConicCircle::extentValues(double* h, double* k, double* r)
{
    // The three values are fetched before they are combined, so each output is written even when
    // another has no value.
    const MOrderedPair c = center();
    const bool hasH = valueOf(c.x(), h);
    const bool hasK = valueOf(c.y(), k);
    const bool hasR = valueOf(radius(), r);
    return hasH && hasK && hasR;
}

bool MConicCircle::fitsSquareWindow(int n)
{
    double h, k, r;
    if (!extentValues(&h, &k, &r))
        return false;
    const double a = r + 1;
    return h - a >= -n && h + a <= n && k - a >= -n && k + a <= n;
}

MGeometryGraph* MConicCircle::makeFittedGraph(double size)
{
    if (!isProper())
        return nullptr;
    double h, k, r;
    if (!extentValues(&h, &k, &r))
        return nullptr;
    // One unit of margin on each side: centre (2, −3) with r = 4 asks for x from −3 to 7 and y
    // from −8 to 2.
    const double a = r + 1;
    return makeWindowGraph(h - a, h + a, k - a, k + a, size);
}

MShape* MConicCircle::addCurveTo(MGeometryGraph* graph)
{
    if (!isProper() || !graph)
        return nullptr;
    int xmin, xmax, ymin, ymax;
    graph->getWindow(&xmin, &xmax, &ymin, &ymax);
    double h, k, r;
    if (!extentValues(&h, &k, &r))
        return nullptr;
    // No margin is needed here: a circle that touches the edge is drawn, one that crosses it is
    // not drawn at all.
    if (h + r > xmax || h - r < xmin || k + r > ymax || k - r < ymin)
        return nullptr;
    auto* primitive = new MSimpleEllipse(MPoint(h, k), 2 * r, 2 * r, CString(""));
    applyCurveStyle(primitive);
    return graph->addFigure(new MShape(primitive, CString("")));
}
